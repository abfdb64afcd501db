#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/tool_keywords.h"
#include "tools/i_drawing_tool.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"
#include "window/form/canvas_window_form.h"

namespace tessel {
namespace {

// The window with its walk over the engines in reach.
class EngineWalk : public CanvasWindow {
 public:
  using CanvasWindow::ForEachEngine;
};

using W = class CanvasWindow;

// The engine as an object, whatever base it is seen through.
const void* Identity(const Object& o) { return dynamic_cast<const void*>(&o); }

TEST(CanvasWindowEngines, EveryEngineTheFormMakesIsVisitedOnceInOneFamily) {
  auto w = std::make_shared<EngineWalk>();
  w->Layout();
  w->CreateControls();

  // The engines by name, as the form registered them.
  std::map<const void*, std::string> name;
  for (const auto& entry : w->Controls().Entries())
    if (dynamic_cast<const iDrawingTool*>(entry.object.get())) name[Identity(*entry.object)] = std::string(entry.name);
  ASSERT_FALSE(name.empty());

  // Each family's walk, and the walk over all three: together they meet every engine
  // the form made, each exactly once.
  std::map<std::string, int> byFamilies, byAll;
  const auto count = [&name](std::map<std::string, int>& seen) {
    return [&](auto& e) { ++seen[name.count(Identity(e)) ? name[Identity(e)] : "an engine the form did not make"]; };
  };
  w->ForEachEngine<W::kShapeEngines>(count(byFamilies));
  w->ForEachEngine<W::kStrokeEngines>(count(byFamilies));
  w->ForEachEngine<W::kMarkerEngine>(count(byFamilies));
  w->ForEachEngine<W::kShapeEngines | W::kStrokeEngines | W::kMarkerEngine>(count(byAll));

  std::map<std::string, int> once;
  for (const auto& [engine, engineName] : name) once[engineName] = 1;
  EXPECT_EQ(byFamilies, once);
  EXPECT_EQ(byAll, once);
}

// The engine events the window handles, those the engine's class raises: each by
// name, and whether the form set a handler on it.
template <class Engine>
std::vector<std::pair<std::string_view, bool>> RaisedEvents(const Engine& e) {
  std::vector<std::pair<std::string_view, bool>> events;
  if constexpr (requires { e.UpdateDisplay; }) events.emplace_back("UpdateDisplay", static_cast<bool>(e.UpdateDisplay));
  if constexpr (requires { e.RefreshThisRect; })
    events.emplace_back("RefreshThisRect", static_cast<bool>(e.RefreshThisRect));
  if constexpr (requires { e.NewStroke; }) events.emplace_back("NewStroke", static_cast<bool>(e.NewStroke));
  if constexpr (requires { e.NewShape; }) events.emplace_back("NewShape", static_cast<bool>(e.NewShape));
  if constexpr (requires { e.NewSelection; }) events.emplace_back("NewSelection", static_cast<bool>(e.NewSelection));
  return events;
}

// What every engine of a family reports: a repaint, and the end of a stroke or of a
// figure (with the selection a shape engine cuts instead).
template <class Family>
std::vector<std::string_view> FamilyFinishes() {
  if constexpr (Family::kFamily == W::kShapeEngines) return {"NewShape", "NewSelection"};
  return {"NewStroke"};
}

TEST(CanvasWindowEngines, EveryEngineHasEachEventItRaisesBound) {
  auto w = std::make_shared<EngineWalk>();
  w->Layout();
  w->CreateControls();

  engines::ForEachEntry([&](const auto& entry) {
    using Entry = std::remove_cvref_t<decltype(entry)>;
    const auto& engine = w.get()->*entry.member;
    ASSERT_NE(engine, nullptr) << entry.name << " is not made";
    std::map<std::string_view, bool> bound;
    for (const auto& [event, handled] : RaisedEvents(*engine)) {
      bound[event] = handled;
      EXPECT_TRUE(handled) << entry.name << " raises " << event << ", but no row of the events binds it";
    }
    EXPECT_TRUE(bound.count("UpdateDisplay") || bound.count("RefreshThisRect")) << entry.name << " reports no repaint";
    for (std::string_view finish : FamilyFinishes<typename Entry::Family>())
      EXPECT_TRUE(bound.count(finish)) << entry.name << " does not raise " << finish << " as its family does";
  });
}

// Whether the form has a row for element index of the array of buttons.
bool HasButton(std::string_view buttons, std::size_t index) {
  for (const form::Row& row : form::CanvasWindowRows())
    if (row.name == buttons && row.index == static_cast<std::int32_t>(index)) return true;
  return false;
}

// An engine is chosen by the button whose index its keyword has in its family's row
// (a figure's in kDrawKinds, a stroke engine's or the marker's in kMainTools), so
// every keyword of the list stands in that row once, every keyword of the row has
// its button and every button its keyword.
template <engines::ChosenBy kRow, std::size_t N>
void ExpectEveryKeywordInItsRow(const std::array<std::string_view, N>& kinds, std::string_view rowName,
                                std::string_view buttons) {
  std::map<std::string_view, std::string_view> engineOf;
  engines::ForEachEntry([&](const auto& entry) {
    if (std::remove_cvref_t<decltype(entry)>::Family::kChosenBy != kRow) return;
    EXPECT_TRUE(ToolKeywords::IndexOf(kinds, entry.keyword))
        << entry.name << "'s keyword \"" << entry.keyword << "\" is not in " << rowName;
    EXPECT_TRUE(engineOf.emplace(entry.keyword, entry.name).second)
        << entry.name << " and " << engineOf[entry.keyword] << " share the keyword \"" << entry.keyword << "\"";
  });
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view kind = kinds[i];
    // Every figure has an engine; the pen and the scissors draw with the figure's.
    if (kRow == engines::ChosenBy::Figure) {
      EXPECT_TRUE(engineOf.count(kind)) << "no engine draws the figure \"" << kind << "\"";
    }
    EXPECT_TRUE(HasButton(buttons, i)) << "no " << buttons << "(" << i << ") chooses \"" << kind << "\"";
  }
  for (const form::Row& row : form::CanvasWindowRows()) {
    if (row.name != buttons) continue;
    EXPECT_LT(static_cast<std::size_t>(row.index), N)
        << buttons << "(" << row.index << ") has no keyword in " << rowName;
  }
}

TEST(CanvasWindowEngines, EveryFigureKeywordHasItsPlaceInTheFigureRow) {
  ExpectEveryKeywordInItsRow<engines::ChosenBy::Figure>(ToolKeywords::kDrawKinds, "kDrawKinds", "drawtypebtn");
}

TEST(CanvasWindowEngines, EveryMainToolKeywordHasItsPlaceInTheMainToolRow) {
  ExpectEveryKeywordInItsRow<engines::ChosenBy::MainTool>(ToolKeywords::kMainTools, "kMainTools", "maintoolbtn");
}

}  // namespace
}  // namespace tessel
