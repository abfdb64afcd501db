/*
 * Checks how the bottom band of the window lays itself out across the width: the three panes,
 * their separators, the number labels and the strips must take the lefts and widths of a table,
 * stepping one pixel at a time from 1024 to 1028 and jumping to 1280, then back down. Each strip
 * is given a width by the layout and then trims itself to whole 30-pixel cells, so each row
 * carries both widths and ExpectLayout checks that arithmetic before the controls. Further tests
 * check that a change of height moves the band only downward, that small round trips restore every
 * width, and that closing the picture changes nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include "materials/m_material_control.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/separator.h"
#include "platform/windows/static_text.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

// The width of one strip cell: a strip set to 181 trims to 180 and holds 6 cells.
constexpr int kCell = 30;
// Kept fixed so that only the width varies between rows.
constexpr int kHeight = 768;

// Where the bottom band's controls stand across the window, and the widths of the
// strips before and after they trim themselves to whole cells.
struct Across {
  int windowWidth;
  // The width of the left and centre panes; the right pane is one pixel narrower.
  int w3;
  int centerLeft, rightLeft;  // the panes (the left one stands at 0)
  int med, med1, med2;        // the vertical separators by the panes
  int layerLeft, brushLeft;   // the pane strips (the picture strip at 25)
  int pictureNumber, layerNumber, brushNumber;
  // The layout sets the picture and layer strips to the same width, the brush strip to one more,
  // and all three trim to the same whole number of cells.
  int paneStripSet, brushStripSet, paneStripTrimmed;  // picture and layer strips alike
  int materialSet, materialTrimmed;
};

class LayoutTest : public ProgramWindowTest {
 protected:
  // Keeps the window's left and top so only its size changes.
  void Resize(int width, int height) { w->SetBounds(w->Left(), w->Top(), width, height); }

  // Every left and width the layout sets, by control name.
  std::vector<std::pair<std::string, std::pair<int, int>>> Sideways() const {
    std::vector<std::pair<std::string, std::pair<int, int>>> out;
    const std::pair<const char*, Control*> controls[] = {
        {"leftpane", w->leftpane.get()},
        {"centerpane", w->centerpane.get()},
        {"rightpane", w->rightpane.get()},
        {"leftseparator", w->leftseparator.get()},
        {"centerseparator", w->centerseparator.get()},
        {"rightseparator", w->rightseparator.get()},
        {"medseparator", w->medseparator.get()},
        {"medseparator1", w->medseparator1.get()},
        {"medseparator2", w->medseparator2.get()},
        {"PictureControl", w->PictureControl.get()},
        {"LayerControl", w->LayerControl.get()},
        {"BrushControl", w->BrushControl.get()},
        {"PictureNumber", w->PictureNumber.get()},
        {"LayerNumber", w->LayerNumber.get()},
        {"brushNumber", w->brushNumber.get()},
        {"ColorControl", w->ColorControl.get()},
        {"ShapeControl", w->ShapeControl.get()},
        {"TextureControl", w->TextureControl.get()},
        {"TransparencyControl", w->TransparencyControl.get()},
        {"ColorNumber", w->ColorNumber.get()},
        {"Rectangle5", w->Rectangle5.get()},
        {"renderer", w->renderer.get()},
    };
    // Pairs each left and width with the control's name, so a failed comparison of two snapshots
    // shows which control moved.
    for (const auto& [name, c] : controls) out.push_back({name, {c->Left(), c->Width()}});
    return out;
  }

  void ExpectLayout(const Across& a) {
    SCOPED_TRACE("window width " + std::to_string(a.windowWidth));
    // The view pane follows the window's width one for one.
    EXPECT_EQ(w->rendererpane->Width(), a.windowWidth - 287);
    const auto span = [](const Control& c) { return std::pair{c.Left(), c.Width()}; };
    using Span = std::pair<int, int>;
    EXPECT_EQ(span(*w->leftpane), (Span{0, a.w3}));
    EXPECT_EQ(span(*w->centerpane), (Span{a.centerLeft, a.w3}));
    EXPECT_EQ(span(*w->rightpane), (Span{a.rightLeft, a.w3 - 1}));
    EXPECT_EQ(span(*w->leftseparator), (Span{0, a.w3}));
    EXPECT_EQ(span(*w->centerseparator), (Span{a.centerLeft, a.w3}));
    EXPECT_EQ(span(*w->rightseparator), (Span{a.rightLeft, a.w3 - 1}));
    EXPECT_EQ(w->medseparator->Left(), a.med);
    EXPECT_EQ(w->medseparator1->Left(), a.med1);
    EXPECT_EQ(w->medseparator2->Left(), a.med2);
    EXPECT_EQ(w->PictureNumber->Left(), a.pictureNumber);
    EXPECT_EQ(w->LayerNumber->Left(), a.layerNumber);
    EXPECT_EQ(w->brushNumber->Left(), a.brushNumber);

    // The strips: set by the layout, then trimmed by each strip to whole cells.
    EXPECT_EQ(a.paneStripTrimmed, a.paneStripSet - a.paneStripSet % kCell);
    EXPECT_EQ(a.paneStripTrimmed, a.brushStripSet - a.brushStripSet % kCell);
    EXPECT_EQ(a.materialTrimmed, a.materialSet - a.materialSet % kCell);
    EXPECT_EQ(span(*w->PictureControl), (Span{25, a.paneStripTrimmed}));
    EXPECT_EQ(span(*w->LayerControl), (Span{a.layerLeft, a.paneStripTrimmed}));
    EXPECT_EQ(span(*w->BrushControl), (Span{a.brushLeft, a.paneStripTrimmed}));
    for (const auto& strip : {w->ColorControl, w->ShapeControl, w->TextureControl, w->TransparencyControl})
      EXPECT_EQ(span(*strip), (Span{25, a.materialTrimmed}));
    // Each cell shows one display: 690 / 30 gives 23, and at 1280, 930 / 30 gives 31.
    EXPECT_EQ(w->ColorControl->GetNumberOfDisplays(), a.materialTrimmed / kCell);
    EXPECT_EQ(w->BrushControl->GetNumberOfDisplays(), a.paneStripTrimmed / kCell);

    // Each label stands inside the pane that holds it, so it shows.
    for (const auto& [label, pane] :
         {std::pair{w->PictureNumber.get(), w->leftpane.get()}, std::pair{w->LayerNumber.get(), w->centerpane.get()},
          std::pair{w->brushNumber.get(), w->rightpane.get()}}) {
      EXPECT_GE(label->Left(), pane->Left());
      EXPECT_LE(label->Left() + label->Width(), pane->Left() + pane->Width());
    }
    // The last separator is on the window itself, at the right pane's last column.
    EXPECT_EQ(w->medseparator2->Container(), nullptr);
    // At 1024 this gives 493 + 245 - 2 = 736.
    EXPECT_EQ(a.med2, a.rightLeft + a.w3 - 2);
  }
};

// From 1025 to 1027 the panes stay at a w3 of 246 while the set widths of the brush and material
// strips still grow by one each, so those rows catch a layout that rounds the panes but not the
// strips; 1280 crosses into a larger trim of 240 and 930.
const Across kWidths[] = {
    // width  w3  centre right  med  med1 med2  layer brush  numbers         strips         material
    {1024, 245, 247, 493, 245, 491, 736, 272, 518, 223, 467, 718, 180, 181, 180, 690, 690},
    {1025, 246, 248, 495, 246, 493, 739, 273, 520, 224, 469, 719, 181, 182, 180, 691, 690},
    {1026, 246, 248, 495, 246, 493, 739, 273, 520, 224, 469, 720, 181, 182, 180, 692, 690},
    {1027, 246, 248, 495, 246, 493, 739, 273, 520, 224, 469, 721, 181, 182, 180, 693, 690},
    {1028, 247, 249, 497, 247, 495, 742, 274, 522, 225, 471, 722, 182, 183, 180, 694, 690},
    {1280, 331, 333, 665, 331, 663, 994, 358, 690, 309, 639, 974, 266, 267, 240, 946, 930},
};

TEST_F(LayoutTest, PanesSeparatorsLabelsAndStripsFollowTheWidth) {
  ASSERT_TRUE(Shown());
  // Up through the widths, and back down through them.
  for (const Across& a : kWidths) {
    Resize(a.windowWidth, kHeight);
    ExpectLayout(a);
  }
  // Walking back down shows the layout depends only on the current width, not on the width it came
  // from.
  for (auto it = std::rbegin(kWidths); it != std::rend(kWidths); ++it) {
    Resize(it->windowWidth, kHeight);
    ExpectLayout(*it);
  }
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(LayoutTest, AHeightAloneMovesNothingSideways) {
  Resize(1280, kHeight);
  const auto before = Sideways();
  // Read before the height grows, so each can be compared with its value 132 pixels lower.
  const int paneTop = w->leftpane->Top(), stripTop = w->ColorControl->Top(), viewHeight = w->renderer->Height();
  Resize(1280, kHeight + 132);
  EXPECT_EQ(Sideways(), before);
  EXPECT_EQ(w->leftpane->Top(), paneTop + 132) << "the band moves with the bottom edge";
  EXPECT_EQ(w->ColorControl->Top(), stripTop + 132);
  EXPECT_EQ(w->renderer->Height(), viewHeight + 132) << "the view grows by as much";
  // The band's tops are measured up from the window's bottom edge: at a height of 900 the pane
  // stands at 699, the picture strip at 706 and the brush label at 716.
  EXPECT_EQ(w->leftpane->Top(), kHeight + 132 - 201);
  EXPECT_EQ(w->PictureControl->Top(), kHeight + 132 - 194);
  EXPECT_EQ(w->brushNumber->Top(), kHeight + 132 - 184);
}

TEST_F(LayoutTest, GrowingAFewPixelsAndBackRestoresEveryWidth) {
  Resize(1030, kHeight);
  const auto before = Sideways();
  // Includes a larger jump and a repeated width, and ends where it began.
  for (int width : {1031, 1032, 1045, 1031, 1030}) Resize(width, kHeight);
  EXPECT_EQ(Sideways(), before);
}

TEST_F(LayoutTest, WithNoPictureTheLayoutIsTheSame) {
  Resize(1280, kHeight);
  const auto withPicture = Sideways();
  // Closing the only picture leaves none shown, which the next line checks before the layout is
  // measured again.
  app->CloseCurrentPicture();
  ASSERT_FALSE(Shown());
  for (const Across& a : kWidths) {
    Resize(a.windowWidth, kHeight);
    ExpectLayout(a);
  }
  Resize(1280, kHeight);
  EXPECT_EQ(Sideways(), withPicture);
}

}  // namespace
}  // namespace tessel
