// The program as a user meets it, on a real X server: a private Xvfb, the built
// program on the xcb platform, driven with xdotool and watched through screenshots.
// One scenario: the document window comes up; a brush stroke, undone from the Edit
// menu; a second stroke; File > Close, cancelled in its confirmation box, and the
// stroke undone and redone by their keys right after the box; Edit > Invert, chosen
// with the pointer; Save As into a temporary folder (the path typed into the file
// dialog); the file reopened and its pixels compared with what was saved; Quit,
// cancelled in its question and asked for again, answering it. The server runs no
// window manager, so nobody but the program gives the keyboard back to the document
// window when a box or dialog goes: no step clicks the window or focuses it in
// between. Meanwhile the idle program must stay idle, and Qt must print no warning.
//
// Usage: test_e2e <path of the tessel program>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>

#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "e2e/program_run.h"
#include "e2e/screen_search.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tessel::testing::FindIcon;
using tessel::testing::Screenshot;
using tessel::testing::WhitePicture;

std::string gProgram;
std::string gDisplay;

// Runs a command to its end; its standard output.
std::string Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(20000);
  return process.readAllStandardOutput().toStdString();
}

void Xdotool(const QStringList& arguments) { Run("xdotool", arguments); }
void Key(const QString& keys) { Xdotool({"key", "--clearmodifiers", keys}); }
void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

// How long an answer the program owes may take on a busy machine; a wait for one
// ends as soon as it comes.
constexpr std::chrono::milliseconds kSettle = 10000ms;

// Polls until found gives a value or the time runs out.
template <class F>
auto WaitFor(F found, std::chrono::milliseconds limit = 20000ms) -> decltype(found()) {
  const auto end = Clock::now() + limit;
  for (;;) {
    if (auto value = found()) return value;
    if (Clock::now() > end) return {};
    Pause(100ms);
  }
}

// The id of a shown window whose title matches the pattern.
std::optional<std::string> WindowNamed(const QString& pattern) {
  const std::string out = Run("xdotool", {"search", "--onlyvisible", "--name", pattern});
  if (out.empty()) return std::nullopt;
  return out.substr(0, out.find('\n'));
}

// True once no shown window's name matches, for WaitFor.
std::optional<bool> WindowGone(const QString& pattern) {
  return WindowNamed(pattern) ? std::nullopt : std::optional<bool>(true);
}

// Seconds of processor time the process has used.
double CpuSeconds(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Drags with the main button from a to b through a few steps, as a hand does.
void Drag(QPoint a, QPoint b) {
  Xdotool({"mousemove", QString::number(a.x()), QString::number(a.y())});
  Pause(100ms);
  Xdotool({"mousedown", "1"});
  for (int i = 1; i <= 10; ++i) {
    const QPoint p = a + (b - a) * i / 10;
    Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    Pause(20ms);
  }
  Xdotool({"mouseup", "1"});
  Pause(300ms);
}

// Types a path into the focused file dialog and confirms it; true once the dialog
// has gone.
bool AnswerFileDialog(const QString& title, const std::string& path) {
  const auto dialog = WaitFor([&] { return WindowNamed(title); });
  if (!dialog) {
    Screenshot().save("/tmp/e2e-nodialog.png");
    return false;
  }
  Pause(500ms);
  Key("ctrl+a");
  Xdotool({"type", "--delay", "10", QString::fromStdString(path)});
  Pause(300ms);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Key("Return");
    if (!WaitFor([&] { return WindowGone(title); }, kSettle)) continue;
    return true;
  }
  return false;
}

// The id of the window that has the X server's keyboard focus ("1" is PointerRoot,
// the root window's id for the root).
std::string FocusedWindow() {
  const std::string out = Run("xdotool", {"getwindowfocus", "-f"});
  return out.substr(0, out.find('\n'));
}

