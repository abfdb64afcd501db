#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/variant.h"

namespace tessel {

// An ordered list of materials with a current item, a first visible item, one
// state number per item and a modified flag. Strips show the very list object
// they are given, and getobject hands out the stored item itself.
class mMaterialList : public Object {
 public:
  // Adds a copy of a picture (drawn into a new picture of its size) or a colour
  // at the end; other kinds are not stored. Marks the list modified either way.
  void append(const Variant& v);
  // Puts v itself at index i (0 to count); marks the list modified.
  void insert(std::int32_t i, const Variant& v);
  // Takes item i out; marks the list modified. The current index stays as it is.
  void remove(std::int32_t i);
  std::int32_t getnumber() const;
  // The current item itself, or nil when the current index names no item.
  Variant getobject() const;
  // Makes item i current, clamped to the list (0 when it is empty).
  void setcurrent(std::int32_t i);
  std::int32_t getcurrent() const { return current; }
  // Empties the list, with first visible and current item 0, not modified.
  void eraseall();
  bool getmodified() const { return modified; }

 protected:
  std::vector<Variant> list;
  std::int32_t start = 0;
  std::int32_t current = 0;
  std::vector<std::int32_t> state;
  bool modified = false;
};

}  // namespace tessel
