/*
 * Shows a plain 640 by 480 window titled Tessel and returns Qt's exit code once the loop ends.
 */
#include "platform/application_placeholder.h"

#include <QApplication>
#include <QWidget>

namespace tessel {

int RunPlaceholderApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Tessel");
  window.resize(640, 480);
  window.show();
  return app.exec();
}

}  // namespace tessel
