#include "resources/cloud_backdrop.h"

#include <algorithm>

#include "platform/pictures/picture.h"
#include "resources/pixel_fill.h"
#include "resources/value_noise.h"

namespace tessel::resources {
namespace {

constexpr std::uint32_t kSeed = 1979;

}  // namespace

std::shared_ptr<Picture> MakeCloudBackdrop(int width, int height) {
  const Color zenith = RGB(62, 118, 200);
  const Color horizon = RGB(186, 214, 244);
  const Color cloudLight = RGB(255, 255, 255);
  const Color cloudShade = RGB(204, 212, 228);
  return FillPixels(width, height, [&](int x, int y) {
    const double v = double(y) / height;
    const Color sky = Mix(zenith, horizon, v);
    // Wide, flat clouds: the noise is stretched across, and thicker lower down.
    const double nx = x / 120.0;
    const double ny = y / 60.0;
    const double density = FractalNoise(nx, ny, 5, kSeed) + 0.12 * v;
    const double cover = SmoothStep(0.48, 0.72, density);
    // Light from above: where the cloud is denser just above, this point is in shade.
    const double above = FractalNoise(nx, ny - 0.12, 5, kSeed) + 0.12 * v;
    const Color cloud = Mix(cloudLight, cloudShade, SmoothStep(0.0, 0.12, density - above + 0.02));
    return Mix(sky, cloud, cover * 0.95);
  });
}

}  // namespace tessel::resources
