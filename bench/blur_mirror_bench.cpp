// The Edit menu's blur and mirror on pictures of 640 x 480 and 4000 x 3000: the time
// of one command's image work (the new document and its thumbnail not included),
// with the source's bytes per second.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "graphics/filters/picture_blur.h"
#include "graphics/filters/picture_mirror.h"
#include "platform/pictures/picture.h"

namespace {

using tessel::Picture;

// Varied pixels, so the blends meet real data.
std::shared_ptr<Picture> Source(int w, int h) {
  auto picture = Picture::New(w, h);
  std::uint32_t state = 12345;
  std::uint32_t* bits = picture->Bits();
  for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) {
    state = state * 1664525u + 1013904223u;
    bits[i] = 0xFF000000u | (state >> 8);
  }
  return picture;
}

template <class Run>
void Time(benchmark::State& state, Run run) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  auto source = Source(w, h);
  for (auto _ : state) {
    auto result = run(*source);
    if (!result) {
      state.SkipWithError("no picture");
      return;
    }
    benchmark::DoNotOptimize(result.get());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * w * h * 4);
}

void Blur(benchmark::State& state) {
  Time(state, [](const Picture& p) { return tessel::BlurPicture(p); });
}
void MirrorRight(benchmark::State& state) {
  Time(state, [](const Picture& p) { return tessel::MirrorPicture(p, tessel::MirrorSide::Right); });
}
void MirrorTop(benchmark::State& state) {
  Time(state, [](const Picture& p) { return tessel::MirrorPicture(p, tessel::MirrorSide::Top); });
}

BENCHMARK(Blur)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(MirrorRight)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(MirrorTop)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
