/*
 * Wraps a QSlider: each property reads or writes the widget directly, and each getter gives 0 or
 * false when there is no widget. Qt's valueChanged signal, sent for changes by the user and by
 * code alike, reaches Event_ValueChanged, which calls ValueChanged when set. The orientation
 * follows the control's shape through SizeChanged.
 */
#include "platform/windows/slider.h"

#include <QSlider>

#include "platform/internal/control_impl.h"

namespace tessel {
namespace {

QSlider* SliderOf(const Control& control) { return static_cast<QSlider*>(control.Impl().Widget()); }

}  // namespace

Slider::Slider(Window& window) : Control(window, std::make_unique<ControlImpl>(QtOwned<QSlider>::Make())) {
  QSlider* slider = SliderOf(*this);
  slider->setRange(0, 100);
  slider->setSingleStep(1);
  slider->setPageStep(20);
  slider->setFocusPolicy(Qt::TabFocus);
  // Connected after the defaults are set, so setting them raises no ValueChanged.
  QObject::connect(slider, &QSlider::valueChanged, slider, [this] { Event_ValueChanged(); });
  SizeChanged();
}

int Slider::Minimum() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr ? slider->minimum() : 0;
}
int Slider::Maximum() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr ? slider->maximum() : 0;
}
void Slider::SetMinimum(int minimum) {
  // Qt moves the maximum and the value to keep the range; a value moved this way raises
  // ValueChanged through the signal.
  if (QSlider* slider = SliderOf(*this)) slider->setMinimum(minimum);
}
void Slider::SetMaximum(int maximum) {
  if (QSlider* slider = SliderOf(*this)) slider->setMaximum(maximum);
}

int Slider::Value() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr ? slider->value() : 0;
}
void Slider::SetValue(int value) {
  // Qt clamps the value into the range and signals only an actual change, so setting the current
  // value raises nothing.
  if (QSlider* slider = SliderOf(*this)) slider->setValue(value);
}

int Slider::LineStep() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr ? slider->singleStep() : 0;
}
void Slider::SetLineStep(int step) {
  if (QSlider* slider = SliderOf(*this)) slider->setSingleStep(step);
}
int Slider::PageStep() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr ? slider->pageStep() : 0;
}
void Slider::SetPageStep(int step) {
  if (QSlider* slider = SliderOf(*this)) slider->setPageStep(step);
}

bool Slider::LiveScroll() const {
  const QSlider* slider = SliderOf(*this);
  return slider != nullptr && slider->hasTracking();
}
void Slider::SetLiveScroll(bool live) {
  if (QSlider* slider = SliderOf(*this)) slider->setTracking(live);
}

void Slider::SizeChanged() {
  // A square slider, such as 50 by 50, is horizontal.
  if (QSlider* slider = SliderOf(*this)) slider->setOrientation(Width() >= Height() ? Qt::Horizontal : Qt::Vertical);
}

void Slider::Event_ValueChanged() {
  if (ValueChanged) ValueChanged();
}

}  // namespace tessel
