// Keys typed while the program's work yields to the run loop act once the work has
// ended, in the order they were typed, with nothing typed or moved after them; and
// none acts in the middle of the work. Qt's X connection sets user input aside
// while a yield turns the loop, so these keys come through the X server, typed by
// xdotool, and the run loop then waits as the program's own does.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/keyboard_layout.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

struct TypedDuringWork {
  std::vector<std::string> duringWork;
  std::vector<std::string> afterWork;
};

// How long a busy machine may take to type a few keys, or to hand them on.
constexpr int kSettleMs = 10000;
// Return's code on the original keyboard, as Keyboard::AsyncKeyDown takes it.
constexpr int kReturnKey = 0x24;

// Work of at least a second and a half that yields as long work does, while xdotool
// runs with these arguments on the active window; it goes on until xdotool is done.
void XdotoolDuringYieldingWork(const QStringList& arguments) {
  QProcess typist;
  typist.start("xdotool", arguments);
  QElapsedTimer work;
  work.start();
  while (work.elapsed() < 1500 || (typist.state() != QProcess::NotRunning && work.elapsed() < kSettleMs)) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  EXPECT_EQ(typist.state(), QProcess::NotRunning) << "xdotool was still typing when the work ended";
}

// The same, xdotool typing the keys.
void TypeDuringYieldingWork(const QStringList& keys) {
  XdotoolDuringYieldingWork(QStringList{"key", "--delay", "100"} + keys);
}

// Waits as a run loop does, until `done` or for as long as a busy machine may need
// (an earlier test may have asked the application to quit, which a nested loop would
// obey at once).
void WaitAsTheLoopDoes(const std::function<bool()>& done) {
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(kSettleMs);
  while (deadline.isActive() && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// How the box is closed.
enum class Closing {
  // By the user: the keys typed into it do.
  kByTheKeys,
  // By the program, once the keys are typed: no event of the user's comes after them.
  kByTheProgram,
};

// Runs xdotool with these arguments (typing into the box) once the box has the
// keyboard; should it never have it, the box is closed after a while all the same.
class TypedOnceTheBoxHasTheKeyboard : public QObject {
 public:
  TypedOnceTheBoxHasTheKeyboard(Window& box, const QStringList& arguments, Closing closing)
      : box_(box), arguments_(arguments) {
    if (closing == Closing::kByTheProgram) connect(&typist_, &QProcess::finished, this, [this] { box_.Hide(); });
    waited_.start();
    QTimer::singleShot(20, this, [this] { Poll(); });
  }
  ~TypedOnceTheBoxHasTheKeyboard() override { typist_.waitForFinished(kSettleMs); }
  TypedOnceTheBoxHasTheKeyboard(const TypedOnceTheBoxHasTheKeyboard&) = delete;
  TypedOnceTheBoxHasTheKeyboard& operator=(const TypedOnceTheBoxHasTheKeyboard&) = delete;

 private:
  void Poll() {
    const QWidget* shown = testing::WidgetOf(box_);
    if (shown->isVisible() && QGuiApplication::focusWindow() == shown->windowHandle()) {
      typist_.start("xdotool", arguments_);
      return;
    }
    if (waited_.elapsed() > kSettleMs) {
      ADD_FAILURE() << "the box never had the keyboard";
      box_.Hide();
      return;
    }
    QTimer::singleShot(20, this, [this] { Poll(); });
  }

  Window& box_;
  QStringList arguments_;
  QElapsedTimer waited_;
  QProcess typist_;
};

// How the run loop goes on after the work.
enum class AfterWork {
  kWaits,
  // The work asks its canvas to paint, and the Paint handler, raised as the loop is
  // about to wait, draws with yields of its own.
  kAPaintYields,
  // The same, and the loop is slow to wait after the Paint has yielded: what the X
  // server answered to the work's end has come in before it waits.
  kAPaintYieldsAndTheLoopIsSlowToWait,
};

// "a" then "b" typed during work; then the run loop waits until "b" has come, with no
// further X event.
TypedDuringWork TypeDuringWork(AfterWork after) {
  const bool paintAfterWork = after != AfterWork::kWaits;
  Window window;
  window.SetBounds(100, 100, 400, 300);
  Canvas canvas(window);
  canvas.SetBounds(0, 0, 100, 100);
  TypedDuringWork typed;
  bool working = true;
  window.KeyDown = [&](const std::string& key) {
    (working ? typed.duringWork : typed.afterWork).push_back(key);
    return true;
  };
  bool paintYielded = false;
  canvas.Paint = [&](Graphics&) {
    if (working || !paintAfterWork) return;
    std::this_thread::sleep_for(50ms);
    YieldToEventLoop();
    paintYielded = true;
  };
  EXPECT_TRUE(testing::ActivateAndWait(window));
  // Run after the platform's own steps as the loop is about to wait.
  const QMetaObject::Connection slow =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (after == AfterWork::kAPaintYieldsAndTheLoopIsSlowToWait && std::exchange(paintYielded, false))
          std::this_thread::sleep_for(200ms);
      });

  TypeDuringYieldingWork({"a", "b"});
  working = false;
  if (paintAfterWork) canvas.Invalidate();
  WaitAsTheLoopDoes([&] { return typed.afterWork.size() >= 2; });
  QObject::disconnect(slow);
  return typed;
}

