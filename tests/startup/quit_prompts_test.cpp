// The quit prompts of the running program closed without an answer (Escape, the
// title bar's close): the program stays, with every picture and list as it was.

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "document/files/file_types.h"
#include "document/tessel_picture.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "startup/menu_bar1.h"
#include "startup/startup.h"
#include "support/temp_folder.h"
#include "support/user_input.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

class QuitPrompts : public ::testing::Test {
 protected:
  QuitPrompts() {
    // The materials the build made beside the program: the starter shape library.
    SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
    app = Startup(0, nullptr);
    app->Event_Open();
    w = CanvasWindow();
    testing::ShowAndWait(*w);
  }
  ~QuitPrompts() override {
    for (int i = 0; i < 2; ++i) script->AnswerMessageBox(kMsgBoxResultNo);
    app->TryQuit();
    w.reset();
    app.reset();
    ShutDown();
    FileTypes::Initialize();
    SetApplicationFolderForTesting("");
  }

  // Paints a short stroke into the shown picture.
  void Paint() {
    testing::PressOn(*w->renderer, 40, 40);
    testing::MoveOn(*w->renderer, 60, 50);
    testing::ReleaseOn(*w->renderer, 60, 50);
  }

  // Quits as the user does: by the File menu's Quit, or the window's close box.
  void Quit(bool byMenu) {
    if (byMenu)
      MenuBar1()->Lookup("FileQuit")->Choose();
    else
      w->CloseWindow();
  }

  // The program runs on: the window is shown and no quit is under way.
  void ExpectRunning() const {
    EXPECT_TRUE(w->Visible());
    EXPECT_FALSE(app->Quitting());
  }

  // The text of the last prompt.
  std::string LastAsked() const { return script->MessageBoxes().back().request.text; }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app;
  std::shared_ptr<class CanvasWindow> w;
};

TEST_F(QuitPrompts, APicturePromptClosedWithoutAnAnswerKeepsEveryPicture) {
  Paint();
  ASSERT_TRUE(app->CurrentPicture()->getmodified());
  for (bool byMenu : {true, false}) {
    script->DismissMessageBox();
    Quit(byMenu);
    ExpectRunning();
    EXPECT_EQ(LastAsked().rfind("Current picture has been modified.", 0), 0u);
    EXPECT_TRUE(script->MessageBoxes().back().dismissed);
  }
  // Nothing was offered for saving: the picture is open and unsaved.
  EXPECT_TRUE(script->FileDialogs().empty());
  ASSERT_EQ(app->thePictures.size(), 1u);
  EXPECT_TRUE(app->CurrentPicture()->getmodified());

  // With several pictures open, the other prompt.
  app->AppendNewPicture(std::make_shared<TesselPicture>(8, 6, 72, "Second"));
  for (bool byMenu : {true, false}) {
    script->DismissMessageBox();
    Quit(byMenu);
    ExpectRunning();
    EXPECT_EQ(LastAsked().rfind("Some of the pictures have been modified.", 0), 0u);
  }
  EXPECT_EQ(app->thePictures.size(), 2u);
  EXPECT_EQ(script->Unanswered(), 0);
}

// An appended shape library is kept when the lists' prompt is closed, also after the
// picture's prompt was answered No.
TEST_F(QuitPrompts, TheMaterialListPromptClosedWithoutAnAnswerKeepsTheLists) {
  const auto before = app->shapes->getnumber();
  script->AnswerFileDialog(std::make_shared<FolderItem>(std::string(TESSEL_PROGRAM_FOLDER) + "/Shapes/TesselShapes"));
  MenuBar1()->Lookup("ShapeAppendLibrary")->Choose();
  ASSERT_GT(app->shapes->getnumber(), before);
  ASSERT_TRUE(app->shapes->getmodified());

  script->DismissMessageBox();
  Quit(true);
  ExpectRunning();
  EXPECT_EQ(LastAsked().rfind("Some Material Lists have been modified.", 0), 0u);

  Paint();
  script->AnswerMessageBox(kMsgBoxResultNo);
  script->DismissMessageBox();
  Quit(false);
  ExpectRunning();
  EXPECT_EQ(LastAsked().rfind("Some Material Lists have been modified.", 0), 0u);
  EXPECT_GT(app->shapes->getnumber(), before);
  EXPECT_TRUE(app->shapes->getmodified());
  EXPECT_TRUE(app->CurrentPicture()->getmodified());
  EXPECT_EQ(script->Unanswered(), 0);
}

}  // namespace
}  // namespace tessel
