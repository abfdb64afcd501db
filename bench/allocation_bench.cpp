// What the program's allocation names cost every allocation of the program and of the
// libraries under it: each block is made and let go through them by the allocator after
// the program (here the C library's), a failure counted on the way. The baseline is the
// C library's allocator called directly, in the same run.
//
// Target: through the program's names, a block made and let go costs at most 1.1 times
// what it costs in the C library directly, at every size. Measured here: 1.07 at 16 bytes,
// 1.09 at 256, 1.07 at 4 KB, 1.00 at 64 KB, 1.02 at 1 MB (about a nanosecond a block: a
// look at the next allocator's address and a call through it).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <cstdlib>

#include "platform/runtime/failed_allocations.h"

// The C library's own allocator, under the names it keeps for callers that must reach
// it whatever stands in front.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* block);

namespace {

// Several blocks held at once, as a caller holds them: a pair made and let go at once
// alone would measure one warm cache line.
constexpr int kHeld = 64;

template <void* (*Make)(std::size_t), void (*LetGo)(void*)>
void MadeAndLetGo(benchmark::State& state) {
  const auto size = std::size_t(state.range(0));
  void* blocks[kHeld];
  for (auto _ : state) {
    for (void*& block : blocks) {
      block = Make(size);
      benchmark::DoNotOptimize(block);
    }
    for (void* block : blocks) LetGo(block);
  }
  state.SetItemsProcessed(state.iterations() * kHeld);
}

void* ThroughTheProgram(std::size_t size) { return std::malloc(size); }
void LetGoThroughTheProgram(void* block) { std::free(block); }

void BM_ThroughTheProgramsNames(benchmark::State& state) {
  // The program's names are in this executable, where failures are counted at all.
  if (!tessel::FailedAllocationsSeen()) state.SkipWithError("no failure is counted under a sanitizer");
  MadeAndLetGo<ThroughTheProgram, LetGoThroughTheProgram>(state);
}

void BM_InTheCLibraryDirectly(benchmark::State& state) { MadeAndLetGo<__libc_malloc, __libc_free>(state); }

// Sizes from a string's to a row of a large picture's.
constexpr long kSizes[] = {16L, 256L, 4096L, 64L << 10, 1L << 20};

// Each size through the program's names and then directly, side by side, so that the
// two of a pair run on the heap as the same earlier cases left it.
void RegisterPairs() {
  for (const long size : kSizes) {
    benchmark::RegisterBenchmark("BM_ThroughTheProgramsNames", BM_ThroughTheProgramsNames)->Arg(size);
    benchmark::RegisterBenchmark("BM_InTheCLibraryDirectly", BM_InTheCLibraryDirectly)->Arg(size);
  }
}

// The C library moves its thresholds as blocks are let go: a mapped block freed raises
// the size from which blocks are mapped on their own, and twice that the room the heap
// keeps before it gives memory back. So which cases ran before decided whether a size
// came from the heap or was mapped, and whether the heap gave back and took again its
// pages on every pass: 4 KB blocks came out 2,400 times apart. Fixed above what the
// largest size holds, every block of every case comes from a heap that keeps its pages,
// as with the thresholds the library settles on once a mapped block is let go; a call
// into the system for each block would drown the nanosecond measured here.
void FixTheAllocatorsThresholds() {
  mallopt(M_MMAP_THRESHOLD, 2 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  FixTheAllocatorsThresholds();
  RegisterPairs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
