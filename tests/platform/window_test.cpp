/*
 * Checks Window's behaviour through its public setters and through the Qt widget reached by
 * Impl().Widget(). The tests cover title and bounds, how locked controls move on a resize, and
 * when Resized and Close are raised. They also cover frame buttons, drawing before DrawNow
 * returns, and placing the outer frame when a menu bar is present. Each window and canvas is local
 * to its test, so no state passes from one test to the next. The last test only checks that the
 * main screen reports a non-empty available area.
 */
#include "platform/windows/window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/internal/window_impl.h"
#include "platform/menus/menu_bar.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/canvas.h"
#include "platform/windows/screen.h"

namespace tessel {
namespace {

TEST(Window, TitleAndBounds) {
  Window window;
  EXPECT_EQ(window.Title(), "");
  EXPECT_FALSE(window.Visible());
  window.SetTitle("Tessel 6 - Untitled");
  window.SetBounds(20, 44, 640, 480);
  // SetLeft and SetHeight each change one value and keep the rest, giving 30, 44, 640, 500.
  window.SetLeft(30);
  window.SetHeight(500);
  EXPECT_EQ(window.Title(), "Tessel 6 - Untitled");
  EXPECT_EQ((std::vector<int>{window.Left(), window.Top(), window.Width(), window.Height()}),
            (std::vector<int>{30, 44, 640, 500}));
  window.Show();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Impl().Widget()->geometry(), QRect(30, 44, 640, 500));
  window.Hide();
  EXPECT_FALSE(window.Visible());
}

TEST(Window, ControlsFollowTheirLocksBeforeResizedIsRaised) {
  struct Case {
    bool left, top, right, bottom;
    std::vector<int> bounds;  // after the window grows by (+30, +20)
  };
  // The window grows from 200x100 to 230x120. A canvas locked right but not left moves its left
  // from 10 to 40 and keeps width 50. One locked left and right widens from 50 to 80. One locked
  // bottom but not top moves its top from 10 to 30.
  const std::vector<Case> cases = {
      {true, true, false, false, {10, 10, 50, 40}},  // stays
      {true, true, true, false, {10, 10, 80, 40}},   // grows in width
      {false, true, true, false, {40, 10, 50, 40}},  // keeps its distance from the right
      {true, true, true, true, {10, 10, 80, 60}},    // grows both ways
      {true, false, false, true, {10, 30, 50, 40}},  // keeps its distance from the bottom
  };
  Window window;
  window.SetBounds(0, 0, 200, 100);
  std::vector<std::shared_ptr<Canvas>> canvases;
  for (const Case& c : cases) {
    auto canvas = std::make_shared<Canvas>(window);
    canvas->SetBounds(10, 10, 50, 40);
    canvas->LockLeft = c.left;
    canvas->LockTop = c.top;
    canvas->LockRight = c.right;
    canvas->LockBottom = c.bottom;
    canvases.push_back(canvas);
  }
  std::vector<std::vector<int>> seenInResized;
  window.Resized = [&] {
    for (const auto& canvas : canvases)
      seenInResized.push_back({canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()});
  };
  // Resized is raised only for an open window, as the next test checks, so the window is opened
  // before the resize.
  window.OpenWindow();
  window.SetBounds(0, 0, 230, 120);
  // One Resized call logs one entry per canvas, and each entry already holds the moved bounds.
  ASSERT_EQ(seenInResized.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seenInResized[i], cases[i].bounds) << i;
  // The widget and the backing picture follow too.
  EXPECT_EQ(canvases[3]->BackingPicture()->Width(), 80);
  EXPECT_EQ(canvases[3]->BackingPicture()->Height(), 60);

  // A move with the size unchanged raises no Resized.
  window.SetBounds(5, 5, 230, 120);  // moved only
  EXPECT_EQ(seenInResized.size(), cases.size());
  // Back to the first size: the controls are where they started.
  window.SetBounds(0, 0, 200, 100);
  for (const auto& canvas : canvases)
    EXPECT_EQ((std::vector<int>{canvas->Left(), canvas->Top(), canvas->Width(), canvas->Height()}),
              (std::vector<int>{10, 10, 50, 40}));
}

TEST(Window, ResizedOnlyOnceOpenAndFromTheUserToo) {
  Window window;
  int resized = 0;
  window.Resized = [&] { ++resized; };
  window.SetWidth(400);  // not open yet
  EXPECT_EQ(resized, 0);
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Impl().Widget()));
  // Resizing the widget directly stands in for the user; Resized is raised and Width follows.
  window.Impl().Widget()->resize(420, 300);  // as the window manager would
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(window.Width(), 420);
  window.Hide();
}

