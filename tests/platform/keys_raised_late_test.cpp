// Key events raised after later ones (work held them back while the user went on):
// each is followed as it tells while it is delivered, and afterwards only what no
// later event has overtaken lasts. Events carry the window system's times, and the
// key of the keyboard they come from.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/internal/keys_followed.h"
#include "platform/windows/keyboard.h"

namespace tessel {
namespace {

constexpr int kPageDown = 0x79;

// Keypad 3's X key code: with Shift and Num Lock it reads as Page Down, else as 3.
constexpr quint32 kKeypad3 = 89;

struct Timed {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::uint32_t time;
  // The key of the keyboard, 0 for none (the key is then its Qt key).
  quint32 scanCode = 0;
};

void Send(QWidget& target, const Timed& event) {
  QKeyEvent key(event.type, event.key, event.modifiers, event.scanCode, 0, 0);
  key.setTimestamp(event.time);
  QApplication::sendEvent(&target, &key);
}

struct Held {
  bool pageDown;
  bool command;
  bool operator==(const Held&) const = default;
};

Held HeldNow() { return {Keyboard::AsyncKeyDown(kPageDown), Keyboard::CommandDown()}; }

TEST(KeysRaisedLate, AreHeldWhileDeliveredAndLastOnlyWhereNothingLaterOvertookThem) {
  constexpr auto kPress = QEvent::KeyPress;
  constexpr auto kRelease = QEvent::KeyRelease;
  const struct {
    const char* name;
    // As they came, then raised late.
    std::vector<Timed> came;
    Timed raised;
    Held whileRaised, after;
  } cases[] = {
      {"Page Down let go of after the press held back",
       {{kRelease, Qt::Key_PageDown, {}, 2000}},
       {kPress, Qt::Key_PageDown, {}, 1000},
       {true, false},
       {false, false}},
      {"Page Down not let go of since",
       {{kPress, Qt::Key_A, {}, 2000}},
       {kPress, Qt::Key_PageDown, {}, 1000},
       {true, false},
       {true, false}},
      {"Control let go of after the press held back",
       {{kRelease, Qt::Key_Control, {}, 2000}},
       {kPress, Qt::Key_Control, {}, 1000},
       {false, true},
       {false, false}},
      {"Page Down typed with Control, let go of since",
       {{kPress, Qt::Key_A, {}, 2000}},
       {kPress, Qt::Key_PageDown, Qt::ControlModifier, 1000},
       {true, true},
       {true, false}},
      {"Page Down let go of after the press held back, the time wrapping in between",
       {{kRelease, Qt::Key_PageDown, {}, 5}},
       {kPress, Qt::Key_PageDown, {}, 0xfffffff0},
       {true, false},
       {false, false}},
      {"Page Down let go of at the time of the press held back",
       {{kRelease, Qt::Key_PageDown, {}, 1000}},
       {kPress, Qt::Key_PageDown, {}, 1000},
       {true, false},
       {false, false}},
      {"Page Down not let go of since, the press raised after 2^31 ms without input",
       {{kRelease, Qt::Key_PageDown, {}, 1000}, {kPress, Qt::Key_A, {}, 1000 + 0x80000010u}},
       {kPress, Qt::Key_PageDown, {}, 1000 + 0x80000008u},
       {true, false},
       {true, false}},
      {"Page Down let go of after the press held back, though it came after 2^31 ms without input",
       {{kPress, Qt::Key_A, {}, 1000}, {kRelease, Qt::Key_PageDown, {}, 1000 + 0x80000010u}},
       {kPress, Qt::Key_PageDown, {}, 1000 + 0x80000008u},
       {true, false},
       {false, false}},
      {"keypad 3 pressed as Page Down held back, let go of since as 3",
       {{kRelease, Qt::Key_3, Qt::KeypadModifier, 2000, kKeypad3}},
       {kPress, Qt::Key_PageDown, Qt::KeypadModifier | Qt::ShiftModifier, 1000, kKeypad3},
       {true, false},
       {false, false}},
      {"an event without a time, Page Down let go of before it was raised",
       {{kRelease, Qt::Key_PageDown, {}, 2000}},
       {kPress, Qt::Key_PageDown, {}, 0},
       {true, false},
       {false, false}},
  };
  QWidget target;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing followed yet: as after another program had the keyboard.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    for (const Timed& came : c.came) Send(target, came);
    {
      const RaisingHeldInput raising;
      Send(target, c.raised);
      EXPECT_EQ(HeldNow(), c.whileRaised);
    }
    EXPECT_EQ(HeldNow(), c.after);
  }
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
}

}  // namespace
}  // namespace tessel
