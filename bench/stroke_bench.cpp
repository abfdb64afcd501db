// The drawing road but the window: a 200-dab brush stroke (a press, 199 drag events
// that each lay a dab, a release) through the brush tool, each dab repainted in the
// view at once by Update. Dabs of 16, 64, 256 and 512 pixels on 640 x 480 and
// 4000 x 3000 documents, with the random switches off, with the brush glued again
// after every dab for a new colour, and with random size and rotation (the shape
// rebuilt, resized and turned before every glue, as the window does).
//
// The baseline, timed in the same iterations: Qt's own drawImage of the same dab,
// premultiplied, onto a white picture of the document's size, along the same path,
// with a painter opened for each drag event as a plain Qt program would.
//
// Printed per case: us_per_drag (mean time of one drag event, dab and repaint),
// max_drag_us (the slowest drag event seen), dabs_per_s, blit_us (the baseline's
// mean drag event) and ratio (us_per_drag / blit_us).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "bench/with_application.h"
#include "brushes/m_brush.h"
#include "brushes/m_shape.h"
#include "document/tessel_picture.h"
#include "platform/runtime/application.h"
#include "platform/windows/window.h"
#include "tools/strokes/dab_placement.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/view/m_renderer.h"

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

enum Glue { kNoGlue, kColourGlue, kSizeAndRotationGlue };

const char* GlueName(int glue) {
  switch (glue) {
    case kColourGlue:
      return " glue per dab (colour)";
    case kSizeAndRotationGlue:
      return " glue per dab (random size and rotation)";
    default:
      return " no glue";
  }
}

// The baseline: the dab as Qt draws a premultiplied image, onto a white picture.
// It holds the dab, whose premultiplied pixels the image reads, for when the brush
// glues a new one.
struct RawBlit {
  RawBlit(int width, int height, std::shared_ptr<const Picture> first)
      : dab(std::move(first)),
        canvas(width, height, QImage::Format_RGB32),
        image(reinterpret_cast<const uchar*>(dab->Premultiplied()), dab->Width(), dab->Height(),
              QImage::Format_ARGB32_Premultiplied) {
    canvas.fill(Qt::white);
  }
  // Out of line, so a profile can single out the baseline's drag events.
  [[gnu::noinline]] void Drag(int x, int y) {
    QPainter painter(&canvas);
    painter.drawImage(DabCorner(x, image.width()), DabCorner(y, image.height()), image);
  }
  std::shared_ptr<const Picture> dab;
  QImage canvas;
  QImage image;
};

void BM_Stroke(benchmark::State& state) {
  const int document = int(state.range(0)), side = int(state.range(1));
  const int glue = int(state.range(2));

  Shown shown(document);
  auto& view = shown.view;
  auto& doc = shown.doc;

  auto brush = std::make_shared<mBrush>();
  brush->ChangeSize(side, side);
  mBrushPaintEngine tool;
  tool.Init(brush);
  tool.SetG(doc);
  tool.SetFilled(true);
  RawBlit blit(doc->getwidth(), doc->getheight(), brush->dab);

  // Random size (90 to 100 % of the side) and rotation, drawn from a fixed seed, on
  // a copy of the original shape every time as the window does.
  const Variant original = brush->GetShape();
  std::mt19937 random(26);
  int dab = 0;
  tool.UpdateDisplay = [&](const mRect& r, bool) {
    view->Update(r);
    ++dab;
    if (glue == kColourGlue) brush->ChangeColor(dab % 2 ? Color(30, 90, 200) : Color(200, 60, 30));
    if (glue == kSizeAndRotationGlue) {
      mShape shape(original);
      shape.ChangeSize(side / double(shape.GetWidth()) * (0.9 + 0.1 * (random() % 11) / 10.0));
      shape.ChangeRotation(int(random() % 360));
      brush->ChangeShape(shape.GetShape());
    }
  };

  // A wavy stroke around the middle of the document, 2 pixels per drag event.
  const int cx = doc->getwidth() / 2, cy = doc->getheight() / 2;
  auto at = [&](int i) { return std::pair{cx - kDabs + 2 * i, cy + int(std::lround(40 * std::sin(i / 15.0)))}; };

  using Clock = std::chrono::steady_clock;
  double total = 0, slowest = 0, baseline = 0;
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

    const auto start = Clock::now();
    for (int i = 1; i < kDabs; ++i) {
      std::tie(x, y) = at(i);
      blit.Drag(x, y);
    }
    baseline += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["us_per_drag"] = total / double(drags) * 1e6;
  state.counters["max_drag_us"] = slowest * 1e6;
  state.counters["dabs_per_s"] = double(drags) / total;
  state.counters["blit_us"] = baseline / double(drags) * 1e6;
  state.counters["ratio"] = total / baseline;
  state.SetLabel(std::to_string(kDocuments[document][0]) + "x" + std::to_string(kDocuments[document][1]) + " dab " +
                 std::to_string(side) + GlueName(glue));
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
      for (int glue : {kNoGlue, kColourGlue, kSizeAndRotationGlue}) b->Args({document, side, glue});
}

BENCHMARK(BM_Stroke)->Apply(Cases)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerStroke)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) { return tessel::RunBenchmarksWithApplication(argc, argv); }
