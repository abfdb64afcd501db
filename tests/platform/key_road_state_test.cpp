// What the key road knows: the keys it gave back to Qt through the X server, told from
// any other as they come round, and the boxes and menus a press under way asked for.

#include "platform/internal/key_road_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The event the road sends as the server hands it back: with the flag of one sent.
xcb_key_press_event_t ComeRound(xcb_key_press_event_t sent) {
  sent.response_type |= 0x80;
  return sent;
}

// The event whole, as the connection hands it on.
xcb_generic_event_t Whole(const xcb_key_press_event_t& key) {
  xcb_generic_event_t whole{};
  std::memcpy(&whole, &key, sizeof key);
  return whole;
}

QueuedKey Queued(std::uint64_t order) {
  QueuedKey key;
  key.order = order;
  return key;
}

TEST(KeyRoadState, KeysGivenBackAreKnownAsTheyComeRound) {
  KeyRoadState road;
  const xcb_key_press_event_t first = road.OnTheWay().GivenBack(KeyEvent(38, 100), Queued(1));
  const xcb_key_press_event_t second = road.OnTheWay().GivenBack(KeyEvent(39, 101), Queued(2));
  const xcb_key_press_event_t third = road.OnTheWay().GivenBack(KeyEvent(40, 102), Queued(3));
  EXPECT_TRUE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 2s));
  // The same key typed anew, or sent by another client, is not one given back.
  EXPECT_FALSE(road.OnTheWay().CameRound(KeyEvent(38, 100)));
  EXPECT_FALSE(road.OnTheWay().CameRound(KeyEvent(38, 999, true)));
  EXPECT_FALSE(road.OnTheWay().CameRound(KeyEvent(38, 100, true)));
  // One lost on the way (its window went) holds up none after it.
  const std::optional<QueuedKey> came = road.OnTheWay().CameRound(ComeRound(second));
  ASSERT_TRUE(came);
  EXPECT_EQ(came->order, 2u);
  EXPECT_FALSE(road.OnTheWay().CameRound(ComeRound(first)));
  EXPECT_TRUE(road.OnTheWay().CameRound(ComeRound(third)));
  EXPECT_FALSE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 2s));
}

// Another program sends keys at no time of their own (time 0): one alike to a key the
// road gave back, to the byte but for the road's mark, that comes while the copy is on
// its way is a key of its own, and the copy is known as it comes round after it.
TEST(KeyRoadState, AKeyAnotherProgramSendsIsNotTakenForACopyAlikeToIt) {
  KeyRoadState road;
  const xcb_key_press_event_t copy = road.OnTheWay().GivenBack(KeyEvent(38, 0, true), Queued(1));
  EXPECT_FALSE(road.OnTheWay().CameRound(KeyEvent(38, 0, true)));
  EXPECT_TRUE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 1h));
  const std::optional<QueuedKey> came = road.OnTheWay().CameRound(ComeRound(copy));
  ASSERT_TRUE(came);
  EXPECT_EQ(came->order, 1u);
  // Qt delivers the keys it has in the order it read them: the other program's first.
  road.OnTheWay().QtHas(Whole(KeyEvent(38, 0, true)), false);
  road.OnTheWay().QtHas(Whole(ComeRound(copy)), true);
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(38, 0, true));
  EXPECT_TRUE(road.OnTheWay().DeliveredAsGivenBack(38, 0, true));
}

// Pointer input as the X server sends it: a button or a move at `x` in window 42, at no
// time of its own (as another program sends it); `sent` as it comes back from a send
// request.
CoreEvent Pointer(std::uint8_t type, std::int16_t x, bool sent = false) {
  xcb_button_press_event_t event{};
  event.response_type = std::uint8_t(type | (sent ? 0x80 : 0));
  event.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
  event.event = 42;
  event.event_x = event.root_x = x;
  CoreEvent bytes{};
  std::memcpy(bytes.data(), &event, sizeof event);
  return bytes;
}

CoreEvent ComeRound(CoreEvent sent) {
  sent[0] = char(sent[0] | 0x80);
  return sent;
}

