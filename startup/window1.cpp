#include "startup/window1.h"

#include <array>

#include "app/bundle_pictures.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/screen.h"
#include "startup/menu_bar1.h"

namespace tessel {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 140;

std::shared_ptr<class Window1>& Instance() {
  static std::shared_ptr<class Window1> instance;
  return instance;
}

constexpr WindowSpec kWindow{kWidth, kHeight, Window::Frame::Document, true, "Untitled"};

// Top to bottom the window reads: "Tessel 6", "Initializing...", "Please wait",
// the credit line. Rows in creation (and tab) order; text size 0 takes the system
// font's own size.
constexpr std::array kLabels{
    ControlSpec{ControlKind::Label, "StaticText1", 107, 14, 79, 38, 20, "Tessel 6"},
    ControlSpec{ControlKind::Label, "StartUpText", 20, 100, 260, 20, 9, "Painting with colours, textures and shapes",
                kCentred},
    ControlSpec{ControlKind::Label, "InitTextBox", 38, 54, 224, 20, 0, "Initializing...", kCentred},
    ControlSpec{ControlKind::Label, "StaticText2", 117, 79, 58, 20, 10, "Please wait"},
};

}  // namespace

Window1::Window1() : form_(Settled(*this), kLabels) {
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StartUpText = form_.Get<StaticText>("StartUpText");
  InitTextBox = form_.Get<StaticText>("InitTextBox");
  StaticText2 = form_.Get<StaticText>("StaticText2");
}

Window& Window1::Settled(class Window1& w) {
  w.backdrop_ = Bundle::Nubes();
  ApplyWindowSpec(w, kWindow);
  w.SetMenuBar(MenuBar1());
  // Centred on the screen.
  const PixelRect screen = MainScreenAvailableArea();
  w.SetBounds(screen.left + (screen.width - kWidth) / 2, screen.top + (screen.height - kHeight) / 2, kWidth, kHeight);
  w.ClearBackColor();
  return w;
}

void Window1::Event_Paint(Graphics& g) {
  // From the top-left corner, as a backdrop: the picture is larger than the window.
  if (backdrop_)
    g.DrawPicture(*backdrop_, 0, 0);
  else
    Window::Event_Paint(g);
}

void Window1::Event_Close() {
  closedByUser_ = true;
  Window::Event_Close();
}

std::shared_ptr<class Window1> Window1() {
  auto& instance = Instance();
  if (!instance || instance->ClosedByUser()) instance = std::make_shared<class Window1>();
  return instance;
}

void ReleaseWindow1() { Instance().reset(); }

}  // namespace tessel
