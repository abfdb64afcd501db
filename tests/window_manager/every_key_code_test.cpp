// Every key read from the X server's events by the program itself reads as Qt reads
// it: every key code from 9 to 255 under several layouts and modifiers, every keysym
// the keysym list names, and dead keys composed into the letters they make. The keys
// are typed by key code through XTEST, in batches, each batch ended by a mark that
// comes after its keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
// The XKB protocol's header names a member after a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include "platform/internal/x_connection.h"
#include "support/user_input.h"
#include "window_manager/key_reads.h"
#include "window_manager/key_typist.h"
#include "window_manager/keyboard_layout.h"

namespace tessel {
namespace {

using testing::KeyRead;

// A bound on waiting for a batch, for a failure to show, never a time asserted.
constexpr int kBatchBoundMs = 30000;
constexpr std::uint8_t kFirstCode = 9;
constexpr std::uint8_t kLastCode = 255;

// Waits for a request sent on the program's connection to have been carried out.
void RoundTrip() {
  xcb_connection_t* connection = XConnection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Locks exactly the core modifiers of `mask` (latches none).
void LockModifiers(std::uint8_t mask) {
  xcb_connection_t* connection = XConnection();
  xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
  xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0xff, mask, 0, 0, 0xff, 0, 0);
  RoundTrip();
}

// A window manager has the screen.
bool WindowManagerRuns() {
  xcb_connection_t* connection = XConnection();
  constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(kName) - 1, kName), nullptr);
  if (atom == nullptr) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_get_property_reply_t* property = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool runs = property != nullptr && xcb_get_property_value_length(property) > 0;
  std::free(property);
  std::free(atom);
  return runs;
}

// A window that has the keyboard, what Qt delivers to it, and what we read of the
// same keys.
class Typed {
 public:
  Typed() {
    target_.setGeometry(100, 100, 200, 100);
    active_ = testing::ShowWithTheKeyboard(target_);
    if (active_) ours_ = std::make_unique<testing::OurKeys>(xcb_window_t(target_.winId()));
  }
  bool Active() const { return active_; }

  // Types each code once, pressed and let go of, and waits until Qt and we have read
  // them all; returns false if they never came.
  bool Type(testing::KeyTypist& typist, const std::vector<std::uint8_t>& codes) {
    target_.delivered.clear();
    ours_->ours.clear();
    ours_->codes.clear();
    for (const std::uint8_t code : codes) {
      typist.Press(code);
      typist.Release(code);
    }
    typist.Sync();
    ours_->Mark();
    return QTest::qWaitFor([&] { return ours_->MarkCame() && target_.delivered.size() >= ours_->ours.size(); },
                           kBatchBoundMs);
  }

  // Each difference between Qt's reading and ours, up to a few.
  void ExpectTheSame(const std::string& what) const {
    SCOPED_TRACE(what);
    const std::vector<KeyRead>& qt = target_.delivered;
    const std::vector<KeyRead>& ours = ours_->ours;
    EXPECT_EQ(ours.size(), qt.size());
    int shown = 0;
    for (std::size_t i = 0; i < ours.size() && i < qt.size() && shown < 12; ++i) {
      if (ours[i] == qt[i]) continue;
      ++shown;
      ADD_FAILURE() << "key code " << ours_->codes[i] << ": ours " << testing::Describe(ours[i]) << ", Qt's "
                    << testing::Describe(qt[i]);
    }
  }

 private:
  testing::QtKeys target_;
  bool active_ = false;
  std::unique_ptr<testing::OurKeys> ours_;
};

struct Modifiers {
  const char* name;
  std::uint8_t locked;
  // Window managers bind keys with these (Alt+F4, Alt+Tab, Super+D...).
  bool windowManagerBinds = false;
};

// Num Lock's key, whose second level turns the keypad into a mouse.
constexpr std::uint8_t kNumLock = 77;
// Print's key, which the window manager takes (Openbox runs a screenshot program on
// it, and fails after a few).
constexpr std::uint8_t kPrint = 107;

