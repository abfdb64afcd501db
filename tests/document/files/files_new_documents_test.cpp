/*
 * Tests the two ways a new document is made: NewTesselPicture from a size, resolution and name,
 * and MakeATesselPictureFromAPicture from an existing picture. It checks a new document's
 * defaults, and that its physical size follows its resolution. It checks that its undo rings take
 * their depth from the installed application values. It checks that a size that cannot be made
 * gives no document and exactly one message.
 */
#include "document/files/files_new_documents.h"

#include <gtest/gtest.h>

#include "document/application_values.h"
#include "support/message_capture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

TEST(NewTesselPicture, HasTheDefaultsOfANewDocument) {
  MessageCapture capture;
  auto doc = Files::NewTesselPicture(640, 480, 72, "Untitled");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->getwidth(), 640);
  EXPECT_EQ(doc->getheight(), 480);
  EXPECT_EQ(doc->getresolution(), 72);
  EXPECT_EQ(doc->getname(), "Untitled");
  // Physical size is pixels over resolution: 640 / 72 is about 8.8889, and 480 / 72 about 6.6667.
  EXPECT_DOUBLE_EQ(doc->horizontalSize, 640.0 / 72);
  EXPECT_DOUBLE_EQ(doc->verticalSize, 480.0 / 72);
  EXPECT_NEAR(doc->horizontalSize, 8.8889, 1e-4);
  EXPECT_NEAR(doc->verticalSize, 6.6667, 1e-4);
  EXPECT_EQ(doc->getnumoflayers(), 0);
  EXPECT_EQ(doc->getlayer(), 0);
  EXPECT_EQ(doc->layericons->getnumber(), 1);
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->CanRedo());
  EXPECT_FALSE(doc->getmodified());
  EXPECT_FALSE(doc->geterror());
  EXPECT_FALSE(doc->getpath());
  EXPECT_TRUE(doc->GetLayerVisibility());
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 640, 480, kWhite));
  EXPECT_TRUE(capture.Texts().empty());
}

TEST(NewTesselPicture, ResolutionChangeKeepsThePhysicalSize) {
  auto doc = Files::NewTesselPicture(144, 72, 72, "Untitled");
  // At 72 the size is 144 / 72 = 2 by 72 / 72 = 1, and after the change it is still 2 by 1 rather
  // than recomputed from the pixels.
  doc->setresolution(144);
  EXPECT_EQ(doc->getresolution(), 144);
  EXPECT_DOUBLE_EQ(doc->horizontalSize, 2.0);
  EXPECT_DOUBLE_EQ(doc->verticalSize, 1.0);
}

TEST(NewTesselPicture, RingsTakeTheApplicationsUndoDepth) {
  EXPECT_EQ(AppValues().numberOfUndos, 16);
  struct Application : ApplicationValues {
  } app;
  app.numberOfUndos = 2;
  // The values are installed only while the document is made; its rings keep the depth of 2 after
  // they are removed.
  SetApplicationValues(&app);
  auto doc = Files::NewTesselPicture(8, 6, 72, "Untitled");
  SetApplicationValues(nullptr);
  EXPECT_EQ(AppValues().numberOfUndos, 16);
  // Three buffers into a ring of depth 2 leave only two undos.
  for (int i = 0; i < 3; ++i) doc->MakeUndoBuffer(mRect{double(i), 0, 1, 1});
  doc->UndoAction();
  doc->UndoAction();
  EXPECT_FALSE(doc->CanUndo());
}

TEST(NewTesselPicture, PicturesThatCannotBeMadeGiveNoDocument) {
  // Zero width, negative height and a size too large to allocate each fail with the same single
  // message.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 480}, {640, -1}, {100000, 100000}}) {
    MessageCapture capture;
    EXPECT_FALSE(Files::NewTesselPicture(w, h, 72, "Untitled"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "Picture initialization failed. It is advisable to save and quit");
  }
}

TEST(MakeATesselPictureFromAPicture, TakesThePictureAsItsBackground) {
  auto pic = Solid(300, 200, kRed);
  Paint(*pic, 150, 0, 150, 200, kBlue);
  auto doc = Files::MakeATesselPictureFromAPicture(*pic);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->getwidth(), 300);
  EXPECT_EQ(doc->getheight(), 200);
  EXPECT_EQ(doc->getresolution(), 72);
  EXPECT_EQ(doc->getname(), "Untitled");
  EXPECT_TRUE(SamePixels(*doc->GetCanvas(), *pic));
  EXPECT_TRUE(SamePixels(*doc->GetErasingGraphics(), *pic));
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_FALSE(doc->getmodified());
  EXPECT_FALSE(doc->getpath());
  // The icon keeps the proportions: 100 x 66 from row 17.
  auto icon = doc->layericons->getobject().As<Picture>();
  ASSERT_TRUE(icon);
  // A 300 x 200 picture scaled to 100 wide is 66 high in a 100 x 100 icon, so white rows lie above
  // and below it; the checks keep clear of its edges and of the red-blue boundary at 50.
  EXPECT_TRUE(AllOf(*icon, 0, 0, 100, 17, kWhite));
  EXPECT_TRUE(AllOf(*icon, 0, 19, 45, 62, kRed));
  EXPECT_TRUE(AllOf(*icon, 55, 19, 45, 62, kBlue));
  EXPECT_TRUE(AllOf(*icon, 0, 83, 100, 17, kWhite));
}

TEST(MakeATesselPictureFromAPicture, DrawsThroughThePicturesMask) {
  auto pic = Solid(8, 6, kRed);
  Paint(*pic->Mask(), 0, 0, 4, 6, kBlack);  // only the left half shows
  auto doc = Files::MakeATesselPictureFromAPicture(*pic);
  // Pixels the mask hides leave the document's white background.
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 4, 6, kRed));
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 4, 0, 4, 6, kWhite));
}

}  // namespace
}  // namespace tessel
