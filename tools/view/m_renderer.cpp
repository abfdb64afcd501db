#include "tools/view/m_renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "document/globals_factories.h"
#include "document/screen_grey.h"
#include "document/tessel_picture.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/mouse_cursor.h"
#include "tools/view/cursor_pick.h"
#include "tools/view/nearest_scaling.h"
#include "tools/view/one_to_one_view.h"
#include "tools/view/view_axis.h"

namespace tessel {
namespace {

constexpr double kZoomStep = 0.2;
constexpr double kLeastZoom = 0.2;
constexpr double kMostZoom = 6.0;
// Repeated steps of 0.2 drift by a few units in the last place; a magnification
// that close to a bound counts as on it.
constexpr double kZoomDrift = 1e-9;

// The part of a list of source indices (-1 outside the document) that lies inside
// it, one run, made into document pixels by adding `from`.
std::span<std::int32_t> DocumentPart(std::vector<std::int32_t>& indices, std::int32_t from) {
  const auto begin = std::find_if(indices.begin(), indices.end(), [](std::int32_t i) { return i >= 0; });
  const auto end = std::find_if(begin, indices.end(), [](std::int32_t i) { return i < 0; });
  const std::span<std::int32_t> part(begin, end);
  for (std::int32_t& i : part) i += from;
  return part;
}

// The general road of a repaint: the view pixels from (left, top) up to, not
// including, (right, bottom), at any magnification, a band of rows at a time.
void UpdateScaled(const TesselPicture& doc, double magnification, const ViewAxis& across, const ViewAxis& down,
                  Picture& view, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  // The picture pixel each view pixel shows, -1 outside the document.
  const std::int32_t fromX = std::max(0, across.PictureAt(left));
  const std::int32_t toX = std::min(doc.getwidth(), across.PictureAt(right - 1) + 1);
  const std::int32_t fromY = std::max(0, down.PictureAt(top));
  const std::int32_t toY = std::min(doc.getheight(), down.PictureAt(bottom - 1) + 1);
  std::vector<std::int32_t> columns = SourceIndices(across, left, right, fromX, std::max(0, toX - fromX));
  std::vector<std::int32_t> rows = SourceIndices(down, top, bottom, fromY, std::max(0, toY - fromY));

  // The columns and rows inside the document lie together, grey on either side of
  // them; they become document columns and rows.
  const std::span<std::int32_t> shown = DocumentPart(columns, fromX);
  const std::span<std::int32_t> shownRows = DocumentPart(rows, fromY);
  const std::size_t before = std::size_t(shown.data() - columns.data());
  // Zoomed out by a power of two, the shown pixels lie on a grid, and the pictures
  // keep just those packed in sampled copies: reading them reads no bytes the view
  // does not show.
  const std::optional<SampleGrid> grid = ShownGrid(magnification, shown, shownRows);
  if (grid) doc.MakeSampledCopies(*grid);

  // Each view row is composited from the document pixels it shows, and only
  // those: zoomed out, the rows and columns between shown ones are never read.
  // A row that shows the same document row as the one above is copied.
  const std::uint32_t grey = kScreenGrey.Pixel();
  const std::size_t width = columns.size(), stride = std::size_t(view.Width());
  std::uint32_t* const first =
      view.BitsWithin(left, top, right, bottom) + std::size_t(top) * stride + std::size_t(left);
  TesselPicture::RowScratch scratch;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    std::uint32_t* const out = first + j * stride;
    if (rows[j] < 0 || shown.empty()) {
      std::fill_n(out, width, grey);
      continue;
    }
    if (j > 0 && rows[j] == rows[j - 1]) {
      std::memcpy(out, out - stride, width * sizeof(std::uint32_t));
      continue;
    }
    std::fill_n(out, before, grey);
    doc.CompositeRow(rows[j], shown, out + before, scratch, grid ? &*grid : nullptr);
    std::fill(out + before + shown.size(), out + width, grey);
    if (j % kRepaintRowsPerYield == kRepaintRowsPerYield - 1) YieldToEventLoop();
  }
  // Rows written after the last yield count as a change too, so the screen follows.
  view.MarkChanged(left, top, right, bottom);
}

}  // namespace

mRenderer::mRenderer(Window& window) : Canvas(window) {}