// Every key code, Num Lock's last, so that no keypad key moves or clicks the pointer;
// under a window manager, but the one it takes.
std::vector<std::uint8_t> EveryKeyCode(bool windowManager) {
  std::vector<std::uint8_t> codes;
  for (int code = kFirstCode; code <= kLastCode; ++code)
    if (code != kNumLock && !(windowManager && code == kPrint)) codes.push_back(std::uint8_t(code));
  codes.push_back(kNumLock);
  return codes;
}

// Turns the keypad's mouse off again.
void MouseKeysOff() {
  static constexpr std::uint8_t kPerKeyRepeat[32] = {};
  xcb_xkb_set_controls(XConnection(), XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       XCB_XKB_BOOL_CTRL_MOUSE_KEYS, 0, XCB_XKB_CONTROL_CONTROLS_ENABLED, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 0, 0, kPerKeyRepeat);
  RoundTrip();
}

// No layout option left as it goes (setxkbmap keeps the options in force unless told
// others), whatever happened.
struct LayoutOptionsCleared {
  ~LayoutOptionsCleared() { const testing::KeyboardLayout cleared({"us", "-option", ""}); }
};

// No modifier locked and the keypad no mouse as it goes, whatever happened.
struct ModifiersUnlocked {
  ~ModifiersUnlocked() {
    LockModifiers(0);
    MouseKeysOff();
  }
};

