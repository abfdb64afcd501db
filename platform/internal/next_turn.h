#pragma once
// Inside platform/ only: an event raised on the program as the run loop next turns.

#include <functional>

#include <QTimer>

#include "platform/internal/qt_owned.h"

namespace tessel {

// A single-shot timer, started, that runs `raise` at the run loop's next turn; it
// waits like any timer of the program's while work yields. Letting the timer go
// cancels it.
QtOwned<QTimer> AtTheNextTurn(std::function<void()> raise);

}  // namespace tessel
