#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "tools/i_drawing_tool.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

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

  std::set<const void*> made;
  for (const auto& entry : w->Controls().Entries())
    if (dynamic_cast<const iDrawingTool*>(entry.object.get())) made.insert(Identity(*entry.object));
  ASSERT_FALSE(made.empty());

  // Each family's walk, and the walk over all three: together they meet every engine
  // the form made, each exactly once.
  std::map<const void*, int> byFamilies;
  w->ForEachEngine<W::kShapeEngines>([&](auto& e) { ++byFamilies[Identity(e)]; });
  w->ForEachEngine<W::kStrokeEngines>([&](auto& e) { ++byFamilies[Identity(e)]; });
  w->ForEachEngine<W::kMarkerEngine>([&](auto& e) { ++byFamilies[Identity(e)]; });
  std::map<const void*, int> byAll;
  w->ForEachEngine<W::kShapeEngines | W::kStrokeEngines | W::kMarkerEngine>([&](auto& e) { ++byAll[Identity(e)]; });

  std::map<const void*, int> once;
  for (const void* engine : made) once[engine] = 1;
  EXPECT_EQ(byFamilies, once);
  EXPECT_EQ(byAll, once);
}

}  // namespace
}  // namespace tessel
