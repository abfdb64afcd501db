#pragma once

#include <functional>
#include <string>

#include "platform/pictures/color.h"
#include "platform/windows/text_control.h"

namespace tessel {

// A one-line text entry.
//
// Events (override the Event_ method or set the member; an event with neither is
// skipped):
// - KeyDown (key) for each key typed while it has the focus, before the key acts:
//   true takes the key, so it never reaches the text; false lets it go on. The key
//   is the typed character, or a control character for keys that type none (Return
//   13, Enter 3, Escape 27, Tab 9, Backspace 8, Delete 127, arrows 28 to 31, ...).
// - TextChange after every change of the text, typed or set by SetText.
class TextField : public TextControl {
 public:
  enum class Align { Default = 0, Left = 1, Center = 2, Right = 3 };

  explicit TextField(Window& window);
  ~TextField() override;

  std::string Text() const;
  void SetText(const std::string& text);

  Align Alignment() const { return align_; }
  void SetAlignment(Align align);

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  bool Border() const { return border_; }
  void SetBorder(bool border);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);

  // The selection, in characters from the start; a selection of length 0 is the
  // insertion point. Out-of-range values are brought into the text.
  int SelectionStart() const;
  int SelectionLength() const;
  void Select(int start, int length);
  std::string SelectedText() const;

  // Gives it the keyboard focus; HasFocus tells whether it holds it.
  void SetFocus();
  bool HasFocus() const;

  std::function<bool(const std::string& key)> KeyDown;
  std::function<void()> TextChange;

  virtual bool Event_KeyDown(const std::string& key);
  virtual void Event_TextChange();

 private:
  Align align_ = Align::Default;
  bool border_ = true;
  Color backColor_ = Color(255, 255, 255);
};

}  // namespace tessel
