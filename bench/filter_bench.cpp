// Times each picture filter on a 4000 x 3000 picture and sets its throughput against
// this machine's memory bandwidth, measured in the same run by a plain copy of the
// picture's bytes into a buffer of the same size. A filter's fraction is
// (copy time) / (filter time): 1.0 would move the picture as fast as memcpy.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/filters/filters.h"

namespace {

using tessel::Picture;
namespace Filters = tessel::Filters;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
const char* const kCopyName = "MemoryCopy";

// Varied pixels, so branches in the per-pixel rules meet real data.
const Picture& Source() {
  static const std::shared_ptr<Picture> source = [] {
    auto picture = Picture::New(kWidth, kHeight);
    std::uint32_t state = 12345;
    std::uint32_t* bits = picture->Bits();
    for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight; ++i) {
      state = state * 1664525u + 1013904223u;
      bits[i] = 0xFF000000u | (state >> 8);
    }
    return picture;
  }();
  return *source;
}

std::size_t PictureBytes() { return std::size_t(kWidth) * kHeight * sizeof(std::uint32_t); }

void MemoryCopy(benchmark::State& state) {
  std::vector<std::uint32_t> target(std::size_t(kWidth) * kHeight, 0u);
  const std::uint32_t* from = Source().ConstBits();
  for (auto _ : state) {
    std::memcpy(target.data(), from, PictureBytes());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(PictureBytes()));
}

template <class Run>
void Filter(benchmark::State& state, Run run) {
  const Picture& source = Source();
  for (auto _ : state) {
    auto result = run(source);
    if (!result) {
      state.SkipWithError("no picture");
      break;
    }
    benchmark::DoNotOptimize(result->ConstBits());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(PictureBytes()));
}

// Keeps each benchmark's median time per run, in seconds, for the closing table:
// other work on the machine shares the memory bus, so single runs scatter.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
        median[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) const {
    const auto found = median.find(name);
    return found == median.end() ? 0 : found->second;
  }
  std::vector<std::string> order;
  std::map<std::string, double> median;
};

}  // namespace

int main(int argc, char** argv) {
  Source();  // built once, outside every timing
  Collector collector;
  auto add = [&collector](const std::string& name, auto fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly();
    collector.order.push_back(name);
  };
  add(kCopyName, MemoryCopy);
  add("RotateRight", [](benchmark::State& s) { Filter(s, Filters::RotateRight); });
  add("RotateLeft", [](benchmark::State& s) { Filter(s, Filters::RotateLeft); });
  add("FlipHorizontal", [](benchmark::State& s) { Filter(s, Filters::FlipHorizontal); });
  add("FlipVertical", [](benchmark::State& s) { Filter(s, Filters::FlipVertical); });
  add("Grayscale", [](benchmark::State& s) { Filter(s, Filters::Grayscale); });
  // Most colours share out through exact fixed-point multipliers; the others, such
  // as (0, 3, 144), through a table of the 766 channel sums.
  add("Colorize", [](benchmark::State& s) {
    Filter(s, [](const Picture& p) { return Filters::Colorize(p, tessel::Color(100, 100, 50)); });
  });
  add("ColorizeByTable", [](benchmark::State& s) {
    Filter(s, [](const Picture& p) { return Filters::Colorize(p, tessel::Color(0, 3, 144)); });
  });
  add("Invert", [](benchmark::State& s) { Filter(s, Filters::Invert); });
  add("Max", [](benchmark::State& s) { Filter(s, Filters::Max); });
  add("Min", [](benchmark::State& s) { Filter(s, Filters::Min); });

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  const double copy = collector.Median(kCopyName);
  if (copy <= 0) return 0;
  const double bandwidth = double(PictureBytes()) / copy;
  std::printf("\n%d x %d picture (%.1f MB), medians of 5 runs; memory bandwidth by plain copy: %.2f GB/s\n", kWidth,
              kHeight, double(PictureBytes()) / 1e6, bandwidth / 1e9);
  std::printf("%-16s %10s %10s %12s %8s\n", "filter", "ms", "GB/s", "of bandwidth", "target");
  for (const std::string& name : collector.order) {
    if (name == kCopyName) continue;
    const double seconds = collector.Median(name);
    if (seconds <= 0) continue;
    const double fraction = copy / seconds;
    const double target = name.rfind("Rotate", 0) == 0 ? 0.10 : 0.25;
    std::printf("%-16s %10.2f %10.2f %12.2f %8.2f%s\n", name.c_str(), seconds * 1e3,
                double(PictureBytes()) / seconds / 1e9, fraction, target, fraction < target ? "  BELOW TARGET" : "");
  }
  return 0;
}
