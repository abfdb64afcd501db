#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "support/app_fixture.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"
#include "support/user_input.h"

namespace tessel {
namespace {

constexpr const char* kNoLibraryFile =
    "I do not know where to save this library... Please choose 'Save Library As...' instead.";

// Shape libraries in a fixture folder: "two.lib" holds two shapes (widths 10 and
// 20), "one.lib" one (width 30).
// A shape strip that runs short of memory the next time it shows its list, or, while
// short, each time it renders a thumbnail; counts the times it is asked to show its
// list anew.
class StripShortOfMemory : public mMaterialControl {
 public:
  using mMaterialControl::mMaterialControl;
  void ResetStrip() override {
    ++resets;
    if (std::exchange(refuseNext, false)) throw std::bad_alloc();
    mMaterialControl::ResetStrip();
  }
  void SetPicSource(const Variant& v) override {
    if (shortOfMemory) throw std::bad_alloc();
    mMaterialControl::SetPicSource(v);
  }
  bool refuseNext = false;
  bool shortOfMemory = false;
  int resets = 0;
};

class WindowShortOfMemory : public testing::FakeCanvasWindow {
 public:
  std::shared_ptr<mMaterialControl> ShapeControl() override { return strip; }
  const std::shared_ptr<StripShortOfMemory> strip = std::make_shared<StripShortOfMemory>(*GetWindow());
};

class ShapeLibraryCommandsTest : public testing::AppTest {
 protected:
  ShapeLibraryCommandsTest() {
    StartWithNoPicture();
    app->shapes = std::make_shared<mMaterialList>();
    WriteLibrary("two.lib", {10, 20});
    WriteLibrary("one.lib", {30});
    dir.WriteFile("notes.txt", "not a library");
  }

  void WriteLibrary(const std::string& name, const std::vector<double>& widths) {
    mMaterialList list;
    for (double w : widths) {
      auto shape = std::make_shared<RectShape>();
      shape->Width = w;
      shape->Height = 5;
      list.append(Variant(shape));
    }
    ASSERT_TRUE(list.SaveShapeLibraryToBinary(File(name)));
  }
  std::shared_ptr<FolderItem> File(const std::string& name) { return std::make_shared<FolderItem>(dir / name); }

  static std::vector<double> Widths(const mMaterialList& list) {
    std::vector<double> widths;
    for (int i = 0; i < list.getnumber(); ++i) {
      auto shape = list.getnobject(i).As<RectShape>();
      widths.push_back(shape ? shape->Width : -1);
    }
    return widths;
  }
  std::vector<double> Read(const std::string& name) {
    mMaterialList list;
    list.OpenShapeLibraryFromBinary(File(name));
    return Widths(list);
  }
  std::string LibraryPath() const { return app->shapeLibraryPath ? app->shapeLibraryPath->AbsolutePath() : ""; }

  void Open(const std::string& name) {
    script->AnswerFileDialog(File(name));
    EXPECT_FALSE(app->_ShapeOpenLibrary_Action());
  }

