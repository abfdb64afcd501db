// The program's menu bar on the document window: it serves the window while
// another window or none is active, and its submenu headers follow their items.

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/indicator.h"
#include "materials/m_user_interface_icon.h"
#include "platform/menus/menu_bar.h"
#include "program_window_fixture.h"
#include "startup/menu_bar1.h"

namespace tessel {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class WindowMenusTest : public testing::ProgramWindowTest {
 protected:
  // The bar as start-up sets it: on the document window and the application.
  WindowMenusTest() {
    w->SetMenuBar(MenuBar1());
    app->SetMenuBar(MenuBar1());
    app->Register();
  }

  static std::shared_ptr<MenuItem> Item(const char* name) { return MenuBar1()->Lookup(name); }
  std::uint32_t Middle() const { return Shown()->GetPicture()->ConstScanLine(240)[320]; }
};

// The Points window has the focus, or no window has (another program took it): the
// stroke is undone and redone from the menu all the same.
TEST_F(WindowMenusTest, TheBarServesTheDocumentWindowWhileAnotherOrNoneIsActive) {
  w->maintoolbtn[1]->Click();
  Stroke({ViewOf(300, 240), ViewOf(320, 240), ViewOf(340, 240)});
  const std::uint32_t painted = Middle();
  ASSERT_NE(painted, kWhite);

  auto points = Indicator();
  ASSERT_TRUE(testing::ActivateAndWait(*points));
  MenuBar1()->PrepareForUse();
  for (const char* name : {"EditUndo", "EditInvert", "EditFlip"}) EXPECT_TRUE(Item(name)->Enabled()) << name;
  Item("EditUndo")->Choose();
  EXPECT_EQ(Middle(), kWhite);

  points->CloseWindow();
  ASSERT_TRUE(testing::DeactivateAll());
  Item("EditRedo")->Choose();
  EXPECT_EQ(Middle(), painted);
}

// With and without a picture, each of the Edit menu's submenu headers is usable
// exactly when one of its items is; without a picture Rotate and Mirror are not.
TEST_F(WindowMenusTest, SubmenuHeadersAreUsableExactlyWhenOneOfTheirItemsIs) {
  const auto check = [](const std::string& state) {
    MenuBar1()->PrepareForUse();
    for (const char* name : {"EditPaste", "EditRotate", "EditFlip", "EditMirror"}) {
      auto header = Item(name);
      bool anyItem = false;
      for (int i = 0; i < header->Count(); ++i) anyItem = anyItem || header->Item(i)->Enabled();
      EXPECT_EQ(header->Enabled(), anyItem) << name << ", " << state;
    }
  };
  check("a picture shown");
  EXPECT_TRUE(Item("EditRotate")->Enabled());
  EXPECT_TRUE(Item("EditMirror")->Enabled());
  app->CloseCurrentPicture();
  ASSERT_EQ(app->currentPicture, -1);
  check("no picture");
  EXPECT_FALSE(Item("EditRotate")->Enabled());
  EXPECT_FALSE(Item("EditMirror")->Enabled());
}

}  // namespace
}  // namespace tessel
