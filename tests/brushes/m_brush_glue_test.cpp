// The glue works the dab's mask out row by row. These tests hold it against the
// plain road of whole pictures: each material drawn at the dab's size, the shape's
// mask drawn from the transparency, the texture's mask from the masked shape, the
// dab's mask from the masked texture, each over a cleared mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "graphics/tiling.h"
#include "platform/pictures/picture.h"
#include "support/brush_probe.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::BrushProbe;

// A material: a flat colour, or a picture of random pixels (of any grey or colour),
// with a random mask now and then.
struct Material {
  Color flat;
  std::shared_ptr<Picture> picture;
  Variant AsVariant() const { return picture ? Variant(picture) : Variant(flat); }
};

std::uint32_t RandomPixel(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return 0xFF000000u;
    case 1:
      return 0xFFFFFFFFu;
    case 2:
      return 0xFF000000u | (random() & 0xFFu) * 0x010101u;
    default:
      return 0xFF000000u | (random() & 0xFFFFFFu);
  }
}

std::shared_ptr<Picture> RandomPicture(std::mt19937& random, int w, int h, bool mayHaveMask) {
  auto picture = Picture::New(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture->ScanLine(y)[x] = RandomPixel(random);
  if (mayHaveMask && random() % 3 == 0) {
    auto mask = picture->Mask();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) mask->ScanLine(y)[x] = RandomPixel(random);
  }
  return picture;
}

Material RandomMaterial(std::mt19937& random, bool mayHaveMask) {
  if (random() % 2) return Material{Color::FromPixel(RandomPixel(random)), nullptr};
  return Material{Color(), RandomPicture(random, 1 + int(random() % 23), 1 + int(random() % 19), mayHaveMask)};
}

// A material at the dab's size as the plain road has it: flat, stretched or tiled
// over white.
std::shared_ptr<Picture> AtSize(const Material& m, int w, int h, bool tiled) {
  if (!m.picture) {
    auto flat = Picture::New(w, h);
    flat->GetGraphics().ForeColor = m.flat;
    flat->GetGraphics().FillRect(0, 0, w, h);
    return flat;
  }
  auto drawn = Picture::New(w, h);
  if (tiled) {
    Globals::TilePicture(*drawn, *m.picture);
  } else {
    drawn->GetGraphics().DrawPicture(*m.picture, 0, 0, w, h, 0, 0, m.picture->Width(), m.picture->Height());
  }
  return drawn;
}

void DrawIntoClearedMask(Picture& picture, const Picture& source) {
  auto mask = picture.Mask();
  mask->GetGraphics().ClearRect(0, 0, picture.Width(), picture.Height());
  mask->GetGraphics().DrawPicture(source, 0, 0);
}

// The dab the plain road glues.
std::shared_ptr<Picture> PlainDab(const Material& colour, const Material& transparency, const Material& texture,
                                  const Picture& silhouette, int w, int h) {
  auto shape = Picture::New(w, h);
  shape->GetGraphics().DrawPicture(silhouette, 0, 0, w, h, 0, 0, silhouette.Width(), silhouette.Height());
  auto textured = AtSize(texture, w, h, true);
  auto dab = Picture::New(w, h);
  dab->GetGraphics().DrawPicture(*AtSize(colour, w, h, false), 0, 0);
  DrawIntoClearedMask(*shape, *AtSize(transparency, w, h, false));
  DrawIntoClearedMask(*textured, *shape);
  DrawIntoClearedMask(*dab, *textured);
  return dab;
}

void ExpectSameBytes(const Picture& glued, const Picture& plain, int round) {
  ASSERT_EQ(glued.Width(), plain.Width()) << "round " << round;
  ASSERT_EQ(glued.Height(), plain.Height()) << "round " << round;
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = 0; x < plain.Width(); ++x)
      ASSERT_EQ(glued.ConstScanLine(y)[x], plain.ConstScanLine(y)[x]) << "round " << round << " at " << x << ", " << y;
}

// Random colours, transparencies, textures and silhouettes (pictures with and
// without masks, or flat colours), glued at their own size and stretched to
// another: the dab's pixels and mask are the plain road's, byte for byte. Each
// brush glues again for a new colour, which reuses the mask it worked out.
TEST(BrushGlue, RowByRowGivesThePlainRoadsDab) {
  std::mt19937 random(2612);
  for (int round = 0; round < 60; ++round) {
    const Material colour = RandomMaterial(random, true), transparency = RandomMaterial(random, true);
    const Material texture = RandomMaterial(random, true);
    auto silhouette = RandomPicture(random, 1 + int(random() % 37), 1 + int(random() % 29), true);
    BrushProbe brush;
    brush.ChangeColor(colour.AsVariant());
    brush.ChangeTransparency(transparency.AsVariant());
    brush.ChangeTexture(texture.AsVariant());
    brush.ChangeShape(silhouette);
    if (round % 2) brush.ChangeSize(1 + int(random() % 41), 1 + int(random() % 33));
    const int w = brush.sizex, h = brush.sizey;
    auto plain = PlainDab(colour, transparency, texture, *silhouette, w, h);
    ExpectSameBytes(*brush.dab, *plain, round);
    ExpectSameBytes(*brush.dab->Mask(), *plain->Mask(), round);

    const Material other{Color::FromPixel(RandomPixel(random)), nullptr};
    brush.ChangeColor(other.AsVariant());
    auto plainAgain = PlainDab(other, transparency, texture, *silhouette, w, h);
    ExpectSameBytes(*brush.dab, *plainAgain, round);
    ExpectSameBytes(*brush.dab->Mask(), *plainAgain->Mask(), round);
  }
}