TEST(InputAfterWork, KeysTypedDuringWorkActOnceItEnds) {
  const struct {
    const char* name;
    AfterWork after;
  } cases[] = {
      {"the loop waits", AfterWork::kWaits},
      // What the loop raises on its way back to waiting may yield once more.
      {"a Paint raised after it yields", AfterWork::kAPaintYields},
      {"a Paint raised after it yields, the loop slow to wait", AfterWork::kAPaintYieldsAndTheLoopIsSlowToWait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TypedDuringWork typed = TypeDuringWork(c.after);
    EXPECT_TRUE(typed.duringWork.empty()) << "a key acted in the middle of the work";
    EXPECT_EQ(typed.afterWork, (std::vector<std::string>{"a", "b"}));
  }
}

// A document window and the modal box its work shows: what reaches each, by when.
// Once the box has the keyboard the user types "c" into it, which closes it.
struct WorkWithABox {
  enum class Phase { kWork, kBox, kAfter };

  WorkWithABox() {
    window.SetBounds(100, 100, 400, 300);
    window.KeyDown = [this](const std::string& key) { return Reached(key), true; };
    box.SetFrameKind(Window::Frame::Modal);
    box.SetBounds(150, 150, 200, 100);
    box.KeyDown = [this](const std::string& key) {
      inTheBox.push_back(key);
      if (key == "c") box.Hide();
      return true;
    };
  }

  // A menu whose item Points, on Command+T, reaches the window as "Points".
  void AddPointsMenu() {
    bar = std::make_shared<MenuBar>();
    bar->Append(std::make_shared<MenuItem>("WindowMenu", "&Window", ""));
    bar->Child("WindowMenu")->Append(std::make_shared<MenuItem>("WindowPoints", "Points", "Cmd+T"));
    window.SetMenuBar(bar);
    window.EnableMenuItems = [this] { bar->Lookup("WindowPoints")->Enable(); };
    window.AddMenuHandler("WindowPoints", [this] { return Reached("Points"), true; });
  }

  // What reached the document window, by when.
  void Reached(const std::string& what) { (phase == Phase::kAfter ? afterWork : duringWork).push_back(what); }

  // Once the box has the keyboard, xdotool runs with these arguments, which type "c"
  // into it unless the program closes it.
  void ShowTheBox(const QStringList& intoTheBox = {"key", "c"}, Closing closing = Closing::kByTheKeys) {
    {
      const TypedOnceTheBoxHasTheKeyboard boxTypist(box, intoTheBox, closing);
      phase = Phase::kBox;
      box.ShowModal();
    }
    phase = Phase::kAfter;
  }

  std::shared_ptr<MenuBar> bar;
  Window window;
  Window box;
  Phase phase = Phase::kWork;
  std::vector<std::string> duringWork, afterWork, inTheBox;
};

// Work that yields while the user types, then shows a box of its own: what was typed
// before the box showed is the work's, so it answers nothing in the box, and acts on
// the window, in the order typed, once the box is closed and the work has ended. A
// menu item's shortcut among it runs its item. The box takes what is typed into it.
TEST(InputAfterWork, KeysTypedBeforeTheWorksBoxActAfterTheBoxAndTheWork) {
  WorkWithABox work;
  work.AddPointsMenu();
  ASSERT_TRUE(testing::ActivateAndWait(work.window));

  TypeDuringYieldingWork({"a", "Return", "ctrl+t", "b"});
  work.ShowTheBox();

  WaitAsTheLoopDoes([&] { return work.afterWork.size() >= 4; });
  EXPECT_TRUE(work.duringWork.empty()) << "a key acted before the work ended";
  EXPECT_EQ(work.inTheBox, (std::vector<std::string>{"c"}));
  EXPECT_EQ(work.afterWork, (std::vector<std::string>{"a", "\r", "Points", "b"}));
}

// Types, once, as the box's widget is told it shows: before the box is on the screen
// and has the keyboard.
class TypedAsTheBoxShows : public QObject {
 public:
  TypedAsTheBoxShows(Window& box, std::function<void()> type) : box_(testing::WidgetOf(box)), type_(std::move(type)) {
    box_->installEventFilter(this);
  }
  ~TypedAsTheBoxShows() override { box_->removeEventFilter(this); }
  TypedAsTheBoxShows(const TypedAsTheBoxShows&) = delete;
  TypedAsTheBoxShows& operator=(const TypedAsTheBoxShows&) = delete;

  bool typed = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && !std::exchange(typed, true)) type_();
    return false;
  }

 private:
  QWidget* box_;
  std::function<void()> type_;
};

