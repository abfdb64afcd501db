#pragma once
// The layer records of a document file read side by side. A layer record is two
// run-length records, the pixels and the mask; each is read into its layer from a
// stream of its own, on a thread of its own (a few at a time), while the caller
// walks its own stream past them. The thread that finishes a layer's second record
// draws the layer's icon and then sets its undo snapshot. The outcome is the one reading the records one after
// another would give: the same layers and icons, the first failure in file order
// deciding.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "document/m_layer.h"
#include "platform/files/binary_stream.h"
#include "platform/pictures/picture.h"

namespace tessel {

class LayerReads {
 public:
  // Layers of fewer pixels are not worth threads of their own.
  static constexpr std::int64_t kSmallestOnAThread = 512 * 512;

  LayerReads() = default;
  LayerReads(const LayerReads&) = delete;
  LayerReads& operator=(const LayerReads&) = delete;
  ~LayerReads();  // waits for every read still going

  // Reads the pixel record at from's position into layer on another thread, once
  // fewer than a few reads are going; the layer's mask record follows through
  // StartMask.
  void StartPixels(std::shared_ptr<mLayer> layer, std::shared_ptr<BinaryStream> from);
  // Reads the mask record at from's position into the layer last started.
  void StartMask(std::shared_ptr<BinaryStream> from);
  // The same here and now from the stream's position, for a mask no stream of its
  // own can read; false when the record is not whole and sound or the read threw.
  bool ReadMaskHere(BinaryStream& stream);
  // Reads a whole layer record at the stream's position into layer here and now,
  // with its icon; false when the record is not whole and sound or the read threw.
  bool ReadHere(std::shared_ptr<mLayer> layer, BinaryStream& stream);

  // Waits for every read, then looks at them in file order: the first that failed
  // decides, rethrowing what it threw or answering false. True when all are read.
  // Whoever stops reading layers early calls it first, so an earlier failure
  // decides before a later one.
  bool Finish();

  struct Layer {
    std::shared_ptr<mLayer> layer;
    std::shared_ptr<Picture> icon;
  };
  // The layers read, in the order given; valid after Finish answered true.
  std::vector<Layer> Layers() const;

 private:
  // One record's read: done (true when whole and sound) or what it threw.
  struct Part {
    std::shared_ptr<BinaryStream> from;
    bool read = false;
    std::exception_ptr thrown;
    std::jthread thread;
  };
  struct Read {
    std::shared_ptr<mLayer> layer;
    Part pixels, mask;
    std::shared_ptr<Picture> icon;
    // What the icon or the snapshot threw.
    std::exception_ptr iconThrown;
    // Records still being read; the one that ends the count draws the icon.
    std::atomic<int> partsLeft{2};
    void ReadPart(Part& part, bool (mLayer::*read)(BinaryStream&), BinaryStream& stream);
  };
  void StartPart(Read& read, Part& part, bool (mLayer::*reader)(BinaryStream&));
  // Waits for the oldest thread still going; the stream it read goes with it.
  void JoinOldest();

  std::vector<std::unique_ptr<Read>> reads_;
  std::vector<Part*> started_;
  std::size_t joined_ = 0;
};

}  // namespace tessel
