/*
 * Draws a Separator as a plain one-pixel QFrame line, switching between a horizontal and a
 * vertical line whenever the control's size changes.
 */
#include "platform/windows/separator.h"

#include <QFrame>

#include "platform/internal/control_impl.h"

namespace tessel {

Separator::Separator(Window& window) : Control(window, std::make_unique<ControlImpl>(QtOwned<QFrame>::Make())) {
  auto* frame = static_cast<QFrame*>(Impl().Widget());
  frame->setFrameShadow(QFrame::Plain);
  frame->setLineWidth(1);
  // The first shape is chosen from the starting size.
  SizeChanged();
}

void Separator::SizeChanged() {
  if (auto* frame = static_cast<QFrame*>(Impl().Widget()))
    frame->setFrameShape(Horizontal() ? QFrame::HLine : QFrame::VLine);
}

}  // namespace tessel
