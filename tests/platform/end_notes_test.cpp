// The notes an early end leaves for the next start: each says why the run ended (a
// signal's by its number), and the next start tells of each, reads what a note can hold
// and no more, of the newest notes only, takes only notes written to the end, and keeps
// the notes of programs that ended in the same second apart. Nothing but notes is read
// or taken away, and never through a link in the notes' folder's place; a note shows
// under its name only once whole.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/data_folders.h"
#include "platform/runtime/descriptor.h"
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
  std::string LeaveNoteInChild(EndCause cause, const char* folder, int written, int changed, int signal = 0) const {
    return testing::RunInChild([&] {
      PrepareEndNotes();
      LeaveEndNote(cause, folder, written, changed, signal);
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
  struct Case {
    EndCause cause;
    int signal;
  };
  const Case cases[] = {{EndCause::ShortOfMemory, 0},
                        {EndCause::DisplayLost, 0},
                        {EndCause::Signal, SIGTERM},
                        {EndCause::Signal, SIGHUP},
                        {EndCause::Signal, SIGINT}};
  for (const Case& each : cases) {
    ASSERT_EQ(LeaveNoteInChild(each.cause, "/home/u/Recovered", 2, 3, each.signal), "");
    const EarlierEnds ends = TakeEarlierEnds();
    ASSERT_EQ(ends.size(), 1u) << each.signal;
    EXPECT_EQ(ends[0].cause, each.cause) << each.signal;
    EXPECT_EQ(ends[0].signal, each.signal) << each.signal;
    EXPECT_EQ(ends[0].folder, "/home/u/Recovered");
    EXPECT_EQ(ends[0].written, 2);
    EXPECT_EQ(ends[0].changed, 3);
    EXPECT_TRUE(Names().empty());
  }
}

// Each note tells of its own end, oldest first (by the second, then the process); one
// left before notes named a cause ended for memory.
TEST_F(EndNotes, EachNoteTellsOfItsOwnEndOldestFirst) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> notes;  // name, text
    EarlierEnds ends;
  };
  const Case cases[] = {
      {"a note without a cause", {{"1700000000-5", "2 2\n/old"}}, {{"/old", 2, 2, EndCause::ShortOfMemory}}},
      {"of memory, then the display",
       {{"1700000001-5", "1 2 display\n/b"}, {"1700000000-5", "1 1 memory\n/a"}},
       {{"/a", 1, 1, EndCause::ShortOfMemory}, {"/b", 1, 2, EndCause::DisplayLost}}},
      {"the display, then a signal, in the same second",
       {{"1700000000-10", "0 -1 signal 15\n"}, {"1700000000-9", "1 1 display\n/a"}},
       {{"/a", 1, 1, EndCause::DisplayLost}, {"", 0, -1, EndCause::Signal, 15}}},
      {"a signal's word without its number, and an old note",
       {{"1700000000-5", "1 1 signal\n"}, {"1700000001-5", "1 1 signal x\n"}, {"1700000002-5", "1 1\n"}},
       {{"", 1, 1}, {"", 1, 1}, {"", 1, 1}}},
  };
  for (const Case& each : cases) {
    for (const auto& [name, text] : each.notes) WriteNote(name, text);
    const EarlierEnds ends = TakeEarlierEnds();
    ASSERT_EQ(ends.size(), each.ends.size()) << each.what;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_EQ(ends[i].cause, each.ends[i].cause) << each.what << ", end " << i;
      EXPECT_EQ(ends[i].signal, each.ends[i].signal) << each.what << ", end " << i;
      EXPECT_EQ(ends[i].folder, each.ends[i].folder) << each.what << ", end " << i;
      EXPECT_EQ(ends[i].written, each.ends[i].written) << each.what << ", end " << i;
      EXPECT_EQ(ends[i].changed, each.ends[i].changed) << each.what << ", end " << i;
    }
    EXPECT_TRUE(Names().empty()) << each.what;
  }
}

// A folder flooded with notes is told of its newest ones only, and the older ones go
// unread with them.
TEST_F(EndNotes, AFloodOfNotesIsToldOfTheNewestOnly) {
  const int kNotes = int(kMostEndsTold) + 40;
  for (int i = 0; i < kNotes; ++i) WriteNote(std::to_string(1700000000 + i) + "-5", std::to_string(i) + " 1\n");
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), kMostEndsTold);
  for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_EQ(ends[i].written, kNotes - int(kMostEndsTold) + int(i));
  EXPECT_TRUE(Names().empty());
}

// A file longer than the longest note is none, and is taken away unread: a note of
// megabytes must not hold up the start.
TEST_F(EndNotes, AFileLongerThanANoteIsNoneAndGoes) {
  constexpr char kCounts[] = "1 1\n";
  const std::size_t counts = sizeof kCounts - 1;
  const std::size_t sizes[] = {kLongestEndNote, kLongestEndNote + 1, std::size_t(8) << 20};
  for (const std::size_t size : sizes) {
    WriteNote("1700000000-5", kCounts + std::string(size - counts, 'a'));
    const EarlierEnds ends = TakeEarlierEnds();
    if (size <= kLongestEndNote) {
      ASSERT_EQ(ends.size(), 1u) << size;
      EXPECT_EQ(ends[0].folder.size(), size - counts) << size;
    } else {
      EXPECT_TRUE(ends.empty()) << size;
    }
    EXPECT_TRUE(Names().empty()) << size;
  }
}

