/*
 * Tests for mSlider2, a horizontal slider drawn as a bar inside a track with rounded ends.
 * SliderProbe re-exports the control's protected geometry so tests can read barX, barWidth,
 * pixelStep and the filled width xWidth. SliderTest::Make configures range, value and colours,
 * opens the window, and records each Dragging and ValueChanged call as a string in order. The
 * checks cover the layout, mapping pointer positions to values, silent value setting and controls
 * too narrow to hold a bar.
 */
#include "materials/m_slider2.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control_window.h"
#include "platform/pictures/picture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::AllOf;

// Each region gets its own colour, so a pixel check tells which part of the control drew it.
constexpr Color kControl(10, 10, 10), kTrack(200, 200, 200), kLine(0, 0, 128), kBack(90, 90, 90), kFore(250, 120, 0);

// Reads the bar's geometry, which the control keeps to itself.
class SliderProbe : public mSlider2 {
 public:
  using mSlider2::barHeight;
  using mSlider2::barWidth;
  using mSlider2::barX;
  using mSlider2::barY;
  using mSlider2::mSlider2;
  using mSlider2::pixelStep;
  using mSlider2::xWidth;
};

class SliderTest : public ::testing::Test {
 protected:
  std::shared_ptr<SliderProbe> Make(int width, int height, int minimum, int maximum, int value) {
    auto slider = std::make_shared<SliderProbe>(window);
    slider->SetBounds(0, 0, width, height);
    slider->minimum = minimum;
    slider->maximum = maximum;
    slider->value = value;
    slider->controlBackgroundColor = kControl;
    slider->sliderBackgroundColor = kTrack;
    slider->sliderLineColor = kLine;
    slider->sliderBackColor = kBack;
    slider->sliderForeColor = kFore;
    slider->Dragging = [this](int v) { events.push_back("drag " + std::to_string(v)); };
    slider->ValueChanged = [this](int v) { events.push_back("changed " + std::to_string(v)); };
    window.OpenWindow();
    return slider;
  }
  const Picture& Shown(const mSlider2& s) { return *s.BackingPicture(); }

  Window window;
  std::vector<std::string> events;
};

TEST_F(SliderTest, GeometryOfA190By12Control) {
  auto s = Make(190, 12, 0, 359, 0);
  // In both sizes tested, barX is half the height and barWidth is the width minus the height, here
  // 190 - 12 = 178. pixelStep spreads the 360 values 0 to 359 over those 178 pixels.
  EXPECT_EQ(s->barX, 6);
  EXPECT_EQ(s->barY, 2);
  EXPECT_EQ(s->barWidth, 178);
  EXPECT_EQ(s->barHeight, 8);
  EXPECT_DOUBLE_EQ(s->pixelStep, 360.0 / 178.0);

  s->Refresh();
  const Picture& p = Shown(*s);
  // The empty bar, exactly its rectangle.
  EXPECT_TRUE(AllOf(p, 6, 2, 178, 8, kBack));
  EXPECT_TRUE(AllOf(p, 6, 1, 178, 1, kTrack));
  EXPECT_TRUE(AllOf(p, 6, 10, 178, 1, kTrack));
  EXPECT_EQ(p.Pixel(5, 5), kTrack);
  EXPECT_EQ(p.Pixel(184, 5), kTrack);
  // The track's straight edges run from x 6 to x 183.
  EXPECT_TRUE(AllOf(p, 6, 0, 178, 1, kLine));
  EXPECT_TRUE(AllOf(p, 6, 11, 178, 1, kLine));
  // Outside the rounded ends, the control's own colour.
  EXPECT_EQ(p.Pixel(0, 0), kControl);
  EXPECT_EQ(p.Pixel(189, 11), kControl);
  // The end circles' outlines at their widest point (anti-aliased, so mostly the
  // line colour).
  for (int x : {0, 189}) {
    EXPECT_GT(p.Pixel(x, 6).blue, 100) << x;
    EXPECT_LT(p.Pixel(x, 6).red, 30) << x;
  }
}

