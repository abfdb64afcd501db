/*
 * Runs the new-picture dialog. Its fields are filled from the application's last picture values
 * when it opens, every edit rechecks whether OK may be pressed, and OK or Cancel report to the
 * application before closing. The chosen width, height and resolution stay in the window after it
 * closes and are read through the NewPictureWindowServices accessors.
 */
#include "dialogs/new_picture_window.h"

#include "app/app.h"
#include "document/files/document_file.h"
#include "platform/runtime/numeric.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/popup_menu.h"
#include "platform/windows/push_button.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"

namespace tessel {
namespace {

constexpr WindowSpec kWindow{280, 146, Window::Frame::Document, true, "Untitled"};

// OK starts disabled and is the default button; Event_Open enables it once the filled entries pass
// CheckEntries.
constexpr std::array kControls{
    ControlSpec{ControlKind::Field, "campo(0)", 99, 45, 80, 22, 12, ""},
    ControlSpec{ControlKind::Field, "campo(1)", 99, 77, 80, 22, 12, ""},
    ControlSpec{ControlKind::Field, "campo(2)", 99, 111, 50, 19, 10, "72", kRightAligned},
    ControlSpec{ControlKind::Label, "StaticText1", 19, 11, 104, 20, 18, "New Picture"},
    ControlSpec{ControlKind::Label, "StaticText2", 20, 45, 39, 20, 12, "Width"},
    ControlSpec{ControlKind::Label, "StaticText3", 20, 78, 39, 20, 12, "Height"},
    ControlSpec{ControlKind::Button, "OKBtn", 193, 110, 71, 20, 12, "OK", kDefaultButton | kDisabled},
    ControlSpec{ControlKind::Button, "CancelBtn", 193, 78, 71, 20, 12, "Cancel"},
    ControlSpec{ControlKind::Popup, "UnitsMenu", 193, 48, 67, 20, 10, "pixels\ninches\ncm"},
    ControlSpec{ControlKind::Label, "StaticText4", 20, 112, 60, 20, 12, "Resolution"},
    ControlSpec{ControlKind::Label, "StaticText5", 161, 110, 20, 20, 10, "dpi"},
};

// The P key of the original keyboard.
constexpr int kCancelKeyCode = 0x23;

}  // namespace

NewPictureWindow::NewPictureWindow() : form_(*this, kControls) {
  ApplyWindowSpec(*this, kWindow);

  // Each field's handlers capture its index, and the fields are found by the names "campo(0)" to
  // "campo(2)" that the table gives them.
  for (int i = 0; i < 3; ++i) {
    campo[i] = form_.Get<TextField>("campo(" + std::to_string(i) + ")");
    campo[i]->TextChange = [this, i] { campo_TextChange(i); };
    campo[i]->KeyDown = [this, i](const std::string& key) { return campo_KeyDown(i, key); };
  }
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
  StaticText3 = form_.Get<StaticText>("StaticText3");
  StaticText4 = form_.Get<StaticText>("StaticText4");
  StaticText5 = form_.Get<StaticText>("StaticText5");
  OKBtn = form_.Get<PushButton>("OKBtn");
  CancelBtn = form_.Get<PushButton>("CancelBtn");
  UnitsMenu = form_.Get<PopupMenu>("UnitsMenu");

  StaticText1->SetTextColor(RGB(93, 93, 93));
  // Selecting the first row makes theUnit start as "pixels".
  UnitsMenu->SetListIndex(0);
  theUnit = UnitsMenu->Text();
  OKBtn->Action = [this] { OKBtn_Action(); };
  CancelBtn->Action = [this] { CancelBtn_Action(); };
  UnitsMenu->Change = [this] { UnitsMenu_Change(); };
}

void NewPictureWindow::Event_Open() {
  if (auto* app = App()) {
    campo[0]->SetText(std::to_string(app->lastPictureWidth));
    campo[1]->SetText(std::to_string(app->lastPictureHeight));
    campo[2]->SetText(std::to_string(app->lastPictureResolution));
  }
  // The whole width entry is selected so that typing replaces it.
  campo[0]->Select(0, static_cast<int>(campo[0]->Text().size()));
  // The check runs here because the entries were just filled in code; a width of 0 from the
  // application leaves OK disabled.
  CheckEntries();
  Window::Event_Open();
}

void NewPictureWindow::CheckEntries() {
  // A resolution that reads 0 (empty, or no number) becomes 72 on OK; one outside
  // what a document file holds (negative, or over 32767) is refused like a bad size.
  const std::int32_t resolution = ReadEntry(*campo[2]);
  OKBtn->SetEnabled(ReadEntry(*campo[0]) >= 1 && ReadEntry(*campo[1]) >= 1 &&
                    (resolution == 0 || Files::ResolutionStorable(resolution)));
}

void NewPictureWindow::campo_TextChange(int) { CheckEntries(); }

bool NewPictureWindow::campo_KeyDown(int, const std::string&) { return false; }

void NewPictureWindow::UnitsMenu_Change() { theUnit = UnitsMenu->Text(); }

void NewPictureWindow::OKBtn_Action() {
  // A key that cancelled may still press the default button on its way.
  if (Closed()) return;
  // The chosen values are stored before the application is called, so the accessors already return
  // them during that call; for example, entries 640, 480 and an empty resolution give 640, 480 and
  // 72.
  chosenWidth_ = ReadEntry(*campo[0]);
  chosenHeight_ = ReadEntry(*campo[1]);
  theUnit = UnitsMenu->Text();
  chosenResolution_ = ReadEntry(*campo[2]);
  if (chosenResolution_ == 0) chosenResolution_ = 72;
  if (auto* app = App()) {
    app->GetNewPictureValues();
    app->SetLastPictureOk(true);
  }
  // Closing marks the window Closed, so any later press of OK or Cancel returns at once.
  CloseWindow();
}

void NewPictureWindow::CancelBtn_Action() {
  if (Closed()) return;
  if (auto* app = App()) app->SetLastPictureOk(false);
  CloseWindow();
}

bool NewPictureWindow::Event_KeyDown(const std::string& key) {
  // Pushing Cancel closes the window before the key is passed on to Window's handler.
  if (Keyboard::AsyncKeyDown(kCancelKeyCode)) CancelBtn->Push();
  Window::Event_KeyDown(key);
  return false;
}

void NewPictureWindow::ShowModalWithin(const std::shared_ptr<Window>& parent) {
  // Without a parent, the dialog is shown modal on its own.
  if (parent)
    Window::ShowModalWithin(*parent);
  else
    ShowModal();
}

std::shared_ptr<class NewPictureWindow> NewPictureWindow() { return NewPictureWindow::Instance(); }

}  // namespace tessel
