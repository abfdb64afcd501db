#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/default_page_setup.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_setup.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

constexpr Color kRed = RGB(255, 0, 0);

bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

class PrintingCommandsTest : public testing::AppTest {
 protected:
  PrintingCommandsTest() { StartWithNoPicture(); }

  // A red picture of w x h pixels at resolution dpi, made current.
  void OpenRed(int w, int h, int dpi) {
    auto doc = std::make_shared<TesselPicture>(w, h, dpi, "red");
    auto red = Picture::New(w, h);
    red->GetGraphics().ForeColor = kRed;
    red->GetGraphics().FillRect(0, 0, w, h);
    doc->SetBackgroundPicture(*red);
    app->AppendNewPicture(doc);
  }

  // Prints the current picture to a PDF and rasterises its page at 72 dpi, one
  // pixel a point.
  std::shared_ptr<Picture> PrintedPage() {
    const std::string pdf = dir / "page.pdf";
    script->AnswerPrintDialog(pdf);
    EXPECT_FALSE(app->_FilePrint_Action());
    const std::string command = "pdftoppm -r 72 -f 1 -singlefile '" + pdf + "' '" + (dir / "page") + "'";
    if (std::system(command.c_str()) != 0) return nullptr;
    return FolderItem(dir / "page.ppm").OpenAsPicture();
  }

  // Whether the pixel is (nearly) red, allowing for the rasteriser's edges.
  static bool Red(const Picture& page, int x, int y) {
    const Color c = page.Pixel(x, y);
    return c.red > 200 && c.green < 60 && c.blue < 60;
  }

  testing::TempFolder dir;
};

TEST_F(PrintingCommandsTest, TheDefaultSetupIsA4PortraitWithItsMargins) {
  const PrinterSetup setup = DefaultPageSetup();
  EXPECT_EQ(setup.PaperName, "A4");
  EXPECT_FALSE(setup.Landscape);
  EXPECT_FALSE(setup.CustomPaper);
  EXPECT_EQ(setup.HorizontalResolution, 72);
  EXPECT_EQ(setup.VerticalScale, 1);
  EXPECT_EQ(setup.PaperRect.Width(), 595);
  EXPECT_EQ(setup.PaperRect.Height(), 842);
  EXPECT_EQ(setup.PageRect.Width(), 559);
  EXPECT_EQ(setup.PageRect.Height(), 783);
  // It travels as a setup string like any other.
  PrinterSetup back;
  ASSERT_TRUE(back.SetSetupString(setup.SetupString()));
  EXPECT_EQ(back, setup);
}

TEST_F(PrintingCommandsTest, PageSetupKeepsOnlyAConfirmedSetup) {
  app->_FilePageSetup_Action();
  // Until one is confirmed the dialog shows the desktop's own defaults.
  ASSERT_EQ(script->PageSetupDialogs().size(), 1u);
  EXPECT_EQ(script->PageSetupDialogs()[0], PrinterSetup());
  EXPECT_EQ(app->currentPrinterSetup, "");

  PrinterSetup landscape = DefaultPageSetup();
  landscape.Landscape = true;
  landscape.PaperRect = {-18, -18, 577, 824};
  landscape.PageRect = {0, 0, 541, 801};
  script->AnswerPageSetupDialog(landscape.SetupString());
  app->_FilePageSetup_Action();
  EXPECT_EQ(app->currentPrinterSetup, landscape.SetupString());

  // Cancelled: the previous setup stays, and it is what the next dialog shows.
  script->AnswerPageSetupDialog(std::nullopt);
  app->_FilePageSetup_Action();
  EXPECT_EQ(app->currentPrinterSetup, landscape.SetupString());
  EXPECT_TRUE(script->PageSetupDialogs()[2].Landscape);

  // Print uses it, asking for the picture's resolution at most.
  OpenRed(8, 6, 144);
  script->AnswerPrintDialog(std::nullopt);
  app->_FilePrint_Action();
  ASSERT_EQ(script->PrintDialogs().size(), 1u);
  EXPECT_TRUE(script->PrintDialogs()[0].Landscape);
  EXPECT_EQ(script->PrintDialogs()[0].MaxHorizontalResolution, 144);
  EXPECT_EQ(script->PrintDialogs()[0].MaxVerticalResolution, 144);
}

TEST_F(PrintingCommandsTest, PrintingBeforeAnyPageSetupUsesTheDefault) {
  OpenRed(8, 6, 72);
  script->AnswerPrintDialog(std::nullopt);
  EXPECT_FALSE(app->_FilePrint_Action());
  ASSERT_EQ(script->PrintDialogs().size(), 1u);
  PrinterSetup shown = script->PrintDialogs()[0];
  EXPECT_EQ(shown.MaxHorizontalResolution, 72);
  shown.MaxHorizontalResolution = shown.MaxVerticalResolution = 0;
  EXPECT_EQ(shown, DefaultPageSetup());
  EXPECT_EQ(app->currentPrinterSetup, "");
}

// The picture is drawn at its physical size at the page's top left corner, 18
// points in from the paper's edges.
TEST_F(PrintingCommandsTest, ThePictureIsPrintedAtItsPhysicalSize) {
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed";
  struct Case {
    int dpi;
    int points_w, points_h;
  };
  for (const Case c : {Case{72, 100, 60}, Case{144, 50, 30}}) {
    SCOPED_TRACE(c.dpi);
    app->CloseCurrentPicture();
    OpenRed(100, 60, c.dpi);
    auto page = PrintedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Width(), 595);
    EXPECT_EQ(page->Height(), 842);
    const int left = 18, top = 18;
    EXPECT_TRUE(Red(*page, left + 1, top + 1));
    EXPECT_TRUE(Red(*page, left + c.points_w - 2, top + c.points_h - 2));
    EXPECT_FALSE(Red(*page, left + c.points_w + 2, top + 1));
    EXPECT_FALSE(Red(*page, left + 1, top + c.points_h + 2));
    EXPECT_FALSE(Red(*page, left - 2, top + 1));
  }
}

// A picture larger than the page is not reduced: what lies beyond it is cut off.
TEST_F(PrintingCommandsTest, APictureLargerThanThePageIsCutOff) {
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed";
  OpenRed(700, 900, 72);
  auto page = PrintedPage();
  ASSERT_TRUE(page);
  EXPECT_TRUE(Red(*page, 18 + 558, 18 + 782));
  EXPECT_FALSE(Red(*page, 18 + 561, 18 + 10));
  EXPECT_FALSE(Red(*page, 18 + 10, 18 + 785));
}

TEST_F(PrintingCommandsTest, NothingToPrintWithoutAPicture) {
  EXPECT_FALSE(app->_FilePrint_Action());
  EXPECT_TRUE(script->PrintDialogs().empty());
}

}  // namespace
}  // namespace tessel
