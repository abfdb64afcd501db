/*
 * Implements the undo ring. It holds a full-size snapshot and numberOfUndos slots, numbered 1 to
 * numberOfUndos in a circle. currentUndo is the slot of the latest step, undoDepth counts the
 * steps that can be undone, and redoRoom counts the steps that can be redone. MakeUndoBuffer saves
 * the snapshot's old pixels of a rectangle into the next slot, then copies the surface's new
 * pixels into the snapshot. Exchange serves both undo and redo by swapping a slot's pixels with
 * the surface. inStep and the snapshot's generation track whether the snapshot is known to match
 * the surface, using the surface's change record.
 */
#include "document/m_undo_system.h"

#include <algorithm>

#include "document/globals_factories.h"
#include "platform/answers/modal.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/runtime/numeric.h"

namespace tessel {
namespace {

// A White snapshot comes from Picture::New and a SetByOwner one from NewUnfilled, whose pixels the
// owner must set. No surface gives no snapshot.
std::shared_ptr<Picture> SnapshotOf(const std::shared_ptr<Picture>& surface, mUndoSystem::Snapshot start) {
  if (!surface) return nullptr;
  return start == mUndoSystem::Snapshot::White ? Picture::New(surface->Width(), surface->Height())
                                               : Picture::NewUnfilled(surface->Width(), surface->Height());
}

}  // namespace

mUndoSystem::mUndoSystem(const std::shared_ptr<Picture>& surface, std::int32_t levels, Snapshot start)
    : mUndoSystem(surface, levels, SnapshotOf(surface, start)) {}

mUndoSystem::mUndoSystem(const std::shared_ptr<Picture>& surface, std::int32_t levels,
                         std::shared_ptr<Picture> snapshot)
    : MainUndoBuffer(std::move(snapshot)), thePicture(surface) {
  // Without a snapshot no slots are sized, so numberOfUndos stays 0 and every MakeUndoBuffer
  // returns early.
  if (!MainUndoBuffer) {
    MsgBox("mUndoSystem.MainUndoBuffer initialization failed. It is advisable to quit.");
    return;
  }
  if (levels < 1) return;  // no slots: records nothing
  numberOfUndos = levels;
  // There is one extra element because index 0 is unused: 5 levels give vectors of 6, holding
  // slots 1 to 5.
  undoBuffers.resize(std::size_t(levels) + 1);
  undoCoordinates.resize(std::size_t(levels) + 1);
}

void mUndoSystem::MakeUndoBuffer(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (w < 1 || h < 1) return;
  const auto surface = thePicture.lock();
  if (numberOfUndos < 1 || !surface) return;
  auto slot = Picture::New(w, h);
  if (!slot) {
    MsgBox(
        "Undo buffer creation failed. Possibly insufficient memory. There will be no undo for last "
        "action. It is advisable to save your work and quit");
    return;
  }
  // Advances round the ring. With 3 levels, currentUndo goes 1, 2, 3, 1, overwriting the oldest
  // step once the ring is full, while undoDepth stops at 3.
  currentUndo = currentUndo + 1 > numberOfUndos ? 1 : currentUndo + 1;
  undoDepth = std::min(undoDepth + 1, numberOfUndos);
  undoCoordinates[currentUndo] = Coordinates{x, y, w, h};
  undoBuffers[currentUndo] = slot;
  // This is asked before the snapshot is written, because the copy below changes the snapshot's
  // generation.
  const bool inStepAfter = InStepAfterCopying(*surface, undoCoordinates[currentUndo]);
  // A new picture is already clear: the slot takes the state before the step.
  CopyPixels(*MainUndoBuffer, x, y, w, h, *slot, 0, 0);
  // The snapshot then takes the surface's new pixels, so a later step over the same area finds
  // them there as its old state.
  CopyPixels(*surface, x, y, w, h, *MainUndoBuffer, x, y);
  NoteInStep(*surface, inStepAfter);
  // A new step ends the redo chain: steps undone before it can no longer be redone.
  redoRoom = 0;
}

bool mUndoSystem::InStepAfterCopying(const Picture& surface, const Coordinates& r) const {
  // The 64-bit sums keep x + w and y + h from overflowing 32 bits.
  return SnapshotInStepSoFar() && surface.ChangedOnlyWithin(r.x, r.y, std::int64_t(r.x) + r.w, std::int64_t(r.y) + r.h);
}

void mUndoSystem::NoteInStep(Picture& surface, bool nowInStep) {
  inStep = nowInStep;
  if (!inStep) return;
  // The surface's change record starts afresh here, so later ChangedOnlyWithin calls judge only
  // changes made after this point.
  surface.ForgetChanges();
  inStepSnapshotGeneration = MainUndoBuffer->Generation();
}

bool mUndoSystem::SnapshotInStepSoFar() const {
  return inStep && MainUndoBuffer && MainUndoBuffer->Generation() == inStepSnapshotGeneration;
}

bool mUndoSystem::SnapshotInStep() const {
  const auto surface = thePicture.lock();
  // An empty rectangle asks whether the surface has not changed at all since the watch started.
  return surface && SnapshotInStepSoFar() && surface->ChangedOnlyWithin(0, 0, 0, 0);
}

void mUndoSystem::MakeUndoBuffer(std::span<const std::uint8_t> block) {
  if (block.size() < 8) return;
  auto field = [&block](std::size_t at) {
    // Big-endian and sign-extended: bytes FF FE read as -2, and 00 10 as 16.
    return std::int32_t(std::int16_t(std::uint16_t(block[at] << 8 | block[at + 1])));
  };
  MakeUndoBuffer(field(0), field(2), field(4), field(6));
}

void mUndoSystem::MakeUndoBuffer(const mRect& r) {
  MakeUndoBuffer(ToInt32(r.x), ToInt32(r.y), ToInt32(r.w), ToInt32(r.h));
}

mRect mUndoSystem::Exchange(std::int32_t s) {
  // Slot s holds the other side of the step. Undo puts the slot's old pixels on the surface and
  // keeps the replaced ones in the slot, so exchanging the same slot again reverses it.
  const Coordinates c = undoCoordinates[s];
  const auto surface = thePicture.lock();
  Picture& slot = *undoBuffers[s];
  // The surface changes inside c only.
  const bool inStepAfter = InStepAfterCopying(*surface, c);
  // The slot's pixels go to the surface, then the snapshot's pixels (the state being replaced) go
  // to the slot, then the snapshot takes the surface's new pixels.
  CopyPixels(slot, 0, 0, c.w, c.h, *surface, c.x, c.y);
  CopyPixels(*MainUndoBuffer, c.x, c.y, c.w, c.h, slot, 0, 0);
  CopyPixels(*surface, c.x, c.y, c.w, c.h, *MainUndoBuffer, c.x, c.y);
  NoteInStep(*surface, inStepAfter);
  return Globals::MakeRect(c.x, c.y, c.w, c.h);
}

mRect mUndoSystem::zHandler() {
  // currentUndo 0 means nothing has been recorded since construction or Clear.
  if (currentUndo < 1 || undoDepth < 1 || thePicture.expired()) return kNothingDone;
  const mRect done = Exchange(currentUndo);
  // Steps back one slot, wrapping from 1 to numberOfUndos, so that redo, which steps forward
  // first, lands on the slot just undone.
  currentUndo = currentUndo - 1 == 0 ? numberOfUndos : currentUndo - 1;
  --undoDepth;
  ++redoRoom;
  return done;
}

mRect mUndoSystem::yHandler() {
  if (redoRoom < 1 || thePicture.expired()) return kNothingDone;
  currentUndo = currentUndo + 1 > numberOfUndos ? 1 : currentUndo + 1;
  const mRect done = Exchange(currentUndo);
  ++undoDepth;
  --redoRoom;
  return done;
}

void mUndoSystem::SetBuffer(const Picture& p) {
  if (!MainUndoBuffer) return;
  MainUndoBuffer->GetGraphics().DrawPicture(p, 0, 0, MainUndoBuffer->Width(), MainUndoBuffer->Height(), 0, 0, p.Width(),
                                            p.Height());
  // The surface itself, unmasked and of the snapshot's size, is copied as it is.
  const auto surface = thePicture.lock();
  // Only drawing the surface onto itself, at the same size and opaque, leaves the snapshot equal
  // to the surface. Any other picture leaves the two out of step.
  const bool copied = surface && surface.get() == &p && p.DrawsOpaque() && p.Width() == MainUndoBuffer->Width() &&
                      p.Height() == MainUndoBuffer->Height();
  if (surface) NoteInStep(*surface, copied);
}

void mUndoSystem::Clear() {
  if (!MainUndoBuffer) return;
  MainUndoBuffer->GetGraphics().ClearRect(0, 0, MainUndoBuffer->Width(), MainUndoBuffer->Height());
  inStep = false;
  redoRoom = 0;
  undoDepth = 0;
  // The slots keep their pictures, but with depth and redo room at 0 none of them can be reached.
  currentUndo = 0;
}

}  // namespace tessel
