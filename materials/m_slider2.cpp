/*
 * Draws a horizontal slider: a rounded track with a bar that fills from the left in proportion to
 * value between minimum and maximum. Event_Open derives the bar geometry and pixelStep from the
 * size, and the other methods rely on that having run. A drag maps the pointer to value and xWidth
 * and raises Dragging on each move; ValueChanged waits for the release. SetDisplayValue maps the
 * other way, from value to xWidth.
 */
#include "materials/m_slider2.h"

#include <algorithm>

#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"

namespace tessel {

void mSlider2::Event_Open() {
  const int w = Width(), h = Height();
  barHeight = h - 4;
  barWidth = w - h;
  // The bar begins at the inner edge of the left end disc, whose radius is half the height.
  barX = ToInt32(h / 2.0);
  barY = 2;
  // The count of values, not their span, is spread over the bar. A control that
  // is not wider than it is tall has no bar to spread them over.
  pixelStep = barWidth > 0 ? (double(maximum) - double(minimum) + 1.0) / double(barWidth) : 0.0;
  CalculatexWidth();
  Canvas::Event_Open();
}

void mSlider2::Event_Paint(Graphics&) { Redraw(); }

// Taking the press is what brings the drag and release events here.
bool mSlider2::Event_MouseDown(int, int) { return true; }

void mSlider2::Event_MouseDrag(int x, int) {
  if (x < barX) {
    xWidth = 0;
    value = minimum;
  } else if (x >= barX + barWidth) {
    xWidth = std::max(barWidth, 0);
    value = maximum;
  } else {
    xWidth = x - barX;
    // With minimum 0, maximum 99 and barWidth 200, pixelStep is 0.5, so a pointer 50 pixels in
    // gives 25.
    value = ToInt32(double(minimum) + double(xWidth) * pixelStep);
  }
  PaintBar();
  if (Dragging) Dragging(value);
}

void mSlider2::Event_MouseUp(int, int) {
  if (ValueChanged) ValueChanged(value);
}

void mSlider2::SetDisplayValue(std::int32_t v) {
  value = v;
  CalculatexWidth();
  PaintBar();
}

void mSlider2::CalculatexWidth() {
  // Catching barWidth 0 here keeps the division below to controls that have a bar.
  if (value <= minimum || barWidth <= 0) {
    xWidth = 0;
  } else if (value >= maximum) {
    xWidth = barWidth;
  } else {
    // This is the drag mapping reversed: value 25 at pixelStep 0.5 gives 50 pixels.
    xWidth = std::clamp(ToInt32((double(value) - double(minimum)) / pixelStep), 0, barWidth);
  }
}

void mSlider2::Redraw() {
  Graphics& g = GetGraphics();
  const int w = Width(), h = Height();
  const int half = ToInt32(h / 2.0);
  g.ForeColor = controlBackgroundColor;
  g.FillRect(0, 0, w, h);
  // The two end discs, then the band between them over their inner halves.
  for (int left : {0, w - h}) {
    g.ForeColor = sliderBackgroundColor;
    g.FillOval(left, 0, h, h);
    g.ForeColor = sliderLineColor;
    g.DrawOval(left, 0, h, h);
  }
  g.ForeColor = sliderBackgroundColor;
  g.FillRect(half, 0, w - h, h);
  g.ForeColor = sliderLineColor;
  const int right = ToInt32(w - h / 2.0 - 1.0);
  g.DrawLine(half, 0, right, 0);
  g.DrawLine(half, h - 1, right, h - 1);
  // Drags repaint only the bar; this path also repaints the track.
  PaintBar();
}

void mSlider2::PaintBar() {
  if (barWidth <= 0 || barHeight <= 0) return;
  Graphics& g = GetGraphics();
  g.ForeColor = sliderBackColor;
  g.FillRect(barX, barY, barWidth, barHeight);
  if (xWidth > 0) {
    g.ForeColor = sliderForeColor;
    g.FillRect(barX, barY, xWidth, barHeight);
  }
}

}  // namespace tessel
