/*
 * Builds a HeldEvent for each way of holding something back and hands it to the road's HoldEvent,
 * choosing the work level and the key it stands after.
 */
#include "platform/internal/held_input.h"

#include <optional>
#include <utility>

#include "platform/internal/key_road.h"

namespace tessel {
namespace {

// Held for no object: nothing drops it but its raising.
constexpr char kTheUsersInput = 0;

}  // namespace

void HoldBack(const void* object, std::int64_t kind, std::function<void()> raise) {
  // It stands after the key met last at the call.
  HoldEventAfter(object, kind, LastKeyMet(), std::move(raise));
}

void HoldEventAfter(const void* object, std::int64_t kind, std::uint64_t afterKey, std::function<void()> raise,
                    std::optional<std::uint64_t> serial) {
  HoldEvent(LoopLevelNow(), afterKey, HeldEvent{object, kind, std::move(raise), {}, serial});
}

void HoldInputInItsPlace(const LoopLevel& level, std::uint64_t afterKey, std::uint64_t serial,
                         std::function<void()> raise, std::function<bool()> ready) {
  // The address of kTheUsersInput is no program object's, so DropHeldBack never drops this input.
  HoldEvent(level, afterKey, HeldEvent{&kTheUsersInput, kKeptApart, std::move(raise), std::move(ready), serial});
  PostRaise();
}

void DropHeldBack(const void* object) { DropEventsHeldFor(object); }

}  // namespace tessel
