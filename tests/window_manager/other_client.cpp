/*
 * Gives the tests a second X client, on its own xcb connection to DISPLAY, that acts on windows,
 * reads the screen and takes server memory. Most requests that change something are followed by
 * Sync, so the server has carried them out before the method returns; SendKey and SendButton are
 * not, and go at the next flush or sync. Screen reads raw values through Pixels, then widens each
 * channel with the root visual's masks. Hog, Refuses and ReleaseHog all make pixmaps through
 * MakePixmap's checked request, and hog_ keeps the hogged ones until ReleaseHog, which the
 * destructor also calls.
 */
#include "window_manager/other_client.h"

#include <xcb/xcb.h>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessel::testing {
namespace {

// xcb hands replies back malloc'd for the caller to free; a null reply (a failed request) becomes
// an empty pointer that the callers test.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Take(Reply* reply) {
  return {reply, &std::free};
}

// Every method works on the setup's first screen and its root window.
xcb_screen_t* FirstScreen(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// Searches each allowed depth's visuals for the root visual's entry, because Screen needs its
// colour masks; nullptr when none matches.
const xcb_visualtype_t* RootVisual(xcb_connection_t* connection) {
  const xcb_screen_t* screen = FirstScreen(connection);
  for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem > 0; xcb_depth_next(&depth))
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0; xcb_visualtype_next(&visual))
      if (visual.data->visual_id == screen->root_visual) return visual.data;
  return nullptr;
}

// The channel of a pixel under its mask, in 8 bits: its high bits, or, when it has
// fewer, those repeated.
int Channel8(std::uint32_t pixel, std::uint32_t mask) {
  // Example, a 16-bit red mask 0xF800 and pixel 0xF800: bits 5, value 31; shift 3 gives 248, shift
  // -2 ORs in 7, giving 255. With 10 bits only the shift -2 step runs, keeping the high 8 bits.
  const int bits = std::popcount(mask);
  // An empty mask returns before countr_zero would give 32, a shift as wide as the type.
  if (bits == 0) return 0;
  const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  std::uint32_t wide = 0;
  for (int shift = 8 - bits; shift > -bits; shift -= bits) wide |= shift >= 0 ? value << shift : value >> -shift;
  return int(wide & 0xFF);
}

template <std::size_t N>
xcb_atom_t Atom(xcb_connection_t* connection, const char (&name)[N]) {
  // N - 1 leaves out the array's terminating null; only_if_exists 0 lets the server create the
  // atom if it has none.
  const auto reply = Take(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, N - 1, name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

// With a null display name xcb reads DISPLAY; it returns a connection object even on failure,
// which Connected reports.
OtherClient::OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {}

OtherClient::~OtherClient() {
  // The hogged pixmaps are freed and synced before the connection closes.
  ReleaseHog();
  xcb_disconnect(connection_);
}

bool OtherClient::Connected() const { return xcb_connection_has_error(connection_) == 0; }

void OtherClient::Sync() {
  // The server handles one client's requests in order, so the GetInputFocus reply arrives only
  // after everything sent before it.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

bool OtherClient::WindowManaged() {
  // A window manager names its check window in this root property; with none the reply has a
  // zero-length value.
  const xcb_atom_t check = Atom(connection_, "_NET_SUPPORTING_WM_CHECK");
  const auto property = Take(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, FirstScreen(connection_)->root, check, XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  return property && xcb_get_property_value_length(property.get()) > 0;
}

QRect OtherClient::Geometry(std::uint32_t window) {
  const xcb_window_t root = FirstScreen(connection_)->root;
  // GetGeometry's position is relative to the parent, which may be a manager's frame, so the
  // origin comes from translating (0, 0) to the root.
  const auto size = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  const auto place = Take(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root, 0, 0), nullptr));
  // Either reply missing, for instance for a destroyed window, gives an empty rect.
  if (!size || !place) return {};
  return {place->dst_x, place->dst_y, size->width, size->height};
}

bool OtherClient::Viewable(std::uint32_t window) {
  const auto attributes =
      Take(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<std::uint32_t> OtherClient::Pixels(const QRect& area) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_screen_t* screen = FirstScreen(connection_);
  // GetImage on the root fails with a Match error for a rectangle outside it, so the area is
  // clipped first.
  const QRect shown = area & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  if (shown.isEmpty()) return {};
  const auto image = Take(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(shown.x()),
                    std::int16_t(shown.y()), std::uint16_t(shown.width()), std::uint16_t(shown.height()), ~0u),
      nullptr));
  if (!image) return {};
  // The test servers' screens take two or four bytes a pixel, rows padded to 32 bits.
  const int bytes = image->depth > 16 ? 4 : 2;
  // Example: width 3 at 2 bytes is 6 bytes, padded to 8.
  const std::size_t rowBytes = (std::size_t(shown.width()) * bytes + 3) / 4 * 4;
  // A reply shorter than the rows computed gives no pixels instead of reading past its end.
  if (std::size_t(xcb_get_image_data_length(image.get())) < rowBytes * shown.height()) return {};
  const bool msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  const std::uint8_t* data = xcb_get_image_data(image.get());
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(shown.width()) * shown.height());
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const std::uint8_t* at = data + rowBytes * y + std::size_t(x) * bytes;
      std::uint32_t pixel = 0;
      // Bytes are joined in the server's image byte order: MSB first, the first of four bytes
      // lands at bit 24.
      for (int b = 0; b < bytes; ++b) pixel |= std::uint32_t(at[b]) << (8 * (msbFirst ? bytes - 1 - b : b));
      pixels.push_back(pixel);
    }
  return pixels;
}

