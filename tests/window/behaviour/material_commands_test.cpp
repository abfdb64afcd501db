/*
 * Tests the window's material and list commands: the nine rotate and flip actions on the stroke
 * brush's pictures, storing and deleting shapes, and storing and removing stored selections.
 * Picture commands read the stroke brush, hand the turned picture to both theBrush and
 * theBigShape, and return false, while the selection commands return true. Fixture40x60, Of and
 * SourceOf let one table-driven test compare turned pixels with the source pixels they must come
 * from. SelectionCommandsTest seeds the brush list with two solid-coloured selections before each
 * of its tests.
 */
#include <memory>
#include <string>

#include "brushes/m_polygon.h"
#include "materials_fixture.h"
#include "platform/pictures/graphics.h"

namespace tessel {
namespace {

using testing::MaterialsTest;

// A 40 x 60 picture whose every pixel tells where it came from.
std::shared_ptr<Picture> Fixture40x60(std::uint8_t blue) {
  // Red is 6x and green 4y, at most 234 and 236, so no channel wraps and every pixel in a picture
  // differs; blue marks which material the picture was given as.
  auto p = Picture::New(40, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x)
      p->SetPixel(x, y, Color(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 4), blue));
  return p;
}

// A w x h picture of one colour, 4 x 4 unless told otherwise.
std::shared_ptr<Picture> Solid(Color c, int w = 4, int h = 4) {
  auto p = Picture::New(w, h);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, w, h);
  return p;
}

enum class Material { Colour, Texture, Transparency };
enum class Turn { Rotate, FlipHorizontal, FlipVertical };

std::shared_ptr<Picture> Of(const mBrush& b, Material m) {
  switch (m) {
    case Material::Colour:
      return b.GetColor();
    case Material::Texture:
      return b.GetTexture();
    case Material::Transparency:
      return b.GetTransparency();
  }
  // Reached only for a value outside the three enumerators.
  return nullptr;
}

// Where pixel (x, y) of the result comes from in the 40 x 60 source.
std::pair<int, int> SourceOf(Turn t, int x, int y) {
  // A rotation is a quarter turn clockwise into 60 x 40: result (0, 0) comes from source (0, 59),
  // its bottom-left, and result (59, 0) from (0, 0). A horizontal flip takes (0, 0) from (39, 0),
  // a vertical one from (0, 59).
  switch (t) {
    case Turn::Rotate:
      return {y, 59 - x};
    case Turn::FlipHorizontal:
      return {39 - x, y};
    case Turn::FlipVertical:
      return {x, 59 - y};
  }
  return {x, y};
}

