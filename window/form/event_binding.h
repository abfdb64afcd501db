#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/windows/control.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_form.h"

// The document window's event bindings as typed rows: a control member (one control,
// or a control array whose every element raises the event), the event member of the
// control's class, and the window method it reaches. A row whose method does not take
// the event's arguments and give its result, or whose event the control does not have,
// does not compile.

namespace tessel::form {

// The class; CanvasWindow alone also names the accessor of the one window.
using DocumentWindow = class CanvasWindow;

// While a handler runs, the control that raised its event is at hand in the window.
class RaisingScope {
 public:
  RaisingScope(DocumentWindow& w, Control* raising) : w_(w), saved_(w.raising_) { w.raising_ = raising; }
  ~RaisingScope() { w_.raising_ = saved_; }
  RaisingScope(const RaisingScope&) = delete;
  RaisingScope& operator=(const RaisingScope&) = delete;

 private:
  DocumentWindow& w_;
  Control* saved_;
};

// One row of the bindings, with its types checked and then set aside.
struct EventBinding {
  // Whether the row names this window member.
  bool (*names)(const Member& member);
  // Sets the event of the member's control (the element at index, for an array) to
  // call the window method.
  void (*bind)(DocumentWindow& w, std::int32_t index);
};

namespace binding {

template <class M>
struct ControlMember;
template <class T>
struct ControlMember<One<T>> {
  using Class = T;
  static T& At(DocumentWindow& w, One<T> m, std::int32_t) { return *(w.*m); }
};
template <class T>
struct ControlMember<Many<T>> {
  using Class = T;
  static T& At(DocumentWindow& w, Many<T> m, std::int32_t index) { return *(w.*m).at(static_cast<std::size_t>(index)); }
};

template <class E>
struct EventMember;
template <class Owner, class Signature>
struct EventMember<std::function<Signature> Owner::*> {
  using Class = Owner;
  using Type = Signature;
};

template <class H>
struct HandlerMethod;
template <class R, class... A>
struct HandlerMethod<R (DocumentWindow::*)(A...)> {
  using Type = R(A...);
};

template <class M, class V>
struct IsAlternative;
template <class M, class... Alternatives>
struct IsAlternative<M, std::variant<Alternatives...>> : std::bool_constant<(std::is_same_v<M, Alternatives> || ...)> {
};

template <auto kHandler, class Signature>
struct Call;
template <auto kHandler, class R, class... A>
struct Call<kHandler, R(A...)> {
  static std::function<R(A...)> To(DocumentWindow& w, Control* raising) {
    DocumentWindow* window = &w;
    return [window, raising](A... args) -> R {
      RaisingScope scope(*window, raising);
      return (window->*kHandler)(std::forward<A>(args)...);
    };
  }
};

template <auto kControl, auto kEvent, auto kHandler>
struct Row {
  using Member_ = ControlMember<decltype(kControl)>;
  using Control_ = typename Member_::Class;
  using Event = EventMember<decltype(kEvent)>;

  static_assert(IsAlternative<decltype(kControl), Member>::value, "the control is not a member the form fills");
  static_assert(std::is_base_of_v<typename Event::Class, Control_>, "the control's class has no such event");
  static_assert(std::is_same_v<typename Event::Type, typename HandlerMethod<decltype(kHandler)>::Type>,
                "the handler does not take the event's arguments and give its result");

  static bool Names(const Member& member) {
    const auto* m = std::get_if<decltype(kControl)>(&member);
    return m && *m == kControl;
  }

  static void Bind(DocumentWindow& w, std::int32_t index) {
    Control_& c = Member_::At(w, kControl, index);
    Control* raising = nullptr;
    if constexpr (std::is_base_of_v<Control, Control_>) raising = &c;
    c.*kEvent = Call<kHandler, typename Event::Type>::To(w, raising);
  }
};

}  // namespace binding

// The row binding the event of the control (or of each element of the array) to the
// window's handler.
template <auto kControl, auto kEvent, auto kHandler>
inline constexpr EventBinding On{&binding::Row<kControl, kEvent, kHandler>::Names,
                                 &binding::Row<kControl, kEvent, kHandler>::Bind};

// Every binding of the document window, one row each.
std::span<const EventBinding> CanvasWindowEvents();

}  // namespace tessel::form
