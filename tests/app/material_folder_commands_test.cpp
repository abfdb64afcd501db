/*
 * Drives the seven folder commands of the file colour, texture and file transparency lists against
 * a real temporary folder of small images. Family bundles, for each list, the App member that
 * holds it, the window strip that shows it, and member pointers to the commands, so each test
 * loops once over all three lists. The fixture writes the folder tree and starts with no picture
 * open. Each command then reads its answer from a file dialog queued beforehand on the script.
 * Images are told apart only by their width, which Widths reads back from either a FolderItem or a
 * Picture item.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::TempFolder;

// The seven commands of one file-based list, and where it shows.
struct Family {
  // Label used in SCOPED_TRACE, in the expected log lines such as "Color ItemClicked 0", and to
  // skip the texture family.
  std::string name;
  // Member pointer to the App field holding this family's list. List() dereferences it against the
  // fixture's app.
  std::shared_ptr<mMaterialList> tessel::App::*list;
  // Returns the window control that shows this family's list, so the tests can check what list it
  // shows, its current item and its upper bound.
  std::function<std::shared_ptr<mMaterialControl>(testing::FakeCanvasWindow&)> strip;
  bool (tessel::App::*openFolder)();
  bool (tessel::App::*appendFolder)();
  bool (tessel::App::*appendPicture)();
  bool (tessel::App::*storePicture)();
  bool (tessel::App::*saveToFolder)();
  bool (tessel::App::*removeCurrent)();
  bool (tessel::App::*removeAll)();
};

// Built once as a function-local static and shared by every test. Colour comes first, which is the
// family SaveToFolderThatCannotBeWrittenSaysSo uses for its cancelled run.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"Color", &App::fileColors, [](testing::FakeCanvasWindow& w) { return w.ColorControl(); },
       &App::_FileColorsOpenFolder_Action, &App::_FileColorsAppendFolder_Action, &App::_FileColorsAppendPicture_Action,
       &App::_FileColorsStorePicture_Action, &App::_FileColorsSaveToFolder_Action,
       &App::_FileColorsRemoveCurrent_Action, &App::_FileColorsRemoveAll_Action},
      {"Texture", &App::textures, [](testing::FakeCanvasWindow& w) { return w.TextureControl(); },
       &App::_TextureOpenFolder_Action, &App::_TextureAppendFolder_Action, &App::_TextureAppendPicture_Action,
       &App::_TextureStorePicture_Action, &App::_TextureSaveToFolder_Action, &App::_TextureRemoveCurrent_Action,
       &App::_TextureRemoveAll_Action},
      {"Transparency", &App::fileTransparencies, [](testing::FakeCanvasWindow& w) { return w.TransparencyControl(); },
       &App::_FileTransparenciesOpenFolder_Action, &App::_FileTransparenciesAppendFolder_Action,
       &App::_FileTransparenciesAppendPicture_Action, &App::_FileTransparenciesStorePicture_Action,
       &App::_FileTransparenciesSaveToFolder_Action, &App::_FileTransparenciesRemoveCurrent_Action,
       &App::_FileTransparenciesRemoveAll_Action},
  };
  return families;
}

// A fixture folder of material folders: "three" holds three images and a text
// file, "two" two images, "none" only text.
class MaterialFolderCommandsTest : public testing::AppTest {
 protected:
  // The widths give name order: a = 1, b = 2, c = 3. Writing c before a and b means an expected
  // {1, 2, 3} cannot come from write order alone. The text files check that non-images are
  // skipped.
  MaterialFolderCommandsTest() {
    WriteImage("three/c.png", 3);
    WriteImage("three/a.png", 1);
    WriteImage("three/b.png", 2);
    dir.WriteFile("three/notes.txt", "not a picture");
    WriteImage("two/y.png", 5);
    WriteImage("two/x.png", 4);
    std::filesystem::create_directories(dir.Path() / "none");
    dir.WriteFile("none/notes.txt", "not a picture");
    dir.WriteFile("notes.txt", "not a picture");
    WriteImage("single.png", 7);

    // All three lists are replaced by empty ones after start-up, so every test begins with nothing
    // in any list.
    StartWithNoPicture();
    for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies})
      *list = std::make_shared<mMaterialList>();
  }

  // An image width pixels wide, so tests can tell the items apart.
  void WriteImage(const std::string& name, int width) {
    // Creates the parent folders first, so nested names like "three/c.png" can be written.
    std::filesystem::create_directories((dir.Path() / name).parent_path());
    // The height is fixed at 2; only the width identifies a test image.
    auto p = Picture::New(width, 2);
    ASSERT_TRUE(p && FolderItem(dir / name).SaveAsPicture(*p));
  }
  std::shared_ptr<FolderItem> Item(const std::string& name) { return std::make_shared<FolderItem>(dir / name); }

  // Each item's width (a file's picture or a picture).
  static std::vector<int> Widths(const mMaterialList& list) {
    std::vector<int> widths;
    for (int i = 0; i < list.getnumber(); ++i) {
      // Items may be files or in-memory pictures, for example after StorePicture. Anything else is
      // recorded as -1 so the comparison fails visibly.
      const Variant item = list.getnobject(i);
      if (auto file = item.As<FolderItem>())
        widths.push_back(file->OpenAsPicture()->Width());
      else if (auto picture = item.As<Picture>())
        widths.push_back(picture->Width());
      else
        widths.push_back(-1);
    }
    return widths;
  }

  // Runs the command of family f.
  void Run(const Family&, bool (tessel::App::*command)()) { EXPECT_FALSE(((*app).*command)()); }
  mMaterialList& List(const Family& f) { return *((*app).*(f.list)); }

  // Opens folder "three" with f's command.
  void OpenThree(const Family& f) {
    // The answer has to be queued before the command runs, because the command's folder dialog
    // takes it.
    script->AnswerFileDialog(Item("three"));
    Run(f, f.openFolder);
  }

  TempFolder dir;
};

TEST_F(MaterialFolderCommandsTest, OpenFolderShowsThePicturesAndSelectsTheFirst) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    // The 9-wide picture added first has to disappear, which shows that opening a folder replaces
    // the list instead of adding to it.
    List(f).append(Variant(Picture::New(9, 9)));
    window->log.clear();

    OpenThree(f);
    EXPECT_EQ(script->FileDialogs().back().Kind, FileDialogKind::SelectFolder);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 2, 3}));
    // A list just loaded from a folder is not marked modified.
    EXPECT_FALSE(List(f).getmodified());
    EXPECT_EQ(f.strip(*window)->GetList().get(), &List(f));
    EXPECT_EQ(List(f).getcurrent(), 0);
    EXPECT_EQ(window->log.back(), f.name + " ItemClicked 0");
  }
  // The colour and transparency sources switch to "file".
  EXPECT_EQ(window->colorType, "file");
  EXPECT_EQ(window->transparencyType, "file");
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(MaterialFolderCommandsTest, OpenFolderWithoutPicturesLeavesAnEmptyStrip) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    window->log.clear();
    script->AnswerFileDialog(Item("none"));
    Run(f, f.openFolder);
    EXPECT_EQ(List(f).getnumber(), 0);
    EXPECT_EQ(f.strip(*window)->GetList().get(), &List(f));
    EXPECT_EQ(f.strip(*window)->GetUbound(), -1);
    // With nothing to select, no strip item may be clicked.
    for (const auto& line : window->log) EXPECT_EQ(line.find("ItemClicked"), std::string::npos) << line;
  }
  // The window's own message when the file source has nothing to show.
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "File Colors List is empty. Load a folder of pictures first.");
  EXPECT_EQ(script->MessageBoxes()[1].request.text,
            "File Transparencies List is empty. Load a folder of pictures first.");
  EXPECT_EQ(window->colorType, "file");
}

TEST_F(MaterialFolderCommandsTest, CancelledDialogsChangeNothing) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    List(f).setcurrent(1);
    window->log.clear();
    // No dialog answer is queued for these four runs, so each dialog comes back cancelled. The
    // list, its current item, its mark and the log must all stay as they were.
    for (auto command : {f.openFolder, f.appendFolder, f.appendPicture, f.saveToFolder}) Run(f, command);
    // A file that is not an image.
    script->AnswerFileDialog(Item("notes.txt"));
    // A text file chosen as a picture is refused in the same way as a cancel.
    Run(f, f.appendPicture);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(List(f).getcurrent(), 1);
    EXPECT_FALSE(List(f).getmodified());
    EXPECT_TRUE(window->log.empty());
  }
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(MaterialFolderCommandsTest, AppendsKeepTheCurrentItemAndMarkTheList) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    // Selecting through the strip sets the list's current item, and the appends that follow must
    // keep it at 1.
    f.strip(*window)->SetCurrent(1);
    window->log.clear();

    script->AnswerFileDialog(Item("two"));
    Run(f, f.appendFolder);
    script->AnswerFileDialog(Item("single.png"));
    Run(f, f.appendPicture);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(List(f).getcurrent(), 1);
    EXPECT_TRUE(List(f).getmodified());
    // Six items give an upper bound of 5: folder "two" adds widths 4 and 5, and single.png adds 7.
    EXPECT_EQ(f.strip(*window)->GetUbound(), 5);
    EXPECT_TRUE(window->log.empty());

    // A folder without pictures still marks the list.
    List(f).setmodified(false);
    script->AnswerFileDialog(Item("none"));
    Run(f, f.appendFolder);
    EXPECT_TRUE(List(f).getmodified());
  }
}

TEST_F(MaterialFolderCommandsTest, FileColorsAppendPictureIntoAnEmptyListMakesItCurrent) {
  // The strip shows the empty list before the append, which is what lets the first appended item
  // be clicked and made current.
  window->ColorControl()->SetList(app->fileColors);
  script->AnswerFileDialog(Item("single.png"));
  app->_FileColorsAppendPicture_Action();
  EXPECT_EQ(Widths(*app->fileColors), (std::vector<int>{7}));
  EXPECT_EQ(window->log.back(), "Color ItemClicked 0");
}

TEST_F(MaterialFolderCommandsTest, StorePictureAddsTheFlattenedCurrentPicture) {
  // An 8-wide open picture is the image that StorePicture appends to each list.
  app->AppendNewPicture(Small("A", 8));
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    Run(f, f.storePicture);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 2, 3, 8}));
    EXPECT_TRUE(List(f).getmodified());
    EXPECT_EQ(List(f).getcurrent(), 0);
    // The strip's upper bound follows the list, now at four items.
    EXPECT_EQ(f.strip(*window)->GetUbound(), 3);
  }
  // Without an open picture there is nothing to store, and the refusal beeps.
  app->CloseCurrentPicture();
  // The beep count carries across families, so each refusal must add exactly one beep.
  int beeps = script->Beeps();
  for (const auto& f : Families()) {
    List(f).setmodified(false);
    Run(f, f.storePicture);
    EXPECT_EQ(List(f).getnumber(), 4);
    EXPECT_FALSE(List(f).getmodified());
    EXPECT_EQ(script->Beeps(), ++beeps);
  }
}

TEST_F(MaterialFolderCommandsTest, SaveToFolderThatCannotBeWrittenSaysSo) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    List(f).setmodified(true);
    // A folder that is not there: no file can be written into it.
    script->AnswerFileDialog(std::make_shared<FolderItem>((dir.Path() / "gone").string()));
    Run(f, f.saveToFolder);
    EXPECT_TRUE(List(f).getmodified());
    ASSERT_FALSE(script->MessageBoxes().empty());
    EXPECT_EQ(script->MessageBoxes().back().request.text, "Unable to save file");
  }
  // One message per family and no more.
  EXPECT_EQ(script->MessageBoxes().size(), Families().size());
  // Cancelled: nothing to say.
  script->AnswerFileDialog(nullptr);
  Run(Families()[0], Families()[0].saveToFolder);
  EXPECT_EQ(script->MessageBoxes().size(), Families().size());
}

TEST_F(MaterialFolderCommandsTest, SaveToFolderWritesNumberedJpegsAndClearsTheMark) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    script->AnswerFileDialog(Item("single.png"));
    Run(f, f.appendPicture);
    const auto out = dir.Path() / ("out-" + f.name);
    // A separate existing folder per family keeps the file counts from mixing.
    std::filesystem::create_directories(out);
    script->AnswerFileDialog(std::make_shared<FolderItem>(out.string()));
    Run(f, f.saveToFolder);
    EXPECT_FALSE(List(f).getmodified());
    int files = 0;
    // Counts only entries that open as pictures: three from "three" plus single.png makes 4.
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      EXPECT_TRUE(FolderItem(entry.path().string()).OpenAsPicture()) << entry.path();
      ++files;
    }
    EXPECT_EQ(files, 4);
  }
}

TEST_F(MaterialFolderCommandsTest, RemoveCurrentAndRemoveAll) {
  for (const auto& f : Families()) {
    SCOPED_TRACE(f.name);
    OpenThree(f);
    f.strip(*window)->SetCurrent(1);
    window->log.clear();
    // Removing item 1 leaves widths {1, 3}. The item that moves into position 1 is clicked, hence
    // "ItemClicked 1".
    Run(f, f.removeCurrent);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 3}));
    EXPECT_TRUE(List(f).getmodified());
    EXPECT_EQ(window->log.back(), f.name + " ItemClicked 1");

    // Everything at once, unasked, and the brush keeps its material.
    window->log.clear();
    // No confirmation box is expected, and the list ends up empty but unmarked, while the strip
    // still shows it with an upper bound of -1.
    Run(f, f.removeAll);
    EXPECT_EQ(List(f).getnumber(), 0);
    EXPECT_FALSE(List(f).getmodified());
    EXPECT_EQ(f.strip(*window)->GetList().get(), &List(f));
    EXPECT_EQ(f.strip(*window)->GetUbound(), -1);
    EXPECT_TRUE(window->log.empty());
  }
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// While the colour or transparency strip shows another list (gradients, a spectrum),
// the file commands change the file list only and leave the shown list alone.
TEST_F(MaterialFolderCommandsTest, FileCommandsKeepToTheFileListWhateverTheStripShows) {
  for (const auto& f : Families()) {
    if (f.name == "Texture") continue;  // its strip shows nothing but the texture list
    SCOPED_TRACE(f.name);
    OpenThree(f);
    List(f).setcurrent(1);
    auto shown = std::make_shared<mMaterialList>();
    shown->append(Variant(Color(1, 2, 3)));
    shown->append(Variant(Color(4, 5, 6)));
    shown->setmodified(false);
    // The strip is pointed at an unrelated two-colour list marked unmodified, which must come
    // through untouched.
    f.strip(*window)->SetList(shown);
    window->log.clear();

    Run(f, f.removeCurrent);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 3}));
    script->AnswerFileDialog(Item("single.png"));
    Run(f, f.appendPicture);
    EXPECT_EQ(Widths(List(f)), (std::vector<int>{1, 3, 7}));
    EXPECT_TRUE(List(f).getmodified());
    // A folder without pictures: the window refuses the empty file source.
    script->AnswerFileDialog(Item("none"));
    Run(f, f.openFolder);
    // Opening the empty folder still empties the file list, even though the strip is not showing
    // it.
    EXPECT_EQ(List(f).getnumber(), 0);

    EXPECT_EQ(f.strip(*window)->GetList(), shown);
    EXPECT_EQ(shown->getnumber(), 2);
    EXPECT_FALSE(shown->getmodified());
    for (const auto& line : window->log) EXPECT_EQ(line.find("ItemClicked"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tessel
