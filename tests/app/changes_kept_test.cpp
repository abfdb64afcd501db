// The changed pictures an end for want of memory keeps: each in a file of its own that
// no other writer has, this program or another ending in the same second; a write that
// fails leaves no piece and says why; and the next start tells why the run ended and
// what became of them.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/tessel_picture.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/end_notes.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// Starts the app with no picture; each test opens its own pictures and gets a fresh temporary
// folder.
class ChangesKeptTest : public testing::AppTest {
 protected:
  ChangesKeptTest() { StartWithNoPicture(); }

  // A square picture of the given width at 72 dpi, marked modified or not, so a test can choose
  // which pictures count as changed and how large they are.
  void Open(const std::string& name, bool modified, std::int32_t width = 8) {
    auto picture = std::make_shared<TesselPicture>(width, width, 72, name);
    picture->setmodified(modified);
    app->AppendNewPicture(picture);
  }

  // Names only, as a set, so the listing order does not matter and comparisons are exact.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing::TempFolder folder;
};

// Two modified pictures share a name and one unmodified picture sits between them; only the two
// are kept.
TEST_F(ChangesKeptTest, EachChangedPictureGoesToANewFileBesideWhatIsThere) {
  Open("cat", true);
  Open("dog", false);
  Open("cat", true);
  // Another program's file of the first name.
  folder.WriteFile("cat 12.00.tsf", "another program's");
  // The folder the pictures are kept in.
  const FolderItem item(folder.Path().string());
  ChangesKept kept;
  // The text passed here becomes part of each file name, as the expected names show.
  app->KeepChangedPictures(&item, "12.00", kept);
  // The unmodified "dog" is neither counted nor written.
  EXPECT_EQ(kept.changed, 2);
  EXPECT_EQ(kept.written, 2);
  EXPECT_EQ(kept.error, 0);
  // The existing file holds the bare name, so the two pictures take " 2" and " 3" after it.
  EXPECT_EQ(Files(), (std::set<std::string>{"cat 12.00.tsf", "cat 12.00 2.tsf", "cat 12.00 3.tsf"}));
  // The other program's file is left as it was, not written over.
  EXPECT_EQ(folder.ReadFile("cat 12.00.tsf"), "another program's");
}

// With a file size limit of 4 KiB, keeping a 400 by 400 picture must fail with EFBIG and leave no
// partial file.
TEST_F(ChangesKeptTest, AWriteThatFailsLeavesNoPieceAndSaysWhy) {
  Open("big", true, 400);
  const FolderItem item(folder.Path().string());
  // RunInChild gives back the lambda's text: empty when every check held, otherwise what went
  // wrong.
  const std::string report = testing::RunInChild([&] {
    // 4 << 10 is 4096 bytes.
    testing::LimitFileSize(4 << 10);
    ChangesKept kept;
    app->KeepChangedPictures(&item, "12.00", kept);
    if (kept.changed != 1 || kept.written != 0) return std::string("counted as written");
    // The error field carries an errno value; EFBIG is the one for a file grown past its allowed
    // size.
    if (kept.error != EFBIG) return "said " + std::to_string(kept.error) + ", not EFBIG";
    return std::string();
  });
  EXPECT_EQ(report, "");
  // Not even a partial file may remain in the folder.
  EXPECT_TRUE(Files().empty());
}

// Programs that end at once, with pictures of the same names, in the same second:
// every picture of every one of them is kept, none in another's file.
TEST_F(ChangesKeptTest, ProgramsEndingAtOnceNeverWriteOverOneAnother) {
  // Six programs with three pictures each: 18 files must exist at the end.
  constexpr int kPrograms = 6;
  constexpr int kPictures = 3;
  // All three pictures share one name, so names collide within each program as well as across
  // programs.
  for (int i = 0; i < kPictures; ++i) Open("same", true, 300);
  const FolderItem item(folder.Path().string());
  // The pipe is the starting gate: each child blocks reading it until every write end is closed,
  // then all go at once.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) {
    // Each child gets its own copy of the app with the three pictures opened above.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A child that kept its own write end open would never see end of file on the read.
      close(go[1]);
      char nothing;
      // All start together, once the pipe is closed.
      [[maybe_unused]] const ssize_t read = ::read(go[0], &nothing, 1);
      ChangesKept kept;
      app->KeepChangedPictures(&item, "12.00", kept);
      // _exit ends the child without running the test framework's exit handling; status 0 only if
      // all three pictures were written.
      _exit(kept.written == kPictures ? 0 : 1);
    }
    programs.push_back(child);
  }
  // Closing the parent's write end is what releases all six children together.
  close(go[0]);
  close(go[1]);
  for (const pid_t child : programs) {
    int status = 0;
    // A child that failed or died counts as a failure.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Had two programs picked the same file name, one would have written over the other and fewer
  // than 18 files would remain.
  EXPECT_EQ(Files().size(), std::size_t(kPrograms * kPictures));
}

