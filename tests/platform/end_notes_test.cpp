// The notes an early end leaves for the next start: each says why the run ended, and
// the next start reads what a note can hold and no more, takes only notes written to
// the end, and keeps the notes of programs that ended in the same second apart.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/data_folders.h"
#include "platform/runtime/end_notes.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// The user's data folder is a test's own for as long as it lives, its notes' folder
// made.
class NotesFixture : public ::testing::Test {
 protected:
  NotesFixture() {
    const char* const home = std::getenv("XDG_DATA_HOME");
    if (home != nullptr) was_ = home;
    setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
    notes_ = DataFolderPath("Ended short of memory");
    std::filesystem::create_directories(notes_);
  }
  ~NotesFixture() override {
    if (was_)
      setenv("XDG_DATA_HOME", was_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  void WriteNote(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (notes_ / name).string(); }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(notes_)) names.insert(entry.path().filename());
    return names;
  }

  // What an end in a child leaves, in this data folder.
  std::string LeaveNoteInChild(EndCause cause, const char* folder, int written, int changed) const {
    return testing::RunInChild([&] {
      PrepareEndNotes();
      LeaveEndNote(cause, folder, written, changed);
      return std::string();
    });
  }

  testing::TempFolder data_;
  std::filesystem::path notes_;

 private:
  std::optional<std::string> was_;
};

using EndNotes = NotesFixture;

TEST_F(EndNotes, SayWhyTheRunEnded) {
  for (const EndCause cause : {EndCause::ShortOfMemory, EndCause::DisplayLost}) {
    ASSERT_EQ(LeaveNoteInChild(cause, "/home/u/Recovered", 2, 3), "");
    const std::optional<EarlierEnds> ends = TakeEarlierEnds();
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->cause, cause);
    EXPECT_EQ(ends->folder, "/home/u/Recovered");
    EXPECT_EQ(ends->written, 2);
    EXPECT_EQ(ends->changed, 3);
    EXPECT_TRUE(Names().empty());
  }
}

// The newest note says why; one left before notes named a cause ended for memory.
TEST_F(EndNotes, TheNewestNoteSaysWhyAndOldNotesEndedForMemory) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> notes;  // name, text
    EarlierEnds ends;
  };
  const Case cases[] = {
      {"a note without a cause", {{"1700000000-5", "2 2\n/old"}}, {"/old", 2, 2, EndCause::ShortOfMemory}},
      {"of memory, then the display",
       {{"1700000000-5", "1 1 memory\n/a"}, {"1700000001-5", "1 2 display\n/b"}},
       {"/b", 2, 3, EndCause::DisplayLost}},
      {"the display, then memory",
       {{"1700000000-5", "1 1 display\n/a"}, {"1700000001-5", "0 -1 memory\n"}},
       {"/a", 1, -1, EndCause::ShortOfMemory}},
      {"the display, then an old note",
       {{"1700000000-5", "1 1 display\n"}, {"1700000001-5", "1 1\n"}},
       {"", 2, 2, EndCause::ShortOfMemory}},
  };
  for (const Case& each : cases) {
    for (const auto& [name, text] : each.notes) WriteNote(name, text);
    const std::optional<EarlierEnds> ends = TakeEarlierEnds();
    ASSERT_TRUE(ends) << each.what;
    EXPECT_EQ(ends->cause, each.ends.cause) << each.what;
    EXPECT_EQ(ends->folder, each.ends.folder) << each.what;
    EXPECT_EQ(ends->written, each.ends.written) << each.what;
    EXPECT_EQ(ends->changed, each.ends.changed) << each.what;
  }
}