// The window's place and size on the screen.
std::optional<QRect> WindowGeometry(const std::string& id) {
  const std::string out = Run("xdotool", {"getwindowgeometry", "--shell", QString::fromStdString(id)});
  std::istringstream lines(out);
  std::optional<int> x, y, width, height;
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (name == "X") x = value;
    if (name == "Y") y = value;
    if (name == "WIDTH") width = value;
    if (name == "HEIGHT") height = value;
  }
  if (!x || !y || !width || !height) return std::nullopt;
  return QRect(*x, *y, *width, *height);
}

// Waits for a window other than those given to take the keyboard (a box or dialog
// just shown); its id.
std::optional<std::string> NewFocusedWindow(const std::vector<std::string>& others,
                                            std::chrono::milliseconds limit = 20000ms) {
  return WaitFor(
      [&]() -> std::optional<std::string> {
        const std::string focused = FocusedWindow();
        if (focused.empty() || std::find(others.begin(), others.end(), focused) != others.end()) return std::nullopt;
        return focused;
      },
      limit);
}

// Clicks the window's middle: one press and its release, sent together.
void ClickMiddleOf(const std::string& id) {
  const auto where = WindowGeometry(id);
  if (!where) return;
  const QPoint middle = where->center();
  Xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
}

class Smoke : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("tessel-e2e-" + std::to_string(::getpid()));
    QProcessEnvironment env = tessel::testing::ProgramEnvironment(folder);
    env.insert("DISPLAY", QString::fromStdString(gDisplay));
    // Each line Qt prints starts with its kind, so warnings are told apart.
    env.insert("QT_MESSAGE_PATTERN", "%{type}: %{message}");
    env.remove("QT_LOGGING_RULES");
    tessel.setProcessEnvironment(env);
    tessel.setWorkingDirectory(QString::fromStdString(folder.string()));
    tessel.start(QString::fromStdString(gProgram), Arguments());
    ASSERT_TRUE(tessel.waitForStarted(10000));
  }

  // What the program is started with, once the folder is there.
  virtual QStringList Arguments() { return {}; }

  void TearDown() override {
    if (tessel.state() != QProcess::NotRunning) {
      tessel.kill();
      tessel.waitForFinished(5000);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The lines Qt printed as warnings, criticals or fatals.
  std::vector<std::string> Warnings() {
    printed += tessel.readAllStandardError().toStdString();
    std::vector<std::string> found;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("warning:") || line.starts_with("critical:") || line.starts_with("fatal:"))
        found.push_back(line);
    return found;
  }

  // The document window as it first comes up, focused, and where its view shows the
  // new white picture.
  void OpenedOnItsFirstPicture(std::optional<std::string>& window, std::optional<QRect>& picture) {
    window = WaitFor([] { return WindowNamed("^Tessel 6 - Untitled$"); }, 60000ms);
    ASSERT_TRUE(window) << "the document window never came up";
    Xdotool({"windowfocus", "--sync", QString::fromStdString(*window)});
    picture = WaitFor([] { return WhitePicture(Screenshot()); });
    ASSERT_TRUE(picture) << "no white picture in the view";
  }

  // The picture's pixels as the view shows them, at magnification 1 at origin.
  QImage Shown(const QRect& where) { return Screenshot().copy(where); }

  std::filesystem::path folder;
  QProcess tessel;
  std::string printed;
};

