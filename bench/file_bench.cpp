// Saving and opening a 4000 x 3000 document with three layers (one flat, one noisy,
// one of painted blocks) as the program's own file, beside encoding and decoding
// its flattened image as PNG with Qt, the baseline a user would compare against.
//
// BM_OpenAgainstPngDecode and BM_SaveAgainstPngEncode time both in turn in the same
// iterations and print the ratio of the document's best time to Qt's.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

#include "document/files/document_file.h"
#include "document/files/files_open_save.h"
#include "platform/files/folder_item.h"

namespace tessel {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::string ScratchFile() { return (std::filesystem::temp_directory_path() / "tessel-file-bench.tsf").string(); }

void Fill(Picture& p, int x, int y, int w, int h, Color c) {
  p.GetGraphics().ForeColor = c;
  p.GetGraphics().FillRect(x, y, w, h);
}

std::shared_ptr<mLayer> NewLayer() { return mLayer::New(kWidth, kHeight, 1); }

// The document every benchmark uses, made once: a smooth background, a flat layer
// shown through half its area, a noisy layer with a noisy mask, and a layer of
// painted blocks.
TesselPicture& Document() {
  static std::shared_ptr<TesselPicture> doc = [] {
    auto d = std::make_shared<TesselPicture>(kWidth, kHeight, 72, "Bench");
    Picture& bg = *d->GetCanvas();
    for (int y = 0; y < kHeight; ++y) {
      std::uint32_t* row = bg.ScanLine(y);
      for (int x = 0; x < kWidth; ++x) row[x] = Color(x * 255 / kWidth, y * 255 / kHeight, 128).Pixel();
    }
    auto flat = NewLayer();
    Fill(*flat, 0, 0, kWidth, kHeight, Color(200, 40, 40));
    Fill(*flat->theMask, 0, 0, kWidth / 2, kHeight, Color(0, 0, 0));
    auto noisy = NewLayer();
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y) {
      std::uint32_t* pixels = noisy->ScanLine(y);
      std::uint32_t* mask = noisy->theMask->ScanLine(y);
      for (int x = 0; x < kWidth; ++x) {
        pixels[x] = 0xFF000000u | (random() & 0xFFFFFFu);
        const std::uint32_t grey = random() & 0xFFu;
        mask[x] = 0xFF000000u | grey << 16 | grey << 8 | grey;
      }
    }
    auto blocks = NewLayer();
    for (int i = 0; i < 400; ++i) {
      const int x = int(random() % kWidth), y = int(random() % kHeight);
      Fill(*blocks, x, y, 150, 90, Color::FromValue(random()));
      Fill(*blocks->theMask, x, y, 150, 90, Color(0, 0, 0));
    }
    for (auto& layer : {flat, noisy, blocks}) d->layers.push_back(layer);
    return d;
  }();
  return *doc;
}

std::int64_t FileSize() { return std::int64_t(std::filesystem::file_size(ScratchFile())); }

void SaveFile() {
  auto stream = FolderItem(ScratchFile()).CreateBinaryFile("tesselpicturefile");
  Document().SaveToBinary(*stream);
  stream->Close();
}

void BM_SaveDocument(benchmark::State& state) {
  Document();
  for (auto _ : state) SaveFile();
  state.SetBytesProcessed(state.iterations() * FileSize());
  state.counters["file_MB"] = double(FileSize()) / 1e6;
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

std::shared_ptr<TesselPicture> OpenFile() {
  auto stream = FolderItem(ScratchFile()).OpenAsBinaryFile();
  return Files::OpenTesselPictureFromBinary(*stream);
}

// The first gigabyte a process takes costs more than the next: one untimed open
// first, so the figures do not depend on which benchmark runs first.
void WarmUp() {
  static bool done = false;
  if (!done) SaveFile(), OpenFile();
  done = true;
}

void BM_OpenDocument(benchmark::State& state) {
  SaveFile();
  WarmUp();
  for (auto _ : state) {
    auto doc = OpenFile();
    if (!doc || doc->getnumoflayers() != 3) state.SkipWithError("the document did not read back");
  }
  state.SetBytesProcessed(state.iterations() * FileSize());
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Open command's road: the platform first asks whether the file is an image.
void BM_OpenDocumentThroughFolderItem(benchmark::State& state) {
  SaveFile();
  WarmUp();
  auto file = std::make_shared<FolderItem>(ScratchFile());
  for (auto _ : state) benchmark::DoNotOptimize(Files::OpenTesselPictureFromFolderItem(file));
  state.SetBytesProcessed(state.iterations() * FileSize());
}
BENCHMARK(BM_OpenDocumentThroughFolderItem)->Unit(benchmark::kMillisecond)->Iterations(3);

QImage Flattened() {
  static std::shared_ptr<Picture> flat = Document().GetPicture();
  return QImage(reinterpret_cast<const uchar*>(flat->ConstBits()), kWidth, kHeight, QImage::Format_RGB32);
}

QByteArray EncodePng(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

QImage DecodePng(const QByteArray& png) {
  QImage image;
  image.loadFromData(png, "PNG");
  return image;
}

void BM_EncodePngWithQt(benchmark::State& state) {
  const QImage image = Flattened();
  qint64 bytes = 0;
  for (auto _ : state) bytes = EncodePng(image).size();
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_EncodePngWithQt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodePngWithQt(benchmark::State& state) {
  const QByteArray png = EncodePng(Flattened());
  for (auto _ : state) {
    const QImage image = DecodePng(png);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(state.iterations() * png.size());
}
BENCHMARK(BM_DecodePngWithQt)->Unit(benchmark::kMillisecond)->Iterations(3);

using Clock = std::chrono::steady_clock;

double SecondsOf(const auto& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times ours and Qt's in turn, once each per iteration, and prints the best time of
// each and their ratio: on a shared machine the least time is the one other work
// disturbed least, and taking it on both sides keeps the comparison fair. The ratio
// of the means is printed beside it.
void CompareInTurn(benchmark::State& state, const auto& ours, const auto& qt, const char* oursName,
                   const char* qtName) {
  double oursBest = 1e300, qtBest = 1e300, oursSum = 0, qtSum = 0;
  for (auto _ : state) {
    const double a = SecondsOf(ours), b = SecondsOf(qt);
    oursBest = std::min(oursBest, a), qtBest = std::min(qtBest, b);
    oursSum += a, qtSum += b;
  }
  state.counters[oursName] = oursBest * 1e3;
  state.counters[qtName] = qtBest * 1e3;
  state.counters["ratio"] = oursBest / qtBest;
  state.counters["ratio_of_means"] = oursSum / qtSum;
}

void BM_OpenAgainstPngDecode(benchmark::State& state) {
  SaveFile();
  WarmUp();
  const QByteArray png = EncodePng(Flattened());
  CompareInTurn(
      state,
      [] {
        auto doc = OpenFile();
        benchmark::DoNotOptimize(doc.get());
      },
      [&] {
        const QImage image = DecodePng(png);
        benchmark::DoNotOptimize(image.constBits());
      },
      "open_ms", "png_decode_ms");
}
BENCHMARK(BM_OpenAgainstPngDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveAgainstPngEncode(benchmark::State& state) {
  Document();
  const QImage image = Flattened();
  CompareInTurn(
      state, SaveFile, [&] { benchmark::DoNotOptimize(EncodePng(image).size()); }, "save_ms", "png_encode_ms");
}
BENCHMARK(BM_SaveAgainstPngEncode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The scratch file goes when the program ends.
struct RemoveScratchFile {
  ~RemoveScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(ScratchFile(), ignored);
  }
} removeScratchFile;

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
