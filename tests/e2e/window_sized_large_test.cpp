// A document window made larger than the program's memory allows never ends it. The
// program runs capped, from its start or from outside once its window shows, with a
// picture changed by a few dabs of the brush; its window is sized far past the screen
// by another client (as a window manager may size it), so that the buffer Qt draws
// the window into, and the view's own picture, may not be had. Sized back, the program
// is still running, draws its window again (a dab made then shows), writes the
// picture through Save As and quits when asked. A cap set from outside may also be
// lifted while the window is still large: the window then shows, as far as the screen
// shows it, what it shows at that size when memory is plentiful.
//
// Usage: test_window_sized_large <tessel program> [--window-manager]
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>

#include "e2e/program_run.h"
#include "e2e/screen_search.h"
#include "support/program_tests_main.h"
#include "support/x_server.h"

namespace {

using tessel::testing::AddressSpace;
using tessel::testing::AnswerTheSaveDialog;
using tessel::testing::Drawn;
using tessel::testing::FindIcon;
using tessel::testing::Focused;
using tessel::testing::Key;
using tessel::testing::ProcessorTime;
using tessel::testing::SaveDialogShown;
using tessel::testing::SavedTo;
using tessel::testing::Screenshot;
using tessel::testing::WhitePicture;
using tessel::testing::Xdotool;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string gProgram;

// How long the program may take to show what a step waits for: its window, a drawing,
// a box or a dialog to come or go, its end once asked. Each wait looks again and again
// and goes on as soon as the program shows it, so a busy machine only makes the run
// slower; a stuck program alone reaches this.
constexpr auto kProgressWithin = 120s;
// How far from where the brush is clicked its dab shows.
constexpr int kDabReach = 8;
// How long the window stays large.
constexpr auto kLargeFor = 3s;
// The size it is given back: smaller than the screen, with room for the view.
constexpr QSize kSizedBack(1100, 850);
// The size of the picture the program starts with.
constexpr QSize kNewPicture(640, 480);

constexpr std::int64_t kMegabyte = std::int64_t(1) << 20;

// A cap on the program's address space: from its start, or set from outside once its
// window shows, at what it holds then and some room.
struct Cap {
  bool fromTheStart;
  int megabytes;  // the cap, or the room above what it holds
};

struct Case {
  Cap cap;
  QSize size;
  // The cap (set from outside) is lifted while the window is large.
  bool liftedWhileLarge = false;
};

std::string Named(const ::testing::TestParamInfo<Case>& info) {
  std::ostringstream name;
  name << (info.param.cap.fromTheStart ? "CappedAt" : "CappedFromOutsideWithRoom") << info.param.cap.megabytes
       << "MbSizedTo" << info.param.size.width() << "x" << info.param.size.height();
  if (info.param.liftedWhileLarge) name << "ThenLifted";
  return name.str();
}

void PrintTo(const Case& param, std::ostream* out) {
  *out << (param.cap.fromTheStart ? "capped from the start at " : "capped from outside with room of ")
       << param.cap.megabytes << " MB, sized to " << param.size.width() << " x " << param.size.height();
  if (param.liftedWhileLarge) *out << ", the cap lifted while that large";
}

void ClickAt(QPoint at) { Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}); }

// The window's size as the X server has it.
std::optional<QSize> SizeOf(const std::string& window) {
  QProcess xdotool;
  xdotool.start("xdotool", {"getwindowgeometry", "--shell", QString::fromStdString(window)});
  xdotool.waitForFinished(10000);
  std::istringstream lines(xdotool.readAllStandardOutput().toStdString());
  std::optional<int> width, height;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("WIDTH=")) width = std::stoi(line.substr(6));
    if (line.starts_with("HEIGHT=")) height = std::stoi(line.substr(7));
  }
  if (!width || !height) return std::nullopt;
  return QSize(*width, *height);
}

