#pragma once
// Inside platform/ only: how our pictures and colours look to Qt.

#include <QColor>
#include <QImage>

#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"

namespace tessel {

// A QImage over the picture's own pixels (no copy); painting on it changes the picture.
inline QImage WrapForPainting(Picture& picture) {
  return QImage(reinterpret_cast<uchar*>(picture.Bits()), picture.Width(), picture.Height(), picture.Width() * 4,
                QImage::Format_RGB32);
}
// The same, for a painter that will be clipped to `changes`: only those pixels count
// as changed.
inline QImage WrapForPainting(Picture& picture, const QRect& changes) {
  return QImage(reinterpret_cast<uchar*>(
                    picture.BitsWithin(changes.left(), changes.top(), changes.right() + 1, changes.bottom() + 1)),
                picture.Width(), picture.Height(), picture.Width() * 4, QImage::Format_RGB32);
}
inline QImage WrapForReading(const Picture& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.ConstBits()), picture.Width(), picture.Height(),
                picture.Width() * 4, QImage::Format_RGB32);
}
// The picture with its mask applied, premultiplied, valid until the picture changes.
inline QImage WrapPremultiplied(const Picture& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.Premultiplied()), picture.Width(), picture.Height(),
                picture.Width() * 4,
                picture.DrawsOpaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

inline QColor ToQColor(Color c) { return QColor(c.red, c.green, c.blue); }
inline Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// A new picture holding the image's pixels (alpha dropped onto white), or empty.
std::shared_ptr<Picture> PictureFromImage(const QImage& image);

}  // namespace tessel