void mRenderer::Event_Open() {
  currentOrigin = mPoint{};
  currentCenter = mPoint{};
  magnification = 1.0;
  pickingColor = false;
  action = kDrawing;
  scrollX = scrollY = x0 = y0 = 0;
  thePicture.reset();
  Canvas::Event_Open();
}

void mRenderer::Event_Paint(Graphics&) { RenderPicture(currentCenter); }

// ---- Coordinates ----

mPoint mRenderer::GetRealPictureCoordinates(std::int32_t x, std::int32_t y) const {
  return Globals::NewPoint(ToInt32(Round((double(x) - currentOrigin.x) / magnification)),
                           ToInt32(Round((double(y) - currentOrigin.y) / magnification)));
}

mPoint mRenderer::GetRealPictureCoordinates(const mPoint& p) const {
  return Globals::NewPoint(ToInt32(Round((p.x - currentOrigin.x) / magnification)),
                           ToInt32(Round((p.y - currentOrigin.y) / magnification)));
}

mPoint mRenderer::GetRendererCoordinates(std::int32_t x, std::int32_t y) const {
  return mPoint{Floor(double(x) * magnification + currentOrigin.x), Floor(double(y) * magnification + currentOrigin.y)};
}

// ---- Showing ----

void mRenderer::SetPicture(std::shared_ptr<TesselPicture> p) {
  thePicture = std::move(p);
  if (!thePicture) return;
  RenderPicture(mPoint{thePicture->getwidth() / 2.0, thePicture->getheight() / 2.0});
}

void mRenderer::CenterPicture() {
  if (!thePicture) return;
  currentCenter = Globals::NewPoint(ToInt32(thePicture->getwidth() / 2.0), ToInt32(thePicture->getheight() / 2.0));
  RenderPicture(currentCenter);
}

void mRenderer::RenderPicture(mPoint p) {
  if (!thePicture) return;
  currentOrigin.x = Width() / 2.0 - p.x * magnification;
  currentOrigin.y = Height() / 2.0 - p.y * magnification;
  // Erase the view around the document; the document's own part is drawn over anyway.
  const ViewAxis across{currentOrigin.x, magnification};
  const ViewAxis down{currentOrigin.y, magnification};
  const std::int32_t w = Width(), h = Height();
  const std::int32_t left = std::clamp(across.Edge(0), 0, w);
  const std::int32_t right = std::clamp(across.Edge(thePicture->getwidth()), left, w);
  const std::int32_t top = std::clamp(down.Edge(0), 0, h);
  const std::int32_t bottom = std::clamp(down.Edge(thePicture->getheight()), top, h);
  // The erase shows what lies behind the view (in the document window, a grey
  // pane), so the document's edges stand out and its surroundings are all grey.
  EraseRect(0, 0, w, top);
  EraseRect(0, bottom, w, h - bottom);
  EraseRect(0, top, left, bottom - top);
  EraseRect(right, top, w - right, bottom - top);
  Update(Globals::MakeRect(0, 0, thePicture->getwidth(), thePicture->getheight()));
}

void mRenderer::Update(const mRect& r) {
  if (!thePicture) return;
  const std::int32_t x = ToInt32(r.x), y = ToInt32(r.y), w = ToInt32(r.w), h = ToInt32(r.h);
  if (w <= 0 || h <= 0) return;
  // Held for the whole render: a paint that comes as it yields may give the canvas a
  // picture of its new size, and the render goes on into the one it began with.
  const std::shared_ptr<Picture> backing = BackingPicture();
  Picture& view = *backing;
  const ViewAxis across{currentOrigin.x, magnification};
  const ViewAxis down{currentOrigin.y, magnification};

  // The view pixels the rectangle covers, cut to the view.
  const std::int32_t left = std::max(0, across.Edge(x));
  const std::int32_t right = std::min(view.Width(), across.Edge(ToInt32(double(x) + w)));
  const std::int32_t top = std::max(0, down.Edge(y));
  const std::int32_t bottom = std::min(view.Height(), down.Edge(ToInt32(double(y) + h)));
  if (left >= right || top >= bottom) return;
  // The render yields between bands: the screen shows its first bands at once, and
  // the rest as it ends, not whenever the work that asked for it next yields.
  DrawingAcrossYields drawing;
  if (!UpdateOneToOne(*thePicture, across, down, view, left, top, right, bottom))
    UpdateScaled(*thePicture, magnification, across, down, view, left, top, right, bottom);
  drawing.Done();
}

