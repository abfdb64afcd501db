/*
 * Reads an image file with the platform's image reader, whatever its name's extension, and turns
 * its stored dots per metre into dots per inch.
 */
#include "support/image_density.h"

#include <cmath>

#include <QImage>
#include <QImageReader>

namespace tessel::testing {

StoredDensity ReadStoredDensity(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return {};
  // For example, 2835 dots per metre gives 72.009, rounded to 72.
  const auto dpi = [](int dotsPerMetre) { return static_cast<int>(std::lround(dotsPerMetre * 0.0254)); };
  return {dpi(image.dotsPerMeterX()), dpi(image.dotsPerMeterY())};
}

}  // namespace tessel::testing
