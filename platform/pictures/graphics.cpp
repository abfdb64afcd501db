/*
 * Implements the Graphics drawing calls on its one picture. With UseOldRenderer, ovals and rounded
 * rectangles go to FillAliased. Other shapes go through a FillPainter: a QPainter on the picture
 * wrapped by WrapForPainting, clipped to a Reach rectangle, filling with ForeColor and no pen.
 * FillRect and picture copies write rows directly. Picture drawing takes the cheapest route it
 * can: a straight copy, run-based blending from the premultiplied cache, blending through a mask,
 * or a scaled QPainter drawImage.
 */
#include "platform/pictures/graphics.h"

#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "platform/internal/qt_bridge.h"
#include "platform/internal/scaled_source.h"
#include "platform/pictures/aliased_shapes.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_buffer.h"
#include "platform/pictures/pixel_ops.h"

namespace tessel {
namespace {

// The pixels a shape drawn within the box (x, y, w, h) may touch, with a pixel to
// spare on each side for anti-aliasing, cut to the picture; an empty rectangle when
// none of them lies in it.
QRect Reach(const Picture& picture, long long x, long long y, long long w, long long h) {
  // The sums are taken in long long, so x + w + 1 cannot overflow. For example, x 5 and w 10 in a
  // 12-wide picture give left 4 and right 12.
  const long long left = std::max(0LL, x - 1), top = std::max(0LL, y - 1);
  const long long right = std::min<long long>(picture.Width(), x + w + 1);
  const long long bottom = std::min<long long>(picture.Height(), y + h + 1);
  if (left >= right || top >= bottom) return QRect();
  return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The box around a list of x, y pairs, one pixel wider and taller.
QRect Reach(const Picture& picture, std::span<const int> points) {
  // Fewer than one x, y pair gives an empty rectangle. A trailing odd value is skipped by the loop
  // condition.
  if (points.size() < 2) return QRect();
  long long left = points[0], top = points[1], right = points[0], bottom = points[1];
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    left = std::min<long long>(left, points[i]);
    right = std::max<long long>(right, points[i]);
    top = std::min<long long>(top, points[i + 1]);
    bottom = std::max<long long>(bottom, points[i + 1]);
  }
  // The points are pixel positions, so the span is inclusive: x from 3 to 7 covers 5 pixels.
  return Reach(picture, left, top, right - left + 1, bottom - top + 1);
}

// A painter on the picture with the context's anti-aliasing switch and no pen, held
// inside `reach`: only the pixels there count as changed.
class FillPainter {
 public:
  // The reach goes both to WrapForPainting and to the clip, so drawing stays inside it.
  FillPainter(Picture& picture, const Graphics& g, const QRect& reach)
      : image_(WrapForPainting(picture, reach)), painter_(&image_) {
    painter_.setClipRect(reach);
    painter_.setRenderHint(QPainter::Antialiasing, !g.UseOldRenderer);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(g.ForeColor));
  }
  QPainter* operator->() { return &painter_; }

 private:
  // image_ is declared before painter_. The image therefore exists when the painter is built, and
  // the painter is destroyed first, which ends painting while the image is still alive.
  QImage image_;
  QPainter painter_;
};

QPolygonF ToPolygon(std::span<const int> points) {
  QPolygonF polygon;
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) polygon << QPointF(points[i], points[i + 1]);
  return polygon;
}

// The area swept by a w x h rectangle whose top-left corner moves from a to b.
QPolygonF PenSweep(QPointF a, QPointF b, double w, double h) {
  // After the swap, a is the left end, and only the vertical direction picks the outline.
  if (b.x() < a.x()) std::swap(a, b);
  QPolygonF sweep;
  // The outline runs round the swept pen. For example, a (0,0), b (10,5) and pen 2x2 give (0,0),
  // (2,0), (12,5), (12,7), (10,7), (0,2).
  if (b.y() >= a.y()) {  // moving right and down
    sweep << a << QPointF(a.x() + w, a.y()) << QPointF(b.x() + w, b.y()) << QPointF(b.x() + w, b.y() + h)
          << QPointF(b.x(), b.y() + h) << QPointF(a.x(), a.y() + h);
  } else {  // moving right and up
    // Going up, the outline turns at b's top-left and at a's bottom-right instead.
    sweep << a << QPointF(b.x(), b.y()) << QPointF(b.x() + w, b.y()) << QPointF(b.x() + w, b.y() + h)
          << QPointF(a.x() + w, a.y() + h) << QPointF(a.x(), a.y() + h);
  }
  return sweep;
}

