// The start-up sequence's order and what shut-down lets go.

#include <gtest/gtest.h>

#include "app/app.h"
#include "document/file_types.h"
#include "platform/menu_handlers.h"
#include "startup/app_menu_handlers.h"
#include "startup/menu_bar1.h"
#include "startup/startup.h"
#include "startup/window1.h"

namespace tessel {
namespace {

TEST(Startup, MakesFileTypesAppWithItsMenuBarAndHandlersAndTheHiddenSplash) {
  ShutDown();
  auto app = Startup(0, nullptr);
  ASSERT_TRUE(app);
  EXPECT_EQ(App(), app.get());
  EXPECT_EQ(Application::Registered(), app.get());
  EXPECT_EQ(app->MenuBar(), MenuBar1());
  for (const auto* type : {&FileTypes::pText, &FileTypes::pImagePng, &FileTypes::pTesselpicturefile})
    EXPECT_TRUE(*type);
  for (const auto& binding : AppMenuBindings())
    EXPECT_EQ(app->MenuHandlers().Find(binding.item) != nullptr, binding.handler != nullptr) << binding.item;

  auto splash = app->Window1();
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash, std::shared_ptr<Window>(Window1()));
  EXPECT_FALSE(splash->Visible());
  EXPECT_EQ(splash->MenuBar(), app->MenuBar());

  // The open event shows the splash first; without a document window nothing hides
  // it again.
  app->Event_Open();
  EXPECT_TRUE(splash->Visible());
  EXPECT_EQ(Window1()->InitTextBox->Text(), "Initializing...");
  splash->Hide();

  auto bar = MenuBar1();
  ShutDown();
  EXPECT_FALSE(FileTypes::pText);
  EXPECT_FALSE(FileTypes::pTesselpicturefile);
  EXPECT_NE(MenuBar1(), bar);
  EXPECT_NE(std::shared_ptr<Window>(Window1()), splash);
  ReleaseWindow1();
  FileTypes::Initialize();
}

}  // namespace
}  // namespace tessel
