#include "platform/internal/x_keyboard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xkbcommon/xkbcommon-x11.h>
#include <QCoreApplication>
#include <QPointer>
// The XKB protocol's header names a member after a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

// Where an event stands in the server's order of the events it sent the connection:
// the last of the connection's requests the server had read (widened by xcb), then the
// server's time.
struct ServerOrder {
  std::uint32_t sequence = 0;
  xcb_timestamp_t time = 0;
};

ServerOrder OrderOf(const xcb_generic_event_t& event, xcb_timestamp_t time) { return {event.full_sequence, time}; }

// The event at `event` came before the one at `than`. Both numbers wrap around. A key
// with the same sequence number and time as a change of keymap is taken as typed after
// it: the server reports the keymap of the keyboard a key comes from as it switches to
// that keyboard, with the key's time, before the key.
bool CameBefore(const ServerOrder& event, const ServerOrder& than) {
  if (event.sequence != than.sequence) return std::int32_t(event.sequence - than.sequence) < 0;
  return std::int32_t(event.time - than.time) < 0;
}

// A keyboard and the server's order from which it was in force: the first one read from
// the start.
struct InForce {
  std::optional<ServerOrder> from;
  std::shared_ptr<const XKeyboard> keyboard;
  // The keyboard's keymap as text, which tells it from others with its modifier bits.
  std::shared_ptr<const std::string> keymap;
  // The sequence number of a request sent just before the keyboard was read: it holds
  // every change reported with a sequence number up to this one. And that of one sent
  // just after: it may hold those reported up to that one.
  std::uint32_t readAfter = 0;
  std::uint32_t readBefore = 0;
  // Its report may have changed nothing: the server switching the core keyboard to the
  // device a key came from, whose keymap is most often the same.
  bool mayHaveChangedNothing = false;
  // Read for such a report and unlike the keyboard before it: it may hold a change
  // reported after it (read late, as another program set a layout), which a report yet
  // to be handled would tell. Known once an event the server sent after the reading has
  // been handled.
  bool mayHoldALaterChange = false;
};

// Keys held back for as long as work runs are read after the keymap changes that
// followed them: the keymaps in force a few changes back are kept for them, each once,
// so that changes to and fro between a few layouts keep them all.
constexpr std::size_t kKeptKeymaps = 8;
// The changes between the keymaps kept, up to so many.
constexpr std::size_t kKeptChanges = 64;

struct Kept {
  xcb_connection_t* connection = nullptr;
  // The latest last; its keyboard is read at once as the change is reported, so that
  // the keymap in force before the next change is known. Each is a change: no two in
  // a row are the same keyboard, and a keyboard the same as one kept is that one.
  std::vector<InForce> keyboards;
  // The sequence number of the last event the connection handed on.
  std::optional<std::uint32_t> lastHandled;
};

Kept& TheKept() {
  static Immortal<Kept> kept;
  return *kept;
}

void KeymapChanged(const ServerOrder& at, bool mayHaveChangedNothing);

// Reads the keyboard anew when the server reports that it changed.
class ChangeWatch : public PlacedNativeFilter {
 public:
  static void InstallFor(xcb_connection_t* connection) {
    static ChangeWatch watch;
    if (QCoreApplication::instance() == nullptr) return;
    PlaceNativeFilter(NativeFilter::kKeyboardChanges, watch);
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    watch.firstXkbEvent_ = xkb != nullptr && xkb->present ? xkb->first_event : -1;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    TheKept().lastHandled = event.full_sequence;
    if (firstXkbEvent_ < 0) return false;
    if ((event.response_type & ~0x80) != firstXkbEvent_) return false;
    // All XKB events share one event code; the kind is in the byte after it.
    const auto& xkb = reinterpret_cast<const xcb_xkb_map_notify_event_t&>(event);
    if (xkb.xkbType == XCB_XKB_MAP_NOTIFY) KeymapChanged(OrderOf(event, xkb.time), false);
    if (xkb.xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) {
      // The server reports its switch to the keyboard a key came from (before the key,
      // with its time) as a new keyboard set by SetMap; a layout set (GetKbdByName) or
      // a map set (also reported by MapNotify) is a change.
      const auto& keyboard = reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t&>(event);
      KeymapChanged(OrderOf(event, keyboard.time), keyboard.requestMinor == XCB_XKB_SET_MAP);
    }
    return false;
  }

