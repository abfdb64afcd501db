#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/tool_keywords.h"
#include "materials/m_material_control.h"
#include "materials/m_slider2.h"
#include "platform/answers/modal.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/mouse_button.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "window/form/canvas_window.h"

// Single keys typed without Command: four keyboard rows page and select in the four
// material strips, three keys turn the brush shape, Page Up and Page Down switch
// between the open pictures, and Return takes the focus from any control. A key
// always goes on to the window afterwards (the handler never takes it).

namespace tessel {

namespace {

// What a key does to its row's strip, by its position in the row.
enum StripKey : std::size_t {
  kGoFirst,
  kPageBack,
  kPageOn,
  kGoLast,
  kSelectFirst,
  kSelectPrevious,
  kSelectNext,
  kSelectLast,
  kRotateMaterial,
  kStripKeyCount
};

using KeyRow = std::array<std::string_view, kStripKeyCount>;

// The rows, left to right on the keyboard; the shape row has no rotate key.
constexpr KeyRow kColourKeys = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr KeyRow kShapeKeys = {"q", "w", "e", "r", "t", "y", "u", "i", ""};
constexpr KeyRow kTextureKeys = {"a", "s", "d", "f", "g", "h", "j", "k", "l"};
constexpr KeyRow kTransparencyKeys = {"z", "x", "c", "v", "b", "n", "m", ",", "."};

// The original keyboard's key codes the handler asks about.
constexpr int kPageUpKey = 0x74;
constexpr int kPageDownKey = 0x79;
constexpr int kReturnKey = 0x24;

std::optional<StripKey> PositionIn(const KeyRow& row, std::string_view key) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (!row[i].empty() && row[i] == key) return static_cast<StripKey>(i);
  return std::nullopt;
}

// Paging moves the strip's first visible cell only; selecting raises the strip's
// ItemClicked, which applies the item. An empty strip does nothing.
void Drive(mMaterialControl& strip, StripKey action) {
  if (!strip.GetList()) return;
  const std::int32_t cells = strip.GetNumberOfDisplays();
  switch (action) {
    case kGoFirst:
      strip.GoFirst();
      break;
    case kPageBack:
      strip.PageLeft(cells);
      break;
    case kPageOn:
      strip.PageRight(cells);
      break;
    case kGoLast:
      strip.GoLast(cells);
      break;
    case kSelectFirst:
      strip.SetCurrent(0);
      break;
    case kSelectPrevious:
      strip.SetCurrent(strip.GetCurrent() - 1);
      break;
    case kSelectNext:
      strip.SetCurrent(strip.GetCurrent() + 1);
      break;
    case kSelectLast:
      strip.SetCurrent(strip.GetUbound());
      break;
    default:
      break;
  }
}

// The new shape rotation for a rotation key, from the rotation r the slider shows.
std::optional<std::int32_t> TurnedBy(std::string_view key, std::int32_t r) {
  if (key == "o") return r < 90 ? 90 : r < 180 ? 180 : r < 270 ? 270 : 0;
  if (key == "p") return r < 351 ? r + 5 : 0;
  if (key == "0") return r > 4 ? r - 5 : 355;
  return std::nullopt;
}

// Letters match whatever their case.
std::string Folded(const std::string& key) {
  std::string out = key;
  if (out.size() == 1) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace

bool CanvasWindow::Event_KeyDown(const std::string& typed) {
  // A key typed into a text field is the field's: "150" typed into a size field
  // must not page the strips.
  bool typing = false;
  for (const auto& entry : Controls().Entries())
    if (const auto* field = dynamic_cast<const TextField*>(entry.control); field && field->HasFocus()) typing = true;

  if (!typing && !Keyboard::CommandDown()) {
    const std::string key = Folded(typed);
    struct Row {
      const KeyRow& keys;
      mMaterialControl& strip;
      bool (CanvasWindow::*rotate)();
    };
    const Row rows[] = {{kColourKeys, *ColorControl, &CanvasWindow::_ColorsRotate_Action},
                        {kShapeKeys, *ShapeControl, nullptr},
                        {kTextureKeys, *TextureControl, &CanvasWindow::_TextureRotate_Action},
                        {kTransparencyKeys, *TransparencyControl, &CanvasWindow::_TransparencyRotate_Action}};
    if (const auto turned = TurnedBy(key, Slider_ShapeRotation->value)) {
      Slider_ShapeRotation->SetDisplayValue(*turned);
      rotationtext->SetText(std::to_string(*turned));
      ShapeRotationChanged(*turned);
    } else {
      for (const Row& row : rows) {
        const auto action = PositionIn(row.keys, key);
        if (!action) continue;
        // Stepping through the colours is held back during a marker stroke.
        const bool markerStroke =
            &row.strip == ColorControl.get() && mainTool == ToolKeywords::kMarker && MouseButtonDown();
        if (*action == kRotateMaterial && row.rotate)
          (this->*row.rotate)();
        else if (!(markerStroke && (*action == kSelectPrevious || *action == kSelectNext)))
          Drive(row.strip, *action);
        break;
      }
    }
  }

  // The page keys act on every key that reaches the window, a field's focus or not
  // (a field leaves them to the window). Page Up goes first when both are held;
  // while a mask layer is recorded the shown picture must stay.
  const bool up = Keyboard::AsyncKeyDown(kPageUpKey);
  if (up || Keyboard::AsyncKeyDown(kPageDownKey)) {
    if (drawingToLayer)
      Beep();
    else if (up)
      NextPicture();
    else
      PreviousPicture();
  }

  // Return leaves a field: the keys are the window's again.
  if (Keyboard::AsyncKeyDown(kReturnKey)) ClearFocus();
  return false;
}

}  // namespace tessel