// Pointer input given back is known as it comes round by the road's mark, never taken
// for another program's event alike to it; a move Qt's reading left out for a later one
// never comes round, and is forgotten as the later one comes round.
TEST(KeyRoadState, PointerInputGivenBackIsKnownByItsMarkInTheOrderGivenBack) {
  KeyRoadState road;
  QWidget window;
  window.show();
  const auto copy = [&](std::uint8_t type, std::int16_t x, std::uint64_t serial) {
    return road.OnTheWay().XInputGivenBack(Pointer(type, x), window, 1, serial);
  };
  const CoreEvent press = copy(XCB_BUTTON_PRESS, 5, 1);
  const CoreEvent leftOut = copy(XCB_MOTION_NOTIFY, 10, 2);
  const CoreEvent move = copy(XCB_MOTION_NOTIFY, 20, 3);
  const CoreEvent release = copy(XCB_BUTTON_RELEASE, 20, 4);
  using At = std::optional<std::pair<std::uint64_t, std::uint64_t>>;
  EXPECT_EQ(road.OnTheWay().XInputCameRound(Pointer(XCB_BUTTON_PRESS, 5, true)), At{}) << "another program's press";
  EXPECT_EQ(road.OnTheWay().XInputCameRound(press), At{}) << "not sent";
  EXPECT_EQ(road.OnTheWay().XInputCameRound(ComeRound(press)), At({1, 1}));
  const auto waitingFor = [&](std::uint64_t serial) {
    return road.OnTheWay().XInputBefore(RoadClock::now() - 1h,
                                        [&](std::uint64_t, std::uint64_t s) { return s == serial; });
  };
  EXPECT_TRUE(waitingFor(2));
  EXPECT_EQ(road.OnTheWay().XInputCameRound(ComeRound(move)), At({1, 3}));
  EXPECT_FALSE(waitingFor(2));
  EXPECT_EQ(road.OnTheWay().XInputCameRound(ComeRound(leftOut)), At{});
  EXPECT_EQ(road.OnTheWay().XInputCameRound(ComeRound(release)), At({1, 4}));
}

// What Qt makes of pointer input the X stage left it takes the place and serial that
// input had there, the latest of its time, however much more Qt was left before it
// delivered it.
TEST(KeyRoadState, PointerInputLeftToQtKeepsItsPlace) {
  using Left = std::optional<std::pair<std::uint64_t, std::uint64_t>>;
  KeyRoadState road;
  road.OnTheWay().XInputQtHas(500, 3, 10);
  road.OnTheWay().XInputQtHas(600, 4, 11);
  road.OnTheWay().XInputQtHas(500, 7, 12);
  // All the copies that may be on their way at once, and as much of the server's own.
  for (std::uint32_t more = 0; more < 2 * GoingRound::kMostXInputOnItsWay; ++more)
    road.OnTheWay().XInputQtHas(1000 + more, 8, 13 + more);
  EXPECT_EQ(road.OnTheWay().PlaceOfXInputQtHas(600), Left({4, 11}));
  EXPECT_EQ(road.OnTheWay().PlaceOfXInputQtHas(500), Left({7, 12}));
  EXPECT_EQ(road.OnTheWay().PlaceOfXInputQtHas(700), Left{});
}

// Input from the X server held after the same key stands in the server's order, however
// it came to be held: held again later, what the server sent first still goes first.
TEST(KeyRoadState, InputFromXHeldStandsInTheServersOrder) {
  KeyRoadState road;
  std::string raised;
  const auto hold = [&](std::uint64_t place, std::optional<std::uint64_t> serial, std::string name) {
    road.Holding().HoldEvent({}, place,
                             HeldEvent{nullptr, kKeptApart, [&raised, name] { raised += name; }, {}, serial});
  };
  hold(1, 5, "e");
  hold(1, 7, "g");
  hold(1, std::nullopt, "t");
  hold(2, 1, "k");
  hold(1, 6, "f");
  hold(1, 3, "c");
  while (!road.Holding().Held().empty()) road.Holding().Take(0).Event()->raise();
  EXPECT_EQ(raised, "cefgtk");
}

