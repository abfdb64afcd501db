// An end for want of memory keeps the changed pictures: the program, its pictures
// changed, has an allocation fail where Qt's own code runs outside an event (see
// end_short_of_memory_program.cpp). It ends with a failure status, not a signal,
// after writing each changed picture, and only those, to a file of its own in the
// folder "Recovered" of the user's data folder, which its line names; each reopens
// as the picture was when Save wrote it. A write that fails is not told as written.
// The next start tells where they are, once, and of every run that so ended before it.
// The notes the ends leave for it are never read from nor taken from a folder of the
// user's that a link puts in their folder's place. The same holds with a box or a dialog
// open as the allocation fails, its loop running inside the command that opened it (or
// a loop Qt runs itself), when the display is taken away (the X server killed or ended),
// whatever the user's logging rules let Qt say, and when a signal asks the program to
// end (it then ends by that signal).
//
// Usage: test_end_short_of_memory <program> [--window-manager]
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
bool gWindowManager = false;

struct Ended {
  bool crashed = false;
  int status = 0;  // the signal's number when it crashed
  std::string errors;
};

// How the user set Qt's logging: not at all, a rule in the environment, or the same rule
// in the user's own qtlogging.ini (under the configuration folder given).
struct Logging {
  std::string rules;
  std::string configFolder;
};

// Quiets every warning of Qt's, as users and distributions do to quiet their terminals.
constexpr char kNoWarnings[] = "*.warning=false";

// Runs the program the way asked, its data folder under data, the pictures as Save
// wrote them in reference; a file-size limit above 0 makes longer writes fail. On the
// display given (the tests' own unless named), with `meanwhile` run once it has started
// (given its process), and with the logging set as given.
Ended RunTheProgram(const std::string& way, const std::string& data, const std::string& reference,
                    long long fileSizeLimit, const std::string& display = gDisplay,
                    const std::function<void(pid_t)>& meanwhile = {}, const Logging& logging = {}) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", QString::fromStdString(display));
  env.insert("XDG_DATA_HOME", QString::fromStdString(data));
  env.remove("QT_LOGGING_RULES");
  if (!logging.rules.empty()) env.insert("QT_LOGGING_RULES", QString::fromStdString(logging.rules));
  if (!logging.configFolder.empty()) env.insert("XDG_CONFIG_HOME", QString::fromStdString(logging.configFolder));
  program.setProcessEnvironment(env);
  const QStringList arguments = {QString::fromStdString(way), QString::fromStdString(reference)};
  if (fileSizeLimit > 0)
    program.start("prlimit",
                  QStringList{QString("--fsize=%1").arg(fileSizeLimit), QString::fromStdString(gProgram)} + arguments);
  else
    program.start(QString::fromStdString(gProgram), arguments);
  Ended ended;
  if (program.waitForStarted(10000) && meanwhile) meanwhile(pid_t(program.processId()));
  if (program.state() == QProcess::NotRunning || !program.waitForFinished(120000)) {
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

// Why an early end came: the line's first part, what the next start's box says of it,
// and the signal the program ends by (0: it exits with status 1).
struct Why {
  std::string line;
  std::string told;
  int signal = 0;
};

Why CannotGoOn(const std::string& why) { return {"tessel: " + why + "; the program cannot go on and ends", why}; }

Why AskedToEnd(int signal, const std::string& name) {
  return {"tessel: the program was asked to end (" + name + ")", "it was asked to end (" + name + ")", signal};
}

// What an early end must have kept: the line saying why and where, each changed picture
// (the first `written` of them) in a file of its own there that reopens as Save wrote it
// in reference, and the next start's box saying so, once.
void ExpectTheChangedPicturesKept(const Ended& ended, const Why& why, int written, const testing::TempFolder& data,
                                  const testing::TempFolder& reference) {
  ASSERT_EQ(ended.crashed, why.signal != 0) << ended.errors;
  ASSERT_EQ(ended.status, why.signal != 0 ? why.signal : 1) << ended.errors;
  const bool all = written == testing::kChangedPictures;
  const std::string said =
      why.line + "; " + (all ? std::string() : std::to_string(written) + " ") + "changed pictures were saved in ";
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
  ASSERT_EQ(kept.size(), std::size_t(written));
  for (int which = 0; which < written; ++which) {
    const std::string name = testing::ChangedPictureName(which);
    ASSERT_TRUE(kept.count(name)) << name << " not kept";
    const Reopened saved = Reopen(reference.Path() / (std::to_string(which) + ".tsf"));
    ASSERT_EQ(saved.name, name);
    EXPECT_TRUE(kept[name] == saved) << name << " reopens otherwise than it was";
  }

  // The next start says, in a box, that the run ended so and where the pictures are;
  // the one after says nothing more.
  const std::string told = "box: The last time Tessel ran, it had to end because " + why.told + ". " +
                           std::string(all ? "The pictures that had changes were saved in the folder \""
                                           : "Some of the pictures that had changes were saved in the folder \"") +
                           folder + (all ? "\"." : "\"; the others could not be saved.");
  const Ended next = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
  EXPECT_EQ(next.status, 0) << next.errors;
  EXPECT_NE(next.errors.find(told + "\n"), std::string::npos) << next.errors;
  const Ended after = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
  EXPECT_NE(after.errors.find("no box\n"), std::string::npos) << after.errors;
}

const Why kShortOfMemory = CannotGoOn("memory ran short");

TEST(EndShortOfMemory, KeepsEveryChangedPictureInAFileOfItsOwnAndSaysWhere) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.what);
    const testing::TempFolder data, reference;
    const Ended ended = RunTheProgram(way.way, data.Path().string(), reference.Path().string(), way.fileSizeLimit);
    ExpectTheChangedPicturesKept(ended, kShortOfMemory, way.written, data, reference);
  }
}

