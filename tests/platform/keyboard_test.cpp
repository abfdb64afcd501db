#include "platform/windows/keyboard.h"

#include <gtest/gtest.h>

#include <iterator>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tessel {
namespace {

// Key events sent the way the application delivers them, to a plain widget.
class KeyboardTest : public ::testing::Test {
 protected:
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&target, &event);
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = {}) { Key(QEvent::KeyPress, key, modifiers); }
  void Release(int key, Qt::KeyboardModifiers modifiers = {}) { Key(QEvent::KeyRelease, key, modifiers); }
  void MouseMoveWith(Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(&target, &event);
  }
  void TearDown() override {
    Release(Qt::Key_Space);
    MouseMoveWith({});
  }

  QWidget target;
};

TEST_F(KeyboardTest, SpaceFollowsPressAndReleaseAndIgnoresAutoRepeat) {
  EXPECT_FALSE(Keyboard::SpaceDown());
  Press(Qt::Key_Space);
  EXPECT_TRUE(Keyboard::SpaceDown());
  // Holding the bar repeats release-press pairs marked as auto-repeat.
  Key(QEvent::KeyRelease, Qt::Key_Space, {}, true);
  EXPECT_TRUE(Keyboard::SpaceDown());
  Key(QEvent::KeyPress, Qt::Key_Space, {}, true);
  EXPECT_TRUE(Keyboard::SpaceDown());
  Release(Qt::Key_A);
  EXPECT_TRUE(Keyboard::SpaceDown());
  Release(Qt::Key_Space);
  EXPECT_FALSE(Keyboard::SpaceDown());
}

TEST_F(KeyboardTest, CommandIsControlAndOptionIsAltOrShift) {
  struct Case {
    int key;
    Qt::KeyboardModifier own;
    bool command, option, shift;
  };
  for (const Case& c : {Case{Qt::Key_Control, Qt::ControlModifier, true, false, false},
                        Case{Qt::Key_Alt, Qt::AltModifier, false, true, false},
                        Case{Qt::Key_Shift, Qt::ShiftModifier, false, true, true},
                        Case{Qt::Key_Meta, Qt::MetaModifier, false, false, false}}) {
    SCOPED_TRACE(c.key);
    // A modifier key's own event decides its bit: systems report it before or after
    // the change.
    Press(c.key);
    EXPECT_EQ(Keyboard::CommandDown(), c.command);
    EXPECT_EQ(Keyboard::OptionDown(), c.option);
    EXPECT_EQ(Keyboard::ShiftDown(), c.shift);
    Release(c.key, c.own);
    EXPECT_FALSE(Keyboard::CommandDown());
    EXPECT_FALSE(Keyboard::OptionDown());
  }
}

TEST_F(KeyboardTest, PointerEventsCarryTheModifiers) {
  MouseMoveWith(Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(Keyboard::CommandDown());
  EXPECT_TRUE(Keyboard::OptionDown());
  // A key press reports the modifiers held with it.
  Press(Qt::Key_B, Qt::ShiftModifier);
  EXPECT_FALSE(Keyboard::CommandDown());
  EXPECT_TRUE(Keyboard::ShiftDown());
  Release(Qt::Key_B);
  EXPECT_FALSE(Keyboard::OptionDown());
}

TEST_F(KeyboardTest, LosingTheApplicationForgetsHeldKeys) {
  Press(Qt::Key_Space);
  Press(Qt::Key_Control);
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(Keyboard::SpaceDown());
  EXPECT_FALSE(Keyboard::CommandDown());
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

TEST_F(KeyboardTest, KeysAreHeldByTheOriginalKeyCodes) {
  struct Case {
    int qtKey;
    int keyCode;
  };
  const Case cases[] = {{Qt::Key_PageUp, 0x74}, {Qt::Key_PageDown, 0x79}, {Qt::Key_Return, 0x24}, {Qt::Key_P, 0x23}};
  for (const Case& c : cases) {
    EXPECT_FALSE(Keyboard::AsyncKeyDown(c.keyCode)) << c.keyCode;
    Press(c.qtKey);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(c.keyCode)) << c.keyCode;
    Key(QEvent::KeyRelease, c.qtKey, {}, true);  // auto-repeat: still held
    EXPECT_TRUE(Keyboard::AsyncKeyDown(c.keyCode)) << c.keyCode;
    Release(c.qtKey);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(c.keyCode)) << c.keyCode;
  }
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Keyboard::AsyncKeyDown(0x23));  // Escape is not P
  EXPECT_FALSE(Keyboard::AsyncKeyDown(0x999));
  Release(Qt::Key_Escape);
}

// A key of the keyboard (its X key code, the events' native scan code) is held as
// what its press meant until its own release, whatever that reads as: keypad 3 and 9
// pressed with Shift and Num Lock read as Page Down and Page Up, and as the digits
// once Shift is let go of first.
TEST_F(KeyboardTest, AKeyIsHeldAsItsPressMeantUntilItsOwnRelease) {
  constexpr quint32 kKeypad3 = 89;
  constexpr quint32 kKeypad9 = 81;
  constexpr quint32 kPageDownCode = 117;
  constexpr int kPageUp = 0x74;
  constexpr int kPageDown = 0x79;
  const struct {
    QEvent::Type type;
    int key;
    quint32 scanCode;
    bool pageUpHeld, pageDownHeld;
  } steps[] = {
      {QEvent::KeyPress, Qt::Key_PageDown, kKeypad3, false, true},
      {QEvent::KeyRelease, Qt::Key_3, kKeypad3, false, false},
      {QEvent::KeyPress, Qt::Key_PageUp, kKeypad9, true, false},
      {QEvent::KeyRelease, Qt::Key_9, kKeypad9, false, false},
      // Two keys pressed as Page Down: held while either is.
      {QEvent::KeyPress, Qt::Key_PageDown, kPageDownCode, false, true},
      {QEvent::KeyPress, Qt::Key_PageDown, kKeypad3, false, true},
      {QEvent::KeyRelease, Qt::Key_PageDown, kPageDownCode, false, true},
      {QEvent::KeyRelease, Qt::Key_3, kKeypad3, false, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto& step = steps[i];
    QKeyEvent event(step.type, step.key, Qt::KeypadModifier, step.scanCode, 0, 0);
    QApplication::sendEvent(&target, &event);
    EXPECT_EQ(Keyboard::AsyncKeyDown(kPageUp), step.pageUpHeld) << "step " << i;
    EXPECT_EQ(Keyboard::AsyncKeyDown(kPageDown), step.pageDownHeld) << "step " << i;
  }
}

}  // namespace
}  // namespace tessel
