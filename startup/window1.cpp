#include "startup/window1.h"

#include "app/bundle_pictures.h"
#include "platform/color.h"
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "startup/menu_bar1.h"

namespace tessel {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 140;

std::shared_ptr<class Window1>& Instance() {
  static std::shared_ptr<class Window1> instance;
  return instance;
}

struct LabelLayout {
  std::shared_ptr<StaticText> Window1::*member;
  int left, top, width, height;
  const char* text;
  int size;  // points; 0 takes the system font's own size
  StaticText::Align align;
};

// Top to bottom the window reads: "Tessel 6", "Initializing...", "Please wait",
// the credit line. Rows in creation (and tab) order.
constexpr LabelLayout kLabels[] = {
    {&Window1::StaticText1, 107, 14, 79, 38, "Tessel 6", 20, StaticText::Align::Left},
    {&Window1::StartUpText, 20, 100, 260, 20, "Painting with colours, textures and shapes", 9,
     StaticText::Align::Center},
    {&Window1::InitTextBox, 38, 54, 224, 20, "Initializing...", 0, StaticText::Align::Center},
    {&Window1::StaticText2, 117, 79, 58, 20, "Please wait", 10, StaticText::Align::Left},
};

}  // namespace

Window1::Window1() {
  Layout();
  CreateControls();
}

void Window1::Layout() {
  backdrop_ = Bundle::Nubes();
  SetMenuBar(MenuBar1());
  SetTitle("Untitled");
  const PixelRect screen = MainScreenAvailableArea();
  SetBounds(screen.left + (screen.width - kWidth) / 2, screen.top + (screen.height - kHeight) / 2, kWidth, kHeight);
  SetFrameKind(Frame::Document);
  SetCloseBox(true);
  SetResizable(false);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  ClearBackColor();
}

void Window1::CreateControls() { CreateControls0(); }

void Window1::CreateControls0() {
  for (const LabelLayout& row : kLabels) {
    auto label = std::make_shared<StaticText>(*this);
    this->*row.member = label;
    if (row.size > 0) label->SetTextSize(row.size);
    label->SetBounds(row.left, row.top, row.width, row.height);
    label->SetText(row.text);
    label->SetTextFont("System");
    label->SetTextAlign(row.align);
    label->SetTextColor(RGB(0, 0, 0));
    label->SetBold(false);
    label->SetItalic(false);
    label->SetUnderline(false);
    label->SetMultiline(false);
    label->LockLeft = true;
    label->LockTop = true;
    label->LockRight = false;
    label->LockBottom = false;
  }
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