QPainterPath RoundRectPath(QRectF r, double cornerWidth, double cornerHeight) {
  QPainterPath path;
  // Qt takes corner radii, and the corner sizes here are ellipse diameters, so they are halved.
  // Negative sizes become 0, which gives square corners.
  path.addRoundedRect(r, std::max(0.0, cornerWidth / 2), std::max(0.0, cornerHeight / 2));
  return path;
}

}  // namespace

int Graphics::Width() const { return picture_.Width(); }
int Graphics::Height() const { return picture_.Height(); }

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // Pen sizes below 1 count as 1.
  const int w = std::max(1, PenWidth), h = std::max(1, PenHeight);
  // The coordinate differences are taken in 64 bits, so they cannot overflow int.
  const QRect reach = Reach(picture_, std::min(x1, x2), std::min(y1, y2), std::abs(std::int64_t(x2) - x1) + w,
                            std::abs(std::int64_t(y2) - y1) + h);
  FillPainter painter(picture_, *this, reach);
  // A pen of width 0 is Qt's one-pixel cosmetic pen.
  if (w == 1 && h == 1 && UseOldRenderer) {
    painter->setPen(QPen(ToQColor(ForeColor), 0));
    painter->drawLine(x1, y1, x2, y2);
    return;
  }
  // With NoPen, drawRect fills exactly the rectangle. For example, x 2 to 6 at y 3 with a 1x1 pen
  // gives QRect(2, 3, 5, 1), which is 5 pixels.
  if (x1 == x2 || y1 == y2) {  // axis-aligned: exactly the covered pixels
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + w, std::abs(y2 - y1) + h));
    return;
  }
  painter->drawPolygon(PenSweep(QPointF(x1, y1), QPointF(x2, y2), w, h));
}

void Graphics::DrawPolygon(std::span<const int> points) {
  // A trailing odd value is ignored. A single point draws a zero-length line, which is the pen
  // rectangle itself.
  const std::size_t n = points.size() / 2;
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    // j wraps to 0 on the last pair, which closes the outline.
    const std::size_t j = (i + 1) % n;
    DrawLine(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1]);
  }
}

void Graphics::FillPolygon(std::span<const int> points) {
  // Fewer than three points fill nothing. WindingFill keeps self-overlapping areas filled.
  if (points.size() < 6) return;
  FillPainter painter(picture_, *this, Reach(picture_, points));
  painter->drawPolygon(ToPolygon(points), Qt::WindingFill);
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const int pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  FillPainter painter(picture_, *this, Reach(picture_, x, y, width, height));
  painter->setRenderHint(QPainter::Antialiasing, false);
  // A frame at least half as thick as the box fills all of it. For example, width 5 with pen width
  // 3 gives 6 >= 5.
  if (2 * pw >= width || 2 * ph >= height) {
    painter->drawRect(QRect(x, y, width, height));
    return;
  }
  // The top and bottom bands span the full width. The side bands cover only the height between
  // them.
  painter->drawRect(QRect(x, y, width, ph));
  painter->drawRect(QRect(x, y + height - ph, width, ph));
  painter->drawRect(QRect(x, y + ph, pw, height - 2 * ph));
  painter->drawRect(QRect(x + width - pw, y + ph, pw, height - 2 * ph));
}

void Graphics::DrawOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (UseOldRenderer) {
    // Corners as large as the box make an oval. The pen size is the ring, so only the frame is
    // filled.
    FillAliased(picture_, x, y, RoundedBox{width, height, width, height}, ForeColor.Pixel(), std::max(1, PenWidth),
                std::max(1, PenHeight));
    return;
  }
  const double pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  QPainterPath ring;
  ring.addEllipse(QRectF(x, y, width, height));
  // The inner ellipse is added only when the pen leaves a hole. OddEvenFill then leaves the inner
  // ellipse's inside unfilled.
  if (2 * pw < width && 2 * ph < height) ring.addEllipse(QRectF(x + pw, y + ph, width - 2 * pw, height - 2 * ph));
  ring.setFillRule(Qt::OddEvenFill);
  FillPainter painter(picture_, *this, Reach(picture_, x, y, width, height));
  painter->drawPath(ring);
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight) {
  if (width <= 0 || height <= 0) return;
  if (UseOldRenderer) {
    FillAliased(picture_, x, y, RoundedBox{width, height, cornerWidth, cornerHeight}, ForeColor.Pixel(),
                std::max(1, PenWidth), std::max(1, PenHeight));
    return;
  }
  const double pw = std::max(1, PenWidth), ph = std::max(1, PenHeight);
  QPainterPath ring = RoundRectPath(QRectF(x, y, width, height), cornerWidth, cornerHeight);
  // The inner corners shrink by twice the pen, the same inset FillAliased uses.
  if (2 * pw < width && 2 * ph < height)
    ring.addPath(RoundRectPath(QRectF(x + pw, y + ph, width - 2 * pw, height - 2 * ph), cornerWidth - 2 * pw,
                               cornerHeight - 2 * ph));
  ring.setFillRule(Qt::OddEvenFill);
  FillPainter painter(picture_, *this, Reach(picture_, x, y, width, height));
  painter->drawPath(ring);
}

