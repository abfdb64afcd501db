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
#include <cstdio>
#include <cstdlib>
#include <iterator>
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
#include <QVersionNumber>
#include <QtGlobal>
// The XKB protocol's header names a member after a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include "platform/internal/x_connection.h"
#include "platform/internal/x_key.h"
#include "support/user_input.h"
#include "window_manager/input_method.h"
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
  SCOPED_TRACE(testing::QtComparedWith());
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
  SCOPED_TRACE(testing::QtComparedWith());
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
// delivers to it: key events, the text its input method commits, and whether the
// focus left it or came to it.
class QtText : public QLineEdit {
 public:
  std::vector<KeyRead> keys;
  std::vector<QString> commits;
  bool focusMoved = false;

  void Clear() {
    clear();
    keys.clear();
    commits.clear();
    focusMoved = false;
  }
  std::size_t Releases() const { return std::size_t(std::ranges::count(keys, QEvent::KeyRelease, &KeyRead::type)); }
  std::string Delivered() const {
    std::string delivered;
    for (const KeyRead& key : keys) delivered += testing::Describe(key) + "\n";
    for (const QString& commit : commits) delivered += "input method commits \"" + commit.toStdString() + "\"\n";
    return delivered;
  }

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        keys.push_back(testing::KeyReadOf(static_cast<const QKeyEvent&>(*event)));
        break;
      case QEvent::InputMethod:
        commits.push_back(static_cast<const QInputMethodEvent&>(*event).commitString());
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        focusMoved = true;
        break;
      default:
        break;
    }
    return QLineEdit::event(event);
  }
};

std::vector<std::string> Described(const std::vector<KeyRead>& reads) {
  std::vector<std::string> described;
  for (const KeyRead& read : reads) described.push_back(testing::Describe(read));
  return described;
}

// Our reading but for the presses that type what Qt's input method commits, in turn. A
// commit of nothing types nothing (an input method server sends them around what it
// composes): no press stands for it.
std::vector<KeyRead> ButTheCommitted(const std::vector<KeyRead>& ours, const std::vector<QString>& commits) {
  std::vector<QString> typed;
  std::ranges::copy_if(commits, std::back_inserter(typed), [](const QString& commit) { return !commit.isEmpty(); });
  std::vector<KeyRead> rest;
  auto commit = typed.begin();
  for (const KeyRead& read : ours) {
    if (commit != typed.end() && read.type == QEvent::KeyPress && read.text == *commit) {
      ++commit;
      continue;
    }
    rest.push_back(read);
  }
  return rest;
}