// A key is known as given back as it comes round, and once more, as Qt delivers it; a
// live key like one given back is not one.
TEST(KeyRoadState, AKeyGivenBackIsKnownAsQtDeliversItOnce) {
  KeyRoadState road;
  const xcb_key_press_event_t first = road.OnTheWay().GivenBack(KeyEvent(38, 100), Queued(1));
  const xcb_key_press_event_t second = road.OnTheWay().GivenBack(KeyEvent(39, 101), Queued(2));
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(38, 100, true));
  ASSERT_TRUE(road.OnTheWay().CameRound(ComeRound(first)));
  road.OnTheWay().QtHas(Whole(ComeRound(first)), true);
  // Held again as it comes round: not Qt's.
  ASSERT_TRUE(road.OnTheWay().CameRound(ComeRound(second)));
  EXPECT_FALSE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 1h));
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(38, 100, false));
  EXPECT_TRUE(road.OnTheWay().DeliveredAsGivenBack(38, 100, true));
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(38, 100, true));
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(39, 101, true));
}

// Qt drops the keys it has, and has not delivered, for a window a box has just
// blocked: they are no longer Qt's, handed back in the order read, and a later key alike
// to one of them (another program's, at time 0) is not taken for it. The keys Qt has for
// another window stay Qt's.
TEST(KeyRoadState, TheKeysQtDropsForAWindowABoxBlocksAreNoLongerQts) {
  const auto release = [](std::uint8_t code, xcb_window_t window) {
    xcb_key_press_event_t key = KeyEvent(code, 0);
    key.response_type = XCB_KEY_RELEASE;
    key.event = window;
    return key;
  };
  KeyRoadState road;
  const xcb_key_press_event_t control = ComeRound(road.OnTheWay().GivenBack(release(37, 42), Queued(1)));
  const xcb_key_press_event_t space = ComeRound(road.OnTheWay().GivenBack(release(65, 42), Queued(2)));
  const xcb_key_press_event_t elsewhere = ComeRound(road.OnTheWay().GivenBack(release(37, 43), Queued(3)));
  for (const xcb_key_press_event_t& key : {control, space, elsewhere}) {
    ASSERT_TRUE(road.OnTheWay().CameRound(key));
    road.OnTheWay().QtHas(Whole(key), true);
  }
  const std::vector<xcb_generic_event_t> dropped = road.OnTheWay().QtDropsKeysFor(42);
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(reinterpret_cast<const xcb_key_press_event_t&>(dropped[0]).detail, 37);
  EXPECT_EQ(reinterpret_cast<const xcb_key_press_event_t&>(dropped[1]).detail, 65);
  EXPECT_TRUE(road.OnTheWay().QtDropsKeysFor(42).empty());
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(65, 0, false)) << "another program's key taken for one Qt dropped";
  EXPECT_TRUE(road.OnTheWay().DeliveredAsGivenBack(37, 0, false));
  EXPECT_FALSE(road.OnTheWay().DeliveredAsGivenBack(37, 0, false));
}

TEST(KeyRoadState, AKeyGivenBackThatNeverComesRoundHoldsNothingUpPastTheBound) {
  KeyRoadState road;
  road.OnTheWay().GivenBack(KeyEvent(38, 100), Queued(1));
  EXPECT_TRUE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 1h));
  EXPECT_FALSE(road.OnTheWay().KeysGoingRound(RoadClock::now() + 1ms));
  // Only those typed up to a key hold that key up.
  road.OnTheWay().GivenBack(KeyEvent(39, 101), Queued(3));
  EXPECT_FALSE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 1h, 0));
  EXPECT_TRUE(road.OnTheWay().KeysGoingRound(RoadClock::now() - 1h, 1));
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
    const OpenBox* open = road.Windows().BoxOf(box);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->led, c.led);
    EXPECT_EQ(open->firstKey, press + 1);
    road.BoxHidden(box);
    EXPECT_EQ(road.Windows().BoxOf(box), nullptr);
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
  ASSERT_NE(road.Windows().BoxOf(box), nullptr);
  EXPECT_TRUE(road.Windows().BoxOf(box)->led);
  EXPECT_EQ(road.Windows().BoxOf(box)->outside.forTheProgram, 1);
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

// Keys held stand in the order typed, whenever each was held: a key given back that
// comes round again, or an input method's answer to a press, goes before the keys
// typed after that press and after those typed before it or with it.
TEST(KeyRoadState, HeldKeysStandInTheOrderTyped) {
  KeyRoadState road;
  for (const std::uint64_t order : {2, 5, 3, 5, 1}) road.Holding().Hold(LoopLevel{}, Queued(order));
  std::vector<std::uint64_t> held;
  for (const HeldInput& h : road.Holding().Held()) held.push_back(h.Key()->order);
  EXPECT_EQ(held, (std::vector<std::uint64_t>{1, 2, 3, 5, 5}));
}

