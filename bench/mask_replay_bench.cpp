// The end of a mask recording: 1,000 recorded 64-pixel dabs replayed into a new
// layer of a 4000 x 3000 document (each brush added as a shape, the mask rendered
// once, the painted pixels given to the layer), against painting the same 1,000
// dabs, timed in the same run.
//
// The dabs are painted twice per run, along the same wavy stroke (one press and 999
// drags, a dab per event):
// - paint_ms: the brush tool alone, as outside a recording;
// - record_ms: as while recording, where the window also keeps an undo step and a
//   copy of the brush for every dab, turned black as the layer will want it (the
//   copies are the ones replayed).
// The replay is timed in its two halves:
// - shapes_ms: the 1,000 brushes made the layer's shapes and its mask rendered, the
//   work that grows with the dabs, the counterpart of painting them
//   (shapes_per_paint, target: at most 2);
// - pixels_ms: the painted 4000 x 3000 pixels given to the layer and its undo
//   snapshot, the same whatever was recorded. The drawing picture is given up, so
//   the layer takes its pixel memory rather than a copy.
// replay_ms is the whole replay, with its ratios to the two paintings
// (replay_per_paint, replay_per_record). Times are the thread's CPU time, so other
// work on the machine does not count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bench/with_application.h"
#include "brushes/m_brush.h"
#include "document/mask_layer_replay.h"
#include "document/tessel_picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/oval_shape.h"
#include "tools/strokes/m_brush_paint_engine.h"

namespace tessel {
namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kDabs = 1000;
constexpr int kSide = 64;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The stroke brush as the window makes it: a 64-pixel disc in a flat colour.
std::shared_ptr<mBrush> StrokeBrush() {
  auto brush = std::make_shared<mBrush>();
  auto disc = std::make_shared<OvalShape>();
  disc->Width = kSide;
  disc->Height = kSide;
  brush->ChangeShape(disc);
  brush->ChangeColor(Color(30, 90, 200));
  return brush;
}

void BM_MaskReplay(benchmark::State& state) {
  auto real = std::make_shared<TesselPicture>(kWidth, kHeight, 72, "Bench");
  auto plain = std::make_shared<TesselPicture>(kWidth, kHeight, 72, "Bench");
  auto brush = StrokeBrush();
  mBrushPaintEngine tool;
  tool.Init(brush);
  tool.SetFilled(true);
  tool.SetBorderSize(1);

  // A wavy stroke across the document, 2 pixels per drag event; returns its CPU time.
  const int cx = kWidth / 2, cy = kHeight / 2;
  auto at = [&](int i) { return std::pair{cx - kDabs + 2 * i, cy + int(std::lround(200 * std::sin(i / 40.0)))}; };
  int dabs = 0;
  auto paintStroke = [&](const std::function<void(const mRect&)>& perDab) {
    dabs = 0;
    tool.UpdateDisplay = [&](const mRect& r, bool) {
      ++dabs;
      perDab(r);
    };
    const double start = ThreadSeconds();
    auto [x, y] = at(0);
    tool.MouseDown(x, y);
    for (int i = 1; i < kDabs; ++i) {
      std::tie(x, y) = at(i);
      tool.MouseDrag(x, y);
    }
    tool.MouseUp(x, y);
    return ThreadSeconds() - start;
  };

  double paint = 0, record = 0, shapes = 0, pixels = 0;
  long long runs = 0;
  for (auto _ : state) {
    tool.SetG(plain);
    paint += paintStroke([](const mRect&) {});

    // The drawing picture a recording paints on, made as the window makes it (its
    // undo snapshot from its background), and given up by the replay.
    auto drawing = std::make_shared<TesselPicture>(Picture::New(kWidth, kHeight), 72, "Bench");
    tool.SetG(drawing);
    // What the window does with each dab while recording.
    std::vector<std::shared_ptr<mBrush>> recorded;
    SharedFlatGlue black;
    record += paintStroke([&](const mRect& r) {
      brush->Setxy(ToInt32(r.x + 1.0), ToInt32(r.y + 1.0));
      RecordShapeCopy(*brush, recorded, black);
      drawing->MakeUndoBuffer(r);
    });
    if (dabs != kDabs) state.SkipWithError("the stroke did not lay one dab per event");

    // The halves ReplayIntoCurrentLayer is made of, in its order.
    real->AddLayer();
    const double start = ThreadSeconds();
    ReplayShapesIntoCurrentLayer(*real, recorded, &black);
    const double shaped = ThreadSeconds();
    GivePaintedPixelsToCurrentLayer(*real, *drawing);
    const double end = ThreadSeconds();
    real->DeleteLayer();

    state.SetIterationTime(end - start);
    shapes += shaped - start;
    pixels += end - shaped;
    ++runs;
  }
  const double replay = shapes + pixels;
  state.counters["paint_ms"] = paint / double(runs) * 1e3;
  state.counters["record_ms"] = record / double(runs) * 1e3;
  state.counters["shapes_ms"] = shapes / double(runs) * 1e3;
  state.counters["pixels_ms"] = pixels / double(runs) * 1e3;
  state.counters["replay_ms"] = replay / double(runs) * 1e3;
  state.counters["shapes_per_paint"] = shapes / paint;
  state.counters["replay_per_paint"] = replay / paint;
  state.counters["replay_per_record"] = replay / record;
  state.SetLabel("4000x3000, 1000 dabs of 64");
}

BENCHMARK(BM_MaskReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) { return tessel::RunBenchmarksWithApplication(argc, argv); }
