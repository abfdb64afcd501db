#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/answers/modal.h"
#include "platform/windows/rectangle.h"
#include "window/form/canvas_window.h"

// Which of the application's lists the colour strip and the transparency strip show:
// picture files, gradients or flat colours. A switch shows the list again with the
// item it remembers as current, and re-selecting that item applies it.

namespace tessel {

namespace {

using namespace ToolKeywords;
using SourceButtons = std::vector<std::shared_ptr<mUserInterfaceIcon>>;

// One row of source buttons with what it switches.
struct SourceRow {
  const SourceButtons& buttons;
  std::string& keyword;
  // The list of each source, in button order.
  std::array<std::shared_ptr<mMaterialList>, kMaterialSources.size()> lists;
  std::string_view emptyFileMessage;
};

// Leaves the button of `index` the row's only selected one, without raising its
// Clicked; none is selected for an unknown source.
void ShowSelected(const SourceButtons& buttons, std::optional<std::size_t> index) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& button = buttons[i];
    if (index && i == *index) {
      if (button->selected) continue;
      button->selected = true;
      button->tagged = false;
      button->Refresh();
    } else {
      button->Deselect();
    }
  }
}

// Takes the source kind and answers the list its strip is to show: none for an
// unknown kind, and none for an empty file list, which is refused with a message
// and leaves the previous source standing.
std::shared_ptr<mMaterialList> Switch(SourceRow& row, const std::string& kind) {
  const auto index = IndexOf(kMaterialSources, kind);
  const auto& files = row.lists[0];
  if (index == 0 && (!files || files->getnumber() == 0)) {
    MsgBox(row.emptyFileMessage);
    ShowSelected(row.buttons, IndexOf(kMaterialSources, row.keyword));
    return nullptr;
  }
  row.keyword = kind;
  ShowSelected(row.buttons, index);
  return index ? row.lists[*index] : nullptr;
}

// Shows list in the strip and applies the item the list remembers as current.
void ShowList(mMaterialControl& strip, const std::shared_ptr<mMaterialList>& list) {
  strip.SetList(list);
  strip.SetCurrent(strip.GetCurrent());
}

}  // namespace

void CanvasWindow::colortypebtn_Clicked() {
  const auto kind = KindAt(kMaterialSources, RaisingIndex());
  if (!kind) return;
  // The marker paints flat colours only.
  ColorTypeClicked(mainTool == ToolKeywords::kMarker ? std::string(ToolKeywords::kFlat) : std::string(*kind));
}

void CanvasWindow::transparencytypebtn_Clicked() {
  if (const auto kind = KindAt(kMaterialSources, RaisingIndex())) TransparencyTypeClicked(std::string(*kind));
}

void CanvasWindow::ColorTypeClicked(const std::string& kind) {
  class App* app = App();
  if (!app) return;
  SourceRow row{colortypebtn,
                colorType,
                {app->fileColors, app->gradientColors, app->flatColors},
                "File Colors List is empty. Load a folder of pictures first."};
  const auto list = Switch(row, kind);
  if (!list) return;
  TwoColorsVisible(kind == ToolKeywords::kGradient || (kind == ToolKeywords::kFlat && mustShowTwoColors));
  ColorControl->SetVisible(true);
  ShowList(*ColorControl, list);
}

void CanvasWindow::TransparencyTypeClicked(const std::string& kind) {
  class App* app = App();
  if (!app) return;
  SourceRow row{transparencytypebtn,
                transparencyType,
                {app->fileTransparencies, app->gradientTransparencies, app->flatTransparencies},
                "File Transparencies List is empty. Load a folder of pictures first."};
  if (const auto list = Switch(row, kind)) ShowList(*TransparencyControl, list);
}

void CanvasWindow::TwoColorsVisible(bool b) {
  for (const auto& swatch : TwoColorSelector) swatch->SetVisible(b);
}

}  // namespace tessel
