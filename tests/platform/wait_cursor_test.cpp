/*
 * Checks that a WaitCursor sets Qt's wait cursor as the application override while it lives, and
 * that nested ones stack, so the override lasts until the outer one ends.
 */
#include "platform/windows/wait_cursor.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QGuiApplication>

namespace tessel {
namespace {

TEST(WaitCursor, ShowsTheBusyPointerWhileItLivesAndNestsWithOthers) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    WaitCursor outer;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { WaitCursor inner; }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tessel
