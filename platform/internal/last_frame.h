#pragma once
// Inside platform/ only: what a top-level window last showed, kept by the X server.

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QObject>
#include <QRegion>
#include <QSize>

#include "platform/internal/frame_curtains.h"
#include "platform/internal/frame_geometry.h"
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
// What the window shows where the server paints it:
// - its last drawing, where a copy wrote it since the pixmap was made, and unless the
//   program has laid the window out smaller since (then only within that size): a
//   window shrunk and restored by work that goes on shows its whole drawing again;
// - its colour everywhere else, the curtains (FrameCurtains) in it beyond the pixmap,
//   so a window enlarged while the program cannot follow is never a tile of itself;
// - for a window larger than its pixmap (larger than the screens it is on), the part
//   the screens show, each pixel where the server's tiling puts it;
// - its colour alone while the server refuses a pixmap (short of memory).
// How large the pixmap is, frame_geometry says (PixmapSizeFor): room for the window
// to grow, within the screens it is on. Its pixels are the server's own layout,
// copied as they are from a backing store already in it (a 16- or 30-bit display),
// else converted as Qt does.
class LastFrame : public QObject {
 public:
  explicit LastFrame(QWidget& window);
  ~LastFrame() override;
  LastFrame(const LastFrame&) = delete;
  LastFrame& operator=(const LastFrame&) = delete;

  // Brings the frame up to date: what was repainted since the last copy is written
  // into it. With SpareRoom::kMayGo (no work under way), a pixmap far larger than the
  // window needs is let go for a smaller one.
  void Keep(SpareRoom room = SpareRoom::kKept);
  // Something happened since the frame was last kept that Keep has to bring into it.
  bool OutOfDate() const {
    return !repainted_.isEmpty() || laidOut_.has_value() || (childrenUnreached_ && pixmap_ != XCB_PIXMAP_NONE);
  }
  // The top-level widget whose frame this keeps.
  const QWidget& Window() const { return window_; }
  // The kept pixmap, its size (empty without one), its graphics context and the
  // curtains beyond it, for the tests.
  xcb_pixmap_t Pixmap() const { return pixmap_; }
  QSize PixmapSize() const { return pixmapSize_; }
  xcb_gcontext_t Gc() const { return gc_; }
  std::vector<xcb_window_t> Curtains() const { return curtains_.Windows(); }
  // The widget `painted` (the window or one inside it) was painted in `area`, in its
  // own coordinates.
  void Repainted(const QWidget& painted, const QRegion& area);
  // The program has laid the window out at `size` (its own pixels): what it drew
  // beyond is not what it shows any more.
  void LaidOut(QSize size) { laidOut_ = size; }
  // A widget inside the window was given a native window of its own.
  void NativeChildMade() { childrenUnreached_ = true; }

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
  // The window as it stands now, in device pixels.
  struct Standing;
  // What the window's X background is.
  enum class Background { kNone, kFrame, kColourAlone };

  std::optional<Standing> StandingNow() const;
  // Follows the connection and the native window `id`, reading how its pixels are laid
  // out the first time; false when it keeps no frame (of a visual without colour
  // masks, or gone).
  bool OnWindow(xcb_window_t id);
  bool ReadFormat(xcb_window_t id);
  // Makes a pixmap of `size`, all of it `color`; false when the server refused it.
  bool MakePixmap(QSize size, const QColor& color);
  // Brings into the pixmap, and onto the window, what it shows now: `area` of the
  // window (device pixels) written anew, the window's colour where it never drew.
  void Show(const Standing& now, QRegion area, bool made, std::optional<QSize> laidOut);
  // No copy can be kept: the window shows its colour alone where it is uncovered.
  void ShowTheColourAlone(const QColor& color);
  // Leaves the window without a kept frame and lets the pixmap go.
  void Release();
  // The native window went or is let go of: nothing of it is kept.
  void LetGoOfTheNativeWindow(bool stillTheWindows);
  void FreePixmap();
  // The window shows the server's default (nothing) where it is uncovered.
  void ClearBackground();
  // The native window the frame was kept on is still the window's own.
  bool StillTheWindows() const;
  // The pixel value of a colour on the window's visual.
  std::uint32_t Pixel(QRgb color) const;
  // Fills the part of the pixmap with the colour.
  void Fill(const QRegion& area, const QColor& color);
  // Writes the area of the window (device pixels) into the pixmap, each pixel where
  // the server's tiling shows it, from `source`, the backing store's image; from the
  // window on the server when there is none.
  void Write(const QRegion& area, const QImage* source);
  // Puts the window's pixels in `rect` at `at` in the pixmap.
  void Put(const QImage& source, const QRect& rect, QPoint at);
  // Forgets the ids made on a connection that went.
  void Forget();

  QWidget& window_;
  // The connection the ids below belong to.
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t nativeWindow_ = XCB_WINDOW_NONE;
  // The native window keeps a frame (a visual with colour masks), and its layout.
  bool suitable_ = false;
  PixelFormat format_;
  Background background_ = Background::kNone;
  xcb_pixmap_t pixmap_ = XCB_PIXMAP_NONE;
  xcb_gcontext_t gc_ = 0;
  QSize pixmapSize_;
  // The smallest size the server refused a pixmap of since it last made one that
  // large: no size that large is asked for again.
  QSize refused_;
  FrameCurtains curtains_;
  // Repainted since the last copy, in the window's coordinates.
  QRegion repainted_;
  // The size the program laid the window out at since the frame was last kept.
  std::optional<QSize> laidOut_;
  // Native child windows made since they were last given the frame to show.
  bool childrenUnreached_ = false;
  // What copies have drawn into the pixmap since it was made (the pixmap's pixels),
  // and the colour it holds elsewhere. A window made smaller and restored by work
  // shows its drawing again from there; only what was never drawn shows the colour.
  QRegion drawn_;
  QColor fillColor_;
  // The window's pixels the pixmap holds at their places, while some are wrapped (the
  // window larger than the pixmap): the part the screens showed.
  QRegion held_;
  bool wrapped_ = false;
};

// Keeps every window's last frame; `room` as for LastFrame::Keep.
void KeepLastFrames(SpareRoom room = SpareRoom::kKept);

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
