#include <memory>
#include <string>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/bevel_button.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/group_box.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

int Painted(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += p.ConstScanLine(y)[x] != kWhite;
  return n;
}

bool InView(const Control& c, const Window& w) { return c.Bounds().left < w.Bounds().width; }

// The tool panel after each switch, in the order the rows run (each row switches
// from the tool of the row before).
TEST_F(ProgramWindowTest, EachMainToolSetsUpItsPanel) {
  struct Row {
    int button;
    const char* tool;
    bool shapeKinds, outlines, colourSources, transparencySources, brushGroup, markerBoxInView, mask;
    bool oldRenderer;
  };
  const Row rows[] = {
      {1, "brush", false, true, true, true, true, false, true, true},
      {2, "smear", false, false, false, true, true, false, false, true},
      {3, "scissors", true, false, false, false, false, false, false, false},
      {0, "pen", true, true, true, true, false, false, true, false},
      {4, "marker", false, false, false, false, false, true, false, false},
      {1, "brush", false, true, true, true, true, false, true, true},
  };
  auto shown = Shown();
  ASSERT_TRUE(shown);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tool);
    w->maintoolbtn[static_cast<std::size_t>(row.button)]->Click();
    EXPECT_EQ(w->GetTool(), row.tool);
    for (std::size_t i = 0; i < w->maintoolbtn.size(); ++i)
      EXPECT_EQ(w->maintoolbtn[i]->selected, static_cast<int>(i) == row.button) << i;
    EXPECT_EQ(w->drawtypebtn[0]->Visible(), row.shapeKinds);
    EXPECT_EQ(w->outlinefillbtn[1]->Visible(), row.outlines);
    EXPECT_EQ(w->colortypebtn[0]->Visible(), row.colourSources);
    EXPECT_EQ(w->transparencytypebtn[0]->Visible(), row.transparencySources);
    // The marker leaves the settings group's visibility alone.
    if (std::string(row.tool) != "marker") {
      EXPECT_EQ(w->BrushToolsGroup->Visible(), row.brushGroup);
    }
    EXPECT_EQ(InView(*w->MarkerBox, *w), row.markerBoxInView);
    EXPECT_NE(InView(*w->MarkerBox, *w), InView(*w->BrushToolsGroup, *w)) << "one of the pair is parked";
    EXPECT_EQ(w->maskbtn->Visible(), row.mask);
    EXPECT_EQ(shown->GetCanvas()->GetGraphics().UseOldRenderer, row.oldRenderer);
  }
  EXPECT_EQ(script->Beeps(), 0);
}

// Each tool's presses reach its own engine: the brush and the pen paint, the
// selection tool stores a selection and leaves the picture alone.
TEST_F(ProgramWindowTest, PressesReachTheEngineOfTheChosenTool) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  const auto a = ViewOf(200, 200), b = ViewOf(300, 200), c = ViewOf(250, 300);

  w->maintoolbtn[3]->Click();  // selection, free-hand
  const std::int32_t stored = app->brushes->getnumber();
  Stroke({a, b, c, a});
  EXPECT_EQ(Painted(*shown->GetPicture()), 0) << "a selection paints nothing";
  EXPECT_EQ(app->brushes->getnumber(), stored + 1) << "and becomes a stored selection";
  EXPECT_EQ(w->BrushControl->GetCurrent(), stored);
  EXPECT_FALSE(shown->CanUndo());

  w->maintoolbtn[0]->Click();  // pen, free-hand, filled
  // The new selection became the brushes' materials: white, picked from the blank
  // picture. The strip's colour paints again.
  w->ColorControl->SetCurrent(w->ColorControl->GetCurrent());
  Stroke({a, b, c, a});
  const int byPen = Painted(*shown->GetPicture());
  EXPECT_GT(byPen, 0);
  EXPECT_TRUE(shown->CanUndo());
  w->_EditUndo_Action();
  EXPECT_EQ(Painted(*shown->GetPicture()), 0);

  w->maintoolbtn[1]->Click();  // brush
  Stroke({a, b});
  EXPECT_GT(Painted(*shown->GetPicture()), 0);
}

}  // namespace
}  // namespace tessel
