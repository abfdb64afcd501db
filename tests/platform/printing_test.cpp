// Printer setups as strings and on Qt's printers, and printed pages checked as the
// paper shows them: printed to PDF and rasterised by pdftoppm at 72 dpi, one pixel
// per point.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "platform/answers/modal.h"
#include "platform/answers/scripted_responder.h"
#include "platform/internal/printer_qt.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"
#include "platform/printing/printer_graphics.h"
#include "platform/printing/printer_setup.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// A4 portrait at 72 dpi: margins of 18 points left, top and right, 41 at the bottom.
constexpr const char* kA4 =
    "TesselPageSetup 1;paper=A4;customPaper=0;orientation=portrait;resolution=72,72;scale=1,1;"
    "paperRect=-18,-18,824,577;pageRect=0,0,783,559";
// Landscape Letter, with rectangles given as top, left, bottom, right in points: the sheet is
// 771.75 + 20.25 = 792 wide and 599.5 + 12.5 = 612 tall, and the page is 751.5 wide and 587 tall.
constexpr const char* kLetterLandscape =
    "TesselPageSetup 1;paper=Letter;customPaper=0;orientation=landscape;resolution=72,72;scale=1,1;"
    "paperRect=-12.5,-20.25,599.5,771.75;pageRect=0,0,587,751.5";

// A string that does not parse is recorded as a test failure naming it, and the setup is still
// returned.
PrinterSetup SetupFrom(const char* text) {
  PrinterSetup setup;
  EXPECT_TRUE(setup.SetSetupString(text)) << text;
  return setup;
}

TEST(PrinterSetup, SetupStringRoundTrips) {
  const PrinterSetup a4 = SetupFrom(kA4);
  EXPECT_EQ(a4.PaperName, "A4");
  EXPECT_FALSE(a4.CustomPaper);
  EXPECT_FALSE(a4.Landscape);
  EXPECT_EQ(a4.HorizontalResolution, 72);
  EXPECT_EQ(a4.VerticalResolution, 72);
  EXPECT_EQ(a4.HorizontalScale, 1);
  EXPECT_EQ(a4.PaperRect, (PointRect{-18, -18, 824, 577}));
  EXPECT_EQ(a4.PageRect, (PointRect{0, 0, 783, 559}));
  // Width is right minus left, 577 - (-18) = 595, and height is 824 + 18 = 842, the A4 sheet in
  // points.
  EXPECT_EQ(a4.PaperRect.Width(), 595);
  EXPECT_EQ(a4.PaperRect.Height(), 842);
  for (const char* text : {kA4, kLetterLandscape}) {
    const PrinterSetup setup = SetupFrom(text);
    // The written string must match the parsed text character for character, so field order and
    // numbers such as -20.25 come back unchanged.
    EXPECT_EQ(setup.SetupString(), text);
    EXPECT_EQ(SetupFrom(setup.SetupString().c_str()), setup);
  }
  // The desktop's own defaults: a sound portrait setup at 72 dpi that round-trips too.
  const PrinterSetup desktop;
  EXPECT_FALSE(desktop.Landscape);
  EXPECT_EQ(desktop.HorizontalResolution, 72);
  EXPECT_GT(desktop.PageRect.Width(), 0);
  EXPECT_LE(desktop.PageRect.right, desktop.PaperRect.right);
  EXPECT_EQ(SetupFrom(desktop.SetupString().c_str()), desktop);
}

// Every damaged string must be refused, and the setup it was given to must keep the Letter
// landscape values it held before.
TEST(PrinterSetup, DamagedStringsChangeNothing) {
  const std::string good = kA4;
  // Replaces the first occurrence of `from`, which must be present in the A4 string, or find
  // returns npos and replace throws.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      "",
      "hello",
      with("TesselPageSetup 1", "TesselPageSetup 2"),
      with(";pageRect=0,0,783,559", ""),                     // a value missing
      with("pageRect=0,0,783,559", "pageRect=0,0,783"),      // a short rectangle
      with("pageRect=0,0,783,559", "pageRect=0,0,900,559"),  // page beyond its sheet
      with("pageRect=0,0,783,559", "pageRect=0,0,0,559"),    // an empty page
      with("paperRect=-18,-18,824,577", "paperRect=-18,-18,nan,577"),
      with("paperRect=-18,-18,824,577", "paperRect=-18,-18,1e999,577"),
      with("paperRect=-18,-18,824,577", "paperRect=-18,-18,9000000,577"),
      with("resolution=72,72", "resolution=0,72"),
      with("resolution=72,72", "resolution=72.5,72"),
      with("resolution=72,72", "resolution=-72,72"),
      with("scale=1,1", "scale=0,1"),
      with("scale=1,1", "scale=1,x"),
      with("orientation=portrait", "orientation=sideways"),
      with("customPaper=0", "customPaper=yes"),
      with(";scale", "scale"),  // two fields run together
      good + ";broken",
  };
  // Each case starts from Letter landscape rather than A4, so a partly applied A4 string would
  // show up in the written string.
  for (const std::string& text : cases) {
    PrinterSetup setup = SetupFrom(kLetterLandscape);
    EXPECT_FALSE(setup.SetSetupString(text)) << text;
    EXPECT_EQ(setup.SetupString(), kLetterLandscape) << text;
  }
}

