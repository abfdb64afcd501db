#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"
#include "tools/shapes/shape_tool_engine.h"

namespace tessel {

class CurveShape;
class FigureShape;
class TesselPicture;

// The curve tool. A figure is built of chained segments, each a line, a quadratic
// or a cubic curve, one press-drag-release per point: the end point, then control
// point 1, then control point 2, as many as the segment's kind uses. The segment just
// completed shows red handles that can be dragged; a press beside them starts the
// next segment at the last end; a click on a handle finishes the figure, which is
// then filled with the brush, outlined and closed, or cut out as a selection. The
// settings and the brush are those every shape tool has (ShapeToolEngine).
//
// Until it is finished the figure exists only here and as preview pixels drawn
// straight into the document's current surface; every preview is wiped by copying
// its rectangle back from that surface's undo snapshot.
class mCurveDrawEngine : public ShapeToolEngine {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  // The coordinates are not used: the release acts on the last accepted position.
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the document. A figure under way on another surface is wiped from it and
  // dropped, since its preview could not be erased once the tool draws elsewhere.
  virtual void SetPicture(const std::shared_ptr<TesselPicture>& p);
  // The family's binding of the surface: SetPicture.
  void SetG(const std::shared_ptr<TesselPicture>& p) override { SetPicture(p); }
  // The outline width: 1 while selecting; otherwise taken only between figures
  // (mid-figure it beeps), so every segment of a figure has one width.
  void SetBorderSize(std::int32_t n) override;
  // The kind of the next segment: 0 line, 1 quadratic, 2 cubic. Refused with a beep
  // while a segment's control points are being placed.
  virtual void SetOrder(std::int32_t n);
  // Once, when the window opens: a new empty figure, width 1, cubic segments,
  // outlined and closed.
  virtual void Init(const std::shared_ptr<mBrush>& brush, bool selecting);
  // The family's start: not selecting.
  void Init(const std::shared_ptr<mBrush>& brush) override { Init(brush, false); }
  // While selecting these two store true.
  void SetOutlined(bool b) override;
  virtual void SetClosed(bool b);
  // Colours the figure and the segment under way; earlier segments take it at the
  // finish. The surface's pen is left to the window.
  void SetBorderColor(Color c) override;
  // Fills, outlines and closes the last figure finished as paint again, at the same
  // place, with the brush, width and colour of the moment; nothing before the first.
  void RepeatLast() override;
  // A change of mode drops a figure under way, wiping its preview; selecting also
  // makes the width 1.
  void SetSelecting(bool b) override;
  // Wipes the preview of a figure under way from the surface it was drawn on and
  // forgets the figure. The window calls it when another tool is chosen, and before
  // anything reads the surface (saving, copying, thumbnails), so no handle or
  // unfinished outline ever becomes part of a document.
  virtual void DiscardFigure();

  // Pixels of this rectangle changed: repaint it now.
  std::function<void(const mRect&)> RefreshThisRect;
  // Paint was laid over the rectangle; the figure is the one the brush now holds
  // (or, after RepeatLast, the tool's copy of the last figure).
  std::function<void(const mRect&, const std::shared_ptr<FigureShape>&)> NewShape;

 protected:
  // Draws the current segment, its handles while one is grabbed, and reports its
  // handle rectangle.
  virtual void DrawCurve();
  // Draws every segment of the figure and reports the figure's line rectangle.
  virtual void RedrawFigure();
  // Draws every segment but the last, reporting each.
  virtual void RedrawFigureMinusLast();
  // Wipe the figure's line rectangle, or c's handle rectangle, from the snapshot.
  virtual void DeleteFigure();
  virtual void DeleteCurve(const CurveShape& c);
  // Makes the current segment in state 3 part of the figure and shows its handles.
  virtual void AppendTheCurve();
  // A new current segment for the press at (x0, y0).
  virtual void CreateNewCurve();
  // Red discs ringed in black on the current segment's points.
  virtual void DrawEditPoints();
  // The current segment's handle at (x, y): 1 start, 2 end, 3 and 4 the control
  // points, 0 none; the first hit wins.
  virtual std::int32_t WithinPoints(std::int32_t x, std::int32_t y);
  // The finish: wipes the preview and commits the figure.
  virtual void Done();

  std::shared_ptr<TesselPicture> thePicture;
  // States 0 to 2: the segment being built, not yet in the figure. State 3: the
  // figure's last segment itself.
  std::shared_ptr<CurveShape> theCurve;
  std::shared_ptr<FigureShape> theFigure;
  std::int32_t order = 0;
  // 0 awaiting the end point, 1 control point 1, 2 control point 2, 3 editing.
  std::int32_t state = 0;
  // The last press, and the last accepted pointer position.
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  // The handle grabbed by the last press in state 3 (see WithinPoints).
  std::int32_t theHandle = 0;
  bool closed = false;
  // A copy of the last figure finished as paint.
  std::shared_ptr<FigureShape> theLastFigure;

 private:
  // Binds target, the surface the preview lives on, to the document's current
  // surface. A change of it (another picture or layer) drops a figure under way first.
  void FollowSurface();
  // Wipes every preview pixel: the figure's line rectangle and the current
  // segment's handle rectangle.
  void ErasePreview();
  // Draws the preview again as the state shows it (after RepeatLast painted under it).
  void RedrawPreview();
  // A new empty figure and a new current segment, with the width and colour in force.
  void StartNewFigure();
  // Draws the current segment, with its handles when asked, and reports its handle rectangle.
  void DrawCurrent(bool handles);
  void DrawSegment(const CurveShape& c);
  // The commit shared by the finish and the repeat: the dab stamped at (x, y) within
  // r, the segments outlined in the line colour and closed with a bs-wide line, and
  // NewShape(r, figure); or, selecting, the brush cut from the surface at cut.
  void PaintFigure(const ShapeCommitMode& mode, const std::shared_ptr<FigureShape>& figure, std::int32_t x,
                   std::int32_t y, const mRect& r, const mRect& cut, std::int32_t bs);
  void Refresh(const mRect& r);

  // Preview pixels stand in target's surface, which is bound at each press (and by
  // SetPicture and RepeatLast).
  bool previewShown_ = false;
  // A press reached the tool and its release has not come yet.
  bool pressed_ = false;
};

}  // namespace tessel
