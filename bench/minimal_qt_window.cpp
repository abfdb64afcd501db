// The start-up baseline: the least a Qt program does to show one 1024 x 768 window.
// bench/startup_time.sh launches it beside the program and compares the two.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal Qt window");
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
