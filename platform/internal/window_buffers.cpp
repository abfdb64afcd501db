#include "platform/internal/window_buffers.h"

#include <algorithm>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>

#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

// How soon a lost buffer is made again, at first and at the most while it cannot be:
// a failed try costs little, but asking for hundreds of megabytes at every turn of
// the loop would keep the processor busy for as long as the window stays that large.
constexpr std::chrono::milliseconds kFirstWait = 100ms;
constexpr std::chrono::milliseconds kLongestWait = 3200ms;

// Qt kept the window's size but has no pixels for it.
bool BufferLost(QWidget& window) {
  QBackingStore* store = window.backingStore();
  if (store == nullptr || store->size().isEmpty()) return false;
  QPaintDevice* device = store->paintDevice();
  return device != nullptr && device->devType() == QInternal::Image && static_cast<QImage*>(device)->isNull();
}

}  // namespace

bool WindowBufferCanBeHad(QWidget& window) {
  // The native window, and with it the backing store.
  window.winId();
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return true;
  if (store->size() != window.size()) store->resize(window.size());
  return !BufferLost(window);
}

LostWindowBuffers::LostWindowBuffers() : wait_(kFirstWait) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Remake(); });
}

bool LostWindowBuffers::Withheld(const QObject& receiver, const QEvent& event) {
  if (!receiver.isWidgetType()) return false;
  const auto& widget = static_cast<const QWidget&>(receiver);
  // A window of another size has its buffer made for that size as it is next drawn;
  // should that fail, it is made again soon.
  if (event.type() == QEvent::Resize && widget.isWindow()) {
    timer_.stop();
    wait_ = kFirstWait;
    return false;
  }
  if (event.type() != QEvent::Paint || !BufferLost(*widget.window())) return false;
  if (!timer_.isActive()) timer_.start(wait_);
  return true;
}

void LostWindowBuffers::Remake() {
  bool stillLost = false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !BufferLost(*window)) continue;
    GiveUpTheReserve();
    QBackingStore* store = window->backingStore();
    const QSize size = store->size();
    // Asked for the size it has, Qt would keep the buffer it could not make.
    store->resize(QSize(1, 1));
    store->resize(size);
    if (BufferLost(*window)) {
      stillLost = true;
      continue;
    }
    // Nothing of it was painted while it had no buffer, yet Qt took every withheld
    // paint as done: asked to repaint the window alone, it would paint only where no
    // opaque widget covers it, and the rest would go on showing what the server put
    // there meanwhile (the kept frame of the layout before). Every widget of it is
    // repainted, and so goes out to the screen.
    window->update();
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (widget->window() == window) widget->update();
  }
  if (!stillLost) {
    wait_ = kFirstWait;
    return;
  }
  wait_ = std::min(wait_ * 2, kLongestWait);
  timer_.start(wait_);
}

}  // namespace tessel
