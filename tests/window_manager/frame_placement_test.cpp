// A window manager frames a window only once it is on the screen, mostly without
// moving or resizing it: a window placed by its whole frame is placed again then.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/app.h"
#include "document/files/file_types.h"
#include "platform/windows/screen.h"
#include "platform/windows/window.h"
#include "startup/startup.h"
#include "support/user_input.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 10000;

QRect ToQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

// Quits as the program does, from inside the application's run loop, which the quit
// ends. Qt keeps a quit asked outside any run loop and ends every run loop started
// after it at once: a later test's box would go before it ever showed.
bool QuitFromTheRunLoop(Application& app) {
  bool quit = false;
  QTimer::singleShot(0, [&app, &quit] {
    quit = app.TryQuit();
    if (!quit) QCoreApplication::exit(1);
  });
  QApplication::exec();
  return quit;
}

// The screen's pixel, as the X server shows it.
QRgb ScreenPixel(int x, int y) {
  return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) & 0xFFFFFF;
}

TEST(FramedWindow, PlaceFrameKeepsTheTitleBarWithinTheRectangle) {
  const PixelRect area = MainScreenAvailableArea();
  Window window;
  const Color content(200, 0, 200);
  window.SetBackColor(content);
  window.PlaceFrame(area.left, area.top, area.width, area.height);
  window.Show();
  QWidget* widget = testing::WidgetOf(window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->frameGeometry() == ToQRect(area); }, kSettleMs))
      << "frame at " << widget->frameGeometry().x() << ", " << widget->frameGeometry().y();
  // On the screen: the decorations above the content, the content below them.
  const QRgb magenta = qRgb(content.red, content.green, content.blue) & 0xFFFFFF;
  const int middle = area.left + area.width / 2;
  EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenPixel(middle, window.Top()) == magenta; }, kSettleMs));
  EXPECT_GT(window.Top(), area.top);
  EXPECT_NE(ScreenPixel(middle, area.top), magenta);
  window.Hide();
}

// The document window as the program opens it: its title bar on the screen.
TEST(FramedWindow, TheDocumentWindowStartsWithItsWholeFrameInTheAvailableArea) {
  auto app = Startup(0, nullptr);
  app->Event_Open();
  auto window = app->CanvasWindow()->GetWindow();
  QWidget* widget = testing::WidgetOf(*window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
  const PixelRect area = MainScreenAvailableArea();
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->frameGeometry() == ToQRect(area); }, kSettleMs))
      << "frame at " << widget->frameGeometry().x() << ", " << widget->frameGeometry().y();
  EXPECT_TRUE(QuitFromTheRunLoop(*app));
  ShutDown();
  FileTypes::Initialize();
}

}  // namespace
}  // namespace tessel
