#pragma once
// The document window's drawing-tool engines, for the window files that reach them:
// every engine's header and the one list of the engines, each with its family and,
// for a figure, the keyword that chooses it. The form's engine members
// (form::Member, canvas_window_form.h) and CanvasWindow::ForEachEngine are both made
// from the list, so every engine the form makes is one that every setting of its
// family reaches.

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

// A family: the base class that declares what the window gives its engines, and the
// family's bit in CanvasWindow::EngineFamily.
template <class Base, unsigned kBit>
struct Family {
  using Class = Base;
  static constexpr unsigned kFamily = kBit;
};

using Shapes = Family<ShapeToolEngine, CanvasWindow::kShapeEngines>;
using Strokes = Family<StrokeToolEngine, CanvasWindow::kStrokeEngines>;
using Marker = Family<mMarkerPaintingEngine, CanvasWindow::kMarkerEngine>;

// One engine of the window: the member that holds it and its name (the name of the
// member, which its form row registers it under), its family, and for a figure the
// keyword of the figure button that makes it the current tool.
template <class TheFamily, class TheEngine>
struct Entry {
  using Family = TheFamily;
  using Engine = TheEngine;
  std::shared_ptr<Engine> CanvasWindow::*member;
  std::string_view name;
  std::string_view figure{};
};

template <class TheFamily, class TheEngine>
constexpr Entry<TheFamily, TheEngine> Of(std::shared_ptr<TheEngine> CanvasWindow::*member, std::string_view name,
                                         std::string_view figure = {}) {
  return {member, name, figure};
}

// An entry named after its member, so the two cannot differ.
#define TESSEL_ENGINE(family, member, ...) Of<family>(&CanvasWindow::member, #member __VA_OPT__(, ) __VA_ARGS__)

// The window's engines, in the order every setting reaches them.
inline constexpr std::tuple kEngines{
    TESSEL_ENGINE(Shapes, OvalTool, ToolKeywords::kOval),
    TESSEL_ENGINE(Shapes, RectTool, ToolKeywords::kRect),
    TESSEL_ENGINE(Shapes, RoundRectTool, ToolKeywords::kRoundRect),
    TESSEL_ENGINE(Shapes, FreeTool, ToolKeywords::kFree),
    TESSEL_ENGINE(Strokes, BrushTool),
    TESSEL_ENGINE(Strokes, SmearTool),
    TESSEL_ENGINE(Shapes, NewCurveTool, ToolKeywords::kCurve),
    TESSEL_ENGINE(Marker, MarkerTool),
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
