#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "app/bundle_pictures.h"
#include "materials/m_material_control.h"
#include "materials/m_slider2.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/check_box.h"
#include "platform/windows/group_box.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/separator.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"
#include "window/form/canvas_window_form.h"
#include "window/form/event_binding.h"
#include "window/form/form_element.h"

// The one engine that walks the form's rows: it makes each control, registers it,
// gives it its class defaults and the row's values, and binds its events by the rows
// of canvas_window_events.cpp.

namespace tessel {

using form::Row;

namespace {

// The bundle picture of that file name; empty when it cannot be read.
std::shared_ptr<Picture> BundlePicture(std::string_view file) {
  const auto files = BundlePictureFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].file == file) return Bundle::Load(i);
  }
  return nullptr;
}

// The text size a control of class T has unless its row says otherwise; 0: none.
template <class T>
int ClassTextSize() {
  if constexpr (std::is_base_of_v<BevelButton, T>) return 8;
  if constexpr (std::is_base_of_v<StaticText, T> || std::is_base_of_v<TextField, T> || std::is_base_of_v<CheckBox, T>)
    return 9;
  return 0;
}

template <class T>
void ApplyText(T& c, const Row& row) {
  int size = row.textSize == form::kClassTextSize ? ClassTextSize<T>() : row.textSize;
  if (size > 0) c.SetTextSize(size);
  c.SetTextFont("System");
  c.SetBold(false);
  c.SetItalic(false);
  c.SetUnderline(false);
  c.SetTextColor(Color::FromValue(row.textColor.value_or(0x000000)));
}

// The row's designer values, over the class defaults.
template <class T>
void ApplyValues(T& c, const Row& row, const FormControls& controls) {
  if (!row.parent.empty()) c.SetContainer(controls.FindControl(row.parent));
  c.SetBounds(row.left, row.top, row.width, row.height);
  c.LockLeft = (row.locks & form::L) != 0;
  c.LockTop = (row.locks & form::T) != 0;
  c.LockRight = (row.locks & form::R) != 0;
  c.LockBottom = (row.locks & form::B) != 0;
  c.SetVisible(row.visible);
  c.SetEnabled(true);
  c.SetHelpTag(std::string(row.help));
  if constexpr (std::is_base_of_v<TextControl, T>) ApplyText(c, row);

  if constexpr (std::is_base_of_v<StaticText, T>) {
    c.SetText(std::string(row.text));
    c.SetTextAlign(StaticText::Align::Left);
    c.SetMultiline(row.multiline);
  } else if constexpr (std::is_base_of_v<BevelButton, T>) {
    c.SetCaption(std::string(row.text));
    c.SetButtonType(row.buttonType == 1 ? BevelButton::Kind::Toggle : BevelButton::Kind::Push);
    c.SetValue(row.value);
  } else if constexpr (std::is_base_of_v<CheckBox, T>) {
    c.SetCaption(std::string(row.text));
    c.SetValue(false);
  } else if constexpr (std::is_base_of_v<GroupBox, T>) {
    c.SetCaption(std::string(row.text));
  } else if constexpr (std::is_base_of_v<TextField, T>) {
    c.SetText(std::string(row.text));
    c.SetBorder(true);
    c.SetReadOnly(false);
    c.SetAlignment(TextField::Align::Right);
    c.SetBackColor(Color::FromValue(0xFFFFFF));
  } else if constexpr (std::is_base_of_v<Rectangle, T>) {
    const form::RectLook look = row.rect.value_or(form::RectLook{});
    c.SetFillColor(Color::FromValue(look.fill));
    c.SetBorderWidth(look.borderWidth);
    c.SetTopLeftColor(Color::FromValue(look.topLeft));
    c.SetBottomRightColor(Color::FromValue(look.bottomRight));
  } else if constexpr (std::is_base_of_v<mSlider2, T>) {
    const form::SliderLook look = row.slider.value_or(form::SliderLook{});
    c.minimum = look.minimum;
    c.maximum = look.maximum;
    c.value = look.value;
    c.controlBackgroundColor = Color::FromValue(look.background);
    c.sliderBackColor = Color::FromValue(0x006599);
    c.sliderForeColor = Color::FromValue(0x003550);
    c.sliderLineColor = Color::FromValue(0x000000);
    c.sliderBackgroundColor = Color::FromValue(0xEDEDED);
  } else if constexpr (std::is_base_of_v<mUserInterfaceIcon, T>) {
    const form::IconLook look = row.icon.value_or(form::IconLook{});
    c.selected = look.isSelected;
    c.bgColor = Color::FromValue(look.bgColor);
    c.enterTagColor = Color::FromValue(0xC86464);
    c.tagged = false;
    c.alive = true;
  }
}

// The explicit values set before the designer values: an icon button's two pictures.
template <class T>
void ApplyExplicit(T& c, const Row& row) {
  if constexpr (std::is_base_of_v<mUserInterfaceIcon, T>) {
    if (row.icon) {
      c.nonSelectedState = BundlePicture(row.icon->nonSelected);
      c.selectedState = BundlePicture(row.icon->selected);
    }
  }
}

// An engine's one designer value: its state switch, off. The stroke family declares
// none; of its engines only the brush has one.
void ApplyEngineValues(ShapeToolEngine& e) { e.selecting = false; }
void ApplyEngineValues(StrokeToolEngine&) {}
void ApplyEngineValues(mBrushPaintEngine& e) { e.hasMoved = false; }
void ApplyEngineValues(mMarkerPaintingEngine& e) { e.moved = false; }

}  // namespace

// Builds the rows for a window; a friend of the window, so it can fill its members
// and its list of controls.
class CanvasWindowForm {
 public:
  explicit CanvasWindowForm(class CanvasWindow& w) : w_(w) {}

