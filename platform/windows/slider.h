#pragma once

#include <functional>

#include "platform/windows/control.h"

namespace tessel {

// A standard slider, horizontal when at least as wide as high. Its Value stays
// within Minimum to Maximum. ValueChanged is raised after every change of the Value,
// by code or by the user: while the thumb is dragged with LiveScroll on, otherwise
// once it is let go. A new slider runs from 0 to 100 at 0, with steps of 1 and 20,
// and scrolls live.
class Slider : public Control {
 public:
  explicit Slider(Window& window);

  int Minimum() const;
  int Maximum() const;
  // A new minimum above the maximum raises the maximum with it, and the other way
  // round; the Value is brought into the range.
  void SetMinimum(int minimum);
  void SetMaximum(int maximum);

  int Value() const;
  void SetValue(int value);

  int LineStep() const;
  void SetLineStep(int step);
  int PageStep() const;
  void SetPageStep(int step);

  bool LiveScroll() const;
  void SetLiveScroll(bool live);

  std::function<void()> ValueChanged;
  virtual void Event_ValueChanged();

 private:
  void SizeChanged() override;
};

}  // namespace tessel
