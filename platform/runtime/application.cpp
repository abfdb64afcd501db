#include "platform/runtime/application.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/internal/next_turn.h"
#include "platform/internal/program_loops.h"
#include "platform/internal/program_qt_application.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_handlers.h"
#include "platform/runtime/ending_signals.h"
#include "platform/runtime/program_start.h"

namespace tessel {
namespace {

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
  // The files named on the command line, handed over after Open.
  std::vector<std::string> documents;
  // Raises Open as the run loop starts.
  QtOwned<QTimer> opener;
};

Application::Application(int argc, char** argv) : impl_(std::make_unique<ApplicationImpl>()) {
  impl_->argc = argc;
  if (QApplication::instance() == nullptr)
    impl_->ownApplication = std::make_unique<ProgramQtApplication>(impl_->argc, argv);
  // Only Quit ends the loop: closing a window (the splash during start-up, say)
  // never does by itself.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Read after Qt has taken its own options out of the command line.
  // Paths on the command line are the working folder's, not the program's.
  for (int i = 1; argv != nullptr && i < impl_->argc; ++i) {
    if (argv[i] == nullptr || argv[i][0] == '\0' || argv[i][0] == '-') continue;
    std::error_code error;
    const auto path = std::filesystem::absolute(argv[i], error);
    if (!error) impl_->documents.push_back(path.string());
  }
}

Application::~Application() {
  if (RegisteredApplication() == this) RegisteredApplication() = nullptr;
}

void Application::Register() { RegisteredApplication() = this; }
Application* Application::Registered() { return RegisteredApplication(); }

int Application::Run() {
  impl_->opener = AtTheNextTurn([this] {
    if (impl_->opened) return;
    impl_->opened = true;
    Event_Open();
    // The first document window has been shown.
    MarkTheProgramUp();
    TakeEndingSignalsInTheLoop();
    if (const EarlierEnds ends = TakeEarlierEnds(); !ends.empty()) Event_EarlierRunEndedShortOfMemory(ends);
    for (const std::string& path : impl_->documents)
      if (auto item = GetFolderItem(path)) Event_OpenDocument(item);
  });
  return RunTheMainLoop();
}

void Application::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

bool Application::Quitting() const { return impl_->quitting; }

bool Application::TryQuit() {
  if (impl_->quitting) return true;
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
void Application::Event_OpenDocument(std::shared_ptr<FolderItem> item) {
  if (OpenDocument) OpenDocument(std::move(item));
}
bool Application::Event_CancelClose() { return CancelClose ? CancelClose() : false; }
void Application::Event_EnableMenuItems() {
  if (EnableMenuItems) EnableMenuItems();
}
void Application::Event_EarlierRunEndedShortOfMemory(const EarlierEnds&) {}
void Application::Event_WantOfMemory() {
  if (WantOfMemory)
    WantOfMemory();
  else
    Beep();
}

}  // namespace tessel
