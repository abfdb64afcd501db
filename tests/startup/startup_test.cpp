// The start-up sequence's order and what shut-down lets go.

#include <gtest/gtest.h>

#include <QWidget>

#include <new>
#include <stdexcept>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "app/new_picture_window_services.h"
#include "document/files/file_types.h"
#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_handlers.h"
#include "platform/runtime/program_start.h"
#include "platform/runtime/timer.h"
#include "platform/windows/screen.h"
#include "startup/app_menu_handlers.h"
#include "startup/menu_bar1.h"
#include "startup/startup.h"
#include "startup/window1.h"
#include "support/child_process.h"
#include "support/user_input.h"
#include "window/form/canvas_window.h"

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

  EXPECT_TRUE(app->NewPictureWindow());
  EXPECT_TRUE(app->windows.AboutWd && app->windows.Indicator && app->windows.ChangeSizeWd);
  auto splash = app->Window1();
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash, std::shared_ptr<Window>(Window1()));
  EXPECT_FALSE(splash->Visible());
  EXPECT_EQ(splash->MenuBar(), app->MenuBar());

  // The open event shows the splash first; the document window's open event hides it
  // again once the first picture is shown.
  app->Event_Open();
  EXPECT_FALSE(splash->Visible());
  EXPECT_EQ(Window1()->InitTextBox->Text(), "Initializing...");
  auto document = app->CanvasWindow()->GetWindow();
  EXPECT_TRUE(document->Visible());

  // A quit that goes on closes every window.
  EXPECT_TRUE(app->TryQuit());
  EXPECT_FALSE(document->Visible());
  EXPECT_FALSE(splash->Visible());

  auto bar = MenuBar1();
  ShutDown();
  EXPECT_FALSE(FileTypes::pText);
  EXPECT_FALSE(FileTypes::pTesselpicturefile);
  EXPECT_NE(MenuBar1(), bar);
  EXPECT_NE(std::shared_ptr<Window>(Window1()), splash);
  ReleaseWindow1();
  FileTypes::Initialize();
}

// The document window carries the menu bar; closing it asks the application whether
// it may quit, and a refusal keeps it open.
TEST(Startup, ClosingTheDocumentWindowStartsTheQuitSequence) {
  auto app = Startup(0, nullptr);
  auto document = app->CanvasWindow();
  ASSERT_TRUE(document);
  auto window = document->GetWindow();
  EXPECT_EQ(window->MenuBar(), MenuBar1());
  window->Show();
  auto splash = app->Window1();
  splash->Show();

  int asked = 0;
  app->CancelClose = [&] { return ++asked, true; };
  window->CloseWindow();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(splash->Visible());

  app->CancelClose = [&] { return ++asked, false; };
  window->CloseWindow();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(window->Visible());
  EXPECT_FALSE(splash->Visible());
  EXPECT_FALSE(app->Quitting());
  ShutDown();
  FileTypes::Initialize();
}

// The whole run: start-up, the loop until the user closes the document window, and
// shut-down, which lets the windows, the menu bar and the file types go.
TEST(Startup, MainRunsUntilTheDocumentWindowClosesAndLetsEverythingGo) {
  ShutDown();
  Timer closer;
  closer.SetPeriod(20);
  closer.Action = [&] {
    auto window = CanvasWindow();
    if (window->Visible()) window->CloseWindow();
  };
  closer.SetEnabled(true);
  char name[] = "tessel";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(Main(1, argv), 0);
  closer.SetEnabled(false);
  EXPECT_EQ(App(), nullptr);
  EXPECT_FALSE(FileTypes::pImagePng);
  FileTypes::Initialize();
}

// The whole document window, its frame and menu bar included, lies within the
// screen's available area and spans it.
TEST(Startup, TheDocumentWindowFitsTheAvailableArea) {
  auto app = Startup(0, nullptr);
  app->Event_Open();
  auto window = app->CanvasWindow()->GetWindow();
  ASSERT_TRUE(window->Visible());
  const PixelRect area = MainScreenAvailableArea();
  const QRect frame = testing::WidgetOf(*window)->frameGeometry();
  EXPECT_EQ(frame.left(), area.left);
  EXPECT_EQ(frame.top(), area.top);
  EXPECT_GT(window->Top(), area.top);  // the menu bar lies above the content
  // The window's minimum size (its form's) may exceed a small screen.
  if (area.width >= 1100 && area.height >= 850) {
    EXPECT_EQ(frame.width(), area.width);
    EXPECT_EQ(frame.height(), area.height);
  }
  EXPECT_TRUE(app->TryQuit());
  ShutDown();
  FileTypes::Initialize();
}

