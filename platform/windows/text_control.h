#pragma once

#include <memory>
#include <string>

#include "platform/pictures/color.h"
#include "platform/windows/control.h"

namespace tessel {

// A control that shows text: its font and text colour. Sizes are in points, and a
// point is a pixel. TextFont "System" (or empty) and TextSize 0 take the platform's
// own font and size.
class TextControl : public Control {
 public:
  std::string TextFont() const { return font_; }
  void SetTextFont(const std::string& font);
  int TextSize() const { return size_; }
  // Sizes below zero count as zero.
  void SetTextSize(int points);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  bool Italic() const { return italic_; }
  void SetItalic(bool italic);
  bool Underline() const { return underline_; }
  void SetUnderline(bool underline);
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color color);

 protected:
  TextControl(Window& window, std::unique_ptr<ControlImpl> impl);

 private:
  // After the widget's font changed.
  virtual void FontChanged() {}
  void ApplyFont();

  std::string font_ = "System";
  int size_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  Color textColor_;
};

}  // namespace tessel
