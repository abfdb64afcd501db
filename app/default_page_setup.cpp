#include "app/default_page_setup.h"

namespace tessel {

PrinterSetup DefaultPageSetup() {
  PrinterSetup setup;
  setup.PaperName = "A4";
  setup.CustomPaper = false;
  setup.Landscape = false;
  setup.HorizontalResolution = 72;
  setup.VerticalResolution = 72;
  setup.HorizontalScale = 1;
  setup.VerticalScale = 1;
  // Top, left, bottom, right in points from the printable page's top left corner.
  setup.PaperRect = {-18, -18, 824, 577};
  setup.PageRect = {0, 0, 783, 559};
  return setup;
}

}  // namespace tessel
