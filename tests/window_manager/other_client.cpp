#include "window_manager/other_client.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessel::testing {
namespace {

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Take(Reply* reply) {
  return {reply, &std::free};
}

xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

template <std::size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N]) {
  const auto reply = Take(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

OtherClient::OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}

OtherClient::~OtherClient() { xcb_disconnect(connection_); }

bool OtherClient::Connected() const { return xcb_connection_has_error(connection_) == 0; }

void OtherClient::Sync() {
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

bool OtherClient::WindowManaged() {
  const xcb_atom_t check = Atom(connection_, "_NET_SUPPORTING_WM_CHECK");
  const auto property = Take(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, FirstScreen(connection_)->root, check, XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  return property && xcb_get_property_value_length(property.get()) > 0;
}

QRect OtherClient::Geometry(std::uint32_t window) {
  const xcb_window_t root = FirstScreen(connection_)->root;
  const auto size = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  const auto place = Take(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root, 0, 0), nullptr));
  if (!size || !place) return {};
  return {place->dst_x, place->dst_y, size->width, size->height};
}

bool OtherClient::Viewable(std::uint32_t window) {
  const auto attributes =
      Take(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QImage OtherClient::Screen(const QRect& area) {
  const xcb_screen_t* screen = FirstScreen(connection_);
  const QRect shown = area & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  if (shown.isEmpty()) return {};
  const auto image = Take(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(shown.x()),
                    std::int16_t(shown.y()), std::uint16_t(shown.width()), std::uint16_t(shown.height()), ~0u),
      nullptr));
  // The test servers' screens are 24 bits deep, four bytes a pixel, 0x00RRGGBB.
  const std::size_t rowBytes = std::size_t(shown.width()) * 4;
  if (!image || image->depth != 24 || std::size_t(xcb_get_image_data_length(image.get())) < rowBytes * shown.height())
    return {};
  QImage result(shown.size(), QImage::Format_RGB32);
  const std::uint8_t* data = xcb_get_image_data(image.get());
  for (int y = 0; y < shown.height(); ++y) std::memcpy(result.scanLine(y), data + rowBytes * y, rowBytes);
  return result;
}

std::uint32_t OtherClient::Cover(const QRect& area, QRgb color) {
  const xcb_screen_t* screen = FirstScreen(connection_);
  const xcb_window_t window = xcb_generate_id(connection_);
  // In the order of their mask bits: background pixel, override-redirect.
  const std::uint32_t values[] = {color & 0xFFFFFF, 1};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(area.x()),
                    std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                    values);
  xcb_map_window(connection_, window);
  Sync();
  return window;
}

void OtherClient::Destroy(std::uint32_t window) {
  xcb_destroy_window(connection_, window);
  Sync();
}

void OtherClient::Map(std::uint32_t window) {
  xcb_map_window(connection_, window);
  Sync();
}

void OtherClient::Unmap(std::uint32_t window) {
  xcb_unmap_window(connection_, window);
  Sync();
}

void OtherClient::Resize(std::uint32_t window, int width, int height) {
  const std::uint32_t values[] = {std::uint32_t(width), std::uint32_t(height)};
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  Sync();
}

void OtherClient::Minimise(std::uint32_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection_, "WM_CHANGE_STATE");
  message.data.data32[0] = 3;  // IconicState
  xcb_send_event(connection_, 0, FirstScreen(connection_)->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  Sync();
}

}  // namespace tessel::testing
