#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_point.h"
#include "graphics/m_rect.h"
#include "platform/pictures/color.h"
#include "platform/windows/canvas.h"

namespace tessel {

class TesselPicture;
class Window;

// The document view: shows one document at a magnification around a centre point,
// converts between view and picture pixels, pans (space held), zooms (space and
// Command, with Option to zoom out), picks colours (Command held on entry or
// movement) and passes every other press on as picture-pixel events.
//
// Everything it shows comes from the document's composite; it keeps no copy. A
// repaint composites only the part of the document inside the view and scales it
// with nearest neighbour along fixed pixel edges, so a repainted rectangle looks
// exactly as it does in a full render.
class mRenderer : public Canvas {
 public:
  explicit mRenderer(Window& window);

  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseExit() override;

  mPoint GetRealPictureCoordinates(const mPoint& p) const;
  // Shows the document so that picture point p lies at the middle of the view.
  void RenderPicture(mPoint p);
  void CenterPicture();
  // p must not be empty; to show nothing, use Clear.
  void SetPicture(std::shared_ptr<TesselPicture> p);
  // Repaints one rectangle of the document, in picture pixels; nothing for an empty one.
  void Update(const mRect& r);
  const mPoint& GetCurrentOrigin() const { return currentOrigin; }
  void SetMagnification(double m);
  // View to picture: round((view - origin) / magnification).
  mPoint GetRealPictureCoordinates(std::int32_t x, std::int32_t y) const;
  // Picture to view: floor(picture x magnification + origin).
  mPoint GetRendererCoordinates(std::int32_t x, std::int32_t y) const;
  // Forgets the document and fills the view grey.
  void Clear();

  std::function<void(const mPoint& p)> NewMouseDown;
  std::function<void(const mPoint& p)> NewMouseDrag;
  std::function<void(const mPoint& p)> NewMouseUp;
  std::function<void(Color c)> ColorPicked;

 protected:
  // What the press under way does.
  enum Action : std::int32_t { kDrawing = 0, kPanning = 1, kZoomingIn = 2, kZoomingOut = 3 };

  std::shared_ptr<TesselPicture> thePicture;
  mPoint currentOrigin;
  double magnification = 1.0;
  std::int32_t action = kDrawing;
  std::int32_t scrollX = 0;
  std::int32_t scrollY = 0;
  mPoint currentCenter;
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  bool pickingColor = false;

 private:
  // Cursor and picker mode from the keys held now.
  void FollowKeys();
};

}  // namespace tessel
