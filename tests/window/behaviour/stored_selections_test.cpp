/*
 * Tests what choosing an item in the brush strip does to the window. The fixture appends an empty
 * brush and then a stored brush to the app's brush list and points the strip at that list.
 * Choosing the stored brush must copy its colour, transparency and texture pictures into both the
 * stroke brush and the big shape, give its shape to the stroke brush, and reset shape size and
 * rotation. While recording to a layer the choice beeps and changes nothing, and an item that
 * holds no brush is ignored.
 */
#include <memory>
#include <string>

#include "brushes/m_polygon.h"
#include "materials/m_slider2.h"
#include "materials_fixture.h"

namespace tessel {
namespace {

using testing::MaterialsTest;

constexpr Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);
constexpr Color kGrey(128, 128, 128);

// A stored selection: a 31 x 13 triangle, colour in quarters, grey transparency and
// a white texture.
std::shared_ptr<mBrush> StoredSelection() {
  auto triangle = std::make_shared<mPolygon>();
  triangle->AddPoint(0, 0);
  triangle->AddPoint(30, 0);
  triangle->AddPoint(15, 12);
  auto grey = Picture::New(4, 4);
  grey->GetGraphics().ForeColor = kGrey;
  grey->GetGraphics().FillRect(0, 0, 4, 4);
  auto white = Picture::New(4, 4);
  auto quarters = Picture::New(2, 2);
  // Each quarter gets its own colour, so reading pixel (1, 0) as green shows the whole colour
  // picture was taken, not a single fill.
  quarters->SetPixel(0, 0, kRed);
  quarters->SetPixel(1, 0, kGreen);
  quarters->SetPixel(0, 1, kBlue);
  quarters->SetPixel(1, 1, kWhite);
  auto b = std::make_shared<mBrush>();
  b->Make(Variant(triangle), quarters, grey, white);
  return b;
}

class StoredSelectionsTest : public MaterialsTest {
 protected:
  StoredSelectionsTest() {
    // The empty brush takes index 0, so the stored selection sits at index 1, which the tests
    // choose and expect in the brush number label.
    app->brushes->append(Variant(std::make_shared<mBrush>()));
    app->brushes->append(Variant(stored));
    w->BrushControl->SetList(app->brushes);
    // Shape settings away from their reset values.
    w->shapeSize = 2.5;
    w->shapeRotation = 45;
    // The slider is moved with the field, because the first test checks that both return to 0.
    w->Slider_ShapeRotation->SetDisplayValue(45);
  }
  std::shared_ptr<mBrush> stored = StoredSelection();
};

TEST_F(StoredSelectionsTest, AStoredSelectionBecomesTheStrokeBrush) {
  auto marker = NoteMarker();
  const std::string colourLabel = w->ColorNumber->Text(), textureLabel = w->TextureNumber->Text();
  const std::string transparencyLabel = w->TransparencyNumber->Text();
  const std::string colourSource = w->GetColorType(), transparencySource = w->GetTransparencyType();

  w->BrushControl->SetCurrent(1);

  // Colour, transparency and texture must reach both brushes; only the stroke brush's dab is
  // compared with the stored one below.
  for (const auto& brush : {w->theBrush, w->theBigShape}) {
    EXPECT_EQ(brush->GetColor()->Pixel(1, 0), kGreen);
    EXPECT_EQ(brush->GetTransparency()->Pixel(0, 0), kGrey);
    EXPECT_EQ(brush->GetTexture()->Pixel(0, 0), kWhite);
  }
  EXPECT_EQ(w->theBrush->dab->Width(), stored->dab->Width()) << "the stroke brush takes the shape";
  EXPECT_EQ(w->theBrush->dab->Height(), stored->dab->Height());
  // The origin now points at the brush list, since the shape came from there rather than from the
  // shape library.
  EXPECT_EQ(w->shapesOrigin, app->brushes);
  EXPECT_EQ(w->shapeSize, 1.0);
  EXPECT_EQ(w->shapeRotation, 0);
  EXPECT_EQ(w->Slider_ShapeRotation->value, 0);
  EXPECT_EQ(w->brushNumber->Text(), "1");
  // Sources, strips and marker stay as they were.
  EXPECT_EQ(w->ColorNumber->Text(), colourLabel);
  EXPECT_EQ(w->TextureNumber->Text(), textureLabel);
  EXPECT_EQ(w->TransparencyNumber->Text(), transparencyLabel);
  EXPECT_EQ(w->GetColorType(), colourSource);
  EXPECT_EQ(w->GetTransparencyType(), transparencySource);
  // The noted marker was handed no colours or opacities by the choice.
  EXPECT_TRUE(marker->colours.empty());
  EXPECT_TRUE(marker->opacities.empty());
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(StoredSelectionsTest, WhileRecordingAStoredSelectionBeepsAndChangesNothing) {
  // Drawing to a layer is the recording state in which a choice must be refused.
  w->drawingToLayer = true;
  const auto colour = w->theBrush->GetColor(), transparency = w->theBrush->GetTransparency();
  const auto texture = w->theBrush->GetTexture();
  const auto origin = w->shapesOrigin;
  const std::string label = w->brushNumber->Text();

  w->BrushControl->SetCurrent(1);

  EXPECT_EQ(script->Beeps(), 1);
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->theBrush->GetTransparency(), transparency);
  EXPECT_EQ(w->theBrush->GetTexture(), texture);
  EXPECT_EQ(w->shapesOrigin, origin);
  EXPECT_EQ(w->shapeSize, 2.5);
  EXPECT_EQ(w->shapeRotation, 45);
  EXPECT_EQ(w->brushNumber->Text(), label);
}

TEST_F(StoredSelectionsTest, AnItemThatIsNoBrushIsIgnored) {
  // Index 2 holds a plain colour, a Variant with no brush in it.
  app->brushes->append(Variant(kRed));
  const auto colour = w->theBrush->GetColor();
  w->BrushControl->SetCurrent(2);
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->brushNumber->Text(), "0");
  EXPECT_EQ(script->Beeps(), 0);
}

// A shape from the shape strip goes into the stroke brush only.
TEST_F(StoredSelectionsTest, AShapeStripClickChangesTheStrokeBrushShapeOnly) {
  ASSERT_GT(app->shapes->getnumber(), 2);
  // The origin is moved to the brush list first, so its switch back to the shape library is
  // visible.
  w->shapesOrigin = app->brushes;
  const Variant bigShape = w->theBigShape->GetShape();
  const auto bigDab = w->theBigShape->dab;
  const auto colour = w->theBrush->GetColor();

  w->ShapeControl->SetCurrent(2);

  // The big shape keeps both its shape and its dab object; only the stroke brush changes.
  EXPECT_EQ(w->theBigShape->GetShape(), bigShape);
  EXPECT_EQ(w->theBigShape->dab, bigDab);
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_NE(w->theBrush->GetShape(), bigShape);
  EXPECT_EQ(w->ShapeNumber->Text(), "2");
  EXPECT_EQ(w->shapesOrigin, app->shapes);
  EXPECT_EQ(w->shapeSize, 1.0);
  EXPECT_EQ(w->shapeRotation, 0);
}

}  // namespace
}  // namespace tessel
