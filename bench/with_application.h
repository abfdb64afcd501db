#pragma once

#include <benchmark/benchmark.h>

#include "platform/runtime/application.h"

namespace tessel {

// Benchmarks of the view and the tools run with the application object, as the
// program does, so canvases and cursors behave as they do there.
inline int RunBenchmarksWithApplication(int argc, char** argv) {
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tessel