TEST_F(Smoke, PaintUndoInvertSaveReopenAndQuit) {
  // The document window, and the new white picture in its view.
  std::optional<std::string> window;
  std::optional<QRect> picture;
  ASSERT_NO_FATAL_FAILURE(OpenedOnItsFirstPicture(window, picture));
  ASSERT_EQ(picture->size(), QSize(640, 480));
  const QImage blank = Shown(*picture);

  // Idle, the program costs nothing.
  Pause(1000ms);
  const double before = CpuSeconds(tessel.processId());
  Pause(2000ms);
  const double idle = (CpuSeconds(tessel.processId()) - before) / 2.0;
  EXPECT_LT(idle, 0.02) << "idle processor use " << idle * 100 << " %";

  // The brush tool, found by its icon.
  const QImage brushIcon(
      QString::fromStdString((std::filesystem::path(gProgram).parent_path() / "Resources" / "brush.png").string()));
  ASSERT_FALSE(brushIcon.isNull());
  const auto brush = FindIcon(Screenshot(), brushIcon);
  ASSERT_TRUE(brush) << "no brush tool button on the screen";
  Xdotool({"mousemove", QString::number(brush->x()), QString::number(brush->y()), "click", "1"});
  Pause(500ms);

  // A stroke paints; Edit > Undo takes it back.
  const QPoint at = picture->topLeft();
  Drag(at + QPoint(100, 100), at + QPoint(400, 250));
  const QImage painted = Shown(*picture);
  ASSERT_NE(painted, blank) << "the stroke painted nothing";
  Key("alt+e");
  Pause(500ms);
  Key("u");
  Pause(800ms);
  EXPECT_EQ(Shown(*picture), blank) << "Edit > Undo did not take the stroke back";

  // A stroke that stays; File > Close asks first, over the picture, and Escape
  // cancels.
  Drag(at + QPoint(200, 300), at + QPoint(500, 120));
  const QImage kept = Shown(*picture);
  ASSERT_NE(kept, blank);
  Key("ctrl+w");
  ASSERT_TRUE(WaitFor([&] { return Shown(*picture) != kept ? std::optional<bool>(true) : std::nullopt; }))
      << "File > Close asked nothing";
  Key("Escape");
  ASSERT_TRUE(WaitFor([&] { return Shown(*picture) == kept ? std::optional<bool>(true) : std::nullopt; }))
      << "the confirmation box did not go, or the picture went with it";

  // The keyboard is the document window's again: Ctrl+Z takes the stroke back and
  // Ctrl+Y puts it back, with no click in between.
  Key("ctrl+z");
  EXPECT_TRUE(WaitFor([&] { return Shown(*picture) == blank ? std::optional<bool>(true) : std::nullopt; }, kSettle))
      << "Ctrl+Z right after the box did not undo the stroke";
  Key("ctrl+y");
  ASSERT_TRUE(WaitFor([&] { return Shown(*picture) == kept ? std::optional<bool>(true) : std::nullopt; }, kSettle))
      << "Ctrl+Y did not redo the stroke";

  // The pointer opens File and the keys go on to Edit > Invert, which shows its
  // result as a new picture.
  Xdotool({"mousemove", "--window", QString::fromStdString(*window), "16", "9", "click", "1"});
  Pause(500ms);
  Key("Right");
  Pause(500ms);
  // From the first item, up past Points, Min, Max and Blur.
  for (int i = 0; i < 5; ++i) {
    Key("Up");
    Pause(100ms);
  }
  Key("Return");
  Pause(1500ms);
  QImage inverted = kept;
  inverted.invertPixels();
  const QImage afterInvert = Shown(*picture);
  ASSERT_EQ(afterInvert, inverted) << "Edit > Invert, chosen after the box, did not show the inverted picture";

  // Save As, typing the path into the file dialog.
  const std::string saved = (folder / "smoke.tsf").string();
  Key("ctrl+shift+s");
  ASSERT_TRUE(AnswerFileDialog("^Save Picture$", saved));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved) ? std::optional<bool>(true) : std::nullopt; }));
  Pause(500ms);

  // The file holds what was shown...
  auto document = tessel::Files::OpenTesselPictureFromFolderItem(std::make_shared<tessel::FolderItem>(saved));
  ASSERT_TRUE(document);
  auto flat = document->GetPicture();
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->Width(), 640);
  ASSERT_EQ(flat->Height(), 480);
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const tessel::Color c = flat->Pixel(x, y);
      differing += (qRgb(c.red, c.green, c.blue) & 0xFFFFFF) != (afterInvert.pixel(x, y) & 0xFFFFFF);
    }
  EXPECT_EQ(differing, 0) << "pixels of the saved file differ from what was shown";

  // ...and, opened again, shows it again: Ctrl+O reaches the window right after the
  // Save dialog.
  Key("ctrl+o");
  ASSERT_TRUE(AnswerFileDialog("^Open Picture$", saved));
  Pause(1500ms);
  EXPECT_EQ(Shown(*picture), afterInvert) << "the reopened document shows other pixels";

  // Quit, right after the Open dialog; the unsaved first picture is asked about, and
  // Escape keeps the program running.
  const QImage reopened = Screenshot();
  Key("ctrl+q");
  ASSERT_TRUE(WaitFor([&] { return Screenshot() != reopened ? std::optional<bool>(true) : std::nullopt; }))
      << "Ctrl+Q after the Open dialog asked nothing";
  Key("Escape");
  ASSERT_TRUE(WaitFor([&] { return Screenshot() == reopened ? std::optional<bool>(true) : std::nullopt; }))
      << "the quit question did not go";
  ASSERT_EQ(tessel.state(), QProcess::Running) << "Escape on the quit question quit";
  // Asked again from the File menu, with the keys alone: not saved.
  Key("alt+f");
  Pause(500ms);
  Key("q");
  for (int i = 0; i < 10 && !tessel.waitForFinished(1000); ++i) Key("alt+n");  // No: not saved
  ASSERT_EQ(tessel.state(), QProcess::NotRunning) << "Quit did not end the program";
  EXPECT_EQ(tessel.exitStatus(), QProcess::NormalExit) << "the program crashed";
  EXPECT_EQ(tessel.exitCode(), 0);
  for (const std::string& line : Warnings()) ADD_FAILURE() << "Qt printed: " << line;
}

