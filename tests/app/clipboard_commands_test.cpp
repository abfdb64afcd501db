/*
 * Tests the clipboard commands Copy, the five kinds of Paste and Erase, and the commands that open
 * the About, Points and Change Size windows. Each test calls App's action methods directly and
 * reads the effects from the fake window's log and counters, the boxes and beeps the script
 * records, and the material lists. The fixture starts with no picture and gives the four material
 * lists fresh empty lists, binding the brush and texture controls to theirs, so a paste into an
 * empty list shows in the log as a click on item 0. Pictures reach the clipboard through
 * OnClipboard and are read back with Clipped.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "platform/answers/modal.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/timer.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "support/app_fixture.h"

namespace tessel {
namespace {

constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);

class ClipboardCommandsTest : public testing::AppTest {
 protected:
  ClipboardCommandsTest() {
    StartWithNoPicture();
    // Fresh lists each test, so every count starts at zero.
    for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies, &app->brushes})
      *list = std::make_shared<mMaterialList>();
    // The controls share the app's lists, so selecting a list's first member is logged as
    // "ItemClicked 0".
    window->BrushControl()->SetList(app->brushes);
    window->TextureControl()->SetList(app->textures);
  }

  // A w x h picture with one coloured pixel at (1, 1).
  static std::shared_ptr<Picture> Marked(int w, int h, Color c) {
    auto p = Picture::New(w, h);
    p->SetPixel(1, 1, c);
    return p;
  }
  // Blue by default; each call replaces what the clipboard held.
  void OnClipboard(int w, int h, Color c = kBlue) { Clipboard().SetPicture(*Marked(w, h, c)); }
  static std::shared_ptr<Picture> Clipped() { return Clipboard().Picture(); }
};

// Copy gives the whole current picture flattened: 8 by 6, with the background's red mark at (1, 1)
// and white beside it.
TEST_F(ClipboardCommandsTest, CopyPutsTheFlattenedCurrentPicture) {
  auto picture = Small("A", 8);
  picture->SetBackgroundPicture(*Marked(8, 6, kRed));
  app->AppendNewPicture(picture);
  // Copy returns false here.
  EXPECT_FALSE(app->_EditCopy_Action());
  auto copied = Clipped();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->Width(), 8);
  EXPECT_EQ(copied->Height(), 6);
  EXPECT_EQ(copied->Pixel(1, 1), kRed);
  EXPECT_EQ(copied->Pixel(2, 1), RGB(255, 255, 255));

  // The selection tool without a stored selection copies the picture as well.
  Clipboard().SetPicture(*Picture::New(3, 3));
  // The clipboard was set to 3 by 3 just before, so a width of 8 proves Copy replaced it.
  window->tool = "scissors";
  app->_EditCopy_Action();
  EXPECT_EQ(Clipped()->Width(), 8);
}

// Paste as Selection turns the 50 by 30 clipboard picture into a brush whose shape is a filled
// rectangle of four straight sides.
TEST_F(ClipboardCommandsTest, PasteAsSelectionMakesARectangleBrushThatCopyGivesBack) {
  app->AppendNewPicture(Small("A", 8));
  OnClipboard(50, 30);
  EXPECT_FALSE(app->_PasteAsSelection_Action());
  ASSERT_EQ(app->brushes->getnumber(), 1);
  auto brush = app->brushes->getnobject(0).As<mBrush>();
  ASSERT_TRUE(brush);
  EXPECT_TRUE(app->brushes->getmodified());
  // The first brush in an empty list is made current by a click on item 0.
  EXPECT_EQ(window->log.back(), "Brush ItemClicked 0");
  // A figure's bounds hold both extreme points.
  ASSERT_TRUE(brush->dab);
  EXPECT_EQ(brush->dab->Width(), 51);
  EXPECT_EQ(brush->dab->Height(), 31);
  auto figure = brush->GetShape().As<FigureShape>();
  ASSERT_TRUE(figure);
  ASSERT_EQ(figure->Count(), 4);
  // Each row is one side as start and end points, clockwise from the top left corner.
  const double ends[4][4] = {{0, 0, 50, 0}, {50, 0, 50, 30}, {50, 30, 0, 30}, {0, 30, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    auto c = figure->Item(i);
    // Order 0 on every part of the figure.
    EXPECT_EQ(c->Order, 0);
    EXPECT_EQ((std::vector<double>{c->X, c->Y, c->X2, c->Y2}),
              (std::vector<double>{ends[i][0], ends[i][1], ends[i][2], ends[i][3]}))
        << i;
  }
  EXPECT_EQ(figure->BorderWidth, 0);
  EXPECT_EQ(figure->Fill, 100);
  EXPECT_EQ(figure->FillColor, RGB(0, 0, 0));
  // Transparency and texture are one and the same picture.
  EXPECT_EQ(brush->GetTransparency(), brush->GetTexture());
  EXPECT_EQ(brush->GetTransparency()->Pixel(99, 99), RGB(0, 0, 0));

  // With the selection tool, Copy gives back the pasted picture at its own size.
  window->tool = "scissors";
  // Reset to 3 by 3 again, so the next check proves the copy replaced it.
  Clipboard().SetPicture(*Picture::New(3, 3));
  app->_EditCopy_Action();
  auto copied = Clipped();
  // The copy is the pasted picture at 50 by 30, not the 51 by 31 dab nor the 8 wide picture.
  EXPECT_EQ(copied->Width(), 50);
  EXPECT_EQ(copied->Height(), 30);
  EXPECT_EQ(copied->Pixel(1, 1), kBlue);

  // A second selection joins the list; the current one stays.
  window->log.clear();
  // A second paste must append without logging a click or changing the current brush.
  OnClipboard(4, 4);
  app->_PasteAsSelection_Action();
  EXPECT_EQ(app->brushes->getnumber(), 2);
  EXPECT_EQ(app->brushes->getcurrent(), 0);
  EXPECT_TRUE(window->log.empty());
}

// Paste as Picture adds an "Untitled" picture of the clipboard's size at 72 dpi, whatever the
// current picture's resolution, and shows it.
TEST_F(ClipboardCommandsTest, PasteAsPictureAddsAnUntitledPictureAt72Dpi) {
  app->AppendNewPicture(std::make_shared<TesselPicture>(8, 6, 300, "A"));
  OnClipboard(12, 7);
  // Returns true.
  EXPECT_TRUE(app->_PasteAsPicture_Action());
  ASSERT_EQ(OpenNames(), (std::vector<std::string>{"A", "Untitled"}));
  auto pasted = app->CurrentPicture();
  EXPECT_EQ(pasted->getwidth(), 12);
  EXPECT_EQ(pasted->getheight(), 7);
  EXPECT_EQ(pasted->getresolution(), 72);
  EXPECT_EQ(pasted->GetPicture()->Pixel(1, 1), kBlue);
  EXPECT_EQ(window->shown, pasted);

  // Not while a mask layer is being recorded.
  window->drawingToLayer = true;
  // While a mask layer is being recorded the paste is refused with one beep and no picture is
  // added.
  EXPECT_TRUE(app->_PasteAsPicture_Action());
  EXPECT_EQ(app->thePictures.size(), 2u);
  EXPECT_EQ(script->Beeps(), 1);
}

// A picture on the clipboard that cannot be read for want of memory refuses each paste
// (the refusal is told where every command's is), and changes nothing.
TEST_F(ClipboardCommandsTest, APasteRefusedForWantOfMemoryChangesNothing) {
  app->AppendNewPicture(std::make_shared<TesselPicture>(8, 6, 300, "A"));
  OnClipboard(12, 7);
  // The number is 12 x 7 x 4 = 336, built from the 12 by 7 clipboard picture.
  const FailPixelMemory noMemory(12u * 7u * 4u);
  // Each of the five paste actions in turn, reached through a member pointer.
  for (bool (tessel::App::*paste)() :
       {&App::_PasteAsPicture_Action, &App::_PasteAsSelection_Action, &App::_PasteAsColor_Action,
        &App::_PasteAsTexture_Action, &App::_PasteAsTransparency_Action}) {
    // Taken before each paste, so every round is compared with its own start.
    const int brushes = app->brushes->getnumber();
    // The bad_alloc leaves the action rather than being caught inside it.
    EXPECT_THROW((app.get()->*paste)(), std::bad_alloc);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(app->brushes->getnumber(), brushes);
  }
}

// Paste as Color and Paste as Transparency append to their file list either way, but reset the
// strip only when the file source is chosen.
TEST_F(ClipboardCommandsTest, PasteAsColorAndTransparencyRebuildTheStripOnlyForTheFileSource) {
  struct Case {
    std::string source;
    bool (tessel::App::*paste)();
    std::shared_ptr<mMaterialList> tessel::App::*list;
  };
  // The gradient source first, then the file source.
  for (const std::string source : {"gradient", "file"}) {
    window->colorType = source;
    window->transparencyType = source;
    for (const Case& c : {Case{source, &App::_PasteAsColor_Action, &App::fileColors},
                          Case{source, &App::_PasteAsTransparency_Action, &App::fileTransparencies}}) {
      SCOPED_TRACE(source);
      // Emptied and given one 2 by 2 picture, so the pasted one lands at index 1.
      auto& list = *((*app).*(c.list));
      list.eraseall();
      list.append(Variant(Picture::New(2, 2)));
      // The strip that shows the list under test.
      auto strip = c.list == &App::fileColors ? window->ColorControl() : window->TransparencyControl();
      strip->SetList(((*app).*(c.list)));
      window->log.clear();
      window->resets = 0;
      OnClipboard(5, 5);
      EXPECT_TRUE(((*app).*(c.paste))());
      EXPECT_EQ(list.getnumber(), 2);
      EXPECT_EQ(list.getnobject(1).As<Picture>()->Width(), 5);
      EXPECT_TRUE(list.getmodified());
      // Current stays 0: the pasted picture is appended, not selected.
      EXPECT_EQ(list.getcurrent(), 0);
      // The strip was rebuilt from the list only for the file source.
      EXPECT_EQ(window->resets, source == "file" ? 1 : 0);
      EXPECT_TRUE(window->log.empty());
    }
  }
}

// The first texture pasted into an empty list is clicked as item 0; a second is appended and
// clicked on nowhere.
TEST_F(ClipboardCommandsTest, PasteAsTextureIntoAnEmptyListMakesItCurrent) {
  OnClipboard(6, 6);
  EXPECT_TRUE(app->_PasteAsTexture_Action());
  EXPECT_EQ(window->log.back(), "Texture ItemClicked 0");
  window->log.clear();
  OnClipboard(7, 7);
  app->_PasteAsTexture_Action();
  EXPECT_EQ(app->textures->getnumber(), 2);
  EXPECT_EQ(app->textures->getcurrent(), 0);
  EXPECT_TRUE(window->log.empty());
}

// With nothing put on the clipboard, every paste leaves all lists and pictures alone; only Paste
// as Selection returns false.
TEST_F(ClipboardCommandsTest, AnEmptyClipboardPastesNothing) {
  app->AppendNewPicture(Small("A"));
  window->log.clear();
  EXPECT_TRUE(app->_PasteAsPicture_Action());
  EXPECT_FALSE(app->_PasteAsSelection_Action());
  EXPECT_TRUE(app->_PasteAsColor_Action());
  EXPECT_TRUE(app->_PasteAsTexture_Action());
  EXPECT_TRUE(app->_PasteAsTransparency_Action());
  EXPECT_EQ(app->thePictures.size(), 1u);
  for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies, &app->brushes})
    EXPECT_EQ((*list)->getnumber(), 0);
  EXPECT_TRUE(window->log.empty());
  // No box and no log entry either: an empty clipboard is passed over silently.
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// Erase asks first: Cancel leaves the picture and returns false; OK clears it. Both times the same
// question is asked.
TEST_F(ClipboardCommandsTest, EraseClearsThePictureOnlyAfterOK) {
  app->AppendNewPicture(Small("A"));
  window->log.clear();
  script->AnswerMessageBox(kMsgBoxResultCancel);
  EXPECT_FALSE(app->_EditErase_Action());
  EXPECT_TRUE(window->log.empty());
  script->AnswerMessageBox(kMsgBoxResultOK);
  app->_EditErase_Action();
  EXPECT_EQ(window->log, (std::vector<std::string>{"ClearCurrentPicture"}));
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  for (const auto& box : script->MessageBoxes()) {
    EXPECT_EQ(box.request.text, "Clear the picture? ...No undo for this action.");
    // Buttons and icon are checked only by their sum.
    EXPECT_EQ(box.request.buttons + box.request.icon, 17);
    EXPECT_EQ(box.request.title, "");
  }
}

// About and Points are only shown; Change Size opens a modal sheet and returns after the sheet
// closes.
TEST_F(ClipboardCommandsTest, AboutPointsAndChangeSizeOpenTheirWindows) {
  auto about = std::make_shared<Window>();
  auto points = std::make_shared<Window>();
  auto sheet = std::make_shared<Window>();
  // The app obtains each window through these, so the test holds the very objects it opens.
  app->windows.AboutWd = [&] { return about; };
  app->windows.Indicator = [&] { return points; };
  app->windows.ChangeSizeWd = [&] { return sheet; };
  bool sheetOpened = false;
  // The sheet closes itself once its modal loop runs.
  Timer closer;
  // The timer fires during the sheet's modal loop; without it the Change Size action would not
  // return.
  closer.SetPeriod(1);
  // Disabled first, so the action runs once; visibility is noted while the sheet is still open,
  // then it is closed.
  closer.Action = [&] {
    closer.SetEnabled(false);
    sheetOpened = sheet->Visible();
    sheet->CloseWindow();
  };
  // The timer starts only when the sheet is opened.
  sheet->Open = [&] { closer.SetEnabled(true); };
  EXPECT_FALSE(app->_FileAbout_Action());
  EXPECT_FALSE(app->_EditPoints_Action());
  EXPECT_TRUE(about->Visible());
  EXPECT_TRUE(points->Visible());
  EXPECT_FALSE(app->_EditChangeSize_Action());
  // True only if the sheet was visible during the modal call.
  EXPECT_TRUE(sheetOpened);
  EXPECT_FALSE(sheet->Visible());
}

}  // namespace
}  // namespace tessel
