#include "platform/application.h"

#include <QApplication>
#include <QTimer>

namespace tessel {

class ApplicationImpl {
 public:
  int argc = 0;  // Qt keeps a reference to it for the application's whole life
  std::unique_ptr<QApplication> ownApplication;
  bool opened = false;
};

Application::Application(int argc, char** argv) : impl_(std::make_unique<ApplicationImpl>()) {
  impl_->argc = argc;
  if (QApplication::instance() == nullptr)
    impl_->ownApplication = std::make_unique<QApplication>(impl_->argc, argv);
}

Application::~Application() = default;

int Application::Run() {
  QTimer::singleShot(0, QCoreApplication::instance(), [this] {
    if (impl_->opened) return;
    impl_->opened = true;
    Event_Open();
  });
  return QApplication::exec();
}

void Application::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

void Application::Event_Open() {
  if (Open) Open();
}

}  // namespace tessel
