// Masked picture drawing, the inner loop of every brush stroke, against Qt's own
// drawImage of the same pixels already premultiplied (the floor this layer can reach).
// The Qt baseline is why this measurement program includes Qt.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

constexpr int kTargetWidth = 4000, kTargetHeight = 3000;

// A dab of side n: a colour ramp through a round, half-soft mask.
std::shared_ptr<Picture> MakeDab(int n) {
  auto dab = Picture::New(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) dab->SetPixel(x, y, Color(x * 255 / n, y * 255 / n, 128));
  auto mask = dab->Mask();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = x - n / 2.0, dy = y - n / 2.0;
      const double r = std::sqrt(dx * dx + dy * dy) / (n / 2.0);
      const int level = r >= 1 ? 255 : int(r * 255);
      mask->SetPixel(x, y, Color(level, level, level));
    }
  return dab;
}

// Positions spread over the target so the caches see a realistic stroke.
int PositionX(std::int64_t i, int n) { return int((i * 37) % (kTargetWidth - n)); }
int PositionY(std::int64_t i, int n) { return int((i * 53) % (kTargetHeight - n)); }

// Nanoseconds per draw and megapixels per second of n x n draws.
void ReportDraws(benchmark::State& state, int n) {
  state.counters["ns_per_draw"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["Mpixel_per_s"] =
      benchmark::Counter(double(state.iterations()) * n * n / 1e6, benchmark::Counter::kIsRate);
}

void BM_MaskedDraw(benchmark::State& state) {
  const int n = int(state.range(0));
  auto target = Picture::New(kTargetWidth, kTargetHeight);
  auto dab = MakeDab(n);
  auto& g = target->GetGraphics();
  std::int64_t i = 0;
  for (auto _ : state) {
    g.DrawPicture(*dab, PositionX(i, n), PositionY(i, n));
    ++i;
  }
  ReportDraws(state, n);
}

void BM_QtDrawImagePremultiplied(benchmark::State& state) {
  const int n = int(state.range(0));
  auto dab = MakeDab(n);
  const QImage source(reinterpret_cast<const uchar*>(dab->Premultiplied()), n, n, n * 4,
                      QImage::Format_ARGB32_Premultiplied);
  QImage target(kTargetWidth, kTargetHeight, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  std::int64_t i = 0;
  for (auto _ : state) {
    painter.drawImage(PositionX(i, n), PositionY(i, n), source);
    ++i;
  }
  ReportDraws(state, n);
}

// The first draw after the mask changed rebuilds the premultiplied cache.
void BM_FirstDrawAfterMaskChange(benchmark::State& state) {
  const int n = int(state.range(0));
  auto target = Picture::New(kTargetWidth, kTargetHeight);
  auto dab = MakeDab(n);
  auto& g = target->GetGraphics();
  std::int64_t i = 0;
  for (auto _ : state) {
    dab->Mask()->SetPixel(0, 0, Color(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)));
    g.DrawPicture(*dab, PositionX(i, n), PositionY(i, n));
    ++i;
  }
  state.counters["ns_per_draw"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MaskedDraw)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_QtDrawImagePremultiplied)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_FirstDrawAfterMaskChange)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
