#include "platform/internal/outside_events.h"

#include <algorithm>
#include <new>

#include <QTimer>

#include "platform/internal/immortal.h"
#include "platform/internal/qt_owned.h"
#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

// One timer, made with the application (MakeTheLaterReport) and kept, so that no report
// asks for memory to make it.
QTimer& LaterReport() {
  static Immortal<QtOwned<QTimer>> timer;
  if (!*timer) {
    *timer = QtOwned<QTimer>::Make();
    (*timer)->setSingleShot(true);
    QObject::connect(timer->get(), &QTimer::timeout, timer->get(), ReportWantOfMemory);
  }
  return *timer->get();
}

ConnectedSlotsShortOnce*& LivingShortOnce() {
  static ConnectedSlotsShortOnce* living = nullptr;
  return living;
}

}  // namespace

void MakeTheLaterReport() { LaterReport(); }

void ReportWantOfMemoryAtTheNextTurn() noexcept {
  // Memory ran short now, and the turn to the report needs room too.
  GiveUpTheReserve();
  if (WantOfMemoryBeingReported()) return;
  try {
    QTimer& later = LaterReport();
    if (!later.isActive()) later.start(0);
  } catch (const std::bad_alloc&) {
    // The timer is made with the application, so only its start can be refused: the
    // work stays refused and the next refusal asks again.
  }
}

int NextConnectedSlot() {
  static int next = 0;
  return ++next;
}

void ConnectedSlotRaised(const QMetaMethod& signal, int slot) {
  ConnectedSlotsShortOnce* living = LivingShortOnce();
  if (living != nullptr && living->signal_ == signal) living->Raised(slot);
}

ConnectedSlotsShortOnce::ConnectedSlotsShortOnce(QMetaMethod signal) : signal_(std::move(signal)) {
  LivingShortOnce() = this;
}

ConnectedSlotsShortOnce::~ConnectedSlotsShortOnce() { LivingShortOnce() = nullptr; }

void ConnectedSlotsShortOnce::Raised(int slot) {
  if (std::ranges::find(refused_, slot) == refused_.end()) {
    refused_.push_back(slot);
    throw std::bad_alloc();
  }
  if (std::ranges::find(again_, slot) == again_.end()) again_.push_back(slot);
}

}  // namespace tessel
