/*
 * Checks the starting values of the Globals that the dialogs write their answers into; other tests
 * put these back after changing them.
 */
#include "dialogs/dialog_results.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(DialogResults, StartWithTheirInitialValues) {
  EXPECT_EQ(Globals::gradientStartColor, RGB(200, 255, 255));
  EXPECT_EQ(Globals::gradientEndColor, RGB(0, 0, 0));
  EXPECT_EQ(Globals::gradientNumberOfCells, 0);
  EXPECT_FALSE(Globals::shadedColorsWindowCancelled);
  EXPECT_EQ(Globals::transparencyStart, 0);
  EXPECT_EQ(Globals::transparencyEnd, 100);
}

}  // namespace
}  // namespace tessel
