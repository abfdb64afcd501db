#pragma once
// Inside platform/ only: the boxes open and the windows the program made, as the road
// knows them (a part of the road's state, key_road_state.h). A box is known from its
// showing until it hides; the keys typed for a box that went before it took any are
// kept while a key held may fall among them; the X windows made are kept up to
// `kLongestWindows`, those gone longest ago forgotten first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <QPointer>

#include "platform/internal/held_list.h"
#include "platform/internal/work_levels.h"

class QWidget;

namespace tessel {

// A modal box the program shows, or a popup (a menu, a list), from its showing until it
// hides.
struct OpenBox {
  QPointer<QWidget> widget;
  // The work outside it: what waits for that work waits for the box too.
  LoopLevel outside;
  // A key asked for it: the keys typed after that key are its own.
  bool led = false;
  // The first key of its own, in the order typed.
  std::uint64_t firstKey = 0;
  // It has had the keyboard: keys the X server sends the windows it blocks from then on
  // were typed knowing it was there.
  bool hadKeyboard = false;
  // Qt has made it the active window (which it may do before the X server's keyboard
  // has reached it).
  bool activated = false;
  // On the screen since then (first shown there).
  std::optional<RoadClock::time_point> exposedSince;
  // It did not take the keyboard within the bound of showing on the screen: the keys
  // typed for it up to this one go nowhere (up to the last typed before it took the
  // keyboard, once it has).
  std::optional<std::uint64_t> dropsUpTo;
};

class OpenBoxes {
 public:
  // The X windows made kept at most.
  static constexpr std::size_t kLongestWindows = 256;

  // The platform is about to show a box, the work outside it at `outside`; `led`: the
  // press under way asked for it.
  void BoxAnnounced(const LoopLevel& outside, bool led) { coming_ = Coming{outside, led}; }
  void BoxNotComing() { coming_.reset(); }
  // A box shows: the one announced, or (Qt's own boxes are not announced) one the press
  // under way led to if `mayLead`, its keys from `firstKey` on.
  void BoxShown(QWidget& box, const LoopLevel& now, bool mayLead, std::uint64_t firstKey);
  // A menu or list shows: it has what the window it serves has.
  void PopupShown(QWidget& popup, const LoopLevel& now, bool led, std::uint64_t firstKey);
  // A box a key led to hidden, once on the screen, before Qt ever made it active: the
  // keys typed for it up to `keysMet` go nowhere. One that never showed on the screen
  // leaves them to the window. Only the ranges that keys held from `oldestHeld` on fall
  // in are kept.
  void BoxHidden(const QWidget& box, std::uint64_t keysMet, std::uint64_t oldestHeld);
  void BoxHadKeyboard(const QWidget& box);
  // Qt made it active: what was typed before it had the keyboard (up to `keysMet`)
  // stays dropped; what comes after goes in.
  void BoxActivated(const QWidget& box, std::uint64_t keysMet);
  // The box is on the screen.
  void BoxExposed(const QWidget& box);
  // It never took the keyboard: the keys typed for it are dropped until it does.
  void BoxDropsKeys(const QWidget& box);
  // The key was typed for a box that went before it ever took a key.
  bool TypedForABoxGone(std::uint64_t order) const;
  bool AnyBox() const { return !boxes_.empty(); }
  const OpenBox* BoxOf(const QWidget& box) const;
  // The boxes open, the innermost last.
  const std::vector<OpenBox>& Boxes() const { return boxes_; }

  // The program made a top-level window with the X id `id`, which belongs to the
  // windows `up` (the nearest first: for a popup the window it was opened from, then
  // the window that one belongs to, and so on): told while it lives, and again as that
  // changes. The X windows a window had before stay known.
  void WindowLives(std::uint32_t id, QWidget& window, std::vector<QPointer<QWidget>> up);
  // The window the window with the X id `id` belonged to as it lived: the nearest of
  // those still on the screen. None for a window the road never heard of, or one that
  // belonged to none left.
  QWidget* OwnerOfWindow(std::uint32_t id) const;

 private:
  OpenBox* Find(const QWidget& box);
  // The box or popup shown, kept from now on.
  OpenBox& Shown(QWidget& box, const LoopLevel& outside, bool led, std::uint64_t firstKey);

  struct Coming {
    LoopLevel outside;
    bool led = false;
  };
  std::optional<Coming> coming_;
  std::vector<OpenBox> boxes_;
  // The keys typed for boxes that went before they took any, first to last.
  struct Range {
    std::uint64_t first;
    std::uint64_t last;
  };
  std::deque<Range> typedForBoxesGone_;
  struct WindowMade {
    std::uint32_t id;
    QPointer<QWidget> window;
    std::vector<QPointer<QWidget>> up;
  };
  std::deque<WindowMade> windows_;
};

}  // namespace tessel
