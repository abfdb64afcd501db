#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"

namespace tessel {

class Control;

// The index of a control that belongs to no control array.
inline constexpr std::int32_t kNoIndex = std::numeric_limits<std::int32_t>::min();

// The controls of a form, by name (and index for the elements of a control array), in
// the order they were made. The tool engines are kept here too, though they are not
// visual controls.
class FormControls {
 public:
  struct Entry {
    std::string name;
    std::int32_t index = kNoIndex;
    std::shared_ptr<Object> object;
    // The same object as a visual control; null for an engine.
    Control* control = nullptr;
    // How many of its events the form bound to window methods.
    int bindings = 0;
  };

  void Add(std::string_view name, std::int32_t index, std::shared_ptr<Object> object, Control* control);
  void CountBinding(const Object* object);

  // Null when there is no such control.
  const Entry* Find(std::string_view name, std::int32_t index = kNoIndex) const;
  const Entry* Find(const Object* object) const;
  Control* FindControl(std::string_view name, std::int32_t index = kNoIndex) const;

  template <class T>
  std::shared_ptr<T> Get(std::string_view name, std::int32_t index = kNoIndex) const {
    const Entry* e = Find(name, index);
    return e ? std::dynamic_pointer_cast<T>(e->object) : nullptr;
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tessel