// Each setup goes onto a PDF printer and is read back from it; paper, orientation and both
// rectangles must survive within 0.01 of a point.
TEST(PrinterSetup, QtPrintersKeepTheSetup) {
  for (const char* text : {kA4, kLetterLandscape}) {
    const PrinterSetup setup = SetupFrom(text);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ApplySetup(setup, printer);
    PrinterSetup back;
    back.HorizontalScale = 1;
    ReadPageLayout(printer, back);
    EXPECT_EQ(back.PaperName, setup.PaperName) << text;
    EXPECT_EQ(back.Landscape, setup.Landscape) << text;
    for (auto [got, want] : {std::pair(back.PaperRect, setup.PaperRect), std::pair(back.PageRect, setup.PageRect)}) {
      EXPECT_NEAR(got.top, want.top, 0.01) << text;
      EXPECT_NEAR(got.left, want.left, 0.01) << text;
      EXPECT_NEAR(got.bottom, want.bottom, 0.01) << text;
      EXPECT_NEAR(got.right, want.right, 0.01) << text;
    }
  }
}

// The first page of the PDF as pdftoppm rasterises it at 72 dpi; a null image when
// pdftoppm is not installed.
QImage PrintedPage(const testing::TempFolder& dir, const std::string& pdf) {
  // The same lookup the fixture makes in SetUp, so Printing tests never reach here without the
  // tool.
  const QString tool = QStandardPaths::findExecutable("pdftoppm");
  if (tool.isEmpty()) return {};
  const QString prefix = QString::fromStdString(dir / "page");
  // Blocks until pdftoppm exits. At 72 dpi, A4 comes out as 595 x 842 pixels, and -singlefile
  // names the file prefix.png with no page number.
  QProcess::execute(tool, {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf), prefix});
  // If the tool wrote nothing, the image is null.
  return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

// Allows up to 8 per channel of difference between the rasterised pixel and the wanted colour.
bool Near(QRgb printed, Color want) {
  return std::abs(qRed(printed) - want.red) <= 8 && std::abs(qGreen(printed) - want.green) <= 8 &&
         std::abs(qBlue(printed) - want.blue) <= 8;
}

const Color kWhite = RGB(255, 255, 255);

// An 8 x 6 picture whose every pixel has a colour of its own.
std::shared_ptr<Picture> Cells() {
  auto picture = Picture::New(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, RGB(30 * x, 40 * y, 200 - 20 * x));
  return picture;
}

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  }
  testing::TempFolder dir;
  // Declared after dir so that dir is built first.
  std::string pdf = dir / "printed.pdf";
};

TEST_F(Printing, PictureLandsAtItsPhysicalSizeAtThePageCorner) {
  // 8 x 6 pixels drawn 64 x 48 points large, whatever resolution the printer takes.
  for (int dpi : {0, 72, 144}) {
    PrinterSetup setup = SetupFrom(kA4);
    setup.MaxHorizontalResolution = dpi;
    setup.MaxVerticalResolution = dpi;
    {
      auto page = PrinterGraphics::ToPdfFile(setup, pdf);
      ASSERT_NE(page, nullptr);
      // The page measures 559 x 783 points, the A4 page rectangle, whatever the resolution.
      EXPECT_EQ(page->Width(), 559);
      EXPECT_EQ(page->Height(), 783);
      if (dpi > 0) {
        EXPECT_EQ(page->Resolution(), dpi);
      }
      auto cells = Cells();
      // Eight points for each source pixel.
      page->DrawPicture(*cells, 0, 0, 64, 48, 0, 0, 8, 6);
    }  // the page is printed as it goes
    const QImage paper = PrintedPage(dir, pdf);
    ASSERT_EQ(paper.size(), QSize(595, 842)) << dpi;
    auto cells = Cells();
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(Near(paper.pixel(18 + 8 * x + 4, 18 + 8 * y + 4), cells->Pixel(x, y)))
            << dpi << ": " << x << "," << y;
    // Points in the left and top margins, just right of the picture's edge at 82, and just below
    // its bottom at 66.
    for (auto [x, y] : {std::pair(10, 10), std::pair(16, 30), std::pair(18 + 64 + 3, 20), std::pair(20, 18 + 48 + 3)})
      EXPECT_TRUE(Near(paper.pixel(x, y), kWhite)) << dpi << ": " << x << "," << y;
  }
}

