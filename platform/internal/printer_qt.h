#pragma once
// Inside platform/ only: printer setups on Qt's printers.

#include <QPrinter>

#include "platform/printing/printer_setup.h"

namespace tessel {

// Gives the printer the setup's paper, orientation and margins, and its maximum
// resolution when one is asked for.
void ApplySetup(const PrinterSetup& setup, QPrinter& printer);
// Takes the printer's paper, orientation and margins into the setup; the rest of
// the setup stays.
void ReadPageLayout(const QPrinter& printer, PrinterSetup& setup);

}  // namespace tessel