TEST(KeysReadFromX, EveryKeyCodeAsQtReadsIt) {
  struct Layout {
    const char* name;
    QStringList layout;
    int group;
  };
  const Layout layouts[] = {
      {"us", {"us"}, 0},
      {"de", {"de"}, 0},
      {"jp", {"jp"}, 0},
      {"us intl", {"us", "-variant", "intl"}, 0},
      {"us,ru, ru locked", {"us,ru"}, 1},
      {"ru,us", {"ru,us"}, 0},
      {"dvorak", {"us", "-variant", "dvorak"}, 0},
      {"fr", {"fr"}, 0},
      // Meta, Super and Hyper on keys and modifiers of their own.
      {"us, Meta on the Windows keys", {"us", "-option", "", "-option", "altwin:meta_win"}, 0},
      {"us, Hyper on the Windows keys", {"us", "-option", "", "-option", "altwin:hyper_win"}, 0},
      {"us, Meta on Alt", {"us", "-option", "", "-option", "altwin:meta_alt"}, 0},
      {"us, Super on the menu key", {"us", "-option", "", "-option", "altwin:menu_win"}, 0},
  };
  const Modifiers modifierSets[] = {
      {"none", 0},
      {"Shift", XCB_MOD_MASK_SHIFT},
      {"Caps Lock", XCB_MOD_MASK_LOCK},
      {"Control", XCB_MOD_MASK_CONTROL},
      {"Control+Shift", XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT},
      {"Num Lock", XCB_MOD_MASK_2},
      {"AltGr", XCB_MOD_MASK_5},
      {"AltGr+Shift", XCB_MOD_MASK_5 | XCB_MOD_MASK_SHIFT},
      {"Alt", XCB_MOD_MASK_1, true},
      {"Control+Alt", XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, true},
      {"Super", XCB_MOD_MASK_4, true},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  const bool windowManager = WindowManagerRuns();
  const std::vector<std::uint8_t> codes = EveryKeyCode(windowManager);
  const LayoutOptionsCleared optionsCleared;
  const ModifiersUnlocked unlocked;
  Typed typed;
  ASSERT_TRUE(typed.Active());
  for (const Layout& layout : layouts) {
    const testing::KeyboardLayout set(layout.layout, layout.group);
    RoundTrip();
    for (const Modifiers& modifiers : modifierSets) {
      if (modifiers.windowManagerBinds && windowManager) continue;
      const std::string what = std::string(layout.name) + ", " + modifiers.name;
      LockModifiers(modifiers.locked);
      ASSERT_TRUE(typed.Type(typist, codes)) << what << ": the keys never all came";
      typed.ExpectTheSame(what);
      MouseKeysOff();
    }
  }
}

// The keysyms the keysym list names, but those whose keys act on the server itself
// (latching and locking groups and levels, the server's controls, the pointer's keys,
// ending the server, switching consoles and grabs), and under a window manager Print,
// which it takes.
std::vector<xkb_keysym_t> NamedKeysyms(bool windowManager) {
  const auto actsOnServer = [](xkb_keysym_t keysym) {
    return (keysym >= XKB_KEY_ISO_Lock && keysym <= XKB_KEY_ISO_Last_Group_Lock &&
            keysym != XKB_KEY_ISO_Level3_Shift) ||
           keysym == XKB_KEY_ISO_Level5_Latch || keysym == XKB_KEY_ISO_Level5_Lock ||
           (keysym >= XKB_KEY_AccessX_Enable && keysym <= 0xfe7f) || (keysym >= 0xfed0 && keysym <= 0xfeff) ||
           (keysym >= XKB_KEY_XF86Switch_VT_1 && keysym <= 0x1008fe2f);
  };
  struct Range {
    xkb_keysym_t first, last;
  };
  // The legacy keysyms, the Unicode ones the list names, and the vendors'.
  constexpr Range kRanges[] = {{0x20, 0xffff}, {0x1000100, 0x110ffff}, {0x10000000, 0x100fffff}};
  // Keysyms the list does not name are named by their number (0x...), and Unicode's
  // by their code point (U...).
  const auto namedByNumber = [](xkb_keysym_t keysym, std::string_view name) {
    const auto hex = [](std::string_view digits) {
      return !digits.empty() && std::ranges::all_of(digits, [](char c) { return std::isxdigit(c) != 0; });
    };
    return name.starts_with("0x") || (keysym >= 0x1000100 && name.starts_with("U") && hex(name.substr(1)));
  };
  std::vector<xkb_keysym_t> named;
  std::array<char, 64> name{};
  for (const Range& range : kRanges)
    for (xkb_keysym_t keysym = range.first; keysym <= range.last; ++keysym)
      if (xkb_keysym_get_name(keysym, name.data(), name.size()) > 0 && !namedByNumber(keysym, name.data()) &&
          !actsOnServer(keysym) && !(windowManager && keysym == XKB_KEY_Print))
        named.push_back(keysym);
  return named;
}

// The key codes no modifier is on, which stay free of modifiers whatever keysym
// they are given.
std::vector<std::uint8_t> CodesOfNoModifier() {
  xcb_connection_t* connection = XConnection();
  xcb_get_modifier_mapping_reply_t* reply =
      xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
  std::vector<bool> modifier(256, false);
  if (reply != nullptr) {
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    for (int i = 0; i < xcb_get_modifier_mapping_keycodes_length(reply); ++i) modifier[codes[i]] = true;
    std::free(reply);
  }
  std::vector<std::uint8_t> free;
  for (int code = kFirstCode; code <= kLastCode; ++code)
    if (!modifier[std::size_t(code)]) free.push_back(std::uint8_t(code));
  return free;
}

// Gives each code one keysym, the codes between them none, on the program's
// connection.
void MapKeysyms(const std::vector<std::uint8_t>& codes, const std::vector<xkb_keysym_t>& keysyms) {
  std::vector<xkb_keysym_t> map(std::size_t(codes.back() - kFirstCode + 1), XKB_KEY_NoSymbol);
  for (std::size_t i = 0; i < codes.size(); ++i) map[std::size_t(codes[i] - kFirstCode)] = keysyms[i];
  xcb_change_keyboard_mapping(XConnection(), std::uint8_t(map.size()), kFirstCode, 1, map.data());
  RoundTrip();
}

TEST(KeysReadFromX, EveryNamedKeysymAsQtReadsIt) {
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  // Sets the usual keymap back as it goes.
  const testing::KeyboardLayout usual({"us"});
  const ModifiersUnlocked unlocked;
  Typed typed;
  ASSERT_TRUE(typed.Active());
  const std::vector<std::uint8_t> free = CodesOfNoModifier();
  const std::vector<xkb_keysym_t> keysyms = NamedKeysyms(WindowManagerRuns());
  for (std::size_t first = 0; first < keysyms.size(); first += free.size()) {
    const std::vector<xkb_keysym_t> batch(
        keysyms.begin() + std::ptrdiff_t(first),
        keysyms.begin() + std::ptrdiff_t(std::min(first + free.size(), keysyms.size())));
    const std::vector<std::uint8_t> codes(free.begin(), free.begin() + std::ptrdiff_t(batch.size()));
    MapKeysyms(codes, batch);
    const std::string what = "keysyms from 0x" + QString::number(batch.front(), 16).toStdString();
    ASSERT_TRUE(typed.Type(typist, codes)) << what << ": the keys never all came";
    typed.ExpectTheSame(what);
    LockModifiers(0);
  }
}

// A line edit, which takes input methods as Qt's text fields do, keeping what Qt
// delivers to it.
class QtText : public QLineEdit {
 public:
  std::vector<std::string> delivered;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
      delivered.push_back(testing::Describe(testing::KeyReadOf(static_cast<const QKeyEvent&>(*event))));
    if (event->type() == QEvent::InputMethod)
      delivered.push_back("input method commits \"" +
                          static_cast<const QInputMethodEvent&>(*event).commitString().toStdString() + "\"");
    return QLineEdit::event(event);
  }
};