// The nine picture commands: each turns one material picture of the stroke brush and
// gives the result to both brushes; the other materials, the marker and the strips
// stay as they were.
TEST_F(MaterialsTest, PictureCommandsTurnOneMaterialOfBothBrushes) {
  struct Row {
    const char* name;
    // Pointer to the parameterless action under test, called on the window through .* below.
    bool (CanvasWindow::*command)();
    Material material;
    Turn turn;
  };
  const Row rows[] = {
      {"Colors Rotate", &CanvasWindow::_ColorsRotate_Action, Material::Colour, Turn::Rotate},
      {"Colors Flip Horizontal", &CanvasWindow::_ColorsFlipHorizontal_Action, Material::Colour, Turn::FlipHorizontal},
      {"Colors Flip Vertical", &CanvasWindow::_ColorsFlipVertical_Action, Material::Colour, Turn::FlipVertical},
      {"Texture Rotate", &CanvasWindow::_TextureRotate_Action, Material::Texture, Turn::Rotate},
      {"Texture Flip Horizontal", &CanvasWindow::_TextureFlipHorizontal_Action, Material::Texture,
       Turn::FlipHorizontal},
      {"Texture Flip Vertical", &CanvasWindow::_TextureFlipVertical_Action, Material::Texture, Turn::FlipVertical},
      {"Transparency Rotate", &CanvasWindow::_TransparencyRotate_Action, Material::Transparency, Turn::Rotate},
      {"Transparency Flip Horizontal", &CanvasWindow::_TransparencyFlipHorizontal_Action, Material::Transparency,
       Turn::FlipHorizontal},
      {"Transparency Flip Vertical", &CanvasWindow::_TransparencyFlipVertical_Action, Material::Transparency,
       Turn::FlipVertical},
  };
  const Material all[] = {Material::Colour, Material::Texture, Material::Transparency};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w->colortypebtn[2]->Click();  // flat sources: the marker would follow a plain colour
    ASSERT_EQ(w->GetTransparencyType(), "flat");
    // Blue 1, 2 and 3 tell the three materials' pictures apart even where red and green match.
    w->ColorChanged(Variant(Fixture40x60(1)));
    w->TextureChanged(Variant(Fixture40x60(2)));
    w->TransparencyChanged(Variant(Fixture40x60(3)));
    const auto source = Of(*w->theBrush, row.material);
    // Pictures before the command, indexed by brush (0 stroke, 1 big shape) and material, for the
    // identity checks afterwards.
    std::shared_ptr<Picture> before[2][3];
    for (int m = 0; m < 3; ++m) {
      before[0][m] = Of(*w->theBrush, all[m]);
      before[1][m] = Of(*w->theBigShape, all[m]);
    }
    const std::string labels = w->ColorNumber->Text() + w->TextureNumber->Text() + w->TransparencyNumber->Text();
    const std::int32_t current = w->ColorControl->GetCurrent();
    auto marker = NoteMarker();

    EXPECT_FALSE(((*w).*row.command)());

    // A rotation swaps the sides, 40 x 60 into 60 x 40; flips keep them.
    const int width = row.turn == Turn::Rotate ? 60 : 40, height = row.turn == Turn::Rotate ? 40 : 60;
    int brush = 0;
    for (const auto& b : {w->theBrush, w->theBigShape}) {
      for (int m = 0; m < 3; ++m) {
        if (all[m] != row.material) {
          EXPECT_EQ(Of(*b, all[m]), before[brush][m]) << "material " << m << " of brush " << brush;
          continue;
        }
        const auto turned = Of(*b, all[m]);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->Width(), width);
        EXPECT_EQ(turned->Height(), height);
        // The corners catch a wrong turn direction, and (5, 7), off the diagonal, catches swapped
        // x and y.
        for (const auto& [x, y] : {std::pair{0, 0}, {5, 7}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
          const auto [sx, sy] = SourceOf(row.turn, x, y);
          EXPECT_EQ(turned->Pixel(x, y), source->Pixel(sx, sy)) << x << "," << y;
        }
      }
      ++brush;
    }
    // For a rotation the turned picture is 60 wide, so a source still 40 wide was not turned in
    // place.
    EXPECT_EQ(source->Width(), 40) << "the source picture is left as it was";
    EXPECT_TRUE(marker->colours.empty());
    EXPECT_TRUE(marker->opacities.empty());
    EXPECT_EQ(w->ColorNumber->Text() + w->TextureNumber->Text() + w->TransparencyNumber->Text(), labels);
    EXPECT_EQ(w->ColorControl->GetCurrent(), current);
    if (row.material == Material::Colour) {
      const auto [sx, sy] = SourceOf(row.turn, 0, 0);
      EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 0, 0), source->Pixel(sx, sy)) << "the box shows the new picture";
    }
  }
}

// A brush without the picture has nothing to turn: nothing changes, no black.
class PictureLessBrush : public mBrush {
 public:
  // Reports no colour picture, which leaves the colour commands nothing to turn.
  std::shared_ptr<Picture> GetColor() const override { return nullptr; }
};

