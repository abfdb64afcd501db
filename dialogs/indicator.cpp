#include "dialogs/indicator.h"

#include <array>
#include <string>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "dialogs/indicator_services.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/timer.h"
#include "platform/windows/static_text.h"
#include "tools/view/m_renderer.h"

namespace tessel {
namespace {

constexpr WindowSpec kWindow{119, 88, Window::Frame::Floating, true, "Points"};

constexpr std::array kControls{
    ControlSpec{ControlKind::Label, "UpCoords", 45, 14, 60, 10, 10, "0,0"},
    ControlSpec{ControlKind::Label, "DownCoords", 45, 36, 60, 9, 10, "0,0"},
    ControlSpec{ControlKind::Label, "StaticText1", 9, 36, 25, 12, 9, "Down"},
    ControlSpec{ControlKind::Label, "StaticText2", 21, 14, 13, 12, 9, "Up"},
    ControlSpec{ControlKind::Label, "StaticText3", 9, 56, 25, 12, 9, "Size"},
    ControlSpec{ControlKind::Label, "SizeCoords", 45, 56, 60, 9, 10, "0,0"},
};

std::string Pair(std::int64_t x, std::int64_t y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

Indicator::Indicator() : form_(*this, kControls) {
  Timer1 = std::make_shared<Timer>();
  ApplyWindowSpec(*this, kWindow);

  UpCoords = form_.Get<StaticText>("UpCoords");
  DownCoords = form_.Get<StaticText>("DownCoords");
  StaticText1 = form_.Get<StaticText>("StaticText1");
  StaticText2 = form_.Get<StaticText>("StaticText2");
  StaticText3 = form_.Get<StaticText>("StaticText3");
  SizeCoords = form_.Get<StaticText>("SizeCoords");

  Timer1->SetPeriod(kPeriod);
  Timer1->Action = [this] { Timer1_Action(); };
}

void Indicator::setmouse(bool down) { mouseIsDown = down; }

void Indicator::Event_Open() {
  // The document window it reports on is kept from here on, so the ticks and the
  // close never build a new one (at quit, the document window may close first).
  host_ = IndicatorHost();
  if (auto host = host_.lock()) host->SetIndicatorVisible(true);
  Timer1->SetEnabled(true);
  Window::Event_Open();
}

void Indicator::Event_Close() {
  if (auto host = host_.lock()) host->SetIndicatorVisible(false);
  Timer1->SetEnabled(false);
  SingleWindow::Event_Close();
}

void Indicator::Timer1_Action() {
  auto* app = App();
  auto host = host_.lock();
  if (!app || !host) return;
  const int x = host->PointerX();
  const int y = host->PointerY();
  const double m = host->GetMagnification();
  if (app->thePictures.empty()) return;
  auto view = host->Renderer();
  if (!view) return;
  // The view converts with its own origin and magnification from a point it takes
  // for its own; its offset in the window is then taken off at the window's
  // magnification.
  const mPoint p = view->GetRealPictureCoordinates(x, y);
  const std::int32_t px = ToInt32(Floor(p.x - view->Left() / m));
  const std::int32_t py = ToInt32(Floor(p.y - view->Top() / m));
  if (mouseIsDown) {
    DownCoords->SetText(Pair(px, py));
    SizeCoords->SetText(Pair(ToInt32(double(px) - lastX), ToInt32(double(py) - lastY)));
  } else {
    lastX = px;
    lastY = py;
    UpCoords->SetText(Pair(px, py));
  }
}

std::shared_ptr<IndicatorServices> IndicatorHost() {
  auto* app = App();
  return app ? std::dynamic_pointer_cast<IndicatorServices>(app->CanvasWindow()) : nullptr;
}

std::shared_ptr<class Indicator> Indicator() { return Indicator::Instance(); }

}  // namespace tessel
