#pragma once

#include <functional>
#include <memory>

namespace tessel {

class CanvasWindowServices;
class NewPictureWindowServices;
class Window;

// The windows that the application object opens, each through the accessor of its
// single instance (which builds the window on first call, and again after it has
// closed). Start-up fills them in; an accessor left empty is a window that is not
// there, and the steps that need it are skipped.
struct AppWindowAccessors {
  // The splash window.
  std::function<std::shared_ptr<Window>()> Window1;
  // The document window; building it raises its open event.
  std::function<std::shared_ptr<CanvasWindowServices>()> CanvasWindow;
  // The new-picture dialog.
  std::function<std::shared_ptr<NewPictureWindowServices>()> NewPictureWindow;
  // The About window, the floating "Points" window and the change-size sheet.
  std::function<std::shared_ptr<Window>()> AboutWd;
  std::function<std::shared_ptr<Window>()> Indicator;
  std::function<std::shared_ptr<Window>()> ChangeSizeWd;
};

}  // namespace tessel
