/*
 * Checks the layer and background commands of a window showing one TesselPicture. Each command
 * runs against a small ramp picture that carries coloured layers. Index 0 is the background, and
 * the layers count up from 1 to the top. The script answers message boxes in advance and records
 * what was asked and each beep. Most tests run a table of cases through pointers to OpenedWindow
 * member functions, so one loop covers many commands. Snapshots of the layer and icon lists are
 * compared by pointer, which proves that order and identity survive or that they changed as
 * expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "document/globals_factories.h"
#include "document/m_pic.h"
#include "platform/answers/modal.h"
#include "window_fixture.h"

namespace tessel {
namespace {

using testing::WindowTest;

const Color kRed(255, 0, 0);
const Color kGreen(0, 255, 0);
const Color kBlue(0, 0, 255);

// pic holds the picture under test; the fixture's Show puts it in the window.
class LayerCommandsTest : public WindowTest {
 protected:
  // The ramp with three layers, red over columns 0-1, green over 2-3 and blue over
  // 4-5 of rows 1-3; layer 1 is selected.
  void ShowThreeLayers() {
    // AddLayerShowing takes a colour, then column, row, width and height; red covers columns 0-1,
    // rows 1-3. Selecting layer 1 comes before Show.
    pic = RampPicture();
    AddLayerShowing(*pic, kRed, 0, 1, 2, 3);
    AddLayerShowing(*pic, kGreen, 2, 1, 2, 3);
    AddLayerShowing(*pic, kBlue, 4, 1, 2, 3);
    pic->SelectLayer(1);
    Show(pic);
  }

  // The vector copies shared_ptrs, so equality means the same layer objects in the same order.
  std::vector<std::shared_ptr<mLayer>> Layers() const { return pic->layers; }
  // Icons in list order, background first, so a size of 4 means the background and 3 layers.
  std::vector<Variant> Icons() const {
    std::vector<Variant> icons;
    for (std::int32_t i = 0; i < pic->layericons->getnumber(); ++i) icons.push_back(pic->layericons->getnobject(i));
    return icons;
  }

  std::shared_ptr<TesselPicture> pic;
};

TEST_F(LayerCommandsTest, ToggleHidesAndShowsTheSelectedLayerWithoutAsking) {
  ShowThreeLayers();
  const auto before = pic->GetPicture();
  const auto icon = pic->layericons->getnobject(1);

  // Toggle returns false, asks nothing and does not mark the picture modified.
  EXPECT_FALSE(window->_MaskToggleOnOff_Action());
  EXPECT_FALSE(pic->layers[1]->GetVisible());
  // With red hidden, column 0 shows the ramp while green at column 2 stays.
  EXPECT_EQ(pic->GetPicture()->Pixel(0, 1), Ramp(0, 1)) << "a hidden layer is left out of the image";
  EXPECT_EQ(pic->GetPicture()->Pixel(2, 1), kGreen);

  window->_MaskToggleOnOff_Action();
  EXPECT_TRUE(pic->layers[1]->GetVisible());
  EXPECT_TRUE(SamePixels(*pic->GetPicture(), *before));
  // Showing the layer again reuses the same icon object.
  EXPECT_EQ(pic->layericons->getnobject(1), icon);
  EXPECT_TRUE(script->MessageBoxes().empty());
  EXPECT_EQ(script->Beeps(), 0);
  EXPECT_FALSE(pic->getmodified());
}

TEST_F(LayerCommandsTest, UpAndDownMoveTheSelectedLayerAndItsIconAndKeepItSelected) {
  ShowThreeLayers();
  const auto layers = Layers();
  const auto icons = Icons();

  // Up from 1 swaps layers 1 and 2 along with their icons, and the selection follows the moved
  // layer.
  EXPECT_FALSE(window->_MaskUp_Action());
  EXPECT_EQ(pic->getlayer(), 2);
  EXPECT_EQ(pic->layers[2], layers[1]);
  EXPECT_EQ(pic->layers[1], layers[2]);
  EXPECT_EQ(pic->layericons->getnobject(2), icons[1]);
  EXPECT_EQ(pic->layericons->getcurrent(), 2);

  EXPECT_FALSE(window->_MaskDown_Action());
  EXPECT_EQ(pic->getlayer(), 1);
  EXPECT_EQ(Layers(), layers);
  EXPECT_EQ(Icons(), icons);

  // At the ends nothing moves and nothing beeps.
  window->_MaskDown_Action();
  EXPECT_EQ(pic->getlayer(), 1);
  pic->SelectLayer(3);
  window->_MaskUp_Action();
  EXPECT_EQ(pic->getlayer(), 3);
  pic->SelectLayer(0);
  window->_MaskUp_Action();
  window->_MaskDown_Action();
  EXPECT_EQ(pic->getlayer(), 0);
  EXPECT_EQ(Layers(), layers);
  EXPECT_EQ(Icons(), icons);
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(LayerCommandsTest, DuplicateAddsASelectedTopLayerHoldingTheImageBeforeIt) {
  pic = RampPicture();
  AddLayerShowing(*pic, kRed, 0, 1, 2, 3);
  AddLayerShowing(*pic, kGreen, 2, 1, 2, 3);
  pic->SelectLayer(1);
  Show(pic);
  const auto before = pic->GetPicture();

  // With 2 layers and layer 1 selected, the copy becomes layer 3: 4 icons counting the background.
  // Window, control and picture all select it.
  EXPECT_TRUE(window->_MaskDuplicate_Action());
  ASSERT_EQ(pic->getnumoflayers(), 3);
  EXPECT_EQ(pic->getlayer(), 3);
  EXPECT_EQ(window->currentLayer, 3);
  EXPECT_EQ(window->LayerControl->GetCurrent(), 3);
  EXPECT_EQ(pic->layericons->getnumber(), 4);
  // The copy holds the whole composed image, not just the selected layer.
  EXPECT_TRUE(SamePixels(*pic->layers[3], *before));
  // The layer had no shapes (as one read from a file): the copy's mask hides it all.
  EXPECT_EQ(pic->layers[3]->theMask->Pixel(0, 1), Color(255, 255, 255));
  // The image is unchanged because the copy shows what was already there.
  EXPECT_TRUE(SamePixels(*pic->GetPicture(), *before));
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(LayerCommandsTest, DestructiveCommandsAskWithAStopIconAndCancelChangesNothing) {
  struct Case {
    bool (testing::OpenedWindow::*command)();
    std::string text;
  };
  // Each text is matched exactly, along with an OK/Cancel stop box with an empty title.
  const Case cases[] = {
      {&testing::OpenedWindow::_MaskDelete_Action, "Delete this mask layer? ...No undo for this action."},
      {&testing::OpenedWindow::_EditClearBackground_Action, "Clear Background? ...No undo for this action."},
      {&testing::OpenedWindow::_EditFlattenPicture_Action,
       "Flatten picture? ...All mask layers will be blended into Background. No undo for this action."},
  };
  ShowThreeLayers();
  pic->SelectLayer(2);
  const auto image = pic->GetPicture();
  const auto background = pic->GetCanvas();
  const auto layers = Layers();
  const auto icons = Icons();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto asked = script->MessageBoxes().size();
    // The answer is queued before the call, which consumes it when the box opens.
    script->AnswerMessageBox(kMsgBoxResultCancel);
    // Cancel makes each command return false and leaves layers, icons, selection and image as they
    // were.
    EXPECT_FALSE(((*window).*c.command)());
    ASSERT_EQ(script->MessageBoxes().size(), asked + 1);
    const auto& request = script->MessageBoxes().back().request;
    EXPECT_EQ(request.text, c.text);
    EXPECT_EQ(request.buttons, kMsgBoxOKCancel);
    EXPECT_EQ(request.icon, kMsgBoxStopIcon);
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(Layers(), layers);
    EXPECT_EQ(Icons(), icons);
    EXPECT_EQ(pic->getlayer(), 2);
    EXPECT_TRUE(SamePixels(*pic->GetPicture(), *image));
  }
  // Every queued answer was used, so each command asked once.
  EXPECT_EQ(script->Unanswered(), 0);
}

TEST_F(LayerCommandsTest, DeleteKeepsTheIndexSelectedOrFallsToTheTopOrTheBackground) {
  ShowThreeLayers();
  const auto layers = Layers();
  pic->SelectLayer(2);
  script->AnswerMessageBox(kMsgBoxResultOK);
  // Deleting middle layer 2 moves old layer 3 down into index 2, and the selection stays at 2.
  // Column 2 loses green and shows the ramp.
  window->_MaskDelete_Action();
  ASSERT_EQ(pic->getnumoflayers(), 2);
  EXPECT_EQ(pic->layers[2], layers[3]) << "the former layer 3 takes the place";
  EXPECT_EQ(pic->getlayer(), 2);
  EXPECT_EQ(window->currentLayer, 2);
  EXPECT_EQ(pic->layericons->getnumber(), 3);
  EXPECT_EQ(pic->GetPicture()->Pixel(2, 1), Ramp(2, 1));

  script->AnswerMessageBox(kMsgBoxResultOK);
  // Layer 2 is now the top; deleting it drops the selection to the new top, 1. The next delete
  // leaves only the background, selected at 0 with one icon.
  window->_MaskDelete_Action();
  EXPECT_EQ(pic->getlayer(), 1) << "off the top, the new top";
  script->AnswerMessageBox(kMsgBoxResultOK);
  window->_MaskDelete_Action();
  EXPECT_EQ(pic->getnumoflayers(), 0);
  EXPECT_EQ(pic->getlayer(), 0);
  EXPECT_EQ(window->currentLayer, 0);
  EXPECT_EQ(pic->layericons->getnumber(), 1);

  // With the background selected it beeps and asks nothing.
  const auto asked = script->MessageBoxes().size();
  // With the background selected, delete beeps once and shows no box.
  window->_MaskDelete_Action();
  EXPECT_EQ(script->MessageBoxes().size(), asked);
  EXPECT_EQ(script->Beeps(), 1);
}

TEST_F(LayerCommandsTest, ClearBackgroundEmptiesTheBackgroundAndItsUndoOnly) {
  ShowThreeLayers();
  pic->SelectLayer(0);
  // An undo step on the background that the clear must throw away.
  pic->MakeUndoBuffer(Globals::MakeRect(0, 0, 2, 2));
  ASSERT_TRUE(pic->CanUndo());
  pic->SelectLayer(2);
  const auto layers = Layers();

  script->AnswerMessageBox(kMsgBoxResultOK);
  window->_EditClearBackground_Action();
  EXPECT_EQ(pic->getlayer(), 2);
  EXPECT_EQ(Layers(), layers);
  const auto image = pic->GetPicture();
  // Row 0 and column 7 lie outside every layer and show the cleared background as white. Green at
  // (2, 1) shows that the layers were kept.
  EXPECT_EQ(image->Pixel(7, 5), Color(255, 255, 255));
  EXPECT_EQ(image->Pixel(0, 0), Color(255, 255, 255));
  EXPECT_EQ(image->Pixel(2, 1), kGreen) << "the layers are untouched";
  pic->SelectLayer(0);
  EXPECT_FALSE(pic->CanUndo());
}

TEST_F(LayerCommandsTest, FlattenBlendsTheVisibleLayersIntoTheBackgroundAndDropsThemAll) {
  ShowThreeLayers();
  // Blue is hidden, so flattening must leave it out.
  pic->layers[3]->SetVisible(false);
  pic->SelectLayer(2);
  const auto before = pic->GetPicture();
  ASSERT_EQ(before->Pixel(4, 1), Ramp(4, 1)) << "the hidden blue layer is not in the image";

  script->AnswerMessageBox(kMsgBoxResultOK);
  // After the confirmed flatten the command returns false, no layers remain, the background is
  // selected and the control shows the one-icon list.
  EXPECT_FALSE(window->_EditFlattenPicture_Action());
  EXPECT_EQ(pic->getnumoflayers(), 0);
  EXPECT_EQ(pic->getlayer(), 0);
  EXPECT_EQ(pic->layericons->getnumber(), 1);
  EXPECT_EQ(window->LayerControl->GetList(), pic->layericons);
  // The background now holds exactly the composed image, red at (0, 1) included.
  EXPECT_TRUE(SamePixels(*pic->GetCanvas(), *before)) << "the background is the image from before";
  EXPECT_EQ(pic->GetCanvas()->Pixel(0, 1), kRed);
  EXPECT_TRUE(pic->getmodified());
}

TEST_F(LayerCommandsTest, UndoAfterFlattenKeepsTheFlattenedPixels) {
  ShowThreeLayers();
  pic->SelectLayer(0);
  // A background step from before: undoing it would paste the ramp back.
  pic->GetCanvas()->SetPixel(0, 1, Color(9, 9, 9));
  pic->MakeUndoBuffer(Globals::MakeRect(0, 0, 8, 6));
  const auto flattened = pic->GetPicture();

  script->AnswerMessageBox(kMsgBoxResultOK);
  window->_EditFlattenPicture_Action();
  window->_EditUndo_Action();
  // The undo after the flatten leaves the flattened background and nothing more to undo.
  EXPECT_TRUE(SamePixels(*pic->GetCanvas(), *flattened));
  EXPECT_FALSE(pic->CanUndo());
  // The snapshot holds the flattened image, so the next step records it as the past.
  pic->GetCanvas()->SetPixel(7, 5, Color(1, 1, 1));
  // A new 1 × 1 step at (7, 5); undoing it gives back the flattened pixel there.
  pic->MakeUndoBuffer(Globals::MakeRect(7, 5, 1, 1));
  window->_EditUndo_Action();
  EXPECT_TRUE(SamePixels(*pic->GetCanvas(), *flattened));
}

// Every command that changes the picture's image redraws its thumbnail in the strip.
TEST_F(LayerCommandsTest, TheThumbnailFollowsEveryCommandThatChangesTheImage) {
  struct Case {
    std::string name;
    bool (testing::OpenedWindow::*command)();
    bool confirmed;
  };
  const Case cases[] = {
      {"Toggle on/off", &testing::OpenedWindow::_MaskToggleOnOff_Action, false},
      {"Up", &testing::OpenedWindow::_MaskUp_Action, false},
      {"Delete", &testing::OpenedWindow::_MaskDelete_Action, true},
      {"Clear Background", &testing::OpenedWindow::_EditClearBackground_Action, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Red over columns 0-3 under green over 2-5, red selected; the thumbnail shows it.
    app->thePictures.clear();
    app->thePictureIcons->eraseall();
    pic = RampPicture();
    // Red covers columns 0-3 and green covers 2-5 of every row; only columns 6-7 show the ramp.
    AddLayerShowing(*pic, kRed, 0, 0, 4, 6);
    AddLayerShowing(*pic, kGreen, 2, 0, 4, 6);
    pic->SelectLayer(1);
    Show(pic);
    auto thumbnail = app->thePictureIcons->getnobject(0).As<Picture>();
    ASSERT_TRUE(thumbnail);
    // Scales an image into a 30 × 30 picture, the way the thumbnail is compared.
    const auto fitted = [](const Picture& image) {
      auto icon = Globals::newmPic(30, 30);
      icon->scalepic(image);
      return icon;
    };
    // The thumbnail is first set to match the image, so any later difference comes from the
    // command alone.
    thumbnail->GetGraphics().DrawPicture(*fitted(*pic->GetPicture()), 0, 0);
    const auto before = fitted(*pic->GetPicture());

    if (c.confirmed) script->AnswerMessageBox(kMsgBoxResultOK);
    ((*window).*c.command)();
    const auto after = fitted(*pic->GetPicture());
    ASSERT_FALSE(SamePixels(*after, *before)) << "the command changes the image";
    // The same thumbnail object is redrawn, not replaced.
    EXPECT_EQ(app->thePictureIcons->getnobject(0).As<Picture>(), thumbnail) << "redrawn in place";
    EXPECT_TRUE(SamePixels(*thumbnail, *after));
  }
}

TEST_F(LayerCommandsTest, CommandsThatChangeTheFileMarkThePictureModifiedAndQuittingAsks) {
  struct Case {
    std::string name;
    bool (testing::OpenedWindow::*command)();
    int selected;
    bool confirmed;
  };
  const Case cases[] = {
      {"Duplicate", &testing::OpenedWindow::_MaskDuplicate_Action, 1, false},
      {"Delete", &testing::OpenedWindow::_MaskDelete_Action, 1, true},
      {"Up", &testing::OpenedWindow::_MaskUp_Action, 1, false},
      {"Down", &testing::OpenedWindow::_MaskDown_Action, 2, false},
      {"Set Opacity", &testing::OpenedWindow::_MaskOpacity_Action, 1, false},
      {"Set Texture", &testing::OpenedWindow::_MaskSetTexture_Action, 1, false},
      {"Clear Background", &testing::OpenedWindow::_EditClearBackground_Action, 2, true},
      {"Flatten Picture", &testing::OpenedWindow::_EditFlattenPicture_Action, 2, true},
  };
  // Opacity and Set Texture take their values from the window's brush.
  window->theBrush = std::make_shared<mBrush>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->thePictures.clear();
    ShowThreeLayers();
    // A shape on the layer, without which opacity and texture change nothing (see the last test).
    pic->AddShapeToLayer(std::make_shared<mBrush>());
    // Down needs layer 2, since layer 1 cannot go down.
    pic->SelectLayer(c.selected);
    ASSERT_FALSE(pic->getmodified());
    if (c.confirmed) script->AnswerMessageBox(kMsgBoxResultOK);
    ((*window).*c.command)();
    EXPECT_TRUE(pic->getmodified());

    // Quitting now asks about the picture; No lets the quit go on.
    const auto asked = script->MessageBoxes().size();
    script->AnswerMessageBox(kMsgBoxResultNo);
    // With No answered, Event_CancelClose returns false, so the quit goes on after the question.
    EXPECT_FALSE(app->Event_CancelClose());
    ASSERT_EQ(script->MessageBoxes().size(), asked + 1);
    EXPECT_EQ(script->MessageBoxes().back().request.text,
              "Current picture has been modified. Do you want to save the picture? Click 'Yes' to save. Click "
              "'No' to quit.");
  }
}

TEST_F(LayerCommandsTest, CommandsRefuseWhenTheirConditionNoLongerHolds) {
  // The menus were readied while the condition held; a shortcut arrives later.
  auto plain = RampPicture();
  Show(plain);
  const auto image = plain->GetPicture();
  window->theBrush = std::make_shared<mBrush>();
  // The picture has no layers, so every command does nothing: no layers, no change of image, no
  // modified flag and no box.
  for (auto command :
       {&testing::OpenedWindow::_MaskToggleOnOff_Action, &testing::OpenedWindow::_MaskOpacity_Action,
        &testing::OpenedWindow::_MaskSetTexture_Action, &testing::OpenedWindow::_MaskUp_Action,
        &testing::OpenedWindow::_MaskDown_Action, &testing::OpenedWindow::_MaskDuplicate_Action,
        &testing::OpenedWindow::_EditClearBackground_Action, &testing::OpenedWindow::_EditFlattenPicture_Action}) {
    ((*window).*command)();
  }
  EXPECT_EQ(plain->getnumoflayers(), 0);
  EXPECT_TRUE(SamePixels(*plain->GetPicture(), *image));
  EXPECT_FALSE(plain->getmodified());
  EXPECT_TRUE(script->MessageBoxes().empty()) << "nothing to confirm without layers";

  // While a mask is recorded nothing touches the layers either.
  app->thePictures.clear();
  ShowThreeLayers();
  // While drawingToLayer is set, duplicate, delete and flatten leave the layers and ask nothing.
  window->drawingToLayer = true;
  const auto layers = Layers();
  window->_MaskDuplicate_Action();
  window->_MaskDelete_Action();
  window->_EditFlattenPicture_Action();
  EXPECT_EQ(Layers(), layers);
  EXPECT_TRUE(script->MessageBoxes().empty());
  window->drawingToLayer = false;

  // Without a picture the handlers do nothing at all.
  window->thePicture = nullptr;
  window->_MaskDelete_Action();
  window->_EditUndo_Action();
  window->_EditRedo_Action();
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(LayerCommandsTest, OpacityAndTextureReachEveryShapeOfTheLayerAndSpareALayerWithout) {
  ShowThreeLayers();
  window->theBrush = std::make_shared<mBrush>();
  window->theBrush->ChangeTransparency(Variant(Color(90, 90, 90)));
  window->theBrush->ChangeTexture(Variant(Color(0, 128, 0)));
  const auto image = pic->GetPicture();

  // A layer without shapes, as read from a file, is left as it was.
  window->_MaskOpacity_Action();
  window->_MaskSetTexture_Action();
  EXPECT_TRUE(SamePixels(*pic->GetPicture(), *image));
  EXPECT_EQ(pic->layers[1]->theMask->Pixel(0, 1), Color(0, 0, 0));

  auto shape = std::make_shared<mBrush>();
  pic->AddShapeToLayer(shape);
  // With a shape on the layer, each command returns false and gives the shape the brush's
  // transparency or texture.
  EXPECT_FALSE(window->_MaskOpacity_Action());
  EXPECT_EQ(shape->GetTransparency(), window->theBrush->GetTransparency());
  EXPECT_FALSE(window->_MaskSetTexture_Action());
  EXPECT_EQ(shape->GetTexture(), window->theBrush->GetTexture());
  EXPECT_TRUE(script->MessageBoxes().empty());
}

}  // namespace
}  // namespace tessel
