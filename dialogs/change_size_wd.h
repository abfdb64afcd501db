#pragma once

#include <memory>

#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class PushButton;
class StaticText;
class TextField;

// Edit > Change Size's sheet, on the application's current picture. A new pixel size
// makes a new picture "Untitled" from the current one's flattened image scaled to it
// (the current picture stays open as it was); the same size with another resolution
// changes the current picture's resolution and physical size in place. Entries that
// are not positive numbers beep and keep the sheet open. A new size refused for want
// of memory is told once and keeps the sheet open with the entries as typed.
class ChangeSizeWd : public SingleWindow<ChangeSizeWd> {
 public:
  ChangeSizeWd();

  std::shared_ptr<StaticText> StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText7;
  std::shared_ptr<StaticText> CurrentWidthText, CurrentHeightText, CurrentResText;
  std::shared_ptr<TextField> NewWidthText, NewHeightText, NewResText;
  std::shared_ptr<PushButton> okbtn, cancelbtn;

  void okbtn_Action();
  void cancelbtn_Action();
  void Event_Open() override;

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
};

// The one change-size sheet, built (showing the current picture's values) when none
// exists. Needs a current picture.
std::shared_ptr<class ChangeSizeWd> ChangeSizeWd();

}  // namespace tessel
