/*
 * Tests how the colour and transparency strips switch between their file, gradient and flat lists
 * on the canvas window, and what each switch applies. Each list remembers its own current item. A
 * switch shows that list, selects one source button and re-applies the remembered item; only a
 * flat source also notes it on the marker. With the marker tool on, every colour button gives the
 * flat source. An emptied file list refuses its switch with a message box. The app's file-colour
 * commands are checked to change the file list without touching a strip showing another list, and
 * opening a folder switches the strip to the file source. The last test paints a marker stroke and
 * reads the picture's pixels.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/tessel_picture.h"
#include "materials_fixture.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/graphics.h"
#include "platform/windows/rectangle.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::MaterialsTest;

// Message texts that a refused switch to an empty file list must show, one per material.
constexpr const char* kEmptyFileColors = "File Colors List is empty. Load a folder of pictures first.";
constexpr const char* kEmptyFileTransparencies = "File Transparencies List is empty. Load a folder of pictures first.";

// Every colour source switch, by a click on a source button (from code, as the
// marker's switch and the colour-set commands press them), from each source to each,
// with the marker off and on.
TEST_F(MaterialsTest, ColourSourceSwitchesShowTheListAndApplyItsRememberedItem) {
  // One row per switch: the starting source, the button index clicked (0 file, 1 gradient, 2
  // flat), whether the marker tool is on, the source expected after, and whether the two gradient
  // swatches show.
  struct Row {
    const char* from;
    int button;
    bool marker;
    const char* keyword;
    bool swatches;
  };
  const Row rows[] = {
      {"file", 0, false, "file", false},
      {"file", 1, false, "gradient", true},
      {"file", 2, false, "flat", false},
      {"gradient", 0, false, "file", false},
      {"gradient", 1, false, "gradient", true},
      {"gradient", 2, false, "flat", false},
      {"flat", 0, false, "file", false},
      {"flat", 1, false, "gradient", true},
      {"flat", 2, false, "flat", false},
      // The marker paints flat colours only: every button gives the flat source.
      {"file", 0, true, "flat", false},
      {"file", 1, true, "flat", false},
      {"file", 2, true, "flat", false},
      {"gradient", 0, true, "flat", false},
      {"gradient", 1, true, "flat", false},
      {"gradient", 2, true, "flat", false},
      {"flat", 0, true, "flat", false},
      {"flat", 1, true, "flat", false},
      {"flat", 2, true, "flat", false},
  };
  // Each list remembers an item of its own, so the label tells which list applied.
  app->fileColors->setcurrent(3);
  app->gradientColors->setcurrent(7);
  app->flatColors->setcurrent(12);
  // Lists in button order, so the index of the expected keyword picks the list that must be shown.
  const std::shared_ptr<mMaterialList> lists[] = {app->fileColors, app->gradientColors, app->flatColors};
  const std::vector<std::string> keywords = {"file", "gradient", "flat"};

  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " -> button " + std::to_string(row.button) +
                 (row.marker ? " with the marker" : ""));
    // Button 4 is clicked to reach the marker tool and button 0 to leave it, only when the current
    // tool differs from what the row needs.
    const bool onMarker = w->GetTool() == "marker";
    if (row.marker && !onMarker) w->maintoolbtn[4]->Click();
    if (!row.marker && onMarker) w->maintoolbtn[0]->Click();
    // The starting source is set by keyword, not by button, so the row's click is the only switch
    // under test.
    w->ColorTypeClicked(row.from);
    ASSERT_EQ(w->GetColorType(), row.from);
    // Marker notes start after the setup, so they hold only what the switch sends.
    auto marker = NoteMarker();

    w->colortypebtn[static_cast<std::size_t>(row.button)]->Click();

    const auto shown = static_cast<std::size_t>(std::find(keywords.begin(), keywords.end(), std::string(row.keyword)) -
                                                keywords.begin());
    EXPECT_EQ(w->GetColorType(), row.keyword);
    EXPECT_EQ(w->ColorControl->GetList(), lists[shown]);
    EXPECT_EQ(w->ColorNumber->Text(), std::to_string(lists[shown]->getcurrent()));
    EXPECT_EQ(Selected(w->colortypebtn), std::vector<int>{static_cast<int>(shown)}) << "one button, the source's";
    EXPECT_EQ(w->TwoColorSelector[0]->Visible(), row.swatches);
    EXPECT_EQ(w->TwoColorSelector[1]->Visible(), row.swatches);
    const bool flat = std::string(row.keyword) == "flat";
    // Exactly one colour note for a flat target and none otherwise.
    ASSERT_EQ(marker->colours.size(), flat ? 1u : 0u) << "the marker follows flat colours only";
    if (flat) {
      const Color applied = app->flatColors->getobject().ColorValue();
      EXPECT_EQ(marker->colours.back(), applied);
      EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), applied) << "the brush took it too";
    }
  }
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(MaterialsTest, TransparencySourceSwitchesHaveNoMarkerRule) {
  struct Row {
    int button;
    bool marker;
    const char* keyword;
  };
  // Transparency switches follow the button even with the marker tool; once that tool is on for
  // the second half, it stays on.
  const Row rows[] = {{0, false, "file"}, {1, false, "gradient"}, {2, false, "flat"},
                      {0, true, "file"},  {1, true, "gradient"},  {2, true, "flat"}};
  app->fileTransparencies->setcurrent(2);
  app->gradientTransparencies->setcurrent(9);
  // Remembered items 2, 9 and 40 differ, so the label names the list that applied.
  app->flatTransparencies->setcurrent(40);
  const std::shared_ptr<mMaterialList> lists[] = {app->fileTransparencies, app->gradientTransparencies,
                                                  app->flatTransparencies};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.button) + (row.marker ? " with the marker" : ""));
    if (row.marker && w->GetTool() != "marker") w->maintoolbtn[4]->Click();
    auto marker = NoteMarker();
    w->transparencytypebtn[static_cast<std::size_t>(row.button)]->Click();
    const auto i = static_cast<std::size_t>(row.button);
    EXPECT_EQ(w->GetTransparencyType(), row.keyword);
    EXPECT_EQ(w->TransparencyControl->GetList(), lists[i]);
    EXPECT_EQ(w->TransparencyNumber->Text(), std::to_string(lists[i]->getcurrent()));
    EXPECT_EQ(Selected(w->transparencytypebtn), std::vector<int>{row.button});
    // Only the flat transparency source, button 2, sends an opacity to the marker.
    EXPECT_EQ(marker->opacities.size(), row.button == 2 ? 1u : 0u);
    EXPECT_EQ(w->currentTransparency, lists[i]->getobject());
  }
}

// Leaving a list and coming back re-applies the item it had.
TEST_F(MaterialsTest, GradientToFlatToGradientReappliesTheRememberedGradient) {
  w->colortypebtn[1]->Click();
  w->ColorControl->SetCurrent(5);
  const auto gradient = w->theBrush->GetColor();
  ASSERT_TRUE(gradient);
  // A copy of the box as drawn for gradient 5, compared on a 7-pixel grid after the round trip.
  const auto before = Picture::New(60, 60);
  before->GetGraphics().DrawPicture(*w->CurrentColorBox->BackingPicture(), 0, 0);

  w->colortypebtn[2]->Click();
  w->ColorControl->SetCurrent(20);
  EXPECT_EQ(w->ColorNumber->Text(), "20");
  // Flat item 20 is applied in between, so a box back on the gradient picture shows a re-apply,
  // not a left-over drawing.
  EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), app->flatColors->getnobject(20).ColorValue());

  w->colortypebtn[1]->Click();
  EXPECT_EQ(w->ColorNumber->Text(), "5");
  EXPECT_EQ(w->ColorControl->GetCurrentObject(), app->gradientColors->getnobject(5));
  const Picture& after = *w->CurrentColorBox->BackingPicture();
  for (int y = 0; y < 60; y += 7)
    for (int x = 0; x < 60; x += 7) EXPECT_EQ(after.Pixel(x, y), before->Pixel(x, y)) << x << "," << y;
}

// An empty file list refuses the switch: the message, and everything as it was,
// the previous button selected again without a second switch.
TEST_F(MaterialsTest, AnEmptyFileListKeepsThePreviousSource) {
  struct Row {
    const char* message;
    std::shared_ptr<mMaterialList> files;
    std::shared_ptr<mMaterialList> previous;
    std::vector<std::shared_ptr<mUserInterfaceIcon>>* buttons;
    std::shared_ptr<mMaterialControl> strip;
    std::shared_ptr<StaticText> label;
    bool colour;
  };
  // Each row starts at the gradient source with item 4, empties the file list and clicks the file
  // button; the refusal must leave source, strip, label, selected button and brush pictures as
  // they were.
  const Row rows[] = {
      {kEmptyFileColors, app->fileColors, app->gradientColors, &w->colortypebtn, w->ColorControl, w->ColorNumber, true},
      {kEmptyFileTransparencies, app->fileTransparencies, app->gradientTransparencies, &w->transparencytypebtn,
       w->TransparencyControl, w->TransparencyNumber, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    (*row.buttons)[1]->Click();
    row.strip->SetCurrent(4);
    const auto brushColour = w->theBrush->GetColor();
    const auto brushTransparency = w->theBrush->GetTransparency();
    row.files->eraseall();
    const std::size_t messages = script->MessageBoxes().size();

    (*row.buttons)[0]->Click();

    ASSERT_EQ(script->MessageBoxes().size(), messages + 1);
    EXPECT_EQ(script->MessageBoxes().back().request.text, row.message);
    // The message offers only an OK button.
    EXPECT_EQ(script->MessageBoxes().back().request.buttons, kMsgBoxOK);
    EXPECT_EQ(row.colour ? w->GetColorType() : w->GetTransparencyType(), "gradient");
    EXPECT_EQ(row.strip->GetList(), row.previous);
    EXPECT_EQ(row.label->Text(), "4");
    EXPECT_EQ(Selected(*row.buttons), std::vector<int>{1});
    EXPECT_EQ(w->theBrush->GetColor(), brushColour);
    EXPECT_EQ(w->theBrush->GetTransparency(), brushTransparency);
  }
  EXPECT_TRUE(w->TwoColorSelector[0]->Visible()) << "the gradient source keeps its swatches";
}

// The open event's materials, and black where it means black.
TEST_F(MaterialsTest, OpeningAppliesTheEleventhFileColour) {
  ASSERT_GT(app->fileColors->getnumber(), 10);
  // Item 10 is the eleventh, hence the more-than-ten precondition; transparency opens on its flat
  // source, button 2.
  EXPECT_EQ(w->ColorNumber->Text(), "10");
  EXPECT_EQ(w->GetColorType(), "file");
  EXPECT_EQ(Selected(w->colortypebtn), std::vector<int>{0});
  EXPECT_EQ(Selected(w->transparencytypebtn), std::vector<int>{2});
}

// An empty material is nothing to apply: the brushes keep what they have.
TEST_F(MaterialsTest, AnEmptyMaterialChangesNothing) {
  w->ColorChanged(Variant(Color(10, 200, 30)));
  w->TransparencyChanged(Variant(Color(90, 90, 90)));
  // A black texture is set first, so each material holds a value an empty Variant could overwrite.
  w->TextureChanged(Variant(Color(0, 0, 0)));
  const auto colour = w->theBrush->GetColor(), bigColour = w->theBigShape->GetColor();
  const auto transparency = w->theBrush->GetTransparency(), texture = w->theBrush->GetTexture();
  const Variant current = w->currentTransparency;
  // Empty Variants for all three materials; the pointers, currentTransparency and the box's green
  // must all survive them.
  w->ColorChanged(Variant());
  w->TransparencyChanged(Variant());
  w->TextureChanged(Variant());
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->theBigShape->GetColor(), bigColour);
  EXPECT_EQ(w->theBrush->GetTransparency(), transparency);
  EXPECT_EQ(w->theBrush->GetTexture(), texture);
  EXPECT_EQ(w->currentTransparency, current);
  EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), Color(10, 200, 30));
}

// File Colors > Open Folder on the real window: whatever source was shown, the strip
// shows the folder's pictures, the first of them applied.
TEST_F(MaterialsTest, OpenFolderOfFileColoursShowsTheNewList) {
  testing::TempFolder folder;
  const Color colours[] = {Color(250, 10, 10), Color(10, 250, 10), Color(10, 10, 250)};
  for (int i = 0; i < 3; ++i) {
    auto p = Picture::New(4, 4);
    p->GetGraphics().ForeColor = colours[i];
    p->GetGraphics().FillRect(0, 0, 4, 4);
    // Three one-colour 4 x 4 PNGs named c0 to c2, expected in that order in the strip.
    ASSERT_TRUE(FolderItem(folder / ("c" + std::to_string(i) + ".png")).SaveAsPicture(*p));
  }
  // The first pass starts from the gradient source, the second from the file source; a count still
  // at 3 on the second pass shows that opening replaces the list rather than adding to it.
  for (const int before : {1, 0}) {
    SCOPED_TRACE(before);
    w->colortypebtn[static_cast<std::size_t>(before)]->Click();
    // The folder dialog's answer is queued before the command that opens it.
    script->AnswerFileDialog(std::make_shared<FolderItem>(folder.Path().string()));
    app->_FileColorsOpenFolder_Action();

    EXPECT_EQ(app->fileColors->getnumber(), 3);
    EXPECT_EQ(w->GetColorType(), "file");
    EXPECT_EQ(w->ColorControl->GetList(), app->fileColors);
    EXPECT_EQ(Selected(w->colortypebtn), std::vector<int>{0});
    EXPECT_FALSE(w->TwoColorSelector[0]->Visible());
    EXPECT_EQ(w->ColorNumber->Text(), "0");
    EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), colours[0]);
    // The strip's cells are the new pictures'.
    const int cell = w->ColorControl->Height();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(BoxPixel(*w->ColorControl, cell * i + cell / 2, cell / 2), colours[i]) << "cell " << i;
  }
  EXPECT_TRUE(script->MessageBoxes().empty());
}

// The file-colour commands keep to the file list while the strip shows another.
TEST_F(MaterialsTest, FileColourCommandsLeaveTheShownSpectrumAlone) {
  w->colortypebtn[2]->Click();
  const std::int32_t flat = app->flatColors->getnumber(), files = app->fileColors->getnumber();
  // With current item 2 removed, the item that was at index 3 moves to 2.
  app->fileColors->setcurrent(2);
  const Variant third = app->fileColors->getnobject(3);
  const std::string label = w->ColorNumber->Text();

  app->_FileColorsRemoveCurrent_Action();
  EXPECT_EQ(app->flatColors->getnumber(), flat);
  EXPECT_EQ(app->fileColors->getnumber(), files - 1);
  EXPECT_EQ(app->fileColors->getnobject(2), third);
  EXPECT_EQ(w->ColorNumber->Text(), label);

  testing::TempFolder folder;
  auto p = Picture::New(3, 3);
  ASSERT_TRUE(FolderItem(folder / "one.png").SaveAsPicture(*p));
  // Appending one picture brings the file count back to where it started, while the strip stays on
  // the flat list.
  script->AnswerFileDialog(std::make_shared<FolderItem>(folder / "one.png"));
  app->_FileColorsAppendPicture_Action();
  EXPECT_EQ(app->flatColors->getnumber(), flat);
  EXPECT_EQ(app->fileColors->getnumber(), files);
  EXPECT_EQ(w->ColorControl->GetList(), app->flatColors);
  EXPECT_EQ(w->GetColorType(), "flat");
}

// The marker on the real window paints in the flat colour chosen in the strip.
TEST_F(MaterialsTest, TheMarkerPaintsInTheChosenFlatColour) {
  auto shown = app->CurrentPicture();
  ASSERT_TRUE(shown);
  w->maintoolbtn[4]->Click();
  ASSERT_EQ(w->GetColorType(), "flat");
  EXPECT_EQ(Selected(w->colortypebtn), std::vector<int>{2});
  // Item 57's colour must not be black, so a stroke painted in black by mistake would fail.
  w->ColorControl->SetCurrent(57);
  const Color chosen = app->flatColors->getnobject(57).ColorValue();
  ASSERT_NE(chosen, Color(0, 0, 0));
  w->TransparencyControl->SetCurrent(0);  // black: fully opaque

  // A horizontal stroke through (100, 100), (140, 100) and (180, 100); (400, 400) lies off it and
  // must stay white.
  StrokeOverPicture({{100, 100}, {140, 100}, {180, 100}});

  const auto painted = shown->GetPicture();
  EXPECT_EQ(painted->Pixel(140, 100), chosen);
  EXPECT_EQ(painted->Pixel(100, 100), chosen);
  EXPECT_EQ(painted->Pixel(400, 400), Color(255, 255, 255));
}

}  // namespace
}  // namespace tessel
