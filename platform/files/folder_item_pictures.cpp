// Reading and writing images for FolderItem.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/files/folder_item.h"
#include "platform/internal/qt_bridge.h"
#include "platform/internal/save_file_commit.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/memory_budget.h"

namespace tessel {
namespace {

// Decoding an image holds, besides the picture it gives, the decoded image and a
// copy in the picture's own format.
constexpr std::int64_t kDecodingBytesPerPixel = 3 * 4;

// A reader of the file that decides the format from the content. Image readers may
// allocate no more than the largest picture needs (set once: files are read on
// several threads); a size the header declares is weighed against the memory that
// can be had before decoding (MayDecode).
void Prepare(QImageReader& reader) {
  static const bool limited = [] {
    QImageReader::setAllocationLimit(static_cast<int>(Picture::kMaxPixels * 4 / (1024 * 1024)));
    return true;
  }();
  (void)limited;
  reader.setDecideFormatFromContent(true);
}

// Whether an image of this size may be decoded: within the picture limit, and with
// memory for the decoding, weighed as a picture's pixels are (AllocationFits): a
// small image (a material, a thumbnail) is decoded while its few bytes can be had,
// even when the budget left for large work is spent. A size the header does not
// tell is left to the reader's allocation limit.
bool MayDecode(const QSize& size) {
  if (!size.isValid()) return true;
  return Picture::SizeAllowed(size.width(), size.height()) &&
         AllocationFits(kDecodingBytesPerPixel * size.width() * size.height());
}

std::shared_ptr<Picture> Decode(QImageReader& reader) {
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return PictureFromImage(image);
}

// The largest resolution an image file is given: a JPEG file holds its density in
// 16 bits.
constexpr int kLargestDotsPerInch = 65535;

bool Save(const std::string& path, const Picture& picture, std::string_view format, int quality, int dotsPerInch) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
  writer.setQuality(quality);
  QImage image = WrapForReading(picture);
  if (dotsPerInch >= 1 && dotsPerInch <= kLargestDotsPerInch) {
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
  }
  const bool written = writer.write(image);
  return CommitSaveFile(file, written);
}

}  // namespace

std::optional<PixelSize> FolderItem::ImageSize() const {
  if (Directory()) return std::nullopt;
  QImageReader reader(QString::fromStdString(AbsolutePath()));
  Prepare(reader);
  if (!reader.canRead()) return std::nullopt;
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  return PixelSize{size.width(), size.height()};
}

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const {
  if (Directory()) return nullptr;
  QImageReader reader(QString::fromStdString(AbsolutePath()));
  Prepare(reader);
  // Refused from the header, before any pixel is read.
  if (!reader.canRead() || !MayDecode(reader.size())) return nullptr;
  return Decode(reader);
}

std::shared_ptr<Picture> FolderItem::OpenAsThumbnail(int side) const {
  if (Directory() || side < 1) return nullptr;
  QImageReader reader(QString::fromStdString(AbsolutePath()));
  Prepare(reader);
  if (!reader.canRead()) return nullptr;
  const QSize size = reader.size();
  if (size.isValid() && !Picture::SizeAllowed(size.width(), size.height())) return nullptr;
  QSize decoded = size;
  if (size.isValid() && (size.width() > side || size.height() > side)) {
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    // A format that cannot decode at a smaller size decodes whole first.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) decoded = reader.scaledSize();
  }
  if (!MayDecode(decoded)) return nullptr;
  return Decode(reader);
}

bool FolderItem::SaveAsPicture(const Picture& picture, std::string_view format, int dotsPerInch) const {
  return Save(AbsolutePath(), picture, format, format == "jpeg" || format == "jpg" ? 90 : -1, dotsPerInch);
}

bool FolderItem::SaveAsJPEG(const Picture& picture) const { return SaveAsPicture(picture, "jpeg"); }

}  // namespace tessel
