// Key events raised after later ones (work held them back while the user went on):
// each is followed as it tells while it is delivered, and afterwards only what no
// later event has overtaken lasts. Events carry the window system's times, and the
// key of the keyboard they come from.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/internal/keys_followed.h"
#include "platform/windows/keyboard.h"

namespace tessel {
namespace {

constexpr int kPageDown = 0x79;

// Keypad 3's X key code: with Shift and Num Lock it reads as Page Down, else as 3.
constexpr quint32 kKeypad3 = 89;

constexpr auto kPress = QEvent::KeyPress;
constexpr auto kRelease = QEvent::KeyRelease;

struct Timed {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::uint32_t time;
  // The key of the keyboard, 0 for none (the key is then its Qt key).
  quint32 scanCode = 0;
};

std::unique_ptr<QKeyEvent> KeyEvent(const Timed& event) {
  auto key = std::make_unique<QKeyEvent>(event.type, event.key, event.modifiers, event.scanCode, 0, 0);
  key->setTimestamp(event.time);
  return key;
}

struct Held {
  bool pageDown;
  bool command;
  bool operator==(const Held&) const = default;
};

Held HeldNow() { return {Keyboard::AsyncKeyDown(kPageDown), Keyboard::CommandDown()}; }

// A widget the events go to. Each case begins, and the test ends, with nothing followed:
// as after another program had the keyboard.
class KeysRaisedLate : public ::testing::Test {
 protected:
  ~KeysRaisedLate() override { ForgetTheKeys(); }

  static void ForgetTheKeys() {
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
  }

  void Send(const Timed& event) { QApplication::sendEvent(&target_, KeyEvent(event).get()); }
  // Qt delivers it as live input, to its window first.
  void DeliverLive(const Timed& event) { QApplication::sendEvent(&window_, KeyEvent(event).get()); }

  // A case begins: these came, in this order.
  void Came(const std::vector<Timed>& events) {
    ForgetTheKeys();
    for (const Timed& event : events) Send(event);
  }

