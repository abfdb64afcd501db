// Saves that fail near their end, provoked by a file-size limit in a child process:
// the save says so, the old file stays byte for byte, no temporary file is left and
// the document stays modified.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "document/application_values.h"
#include "document/files/files_open_save.h"
#include "platform/answers/scripted_responder.h"
#include "support/child_process.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using namespace tessel::testing;

std::set<std::string> Names(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

// A document of w x h pixels whose pixels all differ, so it does not compress.
std::shared_ptr<TesselPicture> Noisy(int w, int h) {
  auto doc = std::make_shared<TesselPicture>(w, h, 72, "noisy");
  Picture& canvas = *doc->GetCanvas();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) canvas.SetPixel(x, y, Color(x * 7 + y, y * 13 + x, x ^ y));
  return doc;
}

class SaveUnderASizeLimit : public ::testing::Test {
 protected:
  SaveUnderASizeLimit() { SetApplicationValues(&app); }
  ~SaveUnderASizeLimit() override { SetApplicationValues(nullptr); }

  std::shared_ptr<FolderItem> Item(const std::string& name) const {
    return std::make_shared<FolderItem>(folder / name);
  }

  struct : ApplicationValues {
  } app;
  TempFolder folder;
};

// The new file's size, and where the limit cuts it: the last bytes (all in the
// last buffered write), a byte short, or half way.
struct Cut {
  int width, height;
  long long shortBy;  // bytes the limit leaves out of the new file; 0 for half
};

class SaveDocumentUnderASizeLimit : public SaveUnderASizeLimit, public ::testing::WithParamInterface<Cut> {};

TEST_P(SaveDocumentUnderASizeLimit, SaveFailsAndLeavesTheOldFile) {
  const Cut cut = GetParam();
  auto old = std::make_shared<TesselPicture>(2, 2, 72, "old");
  {
    auto script = std::make_shared<ScriptedResponder>();
    ResponderScope scope(script);
    script->AnswerFileDialog(Item("pic.tsf"));
    ASSERT_TRUE(Files::SaveAsPicture(*old));
  }
  const std::string before = folder.ReadFile("pic.tsf");
  auto doc = Noisy(cut.width, cut.height);
  doc->setpath(Item("pic.tsf"));
  doc->setmodified(true);
  // The size the new file would have.
  const long long size = 1 + 11 + 1 + 5 + 2 + 4 + 3LL * cut.width * cut.height + 2;
  const long long limit = cut.shortBy ? size - cut.shortBy : size / 2;

  const std::string report = RunInChild([&] {
    LimitFileSize(limit);
    auto script = std::make_shared<ScriptedResponder>();
    ResponderScope scope(script);
    std::string wrong;
    if (Files::SavePicture(*doc)) wrong += "the save reported success; ";
    if (script->MessageBoxes().size() != 1 || script->MessageBoxes()[0].request.text != "Unable to save file")
      wrong += "no \"Unable to save file\"; ";
    if (!doc->getmodified()) wrong += "the document lost its modified mark; ";
    return wrong;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(folder.ReadFile("pic.tsf"), before);
  EXPECT_EQ(Names(folder), std::set<std::string>{"pic.tsf"});
}

INSTANTIATE_TEST_SUITE_P(Cuts, SaveDocumentUnderASizeLimit,
                         ::testing::Values(Cut{10, 10, 1}, Cut{10, 10, 40}, Cut{40, 30, 0}, Cut{200, 150, 1},
                                           Cut{200, 150, 5000}, Cut{200, 150, 0}));

TEST_F(SaveUnderASizeLimit, AnExportCutShortLeavesTheOldPicture) {
  ASSERT_TRUE(Item("out.png")->SaveAsPicture(*Solid(3, 3, kRed)));
  const std::string before = folder.ReadFile("out.png");
  auto picture = Noisy(120, 90)->GetPicture();
  const std::string report = RunInChild([&] {
    LimitFileSize(static_cast<long long>(before.size()) + 100);
    auto script = std::make_shared<ScriptedResponder>();
    ResponderScope scope(script);
    script->AnswerExportDialog(ExportChoice{Item("out.png"), "png"});
    Files::PictureExport(picture, 72);
    if (script->MessageBoxes().size() != 1 || script->MessageBoxes()[0].request.text != "Unable to save file")
      return std::string("no \"Unable to save file\"");
    return std::string();
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(folder.ReadFile("out.png"), before);
  EXPECT_EQ(Names(folder), std::set<std::string>{"out.png"});
}

}  // namespace
}  // namespace tessel
