/*
 * Backs a canvas control with an off-screen picture that Paint handlers draw into, while the Qt
 * widget only shows that picture. Refresh paints at once, and Invalidate only marks the widget for
 * a later paint. A resize swaps in a new picture that keeps the old pixels and pen settings.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas_widget.h"
#include "platform/control_impl.h"
#include "platform/graphics.h"
#include "platform/picture.h"

namespace tessel {
namespace {

// Empty once Qt has deleted the widget along with its window, so every caller checks it.
CanvasWidget* WidgetOf(Canvas& canvas) {
  return static_cast<CanvasWidget*>(canvas.Impl().Widget());
}

// The backing picture for a control size: never below one pixel.
std::shared_ptr<Picture> PictureFor(int width, int height) {
  return Picture::New(std::max(1, width), std::max(1, height));
}

}  // namespace

Canvas::Canvas(Window& window)
    : Control(window, std::make_unique<ControlImpl>(QtOwned<CanvasWidget>::Make(this))),
      picture_(PictureFor(Width(), Height())) {}

Canvas::~Canvas() {
  if (CanvasWidget* widget = WidgetOf(*this)) widget->Detach();
}

Graphics& Canvas::GetGraphics() { return picture_->GetGraphics(); }

void Canvas::Refresh() {
  // The pending mark is cleared before Paint runs, so an Invalidate made by the Paint handler
  // itself stays recorded.
  if (CanvasWidget* widget = WidgetOf(*this)) widget->ClearPaintPending();
  Event_Paint(GetGraphics());
  CatchUpScreens(false);
}

void Canvas::Invalidate() {
  if (CanvasWidget* widget = WidgetOf(*this)) widget->SetPaintPending();
}

void Canvas::SizeChanged() {
  std::shared_ptr<Picture> fresh = PictureFor(Width(), Height());
  if (!fresh) return;  // no memory for it: keep showing the old picture
  // Only the overlap is copied. Shrinking a 200 by 100 canvas to 150 by 120 copies 100 rows of 150
  // pixels at four bytes each, and the other new rows stay as Picture::New made them.
  const int rows = std::min(fresh->Height(), picture_->Height());
  const int columns = std::min(fresh->Width(), picture_->Width());
  for (int y = 0; y < rows; ++y)
    std::memcpy(fresh->ScanLine(y), picture_->ConstScanLine(y), std::size_t(columns) * 4);
  // Pen and renderer settings move to the new graphics, so drawing after a resize looks the same.
  const Graphics& old = picture_->GetGraphics();
  Graphics& now = fresh->GetGraphics();
  now.ForeColor = old.ForeColor;
  now.PenWidth = old.PenWidth;
  now.PenHeight = old.PenHeight;
  now.UseOldRenderer = old.UseOldRenderer;
  now.SmoothScaling = old.SmoothScaling;
  picture_ = std::move(fresh);
  // The widget has been showing the old picture, so it must learn of the new one and repaint.
  if (CanvasWidget* widget = WidgetOf(*this)) {
    widget->SetPaintPending();
    widget->PictureReplaced();
  }
}

void Canvas::Event_Paint(Graphics& g) {
  if (Paint) Paint(g);
}
bool Canvas::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }
void Canvas::Event_MouseDrag(int x, int y) {
  if (MouseDrag) MouseDrag(x, y);
}
void Canvas::Event_MouseUp(int x, int y) {
  if (MouseUp) MouseUp(x, y);
}
void Canvas::Event_MouseEnter() {
  if (MouseEnter) MouseEnter();
}
void Canvas::Event_MouseMove(int x, int y) {
  if (MouseMove) MouseMove(x, y);
}
void Canvas::Event_MouseExit() {
  if (MouseExit) MouseExit();
}

}  // namespace tessel