// With no window manager, nobody but the program gives the document window the
// keyboard as it first comes up, after the splash: with no click and no focusing,
// Ctrl+T shows the Points window.
TEST_F(Smoke, TheDocumentWindowHasTheKeyboardFromTheStart) {
  const auto window = WaitFor([] { return WindowNamed("^Tessel 6 - Untitled$"); }, 60000ms);
  ASSERT_TRUE(window) << "the document window never came up";
  ASSERT_TRUE(WaitFor([] { return WhitePicture(Screenshot()); })) << "no white picture in the view";
  EXPECT_TRUE(WaitFor([&] { return FocusedWindow() == *window ? std::optional<bool>(true) : std::nullopt; }, kSettle))
      << "the keyboard is with " << FocusedWindow();
  Key("ctrl+t");
  EXPECT_TRUE(WaitFor([] { return WindowNamed("^Points$"); }, kSettle)) << "Ctrl+T showed no Points window";
  ASSERT_EQ(tessel.state(), QProcess::Running);
  for (const std::string& line : Warnings()) ADD_FAILURE() << "Qt printed: " << line;
}

// Where the keyboard goes, with no window manager to move it: keys typed while the
// Points window is in front act on the document window (an Edit menu shortcut and a
// single-key tool key), a box asked for then is centred on the document window, and
// after every road where one box follows another, where Qt's file dialogs ask their
// own question, or where a window closes on the click that reached it, Ctrl+Z undoes
// the last stroke with no click in between.
TEST_F(Smoke, TheKeyboardAfterEveryBoxAndInThePointsWindow) {
  std::optional<std::string> window;
  std::optional<QRect> picture;
  ASSERT_NO_FATAL_FAILURE(OpenedOnItsFirstPicture(window, picture));
  const auto documentFrame = WindowGeometry(*window);
  ASSERT_TRUE(documentFrame);
  const QImage brushIcon(
      QString::fromStdString((std::filesystem::path(gProgram).parent_path() / "Resources" / "brush.png").string()));
  const auto brush = FindIcon(Screenshot(), brushIcon);
  ASSERT_TRUE(brush) << "no brush tool button on the screen";
  Xdotool({"mousemove", QString::number(brush->x()), QString::number(brush->y()), "click", "1"});
  Pause(500ms);
  const std::string existing = (folder / "existing.tsf").string();
  std::ofstream(existing) << "a file already there";
  const std::string missing = (folder / "missing.tsf").string();

  // A stroke across the picture, each one lower than the last; the pixels before it.
  int strokes = 0;
  const auto stroke = [&] {
    const QImage before = Shown(*picture);
    const QPoint from = picture->topLeft() + QPoint(60, 40 + 50 * (strokes % 8));
    ++strokes;
    Drag(from, from + QPoint(400, 30));
    EXPECT_NE(Shown(*picture), before) << "stroke " << strokes << " painted nothing";
    return before;
  };
  // Ctrl+Z, typed with no click since the road, takes the last stroke back; when it
  // does not (the keys went nowhere), a click on the window gives the keyboard back
  // so the next road starts as it should.
  const auto undoes = [&](const QImage& before, const std::string& road) {
    Key("ctrl+z");
    const auto undone = [&] { return Shown(*picture) == before ? std::optional<bool>(true) : std::nullopt; };
    if (WaitFor(undone, kSettle)) return;
    ADD_FAILURE() << "Ctrl+Z right after " << road << " did not undo the last stroke";
    Screenshot().save(QString::fromStdString((folder.parent_path() / "e2e-keyboard-lost.png").string()));
    Xdotool({"windowfocus", "--sync", QString::fromStdString(*window)});
    Key("ctrl+z");
    ASSERT_TRUE(WaitFor(undone, kSettle));
  };
  // The pointer at the window's left edge, where no box or dialog is.
  const auto awayFromDialogs = [&] {
    Xdotool(
        {"mousemove", "--window", QString::fromStdString(*window), "4", QString::number(documentFrame->height() / 2)});
    Pause(300ms);
  };
  // Presses the key in the window with the keyboard, a box or dialog, and waits for
  // it to go.
  const auto dismiss = [&](const std::string& box, const QString& key) {
    Key(key);
    return WaitFor([&] { return FocusedWindow() != box ? std::optional<bool>(true) : std::nullopt; });
  };

  // Edit > Points, which stays open over a corner of the picture: clicked, the
  // Points window is in front. Ctrl+Z undoes, and the key that selects the next
  // colour selects it.
  Key("ctrl+t");
  const auto points = WaitFor([] { return WindowNamed("^Points$"); });
  ASSERT_TRUE(points) << "Ctrl+T showed no Points window";
  const auto pointsFrame = WindowGeometry(*points);
  ASSERT_TRUE(pointsFrame);
  Pause(500ms);
  QImage before = stroke();
  ClickMiddleOf(*points);
  ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == *points ? std::optional<bool>(true) : std::nullopt; }))
      << "the click left the Points window without the keyboard";
  undoes(before, "a click in the Points window");
  // The screen but the Points window, whose numbers follow the pointer.
  const auto outsidePoints = [&] {
    QImage screen = Screenshot();
    QPainter(&screen).fillRect(*pointsFrame, Qt::black);
    return screen;
  };
  const QImage beforeKey = outsidePoints();
  Key("7");
  EXPECT_TRUE(WaitFor([&] { return outsidePoints() != beforeKey ? std::optional<bool>(true) : std::nullopt; }, kSettle))
      << "the next-colour key typed in the Points window did nothing";

  // Ctrl+W on the modified picture with Points in front: the box is centred on the
  // document window, and Escape leaves the keyboard there.
  before = stroke();
  ClickMiddleOf(*points);
  ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == *points ? std::optional<bool>(true) : std::nullopt; }));
  Key("ctrl+w");
  const auto closeBox = NewFocusedWindow({*window, *points});
  ASSERT_TRUE(closeBox) << "Ctrl+W in the Points window asked nothing";
  const auto boxFrame = WindowGeometry(*closeBox);
  ASSERT_TRUE(boxFrame);
  // Qt leaves room above a box for the decorations a window manager would add.
  const QPoint off = boxFrame->center() - documentFrame->center();
  EXPECT_LE(std::abs(off.x()), 20) << "the box is not centred on the document window";
  EXPECT_LE(std::abs(off.y()), 60) << "the box is not centred on the document window";
  ASSERT_TRUE(dismiss(*closeBox, "Escape"));
  undoes(before, "the Close box asked from the Points window");

  // A material list modified (Shape > Remove Current), then Ctrl+Q: No to the
  // picture's question shows the lists' question at once; Escape there stays.
  Xdotool({"mousemove", "--window", QString::fromStdString(*window), "16", "9", "click", "1"});
  Pause(500ms);
  for (int i = 0; i < 3; ++i) {
    Key("Right");
    Pause(200ms);
  }
  // From Rotate, down past Flip Horizontal, Flip Vertical and Store.
  for (int i = 0; i < 4; ++i) {
    Key("Down");
    Pause(100ms);
  }
  Key("Return");
  Pause(500ms);
  before = stroke();
  Key("ctrl+q");
  const auto pictureQuestion = NewFocusedWindow({*window, *points});
  ASSERT_TRUE(pictureQuestion) << "Ctrl+Q asked nothing";
  Key("alt+n");
  const auto listsQuestion = NewFocusedWindow({*window, *points, *pictureQuestion});
  ASSERT_TRUE(listsQuestion) << "No to the picture's question asked nothing about the lists";
  ASSERT_TRUE(dismiss(*listsQuestion, "Escape"));
  ASSERT_EQ(tessel.state(), QProcess::Running) << "Escape on the lists' question quit";
  undoes(before, "the lists' question that followed the picture's");

  // Ctrl+Q, Yes: the Save dialog comes at once; Escape there stays.
  before = stroke();
  Key("ctrl+q");
  const auto saveQuestion = NewFocusedWindow({*window, *points});
  ASSERT_TRUE(saveQuestion) << "Ctrl+Q asked nothing";
  Key("alt+y");
  const auto quitSave = WaitFor([] { return WindowNamed("^Save Picture$"); });
  ASSERT_TRUE(quitSave) << "Yes to the picture's question showed no Save dialog";
  Pause(500ms);
  Key("Escape");
  ASSERT_TRUE(WaitFor([] { return WindowGone("^Save Picture$"); })) << "Escape did not close the Save dialog";
  ASSERT_EQ(tessel.state(), QProcess::Running) << "Escape in the Save dialog quit";
  undoes(before, "the Save dialog that followed the quit question");

  // A file dialog's own question, answered with Escape, then Escape closes the
  // dialog: Save As onto a file that exists ("replace?"), Open with a name that is
  // not there ("File not found").
  const auto questionInDialog = [&](const char* shortcut, const std::string& title, const std::string& name,
                                    const std::string& question) {
    before = stroke();
    Key(shortcut);
    const QString pattern = QString::fromStdString("^" + title + "$");
    const auto dialog = WaitFor([&] { return WindowNamed(pattern); });
    ASSERT_TRUE(dialog) << shortcut << " showed no " << title << " dialog";
    Pause(500ms);
    Key("ctrl+a");
    Xdotool({"type", "--delay", "10", QString::fromStdString(name)});
    Pause(300ms);
    Key("Return");
    const auto asked = NewFocusedWindow({*window, *points, *dialog});
    ASSERT_TRUE(asked) << title << " with " << name << " asked nothing";
    ASSERT_TRUE(dismiss(*asked, "Escape"));
    // Off the dialog: a keyboard left with the root window would send the key to the
    // window under the pointer.
    awayFromDialogs();
    Key("Escape");
    const auto gone = [&] { return WindowGone(pattern); };
    if (!WaitFor(gone, kSettle)) {
      ADD_FAILURE() << "the " << title << " dialog did not take Escape after its " << question << " box";
      Xdotool({"windowfocus", "--sync", QString::fromStdString(*dialog)});
      Key("Escape");
      ASSERT_TRUE(WaitFor(gone));
    }
    undoes(before, "the " + title + " dialog's " + question + " box");
  };
  questionInDialog("ctrl+shift+s", "Save Picture", existing, "replace?");
  if (HasFatalFailure()) return;
  questionInDialog("ctrl+o", "Open Picture", missing, "File not found");
  if (HasFatalFailure()) return;

  // File > About, closed by one click whose press and release come together.
  before = stroke();
  Key("alt+f");
  Pause(500ms);
  Key("Up");  // from New round to About, the last item
  Pause(200ms);
  Key("Return");
  const auto about = WaitFor([] { return WindowNamed("^Untitled$"); });
  ASSERT_TRUE(about) << "File > About showed nothing";
  Pause(500ms);
  ClickMiddleOf(*about);
  ASSERT_TRUE(WaitFor([] { return WindowGone("^Untitled$"); })) << "the click did not close About";
  undoes(before, "About closed by a click");

  ASSERT_EQ(tessel.state(), QProcess::Running);
  for (const std::string& line : Warnings()) ADD_FAILURE() << "Qt printed: " << line;
}