void mRenderer::SetMagnification(double m) {
  // The sampled copies of the old magnification are freed; the renders at the new
  // one make those they need.
  if (thePicture && m != magnification) thePicture->DropSampledCopies();
  magnification = m;
  RenderPicture(currentCenter);
}

void mRenderer::Clear() {
  thePicture.reset();
  Graphics& g = GetGraphics();
  const Color pen = g.ForeColor;
  g.ForeColor = kScreenGrey;
  g.FillRect(0, 0, Width(), Height());
  g.ForeColor = pen;
}

// ---- Pointer ----

void mRenderer::FollowKeys() {
  const bool space = Keyboard::SpaceDown();
  const bool command = Keyboard::CommandDown();
  if (space && command) {
    SetMouseCursor(Keyboard::OptionDown() ? MouseCursor::MagnifySmaller() : MouseCursor::MagnifyLarger());
  } else if (command) {
    SetMouseCursor(cursorpick());
    pickingColor = true;
  } else if (space) {
    SetMouseCursor(MouseCursor::HandOpen());
  } else {
    SetMouseCursor(MouseCursor::StandardPointer());
    pickingColor = false;
  }
}

void mRenderer::Event_MouseEnter() { FollowKeys(); }
void mRenderer::Event_MouseMove(int, int) { FollowKeys(); }

void mRenderer::Event_MouseExit() {
  SetMouseCursor(MouseCursor::StandardPointer());
  pickingColor = false;
}

bool mRenderer::Event_MouseDown(int x, int y) {
  if (Keyboard::SpaceDown()) {
    if (Keyboard::CommandDown()) {
      const bool out = Keyboard::OptionDown();
      action = out ? kZoomingOut : kZoomingIn;
      SetMouseCursor(out ? MouseCursor::MagnifySmaller() : MouseCursor::MagnifyLarger());
    } else {
      action = kPanning;
      SetMouseCursor(MouseCursor::HandClosed());
    }
    scrollX = x0 = x;
    scrollY = y0 = y;
    return true;
  }
  if (pickingColor) {
    // What the view shows there, document or surroundings alike.
    if (ColorPicked) ColorPicked(BackingPicture()->Pixel(x, y));
    return false;
  }
  action = kDrawing;
  if (NewMouseDown) NewMouseDown(GetRealPictureCoordinates(x, y));
  return true;
}

void mRenderer::Event_MouseDrag(int x, int y) {
  if (action == kDrawing) {
    if (NewMouseDrag) NewMouseDrag(GetRealPictureCoordinates(x, y));
  } else if (action == kPanning) {
    // The picture follows the pointer; what rounding loses is dropped at each step,
    // since the reference point moves on to the pointer.
    const double cx = currentCenter.x - Round(double(std::int64_t(x) - scrollX) / magnification);
    const double cy = currentCenter.y - Round(double(std::int64_t(y) - scrollY) / magnification);
    currentCenter = Globals::NewPoint(ToInt32(cx), ToInt32(cy));
    RenderPicture(currentCenter);
    scrollX = x;
    scrollY = y;
  }
}

void mRenderer::Event_MouseUp(int x, int y) {
  switch (action) {
    case kDrawing:
      if (NewMouseUp) NewMouseUp(GetRealPictureCoordinates(x, y));
      return;
    case kPanning:
      if (x == x0 && y == y0) CenterPicture();
      break;
    case kZoomingIn:
      if (magnification < kMostZoom - kZoomDrift) {
        currentCenter = GetRealPictureCoordinates(x, y);
        SetMagnification(magnification + kZoomStep);
      }
      break;
    case kZoomingOut:
      if (magnification > kLeastZoom + kZoomDrift) {
        currentCenter = GetRealPictureCoordinates(x, y);
        SetMagnification(magnification - kZoomStep);
      }
      break;
  }
  SetMouseCursor(MouseCursor::StandardPointer());
  action = kDrawing;
  scrollX = scrollY = 0;
}

}  // namespace tessel