class WindowSizedLarge : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("tessel-sized-large-" + std::to_string(::getpid()));
    const QProcessEnvironment env = tessel::testing::ProgramEnvironment(folder_);
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(QString::fromStdString(folder_.string()));
    // prlimit sets the cap and runs the program in its own place: the same process.
    QStringList limits = {"--core=0"};
    if (GetParam().cap.fromTheStart) limits << QString("--as=%1").arg(GetParam().cap.megabytes * kMegabyte);
    program_.start("prlimit", limits << QString::fromStdString(gProgram));
    ASSERT_TRUE(program_.waitForStarted(10000));
  }

  void TearDown() override {
    tessel::testing::RunEnd end;
    tessel::testing::ReadTheEnd(program_, end);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  bool Running() { return program_.state() == QProcess::Running; }

  // How the program stands (running, or how it ended), and what it said on its error
  // output so far.
  std::string Said() {
    said_ += program_.readAllStandardError().toStdString();
    std::string stands = "running";
    if (!Running())
      stands = (program_.exitStatus() == QProcess::CrashExit ? "died of signal " : "ended with status ") +
               std::to_string(program_.exitCode());
    return stands + "; error output:\n" + said_;
  }

  // The new picture as the view shows it now: where, and what it shows.
  struct PictureOnScreen {
    QRect where;
    QImage shows;
  };
  static std::optional<PictureOnScreen> PictureNow() {
    const QImage screen = Screenshot();
    const auto where = WhitePicture(screen);
    if (!where || where->size() != kNewPicture) return std::nullopt;
    return PictureOnScreen{*where, screen.copy(*where)};
  }

  // Where the view shows the new picture, once it does (showing `shows`, when given).
  std::optional<QRect> PictureShown(const std::optional<QImage>& shows = std::nullopt) {
    return WaitFor([&]() -> std::optional<QRect> {
      const auto now = PictureNow();
      if (!now || (shows && now->shows != *shows)) return std::nullopt;
      return now->where;
    });
  }

  // Polls until `found` gives a value, the program ends or the time runs out. A box the
  // program shows over its document window meanwhile (a refusal for want of memory may
  // come at any time once the window was large, even after it was sized back) is
  // answered, and then `answered` runs: what was typed or clicked meanwhile went to
  // the box.
  template <typename Found>
  auto WaitFor(Found found, const std::function<void()>& answered = {}) -> decltype(found()) {
    for (const auto end = Clock::now() + kProgressWithin;;) {
      if (AnswerABox() && answered) answered();
      if (auto value = found()) return value;
      if (Clock::now() > end || program_.waitForFinished(200)) return {};
    }
  }

  // Polls until `holds`, as WaitFor; whether it came to hold.
  bool WaitUntil(const std::function<bool()>& holds, const std::function<void()>& answered = {}) {
    return WaitFor([&] { return holds() ? std::optional<bool>(true) : std::nullopt; }, answered).has_value();
  }

  // The program's document window once shown.
  std::optional<std::string> DocumentWindow() {
    window_ = WaitFor([&]() -> std::optional<std::string> {
                const std::string window =
                    Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(program_.processId()),
                             "--name", "^Tessel .* - Untitled"});
                if (window.empty()) return std::nullopt;
                return window;
              }).value_or("");
    if (window_.empty()) return std::nullopt;
    return window_;
  }

  // Clicks at `at` until the picture's pixels there change, clicking again when a box
  // took the click; whether they did. What a box covered is not taken for a dab: the
  // pixels count only while no box shows.
  bool Dab(QPoint at) {
    const QRect around(at - QPoint(kDabReach, kDabReach), QSize(2 * kDabReach + 1, 2 * kDabReach + 1));
    AnswerABox();
    const QImage before = Screenshot().copy(around);
    ClickAt(at);
    return WaitUntil([&] { return Screenshot().copy(around) != before && !BoxShown(); }, [&] { ClickAt(at); });
  }

  // Sizes the window (by another client) and waits until the X server has it so.
  bool SizeTo(const std::string& window, QSize size) {
    Xdotool(
        {"windowsize", QString::fromStdString(window), QString::number(size.width()), QString::number(size.height())});
    return WaitUntil([&] { return SizeOf(window) == size; });
  }

  // The screen once the program has drawn all it will and it shows what `wanted`
  // accepts: the same on two looks in a row, with no processor time used by the program
  // between them, so that nothing of the drawing is still to come.
  std::optional<QImage> Settled(const std::function<bool(const QImage&)>& wanted) {
    QImage last;
    std::int64_t lastTime = -1;
    return WaitFor([&]() -> std::optional<QImage> {
      const std::int64_t time = ProcessorTime(program_.processId());
      QImage screen = Screenshot();
      const bool settled = time == lastTime && screen == last && wanted(screen);
      last = std::move(screen);
      lastTime = time;
      return settled ? std::optional<QImage>(last) : std::nullopt;
    });
  }

  // Sets the soft limit on the program's address space, the hard one left as it was:
  // so it may be lifted again without a privilege.
  bool Limit(const QString& limit) {
    QProcess prlimit;
    prlimit.start("prlimit", {"--pid", QString::number(program_.processId()), "--as=" + limit + ":"});
    if (prlimit.waitForFinished(10000) && prlimit.exitCode() == 0) return true;
    said_ += "prlimit: " + prlimit.readAllStandardError().toStdString();
    return false;
  }

  // Whether the program shows a box over its document window (a refusal, advising to
  // save): a window of its own but the document window and the Save dialog has the
  // keyboard.
  bool BoxShown() {
    if (window_.empty()) return false;
    const std::string focused = Focused();
    if (focused.empty() || focused == window_ || focused == tessel::testing::SaveDialog()) return false;
    return Xdotool({"getwindowpid", QString::fromStdString(focused)}) == std::to_string(program_.processId());
  }

  // Answers the box the program shows, if it shows one, and waits until it has gone;
  // the program must go on. Whether there was one.
  bool AnswerABox() {
    if (!BoxShown()) return false;
    said_ += "(a box over the document window was answered)\n";
    Key("Return");
    for (const auto end = Clock::now() + kProgressWithin; BoxShown() && Clock::now() < end;)
      if (program_.waitForFinished(200)) break;
    return true;
  }

  std::filesystem::path folder_;
  QProcess program_;
  std::string said_;
  // The document window, once shown.
  std::string window_;
};