// A key held goes once, taken where it stands; one next in line keeps the time it began
// to wait, however often it is found waiting.
TEST(KeyRoadState, AHeldKeyGoesOnceAndWaitsFromTheFirstTimeItIsNextInLine) {
  KeyRoadState road;
  for (const std::uint64_t order : {1, 2, 3}) road.Holding().Hold(LoopLevel{}, Queued(order));
  const RoadClock::time_point first = RoadClock::now() - 1s;
  EXPECT_TRUE(road.Holding().MarkWaiting(1, first));
  EXPECT_FALSE(road.Holding().MarkWaiting(1, RoadClock::now()));
  EXPECT_EQ(road.Holding().Held()[1].Key()->waitingSince, first);
  EXPECT_FALSE(road.Holding().Held()[0].Key()->waitingSince);
  const HeldInput taken = road.Holding().Take(1);
  EXPECT_EQ(taken.Key()->order, 2u);
  EXPECT_EQ(taken.Key()->waitingSince, first);
  std::vector<std::uint64_t> held;
  for (const HeldInput& h : road.Holding().Held()) held.push_back(h.Key()->order);
  EXPECT_EQ(held, (std::vector<std::uint64_t>{1, 3}));
}

// The bound line moves only once the mark asked for has come round, to when it was
// asked for: a wait since before then has passed the bound. A mark asked for is asked
// again only once it has not come round within the bound.
TEST(KeyRoadState, TheBoundPassesOnlyOnceTheMarkAskedForHasComeRound) {
  KeyRoadState road;
  const RoadClock::time_point asked = RoadClock::now();
  const RoadClock::time_point lineBefore = road.BoundLine(0);
  EXPECT_TRUE(road.MarkDue(asked));
  road.MarkAsked(7, asked);
  EXPECT_FALSE(road.MarkDue(asked + 1s));
  EXPECT_TRUE(road.MarkDue(asked + kLongestKeyWait + 1ms));
  EXPECT_EQ(road.BoundLine(6), lineBefore);
  EXPECT_EQ(road.BoundLine(7), asked - kLongestKeyWait);
  // Come round, it is asked for no more; the line stays.
  EXPECT_TRUE(road.MarkDue(asked));
  EXPECT_EQ(road.BoundLine(8), asked - kLongestKeyWait);
}

TEST(KeyRoadState, ACallAtTheNextTurnIsAskedForOnceUntilTheTurnComes) {
  KeyRoadState road;
  EXPECT_TRUE(road.AskForTurn(NextTurn::kRoute));
  EXPECT_FALSE(road.AskForTurn(NextTurn::kRoute));
  EXPECT_TRUE(road.AskForTurn(NextTurn::kSettle));
  road.TurnCame(NextTurn::kRoute);
  EXPECT_TRUE(road.AskForTurn(NextTurn::kRoute));
  EXPECT_FALSE(road.AskForTurn(NextTurn::kSettle));
}

// The window a window belonged to is known by its X id while it lives, and after it is
// destroyed (the keys typed for it may be read later): the nearest on the screen of the
// windows it belonged to, none once none is. A window made anew is known by its new id.
TEST(KeyRoadState, TheWindowAWindowBelongedToIsKnownAfterItIsDestroyed) {
  KeyRoadState road;
  QWidget document;
  auto box = std::make_unique<QWidget>();
  document.show();
  box->show();
  auto popup = std::make_unique<QWidget>();
  road.Windows().WindowLives(5, *popup, {box.get(), &document});
  road.Windows().WindowLives(6, *box, {&document});
  road.Windows().WindowLives(7, document, {});
  EXPECT_EQ(road.Windows().OwnerOfWindow(5), box.get());
  EXPECT_EQ(road.Windows().OwnerOfWindow(7), nullptr);
  EXPECT_EQ(road.Windows().OwnerOfWindow(9), nullptr);
  popup.reset();
  EXPECT_EQ(road.Windows().OwnerOfWindow(5), box.get());
  // The box it was opened from gone too, the window that one belonged to.
  box.reset();
  EXPECT_EQ(road.Windows().OwnerOfWindow(5), &document);
  EXPECT_EQ(road.Windows().OwnerOfWindow(6), &document);
  document.hide();
  EXPECT_EQ(road.Windows().OwnerOfWindow(6), nullptr);
  document.show();
  // A window given a new X window (a popup, as it hides): the one it had stays known.
  auto remade = std::make_unique<QWidget>();
  road.Windows().WindowLives(8, *remade, {&document});
  road.Windows().WindowLives(10, *remade, {&document});
  EXPECT_EQ(road.Windows().OwnerOfWindow(8), &document);
  EXPECT_EQ(road.Windows().OwnerOfWindow(10), &document);
  // Many windows made and destroyed since: the gone window known longest ago is
  // forgotten first, never a window that lives.
  for (std::uint32_t id = 100; id < 400; ++id) {
    QWidget made;
    road.Windows().WindowLives(id, made, {&document});
  }
  EXPECT_EQ(road.Windows().OwnerOfWindow(10), &document);
  EXPECT_EQ(road.Windows().OwnerOfWindow(5), nullptr);
  EXPECT_EQ(road.Windows().OwnerOfWindow(399), &document);
}

