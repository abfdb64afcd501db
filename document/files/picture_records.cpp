#include "document/files/picture_records.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/yield.h"

namespace tessel::Files {
namespace {

constexpr std::int64_t kRunBytes = 7;
// Records move through the stream in pieces of about this size, not byte by byte.
constexpr std::int64_t kChunkBytes = 256 * 1024;
constexpr std::int64_t kRunsPerChunk = kChunkBytes / kRunBytes;

struct Size {
  int width = 0;
  int height = 0;
  std::int64_t Pixels() const { return std::int64_t(width) * height; }
};

bool HeaderHolds(const Picture& pic) {
  return pic.Width() - 1 <= std::numeric_limits<std::int16_t>::max() &&
         pic.Height() - 1 <= std::numeric_limits<std::int16_t>::max();
}

void WriteHeader(const Picture& pic, BinaryStream& stream) {
  stream.WriteShort(static_cast<std::int16_t>(pic.Width() - 1));
  stream.WriteShort(static_cast<std::int16_t>(pic.Height() - 1));
}

// The size a header gives, or a zero size when it is unreadable or not allowed.
Size ReadHeader(BinaryStream& stream) {
  const int w = stream.ReadShort() + 1;
  const int h = stream.ReadShort() + 1;
  if (stream.ReadError() || !Picture::SizeAllowed(w, h)) return {};
  return {w, h};
}

std::int64_t BytesLeft(const BinaryStream& stream) { return stream.Length() - stream.Position(); }

std::uint32_t PixelOf(const unsigned char* rgb) {
  return 0xFF000000u | (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

void PutRGB(std::uint32_t pixel, char* to) {
  to[0] = static_cast<char>(pixel >> 16);
  to[1] = static_cast<char>(pixel >> 8);
  to[2] = static_cast<char>(pixel);
}

// Walks the runs that cover pixels pixels, from the stream's position, handing each
// run's pixel and the number of pixels it covers to onRun, and leaves the stream
// right behind the last run. False when the stream ends first or, under Strict, at
// a run the writer never makes.
template <class OnRun>
bool ForEachRun(BinaryStream& stream, std::int64_t pixels, RunCheck check, OnRun onRun) {
  std::int64_t covered = 0;
  while (covered < pixels) {
    // Every run covers at least one pixel, so no more are needed than pixels left.
    const std::int64_t runs = std::min({BytesLeft(stream) / kRunBytes, pixels - covered, kRunsPerChunk});
    if (runs < 1) return false;
    const std::string chunk = stream.Read(static_cast<std::size_t>(runs * kRunBytes));
    if (stream.ReadError()) return false;
    YieldToEventLoop();
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
    for (std::int64_t i = 0; i < runs; ++i, bytes += kRunBytes) {
      const std::int32_t count =
          static_cast<std::int32_t>((std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[4]) << 16) |
                                    (std::uint32_t(bytes[5]) << 8) | bytes[6]);
      if (count < 1 && check == RunCheck::Strict) return false;
      std::int64_t cover = std::max<std::int64_t>(count, 1);
      if (cover > pixels - covered) {
        if (check == RunCheck::Strict) return false;
        cover = pixels - covered;
      }
      onRun(PixelOf(bytes), cover);
      covered += cover;
      if (covered == pixels) {
        // The chunk may reach past the record: give the runs after it back.
        const std::int64_t unread = (runs - i - 1) * kRunBytes;
        return unread == 0 || stream.SetPosition(stream.Position() - unread);
      }
    }
  }
  return true;
}

// Lays runs into a picture in row order, clipped to the picture, yielding per row.
class RunFiller {
 public:
  RunFiller(Picture& into, int width) : into_(into), bits_(into.Bits()), width_(width) {}

  void operator()(std::uint32_t pixel, std::int64_t count) {
    while (count > 0) {
      const std::int64_t n = std::min<std::int64_t>(count, width_ - x_);
      if (y_ < into_.Height() && x_ < into_.Width()) {
        std::uint32_t* row = bits_ + std::size_t(y_) * std::size_t(into_.Width());
        std::fill(row + x_, row + std::min<std::int64_t>(x_ + n, into_.Width()), pixel);
      }
      count -= n;
      x_ += static_cast<int>(n);
      if (x_ == width_) {
        x_ = 0;
        ++y_;
        YieldToEventLoop();
      }
    }
  }

 private:
  Picture& into_;
  std::uint32_t* bits_;
  int width_;
  int x_ = 0;
  int y_ = 0;
};

// The runs of a record whose header is already read, tested without being kept:
// true when they are whole and sound. The stream goes back to their start, so a
// record that is not whole allocates and changes nothing.
bool RunsAreWhole(BinaryStream& stream, Size size, RunCheck check) {
  const std::int64_t start = stream.Position();
  const bool whole = ForEachRun(stream, size.Pixels(), check, [](std::uint32_t, std::int64_t) {});
  return stream.SetPosition(start) && whole;
}

// Whitens the pixels of into right of and below a record of this size.
void WhitenBeyond(Picture& into, Size size) {
  const int w = into.Width(), h = into.Height();
  const int coveredW = std::min(w, size.width), coveredH = std::min(h, size.height);
  if (coveredW == w && coveredH == h) return;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = into.ScanLine(y);
    std::fill(row + (y < coveredH ? coveredW : 0), row + w, 0xFFFFFFFFu);
  }
}

// Lays runs into a picture as wide as their record, whose rows follow one another
// without a gap: each run is one stretch of pixels, however many rows it crosses.
// Yields per row, as RunFiller does.
class WholeRowsFiller {
 public:
  explicit WholeRowsFiller(Picture& into) : at_(into.Bits()), width_(into.Width()), rowEnd_(width_) {}

