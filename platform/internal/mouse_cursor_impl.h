#pragma once
// Inside platform/ only: the Qt cursor behind a MouseCursor.

#include <QCursor>

namespace tessel {

class MouseCursorImpl {
 public:
  explicit MouseCursorImpl(QCursor cursor) : cursor_(std::move(cursor)) {}
  const QCursor& Cursor() const { return cursor_; }

 private:
  QCursor cursor_;
};

}  // namespace tessel
