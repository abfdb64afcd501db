#include "platform/windows/canvas.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractEventDispatcher>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/window.h"
#include "run_loop.h"

namespace tessel {
namespace {

// A window with two canvases side by side, shown, each logging its events.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>();
    window->SetBounds(50, 50, 200, 100);
    left = MakeCanvas("L", 10, 10);
    right = MakeCanvas("R", 110, 10);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Qt()));
  }

  std::shared_ptr<Canvas> MakeCanvas(const std::string& name, int x, int y) {
    auto canvas = std::make_shared<Canvas>(*window);
    canvas->SetBounds(x, y, 80, 60);
    canvas->MouseDown = [this, name](int x, int y) {
      Log(name + " down " + std::to_string(x) + "," + std::to_string(y));
      return takePress;
    };
    canvas->MouseDrag = [this, name](int x, int y) {
      Log(name + " drag " + std::to_string(x) + "," + std::to_string(y));
    };
    canvas->MouseUp = [this, name](int x, int y) { Log(name + " up " + std::to_string(x) + "," + std::to_string(y)); };
    canvas->MouseEnter = [this, name] { Log(name + " enter"); };
    canvas->MouseMove = [this, name](int x, int y) {
      Log(name + " move " + std::to_string(x) + "," + std::to_string(y));
    };
    canvas->MouseExit = [this, name] { Log(name + " exit"); };
    return canvas;
  }

  void Log(const std::string& line) { events.push_back(line); }
  QWindow* Qt() { return window->Impl().Widget()->windowHandle(); }

  std::shared_ptr<Window> window;
  std::shared_ptr<Canvas> left, right;
  bool takePress = true;
  std::vector<std::string> events;
};

