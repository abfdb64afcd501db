// The windows the application's commands open, as start-up hands them over.

#include <gtest/gtest.h>

#include "app/app.h"
#include "dialogs/about_wd.h"
#include "dialogs/change_size_wd.h"
#include "dialogs/indicator.h"
#include "document/files/file_types.h"
#include "startup/startup.h"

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

}  // namespace
}  // namespace tessel
