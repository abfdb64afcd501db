/*
 * Repaints part of the view when it shows the document one to one, compositing document pixels
 * straight into the view's bits. Each axis's origin becomes a whole shift, the document's extent
 * is clamped to the repaint rectangle, and the rows above and below it go grey. The rest is
 * composited in bands of rows, with each band's side margins greyed. Between bands the event loop
 * runs, and the whole rectangle is marked changed at the end.
 */
#include "tools/view/one_to_one_view.h"

#include <algorithm>

#include "document/screen_grey.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/yield.h"
#include "tools/view/nearest_scaling.h"

namespace tessel {
bool UpdateOneToOne(const TesselPicture& doc, const ViewAxis& across, const ViewAxis& down, Picture& view,
                    std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const auto shiftX = OneToOneShift(across), shiftY = OneToOneShift(down);
  if (!shiftX || !shiftY || left >= right || top >= bottom) return false;
  // The view pixels the document covers, in view coordinates.
  const auto docLeft = std::int32_t(std::clamp<std::int64_t>(*shiftX, left, right));
  // Clamping from docLeft keeps the width from going negative: shift -10, width 5 and left 0 give
  // docLeft 0 and docRight 0, so the rows go grey whole.
  const auto docRight = std::int32_t(std::clamp<std::int64_t>(*shiftX + doc.getwidth(), docLeft, right));
  const auto docTop = std::int32_t(std::clamp<std::int64_t>(*shiftY, top, bottom));
  const auto docBottom = std::int32_t(std::clamp<std::int64_t>(*shiftY + doc.getheight(), docTop, bottom));

  const std::uint32_t grey = kScreenGrey.Pixel();
  const std::size_t stride = std::size_t(view.Width());
  std::uint32_t* const first = view.BitsWithin(left, top, right, bottom);
  auto greyRows = [&](std::int32_t from, std::int32_t to) {
    for (std::int32_t y = from; y < to; ++y) std::fill(first + y * stride + left, first + y * stride + right, grey);
  };
  greyRows(top, docTop);
  greyRows(docBottom, bottom);
  if (docLeft < docRight) {
    TesselPicture::RowScratch scratch;
    for (std::int32_t band = docTop; band < docBottom; band += kRepaintRowsPerYield) {
      // The first band is drawn before any yield.
      if (band > docTop) YieldToEventLoop();
      const std::int32_t end = std::min(docBottom, band + kRepaintRowsPerYield);
      // The side margins exist only where the document starts after left or ends before right.
      for (std::int32_t y = band; y < end && (docLeft > left || docRight < right); ++y) {
        std::fill(first + y * stride + left, first + y * stride + docLeft, grey);
        std::fill(first + y * stride + docRight, first + y * stride + right, grey);
      }
      // View pixel v shows picture pixel v - shift, so subtracting the shift gives the document
      // rectangle.
      doc.CompositeRect(std::int32_t(docLeft - *shiftX), std::int32_t(band - *shiftY), docRight - docLeft, end - band,
                        first + band * stride + docLeft, stride, scratch);
    }
  } else {
    greyRows(docTop, docBottom);
  }
  // Rows written after the last yield count as a change too, so the screen follows.
  view.MarkChanged(left, top, right, bottom);
  return true;
}

}  // namespace tessel