TEST(Window, CloseRaisesCloseOnceAndHides) {
  Window window;
  int closes = 0;
  window.Close = [&] { ++closes; };
  window.Show();
  window.CloseWindow();
  // The second call, on a window already hidden, raises nothing more.
  window.CloseWindow();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(window.Visible());
  // The close box goes the same way.
  window.Show();
  // Qt's own close goes through the same path, so Close is raised a second time.
  window.Impl().Widget()->close();
  EXPECT_EQ(closes, 2);
}

TEST(Window, ControlOutlivingItsWindowIsHarmless) {
  auto window = std::make_shared<Window>();
  auto canvas = std::make_shared<Canvas>(*window);
  EXPECT_EQ(canvas->ParentWindow(), window.get());
  // Once the window is gone, ParentWindow is null. The calls below still act on the canvas's
  // backing picture, whose width follows SetBounds to 30.
  window.reset();
  EXPECT_EQ(canvas->ParentWindow(), nullptr);
  canvas->SetBounds(1, 2, 30, 40);
  canvas->SetVisible(false);
  canvas->GetGraphics().FillRect(0, 0, 5, 5);
  canvas->Refresh();
  EXPECT_EQ(canvas->BackingPicture()->Width(), 30);
}

TEST(Window, AWindowWithoutACloseBoxHasNoOtherFrameButtons) {
  for (Window::Frame frame : {Window::Frame::Sheet, Window::Frame::Modal, Window::Frame::Document}) {
    Window window;
    window.SetFrameKind(frame);
    window.SetCloseBox(false);
    window.Show();
    const Qt::WindowFlags flags = window.Impl().Widget()->windowFlags();
    // With the close box off, the customize hint keeps the title but drops every frame button.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << int(frame);
    EXPECT_TRUE(flags & Qt::WindowTitleHint) << int(frame);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint) << int(frame);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << int(frame);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << int(frame);
    window.Hide();
  }
}

TEST(Window, DrawNowPaintsTheShownWindowBeforeItReturns) {
  Window window;
  window.SetBounds(60, 60, 120, 80);
  int paints = 0;
  window.Paint = [&](Graphics& g) {
    ++paints;
    g.ForeColor = RGB(0, 0, 200);
    g.FillRect(0, 0, 120, 80);
  };
  // A hidden window has nothing to draw, so Paint is not called.
  window.DrawNow();  // hidden: nothing to draw
  EXPECT_EQ(paints, 0);
  window.Show();
  window.DrawNow();  // the run loop does not turn
  // At least one paint, since the window system may also paint the window as it is shown.
  EXPECT_GE(paints, 1);
  EXPECT_TRUE(window.Impl().Widget()->windowHandle()->isExposed());
  window.Hide();
}

TEST(Window, PlaceFrameFitsTheWholeFrameMenuBarIncluded) {
  Window window;
  // PlaceFrame sets the outer frame, so a menu bar added later takes its room from the content.
  // The content's top then lies below 20 and its height under 200.
  window.PlaceFrame(10, 20, 300, 200);
  auto bar = std::make_shared<MenuBar>();
  bar->Append(std::make_shared<MenuItem>("FileMenu", "File", ""));
  window.SetMenuBar(bar);  // a bar set later fits too
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Impl().Widget()->windowHandle()));
  EXPECT_EQ(window.Impl().Widget()->frameGeometry(), QRect(10, 20, 300, 200));
  EXPECT_GT(window.Top(), 20);
  EXPECT_LT(window.Height(), 200);
  window.Hide();
}

TEST(Screen, MainScreenHasAnAvailableArea) {
  const PixelRect area = MainScreenAvailableArea();
  EXPECT_GT(area.width, 0);
  EXPECT_GT(area.height, 0);
}

}  // namespace
}  // namespace tessel
