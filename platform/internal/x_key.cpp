#include "platform/internal/x_key.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include <QKeyEvent>
#include <QString>
#include <QStringView>

#include "platform/internal/keysym_key.h"
#include "platform/internal/x_keyboard.h"

namespace tessel {
namespace {

using State = std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>;

State NewState(xkb_keymap* keymap) { return State(xkb_state_new(keymap), &xkb_state_unref); }

// The core state's modifier bits as the keymap's modifiers.
xkb_mod_mask_t ModifiersOf(xkb_keymap* keymap, std::uint16_t state) {
  static constexpr std::array<const char*, 8> kCoreNames = {
      XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CAPS, XKB_MOD_NAME_CTRL, "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};
  xkb_mod_mask_t mask = 0;
  for (std::size_t bit = 0; bit < kCoreNames.size(); ++bit) {
    if ((state & (1u << bit)) == 0) continue;
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, kCoreNames[bit]);
    if (index != XKB_MOD_INVALID) mask |= xkb_mod_mask_t(1) << index;
  }
  return mask;
}

// The modifiers as Qt reads them from the core state of an X key event: Shift and
// Control by their bits, Alt, Meta and AltGr by the bits the keymap's virtual
// modifiers of those names stand for (x_keyboard), as Qt 6.4's xcb platform was seen
// to read them (kKeysReadAsQt).
Qt::KeyboardModifiers QtModifiers(const XKeyboard& keyboard, std::uint16_t state) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, (state & XCB_MOD_MASK_SHIFT) != 0);
  modifiers.setFlag(Qt::ControlModifier, (state & XCB_MOD_MASK_CONTROL) != 0);
  modifiers.setFlag(Qt::AltModifier, (state & keyboard.alt) != 0);
  modifiers.setFlag(Qt::MetaModifier, (state & keyboard.meta) != 0);
  modifiers.setFlag(Qt::GroupSwitchModifier, (state & keyboard.altGr) != 0);
  return modifiers;
}

QString Utf8Text(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// What the key types in the state.
QString TextOf(xkb_state* state, xkb_keycode_t code) {
  const int size = xkb_state_key_get_utf8(state, code, nullptr, 0);
  if (size <= 0) return {};
  std::string bytes(std::size_t(size) + 1, '\0');
  xkb_state_key_get_utf8(state, code, bytes.data(), bytes.size());
  bytes.resize(std::size_t(size));
  return Utf8Text(bytes);
}

// The character of the keysym itself, before Control makes a control character of it.
QString TextOfKeysym(xkb_keysym_t keysym) {
  std::array<char, 8> bytes{};
  const int size = xkb_keysym_to_utf8(keysym, bytes.data(), bytes.size());
  return size > 1 ? QString::fromUtf8(bytes.data(), size - 1) : QString();
}

// With Control held on a layout that is not Latin, the Latin keysym the key has in
// another layout, so that shortcuts act whatever layout is in force: from the first
// layout that has one at the key's level, unless a layout before it has the keysym on
// another key. NoSymbol when there is none. This follows Qt's xcb platform, as Qt 6.4
// was seen to choose the key (kKeysReadAsQt).
xkb_keysym_t LatinKeysymOf(xkb_state* state, xkb_keycode_t code) {
  xkb_keymap* keymap = xkb_state_get_keymap(state);
  const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, code);
  const xkb_layout_index_t current = xkb_state_key_get_layout(state, code);
  xkb_layout_index_t found = 0;
  xkb_keysym_t latin = XKB_KEY_NoSymbol;
  for (xkb_layout_index_t layout = 0; layout < layouts && latin == XKB_KEY_NoSymbol; ++layout) {
    if (layout == current) continue;
    const xkb_keysym_t* symbols = nullptr;
    const xkb_level_index_t level = xkb_state_key_get_level(state, code, layout);
    if (xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &symbols) == 1 && IsLatin1Keysym(symbols[0])) {
      latin = symbols[0];
      found = layout;
    }
  }
  if (latin == XKB_KEY_NoSymbol) return latin;
  const State query = NewState(keymap);
  if (!query) return XKB_KEY_NoSymbol;
  const xkb_mod_mask_t latched = xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED);
  const xkb_mod_mask_t locked = xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED);
  for (xkb_layout_index_t before = 0; before < found; ++before) {
    xkb_state_update_mask(query.get(), 0, latched, locked, 0, 0, before);
    for (xkb_keycode_t other = xkb_keymap_min_keycode(keymap); other <= xkb_keymap_max_keycode(keymap); ++other)
      if (xkb_state_key_get_one_sym(query.get(), other) == latin) return XKB_KEY_NoSymbol;
  }
  return latin;
}

// The Qt key of the key: the keysym's own, else the upper-cased character it types
// (a digit of any script as that digit), as Qt 6.4's xcb platform reads it
// (kKeysReadAsQt).
int QtKeyOf(xkb_state* state, xkb_keycode_t code, xkb_keysym_t keysym, Qt::KeyboardModifiers modifiers) {
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  if (control && !IsLatin1Keysym(keysym))
    if (const xkb_keysym_t latin = LatinKeysymOf(state, code); latin != XKB_KEY_NoSymbol) keysym = latin;
  int key = QtKeyOfKeysym(keysym);
  if (key == 0) {
    // Control turns the text into a control character; the keysym's own is wanted.
    const QString text = control ? TextOfKeysym(keysym) : TextOf(state, code);
    if (!text.isEmpty()) {
      if (text.front().isDigit()) {
        key = Qt::Key_0 + text.front().digitValue();
      } else {
        const QString upper = text.toUpper();
        key = int(QStringView(upper).toUcs4().value(0));
      }
    }
  }
  return key;
}

}  // namespace