TEST(KeysReadFromX, DeadKeysComposeAsQtComposesThem) {
  // Key codes of the usual PC keyboard.
  enum Code : std::uint8_t {
    kSix = 15,
    kQ = 24,
    kE = 26,
    kU = 30,
    kO = 32,
    kA = 38,
    kApostrophe = 48,
    kGrave = 49,
    kShift = 50,
    kN = 57,
    kSpace = 65,
  };
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint8_t>> chords;
    QString typed;
  };
  // Under us intl the apostrophe is a dead acute, and with Shift a dead diaeresis; the
  // grave a dead grave, with Shift a dead tilde; Shift+6 a dead circumflex.
  const Case cases[] = {
      {"acute, e", {{kApostrophe}, {kE}}, "\u00e9"},
      {"grave, a", {{kGrave}, {kA}}, "\u00e0"},
      {"circumflex, o", {{kShift, kSix}, {kO}}, "\u00f4"},
      {"diaeresis, u", {{kShift, kApostrophe}, {kU}}, "\u00fc"},
      {"tilde, n", {{kShift, kGrave}, {kN}}, "\u00f1"},
      {"acute, E", {{kApostrophe}, {kShift, kE}}, "\u00c9"},
      {"acute, space", {{kApostrophe}, {kSpace}}, "'"},
      // A key that ends no sequence types itself, the dead key lost.
      {"acute, q, then a", {{kApostrophe}, {kQ}, {kA}}, "qa"},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  const testing::KeyboardLayout intl({"us", "-variant", "intl"});
  RoundTrip();
  QtText qt;
  qt.setGeometry(100, 100, 200, 40);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(qt));
  testing::OurKeys ours(xcb_window_t(qt.winId()), qt.inputMethodQuery(Qt::ImEnabled).toBool());
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    qt.clear();
    qt.delivered.clear();
    ours.ours.clear();
    for (const std::vector<std::uint8_t>& chord : each.chords) {
      for (const std::uint8_t code : chord) typist.Press(code);
      for (auto code = chord.rbegin(); code != chord.rend(); ++code) typist.Release(*code);
    }
    typist.Sync();
    ours.Mark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours.MarkCame(); }, kBatchBoundMs));
    // Qt delivers its keys as the loop turns after the mark came.
    static_cast<void>(QTest::qWaitFor([&] { return qt.text() == each.typed; }, kBatchBoundMs));
    QLineEdit oursTyped;
    for (const KeyRead& read : ours.ours) {
      QKeyEvent key(read.type, read.key, read.modifiers, read.text, read.autoRepeat);
      QCoreApplication::sendEvent(&oursTyped, &key);
    }
    std::string qtDelivered;
    for (const std::string& delivered : qt.delivered) qtDelivered += delivered + "\n";
    std::string oursRead;
    for (const KeyRead& read : ours.ours) oursRead += testing::Describe(read) + "\n";
    EXPECT_EQ(qt.text(), each.typed) << "Qt delivered\n" << qtDelivered;
    EXPECT_EQ(oursTyped.text(), qt.text()) << "Qt delivered\n" << qtDelivered << "we read\n" << oursRead;
  }
}

}  // namespace
}  // namespace tessel
