// Keys the program reads from the X server's events itself (typed for a window a box
// blocks, before the box has the keyboard) read as Qt reads the same events: the same
// key, text, modifiers, key code, auto-repeat and time, whatever the layout and group.
// The keys are typed by key code through XTEST; a native filter reads the server's
// events as the program does, and the widget keeps what Qt made of them. Auto-repeat
// is told by the server's times: Qt tells it only from the events it has already read
// from the connection, so on a busy machine it may miss one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"
#include "support/user_input.h"
#include "window_manager/key_reads.h"
#include "window_manager/key_typist.h"
#include "window_manager/keyboard_layout.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 10000;

using testing::Describe;
using Read = testing::KeyRead;
using KeyTarget = testing::QtKeys;
constexpr auto ReadOf = testing::KeyReadOf;

// Keeps the X server's key events for one window as the connection hands them on,
// which of them are auto-repeats, and our reading of them.
class RawKeys : public QAbstractNativeEventFilter {
 public:
  explicit RawKeys(xcb_window_t window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~RawKeys() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    reader_.Saw(event);
    // Qt may show the same event twice.
    if (std::memcmp(&event, previous_.data(), previous_.size()) == 0) return false;
    std::memcpy(previous_.data(), &event, previous_.size());
    const int kind = event.response_type & ~0x80;
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    const bool forTheWindow = (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) && key.event == window_;
    // The server repeats a key held down as a release and, next on the connection, a
    // press of the same key at the same time.
    const std::optional<std::size_t> release = std::exchange(release_, std::nullopt);
    if (forTheWindow && kind == XCB_KEY_PRESS && release && server[*release].detail == key.detail &&
        server[*release].time == key.time)
      repeats[*release] = true;
    if (!forTheWindow) return false;
    server.push_back(key);
    repeats.push_back(release && repeats[*release]);
    if (kind == XCB_KEY_RELEASE) release_ = server.size() - 1;
    reader_.Take(key, [this](const QKeyEvent& read) { ours.push_back(ReadOf(read)); });
    return false;
  }

  // Hands on the last release.
  void Flush() { reader_.Flush(); }

  // The key events as the server sent them, and whether each is an auto-repeat.
  std::vector<xcb_key_press_event_t> server;
  std::vector<bool> repeats;
  std::vector<Read> ours;

 private:
  xcb_window_t window_;
  std::array<std::uint8_t, sizeof(xcb_key_press_event_t)> previous_{};
  // The key release that came last, when nothing has come after it yet.
  std::optional<std::size_t> release_;
  XKeyReader reader_{XConnection()};
};

// Keys pressed in order and let go of in the reverse order, after holdMs.
struct Chord {
  std::vector<std::uint8_t> codes;
  int holdMs = 0;
};

struct Typing {
  const char* name;
  QStringList layout;
  // The group locked while typing, 0 the first.
  int group;
  std::vector<Chord> chords;
  // Whether a key is held long enough to repeat.
  bool repeats = false;
};

// Key codes of the usual PC keyboard.
enum Code : std::uint8_t {
  kEscape = 9,
  k1 = 10,
  k6 = 15,
  kMinus = 20,
  kEquals = 21,
  kBackspace = 22,
  kTab = 23,
  kQ = 24,
  kE = 26,
  kT = 28,
  kY = 29,
  kReturn = 36,
  kLeftControl = 37,
  kA = 38,
  kSemicolon = 47,
  kGrave = 49,
  kLeftShift = 50,
  kZ = 52,
  kComma = 59,
  kSlash = 61,
  kRightShift = 62,
  kKeypadMultiply = 63,
  kLeftAlt = 64,
  kSpace = 65,
  kCapsLock = 66,
  kF1 = 67,
  kNumLock = 77,
  kKeypadMinus = 82,
  kKeypadPlus = 86,
  kKeypad1 = 87,
  kKeypadDelete = 91,
  kF12 = 96,
  kKeypadEnter = 104,
  kRightControl = 105,
  kKeypadDivide = 106,
  kRightAlt = 108,
  kHome = 110,
  kUp = 111,
  kPageUp = 112,
  kLeft = 113,
  kPageDown = 117,
  kInsert = 118,
  kDelete = 119,
  kLeftSuper = 133,
};

