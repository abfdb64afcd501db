/*
 * Reads back, through the window's Qt widget, what a window asked of the window system: whether it
 * stays over an owner, which frame buttons its flags ask for, and the pixels of a control as last
 * painted into its window's backing store. Nothing here paints or changes the window.
 */
#include "window_checks.h"

#include <QBackingStore>
#include <QWidget>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/picture.h"
#include "platform/windows/control.h"
#include "platform/windows/window.h"

namespace tessel::testing {

bool KeptOver(Window& window, Window& owner) {
  const QWidget* widget = window.Impl().Widget();
  const QWindow* handle = widget->windowHandle();
  const Qt::WindowType type = widget->windowType();
  // Only these types count. A plain window whose transient parent is set still returns false.
  const bool ownable = type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
  return ownable && handle != nullptr && handle->transientParent() == owner.Impl().Widget()->windowHandle();
}

FrameButtons FrameButtonsOf(Window& window) {
  const Qt::WindowFlags flags = window.Impl().Widget()->windowFlags();
  return {flags.testFlag(Qt::WindowCloseButtonHint), flags.testFlag(Qt::WindowMinimizeButtonHint),
          flags.testFlag(Qt::WindowMaximizeButtonHint)};
}

std::shared_ptr<Picture> OnTheScreen(Control& control) {
  QWidget* widget = control.Impl().Widget();
  QBackingStore* store = widget->window()->backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  // Only a backing store that paints into a QImage can be read. Any other, or none, gives null.
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  const QImage& painted = *static_cast<const QImage*>(device);
  // The control's offset in its top-level window. For a 30 by 15 control at (10, 20), the store
  // must be at least 40 by 35, or null is returned.
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  auto shown = Picture::New(widget->width(), widget->height());
  if (!shown || painted.width() < at.x() + shown->Width() || painted.height() < at.y() + shown->Height())
    return nullptr;
  for (int y = 0; y < shown->Height(); ++y)
    for (int x = 0; x < shown->Width(); ++x) {
      const QRgb pixel = painted.pixel(at.x() + x, at.y() + y);
      // Alpha is dropped; only red, green and blue are copied.
      shown->SetPixel(x, y, Color(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    }
  return shown;
}

}  // namespace tessel::testing
