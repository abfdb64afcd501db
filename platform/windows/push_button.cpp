/*
 * Wraps a QPushButton: the caption and default flag are kept in members and copied to the widget,
 * and both a real click and Push reach Event_Action, which calls the Action member when it is set.
 */
#include "platform/windows/push_button.h"

#include <QPushButton>

#include "platform/internal/control_impl.h"

namespace tessel {
namespace {

QPushButton* ButtonOf(Control& control) { return static_cast<QPushButton*>(control.Impl().Widget()); }

}  // namespace

PushButton::PushButton(Window& window)
    : TextControl(window, std::make_unique<ControlImpl>(QtOwned<QPushButton>::Make())) {
  QPushButton* button = ButtonOf(*this);
  // Tab focus only: a click on the button does not take the keyboard focus.
  button->setFocusPolicy(Qt::TabFocus);
  QObject::connect(button, &QPushButton::clicked, button, [this] { Event_Action(); });
}

std::string PushButton::Caption() const { return caption_; }
void PushButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (QPushButton* button = ButtonOf(*this)) button->setText(QString::fromStdString(caption));
}

void PushButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  if (QPushButton* button = ButtonOf(*this)) button->setDefault(isDefault);
}

void PushButton::Push() {
  if (Enabled()) Event_Action();
}

void PushButton::Event_Action() {
  if (Action) Action();
}

}  // namespace tessel
