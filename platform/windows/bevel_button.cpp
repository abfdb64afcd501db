/*
 * Backs a BevelButton with a checkable QToolButton whose checked state is the button's value. A
 * click first reaches nextCheckState, which takes the new state from ValueAfterClick by the
 * button's kind, then clicked, which raises Action; Push does the same by hand for an enabled
 * button. The caption and whether an icon is set decide if text, icon or both show.
 */
#include "platform/windows/bevel_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "platform/internal/control_impl.h"
#include "platform/internal/qt_bridge.h"
#include "platform/pictures/picture.h"

namespace tessel {

// Its checked state is the button's Value; a click sets it by the button's kind.
class BevelButtonWidget : public QToolButton {
 public:
  explicit BevelButtonWidget(BevelButton* owner) : owner_(owner) {
    setCheckable(true);
    // No focus, so a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] {
      if (owner_ != nullptr) owner_->Event_Action();
    });
  }
  void Detach() { owner_ = nullptr; }

 protected:
  // Replaces Qt's own flip of the state; once the owner is gone a click leaves the state as it is.
  void nextCheckState() override {
    if (owner_ != nullptr) setChecked(owner_->ValueAfterClick());
  }

  // The platform's sunken look is faint on buttons this small: a pressed button is
  // also shaded, so a row shows its chosen one at a glance.
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!isChecked()) return;
    QPainter painter(this);
    // The shade keeps one pixel inside the button's edge.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 0, 70));
  }

 private:
  BevelButton* owner_;
};

namespace {

BevelButtonWidget* WidgetOf(BevelButton& button) { return static_cast<BevelButtonWidget*>(button.Impl().Widget()); }

// Text only without an icon, icon only with an empty caption, and both side by side otherwise.
void ShowParts(BevelButtonWidget* widget, const std::string& caption, bool hasIcon) {
  widget->setToolButtonStyle(!hasIcon          ? Qt::ToolButtonTextOnly
                             : caption.empty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);
}

}  // namespace

BevelButton::BevelButton(Window& window)
    : TextControl(window, std::make_unique<ControlImpl>(QtOwned<BevelButtonWidget>::Make(this))) {}

BevelButton::~BevelButton() {
  // Detached so a click that arrives after the button has gone raises nothing.
  if (BevelButtonWidget* widget = WidgetOf(*this)) widget->Detach();
}

void BevelButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (BevelButtonWidget* widget = WidgetOf(*this)) {
    widget->setText(QString::fromStdString(caption));
    ShowParts(widget, caption_, icon_ != nullptr);
  }
}

void BevelButton::SetIcon(std::shared_ptr<Picture> icon) {
  icon_ = std::move(icon);
  BevelButtonWidget* widget = WidgetOf(*this);
  if (widget == nullptr) return;
  if (icon_) {
    // The pixmap comes from a copy of the picture's pixels, so later drawing on the picture does
    // not show; the icon takes the pixmap's size, so a 16 x 16 picture shows at 16 x 16.
    const QPixmap pixmap = QPixmap::fromImage(WrapPremultiplied(*icon_).copy());
    widget->setIcon(QIcon(pixmap));
    widget->setIconSize(pixmap.size());
  } else {
    widget->setIcon(QIcon());
  }
  ShowParts(widget, caption_, icon_ != nullptr);
}

bool BevelButton::Value() const {
  const QWidget* widget = Impl().Widget();
  // Without a widget the value reads false.
  return widget != nullptr && static_cast<const BevelButtonWidget*>(widget)->isChecked();
}

void BevelButton::SetValue(bool pressed) {
  if (BevelButtonWidget* widget = WidgetOf(*this)) widget->setChecked(pressed);
}

bool BevelButton::ValueAfterClick() const {
  // Toggle flips, Sticky stays pressed once clicked, and Push keeps the value it had, so a Push
  // button that was not down stays up after a click.
  switch (kind_) {
    case Kind::Toggle:
      return !Value();
    case Kind::Sticky:
      return true;
    case Kind::Push:
      break;
  }
  return Value();
}

void BevelButton::Push() {
  // A disabled button ignores Push: neither its value changes nor Action is raised.
  if (!Enabled()) return;
  SetValue(ValueAfterClick());
  Event_Action();
}

void BevelButton::Event_Action() {
  if (Action) Action();
}

}  // namespace tessel
