#pragma once
// Inside platform/ only: what a top-level window last showed, kept by the X server.

#include <cstdint>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>

#include "platform/internal/x_connection.h"

class QWidget;
class QWindow;

namespace tessel {

// Keeps a copy of what a top-level window last showed on the X server, as the
// window's own background: the server paints it, with no help from the program,
// wherever the window is uncovered (a menu or a box gone), mapped again (restored)
// or enlarged, the window's colour beyond the last drawing. So the window goes on
// showing what it drew while the program cannot repaint it: long work between two
// yields, or a yield, in which no handler of the program's runs. The copy is made on
// the server once the screens have caught up with a paint; nothing off X.
class LastFrame : public QObject {
 public:
  explicit LastFrame(QWidget& window);
  ~LastFrame() override;
  LastFrame(const LastFrame&) = delete;
  LastFrame& operator=(const LastFrame&) = delete;

  // Copies what the window shows now, when it was painted since the last copy.
  void Keep();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sets the kept frame as the background of the native window `id` of `size`,
  // making the pixmap anew when it is too small; false when the window cannot take
  // one (gone, or of a visual without colour masks).
  bool Attach(xcb_window_t id, QSize size);
  // The pixel value of the window's colour on its visual.
  std::uint32_t Pixel(const QColor& color) const;
  void FreePixmap();
  // Fills the pixmap with the colour but for the area `spared` at its top-left.
  void Fill(const QColor& color, const QSize& spared);
  // Forgets the ids made on a connection that went.
  void Forget();

  QWidget& window_;
  QPointer<QWindow> watched_;
  // The connection the ids below belong to.
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t nativeWindow_ = XCB_WINDOW_NONE;
  // A native window of a visual without colour masks: it keeps no frame.
  xcb_window_t refused_ = XCB_WINDOW_NONE;
  xcb_pixmap_t pixmap_ = XCB_PIXMAP_NONE;
  xcb_gcontext_t gc_ = 0;
  std::uint8_t depth_ = 0;
  QSize pixmapSize_;
  std::uint32_t redMask_ = 0, greenMask_ = 0, blueMask_ = 0;
  // Painted since the last copy.
  bool painted_ = true;
  // The size of the last copy, and the colour the pixmap holds beyond it.
  QSize kept_;
  QColor keptColor_;
};

// Keeps every window's last frame: called once the screens have caught up (the run
// loop about to wait, a yield's turn done, a window drawn at once).
void KeepLastFrames();

}  // namespace tessel
