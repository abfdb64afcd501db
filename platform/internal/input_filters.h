#pragma once
// Inside platform/ only: the filters over the whole application, each at its place in
// one fixed order.

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace tessel {

// The filters that see every event the application delivers, in the order they see
// it: the first may keep an event from those after it.
enum class AppFilter {
  // What a yield holds reaches nothing else until it is raised.
  kHeldBack,
  // Where a key's answer begins and ends; the boxes shown and hidden.
  kKeyRoad,
  // The keys held, as the events delivered tell.
  kKeysFollowed,
  // Frames brought up to date before any event that may begin work.
  kLastFrame,
  // The keyboard handed on as windows go.
  kKeyboardHandoff,
  // Menu bars readying their items for a shortcut.
  kMenuShortcuts,
  kCount
};

// The filters that see what the X connection hands on to Qt, in the order they see it.
enum class NativeFilter {
  // Ended work's held input raised before any new input; the marks counted.
  kXStreamWatch,
  // The keymap read anew as the server reports a change.
  kKeyboardChanges,
  // Each key event left to Qt or read and queued by the platform.
  kKeyRoad,
  // Other input left to Qt or held while work runs.
  kInputHeld,
  kCount
};

// A filter over the X connection, taken off its place as it is destroyed.
class PlacedNativeFilter : public QAbstractNativeEventFilter {
 public:
  PlacedNativeFilter() = default;
  ~PlacedNativeFilter() override;
  PlacedNativeFilter(const PlacedNativeFilter&) = delete;
  PlacedNativeFilter& operator=(const PlacedNativeFilter&) = delete;
};

// Puts the filter at its place, for this application object and every later one; a
// place may hold several filters (each menu bar's), asked in the order placed. The
// filter is taken off when it is destroyed, or by Unplace.
void PlaceAppFilter(AppFilter place, QObject& filter);
void UnplaceAppFilter(QObject& filter);
void PlaceNativeFilter(NativeFilter place, PlacedNativeFilter& filter);

}  // namespace tessel