// The longest note the writer leaves is one the next start reads whole.
TEST_F(EndNotes, TheLongestNoteIsReadWhole) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  const std::string longestCounts = "-2147483648 -2147483648 signal -2147483648\n";
  const std::string folder = "/" + std::string(kLongestEndNote - longestCounts.size() - 1, 'f');
  ASSERT_EQ(LeaveNoteInChild(EndCause::Signal, folder.c_str(), kLeast, kLeast, kLeast), "");
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].folder, folder);
  EXPECT_EQ(ends[0].cause, EndCause::Signal);
  EXPECT_EQ(ends[0].signal, kLeast);
  EXPECT_EQ(ends[0].changed, kLeast);
}

// A hidden note is one still being written: it is left for the start after, unless
// its writer died at it long ago.
TEST_F(EndNotes, ANoteStillBeingWrittenIsLeftForTheNextStart) {
  WriteNote(".1700000000-7", "5 5 memory\n/being written");
  WriteNote(".1700000000-9", "7 7 memory\n/left by one that died");
  const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  std::filesystem::last_write_time(Path(".1700000000-9"), hoursAgo);
  WriteNote("1700000000-8", "1 1 memory\n/written");
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].written, 1);
  EXPECT_EQ(ends[0].folder, "/written");
  EXPECT_EQ(Names(), std::set<std::string>{".1700000000-7"});
  EXPECT_TRUE(TakeEarlierEnds().empty());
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
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].written + ends[1].written, 3);
  EXPECT_EQ(ends[0].changed + ends[1].changed, 3);
}

// What a folder holds: each file's name and its text.
std::map<std::string, std::string> Held(const std::filesystem::path& folder) {
  std::map<std::string, std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    held[entry.path().filename()] = testing::TempFolder::ReadFileAt(entry.path());
  return held;
}

// Only notes are read and taken away: a file beside them whose name is no note's is
// left alone, and the notes' folder is never followed through a link, to a folder of
// the user's, by a start or an end.
TEST_F(EndNotes, NothingButNotesIsReadOrTakenAway) {
  WriteNote("1700000000-5", "1 1\n/a note");
  const std::map<std::string, std::string> strays = {
      {"a.txt", "2 2\n/a stray"}, {".hidden", "3 3\n"},       {"1700000000-5.txt", "4 4\n"}, {"-5", "5 5\n"},
      {"01700000000-5", "6 6\n"}, {"1700000000--5", "7 7\n"}, {"1700000000-", "8 8\n"}};
  for (const auto& [name, text] : strays) WriteNote(name, text);
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].folder, "/a note");
  EXPECT_EQ(Held(notes_), strays);

  const testing::TempFolder users;
  const std::map<std::string, std::string> theUsers = {
      {"a.txt", "1 1\n/words"}, {"photo.png", "\x89PNG"}, {"1700000000-6", "1 1\n/as a note would"}};
  for (const auto& [name, text] : theUsers) users.WriteFile(name, text);
  std::filesystem::remove_all(notes_);
  std::filesystem::create_directory_symlink(users.Path(), notes_);
  EXPECT_TRUE(TakeEarlierEnds().empty());
  EXPECT_EQ(LeaveNoteInChild(EndCause::ShortOfMemory, "/home/u/Recovered", 1, 1), "");
  EXPECT_EQ(Held(users.Path()), theUsers);
}

// An end writes its note into the folder opened as the program came up, whatever its
// name leads to since: a link put in its place later is not followed.
TEST_F(EndNotes, ANoteGoesToTheFolderOpenedBefore) {
  const testing::TempFolder users;
  const std::filesystem::path moved = notes_.string() + " moved";
  const std::string report = testing::RunInChild([&] {
    PrepareEndNotes();
    std::filesystem::rename(notes_, moved);
    std::filesystem::create_directory_symlink(users.Path(), notes_);
    LeaveEndNote(EndCause::DisplayLost, "/home/u/Recovered", 1, 1);
    return std::string();
  });
  ASSERT_EQ(report, "");
  EXPECT_TRUE(std::filesystem::is_empty(users.Path()));
  std::filesystem::remove(notes_);
  std::filesystem::rename(moved, notes_);
  const EarlierEnds ends = TakeEarlierEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].cause, EndCause::DisplayLost);
}

// A note shows under its own name only once it is whole: it is made and written under
// a hidden name, and renamed to its own after, never made or written under it, so a
// start that reads it at any moment never reads a piece of one.
TEST_F(EndNotes, ANoteGetsItsNameOnlyOnceWritten) {
  const std::string report = testing::RunInChild([&] {
    PrepareEndNotes();
    const Descriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    constexpr std::uint32_t kWatched = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO;
    if (!watch || inotify_add_watch(watch.Get(), notes_.c_str(), kWatched) < 0)
      return std::string("the notes' folder cannot be watched");
    LeaveEndNote(EndCause::ShortOfMemory, "/home/u/Recovered", 1, 1);
    std::string name;
    for (const auto& entry : std::filesystem::directory_iterator(notes_)) name = entry.path().filename();
    // What happened to which name, each once where the system says it twice running.
    std::string happened;
    alignas(inotify_event) char events[64 << 10];
    const ssize_t length = read(watch.Get(), events, sizeof events);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += ssize_t(sizeof(inotify_event) + event->len);
      const char* what = event->mask & IN_CREATE        ? "made "
                         : event->mask & IN_MODIFY      ? "written "
                         : event->mask & IN_CLOSE_WRITE ? "closed "
                         : event->mask & IN_MOVED_FROM  ? "renamed from "
                         : event->mask & IN_MOVED_TO    ? "renamed to "
                                                        : "else ";
      std::string said = what + std::string(event->name) + "; ";
      if (!happened.ends_with(said)) happened += said;
    }
    const std::string expected = "made ." + name + "; written ." + name + "; closed ." + name + "; renamed from ." +
                                 name + "; renamed to " + name + "; ";
    return happened == expected ? std::string() : "happened: " + happened + "\nnot: " + expected;
  });
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace tessel
