#pragma once

namespace tessel {

// What became of a save that asks where to write: whether the user chose a place,
// and whether everything was written there. True only when it was.
struct SaveOutcome {
  bool chosen = false;
  bool written = false;
  explicit operator bool() const { return written; }
};

}  // namespace tessel
