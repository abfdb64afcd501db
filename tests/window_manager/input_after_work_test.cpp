// Keys typed while the program's work yields to the run loop act once the work has
// ended, in the order they were typed, with nothing typed or moved after them; and
// none acts in the middle of the work. Qt's X connection sets user input aside
// while a yield turns the loop, so these keys come through the X server, typed by
// xdotool, and the run loop then waits as the program's own does.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/internal/key_road.h"
#include "platform/internal/key_road_state.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_keyboard.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/push_button.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/keyboard_layout.h"
#include "window_manager/size_box.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;
using testing::kSettleMs;
using testing::NoAutoRepeat;
using testing::Typed;
using testing::TypeDuringYieldingWork;
using testing::TypeWhen;
using testing::WaitAsTheLoopDoes;
using testing::XdotoolDuringYieldingWork;

struct TypedDuringWork {
  std::vector<std::string> duringWork;
  std::vector<std::string> afterWork;
};

// Return's code on the original keyboard, as Keyboard::AsyncKeyDown takes it.
constexpr int kReturnKey = 0x24;

// How the box is closed.
enum class Closing {
  // By the user: the keys typed into it do.
  kByTheKeys,
  // By the program, once the keys are typed: no event of the user's comes after them.
  kByTheProgram,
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

// Far more keys typed during work than the program follows on their way at once (Qt
// reading them faster than it delivers), as fast as the X server takes them and as a
// fast typist types: none acts during the work, and after it each acts once, in the
// order typed, Shift held for the capitals as it was.
TEST(InputAfterWork, ManyKeysTypedDuringWorkActOnceInTheirOrder) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  ASSERT_TRUE(typedInto.Ready());
  TextField& field = typedInto.field;
  constexpr std::string_view kKeys = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
  std::string text;
  for (std::size_t i = 0; i < 400; ++i) text += kKeys[i * 7 % kKeys.size()];
  for (const int delayMs : {0, 3}) {
    SCOPED_TRACE(delayMs == 0 ? "at XTest speed" : "3 ms apart");
    field.SetText("");
    testing::XdotoolDuringYieldingWork({"type", "--delay", QString::number(delayMs), QString::fromStdString(text)});
    EXPECT_EQ(field.Text(), "") << "a key acted in the middle of the work";
    WaitAsTheLoopDoes([&] { return field.Text().size() >= text.size(); });
    testing::WaitForTheKeysToGo(200);
    EXPECT_EQ(field.Text(), text);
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
    // The box is the work's, however soon after a key it shows: the work that shows it
    // has ended that key's answer, as its yields would (a key acted on the window just
    // before, in the case before, may not have settled yet).
    KeyAnswerEnds();
    {
      // Should the box never have the keyboard, it is closed after a while all the same.
      const std::function<void()> hide = [this] { box.Hide(); };
      const testing::TypedOnceItHasTheKeyboard boxTypist(
          *testing::WidgetOf(box), intoTheBox, closing == Closing::kByTheProgram ? hide : std::function<void()>(),
          hide);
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

// A document window whose menu asks for boxes: New (Command+N) a box with the picture's
// size in two fields and a default button, Erase (Command+K) a question box that takes
// keys and closes on Escape; Points (Command+T) reaches the window. What reaches each,
// and what the New box answered.
// The menu goes on a window of its own, or on the one given (whose keys are left as
// they are).
struct BoxesAskedByKeys {
  explicit BoxesAskedByKeys(Window* on = nullptr) : window(on != nullptr ? *on : own) {
    if (on == nullptr) {
      window.SetBounds(100, 100, 400, 300);
      window.KeyDown = [this](const std::string& key) { return toTheWindow.push_back(key), true; };
    }
    bar->Append(std::make_shared<MenuItem>("EditMenu", "&Edit", ""));
    bar->Child("EditMenu")->Append(std::make_shared<MenuItem>("EditNew", "New", "Cmd+N"));
    bar->Child("EditMenu")->Append(std::make_shared<MenuItem>("EditErase", "Erase", "Cmd+K"));
    bar->Child("EditMenu")->Append(std::make_shared<MenuItem>("EditPoints", "Points", "Cmd+T"));
    window.SetMenuBar(bar);
    window.EnableMenuItems = [this] {
      for (const char* item : {"EditNew", "EditErase", "EditPoints"}) bar->Lookup(item)->Enable();
    };
    window.AddMenuHandler("EditNew", [this] { return AskTheSize(), true; });
    window.AddMenuHandler("EditErase", [this] { return AskToErase(), true; });
    window.AddMenuHandler("EditPoints", [this] { return toTheWindow.push_back("Points"), true; });
  }

  // The New box, as a picture's New box.
  void AskTheSize() {
    if (auto answer = testing::AskTheSize([this](Window& box) { ShowModalForAWhile(box); })) newSize = answer;
  }

  void AskToErase() {
    Window box;
    box.SetFrameKind(Window::Frame::Modal);
    box.SetBounds(150, 150, 200, 100);
    box.KeyDown = [&](const std::string& key) {
      toTheEraseBox.push_back(key);
      if (key == "\x1b") box.Hide();
      return true;
    };
    ShowModalForAWhile(box);
  }

  // Shows the box modally; should the keys meant to close it never reach it, it is
  // closed after a while all the same.
  void ShowModalForAWhile(Window& box) {
    QTimer neverClosed;
    neverClosed.setSingleShot(true);
    QObject::connect(&neverClosed, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the box asked for was never closed by the keys typed";
      box.Hide();
    });
    neverClosed.start(kSettleMs);
    ++boxesShown;
    box.ShowModal();
  }

  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
  Window own;
  Window& window;
  std::vector<std::string> toTheWindow, toTheEraseBox;
  std::optional<std::pair<std::string, std::string>> newSize;
  int boxesShown = 0;
};

// Keys typed after the key that asks for a box, before that box can have the keyboard
// (during work, or back to back while the program waits), go to the box in the order
// typed, as though typed once it had the keyboard: New's size, then its Return.
TEST(InputAfterWork, KeysAfterTheKeyThatAsksForABoxGoToTheBox) {
  const NoAutoRepeat noAutoRepeat;
  for (const Typed when : {Typed::kDuringWork, Typed::kIdle}) {
    SCOPED_TRACE(when == Typed::kDuringWork ? "during work" : "idle");
    BoxesAskedByKeys boxes;
    ASSERT_TRUE(testing::ActivateAndWait(boxes.window));
    TypeWhen(when, {"ctrl+n", "1", "0", "0", "Tab", "5", "0", "Return"}, [&] { return boxes.newSize.has_value(); });
    testing::Wait(200);
    EXPECT_EQ(boxes.newSize, std::make_pair(std::string("100"), std::string("50")));
    EXPECT_TRUE(boxes.toTheWindow.empty()) << "a key meant for the box reached the window";
  }
}

// Control and the space bar held, then, while the program reads nothing, Control+K
// and their releases: the program reads them together, before the question Control+K
// asks shows, and the box blocks the document window before Qt hands the releases on
// (Qt drops a key for a window a box blocks), and before the box has the keyboard. The
// program closes the box once it has the keyboard, with no later key of the user's: the
// releases alone let go of the keys. Neither is followed as held after the box (a
// click would pick a colour with Control, pan with the space bar).
TEST(InputAfterWork, KeysLetGoOfJustAsABoxShowsAreNotHeldAfterIt) {
  constexpr std::uint8_t kSpaceCode = 65;
  constexpr std::uint8_t kKCode = 45;
  const NoAutoRepeat noAutoRepeat;
  Window window;
  window.SetBounds(100, 100, 400, 300);
  auto bar = std::make_shared<MenuBar>();
  bar->Append(std::make_shared<MenuItem>("EditMenu", "&Edit", ""));
  bar->Child("EditMenu")->Append(std::make_shared<MenuItem>("EditErase", "Erase", "Cmd+K"));
  window.SetMenuBar(bar);
  window.EnableMenuItems = [&] { bar->Lookup("EditErase")->Enable(); };
  bool asked = false;
  bool hadTheKeyboard = false;
  window.AddMenuHandler("EditErase", [&] {
    asked = true;
    Window box;
    box.SetFrameKind(Window::Frame::Modal);
    box.SetBounds(150, 150, 200, 100);
    // Closed a while after it has the keyboard (what the X server sent as it took it is
    // read meanwhile), or, never having it, after longer.
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&] { box.Hide(); });
    close.start(kSettleMs);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (QApplication::activeWindow() == testing::WidgetOf(box) && !std::exchange(hadTheKeyboard, true))
        close.start(200);
    });
    watch.start(20);
    box.ShowModal();
    return true;
  });
  ASSERT_TRUE(testing::ActivateAndWait(window));
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready());

  typist.Press(kControlCode);
  typist.Press(kSpaceCode);
  typist.Sync();
  // Both delivered, and settled: the next press goes on to Qt as it is read.
  WaitAsTheLoopDoes([] { return Keyboard::CommandDown() && Keyboard::SpaceDown() && !TheRoad().KeyUnderWay(); });
  // Not an assertion: the releases are to be typed all the same.
  EXPECT_TRUE(Keyboard::CommandDown() && Keyboard::SpaceDown()) << "Control and the space bar never came";
  typist.Press(kKCode);
  typist.Release(kKCode);
  typist.Release(kControlCode);
  typist.Release(kSpaceCode);
  typist.Sync();
  // Qt's connection reads them all before the program turns its loop again.
  std::this_thread::sleep_for(300ms);

  WaitAsTheLoopDoes([&] { return asked && QApplication::activeModalWidget() == nullptr; });
  ASSERT_TRUE(asked) << "Control+K never asked for its box";
  EXPECT_TRUE(hadTheKeyboard) << "the box never had the keyboard";
  WaitAsTheLoopDoes([] { return !Keyboard::CommandDown() && !Keyboard::SpaceDown(); });
  EXPECT_FALSE(Keyboard::CommandDown()) << "Control is still followed as held";
  EXPECT_FALSE(Keyboard::SpaceDown()) << "the space bar is still followed as held";
}

