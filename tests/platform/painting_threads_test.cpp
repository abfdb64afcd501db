// A paint short of memory never waits for ever for a thread that could not start: the
// threads Qt paints with are the program's from its start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QVersionNumber>

#include "platform/internal/painting_threads.h"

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

// The threads kept are those of the pool the Qt named by kPaintsOnTheGlobalPoolAsQt
// paints with. Another Qt may paint on a pool of its own, which this keeps nothing of.
TEST(PaintingThreads, AreThoseTheQtInUsePaintsWith) {
  const QVersionNumber inUse = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
  const int paintsAsMajor = kPaintsOnTheGlobalPoolAsQt >> 16;
  const int paintsAsMinor = (kPaintsOnTheGlobalPoolAsQt >> 8) & 0xff;
  EXPECT_TRUE(inUse.majorVersion() == paintsAsMajor && inUse.minorVersion() == paintsAsMinor)
      << "the threads kept for painting are those of QThreadPool::globalInstance(), which Qt " << paintsAsMajor << "."
      << paintsAsMinor << " paints with (kPaintsOnTheGlobalPoolAsQt, platform/internal/painting_threads.h), "
      << "and the Qt in use is " << qVersion() << ". Find the pool this Qt's painter splits its work among, keep "
      << "its threads from the start, then name this Qt in kPaintsOnTheGlobalPoolAsQt.";
}

}  // namespace
}  // namespace tessel
