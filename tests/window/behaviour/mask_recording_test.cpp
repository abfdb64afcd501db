/*
 * Covers recording a mask with the brush. A first push of the mask button starts a recording,
 * which appends a separate drawing picture that the dabs paint while the real picture stays white.
 * A second push stops it: when a shape was stored, the real picture gains a layer whose pixels
 * match the drawing and whose mask is black under the dabs and white elsewhere, and the drawing
 * picture leaves the list. The tests cover how undo removes shapes, which settings a recording
 * forces and hands back, what it refuses with a beep, how a start fails for want of memory, and
 * how quitting or closing the window mid-recording keeps the recording.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_user_interface_icon.h"
#include "platform/answers/modal.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/static_text.h"
#include "program_window_fixture.h"
#include "tools/view/m_renderer.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Sets the alpha byte before returning, so comparisons look at colour alone; a stored 0x00FFFFFF
// reads as kWhite.
std::uint32_t PixelOf(const Picture& p, int x, int y) { return p.ConstScanLine(y)[x] | 0xFF000000u; }

// Pictures of different sizes never match; otherwise every pixel's colour must agree.
bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (PixelOf(a, x, y) != PixelOf(b, x, y)) return false;
  return true;
}

class MaskRecordingTest : public ProgramWindowTest {
 protected:
  void UseBrush() {
    w->maintoolbtn[1]->Click();
    ASSERT_EQ(w->GetTool(), "brush");
  }
  // Start and Stop push the same button, each push toggling it, so every test that starts must
  // stop, or its checks run on a recording still under way.
  void Start() { w->maskbtn->Push(); }
  void Stop() { w->maskbtn->Push(); }
  // One dab: a press and a release at picture pixel (x, y).
  void Dab(int x, int y) { Stroke({ViewOf(x, y)}); }
  // A recording with the brush under way, three dabs apart in a row painted; the
  // picture it records for.
  std::shared_ptr<TesselPicture> RecordThreeDabs() {
    UseBrush();
    auto real = Shown();
    Start();
    // Three dabs far enough apart on row 100 that each stays its own shape in the mask.
    for (int x : {100, 300, 500}) Dab(x, 100);
    return real;
  }
  // The real picture's top layer.
  std::shared_ptr<mLayer> TopLayer(TesselPicture& p) { return p.layers.back(); }
};

TEST_F(MaskRecordingTest, StartAndStopWithoutPaintingKeepTheLayersAndSelectTheTop) {
  struct Case {
    int layers, selected;
  };
  // No layers with the background selected, and two layers with layer 1 selected; either way the
  // stop must leave the top index, 0 or 2, current.
  for (const Case c : {Case{0, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.layers);
    auto real = Shown();
    for (int i = 0; i < c.layers; ++i) real->AddLayer();
    real->SelectLayer(c.selected);
    w->LayerControl->ResetStrip();
    const auto layers = real->layers;
    const auto open = app->thePictures.size();

    Start();
    EXPECT_TRUE(w->GetDrawingToLayer());
    // Starting appends the drawing picture, which Stop removes again.
    EXPECT_EQ(app->thePictures.size(), open + 1);
    Stop();
    EXPECT_FALSE(w->GetDrawingToLayer());
    // The same layer objects, none added, because nothing was painted.
    EXPECT_EQ(real->layers, layers);
    EXPECT_EQ(real->getlayer(), c.layers);
    EXPECT_EQ(w->LayerNumber->Text(), std::to_string(c.layers));
    EXPECT_EQ(app->thePictures.size(), open);
    EXPECT_EQ(Shown(), real);
    // The strip keeps listing the real picture's layers, not the drawing picture's.
    EXPECT_EQ(w->LayerControl->GetList(), real->layericons);
    EXPECT_FALSE(real->getmodified());
  }
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(MaskRecordingTest, OneDabGivesALayerWithOneShapeCutOutUnderTheDab) {
  UseBrush();
  auto real = Shown();
  Start();
  // The drawing picture is the one just appended at the end of the list.
  auto drawing = app->thePictures.back();
  ASSERT_NE(drawing, real);
  EXPECT_EQ(w->LayerControl->GetList(), real->layericons) << "the strip stays on the real picture";
  Dab(320, 240);
  const auto painted = drawing->GetPicture();
  ASSERT_NE(PixelOf(*painted, 320, 240), kWhite);
  const auto [vx, vy] = ViewOf(320, 240);
  EXPECT_EQ(PixelOf(*w->renderer->BackingPicture(), vx, vy), PixelOf(*painted, 320, 240)) << "the view shows it";
  EXPECT_EQ(PixelOf(*real->GetPicture(), 320, 240), kWhite) << "the real picture is not painted on";

  Stop();
  ASSERT_EQ(real->getnumoflayers(), 1);
  auto layer = TopLayer(*real);
  // GetNumberOfShapes gives the last index, so 0 means one shape.
  EXPECT_EQ(layer->GetNumberOfShapes(), 0) << "one shape: the last index is 0";
  EXPECT_EQ(PixelOf(*layer->theMask, 320, 240), kBlack) << "opaque under the dab";
  EXPECT_EQ(PixelOf(*layer->theMask, 10, 10), kWhite) << "clear elsewhere";
  EXPECT_TRUE(SamePixels(*layer, *painted));
  EXPECT_EQ(PixelOf(*real->GetPicture(), 320, 240), PixelOf(*painted, 320, 240)) << "the dab shows";
  EXPECT_EQ(PixelOf(*real->GetPicture(), 10, 10), kWhite);
  EXPECT_EQ(real->getlayer(), 1);
  EXPECT_EQ(w->LayerNumber->Text(), "1");
  EXPECT_TRUE(real->getmodified());
  EXPECT_EQ(std::count(app->thePictures.begin(), app->thePictures.end(), drawing), 0);
  EXPECT_EQ(Shown(), real);
  EXPECT_EQ(PixelOf(*w->renderer->BackingPicture(), vx, vy), PixelOf(*painted, 320, 240));
}

TEST_F(MaskRecordingTest, AnUndoneDabLeavesWithItsShape) {
  auto real = RecordThreeDabs();
  // Undoing before the stop takes back the dab at 500 and its shape, leaving two shapes, index 1.
  w->_EditUndo_Action();
  Stop();
  ASSERT_EQ(real->getnumoflayers(), 1);
  auto layer = TopLayer(*real);
  EXPECT_EQ(layer->GetNumberOfShapes(), 1) << "two shapes";
  EXPECT_EQ(PixelOf(*layer->theMask, 300, 100), kBlack);
  EXPECT_EQ(PixelOf(*layer->theMask, 500, 100), kWhite);
  EXPECT_EQ(PixelOf(*layer, 500, 100), kWhite) << "the undone dab's pixels are not in the layer";
}

TEST_F(MaskRecordingTest, UndoRemovesAShapeOnlyWhenAStepIsUndone) {
  // The drawing picture's ring keeps two steps, so the first of three dabs stays.
  app->numberOfUndos = 2;
  auto real = RecordThreeDabs();
  // With a ring of two steps, the third undo finds nothing left to undo, so the dab at 100 stays
  // painted.
  for (int i = 0; i < 3; ++i) w->_EditUndo_Action();
  Stop();
  ASSERT_EQ(real->getnumoflayers(), 1) << "the dab still painted keeps its shape";
  auto layer = TopLayer(*real);
  EXPECT_EQ(layer->GetNumberOfShapes(), 0);
  EXPECT_EQ(PixelOf(*layer->theMask, 100, 100), kBlack);
  EXPECT_NE(PixelOf(*real->GetPicture(), 100, 100), kWhite);
}

TEST_F(MaskRecordingTest, ADabWithoutAreaStoresNoShape) {
  UseBrush();
  auto real = Shown();
  Start();
  auto drawing = app->thePictures.back();
  // Reports a rectangle of zero width and height, as a dab with no area would.
  w->BrushTool_UpdateDisplay(mRect{5, 5, 0, 0}, false);
  EXPECT_FALSE(drawing->CanUndo());
  Stop();
  EXPECT_EQ(real->getnumoflayers(), 0) << "nothing was stored, so no layer stays";
}

TEST_F(MaskRecordingTest, SettingsDuringAndAfterARecording) {
  // A 300 dpi picture, so the switch to 72 on start and back on stop can be seen.
  auto hires = Files::NewTesselPicture(64, 48, 300, "fine");
  app->AppendNewPicture(hires);
  ASSERT_EQ(Shown(), hires);
  UseBrush();
  // Picks a line size whose pen width exceeds 1, so the recording's forced width of 1 shows.
  w->linesizeBtn[4]->Push();
  const std::int32_t border = w->renderer->GetGraphics().PenWidth;
  ASSERT_GT(border, 1);
  w->outlinefillbtn[2]->Click();  // "outl"
  // Outline mode and Repeat Stroke are set here so the start's changes to them show.
  w->RepeatStrokeBtn->SetValue(true);

  Start();
  EXPECT_EQ(app->lastPictureResolution, 72);
  EXPECT_TRUE(w->outlinefillbtn[1]->selected) << "\"fill\"";
  EXPECT_FALSE(w->outlinefillbtn[2]->selected);
  EXPECT_FALSE(w->RepeatStrokeBtn->Value());
  EXPECT_EQ(w->renderer->GetGraphics().PenWidth, 1);
  for (const auto& b : w->linesizeBtn) EXPECT_FALSE(b->Enabled());
  for (const auto& b : w->maintoolbtn) EXPECT_FALSE(b->alive);

  Stop();
  EXPECT_EQ(app->lastPictureResolution, 300);
  EXPECT_TRUE(w->outlinefillbtn[1]->selected) << "the fill mode stays";
  EXPECT_FALSE(w->RepeatStrokeBtn->Value());
  EXPECT_EQ(w->renderer->GetGraphics().PenWidth, border);
  for (const auto& b : w->linesizeBtn) EXPECT_TRUE(b->Enabled());
  for (const auto& b : w->maintoolbtn) EXPECT_TRUE(b->alive);
}

TEST_F(MaskRecordingTest, WhileRecordingToolsLayersAndPicturesAreRefused) {
  UseBrush();
  auto real = Shown();
  real->AddLayer();
  real->SelectLayer(0);
  w->LayerControl->ResetStrip();
  Start();
  // Counted after the start, so it includes the drawing picture.
  const auto open = app->thePictures.size();

  // A press on the smear tool's button is not taken.
  testing::PressOn(*w->maintoolbtn[2], 5, 5);
  testing::ReleaseOn(*w->maintoolbtn[2], 5, 5);
  EXPECT_EQ(w->GetTool(), "brush");

  const int beeps = script->Beeps();
  // Refused with a beep; the start made index 2, one past the existing layer, current, and it
  // stays so.
  w->LayerControl->SetCurrent(0);
  EXPECT_EQ(script->Beeps(), beeps + 1);
  EXPECT_EQ(real->getlayer(), 2) << "the recorded layer stays selected";

  app->AppendNewPicture(Files::NewTesselPicture(8, 6, 72, "new"));
  app->CloseCurrentPicture();
  // Both the new picture and the close are refused, one beep each, so the count of pictures stays
  // the same.
  EXPECT_EQ(script->Beeps(), beeps + 3);
  EXPECT_EQ(app->thePictures.size(), open);
  // Redo is refused as well, with its own beep.
  w->_EditRedo_Action();
  EXPECT_EQ(script->Beeps(), beeps + 4);
  Stop();
}

// A click on another picture's thumbnail is refused and the mark goes back to the
// recorded picture's, so the dabs keep redrawing its thumbnail and Close after the
// stop takes its thumbnail with it.
TEST_F(MaskRecordingTest, AClickedThumbnailLeavesTheMarkOnTheRecordedPicture) {
  UseBrush();
  auto real = Shown();
  auto other = Files::NewTesselPicture(64, 48, 72, "other");
  app->AppendNewPicture(other);
  w->PreviousPicture();
  ASSERT_EQ(Shown(), real);
  const auto realThumbnail = app->thePictureIcons->getnobject(0).As<Picture>();
  const auto otherThumbnail = app->thePictureIcons->getnobject(1).As<Picture>();
  ASSERT_TRUE(realThumbnail && otherThumbnail);
  // Snapshots a thumbnail by drawing it into a new picture, so later changes to the thumbnail can
  // be compared.
  const auto copy = [](const Picture& p) {
    auto c = Picture::New(p.Width(), p.Height());
    c->GetGraphics().DrawPicture(p, 0, 0);
    return c;
  };
  const auto otherBefore = copy(*otherThumbnail);
  const auto realBefore = copy(*realThumbnail);
  Start();

  // A click on the second cell.
  const int cell = w->PictureControl->Height();
  testing::PressOn(*w->PictureControl, cell + cell / 2, cell / 2);
  testing::ReleaseOn(*w->PictureControl, cell + cell / 2, cell / 2);
  EXPECT_EQ(script->Beeps(), 1) << "one beep: the mark goes back without a second selection";
  EXPECT_EQ(w->PictureControl->GetCurrent(), 0);
  EXPECT_EQ(app->currentPicture, 0);
  EXPECT_EQ(w->PictureNumber->Text(), "0");

  // Twenty-one dabs along row 240, enough to change the recorded picture's thumbnail.
  for (int x = 100; x <= 500; x += 20) Dab(x, 240);
  EXPECT_TRUE(SamePixels(*otherThumbnail, *otherBefore)) << "the other picture's thumbnail is untouched";
  EXPECT_FALSE(SamePixels(*realThumbnail, *realBefore)) << "the recorded picture's thumbnail shows the dabs";
  Stop();

  // The recorded picture is still current after the stop, so the close removes it and its
  // thumbnail, leaving the other.
  app->CloseCurrentPicture();
  ASSERT_EQ(app->thePictureIcons->getnumber(), 1);
  EXPECT_EQ(app->thePictureIcons->getnobject(0).As<Picture>(), otherThumbnail);
  EXPECT_EQ(Shown(), other);
}

TEST_F(MaskRecordingTest, AClickedLayerIconLeavesTheMarkWhereItWas) {
  UseBrush();
  auto real = Shown();
  real->AddLayer();
  real->AddLayer();
  w->LayerControl->ResetStrip();
  Start();
  const std::int32_t marked = w->LayerControl->GetCurrent();
  const std::int32_t layer = real->getlayer();
  ASSERT_GE(w->LayerControl->GetList()->getnumber(), 3);

  const int cell = w->LayerControl->Height();
  // Whichever of the first two cells does not carry the mark.
  const int other = marked == 0 ? 1 : 0;
  testing::PressOn(*w->LayerControl, other * cell + cell / 2, cell / 2);
  testing::ReleaseOn(*w->LayerControl, other * cell + cell / 2, cell / 2);
  EXPECT_EQ(script->Beeps(), 1) << "one beep: the mark goes back without a second selection";
  EXPECT_EQ(w->LayerControl->GetCurrent(), marked);
  EXPECT_EQ(real->getlayer(), layer);
  Stop();
  // Once stopped, the strip's mark and the picture's current layer agree again.
  EXPECT_EQ(w->LayerControl->GetCurrent(), real->getlayer());
}

TEST_F(MaskRecordingTest, AStartWithoutRoomForTheCopyIsRefusedAndChangesNothing) {
  UseBrush();
  auto real = Shown();
  w->RepeatStrokeBtn->SetValue(true);
  const auto open = app->thePictures.size();
  {
    // Every picture of the shown picture's size fails to be made: the click's
    // boundary refuses it and tells the user through the application object.
    app->Register();
    // Scoped to this block, so the start after it finds memory again.
    FailPixelMemory failing(std::size_t(640) * 480 * 4);
    RefusingWantOfMemory(
        [&] {
          Start();
          return true;
        },
        false);
  }
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Picture initialization failed. It is advisable to save and quit");
  // The button returns to its unpushed state, so the next push counts as a start.
  EXPECT_FALSE(w->maskbtn->Value()) << "the button springs back";
  EXPECT_FALSE(w->GetDrawingToLayer());
  EXPECT_EQ(app->thePictures.size(), open);
  EXPECT_EQ(real->getnumoflayers(), 0);
  EXPECT_EQ(Shown(), real);
  EXPECT_TRUE(w->RepeatStrokeBtn->Value()) << "no control changes";
  for (const auto& b : w->linesizeBtn) EXPECT_TRUE(b->Enabled());
  for (const auto& b : w->maintoolbtn) EXPECT_TRUE(b->alive);

  // With room again, the same button starts a recording.
  Start();
  EXPECT_TRUE(w->GetDrawingToLayer());
  Stop();
}

TEST_F(MaskRecordingTest, QuittingWhileRecordingKeepsTheRecordingAndAsks) {
  UseBrush();
  auto real = Shown();
  Start();
  Dab(320, 240);
  // The scripted No answers the save question that the quit asks.
  script->AnswerMessageBox(kMsgBoxResultNo);
  EXPECT_FALSE(app->Event_CancelClose());
  // The quit stops the recording, and its painted dab stays as a layer on the real picture.
  EXPECT_FALSE(w->GetDrawingToLayer());
  EXPECT_FALSE(w->maskbtn->Value());
  EXPECT_EQ(real->getnumoflayers(), 1);
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes().back().request.text,
            "Current picture has been modified. Do you want to save the picture? Click 'Yes' to save. Click 'No' "
            "to quit.");
}

TEST_F(MaskRecordingTest, ClosingTheWindowWhileRecordingKeepsTheRecording) {
  UseBrush();
  auto real = Shown();
  Start();
  Dab(320, 240);
  // Closing the window stops the recording and removes the drawing picture, leaving only the real
  // one, which now has a layer and is modified.
  w->CloseWindow();
  EXPECT_EQ(real->getnumoflayers(), 1);
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_TRUE(real->getmodified());
}

}  // namespace
}  // namespace tessel
