#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"
#include "platform/windows/check_box.h"
#include "platform/windows/text_field.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// The brush's random switches: shape, rotation, size, position and colour, each a
// check box with its range fields. The window keeps the ranges it has accepted; a
// range the user is still typing, or one out of bounds, leaves the last good one in
// force. The position jitter itself is done by the brush and smear engines.

namespace tessel {

namespace {

using Range = std::pair<std::int32_t, std::int32_t>;

// A field's number, when its whole text reads as one.
std::optional<std::int32_t> FieldValue(const TextField& field) {
  const std::string text = field.Text();
  if (!IsNumeric(text)) return std::nullopt;
  return ToInt32(Val(text));
}

// A start and end pair of fields; only when both read as numbers.
std::optional<Range> FieldRange(const std::vector<std::shared_ptr<TextField>>& fields) {
  if (fields.size() < 2) return std::nullopt;
  const auto start = FieldValue(*fields[0]);
  const auto end = FieldValue(*fields[1]);
  if (!start || !end) return std::nullopt;
  return Range{*start, *end};
}

// While its switch is on, a range whose two fields read as numbers goes to the
// window's setter, which checks it.
void TakeRange(class CanvasWindow& w, bool on, const std::vector<std::shared_ptr<TextField>>& fields,
               void (CanvasWindow::*set)(std::int32_t, std::int32_t)) {
  if (!on) return;
  if (auto r = FieldRange(fields)) (w.*set)(r->first, r->second);
}

// An index range into a strip's list: ascending and within the list as it is now.
bool IndexRangeFits(mMaterialControl& strip, std::int32_t start, std::int32_t end) {
  // A strip not given its list yet has no items to range over.
  if (!strip.GetList()) return false;
  const std::int32_t last = strip.GetUbound();
  return start >= 0 && end >= 0 && start < end && start <= last && end <= last;
}

// Sizes in percent, 1 to 500, the start below the end; a size range never wraps.
bool IsSizeRange(std::int32_t start, std::int32_t end) {
  return start >= 1 && start <= 500 && end >= 1 && end <= 500 && start < end;
}

// An angle from start to end in degrees, both included; a range whose start lies
// above its end runs on past 359 to 0, so 300 to 60 covers 121 angles.
std::int32_t RandomAngle(std::int32_t start, std::int32_t end) {
  if (end >= start) return RandomInRange(start, end);
  std::int32_t a = RandomInRange(start - 360, end);
  if (a < 0) a += 360;
  return a;
}

}  // namespace

void CanvasWindow::CheckBox1_Action() {
  randomRotation = CheckBox1->Value();
  TakeRange(*this, randomRotation, RndRotation, &CanvasWindow::SetRandomRotation);
}

void CanvasWindow::RndRotation_TextChange() {
  TakeRange(*this, randomRotation, RndRotation, &CanvasWindow::SetRandomRotation);
}

void CanvasWindow::CheckBox2_Action() {
  randomSize = CheckBox2->Value();
  if (!randomSize) return;
  const auto fields = FieldRange(RndSize);
  if (fields) SetRandomSize(fields->first, fields->second);
  // With no range accepted, now or before, every dab would be drawn at 0 percent:
  // the switch is refused. A refused range has beeped already; a field that holds
  // no number is ignored without a beep, as everywhere.
  if (!IsSizeRange(rndSizeStart, rndSizeEnd)) {
    randomSize = false;
    CheckBox2->SetValue(false);
  }
}

void CanvasWindow::RndSize_TextChange() { TakeRange(*this, randomSize, RndSize, &CanvasWindow::SetRandomSize); }

void CanvasWindow::CheckBox3_Action() {
  randomPosition = CheckBox3->Value();
  if (randomPosition) {
    if (auto n = FieldValue(*RndPosition)) SetRandomPosition(true, *n);
    return;
  }
  // Off whatever the field holds; each engine keeps the range it last accepted.
  ForEachEngine<kStrokeEngines>([](auto& e) { e.SetRandomPosition(false, e.RandomPixels()); });
}

// The three key handlers run before the key reaches the field, so they act on the
// text as it stood before it; the key itself always goes through.
bool CanvasWindow::RndPosition_KeyDown(const std::string&) {
  if (auto n = FieldValue(*RndPosition)) SetRandomPosition(randomPosition, *n);
  return false;
}

void CanvasWindow::CheckBox4_Action() {
  randomColors = CheckBox4->Value();
  TakeRange(*this, randomColors, RndColor, &CanvasWindow::SetRandomColor);
}

bool CanvasWindow::RndColor_KeyDown(const std::string&) {
  TakeRange(*this, randomColors, RndColor, &CanvasWindow::SetRandomColor);
  return false;
}

void CanvasWindow::CheckBox5_Action() {
  randomShape = CheckBox5->Value();
  TakeRange(*this, randomShape, RndShape, &CanvasWindow::SetRandomShape);
}

bool CanvasWindow::RndShape_KeyDown(const std::string&) {
  TakeRange(*this, randomShape, RndShape, &CanvasWindow::SetRandomShape);
  return false;
}

void CanvasWindow::SetRandomRotation(std::int32_t start, std::int32_t end) {
  if (start < 0 || start > 359 || end < 0 || end > 359 || start == end) {
    Beep();
    return;
  }
  rndRotationStart = start;
  rndRotationEnd = end;
}

void CanvasWindow::SetRandomSize(std::int32_t start, std::int32_t end) {
  if (!IsSizeRange(start, end)) {
    Beep();
    return;
  }
  rndSizeStart = start;
  rndSizeEnd = end;
}

void CanvasWindow::SetRandomPosition(bool on, std::int32_t pixels) {
  if (pixels < 2 || pixels > 999) return;
  ForEachEngine<kStrokeEngines>([on, pixels](auto& e) { e.SetRandomPosition(on, pixels); });
}

void CanvasWindow::SetRandomColor(std::int32_t start, std::int32_t end) {
  if (!IndexRangeFits(*ColorControl, start, end)) return;
  rndColorStart = start;
  rndColorEnd = end;
}

void CanvasWindow::SetRandomShape(std::int32_t start, std::int32_t end) {
  if (!IndexRangeFits(*ShapeControl, start, end)) return;
  rndShapeStart = start;
  rndShapeEnd = end;
}

void CanvasWindow::RandomizeBrushShape() {
  // The strip's item handler takes the new shape and resets size, rotation and
  // flips, so the rotation and size drawn next apply to that shape.
  if (randomShape) ShapeControl->SetCurrent(RandomInRange(rndShapeStart, rndShapeEnd));
  if (randomRotation) ShapeRotationChanged(RandomAngle(rndRotationStart, rndRotationEnd));
  if (randomSize) ShapeSizeChanged(RandomInRange(rndSizeStart, rndSizeEnd));
  if (randomColors) ColorControl->SetCurrent(RandomInRange(rndColorStart, rndColorEnd));
}

}  // namespace tessel