// Each earlier end told alone gives one OK box: a sentence on why the run ended, then, where there
// is one, a sentence on what became of the changed pictures.
TEST_F(ChangesKeptTest, TheNextStartTellsWhatBecameOfThem) {
  struct Case {
    EarlierEnd end;
    std::string told;
  };
  // The shared openings of the expected texts, one for each way a run can end.
  const std::string ran = "The last time Tessel ran, it had to end because memory ran short.";
  const std::string lost = "The last time Tessel ran, it had to end because the connection to the display was lost.";
  const std::string asked = "The last time Tessel ran, it had to end because it was asked to end";
  // Both numbers equal means all were saved; a smaller second number means some; 0 with 2 means
  // none could be saved; 0 with -1 gives the sentence about changes not kept; 0 with 0 leaves the
  // cause alone. A signal's name appears in parentheses, and signal 0 gives none.
  const Case cases[] = {
      {{"/home/u/Recovered", 2, 2},
       ran + " The pictures that had changes were saved in the folder \"/home/u/Recovered\"."},
      {{"/home/u/Recovered", 1, 3},
       ran + " Some of the pictures that had changes were saved in the folder \"/home/u/Recovered\"; the others could "
             "not be saved."},
      {{"/home/u/Recovered", 1, -1},
       ran + " Some of the pictures that had changes were saved in the folder \"/home/u/Recovered\"; the others could "
             "not be saved."},
      {{"", 0, 2}, ran + " The pictures that had changes could not be saved."},
      {{"", 0, -1}, ran + " Changes made since the pictures were last saved could not be kept."},
      {{"", 0, 0}, ran},
      {{"/home/u/Recovered", 2, 2, EndCause::DisplayLost},
       lost + " The pictures that had changes were saved in the folder \"/home/u/Recovered\"."},
      {{"", 0, -1, EndCause::DisplayLost},
       lost + " Changes made since the pictures were last saved could not be kept."},
      {{"", 0, 0, EndCause::DisplayLost}, lost},
      {{"", 0, 0, EndCause::Signal, SIGTERM}, asked + " (SIGTERM)."},
      {{"/home/u/Recovered", 2, 2, EndCause::Signal, SIGHUP},
       asked + " (SIGHUP). The pictures that had changes were saved in the folder \"/home/u/Recovered\"."},
      {{"", 0, -1, EndCause::Signal, SIGINT},
       asked + " (SIGINT). Changes made since the pictures were last saved could not be kept."},
      {{"", 0, 0, EndCause::Signal, 0}, asked + "."},
  };
  // Each case goes in as an EarlierEnds of its own, so each should give a box of its own, recorded
  // in order.
  for (const Case& each : cases) app->Event_EarlierRunEndedShortOfMemory(EarlierEnds{each.end});
  const auto& boxes = script->MessageBoxes();
  // One box per case, no more.
  ASSERT_EQ(boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].request.text, cases[i].told);
    EXPECT_EQ(boxes[i].request.buttons, kMsgBoxOK);
  }
}

// Several runs ended before the start: one box tells of each, oldest first, in a line
// of its own.
TEST_F(ChangesKeptTest, TheNextStartTellsOfEveryEarlierEnd) {
  // Three ends handed over in one call, oldest first.
  app->Event_EarlierRunEndedShortOfMemory(EarlierEnds{{"/home/u/Recovered", 2, 2, EndCause::ShortOfMemory},
                                                      {"", 0, -1, EndCause::DisplayLost},
                                                      {"/home/v/Recovered", 1, 2, EndCause::Signal, SIGTERM}});
  const auto& boxes = script->MessageBoxes();
  // Several ends give one box: a heading with their count, then a line starting with "- " for
  // each, its cause sentence reworded to stand alone.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.text,
            "The last 3 times Tessel ran, it had to end before its time:\n"
            "- Memory ran short. The pictures that had changes were saved in the folder \"/home/u/Recovered\".\n"
            "- The connection to the display was lost. Changes made since the pictures were last saved could not be "
            "kept.\n"
            "- It was asked to end (SIGTERM). Some of the pictures that had changes were saved in the folder "
            "\"/home/v/Recovered\"; the others could not be saved.");
}

}  // namespace
}  // namespace tessel
