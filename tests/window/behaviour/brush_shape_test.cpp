/*
 * Tests the settings window's shape controls against the brush: size and rotation buttons and
 * sliders, flips, the rotate command, reset, and the step and marker sliders. The fixture fills
 * the shape library with a 40 × 20 oval, a two-curve figure and a 30-pixel square, points
 * shapesOrigin at it and picks the oval. Each change is expected to rebuild the brush shape from
 * the origin's item with the current size, rotation and flips. While a slider is dragged only its
 * label follows; the value applies at the release.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "brushes/m_polygon.h"
#include "document/tessel_picture.h"
#include "materials/m_material_list.h"
#include "materials/m_slider2.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/static_text.h"
#include "settings_fixture.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

std::shared_ptr<OvalShape> Oval(double width, double height) {
  auto s = std::make_shared<OvalShape>();
  s->Width = width, s->Height = height;
  return s;
}

// A figure whose first curve runs left to right, 10 pixels long, then back down.
std::shared_ptr<FigureShape> Figure() {
  auto figure = std::make_shared<FigureShape>();
  auto a = std::make_shared<CurveShape>();
  // First curve (0,0)→(10,0): a run of 10. Second (10,0)→(0,20): a drop of 20.
  a->X = 0, a->Y = 0, a->X2 = 10, a->Y2 = 0;
  auto b = std::make_shared<CurveShape>();
  b->X = 10, b->Y = 0, b->X2 = 0, b->Y2 = 20;
  figure->Append(a);
  figure->Append(b);
  return figure;
}

std::shared_ptr<mPolygon> Square(int side) {
  auto p = std::make_shared<mPolygon>();
  for (auto [x, y] : {std::pair{0, 0}, {side, 0}, {side, side}, {0, side}}) p->AddPoint(x, y);
  p->SetValues();
  return p;
}

// The shape library holds an oval, a figure and a polygon; the oval is current and
// in the brush, as after the window's opening.
class BrushShapeTest : public testing::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    app->shapes = std::make_shared<mMaterialList>();
    app->shapes->append(Variant(Oval(40, 20)));
    app->shapes->append(Variant(Figure()));
    app->shapes->append(Variant(Square(30)));
    app->brushes = std::make_shared<mMaterialList>();
    // The list the brush shape is rebuilt from; some tests swap it.
    w->shapesOrigin = app->shapes;
    Pick(0);
  }

  // As a pick in the shape strip: the item, untransformed, and the settings reset.
  void Pick(std::int32_t i) {
    app->shapes->setcurrent(i);
    w->ShapeChanged(app->shapes->getobject());
    // Reset after the change, so each pick starts at 100 % and 0 degrees.
    w->ShapeReset();
  }

  // As<> gives null for another shape type, so ASSERT_TRUE(BrushOval()) also checks the type.
  std::shared_ptr<OvalShape> BrushOval() const { return w->theBrush->GetShape().As<OvalShape>(); }
  std::shared_ptr<FigureShape> BrushFigure() const { return w->theBrush->GetShape().As<FigureShape>(); }
};

TEST_F(BrushShapeTest, PresetButtonsSetSliderLabelAndAbsoluteSize) {
  struct Case {
    std::size_t button;
    int percent;
  };
  // Button 9 comes twice, after other sizes, so a repeat cannot pass by leftover state. For
  // example, button 0 gives 250 %: width 40 × 2.5 = 100 and height 50.
  for (const Case c : {Case{0, 250}, Case{9, 50}, Case{6, 200}, Case{9, 50}, Case{5, 500}}) {
    SCOPED_TRACE(c.percent);
    w->shapesizebtn[c.button]->Push();
    EXPECT_EQ(w->Slider_ShapeSize->value, c.percent);
    EXPECT_EQ(w->sizetext->Text(), std::to_string(c.percent));
    EXPECT_DOUBLE_EQ(w->shapeSize, c.percent / 100.0);
    ASSERT_TRUE(BrushOval());
    // Always from the library's item, never from the last result.
    EXPECT_DOUBLE_EQ(BrushOval()->Width, 40 * c.percent / 100.0);
    EXPECT_DOUBLE_EQ(BrushOval()->Height, 20 * c.percent / 100.0);
  }
  EXPECT_EQ(app->shapes->getnobject(0).As<OvalShape>()->Width, 40) << "the item itself is never changed";
}

TEST_F(BrushShapeTest, RotationIsAbsoluteAndKeepsTheSize) {
  // 200 % makes the oval 80 wide, which every rotation below must keep.
  w->shapesizebtn[6]->Push();  // 200 %
  struct Case {
    std::size_t button;
    int degrees;
  };
  for (const Case c : {Case{3, 0}, Case{4, 45}, Case{7, 315}, Case{0, 90}}) {
    SCOPED_TRACE(c.degrees);
    w->shaperotationbtn[c.button]->Push();
    EXPECT_EQ(w->Slider_ShapeRotation->value, c.degrees);
    EXPECT_EQ(w->rotationtext->Text(), std::to_string(c.degrees));
    EXPECT_EQ(w->shapeRotation, c.degrees);
    ASSERT_TRUE(BrushOval());
    // Rotation is held as degrees / 57.3, so 45 gives about 0.785.
    EXPECT_DOUBLE_EQ(BrushOval()->Rotation, c.degrees / 57.3);
    EXPECT_DOUBLE_EQ(BrushOval()->Width, 80);
  }
  // A later size keeps the rotation.
  w->shapesizebtn[8]->Push();
  EXPECT_DOUBLE_EQ(BrushOval()->Rotation, 90 / 57.3);
  EXPECT_DOUBLE_EQ(BrushOval()->Width, 40);
}

TEST_F(BrushShapeTest, SlidersChangeTheShapeOnlyAtTheRelease) {
  const auto before = w->theBrush->GetShape();
  // The drag moves the label only; the shape and shapeSize wait for ValueChanged.
  w->Slider_ShapeSize->Dragging(300);
  EXPECT_EQ(w->sizetext->Text(), "300");
  EXPECT_EQ(w->theBrush->GetShape(), before);
  EXPECT_DOUBLE_EQ(w->shapeSize, 1.0);
  w->Slider_ShapeSize->ValueChanged(300);
  // 300 % of 40 is 120.
  EXPECT_DOUBLE_EQ(BrushOval()->Width, 120);

  w->Slider_ShapeRotation->Dragging(20);
  EXPECT_EQ(w->rotationtext->Text(), "20");
  EXPECT_EQ(w->shapeRotation, 0);
  w->Slider_ShapeRotation->ValueChanged(20);
  EXPECT_EQ(w->shapeRotation, 20);
  EXPECT_DOUBLE_EQ(BrushOval()->Rotation, 20 / 57.3);
}

TEST_F(BrushShapeTest, AtOpenAReleaseWithoutDragAppliesTheSlidersFiftyDegrees) {
  // The form's values: the bar at 50 and the label at "360" while 0 is in force.
  auto fresh = std::make_shared<testing::SettingsWindow>();
  fresh->Layout();
  fresh->CreateControls();
  // The brush is shared, so BrushOval, which reads w, sees what fresh rebuilds.
  fresh->theBrush = w->theBrush;
  fresh->shapeSize = 1.0;
  fresh->shapesOrigin = app->shapes;
  fresh->Slider_ShapeRotation->ValueChanged(fresh->Slider_ShapeRotation->value);
  EXPECT_EQ(fresh->shapeRotation, 50);
  EXPECT_EQ(fresh->rotationtext->Text(), "360");
  EXPECT_DOUBLE_EQ(BrushOval()->Rotation, 50 / 57.3);
}

TEST_F(BrushShapeTest, RotateCommandAddsNinetyWithoutTouchingSliderOrLabel) {
  w->shaperotationbtn[3]->Push();  // 0, slider and label in line
  for (int i = 1; i <= 5; ++i) {
    // Returns false, like the flip actions. Each call adds 90 to shapeRotation.
    EXPECT_FALSE(w->_ShapeRotate_Action());
    EXPECT_EQ(w->shapeRotation, 90 * i);
  }
  EXPECT_EQ(w->shapeRotation, 450) << "not brought back into 0..359";
  EXPECT_DOUBLE_EQ(BrushOval()->Rotation, 450 / 57.3);
  EXPECT_EQ(w->Slider_ShapeRotation->value, 0);
  EXPECT_EQ(w->rotationtext->Text(), "0");
}

TEST_F(BrushShapeTest, FlipsMirrorFiguresOnlyAndOutliveSizeChangesUntilAPick) {
  // An oval cannot be mirrored.
  EXPECT_FALSE(w->_ShapeFlipHorizontal_Action());
  w->flipverticalbtn->Push();
  EXPECT_EQ(script->Beeps(), 2);
  EXPECT_FALSE(w->shapeFlippedHorizontal);
  EXPECT_FALSE(w->shapeFlippedVertical);

  Pick(1);
  // runs is the x extent of the first curve, drops the y extent of the second.
  auto runs = [](const FigureShape& f) { return f.Item(0)->X2 - f.Item(0)->X; };
  auto drops = [](const FigureShape& f) { return f.Item(1)->Y2 - f.Item(1)->Y; };
  ASSERT_TRUE(BrushFigure());
  EXPECT_EQ(runs(*BrushFigure()), 10);

  w->fliphorizontalbtn->Push();
  EXPECT_TRUE(w->shapeFlippedHorizontal);
  // The horizontal flip negates x only: −10, while the drop stays 20.
  EXPECT_EQ(runs(*BrushFigure()), -10);
  EXPECT_EQ(drops(*BrushFigure()), 20);

  // Rebuilt from the library's item: still mirrored, at the new size.
  w->shapesizebtn[6]->Push();
  EXPECT_EQ(runs(*BrushFigure()), -20);
  EXPECT_EQ(drops(*BrushFigure()), 40);

  // Returns false on a figure too; the vertical flip turns the drop from 40 to −40.
  EXPECT_FALSE(w->_ShapeFlipVertical_Action());
  EXPECT_TRUE(w->shapeFlippedVertical);
  EXPECT_EQ(drops(*BrushFigure()), -40);
  w->shaperotationbtn[3]->Push();
  EXPECT_EQ(runs(*BrushFigure()), -20);
  EXPECT_EQ(drops(*BrushFigure()), -40);

  // Two flips of a kind cancel out.
  w->fliphorizontalbtn->Push();
  EXPECT_FALSE(w->shapeFlippedHorizontal);
  EXPECT_EQ(runs(*BrushFigure()), 20);

  // A pick clears the mirror for good.
  w->fliphorizontalbtn->Push();
  // Pressed while mirrored horizontally, then picked: both flags clear, and 200 % rebuilds an
  // unmirrored 20 and 40.
  Pick(1);
  EXPECT_FALSE(w->shapeFlippedHorizontal);
  EXPECT_FALSE(w->shapeFlippedVertical);
  w->shapesizebtn[6]->Push();
  EXPECT_EQ(runs(*BrushFigure()), 20);
  EXPECT_EQ(drops(*BrushFigure()), 40);
  // Still 2: no figure flip has beeped.
  EXPECT_EQ(script->Beeps(), 2);
}

TEST_F(BrushShapeTest, APolygonTakesSizeButNoRotation) {
  Pick(2);
  w->shapesizebtn[6]->Push();
  auto polygon = w->theBrush->GetShape().As<mPolygon>();
  ASSERT_TRUE(polygon);
  // 30 at 200 % is 60.
  EXPECT_EQ(polygon->width, 60);
  const auto points = polygon->points;
  w->shaperotationbtn[0]->Push();
  EXPECT_EQ(w->shapeRotation, 90);
  polygon = w->theBrush->GetShape().As<mPolygon>();
  ASSERT_TRUE(polygon);
  // Rotation 90 is recorded, but the polygon's points are those from before it.
  EXPECT_EQ(polygon->points, points);
}

TEST_F(BrushShapeTest, AStoredSelectionIsRebuiltFromItsOwnShape) {
  auto stored = std::make_shared<mBrush>();
  stored->ChangeShape(Variant(Oval(30, 10)));
  app->brushes->append(Variant(stored));
  w->shapesOrigin = app->brushes;
  // With the stored selections as origin, 200 % builds from the stored brush's 30-wide oval,
  // giving 60, and leaves that brush at 30.
  w->ShapeSizeChanged(200);
  ASSERT_TRUE(BrushOval());
  EXPECT_DOUBLE_EQ(BrushOval()->Width, 60);
  EXPECT_DOUBLE_EQ(stored->GetShape().As<OvalShape>()->Width, 30);
}

TEST_F(BrushShapeTest, WithoutAnOriginalNothingIsBuiltAndNothingStored) {
  const auto before = w->theBrush->GetShape();
  struct Case {
    const char* name;
    std::shared_ptr<mMaterialList> origin;
  };
  // None of these origins has an item to rebuild from: a new empty list, no list, the fixture's
  // empty stored selections, and the picture shapes.
  const Case cases[] = {{"a list of no one's", std::make_shared<mMaterialList>()},
                        {"no list", nullptr},
                        {"the empty stored selections", app->brushes},
                        {"the picture shapes, never made", app->pictureshapes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->shapesOrigin = c.origin;
    // Button 0 (250 %) and rotation 45 must change neither the shape nor the values.
    w->shapesizebtn[0]->Push();
    w->ShapeRotationChanged(45);
    EXPECT_EQ(w->theBrush->GetShape(), before);
    EXPECT_DOUBLE_EQ(w->shapeSize, 1.0);
    EXPECT_EQ(w->shapeRotation, 0);
    // The label has followed the button all the same.
    EXPECT_EQ(w->sizetext->Text(), "250");
  }
}

TEST_F(BrushShapeTest, ResetPutsSlidersLabelsAndValuesBack) {
  w->shapesizebtn[0]->Push();
  w->shaperotationbtn[2]->Push();
  w->ShapeReset();
  EXPECT_EQ(w->Slider_ShapeSize->value, 100);
  EXPECT_EQ(w->Slider_ShapeRotation->value, 0);
  EXPECT_EQ(w->sizetext->Text(), "100");
  EXPECT_EQ(w->rotationtext->Text(), "0");
  EXPECT_DOUBLE_EQ(w->shapeSize, 1.0);
  EXPECT_EQ(w->shapeRotation, 0);
}

TEST_F(BrushShapeTest, StepAndMarkerSizeReachTheirEnginesAtTheRelease) {
  // Read and discarded first, so the checks below see only the sliders' calls.
  Taken();
  w->Slider_Step->Dragging(40);
  EXPECT_EQ(w->steptext->Text(), "40");
  EXPECT_TRUE(Taken().empty());
  w->Slider_Step->ValueChanged(40);
  // One release sets the step on both the brush and the smear engine.
  EXPECT_EQ(Taken(), (Lines{"Brush.SetStep 40", "Smear.SetStep 40"}));

  w->markersizeslider->Dragging(30);
  EXPECT_EQ(w->markersizetext->Text(), "30");
  // markerSize stays at 100 until the release.
  EXPECT_EQ(w->markerSize, 100);
  w->markersizeslider->ValueChanged(30);
  EXPECT_EQ(w->markerSize, 30);
  EXPECT_EQ(Taken(), (Lines{"Marker.SetSize 30"}));
}

TEST_F(BrushShapeTest, TheBrushToolLaysADabEveryStepOfTravel) {
  auto engine = std::make_shared<mBrushPaintEngine>();
  engine->Init(w->theBrush);
  engine->SetG(std::make_shared<TesselPicture>(300, 120, 72, "Untitled"));
  w->BrushTool = engine;
  int dabs = 0;
  // Each UpdateDisplay call counts as one dab.
  engine->UpdateDisplay = [&](const mRect&, bool) { ++dabs; };

  // With a step of 40 and drags every 5 pixels to 120, dabs fall at 0, 40, 80 and 120.
  w->Slider_Step->ValueChanged(40);
  engine->MouseDown(0, 50);
  EXPECT_EQ(dabs, 1);
  for (int x = 5; x <= 120; x += 5) engine->MouseDrag(x, 50);
  engine->MouseUp(120, 50);
  EXPECT_EQ(dabs, 4) << "at 0, 40, 80 and 120";
}

TEST_F(BrushShapeTest, TheShapeBoxShowsTheBrushShapeFittedAndCentred) {
  const Picture& box = *w->CurrentShapeBox->BackingPicture();
  ASSERT_EQ(box.Width(), 60);
  ASSERT_EQ(box.Height(), 60);
  // Dark means a channel mean below 64.
  auto dark = [](Color c) { return c.red + c.green + c.blue < 3 * 64; };
  // The 40 x 20 oval fills the width and is centred top to bottom.
  EXPECT_TRUE(dark(box.Pixel(30, 30)));
  EXPECT_TRUE(dark(box.Pixel(3, 30)));
  EXPECT_FALSE(dark(box.Pixel(30, 8)));
  EXPECT_FALSE(dark(box.Pixel(30, 52)));
  EXPECT_FALSE(dark(box.Pixel(0, 0)));

  // A polygon shows as well: the 30 x 30 square fills the whole box, where the oval
  // left white above and below.
  Pick(2);
  for (auto [x, y] : {std::pair{30, 30}, {30, 8}, {30, 52}, {2, 2}, {57, 57}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    EXPECT_TRUE(dark(box.Pixel(x, y)));
  }
}

}  // namespace
}  // namespace tessel
