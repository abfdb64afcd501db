// Paints a large translucent fill, which Qt splits among the threads of its pool, with
// no room left in the address space for another thread's stack, as the program may
// paint when its memory runs short. Prints "painted" once the paint is done.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "platform/internal/program_qt_application.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  tessel::ProgramQtApplication app(argc, argv);
  QImage image(1600, 1600, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A megabyte more than is held now: less than any thread's stack.
  long long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t now = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
  const rlimit limit{now + (1 << 20), now + (1 << 20)};
  setrlimit(RLIMIT_AS, &limit);
  painter.fillRect(image.rect(), QColor(200, 40, 40, 128));
  painter.end();
  std::puts("painted");
  return 0;
}
