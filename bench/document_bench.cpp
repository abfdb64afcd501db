// The document's hot paths: recording, undoing and redoing a stroke's rectangle
// (whose cost must follow the rectangle, not the picture), and the screen
// composite a repaint asks for (which follows the rectangle and the layers).
#include <benchmark/benchmark.h>

#include "document/tessel_picture.h"

namespace tessel {
namespace {

// Record a 64 x 64 step, undo it and redo it, on documents of growing size.
void BM_RecordUndoRedo(benchmark::State& state) {
  const int side = int(state.range(0));
  TesselPicture doc(side * 4 / 3, side, 72, "Bench");
  const mRect step{10, 10, 64, 64};
  for (auto _ : state) {
    doc.MakeUndoBuffer(step);
    benchmark::DoNotOptimize(doc.UndoAction());
    benchmark::DoNotOptimize(doc.RedoAction());
  }
  state.SetLabel(std::to_string(side * 4 / 3) + " x " + std::to_string(side));
}
BENCHMARK(BM_RecordUndoRedo)->Arg(480)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A 256 x 256 repaint of a 4000 x 3000 document with n visible layers.
void BM_GetRect(benchmark::State& state) {
  const int layers = int(state.range(0));
  TesselPicture doc(4000, 3000, 72, "Bench");
  for (int i = 0; i < layers; ++i) {
    auto layer = mLayer::New(4000, 3000, 1);
    layer->theMask->GetGraphics().ForeColor = Color(128, 128, 128);
    layer->theMask->GetGraphics().FillRect(0, 0, 4000, 3000);
    doc.layers.push_back(layer);
  }
  for (auto _ : state) benchmark::DoNotOptimize(doc.GetRect(1000, 1000, 256, 256));
  state.SetLabel(std::to_string(layers) + " layers");
}
BENCHMARK(BM_GetRect)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole document flattened, as the thumbnails and picture commands ask for it.
void BM_GetPicture(benchmark::State& state) {
  TesselPicture doc(640, 480, 72, "Bench");
  for (int i = 0; i < 2; ++i) doc.layers.push_back(mLayer::New(640, 480, 1));
  for (auto _ : state) benchmark::DoNotOptimize(doc.GetPicture());
}
BENCHMARK(BM_GetPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