// Control+K asks a question; Control+T typed right after it, before the box has the
// keyboard, goes to the box (where it does nothing), and never to the window after
// it. Typed back to back, the second key lands at any moment of the box's coming: so
// many times over.
TEST(InputAfterWork, AShortcutTypedRightAfterTheKeyThatAsksForABoxGoesToTheBox) {
  const NoAutoRepeat noAutoRepeat;
  const std::vector<std::string> typed = {std::string(1, '\x14'), "\x1b"};
  for (const Typed when : {Typed::kIdle, Typed::kDuringWork}) {
    SCOPED_TRACE(when == Typed::kDuringWork ? "during work" : "idle");
    const int times = when == Typed::kIdle ? 25 : 2;
    for (int time = 0; time < times; ++time) {
      SCOPED_TRACE("time " + std::to_string(time));
      BoxesAskedByKeys boxes;
      ASSERT_TRUE(testing::ActivateAndWait(boxes.window));
      TypeWhen(when, {"ctrl+k", "ctrl+t", "Escape"}, [&] { return boxes.toTheEraseBox.size() >= 2; });
      testing::Wait(100);
      ASSERT_EQ(boxes.toTheEraseBox, typed);
      ASSERT_TRUE(boxes.toTheWindow.empty()) << "a key meant for the box reached the window";
    }
  }
}

