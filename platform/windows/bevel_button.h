#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

class Picture;

// A flat button with a caption, an icon or both, which can stay pressed. Its Value
// is whether it shows pressed; a click raises Action after the Value has followed
// the button's kind:
// - Push: a click leaves the Value as it was (code may still set it, so a row of
//   push buttons can show its chosen one pressed);
// - Toggle: each click flips the Value;
// - Sticky: a click presses it, and only code releases it.
// Setting the Value from code raises nothing. It takes no keyboard focus.
class BevelButton : public TextControl {
 public:
  enum class Kind { Push = 0, Toggle = 1, Sticky = 2 };

  explicit BevelButton(Window& window);
  ~BevelButton() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Shown left of the caption, or alone without one; its mask makes it see-through.
  std::shared_ptr<Picture> Icon() const { return icon_; }
  void SetIcon(std::shared_ptr<Picture> icon);

  Kind ButtonType() const { return kind_; }
  void SetButtonType(Kind kind) { kind_ = kind; }

  bool Value() const;
  void SetValue(bool pressed);

  // Clicks the button from code: the Value follows the kind and Action is raised,
  // unless it is disabled.
  void Push();

  std::function<void()> Action;
  virtual void Event_Action();

 private:
  friend class BevelButtonWidget;
  // The Value a click leaves.
  bool ValueAfterClick() const;

  std::string caption_;
  std::shared_ptr<Picture> icon_;
  Kind kind_ = Kind::Push;
};

}  // namespace tessel
