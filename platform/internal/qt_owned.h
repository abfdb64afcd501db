#pragma once
// Inside platform/ only: ownership of a Qt object by one of our objects.

#include <utility>

#include <QObject>
#include <QPointer>

#include "platform/internal/program_objects.h"

namespace tessel {

// Owns a Qt object that Qt may also delete (a child widget goes with its parent):
// the pointer then reads empty. Our side lets go with deleteLater, since it may be
// letting go from inside one of the object's own events. Every object made here is
// the program's own: what the run loop raises on it waits while work yields.
template <typename T>
class QtOwned {
 public:
  QtOwned() = default;
  template <typename... Args>
  static QtOwned Make(Args&&... args) {
    QtOwned owned;
    owned.object_ = new T(std::forward<Args>(args)...);
    MarkAsTheProgramsOwn(*owned.object_);
    return owned;
  }
  QtOwned(QtOwned&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  // From the owner of a derived class, e.g. a QWidget owner from a custom widget's.
  template <typename U>
  QtOwned(QtOwned<U>&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  QtOwned& operator=(QtOwned&& other) noexcept {
    if (this != &other) {
      Release();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  QtOwned(const QtOwned&) = delete;
  QtOwned& operator=(const QtOwned&) = delete;
  ~QtOwned() { Release(); }

  T* get() const { return object_.data(); }
  T* operator->() const { return object_.data(); }
  explicit operator bool() const { return !object_.isNull(); }

 private:
  template <typename U>
  friend class QtOwned;
  void Release() {
    if (object_) object_->deleteLater();
    object_ = nullptr;
  }
  QPointer<T> object_;
};

}  // namespace tessel
