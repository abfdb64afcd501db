#pragma once

#include <memory>

#include "platform/runtime/object.h"

namespace tessel {

class Picture;
class MouseCursorImpl;

// A pointer shape. The standard cursors are made once and shared: every call
// returns the very same object.
class MouseCursor : public Object {
 public:
  static std::shared_ptr<MouseCursor> StandardPointer();
  static std::shared_ptr<MouseCursor> HandOpen();
  static std::shared_ptr<MouseCursor> HandClosed();
  // A magnifying glass with a plus, and one with a minus: drawn by the program.
  static std::shared_ptr<MouseCursor> MagnifyLarger();
  static std::shared_ptr<MouseCursor> MagnifySmaller();

  // A cursor showing the picture through its mask (white mask pixels are clear),
  // with its hot spot at (hotX, hotY), kept inside the picture.
  static std::shared_ptr<MouseCursor> FromPicture(const Picture& picture, int hotX, int hotY);

  explicit MouseCursor(std::unique_ptr<MouseCursorImpl> impl);
  ~MouseCursor() override;

  // Where the pointer's position lies within the shape.
  int HotSpotX() const;
  int HotSpotY() const;

  const MouseCursorImpl& Impl() const { return *impl_; }

 private:
  std::unique_ptr<MouseCursorImpl> impl_;
};

}  // namespace tessel
