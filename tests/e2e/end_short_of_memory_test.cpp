// An end for want of memory keeps the changed pictures: the program, its pictures
// changed, has an allocation fail where Qt's own code runs outside an event (see
// end_short_of_memory_program.cpp). It ends with a failure status, not a signal,
// after writing each changed picture, and only those, to a file of its own in the
// folder "Recovered" of the user's data folder, which its line names; each reopens
// as the picture was when Save wrote it. A write that fails is not told as written.
// The next start tells where they are, once.
//
// Usage: test_end_short_of_memory <program> [--window-manager]
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>

#include "changed_pictures.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "platform/files/folder_item.h"
#include "support/program_tests_main.h"
#include "support/temp_folder.h"
#include "support/x_server.h"

namespace tessel {
namespace {

std::string gProgram;
std::string gDisplay;

struct Ended {
  bool crashed = false;
  int status = 0;
  std::string errors;
};

// Runs the program the way asked, its data folder under data, the pictures as Save
// wrote them in reference; a file-size limit above 0 makes longer writes fail.
Ended RunTheProgram(const std::string& way, const std::string& data, const std::string& reference,
                    long long fileSizeLimit) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", QString::fromStdString(gDisplay));
  env.insert("XDG_DATA_HOME", QString::fromStdString(data));
  program.setProcessEnvironment(env);
  const QStringList arguments = {QString::fromStdString(way), QString::fromStdString(reference)};
  if (fileSizeLimit > 0)
    program.start("prlimit",
                  QStringList{QString("--fsize=%1").arg(fileSizeLimit), QString::fromStdString(gProgram)} + arguments);
  else
    program.start(QString::fromStdString(gProgram), arguments);
  Ended ended;
  if (!program.waitForStarted(10000) || !program.waitForFinished(120000)) {
    program.kill();
    program.waitForFinished(10000);
    ended.status = -1;
  } else {
    ended.crashed = program.exitStatus() == QProcess::CrashExit;
    ended.status = program.exitCode();
  }
  ended.errors = program.readAllStandardError().toStdString();
  return ended;
}

// Where the line says the pictures were saved; empty when it names no folder.
std::string FolderNamed(const std::string& errors, const std::string& said) {
  const std::size_t at = errors.find(said);
  if (at == std::string::npos) return {};
  const std::size_t from = at + said.size();
  std::string folder = errors.substr(from, errors.find_first_of(",\n", from) - from);
  return folder;
}

// What a document file reopens as, surface by surface: the name, the size, the
// resolution and the pixels of the background and of each layer.
struct Reopened {
  std::string name;
  int width = 0, height = 0, resolution = 0;
  std::vector<std::vector<std::uint32_t>> surfaces;
  bool operator==(const Reopened&) const = default;
};

Reopened Reopen(const std::string& path) {
  Reopened reopened;
  const auto picture = Files::OpenTesselPictureFromFolderItem(std::make_shared<FolderItem>(path));
  if (!picture) return reopened;
  reopened.name = picture->getname();
  reopened.width = picture->getwidth();
  reopened.height = picture->getheight();
  reopened.resolution = picture->getresolution();
  for (int surface = 0; surface <= picture->getnumoflayers(); ++surface) {
    picture->SelectLayer(surface);
    const auto canvas = picture->GetCanvas();
    std::vector<std::uint32_t>& pixels = reopened.surfaces.emplace_back();
    for (int y = 0; y < canvas->Height(); ++y)
      pixels.insert(pixels.end(), canvas->ConstScanLine(y), canvas->ConstScanLine(y) + canvas->Width());
  }
  return reopened;
}

struct Way {
  const char* what;
  const char* way;
  long long fileSizeLimit;  // 0 for none
  int written;              // of the kChangedPictures, the first ones
};

const Way kWays[] = {
    {"a focus change", "focus", 0, testing::kChangedPictures},
    {"a clipboard change from another program", "clipboard", 0, testing::kChangedPictures},
    {"a painting thread", "painting", 0, testing::kChangedPictures},
    // Room for the first picture's file, not for the second's.
    {"a painting thread, the second picture's write failing", "painting", 8 << 10, 1},
};

TEST(EndShortOfMemory, KeepsEveryChangedPictureInAFileOfItsOwnAndSaysWhere) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.what);
    const testing::TempFolder data, reference;
    const Ended ended = RunTheProgram(way.way, data.Path().string(), reference.Path().string(), way.fileSizeLimit);
    ASSERT_FALSE(ended.crashed) << ended.errors;
    ASSERT_EQ(ended.status, 1) << ended.errors;
    const bool all = way.written == testing::kChangedPictures;
    const std::string said =
        all ? "tessel: memory ran short; the program cannot go on and ends; changed pictures were saved in "
            : "tessel: memory ran short; the program cannot go on and ends; " + std::to_string(way.written) +
                  " changed pictures were saved in ";
    const std::string folder = FolderNamed(ended.errors, said);
    ASSERT_FALSE(folder.empty()) << ended.errors;
    EXPECT_EQ(folder.rfind(data.Path().string() + "/", 0), 0u) << folder;
    EXPECT_EQ(std::filesystem::path(folder).filename(), "Recovered");
    if (!all) {
      EXPECT_NE(ended.errors.find(", others could not be"), std::string::npos) << ended.errors;
    }

    // Each file there reopens as one changed picture did; the unchanged one has none,
    // and no piece of a file that failed is left.
    std::map<std::string, Reopened> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().extension(), ".tsf") << entry.path();
      const Reopened reopened = Reopen(entry.path().string());
      EXPECT_FALSE(reopened.name.empty()) << entry.path() << " does not reopen";
      EXPECT_TRUE(kept.emplace(reopened.name, reopened).second) << reopened.name << " kept twice";
    }
    ASSERT_EQ(kept.size(), std::size_t(way.written));
    for (int which = 0; which < way.written; ++which) {
      const std::string name = testing::ChangedPictureName(which);
      ASSERT_TRUE(kept.count(name)) << name << " not kept";
      const Reopened saved = Reopen(reference / (std::to_string(which) + ".tsf"));
      ASSERT_EQ(saved.name, name);
      EXPECT_TRUE(kept[name] == saved) << name << " reopens otherwise than it was";
    }

    // The next start says, in a box, that the run ended so and where the pictures are;
    // the one after says nothing more.
    const std::string told = "box: The last time Tessel ran, it had to end because memory ran short. " +
                             std::string(all ? "The pictures that had changes were saved in the folder \""
                                             : "Some of the pictures that had changes were saved in the folder \"") +
                             folder + (all ? "\"." : "\"; the others could not be saved.");
    const Ended next = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_NE(next.errors.find(told + "\n"), std::string::npos) << next.errors;
    const Ended after = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
    EXPECT_NE(after.errors.find("no box\n"), std::string::npos) << after.errors;
  }
}

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) {
  return tessel::testing::RunProgramTests(
      argc, argv, [](const std::string& program, const tessel::testing::PrivateXServer& server) {
        tessel::gProgram = program;
        tessel::gDisplay = server.Display();
      });
}
