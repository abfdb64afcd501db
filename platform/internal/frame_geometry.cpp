#include "platform/internal/frame_geometry.h"

#include <algorithm>

namespace tessel {
namespace {

bool NoSmaller(QSize size, QSize than) { return size.width() >= than.width() && size.height() >= than.height(); }

// The pixmap holds more than twice the area one made for `allotted` would.
bool FarLarger(QSize pixmap, QSize allotted) {
  return qint64(pixmap.width()) * pixmap.height() > 2 * qint64(allotted.width()) * allotted.height();
}

// Where each part of [from, to) along one direction goes in a pixmap of that side:
// the pieces' starts and their places.
struct Span {
  int from, to, at;
};

std::vector<Span> Wrapped(int from, int to, int side) {
  std::vector<Span> spans;
  if (side <= 0) return spans;
  for (int start = from; start < to;) {
    // The tile `start` lies in, counted from the window's origin (negative before it).
    const int tile = start >= 0 ? start / side : -((-start + side - 1) / side);
    const int end = std::min(to, (tile + 1) * side);
    spans.push_back({start, end, start - tile * side});
    start = end;
  }
  return spans;
}

}  // namespace

QRect ScreensShowing(const QRect& window, const std::vector<QRect>& screens, const QRect& own) {
  QRect showing;
  for (const QRect& screen : screens)
    if (screen.intersects(window)) showing |= screen;
  return showing.isEmpty() ? own : showing;
}

QSize PixmapSizeFor(QSize window, QSize largest, QSize current, QSize refused, SpareRoom room) {
  largest = largest.boundedTo(QSize(kLargestPixmapSide, kLargestPixmapSide));
  const QSize shown = window.boundedTo(largest);
  if (shown.isEmpty()) return {};
  const QSize allotted = (shown * 2).boundedTo(largest);
  const bool serves =
      !current.isEmpty() && NoSmaller(current, shown) && !(room == SpareRoom::kMayGo && FarLarger(current, allotted));
  if (serves) return current;
  if (refused.isValid() && NoSmaller(shown, refused)) return {};
  return refused.isValid() && NoSmaller(allotted, refused) ? shown : allotted;
}

std::vector<FramePiece> PiecesInThePixmap(const QRect& rect, QSize pixmap) {
  std::vector<FramePiece> pieces;
  if (rect.isEmpty() || pixmap.isEmpty()) return pieces;
  for (const Span& row : Wrapped(rect.top(), rect.bottom() + 1, pixmap.height()))
    for (const Span& column : Wrapped(rect.left(), rect.right() + 1, pixmap.width()))
      pieces.push_back(
          {QRect(QPoint(column.from, row.from), QPoint(column.to - 1, row.to - 1)), QPoint(column.at, row.at)});
  return pieces;
}

QRect PartShown(const QRect& window, const QRect& screens) { return (window & screens).translated(-window.topLeft()); }

}  // namespace tessel
