#pragma once
// The document window's drawing-tool engines, for the window files that reach them:
// every engine's header and the one list of the engines, each with its family and
// the keyword of the button that makes it the current tool. The form's engine
// members (form::Member, canvas_window_form.h) and CanvasWindow::ForEachEngine are
// both made from the list, so every engine the form makes is one that every setting
// of its family reaches.

#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "app/tool_keywords.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"
#include "tools/shapes/shape_tool_engine.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/strokes/m_smear_paint_engine.h"
#include "tools/strokes/stroke_tool_engine.h"
#include "window/form/canvas_window.h"

namespace tessel::engines {

// The row of buttons whose keywords choose a family's engines: the pen's figures
// (ToolKeywords::kDrawKinds), or the main tools (ToolKeywords::kMainTools), of which
// the pen and the scissors have no engine of their own and draw with the figure's.
enum class ChosenBy { Figure, MainTool };

// A family: the base class that declares what the window gives its engines, the
// family's bit in CanvasWindow::EngineFamily and the row that chooses its engines.
template <class Base, unsigned kBit, ChosenBy kBy>
struct Family {
  using Class = Base;
  static constexpr unsigned kFamily = kBit;
  static constexpr ChosenBy kChosenBy = kBy;
};

using Shapes = Family<ShapeToolEngine, CanvasWindow::kShapeEngines, ChosenBy::Figure>;
using Strokes = Family<StrokeToolEngine, CanvasWindow::kStrokeEngines, ChosenBy::MainTool>;
using Marker = Family<mMarkerPaintingEngine, CanvasWindow::kMarkerEngine, ChosenBy::MainTool>;

// One engine of the window: the member that holds it and its name (the name of the
// member, which its form row registers it under), its family, and the keyword of
// the button that makes it the current tool, in its family's row.
template <class TheFamily, class TheEngine>
struct Entry {
  using Family = TheFamily;
  using Engine = TheEngine;
  static constexpr bool kFigure = Family::kChosenBy == ChosenBy::Figure;
  std::shared_ptr<Engine> CanvasWindow::*member;
  std::string_view name;
  std::string_view keyword;
};

template <class TheFamily, class TheEngine>
constexpr Entry<TheFamily, TheEngine> Of(std::shared_ptr<TheEngine> CanvasWindow::*member, std::string_view name,
                                         std::string_view keyword) {
  return {member, name, keyword};
}

// An entry named after its member, so the two cannot differ.
#define TESSEL_ENGINE(family, member, keyword) Of<family>(&CanvasWindow::member, #member, keyword)

// The window's engines, in the order every setting reaches them.
inline constexpr std::tuple kEngines{
    TESSEL_ENGINE(Shapes, OvalTool, ToolKeywords::kOval),
    TESSEL_ENGINE(Shapes, RectTool, ToolKeywords::kRect),
    TESSEL_ENGINE(Shapes, RoundRectTool, ToolKeywords::kRoundRect),
    TESSEL_ENGINE(Shapes, FreeTool, ToolKeywords::kFree),
    TESSEL_ENGINE(Strokes, BrushTool, ToolKeywords::kBrush),
    TESSEL_ENGINE(Strokes, SmearTool, ToolKeywords::kSmear),
    TESSEL_ENGINE(Shapes, NewCurveTool, ToolKeywords::kCurve),
    TESSEL_ENGINE(Marker, MarkerTool, ToolKeywords::kMarker),
};

#undef TESSEL_ENGINE

using List = std::remove_cv_t<decltype(kEngines)>;

// Calls f with each entry of the list, in its order.
template <class F>
void ForEachEntry(F&& f) {
  std::apply([&f](const auto&... entry) { (f(entry), ...); }, kEngines);
}

}  // namespace tessel::engines

namespace tessel {

template <unsigned kFamilies, class F>
auto CanvasWindow::ForEachEngine(F&& f) const {
  engines::ForEachEntry([this, &f](const auto& entry) {
    using Entry = std::remove_cvref_t<decltype(entry)>;
    using Base = typename Entry::Family::Class;
    if constexpr ((kFamilies & Entry::Family::kFamily) != 0) f(static_cast<Base&>(*(this->*entry.member)));
  });
}

}  // namespace tessel