// Work shows a box at its end, with keys typed during the work: the box no key asked
// for answers none of them (the user types "c" into it, which closes it), and they act
// after it and the work, in order. Among them, Control+N asks for New's box as it acts,
// held back until then: the held keys after it go to that box.
TEST(InputAfterWork, HeldKeysAfterAHeldKeyThatAsksForABoxGoToThatBox) {
  const NoAutoRepeat noAutoRepeat;
  WorkWithABox work;
  BoxesAskedByKeys boxes(&work.window);
  ASSERT_TRUE(testing::ActivateAndWait(work.window));

  TypeDuringYieldingWork({"a", "ctrl+n", "1", "0", "0", "Tab", "5", "0", "Return", "b"});
  work.ShowTheBox();

  WaitAsTheLoopDoes([&] { return work.afterWork.size() >= 2; });
  testing::Wait(200);
  EXPECT_TRUE(work.duringWork.empty()) << "a key acted before the work ended";
  EXPECT_EQ(work.inTheBox, (std::vector<std::string>{"c"}));
  EXPECT_EQ(boxes.newSize, std::make_pair(std::string("100"), std::string("50")));
  EXPECT_EQ(work.afterWork, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(boxes.boxesShown, 1);
}

// A key typed during work reads with the keymap in force as it was typed, though a
// later change of keymap in the same work came before it was read: with Dvorak, Control
// and the key that reads T there (K in the layout set after it) is Points.
TEST(InputAfterWork, AKeyTypedDuringWorkReadsWithTheKeymapOfItsMoment) {
  BoxesAskedByKeys boxes;
  boxes.window.AddMenuHandler("EditErase", [&] { return boxes.toTheWindow.push_back("Erase"), true; });
  std::optional<testing::KeyboardLayout> dvorak;
  dvorak.emplace(QStringList{"us", "-variant", "dvorak"});
  ASSERT_TRUE(testing::ActivateAndWait(boxes.window));
  xcb_connection_t* connection = XConnection();
  ASSERT_NE(connection, nullptr);
  const std::shared_ptr<const XKeyboard> before = CurrentXKeyboard(connection);
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready());

  bool working = true;
  boxes.window.KeyDown = [&](const std::string& key) {
    boxes.toTheWindow.push_back(working ? "during work: " + key : key);
    return true;
  };
  YieldToEventLoop();
  typist.Chord({kControlCode, kDvorakTCode});
  // The layout set back to American; the work goes on until the program has heard.
  dvorak.reset();
  QElapsedTimer work;
  work.start();
  while (CurrentXKeyboard(connection) == before && work.elapsed() < kSettleMs) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  EXPECT_NE(CurrentXKeyboard(connection), before) << "the change of keymap was not heard during the work";
  working = false;

  WaitAsTheLoopDoes([&] { return !boxes.toTheWindow.empty(); });
  testing::Wait(200);
  EXPECT_EQ(boxes.toTheWindow, (std::vector<std::string>{"Points"}));
  // Both keys were let go of long since (the keys followed are checked whole as every
  // test ends).
  EXPECT_FALSE(Keyboard::CommandDown()) << "Control is still followed as held";
}

