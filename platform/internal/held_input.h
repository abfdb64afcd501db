#pragma once
// Inside platform/ only: what work holds back, handed to the road, which keeps it in its
// one list with the keys it holds, each in its place, and raises it in that order once
// the work it waits for has ended (RaiseHeldBack, key_road.h; see YieldToEventLoop for
// the rule).

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/internal/work_levels.h"

namespace tessel {

// Keeps `raise` until the work under way as it comes has ended: a loop that work runs
// (a box, a modal window) is not its end. One per object and kind, the latest; it stands
// after the key met last.
void HoldBack(const void* object, std::int64_t kind, std::function<void()> raise);

// Keeps `raise`, an event Qt would have delivered to `object` during a yield, for the
// work under way now, after the key at `afterKey`; made of input the X stage left to Qt,
// it stands by its `serial` among such input.
void HoldEventAfter(const void* object, std::int64_t kind, std::uint64_t afterKey, std::function<void()> raise,
                    std::optional<std::uint64_t> serial = std::nullopt);

// Keeps `raise`, the user's input from the X server, until the work under way at `level`
// has ended, in its place after the key at `afterKey` (`serial` among such input); once
// its work has ended, it waits while `ready` says no, and so does what came after it.
void HoldInputInItsPlace(const LoopLevel& level, std::uint64_t afterKey, std::uint64_t serial,
                         std::function<void()> raise, std::function<bool()> ready);

// Forgets what is held for an object that is going. The keys the road holds are not
// the object's: one typed into a window gone goes where the road sends such a key.
void DropHeldBack(const void* object);

}  // namespace tessel