// Keys typed while long work runs are handled once it ends, with nothing typed or
// moved after them. The program opens a 5000 x 4000 picture of one colour and
// Edit > Invert makes its inverse, which takes a second or more; while it runs
// Ctrl+T is typed and the window resized twice. The work shows its result only at
// its end, so the picture still showing its first colour after the key tells that
// the key came during the work. Then nothing is touched, and the Points window must
// show soon after the inverse does.
class InputDuringWork : public Smoke {
 protected:
  static constexpr QRgb kColor = qRgb(40, 90, 160);
  static constexpr QRgb kInverse = qRgb(215, 165, 95);

  QStringList Arguments() override {
    const std::string path = (folder / "big.png").string();
    QImage big(5000, 4000, QImage::Format_RGB32);
    big.fill(kColor);
    if (!big.save(QString::fromStdString(path))) return {};
    return {QString::fromStdString(path)};
  }

  // The document window up with the picture showing, and given the keyboard.
  void WaitForThePicture() {
    window = WaitFor([] { return WindowNamed("^Tessel 6"); }, 60000ms);
    ASSERT_TRUE(window) << "the document window never came up";
    ASSERT_TRUE(
        WaitFor([] { return Showing(Screenshot(), kColor) ? std::optional<bool>(true) : std::nullopt; }, 60000ms))
        << "the picture never showed";
    Xdotool({"windowfocus", "--sync", QString::fromStdString(*window)});
    Pause(500ms);
  }

