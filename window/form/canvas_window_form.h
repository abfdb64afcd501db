#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "window/form/canvas_window_engines.h"
#include "window/form/form_controls.h"

namespace tessel {

class BevelButton;
class Canvas;
class CanvasWindow;
class CheckBox;
class GroupBox;
class mMaterialControl;
class mRenderer;
class mSlider2;
class mUserInterfaceIcon;
class Rectangle;
class Separator;
class StaticText;
class TextField;

// One row of the document window's form: a control as the form describes it. The
// window member it fills decides the control's class; values a row leaves out are the
// class's defaults (canvas_window_construction.cpp).
namespace form {

// The resize locks, as the rows write them.
enum Lock : unsigned { L = 1, T = 2, R = 4, B = 8 };

// Text size: the class's default, or none at all (the framework's own size).
inline constexpr int kClassTextSize = 0;
inline constexpr int kNoTextSize = -1;
// A control without a keyboard-focus order (rectangles, engines).
inline constexpr int kNoTab = -1;

struct RectLook {
  std::uint32_t fill = 0;
  int borderWidth = 0;
  std::uint32_t topLeft = 0;
  std::uint32_t bottomRight = 0;
};

struct SliderLook {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t value = 0;
  std::uint32_t background = 0;
};

// An icon button's two bundle pictures by file name, whether it starts selected, and
// the colour behind its picture.
struct IconLook {
  std::string_view nonSelected{};
  std::string_view selected{};
  bool isSelected = false;
  std::uint32_t bgColor = 0x9E9E9E;
};

template <class T>
using One = std::shared_ptr<T> CanvasWindow::*;
template <class T>
using Many = std::vector<std::shared_ptr<T>> CanvasWindow::*;

// A variant of the control members and of one member for each engine of the list.
template <class Engines, class... Controls>
struct MemberOf;
template <class... Entries, class... Controls>
struct MemberOf<std::tuple<Entries...>, Controls...> {
  using Type = std::variant<Controls..., One<typename Entries::Engine>...>;
};

// The window member a row fills: one control, the element of an array, or one of
// the window's engines (engines::kEngines), so a row cannot make an engine that the
// settings do not reach.
using Member =
    MemberOf<engines::List, One<Rectangle>, One<GroupBox>, One<StaticText>, One<BevelButton>, One<TextField>,
             One<CheckBox>, One<Canvas>, One<Separator>, One<mSlider2>, One<mMaterialControl>, One<mRenderer>,
             Many<BevelButton>, Many<TextField>, Many<Rectangle>, Many<mUserInterfaceIcon>>::Type;

struct Row {
  std::string_view name{};
  std::int32_t index = kNoIndex;
  Member member{};
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  unsigned locks = 0;
  // The container's name; empty: the window.
  std::string_view parent{};
  int tab = kNoTab;
  // Caption or text.
  std::string_view text{};
  std::string_view help{};
  int textSize = kClassTextSize;
  std::optional<std::uint32_t> textColor{};
  bool multiline = false;
  bool visible = true;
  bool autoDeactivate = true;
  bool value = false;
  // 0 push, 1 toggle.
  int buttonType = 0;
  std::optional<RectLook> rect{};
  std::optional<SliderLook> slider{};
  std::optional<IconLook> icon{};
  // False for the two engines that carry no designer values at all.
  bool designer = true;
};

// The rows in creation order, which is also stacking order.
std::span<const Row> CanvasWindowRows();

// The six creation stages take the rows thirty at a time.
inline constexpr std::size_t kRowsPerStage = 30;

}  // namespace form
}  // namespace tessel
