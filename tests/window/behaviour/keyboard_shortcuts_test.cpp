#include <memory>
#include <string>
#include <vector>

#include "document/tessel_picture.h"
#include "materials/m_slider2.h"
#include "materials_fixture.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"

namespace tessel {
namespace {

using testing::MaterialsTest;
using testing::TypeKeyIn;

class KeyboardShortcutsTest : public MaterialsTest {
 protected:
  ~KeyboardShortcutsTest() override {
    testing::HoldKeys(false, false, false);
    testing::HoldPageKeys(false, false);
  }

  // Gives strip a list of 50 colours and a width of 20 cells.
  std::shared_ptr<mMaterialList> FiftyItemsInTwentyCells(mMaterialControl& strip) {
    auto list = std::make_shared<mMaterialList>();
    for (int i = 0; i < 50; ++i)
      list->append(Variant(Color(static_cast<std::uint8_t>(i * 5), 100, static_cast<std::uint8_t>(250 - i * 5))));
    const PixelRect b = strip.Bounds();
    strip.SetBounds(b.left, b.top, 20 * b.height, b.height);
    strip.SetList(list);
    return list;
  }
};

// Every key of the four strip rows, on strips of 50 items showing 20 cells.
TEST_F(KeyboardShortcutsTest, EveryStripKeyPagesOrSelects) {
  struct Strip {
    const char* keys;  // positions 1 to 8
    std::shared_ptr<mMaterialControl> control;
    std::shared_ptr<StaticText> label;
  };
  const Strip strips[] = {{"12345678", w->ColorControl, w->ColorNumber},
                          {"qwertyui", w->ShapeControl, w->ShapeNumber},
                          {"asdfghjk", w->TextureControl, w->TextureNumber},
                          {"zxcvbnm,", w->TransparencyControl, w->TransparencyNumber}};
  struct Case {
    int position;  // 1 to 8
    int start, current;
    int startAfter, currentAfter;
    const char* label;  // "-": unchanged
  };
  const Case cases[] = {
      {1, 25, 10, 0, 10, "-"}, {2, 7, 10, 0, 10, "-"},    {2, 25, 10, 5, 10, "-"},   {3, 25, 10, 30, 10, "-"},
      {3, 7, 10, 27, 10, "-"}, {4, 3, 10, 30, 10, "-"},   {5, 25, 10, 25, 0, "0"},   {6, 25, 10, 25, 9, "9"},
      {6, 0, 0, 0, 0, "0"},    {7, 25, 10, 25, 11, "11"}, {7, 30, 49, 30, 49, "49"}, {8, 0, 10, 0, 49, "49"},
  };
  for (const Strip& strip : strips) {
    auto list = FiftyItemsInTwentyCells(*strip.control);
    ASSERT_EQ(strip.control->GetNumberOfDisplays(), 20);
    for (const Case& c : cases) {
      const char key = strip.keys[c.position - 1];
      SCOPED_TRACE(std::string("key ") + key + " from " + std::to_string(c.start) + "/" + std::to_string(c.current));
      list->setstart(c.start);
      list->setcurrent(c.current);
      strip.label->SetText("-");
      TypeKeyIn(*w, key);
      EXPECT_EQ(list->getstart(), c.startAfter);
      EXPECT_EQ(list->getcurrent(), c.currentAfter);
      EXPECT_EQ(strip.label->Text(), c.label);
    }
  }
  EXPECT_EQ(script->Beeps(), 0);
}

// The ninth key of a row turns the stroke brush's picture, as the Rotate command.
TEST_F(KeyboardShortcutsTest, TheRotateKeysTurnTheMaterialPicture) {
  auto tall = Picture::New(40, 60);
  w->ColorChanged(Variant(tall));
  w->TextureChanged(Variant(tall));
  w->TransparencyChanged(Variant(tall));
  const std::string label = w->ColorNumber->Text();
  for (const char key : {'9', 'l', '.'}) TypeKeyIn(*w, key);
  for (const auto& picture : {w->theBrush->GetColor(), w->theBrush->GetTexture(), w->theBrush->GetTransparency(),
                              w->theBigShape->GetColor()}) {
    EXPECT_EQ(picture->Width(), 60);
    EXPECT_EQ(picture->Height(), 40);
  }
  EXPECT_EQ(w->ColorNumber->Text(), label);
}

TEST_F(KeyboardShortcutsTest, RotationKeysAndTheirBoundaries) {
  struct Case {
    char key;
    int from, to;
  };
  const Case cases[] = {{'p', 350, 355}, {'p', 351, 0},  {'0', 5, 0},   {'0', 4, 355},
                        {'o', 89, 90},   {'o', 90, 180}, {'o', 300, 0}, {'o', 269, 270}};
  ASSERT_GT(app->shapes->getnumber(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " at " + std::to_string(c.from));
    w->Slider_ShapeRotation->SetDisplayValue(c.from);
    w->shapeRotation = c.from == 0 ? 1 : 0;  // the slider is read, not the window's own value
    TypeKeyIn(*w, c.key);
    EXPECT_EQ(w->Slider_ShapeRotation->value, c.to);
    EXPECT_EQ(w->rotationtext->Text(), std::to_string(c.to));
    EXPECT_EQ(w->shapeRotation, c.to);
  }
}

// "6" and "7" wait while the marker paints; the other colour keys do not.
TEST_F(KeyboardShortcutsTest, ColourSteppingWaitsForTheMarkerStroke) {
  w->maintoolbtn[4]->Click();
  auto list = FiftyItemsInTwentyCells(*w->ColorControl);
  list->setcurrent(10);
  testing::SystemPressOn(*w->renderer, 100, 100);
  TypeKeyIn(*w, '7');
  EXPECT_EQ(list->getcurrent(), 10);
  TypeKeyIn(*w, '6');
  EXPECT_EQ(list->getcurrent(), 10);
  TypeKeyIn(*w, '8');
  EXPECT_EQ(list->getcurrent(), 49);
  testing::SystemReleaseOn(*w->renderer, 100, 100);
  TypeKeyIn(*w, '6');
  EXPECT_EQ(list->getcurrent(), 48);
}

// Command skips the strip rows; Page Up and Page Down still switch pictures, and a
// recording refuses them with a beep.
TEST_F(KeyboardShortcutsTest, CommandSkipsTheRowsButNotThePictureKeys) {
  for (const char* name : {"second", "third"}) app->AppendNewPicture(std::make_shared<TesselPicture>(20, 10, 72, name));
  w->PictureControl->SetCurrent(0);
  ASSERT_EQ(app->currentPicture, 0);
  app->fileColors->setstart(7);
  const std::int32_t current = app->fileColors->getcurrent();

  // Command and Page Up held for each key (showing another picture may bring the
  // window system's pointer events, which carry the modifiers as they really are).
  const auto typeHeld = [this](char key) {
    testing::HoldKeys(false, true, false);
    testing::HoldPageKeys(true, false);
    TypeKeyIn(*w, key);
  };
  typeHeld('1');
  EXPECT_EQ(app->fileColors->getstart(), 7) << "Command held: no strip key";
  EXPECT_EQ(app->currentPicture, 1);
  typeHeld('5');
  EXPECT_EQ(app->fileColors->getcurrent(), current);
  EXPECT_EQ(app->currentPicture, 2);
  typeHeld('a');
  EXPECT_EQ(app->currentPicture, 2) << "the last picture stays";

  testing::HoldKeys(false, false, false);
  testing::HoldPageKeys(true, true);
  w->drawingToLayer = true;
  TypeKeyIn(*w, 'x');
  EXPECT_EQ(app->currentPicture, 2);
  EXPECT_EQ(script->Beeps(), 1);
  w->drawingToLayer = false;
  testing::HoldPageKeys(false, true);
  TypeKeyIn(*w, 'x');
  EXPECT_EQ(app->currentPicture, 1);
}

// Keys typed into a focused field are the field's; Return takes the focus away.
TEST_F(KeyboardShortcutsTest, AKeyTypedIntoAFieldReachesTheFieldOnly) {
  app->fileColors->setstart(7);
  app->fileColors->setcurrent(4);
  auto& field = *w->RndSize[1];
  field.SetFocus();
  ASSERT_TRUE(field.HasFocus());
  field.Select(0, static_cast<int>(field.Text().size()));
  for (const char key : {'1', '5', '0'}) testing::TypeKeyInto(field, key);
  EXPECT_EQ(field.Text(), "150");
  EXPECT_EQ(app->fileColors->getstart(), 7);
  EXPECT_EQ(app->fileColors->getcurrent(), 4);

  // Straight to the window while the field still has the focus: still the field's.
  TypeKeyIn(*w, '5');
  EXPECT_EQ(app->fileColors->getcurrent(), 4);

  testing::TypeKeyInto(field, '\r');
  EXPECT_FALSE(field.HasFocus());
  TypeKeyIn(*w, '5');
  EXPECT_EQ(app->fileColors->getcurrent(), 0);
}

// Page Up and Page Down switch pictures whoever has the focus; the single keys stay
// the field's.
TEST_F(KeyboardShortcutsTest, PageKeysSwitchPicturesWhileAFieldHasTheFocus) {
  for (const char* name : {"second", "third"}) app->AppendNewPicture(std::make_shared<TesselPicture>(20, 10, 72, name));
  ASSERT_EQ(app->currentPicture, 2);
  app->fileColors->setcurrent(4);
  auto& field = *w->RndSize[1];
  field.SetFocus();
  ASSERT_TRUE(field.HasFocus());
  const std::string text = field.Text();

  testing::TypeKeyInto(field, testing::kPageDown);
  EXPECT_EQ(app->currentPicture, 1);
  EXPECT_EQ(w->PictureControl->GetCurrent(), 1);
  testing::TypeKeyInto(field, testing::kPageUp);
  EXPECT_EQ(app->currentPicture, 2);
  EXPECT_TRUE(field.HasFocus());
  EXPECT_EQ(field.Text(), text);

  // Any key reaching the window while Page Down is held switches, but not the strip.
  testing::HoldPageKeys(false, true);
  TypeKeyIn(*w, '5');
  EXPECT_EQ(app->currentPicture, 1);
  EXPECT_EQ(app->fileColors->getcurrent(), 4);
  EXPECT_EQ(script->Beeps(), 0);
}

}  // namespace
}  // namespace tessel
