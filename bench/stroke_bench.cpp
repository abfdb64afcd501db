// The drawing road but the window: a 200-dab brush stroke (a press, 199 drag events
// that each lay a dab, a release) through the brush tool, each dab repainted in the
// view at once by Update. Dabs of 16, 64, 256 and 512 pixels on 640 x 480 and
// 4000 x 3000 documents, with the random switches off, and with the brush glued
// again after every dab as the window does when it re-randomises.
//
// Printed per case: us_per_drag (mean time of one drag event, dab and repaint),
// max_drag_us (the slowest drag event seen) and dabs_per_s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/with_application.h"
#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/application.h"
#include "platform/window.h"
#include "tools/m_brush_paint_engine.h"
#include "tools/m_marker_painting_engine.h"
#include "tools/m_renderer.h"

namespace tessel {
namespace {

constexpr int kViewWidth = 1200, kViewHeight = 900;
constexpr int kDocuments[][2] = {{640, 480}, {4000, 3000}};
constexpr int kDabs = 200;

std::shared_ptr<TesselPicture> Document(int which) {
  static std::shared_ptr<TesselPicture> doc;
  static int made = -1;
  if (which != made) {
    doc.reset();
    doc = std::make_shared<TesselPicture>(kDocuments[which][0], kDocuments[which][1], 72, "Bench");
    made = which;
  }
  return doc;
}

// A document shown centred in a view of its own window at magnification 1.
struct Shown {
  explicit Shown(int document) : doc(Document(document)) {
    window->SetBounds(0, 0, kViewWidth, kViewHeight);
    view->SetBounds(0, 0, kViewWidth, kViewHeight);
    view->SetPicture(doc);
    view->CenterPicture();
  }
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<mRenderer> view = std::make_shared<mRenderer>(*window);
  std::shared_ptr<TesselPicture> doc;
};

void BM_Stroke(benchmark::State& state) {
  const int document = int(state.range(0)), side = int(state.range(1));
  const bool glue = state.range(2) != 0;

  Shown shown(document);
  auto& view = shown.view;
  auto& doc = shown.doc;

  auto brush = std::make_shared<mBrush>();
  brush->ChangeSize(side, side);
  mBrushPaintEngine tool;
  tool.Init(brush);
  tool.SetG(doc);
  tool.SetFilled(true);
  int dab = 0;
  tool.UpdateDisplay = [&](const mRect& r, bool) {
    view->Update(r);
    // Re-randomising the colour glues the brush again, as random colour does.
    if (glue) brush->ChangeColor(++dab % 2 ? Color(30, 90, 200) : Color(200, 60, 30));
  };

  // A wavy stroke around the middle of the document, 2 pixels per drag event.
  const int cx = doc->getwidth() / 2, cy = doc->getheight() / 2;
  auto at = [&](int i) { return std::pair{cx - kDabs + 2 * i, cy + int(std::lround(40 * std::sin(i / 15.0)))}; };

  using Clock = std::chrono::steady_clock;
  double total = 0, slowest = 0;
  long long drags = 0;
  for (auto _ : state) {
    auto [x, y] = at(0);
    tool.MouseDown(x, y);
    double stroke = 0;
    for (int i = 1; i < kDabs; ++i) {
      std::tie(x, y) = at(i);
      const auto start = Clock::now();
      tool.MouseDrag(x, y);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      stroke += seconds;
      slowest = std::max(slowest, seconds);
    }
    tool.MouseUp(x, y);
    state.SetIterationTime(stroke);
    total += stroke;
    drags += kDabs - 1;
  }
  state.counters["us_per_drag"] = total / double(drags) * 1e6;
  state.counters["max_drag_us"] = slowest * 1e6;
  state.counters["dabs_per_s"] = double(drags) / total;
  state.SetLabel(std::to_string(kDocuments[document][0]) + "x" + std::to_string(kDocuments[document][1]) +
                 " dab " + std::to_string(side) + (glue ? " glue per dab" : " no glue"));
}

// The marker, for comparison: a 200-step stroke of a 64-pixel marker, each step
// painted into the auxiliary mask and repainted through the auxiliary layer, and the
// release that draws the stroke onto the surface. us_per_drag is the mean drag event,
// release_us the release.
void BM_MarkerStroke(benchmark::State& state) {
  const int document = int(state.range(0));
  Shown shown(document);
  auto& view = shown.view;
  auto& doc = shown.doc;
  doc->SetAuxiliaryLayerOn(true);
  mMarkerPaintingEngine marker;
  marker.Init(doc, 64, Color(30, 90, 200), Color(128, 128, 128));
  marker.UpdateDisplay = [&](const mRect& r) { view->Update(r); };

  const int cx = doc->getwidth() / 2, cy = doc->getheight() / 2;
  using Clock = std::chrono::steady_clock;
  double total = 0, release = 0;
  long long drags = 0, strokes = 0;
  for (auto _ : state) {
    marker.MouseDown(cx - kDabs, cy);
    double stroke = 0;
    for (int i = 1; i < kDabs; ++i) {
      const auto start = Clock::now();
      marker.MouseDrag(cx - kDabs + 2 * i, cy + int(std::lround(40 * std::sin(i / 15.0))));
      stroke += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto start = Clock::now();
    marker.MouseUp(0, 0);
    release += std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(stroke);
    total += stroke;
    drags += kDabs - 1;
    ++strokes;
  }
  doc->SetAuxiliaryLayerOn(false);
  state.counters["us_per_drag"] = total / double(drags) * 1e6;
  state.counters["release_us"] = release / double(strokes) * 1e6;
  state.SetLabel(std::to_string(kDocuments[document][0]) + "x" + std::to_string(kDocuments[document][1]) +
                 " marker 64");
}

// Grouped by document, so each document is built once.
void Cases(benchmark::internal::Benchmark* b) {
  for (int document = 0; document < 2; ++document)
    for (int side : {16, 64, 256, 512})
      for (int glue : {0, 1}) b->Args({document, side, glue});
}

BENCHMARK(BM_Stroke)->Apply(Cases)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerStroke)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) { return tessel::RunBenchmarksWithApplication(argc, argv); }