// Closing the splash while the program starts does not end it; only the quit
// sequence does.
TEST(Startup, ClosingTheSplashLeavesTheProgramRunning) {
  ShutDown();
  int ticks = 0;
  bool ranOn = false;
  Timer user;
  user.SetPeriod(20);
  user.Action = [&] {
    if (++ticks == 1) {
      // The splash is the one window on the screen, and the user closes it.
      CanvasWindow()->Hide();
      Window1()->Show();
      Window1()->CloseWindow();
    } else {
      ranOn = true;
      user.SetEnabled(false);
      App()->TryQuit();
    }
  };
  user.SetEnabled(true);
  char name[] = "tessel";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(Main(1, argv), 0);
  user.SetEnabled(false);
  EXPECT_TRUE(ranOn);
  FileTypes::Initialize();
}

// A file the system hands over joins the open pictures.
TEST(Startup, DocumentsHandedOverOpenAsPictures) {
  auto app = Startup(0, nullptr);
  const auto before = app->thePictures.size();
  Application& framework = *app;
  framework.Event_OpenDocument(GetFolderItem(std::string(TESSEL_PROGRAM_FOLDER) + "/Resources/Nubes.jpg"));
  ASSERT_EQ(app->thePictures.size(), before + 1);
  EXPECT_EQ(app->thePictures.back()->getname(), "Untitled");
  app->CloseCurrentPicture();
  ShutDown();
  FileTypes::Initialize();
}

// The whole run with work that fails: a failed allocation is refused at the event
// that started it and told as a picture that cannot be made, and the loop goes on;
// an exception nobody expected offers the export and ends the program with a failure
// status, never success.
TEST(Startup, MainGoesOnAfterWantOfMemoryAndEndsAnUnexpectedErrorWithAFailureStatus) {
  ShutDown();
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  script->AnswerMessageBox(kMsgBoxResultOK);  // the refusal
  script->AnswerMessageBox(kMsgBoxResultNo);  // no export
  int ticks = 0;
  Timer work;
  work.SetPeriod(20);
  work.Action = [&] {
    if (++ticks == 1) throw std::bad_alloc();
    work.SetEnabled(false);
    throw std::runtime_error("unexpected");
  };
  work.SetEnabled(true);
  char name[] = "tessel";
  char* argv[] = {name, nullptr};
  EXPECT_NE(Main(1, argv), 0);
  work.SetEnabled(false);
  EXPECT_EQ(ticks, 2) << "the loop did not go on after the failed allocation";
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Picture initialization failed. It is advisable to save and quit");
  EXPECT_NE(script->MessageBoxes()[1].request.text.find("unexpected error"), std::string::npos);
  FileTypes::Initialize();
}

// Guarded as the program's own start is, an exception nobody expected that comes out of
// the main loop still reaches the offer to export, and the program ends with a failure
// status: only a loop Qt runs itself is ended where the exception leaves it.
TEST(Startup, GuardedAnUnexpectedErrorOutOfTheMainLoopStillOffersTheExport) {
  const std::string report = testing::RunInChild([] {
    ShutDown();
    GuardTheStart();
    auto script = std::make_shared<ScriptedResponder>();
    ResponderScope scope{script};
    script->AnswerMessageBox(kMsgBoxResultNo);  // no export
    Timer work;
    work.SetPeriod(20);
    work.Action = [&] {
      work.SetEnabled(false);
      throw std::runtime_error("unexpected");
    };
    work.SetEnabled(true);
    char name[] = "tessel";
    char* argv[] = {name, nullptr};
    if (Main(1, argv) == 0) return std::string("ended with success");
    if (script->MessageBoxes().size() != 1 ||
        script->MessageBoxes()[0].request.text.find("unexpected error") == std::string::npos)
      return std::string("the export was not offered");
    return std::string();
  });
  EXPECT_EQ(report, "");
}

// An exception no code caught: the application offers to export the picture.
TEST(Startup, AnUnhandledExceptionLetsTheApplicationOfferTheExport) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  script->AnswerMessageBox(kMsgBoxResultNo);
  auto app = Startup(0, nullptr);
  UnhandledException("test");
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_NE(script->MessageBoxes()[0].request.text.find("unexpected error"), std::string::npos);
  app.reset();
  UnhandledException("after the application");
  EXPECT_EQ(script->MessageBoxes().size(), 1u);
  ShutDown();
  FileTypes::Initialize();
}

}  // namespace
}  // namespace tessel