// A key typed as the work's box is told it shows, before the box is on the screen
// and has the keyboard, goes to the window the box blocks: it is the work's, answers
// nothing in the box, and acts on that window after the box and the work, after what
// was typed during the work; once let go of, it is no longer held.
TEST(InputAfterWork, AKeyTypedBeforeTheWorksBoxHasTheKeyboardActsAfterTheBoxAndTheWork) {
  WorkWithABox work;
  ASSERT_TRUE(testing::ActivateAndWait(work.window));
  const TypedAsTheBoxShows watch(work.box, [] { QProcess::execute("xdotool", {"key", "Return"}); });

  TypeDuringYieldingWork({"a"});
  work.ShowTheBox();

  WaitAsTheLoopDoes([&] { return work.afterWork.size() >= 2; });
  EXPECT_TRUE(watch.typed);
  EXPECT_TRUE(work.duringWork.empty()) << "a key acted before the work ended";
  EXPECT_EQ(work.inTheBox, (std::vector<std::string>{"c"}));
  EXPECT_EQ(work.afterWork, (std::vector<std::string>{"a", "\r"}));
  EXPECT_FALSE(Keyboard::AsyncKeyDown(kReturnKey)) << "Return is still followed as held";
}

// Key codes of the usual PC keyboard.
constexpr std::uint8_t kControlCode = 37;
constexpr std::uint8_t kYCode = 29;
// The key that reads T on a Dvorak layout (K on a QWERTY one).
constexpr std::uint8_t kDvorakTCode = 45;
// Page Down's code on the original keyboard, as Keyboard::AsyncKeyDown takes it.
constexpr int kPageDownKey = 0x79;

