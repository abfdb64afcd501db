#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cstdint>

#include "platform/windows/control.h"
#include "platform/windows/window.h"

namespace tessel {

class TextField;

// The controls of a small fixed window, made from a table in the order of its rows
// (which is also their stacking and tab order) and found again by name.
enum class ControlKind { Label, Button, Field, Rect, Slider, Popup };

// Settings a row may add to the kind's defaults.
enum ControlFlags : unsigned {
  kNoFlags = 0,
  kDefaultButton = 1u << 0,  // Return and Enter press it
  kCancelButton = 1u << 1,   // Escape presses it
  kRightAligned = 1u << 2,   // a field's text
  kDisabled = 1u << 3,
  kCentred = 1u << 4,  // a label's text
};

struct ControlSpec {
  ControlKind kind;
  std::string_view name;
  int left, top, width, height;
  // Points; 0 takes the platform's size.
  int textSize;
  // A label's or field's text, a button's caption, a pop-up's rows joined by '\n'.
  std::string_view text;
  unsigned flags = kNoFlags;
};

// A small window's own settings: its content size, frame, close box and title. None
// of them can be resized.
struct WindowSpec {
  int width, height;
  Window::Frame frame;
  bool closeBox;
  std::string_view title;
};

// Gives window the settings (at the default place; a sheet is placed over its
// parent when shown).
void ApplyWindowSpec(Window& window, const WindowSpec& spec);

// An entry's number as a whole number: the number its text begins with (0 for none),
// by the one conversion.
std::int32_t ReadEntry(const TextField& field);

class DialogForm {
 public:
  // Makes the table's controls on window, every one in the "System" font, locked to
  // the left and top edges.
  DialogForm(Window& window, std::span<const ControlSpec> table);

  // The control of that name as kind T; empty when there is none of that kind.
  template <class T>
  std::shared_ptr<T> Get(std::string_view name) const {
    for (const auto& [n, control] : controls_)
      if (n == name) return std::dynamic_pointer_cast<T>(control);
    return nullptr;
  }

  // Names in the order made.
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Control>>> controls_;
};

}  // namespace tessel
