#pragma once

#include <string>
#include <string_view>

namespace tessel {

// A rectangle in points (1/72 inch), as top, left, bottom, right.
struct PointRect {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool operator==(const PointRect&) const = default;
};

// Paper and page settings for printing. The whole setup travels as one string
// (SetupString), which gives back an equal setup when set again.
//
// The two rectangles are measured from the top left corner of the printable page:
// PageRect starts at (0, 0), and PaperRect, the whole sheet, holds it, so its
// negative top and left are the top and left margins. Both follow the
// orientation: a landscape sheet is wider than high.
class PrinterSetup {
 public:
  // The desktop's own defaults: the default printer's paper, portrait, at 72 dpi
  // and a scale of 1.
  PrinterSetup();

  std::string PaperName;  // "A4", "Letter", ...; a size of its own is CustomPaper
  bool CustomPaper = false;
  bool Landscape = false;
  // The units the page is drawn in, per inch: 72 draws in points.
  int HorizontalResolution = 72;
  int VerticalResolution = 72;
  double HorizontalScale = 1;
  double VerticalScale = 1;
  PointRect PaperRect;
  PointRect PageRect;

  // The highest printer resolution asked for, in dots per inch; 0 leaves the
  // printer's own. Not part of the setup string.
  int MaxHorizontalResolution = 0;
  int MaxVerticalResolution = 0;

  std::string SetupString() const;
  // Takes the settings a setup string holds. Text that is not a whole, sound setup
  // string (unknown form, missing or absurd values, a page outside its paper)
  // changes nothing and gives false.
  bool SetSetupString(std::string_view text);

  // The page setup dialog on this setup: true, and the setup changed to the
  // user's choice, when the user confirms; false and unchanged on Cancel.
  bool PageSetupDialog();

  bool operator==(const PrinterSetup&) const = default;
};

}  // namespace tessel