void ExpectReadAsQtReads(const Typing& typing) {
  SCOPED_TRACE(typing.name);
  SCOPED_TRACE(testing::QtComparedWith());
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  const testing::KeyboardLayout layout(typing.layout, typing.group);
  KeyTarget target;
  target.setGeometry(100, 100, 200, 100);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(target));
  RawKeys raw(xcb_window_t(target.winId()));
  for (const Chord& chord : typing.chords) {
    for (const std::uint8_t code : chord.codes) typist.Press(code);
    typist.Sync();
    if (chord.holdMs > 0) QTest::qWait(chord.holdMs);
    for (auto code = chord.codes.rbegin(); code != chord.codes.rend(); ++code) typist.Release(*code);
    typist.Sync();
  }
  typist.Press(kEscape);
  typist.Release(kEscape);
  typist.Sync();
  // Escape is typed last: once its release is in, so is everything before it.
  const bool allIn = QTest::qWaitFor(
      [&] {
        return !target.delivered.empty() && target.delivered.back().type == QEvent::KeyRelease &&
               target.delivered.back().keysym == XKB_KEY_Escape;
      },
      kSettleMs);
  // Both sides event by event, for counts that differ: which event is the odd one, and
  // when it was typed (an earlier test's key, one typed for another window).
  const auto sides = [&] {
    std::string listed = "\nsent to the window:";
    for (const xcb_key_press_event_t& key : raw.server)
      listed += std::string(" ") + ((key.response_type & ~0x80) == XCB_KEY_PRESS ? "press" : "release") + " code " +
                std::to_string(key.detail) + " at " + std::to_string(key.time) + ";";
    listed += "\nread by Qt:";
    for (const Read& read : target.delivered)
      listed += " " + Describe(read) + " code " + std::to_string(read.code) + " at " + std::to_string(read.time) + ";";
    return listed;
  };
  ASSERT_TRUE(allIn) << "the keys never all came: " << target.delivered.size() << " read by Qt, " << raw.server.size()
                     << " sent to the window" << sides();
  raw.Flush();
  const std::vector<Read>& ours = raw.ours;
  ASSERT_EQ(ours.size(), raw.server.size());
  ASSERT_EQ(ours.size(), target.delivered.size()) << sides();
  const std::vector<bool>& repeats = raw.repeats;
  if (typing.repeats) {
    EXPECT_TRUE(std::ranges::find(repeats, true) != repeats.end()) << "no key repeated";
  }
  for (std::size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].autoRepeat, bool(repeats[i])) << "event " << i << ": ours " << Describe(ours[i]);
    // Qt misses an auto-repeat whose press it has not read yet as the release comes.
    Read qt = target.delivered[i];
    qt.autoRepeat = qt.autoRepeat || repeats[i];
    EXPECT_EQ(ours[i], qt) << "event " << i << " (key code " << int(raw.server[i].detail) << "): ours "
                           << Describe(ours[i]) << ", Qt's " << Describe(target.delivered[i]);
  }
}

TEST(KeysReadFromX, AsQtReadsThem) {
  const Typing typings[] = {
      {"us: letters, digits, shifted, F-keys, editing and cursor keys",
       {"us"},
       0,
       {{{kA}},
        {{kLeftShift, kA}},
        {{k1}},
        {{kLeftShift, k1}},
        {{kF1}},
        {{kF12}},
        {{kLeft}},
        {{kUp}},
        {{kReturn}},
        {{kSpace}},
        {{kTab}},
        {{kLeftShift, kTab}},
        {{kBackspace}},
        {{kDelete}},
        {{kPageDown}},
        {{kPageUp}},
        {{kHome}},
        {{kInsert}},
        {{kGrave}},
        {{kRightShift, kSlash}},
        {{kLeftShift, kMinus}}}},
      {"us: modifiers, alone and with keys",
       {"us"},
       0,
       {{{kLeftShift}},
        {{kLeftControl}},
        {{kLeftAlt}},
        {{kLeftSuper}},
        {{kRightShift}},
        {{kRightControl}},
        {{kRightAlt}},
        {{kLeftControl, kA}},
        {{kLeftAlt, kA}},
        {{kLeftSuper, kA}},
        {{kLeftControl, kLeftShift, kA}},
        {{kLeftControl, k1}},
        {{kLeftControl, kSpace}},
        {{kLeftControl, kLeftAlt, kDelete}}}},
      {"us: the keypad, Num Lock off and on",
       {"us"},
       0,
       {{{kKeypad1}},
        {{kKeypadPlus}},
        {{kKeypadMinus}},
        {{kKeypadMultiply}},
        {{kKeypadDivide}},
        {{kKeypadEnter}},
        {{kKeypadDelete}},
        {{kNumLock}},
        {{kKeypad1}},
        {{kKeypadDelete}},
        {{kLeftShift, kKeypad1}},
        {{kNumLock}}}},
      {"us: Caps Lock", {"us"}, 0, {{{kCapsLock}}, {{kA}}, {{kLeftShift, kA}}, {{kLeftControl, kA}}, {{kCapsLock}}}},
      {"de: letters moved, AltGr, dead keys",
       {"de"},
       0,
       {{{kY}},
        {{kZ}},
        {{kRightAlt}},
        {{kRightAlt, kQ}},
        {{kRightAlt, kE}},
        {{kGrave}},
        {{kEquals}},
        {{kLeftShift, kEquals}},
        {{kSemicolon}},
        {{kLeftShift, k1}},
        {{kLeftControl, kY}}}},
      {"us,ru with the second group locked: Control finds the Latin key",
       {"us,ru"},
       1,
       {{{kT}},
        {{kLeftShift, kT}},
        {{kLeftControl, kT}},
        {{kLeftControl, kA}},
        {{kLeftControl, kLeftShift, kA}},
        {{k1}},
        {{kLeftControl, k1}},
        {{kComma}},
        {{kLeftControl, kComma}},
        {{kLeftControl, kLeftShift, k6}}}},
      {"ru,us: Control finds the Latin key of the second layout",
       {"ru,us"},
       0,
       {{{kT}}, {{kLeftControl, kT}}, {{kLeftControl, kComma}}}},
      {"Dvorak: Control with the key that reads T",
       {"us", "-variant", "dvorak"},
       0,
       {{{kT}}, {{std::uint8_t(45)}}, {{kLeftControl, std::uint8_t(45)}}, {{kLeftControl, kQ}}}},
      // Held long enough for the server to repeat it.
      {"us: a key held down repeats", {"us"}, 0, {{{kA}, 1200}, {{kLeftShift, kA}, 800}}, true},
  };
  for (const Typing& typing : typings) ExpectReadAsQtReads(typing);
}

}  // namespace
}  // namespace tessel
