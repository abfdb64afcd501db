// The splash window: its single instance, its settings and its four labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bundle_pictures.h"
#include "platform/files/application_folder.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/screen.h"
#include "startup/menu_bar1.h"
#include "startup/window1.h"

namespace tessel {
namespace {

// Releases the shared splash before and after each test, so that every test builds its own Window1
// and leaves none behind for the next.
class Splash : public ::testing::Test {
 protected:
  Splash() { ReleaseWindow1(); }
  ~Splash() override { ReleaseWindow1(); }
};

// Showing and hiding do not replace the instance: each later call hands back the same object.
TEST_F(Splash, BuiltHiddenOnceAndHandedOutAgain) {
  auto splash = Window1();
  EXPECT_FALSE(splash->Visible());
  EXPECT_EQ(Window1(), splash);
  splash->Show();
  EXPECT_EQ(Window1(), splash);
  splash->Hide();
  EXPECT_EQ(Window1(), splash);
  EXPECT_EQ(splash->StaticText1->Text(), "Tessel 6");
}

// A close by the user drops the instance, so the next call builds a new window, hidden as at the
// start.
TEST_F(Splash, ClosedByTheUserItComesBackNewAndHidden) {
  auto first = Window1();
  first->Show();
  first->CloseWindow();
  auto second = Window1();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->Visible());
  second->Hide();
  EXPECT_EQ(Window1(), second);
}

TEST_F(Splash, SettingsOfAFixedDocumentWindowCentredOnTheScreen) {
  auto splash = Window1();
  EXPECT_EQ(splash->Title(), "Untitled");
  const PixelRect bounds = splash->Bounds();
  EXPECT_EQ(bounds.width, 300);
  EXPECT_EQ(bounds.height, 140);
  const PixelRect screen = MainScreenAvailableArea();
  // Centring uses integer division. A screen 1440 wide starting at left 0 gives 0 + (1440 - 300) /
  // 2 = 570.
  EXPECT_EQ(bounds.left, screen.left + (screen.width - 300) / 2);
  EXPECT_EQ(bounds.top, screen.top + (screen.height - 140) / 2);
  EXPECT_EQ(splash->FrameKind(), Window::Frame::Document);
  EXPECT_TRUE(splash->CloseBox());
  EXPECT_FALSE(splash->Resizable());
  EXPECT_FALSE(splash->HasBackColor());
  EXPECT_EQ(splash->MenuBar(), MenuBar1());
}

TEST_F(Splash, FourLabelsTopToBottom) {
  auto splash = Window1();
  struct Expected {
    std::shared_ptr<StaticText> label;
    PixelRect bounds;
    std::string text;
    int size;
    StaticText::Align align;
  };
  // Bounds are given as left, top, width and height. An empty text means the text is not checked
  // in the loop, and StartUpText is checked below only for being non-empty.
  const std::vector<Expected> labels = {
      {splash->StaticText1, {107, 14, 79, 38}, "Tessel 6", 20, StaticText::Align::Left},
      {splash->InitTextBox, {38, 54, 224, 20}, "Initializing...", 0, StaticText::Align::Center},
      {splash->StaticText2, {117, 79, 58, 20}, "Please wait", 10, StaticText::Align::Left},
      {splash->StartUpText, {20, 100, 260, 20}, "", 9, StaticText::Align::Center},
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Expected& e = labels[i];
    ASSERT_TRUE(e.label) << i;
    EXPECT_EQ(e.label->Bounds(), e.bounds) << i;
    if (!e.text.empty()) {
      EXPECT_EQ(e.label->Text(), e.text);
    }
    EXPECT_EQ(e.label->TextSize(), e.size) << i;
    EXPECT_EQ(e.label->TextAlign(), e.align) << i;
    EXPECT_EQ(e.label->TextFont(), "System");
    EXPECT_EQ(e.label->TextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(e.label->Bold() || e.label->Italic() || e.label->Underline() || e.label->Multiline());
    EXPECT_TRUE(e.label->Visible() && e.label->Enabled());
    EXPECT_TRUE(e.label->LockLeft && e.label->LockTop);
    EXPECT_FALSE(e.label->LockRight || e.label->LockBottom);
    if (e.align == StaticText::Align::Center) {
      // A centred label spans the window symmetrically: 38*2 + 224 = 300 and 20*2 + 260 = 300.
      EXPECT_EQ(e.bounds.left * 2 + e.bounds.width, 300) << i;
    }
    // Reading down the window, no box reaches into the next.
    if (i > 0) {
      // Each top is at or below the previous bottom: 54 ≥ 14+38 = 52, 79 ≥ 54+20 = 74 and 100 ≥
      // 79+20 = 99.
      EXPECT_GE(e.bounds.top, labels[i - 1].bounds.top + labels[i - 1].bounds.height) << i;
    }
  }
  EXPECT_FALSE(splash->StartUpText->Text().empty());
}

// The backdrop is the bundle's "Nubes.jpg"; without it the window still stands with
// its labels.
TEST_F(Splash, BackdropIsTheBundlePicture) {
  // Forgetting the bundle clears its cached pictures, so the folder set next is the one searched.
  // Both are reset again at the end so that later tests start clean.
  Bundle::ForgetForTesting();
  SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
  auto splash = Window1();
  auto nubes = Bundle::Nubes();
  ASSERT_TRUE(nubes);
  EXPECT_EQ(splash->Backdrop(), nubes);
  auto shown = Picture::New(300, 140);
  splash->Event_Paint(shown->GetGraphics());
  // Samples a top-left corner, the centre and the bottom-right corner of the 300 by 140 area. The
  // painted pixels must equal the backdrop's at the same coordinates.
  for (auto [x, y] : {std::pair{0, 0}, {150, 70}, {299, 139}}) EXPECT_EQ(shown->Pixel(x, y), nubes->Pixel(x, y));
  SetApplicationFolderForTesting("");
  Bundle::ForgetForTesting();
}

TEST_F(Splash, WithoutTheBackdropTheLabelsStillStand) {
  Bundle::ForgetForTesting();
  // With a folder that does not exist, no backdrop is found, yet the window builds, keeps its
  // labels and can be shown.
  SetApplicationFolderForTesting("/nonexistent-folder");
  auto splash = Window1();
  EXPECT_EQ(splash->Backdrop(), nullptr);
  EXPECT_EQ(splash->StaticText2->Text(), "Please wait");
  splash->Show();
  EXPECT_TRUE(splash->Visible());
  splash->Hide();
  SetApplicationFolderForTesting("");
  Bundle::ForgetForTesting();
}

}  // namespace
}  // namespace tessel
