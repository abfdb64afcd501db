/*
 * Wraps a QCheckBox. Its toggled signal, which Qt sends only when the checked state really
 * changes, raises Action, whether the change comes from a click or from SetValue.
 */
#include "platform/windows/check_box.h"

#include <QCheckBox>

#include "platform/internal/control_impl.h"

namespace tessel {
namespace {

QCheckBox* BoxOf(const Control& control) { return static_cast<QCheckBox*>(control.Impl().Widget()); }

}  // namespace

CheckBox::CheckBox(Window& window) : TextControl(window, std::make_unique<ControlImpl>(QtOwned<QCheckBox>::Make())) {
  QCheckBox* box = BoxOf(*this);
  // Tab focus only: a click does not take keyboard focus.
  box->setFocusPolicy(Qt::TabFocus);
  QObject::connect(box, &QCheckBox::toggled, box, [this] { Event_Action(); });
}

void CheckBox::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (QCheckBox* box = BoxOf(*this)) box->setText(QString::fromStdString(caption));
}

bool CheckBox::Value() const {
  const QCheckBox* box = BoxOf(*this);
  // Reads false once the widget is gone.
  return box != nullptr && box->isChecked();
}

void CheckBox::SetValue(bool checked) {
  if (QCheckBox* box = BoxOf(*this)) box->setChecked(checked);
}

void CheckBox::Event_Action() {
  if (Action) Action();
}

}  // namespace tessel
