// The keys the program follows as held, typed by key code through XTEST on a real X
// server: a key of the keyboard is held as what its press meant until its own
// release, whatever that release reads as; and a key held through a drag typed during
// work is held through it once the work has ended, as typed live.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "platform/internal/key_road.h"
#include "platform/internal/x_stream_watch.h"
#include "platform/windows/canvas.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/other_client.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 10000;

// Key codes of the usual PC keyboard.
constexpr std::uint8_t kLeftShift = 50;
constexpr std::uint8_t kNumLock = 77;
constexpr std::uint8_t kKeypad9 = 81;
constexpr std::uint8_t kKeypad3 = 89;

struct Delivered {
  QEvent::Type type;
  int key;
  quint32 code;
};

// Keeps the key events Qt delivers to it.
class KeyTarget : public QWidget {
 public:
  // Waits until the press or release of the key with this code has come; what it
  // read as, else 0.
  int WaitFor(QEvent::Type type, std::uint8_t code) {
    const auto next = [&] {
      return std::find_if(delivered_.begin() + std::ptrdiff_t(seen_), delivered_.end(),
                          [&](const Delivered& key) { return key.type == type && key.code == code; });
    };
    if (!QTest::qWaitFor([&] { return next() != delivered_.end(); }, kSettleMs)) return 0;
    const auto found = next();
    seen_ = std::size_t(found - delivered_.begin()) + 1;
    return found->key;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      delivered_.push_back({key.type(), key.key(), key.nativeScanCode()});
    }
    return QWidget::event(event);
  }

 private:
  std::vector<Delivered> delivered_;
  std::size_t seen_ = 0;
};

// Num Lock on while it lives, typed on the keyboard.
class NumLockOn {
 public:
  NumLockOn(testing::KeyTypist& typist, KeyTarget& target) : typist_(typist), target_(target) { Toggle(); }
  ~NumLockOn() { Toggle(); }
  NumLockOn(const NumLockOn&) = delete;
  NumLockOn& operator=(const NumLockOn&) = delete;

 private:
  void Toggle() {
    typist_.Chord({kNumLock});
    EXPECT_EQ(target_.WaitFor(QEvent::KeyRelease, kNumLock), Qt::Key_NumLock);
  }

  testing::KeyTypist& typist_;
  KeyTarget& target_;
};

// With Num Lock on, a keypad key pressed with Shift reads as a page key, and let go
// of after Shift as its digit: the page key is no longer held.
TEST(KeysHeld, AKeypadKeyPressedAsAPageKeyIsLetGoOfAsItsDigit) {
  const struct {
    const char* name;
    std::uint8_t code;
    int pressedAs, releasedAs;
    // The page key's code on the original keyboard, as Keyboard::AsyncKeyDown takes it.
    int held;
  } cases[] = {
      {"keypad 3, Page Down", kKeypad3, Qt::Key_PageDown, Qt::Key_3, 0x79},
      {"keypad 9, Page Up", kKeypad9, Qt::Key_PageUp, Qt::Key_9, 0x74},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  KeyTarget target;
  target.setGeometry(100, 100, 200, 100);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(target));
  const NumLockOn numLock(typist, target);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    typist.Press(kLeftShift);
    typist.Press(c.code);
    typist.Sync();
    ASSERT_EQ(target.WaitFor(QEvent::KeyPress, c.code), c.pressedAs);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(c.held));
    typist.Release(kLeftShift);
    typist.Release(c.code);
    typist.Sync();
    ASSERT_EQ(target.WaitFor(QEvent::KeyRelease, c.code), c.releasedAs);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(c.held)) << "still held after its key was let go of";
  }
}

// Waits until the program has read all the X server sent it before now.
void ThroughTheXStream() {
  const std::uint64_t mark = MarkTheXStream();
  EXPECT_TRUE(QTest::qWaitFor([&] { return MarksHandled() >= mark; }, kSettleMs)) << "the mark never came round";
}