// A file longer than the longest note is none, and is taken away unread: a note of
// megabytes must not hold up the start.
TEST_F(EndNotes, AFileLongerThanANoteIsNoneAndGoes) {
  constexpr char kCounts[] = "1 1\n";
  const std::size_t counts = sizeof kCounts - 1;
  const std::size_t sizes[] = {kLongestEndNote, kLongestEndNote + 1, std::size_t(8) << 20};
  for (const std::size_t size : sizes) {
    WriteNote("1700000000-5", kCounts + std::string(size - counts, 'a'));
    const std::optional<EarlierEnds> ends = TakeEarlierEnds();
    if (size <= kLongestEndNote) {
      ASSERT_TRUE(ends) << size;
      EXPECT_EQ(ends->folder.size(), size - counts) << size;
    } else {
      EXPECT_FALSE(ends && ends->folder.size() == size - counts) << size;
    }
    EXPECT_TRUE(Names().empty()) << size;
  }
}

// The longest note the writer leaves is one the next start reads whole.
TEST_F(EndNotes, TheLongestNoteIsReadWhole) {
  const std::string longestCounts = "-2147483648 -2147483648 display\n";
  const std::string folder = "/" + std::string(kLongestEndNote - longestCounts.size() - 1, 'f');
  ASSERT_EQ(LeaveNoteInChild(EndCause::DisplayLost, folder.c_str(), -2147483647 - 1, -2147483647 - 1), "");
  const std::optional<EarlierEnds> ends = TakeEarlierEnds();
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->folder, folder);
  EXPECT_EQ(ends->cause, EndCause::DisplayLost);
  EXPECT_EQ(ends->changed, -1);
}

// A hidden note is one still being written: it is left for the start after, unless
// its writer died at it long ago.
TEST_F(EndNotes, ANoteStillBeingWrittenIsLeftForTheNextStart) {
  WriteNote(".1700000000-7", "5 5 memory\n/being written");
  WriteNote(".1700000000-9", "7 7 memory\n/left by one that died");
  const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  std::filesystem::last_write_time(Path(".1700000000-9"), hoursAgo);
  WriteNote("1700000000-8", "1 1 memory\n/written");
  const std::optional<EarlierEnds> ends = TakeEarlierEnds();
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->written, 1);
  EXPECT_EQ(ends->folder, "/written");
  EXPECT_EQ(Names(), std::set<std::string>{".1700000000-7"});
  EXPECT_FALSE(TakeEarlierEnds());
  EXPECT_EQ(Names(), std::set<std::string>{".1700000000-7"});
}

// The start of the next second, waited for.
time_t WaitForTheNextSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const timespec rest{0, 1'000'000'000 - now.tv_nsec};
  nanosleep(&rest, nullptr);
  return now.tv_sec + 1;
}

// Two programs ending in the same second leave a note each, and the next start counts
// both. The note's name carries the process as well as the second.
TEST_F(EndNotes, TwoProgramsEndingInTheSameSecondAreBothKept) {
  constexpr int kAttempts = 5;
  std::set<std::string> names;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string report = testing::RunInChild([] {
      PrepareEndNotes();
      int go[2];
      if (pipe(go) != 0) return std::string("no pipe");
      pid_t programs[2];
      for (int p = 0; p < 2; ++p) {
        programs[p] = fork();
        if (programs[p] < 0) return std::string("no fork");
        if (programs[p] == 0) {
          close(go[1]);
          char nothing;
          // Both end together, as the second begins.
          [[maybe_unused]] const ssize_t read = ::read(go[0], &nothing, 1);
          LeaveEndNote(EndCause::ShortOfMemory, "/home/u/Recovered", p + 1, p + 1);
          _exit(0);
        }
      }
      close(go[0]);
      WaitForTheNextSecond();
      close(go[1]);
      for (const pid_t program : programs) waitpid(program, nullptr, 0);
      return std::string();
    });
    ASSERT_EQ(report, "");
    names = Names();
    // A machine held up past the second's end wrote them in two: once more.
    const bool twoSeconds = names.size() == 2 && names.begin()->substr(0, names.begin()->find('-')) !=
                                                     names.rbegin()->substr(0, names.rbegin()->find('-'));
    if (!twoSeconds) break;
    TakeEarlierEnds();
  }
  EXPECT_EQ(names.size(), 2u);
  const std::optional<EarlierEnds> ends = TakeEarlierEnds();
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->written, 3);
  EXPECT_EQ(ends->changed, 3);
}

}  // namespace
}  // namespace tessel
