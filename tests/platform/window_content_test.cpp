#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/yield.h"
#include "platform/windows/static_text.h"
#include "platform/windows/window.h"
#include "run_loop.h"
#include "support/inside_a_yield.h"
#include "support/user_input.h"

namespace tessel {
namespace {

QImage ContentImage(Window& window) { return window.Impl().Content()->grab().toImage(); }

TEST(WindowContent, PaintDrawsUnderTheControlsOverTheBackColour) {
  Window window;
  window.SetBounds(0, 0, 8, 6);
  window.SetBackColor(RGB(10, 20, 30));
  ASSERT_TRUE(testing::ShowAndWait(window));
  // Without a Paint answer the back colour shows alone.
  EXPECT_EQ(ContentImage(window).pixelColor(4, 3), QColor(10, 20, 30));

  int paints = 0;
  window.Paint = [&](Graphics& g) {
    ++paints;
    EXPECT_EQ(g.Width(), 8);
    EXPECT_EQ(g.Pixel(0, 0), RGB(10, 20, 30));  // it starts from the back colour
    g.ForeColor = RGB(255, 0, 0);
    g.FillRect(2, 1, 3, 2);
  };
  window.Refresh();
  const QImage image = ContentImage(window);
  EXPECT_GT(paints, 0);
  EXPECT_EQ(image.pixelColor(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(4, 2), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(5, 2), QColor(10, 20, 30));
  EXPECT_EQ(image.pixelColor(2, 3), QColor(10, 20, 30));
}

// The About panel's way out: a click anywhere in it, on a label too, closes it.
TEST(WindowContent, PressesThatMissEveryControlReachTheWindow) {
  Window window;
  window.SetBounds(0, 0, 440, 300);
  auto label = std::make_shared<StaticText>(window);
  label->SetBounds(210, 160, 222, 49);
  label->SetText("Tessel 6");
  std::vector<std::string> events;
  bool take = false;
  window.MouseDown = [&](int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return take;
  };
  window.MouseUp = [&](int x, int y) {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    window.CloseWindow();
  };
  ASSERT_TRUE(testing::ShowAndWait(window));
  QWidget* content = window.Impl().Content();
  QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(5, 6));  // refused: no release
  EXPECT_TRUE(window.Visible());
  take = true;
  QTest::mouseClick(label->Impl().Widget(), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(events, (std::vector<std::string>{"down 5,6", "down 213,164", "up 213,164"}));
  EXPECT_FALSE(window.Visible());
}

// A paint asked during a yield waits for the work's end; a window let go meanwhile
// takes it along: nothing is raised on its content once the content is gone.
TEST(WindowContent, APaintHeldDuringAYieldGoesWithItsWindow) {
  auto window = std::make_unique<Window>();
  window->SetBounds(0, 0, 8, 6);
  window->Paint = [](Graphics&) {};  // a window that paints holds its paint back
  ASSERT_TRUE(testing::ShowAndWait(*window));
  const QPointer<QWidget> content = window->Impl().Content();
  testing::AtNextTurnOfTheLoop([&] {
    content->repaint();
    window.reset();
  });
  testing::LetTheNextYieldTurnTheLoop();
  YieldToEventLoop();
  EXPECT_EQ(window, nullptr) << "the window was not let go during the yield";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(content.isNull());
  testing::RunLoopFor(30);
}

}  // namespace
}  // namespace tessel
