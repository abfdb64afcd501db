/*
 * Wraps the Qt application for the program. The constructor makes or adopts the QApplication, Run
 * posts the single Open event and enters Qt's loop, and TryQuit asks the CancelClose handler
 * before closing every window and ending the loop. The menu bar and menu handlers are only held
 * here for other code to read. A process-wide pointer, set by Register and cleared by the
 * registered object's destructor, lets other code find the application.
 */
#include "platform/application.h"

#include <QApplication>
#include <QTimer>

#include "platform/menu_bar.h"
#include "platform/menu_handlers.h"

namespace tessel {
namespace {

// Function-local static, so the pointer exists before any Application does and starts empty.
Application*& RegisteredApplication() {
  static Application* registered = nullptr;
  return registered;
}

}  // namespace

class ApplicationImpl {
 public:
  int argc = 0;  // Qt keeps a reference to it for the application's whole life
  std::unique_ptr<QApplication> ownApplication;
  bool opened = false;
  bool quitting = false;
  std::shared_ptr<tessel::MenuBar> menuBar;
  tessel::MenuHandlers menuHandlers;
};

Application::Application(int argc, char** argv) : impl_(std::make_unique<ApplicationImpl>()) {
  impl_->argc = argc;
  // A QApplication made elsewhere, as a test program does, is used as is and never owned here.
  if (QApplication::instance() == nullptr)
    impl_->ownApplication = std::make_unique<QApplication>(impl_->argc, argv);
}

Application::~Application() {
  // Clears the pointer only when this object is the registered one, so destroying a second
  // Application leaves the first one registered.
  if (RegisteredApplication() == this) RegisteredApplication() = nullptr;
}

void Application::Register() { RegisteredApplication() = this; }
Application* Application::Registered() { return RegisteredApplication(); }

int Application::Run() {
  // A zero-delay timer fires once the loop is running; the opened flag keeps a second Run from
  // raising Open again.
  QTimer::singleShot(0, QCoreApplication::instance(), [this] {
    if (impl_->opened) return;
    impl_->opened = true;
    Event_Open();
  });
  return QApplication::exec();
}

void Application::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

bool Application::Quitting() const { return impl_->quitting; }

bool Application::TryQuit() {
  // A quit already under way counts as agreed, because closing the windows can lead back here.
  if (impl_->quitting) return true;
  // A CancelClose handler that returns true vetoes the quit, and nothing is closed.
  if (Event_CancelClose()) return false;
  impl_->quitting = true;
  QApplication::closeAllWindows();
  Quit(0);
  impl_->quitting = false;
  return true;
}

void Application::SetMenuBar(std::shared_ptr<tessel::MenuBar> bar) { impl_->menuBar = std::move(bar); }
std::shared_ptr<MenuBar> Application::MenuBar() const { return impl_->menuBar; }

void Application::AddMenuHandler(std::string_view itemName, std::function<bool()> handler) {
  impl_->menuHandlers.Add(itemName, std::move(handler));
}
const MenuHandlers& Application::MenuHandlers() const { return impl_->menuHandlers; }

void Application::Event_Open() {
  if (Open) Open();
}
bool Application::Event_CancelClose() { return CancelClose ? CancelClose() : false; }
void Application::Event_EnableMenuItems() {
  if (EnableMenuItems) EnableMenuItems();
}

}  // namespace tessel
