#include "platform/internal/window_buffers.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>

#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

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

void RemakeLostWindowBuffers() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !BufferLost(*window)) continue;
    GiveUpTheReserve();
    QBackingStore* store = window->backingStore();
    const QSize size = store->size();
    // Asked for the size it has, Qt would keep the buffer it could not make.
    store->resize(QSize(1, 1));
    store->resize(size);
    window->update();
  }
}

}  // namespace tessel
