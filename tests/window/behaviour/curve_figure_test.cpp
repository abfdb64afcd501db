#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "materials/m_user_interface_icon.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "program_window_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::ProgramWindowTest;

// Pixels of the curve tool's handle red, or close to it (a printed page is
// rasterised with soft edges).
int RedPixels(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Color c = p.Pixel(x, y);
      n += c.red > 200 && c.green < 60 && c.blue < 60;
    }
  return n;
}

bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

class CurveFigureTest : public ProgramWindowTest {
 protected:
  // A two-point curve segment placed with three clicks: its outline and its red
  // handles now lie in the picture's surface as a preview.
  void StartAFigure() {
    w->drawtypebtn[0]->Click();  // curve
    for (const auto& [x, y] : {std::pair{200, 200}, std::pair{300, 150}, std::pair{340, 280}}) Stroke({ViewOf(x, y)});
  }

  std::shared_ptr<FolderItem> File(const std::string& name) { return std::make_shared<FolderItem>(dir / name); }

  testing::TempFolder dir;
};

// Whatever ends the figure, its preview leaves the picture first, so nothing stored,
// copied or printed, and nothing the next tool draws over, holds a handle.
TEST_F(CurveFigureTest, AFigureUnderWayIsDroppedBeforeAnythingReadsThePicture) {
  struct Case {
    const char* what;
    // Ends the figure; gives what left the window, or nothing when only the
    // picture itself is to be looked at.
    std::function<std::shared_ptr<Picture>()> act;
  };
  const Case cases[] = {
      {"another main tool",
       [this] {
         w->maintoolbtn[1]->Click();
         return std::shared_ptr<Picture>();
       }},
      {"another shape kind",
       [this] {
         w->drawtypebtn[2]->Click();
         return std::shared_ptr<Picture>();
       }},
      {"Save As",
       [this] {
         script->AnswerFileDialog(File("saved.tsf"));
         app->_FileSaveAs_Action();
         auto reopened = Files::OpenTesselPictureFromFolderItem(File("saved.tsf"));
         return reopened ? reopened->GetPicture() : nullptr;
       }},
      {"Save",
       [this] {
         script->AnswerFileDialog(File("first.tsf"));
         Shown()->setmodified(true);
         app->_FileSave_Action();
         EXPECT_FALSE(Shown()->getmodified()) << "written";
         auto reopened = Files::OpenTesselPictureFromFolderItem(File("first.tsf"));
         return reopened ? reopened->GetPicture() : nullptr;
       }},
      {"Export",
       [this] {
         script->AnswerExportDialog(ExportChoice{File("out.png"), "png"});
         app->_FileExport_Action();
         return File("out.png")->OpenAsPicture();
       }},
      {"Copy",
       [this] {
         app->_EditCopy_Action();
         return Clipboard().Picture();
       }},
      {"Print",
       [this]() -> std::shared_ptr<Picture> {
         const std::string pdf = dir / "page.pdf";
         script->AnswerPrintDialog(pdf);
         app->_FilePrint_Action();
         if (!HavePdftoppm()) return nullptr;
         const std::string command = "pdftoppm -r 72 -f 1 -singlefile '" + pdf + "' '" + (dir / "page") + "'";
         if (std::system(command.c_str()) != 0) return nullptr;
         return FolderItem(dir / "page.ppm").OpenAsPicture();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case on a picture of its own.
    app->AppendNewPicture(std::make_shared<TesselPicture>(640, 480, 72, c.what));
    auto shown = Shown();
    ASSERT_EQ(shown->getname(), c.what);
    if (w->GetTool() != "pen") w->maintoolbtn[0]->Click();  // where a case left another tool
    StartAFigure();
    ASSERT_GT(RedPixels(*shown->GetCanvas()), 0) << "the handles show in the surface";

    // A printed page is looked at only where pdftoppm is at hand.
    if (const auto out = c.act()) {
      EXPECT_EQ(RedPixels(*out), 0);
    } else {
      EXPECT_TRUE(c.what == std::string("another main tool") || c.what == std::string("another shape kind") ||
                  c.what == std::string("Print"))
          << "the command gave no picture";
    }
    EXPECT_EQ(RedPixels(*shown->GetCanvas()), 0);
    EXPECT_EQ(RedPixels(*shown->GetPicture()), 0);
    EXPECT_EQ(RedPixels(*w->renderer->BackingPicture()), 0) << "the view shows it gone";
  }
}

}  // namespace
}  // namespace tessel
