#include "document/files/layer_reads.h"

#include <algorithm>
#include <system_error>

#include "document/tessel_picture.h"

namespace tessel {
namespace {

std::size_t MostGoing() {
  constexpr unsigned kMostThreads = 8;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

}  // namespace

LayerReads::~LayerReads() {
  while (joined_ < started_.size()) JoinOldest();
}

void LayerReads::Read::ReadPart(Part& part, bool (mLayer::*read)(BinaryStream&), BinaryStream& stream) {
  try {
    part.read = ((*layer).*read)(stream);
  } catch (...) {
    part.thrown = std::current_exception();
  }
  if (partsLeft.fetch_sub(1, std::memory_order_acq_rel) != 1 || !pixels.read || !mask.read) return;
  try {
    // The undo snapshot is set from the pixels last, so its fresh memory serves the
    // icon's premultiplied pixels first instead of memory of their own.
    const auto snapshot = layer->undo->GetBuffer();
    icon = TesselPicture::LayerIcon(*layer, snapshot.get());
    layer->undo->SetBuffer(*layer);
  } catch (...) {
    iconThrown = std::current_exception();
  }
}

void LayerReads::StartPart(Read& read, Part& part, bool (mLayer::*reader)(BinaryStream&)) {
  while (started_.size() - joined_ >= MostGoing()) JoinOldest();
  try {
    part.thread = std::jthread([&read, &part, reader] { read.ReadPart(part, reader, *part.from); });
  } catch (const std::system_error&) {
    // No thread to be had: the part is read here, from its own stream all the same.
    read.ReadPart(part, reader, *part.from);
    part.from.reset();
    return;
  }
  started_.push_back(&part);
}

void LayerReads::StartPixels(std::shared_ptr<mLayer> layer, std::shared_ptr<BinaryStream> from) {
  auto read = std::make_unique<Read>();
  read->layer = std::move(layer);
  read->pixels.from = std::move(from);
  Read& r = *read;
  reads_.push_back(std::move(read));
  StartPart(r, r.pixels, &mLayer::ReadPixelsFromBinary);
}

void LayerReads::StartMask(std::shared_ptr<BinaryStream> from) {
  Read& r = *reads_.back();
  r.mask.from = std::move(from);
  StartPart(r, r.mask, &mLayer::ReadMaskFromBinary);
}

bool LayerReads::ReadMaskHere(BinaryStream& stream) {
  Read& r = *reads_.back();
  r.ReadPart(r.mask, &mLayer::ReadMaskFromBinary, stream);
  return r.mask.read && !r.mask.thrown;
}

bool LayerReads::ReadHere(std::shared_ptr<mLayer> layer, BinaryStream& stream) {
  auto read = std::make_unique<Read>();
  read->layer = std::move(layer);
  Read& r = *read;
  reads_.push_back(std::move(read));
  r.ReadPart(r.pixels, &mLayer::ReadPixelsFromBinary, stream);
  // The mask follows the pixels in the stream: a failed pixel read leaves no place
  // to start it from, and decides anyway.
  if (!r.pixels.read || r.pixels.thrown) return false;
  r.ReadPart(r.mask, &mLayer::ReadMaskFromBinary, stream);
  return r.mask.read && !r.mask.thrown && !r.iconThrown;
}

void LayerReads::JoinOldest() {
  Part& part = *started_[joined_++];
  part.thread.join();
  part.from.reset();
}

bool LayerReads::Finish() {
  while (joined_ < started_.size()) JoinOldest();
  for (const auto& r : reads_) {
    for (const Part* part : {&r->pixels, &r->mask}) {
      if (part->thrown) std::rethrow_exception(part->thrown);
      if (!part->read) return false;
    }
    if (r->iconThrown) std::rethrow_exception(r->iconThrown);
  }
  return true;
}

std::vector<LayerReads::Layer> LayerReads::Layers() const {
  std::vector<Layer> layers;
  layers.reserve(reads_.size());
  for (const auto& r : reads_) layers.push_back({r->layer, r->icon});
  return layers;
}

}  // namespace tessel
