#pragma once
// The application object with stand-in windows (see support/app_fixture.h), the dialogs'
// form read back by name, and every dialog left closed at the end of a test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_form.h"
#include "platform/windows/bounded.h"
#include "platform/windows/popup_menu.h"
#include "platform/windows/push_button.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "support/app_fixture.h"

namespace tessel::testing {

// The words a control shows: a label's or field's text, a button's caption.
inline std::string TextOf(const DialogForm& form, const std::string& name) {
  if (auto label = form.Get<StaticText>(name)) return label->Text();
  if (auto field = form.Get<TextField>(name)) return field->Text();
  if (auto button = form.Get<PushButton>(name)) return button->Caption();
  if (auto popup = form.Get<PopupMenu>(name)) return popup->Text();
  return "<none: " + name + ">";
}

struct Shown {
  std::string name;
  int left, top, width, height;
  std::string text;
};

// The form holds exactly these controls, in this order, at these places, with these
// words.
inline void ExpectForm(const DialogForm& form, const std::vector<Shown>& expected) {
  std::vector<std::string> names;
  for (const auto& e : expected) names.push_back(e.name);
  EXPECT_EQ(form.Names(), names);
  for (const auto& e : expected) {
    auto control = form.Get<Control>(e.name);
    ASSERT_TRUE(control) << e.name;
    EXPECT_EQ(control->Bounds(), (PixelRect{e.left, e.top, e.width, e.height})) << e.name;
    if (!e.text.empty()) {
      EXPECT_EQ(TextOf(form, e.name), e.text) << e.name;
    }
  }
}

// Closes the dialog when one is left open.
template <class W>
void CloseIfOpen() {
  if (auto w = W::Existing()) w->CloseWindow();
}

}  // namespace tessel::testing