TEST(KeysReadFromX, DeadKeysComposeAsQtComposesThem) {
  SCOPED_TRACE(testing::QtComparedWith());
  // Key codes of the usual PC keyboard.
  enum Code : std::uint8_t {
    kSix = 15,
    kQ = 24,
    kE = 26,
    kU = 30,
    kO = 32,
    kLeftControl = 37,
    kA = 38,
    kApostrophe = 48,
    kGrave = 49,
    kShift = 50,
    kN = 57,
    kSpace = 65,
  };
  // How an input method server's engine (the daemon's plain one, which Qt types through
  // with --with-input-method) composes the keys: as Qt's compose context does, or its
  // own way, which the program's reading does not follow: it hands on a modifier pressed
  // during a sequence, takes a letter typed with Control held for a break of the sequence
  // rather than its end, and types the dead key of a sequence a key broke.
  enum class ThroughTheServer { kAlike, kItsOwnWay };
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint8_t>> chords;
    // What the compose table makes of the keys.
    QString typed;
    ThroughTheServer server = ThroughTheServer::kAlike;
  };
  constexpr auto kItsOwnWay = ThroughTheServer::kItsOwnWay;
  // Under us intl the apostrophe is a dead acute, and with Shift a dead diaeresis; the
  // grave a dead grave, with Shift a dead tilde; Shift+6 a dead circumflex.
  const Case cases[] = {
      {"acute, e", {{kApostrophe}, {kE}}, "\u00e9"},
      {"grave, a", {{kGrave}, {kA}}, "\u00e0"},
      {"circumflex, o", {{kShift, kSix}, {kO}}, "\u00f4"},
      {"diaeresis, u", {{kShift, kApostrophe}, {kU}}, "\u00fc"},
      {"tilde, n", {{kShift, kGrave}, {kN}}, "\u00f1"},
      {"acute, E", {{kApostrophe}, {kShift, kE}}, "\u00c9", kItsOwnWay},
      {"acute, space", {{kApostrophe}, {kSpace}}, "'"},
      // A modifier pressed between goes no further; held on the key that ends the
      // sequence, it keeps no letter from being typed.
      {"acute, Control+e", {{kApostrophe}, {kLeftControl, kE}}, "\u00e9", kItsOwnWay},
      {"acute, Control+Shift+e", {{kApostrophe}, {kLeftControl, kShift, kE}}, "\u00c9", kItsOwnWay},
      // A key that ends no sequence types itself, the dead key lost.
      {"acute, q, then a", {{kApostrophe}, {kQ}, {kA}}, "qa", kItsOwnWay},
      {"acute, Control+q", {{kApostrophe}, {kLeftControl, kQ}}, "", kItsOwnWay},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  const testing::KeyboardLayout intl({"us", "-variant", "intl"});
  RoundTrip();
  QtText qt;
  qt.setGeometry(100, 100, 200, 40);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(qt));
  testing::OurKeys ours(xcb_window_t(qt.winId()), qt.inputMethodQuery(Qt::ImEnabled).toBool());
  // Types the chords, each pressed in order and let go of in reverse: how many keys.
  const auto type = [&](const std::vector<std::vector<std::uint8_t>>& chords) {
    std::size_t keys = 0;
    for (const std::vector<std::uint8_t>& chord : chords) {
      for (const std::uint8_t code : chord) typist.Press(code);
      for (auto code = chord.rbegin(); code != chord.rend(); ++code) typist.Release(*code);
      keys += chord.size();
    }
    typist.Sync();
    return keys;
  };
  // An input method server commits what its engine composed apart from the keys Qt hands
  // on, and may commit it after the last release: what Qt's field shows of a case is only
  // whole once that commit has come, and one still on its way would land in the case
  // after. So before each case Qt's field is settled: grave then e, which Qt commits as
  // è (no case types it), and the commits come in the order composed; once that one and
  // both releases have come, nothing typed before is still on its way. False when it never
  // came as a commit (the focus moved, and Qt did not compose).
  const QString kSettled = "\u00e8";
  const auto settle = [&] {
    qt.Clear();
    const std::size_t keys = type({{kGrave}, {kE}});
    // Our reading hands a release on once the event after it has come: the mark.
    ours.Mark();
    const bool settled = QTest::qWaitFor(
        [&] {
          return ours.MarkCame() && qt.Releases() >= keys &&
                 (std::ranges::count(qt.commits, kSettled) > 0 || qt.focusMoved);
        },
        kBatchBoundMs);
    return settled && std::ranges::count(qt.commits, kSettled) > 0;
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const bool settled = settle();
    qt.Clear();
    ours.ours.clear();
    const std::size_t keys = type(each.chords);
    ours.Mark();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours.MarkCame(); }, kBatchBoundMs));
    // Qt delivers its keys as the loop turns after the mark came, every release among
    // them; what it composed it shows once its input method has committed it, which an
    // input method server may do after the last release.
    const bool qtReadAll = QTest::qWaitFor([&] { return qt.Releases() >= keys; }, kBatchBoundMs);
    const bool throughTheServerItsOwnWay = testing::InputMethodRunning() && each.server == kItsOwnWay;
    // Bounded for a failure to show: a Qt that shows otherwise fails below.
    if (qtReadAll && !throughTheServerItsOwnWay)
      static_cast<void>(QTest::qWaitFor([&] { return qt.focusMoved || qt.text() == each.typed; }, kBatchBoundMs));
    QLineEdit oursTyped;
    for (const KeyRead& read : ours.ours) {
      QKeyEvent key(read.type, read.key, read.modifiers, read.text, read.autoRepeat);
      QCoreApplication::sendEvent(&oursTyped, &key);
    }
    std::string shown = "we read\n";
    for (const KeyRead& read : ours.ours) shown += testing::Describe(read) + "\n";
    shown += "Qt delivered\n" + qt.Delivered();
    EXPECT_EQ(oursTyped.text(), each.typed) << shown;
    // Qt's compose input context composes only while Qt knows the field has the focus:
    // keys that come when the focus has left the field and come back before Qt has
    // heard of its return (a window manager on a busy machine may move it so, late) go
    // through uncomposed, the dead key's or the letter's. Else Qt types the same, and
    // delivers the same key events but for the press that ends a sequence, whose text
    // its input method commits instead. Through an input method server, Qt composes as
    // its engine does, and so alike only where the engine composes as the table does.
    const char* notCompared = !qtReadAll                  ? "Qt never delivered every key"
                              : !settled                  ? "Qt's field never settled before the keys came"
                              : qt.focusMoved             ? "the focus moved as the keys came"
                              : throughTheServerItsOwnWay ? "the input method's engine composes these its own way"
                                                          : nullptr;
    if (notCompared != nullptr) {
      std::printf("%s: not compared with Qt, %s\n", each.name, notCompared);
      continue;
    }
    EXPECT_EQ(qt.text(), each.typed) << shown;
    EXPECT_EQ(Described(ButTheCommitted(ours.ours, qt.commits)), Described(qt.keys)) << shown;
  }
}

// The tests here compare our reading of keys with the Qt in use, and the reading is
// the one kKeysReadAsQt names. Another Qt may pass them or fail them: either way the
// reading is to follow it where they differ, and then to name it.
TEST(KeysReadFromX, AreReadAsTheQtInUseReadsThem) {
  const QVersionNumber inUse = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
  const int readAsMajor = kKeysReadAsQt >> 16;
  const int readAsMinor = (kKeysReadAsQt >> 8) & 0xff;
  EXPECT_TRUE(inUse.majorVersion() == readAsMajor && inUse.minorVersion() == readAsMinor)
      << "keys read from the X server are read as Qt " << readAsMajor << "." << readAsMinor
      << "'s xcb platform was seen to read them (kKeysReadAsQt, platform/internal/x_key.h), and the Qt in use is "
      << qVersion() << ". The other KeysReadFromX tests compare the two: make the reading follow this Qt where "
      << "they differ, then name it in kKeysReadAsQt and in the comments that name Qt " << readAsMajor << "."
      << readAsMinor << ".";
}

}  // namespace
}  // namespace tessel
