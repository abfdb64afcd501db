/*
 * Checks how the drawing window turns clicks on its pen controls (figure kind, outline and fill
 * mode, curve order, open or closed toggle, line width, line colour) into its own fields, button
 * states, control visibility and calls on the drawing engines. Engine calls are compared as the
 * lines Taken() returns, built here by Each and Join as "engine.call" in the order expected. A
 * Taken() whose result is dropped comes before the action being checked. The width and colour
 * tests also read the pen of each surface of a picture through Surfaces, and the renderer's pen.
 */
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/tool_keywords.h"
#include "document/tessel_picture.h"
#include "materials/m_user_interface_icon.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/rectangle.h"
#include "settings_fixture.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window_engines.h"

namespace tessel {
namespace {

using testing::SettingsTest;
using Lines = std::vector<std::string>;

// The same call with the same value on each engine, in the order given.
Lines Each(const std::vector<std::string>& engines, const std::string& call) {
  // Prefixes the call with each engine's name, so Each({"Oval", "Rect"}, "SetFilled 1") gives
  // "Oval.SetFilled 1" then "Rect.SetFilled 1".
  Lines out;
  for (const auto& e : engines) out.push_back(e + "." + call);
  return out;
}

// Concatenates the parts in the order given; EXPECT_EQ on the result compares element by element,
// so the order of the parts is the order in which the calls must arrive.
Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Engines that take the border size and colour, in the order their calls are expected.
const std::vector<std::string> kOutlining = {"Oval", "Rect", "RoundRect", "Free", "Brush", "Curve"};
// Engines that take SetFilled and SetOutlined: the outlining ones with Smear inserted before
// Curve.
const std::vector<std::string> kFilling = {"Oval", "Rect", "RoundRect", "Free", "Brush", "Smear", "Curve"};

// The pen of every surface of the shown picture: the background and each layer.
std::vector<Graphics*> Surfaces(TesselPicture& p) {
  std::vector<Graphics*> out;
  // Kept so the loop's SelectLayer calls do not leave a different layer selected for the caller.
  const std::int32_t current = p.getlayer();
  // Inclusive bound: index 0 is the background, so a picture with two added layers yields three
  // surfaces.
  for (std::int32_t i = 0; i <= p.getnumoflayers(); ++i) {
    p.SelectLayer(i);
    out.push_back(&p.GetCurrentPicture()->GetGraphics());
  }
  p.SelectLayer(current);
  return out;
}

TEST_F(SettingsTest, ShapeKindPicksTheEngineAndTheCurveControls) {
  // Each pair is a button index and the keyword it sets; the order visits the buttons out of
  // sequence so each click has a different previous button to release.
  const std::vector<std::pair<int, std::string>> kinds = {
      {0, "curve"}, {3, "rect"}, {1, "free"}, {2, "oval"}, {4, "roundrect"}};
  // Indexed by button: 0 curve, 1 free, 2 oval, 3 rect, 4 roundrect.
  const std::vector<std::shared_ptr<iDrawingTool>> engines = {w->NewCurveTool, w->FreeTool, w->OvalTool, w->RectTool,
                                                              w->RoundRectTool};
  // Together with previous = 1 this makes the first click prove it releases an already pressed
  // button.
  w->drawtypebtn[1]->selected = true;
  // Outline only, so the open or closed toggle depends on the kind alone: shown for curve and
  // free.
  w->FillOutlineClicked("outl");
  int previous = 1;
  for (const auto& [index, kind] : kinds) {
    SCOPED_TRACE(kind);
    w->drawtypebtn[static_cast<std::size_t>(index)]->Click();
    EXPECT_EQ(w->drawtooltype, kind);
    EXPECT_EQ(w->currentTool, engines[static_cast<std::size_t>(index)]);
    EXPECT_FALSE(w->drawtypebtn[static_cast<std::size_t>(previous)]->selected);
    EXPECT_TRUE(w->drawtypebtn[static_cast<std::size_t>(index)]->selected);
    for (const auto& b : w->linetypebtn) EXPECT_EQ(b->Visible(), kind == "curve");
    EXPECT_EQ(w->openclosedbtn->Visible(), kind == "curve" || kind == "free");
    previous = index;
  }

  // Under "fill" an open figure would look the same as a closed one: no toggle.
  w->FillOutlineClicked("fill");
  // Under fill the curve still shows its line type buttons; only the toggle is hidden.
  w->drawtypebtn[0]->Click();
  EXPECT_FALSE(w->openclosedbtn->Visible());
  EXPECT_TRUE(w->linetypebtn[0]->Visible());

  // An unknown kind changes neither the engine nor the controls, but is stored.
  w->DrawingToolClicked("spiral");
  EXPECT_EQ(w->currentTool, w->NewCurveTool);
  EXPECT_EQ(w->drawtooltype, "spiral");
}

// Each figure of the engines' list is chosen by the button at its keyword's index.
TEST_F(SettingsTest, EveryFigureButtonChoosesTheEngineOfItsKeyword) {
  engines::ForEachEntry([&](const auto& entry) {
    // Entries that are not figures are skipped; remove_cvref_t strips the const reference so
    // kFigure can be read from the entry's type.
    if (!std::remove_cvref_t<decltype(entry)>::kFigure) return;
    // An ASSERT failing here returns from the lambda only, so the remaining entries are still
    // checked.
    const auto index = ToolKeywords::IndexOf(ToolKeywords::kDrawKinds, entry.keyword);
    ASSERT_TRUE(index) << entry.name;
    ASSERT_LT(*index, w->drawtypebtn.size()) << "no figure button for " << entry.name;
    w->drawtypebtn[*index]->Click();
    EXPECT_EQ(w->drawtooltype, entry.keyword) << entry.name;
    // entry.member is a pointer to a tool member of the window, read from the window under test.
    EXPECT_EQ(w->currentTool, w.get()->*entry.member) << entry.name;
    EXPECT_TRUE(w->drawtypebtn[*index]->selected) << entry.name;
  });
}

TEST_F(SettingsTest, OutlineAndFillReachTheEnginesInOrderWithTheirWidth) {
  struct Case {
    int button;
    std::string kind;
    int width;
    bool filled, outlined;
  };
  // Width 4 tells the outlined cases apart from fill, where the engines and the view receive 1.
  w->borderSize = 4;
  // Buttons 0, 2 and 1 give filloutl, outl and fill; each case must release the button of the one
  // before.
  const Case cases[] = {{0, "filloutl", 4, true, true}, {2, "outl", 4, false, true}, {1, "fill", 1, true, false}};
  int previous = 1;
  w->outlinefillbtn[1]->selected = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Taken();
    w->outlinefillbtn[static_cast<std::size_t>(c.button)]->Click();
    EXPECT_EQ(w->outlineAndFillType, c.kind);
    EXPECT_FALSE(w->outlinefillbtn[static_cast<std::size_t>(previous)]->selected);
    // Expected order: the border size to the outlining engines, then SetFilled and then
    // SetOutlined to the filling ones; for "fill" that is SetBorderSize 1, SetFilled 1,
    // SetOutlined 0.
    const Lines expected = Join({Each(kOutlining, "SetBorderSize " + std::to_string(c.width)),
                                 Each(kFilling, std::string("SetFilled ") + (c.filled ? "1" : "0")),
                                 Each(kFilling, std::string("SetOutlined ") + (c.outlined ? "1" : "0"))});
    EXPECT_EQ(Taken(), expected);
    // The renderer's pen follows the same width, so fill shows a 1 pixel pen.
    EXPECT_EQ(w->renderer->GetGraphics().PenWidth, c.width);
    previous = c.button;
  }