TEST(KeyRoadState, AnInputMethodsAnswerTakesThePlaceOfThePressItAnswers) {
  KeyRoadState road;
  const std::uint64_t press = road.NextKey();
  road.PressGoes(press);
  road.PressToTheInputMethod();
  // Keys typed meanwhile take later places.
  road.NextKey();
  road.NextKey();
  EXPECT_EQ(road.InputMethodAnswers(), press);
  EXPECT_FALSE(road.InputMethodHoldsThePress());
  // Its release, answered later, stands with it too, until the press has settled.
  EXPECT_EQ(road.InputMethodAnswers(), press);
  road.Settle();
  EXPECT_EQ(road.InputMethodAnswers(), road.KeysMet());
}

// A box a key asked for that goes, once on the screen, before it ever had the keyboard
// took none of the keys typed for it: they go nowhere, all of them; those typed after it
// went go on. A box that had the keyboard, or never showed on the screen, leaves the
// keys after it to the window.
TEST(KeyRoadState, TheKeysForABoxThatWentBeforeItHadTheKeyboardGoNowhere) {
  const struct {
    const char* name;
    bool exposed;
    bool activated;
  } cases[] = {{"on the screen, never activated", true, false},
               {"activated", true, true},
               {"never on the screen", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool dropped = c.exposed && !c.activated;
    KeyRoadState road;
    const std::uint64_t asks = road.NextKey();
    road.PressGoes(asks);
    road.PressDelivered();
    QWidget box;
    road.BoxShown(box, LoopLevel{});
    const std::uint64_t first = road.NextKey();
    const std::uint64_t second = road.NextKey();
    road.Holding().Hold(LoopLevel{}, Queued(first));
    road.Holding().Hold(LoopLevel{}, Queued(second));
    if (c.exposed) road.Windows().BoxExposed(box);
    if (c.activated) road.BoxActivated(box);
    road.BoxHidden(box);
    const std::uint64_t after = road.NextKey();
    EXPECT_FALSE(road.Windows().TypedForABoxGone(asks));
    EXPECT_EQ(road.Windows().TypedForABoxGone(first), dropped);
    EXPECT_EQ(road.Windows().TypedForABoxGone(second), dropped);
    EXPECT_FALSE(road.Windows().TypedForABoxGone(after));
  }
}

// A box on the screen that never took the keyboard drops the keys typed for it up to
// the moment it does, and no later one.
TEST(KeyRoadState, ABoxThatDropsKeysDropsThoseTypedBeforeItHadTheKeyboard) {
  KeyRoadState road;
  road.PressGoes(road.NextKey());
  road.PressDelivered();
  QWidget box;
  road.BoxShown(box, LoopLevel{});
  road.NextKey();
  road.Windows().BoxDropsKeys(box);
  ASSERT_TRUE(road.Windows().BoxOf(box)->dropsUpTo);
  const std::uint64_t beforeTheKeyboard = road.NextKey();
  road.BoxActivated(box);
  EXPECT_EQ(*road.Windows().BoxOf(box)->dropsUpTo, beforeTheKeyboard);
  // Once it has had the keyboard it drops nothing more.
  road.Windows().BoxDropsKeys(box);
  EXPECT_EQ(*road.Windows().BoxOf(box)->dropsUpTo, beforeTheKeyboard);
}

}  // namespace
}  // namespace tessel
