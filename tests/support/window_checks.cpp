#include "window_checks.h"

#include <QWidget>
#include <QWindow>

#include "platform/internal/window_impl.h"
#include "platform/windows/window.h"

namespace tessel::testing {

bool KeptOver(Window& window, Window& owner) {
  const QWidget* widget = window.Impl().Widget();
  const QWindow* handle = widget->windowHandle();
  const Qt::WindowType type = widget->windowType();
  const bool ownable = type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
  return ownable && handle != nullptr && handle->transientParent() == owner.Impl().Widget()->windowHandle();
}

FrameButtons FrameButtonsOf(Window& window) {
  const Qt::WindowFlags flags = window.Impl().Widget()->windowFlags();
  return {flags.testFlag(Qt::WindowCloseButtonHint), flags.testFlag(Qt::WindowMinimizeButtonHint),
          flags.testFlag(Qt::WindowMaximizeButtonHint)};
}

}  // namespace tessel::testing
