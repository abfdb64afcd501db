// Time to paint each of the six gradient types into 100 x 100 and 1000 x 1000
// pictures, as the brush does at every glue of a gradient colour or transparency.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "brushes/m_gradient.h"
#include "graphics/gradient_painting.h"
#include "platform/pictures/picture.h"

namespace {

using namespace tessel;

void PaintGradient(benchmark::State& state, const char* type) {
  const int side = int(state.range(0));
  auto picture = Picture::New(side, side);
  mGradient gradient;
  gradient.SetProperties(RGB(250, 20, 40), RGB(10, 200, 120), 1.5, type, 40, 60);
  for (auto _ : state) {
    Globals::MakeGradient(*picture, gradient);
    benchmark::DoNotOptimize(picture->ConstBits());
  }
  state.SetLabel(std::string("type \"") + type + "\", " + std::to_string(side) + " x " + std::to_string(side));
}

}  // namespace

BENCHMARK_CAPTURE(PaintGradient, circle, "o")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintGradient, inset_circle, "i")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintGradient, horizontal, "h")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintGradient, vertical, "v")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintGradient, square, "r")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintGradient, free, "f")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Painting needs the application object, as in the program.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
