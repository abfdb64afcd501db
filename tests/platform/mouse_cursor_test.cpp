/*
 * Checks that standard cursors are shared and map to Qt shapes, that the two magnifiers differ
 * only in the plus's stroke, and that cursors from pictures use the mask and clamp the hot spot.
 */
#include "platform/windows/mouse_cursor.h"

#include <gtest/gtest.h>
#include <QPixmap>

#include "platform/internal/mouse_cursor_impl.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

TEST(MouseCursor, StandardCursorsAreSharedAndDistinct) {
  // Equal pointers on two calls show each standard cursor is made once and handed out again.
  EXPECT_EQ(MouseCursor::StandardPointer(), MouseCursor::StandardPointer());
  EXPECT_EQ(MouseCursor::MagnifyLarger(), MouseCursor::MagnifyLarger());
  EXPECT_EQ(MouseCursor::StandardPointer()->Impl().Cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(MouseCursor::HandOpen()->Impl().Cursor().shape(), Qt::OpenHandCursor);
  EXPECT_EQ(MouseCursor::HandClosed()->Impl().Cursor().shape(), Qt::ClosedHandCursor);
  // The magnifiers are our own pictures, alike but for the plus's upright stroke.
  const QImage larger = MouseCursor::MagnifyLarger()->Impl().Cursor().pixmap().toImage();
  const QImage smaller = MouseCursor::MagnifySmaller()->Impl().Cursor().pixmap().toImage();
  ASSERT_FALSE(larger.isNull());
  EXPECT_EQ(larger.size(), smaller.size());
  EXPECT_EQ(MouseCursor::MagnifyLarger()->HotSpotX(), 7);
  // Column 7 is the hot spot; row 5 lies on the plus's upright stroke, so it is opaque black in
  // the larger and white in the smaller.
  EXPECT_EQ(qAlpha(larger.pixel(7, 5)), 255);
  EXPECT_EQ(qGray(larger.pixel(7, 5)), 0);
  EXPECT_EQ(qGray(smaller.pixel(7, 5)), 255);
  EXPECT_EQ(qAlpha(larger.pixel(19, 0)), 0);  // clear outside the glass
}

TEST(MouseCursor, FromPictureUsesTheMaskAndKeepsTheHotSpotInside) {
  auto picture = Picture::New(8, 6);
  picture->SetPixel(1, 1, RGB(255, 0, 0));
  picture->Mask()->SetPixel(1, 1, RGB(0, 0, 0));
  struct Case {
    int x, y, hotX, hotY;
  };
  // Hot spots outside the 8 by 6 picture are pulled to its edges: -4 becomes 0, 9 becomes 5, 100
  // becomes 7 and -1 becomes 0.
  for (const Case& c : {Case{3, 2, 3, 2}, Case{-4, 9, 0, 5}, Case{100, -1, 7, 0}}) {
    auto cursor = MouseCursor::FromPicture(*picture, c.x, c.y);
    EXPECT_EQ(cursor->HotSpotX(), c.hotX);
    EXPECT_EQ(cursor->HotSpotY(), c.hotY);
  }
  const QImage shown = MouseCursor::FromPicture(*picture, 0, 0)->Impl().Cursor().pixmap().toImage();
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 0, 0));
  // Only pixel (1, 1) was set black in the mask, so its neighbour keeps the white mask and shows
  // clear.
  EXPECT_EQ(qAlpha(shown.pixel(2, 1)), 0);
}

}  // namespace
}  // namespace tessel
