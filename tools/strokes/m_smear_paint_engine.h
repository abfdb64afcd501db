#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/m_rect.h"
#include "platform/runtime/object.h"
#include "tools/i_drawing_tool.h"

namespace tessel {

class Graphics;
class Picture;
class TesselPicture;
class mBrush;
class mPolygon;

// The smear tool: alternately picks up the current surface under the brush's dab
// (the pick-up becomes the brush's colour) and lays it down one step further on,
// so the colours under the stroke are carried along it.
class mSmearPaintEngine : public Object, public iDrawingTool {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the brush (shared with the brush tool) and resets step, fill and jitter.
  virtual void Init(std::shared_ptr<mBrush> brush);
  // Binds the document's current surface and its undo snapshot.
  virtual void SetG(const std::shared_ptr<TesselPicture>& document);
  virtual void SetFilled(bool b);
  virtual void SetOutlined(bool b);
  virtual void SetStep(std::int32_t n);
  virtual void SetRandomPosition(bool on, std::int32_t pixels);
  // The jitter range in force, kept while the jitter is off.
  std::int32_t RandomPixels() const { return randomPixels; }

  // Raised after every lay-down with the rectangle just painted.
  std::function<void(const mRect&)> UpdateDisplay;
  // Raised at the release with the area of the whole stroke.
  std::function<void(const mRect&)> NewStroke;

  // The top-left dab corners of the current stroke, pick-ups and lay-downs alike.
  std::shared_ptr<mPolygon> stroke;

 protected:
  // Outlines the brush's polygon shape with its base points moved to (x, y).
  virtual void DrawOutline(std::int32_t x, std::int32_t y);

  Graphics* mainG = nullptr;
  std::shared_ptr<Picture> erasingG;
  std::shared_ptr<mBrush> CurrentBrush;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  bool outlined = false;
  bool filled = true;
  std::int32_t pixelStep = 1;
  // 1: the brush holds a pick-up that the next step lays down; 0: the next step picks up.
  std::int32_t state = 0;
  std::shared_ptr<TesselPicture> sourcePic;
  std::int32_t randomPixels = 100;
  bool randomPosition = false;

 private:
  // The surface's w x h pixels at (px, py) become the brush's colour.
  void PickUp(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h);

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
