/*
 * Prints pages through a Qt painter on a QPrinter, both held in PrinterGraphicsImpl. StartPage
 * begins the painter and scales it so setup units map to printer dots. It then records the
 * printable size in setup units, clips to it and applies the setup's drawing scale. Drawing calls
 * go to the painter until the object is destroyed, and ending the painter then finishes the page.
 */
#include "platform/printing/printer_graphics.h"

#include "platform/answers/responder.h"
#include "platform/internal/printer_graphics_impl.h"
#include "platform/internal/printer_qt.h"
#include "platform/internal/qt_bridge.h"
#include "platform/internal/scaled_source.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_setup.h"

namespace tessel {

std::unique_ptr<PrinterGraphics> StartPage(std::unique_ptr<QPrinter> printer, const PrinterSetup& setup) {
  auto impl = std::make_unique<PrinterGraphicsImpl>();
  impl->printer = std::move(printer);
  // If the painter cannot start, the impl and its printer are dropped and no page is returned.
  if (!impl->painter.begin(impl->printer.get())) return nullptr;
  // The painter starts at the printable page's corner in printer dots; the
  // program draws in the setup's units, at the setup's scale.
  QPainter& painter = impl->painter;
  // A printer at 1200 dpi with a setup at 72 gives 1200 / 72, about 16.67 dots per unit.
  const double toDotsX = impl->printer->logicalDpiX() / double(setup.HorizontalResolution);
  const double toDotsY = impl->printer->logicalDpiY() / double(setup.VerticalResolution);
  painter.scale(toDotsX, toDotsY);
  const QRectF page = impl->printer->pageLayout().paintRect(QPageLayout::Point);
  // The paint rectangle comes in points of 1/72 inch; at setup resolution 144, a 540-point width
  // becomes 1080 units.
  const double pageWidth = page.width() * setup.HorizontalResolution / 72.0;
  const double pageHeight = page.height() * setup.VerticalResolution / 72.0;
  impl->width = int(pageWidth);
  impl->height = int(pageHeight);
  // The clip is set before the setup scale, so it stays the page in unscaled units while later
  // drawing is scaled; Width and Height are likewise not divided by the scale.
  painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
  painter.scale(setup.HorizontalScale, setup.VerticalScale);
  // Picture pixels print as sharp squares, in their exact colours (PDF output
  // would otherwise pass them through JPEG).
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  return std::make_unique<PrinterGraphics>(std::move(impl));
}

PrinterGraphics::PrinterGraphics(std::unique_ptr<PrinterGraphicsImpl> impl) : impl_(std::move(impl)) {}

PrinterGraphics::~PrinterGraphics() {
  // Ending an active painter finishes the page.
  if (impl_->painter.isActive()) impl_->painter.end();
}

std::unique_ptr<PrinterGraphics> PrinterGraphics::ToPdfFile(const PrinterSetup& setup, const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  // The setup reaches the printer before StartPage reads its page layout.
  ApplySetup(setup, *printer);
  return StartPage(std::move(printer), setup);
}

int PrinterGraphics::Width() const { return impl_->width; }
int PrinterGraphics::Height() const { return impl_->height; }
int PrinterGraphics::Resolution() const { return impl_->printer->resolution(); }

void PrinterGraphics::DrawPicture(const Picture& source, int x, int y) {
  DrawPicture(source, x, y, source.Width(), source.Height(), 0, 0, source.Width(), source.Height());
}

void PrinterGraphics::DrawPicture(const Picture& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                                  int sh) {
  const auto cut = CutToPicture(source, dx, dy, dw, dh, sx, sy, sw, sh);
  // When the cut leaves nothing, nothing is drawn.
  if (cut) impl_->painter.drawImage(cut->target, WrapPremultiplied(source), cut->source);
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(const PrinterSetup& setup) {
  return CurrentResponder().ShowPrintDialog(setup);
}

}  // namespace tessel
