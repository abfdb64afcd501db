#include <cstdint>

#include "materials/m_material_control.h"
#include "platform/runtime/numeric.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/separator.h"
#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"

// The window's layout after a change of size. The locks have already moved every
// control; this divides the band under the view into three equal panes, gives the
// seven strips their widths afresh from the window's width and lets each trim itself
// to whole cells. Heights and tops are the locks' alone.

namespace tessel {

namespace {

void PlaceAcross(Control& c, int left, int width) { c.SetBounds(left, c.Top(), width, c.Height()); }

void PlaceLeft(Control& c, int left) { PlaceAcross(c, left, c.Width()); }

}  // namespace

void CanvasWindow::Event_Resized() {
  const int windowWidth = Width();
  const std::int32_t w3 = ToInt32(Floor(rendererpane->Width() / 3.0));

  // The three panes, each with the separator under it and the one at its right.
  const int centerLeft = w3 + 2;
  const int rightLeft = centerLeft + w3 + 1;
  PlaceAcross(*leftpane, leftpane->Left(), w3);
  PlaceAcross(*centerpane, centerLeft, w3);
  PlaceAcross(*rightpane, rightLeft, w3 - 1);
  PlaceAcross(*leftseparator, leftseparator->Left(), w3);
  PlaceAcross(*centerseparator, centerLeft, w3);
  PlaceAcross(*rightseparator, rightLeft, w3 - 1);
  PlaceLeft(*medseparator, w3);
  PlaceLeft(*medseparator1, centerLeft + w3 - 1);
  PlaceLeft(*medseparator2, rightLeft + (w3 - 1) - 1);

  // A pane carries its content when it moves; the content's places are set here
  // after the panes, so they are the same whatever the panes carried.
  PlaceAcross(*PictureControl, PictureControl->Left(), w3 - 65);
  PlaceAcross(*LayerControl, centerLeft + 25, w3 - 65);
  PlaceAcross(*BrushControl, rightLeft + 25, w3 - 64);
  PlaceLeft(*PictureNumber, w3 - 22);
  PlaceLeft(*LayerNumber, centerLeft + w3 - 25);
  // The stored selections' label keeps its distance from the right edge.
  PlaceLeft(*brushNumber, windowWidth - 306);

  // Set from the window's width every time, never grown from a width an earlier
  // trim to whole cells has shortened.
  const int materialWidth = windowWidth - 334;
  for (const auto& strip : {ColorControl, ShapeControl, TransparencyControl, TextureControl})
    PlaceAcross(*strip, strip->Left(), materialWidth);
  for (const auto& strip :
       {ColorControl, ShapeControl, TransparencyControl, TextureControl, PictureControl, LayerControl, BrushControl})
    strip->Resized();

  SetToolGraphics(thePicture);
}

}  // namespace tessel