// A logging rule that quiets Qt's warnings, in the environment or in the user's own
// qtlogging.ini, in a configuration folder of its own.
struct QuietLogging {
  const char* what;
  bool inTheFile;
};
constexpr QuietLogging kQuietLoggings[] = {{"QT_LOGGING_RULES", false}, {"qtlogging.ini", true}};

Logging Quieted(const QuietLogging& quiet, const testing::TempFolder& config) {
  if (!quiet.inTheFile) return {kNoWarnings, {}};
  std::filesystem::create_directories(config.Path() / "QtProject");
  std::ofstream(config.Path() / "QtProject" / "qtlogging.ini") << "[Rules]\n" << kNoWarnings << "\n";
  return {{}, config.Path().string()};
}

// Waits until the program says it is ready to be ended from outside.
void WaitUntilReady(const testing::TempFolder& reference) {
  const auto ready = reference.Path() / "ready";
  for (int tenths = 0; tenths < 1200 && !std::filesystem::exists(ready); ++tenths)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The allocation fails while a box or dialog is open, in the loop it runs inside the
// command that opened it (or, for a menu of Qt's own and the boxes a file dialog opens
// itself, inside Qt), or as work yields to the loop: the end is the same as from the
// program's own loop, never a crash as the box is let go of. A failure through a loop
// of Qt's is heard whatever the user's logging rules let Qt say, and whether or not an
// allocation was seen to fail (the clipboard's way fails with no allocation failed).
TEST(EndShortOfMemory, KeepsTheChangedPicturesWhateverBoxIsOpen) {
  struct Case {
    const char* way;
    const char* box;
    const QuietLogging* quiet = nullptr;
  };
  std::vector<Case> cases;
  for (const char* way : {"clipboard", "focus"})
    for (const char* box : {"refusal", "close", "erase", "save", "new", "nextstart", "yield"})
      cases.push_back({way, box});
  // Another window would close the menu, and the file dialog's boxes: only the
  // clipboard's way.
  for (const char* box : {"qtmenu", "overwrite", "missing"}) cases.push_back({"clipboard", box});
  for (const QuietLogging& quiet : kQuietLoggings) cases.push_back({"clipboard", "qtmenu", &quiet});
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.way) + ", " + each.box + " open" +
                 (each.quiet != nullptr ? std::string(", warnings quieted in ") + each.quiet->what : ""));
    const testing::TempFolder data, reference, config;
    const Logging logging = each.quiet != nullptr ? Quieted(*each.quiet, config) : Logging{};
    if (std::string(each.box) == "nextstart") {
      // An earlier end leaves the note the start tells of; its box is then up.
      const Ended earlier = RunTheProgram(each.way, data.Path().string(), reference.Path().string(), 0);
      ASSERT_EQ(earlier.status, 1) << earlier.errors;
      std::vector<std::filesystem::path> recovered;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.path().filename() == "Recovered") recovered.push_back(entry.path());
      for (const auto& folder : recovered) std::filesystem::remove_all(folder);
    }
    const Ended ended = RunTheProgram(std::string(each.way) + ":" + each.box, data.Path().string(),
                                      reference.Path().string(), 0, gDisplay, {}, logging);
    ExpectTheChangedPicturesKept(ended, kShortOfMemory, testing::kChangedPictures, data, reference);
  }
}