TEST_P(WindowSizedLarge, TheProgramLivesDrawsTheWindowOnceSizedBackAndSaves) {
  const Case& param = GetParam();
  const std::optional<std::string> window = DocumentWindow();
  ASSERT_TRUE(window) << "the document window never showed: " << Said();
  Xdotool({"windowfocus", "--sync", QString::fromStdString(*window)});

  // The brush, a few dabs of it on the new picture. A window manager may still move the
  // window a little as it settles its frame, so the picture is looked for afresh each
  // time, and what it shows is taken wherever it is.
  ASSERT_TRUE(PictureShown()) << "no new picture in the view: " << Said();
  const QImage brushIcon(
      QString::fromStdString((std::filesystem::path(gProgram).parent_path() / "Resources" / "brush.png").string()));
  ASSERT_FALSE(brushIcon.isNull());
  const auto brush = WaitFor([&] { return FindIcon(Screenshot(), brushIcon); });
  ASSERT_TRUE(brush) << "no brush tool button on the screen: " << Said();
  ClickAt(*brush);
  for (const QPoint at : {QPoint(60, 60), QPoint(160, 90), QPoint(260, 120)}) {
    const auto picture = PictureShown();
    ASSERT_TRUE(picture) << "the picture left the view: " << Said();
    ASSERT_TRUE(Dab(picture->topLeft() + at)) << "a dab painted nothing: " << Said();
  }
  const auto dabbedShown = WaitFor(PictureNow);
  ASSERT_TRUE(dabbedShown) << "the picture left the view: " << Said();
  const QImage dabbed = dabbedShown->shows;

  // The screen as the window shows it at the large size with all the memory it wants:
  // the picture, off the screen at its middle, gone from it. Then back, before the cap.
  std::optional<QImage> shownLarge;
  if (param.liftedWhileLarge) {
    ASSERT_TRUE(SizeTo(*window, param.size)) << "the window was not sized large: " << Said();
    shownLarge = Settled([](const QImage& screen) { return !WhitePicture(screen); });
    ASSERT_TRUE(shownLarge) << "the window was never drawn at the large size without a cap: " << Said();
    ASSERT_TRUE(SizeTo(*window, kSizedBack)) << "the window was not sized back: " << Said();
    ASSERT_TRUE(PictureShown(dabbed)) << "the view does not show the picture again: " << Said();
  }

  if (!param.cap.fromTheStart) {
    const std::int64_t held = AddressSpace(program_.processId());
    ASSERT_GT(held, 0);
    ASSERT_TRUE(Limit(QString::number(held + param.cap.megabytes * kMegabyte))) << Said();
  }

  // Sized large by another client, for a while, and back.
  EXPECT_TRUE(SizeTo(*window, param.size)) << "the window was not sized large: " << Said();
  program_.waitForFinished(int(std::chrono::milliseconds(kLargeFor).count()));
  ASSERT_TRUE(Running()) << "ended while the window was large: " << Said();
  if (param.liftedWhileLarge) {
    // Its buffers may be had again: the window shows what it is, not what it was.
    ASSERT_TRUE(Limit("unlimited")) << Said();
    EXPECT_TRUE(WaitUntil([&] { return Screenshot() == *shownLarge; }))
        << "once the cap was lifted, the large window does not show its picture and controls as they are: " << Said();
    ASSERT_TRUE(Running()) << "ended once the cap was lifted: " << Said();
  }
  ASSERT_TRUE(SizeTo(*window, kSizedBack)) << "the window was not sized back: " << Said();
  ASSERT_TRUE(WaitUntil([&] { return Drawn(*window); })) << "the window is blank once sized back: " << Said();
  // Its view shows the picture with its dabs, where the view now places it...
  const auto shownAgain = PictureShown(dabbed);
  ASSERT_TRUE(shownAgain) << "the view does not show the picture once the window was sized back: " << Said();
  // ...and draws again, not only showing what the window kept: a dab made now shows.
  ASSERT_TRUE(Dab(shownAgain->topLeft() + QPoint(360, 150)))
      << "a dab made once the window was sized back does not show: " << Said();

  // Save As, the name typed into the dialog.
  const std::filesystem::path saved = folder_ / "sized-large.tsf";
  // The keys go to the document window, given the keyboard once no box shows.
  const auto saveAs = [&] {
    Xdotool({"windowfocus", "--sync", QString::fromStdString(*window)});
    Key("ctrl+shift+s");
  };
  AnswerABox();
  saveAs();
  ASSERT_TRUE(WaitUntil(SaveDialogShown, saveAs)) << "showed no Save dialog: " << Said();
  AnswerTheSaveDialog(saved);
  ASSERT_TRUE(WaitUntil([&] { return SavedTo(saved); })) << "the file was not written: " << Said();

  // Quit, answering No to any question about saving.
  for (const auto end = Clock::now() + kProgressWithin; Running() && Clock::now() < end;) {
    Key("ctrl+q");
    if (program_.waitForFinished(1000)) break;
    Key("alt+n");
  }
  ASSERT_FALSE(Running()) << "did not quit when asked";
  EXPECT_TRUE(program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0) << Said();
}

// Each cap by each size, and a cap lifted while the window is large.
std::vector<Case> Cases() {
  constexpr Cap kCaps[] = {{true, 400}, {true, 600}, {false, 100}, {false, 200}};
  constexpr QSize kSizes[] = {{5000, 4000}, {7680, 4320}, {9000, 7000}};
  std::vector<Case> cases;
  for (const Cap& cap : kCaps)
    for (const QSize& size : kSizes) cases.push_back({cap, size});
  cases.push_back({{false, 200}, {9000, 7000}, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Caps, WindowSizedLarge, ::testing::ValuesIn(Cases()), Named);

}  // namespace

int main(int argc, char** argv) {
  return tessel::testing::RunProgramTests(
      argc, argv, [](const std::string& program, const tessel::testing::PrivateXServer&) { gProgram = program; },
      [](int& count, char** arguments) -> std::unique_ptr<QCoreApplication> {
        return std::make_unique<QGuiApplication>(count, arguments);
      });
}
