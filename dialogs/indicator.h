#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class IndicatorServices;
class StaticText;
class Timer;

// The floating "Points" window: every 10 ms it shows where the pointer is over the
// document window's picture, in picture pixels. Up follows the pointer while no
// press of the view is held; while one is, Down follows it and Size shows how far it
// has gone from the last Up position. Building it opens it (the document window's
// indicatorVisible is set and the timer starts); it is shown by its caller; closing
// it stops the timer, and the next one starts from "0,0".
class Indicator : public SingleWindow<Indicator> {
 public:
  static constexpr int kPeriod = 10;

  Indicator();

  bool mouseIsDown = false;
  std::int32_t lastX = 0;
  std::int32_t lastY = 0;

  std::shared_ptr<StaticText> UpCoords, DownCoords, StaticText1, StaticText2, StaticText3, SizeCoords;
  std::shared_ptr<Timer> Timer1;

  // A press in the view began (true) or ended (false).
  void setmouse(bool down);
  // One tick of the timer.
  void Timer1_Action();

  void Event_Open() override;
  void Event_Close() override;

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
  // The document window found when the window opened.
  std::weak_ptr<IndicatorServices> host_;
};

// The document window's side of the coordinate window, or empty when the document
// window does not offer it.
std::shared_ptr<IndicatorServices> IndicatorHost();

// The one coordinate window, built when none exists.
std::shared_ptr<class Indicator> Indicator();

}  // namespace tessel
