#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/m_rect.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/object.h"

namespace tessel {

// The undo ring of one drawing surface: up to numberOfUndos rectangular steps, and
// a full-size snapshot of the surface's last committed state. Tools paint straight
// into the surface; recording a rectangle takes its old pixels from the snapshot
// and then brings the snapshot up to date. Undo and redo swap a step's pixels with
// the surface.
class mUndoSystem : public Object {
 public:
  // How a new ring's snapshot starts: white, or unset for an owner that sets it
  // whole (SetBuffer of a picture of the surface's size without a mask) before the
  // ring is used, or drops the ring unused.
  enum class Snapshot { White, SetByOwner };

  // Binds the ring to its surface (which the owner keeps alive) with levels slots.
  // A snapshot that cannot be made is reported and leaves a ring that does nothing.
  mUndoSystem(const std::shared_ptr<Picture>& surface, std::int32_t levels, Snapshot start = Snapshot::White);

  // Records the rectangle as one step; nothing happens when w < 1 or h < 1.
  void MakeUndoBuffer(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  // What undo and redo return when they did nothing: the caller repaints one pixel.
  static constexpr mRect kNothingDone{0, 0, 1, 1};

  // Undoes one step; returns its rectangle, or (0, 0, 1, 1) when there is none.
  mRect zHandler();
  // Redoes one step; returns its rectangle, or (0, 0, 1, 1) when there is none.
  mRect yHandler();
  // Records x, y, w and h read as big-endian 16-bit values at offsets 0, 2, 4 and 6;
  // a block shorter than eight bytes records nothing.
  void MakeUndoBuffer(std::span<const std::uint8_t> block);
  void MakeUndoBuffer(const mRect& r);
  // The snapshot itself; the tools draw it back over their previews. Empty only
  // for a ring whose snapshot could not be made.
  std::shared_ptr<Picture> GetBuffer() const { return MainUndoBuffer; }
  // Stretches p over the whole snapshot; the steps stay.
  void SetBuffer(const Picture& p);
  // Whether the snapshot is known to hold the surface's very pixels: since it was
  // last set from the surface itself, every change to the surface lies inside
  // rectangles the ring then recorded, undid or redid, and nothing else wrote the
  // snapshot. False while a tool's change is still unrecorded.
  bool SnapshotInStep() const;
  // Clears the snapshot and forgets every step.
  void Clear();
  bool CanRedo() const { return redoRoom > 0; }
  bool CanUndo() const { return undoDepth > 0; }

 protected:
  // The snapshot is handed in, so a ring without one can be made on purpose.
  mUndoSystem(const std::shared_ptr<Picture>& surface, std::int32_t levels, std::shared_ptr<Picture> snapshot);

 private:
  struct Coordinates {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
  };
  // Swaps slot s's pixels with the surface and refreshes the snapshot there.
  mRect Exchange(std::int32_t s);
  // Whether the snapshot will be in step with the surface once the rectangle is
  // copied from the surface into it (asked before the copy).
  bool InStepAfterCopying(const Picture& surface, const Coordinates& r) const;
  // After a copy into the snapshot: the two are in step (from now on the surface's
  // changes are watched) or no longer known to be.
  void NoteInStep(Picture& surface, bool nowInStep);
  // In step when last noted, and the snapshot not written since.
  bool SnapshotInStepSoFar() const;

  std::int32_t redoRoom = 0;
  std::int32_t undoDepth = 0;
  std::int32_t currentUndo = 0;
  // Slot i at index i; index 0 is never used.
  std::vector<std::shared_ptr<Picture>> undoBuffers{1};
  std::vector<Coordinates> undoCoordinates{1};
  std::shared_ptr<Picture> MainUndoBuffer;
  std::int32_t numberOfUndos = 0;
  // Not owned: the surface owns its ring.
  std::weak_ptr<Picture> thePicture;
  // The snapshot in step with the surface, and the snapshot's generation then.
  bool inStep = false;
  std::uint64_t inStepSnapshotGeneration = 0;
};

}  // namespace tessel
