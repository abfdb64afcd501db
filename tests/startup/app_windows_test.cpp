// The windows the application's commands open, as start-up hands them over.

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "dialogs/about_wd.h"
#include "dialogs/change_size_wd.h"
#include "dialogs/indicator.h"
#include "dialogs/new_picture_window.h"
#include "document/files/file_types.h"
#include "platform/windows/push_button.h"
#include "startup/startup.h"
#include "support/user_input.h"
#include "support/window_checks.h"

namespace tessel {
namespace {

TEST(StartupWindows, TheCommandsReachTheSingleAboutPointsAndChangeSizeWindows) {
  ShutDown();
  auto app = Startup(0, nullptr);
  ASSERT_TRUE(app);
  EXPECT_EQ(app->AboutWd(), std::shared_ptr<Window>(AboutWd()));
  EXPECT_EQ(app->Indicator(), std::shared_ptr<Window>(Indicator()));
  EXPECT_EQ(app->ChangeSizeWd(), std::shared_ptr<Window>(ChangeSizeWd()));
  EXPECT_FALSE(app->_FileAbout_Action());
  EXPECT_TRUE(AboutWd()->Visible());
  ShutDown();
  FileTypes::Initialize();
}

// The windows that belong to the document window stay over it, so a click on it
// cannot bury them: File > New's dialog, the About panel and the Points window.
TEST(StartupWindows, TheDialogsOfTheDocumentWindowStayOverIt) {
  ShutDown();
  auto app = Startup(0, nullptr);
  app->Event_Open();
  auto document = app->CanvasWindow()->GetWindow();
  ASSERT_TRUE(testing::ActivateAndWait(*document));
  bool newPictureKept = false;
  testing::RunSoon([&] {
    auto dialog = NewPictureWindow::Existing();
    newPictureKept = testing::KeptOver(*dialog, *document);
    dialog->CancelBtn->Push();
  });
  EXPECT_FALSE(app->_FileNew_Action());
  EXPECT_TRUE(newPictureKept);

  ASSERT_TRUE(testing::ActivateAndWait(*document));
  EXPECT_FALSE(app->_FileAbout_Action());
  EXPECT_TRUE(testing::KeptOver(*AboutWd(), *document));
  AboutWd()->CloseWindow();

  // The Points window has a close box and no other frame button.
  ASSERT_TRUE(testing::ActivateAndWait(*document));
  EXPECT_FALSE(app->_EditPoints_Action());
  EXPECT_TRUE(testing::KeptOver(*Indicator(), *document));
  EXPECT_EQ(testing::FrameButtonsOf(*Indicator()), (testing::FrameButtons{true, false, false}));
  Indicator()->CloseWindow();

  EXPECT_TRUE(app->TryQuit());
  ShutDown();
  FileTypes::Initialize();
}

}  // namespace
}  // namespace tessel
