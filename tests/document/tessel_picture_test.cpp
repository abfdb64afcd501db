#include "document/tessel_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/pictures/pixel_memory_failure.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

constexpr Color kGrey = Color::FromValue(0x9E9E9E);
constexpr Color kYellow(255, 255, 0);

// An 8 x 6 document with a green background.
class Document : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<TesselPicture>(8, 6, 72, "Test");
    ASSERT_FALSE(doc->geterror());
    doc->SetBackgroundPicture(*Solid(8, 6, kGreen));
  }

  // Adds a layer of colour c shown in the given columns, makes it current and
  // gives it its icon, as adding a layer does.
  std::shared_ptr<mLayer> AddLayer(Color c, int shownX, int shownW) {
    auto layer = mLayer::New(8, 6, 4);
    Paint(*layer, 0, 0, 8, 6, c);
    Paint(*layer->theMask, shownX, 0, shownW, 6, kBlack);
    layer->undo->SetBuffer(*layer);
    doc->layers.push_back(layer);
    doc->SelectLayer(doc->getnumoflayers());
    doc->MakeLayerIcon();
    doc->layericons->setcurrent(doc->layericons->getnumber() - 1);
    return layer;
  }

  std::shared_ptr<Picture> Icon(int i) {
    const std::int32_t current = doc->getlayer();
    doc->layericons->setcurrent(i);
    auto icon = doc->layericons->getobject().As<Picture>();
    doc->layericons->setcurrent(current);
    return icon;
  }

  // Columns of a composite row, compared colour by colour.
  static void ExpectColumns(const Picture& p, int row, std::initializer_list<Color> columns) {
    int x = 0;
    for (Color c : columns) {
      EXPECT_EQ(p.Pixel(x, row), c) << "column " << x;
      ++x;
    }
  }

  std::shared_ptr<TesselPicture> doc;
};

TEST_F(Document, StepsBelongToTheSurfaceThatIsCurrent) {
  Paint(*doc->GetCanvas(), 0, 0, 2, 2, kRed);
  doc->MakeUndoBuffer(mRect{0, 0, 2, 2});
  auto layer = AddLayer(kWhite, 0, 8);
  EXPECT_FALSE(doc->CanUndo());
  Paint(*doc->GetCanvas(), 4, 4, 2, 2, kBlue);
  doc->MakeUndoBuffer(mRect{4, 4, 2, 2});
  EXPECT_EQ(doc->GetErasingGraphics(), layer->undo->GetBuffer());

  doc->SelectLayer(0);
  EXPECT_TRUE(doc->CanUndo());
  EXPECT_EQ(doc->UndoAction(), (mRect{0, 0, 2, 2}));
  EXPECT_EQ(doc->GetCanvas()->Pixel(0, 0), kGreen);
  EXPECT_EQ(layer->Pixel(4, 4), kBlue);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_TRUE(doc->CanRedo());

  doc->SelectLayer(1);
  EXPECT_TRUE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  EXPECT_EQ(doc->UndoAction(), (mRect{4, 4, 2, 2}));
  EXPECT_EQ(layer->Pixel(4, 4), kWhite);
  EXPECT_EQ(doc->RedoAction(), (mRect{4, 4, 2, 2}));
  EXPECT_EQ(layer->Pixel(4, 4), kBlue);
  EXPECT_EQ(doc->UndoAction(), (mRect{4, 4, 2, 2}));
  EXPECT_EQ(doc->UndoAction(), (mRect{0, 0, 1, 1}));
}

TEST_F(Document, EmptyRectangleStillMarksModified) {
  EXPECT_FALSE(doc->getmodified());
  doc->MakeUndoBuffer(mRect{1, 1, 0, 3});
  EXPECT_TRUE(doc->getmodified());
  EXPECT_FALSE(doc->CanUndo());
}

TEST_F(Document, GetPictureFlattensVisibleLayersOnly) {
  auto red = AddLayer(kRed, 0, 4);
  auto blue = AddLayer(kBlue, 2, 4);
  blue->SetVisible(false);
  EXPECT_FALSE(doc->GetLayerVisibility());
  auto flat = doc->GetPicture();
  ASSERT_TRUE(flat);
  ExpectColumns(*flat, 3, {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen});
  EXPECT_FALSE(flat->HasMask());

  blue->SetVisible(true);
  flat = doc->GetPicture();
  ExpectColumns(*flat, 0, {kRed, kRed, kBlue, kBlue, kBlue, kBlue, kGreen, kGreen});
  doc->SelectLayer(0);
  EXPECT_TRUE(doc->GetLayerVisibility());
}