TEST_F(MaterialsTest, TurningAMissingPictureChangesNothing) {
  w->ColorChanged(Variant(Solid(Color(10, 20, 30))));
  // The big shape's colour pointer and pixels are both compared afterwards, so neither a
  // replacement nor a black fill goes unnoticed.
  const auto big = w->theBigShape->GetColor();
  w->theBrush = std::make_shared<PictureLessBrush>();
  EXPECT_FALSE(w->_ColorsRotate_Action());
  EXPECT_FALSE(w->_ColorsFlipHorizontal_Action());
  EXPECT_EQ(w->theBigShape->GetColor(), big);
  EXPECT_EQ(big->Pixel(1, 1), Color(10, 20, 30));
}

// An empty shape list, a triangle on the big shape, a size of 3 and a "-" label make each effect
// of the first store visible: one shape stored, the label "0", the size back to 1 and the stroke
// brush's dab as wide as the big shape's.
TEST_F(MaterialsTest, ShapeStoreIntoAnEmptyListAppliesTheFigure) {
  auto triangle = std::make_shared<mPolygon>();
  triangle->AddPoint(0, 0);
  triangle->AddPoint(40, 0);
  triangle->AddPoint(20, 16);
  w->theBigShape->ChangeShape(Variant(triangle));
  app->shapes->eraseall();
  w->ShapeControl->SetList(app->shapes);
  w->shapeSize = 3.0;
  w->ShapeNumber->SetText("-");

  EXPECT_FALSE(w->_ShapeStore_Action());
  EXPECT_EQ(app->shapes->getnumber(), 1);
  EXPECT_TRUE(app->shapes->getmodified());
  EXPECT_EQ(w->ShapeNumber->Text(), "0");
  EXPECT_EQ(w->shapeSize, 1.0);
  EXPECT_EQ(w->theBrush->dab->Width(), w->theBigShape->dab->Width()) << "the stroke brush took the figure";

  // Into a list with shapes it only appends.
  w->ShapeNumber->SetText("-");
  // The dab pointer is kept to show that the second store applies nothing.
  const auto dab = w->theBrush->dab;
  EXPECT_FALSE(w->_ShapeStore_Action());
  EXPECT_EQ(app->shapes->getnumber(), 2);
  EXPECT_EQ(app->shapes->getcurrent(), 0);
  EXPECT_EQ(w->ShapeNumber->Text(), "-");
  EXPECT_EQ(w->theBrush->dab, dab);
}

TEST_F(MaterialsTest, ShapeRemoveCurrentAppliesTheNextAndKeepsTheLast) {
  ASSERT_GT(app->shapes->getnumber(), 3);
  const std::int32_t count = app->shapes->getnumber();
  w->ShapeControl->SetCurrent(1);
  w->shapeSize = 3.0;
  EXPECT_FALSE(w->_ShapeDelete_Action());
  EXPECT_EQ(app->shapes->getnumber(), count - 1);
  EXPECT_EQ(w->ShapeNumber->Text(), "1");
  EXPECT_EQ(w->shapeSize, 1.0);

  while (app->shapes->getnumber() > 0) w->_ShapeDelete_Action();
  const auto dab = w->theBrush->dab;
  // A delete on the emptied list must leave the dab as it was.
  w->_ShapeDelete_Action();
  EXPECT_EQ(w->theBrush->dab, dab) << "with no shape left the brush keeps its shape";
}

// Stored selections in the Selection menu.
class SelectionCommandsTest : public MaterialsTest {
 protected:
  SelectionCommandsTest() {
    // Two selections with 8 x 8 solid colours; the counts of 1 and 0 after removals show the list
    // holds just these two.
    for (Color c : {Color(12, 34, 56), Color(200, 100, 50)}) {
      auto b = std::make_shared<mBrush>();
      b->ChangeColor(Variant(Solid(c, 8, 8)));
      app->brushes->append(Variant(b));
    }
    w->BrushControl->SetList(app->brushes);
  }
};

