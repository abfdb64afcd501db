// Times the palette strip over a list of 200 JPEG files of 1024 x 768 (made for the
// run in a temporary folder): showing the list for the first time (every file read
// and turned into a thumbnail), scrolling it by one cell, and appending a picture.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/application.h"
#include "platform/windows/window.h"

namespace {

using namespace tessel;

constexpr int kFiles = 200;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A picture with a little of everything a JPEG decoder meets: smooth ramps, edges
// and a pattern that differs per file.
std::shared_ptr<Picture> Fixture(int seed) {
  auto p = Picture::New(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    std::uint32_t* row = p->ScanLine(y);
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t r = (x + seed * 7) & 0xFF, g = (y * 3 + seed) & 0xFF, b = ((x ^ y) + seed * 13) & 0xFF;
      row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  Graphics& g = p->GetGraphics();
  g.ForeColor = RGB(seed, 255 - seed, 40);
  g.FillOval(100 + seed, 100, 400, 300);
  return p;
}

struct Fixtures {
  std::filesystem::path folder;
  std::shared_ptr<Window> window;
  std::shared_ptr<mMaterialControl> strip;
  std::shared_ptr<mMaterialList> list;
  std::shared_ptr<Picture> pasted;

  Fixtures() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-strip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    for (int i = 1; i <= kFiles; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%04d", i);
      if (!FolderItem((folder / name).string()).SaveAsJPEG(*Fixture(i))) std::abort();
    }
    list = std::make_shared<mMaterialList>();
    list->loadfolderofpictures(std::make_shared<FolderItem>(folder.string()));
    if (list->getnumber() != kFiles) std::abort();
    // The document window's colour strip: 23 cells of 30 pixels.
    window = std::make_shared<Window>();
    window->SetBounds(0, 0, 700, 40);
    strip = std::make_shared<mMaterialControl>(*window);
    strip->SetBounds(0, 0, 690, 30);
    window->OpenWindow();
    pasted = Fixture(99);
  }
  ~Fixtures() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Fixtures* fixtures = nullptr;

void FirstShow(benchmark::State& state) {
  for (auto _ : state) {
    fixtures->strip->SetList(fixtures->list);  // every thumbnail made from its file
  }
}

void ScrollOneCell(benchmark::State& state) {
  auto& strip = *fixtures->strip;
  strip.SetList(fixtures->list);
  strip.Event_MouseDown(300, 10);
  int x = 300, step = -20;
  for (auto _ : state) {
    // Left until the end, then right: each drag event moves the view by one cell.
    if ((step < 0 && fixtures->list->getstart() >= kFiles - strip.GetNumberOfDisplays()) ||
        (step > 0 && fixtures->list->getstart() == 0))
      step = -step;
    x += step;
    strip.Event_MouseDrag(x, 10);
  }
  strip.Event_MouseUp(x, 10);
}

void AppendPicture(benchmark::State& state) {
  auto& strip = *fixtures->strip;
  strip.SetList(fixtures->list);
  for (auto _ : state) {
    strip.AppendToList(Variant(fixtures->pasted));  // copied by the list, one thumbnail made
    state.PauseTiming();
    fixtures->list->setcurrent(kFiles);
    strip.RemoveCurrentFromList();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  Fixtures made;
  fixtures = &made;
  benchmark::RegisterBenchmark("FirstShow200Jpeg", FirstShow)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("ScrollOneCell", ScrollOneCell)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("AppendPicture1024x768", AppendPicture)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
