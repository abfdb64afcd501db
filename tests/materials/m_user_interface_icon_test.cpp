#include "materials/m_user_interface_icon.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/pictures/picture.h"
#include "platform/windows/window.h"
#include "support/picture_checks.h"
#include "support/user_input.h"

namespace tessel {
namespace {

using testing::kBlue;
using testing::kRed;

constexpr Color kBg(0, 80, 0), kRing(255, 255, 0), kPlain(100, 100, 100), kChosen(240, 240, 240);

// Two pictures and a button of 8 x 6 showing them.
class IconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = std::make_shared<mUserInterfaceIcon>(window);
    button->SetBounds(0, 0, 8, 6);
    button->nonSelectedState = testing::Solid(3, 3, kPlain);
    button->selectedState = testing::Solid(3, 3, kChosen);
    button->bgColor = kBg;
    button->enterTagColor = kRing;
    button->Clicked = [this] { ++clicks; };
    window.OpenWindow();
    button->Refresh();
  }

  Color At(int x, int y) const { return button->BackingPicture()->Pixel(x, y); }
  // The ring is anti-aliased: at the top edge's middle it is nearly yellow, where
  // both pictures are grey.
  bool RingShown() const {
    const Color c = At(4, 0);
    return c.red > 200 && c.green > 200 && c.blue < 50;
  }

  Window window;
  std::shared_ptr<mUserInterfaceIcon> button;
  int clicks = 0;
};

TEST_F(IconTest, PicturesAreStretchedToTheControlInBothDirections) {
  // 20 x 2, red on the left half and blue on the right: shrunk across, grown down.
  auto p = testing::Solid(20, 2, kRed);
  testing::Paint(*p, 10, 0, 10, 2, kBlue);
  button->nonSelectedState = p;
  button->Refresh();
  for (int y : {0, 5}) {
    EXPECT_EQ(At(1, y), kRed) << y;
    EXPECT_EQ(At(6, y), kBlue) << y;
  }
  button->selectedState = testing::Solid(1, 1, kChosen);
  button->Click();
  EXPECT_TRUE(testing::AllOf(*button->BackingPicture(), 0, 0, 8, 6, kChosen));
}

TEST_F(IconTest, ClickByMouseSelectsDropsTheRingAndRaisesOnce) {
  button->Event_MouseEnter();
  EXPECT_TRUE(button->tagged);
  EXPECT_TRUE(RingShown());
  ASSERT_TRUE(button->Event_MouseDown(2, 2));
  button->Event_MouseUp(2, 2);
  EXPECT_TRUE(button->selected);
  EXPECT_FALSE(button->tagged);
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(At(4, 3), kChosen);
  EXPECT_EQ(clicks, 1);
}

TEST_F(IconTest, PressIsRefusedWhileSelectedOrDead) {
  struct Case {
    bool selected, alive, taken;
  };
  for (Case c :
       {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}, Case{true, false, false}}) {
    button->selected = c.selected;
    button->alive = c.alive;
    EXPECT_EQ(button->Event_MouseDown(1, 1), c.taken) << c.selected << c.alive;
    EXPECT_EQ(button->selected, c.selected);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(IconTest, ClickFromCodeRaisesEvenWhenSelectedOrDead) {
  button->SetAlive(false);
  button->Click();
  button->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button->selected);
  button->Deselect();
  EXPECT_FALSE(button->selected);
  EXPECT_EQ(At(4, 3), kPlain);
  EXPECT_EQ(clicks, 2);
}

TEST_F(IconTest, HoverRingFollowsAliveSelectedAndDeselect) {
  // Entering a selected button shows no ring.
  button->Click();
  button->Event_MouseEnter();
  EXPECT_FALSE(RingShown());
  button->Event_MouseExit();

  // Deselect while the pointer rests on it: no ring until it leaves and comes back.
  button->Deselect();
  EXPECT_FALSE(RingShown());
  button->Event_MouseExit();
  button->Event_MouseEnter();
  EXPECT_TRUE(RingShown());

  // Dead while the ring shows: the ring stays until the pointer leaves.
  button->SetAlive(false);
  EXPECT_TRUE(RingShown());
  button->Event_MouseExit();
  EXPECT_FALSE(RingShown());
  button->Event_MouseEnter();
  EXPECT_FALSE(RingShown());
  EXPECT_FALSE(button->tagged);
}

TEST_F(IconTest, NothingRepaintsWithoutAChange) {
  button->GetGraphics().SetPixel(4, 3, RGB(1, 2, 3));
  button->Deselect();  // not selected: nothing
  button->SetAlive(false);
  button->SetAlive(true);
  button->Event_MouseExit();  // no ring: nothing
  EXPECT_EQ(At(4, 3), RGB(1, 2, 3));
}

TEST(IconMouse, ReleaseOutsideTheButtonStillClicks) {
  auto window = std::make_shared<Window>();
  window->SetBounds(50, 50, 100, 60);
  auto button = std::make_shared<mUserInterfaceIcon>(*window);
  button->SetBounds(10, 10, 30, 30);
  int clicks = 0;
  button->Clicked = [&] { ++clicks; };
  window->Show();
  QWindow* qt = testing::WidgetOf(*window)->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(qt));
  QTest::mousePress(qt, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseMove(qt, QPoint(80, 50));
  QTest::mouseRelease(qt, Qt::LeftButton, {}, QPoint(80, 50));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->selected);
  // A second press on the now selected button is refused: no release, no click.
  QTest::mousePress(qt, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseRelease(qt, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks, 1);
  window->Hide();
}

}  // namespace
}  // namespace tessel
