#include <functional>
#include <memory>
#include <vector>

#include "document/files/files_new_documents.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/static_text.h"
#include "program_window_fixture.h"
#include "support/memory_watch.h"

namespace tessel {
namespace {

using testing::PeakGrowth;
using testing::ProgramWindowTest;

TEST_F(ProgramWindowTest, NewPicturesAreShownAndTheStripSwitchesBetweenThem) {
  auto first = Shown();
  ASSERT_TRUE(first);
  auto second = Files::NewTesselPicture(200, 100, 150, "Second");
  ASSERT_TRUE(second);
  app->AppendNewPicture(second);

  EXPECT_EQ(w->Title(), "Tessel 6 - Second");
  EXPECT_EQ(w->PictureNumber->Text(), "1");
  EXPECT_EQ(app->thePictureIcons->getnumber(), 2);
  EXPECT_EQ(w->PictureControl->GetCurrent(), 1);
  EXPECT_EQ(w->LayerControl->GetList(), second->layericons);
  EXPECT_EQ(app->lastPictureWidth, 200);
  EXPECT_EQ(app->lastPictureHeight, 100);
  EXPECT_EQ(app->lastPictureResolution, 150);

  w->NextPicture();  // already the last: nothing
  EXPECT_EQ(app->currentPicture, 1);
  w->PreviousPicture();
  EXPECT_EQ(app->currentPicture, 0);
  EXPECT_EQ(w->Title(), "Tessel 6 - Untitled");
  EXPECT_EQ(w->LayerControl->GetList(), first->layericons);
  EXPECT_EQ(w->PictureNumber->Text(), "0");
  w->PreviousPicture();
  EXPECT_EQ(app->currentPicture, 0);

  // A stroke lands on the picture shown, and its thumbnail follows.
  w->maintoolbtn[1]->Click();
  const auto a = ViewOf(300, 200), b = ViewOf(340, 200);
  Stroke({a, b});
  EXPECT_TRUE(first->CanUndo());
  EXPECT_FALSE(second->CanUndo());

  // Closing the shown one shows the one left; closing that leaves none.
  app->CloseCurrentPicture();
  EXPECT_EQ(w->Title(), "Tessel 6 - Second");
  EXPECT_EQ(w->LayerControl->GetList(), second->layericons);
  app->CloseCurrentPicture();
  EXPECT_EQ(app->currentPicture, -1);
  EXPECT_EQ(w->Title(), "Tessel 6 - Second");
  EXPECT_EQ(app->thePictureIcons->getnumber(), 0);

  // A new picture after all were closed becomes thumbnail 0 and is shown.
  auto third = Files::NewTesselPicture(50, 40, 72, "Third");
  ASSERT_TRUE(third);
  app->AppendNewPicture(third);
  EXPECT_EQ(w->Title(), "Tessel 6 - Third");
  EXPECT_EQ(app->thePictureIcons->getnumber(), 1);
  Stroke({ViewOf(25, 20), ViewOf(30, 20)});
  EXPECT_TRUE(third->CanUndo());
  EXPECT_EQ(script->Beeps(), 0);
}

// The strip's thumbnail of a large picture reads the picture where it lies: neither a
// new picture's thumbnail nor one redrawn after a change makes a copy of the
// picture's size (which took long enough that the new picture's view stayed half
// drawn meanwhile).
TEST_F(ProgramWindowTest, ThumbnailsOfALargePictureMakeNoCopyOfIt) {
  auto large = Files::NewTesselPicture(4000, 3000, 72, "Large");
  ASSERT_TRUE(large);
  const long long pictureBytes = 4000LL * 3000 * 4;
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"a new picture's thumbnail", [&] { app->AppendNewPicture(large); }},
      {"the thumbnail redrawn", [&] { w->RefreshPicture(); }},
  };
  for (const auto& [road, take] : roads) {
    PeakGrowth growth;
    take();
    EXPECT_LT(growth.Bytes(), pictureBytes / 4) << road;
  }
  EXPECT_EQ(app->thePictureIcons->getnumber(), 2);
}

TEST_F(ProgramWindowTest, EraseLeavesABlankPictureAndOneLayerThumbnail) {
  auto shown = Shown();
  ASSERT_TRUE(shown);
  w->maintoolbtn[1]->Click();
  Stroke({ViewOf(300, 200), ViewOf(340, 200)});
  ASSERT_TRUE(shown->getmodified());
  w->ClearCurrentPicture();
  EXPECT_FALSE(shown->getmodified());
  EXPECT_FALSE(shown->CanUndo());
  EXPECT_EQ(shown->GetPicture()->ConstScanLine(200)[320], 0xFFFFFFFFu);
  EXPECT_EQ(w->LayerControl->GetList(), shown->layericons);
  EXPECT_EQ(shown->layericons->getnumber(), 1);
}

}  // namespace
}  // namespace tessel
