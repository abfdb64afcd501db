// The view's repaints: after every dab (Update of the dab's rectangle) and on every
// pan step, zoom step and paint (a full render), in a 1200 x 900 view, for documents
// of three sizes with 0 and 5 half-transparent layers, at three magnifications.
//
// BM_RenderZoomedOut times, in the same iterations, full renders of one document at
// magnification 0.25 and at 1 and prints their ratio: zoomed out, the view shows
// fewer pixels, and a render costs what the view shows, not what the document holds.
//
// BM_ThumbnailAgainstRender times, in the same iterations, the picture strip's
// thumbnail of the shown document (as the window makes it for a new picture and
// after each change) and a full render at magnification 1, and prints their ratio:
// a thumbnail of the background alone reads it where it lies, so it costs no more
// than a render whatever the document's size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/with_application.h"
#include "document/globals_factories.h"
#include "document/m_pic.h"
#include "document/tessel_picture.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/application.h"
#include "platform/windows/window.h"
#include "tools/view/m_renderer.h"

namespace tessel {
namespace {

constexpr int kViewWidth = 1200, kViewHeight = 900;
constexpr int kSizes[][2] = {{640, 480}, {2000, 2000}, {5000, 4000}};
constexpr double kMagnifications[] = {0.25, 1.0, 6.0};

// One document at a time is kept: the largest with its layers takes over a gigabyte.
std::shared_ptr<TesselPicture> Document(int size, int layers) {
  static std::shared_ptr<TesselPicture> doc;
  static int madeSize = -1, madeLayers = -1;
  if (size == madeSize && layers == madeLayers) return doc;
  doc.reset();
  const int w = kSizes[size][0], h = kSizes[size][1];
  doc = std::make_shared<TesselPicture>(w, h, 72, "Bench");
  for (int i = 0; i < layers; ++i) {
    auto layer = mLayer::New(w, h, 1);
    layer->GetGraphics().ForeColor = Color(40 * i, 200, 90);
    layer->GetGraphics().FillRect(0, 0, w, h);
    layer->theMask->GetGraphics().ForeColor = Color(128, 128, 128);
    layer->theMask->GetGraphics().FillRect(0, 0, w, h);
    doc->layers.push_back(layer);
  }
  madeSize = size;
  madeLayers = layers;
  return doc;
}

struct Setup {
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<mRenderer> view;
  std::shared_ptr<TesselPicture> doc;
};

Setup ViewOn(int size, int layers, double magnification) {
  Setup s;
  s.window->SetBounds(0, 0, kViewWidth, kViewHeight);
  s.view = std::make_shared<mRenderer>(*s.window);
  s.view->SetBounds(0, 0, kViewWidth, kViewHeight);
  s.doc = Document(size, layers);
  s.view->SetMagnification(magnification);
  s.view->SetPicture(s.doc);
  s.view->CenterPicture();
  return s;
}

Setup ViewOn(const benchmark::State& state) {
  return ViewOn(int(state.range(0)), int(state.range(1)), kMagnifications[state.range(2)]);
}

std::string Label(const benchmark::State& state) {
  return std::to_string(kSizes[state.range(0)][0]) + "x" + std::to_string(kSizes[state.range(0)][1]) + " " +
         std::to_string(state.range(1)) + " layers m=" + std::to_string(kMagnifications[state.range(2)]);
}

// A side x side rectangle around the middle of the document, which the view shows.
void Update(benchmark::State& state, int side) {
  Setup s = ViewOn(state);
  const mRect r{s.doc->getwidth() / 2.0 - side / 2, s.doc->getheight() / 2.0 - side / 2, double(side), double(side)};
  for (auto _ : state) s.view->Update(r);
  state.SetLabel(Label(state));
}

void BM_Update64(benchmark::State& state) { Update(state, 64); }
void BM_Update512(benchmark::State& state) { Update(state, 512); }

void BM_FullRender(benchmark::State& state) {
  Setup s = ViewOn(state);
  for (auto _ : state) s.view->CenterPicture();
  state.SetLabel(Label(state));
}

// Times two roads in turn in the same iterations, so both see the same machine, and
// reports each one's mean (scaled, e.g. 1e3 for ms) under its name and their ratio.
template <class First, class Second>
void TimeInTurn(benchmark::State& state, const char* firstName, First first, const char* secondName, Second second,
                double scale) {
  using Clock = std::chrono::steady_clock;
  double firstSeconds = 0, secondSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    first();
    firstSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    second();
    secondSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations());
  state.counters[firstName] = firstSeconds / n * scale;
  state.counters[secondName] = secondSeconds / n * scale;
  state.counters["ratio"] = firstSeconds / secondSeconds;
}

void BM_RenderZoomedOut(benchmark::State& state) {
  const int size = int(state.range(0)), layers = int(state.range(1));
  Setup out = ViewOn(size, layers, 0.25);
  Setup one = ViewOn(size, layers, 1.0);
  TimeInTurn(
      state, "ms_at_0.25", [&] { out.view->CenterPicture(); }, "ms_at_1", [&] { one.view->CenterPicture(); }, 1e3);
  state.SetLabel(std::to_string(kSizes[size][0]) + "x" + std::to_string(kSizes[size][1]) + " " +
                 std::to_string(layers) + " layers, m=0.25 / m=1");
}

// Painting while zoomed out: a 64 px dab drawn through its mask into the top layer
// and the view updated over it, along a diagonal, at magnification 0.25 and at 1 in
// the same iterations. Zoomed out, each update reads the sampled copies, which read
// again only the dab's rectangle.
void BM_DabZoomedOut(benchmark::State& state) {
  const int size = int(state.range(0)), layers = int(state.range(1));
  Setup out = ViewOn(size, layers, 0.25);
  Setup one = ViewOn(size, layers, 1.0);
  auto dab = Picture::New(64, 64);
  dab->GetGraphics().ForeColor = Color(200, 30, 30);
  dab->GetGraphics().FillRect(0, 0, 64, 64);
  dab->Mask()->GetGraphics().ForeColor = Color(0, 0, 0);
  dab->Mask()->GetGraphics().FillOval(0, 0, 64, 64);
  Picture& layer = out.doc->layers.size() > 1 ? *out.doc->layers.back() : *out.doc->GetCanvas();
  const int w = out.doc->getwidth(), h = out.doc->getheight();
  int step = 0;
  auto lay = [&](mRenderer& view) {
    const int x = w / 2 - 300 + step % 600, y = h / 2 - 300 + step % 600;
    ++step;
    layer.GetGraphics().DrawPicture(*dab, x, y);
    view.Update(mRect{double(x), double(y), 64, 64});
  };
  TimeInTurn(
      state, "us_at_0.25", [&] { lay(*out.view); }, "us_at_1", [&] { lay(*one.view); }, 1e6);
  state.SetLabel(std::to_string(kSizes[size][0]) + "x" + std::to_string(kSizes[size][1]) + " " +
                 std::to_string(layers) + " layers, dab and update, m=0.25 / m=1");
}

// The render on a change of magnification, to 0.25 and back to 1, in turn: the
// change frees the sampled copies, so the render at 0.25 makes them again.
void BM_ZoomOutAndIn(benchmark::State& state) {
  Setup s = ViewOn(int(state.range(0)), int(state.range(1)), 1.0);
  TimeInTurn(
      state, "ms_to_0.25", [&] { s.view->SetMagnification(0.25); }, "ms_to_1", [&] { s.view->SetMagnification(1.0); },
      1e3);
  state.SetLabel(std::to_string(kSizes[state.range(0)][0]) + "x" + std::to_string(kSizes[state.range(0)][1]) + " " +
                 std::to_string(state.range(1)) + " layers, to m=0.25 and back to 1");
}

void BM_ThumbnailAgainstRender(benchmark::State& state) {
  const int size = int(state.range(0)), layers = int(state.range(1));
  Setup s = ViewOn(size, layers, 1.0);
  const auto icon = Globals::newmPic(30, 30);
  TimeInTurn(
      state, "ms_thumbnail",
      [&] {
        if (auto composed = s.doc->GetPictureToRead()) icon->scalepic(*composed);
      },
      "ms_render", [&] { s.view->CenterPicture(); }, 1e3);
  state.SetLabel(std::to_string(kSizes[size][0]) + "x" + std::to_string(kSizes[size][1]) + " " +
                 std::to_string(layers) + " layers, thumbnail / render at m=1");
}

// Grouped by document, so each document is built once.
void Cases(benchmark::internal::Benchmark* b) {
  for (int size = 0; size < 3; ++size)
    for (int layers : {0, 5})
      for (int m = 0; m < 3; ++m) b->Args({size, layers, m});
}

BENCHMARK(BM_Update64)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update512)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRender)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderZoomedOut)->Args({2, 5})->Args({2, 0})->Args({1, 5})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DabZoomedOut)->Args({2, 5})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomOutAndIn)->Args({2, 5})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailAgainstRender)->Args({2, 0})->Args({2, 5})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) { return tessel::RunBenchmarksWithApplication(argc, argv); }
