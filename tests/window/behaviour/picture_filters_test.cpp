/*
 * Checks the edit commands that make a new picture from the shown one: rotations, flips, mirrors,
 * grayscale, invert, max, min, colorize and blur. Each test shows an 8 by 6 ramp with two layers
 * through ShowLayeredRamp and keeps its image in source; expected pixels are computed from source,
 * either through a map from new to source coordinates or by running the filter on it. The tests
 * require that a command adds one picture, makes it current and leaves the source and its layers
 * as they were, and that nothing is added when pixel memory fails or a mask is being recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/filters/filters.h"
#include "graphics/filters/picture_blur.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/want_of_memory.h"
#include "window_fixture.h"

namespace tessel {
namespace {

using testing::OpenedWindow;
using testing::WindowTest;

class PictureFiltersTest : public WindowTest {
 protected:
  // The ramp at 300 dpi with a red layer over (1, 1)-(2, 2) and a hidden blue one
  // over (5, 3)-(6, 4), shown with the red layer selected.
  void ShowLayeredRamp() {
    // 300 dpi, so the later check for 72 shows the new picture does not take the source's
    // resolution.
    pic = RampPicture(300);
    AddLayerShowing(*pic, Color(255, 0, 0), 1, 1, 2, 2);
    AddLayerShowing(*pic, Color(0, 0, 255), 5, 3, 2, 2);
    // A hidden layer and a selected layer other than the background, a layer state the commands
    // must leave as it was.
    pic->layers[2]->SetVisible(false);
    pic->SelectLayer(1);
    Show(pic);
    source = pic->GetPicture();
    // The canvas object is kept so the end of the first test can check the source still holds that
    // same object.
    sourcePixels = pic->GetCanvas();
  }

  // The picture the last command opened.
  std::shared_ptr<TesselPicture> Opened() const { return app->thePictures.back(); }

  std::shared_ptr<TesselPicture> pic;
  std::shared_ptr<Picture> source;
  std::shared_ptr<Picture> sourcePixels;
};

// Width and height of the new picture, and for each of its pixels the colour expected given the
// source.
struct Expected {
  int width, height;
  // The source pixel each pixel of the new picture comes from, or a filter applied
  // to the whole source.
  std::function<Color(const Picture& src, int x, int y)> pixel;
};

TEST_F(PictureFiltersTest, EachCommandOpensANewCurrentPictureFromTheFlattenedImage) {
  struct Case {
    std::string name;
    // Commands are pointers to members of the window, each returning a bool compared with returns:
    // true for the four mirrors, false for the rest.
    bool (OpenedWindow::*command)();
    bool returns;
    Expected expected;
  };
  // Turns a map from new to source coordinates into a pixel function.
  auto moved = [](auto where) {
    return [where](const Picture& s, int x, int y) {
      auto [sx, sy] = where(x, y);
      return s.Pixel(sx, sy);
    };
  };
  // Runs the whole filter over the source again for each pixel read.
  auto filtered = [](std::shared_ptr<Picture> (*filter)(const Picture&)) {
    return [filter](const Picture& s, int x, int y) { return filter(s)->Pixel(x, y); };
  };
  using P = std::pair<int, int>;
  const std::vector<Case> cases = {
      {"RotateRight", &OpenedWindow::_EditRotateRight_Action, false, {6, 8, moved([](int x, int y) {
                                                                        // Rotating right: new (x, y) reads source (y, 5 -
                                                                        // x), so new (0, 0) is source (0, 5), the bottom
                                                                        // left corner.
                                                                        return P{y, 5 - x};
                                                                      })}},
      {"RotateLeft", &OpenedWindow::_EditRotateLeft_Action, false, {6, 8, moved([](int x, int y) {
                                                                      // Rotating left: new (0, 0) reads source (7, 0), the
                                                                      // top right corner.
                                                                      return P{7 - y, x};
                                                                    })}},
      {"FlipHorizontal", &OpenedWindow::_EditFlipHorizontal_Action, false, {8, 6, moved([](int x, int y) {
                                                                              return P{7 - x, y};
                                                                            })}},
      {"FlipVertical", &OpenedWindow::_EditFlipVertical_Action, false, {8, 6, moved([](int x, int y) {
                                                                          return P{x, 5 - y};
                                                                        })}},
      {"MirrorRight", &OpenedWindow::_MirrorHorizontalRight_Action, true, {16, 6, moved([](int x, int y) {
                                                                             // Twice as wide: x below 8 copies the source, and x
                                                                             // from 8 to 15 mirrors it, 8 reading 7 and 15
                                                                             // reading 0.
                                                                             return P{x < 8 ? x : 15 - x, y};
                                                                           })}},
      {"MirrorLeft", &OpenedWindow::_MirrorHorizontalLeft_Action, true, {16, 6, moved([](int x, int y) {
                                                                           // The mirrored half is on the left: x = 0 reads 7
                                                                           // and x = 8 reads 0.
                                                                           return P{x < 8 ? 7 - x : x - 8, y};
                                                                         })}},
      {"MirrorTop", &OpenedWindow::_MirrorVerticalTop_Action, true, {8, 12, moved([](int x, int y) {
                                                                       // Twice as tall with the top half flipped: y = 0
                                                                       // reads 5, y = 6 reads 0.
                                                                       return P{x, y < 6 ? 5 - y : y - 6};
                                                                     })}},
      {"MirrorBottom", &OpenedWindow::_MirrorVerticalBottom_Action, true, {8, 12, moved([](int x, int y) {
                                                                             return P{x, y < 6 ? y : 11 - y};
                                                                           })}},
      {"GrayScale", &OpenedWindow::_EditGrayscale_Action, false, {8, 6, filtered(&Filters::Grayscale)}},
      {"Invert", &OpenedWindow::_EditInvert_Action, false, {8, 6, filtered(&Filters::Invert)}},
      {"Max", &OpenedWindow::_EditMax_Action, false, {8, 6, filtered(&Filters::Max)}},
      {"Min", &OpenedWindow::_EditMin_Action, false, {8, 6, filtered(&Filters::Min)}},
  };
  ShowLayeredRamp();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The new picture must be appended at index open and become current.
    const auto open = app->thePictures.size();
    EXPECT_EQ(((*window).*c.command)(), c.returns);
    ASSERT_EQ(app->thePictures.size(), open + 1);
    EXPECT_EQ(app->currentPicture, static_cast<std::int32_t>(open));
    const auto made = Opened();
    EXPECT_NE(made, pic);
    EXPECT_EQ(made->getname(), "Untitled");
    // 72 whatever the source's 300, with no layers, no undo, no path and the name Untitled.
    EXPECT_EQ(made->getresolution(), 72);
    EXPECT_EQ(made->getnumoflayers(), 0);
    EXPECT_FALSE(made->CanUndo());
    EXPECT_EQ(made->getpath(), nullptr);
    const auto got = made->GetCanvas();
    ASSERT_EQ(got->Width(), c.expected.width);
    ASSERT_EQ(got->Height(), c.expected.height);
    for (int y = 0; y < got->Height(); ++y)
      for (int x = 0; x < got->Width(); ++x)
        ASSERT_EQ(got->Pixel(x, y), c.expected.pixel(*source, x, y)) << x << "," << y;

    // Back to the source, as a click in the picture strip would.
    ShowAgain(0);
  }
  // The shown picture is as it was, with its layers.
  EXPECT_EQ(app->thePictures.front(), pic);
  EXPECT_EQ(pic->getnumoflayers(), 2);
  EXPECT_EQ(pic->getlayer(), 1);
  EXPECT_EQ(pic->getresolution(), 300);
  // The source keeps its pixels and its canvas object, and no message box was shown.
  EXPECT_TRUE(SamePixels(*pic->GetPicture(), *source));
  EXPECT_EQ(pic->GetCanvas(), sourcePixels);
  EXPECT_TRUE(script->MessageBoxes().empty());
}

TEST_F(PictureFiltersTest, RotatingRightTwiceIsFlippingBothWays) {
  ShowLayeredRamp();
  // The second rotation acts on the first one's result, which became current.
  window->_EditRotateRight_Action();
  window->_EditRotateRight_Action();
  const auto turned = Opened()->GetCanvas();
  // Back to the source before the flips, so both paths start from the same image.
  ShowAgain(0);
  window->_EditFlipHorizontal_Action();
  window->_EditFlipVertical_Action();
  EXPECT_TRUE(SamePixels(*turned, *Opened()->GetCanvas()));
}

TEST_F(PictureFiltersTest, ColorizeTakesTheFlatSetsCurrentColourWhateverTheSource) {
  ShowLayeredRamp();
  app->flatColors = std::make_shared<mMaterialList>();
  app->flatColors->append(Variant(Color(10, 20, 30)));
  app->flatColors->append(Variant(Color(200, 100, 0)));
  // The current item, index 1, is the colour expected, not the first item.
  app->flatColors->setcurrent(1);
  EXPECT_FALSE(window->_EditColorize_Action());
  ASSERT_EQ(app->thePictures.size(), 2u);
  const auto expected = Filters::Colorize(*source, Color(200, 100, 0));
  EXPECT_TRUE(SamePixels(*Opened()->GetCanvas(), *expected));
}

TEST_F(PictureFiltersTest, BlurOpensTheBlurredFlattenedImage) {
  ShowLayeredRamp();
  EXPECT_FALSE(window->_EditBlur_Action());
  ASSERT_EQ(app->thePictures.size(), 2u);
  EXPECT_EQ(app->currentPicture, 1);
  const auto expected = BlurPicture(*source);
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePixels(*Opened()->GetCanvas(), *expected));
  // The blur leaves the source's image unchanged.
  EXPECT_TRUE(SamePixels(*pic->GetPicture(), *source));
}

TEST_F(PictureFiltersTest, NoPictureIsAddedWhenTheNewImageCannotBeMade) {
  ShowLayeredRamp();
  // Each refused at the command's boundary, which tells the user through the
  // application object.
  app->Register();
  // Runs a command under RefusingWantOfMemory; the lambda's own result is true, so refused holds
  // when that call returns false.
  const auto refused = [&](bool (OpenedWindow::*command)()) {
    return !RefusingWantOfMemory(
        [&] {
          ((*window).*command)();
          return true;
        },
        false);
  };
  {
    // The doubled picture of a mirror (16 x 6 or 8 x 12 pixels of 4 bytes).
    FailPixelMemory fail(16 * 6 * 4);
    // 16 * 6 * 4 = 384 bytes equals 8 * 12 * 4, so both mirror directions fail on the same size.
    EXPECT_TRUE(refused(&OpenedWindow::_MirrorHorizontalRight_Action));
    EXPECT_TRUE(refused(&OpenedWindow::_MirrorVerticalBottom_Action));
  }
  {
    // The filters' own result, of the source's size.
    FailPixelMemory fail(8 * 6 * 4);
    // 8 * 6 * 4 = 192 bytes, the source's size, which the invert and blur results need.
    EXPECT_TRUE(refused(&OpenedWindow::_EditInvert_Action));
    EXPECT_TRUE(refused(&OpenedWindow::_EditBlur_Action));
  }
  EXPECT_EQ(app->thePictures.size(), 1u);
  EXPECT_EQ(app->currentPicture, 0);
  // One message box per refused command: four.
  ASSERT_EQ(script->MessageBoxes().size(), 4u);
  for (const auto& box : script->MessageBoxes())
    EXPECT_EQ(box.request.text, "Picture initialization failed. It is advisable to save and quit");

  // Nor while a mask is being recorded.
  window->drawingToLayer = true;
  window->_EditGrayscale_Action();
  window->_EditRotateLeft_Action();
  EXPECT_EQ(app->thePictures.size(), 1u);
}

}  // namespace
}  // namespace tessel
