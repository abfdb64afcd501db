#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/pictures/color.h"
#include "platform/runtime/object.h"

namespace tessel {

// A material or value passed around without knowing its kind: nothing, a colour,
// an integer, a double, a string or a shared object (picture, folder item, vector
// shape, brush, polygon, gradient...).
class Variant {
 public:
  Variant() = default;
  Variant(Color c) : value_(c) {}
  Variant(std::int32_t i) : value_(i) {}
  Variant(double d) : value_(d) {}
  Variant(std::string s) : value_(std::move(s)) {}
  Variant(const char* s) : value_(std::string(s)) {}
  template <class T>
  requires std::is_base_of_v<tessel::Object, T> Variant(std::shared_ptr<T> object)
      : value_(std::shared_ptr<tessel::Object>(std::move(object))) {}

  bool IsNil() const {
    if (auto o = std::get_if<std::shared_ptr<tessel::Object>>(&value_)) return *o == nullptr;
    return std::holds_alternative<std::monostate>(value_);
  }
  bool IsColor() const { return std::holds_alternative<Color>(value_); }
  bool IsInteger() const { return std::holds_alternative<std::int32_t>(value_); }
  bool IsDouble() const { return std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsObject() const { return Object() != nullptr; }

  Color ColorValue() const { return IsColor() ? std::get<Color>(value_) : Color(); }
  std::int32_t IntegerValue() const { return IsInteger() ? std::get<std::int32_t>(value_) : 0; }
  double DoubleValue() const {
    if (IsDouble()) return std::get<double>(value_);
    return IsInteger() ? std::get<std::int32_t>(value_) : 0.0;
  }
  std::string StringValue() const { return IsString() ? std::get<std::string>(value_) : std::string(); }

  std::shared_ptr<tessel::Object> Object() const {
    if (auto o = std::get_if<std::shared_ptr<tessel::Object>>(&value_)) return *o;
    return nullptr;
  }
  // The held object as T, or empty when it is something else.
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(Object());
  }
  template <class T>
  bool Is() const {
    return As<T>() != nullptr;
  }

  // Same value; for objects, the very same object.
  bool operator==(const Variant&) const = default;

 private:
  std::variant<std::monostate, Color, std::int32_t, double, std::string, std::shared_ptr<tessel::Object>> value_;
};

}  // namespace tessel
