// Reading and writing images for FolderItem.
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "platform/folder_item.h"
#include "platform/picture.h"
#include "platform/qt_bridge.h"

namespace tessel {
namespace {

// Image readers may allocate no more than the largest picture needs.
void LimitReaderAllocation() {
  // The static is set once, on first use, so the limit is set only once; the limit is in
  // megabytes, the largest picture's pixels at 4 bytes each.
  static const bool limited = [] {
    QImageReader::setAllocationLimit(static_cast<int>(Picture::kMaxPixels * 4 / (1024 * 1024)));
    return true;
  }();
  (void)limited;
}

bool Save(const std::string& path, const Picture& picture, std::string_view format, int quality) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
  writer.setQuality(quality);
  // When writing fails, cancelWriting makes the commit discard the temporary file, leaving the
  // target as it was.
  if (!writer.write(WrapForReading(picture))) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

}  // namespace

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const {
  if (Directory()) return nullptr;
  LimitReaderAllocation();
  QImageReader reader(QString::fromStdString(AbsolutePath()));
  // The format comes from the content, so a file with a wrong extension still opens.
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return nullptr;
  // Refuse an absurd size from the header before any pixel is read.
  const QSize size = reader.size();
  // The header may not tell a size; the reader's allocation limit guards that case.
  if (size.isValid() && !Picture::SizeAllowed(size.width(), size.height())) return nullptr;
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return PictureFromImage(image);
}

bool FolderItem::SaveAsPicture(const Picture& picture, std::string_view format) const {
  // JPEG is written at quality 90; -1 leaves each other format's default.
  return Save(AbsolutePath(), picture, format, format == "jpeg" || format == "jpg" ? 90 : -1);
}

bool FolderItem::SaveAsJPEG(const Picture& picture) const { return SaveAsPicture(picture, "jpeg"); }

}  // namespace tessel
