#pragma once

#include <memory>

#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class PushButton;
class Slider;
class StaticText;

// The sheet in which the user picks a start and an end transparency, 0 to 100, with
// two sliders. Done writes them to Globals::transparencyStart and transparencyEnd;
// Cancel (or Escape) writes nothing, so the caller tells a cancel by unchanged values.
// It opens at 0 and 100; the document window sets the sliders to the levels in
// force before showing it.
class GradientTranspWd : public SingleWindow<GradientTranspWd> {
 public:
  GradientTranspWd();

  std::shared_ptr<Slider> StartSlider, EndSlider;
  std::shared_ptr<StaticText> StaticText1, StaticText2, StaticText3, StartBox, EndBox;
  std::shared_ptr<PushButton> DoneBtn, CancelBtn;

  void StartSlider_ValueChanged();
  void EndSlider_ValueChanged();
  void DoneBtn_Action();
  void CancelBtn_Action();

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
};

// The one gradient transparency sheet, built when none exists.
std::shared_ptr<class GradientTranspWd> GradientTranspWd();

}  // namespace tessel
