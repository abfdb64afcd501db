#pragma once

namespace tessel {

// The common base of every shared, reference-counted object of the program, so a
// Variant can hold pictures, shapes, brushes and lists alike and tell them apart
// with std::dynamic_pointer_cast.
class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;
};

}  // namespace tessel