void Graphics::FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The rectangle is clipped by hand and written row by row as opaque pixels, so anti-aliasing
  // never applies here.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(picture_.Width(), x + width), y1 = std::min(picture_.Height(), y + height);
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t pixel = ForeColor.Pixel();
  for (int row = y0; row < y1; ++row) FillRow(picture_.RowSpan(row, x0, x1), std::size_t(x1 - x0), pixel);
}

void Graphics::FillOval(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (UseOldRenderer) {
    FillAliased(picture_, x, y, RoundedBox{width, height, width, height}, ForeColor.Pixel());
    return;
  }
  FillPainter painter(picture_, *this, Reach(picture_, x, y, width, height));
  painter->drawEllipse(QRectF(x, y, width, height));
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight) {
  if (width <= 0 || height <= 0) return;
  if (UseOldRenderer) {
    FillAliased(picture_, x, y, RoundedBox{width, height, cornerWidth, cornerHeight}, ForeColor.Pixel());
    return;
  }
  FillPainter painter(picture_, *this, Reach(picture_, x, y, width, height));
  painter->drawPath(RoundRectPath(QRectF(x, y, width, height), cornerWidth, cornerHeight));
}

void Graphics::ClearRect(int x, int y, int width, int height) {
  // FillRect paints with ForeColor, so the pen colour is swapped for white and then restored.
  const Color pen = ForeColor;
  ForeColor = Color(255, 255, 255);
  FillRect(x, y, width, height);
  ForeColor = pen;
}

Color Graphics::Pixel(int x, int y) const { return picture_.Pixel(x, y); }
void Graphics::SetPixel(int x, int y, Color c) { picture_.SetPixel(x, y, c); }

void Graphics::DrawPicture(const Picture& source, int x, int y) {
  // Both fast paths in the scaled overload require a different picture. A self-draw therefore
  // reaches the path that reads from a copied image.
  if (&source == &picture_) {  // drawn from a copy, so rows are not read after being written
    DrawPicture(source, x, y, source.Width(), source.Height(), 0, 0, source.Width(), source.Height());
    return;
  }
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(picture_.Width(), x + source.Width());
  const int y1 = std::min(picture_.Height(), y + source.Height());
  if (x0 >= x1 || y0 >= y1) return;
  // PremultiplyForDrawing fails only when the picture has a mask, so the mask dereferenced here
  // exists.
  if (!source.PremultiplyForDrawing()) {
    DrawRegionThroughMask(source, *source.ExistingMask(), x0 - x, y0 - y, x1 - x0, y1 - y0, x0, y0);
    return;
  }
  // Without a mask, Premultiplied returns the raw pixels themselves.
  const std::uint32_t* src = source.Premultiplied();
  if (source.DrawsOpaque()) {
    const std::size_t count = std::size_t(x1 - x0);
    for (int row = y0; row < y1; ++row) {
      // The source row is row - y, and its first column is x0 - x. Both are offsets from the
      // clipped destination.
      const std::uint32_t* from = src + std::size_t(row - y) * source.Width() + (x0 - x);
      std::copy(from, from + count, picture_.RowSpan(row, x0, x1));
    }
    return;
  }
  // Each row's clear ends are left alone, its opaque run copied and only the rest
  // blended: the bytes of blending the whole row, since the destination is opaque.
  const std::size_t stride = std::size_t(picture_.Width());
  // Source rows start at y0 - y, with one runs entry per row. The columns run from x0 - x to x1 -
  // x, and the destination pointer is moved to (x0, y0) by the picture's stride.
  BlendRowsOverByRuns(src + std::size_t(y0 - y) * source.Width(), std::size_t(source.Width()),
                      source.PremultipliedRuns().data() + (y0 - y), std::size_t(y1 - y0), x0 - x, x1 - x,
                      picture_.BitsWithin(x0, y0, x1, y1) + std::size_t(y0) * stride + x0, stride);
}

