#pragma once

#include <cstdint>
#include <memory>

namespace tessel {

class Window;

// What the application object asks of the new-picture dialog. The dialog proposes
// the application's last picture values; its OK button stores the confirmed ones
// through App::GetNewPictureValues and calls App::SetLastPictureOk(true), its
// Cancel button SetLastPictureOk(false).
class NewPictureWindowServices {
 public:
  virtual ~NewPictureWindowServices() = default;

  // Shows the dialog modally within parent (on its own when empty) and returns once
  // it has closed.
  virtual void ShowModalWithin(const std::shared_ptr<Window>& parent) = 0;
  // The values confirmed with OK.
  virtual std::int32_t chosenWidth() const = 0;
  virtual std::int32_t chosenHeight() const = 0;
  virtual std::int32_t chosenResolution() const = 0;
};

}  // namespace tessel
