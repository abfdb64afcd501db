/*
 * Fakes keyboard and pointer input on the test's own X connection. The constructor looks up
 * XTEST's major opcode. Each press, release, button or motion is sent as a hand-built FakeInput
 * request through xcb_send_request. Sync waits for a round trip, so the server has handled every
 * earlier request.
 */
#include "window_manager/key_typist.h"

#include <sys/uio.h>

#include <array>
#include <cstdlib>
#include <vector>

#include <xcb/xcbext.h>

namespace tessel::testing {
namespace {

// XTEST's FakeInput request, 36 bytes.
struct FakeInput {
  std::uint8_t major = 0;
  // Minor opcode 2 is XTEST's FakeInput.
  std::uint8_t minor = 2;
  // Length counts 4-byte units: 9 × 4 = 36 bytes.
  std::uint16_t length = 9;
  std::uint8_t type = 0;
  std::uint8_t detail = 0;
  std::array<std::uint8_t, 2> pad0{};
  std::uint32_t time = 0;
  std::uint32_t root = 0;
  std::array<std::uint8_t, 8> pad1{};
  std::int16_t rootX = 0;
  std::int16_t rootY = 0;
  std::array<std::uint8_t, 7> pad2{};
  std::uint8_t device = 0;
};
static_assert(sizeof(FakeInput) == 36);

}  // namespace

// If the connection fails, or the server lacks XTEST, opcode_ stays 0 and Ready stays false.
KeyTypist::KeyTypist() : connection_(xcb_connect(nullptr, nullptr)) {
  if (xcb_connection_has_error(connection_) != 0) return;
  constexpr char kName[] = "XTEST";
  xcb_query_extension_reply_t* reply =
      xcb_query_extension_reply(connection_, xcb_query_extension(connection_, sizeof(kName) - 1, kName), nullptr);
  if (reply != nullptr && reply->present != 0) opcode_ = reply->major_opcode;
  std::free(reply);
}

KeyTypist::~KeyTypist() { xcb_disconnect(connection_); }

void KeyTypist::Fake(std::uint8_t type, std::uint8_t code, int x, int y) {
  if (!Ready()) return;
  FakeInput request;
  request.major = opcode_;
  request.type = type;
  request.detail = code;
  request.rootX = std::int16_t(x);
  request.rootY = std::int16_t(y);
  // xcb keeps the two entries before the request's own for its use.
  std::array<iovec, 3> parts{};
  parts[2] = {&request, sizeof(request)};
  // One iovec; no extension lookup, since the opcode is set in the request; void, so no reply is
  // expected.
  const xcb_protocol_request_t protocol{1, nullptr, opcode_, 1};
  xcb_send_request(connection_, XCB_REQUEST_RAW, &parts[2], &protocol);
}

void KeyTypist::Press(std::uint8_t code) { Fake(XCB_KEY_PRESS, code); }
void KeyTypist::Release(std::uint8_t code) { Fake(XCB_KEY_RELEASE, code); }
void KeyTypist::Button(std::uint8_t button, bool press) { Fake(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button); }
// Motion to an absolute place on the screen the pointer is on (detail 0, root none).
void KeyTypist::MoveTo(int x, int y) { Fake(XCB_MOTION_NOTIFY, 0, x, y); }

void KeyTypist::Chord(std::initializer_list<std::uint8_t> codes) {
  for (const std::uint8_t code : codes) Press(code);
  const std::vector<std::uint8_t> held(codes);
  // With {37, 38}, the keys go press 37, press 38, release 38, release 37, so the first key stays
  // held around the rest.
  for (auto code = held.rbegin(); code != held.rend(); ++code) Release(*code);
  Sync();
}

// The reply to GetInputFocus comes only after the server has processed every earlier request on
// this connection.
void KeyTypist::Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

}  // namespace tessel::testing
