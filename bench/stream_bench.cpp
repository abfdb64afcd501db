// Binary stream throughput: the picture records read and write one byte per colour
// component, so a document's load and save time is this per-byte cost times the
// number of components.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"

namespace tessel {
namespace {

constexpr int kBytes = 3 * 1000 * 1000;  // a 1000 x 1000 picture as a plain record

std::string ScratchFile() { return (std::filesystem::temp_directory_path() / "tessel-stream-bench").string(); }

void BM_WriteUInt8ToFile(benchmark::State& state) {
  FolderItem file(ScratchFile());
  for (auto _ : state) {
    auto stream = file.CreateBinaryFile();
    for (int i = 0; i < kBytes; ++i) stream->WriteUInt8(static_cast<std::uint8_t>(i));
    benchmark::DoNotOptimize(stream->Close());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.counters["ns_per_byte"] = benchmark::Counter(double(kBytes) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadUInt8FromFile(benchmark::State& state) {
  FolderItem file(ScratchFile());
  {
    auto stream = file.CreateBinaryFile();
    stream->Write(std::string(kBytes, 'x'));
    stream->Close();
  }
  for (auto _ : state) {
    auto stream = file.OpenAsBinaryFile();
    unsigned sum = 0;
    for (int i = 0; i < kBytes; ++i) sum += stream->ReadUInt8();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.counters["ns_per_byte"] = benchmark::Counter(double(kBytes) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove(ScratchFile());
}

BENCHMARK(BM_WriteUInt8ToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUInt8FromFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
