#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/bevel_button.h"
#include "program_window_fixture.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kReach = 60;  // further from a click than any starter shape's dab

// The brush chosen in the window as the program opens it, with its starter shapes.
class StarterShapesTest : public ProgramWindowTest {
 protected:
  StarterShapesTest() { w->maintoolbtn[1]->Click(); }

  // Lays one dab with a click at picture pixel (x, y) and gives what it painted
  // around there: true where the picture is no longer white.
  std::vector<bool> DabAt(int x, int y) {
    Stroke({ViewOf(x, y)});
    std::vector<bool> painted;
    const auto picture = Shown()->GetPicture();
    for (int row = y - kReach; row < y + kReach; ++row)
      for (int col = x - kReach; col < x + kReach; ++col) painted.push_back(picture->ConstScanLine(row)[col] != kWhite);
    return painted;
  }
};

// Picked in the shape strip, turned by Shape > Rotate or mirrored by the flip
// button, each shape the program ships as a many-sided figure paints turned or
// mirrored.
TEST_F(StarterShapesTest, TheStarTriangleAndHexagonPaintTurnedAndMirrored) {
  struct Case {
    const char* name;
    int index;       // in the starter shape library
    bool flipShows;  // mirrored top to bottom it looks different
  };
  const Case cases[] = {{"star", 4, true}, {"triangle", 5, true}, {"hexagon", 6, false}};
  const auto picture = Shown()->GetPicture();
  ASSERT_GE(picture->Width(), 6 * kReach);
  ASSERT_GE(picture->Height(), 2 * kReach * static_cast<int>(std::size(cases)));
  ASSERT_GE(app->shapes->getnumber(), 7);

  int y = kReach;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->ShapeControl->SetCurrent(c.index);
    const auto upright = DabAt(kReach, y);
    EXPECT_GT(std::ranges::count(upright, true), 1000);
    EXPECT_FALSE(w->_ShapeRotate_Action());
    EXPECT_NE(DabAt(3 * kReach, y), upright) << "turned by 90 degrees";

    w->ShapeControl->SetCurrent(c.index);
    w->flipverticalbtn->Push();
    EXPECT_TRUE(w->shapeFlippedVertical);
    const auto flipped = DabAt(5 * kReach, y);
    if (c.flipShows) {
      EXPECT_NE(flipped, upright) << "mirrored top to bottom";
    }
    y += 2 * kReach;
  }
  EXPECT_EQ(script->Beeps(), 0);
}

}  // namespace
}  // namespace tessel
