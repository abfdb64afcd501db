#include "dialogs/two_color_chooser_window.h"

#include <array>
#include <string>

#include "dialogs/dialog_results.h"
#include "platform/answers/modal.h"
#include "platform/runtime/numeric.h"
#include "platform/windows/push_button.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"

namespace tessel {
namespace {

constexpr WindowSpec kWindow{320, 180, Window::Frame::Sheet, false, "Untitled"};

constexpr std::array kControls{
    ControlSpec{ControlKind::Rect, "StartColorRect", 20, 14, 50, 25, 0, ""},
    ControlSpec{ControlKind::Rect, "EndColorRect", 20, 51, 50, 25, 0, ""},
    ControlSpec{ControlKind::Label, "StaticText1", 82, 19, 164, 20, 0, "Start Color (Click to edit)"},
    ControlSpec{ControlKind::Label, "StaticText2", 82, 56, 164, 20, 0, "End Color (Click to edit)"},
    ControlSpec{ControlKind::Field, "NumberRect", 20, 88, 50, 22, 0, "100", kRightAligned},
    ControlSpec{ControlKind::Label, "StaticText3", 82, 89, 164, 20, 0, "Number of cells"},
    ControlSpec{ControlKind::Button, "DoneBtn", 220, 140, 80, 20, 0, "Done", kDefaultButton},
    ControlSpec{ControlKind::Button, "CancelBtn", 120, 140, 80, 20, 0, "Cancel"},
};

// Opens the colour picker on a copy of the rectangle's colour; a confirmed pick
// shows in the rectangle. Nothing leaves the sheet before Done.
void PickInto(Rectangle& rect, const char* prompt) {
  Color picked = rect.FillColor();
  if (SelectColor(picked, prompt)) rect.SetFillColor(picked);
}

}  // namespace

TwoColorChooserWindow::TwoColorChooserWindow() : form_(*this, kControls) {
  ApplyWindowSpec(*this, kWindow);

  StartColorRect = form_.Get<Rectangle>("StartColorRect");
  EndColorRect = form_.Get<Rectangle>("EndColorRect");
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
  NumberRect = form_.Get<TextField>("NumberRect");
  StaticText3 = form_.Get<StaticText>("StaticText3");
  DoneBtn = form_.Get<PushButton>("DoneBtn");
  CancelBtn = form_.Get<PushButton>("CancelBtn");

  StartColorRect->SetFillColor(RGB(0, 0, 50));
  EndColorRect->SetFillColor(RGB(220, 240, 255));
  for (auto* rect : {StartColorRect.get(), EndColorRect.get()}) {
    rect->SetBorderWidth(1);
    rect->SetTopLeftColor(RGB(0, 0, 0));
    rect->SetBottomRightColor(RGB(0, 0, 0));
  }
  StartColorRect->MouseDown = [this](int x, int y) { return StartColorRect_MouseDown(x, y); };
  EndColorRect->MouseDown = [this](int x, int y) { return EndColorRect_MouseDown(x, y); };
  StartColorRect->MouseUp = [this](int x, int y) { StartColorRect_MouseUp(x, y); };
  EndColorRect->MouseUp = [this](int x, int y) { EndColorRect_MouseUp(x, y); };
  DoneBtn->Action = [this] { DoneBtn_Action(); };
  CancelBtn->Action = [this] { CancelBtn_Action(); };
}

// Taking the press brings its release to the same rectangle.
bool TwoColorChooserWindow::StartColorRect_MouseDown(int, int) { return true; }
bool TwoColorChooserWindow::EndColorRect_MouseDown(int, int) { return true; }

void TwoColorChooserWindow::StartColorRect_MouseUp(int, int) {
  PickInto(*StartColorRect, "Please select a start color...");
}

void TwoColorChooserWindow::EndColorRect_MouseUp(int, int) { PickInto(*EndColorRect, "Please select an end color..."); }

void TwoColorChooserWindow::DoneBtn_Action() {
  // Tested also while the field is hidden; it then holds its "100".
  const std::string text = NumberRect->Text();
  if (!IsNumeric(text)) {
    Beep();
    MsgBox("A number is required.");
    return;
  }
  if (StartColorRect->FillColor() == EndColorRect->FillColor()) {
    Beep();
    MsgBox("Please, choose two different colors.");
    return;
  }
  const std::int32_t cells = ReadEntry(*NumberRect);
  // A set of shades runs from one colour to the other, so it needs both ends.
  if (cells < kMinCells) {
    Beep();
    MsgBox("The number of cells must be at least " + std::to_string(kMinCells) + ".");
    return;
  }
  if (cells > kMaxCells) {
    Beep();
    MsgBox("The number of cells can be at most " + std::to_string(kMaxCells) + ".");
    return;
  }
  Globals::gradientStartColor = StartColorRect->FillColor();
  Globals::gradientEndColor = EndColorRect->FillColor();
  Globals::gradientNumberOfCells = cells;
  Globals::shadedColorsWindowCancelled = false;
  done_ = true;
  CloseWindow();
}

void TwoColorChooserWindow::Event_Close() {
  // The sheet has no close box, but the window manager can still close it: that
  // counts as Cancel.
  if (!done_) Globals::shadedColorsWindowCancelled = true;
  SingleWindow::Event_Close();
}

void TwoColorChooserWindow::CancelBtn_Action() {
  // The colours picked meanwhile go with the sheet.
  Globals::shadedColorsWindowCancelled = true;
  CloseWindow();
}

std::shared_ptr<class TwoColorChooserWindow> TwoColorChooserWindow() { return TwoColorChooserWindow::Instance(); }

}  // namespace tessel