  void Build(const Row& row) {
    std::visit([&](auto member) { Make(row, member); }, row.member);
  }

 private:
  template <class T>
  void Make(const Row& row, form::One<T> member) {
    if constexpr (std::is_base_of_v<Control, T>) {
      auto c = std::make_shared<T>(w_);
      w_.*member = c;
      Place(row, *c, c);
    } else {
      auto e = std::make_shared<EngineInstance<T>>();
      e->_SetWindow(w_.weak_from_this().lock());
      w_.*member = e;
      w_.controls_.Add(row.name, row.index, e, nullptr);
      if (row.designer) ApplyEngineValues(static_cast<T&>(*e));
      BindEvents(row, *e);
    }
  }

  template <class T>
  void Make(const Row& row, form::Many<T> member) {
    auto c = std::make_shared<FormElement<T>>(w_, row.index);
    auto& elements = w_.*member;
    const auto at = static_cast<std::size_t>(row.index);
    if (elements.size() <= at) elements.resize(at + 1);
    elements[at] = c;
    Place<T>(row, *c, c);
  }

  template <class T>
  void Place(const Row& row, T& c, std::shared_ptr<Object> object) {
    w_.controls_.Add(row.name, row.index, std::move(object), &c);
    ApplyExplicit<T>(c, row);
    ApplyValues<T>(c, row, w_.controls_);
    BindEvents(row, c);
  }

  // Binds every event the window handles on the control the row just made.
  void BindEvents(const Row& row, const Object& made) {
    for (const form::EventBinding& binding : form::CanvasWindowEvents()) {
      if (!binding.names(row.member)) continue;
      binding.bind(w_, row.index);
      w_.controls_.CountBinding(&made);
    }
  }

  class CanvasWindow& w_;
};

CanvasWindow::CanvasWindow() = default;
CanvasWindow::~CanvasWindow() = default;

void CanvasWindow::Layout() {
  // Placement 0: where a new window stands by default.
  SetBounds(Left(), Top(), 1024, 768);
  SetMinimumSize(1024, 768);
  SetMaximumSize(32000, 32000);
  SetFrameKind(Frame::Document);
  SetBackColor(Color::FromValue(0xBFBFBF));
  SetTitle("Tessel 5.5 - Untitled");
  SetCloseBox(true);
  SetResizable(true);
}

void CanvasWindow::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
  _CreateControls5();
  MakeEnginesWithoutRow();
}

void CanvasWindow::MakeEnginesWithoutRow() {
  // Each engine of the list has its row, which places it in the creation order. One
  // that a form lacks is made here all the same, under the list's name and with its
  // events bound, so no setting of its family ever meets an empty member; the form's
  // tests name it.
  CanvasWindowForm builder(*this);
  engines::ForEachEntry([&](const auto& entry) {
    if (!(this->*entry.member)) builder.Build(Row{.name = entry.name, .member = entry.member});
  });
}

// Each stage makes the next form::kRowsPerStage rows; the last makes every row left.
void CanvasWindow::_CreateControls0() { CreateRows(0, 1 * form::kRowsPerStage); }
void CanvasWindow::_CreateControls1() { CreateRows(1 * form::kRowsPerStage, 2 * form::kRowsPerStage); }
void CanvasWindow::_CreateControls2() { CreateRows(2 * form::kRowsPerStage, 3 * form::kRowsPerStage); }
void CanvasWindow::_CreateControls3() { CreateRows(3 * form::kRowsPerStage, 4 * form::kRowsPerStage); }
void CanvasWindow::_CreateControls4() { CreateRows(4 * form::kRowsPerStage, 5 * form::kRowsPerStage); }
void CanvasWindow::_CreateControls5() { CreateRows(5 * form::kRowsPerStage, form::CanvasWindowRows().size()); }

void CanvasWindow::CreateRows(std::size_t first, std::size_t last) {
  const auto rows = form::CanvasWindowRows();
  CanvasWindowForm builder(*this);
  for (std::size_t i = first; i < std::min(last, rows.size()); ++i) builder.Build(rows[i]);
}

std::int32_t CanvasWindow::RaisingIndex() const {
  const FormControls::Entry* e = raising_ ? controls_.Find(raising_) : nullptr;
  return e ? e->index : kNoIndex;
}

std::shared_ptr<mMaterialControl> CanvasWindow::StripControl(Strip strip) const {
  switch (strip) {
    case Strip::Picture:
      return PictureControl;
    case Strip::Color:
      return ColorControl;
    case Strip::Shape:
      return ShapeControl;
    case Strip::Texture:
      return TextureControl;
    case Strip::Transparency:
      return TransparencyControl;
    case Strip::Brush:
      return BrushControl;
  }
  return nullptr;
}

namespace {

// The registration of the single instance.
std::shared_ptr<class CanvasWindow>& RegisteredWindow() {
  static std::shared_ptr<class CanvasWindow> instance;
  return instance;
}

}  // namespace

void CanvasWindow::Event_Close() {
  // What a running mask recording holds goes into its picture before the window goes.
  EndMaskRecording();
  Window::Event_Close();
  // Closing ends the registration, so the next use of the accessor builds a new
  // window. This may let the window go; nothing of it is touched afterwards.
  auto& registered = RegisteredWindow();
  if (registered.get() == this) {
    auto released = std::move(registered);
  }
}

void ReleaseCanvasWindow() { RegisteredWindow().reset(); }

std::shared_ptr<class CanvasWindow> CanvasWindow() {
  auto& registered = RegisteredWindow();
  if (registered) return registered;

  auto w = std::make_shared<class CanvasWindow>();
  registered = w;
  w->Layout();
  w->CreateControls();
  w->AddMenuHandlers(*w);
  w->OpenWindow();
  return w;
}

}  // namespace tessel