 private:
  QWidget target_;
  QWindow window_;
};

TEST_F(KeysRaisedLate, AreHeldWhileDeliveredAndLastOnlyWhereNothingLaterOvertookThem) {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Came(c.came);
    {
      const RaisingHeldInput raising;
      Send(c.raised);
      EXPECT_EQ(HeldNow(), c.whileRaised);
    }
    EXPECT_EQ(HeldNow(), c.after);
  }
}

// The key road gives a release back in its place: it comes after what was followed as old
// as it (the window system's times are milliseconds, which a key's press and release may
// share), before what came after it.
TEST_F(KeysRaisedLate, AReleaseGivenBackComesAfterWhatWasFollowedAsOldAsIt) {
  const struct {
    const char* name;
    std::vector<Timed> came;
    Timed givenBack;
    // Then raised late, if any: the press given back before the release, read after it.
    std::vector<Timed> raisedAfter;
    Held after;
  } cases[] = {
      {"Page Down let go of in the millisecond of its press, which went on first",
       {{kPress, Qt::Key_PageDown, {}, 1000}},
       {kRelease, Qt::Key_PageDown, {}, 1000},
       {},
       {false, false}},
      {"Control let go of in the millisecond of its press, with Page Down held",
       {{kPress, Qt::Key_PageDown, {}, 900}, {kPress, Qt::Key_Control, Qt::NoModifier, 1000}},
       {kRelease, Qt::Key_Control, Qt::ControlModifier, 1000},
       {},
       {true, false}},
      {"Page Down's press given back before its release of the same millisecond, read after it",
       {},
       {kRelease, Qt::Key_PageDown, {}, 1000},
       {{kPress, Qt::Key_PageDown, {}, 1000}},
       {false, false}},
      {"Page Down pressed again since",
       {{kPress, Qt::Key_PageDown, {}, 2000}},
       {kRelease, Qt::Key_PageDown, {}, 1000},
       {},
       {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Came(c.came);
    ReleaseInItsPlace(*KeyEvent(c.givenBack));
    for (const Timed& raised : c.raisedAfter) {
      const RaisingHeldInput raising;
      Send(raised);
    }
    EXPECT_EQ(HeldNow(), c.after);
  }
}

// Once another program has taken the keyboard, a press raised late was typed before: its
// release went to that program, so it lasts only while it is delivered, until an event
// is followed live again. Each case begins as another program takes the keyboard.
TEST_F(KeysRaisedLate, APressRaisedAfterAnotherProgramTookTheKeyboardLastsOnlyWhileDelivered) {
  const struct {
    const char* name;
    // As they came live, then raised late, one after the other.
    std::vector<Timed> came, raised;
    Held after;
  } cases[] = {
      {"Control", {}, {{kPress, Qt::Key_Control, {}, 1000}}, {false, false}},
      {"Page Down, with Control", {}, {{kPress, Qt::Key_PageDown, Qt::ControlModifier, 1000}}, {false, false}},
      {"Page Down pressed and let go of",
       {},
       {{kPress, Qt::Key_PageDown, {}, 1000}, {kRelease, Qt::Key_PageDown, {}, 1000}},
       {false, false}},
      {"Page Down, a key typed live since",
       {{kPress, Qt::Key_A, {}, 2000}},
       {{kPress, Qt::Key_PageDown, {}, 3000}},
       {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Came(c.came);
    for (const Timed& raised : c.raised) {
      const RaisingHeldInput raising;
      Send(raised);
    }
    EXPECT_EQ(HeldNow(), c.after);
  }
}

// The key road sends every key on in its place, read by the platform as given back: a
// chord typed at once shares its millisecond, and its keys come in the order typed.
TEST_F(KeysRaisedLate, KeysTheRoadSendsGoInTheirPlace) {
  Came({{kPress, Qt::Key_A, {}, 900}});
  for (const Timed& key : std::vector<Timed>{{kPress, Qt::Key_Control, {}, 1000},
                                             {kPress, Qt::Key_PageDown, Qt::ControlModifier, 1000},
                                             {kRelease, Qt::Key_PageDown, Qt::ControlModifier, 1000},
                                             {kRelease, Qt::Key_Control, Qt::ControlModifier, 1000}}) {
    const RaisingHeldInput inItsPlace(RaisingHeldInput::Place::kInItsPlace);
    Send(key);
  }
  EXPECT_EQ(HeldNow(), (Held{false, false}));
}

// The keyboard comes back to the program: a key followed as held that the X server no
// longer has down is let go of, and Control with it unless a key held holds it; a key
// still down, one whose release is still on its way to the program, and one of no key of
// the keyboard (no key code) stay held. It is let go of as the latest event followed: a
// press typed before that, raised late after it, lasts only while it is delivered; so
// does a press still on its way then, the latest of its key there, whose release went
// elsewhere, while one typed after it lasts.
TEST_F(KeysRaisedLate, KeysTheServerHasUpAreLetGoOfAsTheKeyboardComesBack) {
  constexpr quint32 kPageDownCode = 117;
  constexpr quint32 kControlCode = 37;
  const Timed pageDown{kPress, Qt::Key_PageDown, {}, 1000, kPageDownCode};
  const Timed control{kPress, Qt::Key_Control, {}, 1000, kControlCode};
  const Timed pageDownWithControl{kPress, Qt::Key_PageDown, Qt::ControlModifier, 1010, kPageDownCode};
  const struct {
    const char* name;
    std::vector<Timed> came;
    // At the server: Page Down's and Control's keys down; whether a release of Page Down's
    // key is on its way.
    bool pageDownDown, controlDown, pageDownReleaseOnItsWay;
    Held after;
    // Raised late once the keys are checked.
    std::vector<Timed> raised = {};
    // The time of a press of Page Down's key on its way, the latest of its key there.
    std::optional<std::uint32_t> pageDownPressOnItsWay = {};
    // Delivered by Qt as live input once the keys are checked (Qt had them then).
    std::vector<Timed> deliveredLive = {};
  } cases[] = {
      {"Page Down let go of elsewhere", {pageDown}, false, false, false, {false, false}},
      {"Page Down still down", {pageDown}, true, false, false, {true, false}},
      {"Page Down's release on its way", {pageDown}, false, false, true, {true, false}},
      {"Control and Page Down let go of elsewhere",
       {control, pageDownWithControl},
       false,
       false,
       false,
       {false, false}},
      {"Control still down", {control, pageDownWithControl}, false, true, false, {false, true}},
      {"Page Down of no key code", {{kPress, Qt::Key_PageDown, {}, 1000}}, false, false, false, {true, false}},
      {"Page Down's press typed since, raised late after",
       {pageDown, {kPress, Qt::Key_A, {}, 2000}},
       false,
       false,
       false,
       {false, false},
       {{kPress, Qt::Key_PageDown, {}, 1500, kPageDownCode}}},
      {"Page Down's press on its way, let go of elsewhere",
       {{kPress, Qt::Key_A, {}, 1000}},
       false,
       false,
       false,
       {false, false},
       {{kPress, Qt::Key_PageDown, {}, 1500, kPageDownCode}},
       1500},
      {"Page Down pressed again after the press on its way",
       {{kPress, Qt::Key_A, {}, 1000}},
       false,
       false,
       false,
       {true, false},
       {{kPress, Qt::Key_PageDown, {}, 1500, kPageDownCode}, {kPress, Qt::Key_PageDown, {}, 1600, kPageDownCode}},
       1500},
      {"Page Down's press with Qt, let go of elsewhere",
       {{kPress, Qt::Key_A, {}, 1000}},
       false,
       false,
       false,
       {false, false},
       {},
       1500,
       {{kPress, Qt::Key_PageDown, {}, 1500, kPageDownCode}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Came(c.came);
    KeysAtTheServer server;
    server.codes.set(kPageDownCode, c.pageDownDown);
    server.codes.set(kControlCode, c.controlDown);
    server.control = c.controlDown;
    LetGoOfWhatTheServerHasUp(
        server, [&](std::uint32_t code) { return c.pageDownReleaseOnItsWay && code == kPageDownCode; },
        [&](std::uint32_t code) { return code == kPageDownCode ? c.pageDownPressOnItsWay : std::nullopt; });
    for (const Timed& raised : c.raised) {
      const RaisingHeldInput raising;
      Send(raised);
      // As it is delivered, a key pressed is held.
      if (raised.type == kPress && raised.key == Qt::Key_PageDown) {
        EXPECT_TRUE(HeldNow().pageDown);
      }
    }
    for (const Timed& live : c.deliveredLive) DeliverLive(live);
    EXPECT_EQ(HeldNow(), c.after);
  }
}

}  // namespace
}  // namespace tessel
