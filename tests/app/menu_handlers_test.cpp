#include "platform/menus/menu_handlers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/menus/menu_bar.h"
#include "startup/app_menu_handlers.h"
#include "support/app_fixture.h"

namespace tessel {
namespace {

class MenuHandlersTest : public testing::AppTest {
 protected:
  MenuHandlersTest() {
    StartWithNoPicture();
    for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies, &app->shapes, &app->brushes})
      *list = std::make_shared<mMaterialList>();
    app->AppendNewPicture(Small("A"));
    ApplicationAddMenuHandlers();
  }
};

// Every command answers under its item's name, letter case ignored, and only the
// four paste commands that make a material from any picture answer true.
TEST_F(MenuHandlersTest, EveryCommandIsRegisteredUnderItsItemName) {
  const std::set<std::string> answeringTrue = {"PasteAsPicture", "PasteAsColor", "PasteAsTexture",
                                               "PasteAsTransparency"};
  std::set<std::string> names;
  for (const auto& binding : AppMenuBindings()) {
    const std::string name(binding.item);
    names.insert(FoldedMenuName(name));
    const auto* handler = app->MenuHandlers().Find(FoldedMenuName(name));
    ASSERT_NE(handler, nullptr) << name;
    EXPECT_EQ((*handler)(), answeringTrue.count(name) == 1) << name;
  }
  // The design's own count of the application's commands.
  EXPECT_EQ(names.size(), 44u);
}

TEST_F(MenuHandlersTest, ChoosingAnItemRunsTheApplicationsCommand) {
  auto bar = std::make_shared<MenuBar>();
  auto file = std::make_shared<MenuItem>("FileMenu", "File");
  auto close = std::make_shared<MenuItem>("FileClose", "Close");
  file->Append(close);
  bar->Append(file);
  app->SetMenuBar(bar);
  app->Register();
  EXPECT_FALSE(MenuBar::Dispatch(*close));
  EXPECT_TRUE(app->thePictures.empty());
}

}  // namespace
}  // namespace tessel
