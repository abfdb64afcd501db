#pragma once
// The presses and releases of the main button, and the key presses, the X server sends
// a window of the program's, seen as the X connection hands them on, before the program
// or Qt acts on them: what the server delivered, told apart from what a window manager
// or the server itself lost or moved on the way. The copies the program sends itself
// back through the server (input held during work) are not counted again.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>

namespace tessel::testing {

class PressesFromTheServer : public QAbstractNativeEventFilter {
 public:
  // Counts from now on what comes for the X window `window`. The program's own stage
  // over the X connection is to be placed already (a yield places it), so that this
  // sees the server's events ahead of it.
  explicit PressesFromTheServer(std::uint32_t window);
  ~PressesFromTheServer() override;
  PressesFromTheServer(const PressesFromTheServer&) = delete;
  PressesFromTheServer& operator=(const PressesFromTheServer&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  // Where each press came, in the window, in the server's order.
  const std::vector<std::pair<int, int>>& Presses() const { return presses_; }
  int Releases() const { return releases_; }
  // All of it in the server's order, as a window's handlers name it: "down" and "up"
  // for the main button, and a key press by what its key types unshifted ("a"), or
  // "key" and its code for a key that types no character.
  const std::vector<std::string>& Delivered() const { return delivered_; }

 private:
  std::string NameOfKey(std::uint8_t code) const;

  std::uint32_t window_;
  std::uint8_t inputOpcode_ = 0;
  std::vector<std::uint16_t> masterPointers_;
  std::vector<std::pair<int, int>> presses_;
  int releases_ = 0;
  // The first keysym of each key code from the lowest the server has.
  std::uint8_t lowestKeyCode_ = 0;
  std::vector<std::uint32_t> keysyms_;
  std::vector<std::string> delivered_;
};

}  // namespace tessel::testing
