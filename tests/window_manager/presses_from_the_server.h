#pragma once
// The presses and releases of the main button the X server sends a window of the
// program's, counted as the X connection hands them on, before the program or Qt acts
// on them: what the server delivered, told apart from what a window manager or the
// server itself lost or moved on the way. The copies the program sends itself back
// through the server (input held during work) are not counted again.

#include <cstdint>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>

namespace tessel::testing {

class PressesFromTheServer : public QAbstractNativeEventFilter {
 public:
  // Counts from now on what comes for the X window `window`.
  explicit PressesFromTheServer(std::uint32_t window);
  ~PressesFromTheServer() override;
  PressesFromTheServer(const PressesFromTheServer&) = delete;
  PressesFromTheServer& operator=(const PressesFromTheServer&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  // Where each press came, in the window, in the server's order.
  const std::vector<std::pair<int, int>>& Presses() const { return presses_; }
  int Releases() const { return releases_; }

 private:
  std::uint32_t window_;
  std::uint8_t inputOpcode_ = 0;
  std::vector<std::uint16_t> masterPointers_;
  std::vector<std::pair<int, int>> presses_;
  int releases_ = 0;
};

}  // namespace tessel::testing
