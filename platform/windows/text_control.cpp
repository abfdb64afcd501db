#include "platform/windows/text_control.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "platform/internal/control_impl.h"
#include "platform/internal/qt_bridge.h"

namespace tessel {
namespace {

// The system font of the forms: a sans serif with the metrics of the original
// desktop's, which the forms' bounds were laid out for; the set-up script installs
// Liberation Sans.
QStringList InterfaceFontFamilies() {
  return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Helvetica"),
          QStringLiteral("Arial")};
}

}  // namespace

TextControl::TextControl(Window& window, std::unique_ptr<ControlImpl> impl) : Control(window, std::move(impl)) {}

void TextControl::SetTextFont(const std::string& font) {
  font_ = font;
  ApplyFont();
}
void TextControl::SetTextSize(int points) {
  size_ = std::max(0, points);
  ApplyFont();
}
void TextControl::SetBold(bool bold) {
  bold_ = bold;
  ApplyFont();
}
void TextControl::SetItalic(bool italic) {
  italic_ = italic;
  ApplyFont();
}
void TextControl::SetUnderline(bool underline) {
  underline_ = underline;
  ApplyFont();
}

void TextControl::SetTextColor(Color color) {
  textColor_ = color;
  QWidget* widget = Impl().Widget();
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(QPalette::Active, role, ToQColor(color));
    palette.setColor(QPalette::Inactive, role, ToQColor(color));
  }
  widget->setPalette(palette);
}

void TextControl::ApplyFont() {
  QWidget* widget = Impl().Widget();
  if (widget == nullptr) return;
  QFont font = QApplication::font(widget);
  if (!font_.empty() && font_ != "System")
    font.setFamily(QString::fromStdString(font_));
  else
    font.setFamilies(InterfaceFontFamilies());
  if (size_ > 0) font.setPixelSize(size_);  // a point of the design is a pixel
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  widget->setFont(font);
  FontChanged();
}

}  // namespace tessel
