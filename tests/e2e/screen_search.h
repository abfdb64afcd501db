#pragma once
// What the tests of the built program look for on the screen: the screen itself, a
// window drawn, the new picture in the document window's view, and a tool's icon.

#include <optional>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>

namespace tessel::testing {

// The whole screen, as the X server shows it.
inline QImage Screenshot() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the window (its X id, as xdotool names it) shows a drawing: a blank one is
// one colour all over.
inline bool Drawn(const std::string& window) {
  const QImage shown =
      QGuiApplication::primaryScreen()->grabWindow(std::stoull(window)).toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.isNull()) return false;
  const QRgb first = shown.pixel(0, 0);
  for (int y = 0; y < shown.height(); y += 7)
    for (int x = 0; x < shown.width(); x += 7)
      if (shown.pixel(x, y) != first) return true;
  return false;
}

// The largest white rectangle of the screen: a new picture in the view, shown at
// magnification 1 on grey surroundings.
inline std::optional<QRect> WhitePicture(const QImage& screen) {
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < screen.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    int run = 0;
    for (int x = 0; x < screen.width(); ++x) {
      run = (row[x] & 0xFFFFFF) == (white & 0xFFFFFF) ? run + 1 : 0;
      if (run < 600 || (x + 1 < screen.width() && (row[x + 1] & 0xFFFFFF) == (white & 0xFFFFFF))) continue;
      const int left = x - run + 1;
      int bottom = y;
      while (bottom + 1 < screen.height() && (screen.pixel(left, bottom + 1) & 0xFFFFFF) == (white & 0xFFFFFF))
        ++bottom;
      return QRect(left, y, run, bottom - y + 1);
    }
  }
  return std::nullopt;
}

// Where the icon's middle shows on the screen: the centre of its button.
inline std::optional<QPoint> FindIcon(const QImage& screen, const QImage& icon) {
  const QImage patch =
      icon.convertToFormat(QImage::Format_RGB32).copy(icon.width() / 2 - 8, icon.height() / 2 - 8, 16, 16);
  for (int y = 0; y + 16 <= screen.height(); ++y)
    for (int x = 0; x + 16 <= screen.width(); ++x) {
      bool same = true;
      for (int j = 0; j < 16 && same; ++j)
        for (int i = 0; i < 16 && same; ++i) same = ((screen.pixel(x + i, y + j) ^ patch.pixel(i, j)) & 0xFFFFFF) == 0;
      if (same) return QPoint(x + 8, y + 8);
    }
  return std::nullopt;
}

}  // namespace tessel::testing
