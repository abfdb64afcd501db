#include "dialogs/change_size_wd.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/app.h"
#include "document/files/document_file.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/windows/push_button.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"

namespace tessel {
namespace {

constexpr WindowSpec kWindow{254, 220, Window::Frame::Sheet, false, "Change Document Size"};

constexpr std::array kControls{
    ControlSpec{ControlKind::Label, "StaticText1", 20, 14, 100, 20, 12, "Current Width:"},
    ControlSpec{ControlKind::Label, "StaticText2", 20, 42, 100, 20, 12, "Current Height:"},
    ControlSpec{ControlKind::Label, "StaticText3", 22, 92, 100, 20, 12, "New Width:"},
    ControlSpec{ControlKind::Label, "StaticText4", 22, 120, 100, 20, 12, "New Height:"},
    ControlSpec{ControlKind::Label, "CurrentWidthText", 146, 14, 60, 20, 12, ""},
    ControlSpec{ControlKind::Label, "CurrentHeightText", 146, 42, 60, 20, 12, ""},
    ControlSpec{ControlKind::Field, "NewWidthText", 134, 91, 80, 22, 12, ""},
    ControlSpec{ControlKind::Field, "NewHeightText", 134, 119, 80, 22, 12, ""},
    ControlSpec{ControlKind::Button, "okbtn", 145, 179, 69, 20, 12, "OK", kDefaultButton},
    ControlSpec{ControlKind::Button, "cancelbtn", 53, 179, 69, 20, 12, "Cancel"},
    ControlSpec{ControlKind::Label, "StaticText5", 20, 67, 115, 20, 12, "Current Resolution:"},
    ControlSpec{ControlKind::Label, "CurrentResText", 146, 67, 82, 20, 12, ""},
    ControlSpec{ControlKind::Field, "NewResText", 134, 146, 80, 22, 10, "72"},
    ControlSpec{ControlKind::Label, "StaticText7", 22, 147, 100, 20, 12, "New Resolution:"},
};

// The new resolution and the physical size in inches that follows from it.
void SetResolution(TesselPicture& document, std::int32_t w, std::int32_t h, std::int32_t r) {
  document.setresolution(r);
  document.horizontalSize = static_cast<double>(w) / r;
  document.verticalSize = static_cast<double>(h) / r;
}

}  // namespace

ChangeSizeWd::ChangeSizeWd() : form_(*this, kControls) {
  ApplyWindowSpec(*this, kWindow);

  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
  StaticText3 = form_.Get<StaticText>("StaticText3");
  StaticText4 = form_.Get<StaticText>("StaticText4");
  StaticText5 = form_.Get<StaticText>("StaticText5");
  StaticText7 = form_.Get<StaticText>("StaticText7");
  CurrentWidthText = form_.Get<StaticText>("CurrentWidthText");
  CurrentHeightText = form_.Get<StaticText>("CurrentHeightText");
  CurrentResText = form_.Get<StaticText>("CurrentResText");
  NewWidthText = form_.Get<TextField>("NewWidthText");
  NewHeightText = form_.Get<TextField>("NewHeightText");
  NewResText = form_.Get<TextField>("NewResText");
  okbtn = form_.Get<PushButton>("okbtn");
  cancelbtn = form_.Get<PushButton>("cancelbtn");

  okbtn->Action = [this] { okbtn_Action(); };
  cancelbtn->Action = [this] { cancelbtn_Action(); };
}

void ChangeSizeWd::Event_Open() {
  auto* app = App();
  if (auto document = app ? app->CurrentPicture() : nullptr) {
    CurrentWidthText->SetText(std::to_string(document->getwidth()));
    CurrentHeightText->SetText(std::to_string(document->getheight()));
    CurrentResText->SetText(std::to_string(document->getresolution()));
  }
  Window::Event_Open();
}

void ChangeSizeWd::okbtn_Action() {
  auto* app = App();
  auto document = app ? app->CurrentPicture() : nullptr;
  if (!document || Closed()) return;
  for (const auto* field : {NewWidthText.get(), NewHeightText.get(), NewResText.get()}) {
    if (!IsNumeric(field->Text())) {
      Beep();
      return;
    }
  }
  const std::int32_t w = ReadEntry(*NewWidthText);
  const std::int32_t h = ReadEntry(*NewHeightText);
  const std::int32_t r = ReadEntry(*NewResText);
  // A resolution outside what a document file holds is refused like a bad size.
  if (w < 1 || h < 1 || !Files::ResolutionStorable(r)) {
    Beep();
    return;
  }
  if (w != document->getwidth() || h != document->getheight()) {
    // Checked before anything is flattened or scaled: a size beyond the pixel
    // limit is told, not attempted. Without the memory for the pictures, the new
    // document or the window's taking it in, the change is refused and told once,
    // and the sheet stays with the entries as typed, to try a smaller size: a
    // picture refused ends the work at its boundary (want_of_memory.h), a document
    // refused has been told by its maker.
    if (!Picture::SizeAllowed(w, h)) {
      MsgBox("A picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be made.");
    } else {
      auto scaled = MadeOrRefused(Picture::New(w, h));
      auto source = MadeOrRefused(document->GetPicture());
      scaled->GetGraphics().DrawPicture(*source, 0, 0, w, h, 0, 0, source->Width(), source->Height());
      auto made = Files::MakeATesselPictureFromAPicture(*scaled);
      if (!made) return;
      SetResolution(*made, w, h, r);
      app->AppendNewPicture(made);
    }
  } else if (r != document->getresolution()) {
    SetResolution(*document, w, h, r);
    // The document file holds the resolution, so the change is work to be saved.
    document->setmodified(true);
  }
  CloseWindow();
}

void ChangeSizeWd::cancelbtn_Action() { CloseWindow(); }

std::shared_ptr<class ChangeSizeWd> ChangeSizeWd() { return ChangeSizeWd::Instance(); }

}  // namespace tessel
