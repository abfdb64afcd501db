#include <memory>

#include "app/bundle_pictures.h"
#include "dialog_fixture.h"
#include "dialogs/about_wd.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "support/temp_folder.h"

namespace tessel::testing {
namespace {

class AboutTest : public ::testing::Test {
 protected:
  ~AboutTest() override {
    CloseIfOpen<class AboutWd>();
    Bundle::ForgetForTesting();
  }
};

TEST_F(AboutTest, ShowsItselfOnceAndAClickClosesIt) {
  auto w = AboutWd();
  ExpectForm(w->Form(), {
                            {"StaticText1", 210, 160, 222, 49, "Tessel 6"},
                            {"StaticText2", 222, 203, 165, 20, ""},
                        });
  EXPECT_EQ(w->StaticText1->TextSize(), 36);
  EXPECT_EQ(w->StaticText2->TextSize(), 9);
  EXPECT_FALSE(w->StaticText2->Text().empty());
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Width(), 440);
  EXPECT_EQ(w->Height(), 300);
  EXPECT_FALSE(w->CloseBox());
  EXPECT_EQ(AboutWd(), w);  // About again only brings it forward

  EXPECT_TRUE(w->Event_MouseDown(10, 10));
  EXPECT_FALSE(w->Closed());
  w->Event_MouseUp(500, -3);
  EXPECT_TRUE(w->Closed());
  EXPECT_NE(AboutWd(), w);
}

TEST_F(AboutTest, TheBackdropIsStretchedOverTheWholeWindow) {
  // A 2 x 1 backdrop, red then blue, in the Resources folder beside the program.
  TempFolder folder;
  SetApplicationFolderForTesting(folder.Path().string());
  auto resources = FolderItem(folder.Path().string()).Child("Resources");
  resources->CreateAsFolder();
  auto backdrop = Picture::New(2, 1);
  backdrop->SetPixel(0, 0, RGB(255, 0, 0));
  backdrop->SetPixel(1, 0, RGB(0, 0, 255));
  ASSERT_TRUE(resources->Child("Nubes.jpg")->SaveAsPicture(*backdrop));
  Bundle::ForgetForTesting();

  auto w = AboutWd();
  auto canvas = Picture::New(440, 300);
  w->Event_Paint(canvas->GetGraphics());
  EXPECT_EQ(canvas->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(0, 299), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(439, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas->Pixel(439, 299), RGB(0, 0, 255));
  SetApplicationFolderForTesting("");
}

}  // namespace
}  // namespace tessel::testing