TEST_F(SelectionCommandsTest, StoreColorUnderGradientShowsOnceTheFileSourceIsChosen) {
  w->colortypebtn[1]->Click();
  const std::int32_t files = app->fileColors->getnumber();
  const std::string label = w->ColorNumber->Text();
  const auto brushColour = w->theBrush->GetColor();

  EXPECT_TRUE(w->_SelectionStoreColor_Action());
  EXPECT_EQ(app->fileColors->getnumber(), files + 1);
  EXPECT_TRUE(app->fileColors->getmodified());
  // The strip keeps showing the gradient list while the colour goes to the file list.
  EXPECT_EQ(w->ColorControl->GetList(), app->gradientColors);
  EXPECT_EQ(w->ColorNumber->Text(), label);
  EXPECT_EQ(w->theBrush->GetColor(), brushColour) << "stored, not applied";

  w->colortypebtn[0]->Click();
  w->ColorControl->GoLast(w->ColorControl->GetNumberOfDisplays());
  const int cell = w->ColorControl->Height();
  // Cells are squares of the strip's height and the stored colour sits at index files; counted
  // from the first shown item getstart, 12 files shown from 9 put it in the fourth cell, starting
  // at 3 * cell.
  const int lastCell = (files + 1 - app->fileColors->getstart() - 1) * cell;
  EXPECT_EQ(BoxPixel(*w->ColorControl, lastCell + cell / 2, cell / 2), Color(12, 34, 56));
}

TEST_F(SelectionCommandsTest, StoreShapeAppendsTheSelectionShape) {
  const std::int32_t shapes = app->shapes->getnumber();
  EXPECT_TRUE(w->_SelectionStoreShape_Action());
  EXPECT_EQ(app->shapes->getnumber(), shapes + 1);
}

TEST_F(SelectionCommandsTest, RemoveCurrentOnTheLastSelectionKeepsTheBrush) {
  // After removing index 1 the selection left is the first, whose colour (12, 34, 56) becomes the
  // stroke brush's.
  w->BrushControl->SetCurrent(1);
  EXPECT_TRUE(w->_SelectionRemoveCurrent_Action());
  EXPECT_EQ(app->brushes->getnumber(), 1);
  EXPECT_EQ(w->theBrush->GetColor()->Pixel(0, 0), Color(12, 34, 56)) << "the remaining one is applied";
  const auto colour = w->theBrush->GetColor();
  // Removing the last one leaves the brush as it was, an upper bound of -1 and no beep.
  EXPECT_TRUE(w->_SelectionRemoveCurrent_Action());
  EXPECT_EQ(app->brushes->getnumber(), 0);
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->BrushControl->GetUbound(), -1);
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(SelectionCommandsTest, RemoveCurrentWhileRecordingRemovesAndBeeps) {
  w->BrushControl->SetCurrent(0);
  const auto colour = w->theBrush->GetColor();
  // While drawing to a layer the removal still happens, but it beeps once and applies nothing.
  w->drawingToLayer = true;
  EXPECT_TRUE(w->_SelectionRemoveCurrent_Action());
  EXPECT_EQ(app->brushes->getnumber(), 1);
  EXPECT_EQ(script->Beeps(), 1);
  EXPECT_EQ(w->theBrush->GetColor(), colour);
}

TEST_F(SelectionCommandsTest, RemoveAllClearsTheStripAndKeepsTheBrush) {
  w->BrushControl->SetCurrent(1);
  const auto colour = w->theBrush->GetColor();
  EXPECT_TRUE(w->_SelectionRemoveAll_Action());
  EXPECT_EQ(app->brushes->getnumber(), 0);
  EXPECT_FALSE(app->brushes->getmodified());
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->brushNumber->Text(), "1");
  const Picture& strip = *w->BrushControl->BackingPicture();
  // Every fifth pixel along row 15 matches the corner, so the strip shows no cells.
  for (int x = 0; x < strip.Width(); x += 5) EXPECT_EQ(strip.Pixel(x, 15), strip.Pixel(0, 0)) << x;
}

}  // namespace
}  // namespace tessel
