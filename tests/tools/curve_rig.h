#pragma once
// A curve tool on a small white document, wired as the document window wires it,
// with a view that is repainted only where the tool asks. After every call the rig
// checks that the view shows the surface exactly (every changed pixel was reported)
// and that the surface differs from its undo snapshot only inside the rectangles of
// the figure under way and of its current segment's handles.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "graphics/curve_bounds.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "stroke_check.h"
#include "support/picture_checks.h"
#include "tools/shapes/m_curve_draw_engine.h"

namespace tessel::testing {

// The tool with its protected state in reach.
class CurveProbe : public mCurveDrawEngine {
 public:
  using mCurveDrawEngine::borderSize;
  using mCurveDrawEngine::closed;
  using mCurveDrawEngine::order;
  using mCurveDrawEngine::outlined;
  using mCurveDrawEngine::state;
  using mCurveDrawEngine::theCurve;
  using mCurveDrawEngine::theFigure;
  using mCurveDrawEngine::theHandle;
  using mCurveDrawEngine::theLastFigure;
  using mCurveDrawEngine::WithinPoints;
};

// Pixels of pure handle red in p.
inline int RedPixels(const Picture& p) { return CountOf(p, kRed); }

class CurveRig {
 public:
  explicit CurveRig(int w = 120, int h = 90) {
    doc = std::make_shared<TesselPicture>(w, h, 72, "Curves");
    brush = std::make_shared<mBrush>();
    brush->ChangeColor(kBlue);
    tool.Init(brush, false);
    Bind(doc);
    tool.RefreshThisRect = [this](const mRect& r) {
      refreshes.push_back(r);
      events.push_back("refresh");
      Repaint(r);
    };
    tool.NewShape = [this](const mRect& r, const std::shared_ptr<FigureShape>& f) {
      shapes.push_back(r);
      figures.push_back(f);
      events.push_back("shape");
      // The window repaints the rectangle and records it as one undo step.
      Repaint(r);
      doc->MakeUndoBuffer(r);
    };
    tool.NewSelection = [this] { events.push_back("selection"); };
  }

  // Shows another document: the view starts as its surface.
  void Bind(const std::shared_ptr<TesselPicture>& d) {
    doc = d;
    tool.SetPicture(d);
    view = PixelCopy(*doc->GetCanvas());
  }

  ::testing::AssertionResult Press(int x, int y) {
    return Checked([&] { tool.MouseDown(x, y); });
  }
  ::testing::AssertionResult Drag(int x, int y) {
    return Checked([&] { tool.MouseDrag(x, y); });
  }
  ::testing::AssertionResult Release(int x, int y) {
    return Checked([&] { tool.MouseUp(x, y); });
  }
  ::testing::AssertionResult Click(int x, int y) {
    auto pressed = Press(x, y);
    return pressed ? Release(x, y) : pressed;
  }
  // A press at the first point, drags to the others, a release at the last.
  ::testing::AssertionResult Stroke(const StrokePath& path) {
    auto result = Press(path.front().first, path.front().second);
    for (std::size_t i = 1; result && i < path.size(); ++i) result = Drag(path[i].first, path[i].second);
    return result ? Release(path.back().first, path.back().second) : result;
  }
  // Runs any call of the tool under the same checks.
  template <class Call>
  ::testing::AssertionResult Checked(Call call) {
    call();
    return Consistent();
  }

  ::testing::AssertionResult Consistent() {
    Picture& surface = *doc->GetCanvas();
    std::string stray = ChangesOutside(*view, surface, {});
    if (!stray.empty()) return ::testing::AssertionFailure() << "view not repainted: " << stray;
    std::vector<mRect> preview;
    if (tool.theFigure->Count() > 0) preview.push_back(Globals::GetFigureRectWithLines(*tool.theFigure));
    preview.push_back(Globals::GetCurveRectWithPoints(*tool.theCurve));
    stray = ChangesOutside(*doc->GetErasingGraphics(), surface, preview);
    if (!stray.empty()) return ::testing::AssertionFailure() << "preview outside its rectangles: " << stray;
    return ::testing::AssertionSuccess();
  }

  Picture& Surface() { return *doc->GetCanvas(); }
  bool SurfaceCommitted() { return SamePixels(Surface(), *doc->GetErasingGraphics()); }

  std::shared_ptr<TesselPicture> doc;
  std::shared_ptr<mBrush> brush;
  CurveProbe tool;
  std::shared_ptr<Picture> view;
  std::vector<mRect> refreshes;
  std::vector<mRect> shapes;
  std::vector<std::shared_ptr<FigureShape>> figures;
  std::vector<std::string> events;

 private:
  void Repaint(const mRect& r) {
    const int x = ToInt32(r.x), y = ToInt32(r.y);
    CopyPixels(*doc->GetCanvas(), x, y, ToInt32(r.w), ToInt32(r.h), *view, x, y);
  }
};

}  // namespace tessel::testing
