#pragma once
// What a document takes in memory, worked out from its size and layer count alone,
// so the cost of opening or making one can be weighed before anything is built.

#include <cstdint>

namespace tessel {

// The bytes a document of width x height pixels with this many layers holds once
// open, with what opening it holds on the way: the background and its undo
// snapshot, the auxiliary layer and its mask, a picture handed in, and for every
// layer its pixels, mask, undo snapshot and thumbnail.
std::int64_t DocumentCost(std::int64_t width, std::int64_t height, std::int64_t layers);

}  // namespace tessel
