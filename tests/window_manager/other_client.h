#pragma once
// Another client of the X server the tests' windows are on, as the user's other
// programs and the window manager are: it acts on the program's windows and reads
// the screen back without the program's run loop turning.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

struct xcb_connection_t;

namespace tessel::testing {

class OtherClient {
 public:
  // Connects to the display in DISPLAY.
  OtherClient();
  ~OtherClient();
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;
  bool Connected() const;
  // A window manager has taken the screen.
  bool WindowManaged();

  // Where the window is on the screen now, as the server has it.
  QRect Geometry(std::uint32_t window);
  bool Viewable(std::uint32_t window);
  // The screen's pixels in the area (within the screen), as RGB32: each channel's
  // high 8 bits, or, for fewer, widened as Qt widens them.
  QImage Screen(const QRect& area);
  // The screen's pixel values in the area (within the screen), as the server keeps
  // them, row by row; empty when it could not be read.
  std::vector<std::uint32_t> Pixels(const QRect& area);

  // A window of this client's own over the area, of one colour, shown; its id.
  std::uint32_t Cover(const QRect& area, QRgb color);
  void Destroy(std::uint32_t window);
  // What a window manager or the user's tools ask of the window.
  void Map(std::uint32_t window);
  void Unmap(std::uint32_t window);
  void Resize(std::uint32_t window, int width, int height);
  // Places the window at the area of the screen, which may lie partly off it.
  void Place(std::uint32_t window, const QRect& area);
  // Gives the window the keyboard, as a window manager or another program may; the
  // screen's root window when none is given (its keys go to the window under the pointer).
  void Focus(std::uint32_t window = 0);
  // Asks the window manager to minimise the window (ICCCM's iconic state).
  void Minimise(std::uint32_t window);
  // Sends the window a key event of this client's making, as xdotool's --window sends
  // one (XSendEvent, at no time of its own: the server stamps it with the receiving
  // client's last sequence number). Goes when the client flushes, or syncs.
  void SendKey(std::uint32_t window, std::uint8_t code, bool press, std::uint16_t state = 0);
  // Sends the window a press or release of the main button at (x, y) in the window, of
  // this client's making, as xdotool's --window sends one (XSendEvent, at no time of
  // its own).
  void SendButton(std::uint32_t window, int x, int y, bool press);
  // Waits until the server has done all that was asked.
  void Sync();

  // Takes the memory of a server short of it (one run under an address-space limit)
  // in pixmaps of this client's, as another program may, all but about `left` bytes:
  // the largest pieces it makes first, then smaller ones. False when it could not.
  bool Hog(std::size_t left);
  // The server refuses a pixmap of the screen's depth of that size now.
  bool Refuses(QSize size);
  // Lets the memory taken go.
  void ReleaseHog();

 private:
  // A pixmap of the screen's depth, made at once; 0 when the server refused it.
  std::uint32_t MakePixmap(int width, int height);

  xcb_connection_t* connection_;
  std::vector<std::uint32_t> hog_;
};

}  // namespace tessel::testing
