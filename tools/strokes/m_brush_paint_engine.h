#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/m_rect.h"
#include "platform/pictures/color.h"
#include "platform/runtime/object.h"
#include "tools/i_drawing_tool.h"

namespace tessel {

class Graphics;
class Picture;
class TesselPicture;
class mBrush;
class mPolygon;

// The brush tool: stamps the brush's dab straight into the current surface, one at
// the press and one on every drag event at least the step away from the last, with
// optional jitter of the drag dabs, an outline of the brush's shape around each dab,
// and a repeat mode that replays the previous stroke, centred on the pointer, in
// place of each dab.
class mBrushPaintEngine : public Object, public iDrawingTool {
 public:
  // An empty pattern until a stroke is painted.
  mBrushPaintEngine();
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the brush and resets the step, the jitter and repeat mode.
  virtual void Init(std::shared_ptr<mBrush> brush);
  // Binds the document's current surface and its undo snapshot.
  virtual void SetG(const std::shared_ptr<TesselPicture>& picture);
  virtual void SetFilled(bool b);
  virtual void SetOutlined(bool b);
  virtual void SetStep(std::int32_t n);
  virtual void SetBrush(std::shared_ptr<mBrush> brush);
  virtual void SetRandomPosition(bool on, std::int32_t pixels);
  // The jitter range in force, kept while the jitter is off.
  std::int32_t RandomPixels() const { return randomPixels; }
  virtual void SetBorderSize(std::int32_t n);
  virtual void SetBorderColor(Color c);
  // Repeat mode stays off until a stroke of at least two dabs has been painted.
  virtual void SetRepeatingstroke(bool on);

  // A dab or replay was drawn inside the rectangle; the flag is hasMoved.
  std::function<void(const mRect&, bool)> UpdateDisplay;
  // The stroke ended; the rectangle covers all it drew; the flag is hasMoved.
  std::function<void(const mRect&, bool)> NewStroke;

  // A drag event of the current stroke has laid a dab.
  bool hasMoved = false;

 protected:
  // Outlines the brush's shape around the dab whose top-left corner is (x, y).
  virtual void DrawOutline(std::int32_t x, std::int32_t y);
  // A dab, an outline or both at every point of the polygon.
  virtual void PaintStroke(const mPolygon& polygon);

  Graphics* mainG = nullptr;
  std::shared_ptr<Picture> erasingG;
  std::shared_ptr<mBrush> CurrentBrush;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  bool outlined = false;
  bool filled = false;
  std::int32_t pixelStep = 1;
  std::shared_ptr<mPolygon> stroke;
  std::shared_ptr<TesselPicture> thePicture;
  bool randomPosition = false;
  std::int32_t randomPixels = 100;
  std::int32_t borderSize = 0;
  Color borderColor;
  bool repeatingStroke = false;
  std::shared_ptr<mPolygon> lastStroke;

 private:
  // The dab, or in repeat mode the replay, for the dab corner (x0, y0); the
  // rectangle it may have changed.
  mRect Lay(std::int32_t x0, std::int32_t y0);
  // The dab and its outline with the top-left corner at (x, y), as filled and outlined say.
  void Stamp(std::int32_t x, std::int32_t y);

  // Keeps the surface whose Graphics mainG is alive while it is bound.
  std::shared_ptr<Picture> surface_;
  // A stroke is under way: a press has come and its release has not.
  bool pressed_ = false;
  // What the event under way, and the whole stroke, painted: dabs at their size of
  // the moment and outlines as far as they reach. The reported rectangles are
  // widened to hold it, so a dab resized during the stroke or an outline wider than
  // its margin is still repainted and recorded.
  mRect eventPainted_;
  mRect strokePainted_;
};

}  // namespace tessel
