/*
 * Wraps a QGroupBox, keeping the caption both in the object and as the frame's title.
 */
#include "platform/windows/group_box.h"

#include <QGroupBox>

#include "platform/internal/control_impl.h"

namespace tessel {

GroupBox::GroupBox(Window& window) : TextControl(window, std::make_unique<ControlImpl>(QtOwned<QGroupBox>::Make())) {}

void GroupBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (auto* box = static_cast<QGroupBox*>(Impl().Widget())) box->setTitle(QString::fromStdString(caption));
}

}  // namespace tessel