void Graphics::DrawPicture(const Picture& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  // Any empty size draws nothing.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // The whole source at its own size takes the direct overload, which can use the premultiplied
  // cache.
  if (dw == sw && dh == sh && sx == 0 && sy == 0 && sw == source.Width() && sh == source.Height() &&
      &source != &picture_) {
    DrawPicture(source, dx, dy);
    return;
  }
  // A one-to-one sub-rectangle is blended or copied without building the whole-picture
  // premultiplied copy.
  if (dw == sw && dh == sh && &source != &picture_) {  // one to one: no scaling, no whole-picture cache
    if (const Picture* mask = source.ExistingMask()) {
      DrawRegionThroughMask(source, *mask, sx, sy, sw, sh, dx, dy);
    } else {
      CopyPixels(source, sx, sy, sw, sh, picture_, dx, dy);
    }
    return;
  }
  // Leave out the part of the source rectangle outside the source picture, and the
  // matching part of the destination.
  const auto cut = CutToPicture(source, dx, dy, dw, dh, sx, sy, sw, sh);
  // Nothing is drawn when no part of the source rectangle lies in the source.
  if (!cut) return;

  // A picture drawn into itself is read from a copy.
  const QImage image = &source == &picture_ ? WrapPremultiplied(source).copy() : WrapPremultiplied(source);
  QImage canvas = WrapForPainting(picture_);
  QPainter painter(&canvas);
  // SmoothScaling picks smooth filtering. When false, scaling uses nearest neighbour.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, SmoothScaling);
  painter.drawImage(cut->target, image, cut->source);
}

void Graphics::DrawPictureThroughMask(const Picture& source, const Picture& mask, int dx, int dy, int dw, int dh,
                                      int sx, int sy, int sw, int sh, Picture* scratch) {
  // A mask of a different size than the source draws nothing.
  if (mask.Width() != source.Width() || mask.Height() != source.Height()) return;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  if (dw == sw && dh == sh) {
    DrawRegionThroughMask(source, mask, sx, sy, sw, sh, dx, dy);
    return;
  }
  const auto cut = CutToPicture(source, dx, dy, dw, dh, sx, sy, sw, sh);
  if (!cut) return;
  // The premultiplied pixels a masked copy would hold, made once for this draw.
  const std::size_t count = std::size_t(source.Width()) * std::size_t(source.Height());
  // The scratch picture is used only when it matches the source's size and is none of the pictures
  // this draw reads or writes. Writing into one of them would change them mid-draw.
  const bool scratchFits = scratch && scratch->Width() == source.Width() && scratch->Height() == source.Height() &&
                           scratch != &source && scratch != &mask && scratch != &picture_;
  // made stays empty when the scratch picture holds the pixels.
  PixelBuffer made(scratchFits ? 0 : count);
  std::uint32_t* premultiplied = scratchFits ? scratch->Bits() : made.data();
  PremultiplyRow(source.ConstBits(), mask.ConstBits(), premultiplied, count);
  // The QImage only wraps premultiplied, with a stride of 4 bytes per pixel. That buffer lives
  // until drawImage returns.
  const QImage image(reinterpret_cast<const uchar*>(premultiplied), source.Width(), source.Height(), source.Width() * 4,
                     QImage::Format_ARGB32_Premultiplied);
  QImage canvas = WrapForPainting(picture_);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, SmoothScaling);
  painter.drawImage(cut->target, image, cut->source);
}

void Graphics::DrawRegionThroughMask(const Picture& source, const Picture& mask, int sx, int sy, int width, int height,
                                     int dx, int dy) {
  if (mask.Width() != source.Width() || mask.Height() != source.Height()) return;
  // Clip against the source (through sx, sy) and the target (through dx, dy) at once.
  const long long left = std::max({0LL, -(long long)sx, -(long long)dx});
  const long long top = std::max({0LL, -(long long)sy, -(long long)dy});
  const long long right = std::min({(long long)width, (long long)source.Width() - sx, (long long)Width() - dx});
  const long long bottom = std::min({(long long)height, (long long)source.Height() - sy, (long long)Height() - dy});
  if (left >= right || top >= bottom) return;
  const std::size_t count = std::size_t(right - left), stride = std::size_t(Width());
  const std::size_t offset = std::size_t(sx + left);
  // out points at the first clipped target pixel and steps one stride per row.
  std::uint32_t* out = picture_.BitsWithin(int(dx + left), int(dy + top), int(dx + right), int(dy + bottom)) +
                       std::size_t(dy + top) * stride + std::size_t(dx + left);
  for (long long row = top; row < bottom; ++row, out += stride)
    BlendRowThroughMask(source.ConstScanLine(int(sy + row)) + offset, mask.ConstScanLine(int(sy + row)) + offset, out,
                        count);
}

}  // namespace tessel
