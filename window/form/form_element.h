#pragma once

#include <cstdint>
#include <memory>

#include "platform/windows/window.h"
#include "window/form/form_controls.h"

namespace tessel {

// An element of a control array: a control of the array's class that knows its index.
// One template serves every array; the form makes each element with its index and the
// window tells the elements apart by it.
template <class Base>
class FormElement : public Base {
 public:
  FormElement(Window& window, std::int32_t index) : Base(window), Index(index) {}
  const std::int32_t Index;
};

// A tool engine placed on the window: the engine itself, with the index and the owning
// window that every control held by a window has. The window is held weakly, since the
// window holds its engines.
template <class Engine>
class EngineInstance : public Engine {
 public:
  EngineInstance() = default;

  void _SetWindow(const std::shared_ptr<tessel::Window>& w) { ownerWindow = w; }
  std::shared_ptr<tessel::Window> Window() const { return ownerWindow.lock(); }
  std::int32_t _Index() const { return Index; }
  void _SetIndex(std::int32_t index) { Index = index; }

  std::int32_t Index = kNoIndex;

 private:
  std::weak_ptr<tessel::Window> ownerWindow;
};

}  // namespace tessel