  testing::TempFolder dir;
};

TEST_F(ShapeLibraryCommandsTest, OpenLibraryReplacesTheShapesAndSelectsTheFirst) {
  app->shapes->append(Variant(std::make_shared<OvalShape>()));
  Open("two.lib");
  EXPECT_EQ(Widths(*app->shapes), (std::vector<double>{10, 20}));
  EXPECT_FALSE(app->shapes->getmodified());
  EXPECT_EQ(LibraryPath(), File("two.lib")->AbsolutePath());
  EXPECT_EQ(window->ShapeControl()->GetList(), app->shapes);
  EXPECT_EQ(window->log.back(), "Shape ItemClicked 0");
  EXPECT_EQ(script->FileDialogs().back().Kind, FileDialogKind::Open);
}

TEST_F(ShapeLibraryCommandsTest, AppendLibraryThenSaveWritesTheMergedListToTheLibraryOpenedFirst) {
  Open("two.lib");
  window->ShapeControl()->SetCurrent(1);
  script->AnswerFileDialog(File("one.lib"));
  EXPECT_FALSE(app->_ShapeAppendLibrary_Action());
  EXPECT_EQ(Widths(*app->shapes), (std::vector<double>{10, 20, 30}));
  EXPECT_TRUE(app->shapes->getmodified());
  EXPECT_EQ(app->shapes->getcurrent(), 1);
  EXPECT_EQ(LibraryPath(), File("two.lib")->AbsolutePath());

  EXPECT_FALSE(app->_ShapeSaveLibrary_Action());
  EXPECT_EQ(Read("two.lib"), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(Read("one.lib"), (std::vector<double>{30}));
  EXPECT_FALSE(app->shapes->getmodified());
}

TEST_F(ShapeLibraryCommandsTest, SaveAsLibraryBecomesTheLibraryFile) {
  Open("two.lib");
  script->AnswerFileDialog(File("copy.lib"));
  EXPECT_FALSE(app->_ShapeSaveAsLibrary_Action());
  EXPECT_EQ(script->FileDialogs().back().Kind, FileDialogKind::Save);
  EXPECT_EQ(script->FileDialogs().back().SuggestedFileName, "");
  EXPECT_EQ(LibraryPath(), File("copy.lib")->AbsolutePath());

  app->shapes->removecurrent();
  app->_ShapeSaveLibrary_Action();
  EXPECT_EQ(Read("copy.lib"), (std::vector<double>{20}));
  EXPECT_EQ(Read("two.lib"), (std::vector<double>{10, 20}));

  // Cancelled: nothing changes.
  app->_ShapeSaveAsLibrary_Action();
  EXPECT_EQ(LibraryPath(), File("copy.lib")->AbsolutePath());
}

TEST_F(ShapeLibraryCommandsTest, AFileThatCannotBeWrittenKeepsTheMark) {
  Open("two.lib");
  app->shapes->setmodified(true);
  script->AnswerFileDialog(File("missing/folder/x.lib"));
  app->_ShapeSaveAsLibrary_Action();
  EXPECT_TRUE(app->shapes->getmodified());
  EXPECT_EQ(LibraryPath(), File("missing/folder/x.lib")->AbsolutePath());
  // Save Library over it says so too.
  app->_ShapeSaveLibrary_Action();
  EXPECT_TRUE(app->shapes->getmodified());
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  for (const auto& box : script->MessageBoxes()) {
    EXPECT_EQ(box.request.text, "Unable to save file");
    EXPECT_EQ(box.request.buttons, kMsgBoxOK);
  }
}

TEST_F(ShapeLibraryCommandsTest, CloseLibraryForgetsTheFileSoSaveAsksForSaveAs) {
  Open("two.lib");
  app->shapes->setmodified(true);
  EXPECT_FALSE(app->_ShapeCloseLibrary_Action());
  EXPECT_EQ(app->shapes->getnumber(), 0);
  EXPECT_FALSE(app->shapes->getmodified());
  EXPECT_EQ(app->shapeLibraryPath, nullptr);
  EXPECT_EQ(window->ShapeControl()->GetUbound(), -1);
  EXPECT_TRUE(script->MessageBoxes().empty());

  app->shapes->append(Variant(std::make_shared<OvalShape>()));
  app->_ShapeSaveLibrary_Action();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, kNoLibraryFile);
  EXPECT_EQ(script->MessageBoxes()[0].request.buttons, kMsgBoxOK);
  EXPECT_EQ(Read("two.lib"), (std::vector<double>{10, 20}));
  EXPECT_TRUE(app->shapes->getmodified());
}

// A file that holds no shape library gives no shapes and is not taken as the
// library file, so a later Save Library cannot write over it.
TEST_F(ShapeLibraryCommandsTest, OpeningAFileThatIsNoLibrary) {
  Open("two.lib");
  Open("notes.txt");
  EXPECT_EQ(app->shapes->getnumber(), 0);
  EXPECT_EQ(app->shapeLibraryPath, nullptr);
  app->shapes->append(Variant(std::make_shared<OvalShape>()));
  app->_ShapeSaveLibrary_Action();
  EXPECT_EQ(dir.ReadFile("notes.txt"), "not a library");
  EXPECT_EQ(Read("two.lib"), (std::vector<double>{10, 20}));
}

TEST_F(ShapeLibraryCommandsTest, CancelledOpenAndAppendChangeNothing) {
  Open("two.lib");
  window->log.clear();
  app->_ShapeOpenLibrary_Action();
  app->_ShapeAppendLibrary_Action();
  EXPECT_EQ(Widths(*app->shapes), (std::vector<double>{10, 20}));
  EXPECT_EQ(LibraryPath(), File("two.lib")->AbsolutePath());
  EXPECT_TRUE(window->log.empty());
}

// Open and Append refused for want of memory once the file is read leave the user's
// shapes as they were, unsaved ones too: items, states, current and first visible
// item, modified mark and library file.
TEST_F(ShapeLibraryCommandsTest, OpenAndAppendRefusedForWantOfMemoryLeaveTheShapesAsTheyWere) {
  auto refusing = std::make_shared<WindowShortOfMemory>();
  app->windows.CanvasWindow = [refusing] { return refusing; };
  Open("two.lib");
  auto own = std::make_shared<RectShape>();
  own->Width = 40;
  app->shapes->append(Variant(own));
  app->shapes->setstate(2, 5);
  app->shapes->setcurrent(2);
  app->shapes->setstart(1);
  const std::vector<double> widths = Widths(*app->shapes);
  const std::string path = LibraryPath();

  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "Append Library" : "Open Library");
    refusing->strip->refuseNext = true;
    script->AnswerFileDialog(File("one.lib"));
    EXPECT_THROW(append ? app->_ShapeAppendLibrary_Action() : app->_ShapeOpenLibrary_Action(), std::bad_alloc);
    EXPECT_EQ(Widths(*app->shapes), widths);
    EXPECT_EQ(app->shapes->getstate(2), 5);
    EXPECT_EQ(app->shapes->getcurrent(), 2);
    EXPECT_EQ(app->shapes->getstart(), 1);
    EXPECT_TRUE(app->shapes->getmodified());
    EXPECT_EQ(LibraryPath(), path);
  }
}

