// What the program's allocation names cost every allocation of the program and of the
// libraries under it: each block is made and let go through them by the allocator after
// the program (here the C library's), a failure counted on the way. The baseline is the
// C library's allocator called directly, in the same run.
//
// Target: through the program's names, a block made and let go costs at most 1.1 times
// what it costs in the C library directly, at every size. Measured here, both in turn
// (BM_BothInTurn's ratio) on a machine shared with other work: 1.12 to 1.18 at 16 bytes,
// 1.06 to 1.13 at 256, 1.07 to 1.10 at 4 KB, 1.03 to 1.07 at 64 KB, 1.05 to 1.10 at 1 MB
// (one to three nanoseconds a block: a look at the next allocator's address and a call
// through it).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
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

// The held blocks made and let go once.
template <void* (*Make)(std::size_t), void (*LetGo)(void*)>
void Pass(std::size_t size) {
  void* blocks[kHeld];
  for (void*& block : blocks) {
    block = Make(size);
    benchmark::DoNotOptimize(block);
  }
  for (void* block : blocks) LetGo(block);
}

template <void* (*Make)(std::size_t), void (*LetGo)(void*)>
void MadeAndLetGo(benchmark::State& state) {
  const auto size = std::size_t(state.range(0));
  for (auto _ : state) Pass<Make, LetGo>(size);
  state.SetItemsProcessed(state.iterations() * kHeld);
}

void* ThroughTheProgram(std::size_t size) { return std::malloc(size); }
void LetGoThroughTheProgram(void* block) { std::free(block); }

// The program's names are in this executable, where failures are counted at all.
bool NamesCounted(benchmark::State& state) {
  if (!tessel::FailedAllocationsSeen()) state.SkipWithError("no failure is counted under a sanitizer");
  return tessel::FailedAllocationsSeen();
}

void BM_ThroughTheProgramsNames(benchmark::State& state) {
  if (NamesCounted(state)) MadeAndLetGo<ThroughTheProgram, LetGoThroughTheProgram>(state);
}

void BM_InTheCLibraryDirectly(benchmark::State& state) { MadeAndLetGo<__libc_malloc, __libc_free>(state); }

// How many passes one way are timed together: enough that reading the clock costs
// little beside them.
constexpr int kPassesTimed = 16;

// Passes one way, timed.
template <void* (*Make)(std::size_t), void (*LetGo)(void*)>
std::chrono::nanoseconds TimedPasses(std::size_t size) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPassesTimed; ++i) Pass<Make, LetGo>(size);
  return std::chrono::steady_clock::now() - start;
}

// Both ways in turn in one benchmark, each timed on its own and each first every other
// time: the two meet the same heap and the same busy or idle machine, and `ratio` is
// the one through the program's names to the one direct.
void BM_BothInTurn(benchmark::State& state) {
  if (!NamesCounted(state)) return;
  const auto size = std::size_t(state.range(0));
  std::chrono::nanoseconds throughTheNames{0}, direct{0};
  bool namesFirst = true;
  for (auto _ : state) {
    if (namesFirst) throughTheNames += TimedPasses<ThroughTheProgram, LetGoThroughTheProgram>(size);
    direct += TimedPasses<__libc_malloc, __libc_free>(size);
    if (!namesFirst) throughTheNames += TimedPasses<ThroughTheProgram, LetGoThroughTheProgram>(size);
    namesFirst = !namesFirst;
  }
  const double blocks = double(state.iterations()) * kPassesTimed * kHeld;
  state.counters["names_ns"] = double(throughTheNames.count()) / blocks;
  state.counters["direct_ns"] = double(direct.count()) / blocks;
  state.counters["ratio"] = double(throughTheNames.count()) / double(std::max(direct.count(), std::int64_t(1)));
}

// Sizes from a string's to a row of a large picture's.
constexpr long kSizes[] = {16L, 256L, 4096L, 64L << 10, 1L << 20};

// Each size through the program's names and then directly, side by side, so that the
// two of a pair run on the heap as the same earlier cases left it.
void RegisterPairs() {
  for (const long size : kSizes) {
    benchmark::RegisterBenchmark("BM_ThroughTheProgramsNames", BM_ThroughTheProgramsNames)->Arg(size);
    benchmark::RegisterBenchmark("BM_InTheCLibraryDirectly", BM_InTheCLibraryDirectly)->Arg(size);
    benchmark::RegisterBenchmark("BM_BothInTurn", BM_BothInTurn)->Arg(size);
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
