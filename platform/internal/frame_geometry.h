#pragma once
// Inside platform/ only: the geometry of a window's kept frame (see LastFrame): how
// large the pixmap it is kept in is, and where in it each of the window's pixels goes.
// Everything in device pixels.

#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessel {

// The largest side an X pixmap or a drawing request's coordinates can hold.
inline constexpr int kLargestPixmapSide = 32767;

// Whether a pixmap far larger than its window needs may be let go for a smaller one:
// only while no work is under way, since work that made the window smaller may
// restore it, and the drawing beyond is still wanted then.
enum class SpareRoom { kKept, kMayGo };

// The desktop a window may show on at once: the bounding rectangle of the screens its
// place on the desktop (`window`) meets, its own screen (`own`) when it meets none. A
// window across two monitors shows on both at once; one on a single monitor can show
// no more than that monitor.
QRect ScreensShowing(const QRect& window, const std::vector<QRect>& screens, const QRect& own);

// The size of the pixmap a window of `window`'s size keeps its frame in, when it may
// show at most `largest` of itself, has a pixmap of `current` (empty for none) and
// was refused one of `refused` (invalid for never):
// - `current` while it serves: at least the part of the window the screens can show,
//   and not far larger than a new one would be, or not allowed to go (`room`);
// - else twice the part shown in each direction, no larger than `largest`, so that
//   growing by steps does not make a new one at each;
// - never one as large as a size refused in both directions: the part shown alone,
//   and none at all (empty) when even that is no smaller than the refused size.
QSize PixmapSizeFor(QSize window, QSize largest, QSize current, QSize refused, SpareRoom room);

// A part of the window (in its own coordinates) and where it goes in the pixmap.
struct FramePiece {
  QRect window;
  QPoint at;
  bool operator==(const FramePiece&) const = default;
};

// The window's pixels in `rect`, each placed where the X server's tiling of a
// background of `pixmap`'s size shows it: at its own place within the pixmap, else
// wrapped by the pixmap's size. So a window larger than its pixmap shows right
// wherever at most a pixmap's worth of it is seen. A rectangle no larger than the
// pixmap gives at most four pieces.
std::vector<FramePiece> PiecesInThePixmap(const QRect& rect, QSize pixmap);

// The part of the window (its own coordinates) that the screens show, for a window at
// `window` on the desktop.
QRect PartShown(const QRect& window, const QRect& screens);

}  // namespace tessel
