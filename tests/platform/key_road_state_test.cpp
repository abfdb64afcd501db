// What the key road knows: the keys it gave back to Qt through the X server, told from
// any other as they come round, and the boxes and menus a press under way asked for.

#include "platform/internal/key_road_state.h"

#include <gtest/gtest.h>

#include <chrono>

#include <QWidget>

namespace tessel {
namespace {

using namespace std::chrono_literals;

// A key event as the X server sends it; `sent` as it comes back from a send request.
xcb_key_press_event_t KeyEvent(std::uint8_t code, xcb_timestamp_t time, bool sent = false) {
  xcb_key_press_event_t key{};
  key.response_type = XCB_KEY_PRESS | (sent ? 0x80 : 0);
  key.detail = code;
  key.time = time;
  key.event = 42;
  return key;
}

QueuedKey Queued(std::uint64_t order) {
  QueuedKey key;
  key.order = order;
  return key;
}

TEST(KeyRoadState, KeysGivenBackAreKnownAsTheyComeRound) {
  KeyRoadState road;
  road.GivenBack(KeyEvent(38, 100), Queued(1));
  road.GivenBack(KeyEvent(39, 101), Queued(2));
  road.GivenBack(KeyEvent(40, 102), Queued(3));
  EXPECT_TRUE(road.KeysGoingRound(2s));
  // The same key typed anew, or sent by another client, is not one given back.
  EXPECT_FALSE(road.CameRound(KeyEvent(38, 100)));
  EXPECT_FALSE(road.CameRound(KeyEvent(38, 999, true)));
  // One lost on the way (its window went) holds up none after it.
  const std::optional<QueuedKey> second = road.CameRound(KeyEvent(39, 101, true));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->order, 2u);
  EXPECT_FALSE(road.CameRound(KeyEvent(38, 100, true)));
  EXPECT_TRUE(road.CameRound(KeyEvent(40, 102, true)));
  EXPECT_FALSE(road.KeysGoingRound(2s));
}

TEST(KeyRoadState, AKeyGivenBackThatNeverComesRoundHoldsNothingUpPastTheBound) {
  KeyRoadState road;
  road.GivenBack(KeyEvent(38, 100), Queued(1));
  EXPECT_TRUE(road.KeysGoingRound(1h));
  EXPECT_FALSE(road.KeysGoingRound(0ms));
}

TEST(KeyRoadState, ABoxOrAMenuTakesTheKeysAfterThePressThatAskedForIt) {
  const struct {
    const char* name;
    bool popup;
    // The answer to the press ended (a yield, a timer's tick) before it showed.
    bool answerEnded;
    bool led;
  } cases[] = {
      {"a box the press shows", false, false, true},
      {"a menu the press opens", true, false, true},
      {"a box shown after a yield", false, true, false},
      {"a menu opened after a timer's tick", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyRoadState road;
    road.NextKey();
    const std::uint64_t press = road.NextKey();
    road.PressGoes(press);
    road.PressDelivered();
    if (c.answerEnded) road.AnswerEnds();
    QWidget box;
    if (c.popup)
      road.PopupShown(box, LoopLevel{});
    else
      road.BoxShown(box, LoopLevel{});
    const OpenBox* open = road.BoxOf(box);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->led, c.led);
    EXPECT_EQ(open->firstKey, press + 1);
    road.BoxHidden(box);
    EXPECT_EQ(road.BoxOf(box), nullptr);
  }
}

TEST(KeyRoadState, APlatformBoxIsLedAsItIsAnnounced) {
  KeyRoadState road;
  road.PressGoes(road.NextKey());
  EXPECT_TRUE(road.BoxAnnounced(LoopLevel{1, 1}));
  // A second box the same press's answer shows after the first is the answer's too only
  // if a press led to it.
  QWidget box;
  road.BoxShown(box, LoopLevel{2, 2});
  ASSERT_NE(road.BoxOf(box), nullptr);
  EXPECT_TRUE(road.BoxOf(box)->led);
  EXPECT_EQ(road.BoxOf(box)->outside.forTheProgram, 1);
  EXPECT_FALSE(road.BoxAnnounced(LoopLevel{1, 1}));
}

TEST(KeyRoadState, APressIsUnderWayUntilItSettlesAndTheInputMethodHasAnswered) {
  KeyRoadState road;
  EXPECT_FALSE(road.KeyUnderWay());
  road.SettlingAsked();
  road.PressGoes(road.NextKey());
  road.PressToTheInputMethod();
  EXPECT_TRUE(road.KeyUnderWay());
  EXPECT_TRUE(road.InputMethodHoldsThePress());
  // The settling asked for before it is not its own.
  EXPECT_TRUE(road.PressSinceSettlingAsked());
  // Qt hands it on once the input method's server has answered.
  road.PressDelivered();
  EXPECT_FALSE(road.InputMethodHoldsThePress());
  EXPECT_TRUE(road.KeyUnderWay());
  road.Settle();
  EXPECT_FALSE(road.KeyUnderWay());
  EXPECT_FALSE(road.MayLead());
}

}  // namespace
}  // namespace tessel
