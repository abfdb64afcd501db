#include "platform/internal/x_keyboard.h"

#include <string_view>
#include <vector>

#include <xkbcommon/xkbcommon-x11.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
// The XKB protocol's header names a member after a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include "platform/internal/immortal.h"
#include "platform/internal/x_connection.h"

namespace tessel {
namespace {

struct Kept {
  xcb_connection_t* connection = nullptr;
  std::shared_ptr<const XKeyboard> keyboard;
};

Kept& TheKept() {
  static Immortal<Kept> kept;
  return *kept;
}

// Forgets the keyboard read when the server reports that it changed.
class ChangeWatch : public QAbstractNativeEventFilter {
 public:
  static void InstallFor(xcb_connection_t* connection) {
    static ChangeWatch watch;
    static QPointer<QCoreApplication> watched;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    if (app != watched) {
      app->installNativeEventFilter(&watch);
      watched = app;
    }
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    watch.firstXkbEvent_ = xkb != nullptr && xkb->present ? xkb->first_event : -1;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (firstXkbEvent_ < 0 || type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if ((event.response_type & ~0x80) != firstXkbEvent_) return false;
    // All XKB events share one event code; the kind is in the byte after it.
    const auto& xkb = reinterpret_cast<const xcb_xkb_map_notify_event_t&>(event);
    if (xkb.xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkb.xkbType == XCB_XKB_MAP_NOTIFY) TheKept().keyboard.reset();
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
  // A Meta on Alt's keys is Alt; without a Meta of its own, the Super keys (else the
  // Hyper keys) are Meta, as most keyboards have no Meta key.
  if (keyboard.meta == keyboard.alt) keyboard.meta = 0;
  if (keyboard.meta == 0) keyboard.meta = super != 0 ? super : hyper;
  keyboard.superAsMeta = keyboard.meta != 0 && keyboard.meta == super;
  keyboard.hyperAsMeta = keyboard.meta != 0 && keyboard.meta == hyper;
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

}  // namespace

std::shared_ptr<const XKeyboard> CurrentXKeyboard(xcb_connection_t* connection) {
  Kept& kept = TheKept();
  if (kept.connection == connection && kept.keyboard) return kept.keyboard;
  // Watched before it is read, so that no change reported after the reading is missed.
  ChangeWatch::InstallFor(connection);
  kept = {connection, ReadKeyboard(connection)};
  return kept.keyboard;
}

}  // namespace tessel
