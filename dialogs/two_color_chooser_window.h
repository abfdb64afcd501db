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
// shows the cell-count field, a number of cells. Picks change only the sheet's own
// rectangles; Done hands the answer back through Globals (gradientStartColor,
// gradientEndColor, gradientNumberOfCells, and shadedColorsWindowCancelled false),
// Cancel only sets shadedColorsWindowCancelled.
//
// The caller shows or hides NumberRect and StaticText3, fills the two rectangles
// with the colours to start from and shows it with ShowModalWithin.
class TwoColorChooserWindow : public SingleWindow<TwoColorChooserWindow> {
 public:
  // The numbers of cells Done takes: a set of shades needs both its ends, and a
  // set of more than the largest would only eat memory.
  static constexpr std::int32_t kMinCells = 2;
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

  void Event_Close() override;

 private:
  DialogForm form_;
  // Done closed it; any other close is a Cancel.
  bool done_ = false;
};

// The one two-colour sheet, built when none exists.
std::shared_ptr<class TwoColorChooserWindow> TwoColorChooserWindow();

}  // namespace tessel
