// Small files that declare huge pictures, opened in a child process whose address
// space may grow by a stated bound only (kHostileBound, 512 MB): each is refused
// with the allocation message before anything of that size is made, or opens
// within the bound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/application_values.h"
#include "document/files/files_new_documents.h"
#include "document/files/files_open_save.h"
#include "support/hostile_files.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// A document file of a w x h white background and n layers, each the smallest
// sound record: one white run for its pixels and one for its mask.
std::string Document(int w, int h, int n) {
  std::string bytes = PString("tessel5file") + PString("big") + Short(72) + Short(w - 1) + Short(h - 1);
  bytes += std::string(std::size_t(3) * w * h, '\xFF');
  bytes += Short(n);
  const std::string run = std::string(3, '\xFF') + Long(std::uint32_t(w * h));
  const std::string layer = Short(w - 1) + Short(h - 1) + run + Short(w - 1) + Short(h - 1) + run;
  for (int i = 0; i < n; ++i) bytes += layer;
  return bytes;
}

// Empty when the script saw exactly the allocation message.
std::string OnlyTheAllocationMessage(const ScriptedResponder& script) {
  const auto& boxes = script.MessageBoxes();
  if (boxes.size() == 1 && boxes[0].request.text == Files::kPictureInitializationFailed) return {};
  return "refused without the allocation message";
}

using Bounded = std::function<std::string(const std::function<std::string(ScriptedResponder&)>&)>;

class HostileFiles : public ::testing::Test {
 protected:
  HostileFiles() { SetApplicationValues(&app); }
  ~HostileFiles() override { SetApplicationValues(nullptr); }

  std::shared_ptr<FolderItem> Item(const std::string& name) const {
    return std::make_shared<FolderItem>(folder / name);
  }

  // Empty when the file is refused within the bound with the allocation message.
  std::string Refused(const std::string& name, const Bounded& within = RunWithinTheBound) const {
    auto file = Item(name);
    return within([file](ScriptedResponder& script) {
      if (Files::OpenTesselPictureFromFolderItem(file)) return std::string("it opened");
      return OnlyTheAllocationMessage(script);
    });
  }

  // Empty when the file opens within the bound as a document of that size and
  // layer count.
  std::string Opens(const std::string& name, int width, int height, int layers,
                    const Bounded& within = RunWithinTheBound) const {
    auto file = Item(name);
    return within([=](ScriptedResponder&) {
      auto doc = Files::OpenTesselPictureFromFolderItem(file);
      if (!doc) return std::string("refused");
      if (doc->getwidth() != width || doc->getheight() != height || doc->getnumoflayers() != layers)
        return std::string("another document");
      return std::string();
    });
  }

  struct : ApplicationValues {
  } app;
  TempFolder folder;
};

TEST_F(HostileFiles, ManyLayersOfAFewBytesEachAreWeighedBeforeTheyAreMade) {
  // 32767 layers of 16 x 16 pixels, 721 KB, would take about 2.9 GB.
  folder.WriteFile("layers.tsf", Document(16, 16, 32767));
  EXPECT_EQ(Refused("layers.tsf"), "");
  // A plain background is in the file whole, but its layers need not be: a 100 x
  // 100 background with 500 layers is 41 KB and takes about 100 MB by the
  // estimate, so it opens; 7000 layers would take 1.4 GB.
  folder.WriteFile("fits.tsf", Document(100, 100, 500));
  folder.WriteFile("toomany.tsf", Document(100, 100, 7000));
  EXPECT_EQ(Opens("fits.tsf", 100, 100, 500), "");
  EXPECT_EQ(Refused("toomany.tsf"), "");
}

TEST_F(HostileFiles, AnImageIsWeighedByItsDeclaredSizeBeforeItIsDecoded) {
  // 16000 x 16000 pixels, about 6 GB as a document, in well under 2 KB.
  folder.WriteFile("huge.jpg", JpegDeclaring(*Item("scratch.jpg"), 16000, 16000));
  EXPECT_LT(folder.ReadFile("huge.jpg").size(), 2000u);
  EXPECT_EQ(Refused("huge.jpg", CountWithinTheBound), "");
  // The same file declaring 1000 x 1000 opens at that size.
  folder.WriteFile("large.jpg", JpegDeclaring(*Item("scratch.jpg"), 1000, 1000));
  EXPECT_EQ(Opens("large.jpg", 1000, 1000, 0, CountWithinTheBound), "");
}

TEST_F(HostileFiles, ANewPictureTheMemoryCannotHoldIsRefusedWithTheMessage) {
  EXPECT_EQ(RunWithinTheBound([](ScriptedResponder& script) {
              if (Files::NewTesselPicture(16000, 16000, 72, "Untitled")) return std::string("made");
              return OnlyTheAllocationMessage(script);
            }),
            "");
}

}  // namespace
}  // namespace tessel
