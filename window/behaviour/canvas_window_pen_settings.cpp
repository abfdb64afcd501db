#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/bundle_pictures.h"
#include "app/tool_keywords.h"
#include "materials/m_user_interface_icon.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/canvas.h"
#include "window/behaviour/keyword_buttons.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// The pen's shape settings: the shape kind, which picks the vector engine that
// draws; the outline and fill kind; the curve kind; and the open/closed toggle. Each
// is a keyword the window keeps, chosen with a row of toggle buttons whose index
// matches the keyword's place in the tables below.

namespace tessel {

namespace {

using namespace ToolKeywords;

// The curve engine's order for each curve kind: control points per segment.
constexpr std::array<std::int32_t, 3> kCurveOrders = {2, 1, 0};

}  // namespace

void CanvasWindow::drawtypebtn_Clicked() {
  if (auto kind = KindAt(kDrawKinds, RaisingIndex())) DrawingToolClicked(std::string(*kind));
}

void CanvasWindow::DrawingToolClicked(const std::string& kind) {
  // Another shape tool ends a curve figure under way, preview and all.
  if (kind != ToolKeywords::kCurve) DiscardFigure();
  if (kind != drawtooltype) DeselectKind(drawtypebtn, kDrawKinds, drawtooltype);

  // Free-hand and curve figures can be left open, which only shows in an outline;
  // only the curve has kinds of line. A keyword of no figure changes neither.
  if (auto engine = FigureEngine(kind)) {
    const bool canBeOpen = kind == ToolKeywords::kCurve || kind == ToolKeywords::kFree;
    ShowAll(linetypebtn, kind == ToolKeywords::kCurve);
    openclosedbtn->SetVisible(canBeOpen && outlineAndFillType != ToolKeywords::kFill);
    currentTool = std::move(engine);
  }
  drawtooltype = kind;
}

std::shared_ptr<iDrawingTool> CanvasWindow::FigureEngine(std::string_view figure) const {
  std::shared_ptr<iDrawingTool> found;
  engines::ForEachEntry([&](const auto& entry) {
    if constexpr (std::remove_cvref_t<decltype(entry)>::kFigure)
      if (!found && entry.keyword == figure) found = this->*entry.member;
  });
  return found;
}

void CanvasWindow::outlinefillbtn_Clicked() {
  if (auto kind = KindAt(kFillKinds, RaisingIndex())) FillOutlineClicked(std::string(*kind));
}

void CanvasWindow::FillOutlineClicked(const std::string& kind) {
  DeselectKind(outlinefillbtn, kFillKinds, outlineAndFillType);

  bool filled = false;
  bool outlined = false;
  if (kind == ToolKeywords::kFillAndOutline || kind == ToolKeywords::kOutline) {
    filled = kind == ToolKeywords::kFillAndOutline;
    outlined = true;
    SetShapeOutlineSize(borderSize);
  } else if (kind == ToolKeywords::kFill) {
    filled = true;
    // A shape without outline still shows a one-pixel line while it is drawn.
    SetShapeOutlineSize(1);
  }
  outlineAndFillType = kind;

  ForEachEngine<kShapeEngines | kStrokeEngines>([filled](auto& e) { e.SetFilled(filled); });
  ForEachEngine<kShapeEngines | kStrokeEngines>([outlined](auto& e) { e.SetOutlined(outlined); });

  if (kind == ToolKeywords::kFill)
    openclosedbtn->SetVisible(false);
  else if (mainTool == ToolKeywords::kPen &&
           (drawtooltype == ToolKeywords::kCurve || drawtooltype == ToolKeywords::kFree))
    openclosedbtn->SetVisible(true);
}

void CanvasWindow::linetypebtn_Clicked() {
  if (auto kind = KindAt(kCurveKinds, RaisingIndex())) LineTypeClicked(std::string(*kind));
}

void CanvasWindow::LineTypeClicked(const std::string& kind) {
  DeselectKind(linetypebtn, kCurveKinds, curveType);
  if (auto i = IndexOf(kCurveKinds, kind)) NewCurveTool->SetOrder(kCurveOrders[*i]);
  curveType = kind;
}

bool CanvasWindow::openclosedbtn_MouseDown(std::int32_t, std::int32_t) { return true; }

void CanvasWindow::openclosedbtn_MouseUp(std::int32_t, std::int32_t) { openclosedbtnclicked(); }

void CanvasWindow::openclosedbtnclicked() {
  closedShape = !closedShape;
  openclosedbtn_Paint(openclosedbtn->GetGraphics());
  SetClosed(closedShape);
}

void CanvasWindow::openclosedbtn_Paint(Graphics& g) {
  const std::shared_ptr<Picture> p = closedShape ? Bundle::closed() : Bundle::open();
  if (!p) return;
  g.DrawPicture(*p, 0, 0, g.Width(), g.Height(), 0, 0, p->Width(), p->Height());
}

void CanvasWindow::SetClosed(bool closed) {
  FreeTool->SetClosed(closed);
  NewCurveTool->SetClosed(closed);
}

}  // namespace tessel
