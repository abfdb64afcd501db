// An end for want of memory writes the changes first, through what the application
// registered, and its one line says where they went: all of them, some of them (the
// writing cut short by a second failure, which ends it there), or none to write, and
// why not. A second end asked on another thread while the writing goes on waits for
// it. Where pictures had changes, the end leaves a note the next start takes, once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/end_notes.h"
#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/program_start.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

constexpr char kLine[] = "tessel: memory ran short; the program cannot go on and ends";

struct Case {
  const char* what;
  KeepChanges keep;  // empty: none registered
  std::string said;  // after kLine; "<folder>" stands for the folder's path
  // The user's data folder lies where no folder can be made.
  bool noFolder = false;
  // What the note the end left says, "<folder>" standing for the folder; none: no note.
  std::optional<EarlierEnd> note = std::nullopt;
};

const Case kCases[] = {
    {"no application", nullptr, "\n"},
    {"no picture changed", [](const FolderItem*, std::string_view, ChangesKept&) {}, "\n"},
    {"every changed picture written",
     [](const FolderItem*, std::string_view, ChangesKept& kept) { kept.changed = kept.written = 2; },
     "; changed pictures were saved in <folder>\n", false, EarlierEnd{"<folder>", 2, 2}},
    {"a write that failed",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = 2;
       kept.written = 1;
     },
     "; 1 changed pictures were saved in <folder>, others could not be\n", false, EarlierEnd{"<folder>", 1, 2}},
    {"a write that failed, saying why",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = 2;
       kept.written = 1;
       kept.error = ENOSPC;
     },
     "; 1 changed pictures were saved in <folder>, others could not be: No space left on device\n", false,
     EarlierEnd{"<folder>", 1, 2}},
    {"a failed allocation while writing",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = kept.written = 1;
       ++kept.changed;
       throw std::bad_alloc();
     },
     "; 1 changed pictures were saved in <folder>, others could not be\n", false, EarlierEnd{"<folder>", 1, -1}},
    {"a second end while writing, on the writing's thread",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = 1;
       // As std::terminate ends the program for a failed allocation in the writing.
       EndShortOfMemory();
     },
     "; the changed pictures could not all be saved\n", false, EarlierEnd{"<folder>", 0, -1}},
    {"a second end on another thread while writing",
     [](const FolderItem* folder, std::string_view, ChangesKept& kept) {
       std::thread([] { EndShortOfMemory(); }).detach();
       std::this_thread::sleep_for(std::chrono::milliseconds(300));
       kept.changed = 1;
       // The folder is there to write in.
       kept.written = folder != nullptr && folder->Exists() && folder->Directory() ? 1 : 0;
     },
     "; changed pictures were saved in <folder>\n", false, EarlierEnd{"<folder>", 1, 1}},
    {"no folder to write in",
     [](const FolderItem* folder, std::string_view, ChangesKept& kept) {
       kept.changed = 1;
       kept.written = folder != nullptr ? 1 : 0;
     },
     "; the changed pictures could not be saved: no folder for them: Not a directory\n", true},
};

TEST(ChangesKeptAtTheEnd, AreWrittenFirstAndTheLineSaysWhere) {
  for (const Case& each : kCases) {
    const testing::TempFolder data;
    const std::string errors = data / "errors";
    const std::string report = testing::RunInChild([&] {
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(file, STDERR_FILENO);
      setenv("XDG_DATA_HOME", each.noFolder ? "/dev/null/data" : data.Path().c_str(), 1);
      GuardTheStart();
      MarkTheProgramUp();
      KeepChangesAtTheEnd(each.keep);
      EndShortOfMemory();
      return std::string("went on");
    });
    EXPECT_EQ(report, " (the child failed with status 1)") << each.what;
    const std::string said = testing::TempFolder::ReadFileAt(errors);
    std::string expected = std::string(kLine) + each.said;
    if (const std::size_t at = expected.find("<folder>"); at != std::string::npos) {
      // The user's data folder for the program, under XDG_DATA_HOME.
      const std::size_t from = said.find(" in ");
      ASSERT_NE(from, std::string::npos) << each.what << ": " << said;
      const std::string folder = said.substr(from + 4, said.find_first_of(",\n", from) - from - 4);
      EXPECT_EQ(folder.rfind(data.Path().string() + "/", 0), 0u) << each.what << ": " << folder;
      EXPECT_TRUE(folder.ends_with("/Recovered")) << each.what << ": " << folder;
      expected.replace(at, 8, folder);
    }
    EXPECT_EQ(said, expected) << each.what;

    // The next start, in the same data folder, takes the note; the one after, nothing.
    const char* const home = std::getenv("XDG_DATA_HOME");
    const std::string was = home != nullptr ? home : "";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    const EarlierEnds notes = TakeEarlierEnds();
    const bool again = !TakeEarlierEnds().empty();
    if (home != nullptr)
      setenv("XDG_DATA_HOME", was.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(notes.size(), each.note.has_value() ? 1u : 0u) << each.what;
    EXPECT_FALSE(again) << each.what;
    if (notes.empty()) continue;
    const EarlierEnd* const note = &notes.front();
    EXPECT_EQ(note->written, each.note->written) << each.what;
    EXPECT_EQ(note->changed, each.note->changed) << each.what;
    if (each.note->folder == "<folder>") {
      EXPECT_TRUE(note->folder.starts_with(data.Path().string() + "/") && note->folder.ends_with("/Recovered"))
          << each.what << ": " << note->folder;
    } else {
      EXPECT_EQ(note->folder, each.note->folder) << each.what;
    }
  }
}

// A crash that follows a failed allocation nothing answered leaves a note too, though
// it writes nothing; a start that ends short of memory leaves none: no picture of the
// user's was open.
TEST(ChangesKeptAtTheEnd, ACrashAfterAFailureLeavesANoteAStartLeavesNone) {
  struct Ending {
    const char* what;
    bool up;
    void (*end)();
    bool noted;
  };
  const Ending endings[] = {
      {"a crash after a failure", true, [] { std::raise(SIGSEGV); }, true},
      {"a start short of memory", false, [] { EndIfStartingShortOfMemory(); }, false},
  };
  for (const Ending& each : endings) {
    if (each.up && !FailedAllocationsSeen()) continue;
    const testing::TempFolder data;
    const std::string report = testing::RunInChild([&] {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDERR_FILENO);
      setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
      GuardTheStart();
      if (each.up) {
        MarkTheProgramUp();
        // As a library asks for more than can be had and goes on with the null.
        void* const block = std::malloc(std::size_t(1) << 62);
        if (block != nullptr) std::free(block);
      }
      each.end();
      return std::string("went on");
    });
    EXPECT_EQ(report, " (the child failed with status 1)") << each.what;
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    const EarlierEnds notes = TakeEarlierEnds();
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(notes.size(), each.noted ? 1u : 0u) << each.what;
    if (!notes.empty()) {
      EXPECT_EQ(notes.front().changed, -1) << each.what;
    }
  }
}

}  // namespace
}  // namespace tessel
