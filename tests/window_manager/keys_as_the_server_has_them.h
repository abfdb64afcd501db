#pragma once
// The check every window test ends with: once the key road is at rest, the keys the
// program follows as held are the keys the X server has down.

#include <gtest/gtest.h>

namespace tessel::testing {

// Fails the test that has just run when, within the time a busy machine may need, the
// road never comes to rest with the keys followed (Keyboard's) as the X server has them:
// the same key codes down, and Control, Shift and Alt held as its modifiers tell. The
// application's deactivation as the test's windows go waits until it is done. Not while
// an input method runs (see the .cpp).
class KeysAsTheServerHasThem : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace tessel::testing