  void operator()(std::uint32_t pixel, std::int64_t count) {
    if (count == 1) {
      at_[laid_] = pixel;
    } else {
      std::fill_n(at_ + laid_, count, pixel);
    }
    laid_ += count;
    while (laid_ >= rowEnd_) {
      rowEnd_ += width_;
      YieldToEventLoop();
    }
  }

 private:
  std::uint32_t* at_;
  std::int64_t width_;
  std::int64_t rowEnd_;
  std::int64_t laid_ = 0;
};

bool FillRuns(BinaryStream& stream, Size size, RunCheck check, Picture& into) {
  // The runs cover size.Pixels() and no more, so they stay inside into.
  if (size.width == into.Width() && size.height <= into.Height())
    return ForEachRun(stream, size.Pixels(), check, WholeRowsFiller(into));
  return ForEachRun(stream, size.Pixels(), check, RunFiller(into, size.width));
}

}  // namespace

bool SavePictureToBinary(const Picture& pic, BinaryStream& stream) {
  if (!HeaderHolds(pic)) return false;
  WriteHeader(pic, stream);
  const int w = pic.Width();
  const int rowsPerChunk = std::max<int>(1, static_cast<int>(kChunkBytes / (3 * std::int64_t(w))));
  std::string chunk;
  for (int y0 = 0; y0 < pic.Height(); y0 += rowsPerChunk) {
    const int rows = std::min(rowsPerChunk, pic.Height() - y0);
    chunk.resize(std::size_t(3) * w * rows);
    char* to = chunk.data();
    for (int y = y0; y < y0 + rows; ++y) {
      const std::uint32_t* row = pic.ConstScanLine(y);
      for (int x = 0; x < w; ++x, to += 3) PutRGB(row[x], to);
      YieldToEventLoop();
    }
    stream.Write(chunk);
  }
  return true;
}

std::shared_ptr<Picture> OpenPictureFromBinary(BinaryStream& stream) {
  const Size size = ReadHeader(stream);
  if (size.Pixels() == 0 || BytesLeft(stream) < 3 * size.Pixels()) return nullptr;
  // Every pixel is read below, or the picture is dropped.
  auto pic = Picture::NewUnfilled(size.width, size.height);
  if (!pic) return nullptr;
  const int w = size.width;
  const int rowsPerChunk = std::max<int>(1, static_cast<int>(kChunkBytes / (3 * std::int64_t(w))));
  std::uint32_t* bits = pic->Bits();
  for (int y0 = 0; y0 < size.height; y0 += rowsPerChunk) {
    const int rows = std::min(rowsPerChunk, size.height - y0);
    const std::string chunk = stream.Read(std::size_t(3) * w * rows);
    if (stream.ReadError()) return nullptr;
    const auto* from = reinterpret_cast<const unsigned char*>(chunk.data());
    for (int y = y0; y < y0 + rows; ++y) {
      std::uint32_t* row = bits + std::size_t(y) * w;
      for (int x = 0; x < w; ++x, from += 3) row[x] = PixelOf(from);
      YieldToEventLoop();
    }
  }
  return pic;
}

bool SavePictureToBinaryCompressed(const Picture& pic, BinaryStream& stream) {
  if (!HeaderHolds(pic)) return false;
  WriteHeader(pic, stream);
  std::string chunk;
  chunk.reserve(kChunkBytes + kRunBytes);
  auto writeRun = [&](std::uint32_t pixel, std::int64_t count) {
    char run[kRunBytes];
    PutRGB(pixel, run);
    const auto c = static_cast<std::uint32_t>(count);  // at most the picture limit
    run[3] = static_cast<char>(c >> 24);
    run[4] = static_cast<char>(c >> 16);
    run[5] = static_cast<char>(c >> 8);
    run[6] = static_cast<char>(c);
    chunk.append(run, kRunBytes);
    if (chunk.size() >= std::size_t(kChunkBytes)) {
      stream.Write(chunk);
      chunk.clear();
    }
  };
  std::uint32_t runPixel = pic.ConstScanLine(0)[0] & 0xFFFFFFu;
  std::int64_t count = 0;
  for (int y = 0; y < pic.Height(); ++y) {
    const std::uint32_t* row = pic.ConstScanLine(y);
    for (int x = 0; x < pic.Width(); ++x) {
      const std::uint32_t pixel = row[x] & 0xFFFFFFu;
      if (pixel == runPixel) {
        ++count;
      } else {
        writeRun(runPixel, count);
        runPixel = pixel;
        count = 1;
      }
    }
    YieldToEventLoop();
  }
  writeRun(runPixel, count);
  stream.Write(chunk);
  return true;
}

std::shared_ptr<Picture> OpenPictureFromBinaryCompressed(BinaryStream& stream, RunCheck check) {
  const Size size = ReadHeader(stream);
  if (size.Pixels() == 0 || !RunsAreWhole(stream, size, check)) return nullptr;
  // The runs cover every pixel, or the picture is dropped.
  auto pic = Picture::NewUnfilled(size.width, size.height);
  if (!pic || !FillRuns(stream, size, check, *pic)) return nullptr;
  return pic;
}

std::optional<PixelSize> SkipPictureFromBinary(BinaryStream& stream) {
  const Size size = ReadHeader(stream);
  const std::int64_t bytes = 3 * size.Pixels();
  if (size.Pixels() == 0 || BytesLeft(stream) < bytes || !stream.SetPosition(stream.Position() + bytes))
    return std::nullopt;
  return PixelSize{size.width, size.height};
}

std::optional<PixelSize> SkipPictureFromBinaryCompressed(BinaryStream& stream, RunCheck check) {
  const Size size = ReadHeader(stream);
  if (size.Pixels() == 0 || !ForEachRun(stream, size.Pixels(), check, [](std::uint32_t, std::int64_t) {}))
    return std::nullopt;
  return PixelSize{size.width, size.height};
}

bool ReadPictureFromBinaryCompressedInto(BinaryStream& stream, Picture& into, RunCheck check) {
  const Size size = ReadHeader(stream);
  return size.Pixels() != 0 && RunsAreWhole(stream, size, check) && FillRuns(stream, size, check, into);
}

bool ReadPictureFromBinaryCompressedOver(BinaryStream& stream, Picture& into, RunCheck check) {
  const Size size = ReadHeader(stream);
  if (size.Pixels() == 0) return false;
  WhitenBeyond(into, size);
  return FillRuns(stream, size, check, into);
}

}  // namespace tessel::Files
