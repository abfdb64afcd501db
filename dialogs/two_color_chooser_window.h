#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class PushButton;
class Rectangle;
class StaticText;
class TextField;

// The sheet in which the user picks a start and an end colour and, when the caller
// shows the cell-count field, a number of cells. It hands its answer back through
// Globals: a confirmed colour pick goes straight into gradientStartColor or
// gradientEndColor, Done writes gradientNumberOfCells, and shadedColorsWindowCancelled
// tells how it was closed.
//
// The caller shows or hides NumberRect and StaticText3, fills the two rectangles
// from the Globals colours and shows it with ShowModalWithin.
class TwoColorChooserWindow : public SingleWindow<TwoColorChooserWindow> {
 public:
  // The largest number of cells Done takes; a set of more would only eat memory.
  static constexpr std::int32_t kMaxCells = 10000;

  TwoColorChooserWindow();

  std::shared_ptr<Rectangle> StartColorRect, EndColorRect;
  std::shared_ptr<StaticText> StaticText1, StaticText2, StaticText3;
  std::shared_ptr<TextField> NumberRect;
  std::shared_ptr<PushButton> DoneBtn, CancelBtn;

  bool StartColorRect_MouseDown(int x, int y);
  bool EndColorRect_MouseDown(int x, int y);
  void StartColorRect_MouseUp(int x, int y);
  void EndColorRect_MouseUp(int x, int y);
  void DoneBtn_Action();
  void CancelBtn_Action();

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
};

// The one two-colour sheet, built when none exists.
std::shared_ptr<class TwoColorChooserWindow> TwoColorChooserWindow();

}  // namespace tessel
