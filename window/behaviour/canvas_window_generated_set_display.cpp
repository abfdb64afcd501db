#include <memory>
#include <string>

#include "app/tool_keywords.h"
#include "materials/m_user_interface_icon.h"
#include "window/form/canvas_window.h"

// After a generated set changes, its strip shows it. When the strip already shows
// that source, the switch shows the list again and re-selects its current item, so
// the brushes take it; otherwise the source's button is clicked, exactly as the user
// would (under the marker the gradient colour button leads to the flat source).

namespace tessel {
namespace {

constexpr std::size_t kGradientButton = 1;
constexpr std::size_t kFlatButton = 2;

}  // namespace

void CanvasWindow::ShowFlatColorsAgain() {
  if (colorType == ToolKeywords::kFlat)
    ColorTypeClicked(ToolKeywords::kFlat);
  else
    colortypebtn[kFlatButton]->Click();
}

void CanvasWindow::ShowGradientColorsAgain() {
  if (colorType == ToolKeywords::kGradient)
    ColorTypeClicked(ToolKeywords::kGradient);
  else
    colortypebtn[kGradientButton]->Click();
}

void CanvasWindow::ShowGradientTransparenciesAgain() {
  if (transparencyType == ToolKeywords::kGradient)
    TransparencyTypeClicked(ToolKeywords::kGradient);
  else
    transparencytypebtn[kGradientButton]->Click();
}

}  // namespace tessel
