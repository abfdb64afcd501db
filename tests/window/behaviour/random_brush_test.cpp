#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_slider2.h"
#include "materials/m_user_interface_icon.h"
#include "platform/runtime/random.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/check_box.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::vector<std::uint32_t> Pixels(const Picture& p) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < p.Height(); ++y) out.insert(out.end(), p.ConstScanLine(y), p.ConstScanLine(y) + p.Width());
  return out;
}

// The brush chosen in the window as the program opens it.
class RandomBrushTest : public ProgramWindowTest {
 protected:
  RandomBrushTest() { w->maintoolbtn[1]->Click(); }

  // A click on the view without a drag: one dab, and the brush is drawn anew at the
  // release. True when the dab reached the picture.
  bool Dab(int x, int y) {
    Stroke({ViewOf(x, y)});
    return Shown()->GetPicture()->ConstScanLine(y)[x] != kWhite;
  }
};

// A random shape is picked as a click on the shape strip picks it: the brush takes
// it, its number shows, and size, rotation and their sliders go back to 100 and 0.
TEST_F(RandomBrushTest, ARandomShapeComesWithItsNumberAndResetsSizeAndRotation) {
  ASSERT_GE(app->shapes->getnumber(), 4);
  SeedRandom(7);
  w->RndShape[0]->SetText("1");
  w->RndShape[1]->SetText("3");
  w->CheckBox5->SetValue(true);
  ASSERT_EQ(w->randomShape, true);
  ASSERT_EQ(w->rndShapeEnd, 3);

  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    w->shapesizebtn[6]->Push();      // 200 %
    w->shaperotationbtn[0]->Push();  // 90 degrees
    ASSERT_EQ(w->sizetext->Text(), "200");
    ASSERT_EQ(w->rotationtext->Text(), "90");
    const auto boxBefore = Pixels(*w->CurrentShapeBox->BackingPicture());

    EXPECT_TRUE(Dab(100 + 100 * round, 200));

    const std::int32_t picked = w->ShapeControl->GetCurrent();
    EXPECT_GE(picked, 1);
    EXPECT_LE(picked, 3);
    EXPECT_EQ(w->ShapeNumber->Text(), std::to_string(picked));
    EXPECT_EQ(w->sizetext->Text(), "100");
    EXPECT_EQ(w->rotationtext->Text(), "0");
    EXPECT_EQ(w->Slider_ShapeSize->value, 100);
    EXPECT_EQ(w->Slider_ShapeRotation->value, 0);
    EXPECT_NE(Pixels(*w->CurrentShapeBox->BackingPicture()), boxBefore) << "the brush took the picked shape";
  }
  EXPECT_EQ(script->Beeps(), 0);
}

// Switching random size on is refused unless a size range is accepted; a range out
// of bounds beeps, a field that holds no number does not. The brush then keeps its
// size and goes on painting.
TEST_F(RandomBrushTest, RandomSizeWithoutAnAcceptedRangeIsRefused) {
  struct Case {
    const char* start;
    const char* end;
    int beeps;
  };
  const Case cases[] = {{"0", "0", 1}, {"", "150", 0}, {"150", "25", 1}, {"25", "abc", 0}, {"", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.end);
    w->RndSize[0]->SetText(c.start);
    w->RndSize[1]->SetText(c.end);
    const int beeps = script->Beeps();
    w->CheckBox2->SetValue(true);
    EXPECT_FALSE(w->CheckBox2->Value());
    EXPECT_EQ(script->Beeps() - beeps, c.beeps);
  }
  EXPECT_TRUE(Dab(200, 200));
  EXPECT_TRUE(Dab(300, 300)) << "the dab before left the brush its size";

  // Once a range was accepted, switching on with fields still being typed keeps it.
  w->RndSize[0]->SetText("25");
  w->RndSize[1]->SetText("150");
  w->CheckBox2->SetValue(true);
  ASSERT_TRUE(w->CheckBox2->Value());
  w->CheckBox2->SetValue(false);
  w->RndSize[1]->SetText("");
  w->CheckBox2->SetValue(true);
  EXPECT_TRUE(w->CheckBox2->Value());
}

}  // namespace
}  // namespace tessel