// A key typed for a window that is destroyed before the program reads it goes where a
// key for a window gone goes: into the window that one belonged to, which took the
// keyboard as it went; not into another window that has the keyboard by the time the
// key is read.
TEST(InputAfterWork, AKeyTypedForAWindowDestroyedBeforeItIsReadGoesToTheWindowItBelongedTo) {
  Window document;
  document.SetBounds(100, 100, 400, 300);
  Window other;
  other.SetBounds(550, 100, 300, 200);
  std::vector<std::string> intoTheDocument, intoTheOther;
  document.KeyDown = [&](const std::string& key) { return intoTheDocument.push_back(key), true; };
  other.KeyDown = [&](const std::string& key) { return intoTheOther.push_back(key), true; };
  ASSERT_TRUE(testing::ShowAndWait(other));
  ASSERT_TRUE(testing::ActivateAndWait(document));
  // It belongs to the document window, in front as it shows.
  auto floating = std::make_unique<Window>();
  floating->SetFrameKind(Window::Frame::Floating);
  floating->SetBounds(150, 150, 200, 100);
  ASSERT_TRUE(testing::ActivateAndWait(*floating));

  // The work: "x" typed into the floating window, which the work then destroys; the other
  // window takes the keyboard; the key is read after the work.
  QProcess typist;
  typist.start("xdotool", {"key", "x"});
  QElapsedTimer work;
  work.start();
  while (typist.state() != QProcess::NotRunning && work.elapsed() < kSettleMs) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  ASSERT_EQ(typist.state(), QProcess::NotRunning);
  floating.reset();
  // Given the keyboard as the user's tools give it, with a window manager or without.
  QWidget* otherWidget = testing::WidgetOf(other);
  QProcess focus;
  focus.start("xdotool", {"windowfocus", QString::number(otherWidget->winId())});
  while (QApplication::activeWindow() != otherWidget && work.elapsed() < 2 * kSettleMs) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  ASSERT_EQ(QApplication::activeWindow(), otherWidget) << "the other window never took the keyboard";

  WaitAsTheLoopDoes([&] { return !intoTheDocument.empty() || !intoTheOther.empty(); });
  testing::Wait(200);
  EXPECT_EQ(intoTheDocument, (std::vector<std::string>{"x"}));
  EXPECT_TRUE(intoTheOther.empty()) << "the key went into the window with the keyboard";
}

// Return pressed in a box of no window's, and let go of while the program is busy: the
// box is destroyed before the release is read, and the keyboard goes back to the
// document window. Qt drops a key for a window it no longer has, and the box belonged
// to no window that could take it; Return was let go of all the same.
TEST(InputAfterWork, AKeyLetGoOfForABoxOfNoWindowsDestroyedBeforeItIsReadIsNotHeld) {
  Window document;
  document.SetBounds(100, 100, 400, 300);
  ASSERT_TRUE(testing::ActivateAndWait(document));
  auto box = std::make_unique<Window>();
  box->SetFrameKind(Window::Frame::Modal);
  box->SetBounds(150, 150, 250, 120);
  ASSERT_TRUE(testing::ActivateAndWait(*box));
  ASSERT_EQ(QProcess::execute("xdotool", {"keydown", "Return"}), 0);
  WaitAsTheLoopDoes([] { return Keyboard::AsyncKeyDown(kReturnKey); });
  ASSERT_TRUE(Keyboard::AsyncKeyDown(kReturnKey)) << "the press never came";
  // Let go of while the program reads nothing; then the box goes, with its X window.
  ASSERT_EQ(QProcess::execute("xdotool", {"keyup", "Return"}), 0);
  box.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WaitAsTheLoopDoes([] { return !Keyboard::AsyncKeyDown(kReturnKey); });
  EXPECT_FALSE(Keyboard::AsyncKeyDown(kReturnKey)) << "Return is still followed as held";
}

}  // namespace
}  // namespace tessel
