#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/tool_keywords.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "materials_fixture.h"
#include "platform/pictures/graphics.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/group_box.h"
#include "program_window_fixture.h"
#include "tools/i_drawing_tool.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "window/behaviour/keyword_buttons.h"
#include "window/form/canvas_window_engines.h"

namespace tessel {
namespace {

using testing::MaterialsTest;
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

// The name the engines' list gives the engine, or what else it is.
std::string EngineName(const testing::MaterialsWindow& w, const std::shared_ptr<iDrawingTool>& engine) {
  std::string name = engine ? "an engine off the list" : "no engine";
  engines::ForEachEntry([&](const auto& entry) {
    if (engine && engine == w.*entry.member) name = entry.name;
  });
  return name;
}

// The engine of the list that a main tool draws with: the one of its keyword, or
// for a main tool without one (the pen, the scissors) the engine of the figure in
// force.
std::string EngineOfTool(const testing::MaterialsWindow& w, std::string_view tool) {
  std::string name = "no engine";
  engines::ForEachEntry([&](const auto& entry) {
    if (entry.keyword == tool && !std::remove_cvref_t<decltype(entry)>::kFigure) name = entry.name;
  });
  return name == "no engine" ? EngineName(w, w.FigureEngine(w.drawtooltype)) : name;
}

// Every main tool of the keywords' list has its button, and a click on it, whatever
// tool came before, leaves that tool's engine for its own and shows Record Mask
// exactly when the tool takes part in recording a mask: the pen (its figures) and
// the brush (its dabs).
TEST_F(MaterialsTest, EveryMainToolButtonChoosesItsOwnEngine) {
  using namespace ToolKeywords;
  const auto buttonOf = [this](std::string_view tool) { return ButtonOf(w->maintoolbtn, kMainTools, tool); };
  for (std::string_view tool : kMainTools) {
    const auto button = buttonOf(tool);
    if (!button) {
      ADD_FAILURE() << tool << " has no button";
      continue;
    }
    const std::string own = EngineOfTool(*w, tool);
    // The tool before: the last of the list that draws with another engine.
    std::string_view before;
    for (std::string_view other : kMainTools)
      if (buttonOf(other) && EngineOfTool(*w, other) != own) before = other;
    ASSERT_FALSE(before.empty()) << "no main tool draws with another engine than " << tool;
    buttonOf(before)->Click();
    const std::string left = EngineName(*w, w->currentTool);
    // Record Mask as the tool must not leave it, so that the click itself decides.
    const bool records = tool == kPen || tool == kBrush;
    w->maskbtn->SetVisible(!records);

    button->Click();
    const std::string made = EngineName(*w, w->currentTool);
    // A tool before that kept another's engine fails on its own turn.
    if (made == left && left == EngineOfTool(*w, before))
      ADD_FAILURE() << "the " << tool << " button leaves " << left << " current";
    else
      EXPECT_EQ(made, own) << "the " << tool << " button makes " << made << " current";
    EXPECT_EQ(w->maskbtn->Visible(), records) << "Record Mask " << (records ? "hides" : "shows") << " with " << tool;
  }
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

// Whatever tools came before, the pen shows Repeat Last in the panel, and Repeat
// Stroke is parked.
TEST_F(ProgramWindowTest, ThePenAlwaysShowsRepeatLast) {
  const std::vector<std::vector<int>> roads = {
      {1, 3, 0},     // brush, selection, pen
      {3, 0},        // selection, pen
      {1, 0},        // brush, pen
      {1, 3, 4, 0},  // brush, selection, marker, pen
      {2, 3, 0},     // smear, selection, pen
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    for (int button : road) w->maintoolbtn[static_cast<std::size_t>(button)]->Click();
    ASSERT_EQ(w->GetTool(), "pen");
    EXPECT_TRUE(w->RepeatLastBtn->Visible());
    EXPECT_TRUE(InView(*w->RepeatLastBtn, *w));
    EXPECT_FALSE(InView(*w->RepeatStrokeBtn, *w));
  }
}

// The marker paints into the shown picture's auxiliary layer, so that layer shows on
// a picture shown after the marker was chosen just as on the one shown then.
TEST_F(ProgramWindowTest, TheMarkersStrokeShowsOnPicturesShownLater) {
  auto first = Shown();
  ASSERT_TRUE(first);
  w->maintoolbtn[4]->Click();
  const Color red = RGB(200, 0, 0);
  w->MarkerTool->SetColor(red);
  w->MarkerTool->SetTransparency(RGB(0, 0, 0));  // fully opaque
  app->AppendNewPicture(std::make_shared<TesselPicture>(640, 480, 72, "Second"));
  auto second = Shown();
  ASSERT_NE(second, first);

  for (const auto& [picture, index] : {std::pair{second, 1}, std::pair{first, 0}}) {
    SCOPED_TRACE(index);
    w->PictureControl->SetCurrent(index);
    ASSERT_EQ(Shown(), picture);
    const int y = 150 + 100 * index;
    const auto a = ViewOf(200, y), b = ViewOf(260, y), middle = ViewOf(230, y);
    testing::PressOn(*w->renderer, a.first, a.second);
    testing::MoveOn(*w->renderer, b.first, b.second);
    EXPECT_EQ(w->renderer->BackingPicture()->Pixel(middle.first, middle.second), red)
        << "the stroke shows while it is drawn";
    testing::ReleaseOn(*w->renderer, b.first, b.second);
    EXPECT_EQ(picture->GetPicture()->Pixel(230, y), red) << "and is in the picture after the release";
    EXPECT_EQ(w->renderer->BackingPicture()->Pixel(middle.first, middle.second), red);
  }
}

// The anti-aliasing a tool switch chooses holds on every surface the tools draw on:
// pictures shown later, pictures shown again and layers added later.
TEST_F(ProgramWindowTest, TheToolsAntiAliasingHoldsOnPicturesAndLayersShownLater) {
  const auto noAntiAliasing = [](TesselPicture& p) { return p.GetCanvas()->GetGraphics().UseOldRenderer; };
  auto first = Shown();
  ASSERT_TRUE(first);
  w->maintoolbtn[1]->Click();  // brush, filled: no anti-aliasing
  EXPECT_TRUE(noAntiAliasing(*first));

  app->AppendNewPicture(std::make_shared<TesselPicture>(64, 48, 72, "Second"));
  auto second = Shown();
  ASSERT_NE(second, first);
  EXPECT_TRUE(noAntiAliasing(*second)) << "a picture shown later";
  second->AddLayer();
  EXPECT_TRUE(second->layers.back()->GetGraphics().UseOldRenderer) << "a layer added later";

  w->maintoolbtn[0]->Click();  // pen: anti-aliased
  EXPECT_FALSE(noAntiAliasing(*second));
  EXPECT_FALSE(second->layers.back()->GetGraphics().UseOldRenderer);
  w->PictureControl->SetCurrent(0);
  ASSERT_EQ(Shown(), first);
  EXPECT_FALSE(noAntiAliasing(*first)) << "a picture shown again";
}

}  // namespace
}  // namespace tessel
