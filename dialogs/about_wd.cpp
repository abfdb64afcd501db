/*
 * Shows the About panel as a single sheet window, 440 by 300, built from a control list: the form
 * makes the two labels from kControls and the constructor fetches them by name. Opening the panel
 * shows it, painting stretches the backdrop over it, and a click closes it.
 */
#include "dialogs/about_wd.h"

#include <array>

#include "app/bundle_pictures.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/static_text.h"

namespace tessel {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 300;

constexpr WindowSpec kWindow{kWidth, kHeight, Window::Frame::Sheet, false, "Untitled"};

constexpr std::array kControls{
    ControlSpec{ControlKind::Label, "StaticText1", 210, 160, 222, 49, 36, "Tessel 6"},
    ControlSpec{ControlKind::Label, "StaticText2", 222, 203, 165, 20, 9, "Painting with textures and shapes."},
};

}  // namespace

AboutWd::AboutWd() : form_(*this, kControls) {
  ApplyWindowSpec(*this, kWindow);

  // These names must match the ones in kControls.
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
}

void AboutWd::Event_Open() {
  Window::Event_Open();
  Show();
}

// When the bundle gives no backdrop picture, nothing is painted.
void AboutWd::Event_Paint(Graphics& g) {
  // Stretched to the window whatever its own proportions.
  if (auto picture = Bundle::Nubes())
    g.DrawPicture(*picture, 0, 0, Width(), Height(), 0, 0, picture->Width(), picture->Height());
}

// Taking the press brings its release here, which closes the panel.
bool AboutWd::Event_MouseDown(int, int) { return true; }
void AboutWd::Event_MouseUp(int, int) { CloseWindow(); }

std::shared_ptr<class AboutWd> AboutWd() { return AboutWd::Instance(); }

}  // namespace tessel
