#pragma once

#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

// A label: plain text from the control's top-left corner, on one line unless
// Multiline, where it wraps at the control's width. A label lower than one line of
// its font shows that line whole, reaching below the label's bounds.
class StaticText : public TextControl {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };

  explicit StaticText(Window& window);

  std::string Text() const { return text_; }
  void SetText(const std::string& text);

  Align TextAlign() const { return align_; }
  void SetTextAlign(Align align);

  bool Multiline() const { return multiline_; }
  void SetMultiline(bool multiline);

 private:
  // A first line is never cut below its font's line: a label lower than that takes
  // the room under it, so descenders (a comma's tail) stay whole.
  int ShownHeight(int height) const override;
  void FontChanged() override;

  std::string text_;
  Align align_ = Align::Left;
  bool multiline_ = false;
};

}  // namespace tessel