TEST_F(SliderTest, DragSetsTheValueFromThePointerAlone) {
  auto s = Make(190, 12, 0, 359, 100);
  s->Refresh();
  struct Case {
    int x, y, value, fill;
  };
  // Value is the offset from barX times pixelStep, truncated and clamped. Offset 177 gives 357.98,
  // so 357, and offset 178 gives 360, clamped to 359. Fill is the offset clamped to 0 to 178, and
  // y plays no part.
  const Case cases[] = {
      {6, 5, 0, 0},         {7, 5, 2, 1}, {6 + 177, 5, 357, 177}, {6 + 178, 5, 359, 178},
      {900, -40, 359, 178}, {5, 5, 0, 0}, {-30, 99, 0, 0},        {95, 300, 180, 89},
  };
  // The press at x 50 sets nothing, and each drag takes its value from the pointer position alone.
  ASSERT_TRUE(s->Event_MouseDown(50, 5));
  for (const Case& c : cases) {
    events.clear();
    s->Event_MouseDrag(c.x, c.y);
    EXPECT_EQ(s->value, c.value) << c.x;
    EXPECT_EQ(s->xWidth, c.fill) << c.x;
    EXPECT_EQ(events, std::vector<std::string>{"drag " + std::to_string(c.value)}) << c.x;
    const Picture& p = Shown(*s);
    EXPECT_TRUE(AllOf(p, 6, 2, c.fill, 8, kFore)) << c.x;
    EXPECT_TRUE(AllOf(p, 6 + c.fill, 2, 178 - c.fill, 8, kBack)) << c.x;
  }
  // Dragging to the same place raises again with the same value.
  events.clear();
  s->Event_MouseDrag(95, 5);
  s->Event_MouseDrag(95, 5);
  // Release raises ValueChanged once with the value last set.
  s->Event_MouseUp(95, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"drag 180", "drag 180", "changed 180"}));
}

TEST_F(SliderTest, MinimumAboveZeroIsAddedToTheBarPosition) {
  auto s = Make(110, 10, 10, 109, 10);  // 100 values over a bar of 100 pixels
  ASSERT_EQ(s->barX, 5);
  ASSERT_EQ(s->barWidth, 100);
  s->Event_MouseDrag(5 + 40, 0);
  // Offset 40 at one value per pixel plus minimum 10 gives 50. SetDisplayValue(60) maps back to 60
  // - 10 = 50 pixels.
  EXPECT_EQ(s->value, 50);
  s->SetDisplayValue(60);
  EXPECT_EQ(s->xWidth, 50);
}

TEST_F(SliderTest, PressAndReleaseWithoutDragReportsTheValueHeld) {
  auto s = Make(190, 12, 0, 359, 0);
  s->SetDisplayValue(42);
  // The press does not read a value from x 10, and the release reports the 42 held.
  EXPECT_TRUE(s->Event_MouseDown(10, 5));
  EXPECT_EQ(s->value, 42);
  s->Event_MouseUp(150, 5);
  EXPECT_EQ(events, std::vector<std::string>{"changed 42"});
}

TEST_F(SliderTest, SetDisplayValueIsSilentKeepsAnyValueAndDrawsOnlyTheBar) {
  auto s = Make(190, 12, 0, 359, 0);
  s->Refresh();
  s->GetGraphics().SetPixel(100, 0, RGB(1, 2, 3));  // on the track: must stay

  struct Case {
    int value, fill;
  };
  // 180 maps to exactly 89 pixels and 179 to 88.5, shown as 88. The maximum and 400 fill all 178
  // pixels, and -5 and 0 fill none, while value keeps each number as given.
  for (Case c : {Case{-5, 0}, Case{0, 0}, Case{180, 89}, Case{179, 88}, Case{359, 178}, Case{400, 178}}) {
    s->SetDisplayValue(c.value);
    EXPECT_EQ(s->value, c.value);
    EXPECT_EQ(s->xWidth, c.fill) << c.value;
    EXPECT_TRUE(AllOf(Shown(*s), 6, 2, c.fill, 8, kFore)) << c.value;
    EXPECT_TRUE(AllOf(Shown(*s), 6 + c.fill, 2, 178 - c.fill, 8, kBack)) << c.value;
  }
  EXPECT_TRUE(events.empty());
  // SetDisplayValue raised no event and redrew only the bar, leaving the mark on the track's edge.
  EXPECT_EQ(Shown(*s).Pixel(100, 0), RGB(1, 2, 3));
}

TEST_F(SliderTest, ControlNoWiderThanTallHasNoBarAndStillWorks) {
  // With width at or below height, barWidth is not positive and the fill stays 0. A drag still
  // gives the minimum left of the bar and the maximum right of it.
  for (int width : {12, 8, 0}) {
    auto s = Make(width, 12, 0, 359, 100);
    EXPECT_LE(s->barWidth, 0) << width;
    EXPECT_EQ(s->xWidth, 0) << width;
    s->Refresh();
    s->SetDisplayValue(200);
    EXPECT_EQ(s->xWidth, 0) << width;
    events.clear();
    s->Event_MouseDrag(-1, 0);
    s->Event_MouseDrag(50, 0);
    s->Event_MouseUp(50, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"drag 0", "drag 359", "changed 359"})) << width;
  }
}

}  // namespace
}  // namespace tessel
