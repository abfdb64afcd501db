#include "app/app.h"

#include <new>

#include "app/canvas_window_services.h"
#include "app/new_picture_window_services.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

class App*& Instance() {
  static class App* instance = nullptr;
  return instance;
}

}  // namespace

class App* App() {
  return Instance();
}

App::App(int argc, char** argv) : Application(argc, argv) {
  // The Open dialog is shown within the document window.
  canvasWindow = [this]() -> std::shared_ptr<Window> {
    auto window = CanvasWindow();
    return window ? window->GetWindow() : nullptr;
  };
  Instance() = this;
  SetApplicationValues(this);
  KeepChangesAtTheEnd([this](const FolderItem* folder, std::string_view stamp, ChangesKept& kept) {
    KeepChangedPictures(folder, stamp, kept);
  });
}

App::~App() {
  if (Instance() == this) {
    KeepChangesAtTheEnd(nullptr);
    Instance() = nullptr;
    SetApplicationValues(nullptr);
  }
}

std::shared_ptr<Window> App::Window1() const { return windows.Window1 ? windows.Window1() : nullptr; }

std::shared_ptr<CanvasWindowServices> App::CanvasWindow() const {
  return windows.CanvasWindow ? windows.CanvasWindow() : nullptr;
}

std::shared_ptr<NewPictureWindowServices> App::NewPictureWindow() const {
  return windows.NewPictureWindow ? windows.NewPictureWindow() : nullptr;
}

std::shared_ptr<Window> App::AboutWd() const { return windows.AboutWd ? windows.AboutWd() : nullptr; }

std::shared_ptr<Window> App::Indicator() const { return windows.Indicator ? windows.Indicator() : nullptr; }

std::shared_ptr<Window> App::ChangeSizeWd() const { return windows.ChangeSizeWd ? windows.ChangeSizeWd() : nullptr; }

bool App::DrawingToLayer() const {
  auto window = CanvasWindow();
  return window && window->GetDrawingToLayer();
}

void App::DiscardUnfinishedFigure() const {
  if (auto window = CanvasWindow()) window->DiscardFigure();
}

std::shared_ptr<TesselPicture> App::CurrentPicture() const {
  if (currentPicture < 0 || currentPicture >= static_cast<std::int32_t>(thePictures.size())) return nullptr;
  return thePictures[static_cast<std::size_t>(currentPicture)];
}

void App::AppendNewPicture(const std::shared_ptr<TesselPicture>& p) {
  if (!p) return;
  // The window looks for its recording picture at the end of the open pictures.
  if (DrawingToLayer()) {
    Beep();
    return;
  }
  const std::int32_t currentBefore = currentPicture;
  const std::shared_ptr<FolderItem> folderBefore = openPictureDirectory;
  thePictures.push_back(p);
  currentPicture = static_cast<std::int32_t>(thePictures.size()) - 1;
  if (auto file = p->getpath()) {
    if (auto folder = file->Parent()) openPictureDirectory = folder;
  }
  // Our own changes are done before the window's strip handler reads them.
  auto window = CanvasWindow();
  if (!window) return;
  try {
    window->NewPicture(p);
  } catch (const std::bad_alloc&) {
    // A picture the window could not take in leaves the open pictures with its
    // thumbnail, if made (the last one), and the window shows the current one again.
    if (!thePictures.empty() && thePictures.back() == p) thePictures.pop_back();
    currentPicture = currentBefore;
    openPictureDirectory = folderBefore;
    if (thePictureIcons && thePictureIcons->getnumber() > static_cast<std::int32_t>(thePictures.size()))
      thePictureIcons->remove(thePictureIcons->getnumber() - 1);
    if (thePictureIcons) thePictureIcons->setcurrent(currentPicture);
    if (auto strip = window->PictureControl()) strip->ResetStrip();
    window->CloseCurrentPicture();
    throw;
  }
}

void App::GetNewPictureValues() {
  auto dialog = NewPictureWindow();
  if (!dialog) return;
  lastPictureWidth = dialog->chosenWidth();
  lastPictureHeight = dialog->chosenHeight();
  lastPictureResolution = dialog->chosenResolution();
}

void App::SetLastPictureOk(bool b) { lastPictureOk = b; }

void App::CreateNewPicture() {
  if (DrawingToLayer()) {
    Beep();
    return;
  }
  auto dialog = NewPictureWindow();
  if (!dialog) return;
  // The dialog's close box answers neither OK nor Cancel; it makes no picture.
  lastPictureOk = false;
  auto window = CanvasWindow();
  dialog->ShowModalWithin(window ? window->GetWindow() : nullptr);
  if (!lastPictureOk) return;
  // A picture that cannot be made has been reported; nothing is added.
  AppendNewPicture(Files::NewTesselPicture(lastPictureWidth, lastPictureHeight, lastPictureResolution, "Untitled"));
}

void App::CloseCurrentPicture() {
  if (thePictures.empty()) return;
  if (DrawingToLayer()) {
    Beep();
    return;
  }
  if (!CurrentPicture()) return;
  thePictures.erase(thePictures.begin() + currentPicture);
  auto window = CanvasWindow();
  // The strip's handler indexes the shortened list and may pick the current picture.
  if (window) {
    if (auto strip = window->PictureControl()) strip->RemoveCurrentFromList();
  }
  const auto last = static_cast<std::int32_t>(thePictures.size()) - 1;
  if (last < currentPicture) currentPicture = last;
  if (window) window->CloseCurrentPicture();
}

}  // namespace tessel
