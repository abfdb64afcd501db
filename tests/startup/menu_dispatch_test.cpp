// Menu handlers found by item name, and the accessors of the items code enables.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/menu_item_accessors.h"
#include "platform/menus/menu_handlers.h"
#include "startup/app_menu_handlers.h"
#include "startup/menu_bar1.h"

namespace tessel {
namespace {

class MenuDispatch : public ::testing::Test {
 protected:
  MenuDispatch() {
    app->SetMenuBar(MenuBar1());
    app->Register();
  }

  std::shared_ptr<MenuItem> Item(const char* name) { return MenuBar1()->Lookup(name); }

  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
};

// Registered under a spelling that differs from the item's in letter case alone,
// a handler is still the item's, by pointer and by shortcut alike.
TEST_F(MenuDispatch, HandlerNamesMatchItemsIgnoringCase) {
  int runs = 0;
  app->AddMenuHandler("MaskToggleOnOff", [&] { return ++runs, true; });
  app->EnableMenuItems = [&] { Item("MaskToggleonoff")->Enable(); };
  EXPECT_TRUE(Item("MaskToggleonoff")->Choose());
  EXPECT_EQ(runs, 1);
}

// Items with the same text reach their own handlers.
TEST_F(MenuDispatch, ItemsSharingATextReachTheirOwnHandlers) {
  std::vector<std::string> ran;
  const std::vector<std::string> names = {"FlatColorsMake", "GradientColorsEdit", "GradientTransparenciesEdit"};
  for (const auto& name : names) app->AddMenuHandler(name, [&ran, name] { return ran.push_back(name), false; });
  app->EnableMenuItems = [&] {
    Item("GradientColorsEdit")->Enable();
    Item("GradientTransparenciesEdit")->Enable();
  };
  for (const auto& name : names) Item(name.c_str())->Choose();
  EXPECT_EQ(ran, names);
}

TEST_F(MenuDispatch, AnItemWithoutAHandlerRunsNothing) {
  EXPECT_FALSE(Item("EditPoints")->Choose());
  EXPECT_FALSE(Item("EditPaste")->Choose());
  EXPECT_FALSE(Item("UntitledSeparator13")->Choose());
}

// Quit runs no handler of the program's: the quit sequence asks the application
// first, and a refusal keeps everything as it was.
TEST_F(MenuDispatch, QuitAsksTheApplicationFirst) {
  int handlerRuns = 0;
  int asked = 0;
  app->AddMenuHandler("FileQuit", [&] { return ++handlerRuns, true; });
  app->CancelClose = [&] { return ++asked, true; };
  EXPECT_TRUE(Item("FileQuit")->Choose());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_FALSE(app->Quitting());
}

// The application's bindings name 44 distinct action items of the bar: none is a
// title, a submenu header, a separator or Quit.
TEST_F(MenuDispatch, ApplicationBindingsNameActionItems) {
  std::set<std::string> folded;
  for (const auto& binding : AppMenuBindings()) {
    auto item = Item(std::string(binding.item).c_str());
    ASSERT_TRUE(item) << binding.item;
    EXPECT_EQ(item->Name(), binding.item);
    EXPECT_EQ(item->Count(), 0) << binding.item;
    EXPECT_FALSE(item->IsSeparator()) << binding.item;
    EXPECT_NE(item->Parent(), MenuBar1()) << binding.item;
    EXPECT_NE(binding.item, "FileQuit");
    folded.insert(FoldedMenuName(binding.item));
  }
  // The design's own count of the application's commands.
  EXPECT_EQ(AppMenuBindings().size(), 44u);
  EXPECT_EQ(folded.size(), 44u);
}

// Binding registers every App handler under its item's name; the other items have
// none of the application's.
TEST_F(MenuDispatch, BindingRegistersEveryAppHandler) {
  ApplicationAddMenuHandlers();
  std::set<std::string> bound;
  for (const auto& binding : AppMenuBindings()) {
    EXPECT_NE(binding.handler, nullptr) << binding.item;
    EXPECT_NE(app->MenuHandlers().Find(binding.item), nullptr) << binding.item;
    bound.insert(std::string(binding.item));
  }
  for (const char* name : {"EditUndo", "EditGrayScale", "MaskToggleonoff", "FlatColorsMake", "FileQuit", "EditPaste"})
    EXPECT_EQ(app->MenuHandlers().Find(name), nullptr) << name;
}

TEST_F(MenuDispatch, BindingWithoutAnApplicationDoesNothing) {
  app.reset();
  ApplicationAddMenuHandlers();
  EXPECT_EQ(FileNew(), nullptr);
}

// Every accessor returns the bar's own item of its name, found anywhere in the tree.
TEST_F(MenuDispatch, AccessorsReturnTheItemOfTheirName) {
  std::set<std::string> names;
  for (const auto& accessor : MenuItemAccessors()) {
    auto item = accessor.get();
    ASSERT_TRUE(item) << accessor.name;
    EXPECT_EQ(item->Name(), accessor.name);
    EXPECT_EQ(item, Item(std::string(accessor.name).c_str()));
    EXPECT_EQ(accessor.get(), item) << "looked up anew, the same object";
    names.insert(std::string(accessor.name));
  }
  // The design's own count: one accessor for every item an enable event enables.
  EXPECT_EQ(names.size(), 88u);
  EXPECT_EQ(MirrorVerticalBottom()->Parent()->Name(), "EditMirror");
  EXPECT_EQ(FileColorsRemoveAll()->Parent()->Parent()->Name(), "ColorsMenu");
  EXPECT_EQ(MaskToggleonoff()->KeyboardShortcut(), "Cmd+G");
}

// The accessors cover exactly the items that need enabling: every item whose
// AutoEnable is off, and the Rotate and Mirror headers.
TEST_F(MenuDispatch, AccessorsCoverTheItemsThatNeedEnabling) {
  std::set<std::string> expected = {"EditRotate", "EditMirror"};
  std::vector<std::shared_ptr<MenuItem>> stack = {MenuBar1()};
  while (!stack.empty()) {
    auto item = stack.back();
    stack.pop_back();
    for (int i = 0; i < item->Count(); ++i) {
      if (!item->Item(i)->AutoEnable()) expected.insert(item->Item(i)->Name());
      stack.push_back(item->Item(i));
    }
  }
  std::set<std::string> names;
  for (const auto& accessor : MenuItemAccessors()) names.insert(std::string(accessor.name));
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace tessel