// Memory short for as long as the strip would render thumbnails: Open and Append
// refused put the shapes back without asking the strip to render them again (a
// take-back allocates nothing), and the strip, shown again, still shows the user's
// shapes.
TEST_F(ShapeLibraryCommandsTest, OpenAndAppendRefusedWhileTheStripCannotRenderLeaveItShowingTheShapes) {
  auto refusing = std::make_shared<WindowShortOfMemory>();
  app->windows.CanvasWindow = [refusing] { return refusing; };
  const auto& strip = refusing->strip;
  // Laid out and opened, so that it renders thumbnails.
  strip->SetBounds(0, 0, 200, 40);
  testing::Wait(20);
  Open("two.lib");
  const std::vector<double> widths = Widths(*app->shapes);
  const Picture& cells = *strip->BackingPicture();
  const std::shared_ptr<Picture> shown = Picture::New(cells.Width(), cells.Height());
  CopyPixels(cells, 0, 0, cells.Width(), cells.Height(), *shown, 0, 0);

  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "Append Library" : "Open Library");
    strip->shortOfMemory = true;
    strip->resets = 0;
    script->AnswerFileDialog(File("one.lib"));
    EXPECT_THROW(append ? app->_ShapeAppendLibrary_Action() : app->_ShapeOpenLibrary_Action(), std::bad_alloc);
    strip->shortOfMemory = false;
    EXPECT_EQ(strip->resets, 1);
    EXPECT_EQ(Widths(*app->shapes), widths);
    EXPECT_EQ(LibraryPath(), File("two.lib")->AbsolutePath());
    // Drawn again, as a page turned would.
    strip->DisplayStrip();
    EXPECT_TRUE(testing::SamePixels(*strip->BackingPicture(), *shown));
  }
}

}  // namespace
}  // namespace tessel
