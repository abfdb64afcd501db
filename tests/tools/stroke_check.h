#pragma once
// Runs scripted strokes through a drawing tool and checks the rectangles it reports:
// the window repaints exactly the rectangles of UpdateDisplay and records exactly
// those of NewStroke or NewShape in the undo ring, so a pixel changed outside them
// would stay stale on screen or survive an undo.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/m_rect.h"

namespace tessel {
class Picture;
class TesselPicture;
class iDrawingTool;
}  // namespace tessel

namespace tessel {
// Failure messages show rectangles as (x, y, w, h).
void PrintTo(const mRect& r, std::ostream* out);
}  // namespace tessel

namespace tessel::testing {

// A press at the first point, a drag at every point between, a release at the last
// (one point gives a press and a release there).
using StrokePath = std::vector<std::pair<std::int32_t, std::int32_t>>;

class StrokeCheck {
 public:
  explicit StrokeCheck(std::shared_ptr<TesselPicture> document);

  // Wire the tool's events here before running: Repaint for UpdateDisplay and
  // RefreshThisRect, Commit for NewStroke and NewShape.
  void Repaint(const mRect& r);
  void Commit(const mRect& r);
  // The window repaints NewShape's rectangle too, but not NewStroke's.
  bool commitRepaints = false;

  // Runs the stroke and checks that
  // - after every event the document as the view shows it changed only inside the
  //   rectangles that event asked to repaint;
  // - the current surface differs from its undo snapshot only inside the committed
  //   rectangles;
  // - recording those rectangles in the undo ring and undoing them gives back the
  //   surface as it was before the press, and redoing them the painted one.
  // The document is left painted, with the stroke recorded, as the window leaves it.
  ::testing::AssertionResult Run(iDrawingTool& tool, const StrokePath& path);
  // The same over several strokes in a row, for a tool that builds one figure from
  // many (the curve tool, one stroke per point): the view is checked after every
  // event, the snapshot, undo and redo once the last stroke has ended.
  ::testing::AssertionResult Run(iDrawingTool& tool, const std::vector<StrokePath>& strokes);

  // What the last run reported, in order.
  std::vector<mRect> repaints;
  std::vector<mRect> commits;

 private:
  std::shared_ptr<TesselPicture> document_;
  // Rectangles reported during the event under way.
  std::vector<mRect> eventRects_;
};

// A copy of the picture's pixels (no mask).
std::shared_ptr<Picture> PixelCopy(const Picture& p);

// Pixels where a and b differ outside every rectangle (each value converted with
// ToInt32, as the window converts them); empty when there are none. The text names
// the first few.
std::string ChangesOutside(const Picture& before, const Picture& after, const std::vector<mRect>& rects);

}  // namespace tessel::testing
