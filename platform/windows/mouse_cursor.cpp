/*
 * Wraps Qt cursors in shared MouseCursor objects. The standard shapes are built on first request
 * and cached in one static set, so later calls return the same object. That set is emptied by a Qt
 * post routine as the application object goes away. Two magnifier shapes are painted by hand, and
 * FromPicture turns a picture into a cursor pixmap.
 */
#include "platform/windows/mouse_cursor.h"

#include <algorithm>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "platform/internal/mouse_cursor_impl.h"
#include "platform/internal/qt_bridge.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

std::shared_ptr<MouseCursor> Make(QCursor cursor) {
  return std::make_shared<MouseCursor>(std::make_unique<MouseCursorImpl>(std::move(cursor)));
}

// A magnifying glass, lens top left and handle towards the bottom right, with a
// plus or a minus in the lens. The hot spot is the lens's centre.
QCursor Magnifier(bool plus) {
  constexpr int kSize = 20;
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  // Starts fully clear, so only the lens and handle show.
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn first, so the lens painted next covers its inner end.
    p.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::white);
    // The white disc is painted first, then the black ring over it, giving a light lens with a
    // dark rim.
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
    // Antialiasing is turned off so the one-pixel bars of the plus and minus stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(5, 7, 5, 1, Qt::black);
    // The vertical bar crosses the horizontal one at (7,7), the hot spot below.
    if (plus) p.fillRect(7, 5, 1, 5, Qt::black);
  }
  return QCursor(QPixmap::fromImage(image), 7, 7);
}

// The standard cursors live as long as the Qt application object: a cursor holding a
// pixmap must go before it.
struct StandardCursors {
  std::shared_ptr<MouseCursor> pointer, handOpen, handClosed, larger, smaller;
};

StandardCursors& Standard() {
  static StandardCursors cursors;
  static bool cleanupRegistered = false;
  if (!cleanupRegistered && QCoreApplication::instance() != nullptr) {
    // The routine runs as the Qt application object is destroyed, releasing every cached pixmap
    // before it.
    qAddPostRoutine([] { Standard() = StandardCursors{}; });
    cleanupRegistered = true;
  }
  return cursors;
}

template <typename MakeCursor>
std::shared_ptr<MouseCursor> Cached(std::shared_ptr<MouseCursor> StandardCursors::*slot, MakeCursor make) {
  std::shared_ptr<MouseCursor>& cursor = Standard().*slot;
  // Made once per slot on first use, then shared by every later call.
  if (!cursor) cursor = Make(make());
  return cursor;
}

}  // namespace

MouseCursor::MouseCursor(std::unique_ptr<MouseCursorImpl> impl) : impl_(std::move(impl)) {}
MouseCursor::~MouseCursor() = default;

int MouseCursor::HotSpotX() const { return impl_->Cursor().hotSpot().x(); }
int MouseCursor::HotSpotY() const { return impl_->Cursor().hotSpot().y(); }

std::shared_ptr<MouseCursor> MouseCursor::StandardPointer() {
  return Cached(&StandardCursors::pointer, [] { return QCursor(Qt::ArrowCursor); });
}
std::shared_ptr<MouseCursor> MouseCursor::HandOpen() {
  return Cached(&StandardCursors::handOpen, [] { return QCursor(Qt::OpenHandCursor); });
}
std::shared_ptr<MouseCursor> MouseCursor::HandClosed() {
  return Cached(&StandardCursors::handClosed, [] { return QCursor(Qt::ClosedHandCursor); });
}
std::shared_ptr<MouseCursor> MouseCursor::MagnifyLarger() {
  return Cached(&StandardCursors::larger, [] { return Magnifier(true); });
}
std::shared_ptr<MouseCursor> MouseCursor::MagnifySmaller() {
  return Cached(&StandardCursors::smaller, [] { return Magnifier(false); });
}

std::shared_ptr<MouseCursor> MouseCursor::FromPicture(const Picture& picture, int hotX, int hotY) {
  // The copy gives the cursor its own pixels, independent of the picture's memory.
  const QImage image = WrapPremultiplied(picture).copy();
  // Keeps the hot spot inside the picture: hotX 40 on a 32-wide picture becomes 31, and -3 becomes
  // 0.
  hotX = std::clamp(hotX, 0, picture.Width() - 1);
  hotY = std::clamp(hotY, 0, picture.Height() - 1);
  return Make(QCursor(QPixmap::fromImage(image), hotX, hotY));
}

}  // namespace tessel
