/*
 * Checks the three material boxes of the canvas window. A material handed to ColorChanged,
 * TextureChanged or TransparencyChanged is drawn stretched into its box, and presses and releases
 * on a box decide what changes next. The colour and transparency boxes open a colour picker whose
 * answer is queued beforehand on script, and the tests read back the prompt and start colour it
 * recorded. A click on the texture box needs no picker.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "materials_fixture.h"
#include "platform/pictures/graphics.h"

namespace tessel {
namespace {

using testing::MaterialsTest;
using testing::PressOn;
using testing::ReleaseOn;

// The four colours of the Quarters picture; the expected pixels place them top-left, top-right,
// bottom-left and bottom-right.
constexpr Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

// Each box shows the stroke brush's picture of its material stretched over all of
// its 60 x 60 pixels.
TEST_F(MaterialsTest, EachBoxShowsItsMaterialStretchedOverTheBox) {
  struct Row {
    const char* name;
    std::function<void(const Variant&)> apply;
    std::shared_ptr<Canvas> box;
  };
  // Each row pairs a material's change handler with the box that shows it, so one loop runs the
  // same checks on all three.
  const Row rows[] = {
      {"colour", [this](const Variant& v) { w->ColorChanged(v); }, w->CurrentColorBox},
      {"texture", [this](const Variant& v) { w->TextureChanged(v); }, w->CurrentTextureBox},
      {"transparency", [this](const Variant& v) { w->TransparencyChanged(v); }, w->CurrentTransparencyBox},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.apply(Variant(Quarters(kRed, kGreen, kBlue, kWhite)));
    ASSERT_EQ(row.box->Width(), 60);
    ASSERT_EQ(row.box->Height(), 60);
    // At 60 pixels each quarter spans 30, so x or y from 30 to 59 falls in the right or lower
    // half: (44, 15) is green and (15, 44) blue, and the corners test that the stretch reaches the
    // edges.
    EXPECT_EQ(BoxPixel(*row.box, 0, 0), kRed);
    EXPECT_EQ(BoxPixel(*row.box, 15, 15), kRed);
    EXPECT_EQ(BoxPixel(*row.box, 44, 15), kGreen);
    EXPECT_EQ(BoxPixel(*row.box, 59, 0), kGreen);
    EXPECT_EQ(BoxPixel(*row.box, 15, 44), kBlue);
    EXPECT_EQ(BoxPixel(*row.box, 0, 59), kBlue);
    EXPECT_EQ(BoxPixel(*row.box, 44, 44), kWhite);

    // A wide picture is stretched, not fitted: it still covers the whole box.
    auto wide = Picture::New(6, 1);
    // A 6 x 1 all-blue picture; fitted with its proportions into 60 x 60 it would cover only 60 x
    // 10, so blue at both corners shows a stretch.
    wide->GetGraphics().ForeColor = kBlue;
    wide->GetGraphics().FillRect(0, 0, 6, 1);
    row.apply(Variant(wide));
    EXPECT_EQ(BoxPixel(*row.box, 0, 0), kBlue);
    EXPECT_EQ(BoxPixel(*row.box, 59, 59), kBlue);
  }
  // A repaint draws the same again.
  w->CurrentColorBox->Refresh();
  // The colour box last took the all-blue picture in the loop, so its refreshed centre is blue.
  EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 30, 30), kBlue);
}

// The colour and transparency boxes open the colour picker on the pixel clicked,
// with their own prompt; what is confirmed reaches both brushes.
TEST_F(MaterialsTest, BoxPickersStartAtTheBoxColourAndReachBothBrushes) {
  // Marker notes are collected from here on, so only what the picks send to the marker counts.
  auto marker = NoteMarker();
  w->ColorChanged(Variant(Quarters(kRed, kGreen, kBlue, kWhite)));
  const std::string label = w->ColorNumber->Text();
  // The answer is queued before the click because the picker opens during it; (50, 8) lies in the
  // top-right quarter, so the picker starts at green.
  script->AnswerColorPicker(Color(200, 10, 20));
  PressOn(*w->CurrentColorBox, 50, 8);
  ReleaseOn(*w->CurrentColorBox, 50, 8);
  ASSERT_EQ(script->ColorPickers().size(), 1u);
  EXPECT_EQ(script->ColorPickers()[0].first, "Please, select a flat color...");
  EXPECT_EQ(script->ColorPickers()[0].second, kGreen);
  EXPECT_EQ(w->theBrush->GetColor()->Pixel(5, 5), Color(200, 10, 20));
  EXPECT_EQ(w->theBigShape->GetColor()->Pixel(5, 5), Color(200, 10, 20));
  EXPECT_EQ(BoxPixel(*w->CurrentColorBox, 50, 8), Color(200, 10, 20));
  EXPECT_EQ(w->ColorNumber->Text(), label) << "the strip keeps its label";
  EXPECT_TRUE(marker->colours.empty()) << "the colour source is not flat";

  // The transparency is taken as the grey of the channel mean, for brushes and
  // marker alike.
  ASSERT_EQ(w->GetTransparencyType(), "flat");
  w->TransparencyChanged(Variant(Color(255, 255, 255)));
  // Dropping earlier opacity notes leaves only the one from this pick.
  marker->opacities.clear();
  script->AnswerColorPicker(Color(30, 60, 90));
  PressOn(*w->CurrentTransparencyBox, 10, 10);
  ReleaseOn(*w->CurrentTransparencyBox, 10, 10);
  ASSERT_EQ(script->ColorPickers().size(), 2u);
  EXPECT_EQ(script->ColorPickers()[1].first, "Please, select a flat transparency (a grayscale color)...");
  EXPECT_EQ(script->ColorPickers()[1].second, kWhite);
  // The mean of 30, 60 and 90 is 60, hence grey (60, 60, 60).
  EXPECT_EQ(w->theBrush->GetTransparency()->Pixel(3, 3), Color(60, 60, 60));
  EXPECT_EQ(w->theBigShape->GetTransparency()->Pixel(3, 3), Color(60, 60, 60));
  ASSERT_EQ(marker->opacities.size(), 1u);
  EXPECT_EQ(marker->opacities[0], Color(60, 60, 60));
  EXPECT_EQ(w->currentTransparency, Variant(Color(60, 60, 60)));
}

// Cancelled pickers and releases outside the box change nothing.
TEST_F(MaterialsTest, CancelledBoxClicksChangeNothing) {
  w->ColorChanged(Variant(kRed));
  w->TextureChanged(Variant(kWhite));
  w->TransparencyChanged(Variant(kBlue));
  // The brush pictures are kept as pointers, so the checks at the end compare identity, not
  // pixels.
  const auto colour = w->theBrush->GetColor(), texture = w->theBrush->GetTexture();
  const auto transparency = w->theBrush->GetTransparency();

  // An empty answer cancels the picker; each of the two boxes still opens one, which makes two
  // recorded pickers.
  script->AnswerColorPicker(std::nullopt);
  PressOn(*w->CurrentColorBox, 5, 5);
  ReleaseOn(*w->CurrentColorBox, 5, 5);
  script->AnswerColorPicker(std::nullopt);
  PressOn(*w->CurrentTransparencyBox, 5, 5);
  ReleaseOn(*w->CurrentTransparencyBox, 5, 5);
  EXPECT_EQ(script->ColorPickers().size(), 2u);

  // After a press inside, each box is released once 15 pixels past its 60-pixel width and once 3
  // above its top.
  for (const auto& box : {w->CurrentColorBox, w->CurrentTextureBox, w->CurrentTransparencyBox}) {
    PressOn(*box, 5, 5);
    ReleaseOn(*box, 75, 5);
    PressOn(*box, 5, 5);
    ReleaseOn(*box, 5, -3);
  }
  EXPECT_EQ(script->ColorPickers().size(), 2u) << "no picker for a release outside the box";
  EXPECT_EQ(w->theBrush->GetColor(), colour);
  EXPECT_EQ(w->theBrush->GetTexture(), texture);
  EXPECT_EQ(w->theBrush->GetTransparency(), transparency);
}

// A click on the texture box opens no picker and sets a black texture on both brushes; (44, 44)
// was white before, so black there shows the box redrawn.
TEST_F(MaterialsTest, TheTextureBoxMakesTheTextureBlack) {
  w->TextureChanged(Variant(Quarters(kRed, kGreen, kBlue, kWhite)));
  PressOn(*w->CurrentTextureBox, 30, 30);
  ReleaseOn(*w->CurrentTextureBox, 30, 30);
  EXPECT_TRUE(script->ColorPickers().empty());
  EXPECT_EQ(w->theBrush->GetTexture()->Pixel(0, 0), Color(0, 0, 0));
  EXPECT_EQ(w->theBigShape->GetTexture()->Pixel(0, 0), Color(0, 0, 0));
  EXPECT_EQ(BoxPixel(*w->CurrentTextureBox, 44, 44), Color(0, 0, 0));
}

}  // namespace
}  // namespace tessel
