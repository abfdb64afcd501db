/*
 * Checks that MouseButtonDown follows a left press and release sent through Qt's test input to a
 * shown window.
 */
#include "platform/windows/mouse_button.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/internal/window_impl.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

TEST(MouseButton, FollowsThePressesTheWindowSystemReports) {
  Window window;
  window.SetBounds(0, 0, 100, 80);
  ASSERT_TRUE(testing::ShowAndWait(window));
  // Qt's test presses go to the widget's QWindow, so the check below needs it to exist once the
  // window is shown.
  QWindow* handle = window.Impl().Widget()->windowHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(MouseButtonDown());
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(MouseButtonDown());
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(MouseButtonDown());
}

}  // namespace
}  // namespace tessel
