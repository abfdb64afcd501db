#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"
#include "platform/pictures/color.h"
#include "platform/runtime/object.h"
#include "tools/i_drawing_tool.h"

namespace tessel {

class Graphics;
class Picture;
class TesselPicture;
class mPolygon;

// The marker: a flat colour at one even transparency. During a stroke it paints only
// into the mask of the document's auxiliary layer (a full-size picture of the marker
// colour), so where the stroke crosses itself the ink does not build up; the release
// draws the layer through its mask onto the current surface and clears what the
// stroke put into the mask.
class mMarkerPaintingEngine : public Object, public iDrawingTool {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override;
  void MouseDrag(std::int32_t x, std::int32_t y) override;
  void MouseUp(std::int32_t x, std::int32_t y) override;
  // Binds the document: its current surface and its auxiliary layer, which is
  // filled with the marker colour and given the marker pen. The mask is left alone.
  virtual void SetPicture(const std::shared_ptr<TesselPicture>& document);
  // Marker width in picture pixels; values below 1 count as 1.
  virtual void SetSize(std::int32_t n);
  // The red byte of c is the grey painted into the mask: 0 covers, 255 changes nothing.
  virtual void SetTransparency(Color c);
  virtual void SetColor(Color c);
  // Forgets the auxiliary layer; the setters then only store their values.
  virtual void KillPict();
  // Binds the document, takes the settings and clears the whole mask.
  virtual void Init(const std::shared_ptr<TesselPicture>& document, std::int32_t size, Color colour,
                    Color transparency);

  // Raised after the press and after every drag step with the rectangle to repaint.
  std::function<void(const mRect&)> UpdateDisplay;
  // Raised at the release, after the stroke is on the surface, with its rectangle.
  std::function<void(const mRect&)> NewStroke;

  // The current surface's drawing context; the finished stroke is drawn through it.
  Graphics* mainG = nullptr;
  // The pointer positions of the current stroke.
  std::shared_ptr<mPolygon> tPoly;
  // The bound document's auxiliary layer.
  std::shared_ptr<Picture> tPict;
  std::int32_t half = 0;
  bool moved = false;

 protected:
  std::shared_ptr<TesselPicture> thePicture;
  std::int32_t size = 0;
  std::int32_t transparency = 0;
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  Color tColor;

 private:
  // Gives the auxiliary layer's mask the marker pen.
  void SetMaskPen();
  // Notes a mark in the mask, so the release clears no more than was painted.
  void Touch(const mRect& r);
  // Clears the part of the mask that marks have touched since the last clear.
  void ClearTouched();

  // Keeps the surface whose Graphics mainG is alive while it is bound.
  std::shared_ptr<Picture> surface_;
  // A stroke is under way: a press has come and its release has not.
  bool pressed_ = false;
  // The union of the marks painted into the mask since it was last clear.
  bool touched_ = false;
  mRect touchedRect_;
};

}  // namespace tessel
