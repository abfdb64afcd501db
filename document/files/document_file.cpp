#include "document/files/document_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "document/files/files_new_documents.h"
#include "document/files/layer_reads.h"
#include "document/files/picture_records.h"
#include "document/m_layer.h"
#include "platform/runtime/yield.h"

namespace tessel {
namespace {

constexpr char kMagic[] = "tessel5file";
constexpr std::int32_t kDefaultResolution = 72;
// Layers read from a file get this many undo levels, whatever new layers get.
constexpr std::int32_t kReadLayerUndoLevels = 32;
// The least a layer record can take: two run-length records of one run each.
constexpr std::int64_t kSmallestLayerRecord = 2 * (4 + 7);

enum class Layout {
  Current,  // resolution, then the background as a plain record
  Older,    // no resolution, the background as a run-length record
};

std::shared_ptr<Picture> ReadBackground(BinaryStream& stream, Layout layout) {
  return layout == Layout::Current ? Files::OpenPictureFromBinary(stream)
                                   : Files::OpenPictureFromBinaryCompressed(stream, Files::RunCheck::Strict);
}

// The background's size and the layer count, read ahead from the stream's position
// (the background record) without allocating, the stream then put back; empty when
// the records cannot hold them.
struct Shape {
  int width = 0;
  int height = 0;
  std::int32_t layers = 0;
};
std::optional<Shape> ReadShape(BinaryStream& stream, Layout layout) {
  const std::int64_t start = stream.Position();
  const auto size = layout == Layout::Current ? Files::SkipPictureFromBinary(stream)
                                              : Files::SkipPictureFromBinaryCompressed(stream, Files::RunCheck::Strict);
  const std::int16_t n = size ? stream.ReadShort() : 0;
  const bool whole = size && !stream.ReadError() && stream.Length() - stream.Position() >= n * kSmallestLayerRecord;
  if (!stream.SetPosition(start) || !whole) return std::nullopt;
  return Shape{size->width, size->height, std::max<std::int32_t>(0, n)};
}

// The whole document, or nothing at the first sign of damage or when the memory
// that can be had would not hold it (which the user is told).
std::shared_ptr<TesselPicture> ReadDocument(BinaryStream& stream, Layout layout, std::int32_t resolution) {
  if (stream.ReadPString() != kMagic || stream.ReadError()) return nullptr;
  const std::string name = stream.ReadPString();
  if (layout == Layout::Current) resolution = stream.ReadShort();
  if (stream.ReadError()) return nullptr;
  if (resolution < 1) resolution = kDefaultResolution;

  // The whole cost is weighed before anything is built: a small file may declare
  // many large layers.
  const auto shape = ReadShape(stream, layout);
  if (!shape || !Files::RoomForDocument(shape->width, shape->height, shape->layers)) return nullptr;

  auto background = ReadBackground(stream, layout);
  if (!background) return nullptr;
  const int w = background->Width(), h = background->Height();
  // The background read becomes the document's own, its undo snapshot made from
  // it: no white canvas first, no copy.
  auto document =
      Files::ReportedDocument([&] { return std::make_shared<TesselPicture>(std::move(background), resolution, name); });
  if (!document) return nullptr;
  document->UpdateLayerIcon();

  const std::int16_t n = stream.ReadShort();
  if (stream.ReadError()) return nullptr;
  // Large layers are read on threads of their own while this one walks the records
  // (the same checks) to find where the next begins; the first failure in layer
  // order decides, as if they were read one after another.
  LayerReads reads;
  const bool large = std::int64_t(w) * h >= LayerReads::kSmallestOnAThread;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Every pixel of it is read below, or the open fails and drops it.
    auto layer = mLayer::NewForReading(w, h, kReadLayerUndoLevels);
    if (!layer) {
      if (reads.Finish()) Files::ReportPictureInitializationFailed();
      return nullptr;
    }
    auto own = large ? stream.ReaderAt(stream.Position()) : nullptr;
    if (own) {
      // The pixels and the mask are read on threads of their own, each from where
      // this stream's walk finds it.
      reads.StartPixels(std::move(layer), std::move(own));
      bool whole = Files::SkipPictureFromBinaryCompressed(stream, Files::RunCheck::Strict).has_value();
      if (whole) {
        if (auto maskFrom = stream.ReaderAt(stream.Position())) {
          reads.StartMask(std::move(maskFrom));
          whole = Files::SkipPictureFromBinaryCompressed(stream, Files::RunCheck::Strict).has_value();
        } else {
          whole = reads.ReadMaskHere(stream);
        }
      }
      if (!whole) {
        reads.Finish();
        return nullptr;
      }
    } else if (!reads.ReadHere(std::move(layer), stream)) {
      reads.Finish();
      return nullptr;
    }
    YieldToEventLoop();
  }
  if (!reads.Finish()) return nullptr;
  std::int32_t i = 0;
  for (const auto& read : reads.Layers()) {
    document->layers.push_back(read.layer);
    document->SelectLayer(++i);
    document->AppendLayerIcon(read.icon);
  }
  document->SelectLayer(0);
  document->layericons->setcurrent(0);
  return document;
}

}  // namespace

bool TesselPicture::SaveToBinary(BinaryStream& stream) {
  if (resolution > Files::kLargestResolution) return false;
  stream.WritePString(kMagic);
  stream.WritePString(name);
  stream.WriteShort(static_cast<std::int16_t>(resolution));
  if (!Files::SavePictureToBinary(*MainCanvas, stream)) return false;
  stream.WriteShort(static_cast<std::int16_t>(getnumoflayers()));
  for (std::size_t i = 1; i < layers.size(); ++i) {
    if (!layers[i]->SaveLayerToBinary(stream)) return false;
    YieldToEventLoop();
  }
  return true;
}

bool TesselPicture::OpenFromBinary(BinaryStream& stream) {
  auto read = ReadDocument(stream, Layout::Older, resolution);
  if (!read) return false;
  read->setpath(path);
  read->setmodified(modified);
  *this = std::move(*read);
  return true;
}

bool mLayer::SaveLayerToBinary(BinaryStream& stream) {
  return Files::SavePictureToBinaryCompressed(*this, stream) && Files::SavePictureToBinaryCompressed(*theMask, stream);
}

bool mLayer::OpenLayerFromBinary(BinaryStream& stream) {
  if (!ReadPixelsFromBinary(stream)) return false;
  undo->SetBuffer(*this);
  return ReadMaskFromBinary(stream);
}

bool mLayer::ReadPixelsFromBinary(BinaryStream& stream) {
  return Files::ReadPictureFromBinaryCompressedOver(stream, *this, Files::RunCheck::Strict);
}

bool mLayer::ReadMaskFromBinary(BinaryStream& stream) {
  return Files::ReadPictureFromBinaryCompressedOver(stream, *theMask, Files::RunCheck::Strict);
}

namespace Files {

std::shared_ptr<TesselPicture> OpenTesselPictureFromBinary(BinaryStream& stream) {
  return ReadDocument(stream, Layout::Current, kDefaultResolution);
}

}  // namespace Files
}  // namespace tessel
