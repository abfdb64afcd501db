#include "startup/startup.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

#include "app/app.h"
#include "dialogs/about_wd.h"
#include "dialogs/change_size_wd.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/indicator.h"
#include "dialogs/new_picture_window.h"
#include "document/files/file_types.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/program_end.h"
#include "startup/app_menu_handlers.h"
#include "startup/menu_bar1.h"
#include "startup/window1.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

// The document window as the application reaches it. On this desktop it carries the
// menu bar, and closing it starts the quit sequence, which asks first; a quit that
// goes on closes it with the others.
std::shared_ptr<CanvasWindowServices> DocumentWindow() {
  auto window = CanvasWindow();
  if (!window->MenuBar()) window->SetMenuBar(MenuBar1());
  if (!window->CancelClose) {
    window->CancelClose = [] {
      class App* app = App();
      return app != nullptr && !app->TryQuit();
    };
  }
  return window;
}

}  // namespace

void InitFileTypes() { FileTypes::Initialize(); }

std::shared_ptr<class App> NewAppInstance(int argc, char** argv) {
  auto app = std::make_shared<class App>(argc, argv);
  app->windows.Window1 = [] { return std::shared_ptr<Window>(Window1()); };
  app->windows.CanvasWindow = DocumentWindow;
  app->windows.NewPictureWindow = [] { return std::shared_ptr<NewPictureWindowServices>(NewPictureWindow()); };
  // Files the system hands over (those named on the command line) open as pictures.
  app->OpenDocument = [raw = app.get()](std::shared_ptr<FolderItem> item) { raw->Event_OpenDocument(item); };
  app->windows.AboutWd = [] { return std::shared_ptr<Window>(AboutWd()); };
  app->windows.Indicator = [] { return std::shared_ptr<Window>(Indicator()); };
  app->windows.ChangeSizeWd = [] { return std::shared_ptr<Window>(ChangeSizeWd()); };
  app->SetMenuBar(MenuBar1());
  app->Register();
  return app;
}

void MakeDefaultView() { Window1(); }

std::shared_ptr<class App> Startup(int argc, char** argv) {
  InitFileTypes();
  auto app = NewAppInstance(argc, argv);
  // Binds on what App() returns, which is the new object from here on.
  ApplicationAddMenuHandlers();
  MakeDefaultView();
  return app;
}

void ShutDown() {
  CloseAllDialogs();
  ReleaseWindow1();
  ReleaseCanvasWindow();
  ReleaseMenuBar1();
  FileTypes::Release();
}

void UnhandledException(const std::string& what) {
  std::cerr << "Unhandled exception: " << what << '\n';
  // The application offers to export the current picture before the program ends.
  if (class App* app = App()) app->Event_UnhandledException();
}

int Main(int argc, char** argv) {
  int status = 0;
  std::shared_ptr<class App> app;
  try {
    app = Startup(argc, argv);
    status = app->Run();
  } catch (const std::bad_alloc&) {
    // It has unwound through Qt's loop, which may hold what the failure left behind:
    // no box is shown and no Qt object let go, since either could wait on it for ever.
    EndShortOfMemory();
  } catch (const std::exception& e) {
    UnhandledException(e.what());
    status = EXIT_FAILURE;
  } catch (...) {
    UnhandledException("unknown");
    status = EXIT_FAILURE;
  }
  ShutDown();
  // The application object goes last: the windows and menus above live on it.
  app.reset();
  return status;
}

}  // namespace tessel
