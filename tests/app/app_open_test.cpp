/*
 * Tests what App::Event_Open does at start. With the application folder pointed at a temporary
 * folder, it loads the colour and texture lists from the material folders there, builds the fixed
 * colour, grey, shade and gradient lists, and makes the first picture and shows the document
 * window. The tests also check that the splash is painted before that work, and how a failed first
 * picture and a run with no windows are handled. app, script, splash, window and
 * picturesWhenWindowBuilt are members of the AppTest base.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "brushes/m_gradient.h"
#include "document/application_values.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::TempFolder;

// Application open beside a fixture folder of material folders.
class AppOpenTest : public testing::AppTest {
 protected:
  // Set before any test calls Event_Open, so the material folders are looked up in the temporary
  // folder. The destructor sets it back so later tests do not see this folder.
  AppOpenTest() { SetApplicationFolderForTesting(folder.Path().string()); }
  ~AppOpenTest() override { SetApplicationFolderForTesting(""); }

  // Parent folders are made first so names like "Colors/b.png" can be written. An ASSERT failure
  // in this void helper ends only the helper, not the calling test.
  void WritePicture(const std::string& name) {
    std::filesystem::create_directories((folder.Path() / name).parent_path());
    auto p = Picture::New(4, 3);
    ASSERT_TRUE(p);
    ASSERT_TRUE(FolderItem(folder / name).SaveAsPicture(*p));
  }

  // The names of a list's picture files, in order.
  static std::vector<std::string> FileNames(const mMaterialList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.getnumber(); ++i) {
      // Entries that are not files show as "<not a file>", so a mismatch appears in the compared
      // vectors instead of as a null dereference.
      auto file = list.getnobject(i).As<FolderItem>();
      names.push_back(file ? file->Name() : "<not a file>");
    }
    return names;
  }

  TempFolder folder;
};

// b.png is written before a.png, yet a, b is expected, so the list is in name order, not write
// order. notes.txt is left out as not a picture.
TEST_F(AppOpenTest, MaterialFoldersBesideTheApplication) {
  WritePicture("Colors/b.png");
  WritePicture("Colors/a.png");
  folder.WriteFile("Colors/notes.txt", "not a picture");
  WritePicture("Textures/grain.png");
  // "Shapes" exists but is empty and "Gradients" is missing, yet both directory members are still
  // checked below.
  std::filesystem::create_directories(folder.Path() / "Shapes");

  app->Event_Open();
  EXPECT_EQ(FileNames(*app->fileColors), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(FileNames(*app->textures), (std::vector<std::string>{"grain.png"}));
  // No "Gradients" folder: an empty list, and nothing said.
  EXPECT_EQ(app->fileTransparencies->getnumber(), 0);
  EXPECT_TRUE(script->MessageBoxes().empty());

  // Absolute paths are compared so different spellings of the temporary path do not matter.
  const std::string base = FolderItem(folder.Path().string()).AbsolutePath();
  EXPECT_EQ(app->mainDirectory->AbsolutePath(), base);
  // These compare shared pointers, so they must be the very object mainDirectory holds.
  EXPECT_EQ(app->openPictureDirectory, app->mainDirectory);
  EXPECT_EQ(app->savePictureDirectory, app->mainDirectory);
  const std::vector<std::pair<std::shared_ptr<FolderItem>, std::string>> folders = {
      {app->colorDirectory, "Colors"},
      {app->transparencyDirectory, "Gradients"},
      {app->shapeDirectory, "Shapes"},
      {app->textureDirectory, "Textures"},
  };
  for (const auto& [item, name] : folders) {
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Parent()->AbsolutePath(), base) << name;
    EXPECT_EQ(item->Name(), name);
  }
}

// The counts of the built-in lists do not depend on the folder; only fileColors reflects the one
// picture written. No list may start out marked as modified.
TEST_F(AppOpenTest, EveryListExistsAndNoneIsModified) {
  WritePicture("Colors/a.png");
  app->Event_Open();
  struct Case {
    const char* name;
    std::shared_ptr<mMaterialList> list;
    int count;
  };
  const std::vector<Case> cases = {
      {"fileColors", app->fileColors, 1},
      {"oneHundredSpectrumColors", app->oneHundredSpectrumColors, 111},
      {"twoHundredSpectrumColors", app->twoHundredSpectrumColors, 273},
      {"twentyfiveShades", app->twentyfiveShades, 25},
      {"fiftyShades", app->fiftyShades, 50},
      {"oneHundredShades", app->oneHundredShades, 100},
      {"twoHundredShades", app->twoHundredShades, 256},
      {"oneHundredGrays", app->oneHundredGrays, 100},
      {"twoHundredGrays", app->twoHundredGrays, 256},
      {"gradientColors", app->gradientColors, 98},
      {"fileTransparencies", app->fileTransparencies, 0},
      {"flatTransparencies", app->flatTransparencies, 100},
      {"gradientTransparencies", app->gradientTransparencies, 98},
      {"shapes", app->shapes, 0},
      {"textures", app->textures, 0},
      {"brushes", app->brushes, 0},
      {"pictureshapes", app->pictureshapes, 0},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.list, nullptr) << c.name;
    EXPECT_EQ(c.list->getnumber(), c.count) << c.name;
    EXPECT_FALSE(c.list->getmodified()) << c.name;
  }
  // The flat colours are the 100-spectrum list itself, not a copy.
  EXPECT_EQ(app->flatColors, app->oneHundredSpectrumColors);
  // The document window's open event put the first picture's thumbnail there.
  ASSERT_NE(app->thePictureIcons, nullptr);
  EXPECT_EQ(app->thePictureIcons->getnumber(), 1);

  // The shades and gradient colours run from (0, 0, 50) to (220, 240, 255); the
  // grey sets and the gradient transparencies from black to white.
  EXPECT_EQ(app->twentyfiveShades->getnobject(0).ColorValue(), RGB(0, 0, 50));
  EXPECT_EQ(app->twentyfiveShades->getnobject(24).ColorValue(), RGB(220, 240, 255));
  EXPECT_EQ(app->twoHundredGrays->getnobject(255).ColorValue(), RGB(255, 255, 255));
  auto gradient = app->gradientColors->getnobject(0).As<mGradient>();
  EXPECT_EQ(gradient->color1, RGB(0, 0, 50));
  EXPECT_EQ(gradient->color2, RGB(220, 240, 255));
  auto transparency = app->gradientTransparencies->getnobject(97).As<mGradient>();
  EXPECT_EQ(transparency->color1, RGB(0, 0, 0));
  EXPECT_EQ(transparency->color2, RGB(255, 255, 255));
}

// The starting value differs from 0, so the second check fails unless the first paint recorded the
// count.
TEST_F(AppOpenTest, SplashIsPaintedBeforeTheWorkGoesOn) {
  int paints = 0;
  std::size_t picturesWhenFirstPainted = 99;
  splash->Paint = [&](Graphics&) {
    if (paints++ == 0) picturesWhenFirstPainted = app->thePictures.size();
  };
  // The paint has to happen inside Event_Open, before any picture exists.
  app->Event_Open();  // the loop does not turn meanwhile
  EXPECT_GE(paints, 1);
  EXPECT_EQ(picturesWhenFirstPainted, 0u);
}

// lastPictureOk is set first so the test shows that Event_Open clears it.
TEST_F(AppOpenTest, FirstPictureAndTheWindows) {
  app->lastPictureOk = true;
  app->Event_Open();
  EXPECT_TRUE(splash->Visible());

  ASSERT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(app->currentPicture, 0);
  const auto& first = *app->thePictures[0];
  EXPECT_EQ(first.getname(), "Untitled");
  EXPECT_EQ(first.getwidth(), 640);
  EXPECT_EQ(first.getheight(), 480);
  EXPECT_EQ(first.getresolution(), 72);
  EXPECT_EQ(first.getpath(), nullptr);
  EXPECT_EQ(app->numberOfUndos, 16);
  EXPECT_FALSE(app->lastPictureOk);

  // The window was built once the picture was made, and is shown; its open event
  // showed the picture, so a new picture would be proposed at its size.
  EXPECT_EQ(picturesWhenWindowBuilt, 1u);
  EXPECT_TRUE(window->GetWindow()->Visible());
  EXPECT_EQ(window->shown, app->thePictures[0]);
  EXPECT_EQ(app->lastPictureWidth, 640);
  EXPECT_EQ(app->lastPictureHeight, 480);
  EXPECT_EQ(app->lastPictureResolution, 72);
  // Not handed to AppendNewPicture: the window shows it by itself.
  for (const auto& call : window->log) EXPECT_EQ(call.rfind("NewPicture", 0), std::string::npos) << call;
}

TEST_F(AppOpenTest, AFirstPictureThatCannotBeMadeLeavesNoneOpen) {
  // 640 × 480 × 4 = 1,228,800 bytes, the pixel size of the 640 by 480 first picture.
  FailPixelMemory noMemory(640u * 480u * 4u);
  app->Event_Open();
  ASSERT_EQ(script->MessageBoxes().size(), 1u);
  EXPECT_EQ(script->MessageBoxes()[0].request.text, "Picture initialization failed. It is advisable to save and quit");
  EXPECT_TRUE(app->thePictures.empty());
  // -1 marks no current picture, and CurrentPicture() then returns null, while the document window
  // is still shown.
  EXPECT_EQ(app->currentPicture, -1);
  EXPECT_EQ(app->CurrentPicture(), nullptr);
  EXPECT_TRUE(window->GetWindow()->Visible());
}

TEST_F(AppOpenTest, RunsWithoutAnyWindow) {
  // Clearing every window factory shows that Event_Open still makes the first picture without any
  // window.
  app->windows = {};
  app->Event_Open();
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(AppValues().canvasWindow(), nullptr);
}

}  // namespace
}  // namespace tessel
