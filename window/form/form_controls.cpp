/*
 * Keeps a form's controls in a vector in the order they were added, and finds them by linear scan,
 * either by name and index or by object identity. A lookup returns the first match, so a repeated
 * name and index resolves to the earliest entry. Entry pointers become invalid when Add grows the
 * vector.
 */
#include "window/form/form_controls.h"

#include <utility>

namespace tessel {

void FormControls::Add(std::string_view name, std::int32_t index, std::shared_ptr<Object> object, Control* control) {
  entries_.push_back(Entry{std::string(name), index, std::move(object), control, 0});
}

void FormControls::CountBinding(const Object* object) {
  for (Entry& e : entries_) {
    // Counts a binding on every entry that holds the object, not just the first one.
    if (e.object.get() == object) ++e.bindings;
  }
}

const FormControls::Entry* FormControls::Find(std::string_view name, std::int32_t index) const {
  for (const Entry& e : entries_) {
    if (e.index == index && e.name == name) return &e;
  }
  return nullptr;
}

const FormControls::Entry* FormControls::Find(const Object* object) const {
  for (const Entry& e : entries_) {
    if (e.object.get() == object) return &e;
  }
  return nullptr;
}

Control* FormControls::FindControl(std::string_view name, std::int32_t index) const {
  const Entry* e = Find(name, index);
  return e ? e->control : nullptr;
}

}  // namespace tessel
