#pragma once

#include <cstdint>
#include <functional>

#include "platform/pictures/color.h"
#include "platform/windows/canvas.h"

namespace tessel {

// A horizontal slider for whole numbers drawn as a rounded track with a flat bar
// inside, filled from the left in proportion to the value. There is no thumb: a
// press anywhere on the control and a drag set the value from the pointer's x.
// Every value and colour comes from whoever places the control; the bar's geometry
// is fixed when the control opens.
class mSlider2 : public Canvas {
 public:
  explicit mSlider2(Window& window) : Canvas(window) {}

  std::int32_t maximum = 0;
  std::int32_t minimum = 0;
  Color controlBackgroundColor;
  std::int32_t value = 0;
  Color sliderBackColor;
  Color sliderForeColor;
  Color sliderLineColor;
  Color sliderBackgroundColor;

  // Raised on every drag event, with the value the pointer gives.
  std::function<void(std::int32_t value)> Dragging;
  // Raised when the button goes up, with the value then held (also without a drag).
  std::function<void(std::int32_t value)> ValueChanged;

  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  // Shows v without raising anything; v is kept as given, even out of range.
  virtual void SetDisplayValue(std::int32_t v);

 protected:
  virtual void Redraw();
  virtual void PaintBar();
  virtual void CalculatexWidth();

  std::int32_t barWidth = 0;
  std::int32_t barHeight = 0;
  std::int32_t barX = 0;
  std::int32_t barY = 0;
  double pixelStep = 0.0;
  std::int32_t xWidth = 0;
};

}  // namespace tessel