TEST_F(CanvasTest, TakenPressDeliversDragsAndReleaseOutsideTheControl) {
  // Window points: the left canvas spans x 10..89, the right one 110..189.
  QTest::mouseMove(Qt(), QPoint(5, 5));
  QTest::mouseMove(Qt(), QPoint(20, 30));
  events.clear();
  QTest::mousePress(Qt(), Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mouseMove(Qt(), QPoint(40, 35));
  QTest::mouseMove(Qt(), QPoint(40, 35));   // no new pixel: no drag
  QTest::mouseMove(Qt(), QPoint(150, 40));  // over the right canvas
  QTest::mouseRelease(Qt(), Qt::LeftButton, {}, QPoint(150, 40));
  // The pointer leaves the left canvas for the right one only after the release.
  EXPECT_EQ(events, (std::vector<std::string>{"L down 10,20", "L drag 30,25", "L drag 140,30", "L up 140,30", "L exit",
                                              "R enter"}));
}

TEST_F(CanvasTest, RefusedPressDeliversNoDragAndNoRelease) {
  takePress = false;
  QTest::mousePress(Qt(), Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mouseMove(Qt(), QPoint(30, 30));
  QTest::mouseRelease(Qt(), Qt::LeftButton, {}, QPoint(30, 30));
  // The next press is a new one, and taken.
  takePress = true;
  QTest::mousePress(Qt(), Qt::LeftButton, {}, QPoint(30, 30));
  QTest::mouseRelease(Qt(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(events, (std::vector<std::string>{"L down 10,20", "L down 20,20", "L up 20,20"}));
}

TEST_F(CanvasTest, HoverRaisesEnterMoveAndExit) {
  QTest::mouseMove(Qt(), QPoint(5, 5));  // on the window, outside both canvases
  QTest::mouseMove(Qt(), QPoint(15, 12));
  QTest::mouseMove(Qt(), QPoint(16, 14));
  QTest::mouseMove(Qt(), QPoint(100, 50));  // between the canvases
  QTest::mouseMove(Qt(), QPoint(111, 11));
  EXPECT_EQ(events,
            (std::vector<std::string>{"L enter", "L move 5,2", "L move 6,4", "L exit", "R enter", "R move 1,1"}));
}

TEST_F(CanvasTest, DisabledCanvasTakesNoMouse) {
  left->SetEnabled(false);
  QTest::mouseMove(Qt(), QPoint(15, 12));
  QTest::mousePress(Qt(), Qt::LeftButton, {}, QPoint(15, 12));
  QTest::mouseRelease(Qt(), Qt::LeftButton, {}, QPoint(15, 12));
  EXPECT_TRUE(events.empty()) << events.front();
}

TEST_F(CanvasTest, DrawingIsInTheBackingPictureWhenTheCallReturns) {
  Graphics& g = left->GetGraphics();
  g.ForeColor = RGB(255, 0, 0);
  g.FillRect(2, 3, 4, 5);
  const Picture& picture = *left->BackingPicture();
  EXPECT_EQ(picture.Width(), 80);
  EXPECT_EQ(picture.Height(), 60);
  EXPECT_EQ(picture.Pixel(2, 3), RGB(255, 0, 0));
  EXPECT_EQ(picture.Pixel(5, 7), RGB(255, 0, 0));
  EXPECT_EQ(picture.Pixel(6, 7), RGB(255, 255, 255));
  EXPECT_EQ(picture.Pixel(5, 8), RGB(255, 255, 255));
}

TEST_F(CanvasTest, ScreenCatchesUpWithTheBackingPicture) {
  testing::RunLoopFor(30);
  Graphics& g = right->GetGraphics();
  g.ForeColor = RGB(0, 0, 255);
  g.FillRect(0, 0, 10, 10);
  testing::RunLoopFor(30);
  const QImage shown = right->Impl().Widget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(15, 15), QColor(255, 255, 255));
}

TEST_F(CanvasTest, PaintComesWhenShownAfterResizeAndOnRefresh) {
  int paints = 0;
  auto canvas = std::make_shared<Canvas>(*window);
  canvas->SetBounds(0, 70, 8, 6);
  canvas->Paint = [&](Graphics& g) {
    ++paints;
    EXPECT_EQ(&g, &canvas->GetGraphics());
    g.FillRect(0, 0, g.Width(), g.Height());
  };
  canvas->GetGraphics().ForeColor = RGB(0, 128, 0);
  canvas->GetGraphics().PenWidth = 3;
  testing::RunLoopFor(30);
  EXPECT_EQ(paints, 1);

  // The new backing picture keeps the pixels and the pen until Paint comes.
  canvas->GetGraphics().SetPixel(1, 1, RGB(9, 9, 9));
  canvas->SetWidth(12);
  EXPECT_EQ(canvas->BackingPicture()->Width(), 12);
  EXPECT_EQ(canvas->BackingPicture()->Pixel(1, 1), RGB(9, 9, 9));
  EXPECT_EQ(canvas->BackingPicture()->Pixel(10, 1), RGB(255, 255, 255));
  EXPECT_EQ(canvas->GetGraphics().ForeColor, RGB(0, 128, 0));
  EXPECT_EQ(canvas->GetGraphics().PenWidth, 3);
  EXPECT_EQ(paints, 1);
  testing::RunLoopFor(30);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(canvas->BackingPicture()->Pixel(10, 1), RGB(0, 128, 0));

  canvas->Refresh();
  EXPECT_EQ(paints, 3);
  canvas->Invalidate();
  EXPECT_EQ(paints, 3);
  testing::RunLoopFor(30);
  EXPECT_EQ(paints, 4);
}

TEST_F(CanvasTest, IdleLoopSleepsBesideACanvasTheScreenDoesNotShow) {
  // Parked outside its window: the window system never paints it.
  auto parked = std::make_shared<Canvas>(*window);
  parked->SetBounds(-500, 10, 80, 60);
  testing::RunLoopFor(30);
  parked->GetGraphics().FillRect(0, 0, 10, 10);
  right->GetGraphics().FillRect(0, 0, 10, 10);
  testing::RunLoopFor(30);

  // With nothing changing, the loop waits for input instead of waking again and
  // again for repaints that never come.
  int wakes = 0;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   window->Impl().Widget(), [&] { ++wakes; });
  testing::RunLoopFor(300);
  EXPECT_LT(wakes, 20);
}

TEST_F(CanvasTest, EraseShowsWhatLiesBehindTheCanvas) {
  // On the bare window: the window's colour.
  window->SetBackColor(RGB(10, 20, 30));
  left->EraseRect(0, 0, 5, 5);
  EXPECT_EQ(left->BackingPicture()->Pixel(4, 4), RGB(10, 20, 30));
  EXPECT_EQ(left->BackingPicture()->Pixel(5, 5), RGB(255, 255, 255));

  // On a pane: the pane's fill, also for a canvas made after the pane.
  auto pane = std::make_shared<Rectangle>(*window);
  pane->SetBounds(100, 0, 100, 100);
  pane->SetFillColor(RGB(0x9F, 0x9F, 0x9F));
  auto onPane = std::make_shared<Canvas>(*window);
  onPane->SetBounds(110, 10, 20, 20);
  onPane->GetGraphics().ForeColor = RGB(1, 2, 3);
  onPane->EraseRect(0, 0, 20, 20);
  EXPECT_EQ(onPane->BackingPicture()->Pixel(19, 19), RGB(0x9F, 0x9F, 0x9F));
  EXPECT_EQ(onPane->GetGraphics().ForeColor, RGB(1, 2, 3));  // the pen stays
  // A pane made later lies over the canvas, not behind it; ClearRect still leaves white.
  EXPECT_EQ(right->EraseColor(), RGB(10, 20, 30));
  right->GetGraphics().ClearRect(0, 0, 4, 4);
  EXPECT_EQ(right->BackingPicture()->Pixel(0, 0), RGB(255, 255, 255));
}

TEST(CanvasOpen, ControlsOpenBeforeTheirWindowAndOnce) {
  std::vector<std::string> order;
  Window window;
  Canvas first(window), second(window);
  first.Open = [&] { order.push_back("first"); };
  second.Open = [&] { order.push_back("second"); };
  window.Open = [&] { order.push_back("window"); };
  window.OpenWindow();
  window.Show();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "window"}));

  // Made on an open window: opens as the loop turns, after its maker set the handler.
  Canvas late(window);
  late.Open = [&] { order.push_back("late"); };
  EXPECT_EQ(order.size(), 3u);
  testing::RunLoopFor(10);
  EXPECT_EQ(order.back(), "late");
  window.Hide();
}

TEST(CanvasLifetime, CanvasDroppedInsideItsOwnHandlerIsSafe) {
  auto window = std::make_shared<Window>();
  window->SetBounds(0, 0, 100, 100);
  auto canvas = std::make_shared<Canvas>(*window);
  canvas->MouseDown = [&](int, int) {
    canvas.reset();  // the last reference
    return true;
  };
  window->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Impl().Widget()->windowHandle()));
  QWindow* qt = window->Impl().Widget()->windowHandle();
  QTest::mousePress(qt, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(qt, QPoint(12, 12));
  QTest::mouseRelease(qt, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(canvas, nullptr);
  window->Hide();
}

}  // namespace
}  // namespace tessel
