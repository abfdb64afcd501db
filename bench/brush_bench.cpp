// The brush's glue, run once per dab while a random switch is on, and CopyBrush,
// run once per dab while a mask layer is recorded: brush sides 16 to 512 with
// flat, gradient and picture materials.
//
// A glue is timed as a change of colour, the commonest random switch: the colour
// alternates between two materials of the kind, so every glue really changes the
// dab's pixels while shape, transparency and texture stay.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

enum Materials { kFlat, kGradient, kPicture };

std::shared_ptr<Picture> Filled(int w, int h, Color c) {
  auto p = Picture::New(w, h);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, w, h);
  return p;
}

std::shared_ptr<mGradient> Gradient(const char* type, Color from, Color to) {
  auto g = std::make_shared<mGradient>();
  g->SetProperties(from, to, 0.5, type, 40, 60);
  return g;
}

// Two colour materials of the kind, and the transparency and texture to go with them.
struct Set {
  std::array<Variant, 2> colours;
  Variant transparency, texture;
};

Set MaterialsOf(Materials kind) {
  switch (kind) {
    case kFlat:
      return {
          {Variant(Color(255, 0, 0)), Variant(Color(0, 0, 255))}, Variant(Color(64, 64, 64)), Variant(Color(0, 0, 0))};
    case kGradient:
      return {{Variant(Gradient("o", Color(255, 0, 0), Color(0, 0, 255))),
               Variant(Gradient("o", Color(0, 255, 0), Color(255, 255, 0)))},
              Variant(Gradient("h", Color(0, 0, 0), Color(200, 200, 200))),
              Variant(Color(0, 0, 0))};
    case kPicture:
      return {{Variant(Filled(37, 29, Color(255, 0, 0))), Variant(Filled(37, 29, Color(0, 0, 255)))},
              Variant(Filled(23, 41, Color(90, 90, 90))),
              Variant(Filled(48, 48, Color(30, 30, 30)))};
  }
  return {};
}

// A brush of side n with the kind's materials.
std::shared_ptr<mBrush> BrushOf(int n, const Set& set) {
  auto brush = std::make_shared<mBrush>();
  brush->ChangeSize(n, n);
  brush->ChangeColor(set.colours[0]);
  brush->ChangeTransparency(set.transparency);
  brush->ChangeTexture(set.texture);
  return brush;
}

void Label(benchmark::State& state) {
  static const char* const names[] = {"flat", "gradient", "picture"};
  state.SetLabel(names[state.range(1)]);
}

void BM_Glue(benchmark::State& state) {
  const int n = int(state.range(0));
  const auto kind = Materials(state.range(1));
  const Set set = MaterialsOf(kind);
  auto brush = BrushOf(n, set);
  std::size_t i = 0;
  for (auto _ : state) {
    brush->ChangeColor(set.colours[++i & 1]);
    benchmark::DoNotOptimize(brush->dab.get());
  }
  Label(state);
}

void BM_CopyBrush(benchmark::State& state) {
  const int n = int(state.range(0));
  const auto kind = Materials(state.range(1));
  const Set set = MaterialsOf(kind);
  auto source = BrushOf(n, set);
  // The copy's shape is a copy of the source's oval, so its silhouette is 100 x 100
  // whatever the source's size; give the source a shape of side n instead.
  source->ChangeShape(Filled(n, n, Color(0, 0, 0)));
  mBrush copy;
  for (auto _ : state) {
    copy.CopyBrush(*source);
    benchmark::DoNotOptimize(copy.dab.get());
  }
  Label(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int kind : {kFlat, kGradient, kPicture})
    for (int n : {16, 64, 256, 512}) b->Args({n, kind});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Glue)->Apply(Sizes);
BENCHMARK(BM_CopyBrush)->Apply(Sizes);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