// A key pressed into the program's window, and the keyboard then taken elsewhere (to
// another program's window, or to the screen's root with the pointer outside the
// program's windows) and given back, all while the program's loop is still: a key let
// go of meanwhile, whose release went elsewhere, is no longer held once the keyboard is
// back; one still down stays held until its own release.
TEST(KeysHeld, AKeyLetGoOfWhileTheKeyboardIsElsewhereIsNotHeldOnceItComesBack) {
  constexpr std::uint8_t kPageDownCode = 117;
  constexpr std::uint8_t kControlCode = 37;
  enum class Elsewhere { kAnotherProgram, kTheRoot };
  const struct {
    const char* name;
    std::uint8_t code;
    Elsewhere elsewhere;
    bool letGoOfThere;
    // How the program tells the key held.
    bool (*held)();
  } cases[] = {
      {"Page Down let go of in another program's window", kPageDownCode, Elsewhere::kAnotherProgram, true,
       [] { return Keyboard::AsyncKeyDown(0x79); }},
      {"Page Down let go of on the root", kPageDownCode, Elsewhere::kTheRoot, true,
       [] { return Keyboard::AsyncKeyDown(0x79); }},
      {"Page Down still down", kPageDownCode, Elsewhere::kAnotherProgram, false,
       [] { return Keyboard::AsyncKeyDown(0x79); }},
      {"Control let go of in another program's window", kControlCode, Elsewhere::kAnotherProgram, true,
       [] { return Keyboard::CommandDown(); }},
      {"Control still down", kControlCode, Elsewhere::kTheRoot, false, [] { return Keyboard::CommandDown(); }},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  testing::OtherClient other;
  ASSERT_TRUE(other.Connected());
  const testing::PointerPutBack pointerPutBack;
  testing::ParkThePointer();
  const std::uint32_t others = other.Cover(QRect(400, 300, 40, 40), 0x808080);
  KeyTarget target;
  target.setGeometry(100, 100, 200, 100);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(target));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    typist.Press(c.code);
    typist.Sync();
    ASSERT_NE(target.WaitFor(QEvent::KeyPress, c.code), 0) << "the press never came";
    ASSERT_TRUE(c.held()) << "not held as it was pressed";
    other.Focus(c.elsewhere == Elsewhere::kAnotherProgram ? others : 0);
    if (c.letGoOfThere) typist.Release(c.code);
    typist.Sync();
    other.Focus(std::uint32_t(target.winId()));
    // The keyboard's return has come, and so has the program's look at the keys then.
    ThroughTheXStream();
    ThroughTheXStream();
    EXPECT_EQ(c.held(), !c.letGoOfThere);
    if (c.letGoOfThere) continue;
    typist.Release(c.code);
    typist.Sync();
    EXPECT_NE(target.WaitFor(QEvent::KeyRelease, c.code), 0) << "the release never came";
    EXPECT_FALSE(c.held()) << "still held after its own release";
  }
  other.Destroy(others);
}

// The space bar's events and the drag's press, in the order they came: "Space",
// "Space up", each with " repeat" when Qt told it an auto-repeat, and "drag" (the
// program's canvas adds whether the space bar was held as it came, as the view's pan
// asks).
using Heard = std::vector<std::string>;

constexpr std::uint8_t kSpace = 65;

void HeardKey(Heard& heard, const QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if (key.nativeScanCode() != kSpace) return;
  heard.push_back(std::string(key.type() == QEvent::KeyPress ? "Space" : "Space up") +
                  (key.isAutoRepeat() ? " repeat" : ""));
}

// What is left without the auto-repeats: the key held as its press and release tell.
Heard WithoutRepeats(const Heard& heard) {
  Heard left;
  std::ranges::copy_if(heard, std::back_inserter(left), [](const std::string& h) { return !h.ends_with(" repeat"); });
  return left;
}

// A plain Qt widget, focused, hearing its keys and presses.
class PlainWidget : public QWidget {
 public:
  Heard heard;

 protected:
  void keyPressEvent(QKeyEvent* event) override { HeardKey(heard, *event); }
  void keyReleaseEvent(QKeyEvent* event) override { HeardKey(heard, *event); }
  void mousePressEvent(QMouseEvent*) override { heard.push_back("drag"); }
};

// Hears the key events the program's window gets.
class KeysHeard : public QObject {
 public:
  explicit KeysHeard(Heard& heard) : heard_(heard) {}
  bool eventFilter(QObject*, QEvent* event) override {
    HeardKey(heard_, *event);
    return false;
  }

 private:
  Heard& heard_;
};

