/*
 * Tests the about window: its form and fonts, that asking for it again while it is open returns
 * the same window, that a press and release of the mouse close it, that keys typed in it reach the
 * document window's menu shortcuts and KeyDown without closing it, and that its backdrop from the
 * Resources folder is stretched over the whole 440 x 300 window. The fixture closes any about
 * window left open and calls Bundle::ForgetForTesting, so the next test does not start with what
 * this one loaded.
 */
#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "app/bundle_pictures.h"
#include "dialog_fixture.h"
#include "dialogs/about_wd.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/window.h"
#include "support/temp_folder.h"
#include "support/user_input.h"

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

  // The press reports itself handled but does not close the window; only the release does, and the
  // release point (500, -3) lies outside the 440 x 300 window, so where the release lands does not
  // matter.
  EXPECT_TRUE(w->Event_MouseDown(10, 10));
  EXPECT_FALSE(w->Closed());
  w->Event_MouseUp(500, -3);
  EXPECT_TRUE(w->Closed());
  // Once the window is closed, AboutWd() builds a new one instead of returning the old one.
  EXPECT_NE(AboutWd(), w);
}

// Shown over the document window, it takes the keyboard, but no key closes it: the
// keys act on the document window as though typed there, its menu bar's shortcuts
// first, then its own KeyDown, Escape and Return included.
TEST_F(AboutTest, KeysTypedInItActOnTheWindowItBelongsTo) {
  Window document;
  auto bar = std::make_shared<MenuBar>();
  auto edit = std::make_shared<MenuItem>("EditMenu", "&Edit");
  bar->Append(edit);
  edit->Append(std::make_shared<MenuItem>("EditUndo", "&Undo", "Cmd+Z"));
  document.SetMenuBar(bar);
  std::vector<std::string> ran;
  document.AddMenuHandler("EditUndo", [&ran] { return ran.push_back("undo"), true; });
  document.KeyDown = [&ran](const std::string& key) { return ran.push_back(key), true; };
  // ASSERT stops the test if activation times out, because the keys below would then have no
  // document window to reach.
  ASSERT_TRUE(ActivateAndWait(document));

  auto w = AboutWd();
  QWidget* panel = WidgetOf(*w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
  QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(panel, Qt::Key_O);
  QTest::keyClick(panel, Qt::Key_Escape);
  QTest::keyClick(panel, Qt::Key_Return);
  // Ctrl+Z is matched to the Undo item's shortcut and runs its handler. The other keys fall
  // through to KeyDown as characters, with Escape as \x1b and Return as \r.
  EXPECT_EQ(ran, (std::vector<std::string>{"undo", "o", "\x1b", "\r"}));
  EXPECT_FALSE(w->Closed());
  EXPECT_TRUE(w->Visible());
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
  // The picture is saved before this call, so the about window loads this file instead of a
  // picture kept from an earlier test.
  Bundle::ForgetForTesting();

  auto w = AboutWd();
  auto canvas = Picture::New(440, 300);
  // The canvas is the window's size. Each corner is sampled to check that the left pixel of the 2
  // x 1 backdrop fills the left edge and the right pixel fills the right edge, top to bottom.
  w->Event_Paint(canvas->GetGraphics());
  EXPECT_EQ(canvas->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(0, 299), RGB(255, 0, 0));
  EXPECT_EQ(canvas->Pixel(439, 0), RGB(0, 0, 255));
  EXPECT_EQ(canvas->Pixel(439, 299), RGB(0, 0, 255));
  // Puts the application folder back, so later tests do not look in the temporary folder.
  SetApplicationFolderForTesting("");
}

}  // namespace
}  // namespace tessel::testing
