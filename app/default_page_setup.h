#pragma once

#include "platform/printing/printer_setup.h"

namespace tessel {

// The page setup Print uses until the user confirms one: A4 portrait at 72 dpi and
// a scale of 1, an 18-point margin at the left, top and right and 41 points at
// the bottom (paper 595 x 842 points, printable page 559 x 783).
PrinterSetup DefaultPageSetup();

}  // namespace tessel
