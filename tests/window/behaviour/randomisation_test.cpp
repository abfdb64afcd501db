/*
 * Checks how brush randomisation settings are accepted and drawn: the range setters for rotation,
 * size, colour, shape and position, the check boxes and text fields that feed them, and
 * RandomizeBrushShape, which draws shape, rotation, size and colour within the stored ranges. The
 * fixture shows three colours and five ovals so index bounds are easy to cross. Rotation and size
 * refusals beep, index ranges are refused without a beep, and position values reach the Brush and
 * Smear engines as Taken() lines.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/runtime/random.h"
#include "platform/shapes/oval_shape.h"
#include "platform/windows/check_box.h"
#include "platform/windows/text_field.h"
#include "settings_fixture.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

// Red equals the index, so items differ; the cast keeps it in a byte, so past 256 items the reds
// repeat.
std::shared_ptr<mMaterialList> Colours(int n) {
  auto list = std::make_shared<mMaterialList>();
  for (int i = 0; i < n; ++i) list->append(Variant(Color(static_cast<std::uint8_t>(i), 0, 0)));
  return list;
}

// Width 10 + i ties each item's width to its index: item 3 is 13 wide.
std::shared_ptr<mMaterialList> Ovals(int n) {
  auto list = std::make_shared<mMaterialList>();
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<OvalShape>();
    s->Width = 10 + i, s->Height = 10;
    list->append(Variant(s));
  }
  return list;
}

class RandomisationTest : public testing::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    w->ColorControl->SetList(Colours(3));
    // The same list serves as the application's shapes, the strip's list and shapesOrigin.
    app->shapes = Ovals(5);
    w->ShapeControl->SetList(app->shapes);
    w->shapesOrigin = app->shapes;
  }
};

TEST_F(RandomisationTest, RotationAndSizeRangesAreCheckedAndARefusalBeeps) {
  using Window = testing::SettingsWindow;
  struct Case {
    const char* what;
    void (CanvasWindow::*set)(std::int32_t, std::int32_t);
    std::int32_t CanvasWindow::*start;
    std::int32_t CanvasWindow::*end;
    int a, b;
    bool accepted;
  };
  // Member pointers let one table drive both setters and their fields.
  const auto rotation = &Window::SetRandomRotation;
  const auto size = &Window::SetRandomSize;
  const auto r0 = &Window::rndRotationStart, r1 = &Window::rndRotationEnd;
  const auto s0 = &Window::rndSizeStart, s1 = &Window::rndSizeEnd;
  // Rotation takes 0 to 359 at each end and may wrap (359 to 0, 300 to 60) but refuses equal ends;
  // size takes 1 to 500 with start below end.
  const Case cases[] = {
      {"rotation", rotation, r0, r1, 10, 10, false}, {"rotation", rotation, r0, r1, 0, 360, false},
      {"rotation", rotation, r0, r1, -1, 5, false},  {"rotation", rotation, r0, r1, 359, 0, true},
      {"rotation", rotation, r0, r1, 300, 60, true}, {"rotation", rotation, r0, r1, 0, 359, true},
      {"size", size, s0, s1, 150, 25, false},        {"size", size, s0, s1, 0, 100, false},
      {"size", size, s0, s1, 1, 501, false},         {"size", size, s0, s1, 40, 40, false},
      {"size", size, s0, s1, 1, 500, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
    (*w).*c.start = 7;
    (*w).*c.end = 8;
    const int beeps = script->Beeps();
    ((*w).*c.set)(c.a, c.b);
    EXPECT_EQ((*w).*c.start, c.accepted ? c.a : 7);
    EXPECT_EQ((*w).*c.end, c.accepted ? c.b : 8);
    // Exactly one beep per refusal, none per acceptance.
    EXPECT_EQ(script->Beeps() - beeps, c.accepted ? 0 : 1);
  }
}

TEST_F(RandomisationTest, PositionRangeGoesToBothEnginesOnlyWithinTwoTo999) {
  Taken();
  // Values outside 2 to 999 send nothing to either engine.
  for (int n : {1, 1000, 0, -5}) w->SetRandomPosition(true, n);
  EXPECT_TRUE(Taken().empty());
  w->SetRandomPosition(true, 2);
  w->SetRandomPosition(false, 999);
  // Brush before Smear, with on or off from the first argument and the value as given.
  EXPECT_EQ(Taken(), (Lines{"Brush.SetRandomPosition on 2", "Smear.SetRandomPosition on 2",
                            "Brush.SetRandomPosition off 999", "Smear.SetRandomPosition off 999"}));
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(RandomisationTest, IndexRangesMustLieInTheStripsListAndAreRefusedSilently) {
  w->rndColorStart = 0, w->rndColorEnd = 1;
  // List indices run 0 to 2, so an end of 4 is out; start after end, equal ends and a negative
  // start are refused too.
  w->SetRandomColor(0, 4);  // only three colours
  w->SetRandomColor(2, 1);
  w->SetRandomColor(1, 1);
  w->SetRandomColor(-1, 2);
  EXPECT_EQ(w->rndColorStart, 0);
  EXPECT_EQ(w->rndColorEnd, 1);
  w->SetRandomColor(1, 2);
  EXPECT_EQ(w->rndColorStart, 1);
  EXPECT_EQ(w->rndColorEnd, 2);

  w->SetRandomShape(0, 5);
  // With five ovals the last index is 4, so 0 to 5 is refused and the end keeps its starting 0.
  EXPECT_EQ(w->rndShapeEnd, 0);
  w->SetRandomShape(2, 4);
  EXPECT_EQ(w->rndShapeStart, 2);
  EXPECT_EQ(w->rndShapeEnd, 4);
  EXPECT_EQ(script->Beeps(), 0);

  // Not tested again against a list shown later.
  w->ShapeControl->SetList(Ovals(1));
  // A one-item list shown later leaves the stored end of 4.
  EXPECT_EQ(w->rndShapeEnd, 4);

  // A strip that has no list yet takes no range.
  w->ShapeControl->SetList(nullptr);
  w->SetRandomShape(0, 1);
  // With no list the start keeps its 2.
  EXPECT_EQ(w->rndShapeStart, 2);
}

TEST_F(RandomisationTest, CheckBoxesTakeTheFormsTextsWhenSwitchedOn) {
  w->CheckBox2->SetValue(true);
  EXPECT_TRUE(w->randomSize);
  // Switching on reads the form's fields: 25 to 150 for size, 0 to 359 for rotation.
  EXPECT_EQ(w->rndSizeStart, 25);
  EXPECT_EQ(w->rndSizeEnd, 150);

  w->CheckBox1->SetValue(true);
  EXPECT_TRUE(w->randomRotation);
  EXPECT_EQ(w->rndRotationStart, 0);
  EXPECT_EQ(w->rndRotationEnd, 359);

  // "0" to "0" is no range: refused without a beep, 0 to 0 stays.
  w->CheckBox5->SetValue(true);
  EXPECT_TRUE(w->randomShape);
  EXPECT_EQ(w->rndShapeStart, 0);
  EXPECT_EQ(w->rndShapeEnd, 0);

  // "0" to "4" against three colours: refused silently.
  w->CheckBox4->SetValue(true);
  EXPECT_TRUE(w->randomColors);
  EXPECT_EQ(w->rndColorEnd, 0);
  EXPECT_EQ(script->Beeps(), 0);

  Taken();
  w->CheckBox3->SetValue(true);
  EXPECT_TRUE(w->randomPosition);
  // Position is sent as on with the field's 100.
  EXPECT_EQ(Taken(), (Lines{"Brush.SetRandomPosition on 100", "Smear.SetRandomPosition on 100"}));

  // Switched off, each keeps its range for the next time.
  w->CheckBox2->SetValue(false);
  EXPECT_FALSE(w->randomSize);
  // The range is kept for the next time it is switched on.
  EXPECT_EQ(w->rndSizeEnd, 150);
}

TEST_F(RandomisationTest, RotationAndSizeFieldsActAtEveryChangeWhileSwitchedOn) {
  w->RndRotation[0]->SetText("30");
  // The rotation field is read only while random rotation is on; switching on then reads its "30".
  EXPECT_EQ(w->rndRotationStart, 0) << "switched off: the text waits";
  w->CheckBox1->SetValue(true);
  EXPECT_EQ(w->rndRotationStart, 30);
  // An empty field is no number and is ignored without a beep.
  w->RndRotation[1]->SetText("");
  w->RndRotation[1]->SetText("2");
  // 30 to 2 wraps and is accepted.
  EXPECT_EQ(w->rndRotationEnd, 2);
  w->RndRotation[1]->SetText("2x");
  EXPECT_EQ(w->rndRotationEnd, 2);
  w->RndRotation[1]->SetText("30");
  // 30 to 30 is refused with a beep and the end stays 2.
  EXPECT_EQ(w->rndRotationEnd, 2);
  EXPECT_EQ(script->Beeps(), 1) << "30 to 30 beeps; texts that are no number do not";

  w->CheckBox2->SetValue(true);
  w->RndSize[1]->SetText("20");
  EXPECT_EQ(script->Beeps(), 2) << "25 to 20 runs backwards";
  // 25 to 20 is refused and the end stays 150.
  EXPECT_EQ(w->rndSizeEnd, 150);
  w->RndSize[0]->SetText("10");
  // Changing the start reads the end field again: 10 to 20 is accepted.
  EXPECT_EQ(w->rndSizeStart, 10);
  EXPECT_EQ(w->rndSizeEnd, 20);
}

TEST_F(RandomisationTest, KeyFieldsReadTheTextAsItWasBeforeTheKey) {
  // A hundred colours, so ends up to 99 fit.
  w->ColorControl->SetList(Colours(100));
  w->CheckBox4->SetValue(true);  // "0" to "4"
  EXPECT_EQ(w->rndColorEnd, 4);

  w->RndColor[1]->SetText("");
  // KeyDown returns false and applies the text held before the key: the empty text here, so
  // nothing.
  EXPECT_FALSE(w->RndColor[1]->KeyDown("9"));
  w->RndColor[1]->SetText("9");
  // SetText alone does not apply a colour field.
  EXPECT_EQ(w->rndColorEnd, 4);
  EXPECT_FALSE(w->RndColor[1]->KeyDown("0"));
  w->RndColor[1]->SetText("90");
  // The "0" key applied "9", the text before it; Return then applies "90".
  EXPECT_EQ(w->rndColorEnd, 9);
  EXPECT_FALSE(w->RndColor[1]->KeyDown("\r"));
  EXPECT_EQ(w->rndColorEnd, 90);

  // Shapes likewise, only while switched on.
  w->RndShape[1]->SetText("3");
  EXPECT_FALSE(w->RndShape[1]->KeyDown("\r"));
  // Random shape is off, so Return does not apply the field.
  EXPECT_EQ(w->rndShapeEnd, 0);
  w->CheckBox5->SetValue(true);
  EXPECT_EQ(w->rndShapeEnd, 3);

  // The position field hands its value on whether or not the jitter is on.
  Taken();
  w->RndPosition->SetText("40");
  EXPECT_FALSE(w->RndPosition->KeyDown("\r"));
  // Sent as off because the jitter is off.
  EXPECT_EQ(Taken(), (Lines{"Brush.SetRandomPosition off 40", "Smear.SetRandomPosition off 40"}));
}

TEST_F(RandomisationTest, SwitchingPositionOffStopsTheJitterWhateverTheFieldHolds) {
  w->CheckBox3->SetValue(true);
  for (const char* text : {"abc", "1"}) {
    SCOPED_TRACE(text);
    w->CheckBox3->SetValue(true);
    w->RndPosition->SetText(text);
    Taken();
    w->CheckBox3->SetValue(false);
    // Switching off sends off with 100, the last value the engines took, whether the field holds
    // "abc" or "1".
    EXPECT_FALSE(w->randomPosition);
    EXPECT_EQ(Taken(), (Lines{"Brush.SetRandomPosition off 100", "Smear.SetRandomPosition off 100"}))
        << "the range the engines had stays";
  }
}

TEST_F(RandomisationTest, WrappedRotationRangeCoversBothEndsAndNothingBetween) {
  SeedRandom(11);
  w->randomRotation = true;
  // 300 to 60 wraps over 0: 60 angles from 300 to 359 and 61 from 0 to 60, 121 in all.
  w->SetRandomRotation(300, 60);
  std::set<int> seen;
  for (int i = 0; i < 600; ++i) {
    w->RandomizeBrushShape();
    const int a = w->shapeRotation;
    ASSERT_TRUE((a >= 300 && a <= 359) || (a >= 0 && a <= 60)) << a;
    seen.insert(a);
  }
  // Draws must reach both sides of the wrap and come near both ends.
  EXPECT_TRUE(seen.count(0) || seen.count(359));
  EXPECT_GT(*seen.rbegin(), 340);
  EXPECT_LT(*seen.begin(), 20);
  EXPECT_GT(seen.size(), 90u) << "most of the 121 angles";
  // The brush has the angle drawn last.
  EXPECT_DOUBLE_EQ(w->theBrush->GetShape().As<OvalShape>()->Rotation, w->shapeRotation / 57.3);
}

TEST_F(RandomisationTest, EachSwitchDrawsWithinItsRangeAndSameSeedSameDraws) {
  w->ColorControl->SetList(Colours(10));
  w->randomShape = true, w->rndShapeStart = 1, w->rndShapeEnd = 3;
  w->randomRotation = true, w->rndRotationStart = 10, w->rndRotationEnd = 20;
  // Size range in percent; shapeSize holds the fraction, 0.5 to 0.6.
  w->randomSize = true, w->rndSizeStart = 50, w->rndSizeEnd = 60;
  w->randomColors = true, w->rndColorStart = 4, w->rndColorEnd = 8;

  auto draws = [&] {
    // Reseeding at each call makes two calls draw the same sequence.
    SeedRandom(3);
    std::vector<int> out;
    for (int i = 0; i < 40; ++i) {
      w->RandomizeBrushShape();
      const int shape = w->ShapeControl->GetCurrent();
      const int colour = w->ColorControl->GetCurrent();
      EXPECT_GE(shape, 1);
      EXPECT_LE(shape, 3);
      EXPECT_GE(w->shapeRotation, 10);
      EXPECT_LE(w->shapeRotation, 20);
      EXPECT_GE(w->shapeSize, 0.5);
      EXPECT_LE(w->shapeSize, 0.6);
      EXPECT_GE(colour, 4);
      EXPECT_LE(colour, 8);
      // Size stored as rounded percent, 0.55 as 55, so equal draws compare equal as ints.
      out.insert(out.end(), {shape, w->shapeRotation, static_cast<int>(w->shapeSize * 100 + 0.5), colour});
    }
    return out;
  };
  const auto first = draws();
  EXPECT_EQ(draws(), first);
  // More than ten distinct values among the draws.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size() > 10, true) << "the draws vary";
  // Size and rotation are rebuilt from the drawn shape's item.
  auto oval = w->theBrush->GetShape().As<OvalShape>();
  ASSERT_TRUE(oval);
  // The drawn oval's width is its item's width times the size: item 2 at 0.55 gives 12 × 0.55 =
  // 6.6.
  EXPECT_DOUBLE_EQ(oval->Width, (10 + w->ShapeControl->GetCurrent()) * w->shapeSize);
}

TEST_F(RandomisationTest, DrawnIndicesBeyondAListTakeItsLastItemAndAnEmptyStripNothing) {
  // With three colours, 5 and 6 lie past the end and land on index 2, the last.
  w->randomColors = true, w->rndColorStart = 5, w->rndColorEnd = 6;  // stored for a longer list
  w->RandomizeBrushShape();
  EXPECT_EQ(w->ColorControl->GetCurrent(), 2);

  w->ShapeControl->SetList(std::make_shared<mMaterialList>());
  w->randomShape = true, w->rndShapeStart = 0, w->rndShapeEnd = 3;
  w->RandomizeBrushShape();
  // The empty strip stays empty, GetUbound -1, after the draw.
  EXPECT_EQ(w->ShapeControl->GetUbound(), -1);
}

}  // namespace
}  // namespace tessel
