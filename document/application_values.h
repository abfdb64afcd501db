#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tessel {

class FolderItem;
class Window;

// What the documents and the file commands read of the application object. The
// application object derives from this, so these are its own fields, and makes
// itself the one the model sees with SetApplicationValues for as long as it lives.
// Until then (start-up, tests) a default set serves.
struct ApplicationValues {
  virtual ~ApplicationValues() = default;

  // Undo depth of every new document's background and of each added layer.
  std::int32_t numberOfUndos = 16;
  // Initial folder of the Save As dialog; the dialog stores each chosen folder here.
  std::shared_ptr<FolderItem> savePictureDirectory;
  // Initial folder of the Open dialog when set.
  std::shared_ptr<FolderItem> openPictureDirectory;
  // The application's folder; the Open dialog's fallback.
  std::shared_ptr<FolderItem> mainDirectory;
  // The document window, made on first call; the Open dialog is shown within it.
  std::function<std::shared_ptr<Window>()> canvasWindow;
};

// The application object's values, or the defaults while none is registered.
ApplicationValues& AppValues();
// Registers the application object (nullptr goes back to the defaults). The
// object must stay alive while it is registered.
void SetApplicationValues(ApplicationValues* values);

}  // namespace tessel
