#pragma once
// The window's rows of toggle buttons that choose a keyword, each button at the
// index its keyword has in its list (app/tool_keywords.h): showing a row at once,
// and finding the button of a keyword. A row may lack a button (a form without its
// row): it is passed over.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "app/tool_keywords.h"
#include "materials/m_user_interface_icon.h"

namespace tessel {

using KeywordButtons = std::vector<std::shared_ptr<mUserInterfaceIcon>>;

inline void ShowAll(const KeywordButtons& buttons, bool visible) {
  for (const auto& b : buttons)
    if (b) b->SetVisible(visible);
}

// The button that stands for kind; none when kind is not one of the row's or the
// row lacks its button.
template <std::size_t N>
std::shared_ptr<mUserInterfaceIcon> ButtonOf(const KeywordButtons& buttons,
                                             const std::array<std::string_view, N>& kinds, std::string_view kind) {
  const auto i = ToolKeywords::IndexOf(kinds, kind);
  return i && *i < buttons.size() ? buttons[*i] : nullptr;
}

// Unselects the button that stands for kind, when there is one.
template <std::size_t N>
void DeselectKind(const KeywordButtons& buttons, const std::array<std::string_view, N>& kinds, std::string_view kind) {
  if (auto button = ButtonOf(buttons, kinds, kind)) button->Deselect();
}

}  // namespace tessel
