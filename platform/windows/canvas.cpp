/*
 * Backs each Canvas with a Picture of its own size and drives its Paint and mouse events. Drawing
 * goes into that picture through GetGraphics. Refresh raises Paint at once, while Invalidate and
 * size changes only mark the widget so Paint comes later. A change of size builds a new picture
 * that carries over the old pixels and the pen settings, and the widget is told to take it up.
 */
#include "platform/windows/canvas.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/internal/canvas_widget.h"
#include "platform/internal/control_impl.h"
#include "platform/internal/qt_bridge.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

// Null once the widget is gone, so every caller checks before using it.
CanvasWidget* WidgetOf(Canvas& canvas) { return static_cast<CanvasWidget*>(canvas.Impl().Widget()); }

// The backing picture for a control size: never below one pixel.
std::shared_ptr<Picture> PictureFor(int width, int height) {
  // A zero-sized control still gets a one-pixel picture, so picture_ is never empty on the normal
  // path.
  return Picture::New(std::max(1, width), std::max(1, height));
}

}  // namespace

Canvas::Canvas(Window& window)
    : Control(window, std::make_unique<ControlImpl>(QtOwned<CanvasWidget>::Make(this))),
      picture_(PictureFor(Width(), Height())) {}

Canvas::~Canvas() {
  // Detaching stops the widget reaching a canvas that no longer exists.
  if (CanvasWidget* widget = WidgetOf(*this)) widget->Detach();
}

Graphics& Canvas::GetGraphics() { return picture_->GetGraphics(); }

Color Canvas::EraseColor() const {
  Window* window = Impl().window;
  if (window == nullptr) return Color(255, 255, 255);
  // The controls made before this one lie under it; the nearest shown Rectangle that
  // covers the whole canvas is what it stands on.
  const std::vector<Control*>& controls = window->Impl().controls;
  // The window's list is in order of making, so walking back from this control goes from the
  // nearest control under it to the farthest.
  const auto self = std::find(controls.begin(), controls.end(), this);
  const PixelRect b = Bounds();
  for (auto it = std::make_reverse_iterator(self); it != controls.rend(); ++it) {
    const auto* pane = dynamic_cast<const Rectangle*>(*it);
    if (pane == nullptr || !pane->Visible()) continue;
    const PixelRect p = pane->Bounds();
    // Only full cover counts: a canvas at (10,10,50,50) on a Rectangle at (0,0,100,100) passes,
    // since 0<=10 and 100>=60 on both axes; one a pixel wider than the pane is skipped.
    if (p.left <= b.left && p.top <= b.top && p.left + p.width >= b.left + b.width &&
        p.top + p.height >= b.top + b.height)
      return pane->FillColor();
  }
  // With no covering pane, the window's own colour is used, else the palette colour Qt paints the
  // content with.
  if (window->HasBackColor()) return window->BackColor();
  return FromQColor(window->Impl().Content()->palette().color(QPalette::Window));
}

void Canvas::EraseRect(int x, int y, int width, int height) {
  Graphics& g = GetGraphics();
  // The pen is saved and put back, so the caller's ForeColor is unchanged afterwards.
  const Color pen = g.ForeColor;
  g.ForeColor = EraseColor();
  g.FillRect(x, y, width, height);
  g.ForeColor = pen;
}

void Canvas::Refresh() {
  // Clearing the pending flag first keeps an idle repaint from raising Paint a second time.
  if (CanvasWidget* widget = WidgetOf(*this)) widget->ClearPaintPending();
  Event_Paint(GetGraphics());
  CatchUpScreens(false);
}

void Canvas::Invalidate() {
  if (CanvasWidget* widget = WidgetOf(*this)) widget->SetPaintPending();
}

void Canvas::CatchUpWithSize() {
  // Compares against the same one-pixel floor PictureFor applies, so a zero-sized control with its
  // 1x1 picture does not rebuild on every call.
  if (picture_->Width() != std::max(1, Width()) || picture_->Height() != std::max(1, Height())) SizeChanged();
}

void Canvas::SizeChanged() {
  std::shared_ptr<Picture> fresh = PictureFor(Width(), Height());
  if (!fresh) return;  // no memory for it: keep showing the old picture
  const int rows = std::min(fresh->Height(), picture_->Height());
  const int columns = std::min(fresh->Width(), picture_->Width());
  // Copies the overlap row by row, at four bytes a pixel: going from 100x50 to 80x60 copies 50
  // rows of 80 pixels, and rows 50 to 59 stay as Picture::New made them.
  for (int y = 0; y < rows; ++y) std::memcpy(fresh->ScanLine(y), picture_->ConstScanLine(y), std::size_t(columns) * 4);
  // Carries the pen and switches over, so drawing code keeps its state across a resize.
  fresh->GetGraphics().TakeSettingsOf(picture_->GetGraphics());
  picture_ = std::move(fresh);
  if (CanvasWidget* widget = WidgetOf(*this)) {
    // The new picture still needs painting, so Paint is queued for when the loop is idle.
    widget->SetPaintPending();
    widget->PictureReplaced();
  }
}

void Canvas::Event_Paint(Graphics& g) {
  if (Paint) Paint(g);
}
// With no handler, false ends the press, so no drag or release follows.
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