  std::optional<std::string> window;

  // True when the screen shows a good part of the picture in the colour.
  static bool Showing(const QImage& screen, QRgb color) {
    int count = 0;
    for (int y = 0; y < screen.height(); y += 4) {
      const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
      for (int x = 0; x < screen.width(); x += 4) count += (row[x] & 0xFFFFFF) == (color & 0xFFFFFF);
    }
    return count > 10000;
  }
};

TEST_F(InputDuringWork, AKeyTypedDuringWorkActsWhenItEnds) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePicture());
  const QString id = QString::fromStdString(*window);

  // Edit > Invert: from the first item, up past Points, Min, Max and Blur.
  Key("alt+e");
  Pause(500ms);
  for (int i = 0; i < 5; ++i) {
    Key("Up");
    Pause(100ms);
  }
  Key("Return");
  Pause(200ms);
  Key("ctrl+t");
  // A machine fast enough to end the work first leaves nothing to show; the
  // in-process tests of keys typed during work do not depend on the machine.
  const QImage afterKey = Screenshot();
  if (!Showing(afterKey, kColor) || Showing(afterKey, kInverse))
    GTEST_SKIP() << "the work had ended before the key was typed";
  Xdotool({"windowsize", id, "900", "700"});
  Pause(100ms);
  Xdotool({"windowsize", id, "1000", "760"});

  const auto inverted = [] { return Showing(Screenshot(), kInverse) ? std::optional<bool>(true) : std::nullopt; };
  ASSERT_TRUE(WaitFor(inverted, 60000ms)) << "Edit > Invert showed no inverse";
  // Keys left unread would wait for the next X event, which never comes: any wait
  // long enough for a busy machine tells.
  EXPECT_TRUE(WaitFor([] { return WindowNamed("^Points$"); }, kSettle))
      << "Ctrl+T, typed during the work, had not acted well after it ended";
  ASSERT_EQ(tessel.state(), QProcess::Running);
  for (const std::string& line : Warnings()) ADD_FAILURE() << "Qt printed: " << line;
}

