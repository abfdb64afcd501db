#pragma once
// Inside platform/ only: what a top-level window last showed, kept by the X server.

#include <cstdint>

#include <QColor>
#include <QObject>
#include <QRegion>
#include <QSize>

#include "platform/internal/x_connection.h"

class QImage;
class QWidget;

namespace tessel {

// Keeps a copy of what a top-level window shows on the X server, as the window's own
// background: the server paints it, with no help from the program, wherever the
// window is uncovered (a menu or a box gone), mapped again (restored) or enlarged,
// the window's colour beyond it. So the window goes on showing what it drew while
// the program cannot repaint it: long work between two yields, or a yield, in which
// no handler of the program's runs.
//
// The copy is written from Qt's backing store, which holds the whole window as drawn,
// covered parts included, and only where the window was repainted since the last
// copy. It is brought up to date as the window's repaints go out to the screen (the
// window calls Keep then), before any event that may begin work is delivered, once
// the screens have caught up as the run loop is about to wait, after a yield's turn
// and after a window drawn at once: never in the middle of a repaint. Nothing off X.
//
// A widget moved without a change of size Qt moves on the server, in its own pixmap,
// repainting nothing: the backing store's image keeps what was there before until
// that area is painted again (a paint begun there takes the image as it is). So a
// widget moved is repainted whole at its new place, and the frame follows the
// repaint (a scroll area moves the widget it shows). A widget that scrolls its own
// pixels (QWidget::scroll of an item or text view) is not followed: no window of the
// program's holds one. Native child windows take their parent's background, so the
// frame shows through them too (native_children).
//
// The pixmap follows the window's size (twice it, for room to grow), never larger than
// the screen, and is made anew, smaller, only once the window is far smaller and no
// work is under way. Its pixels are the server's own layout, copied as they are from a
// backing store already in it (a 16- or 30-bit display), else converted as Qt does.
class LastFrame : public QObject {
 public:
  explicit LastFrame(QWidget& window);
  ~LastFrame() override;
  LastFrame(const LastFrame&) = delete;
  LastFrame& operator=(const LastFrame&) = delete;

  // Writes what was repainted since the last copy into it. With `idle` (no work under
  // way), a pixmap far larger than the window needs is let go for a smaller one.
  void Keep(bool idle = false);
  // Something was repainted since the last copy, or native children were made in a
  // window that keeps a frame.
  bool Behind() const { return !repainted_.isEmpty() || (nativeChildrenMade_ && pixmap_ != XCB_PIXMAP_NONE); }
  // The top-level widget whose frame this keeps.
  const QWidget& Window() const { return window_; }
  // The kept pixmap, its size (empty without one) and its graphics context, for the
  // tests.
  xcb_pixmap_t Pixmap() const { return pixmap_; }
  QSize PixmapSize() const { return pixmapSize_; }
  xcb_gcontext_t Gc() const { return gc_; }
  // The widget `painted` (the window or one inside it) was painted in `area`, in its
  // own coordinates.
  void Repainted(const QWidget& painted, const QRegion& area);
  // A widget inside the window was given a native window of its own.
  void NativeChildMade() { nativeChildrenMade_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pixel layout of a pixmap of the window's depth, as the server takes images.
  struct PixelFormat {
    std::uint8_t depth = 0;
    int bitsPerPixel = 0;
    int scanlinePad = 32;
    bool mostSignificantFirst = false;
    std::uint32_t red = 0, green = 0, blue = 0;
  };

  // Makes a pixmap for the native window `id`, of which the screen shows `shown`, with
  // room to grow no larger than `largest` (the screen's), filled with `color`; false
  // when the window cannot take one (gone, of a visual without colour masks) or the
  // server refused it.
  bool Attach(xcb_window_t id, QSize shown, QSize largest, const QColor& color);
  // Leaves the window without a kept frame and lets the pixmap go.
  void Release();
  void FreePixmap();
  // The window shows the server's default (nothing) where it is uncovered.
  void ClearBackground();
  // The pixel value of a colour on the window's visual.
  std::uint32_t Pixel(QRgb color) const;
  // Fills with the colour what no copy has drawn into the pixmap.
  void Fill(const QColor& color);
  // Writes the area of the window (device pixels) into the pixmap from `source`, the
  // backing store's image; from the window on the server when there is none.
  void Write(const QRegion& area, const QImage* source);
  void Put(const QImage& source, const QRect& rect);
  // Forgets the ids made on a connection that went.
  void Forget();

  QWidget& window_;
  // The connection the ids below belong to.
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t nativeWindow_ = XCB_WINDOW_NONE;
  // A native window of a visual without colour masks: it keeps no frame.
  xcb_window_t unsuitable_ = XCB_WINDOW_NONE;
  xcb_pixmap_t pixmap_ = XCB_PIXMAP_NONE;
  xcb_gcontext_t gc_ = 0;
  PixelFormat format_;
  QSize pixmapSize_;
  // The smallest size the server refused a pixmap of since it last made one that
  // large: no size that large is asked for again.
  QSize refused_;
  // Repainted since the last copy, in the window's coordinates.
  QRegion repainted_;
  // Native child windows may not show the frame yet.
  bool nativeChildrenMade_ = false;
  // What copies have drawn into the pixmap since it was made (device pixels), and the
  // colour it holds elsewhere. A window made smaller and restored shows its drawing
  // again from there; only what was never drawn shows the colour.
  QRegion drawn_;
  QColor fillColor_;
};

// Keeps every window's last frame; `idle` as for LastFrame::Keep.
void KeepLastFrames(bool idle = false);

// The frame a top-level widget keeps; null for a widget that keeps none.
const LastFrame* KeptFrameOf(const QWidget& window);

// Pixels written into kept frames since the program started, for measuring.
std::uint64_t PixelsWrittenIntoKeptFrames();

// Pixmaps asked of the X server for kept frames since the program started, made or
// refused, for measuring.
std::uint64_t PixmapsAskedForKeptFrames();

// For as long as it lives, a handler of the program's draws inside a repaint (which
// it may yield from): the windows are half drawn, and no frame is kept meanwhile.
class DrawingInsideARepaint {
 public:
  DrawingInsideARepaint();
  ~DrawingInsideARepaint();
  DrawingInsideARepaint(const DrawingInsideARepaint&) = delete;
  DrawingInsideARepaint& operator=(const DrawingInsideARepaint&) = delete;
};

}  // namespace tessel
