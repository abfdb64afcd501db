/*
 * Checks that a click on a cell of the layer strip makes that layer current for the picture, the
 * layer number label and the strip's mark together, that a brush stroke then changes only that
 * layer's pixels, and that one undo brings every surface back exactly. A second test does the same
 * after duplicating a layer. The fixture reads each surface by selecting each layer in turn and
 * copying its pixels, then puts the selection back, so it can be called around a stroke without
 * moving where the stroke lands.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/static_text.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

// Copies the first Width pixels of each scan line in row order, so two results compare equal when
// the visible pixels match, whatever a line holds past its width.
std::vector<std::uint32_t> Pixels(const Picture& p) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < p.Height(); ++y) pixels.insert(pixels.end(), p.ConstScanLine(y), p.ConstScanLine(y) + p.Width());
  return pixels;
}

class LayerStripTest : public ProgramWindowTest {
 protected:
  // A click on cell i of the layer strip, as the user makes it.
  void ClickLayerCell(int i) {
    // Takes the cells as squares as tall as the strip and presses at the middle of cell i; with a
    // height of 30 and i of 1, that is x 45, y 15.
    const int box = w->LayerControl->Bounds().height;
    testing::PressOn(*w->LayerControl, box * i + box / 2, box / 2);
    testing::ReleaseOn(*w->LayerControl, box * i + box / 2, box / 2);
  }
  // A short brush stroke over the middle of the 640 x 480 picture.
  void BrushStroke() { Stroke({ViewOf(300, 240), ViewOf(320, 240), ViewOf(340, 240)}); }

  // Every surface of the picture: the background, then each layer.
  std::vector<std::vector<std::uint32_t>> Surfaces(TesselPicture& p) {
    std::vector<std::vector<std::uint32_t>> surfaces;
    // Kept because each SelectLayer call below changes the current layer; without restoring it, a
    // stroke made after Surfaces would land in the top layer instead.
    const std::int32_t selected = p.getlayer();
    // Index 0 is the background and getnumoflayers counts only the layers, hence the <=: with two
    // layers, i runs 0, 1, 2.
    for (std::int32_t i = 0; i <= p.getnumoflayers(); ++i) {
      p.SelectLayer(i);
      surfaces.push_back(Pixels(*p.GetCanvas()));
    }
    p.SelectLayer(selected);
    return surfaces;
  }
};

TEST_F(LayerStripTest, AClickSelectsTheLayerAndAStrokeLandsInItAndUndoesExactly) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  shown->AddLayer();
  shown->AddLayer();
  w->LayerControl->ResetStrip();
  // Button 1 is the brush, which the later stroke uses.
  w->maintoolbtn[1]->Click();
  // Each AddLayer leaves the newest layer current, so with two added it is 2.
  ASSERT_EQ(shown->getlayer(), 2);

  ClickLayerCell(1);
  EXPECT_EQ(shown->getlayer(), 1);
  EXPECT_EQ(w->LayerNumber->Text(), "1");
  EXPECT_EQ(w->LayerControl->GetCurrent(), 1);

  const auto before = Surfaces(*shown);
  BrushStroke();
  const auto after = Surfaces(*shown);
  EXPECT_EQ(after[0], before[0]) << "the background is untouched";
  EXPECT_NE(after[1], before[1]) << "the stroke lands in the picked layer";
  EXPECT_EQ(after[2], before[2]) << "the layer that was current before is untouched";
  ASSERT_TRUE(shown->CanUndo());

  w->_EditUndo_Action();
  EXPECT_EQ(Surfaces(*shown), before);
  // A refused click or action would beep, so zero means every step was taken.
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(LayerStripTest, AfterDuplicateAStrokeLandsInTheNewLayerAndItsOwnUndoTakesItBack) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  shown->AddLayer();
  w->LayerControl->ResetStrip();
  w->maintoolbtn[1]->Click();
  ClickLayerCell(1);

  // Duplicating layer 1 adds layer 2 on top and makes it current, which the stroke below relies
  // on.
  EXPECT_TRUE(w->_MaskDuplicate_Action());
  ASSERT_EQ(shown->getnumoflayers(), 2);
  EXPECT_EQ(shown->getlayer(), 2);
  EXPECT_EQ(w->LayerNumber->Text(), "2");

  const auto before = Surfaces(*shown);
  BrushStroke();
  const auto after = Surfaces(*shown);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]) << "the duplicated layer is untouched";
  EXPECT_NE(after[2], before[2]) << "the stroke lands in the new top layer";
  w->_EditUndo_Action();
  EXPECT_EQ(Surfaces(*shown), before);
}

}  // namespace
}  // namespace tessel