 private:
  int firstXkbEvent_ = -1;
};

// Bits of the virtual modifiers with these names, as the server numbers them.
struct VirtualModifiers {
  std::uint16_t alt = 0, meta = 0, altGr = 0, super = 0, hyper = 0;
};

VirtualModifiers NamedVirtualModifiers(xcb_connection_t* connection) {
  VirtualModifiers found;
  const auto reply = TakeReply(xcb_xkb_get_names_reply(
      connection, xcb_xkb_get_names(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_VIRTUAL_MOD_NAMES),
      nullptr));
  if (!reply) return found;
  xcb_xkb_get_names_value_list_t names{};
  xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(reply.get()), reply->nTypes, reply->indicators,
                                      reply->virtualMods, reply->groupNames, reply->nKeys, reply->nKeyAliases,
                                      reply->nRadioGroups, reply->which, &names);
  // One name per bit set, lowest bit first; asked for all at once.
  std::vector<std::pair<std::uint16_t, xcb_get_atom_name_cookie_t>> asked;
  int index = 0;
  for (std::uint16_t bit = 1; bit != 0; bit <<= 1)
    if ((reply->virtualMods & bit) != 0)
      asked.emplace_back(bit, xcb_get_atom_name(connection, names.virtualModNames[index++]));
  for (const auto& [bit, cookie] : asked) {
    const auto name = TakeReply(xcb_get_atom_name_reply(connection, cookie, nullptr));
    if (!name) continue;
    const std::string_view text(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    if (text == "Alt") found.alt = bit;
    if (text == "Meta") found.meta = bit;
    if (text == "AltGr") found.altGr = bit;
    if (text == "Super") found.super = bit;
    if (text == "Hyper") found.hyper = bit;
  }
  return found;
}

// The core modifier bits each virtual modifier of the mask stands for, read for Alt,
// Meta and AltGr as Qt 6.4's xcb platform was seen to read them.
void SetModifierBits(xcb_connection_t* connection, XKeyboard& keyboard) {
  const VirtualModifiers named = NamedVirtualModifiers(connection);
  const auto reply = TakeReply(
      xcb_xkb_get_map_reply(connection,
                            xcb_xkb_get_map(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_MAP_PART_VIRTUAL_MODS, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                            nullptr));
  if (!reply) return;
  xcb_xkb_get_map_map_t map{};
  xcb_xkb_get_map_map_unpack(xcb_xkb_get_map_map(reply.get()), reply->nTypes, reply->nKeySyms, reply->nKeyActions,
                             reply->totalActions, reply->totalKeyBehaviors, reply->virtualMods, reply->totalKeyExplicit,
                             reply->totalModMapKeys, reply->totalVModMapKeys, reply->present, &map);
  std::uint16_t super = 0, hyper = 0;
  int index = 0;
  for (std::uint16_t bit = 1; bit != 0; bit <<= 1) {
    if ((reply->virtualMods & bit) == 0) continue;
    const std::uint8_t real = map.vmods_rtrn[index++];
    if (bit == named.alt) keyboard.alt = real;
    if (bit == named.meta) keyboard.meta = real;
    if (bit == named.altGr) keyboard.altGr = real;
    if (bit == named.super) super = real;
    if (bit == named.hyper) hyper = real;
  }
  // A Meta on Alt's keys is Alt; without a Meta of its own, Super's bits (else Hyper's)
  // are Meta's, as most keyboards have no Meta key.
  if (keyboard.meta == keyboard.alt) keyboard.meta = 0;
  if (keyboard.meta == 0) keyboard.meta = super != 0 ? super : hyper;
}

std::shared_ptr<const XKeyboard> ReadKeyboard(xcb_connection_t* connection) {
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 1)
    return nullptr;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), &xkb_context_unref);
  if (!context) return nullptr;
  auto keyboard = std::make_shared<XKeyboard>();
  keyboard->keymap.reset(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS),
                         &xkb_keymap_unref);
  if (!keyboard->keymap) return nullptr;
  SetModifierBits(connection, *keyboard);
  return keyboard;
}

