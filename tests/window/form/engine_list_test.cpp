#include <map>
#include <memory>
#include <string>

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

}  // namespace
}  // namespace tessel
