#pragma once

#include <memory>
#include <string>

namespace tessel {

class mMaterialControl;
class Picture;
class TesselPicture;
class Window;

// What the application object asks of the document window. The window implements
// it; the application object knows the window by nothing else, so it stays below
// the window in the build.
class CanvasWindowServices {
 public:
  virtual ~CanvasWindowServices() = default;

  // The window itself: shown at the end of start-up, and the parent of the dialogs
  // shown within it.
  virtual std::shared_ptr<Window> GetWindow() = 0;

  // Opening and showing pictures.
  //
  // Shows p, appends its thumbnail to the picture strip (so to the application's
  // picture icons, at p's index) and selects the thumbnail at the application's
  // current picture, which raises the strip's ItemClicked.
  virtual void NewPicture(const std::shared_ptr<TesselPicture>& p) = 0;
  // After the application removed its current picture: shows the picture now at the
  // application's current index, or, when that is -1, shows none and empties the
  // view and the layer strip.
  virtual void CloseCurrentPicture() = 0;
  // Erases the shown picture for good (background, layers, undo, modified mark) and
  // shows it again with fresh thumbnails.
  virtual void ClearCurrentPicture() = 0;

  // The shown picture.
  virtual bool GetModified() = 0;
  virtual void SetModified(bool b) = 0;
  // "Tessel 6 - " and the shown picture's name.
  virtual void SetWindowTitle() = 0;
  // The shown picture flattened; empty when there is none.
  virtual std::shared_ptr<Picture> GetPicture() = 0;
  // Drops a figure the curve tool has under way and wipes its preview from the
  // picture, so what is saved, exported, copied or printed next holds none of it.
  virtual void DiscardFigure() = 0;

  // Tool and material state.
  //
  // "pen", "brush", "smear", "scissors" or "marker".
  virtual std::string GetTool() = 0;
  // "file", "gradient" or "flat".
  virtual std::string GetColorType() = 0;
  virtual std::string GetTransparencyType() = 0;
  // True while a mask layer is being recorded: the window's drawing picture is then
  // the last of the application's open pictures, and none may be added or closed.
  virtual bool GetDrawingToLayer() = 0;
  // Ends a running mask recording, adding what it recorded to its picture.
  virtual void EndMaskRecording() = 0;
  // Switch the colour or transparency source to kind ("file", "gradient", "flat").
  virtual void ColorTypeClicked(const std::string& kind) = 0;
  virtual void TransparencyTypeClicked(const std::string& kind) = 0;

  // The palette strips, by control name.
  virtual std::shared_ptr<mMaterialControl> PictureControl() = 0;
  virtual std::shared_ptr<mMaterialControl> ColorControl() = 0;
  virtual std::shared_ptr<mMaterialControl> ShapeControl() = 0;
  virtual std::shared_ptr<mMaterialControl> TextureControl() = 0;
  virtual std::shared_ptr<mMaterialControl> TransparencyControl() = 0;
  virtual std::shared_ptr<mMaterialControl> BrushControl() = 0;
};

}  // namespace tessel
