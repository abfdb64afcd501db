// A paint short of memory never waits for ever for a thread that could not start: the
// threads Qt paints with are the program's from its start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace tessel {
namespace {

TEST(PaintingThreads, APaintShortOfMemoryIsDone) {
  QProcess program;
  program.start(QCoreApplication::applicationDirPath() + "/paint_short_of_memory_program");
  ASSERT_TRUE(program.waitForStarted(10000));
  // A busy machine may be slow; a paint that waits for a thread that never started
  // waits for ever.
  const bool finished = program.waitForFinished(60000);
  if (!finished) {
    program.kill();
    program.waitForFinished();
  }
  ASSERT_TRUE(finished) << "the paint waited for a thread that never started";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_TRUE(program.readAllStandardOutput().contains("painted"));
}

}  // namespace
}  // namespace tessel