QImage OtherClient::Screen(const QRect& area) {
  const xcb_screen_t* screen = FirstScreen(connection_);
  const QRect shown = area & QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  const xcb_visualtype_t* visual = RootVisual(connection_);
  const std::vector<std::uint32_t> pixels = Pixels(shown);
  // Clipped as Pixels clips it, so the vector holds shown.width() by shown.height() values,
  // indexed y * width + x.
  if (visual == nullptr || pixels.empty()) return {};
  QImage result(shown.size(), QImage::Format_RGB32);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const std::uint32_t pixel = pixels[std::size_t(y) * shown.width() + x];
      result.setPixel(x, y,
                      qRgb(Channel8(pixel, visual->red_mask), Channel8(pixel, visual->green_mask),
                           Channel8(pixel, visual->blue_mask)));
    }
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
  // Synced so the window has been mapped when its id is returned.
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

void OtherClient::Place(std::uint32_t window, const QRect& area) {
  const std::uint32_t values[] = {std::uint32_t(area.x()), std::uint32_t(area.y()), std::uint32_t(area.width()),
                                  std::uint32_t(area.height())};
  xcb_configure_window(connection_, window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  Sync();
}

void OtherClient::Focus(std::uint32_t window) {
  // A window of 0 focuses the root; revert-to PointerRoot decides where focus goes if the window
  // becomes unviewable.
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window != 0 ? window : FirstScreen(connection_)->root,
                      XCB_CURRENT_TIME);
  Sync();
}

void OtherClient::Minimise(std::uint32_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection_, "WM_CHANGE_STATE");
  message.data.data32[0] = 3;  // IconicState
  // A manager selects SubstructureRedirect on the root, so sending there with that mask reaches
  // it.
  xcb_send_event(connection_, 0, FirstScreen(connection_)->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  Sync();
}

void OtherClient::SendKey(std::uint32_t window, std::uint8_t code, bool press, std::uint16_t state) {
  xcb_key_press_event_t key{};
  key.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
  key.detail = code;
  key.time = XCB_CURRENT_TIME;
  key.root = FirstScreen(connection_)->root;
  key.event = window;
  key.child = XCB_WINDOW_NONE;
  key.root_x = key.root_y = key.event_x = key.event_y = 1;
  key.state = state;
  key.same_screen = 1;
  // Only clients that select key events on the window receive it.
  xcb_send_event(connection_, 1, window, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                 reinterpret_cast<const char*>(&key));
}

void OtherClient::SendButton(std::uint32_t window, int x, int y, bool press) {
  xcb_button_press_event_t button{};
  button.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
  button.detail = 1;
  button.time = XCB_CURRENT_TIME;
  button.root = FirstScreen(connection_)->root;
  button.event = window;
  button.child = XCB_WINDOW_NONE;
  button.root_x = button.event_x = std::int16_t(x);
  button.root_y = button.event_y = std::int16_t(y);
  // State is the one just before the event, so a release carries button 1 as held.
  button.state = press ? 0 : XCB_BUTTON_MASK_1;
  button.same_screen = 1;
  xcb_send_event(connection_, 1, window, press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                 reinterpret_cast<const char*>(&button));
}

std::uint32_t OtherClient::MakePixmap(int width, int height) {
  const xcb_screen_t* screen = FirstScreen(connection_);
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  // A checked request waited on reports a refusal such as BadAlloc as an error reply, which is
  // then freed.
  const auto refusal = Take(
      xcb_request_check(connection_, xcb_create_pixmap_checked(connection_, screen->root_depth, pixmap, screen->root,
                                                               std::uint16_t(width), std::uint16_t(height))));
  return refusal ? 0 : pixmap;
}

bool OtherClient::Hog(std::size_t left) {
  // The bytes to leave put by in one pixmap (at 32 bits a pixel), then pieces of 64 MB
  // while the server makes them, each refusal halving them, down to 64 KB; then what
  // was put by let go. The limit is on the server's address space: a pixmap made holds
  // its memory, drawn into or not.
  constexpr int kWidth = 4096;
  const std::size_t row = std::size_t(kWidth) * 4;
  // Example: left of 100 MB is 104857600 bytes over rows of 16384 bytes, 6400 rows, rounded up.
  const std::uint32_t putBy = MakePixmap(kWidth, int((left + row - 1) / row));
  if (putBy == 0) return false;
  // Each 64 MB pixmap made is kept and tried again at the same size; each refusal halves the
  // height, and the loop ends after 4 rows is refused.
  for (int height = 4096; height >= 4;) {
    if (const std::uint32_t pixmap = MakePixmap(kWidth, height); pixmap != 0)
      hog_.push_back(pixmap);
    else
      height /= 2;
  }
  // Freeing the reserve gives back about `left` bytes once everything else is taken.
  xcb_free_pixmap(connection_, putBy);
  Sync();
  return true;
}

bool OtherClient::Refuses(QSize size) {
  const std::uint32_t probe = MakePixmap(size.width(), size.height());
  if (probe == 0) return true;
  // The probe is freed at once so it holds no memory.
  xcb_free_pixmap(connection_, probe);
  Sync();
  return false;
}

void OtherClient::ReleaseHog() {
  // Nothing held means there is nothing to free and no round trip.
  if (hog_.empty()) return;
  for (const std::uint32_t pixmap : hog_) xcb_free_pixmap(connection_, pixmap);
  hog_.clear();
  Sync();
}

}  // namespace tessel::testing