TEST_F(Printing, WhatLiesBeyondThePageIsNotPrintedAndMasksHold) {
  auto black = Picture::New(2, 2);
  black->GetGraphics().ForeColor = RGB(0, 0, 0);
  black->GetGraphics().FillRect(0, 0, 2, 2);
  // The right column is masked away.
  black->Mask()->GetGraphics().ForeColor = RGB(0, 0, 0);
  black->Mask()->GetGraphics().FillRect(0, 0, 1, 2);
  {
    auto page = PrinterGraphics::ToPdfFile(SetupFrom(kA4), pdf);
    ASSERT_NE(page, nullptr);
    // Without clipping this would cover the whole sheet. The page ends at 18 + 559 = 577 on the
    // right and 18 + 783 = 801 at the bottom, so the margins beyond must stay white.
    page->DrawPicture(*black, 0, 0, 2000, 2000, 0, 0, 2, 2);  // 1000 points a pixel
  }
  const QImage paper = PrintedPage(dir, pdf);
  ASSERT_FALSE(paper.isNull());
  EXPECT_TRUE(Near(paper.pixel(300, 400), RGB(0, 0, 0)));
  EXPECT_TRUE(Near(paper.pixel(577 + 5, 400), kWhite));  // right margin
  EXPECT_TRUE(Near(paper.pixel(300, 801 + 5), kWhite));  // bottom margin
  {
    auto page = PrinterGraphics::ToPdfFile(SetupFrom(kA4), pdf);
    // Prints again to the same file at 100 points a pixel: x = 68 falls in the left column and x =
    // 168 in the right one.
    page->DrawPicture(*black, 0, 0, 200, 200, 0, 0, 2, 2);
  }
  const QImage masked = PrintedPage(dir, pdf);
  EXPECT_TRUE(Near(masked.pixel(18 + 50, 18 + 50), RGB(0, 0, 0)));
  EXPECT_TRUE(Near(masked.pixel(18 + 150, 18 + 50), kWhite));
}

TEST_F(Printing, DialogsGoThroughTheResponder) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  PrinterSetup setup = SetupFrom(kA4);
  // Answers are used in the order they are queued: the first dialog is cancelled, the second
  // returns Letter landscape.
  script->AnswerPageSetupDialog(std::nullopt);  // Cancel
  script->AnswerPageSetupDialog(std::string(kLetterLandscape));
  EXPECT_FALSE(setup.PageSetupDialog());
  EXPECT_EQ(setup.SetupString(), kA4);
  EXPECT_TRUE(setup.PageSetupDialog());
  EXPECT_EQ(setup.SetupString(), kLetterLandscape);
  // The responder records the setup each dialog opened with. The second opened on A4 because the
  // cancel changed nothing.
  ASSERT_EQ(script->PageSetupDialogs().size(), 2u);
  EXPECT_EQ(script->PageSetupDialogs()[1].SetupString(), kA4);

  setup.MaxHorizontalResolution = setup.MaxVerticalResolution = 144;
  script->AnswerPrintDialog(std::nullopt);
  script->AnswerPrintDialog(pdf);
  // The first print dialog is answered with a cancel, which gives no page.
  EXPECT_EQ(OpenPrinterDialog(setup), nullptr);
  // A page that cannot be printed is no page, as a cancelled dialog gives.
  EXPECT_EQ(PrinterGraphics::ToPdfFile(setup, dir / "no such folder/printed.pdf"), nullptr);
  {
    // The second print dialog is answered with the PDF path.
    auto page = OpenPrinterDialog(setup);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Resolution(), 144);
    // The page rectangle's 751.5 points wide comes out as 751.
    EXPECT_EQ(page->Width(), 751);  // landscape Letter within its margins
    // Ten points a pixel, from the page origin at (20.25, 12.5). Cell (3,2) covers x 30 to 40 and
    // y 20 to 30, so its centre lies at (55.25, 37.5) on the paper.
    page->DrawPicture(*Cells(), 0, 0, 80, 60, 0, 0, 8, 6);
  }
  ASSERT_EQ(script->PrintDialogs().size(), 2u);
  EXPECT_EQ(script->PrintDialogs()[0].MaxHorizontalResolution, 144);
  // Every queued answer has been used.
  EXPECT_EQ(script->Unanswered(), 0);
  const QImage paper = PrintedPage(dir, pdf);
  // Landscape Letter rasterises as 792 x 612 pixels.
  ASSERT_EQ(paper.size(), QSize(792, 612));
  // The page starts 20.25 points from the left and 12.5 from the top.
  EXPECT_TRUE(Near(paper.pixel(20 + 35, 12 + 25), Cells()->Pixel(3, 2)));
}

}  // namespace
}  // namespace tessel