// What a thumbnail reads has GetPicture's pixels; where nothing shows over the
// background and it draws without a mask of its own, it is the background itself,
// so a large picture is not copied for it.
TEST_F(Document, GetPictureToReadIsTheBackgroundItselfWhereNothingShowsOverIt) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool background;
  };
  const std::vector<Case> cases = {
      {"the background alone", [] {}, true},
      {"a hidden layer", [&] { AddLayer(kRed, 0, 4)->SetVisible(false); }, true},
      {"a visible layer", [&] { AddLayer(kRed, 0, 4); }, false},
      {"a background with a mask", [&] { doc->GetCanvas()->Mask(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const auto background = doc->GetCanvas();
    Paint(*background, 5, 1, 2, 2, kYellow);
    c.make();
    const auto read = doc->GetPictureToRead();
    ASSERT_TRUE(read);
    EXPECT_EQ(read == background, c.background);
    EXPECT_TRUE(SamePixels(*read, *doc->GetPicture()));
    EXPECT_FALSE(read->HasMask());
  }
}

TEST_F(Document, GetRectIsGreyOutsideTheDocument) {
  AddLayer(kRed, 6, 2);
  auto rect = doc->GetRect(-2, -1, 12, 8);
  ASSERT_TRUE(rect);
  EXPECT_TRUE(AllOf(*rect, 0, 0, 12, 1, kGrey));
  EXPECT_TRUE(AllOf(*rect, 0, 7, 12, 1, kGrey));
  EXPECT_TRUE(AllOf(*rect, 0, 0, 2, 8, kGrey));
  EXPECT_TRUE(AllOf(*rect, 10, 0, 2, 8, kGrey));
  EXPECT_TRUE(AllOf(*rect, 2, 1, 6, 6, kGreen));
  EXPECT_TRUE(AllOf(*rect, 8, 1, 2, 6, kRed));
  auto outside = doc->GetRect(20, 20, 3, 3);
  EXPECT_TRUE(AllOf(*outside, 0, 0, 3, 3, kGrey));
  EXPECT_FALSE(doc->GetRect(0, 0, 0, 4));
}

// The marker's layer: yellow, painted through its mask in columns 0-1 and 6-7.
class AuxiliaryLayer : public Document {
 protected:
  void SetUp() override {
    Document::SetUp();
    red = AddLayer(kRed, 0, 4);
    blue = AddLayer(kBlue, 0, 1);
    auto aux = doc->GetAuxiliaryLayer();
    Paint(*aux, 0, 0, 8, 6, kYellow);
    Paint(*aux->Mask(), 0, 0, 2, 6, kBlack);
    Paint(*aux->Mask(), 6, 0, 2, 6, kBlack);
    doc->SetAuxiliaryLayerOn(true);
  }
  std::shared_ptr<mLayer> red, blue;
};

TEST_F(AuxiliaryLayer, OverTheBackgroundUnderTheLayers) {
  doc->SelectLayer(0);
  ExpectColumns(*doc->GetRect(0, 0, 8, 6), 2, {kBlue, kRed, kRed, kRed, kGreen, kGreen, kYellow, kYellow});
}

TEST_F(AuxiliaryLayer, OnAVisibleLayerOnlyWhereTheLayerShows) {
  doc->SelectLayer(1);
  ExpectColumns(*doc->GetRect(0, 0, 8, 6), 2, {kBlue, kYellow, kRed, kRed, kGreen, kGreen, kGreen, kGreen});
}

TEST_F(AuxiliaryLayer, NotShownOnAHiddenLayer) {
  doc->SelectLayer(1);
  red->SetVisible(false);
  ExpectColumns(*doc->GetRect(0, 0, 8, 6), 2, {kBlue, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen});
}

TEST_F(AuxiliaryLayer, NotShownWhenOff) {
  doc->SelectLayer(0);
  doc->SetAuxiliaryLayerOn(false);
  ExpectColumns(*doc->GetRect(0, 0, 8, 6), 2, {kBlue, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen});
}

TEST_F(Document, AuxiliaryLayerShowsNothingUntilPaintedIn) {
  auto aux = doc->GetAuxiliaryLayer();
  ASSERT_TRUE(aux);
  ASSERT_TRUE(aux->HasMask());
  EXPECT_TRUE(AllOf(*aux->Mask(), 0, 0, 8, 6, kWhite));
  doc->SetAuxiliaryLayerOn(true);
  EXPECT_TRUE(AllOf(*doc->GetRect(0, 0, 8, 6), 0, 0, 8, 6, kGreen));
}

TEST_F(Document, GetLayerRectSqueezesOneMoreColumnAndRow) {
  Paint(*doc->GetCanvas(), 4, 0, 4, 6, kBlue);  // columns 0-3 green, 4-7 blue
  auto inside = doc->GetLayerRect(0, 0, 4, 3);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->Width(), 4);
  EXPECT_EQ(inside->Height(), 3);
  EXPECT_EQ(inside->Pixel(0, 1), kGreen);
  // Five source columns in four: the last one takes in blue column 4.
  EXPECT_GT(inside->Pixel(3, 1).blue, 100);

  // Cut at the left edge: columns 0-2 stretched across all four.
  auto cut = doc->GetLayerRect(-2, 0, 4, 3);
  EXPECT_TRUE(AllOf(*cut, 0, 0, 4, 3, kGreen));
}

// A picture with a colour of its own in every pixel.
std::shared_ptr<Picture> Mottled(int w, int h) {
  auto p = Picture::New(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->SetPixel(x, y, RGB(30 * x, 40 * y, 200 - 10 * (x + y)));
  return p;
}

// Where the source reaches one column or row past the right or bottom edge, the
// pick-up is the one the same surface would give with its edge column and row
// repeated once beyond it: the squeeze stays, and nothing from outside enters.
TEST(DocumentLayerRect, BeyondTheRightAndBottomEdgesTheEdgeStandsIn) {
  constexpr int kW = 8, kH = 6;
  auto surface = Mottled(kW, kH);
  auto repeated = Picture::New(kW + 1, kH + 1);
  for (int y = 0; y <= kH; ++y)
    for (int x = 0; x <= kW; ++x) repeated->SetPixel(x, y, surface->Pixel(std::min(x, kW - 1), std::min(y, kH - 1)));
  for (bool onALayer : {false, true}) {
    auto doc = std::make_shared<TesselPicture>(kW, kH, 72, "Edges");
    auto reference = std::make_shared<TesselPicture>(kW + 1, kH + 1, 72, "Reference");
    reference->SetBackgroundPicture(*repeated);
    if (onALayer) {
      doc->AddLayer();
      doc->SelectLayer(1);
    }
    doc->SetBackgroundPicture(*surface);
    struct Case {
      int x, y, w, h;
    } cases[] = {
        {5, 1, 3, 3},    // at the right edge
        {2, 3, 4, 3},    // at the bottom edge
        {4, 2, 4, 4},    // in the corner
        {0, 0, 8, 6},    // the whole surface
        {-3, 2, 11, 4},  // cut at the left, reaching the right edge
        {6, -2, 2, 8},   // cut at the top, reaching the bottom edge
        {7, 5, 1, 1},    // the corner pixel alone
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (onALayer ? "layer " : "background ") << c.x << "," << c.y << " " << c.w
                                        << " x " << c.h);
      auto got = doc->GetLayerRect(c.x, c.y, c.w, c.h);
      auto want = reference->GetLayerRect(c.x, c.y, c.w, c.h);
      ASSERT_TRUE(got && want);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) ASSERT_EQ(got->Pixel(x, y), want->Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(DocumentLayerRect, NoWhiteFromBeyondTheEdgesOfABlackSurface) {
  auto doc = std::make_shared<TesselPicture>(40, 30, 72, "Black");
  doc->SetBackgroundPicture(*Solid(40, 30, kBlack));
  for (auto [x, y] : {std::pair{34, 24}, {37, 10}, {12, 27}, {35, 26}, {-3, 27}, {36, -2}}) {
    auto rect = doc->GetLayerRect(x, y, 6, 6);
    EXPECT_TRUE(AllOf(*rect, 0, 0, 6, 6, kBlack)) << x << "," << y;
  }
  // A rectangle wholly outside, on any side, takes the nearest edge.
  for (auto [x, y] : {std::pair{40, 10}, {10, 30}, {60, 50}, {-20, 5}, {5, -20}, {-30, -30}})
    EXPECT_TRUE(AllOf(*doc->GetLayerRect(x, y, 6, 6), 0, 0, 6, 6, kBlack)) << x << "," << y;
}

TEST_F(Document, GetLayerRectIgnoresTheLayerMask) {
  auto layer = AddLayer(kRed, 0, 0);  // hidden everywhere by its mask
  auto rect = doc->GetLayerRect(1, 1, 3, 2);
  EXPECT_TRUE(AllOf(*rect, 0, 0, 3, 2, kRed));
  EXPECT_EQ(&layer->GetPictureWithoutMask(), layer.get());
}

TEST(DocumentIcons, NewIconStretchesUpdatedIconKeepsTheAspect) {
  auto doc = std::make_shared<TesselPicture>(16, 8, 72, "Wide");
  Paint(*doc->GetCanvas(), 0, 0, 16, 8, kRed);
  doc->MakeLayerIcon();  // a second icon, stretched from the red surface
  doc->layericons->setcurrent(1);
  auto stretched = doc->layericons->getobject().As<Picture>();
  ASSERT_TRUE(stretched);
  EXPECT_EQ(stretched->Width(), 100);
  EXPECT_TRUE(AllOf(*stretched, 0, 0, 100, 100, kRed));

  doc->UpdateLayerIcon();
  auto updated = doc->layericons->getobject().As<Picture>();
  EXPECT_EQ(updated, stretched);  // redrawn in place
  EXPECT_TRUE(AllOf(*updated, 0, 0, 100, 25, kWhite));
  EXPECT_TRUE(AllOf(*updated, 0, 25, 100, 50, kRed));
  EXPECT_TRUE(AllOf(*updated, 0, 75, 100, 25, kWhite));
}

TEST_F(Document, LayerIconsShowTheLayerThroughItsMask) {
  AddLayer(kRed, 0, 4);
  EXPECT_EQ(doc->layericons->getnumber(), 2);
  EXPECT_EQ(doc->layericons->getcurrent(), 1);
  auto icon = Icon(1);
  // Smooth scaling blends a few columns either side of the mask's edge at 50.
  EXPECT_TRUE(AllOf(*icon, 0, 0, 40, 100, kRed));
  EXPECT_TRUE(AllOf(*icon, 60, 0, 40, 100, kWhite));
  doc->UpdateLayerIcon();  // 8 x 6 fits as 100 x 75 from row 12
  EXPECT_TRUE(AllOf(*Icon(1), 0, 14, 40, 71, kRed));
  EXPECT_TRUE(AllOf(*Icon(1), 0, 0, 100, 12, kWhite));
  EXPECT_TRUE(AllOf(*Icon(1), 0, 87, 100, 13, kWhite));
}

TEST(DocumentIcons, IconThatCannotBeMadeKeepsItsPlace) {
  std::shared_ptr<TesselPicture> doc;
  {
    FailPixelMemory noIcons(100 * 100 * 4);
    doc = std::make_shared<TesselPicture>(8, 6, 72, "NoIcon");
  }
  ASSERT_FALSE(doc->geterror());
  ASSERT_EQ(doc->layericons->getnumber(), 1);
  EXPECT_TRUE(doc->layericons->getobject().IsNil());
  Paint(*doc->GetCanvas(), 0, 0, 8, 6, kRed);
  doc->UpdateLayerIcon();  // memory allows it now
  EXPECT_EQ(doc->layericons->getnumber(), 1);
  auto icon = doc->layericons->getobject().As<Picture>();
  ASSERT_TRUE(icon);
  EXPECT_TRUE(AllOf(*icon, 0, 13, 100, 74, kRed));
}

TEST_F(Document, SetBackgroundPictureActsOnTheCurrentLayer) {
  auto layer = AddLayer(kRed, 0, 8);
  auto blue = Solid(4, 3, kBlue);
  doc->SetBackgroundPicture(*blue);
  EXPECT_TRUE(AllOf(*layer, 0, 0, 8, 6, kBlue));
  EXPECT_TRUE(SamePixels(*layer->undo->GetBuffer(), *layer));
  doc->SelectLayer(0);
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 8, 6, kGreen));
  EXPECT_FALSE(doc->getmodified());
}

TEST_F(Document, PensReachEverySurface) {
  AddLayer(kRed, 0, 8);
  AddLayer(kBlue, 0, 8);
  doc->SetPenSize(5);
  doc->SetPenColor(kYellow);
  doc->setoldrenderer(true);
  for (int i = 0; i <= 2; ++i) {
    doc->SelectLayer(i);
    const Graphics& g = doc->GetGraphics();
    EXPECT_EQ(g.PenWidth, 5);
    EXPECT_EQ(g.PenHeight, 5);
    EXPECT_EQ(g.ForeColor, kYellow);
    EXPECT_TRUE(g.UseOldRenderer);
  }
  EXPECT_EQ(doc->GetAuxiliaryLayer()->GetGraphics().PenWidth, 1);
}

TEST_F(Document, ClearPictureEmptiesTheDocument) {
  doc->MakeUndoBuffer(mRect{0, 0, 8, 6});
  AddLayer(kRed, 0, 8);
  AddLayer(kBlue, 0, 8);
  const auto oldIcons = doc->layericons;
  doc->ClearPicture();
  EXPECT_EQ(doc->getnumoflayers(), 0);
  EXPECT_EQ(doc->getlayer(), 0);
  EXPECT_EQ(doc->layericons->getnumber(), 1);
  EXPECT_NE(doc->layericons, oldIcons);
  EXPECT_FALSE(doc->getmodified());
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 8, 6, kWhite));
  EXPECT_TRUE(AllOf(*doc->GetErasingGraphics(), 0, 0, 8, 6, kWhite));
  EXPECT_EQ(doc->getname(), "Test");
}

TEST(DocumentConstruction, BackgroundThatCannotBeMadeSetsTheErrorFlag) {
  TesselPicture doc(0, 6, 72, "None");
  EXPECT_TRUE(doc.geterror());
  EXPECT_EQ(doc.getwidth(), 0);
  EXPECT_EQ(doc.getname(), "");
  EXPECT_FALSE(doc.layericons);
}

}  // namespace
}  // namespace tessel
