/*
 * Carries a printer setup's paper, orientation, margins and resolution onto a Qt printer, and
 * reads the layout back, all in points.
 */
#include "platform/internal/printer_qt.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>

namespace tessel {

void ApplySetup(const PrinterSetup& setup, QPrinter& printer) {
  const PointRect& paper = setup.PaperRect;
  const PointRect& page = setup.PageRect;
  // Qt names the paper by its upright size and turns it for landscape.
  QSizeF upright(paper.Width(), paper.Height());
  if (setup.Landscape) upright.transpose();
  const QPageSize size(upright, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  const QMarginsF margins(page.left - paper.left, page.top - paper.top, paper.right - page.right,
                          paper.bottom - page.bottom);
  QPageLayout layout(size, setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Point);
  // When the printer refuses the whole layout, size, orientation and margins are set one at a time
  // instead.
  if (!printer.setPageLayout(layout)) {
    printer.setPageSize(size);
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(margins, QPageLayout::Point);
  }
  // The lowest positive limit wins: 600 and 300 give 300, 0 and 300 give 300, and with none the
  // resolution is left alone.
  int dpi = 0;
  for (int asked : {setup.MaxHorizontalResolution, setup.MaxVerticalResolution})
    if (asked > 0) dpi = dpi > 0 ? std::min(dpi, asked) : asked;
  if (dpi > 0) printer.setResolution(dpi);
}

void ReadPageLayout(const QPrinter& printer, PrinterSetup& setup) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Point);
  const QRectF page = layout.paintRect(QPageLayout::Point);
  setup.PaperName = layout.pageSize().key().toStdString();
  setup.CustomPaper = layout.pageSize().id() == QPageSize::Custom;
  setup.Landscape = layout.orientation() == QPageLayout::Landscape;
  // The printable corner is the origin: 36-point margins on 612 by 792 paper put the paper from
  // -36 to 576 across and to 756 down.
  setup.PageRect = {0, 0, page.height(), page.width()};
  setup.PaperRect = {-page.top(), -page.left(), full.height() - page.top(), full.width() - page.left()};
}

}  // namespace tessel