// The space bar held (long enough for the X server to repeat it), and a drag across the
// widget at `from` (on the screen) while it is, as xdotool types them.
QStringList SpaceHeldThroughADrag(QPoint from) {
  const auto at = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
  return QStringList{"keydown", "space", "sleep", "0.8", "mousemove"} + at(from) +
         QStringList{"mousedown", "1", "sleep", "0.1", "mousemove"} + at(from + QPoint(30, 20)) +
         QStringList{"sleep", "0.1", "mouseup", "1", "keyup", "space"};
}

// Whether the space bar was held as the drag's press came, as the events before it tell
// (an auto-repeat changes nothing).
bool HeldAtTheDrag(const Heard& heard) {
  bool held = false;
  for (const std::string& h : heard) {
    if (h.starts_with("drag")) return held;
    if (h == "Space") held = true;
    if (h == "Space up") held = false;
  }
  return false;
}

bool Repeated(const Heard& heard) {
  return std::ranges::count(heard, "Space") + std::ranges::count(heard, "Space repeat") > 1;
}

// The space bar held through a drag. Typed live, a plain Qt widget hears the drag's
// press with the space bar held (told on a failure here): Qt tells an auto-repeat's
// release and press so when it reads the release with the press already in its queue,
// and when it has not, the press comes right after the release all the same. The
// program's canvas hears the space bar held at the drag, typed live or during work, and
// the drag pans; after the work every repeat is told.
TEST(KeysHeld, SpaceHeldThroughADragTypedDuringWorkIsHeldAsTypedLive) {
  const testing::PointerPutBack pointerPutBack;
  PlainWidget plain;
  plain.setGeometry(100, 100, 300, 200);
  plain.setFocusPolicy(Qt::StrongFocus);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(plain));
  plain.setFocus();
  testing::XdotoolWhen(testing::Typed::kIdle, SpaceHeldThroughADrag(plain.mapToGlobal(QPoint(100, 80))),
                       [&] { return !plain.heard.empty() && plain.heard.back() == "Space up"; });
  plain.close();
  ASSERT_TRUE(Repeated(plain.heard)) << "the space bar never repeated";
  const std::string live = "live, a plain Qt widget heard " + ::testing::PrintToString(WithoutRepeats(plain.heard));

  for (const testing::Typed when : {testing::Typed::kIdle, testing::Typed::kDuringWork}) {
    SCOPED_TRACE(testing::NameOf(when));
    Window window;
    window.SetBounds(100, 100, 300, 200);
    Canvas canvas(window);
    canvas.SetBounds(0, 0, 300, 200);
    Heard heard;
    canvas.MouseDown = [&](int, int) {
      heard.push_back(Keyboard::SpaceDown() ? "drag" : "drag without the space bar");
      return true;
    };
    KeysHeard keys(heard);
    ASSERT_TRUE(testing::ActivateAndWait(window));
    QWidget* widget = testing::WidgetOf(window);
    widget->installEventFilter(&keys);
    // Until the space bar's last release, with no key left on the road.
    testing::XdotoolWhen(when, SpaceHeldThroughADrag(widget->mapToGlobal(QPoint(100, 80))), [&] {
      return !heard.empty() && heard.back() == "Space up" && !KeysOnTheRoad() && !Keyboard::SpaceDown();
    });
    widget->removeEventFilter(&keys);
    EXPECT_TRUE(Repeated(heard)) << "the space bar never repeated";
    EXPECT_TRUE(HeldAtTheDrag(heard)) << ::testing::PrintToString(WithoutRepeats(heard)) << "; " << live;
    EXPECT_TRUE(std::ranges::find(heard, "drag") != heard.end()) << "the drag did not pan";
    if (testing::DuringWork(when)) {
      EXPECT_EQ(WithoutRepeats(heard), (Heard{"Space", "drag", "Space up"}))
          << "ending "
          << ::testing::PrintToString(Heard(heard.end() - std::min<std::ptrdiff_t>(std::ssize(heard), 6), heard.end()))
          << (KeysOnTheRoad() ? ", keys on the road" : "");
    }
    EXPECT_FALSE(Keyboard::SpaceDown()) << "the space bar is still followed as held";
  }
}

}  // namespace
}  // namespace tessel