// The notes' folder is the program's own: with a link to a folder of the user's in its
// place, a start reads nothing there, takes nothing away and tells of nothing.
TEST(EndShortOfMemory, AStartLeavesAFolderOfTheUsersInTheNotesPlaceAlone) {
  const testing::TempFolder data, reference, users;
  const std::map<std::string, std::string> theUsers = {
      {"a.txt", "words"}, {"photo.png", "\x89PNG"}, {"1700000000-5", "1 1\n/as a note would"}};
  for (const auto& [name, text] : theUsers) users.WriteFile(name, text);
  // A first start makes the notes' folder, which then gives way to the link.
  const Ended first = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
  ASSERT_NE(first.errors.find("no box\n"), std::string::npos) << first.errors;
  std::filesystem::path notes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
    if (entry.path().filename() == "Ended short of memory") notes = entry.path();
  ASSERT_FALSE(notes.empty());
  std::filesystem::remove_all(notes);
  std::filesystem::create_directory_symlink(users.Path(), notes);
  const Ended next = RunTheProgram("again", data.Path().string(), reference.Path().string(), 0);
  EXPECT_NE(next.errors.find("no box\n"), std::string::npos) << next.errors;
  std::map<std::string, std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator(users.Path()))
    held[entry.path().filename()] = testing::TempFolder::ReadFileAt(entry.path());
  EXPECT_EQ(held, theUsers);
}

// The display goes (the X server killed, or ended as it is asked to) with changed
// pictures open: the program writes them as at an end for want of memory, says the
// display was lost and where they are, and the next start tells where. So too when the
// user's logging rules quiet what Qt says as the connection breaks.
TEST(DisplayLost, KeepsEveryChangedPictureAndSaysWhere) {
  std::vector<const QuietLogging*> loggings = {nullptr};
  for (const QuietLogging& quiet : kQuietLoggings) loggings.push_back(&quiet);
  for (const int signal : {SIGKILL, SIGTERM})
    for (const QuietLogging* quiet : loggings) {
      SCOPED_TRACE(std::string(signal == SIGKILL ? "the X server killed" : "the X server ended") +
                   (quiet != nullptr ? std::string(", warnings quieted in ") + quiet->what : ""));
      const testing::TempFolder data, reference, config;
      testing::PrivateXServer server;
      ASSERT_EQ(server.Start(gWindowManager), "");
      const Ended ended = RunTheProgram(
          "outside", data.Path().string(), reference.Path().string(), 0, server.Display(),
          [&](pid_t) {
            WaitUntilReady(reference);
            ::kill(pid_t(server.ServerProcess()), signal);
          },
          quiet != nullptr ? Quieted(*quiet, config) : Logging{});
      ExpectTheChangedPicturesKept(ended, CannotGoOn("the connection to the display was lost"),
                                   testing::kChangedPictures, data, reference);
    }
}