// The keyboard's keymap as text; none without a keyboard.
std::shared_ptr<const std::string> KeymapText(const XKeyboard* keyboard) {
  if (keyboard == nullptr) return nullptr;
  const std::unique_ptr<char, decltype(&std::free)> text(
      xkb_keymap_get_as_string(keyboard->keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
  if (!text) return nullptr;
  return std::make_shared<const std::string>(text.get());
}

// The keyboard as the server has it now, and the sequence number it was read after.
InForce ReadNow(xcb_connection_t* connection, std::optional<ServerOrder> from) {
  const std::uint32_t readAfter = xcb_no_operation(connection).sequence;
  std::shared_ptr<const XKeyboard> keyboard = ReadKeyboard(connection);
  std::shared_ptr<const std::string> keymap = KeymapText(keyboard.get());
  return {from, std::move(keyboard), std::move(keymap), readAfter, xcb_no_operation(connection).sequence};
}

// The same keymap and the same bits of Alt, Meta and AltGr.
bool SameKeyboard(const InForce& a, const InForce& b) {
  if (a.keyboard == b.keyboard) return true;
  if (!a.keyboard || !b.keyboard || !a.keymap || !b.keymap) return false;
  return a.keyboard->alt == b.keyboard->alt && a.keyboard->meta == b.keyboard->meta &&
         a.keyboard->altGr == b.keyboard->altGr && *a.keymap == *b.keymap;
}

// A keyboard read that is the same as one kept becomes that one, so that it is kept
// once, and is told from the others by its address alone.
void TakeTheKeptOne(const std::vector<InForce>& keyboards, InForce& read) {
  for (const InForce& kept : keyboards)
    if (SameKeyboard(kept, read)) {
      read.keyboard = kept.keyboard;
      read.keymap = kept.keymap;
      return;
    }
}

// How many keymaps the keyboards kept hold, each once.
std::size_t KeymapsIn(const std::vector<InForce>& keyboards) {
  std::size_t count = 0;
  for (auto keyboard = keyboards.begin(); keyboard != keyboards.end(); ++keyboard)
    if (std::none_of(keyboards.begin(), keyboard,
                     [&](const InForce& earlier) { return earlier.keyboard == keyboard->keyboard; }))
      ++count;
  return count;
}

// The server reported a new keymap at `at`: read now, and kept with where it began. A
// yield handles the reports it finds all at once, so a keyboard read for an earlier
// report may already hold this one's change, and the keymap in force between the two is
// lost: the server has only the latest to read. Where the earlier report may have
// changed nothing (a switch to the keyboard a key came from), it is taken to have
// changed nothing, and the keyboard before it stays in force until this report. Any
// other earlier report changed the keymap: the keyboard read for it stays in force from
// it, so that a key typed after a change never reads with the keymap before it, and
// reads with a later one where its own is lost, as Qt reads every key. A report whose
// keyboard is the one in force before it changed nothing either, and is not kept: the
// server sends a few for each new layout, and would otherwise take the place of older
// keymaps.
void KeymapChanged(const ServerOrder& at, bool mayHaveChangedNothing) {
  Kept& kept = TheKept();
  if (kept.connection == nullptr) return;
  // Kept in order, but those of reports taken to have changed nothing, and those left
  // the same as the one before them once those are gone.
  std::vector<InForce> changes;
  for (InForce& keyboard : kept.keyboards) {
    const bool holdsThisChange = std::int32_t(at.sequence - keyboard.readAfter) <= 0;
    const bool changedNothing = holdsThisChange && keyboard.mayHaveChangedNothing;
    if (changes.empty() || (!changedNothing && keyboard.keyboard != changes.back().keyboard))
      changes.push_back(std::move(keyboard));
  }
  InForce read = ReadNow(kept.connection, at);
  read.mayHaveChangedNothing = mayHaveChangedNothing;
  TakeTheKeptOne(changes, read);
  if (changes.empty() || read.keyboard != changes.back().keyboard) {
    // An event after the reading, so that what it holds is known soon.
    read.mayHoldALaterChange = mayHaveChangedNothing && !changes.empty() && MarkTheXStream() != 0;
    changes.push_back(std::move(read));
  }
  // The oldest go first.
  while (changes.size() > kKeptChanges || KeymapsIn(changes) > kKeptKeymaps) changes.erase(changes.begin());
  kept.keyboards = std::move(changes);
}

// The keyboard kept that was in force when the key was typed; none for a key older
// than every one kept.
const InForce* InForceWhenTyped(const std::vector<InForce>& keyboards, const xcb_key_press_event_t& key) {
  const ServerOrder typed = OrderOf(reinterpret_cast<const xcb_generic_event_t&>(key), key.time);
  const auto since = std::find_if(keyboards.rbegin(), keyboards.rend(), [&](const InForce& keyboard) {
    return !keyboard.from || !CameBefore(typed, *keyboard.from);
  });
  return since != keyboards.rend() ? &*since : nullptr;
}

}  // namespace

std::shared_ptr<const XKeyboard> CurrentXKeyboard(xcb_connection_t* connection) {
  Kept& kept = TheKept();
  if (kept.connection == connection && !kept.keyboards.empty() && kept.keyboards.back().keyboard)
    return kept.keyboards.back().keyboard;
  // Watched before it is read, so that no change reported after the reading is missed.
  ChangeWatch::InstallFor(connection);
  if (kept.connection != connection) kept = {connection, {}, std::nullopt};
  InForce read = ReadNow(connection, std::nullopt);
  TakeTheKeptOne(kept.keyboards, read);
  if (kept.keyboards.empty()) {
    kept.keyboards.push_back(std::move(read));
  } else {
    read.from = kept.keyboards.back().from;
    read.mayHaveChangedNothing = kept.keyboards.back().mayHaveChangedNothing;
    kept.keyboards.back() = std::move(read);
  }
  return kept.keyboards.back().keyboard;
}

std::shared_ptr<const XKeyboard> XKeyboardOfTheMoment(xcb_connection_t* connection, const xcb_key_press_event_t& key) {
  const std::shared_ptr<const XKeyboard> current = CurrentXKeyboard(connection);
  const std::vector<InForce>& keyboards = TheKept().keyboards;
  // Older than every keymap kept: the oldest is the nearest.
  const InForce* typedIn = InForceWhenTyped(keyboards, key);
  const InForce& nearest = typedIn != nullptr ? *typedIn : keyboards.front();
  return nearest.keyboard ? nearest.keyboard : current;
}

bool KeyboardOfTheMomentKnown(xcb_connection_t* connection, const xcb_key_press_event_t& key) {
  const Kept& kept = TheKept();
  if (kept.connection != connection) return true;
  const InForce* typedIn = InForceWhenTyped(kept.keyboards, key);
  return typedIn == nullptr || !typedIn->mayHoldALaterChange ||
         (kept.lastHandled && std::int32_t(*kept.lastHandled - typedIn->readBefore) > 0);
}

bool TypedBeforeTheKeymapChanged(xcb_connection_t* connection, const xcb_key_press_event_t& key) {
  const Kept& kept = TheKept();
  if (kept.connection != connection || kept.keyboards.empty() || !kept.keyboards.back().from) return false;
  return CameBefore(OrderOf(reinterpret_cast<const xcb_generic_event_t&>(key), key.time), *kept.keyboards.back().from);
}

void FollowXKeyboard(xcb_connection_t* connection) { CurrentXKeyboard(connection); }

}  // namespace tessel
