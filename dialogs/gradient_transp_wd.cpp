/*
 * Builds the transparency sheet from a table and keeps its two value boxes in step with the
 * sliders. Done reads the boxes back into the shared transparency globals and closes; Cancel only
 * closes. Closing lets the single instance go, so the next GradientTranspWd() starts again from 0
 * and 100.
 */
#include "dialogs/gradient_transp_wd.h"

#include <array>
#include <string>

#include "dialogs/dialog_results.h"
#include "platform/runtime/numeric.h"
#include "platform/windows/push_button.h"
#include "platform/windows/slider.h"
#include "platform/windows/static_text.h"

namespace tessel {
namespace {

constexpr WindowSpec kWindow{320, 180, Window::Frame::Sheet, false, "Untitled"};

// Only Cancel carries a flag, so Escape presses it; Done is not the default button, so Return does
// not press it.
constexpr std::array kControls{
    ControlSpec{ControlKind::Slider, "StartSlider", 20, 44, 100, 22, 0, ""},
    ControlSpec{ControlKind::Slider, "EndSlider", 20, 76, 100, 22, 0, ""},
    ControlSpec{ControlKind::Label, "StaticText1", 200, 14, 100, 20, 0, "Transparency"},
    ControlSpec{ControlKind::Label, "StaticText2", 200, 42, 100, 20, 0, "Start"},
    ControlSpec{ControlKind::Label, "StaticText3", 200, 73, 100, 20, 0, "End"},
    ControlSpec{ControlKind::Label, "StartBox", 132, 42, 40, 20, 0, "0"},
    ControlSpec{ControlKind::Label, "EndBox", 132, 73, 40, 20, 0, "100"},
    ControlSpec{ControlKind::Button, "DoneBtn", 220, 140, 80, 20, 0, "Done"},
    ControlSpec{ControlKind::Button, "CancelBtn", 120, 140, 80, 20, 0, "Cancel", kCancelButton},
};

}  // namespace

GradientTranspWd::GradientTranspWd() : form_(*this, kControls) {
  ApplyWindowSpec(*this, kWindow);

  StartSlider = form_.Get<Slider>("StartSlider");
  EndSlider = form_.Get<Slider>("EndSlider");
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
  StaticText3 = form_.Get<StaticText>("StaticText3");
  StartBox = form_.Get<StaticText>("StartBox");
  EndBox = form_.Get<StaticText>("EndBox");
  DoneBtn = form_.Get<PushButton>("DoneBtn");
  CancelBtn = form_.Get<PushButton>("CancelBtn");

  // The start slider takes values[0] and the end slider values[1], matching the boxes' "0" and
  // "100" in the table.
  const int values[] = {0, 100};
  int i = 0;
  for (auto* slider : {StartSlider.get(), EndSlider.get()}) {
    slider->SetMinimum(0);
    slider->SetMaximum(100);
    slider->SetValue(values[i++]);
    slider->SetLineStep(1);
    // Range 0 to 100, with arrow steps of 1 and page steps of 20; live scroll lets the boxes
    // change while a slider is dragged.
    slider->SetPageStep(20);
    slider->SetLiveScroll(true);
  }
  StartSlider->ValueChanged = [this] { StartSlider_ValueChanged(); };
  EndSlider->ValueChanged = [this] { EndSlider_ValueChanged(); };
  DoneBtn->Action = [this] { DoneBtn_Action(); };
  CancelBtn->Action = [this] { CancelBtn_Action(); };
}

void GradientTranspWd::StartSlider_ValueChanged() { StartBox->SetText(std::to_string(StartSlider->Value())); }
void GradientTranspWd::EndSlider_ValueChanged() { EndBox->SetText(std::to_string(EndSlider->Value())); }

void GradientTranspWd::DoneBtn_Action() {
  // The boxes show the sliders' values; a start above the end is kept as chosen.
  Globals::transparencyStart = ToInt32(Val(StartBox->Text()));
  Globals::transparencyEnd = ToInt32(Val(EndBox->Text()));
  // The globals are written before the close, since closing may drop the last hold on this window.
  CloseWindow();
}

void GradientTranspWd::CancelBtn_Action() { CloseWindow(); }

std::shared_ptr<class GradientTranspWd> GradientTranspWd() { return GradientTranspWd::Instance(); }

}  // namespace tessel
