// Key events raised after later ones (work held them back while the user went on):
// each is followed as it tells while it is delivered, and afterwards only what no
// later event has overtaken lasts. Events carry the window system's times.

#include <gtest/gtest.h>

#include <cstdint>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/internal/keys_followed.h"
#include "platform/windows/keyboard.h"

namespace tessel {
namespace {

constexpr int kPageDown = 0x79;

struct Timed {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::uint32_t time;
};

void Send(QWidget& target, const Timed& event) {
  QKeyEvent key(event.type, event.key, event.modifiers);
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
    Timed came, raised;
    Held whileRaised, after;
  } cases[] = {
      {"Page Down let go of after the press held back",
       {kRelease, Qt::Key_PageDown, {}, 2000},
       {kPress, Qt::Key_PageDown, {}, 1000},
       {true, false},
       {false, false}},
      {"Page Down not let go of since",
       {kPress, Qt::Key_A, {}, 2000},
       {kPress, Qt::Key_PageDown, {}, 1000},
       {true, false},
       {true, false}},
      {"Control let go of after the press held back",
       {kRelease, Qt::Key_Control, {}, 2000},
       {kPress, Qt::Key_Control, {}, 1000},
       {false, true},
       {false, false}},
      {"Page Down typed with Control, let go of since",
       {kPress, Qt::Key_A, {}, 2000},
       {kPress, Qt::Key_PageDown, Qt::ControlModifier, 1000},
       {true, true},
       {true, false}},
      {"Page Down let go of after the press held back, the time wrapping in between",
       {kRelease, Qt::Key_PageDown, {}, 5},
       {kPress, Qt::Key_PageDown, {}, 0xfffffff0},
       {true, false},
       {false, false}},
      {"an event without a time, as it comes",
       {kRelease, Qt::Key_PageDown, {}, 2000},
       {kPress, Qt::Key_PageDown, {}, 0},
       {true, false},
       {true, false}},
  };
  QWidget target;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing followed yet: as after another program had the keyboard.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    Send(target, c.came);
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
