#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/new_picture_window_services.h"
#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class PopupMenu;
class PushButton;
class StaticText;
class TextField;

// File > New's dialog: the width, height and resolution of a new picture, proposed
// from the application's last picture values. OK stores the entries (a resolution of
// 0 becomes 72) through App::GetNewPictureValues and App::SetLastPictureOk(true);
// Cancel calls SetLastPictureOk(false); the close box calls neither. OK is enabled
// only while the width and the height read as at least 1. The units menu is noted
// and converts nothing: the sizes are always pixels.
class NewPictureWindow : public SingleWindow<NewPictureWindow>, public NewPictureWindowServices {
 public:
  NewPictureWindow();

  std::string theUnit;

  // campo[0] width, [1] height, [2] resolution.
  std::array<std::shared_ptr<TextField>, 3> campo;
  std::shared_ptr<StaticText> StaticText1, StaticText2, StaticText3, StaticText4, StaticText5;
  std::shared_ptr<PushButton> OKBtn, CancelBtn;
  std::shared_ptr<PopupMenu> UnitsMenu;

  void campo_TextChange(int index);
  bool campo_KeyDown(int index, const std::string& key);
  void OKBtn_Action();
  void CancelBtn_Action();
  void UnitsMenu_Change();
  void CheckEntries();

  void Event_Open() override;
  // Holding P while a key reaches the window cancels; the key always goes on.
  bool Event_KeyDown(const std::string& key) override;

  using Window::ShowModalWithin;
  void ShowModalWithin(const std::shared_ptr<Window>& parent) override;
  std::int32_t chosenWidth() const override { return chosenWidth_; }
  std::int32_t chosenHeight() const override { return chosenHeight_; }
  std::int32_t chosenResolution() const override { return chosenResolution_; }

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
  std::int32_t chosenWidth_ = 0;
  std::int32_t chosenHeight_ = 0;
  std::int32_t chosenResolution_ = 0;
};

// The one new-picture dialog, built (its entries filled from the application) when
// none exists.
std::shared_ptr<class NewPictureWindow> NewPictureWindow();

}  // namespace tessel
