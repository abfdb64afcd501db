// An end for want of memory writes the changes first, through what the application
// registered, and its one line says where they went: all of them, some of them (the
// writing cut short by a second failure, which ends it there), or none to write. A
// second end asked on another thread while the writing goes on waits for it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>

#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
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
};

const Case kCases[] = {
    {"no application", nullptr, "\n"},
    {"no picture changed", [](const FolderItem*, std::string_view, ChangesKept&) {}, "\n"},
    {"every changed picture written",
     [](const FolderItem*, std::string_view, ChangesKept& kept) { kept.changed = kept.written = 2; },
     "; changed pictures were saved in <folder>\n"},
    {"a write that failed",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = 2;
       kept.written = 1;
     },
     "; 1 changed pictures were saved in <folder>, others could not be\n"},
    {"a failed allocation while writing",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = kept.written = 1;
       ++kept.changed;
       throw std::bad_alloc();
     },
     "; 1 changed pictures were saved in <folder>, others could not be\n"},
    {"a second end while writing, on the writing's thread",
     [](const FolderItem*, std::string_view, ChangesKept& kept) {
       kept.changed = 1;
       // As std::terminate ends the program for a failed allocation in the writing.
       EndShortOfMemory();
     },
     "; the changed pictures could not all be saved\n"},
    {"a second end on another thread while writing",
     [](const FolderItem* folder, std::string_view, ChangesKept& kept) {
       std::thread([] { EndShortOfMemory(); }).detach();
       std::this_thread::sleep_for(std::chrono::milliseconds(300));
       kept.changed = 1;
       // The folder is there to write in.
       kept.written = folder != nullptr && folder->Exists() && folder->Directory() ? 1 : 0;
     },
     "; changed pictures were saved in <folder>\n"},
    {"no folder to write in",
     [](const FolderItem* folder, std::string_view, ChangesKept& kept) {
       kept.changed = 1;
       kept.written = folder != nullptr ? 1 : 0;
     },
     "; the changed pictures could not be saved: no folder for them\n", true},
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
    EXPECT_EQ(report, " (the child failed)") << each.what;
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
  }
}

}  // namespace
}  // namespace tessel
