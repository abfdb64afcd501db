#pragma once
// Inside platform/ only: a page being printed on a Qt printer.

#include <memory>

#include <QPainter>
#include <QPrinter>

namespace tessel {

class PrinterGraphics;
class PrinterSetup;

class PrinterGraphicsImpl {
 public:
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  int width = 0;
  int height = 0;
};

// Starts the page on a printer made ready for the setup (see ApplySetup); empty
// when the printer cannot start.
std::unique_ptr<PrinterGraphics> StartPage(std::unique_ptr<QPrinter> printer, const PrinterSetup& setup);

}  // namespace tessel
