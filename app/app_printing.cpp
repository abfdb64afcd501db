// Page Setup and Print: the current picture on one page, at its physical size.

#include "app/app.h"
#include "app/default_page_setup.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_graphics.h"
#include "platform/printing/printer_setup.h"
#include "platform/runtime/numeric.h"

namespace tessel {

bool App::_FilePageSetup_Action() {
  // Until a setup is confirmed the dialog starts from the desktop's own defaults.
  PrinterSetup setup;
  if (!currentPrinterSetup.empty()) setup.SetSetupString(currentPrinterSetup);
  if (setup.PageSetupDialog()) currentPrinterSetup = setup.SetupString();
  return false;
}

bool App::_FilePrint_Action() {
  DiscardUnfinishedFigure();
  auto current = CurrentPicture();
  if (!current) return false;
  auto image = current->GetPicture();
  if (!image) return false;
  // The picture's physical size in points.
  const std::int32_t width = ToInt32(Round(current->horizontalSize * 72.0));
  const std::int32_t height = ToInt32(Round(current->verticalSize * 72.0));

  PrinterSetup setup = DefaultPageSetup();
  if (!currentPrinterSetup.empty()) {
    PrinterSetup confirmed;
    if (confirmed.SetSetupString(currentPrinterSetup)) setup = confirmed;
  }
  setup.MaxHorizontalResolution = current->getresolution();
  setup.MaxVerticalResolution = current->getresolution();

  // The dialog's own changes are not kept; the page prints when the page goes.
  auto page = OpenPrinterDialog(setup);
  if (!page) return false;
  page->DrawPicture(*image, 0, 0, width, height, 0, 0, image->Width(), image->Height());
  return false;
}

}  // namespace tessel
