#include "platform/internal/open_boxes.h"

#include <algorithm>
#include <utility>

#include <QWidget>

namespace tessel {

OpenBox* OpenBoxes::Find(const QWidget& box) {
  const auto found = std::ranges::find_if(boxes_, [&](const OpenBox& b) { return b.widget == &box; });
  return found != boxes_.end() ? &*found : nullptr;
}

const OpenBox* OpenBoxes::BoxOf(const QWidget& box) const { return const_cast<OpenBoxes*>(this)->Find(box); }

OpenBox& OpenBoxes::Shown(QWidget& box, const LoopLevel& outside, bool led, std::uint64_t firstKey) {
  OpenBox* shown = Find(box);
  if (shown == nullptr) {
    shown = &boxes_.emplace_back();
    shown->widget = &box;
  }
  shown->outside = outside;
  shown->led = led;
  shown->firstKey = firstKey;
  return *shown;
}

void OpenBoxes::BoxShown(QWidget& box, const LoopLevel& now, bool mayLead, std::uint64_t firstKey) {
  // Qt's own boxes are not announced: one a press under way shows is its answer.
  const Coming coming = coming_.value_or(Coming{now, mayLead});
  coming_.reset();
  Shown(box, coming.outside, coming.led, firstKey);
}

void OpenBoxes::PopupShown(QWidget& popup, const LoopLevel& now, bool led, std::uint64_t firstKey) {
  OpenBox& shown = Shown(popup, now, led, firstKey);
  // It has what the window it serves has.
  shown.hadKeyboard = shown.activated = true;
}

void OpenBoxes::BoxHidden(const QWidget& box, std::uint64_t keysMet, std::uint64_t oldestHeld) {
  if (const OpenBox* gone = Find(box);
      gone != nullptr && gone->led && !gone->activated && gone->exposedSince && keysMet >= gone->firstKey)
    typedForBoxesGone_.push_back({gone->firstKey, keysMet});
  std::erase_if(boxes_, [&](const OpenBox& b) { return b.widget == nullptr || b.widget == &box; });
  // Only the ranges that keys still held fall in are kept.
  while (!typedForBoxesGone_.empty() && typedForBoxesGone_.front().last < oldestHeld) typedForBoxesGone_.pop_front();
}

bool OpenBoxes::TypedForABoxGone(std::uint64_t order) const {
  return std::ranges::any_of(typedForBoxesGone_, [&](const Range& r) { return r.first <= order && order <= r.last; });
}

void OpenBoxes::BoxExposed(const QWidget& box) {
  if (OpenBox* open = Find(box); open != nullptr && !open->exposedSince) open->exposedSince = RoadClock::now();
}

void OpenBoxes::BoxDropsKeys(const QWidget& box) {
  if (OpenBox* open = Find(box); open != nullptr && !open->activated) open->dropsUpTo = UINT64_MAX;
}

void OpenBoxes::BoxHadKeyboard(const QWidget& box) {
  if (OpenBox* open = Find(box)) open->hadKeyboard = true;
}

void OpenBoxes::BoxActivated(const QWidget& box, std::uint64_t keysMet) {
  OpenBox* open = Find(box);
  if (open == nullptr) return;
  open->activated = true;
  // What was typed before it had the keyboard stays dropped; what comes after goes in.
  if (open->dropsUpTo == UINT64_MAX) open->dropsUpTo = keysMet;
}

void OpenBoxes::WindowLives(std::uint32_t id, QWidget& window, std::vector<QPointer<QWidget>> up) {
  // A window's earlier X windows stay known: Qt makes a popup's X window anew each time
  // it hides, and keys typed for the one it had (while it held the keyboard) may still
  // be unread.
  std::erase_if(windows_, [&](const WindowMade& w) { return w.id == id; });
  // Bounded: the X windows gone longest ago are forgotten first; no key typed for one is
  // still unread by then.
  if (windows_.size() >= kLongestWindows) {
    const auto gone = std::ranges::find_if(windows_, [](const WindowMade& w) {
      const WId now = w.window != nullptr ? w.window->internalWinId() : 0;
      return w.window == nullptr || (now != 0 && std::uint32_t(now) != w.id);
    });
    windows_.erase(gone != windows_.end() ? gone : windows_.begin());
  }
  windows_.push_back({id, &window, std::move(up)});
}

QWidget* OpenBoxes::OwnerOfWindow(std::uint32_t id) const {
  const auto made = std::ranges::find_if(windows_, [&](const WindowMade& w) { return w.id == id; });
  if (made == windows_.end()) return nullptr;
  const auto shown = std::ranges::find_if(made->up, [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
  return shown != made->up.end() ? shown->data() : nullptr;
}

}  // namespace tessel
