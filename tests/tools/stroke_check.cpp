/*
 * Drives a drawing tool through scripted mouse events on a document and compares pixel copies
 * taken around each step. Repaint and Commit collect the rectangles the tool reports. Run clears
 * the per-run lists, then after every press, drag and release compares the composited view with
 * the one taken just before that event, allowing changes only inside that event's rectangles.
 * After the last stroke it checks the canvas against the erasing graphics surface inside the
 * committed rectangles. It then records, undoes and redoes every commit, comparing against the
 * copies from before and after painting.
 */
#include "stroke_check.h"

#include <sstream>
#include <string>

#include "document/tessel_picture.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "tools/i_drawing_tool.h"

namespace tessel {

// Googletest finds this printer through argument-dependent lookup, so it has to stay in the
// namespace that declares mRect.
void PrintTo(const mRect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

}  // namespace tessel

namespace tessel::testing {
namespace {

bool Inside(const std::vector<mRect>& rects, int x, int y) {
  for (const mRect& r : rects) {
    // Each field goes through ToInt32 before the test, so a fractional rectangle covers the same
    // whole pixels the window would use. The 64-bit sums keep left + width from overflowing.
    const std::int64_t left = ToInt32(r.x), top = ToInt32(r.y);
    // Half-open bounds: the column at left + w and the row at top + h are outside.
    if (x >= left && y >= top && x < left + ToInt32(r.w) && y < top + ToInt32(r.h)) return true;
  }
  return false;
}

std::shared_ptr<Picture> View(TesselPicture& document) {
  return document.GetRect(0, 0, document.getwidth(), document.getheight());
}

}  // namespace

std::shared_ptr<Picture> PixelCopy(const Picture& p) {
  auto copy = Picture::New(p.Width(), p.Height());
  // When Picture::New fails, the null result is returned and no pixels are copied.
  if (copy) CopyPixels(p, 0, 0, p.Width(), p.Height(), *copy, 0, 0);
  return copy;
}

std::string ChangesOutside(const Picture& before, const Picture& after, const std::vector<mRect>& rects) {
  std::ostringstream text;
  int count = 0;
  // Only the size of before is scanned, so after must be at least as large.
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      if (before.Pixel(x, y) != after.Pixel(x, y) && !Inside(rects, x, y)) {
        // Every differing pixel is counted, but only the first five coordinates go into the
        // message.
        if (count < 5) text << " (" << x << ", " << y << ")";
        ++count;
      }
  // An empty string means nothing strayed; every caller tests empty().
  if (count == 0) return {};
  std::ostringstream out;
  out << count << " pixel(s) changed outside the rectangles, e.g." << text.str();
  return out.str();
}

StrokeCheck::StrokeCheck(std::shared_ptr<TesselPicture> document) : document_(std::move(document)) {}

void StrokeCheck::Repaint(const mRect& r) {
  repaints.push_back(r);
  // repaints keeps the whole run, while eventRects_ holds only the event under way and is cleared
  // before each one.
  eventRects_.push_back(r);
}

void StrokeCheck::Commit(const mRect& r) {
  commits.push_back(r);
  // Commit rectangles also count as repainted only when commitRepaints is set.
  if (commitRepaints) eventRects_.push_back(r);
}

::testing::AssertionResult StrokeCheck::Run(iDrawingTool& tool, const StrokePath& path) {
  return Run(tool, std::vector<StrokePath>{path});
}

::testing::AssertionResult StrokeCheck::Run(iDrawingTool& tool, const std::vector<StrokePath>& strokes) {
  // Tested before anything is cleared or the tool is called, so an empty path fails with no side
  // effects and path[0] is never read out of range.
  for (const StrokePath& path : strokes)
    if (path.empty()) return ::testing::AssertionFailure() << "an empty path";
  repaints.clear();
  commits.clear();
  TesselPicture& doc = *document_;
  // The canvas before the first press, which undo must give back.
  const auto start = PixelCopy(*doc.GetCanvas());

  for (std::size_t s = 0; s < strokes.size(); ++s) {
    const StrokePath& path = strokes[s];
    // One mouse event, then the view check.
    auto event = [&](const char* name, std::size_t i, auto call) -> std::string {
      // Clearing here limits the allowed rectangles to this one event.
      eventRects_.clear();
      const auto before = View(doc);
      call(path[i].first, path[i].second);
      std::string stray = ChangesOutside(*before, *View(doc), eventRects_);
      if (stray.empty()) return stray;
      return "stroke " + std::to_string(s) + ", " + name + " " + std::to_string(i) + ": " + stray;
    };
    std::string failure = event("press", 0, [&](int x, int y) { tool.MouseDown(x, y); });
    // Drags go to indices 1 to size − 2. With one point, no drag runs and the release reuses point
    // 0. The loop stops at the first failure.
    for (std::size_t i = 1; failure.empty() && i + 1 < path.size(); ++i)
      failure = event("drag", i, [&](int x, int y) { tool.MouseDrag(x, y); });
    if (failure.empty()) failure = event("release", path.size() - 1, [&](int x, int y) { tool.MouseUp(x, y); });
    if (!failure.empty()) return ::testing::AssertionFailure() << "view not repainted after " << failure;
  }

  // The painted canvas, kept for the redo check.
  const auto painted = PixelCopy(*doc.GetCanvas());
  std::string stray = ChangesOutside(*doc.GetErasingGraphics(), *painted, commits);
  if (!stray.empty()) return ::testing::AssertionFailure() << "surface against its snapshot: " << stray;

  // Every commit is recorded before any undo, and there is one undo and one redo per commit.
  for (const mRect& r : commits) doc.MakeUndoBuffer(r);
  for (std::size_t i = 0; i < commits.size(); ++i) doc.UndoAction();
  // An empty rectangle list makes any differing pixel a failure.
  stray = ChangesOutside(*start, *doc.GetCanvas(), {});
  if (!stray.empty()) return ::testing::AssertionFailure() << "undo left the stroke: " << stray;
  for (std::size_t i = 0; i < commits.size(); ++i) doc.RedoAction();
  stray = ChangesOutside(*painted, *doc.GetCanvas(), {});
  if (!stray.empty()) return ::testing::AssertionFailure() << "redo lost the stroke: " << stray;
  return ::testing::AssertionSuccess();
}

}  // namespace tessel::testing