// A signal asks the program to end (a logout's SIGTERM, the closed terminal's SIGHUP,
// Ctrl+C's SIGINT), idle, with a box open or as work yields: each changed picture is
// kept, the line names the signal, the next start tells, and the program ends by that
// signal, as it would have.
TEST(AskedToEnd, KeepsEveryChangedPictureAndEndsByTheSignal) {
  struct Case {
    int signal;
    const char* name;
    const char* box;  // empty: idle
  };
  const Case cases[] = {
      {SIGTERM, "SIGTERM", ""},      {SIGHUP, "SIGHUP", ""},     {SIGINT, "SIGINT", ""},
      {SIGTERM, "SIGTERM", "close"}, {SIGHUP, "SIGHUP", "save"}, {SIGTERM, "SIGTERM", "yield"},
      {SIGINT, "SIGINT", "yield"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.name) + (*each.box != '\0' ? std::string(", ") + each.box : ", idle"));
    const testing::TempFolder data, reference;
    const std::string way = *each.box != '\0' ? std::string("outside:") + each.box : "outside";
    const Ended ended =
        RunTheProgram(way, data.Path().string(), reference.Path().string(), 0, gDisplay, [&](pid_t program) {
          WaitUntilReady(reference);
          ::kill(program, each.signal);
        });
    ExpectTheChangedPicturesKept(ended, AskedToEnd(each.signal, each.name), testing::kChangedPictures, data, reference);
  }
}

// Two programs lose the display together: the next start's box tells of each, a line
// of its own for each; the start after says nothing more.
TEST(DisplayLost, TheNextStartTellsOfEachProgramThatLostIt) {
  const testing::TempFolder data, first, second;
  testing::PrivateXServer server;
  ASSERT_EQ(server.Start(gWindowManager), "");
  Ended endedFirst;
  std::thread other(
      [&] { endedFirst = RunTheProgram("outside", data.Path().string(), first.Path().string(), 0, server.Display()); });
  const Ended endedSecond =
      RunTheProgram("outside", data.Path().string(), second.Path().string(), 0, server.Display(), [&](pid_t) {
        for (int tenths = 0; tenths < 1200 && !(std::filesystem::exists(first.Path() / "ready") &&
                                                std::filesystem::exists(second.Path() / "ready"));
             ++tenths)
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid_t(server.ServerProcess()), SIGTERM);
      });
  other.join();
  const std::string said = "; changed pictures were saved in ";
  const std::string folder = FolderNamed(endedFirst.errors, said);
  ASSERT_FALSE(folder.empty()) << endedFirst.errors;
  ASSERT_EQ(FolderNamed(endedSecond.errors, said), folder) << endedSecond.errors;
  const std::string each =
      "- The connection to the display was lost. The pictures that had changes were saved in the folder \"" + folder +
      "\".";
  const std::string told =
      "box: The last 2 times Tessel ran, it had to end before its time:\n" + each + "\n" + each + "\n";
  const Ended next = RunTheProgram("again", data.Path().string(), first.Path().string(), 0);
  EXPECT_NE(next.errors.find(told), std::string::npos) << next.errors;
  const Ended after = RunTheProgram("again", data.Path().string(), first.Path().string(), 0);
  EXPECT_NE(after.errors.find("no box\n"), std::string::npos) << after.errors;
}

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) {
  return tessel::testing::RunProgramTests(
      argc, argv, [](const std::string& program, const tessel::testing::PrivateXServer& server) {
        tessel::gProgram = program;
        tessel::gDisplay = server.Display();
        tessel::gWindowManager = server.WindowManagerProcess() != 0;
      });
}