std::unique_ptr<QKeyEvent> KeyEventFromX(xcb_connection_t* connection, const xcb_key_press_event_t& event,
                                         bool autoRepeat) {
  const int kind = event.response_type & ~0x80;
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return nullptr;
  const std::shared_ptr<const XKeyboard> keyboard = XKeyboardOfTheMoment(connection, event);
  if (!keyboard) return nullptr;
  xkb_keymap* keymap = keyboard->keymap.get();
  const State state = NewState(keymap);
  if (!state) return nullptr;
  // The state the event was typed in: its modifiers held, its group (bits 13 and 14).
  xkb_state_update_mask(state.get(), ModifiersOf(keymap, event.state), 0, 0, 0, 0, (event.state >> 13) & 3);
  const xkb_keycode_t code = event.detail;
  const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state.get(), code);
  const QString text = TextOf(state.get(), code);
  Qt::KeyboardModifiers modifiers = QtModifiers(*keyboard, event.state);
  if (IsKeypadKeysym(keysym)) modifiers |= Qt::KeypadModifier;
  const int key = QtKeyOf(state.get(), code, keysym, modifiers);
  auto typed = std::make_unique<QKeyEvent>(kind == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease, key,
                                           modifiers, code, keysym, event.state, text, autoRepeat);
  typed->setTimestamp(event.time);
  return typed;
}

namespace {

bool IsKey(const xcb_generic_event_t& event, int kind) { return (event.response_type & ~0x80) == kind; }

// The event right after a release is a press of the same key at the same time: both are
// auto-repeats.
bool RepeatsIt(const xcb_key_press_event_t& release, const xcb_generic_event_t& next) {
  const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(next);
  return IsKey(next, XCB_KEY_PRESS) && press.time == release.time && press.detail == release.detail;
}

// How many auto-repeats are remembered: enough for those the connection has read and Qt
// has yet to deliver.
constexpr std::size_t kRepeatsRemembered = 64;

}  // namespace

void XKeyReader::Saw(const xcb_generic_event_t& event) {
  ReadThoseKnown(false);
  if (lastRelease_ && RepeatsIt(*lastRelease_, event)) {
    repeated_.emplace_back(lastRelease_->detail, lastRelease_->time);
    if (repeated_.size() > kRepeatsRemembered) repeated_.pop_front();
  }
  lastRelease_.reset();
  if (IsKey(event, XCB_KEY_RELEASE)) lastRelease_ = reinterpret_cast<const xcb_key_press_event_t&>(event);
  if (!waiting_) return;
  const Waiting release = *std::exchange(waiting_, std::nullopt);
  // Only the server repeats a key: a press sent (the road's copy of the press before the
  // release, given back once the work that held them ended, or another program's) is a
  // key of its own, however alike, and the release was let go of.
  const bool sent = (event.response_type & 0x80) != 0;
  const bool repeats = !sent && RepeatsIt(release.Key(), event);
  if (repeats) repeatingPress_ = reinterpret_cast<const xcb_key_press_event_t&>(event);
  Hand(release.Key(), release.deliver, repeats);
}

bool XKeyReader::DeliveredRepeats(std::uint8_t code, std::uint32_t time, bool release) {
  bool repeats = false;
  std::erase_if(repeated_, [&](const std::pair<std::uint8_t, std::uint32_t>& seen) {
    if (seen.first != code) return false;
    // The server's times wrap: one before this event's is older.
    const auto before = std::int32_t(time - seen.second);
    if (before > 0) return true;
    // A release takes one of its own moment; a press forgets them all.
    if (before < 0 || (release && repeats)) return false;
    repeats = true;
    return true;
  });
  return release && repeats;
}

void XKeyReader::Take(const xcb_key_press_event_t& key, Deliver deliver) {
  if (IsKey(reinterpret_cast<const xcb_generic_event_t&>(key), XCB_KEY_RELEASE)) {
    HandTheWaitingRelease();
    waiting_ = Waiting{{}, std::move(deliver)};
    std::memcpy(&waiting_->release, &key, sizeof(xcb_generic_event_t));
    return;
  }
  const std::optional<xcb_key_press_event_t> repeating = std::exchange(repeatingPress_, std::nullopt);
  Hand(key, deliver, repeating && repeating->time == key.time && repeating->detail == key.detail);
}

void XKeyReader::Flush() {
  HandTheWaitingRelease();
  ReadThoseKnown(true);
}

void XKeyReader::HandTheWaitingRelease() {
  if (!waiting_) return;
  const Waiting release = *std::exchange(waiting_, std::nullopt);
  Hand(release.Key(), release.deliver, false);
}

void XKeyReader::Hand(const xcb_key_press_event_t& key, const Deliver& deliver, bool autoRepeat) {
  // Whole, with the sequence number after the event's own bytes.
  Unread unread{{}, deliver, autoRepeat};
  std::memcpy(&unread.event, &key, sizeof(xcb_generic_event_t));
  if (KeyboardOfTheMomentKnown(connection_, key))
    Read(unread);
  else
    unread_.push_back(std::move(unread));
}

void XKeyReader::Read(const Unread& key) {
  if (const std::unique_ptr<QKeyEvent> event = KeyEventFromX(connection_, key.Key(), key.autoRepeat))
    key.deliver(*event);
}

void XKeyReader::ReadThoseKnown(bool all) {
  std::erase_if(unread_, [&](const Unread& key) {
    if (!all && !KeyboardOfTheMomentKnown(connection_, key.Key())) return false;
    Read(key);
    return true;
  });
}

}  // namespace tessel