// The program's address space capped from outside, as when other work holds the
// machine's memory: a large picture open, Edit > Blur at caps around what it needs.
class ShortOfMemory : public InputDuringWork {
 protected:
  // The address space the process holds now, in bytes.
  static long long AddressSpaceOf(qint64 pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long long pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
  }
  // Sets the soft limit of the running program's address space; "unlimited" lifts it.
  void Cap(const std::string& soft) {
    ::Run("prlimit", {"--pid", QString::number(tessel.processId()), QString::fromStdString("--as=" + soft + ":")});
  }
};

TEST_F(ShortOfMemory, BlurIsRefusedAndToldAndTheProgramGoesOn) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePicture());

  constexpr long long kPicture = 5000LL * 4000 * 4;
  int refused = 0;
  for (const double pictures : {0.5, 1.5, 2.5, 3.5}) {
    Cap(std::to_string(AddressSpaceOf(tessel.processId()) + static_cast<long long>(pictures * kPicture)));
    // Edit > Blur: from the first item, up past Points, Min and Max.
    Key("alt+e");
    Pause(500ms);
    for (int i = 0; i < 4; ++i) {
      Key("Up");
      Pause(100ms);
    }
    Key("Return");
    // A refusal is told in a box, which takes the keyboard; OK closes it.
    if (NewFocusedWindow({*window}, kSettle)) {
      ++refused;
      Key("Return");
      EXPECT_TRUE(WaitFor([&] { return FocusedWindow() == *window ? std::optional<bool>(true) : std::nullopt; }))
          << "the box did not go";
    }
    Cap("unlimited");
    ASSERT_EQ(tessel.state(), QProcess::Running) << "Blur with " << pictures << " pictures of room ended the program";
  }
  EXPECT_GT(refused, 0) << "no cap was tight enough to refuse Blur";
  printed += tessel.readAllStandardError().toStdString();
  EXPECT_EQ(printed.find("Unhandled exception"), std::string::npos) << printed;

  // And the program goes on to quit as asked, with success.
  Key("ctrl+q");
  for (int i = 0; i < 10 && !tessel.waitForFinished(1000); ++i) Key("alt+n");  // No: not saved
  ASSERT_EQ(tessel.state(), QProcess::NotRunning);
  EXPECT_EQ(tessel.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tessel.exitCode(), 0);
}

}  // namespace

// Starts a private X server, then the tests.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2 || (argc > 2 && std::string(argv[2]) != "--window-manager")) {
    std::fprintf(stderr, "usage: %s <tessel program> [--window-manager]\n", argv[0]);
    return 2;
  }
  gProgram = std::filesystem::absolute(argv[1]).string();
  const bool withWindowManager = argc > 2;

  tessel::testing::PrivateXServer server;
  if (const std::string failed = server.Start(withWindowManager); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  gDisplay = server.Display();
  qputenv("DISPLAY", QByteArray::fromStdString(gDisplay));
  qputenv("QT_QPA_PLATFORM", "xcb");

  int status = 1;
  {
    QApplication app(argc, argv);  // for screenshots and reading the saved file
    status = RUN_ALL_TESTS();
  }
  return status;
}
