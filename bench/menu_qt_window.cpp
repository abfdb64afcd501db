// The address-space baseline: a plain Qt window with a menu bar, as Qt alone starts it.
// bench/start_address_space.sh measures it beside the program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Menu Qt window");
  window.resize(1024, 768);
  window.menuBar()->addMenu("File")->addAction("Quit", &app, &QApplication::quit);
  window.menuBar()->addMenu("Edit")->addAction("Undo");
  window.show();
  return app.exec();
}
