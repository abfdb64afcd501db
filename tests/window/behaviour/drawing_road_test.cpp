/*
 * Drives the program window through its fixture and checks what a user would see: the state on
 * opening, a brush stroke reaching the document, the view and the thumbnail and going back with
 * undo and redo, strokes begun on the grey surround, presses with no picture or on a hidden layer,
 * the magnification buttons and the coordinate window. ViewOf turns picture coordinates into view
 * pixels. Stroke gives a press, then drags, then a release. The helpers read raw 32-bit words
 * straight from a picture's bits, so whole views can be compared word for word before and after an
 * action.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/indicator.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/pictures/color.h"
#include "platform/windows/bevel_button.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

// Compared with raw scan-line words, never with a Color, so it must match the picture's packing
// bit for bit.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Row y from the scan line, then word x of it; nothing is checked, so both must lie inside the
// picture.
std::uint32_t PixelOf(const Picture& p, int x, int y) { return p.ConstScanLine(y)[x]; }

// Every pixel the view shows now.
std::vector<std::uint32_t> ViewPixels(const Picture& view) {
  // Takes Width × Height words from ConstBits as one block; an 800 × 600 view gives 480000
  // entries. The size_t casts keep the product out of int arithmetic.
  return {view.ConstBits(), view.ConstBits() + std::size_t(view.Width()) * std::size_t(view.Height())};
}

// How many pixels two views of the same size show differently; -1 for another size.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // -1 can never equal the 0 the tests expect, so a view that changed size fails every comparison.
  if (a.size() != b.size()) return -1;
  int count = 0;
  // The bool adds 0 or 1 for each position.
  for (std::size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

TEST_F(ProgramWindowTest, OpenShowsTheFirstPicture) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(w->Title(), "Tessel 6 - Untitled");
  EXPECT_EQ(w->GetTool(), "pen");
  EXPECT_EQ(w->GetColorType(), "file");
  EXPECT_EQ(w->GetTransparencyType(), "flat");
  EXPECT_DOUBLE_EQ(w->GetMagnification(), 1.0);
  EXPECT_FALSE(w->GetDrawingToLayer());
  // One picture on opening, and each control holds the very list object the app or the picture
  // owns, so pointers are compared, not contents.
  EXPECT_EQ(app->thePictureIcons->getnumber(), 1);
  EXPECT_EQ(w->PictureControl->GetList(), app->thePictureIcons);
  EXPECT_EQ(w->LayerIcons, shown->layericons);
  EXPECT_EQ(w->LayerControl->GetList(), shown->layericons);
  EXPECT_EQ(w->BrushControl->GetList(), app->brushes);
  EXPECT_EQ(app->lastPictureWidth, 640);
  EXPECT_EQ(app->lastPictureHeight, 480);
  EXPECT_EQ(app->lastPictureResolution, 72);
  // The view shows the white picture centred, grey around it.
  auto view = w->renderer->BackingPicture();
  // The middle of the default 640 × 480 picture, mapped into the view, must show white.
  const auto [cx, cy] = ViewOf(320, 240);
  EXPECT_EQ(PixelOf(*view, cx, cy), kWhite);
}

TEST_F(ProgramWindowTest, BrushStrokeChangesDocumentAndViewAndIsUndone) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  w->maintoolbtn[1]->Click();
  ASSERT_EQ(w->GetTool(), "brush");

  // Three points 20 picture pixels apart on row 240, in view coordinates; the middle one is where
  // document, view and thumbnail are sampled.
  const auto [x0, y0] = ViewOf(300, 240);
  const auto [x1, y1] = ViewOf(340, 240);
  const auto [xm, ym] = ViewOf(320, 240);
  // The first picture icon is the thumbnail. Its centre matches the picture's centre, which the
  // stroke crosses.
  auto thumbnail = app->thePictureIcons->getnobject(0).As<Picture>();
  ASSERT_TRUE(thumbnail);
  const int tx = thumbnail->Width() / 2, ty = thumbnail->Height() / 2;
  EXPECT_EQ(PixelOf(*thumbnail, tx, ty), kWhite);

  Stroke({{x0, y0}, {xm, ym}, {x1, y1}});

  // The word painted into the composed image; the view at magnification 1 must show the same word
  // at the matching point.
  const std::uint32_t painted = PixelOf(*shown->GetPicture(), 320, 240);
  EXPECT_NE(painted, kWhite) << "the stroke reaches the document";
  EXPECT_EQ(PixelOf(*w->renderer->BackingPicture(), xm, ym), painted) << "and the view, at once";
  // A point far from the stroke shows that the stroke did not fill the picture.
  EXPECT_EQ(PixelOf(*shown->GetPicture(), 10, 10), kWhite);
  EXPECT_TRUE(shown->getmodified());
  EXPECT_TRUE(shown->CanUndo());
  EXPECT_NE(PixelOf(*thumbnail, tx, ty), kWhite) << "the picture's thumbnail shows the stroke";

  w->_EditUndo_Action();
  EXPECT_EQ(PixelOf(*shown->GetPicture(), 320, 240), kWhite);
  EXPECT_EQ(PixelOf(*w->renderer->BackingPicture(), xm, ym), kWhite);
  EXPECT_EQ(PixelOf(*thumbnail, tx, ty), kWhite);
  EXPECT_TRUE(shown->CanRedo());

  w->_EditRedo_Action();
  EXPECT_EQ(PixelOf(*shown->GetPicture(), 320, 240), painted);
  EXPECT_EQ(PixelOf(*w->renderer->BackingPicture(), xm, ym), painted);
  EXPECT_TRUE(script->Beeps() == 0);
}

// A stroke begun on the grey around the picture paints the picture only: the view's
// surround keeps every pixel, the view looks as a full render of it does, and the
// undo gives the view back exactly as it was.
TEST_F(ProgramWindowTest, AStrokeFromTheSurroundLeavesTheSurroundAlone) {
  struct Case {
    const char* name;
    int magButton;     // index of the magnification button pushed first
    bool fromCorner0;  // the press measured from the picture's corner (0, 0), else the far one
    int dx, dy;        // the press, in view pixels from that corner
  };
  // MagBtn[1] sets magnification 1 and MagBtn[0] sets .5, as the names say. Left and top presses
  // are measured from corner (0, 0), right and bottom ones from the far corner.
  for (const Case& c : {Case{"left at 1", 1, true, -15, 100}, Case{"above at 1", 1, true, 120, -12},
                        Case{"left at .5", 0, true, -20, 60}, Case{"above-left at .5", 0, true, -9, -7},
                        Case{"right at 1", 1, false, 12, -100}, Case{"below-right at .5", 0, false, 8, 6}}) {
    SCOPED_TRACE(c.name);
    auto shown = Shown();
    ASSERT_TRUE(shown);
    w->MagBtn[static_cast<std::size_t>(c.magButton)]->Push();
    w->maintoolbtn[1]->Click();
    const auto [left, top] = ViewOf(0, 0);
    // The far corner maps to the first view pixel past the picture, so right and bottom are
    // exclusive bounds.
    const auto [right, bottom] = ViewOf(shown->getwidth(), shown->getheight());
    // For "left at 1" the press is at (left - 15, top + 100); for "right at 1" it is at (right +
    // 12, bottom - 100).
    const int x0 = (c.fromCorner0 ? left : right) + c.dx, y0 = (c.fromCorner0 ? top : bottom) + c.dy;
    // The stroke goes 3 steps past the press. For "left at 1" it ends at left - 15 + 60 = left +
    // 45, inside the picture.
    const int sx = c.fromCorner0 ? 20 : -20, sy = c.fromCorner0 ? 10 : -10;  // towards the picture
    // The press must fall outside the picture's half-open rectangle and inside the view; otherwise
    // the case tests nothing.
    const bool onSurround = x0 < left || y0 < top || x0 >= right || y0 >= bottom;
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && onSurround) << "the press lies on the surround";
    const std::vector<std::uint32_t> before = ViewPixels(*w->renderer->BackingPicture());

    Stroke({{x0, y0}, {x0 + sx, y0 + sy}, {x0 + 2 * sx, y0 + 2 * sy}, {x0 + 3 * sx, y0 + 3 * sy}});

    const std::vector<std::uint32_t> painted = ViewPixels(*w->renderer->BackingPicture());
    ASSERT_EQ(painted.size(), before.size());
    const int width = w->renderer->BackingPicture()->Width();
    int surroundChanged = 0, pictureChanged = 0;
    // Sorts every changed view word by whether it lies on the picture or on the surround, using
    // the same exclusive bounds as the press.
    for (std::size_t i = 0; i < painted.size(); ++i) {
      const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
      const bool onPicture = x >= left && x < right && y >= top && y < bottom;
      (onPicture ? pictureChanged : surroundChanged) += painted[i] != before[i];
    }
    EXPECT_GT(pictureChanged, 0) << "the stroke reaches the picture";
    EXPECT_EQ(surroundChanged, 0);
    // A full render must give the same words as the stroke's partial update.
    w->renderer->Refresh();
    EXPECT_EQ(Differing(painted, ViewPixels(*w->renderer->BackingPicture())), 0) << "as a full render shows it";

    w->_EditUndo_Action();
    EXPECT_EQ(Differing(ViewPixels(*w->renderer->BackingPicture()), before), 0) << "the undo gives the view back";
  }
}

// Once the current picture is closed, currentPicture is -1 and the layer list is empty.
TEST_F(ProgramWindowTest, ViewPressesWithNoPictureAreDroppedSilently) {
  app->CloseCurrentPicture();
  ASSERT_EQ(app->currentPicture, -1);
  EXPECT_EQ(w->Title(), "Tessel 6 - Untitled") << "the title keeps the closed picture's name";
  EXPECT_EQ(w->LayerControl->GetList()->getnumber(), 0);
  w->maintoolbtn[1]->Click();
  // The middle of the view, wherever the picture used to be.
  const auto [x, y] = std::pair<int, int>{w->renderer->Bounds().width / 2, w->renderer->Bounds().height / 2};
  Stroke({{x, y}, {x + 5, y}});
  EXPECT_EQ(script->Beeps(), 0);
  // No expectation follows; the test passes if repeating the last command with no picture simply
  // returns.
  w->RepeatLastBtn_Action();
}

TEST_F(ProgramWindowTest, MagnificationButtonsSetTheViewAndStayExclusive) {
  w->MagBtn[8]->Push();
  EXPECT_DOUBLE_EQ(w->GetMagnification(), 0.1);
  // Only the pushed button reads as on.
  for (std::size_t i = 0; i < w->MagBtn.size(); ++i) EXPECT_EQ(w->MagBtn[i]->Value(), i == 8) << i;
  w->MagBtn[0]->Push();
  EXPECT_DOUBLE_EQ(w->GetMagnification(), 0.5);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

using testing::ProgramWindowTest;

TEST_F(ProgramWindowTest, APressOnAHiddenLayerBeepsAndPaintsNothing) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  // The added layer is the one that gets hidden, and the window reports it as not visible.
  shown->AddLayer();
  shown->ToggleLayerVisibility();
  ASSERT_FALSE(w->GetLayerVisibility());
  w->maintoolbtn[1]->Click();
  const auto a = ViewOf(300, 200), b = ViewOf(340, 200);
  Stroke({a, b});
  // A single beep for the whole stroke; nothing is recorded for undo.
  EXPECT_EQ(script->Beeps(), 1) << "the press beeps, its drags and release are silent";
  EXPECT_FALSE(shown->CanUndo());
  // Row 200, column 320 is the middle of the stroke from 300 to 340.
  EXPECT_EQ(shown->GetPicture()->ConstScanLine(200)[320], kWhite);
}

// The indicator's mouseIsDown follows the press and the release on the view; the indicator is
// hidden and closed at the end.
TEST_F(ProgramWindowTest, TheOpenCoordinateWindowHearsPressAndRelease) {
  w->SetIndicatorVisible(true);
  const auto a = ViewOf(300, 200);
  testing::PressOn(*w->renderer, a.first, a.second);
  EXPECT_TRUE(Indicator()->mouseIsDown);
  testing::ReleaseOn(*w->renderer, a.first, a.second);
  EXPECT_FALSE(Indicator()->mouseIsDown);
  w->SetIndicatorVisible(false);
  Indicator()->CloseWindow();
}

}  // namespace
}  // namespace tessel
