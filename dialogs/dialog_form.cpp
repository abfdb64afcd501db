/*
 * Builds a small window's controls from a constant table and sets the window's own frame. Make
 * turns one table row into a platform control of its kind. The DialogForm constructor then places
 * each control, disables it where the row says so, and files it under its name. The owning window
 * class later finds the controls again through the form's Get.
 */
#include "dialogs/dialog_form.h"

#include "platform/runtime/numeric.h"
#include "platform/windows/popup_menu.h"
#include "platform/windows/push_button.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/slider.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

// Gives a control the System font at the row's size. Only labels, buttons, fields and pop-ups pass
// through here, so rects and sliders get no font.
template <class T>
std::shared_ptr<T> WithFont(std::shared_ptr<T> control, const ControlSpec& spec) {
  control->SetTextFont("System");
  control->SetTextSize(spec.textSize);
  return control;
}

std::shared_ptr<Control> Make(Window& window, const ControlSpec& spec) {
  switch (spec.kind) {
    case ControlKind::Label: {
      auto label = WithFont(std::make_shared<StaticText>(window), spec);
      label->SetText(std::string(spec.text));
      if (spec.flags & kCentred) label->SetTextAlign(StaticText::Align::Center);
      return label;
    }
    case ControlKind::Button: {
      auto button = WithFont(std::make_shared<PushButton>(window), spec);
      button->SetCaption(std::string(spec.text));
      button->SetDefault((spec.flags & kDefaultButton) != 0);
      button->SetCancel((spec.flags & kCancelButton) != 0);
      return button;
    }
    case ControlKind::Field: {
      auto field = WithFont(std::make_shared<TextField>(window), spec);
      field->SetText(std::string(spec.text));
      if (spec.flags & kRightAligned) field->SetAlignment(TextField::Align::Right);
      return field;
    }
    case ControlKind::Rect:
      return std::make_shared<Rectangle>(window);
    case ControlKind::Slider:
      return std::make_shared<Slider>(window);
    case ControlKind::Popup: {
      auto popup = WithFont(std::make_shared<PopupMenu>(window), spec);
      // Splits the text at each '\n' into rows: "pixels\ninches\ncm" gives three rows, a trailing
      // '\n' adds no empty row, and empty text leaves the menu with none.
      std::string_view rows = spec.text;
      while (!rows.empty()) {
        const auto end = rows.find('\n');
        popup->AddRow(std::string(rows.substr(0, end)));
        rows = end == std::string_view::npos ? std::string_view() : rows.substr(end + 1);
      }
      return popup;
    }
  }
  return nullptr;
}

}  // namespace

void ApplyWindowSpec(Window& window, const WindowSpec& spec) {
  window.SetMinimumSize(64, 64);
  window.SetMaximumSize(32000, 32000);
  window.SetBounds(100, 100, spec.width, spec.height);
  window.SetFrameKind(spec.frame);
  window.SetCloseBox(spec.closeBox);
  window.SetResizable(false);
  window.SetTitle(std::string(spec.title));
}

std::int32_t ReadEntry(const TextField& field) { return ToInt32(Val(field.Text())); }

DialogForm::DialogForm(Window& window, std::span<const ControlSpec> table) {
  // Rows are stored in table order, so if a name repeats, Get only ever returns the first control
  // of that name.
  for (const auto& spec : table) {
    auto control = Make(window, spec);
    control->SetBounds(spec.left, spec.top, spec.width, spec.height);
    // Disabling comes after the bounds are set and is the only flag handled here for every kind;
    // the other flags are read in Make.
    if (spec.flags & kDisabled) control->SetEnabled(false);
    controls_.emplace_back(std::string(spec.name), std::move(control));
  }
}

std::vector<std::string> DialogForm::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : controls_) names.push_back(entry.first);
  return names;
}

}  // namespace tessel
