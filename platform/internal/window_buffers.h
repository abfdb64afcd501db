#pragma once
// Inside platform/ only: the buffer Qt draws each top-level window into (its backing
// store). On X, Qt gives a window a buffer of its whole size, shared with the server
// where it can, else in the program's own memory. Short of address space neither may
// be had (a 3840 x 2160 window's is 33 MB, a 9000 x 7000 one's 252 MB): Qt says so
// once, makes the buffer again only for another size, and meanwhile paints every
// widget of the window with a painter that has nothing to paint on, which Qt's own
// styles do not survive.

#include <chrono>

#include <QTimer>

class QEvent;
class QObject;
class QWidget;

namespace tessel {

// Makes the buffer of a top-level window not yet shown, for its size now; false when
// it cannot be had. A start asks before its window is shown: one that could not be
// drawn is not shown.
bool WindowBufferCanBeHad(QWidget& window);

// Keeps the windows whose buffer could not be had alive and brings them back: no
// widget of such a window is painted, and the buffer is made again (with the reserve
// of memory given up, memory_reserve.h) at a bounded rate, soon after the window
// showed without it or changed its size, then less and less often while it cannot be
// had; once made, the window is repainted whole. Made with the application object,
// which shows it every event before delivering it.
class LostWindowBuffers {
 public:
  LostWindowBuffers();
  LostWindowBuffers(const LostWindowBuffers&) = delete;
  LostWindowBuffers& operator=(const LostWindowBuffers&) = delete;

  // Whether the event must not be delivered: a paint of a widget whose window has no
  // buffer to paint into.
  bool Withheld(const QObject& receiver, const QEvent& event);

 private:
  // Makes the buffers of the shown windows that lost theirs; tries again later while
  // one cannot be had.
  void Remake();

  QTimer timer_;
  std::chrono::milliseconds wait_;
};

}  // namespace tessel
