/*
 * Tests the two-colour material sets: the prebuilt flat sets, the pair of window rectangles whose
 * colours drive the shade and gradient sets, the two-colour chooser sheet used by flat and
 * gradient edits, and the gradient transparency sheet. Each test runs window menu actions, works
 * any sheet they show through WithSheet, and scripts the colour picker's answers. Results are
 * checked by comparing the app's list pointers, so a rebuilt list counts as a new object, and by
 * comparing contents with App::MakeShadedColorList. The fixture sets the Globals gradient and
 * transparency values first, and its destructor closes any sheet left open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brushes/m_gradient.h"
#include "dialogs/dialog_results.h"
#include "dialogs/gradient_transp_wd.h"
#include "dialogs/two_color_chooser_window.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/slider.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;
using ListOfApp = std::shared_ptr<mMaterialList> App::*;

// The rectangles' fills as the window starts; they differ from the Globals start and end colours
// set below, so a test can tell which pair the code used.
constexpr Color kFirstAtStart = RGB(0, 0, 50);
constexpr Color kSecondAtStart = RGB(220, 240, 255);

Color ColorAt(const mMaterialList& list, std::int32_t i) { return list.getnobject(i).ColorValue(); }

// The list holds exactly the n shades from first to second.
void ExpectShadesBetween(const mMaterialList& list, Color first, Color second, std::int32_t n) {
  // The expected shades come from the app's own builder, so the check follows its formula rather
  // than a hand-made table.
  const auto made = App::MakeShadedColorList(first, second, n);
  // The count is asserted before any index is read, so a short list fails here instead of reading
  // past its end.
  ASSERT_EQ(list.getnumber(), n);
  for (std::int32_t i = 0; i < n; ++i) ASSERT_EQ(ColorAt(list, i), ColorAt(*made, i)) << i;
  EXPECT_EQ(ColorAt(list, 0), first);
}

// Every item is a gradient from first to second. Painting an inset circle turns
// white in its description into 254 grey, so an inset circle that has been shown
// may hold that instead.
void ExpectGradientsBetween(const mMaterialList& list, Color first, Color second) {
  // Every gradient list checked here holds 98 items.
  ASSERT_EQ(list.getnumber(), 98);
  for (std::int32_t i = 0; i < list.getnumber(); ++i) {
    auto g = list.getnobject(i).As<mGradient>();
    ASSERT_TRUE(g) << i;
    // For items of type "i" a wanted white is also accepted as 254 grey; every other colour, and
    // every other type, must match exactly.
    const auto as = [&](Color c) { return g->type == "i" && c == RGB(255, 255, 255) ? RGB(254, 254, 254) : c; };
    ASSERT_TRUE(g->color1 == first || g->color1 == as(first)) << i;
    ASSERT_TRUE(g->color2 == second || g->color2 == as(second)) << i;
  }
}

class TwoColorGradientsTest : public ProgramWindowTest {
 protected:
  TwoColorGradientsTest() {
    // The transparency levels 0 and 100 are what the transparency sheet must first open on in the
    // last test.
    Globals::gradientStartColor = RGB(200, 255, 255);
    Globals::gradientEndColor = RGB(0, 0, 0);
    Globals::gradientNumberOfCells = 0;
    Globals::shadedColorsWindowCancelled = false;
    Globals::transparencyStart = 0;
    Globals::transparencyEnd = 100;
  }
  ~TwoColorGradientsTest() override {
    // Closing leftover sheets keeps the next test's Existing() from finding one.
    if (auto sheet = TwoColorChooserWindow::Existing()) sheet->CloseWindow();
    if (auto sheet = GradientTranspWd::Existing()) sheet->CloseWindow();
  }

  // Runs command while answer works the sheet it shows; a sheet answer leaves open
  // is closed, so the test goes on.
  template <class Sheet>
  void WithSheet(const std::function<bool()>& command, const std::function<void(Sheet&)>& answer) {
    bool answered = false;
    // The queued answer runs while the command's sheet is up; if no sheet exists by then, answered
    // stays false and the check below fails.
    testing::RunSoon([&] {
      auto sheet = Sheet::Existing();
      if (!sheet) return;
      answered = true;
      answer(*sheet);
      // Closing the sheet lets the command return even when the answer pressed neither button.
      if (!sheet->Closed()) sheet->CloseWindow();
    });
    // Every action driven this way is expected to return false.
    EXPECT_FALSE(command());
    EXPECT_TRUE(answered) << "the sheet was not shown";
  }
  void WithTwoColorSheet(const std::function<bool()>& command,
                         const std::function<void(class TwoColorChooserWindow&)>& answer) {
    WithSheet<class TwoColorChooserWindow>(command, answer);
  }
  void FlatEdit(const std::function<void(class TwoColorChooserWindow&)>& answer) {
    WithTwoColorSheet([this] { return w->_FlatColorsMake_Action(); }, answer);
  }
  void GradientEdit(const std::function<void(class TwoColorChooserWindow&)>& answer) {
    WithTwoColorSheet([this] { return w->_GradientColorsEdit_Action(); }, answer);
  }
  void TransparencyEdit(const std::function<void(class GradientTranspWd&)>& answer) {
    WithSheet<class GradientTranspWd>([this] { return w->_GradientTransparenciesEdit_Action(); }, answer);
  }

  // A click on window rectangle i, answered by the picker with picked.
  void ClickRectangle(std::size_t i, std::optional<Color> picked) {
    // The answer is scripted before the click; std::nullopt acts as a cancelled picker.
    script->AnswerColorPicker(picked);
    Rectangle& rect = *w->TwoColorSelector.at(i);
    // MouseDown must accept the press, or the MouseUp that opens the picker would have no click to
    // end.
    ASSERT_TRUE(rect.MouseDown(2, 2));
    rect.MouseUp(-30, 50);  // where it is let go does not matter
  }

  Color Fill(std::size_t i) const { return w->TwoColorSelector.at(i)->FillColor(); }
  bool RectanglesShow() const { return w->TwoColorSelector[0]->Visible() && w->TwoColorSelector[1]->Visible(); }
  bool RectanglesHidden() const { return !w->TwoColorSelector[0]->Visible() && !w->TwoColorSelector[1]->Visible(); }

  // Every list this part replaces, to tell that nothing changed.
  std::vector<std::shared_ptr<mMaterialList>> Lists() const {
    return {app->flatColors,       app->twentyfiveShades, app->fiftyShades,           app->oneHundredShades,
            app->twoHundredShades, app->gradientColors,   app->gradientTransparencies};
  }
};

TEST_F(TwoColorGradientsTest, EachPrebuiltSetIsTheApplicationsOwnListShownByTheFlatSource) {
  struct Case {
    std::string item;
    bool (CanvasWindow::*command)();
    ListOfApp list;
    std::int32_t cells;
    bool twoColors;
  };
  // Spectrum sets hold 111 and 273 cells; only the shade sets need the rectangles shown.
  const std::vector<Case> cases = {
      {"10x10 Spectrum", &CanvasWindow::_FlatColorsx10Spectrum_Action, &App::oneHundredSpectrumColors, 111, false},
      {"16x16 Spectrum", &CanvasWindow::_FlatColorsx16Spectrum_Action, &App::twoHundredSpectrumColors, 273, false},
      {"100 Grays", &CanvasWindow::_FlatColorsGraysSmall_Action, &App::oneHundredGrays, 100, false},
      {"256 Grays", &CanvasWindow::_FlatColorsGraysBig_Action, &App::twoHundredGrays, 256, false},
      {"25 Shades", &CanvasWindow::_FlatColorsShadesMicro_Action, &App::twentyfiveShades, 25, true},
      {"50 Shades", &CanvasWindow::_FlatColorsShadesMini_Action, &App::fiftyShades, 50, true},
      {"100 Shades", &CanvasWindow::_FlatColorsShadesSmall_Action, &App::oneHundredShades, 100, true},
      {"256 Shades", &CanvasWindow::_FlatColorsShadesBig_Action, &App::twoHundredShades, 256, true},
  };
  // The window starts on the file source with the rectangles hidden.
  ASSERT_EQ(w->GetColorType(), "file");
  ASSERT_TRUE(RectanglesHidden());
  // Twice round, so each set is chosen after a set of the other kind.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.item);
      // The member pointer picks the app list for this case, and the action is called on the
      // window through the member function pointer.
      const auto before = (*app).*c.list;
      EXPECT_FALSE(((*w).*c.command)());
      EXPECT_EQ(app->flatColors, before);  // the very list, no copy
      EXPECT_EQ((*app).*c.list, before);
      EXPECT_EQ(app->flatColors->getnumber(), c.cells);
      EXPECT_EQ(w->mustShowTwoColors, c.twoColors);
      EXPECT_EQ(w->GetColorType(), "flat");
      EXPECT_TRUE(w->colortypebtn[2]->selected);
      EXPECT_EQ(w->ColorControl->GetList(), app->flatColors);
      EXPECT_EQ(RectanglesShow(), c.twoColors);
      EXPECT_EQ(RectanglesHidden(), !c.twoColors);
    }
  }
  // The shade sets run between the rectangles' pair.
  ExpectShadesBetween(*app->twentyfiveShades, Fill(0), Fill(1), 25);
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// Each set keeps its own current item, so leaving it and choosing it again restores item 7 in the
// list, the control and the label.
TEST_F(TwoColorGradientsTest, ASetChosenAgainComesBackWithItsCurrentItem) {
  w->_FlatColorsShadesMini_Action();
  w->ColorControl->SetCurrent(7);
  ASSERT_EQ(w->ColorNumber->Text(), "7");
  w->_FlatColorsx10Spectrum_Action();
  EXPECT_EQ(w->ColorControl->GetList(), app->oneHundredSpectrumColors);
  // The spectrum list has its own current item, so the label moves off 7.
  EXPECT_NE(w->ColorNumber->Text(), "7");

  w->_FlatColorsShadesMini_Action();
  EXPECT_EQ(app->flatColors, app->fiftyShades);
  EXPECT_EQ(app->fiftyShades->getcurrent(), 7);
  EXPECT_EQ(w->ColorControl->GetList(), app->fiftyShades);
  EXPECT_EQ(w->ColorControl->GetCurrent(), 7);
  EXPECT_EQ(w->ColorNumber->Text(), "7");
}

// A flat edit builds a new set of exactly the asked size, apart from the four shade lists even at
// 25, 50 or 100. A later rectangle click rebuilds the sets and shows the shade list matching that
// size, or the 256 shades for any other size (37 and 2 here).
TEST_F(TwoColorGradientsTest, AFlatEditOfAnySizeIsFollowedByARectangleClickIntoTheRebuiltSetOfItsSize) {
  struct Case {
    std::int32_t cells;
    ListOfApp followedBy;
    Color second;  // picked for the second rectangle afterwards
  };
  const std::vector<Case> cases = {
      {37, &App::twoHundredShades, RGB(0, 255, 0)}, {25, &App::twentyfiveShades, RGB(0, 0, 255)},
      {50, &App::fiftyShades, RGB(9, 99, 199)},     {100, &App::oneHundredShades, RGB(255, 255, 0)},
      {2, &App::twoHundredShades, RGB(1, 2, 3)},
  };
  const Color red = RGB(255, 0, 0);
  // The first edit picks a new first colour; the later ones keep the pair.
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    const Color before0 = Fill(0), before1 = Fill(1);
    FlatEdit([&](class TwoColorChooserWindow& sheet) {
      // It opens on the rectangles' pair, asking for the number of cells.
      EXPECT_EQ(sheet.StartColorRect->FillColor(), before0);
      EXPECT_EQ(sheet.EndColorRect->FillColor(), before1);
      EXPECT_TRUE(sheet.NumberRect->Visible());
      EXPECT_TRUE(sheet.StaticText3->Visible());
      if (first) {
        script->AnswerColorPicker(red);
        // The sheet's handler is called directly, with the picker answer scripted just before.
        sheet.StartColorRect_MouseUp(1, 1);
      }
      sheet.NumberRect->SetText(std::to_string(c.cells));
      sheet.DoneBtn_Action();
    });
    first = false;
    // The pair is read after the sheet closes; from the second case on, its second colour is the
    // one the previous case picked.
    const Color pair0 = Fill(0), pair1 = Fill(1);
    EXPECT_EQ(pair0, red);
    ASSERT_EQ(app->flatColors->getnumber(), c.cells);
    // A set of its own, shown with its first item selected and the rectangles.
    for (ListOfApp shades : {&App::twentyfiveShades, &App::fiftyShades, &App::oneHundredShades, &App::twoHundredShades})
      EXPECT_NE(app->flatColors, (*app).*shades);
    ExpectShadesBetween(*app->flatColors, pair0, pair1, c.cells);
    EXPECT_TRUE(w->mustShowTwoColors);
    EXPECT_EQ(w->GetColorType(), "flat");
    EXPECT_EQ(w->ColorControl->GetList(), app->flatColors);
    EXPECT_EQ(w->ColorControl->GetCurrent(), 0);
    EXPECT_TRUE(RectanglesShow());
    // The other sets follow the pair.
    ExpectShadesBetween(*app->fiftyShades, pair0, pair1, 50);
    ExpectGradientsBetween(*app->gradientColors, pair0, pair1);

    const auto edited = app->flatColors;
    ClickRectangle(1, c.second);
    // The picker is asked with this prompt and starts on the rectangle's old colour.
    EXPECT_EQ(script->ColorPickers().back(), std::make_pair(std::string("Please select a new color..."), pair1));
    EXPECT_EQ(Fill(1), c.second);
    // The Globals gradient pair follows the rectangles after the click.
    EXPECT_EQ(Globals::gradientStartColor, pair0);
    EXPECT_EQ(Globals::gradientEndColor, c.second);
    EXPECT_NE(app->flatColors, edited);
    EXPECT_EQ(app->flatColors, (*app).*c.followedBy);
    // The size is read from the list itself, since it depends on which shade list followed.
    ExpectShadesBetween(*app->flatColors, pair0, c.second, app->flatColors->getnumber());
    EXPECT_EQ(w->ColorControl->GetList(), app->flatColors);
    ExpectGradientsBetween(*app->gradientColors, pair0, c.second);
  }
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// After a spectrum set, switching to the gradient source shows the rectangles. A click then
// rebuilds the gradients and shades, while the flat source keeps the spectrum list.
TEST_F(TwoColorGradientsTest, ARectangleClickAfterASpectrumRebuildsTheSetsButLeavesTheFlatSource) {
  w->_FlatColorsx10Spectrum_Action();
  w->colortypebtn[1]->Click();
  ASSERT_EQ(w->GetColorType(), "gradient");
  ASSERT_TRUE(RectanglesShow());
  const auto spectrum = app->flatColors;
  const auto gradients = app->gradientColors;

  // The same colour as the other rectangle is taken as it is.
  ClickRectangle(0, kSecondAtStart);
  EXPECT_EQ(app->flatColors, spectrum);
  EXPECT_NE(app->gradientColors, gradients);
  EXPECT_EQ(w->ColorControl->GetList(), app->gradientColors);
  ExpectGradientsBetween(*app->gradientColors, kSecondAtStart, kSecondAtStart);
  for (std::int32_t i = 0; i < 256; ++i) ASSERT_EQ(ColorAt(*app->twoHundredShades, i), kSecondAtStart) << i;

  // A cancelled picker changes nothing.
  const auto lists = Lists();
  // A cancelled picker must leave every list pointer and the fill as they were.
  ClickRectangle(1, std::nullopt);
  EXPECT_EQ(Lists(), lists);
  EXPECT_EQ(Fill(1), kSecondAtStart);
}

TEST_F(TwoColorGradientsTest, ACancelledSheetChangesNothingAndTheNextOpensOnTheRectanglesPair) {
  w->_FlatColorsShadesMini_Action();
  const auto lists = Lists();
  const Color red = RGB(255, 0, 0);
  // Flat and gradient edits are both cancelled the same way: a new first colour and a cell count
  // are entered, then Cancel.
  for (bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "Flat Colors" : "Gradient Colors");
    WithTwoColorSheet([&] { return flat ? w->_FlatColorsMake_Action() : w->_GradientColorsEdit_Action(); },
                      [&](class TwoColorChooserWindow& sheet) {
                        script->AnswerColorPicker(red);
                        sheet.StartColorRect_MouseUp(1, 1);
                        sheet.NumberRect->SetText("12");
                        sheet.CancelBtn_Action();
                      });
    EXPECT_EQ(Lists(), lists);
    // The fills go back to the start pair, and the Globals start colour is untouched.
    EXPECT_EQ(Fill(0), kFirstAtStart);
    EXPECT_EQ(Fill(1), kSecondAtStart);
    EXPECT_TRUE(w->mustShowTwoColors);
    EXPECT_EQ(Globals::gradientStartColor, RGB(200, 255, 255));
  }
  // A sheet the window system closes counts as cancelled too.
  GradientEdit([&](class TwoColorChooserWindow& sheet) {
    script->AnswerColorPicker(red);
    sheet.StartColorRect_MouseUp(1, 1);
    sheet.CloseWindow();
  });
  EXPECT_EQ(Lists(), lists);

  // The colour picked before the Cancel, picked again, is a change of the pair.
  GradientEdit([&](class TwoColorChooserWindow& sheet) {
    EXPECT_EQ(sheet.StartColorRect->FillColor(), kFirstAtStart);
    EXPECT_FALSE(sheet.NumberRect->Visible());
    EXPECT_FALSE(sheet.StaticText3->Visible());
    script->AnswerColorPicker(red);
    sheet.StartColorRect_MouseUp(1, 1);
    sheet.DoneBtn_Action();
  });
  // Red picked again and confirmed is taken as a change, so the pair and gradients follow it.
  EXPECT_EQ(Fill(0), red);
  ExpectGradientsBetween(*app->gradientColors, red, kSecondAtStart);
}

// A gradient edit rebuilds the gradients and shade sets and switches to the gradient source. The
// flat source keeps its old list object and colours until that set is chosen again.
TEST_F(TwoColorGradientsTest, AGradientEditChangesTheGradientsAndShadesButNotTheFlatSetInUse) {
  w->_FlatColorsShadesMini_Action();
  const auto lists = Lists();
  const auto oldFifty = app->fiftyShades;

  // Done on the same pair changes nothing.
  GradientEdit([](class TwoColorChooserWindow& sheet) { sheet.DoneBtn_Action(); });
  EXPECT_EQ(Lists(), lists);
  EXPECT_EQ(w->GetColorType(), "flat");

  const Color blue = RGB(0, 0, 255);
  GradientEdit([&](class TwoColorChooserWindow& sheet) {
    script->AnswerColorPicker(blue);
    sheet.EndColorRect_MouseUp(1, 1);
    sheet.DoneBtn_Action();
  });
  EXPECT_EQ(Fill(0), kFirstAtStart);
  EXPECT_EQ(Fill(1), blue);
  ExpectGradientsBetween(*app->gradientColors, kFirstAtStart, blue);
  ExpectShadesBetween(*app->fiftyShades, kFirstAtStart, blue, 50);
  // The flat set is still the old fifty shades, in its old colours.
  EXPECT_EQ(app->flatColors, oldFifty);
  ExpectShadesBetween(*app->flatColors, kFirstAtStart, kSecondAtStart, 50);
  EXPECT_TRUE(w->mustShowTwoColors);
  // The gradient tail shows the new gradients.
  EXPECT_EQ(w->GetColorType(), "gradient");
  EXPECT_EQ(w->ColorControl->GetList(), app->gradientColors);

  // Until 50 Shades is chosen again.
  w->_FlatColorsShadesMini_Action();
  ExpectShadesBetween(*app->flatColors, kFirstAtStart, blue, 50);
}

// The marker tool is on button 4 and starts on the flat source. After a gradient edit under it the
// gradients still change, but the source and the control stay flat.
TEST_F(TwoColorGradientsTest, TheGradientTailUnderTheMarkerEndsOnTheFlatSource) {
  w->maintoolbtn[4]->Click();
  ASSERT_EQ(w->GetTool(), "marker");
  ASSERT_EQ(w->GetColorType(), "flat");
  GradientEdit([&](class TwoColorChooserWindow& sheet) {
    script->AnswerColorPicker(RGB(5, 5, 5));
    sheet.StartColorRect_MouseUp(1, 1);
    sheet.DoneBtn_Action();
  });
  ExpectGradientsBetween(*app->gradientColors, RGB(5, 5, 5), kSecondAtStart);
  EXPECT_EQ(w->GetColorType(), "flat");
  EXPECT_EQ(w->ColorControl->GetList(), app->flatColors);
}

TEST_F(TwoColorGradientsTest, TransparencyLevelsBecomeGreysThroughTheSheet) {
  struct Case {
    std::int32_t start, end;
    std::uint8_t startGrey, endGrey;
  };
  // The grey for each level fits level × 255 / 100 rounded down: 50 gives 127.5, so 127; 80 gives
  // 204; 20 gives 51.
  const std::vector<Case> cases = {
      {50, 100, 127, 255}, {0, 50, 0, 127}, {100, 0, 255, 0}, {80, 20, 204, 51}, {100, 100, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    // The levels are kept so the sheet can be checked to open on what the previous case left.
    const std::int32_t oldStart = Globals::transparencyStart, oldEnd = Globals::transparencyEnd;
    TransparencyEdit([&](class GradientTranspWd& sheet) {
      // It opens on the levels in force.
      EXPECT_EQ(sheet.StartSlider->Value(), oldStart);
      EXPECT_EQ(sheet.EndSlider->Value(), oldEnd);
      EXPECT_EQ(sheet.StartBox->Text(), std::to_string(oldStart));
      EXPECT_EQ(sheet.EndBox->Text(), std::to_string(oldEnd));
      sheet.StartSlider->SetValue(c.start);
      sheet.EndSlider->SetValue(c.end);
      sheet.DoneBtn_Action();
    });
    EXPECT_EQ(Globals::transparencyStart, c.start);
    EXPECT_EQ(Globals::transparencyEnd, c.end);
    ExpectGradientsBetween(*app->gradientTransparencies, RGB(c.startGrey, c.startGrey, c.startGrey),
                           RGB(c.endGrey, c.endGrey, c.endGrey));
    // Each confirmed edit selects the gradient transparency source and shows its list.
    EXPECT_EQ(w->GetTransparencyType(), "gradient");
    EXPECT_TRUE(w->transparencytypebtn[1]->selected);
    EXPECT_EQ(w->TransparencyControl->GetList(), app->gradientTransparencies);
  }

  // Done without a move, and a Cancel after one, change nothing.
  const auto set = app->gradientTransparencies;
  TransparencyEdit([](class GradientTranspWd& sheet) { sheet.DoneBtn_Action(); });
  EXPECT_EQ(app->gradientTransparencies, set);
  TransparencyEdit([](class GradientTranspWd& sheet) {
    sheet.StartSlider->SetValue(3);
    sheet.CancelBtn_Action();
  });
  EXPECT_EQ(app->gradientTransparencies, set);
  EXPECT_EQ(Globals::transparencyStart, 100);
  EXPECT_EQ(Globals::transparencyEnd, 100);
}

}  // namespace
}  // namespace tessel