// Transparencies and textures of the dab's own size, some with masks of their own:
// those without one are taken as they are instead of stretched or tiled copies, and
// the dab is still the plain road's, also after a holder drew into them.
TEST(BrushGlue, MaterialsOfTheDabsSizeGiveThePlainRoadsDab) {
  std::mt19937 random(2615);
  for (int round = 0; round < 40; ++round) {
    const int w = 1 + int(random() % 37), h = 1 + int(random() % 29);
    auto silhouette = RandomPicture(random, w, h, true);
    const Material colour = RandomMaterial(random, true);
    const Material transparency{Color(), RandomPicture(random, w, h, true)};
    const Material texture{Color(), RandomPicture(random, w, h, true)};
    BrushProbe brush;
    brush.ChangeColor(colour.AsVariant());
    brush.ChangeTransparency(transparency.AsVariant());
    brush.ChangeTexture(texture.AsVariant());
    brush.ChangeShape(silhouette);
    auto plain = PlainDab(colour, transparency, texture, *silhouette, w, h);
    ExpectSameBytes(*brush.dab, *plain, round);
    ExpectSameBytes(*brush.dab->Mask(), *plain->Mask(), round);

    Picture& drawnInto = round % 2 ? *transparency.picture : *texture.picture;
    drawnInto.SetPixel(int(random() % std::uint32_t(w)), int(random() % std::uint32_t(h)), Color(10, 200, 30));
    const Material other{Color::FromPixel(RandomPixel(random)), nullptr};
    brush.ChangeColor(other.AsVariant());
    auto plainAgain = PlainDab(other, transparency, texture, *silhouette, w, h);
    ExpectSameBytes(*brush.dab->Mask(), *plainAgain->Mask(), round);
  }
}

// A holder that draws into a material picture or its mask between glues sees the
// change in the next dab, as the plain road shows it.
TEST(BrushGlue, ChangedMaterialPicturesAreWorkedOutAgain) {
  std::mt19937 random(2613);
  auto silhouette = RandomPicture(random, 13, 9, false);
  const Material transparency{Color(), RandomPicture(random, 13, 9, false)};
  const Material texture{Color(), RandomPicture(random, 5, 4, false)};
  BrushProbe brush;
  brush.ChangeTransparency(transparency.AsVariant());
  brush.ChangeTexture(texture.AsVariant());
  brush.ChangeShape(silhouette);
  for (auto* changed : {silhouette.get(), transparency.picture.get(), texture.picture.get()}) {
    changed->SetPixel(2, 3, Color(10, 200, 30));
    changed->Mask()->SetPixel(1, 1, Color(90, 90, 90));
    brush.ChangeColor(Color(1, 2, 3));
    auto plain = PlainDab(Material{Color(1, 2, 3), nullptr}, transparency, texture, *silhouette, 13, 9);
    ExpectSameBytes(*brush.dab->Mask(), *plain->Mask(), 0);
  }
}

// A gradient's picture is handed out and may be given a mask: the next glue draws
// it through that mask, as the plain road does.
TEST(BrushGlue, AGradientTransparencyGivenAMaskIsDrawnThroughIt) {
  std::mt19937 random(2614);
  auto silhouette = RandomPicture(random, 21, 11, false);
  auto gradient = std::make_shared<mGradient>();
  gradient->SetProperties(Color(250, 250, 250), Color(0, 0, 0), 0, "h", 50, 50);
  BrushProbe brush;
  brush.ChangeShape(silhouette);
  brush.ChangeTransparency(gradient);
  auto painted = brush.GetTransparency();
  ASSERT_FALSE(painted->HasMask());
  auto mask = painted->Mask();
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 21; ++x) mask->ScanLine(y)[x] = RandomPixel(random);
  brush.ChangeColor(Color(1, 2, 3));
  ASSERT_EQ(brush.GetTransparency(), painted);
  auto plain = PlainDab(Material{Color(1, 2, 3), nullptr}, Material{Color(), painted}, Material{Color(), nullptr},
                        *silhouette, 21, 11);
  ExpectSameBytes(*brush.dab->Mask(), *plain->Mask(), 0);
}

// A flat material's picture is made when asked for, at the brush's size, in its
// colour, without a mask; it is the same picture while colour and size stay.
TEST(BrushGlue, FlatMaterialPicturesAreOfTheBrushSizeAndColour) {
  BrushProbe brush;
  brush.ChangeColor(Color(10, 20, 30));
  brush.ChangeTransparency(Color(40, 50, 60));
  brush.ChangeTexture(Color(70, 80, 90));
  brush.ChangeSize(17, 5);
  const auto colour = brush.GetColor();
  for (const auto& [picture, expected] : {std::pair{colour, Color(10, 20, 30)},
                                          {brush.GetTransparency(), Color(40, 50, 60)},
                                          {brush.GetTexture(), Color(70, 80, 90)}}) {
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 17);
    EXPECT_EQ(picture->Height(), 5);
    EXPECT_FALSE(picture->HasMask());
    EXPECT_TRUE(testing::AllOf(*picture, 0, 0, 17, 5, expected));
  }
  brush.ChangeTexture(Color(1, 1, 1));
  EXPECT_EQ(brush.GetColor(), colour);
  brush.ChangeSize(16, 5);
  EXPECT_EQ(brush.GetColor()->Width(), 16);
}

}  // namespace
}  // namespace tessel
