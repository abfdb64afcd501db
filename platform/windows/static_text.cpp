/*
 * Shows a StaticText's text in a QLabel as plain text, top-aligned with the chosen horizontal
 * alignment, and wrapped only when Multiline; the label takes no focus. Text, alignment and wrap
 * are kept in members and copied to the label.
 */
#include "platform/windows/static_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

#include "platform/internal/control_impl.h"

namespace tessel {
namespace {

QLabel* LabelOf(Control& control) { return static_cast<QLabel*>(control.Impl().Widget()); }

// Every alignment pins the text to the top; Left falls through to top-left.
Qt::Alignment AlignmentFor(StaticText::Align align) {
  switch (align) {
    case StaticText::Align::Center:
      return Qt::AlignTop | Qt::AlignHCenter;
    case StaticText::Align::Right:
      return Qt::AlignTop | Qt::AlignRight;
    case StaticText::Align::Left:
      break;
  }
  return Qt::AlignTop | Qt::AlignLeft;
}

}  // namespace

StaticText::StaticText(Window& window) : TextControl(window, std::make_unique<ControlImpl>(QtOwned<QLabel>::Make())) {
  QLabel* label = LabelOf(*this);
  label->setTextFormat(Qt::PlainText);  // never read as markup
  label->setAlignment(AlignmentFor(align_));
  label->setFocusPolicy(Qt::NoFocus);
}

void StaticText::SetText(const std::string& text) {
  text_ = text;
  if (QLabel* label = LabelOf(*this)) label->setText(QString::fromStdString(text));
}

void StaticText::SetTextAlign(Align align) {
  align_ = align;
  if (QLabel* label = LabelOf(*this)) label->setAlignment(AlignmentFor(align));
}

void StaticText::SetMultiline(bool multiline) {
  multiline_ = multiline;
  if (QLabel* label = LabelOf(*this)) label->setWordWrap(multiline);
}

int StaticText::ShownHeight(int height) const {
  const QWidget* label = Impl().Widget();
  if (label == nullptr) return height;
  // A label lower than one font line grows to it: a 10-pixel label with a 14-pixel line is shown
  // 14 high, while taller labels keep their height.
  return std::max(height, QFontMetrics(label->font()).height());
}

// A new font may change the line height, so the widget is placed again.
void StaticText::FontChanged() { PlaceWidget(); }

}  // namespace tessel
