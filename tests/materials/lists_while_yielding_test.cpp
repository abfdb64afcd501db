// Material lists and strips yield between items while they read, write and render.
// What a timer's tick (the coordinate window's, say) does to the list meanwhile
// comes once that work is done: the work sees the list it began with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brushes/m_polygon.h"
#include "list_fixtures.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/windows/window.h"
#include "support/inside_a_yield.h"
#include "support/temp_folder.h"
#include "support/user_input.h"

namespace tessel {
namespace {

using testing::Item;
using testing::TempFolder;
using testing::TickDuringNextYield;
using testing::Wait;

std::shared_ptr<mPolygon> Triangle(int size) {
  auto p = std::make_shared<mPolygon>();
  p->AddPoint(0, 0);
  p->AddPoint(size, 0);
  p->AddPoint(size / 2, size);
  p->SetValues();
  return p;
}

std::shared_ptr<Picture> Flat(Color c) {
  auto p = Picture::New(4, 4);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, 4, 4);
  return p;
}

// Lets the run loop turn until the tick has come.
void UntilTicked(const TickDuringNextYield& tick) {
  for (int turns = 0; turns < 100 && !tick.Ticked(); ++turns) Wait(5);
  EXPECT_TRUE(tick.Ticked());
}

// Items appended while the list is written to a library or a folder (enough to move
// its storage) are not part of that file.
TEST(ListsWhileYielding, ItemsAddedDuringAWriteWaitForItsEnd) {
  const int kept = 6;
  const std::vector<std::pair<std::string, std::function<bool(mMaterialList&, const TempFolder&)>>> writes = {
      {"shape library",
       [](mMaterialList& l, const TempFolder& dir) { return bool(l.SaveShapeLibraryToBinary(Item(dir, "lib"))); }},
      {"picture folder", [](mMaterialList& l, const TempFolder& dir) { return l.saveall("pict", Item(dir, "")); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    TempFolder dir;
    mMaterialList list;
    for (int i = 0; i < kept; ++i)
      list.append(what == "picture folder" ? Variant(Flat(Color(i, 0, 0))) : Variant(Triangle(10 + i)));
    TickDuringNextYield tick([&] {
      for (int i = 0; i < 200; ++i) list.append(Variant(Triangle(40)));
    });
    EXPECT_TRUE(write(list, dir));
    UntilTicked(tick);
    EXPECT_EQ(list.getnumber(), kept + 200);
    if (what == "shape library") {
      mMaterialList back;
      back.OpenShapeLibraryFromBinary(Item(dir, "lib"));
      EXPECT_EQ(back.getnumber(), kept);
    } else {
      EXPECT_EQ(FolderItem(dir.Path().string()).Count(), kept);
    }
  }
}

// The list let go by its last holder while it reads a library into itself goes once
// the reading is done.
TEST(ListsWhileYielding, AListLetGoWhileItReadsALibraryGoesWhenItIsDone) {
  TempFolder dir;
  {
    mMaterialList shapes;
    for (int i = 0; i < 8; ++i) shapes.append(Variant(Triangle(10 + i)));
    ASSERT_TRUE(shapes.SaveShapeLibraryToBinary(Item(dir, "lib")));
  }
  auto list = std::make_shared<mMaterialList>();
  mMaterialList& reading = *list;
  const std::weak_ptr<mMaterialList> watched = list;
  std::vector<std::string> order;
  TickDuringNextYield tick([&] {
    order.push_back("let go");
    list.reset();
  });
  reading.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  order.push_back("read");
  EXPECT_EQ(reading.getnumber(), 8);
  UntilTicked(tick);
  EXPECT_EQ(order, (std::vector<std::string>{"read", "let go"}));
  EXPECT_TRUE(watched.expired());
}

// A strip given another list while it renders the cells of the first shows the
// second list's items, each once.
TEST(ListsWhileYielding, AStripGivenAnotherListWhileRenderingShowsThatList) {
  constexpr int kBox = 30;
  Window window;
  auto strip = std::make_shared<mMaterialControl>(window);
  strip->SetBounds(0, 0, 5 * kBox, kBox);
  window.OpenWindow();
  auto first = std::make_shared<mMaterialList>();
  for (int i = 0; i < 12; ++i) first->append(Variant(Color(200, std::uint8_t(i * 10), 0)));
  auto second = std::make_shared<mMaterialList>();
  for (int i = 0; i < 3; ++i) second->append(Variant(Color(0, 0, std::uint8_t(100 + i * 50))));
  TickDuringNextYield tick([&] { strip->SetList(second); });
  strip->SetList(first);
  UntilTicked(tick);
  const Picture& shown = *strip->BackingPicture();
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(shown.Pixel(k * kBox + kBox / 2, kBox / 2), second->getnobject(k).ColorValue()) << k;
  // Fewer items than cells: the rest are clear.
  EXPECT_EQ(shown.Pixel(3 * kBox + kBox / 2, kBox / 2), Color(255, 255, 255));
}

}  // namespace
}  // namespace tessel
