#pragma once

#include <memory>
#include <string>

namespace tessel {

class Picture;
class PrinterGraphicsImpl;
class PrinterSetup;

// The drawing surface of one printed page, in the units of its setup (1/72 inch
// at the usual 72 dpi), with (0, 0) at the top left corner of the printable page.
// Drawing is clipped to that page. The page is printed when the object goes.
class PrinterGraphics {
 public:
  explicit PrinterGraphics(std::unique_ptr<PrinterGraphicsImpl> impl);
  ~PrinterGraphics();
  PrinterGraphics(const PrinterGraphics&) = delete;
  PrinterGraphics& operator=(const PrinterGraphics&) = delete;

  // A page printed to a PDF file at path with the setup; empty when the file
  // cannot be written.
  static std::unique_ptr<PrinterGraphics> ToPdfFile(const PrinterSetup& setup, const std::string& path);

  // The printable page, in drawing units.
  int Width() const;
  int Height() const;
  // The printer's resolution in dots per inch.
  int Resolution() const;

  // Draws the whole of source at (x, y), one picture pixel to one unit, through
  // its mask.
  void DrawPicture(const Picture& source, int x, int y);
  // Draws the source rectangle (sx, sy, sw, sh) scaled into the destination
  // rectangle (dx, dy, dw, dh) through the source's mask. The part of the source
  // rectangle outside the source picture is left out.
  void DrawPicture(const Picture& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

 private:
  std::unique_ptr<PrinterGraphicsImpl> impl_;
};

// The print dialog on the setup: the page to draw when the user confirms, empty
// when the user cancels or nothing can be printed.
std::unique_ptr<PrinterGraphics> OpenPrinterDialog(const PrinterSetup& setup);

}  // namespace tessel
