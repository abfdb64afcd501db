// A material clicked in its strip is what the brushes, the box and the strip's frame
// all show, or the click is refused aloud and none of them changes: with little
// memory left, a colour (a small picture file) is still used; one the brushes cannot
// take is told, and the strip keeps framing what they have.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "document/files/files_new_documents.h"
#include "materials_fixture.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/memory_budget.h"
#include "platform/runtime/memory_reserve.h"
#include "platform/shapes/oval_shape.h"
#include "support/address_space_cap.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::MaterialsTest;
using testing::PressOn;
using testing::ReleaseOn;

constexpr std::int64_t kMegabyte = std::int64_t(1) << 20;

class StripClickTest : public MaterialsTest {
 protected:
  StripClickTest() { app->Register(); }

  // The colour strip's item `index` clicked where it shows; it must show.
  void Click(std::int32_t index) {
    mMaterialControl& strip = *w->ColorControl;
    const int box = strip.Height();
    const int x = (index - strip.GetList()->getstart()) * box + box / 2;
    ASSERT_GT(x, 0);
    ASSERT_LT(x, strip.Width());
    PressOn(strip, x, box / 2);
    ReleaseOn(strip, x, box / 2);
  }

  // A shown item of the file colours other than the current one, and its colour.
  std::int32_t OtherColour() const {
    const auto& list = *app->fileColors;
    return list.getcurrent() == list.getstart() + 1 ? list.getstart() + 2 : list.getstart() + 1;
  }
  static Color Middle(const std::shared_ptr<Picture>& p) { return p->Pixel(p->Width() / 2, p->Height() / 2); }
  Color ColourOf(std::int32_t index) const {
    const auto file = app->fileColors->getnobject(index).As<FolderItem>();
    const auto picture = file ? file->OpenAsPicture() : nullptr;
    return picture ? Middle(picture) : Color(1, 2, 3);
  }

  std::size_t Refusals() const {
    std::size_t n = 0;
    for (const auto& box : script->MessageBoxes()) n += box.request.text == Files::kPictureInitializationFailed;
    return n;
  }
};

// Capped from outside at what the program holds and 20 MB: the budget for large work
// is spent (the reserve, which is not held, is still owed its room), yet a colour
// needs a few kilobytes.
TEST_F(StripClickTest, AColourClickedWithLittleMemoryLeftIsUsed) {
  if (!testing::kAddressSpaceCapsWork)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a capped address space";
  ASSERT_EQ(w->ColorControl->GetList(), app->fileColors);
  const std::int32_t index = OtherColour();
  const Color wanted = ColourOf(index);
  ASSERT_NE(Middle(w->theBrush->GetColor()), wanted);
  const std::size_t refusals = Refusals();
  {
    testing::AddressSpaceCap cap(20 * kMegabyte);
    // As the run loop does before it waits.
    MindTheReserve();
    EXPECT_EQ(MemoryAvailable(), 0) << "the budget for large work is not spent";
    Click(index);
  }
  MindTheReserve();
  EXPECT_EQ(Refusals(), refusals);
  EXPECT_EQ(w->ColorControl->GetCurrent(), index);
  EXPECT_EQ(w->ColorNumber->Text(), std::to_string(index));
  EXPECT_EQ(Middle(w->theBrush->GetColor()), wanted) << "the stroke brush kept the colour before";
  EXPECT_EQ(Middle(w->theBigShape->GetColor()), wanted) << "the shape tools' brush kept the colour before";
  EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), wanted) << "the colour box shows the colour before";
}

// A colour the brushes cannot take leaves both brushes, the box, the label and the
// strip's frame as they were, and says so: the refusal box when memory was wanting, a
// beep for a file that no longer holds a picture.
TEST_F(StripClickTest, AColourTheBrushesCannotTakeIsRefusedAloudAndNotFramed) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    // Makes the click's colour impossible to take for as long as what it returns lives.
    std::function<std::shared_ptr<void>(std::int32_t index)> refuse;
    bool told;  // with the refusal box, else with a beep
  };
  const Case cases[] = {
      // The stroke brush's pictures cannot be had; the shape tools' brush, of
      // another size, takes the colour first and must give it back.
      {"for want of memory",
       [&](std::int32_t) {
         auto smaller = std::make_shared<OvalShape>();
         smaller->Width = smaller->Height = 50;
         w->theBigShape->ChangeShape(Variant(smaller));
         const auto& dab = *w->theBrush->dab;
         return std::make_shared<FailPixelMemory>(std::size_t(dab.Width()) * std::size_t(dab.Height()) * 4);
       },
       true},
      // The file is gone since the strip listed it.
      {"a file that no longer holds a picture",
       [&](std::int32_t index) {
         const std::string path = folder / "gone.png";
         std::filesystem::copy_file(app->fileColors->getnobject(index).As<FolderItem>()->AbsolutePath(), path);
         app->fileColors->insert(index, Variant(std::make_shared<FolderItem>(path)));
         w->ColorControl->ResetStrip();
         std::filesystem::remove(path);
         return nullptr;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t index = OtherColour(), current = w->ColorControl->GetCurrent();
    const Color before = Middle(w->theBrush->GetColor());
    ASSERT_NE(before, ColourOf(index));
    const std::string label = w->ColorNumber->Text();
    const auto strokeDab = w->theBrush->dab;
    const std::size_t refusals = Refusals();
    const int beeps = script->Beeps();
    {
      const auto refused = c.refuse(index);
      const auto bigDab = w->theBigShape->dab;
      const Color bigBefore = Middle(w->theBigShape->GetColor());
      Click(index);
      EXPECT_EQ(w->theBigShape->dab, bigDab) << "the shape tools' brush kept a glue of its own";
      EXPECT_EQ(Middle(w->theBigShape->GetColor()), bigBefore) << "the shape tools' brush took the colour";
    }
    EXPECT_EQ(Refusals(), refusals + (c.told ? 1 : 0));
    EXPECT_EQ(script->Beeps(), beeps + (c.told ? 0 : 1));
    EXPECT_EQ(w->ColorControl->GetCurrent(), current) << "the strip frames the refused colour";
    EXPECT_EQ(w->ColorNumber->Text(), label);
    EXPECT_EQ(w->theBrush->dab, strokeDab);
    EXPECT_EQ(Middle(w->theBrush->GetColor()), before);
    EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), before);
    const int box = w->ColorControl->Height();
    const int refusedCell = (index - w->ColorControl->GetList()->getstart()) * box;
    EXPECT_NE(BoxPixel(*w->ColorControl, refusedCell, 0), Color(255, 0, 0)) << "the refused colour is framed";
  }
}

}  // namespace
}  // namespace tessel