// A document window with the Points menu, and its box: what reaches the window of the
// keys typed (by key code) as the box shows, before it has the keyboard.
std::vector<std::string> TypedAsItsBoxShows(std::initializer_list<std::uint8_t> chord) {
  WorkWithABox work;
  work.AddPointsMenu();
  EXPECT_TRUE(testing::ActivateAndWait(work.window));
  testing::KeyTypist typist;
  EXPECT_TRUE(typist.Ready());
  const TypedAsTheBoxShows watch(work.box, [&] { typist.Chord(chord); });
  work.ShowTheBox();
  WaitAsTheLoopDoes([&] { return !work.afterWork.empty(); });
  EXPECT_TRUE(watch.typed);
  EXPECT_EQ(work.inTheBox, (std::vector<std::string>{"c"}));
  return work.afterWork;
}

// A key typed before a box has the keyboard, which the program reads from the X
// server itself, reads with the layout in force: the layout changes between two boxes.
TEST(InputAfterWork, AKeyTypedBeforeABoxHasTheKeyboardReadsWithTheLayoutInForce) {
  const struct {
    const char* name;
    QStringList layout;
    std::initializer_list<std::uint8_t> chord;
    std::string reached;
  } cases[] = {
      {"German: the key of Y on an American keyboard reads Z", {"de"}, {kYCode}, "z"},
      {"Dvorak: Control with the key that reads T is Points",
       {"us", "-variant", "dvorak"},
       {kControlCode, kDvorakTCode},
       "Points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The keyboard as the server starts: American.
    EXPECT_EQ(TypedAsItsBoxShows({kYCode}), (std::vector<std::string>{"y"}));
    const testing::KeyboardLayout layout(c.layout);
    EXPECT_EQ(TypedAsItsBoxShows(c.chord), (std::vector<std::string>{c.reached}));
  }
}

// Keys pressed during the work and let go of once its box has the keyboard (so the
// box gets the releases): what was typed acts after the box and the work, with the
// keys held as they were as it was typed, and then no key is held.
TEST(InputAfterWork, KeysLetGoOfIntoTheWorksBoxAreNotHeldAfterIt) {
  const struct {
    const char* name;
    // xdotool's arguments during the work, and once the box has the keyboard.
    QStringList duringWork, intoTheBox;
    // Whether Command is held as Page Down acts.
    bool command;
  } cases[] = {
      {"Page Down", {"keydown", "Next"}, {"keyup", "Next"}, false},
      {"Control and Page Down", {"keydown", "ctrl+Next"}, {"keyup", "ctrl+Next"}, true},
      {"Control, with Page Down typed", {"keydown", "ctrl", "key", "Next"}, {"keyup", "ctrl"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkWithABox work;
    // Whether Page Down and Command were held as each key acted after the work.
    std::vector<std::pair<bool, bool>> heldAsTheyActed;
    work.window.KeyDown = [&](const std::string& key) {
      if (work.phase == WorkWithABox::Phase::kAfter)
        heldAsTheyActed.emplace_back(Keyboard::AsyncKeyDown(kPageDownKey), Keyboard::CommandDown());
      return work.Reached(key), true;
    };
    ASSERT_TRUE(testing::ActivateAndWait(work.window));

    XdotoolDuringYieldingWork(c.duringWork);
    // Let go of 400 ms after the box has the keyboard; the box then closes, with no
    // other key or pointer event that would tell which keys are held.
    work.ShowTheBox(QStringList{"sleep", "0.4"} + c.intoTheBox, Closing::kByTheProgram);

    WaitAsTheLoopDoes([&] { return !work.afterWork.empty(); });
    // What else the work held is raised meanwhile.
    testing::Wait(200);
    EXPECT_TRUE(work.duringWork.empty()) << "a key acted before the work ended";
    ASSERT_FALSE(heldAsTheyActed.empty()) << "Page Down never acted after the work";
    EXPECT_EQ(heldAsTheyActed.front(), std::make_pair(true, c.command)) << "Page Down acted with other keys held";
    EXPECT_FALSE(Keyboard::AsyncKeyDown(kPageDownKey)) << "Page Down is still followed as held";
    EXPECT_FALSE(Keyboard::CommandDown()) << "Control is still followed as held";
  }
}

}  // namespace
}  // namespace tessel