  // From code the new kind's button is not pressed, only the old one let go.
  w->outlinefillbtn[1]->selected = true;
  // From code, "outl" leaves button 2 unpressed; only button 1 is released.
  w->FillOutlineClicked("outl");
  EXPECT_FALSE(w->outlinefillbtn[1]->selected);
  EXPECT_FALSE(w->outlinefillbtn[2]->selected);

  // Anything else: neither filled nor outlined, and no width at all.
  Taken();
  w->FillOutlineClicked("none");
  EXPECT_EQ(Taken(), Join({Each(kFilling, "SetFilled 0"), Each(kFilling, "SetOutlined 0")}));
}

TEST_F(SettingsTest, TheOpenClosedToggleShowsOnlyWhereAnOutlineCanBeOpen) {
  struct Case {
    std::string mainTool, drawKind, fillKind;
    bool shown;
  };
  // The scissors case starts hidden and stays hidden: other tools leave the toggle as it was.
  const Case cases[] = {
      {"pen", "curve", "outl", true}, {"pen", "free", "filloutl", true},   {"pen", "oval", "outl", false},
      {"pen", "free", "fill", false}, {"scissors", "free", "outl", false},  // left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mainTool + " " + c.drawKind + " " + c.fillKind);
    // Hidden before each case so a true result can only come from FillOutlineClicked.
    w->openclosedbtn->SetVisible(false);
    w->mainTool = c.mainTool;
    w->drawtooltype = c.drawKind;
    w->FillOutlineClicked(c.fillKind);
    EXPECT_EQ(w->openclosedbtn->Visible(), c.shown);
  }
  // "fill" hides it whatever the tool.
  w->openclosedbtn->SetVisible(true);
  w->mainTool = "scissors";
  w->FillOutlineClicked("fill");
  EXPECT_FALSE(w->openclosedbtn->Visible());
}

TEST_F(SettingsTest, CurveKindSetsTheCurveOrder) {
  // Button 0 pressed first so the click on button 2 must release it.
  w->linetypebtn[0]->selected = true;
  w->linetypebtn[2]->Click();
  EXPECT_EQ(w->curveType, "line");
  EXPECT_FALSE(w->linetypebtn[0]->selected);
  w->linetypebtn[1]->Click();
  EXPECT_EQ(w->curveType, "onepoint");
  EXPECT_FALSE(w->linetypebtn[2]->selected);
  w->linetypebtn[0]->Click();
  // Taken() is read only here, so it holds all three clicks: buttons 2, 1 and 0 give orders 0, 1
  // and 2.
  EXPECT_EQ(Taken(), (Lines{"Curve.SetOrder 0", "Curve.SetOrder 1", "Curve.SetOrder 2"}));
  EXPECT_EQ(w->curveType, "twopoint");
}

TEST_F(SettingsTest, EachReleaseOnTheToggleFlipsClosedAndShowsItsPicture) {
  auto closed = Bundle::closed();
  auto open = Bundle::open();
  ASSERT_TRUE(closed && open);
  // What the form's first paint shows.
  w->openclosedbtn->Refresh();
  auto shows = [&](const Picture& p) {
    const Picture& box = *w->openclosedbtn->BackingPicture();
    for (int y = 0; y < box.Height(); ++y)
      for (int x = 0; x < box.Width(); ++x)
        if (box.Pixel(x, y) != p.Pixel(x * p.Width() / box.Width(), y * p.Height() / box.Height())) return false;
    return true;
  };
  // Without this, the later shows(*open) could pass with no change at all.
  ASSERT_FALSE(shows(*open)) << "the two states must look different";

  // The press must be taken by the toggle for the release to count.
  EXPECT_TRUE(w->openclosedbtn->MouseDown(3, 3));
  // Released far outside the toggle: it still counts.
  w->openclosedbtn->MouseUp(200, -40);
  EXPECT_FALSE(w->closedShape);
  EXPECT_TRUE(shows(*open));
  EXPECT_TRUE(w->openclosedbtn->MouseDown(3, 3));
  w->openclosedbtn->MouseUp(3, 3);
  EXPECT_TRUE(w->closedShape);
  EXPECT_TRUE(shows(*closed));
  // Each release sends SetClosed to Free then Curve: 0 at the first, 1 at the second.
  EXPECT_EQ(Taken(), (Lines{"Free.SetClosed 0", "Curve.SetClosed 0", "Free.SetClosed 1", "Curve.SetClosed 1"}));
}

TEST_F(SettingsTest, AWidthButtonGivesItsWidthToEnginesPictureAndViewEvenUnderFill) {
  // One added layer gives two surfaces, background and layer 1; selecting 0 leaves the background
  // current.
  auto picture = std::make_shared<TesselPicture>(8, 6, 72, "Untitled");
  picture->AddLayer();
  picture->SelectLayer(0);
  w->thePicture = picture;
  // Fill mode, in which the width buttons must still act.
  w->FillOutlineClicked("fill");
  Taken();

  // Button i gives width i + 1: 9 gives 10, 2 gives 3, 4 gives 5.
  w->linesizeBtn[9]->Push();
  EXPECT_EQ(w->borderSize, 10);
  EXPECT_EQ(Taken(), Each(kOutlining, "SetBorderSize 10"));
  for (Graphics* g : Surfaces(*picture)) EXPECT_EQ(g->PenWidth, 10);
  // Only the pushed button holds its value; the others are released.
  for (std::size_t i = 0; i < w->linesizeBtn.size(); ++i) EXPECT_EQ(w->linesizeBtn[i]->Value(), i == 9) << i;
  EXPECT_EQ(w->renderer->GetGraphics().PenWidth, 10);
  EXPECT_EQ(w->renderer->GetGraphics().PenHeight, 10);

  w->linesizeBtn[2]->Push();
  EXPECT_EQ(w->borderSize, 3);
  EXPECT_EQ(Taken(), Each(kOutlining, "SetBorderSize 3"));
  EXPECT_FALSE(w->linesizeBtn[9]->Value());
  // With no picture shown the engines and the view still follow.
  w->thePicture = nullptr;
  w->linesizeBtn[4]->Push();
  EXPECT_EQ(Taken(), Each(kOutlining, "SetBorderSize 5"));
  EXPECT_EQ(w->renderer->GetGraphics().PenWidth, 5);
}

TEST_F(SettingsTest, OutlineWidthAndLineColourReachEverySurfaceOfThePicture) {
  auto picture = std::make_shared<TesselPicture>(8, 6, 72, "Untitled");
  picture->AddLayer();
  picture->AddLayer();
  w->thePicture = picture;
  // Both width and colour are set so each surface can be checked for both.
  w->SetShapeOutlineSize(7);
  // The answer is queued before the chooser opens the picker at the release.
  script->AnswerColorPicker(Color(9, 8, 7));
  w->LineColorChooser->MouseUp(0, 0);
  for (Graphics* g : Surfaces(*picture)) {
    EXPECT_EQ(g->PenWidth, 7);
    EXPECT_EQ(g->PenHeight, 7);
    EXPECT_EQ(g->ForeColor, Color(9, 8, 7));
  }
}

TEST_F(SettingsTest, LineColourPickedOrCancelledReachesTheOutliningEngines) {
  auto picture = std::make_shared<TesselPicture>(8, 6, 72, "Untitled");
  w->thePicture = picture;
  // Two answers queued in order: a colour for the first pick and a cancel for the second.
  script->AnswerColorPicker(Color(10, 200, 30));
  script->AnswerColorPicker(std::nullopt);

  EXPECT_TRUE(w->LineColorChooser->MouseDown(2, 2));
  w->LineColorChooser->MouseUp(2, 2);
  EXPECT_EQ(w->lineColor, Color(10, 200, 30));
  EXPECT_EQ(w->LineColorChooser->FillColor(), Color(10, 200, 30));
  // The colour goes out as six uppercase hex digits of red, green and blue: 10, 200, 30 give 0A,
  // C8, 1E.
  EXPECT_EQ(Taken(), Each(kOutlining, "SetBorderColor 0AC81E"));

  w->LineColorChooser->MouseDown(2, 2);
  w->LineColorChooser->MouseUp(2, 2);
  // A cancel keeps the colour and the chooser's fill, yet the engines receive it again.
  EXPECT_EQ(w->lineColor, Color(10, 200, 30));
  EXPECT_EQ(w->LineColorChooser->FillColor(), Color(10, 200, 30));
  EXPECT_EQ(Taken(), Each(kOutlining, "SetBorderColor 0AC81E")) << "given again after a cancel";

  ASSERT_EQ(script->ColorPickers().size(), 2u);
  EXPECT_EQ(script->ColorPickers()[0].first, "Please select a new line color...");
  // The first picker starts from black; the second from the colour picked before.
  EXPECT_EQ(script->ColorPickers()[0].second, Color(0, 0, 0));
  EXPECT_EQ(script->ColorPickers()[1].second, Color(10, 200, 30));
}

TEST_F(SettingsTest, RecordingGreysTheWidthButtons) {
  // Every width button is disabled by true and enabled again by false.
  w->GraySizeBtns(true);
  for (const auto& b : w->linesizeBtn) EXPECT_FALSE(b->Enabled());
  w->GraySizeBtns(false);
  for (const auto& b : w->linesizeBtn) EXPECT_TRUE(b->Enabled());
}

}  // namespace
}  // namespace tessel
