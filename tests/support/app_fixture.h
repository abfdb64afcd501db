#pragma once
// The application object with stand-ins for the windows it opens: a document window
// that records what it is asked and switches pictures through a real picture strip
// as the window does, and a new-picture dialog that answers from a script.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "app/new_picture_window_services.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/pictures/picture.h"
#include "platform/windows/window.h"

namespace tessel::testing {

// A palette strip that counts how often it was rebuilt from its list.
class CountingStrip : public mMaterialControl {
 public:
  CountingStrip(Window& window, int& resets) : mMaterialControl(window), resets_(resets) {}
  void ResetStrip() override {
    ++resets_;
    mMaterialControl::ResetStrip();
  }

 private:
  int& resets_;
};

class FakeCanvasWindow : public CanvasWindowServices {
 public:
  FakeCanvasWindow() {
    for (auto* strip : {&picture_, &color_, &shape_, &texture_, &transparency_, &brush_}) {
      *strip = std::make_shared<CountingStrip>(*window_, resets);
      (*strip)->SetBounds(0, 0, 200, 40);
    }
    window_->OpenWindow();
    const std::vector<std::pair<std::shared_ptr<mMaterialControl>, std::string>> named = {
        {color_, "Color"},
        {shape_, "Shape"},
        {texture_, "Texture"},
        {transparency_, "Transparency"},
        {brush_, "Brush"}};
    for (const auto& [strip, name] : named) {
      strip->ItemClicked = [this, name = name](const Variant&, std::int32_t index) {
        log.push_back(name + " ItemClicked " + std::to_string(index));
      };
    }
    picture_->ItemClicked = [this](const Variant&, std::int32_t index) {
      log.push_back("ItemClicked " + std::to_string(index));
      SelectPicture(index);
    };
  }

  // What the window was asked, in order.
  std::vector<std::string> log;
  // How often a strip was rebuilt from its list (ResetStrip).
  int resets = 0;
  // How often the window was asked to drop an unfinished curve figure.
  int discards = 0;
  std::string tool = "brush";
  std::string colorType = "flat";
  std::string transparencyType = "flat";
  // The picture the window shows.
  std::shared_ptr<TesselPicture> shown;
  bool drawingToLayer = false;

  // What the window's open event does with the application's state: the picture
  // strip shows the picture icons, and the last open picture is shown with its
  // thumbnail.
  void OpenEvent() {
    auto& app = *App();
    picture_->SetList(app.thePictureIcons);
    if (app.thePictures.empty()) return;
    SetPicture(app.thePictures.back());
    picture_->AppendToList(Variant(Thumbnail(*app.thePictures.back())));
  }

  // A thumbnail as wide as its picture, so tests can tell whose it is.
  static std::shared_ptr<Picture> Thumbnail(TesselPicture& p) { return Picture::New(p.getwidth(), 2); }

  std::shared_ptr<Window> GetWindow() override { return window_; }
  void NewPicture(const std::shared_ptr<TesselPicture>& p) override {
    log.push_back("NewPicture " + p->getname());
    SetPicture(p);
    picture_->AppendToList(Variant(Thumbnail(*p)));
    picture_->SetCurrent(App()->currentPicture);
  }
  void CloseCurrentPicture() override {
    log.push_back("CloseCurrentPicture");
    auto& app = *App();
    if (app.currentPicture < 0)
      shown = nullptr;
    else
      SetPicture(app.thePictures.at(static_cast<std::size_t>(app.currentPicture)));
  }
  void ClearCurrentPicture() override {
    log.push_back("ClearCurrentPicture");
    if (shown) shown->setmodified(false);
  }
  void DiscardFigure() override { ++discards; }
  bool GetModified() override { return shown && shown->getmodified(); }
  void SetModified(bool b) override {
    if (shown) shown->setmodified(b);
  }
  void SetWindowTitle() override { log.push_back("SetWindowTitle"); }
  std::shared_ptr<Picture> GetPicture() override { return shown ? shown->GetPicture() : nullptr; }
  std::string GetTool() override { return tool; }
  std::string GetColorType() override { return colorType; }
  std::string GetTransparencyType() override { return transparencyType; }
  bool GetDrawingToLayer() override { return drawingToLayer; }
  void EndMaskRecording() override {
    if (drawingToLayer) log.push_back("EndMaskRecording");
    drawingToLayer = false;
  }
  // As the window: the source becomes kind; for "file" the strip shows the file
  // list and selects its current item again, or the window says the list is empty
  // and keeps the previous source.
  void ColorTypeClicked(const std::string& kind) override {
    log.push_back("ColorTypeClicked " + kind);
    if (kind == "file" &&
        !ShowFileList(color_, App()->fileColors, "File Colors List is empty. Load a folder of pictures first."))
      return;
    colorType = kind;
  }
  void TransparencyTypeClicked(const std::string& kind) override {
    log.push_back("TransparencyTypeClicked " + kind);
    if (kind == "file" && !ShowFileList(transparency_, App()->fileTransparencies,
                                        "File Transparencies List is empty. Load a folder of pictures first."))
      return;
    transparencyType = kind;
  }
  std::shared_ptr<mMaterialControl> PictureControl() override { return picture_; }
  std::shared_ptr<mMaterialControl> ColorControl() override { return color_; }
  std::shared_ptr<mMaterialControl> ShapeControl() override { return shape_; }
  std::shared_ptr<mMaterialControl> TextureControl() override { return texture_; }
  std::shared_ptr<mMaterialControl> TransparencyControl() override { return transparency_; }
  std::shared_ptr<mMaterialControl> BrushControl() override { return brush_; }

 private:
  // False, after the message, for an empty list: the previous source stays.
  bool ShowFileList(const std::shared_ptr<mMaterialControl>& strip, const std::shared_ptr<mMaterialList>& list,
                    const char* emptyMessage) {
    if (!list || list->getnumber() == 0) {
      MsgBox(emptyMessage);
      return false;
    }
    strip->SetList(list);
    strip->SetCurrent(list->getcurrent());
    return true;
  }
  // As the window: the shown picture's size and resolution become the new-picture
  // values.
  void SetPicture(const std::shared_ptr<TesselPicture>& p) {
    shown = p;
    auto& app = *App();
    app.lastPictureWidth = p->getwidth();
    app.lastPictureHeight = p->getheight();
    app.lastPictureResolution = p->getresolution();
  }
  // As the window: only while two or more pictures are open.
  void SelectPicture(std::int32_t index) {
    auto& app = *App();
    if (app.thePictures.size() < 2) return;
    app.currentPicture = index;
    SetPicture(app.thePictures.at(static_cast<std::size_t>(index)));
  }

  std::shared_ptr<Window> window_ = std::make_shared<Window>();
  std::shared_ptr<mMaterialControl> picture_, color_, shape_, texture_, transparency_, brush_;
};

// A document window that runs short of memory taking in the next new picture: before
// it does anything, or once it shows the picture with its thumbnail.
class WindowShortOfMemory : public FakeCanvasWindow {
 public:
  enum class Refuse { No, First, Last };
  void NewPicture(const std::shared_ptr<TesselPicture>& p) override {
    const Refuse now = std::exchange(refuse, Refuse::No);
    if (now == Refuse::First) throw std::bad_alloc();
    FakeCanvasWindow::NewPicture(p);
    if (now == Refuse::Last) throw std::bad_alloc();
  }
  Refuse refuse = Refuse::No;
};

// The new-picture dialog: on showing, notes what it proposes and its parent, then
// presses the scripted button.
class FakeNewPictureWindow : public NewPictureWindowServices {
 public:
  enum class Button { OK, Cancel, CloseBox };
  struct Showing {
    std::int32_t width, height, resolution;
    std::shared_ptr<Window> parent;
  };

  Button press = Button::Cancel;
  std::int32_t width = 0, height = 0, resolution = 0;
  std::vector<Showing> shown;

  void AnswerOK(std::int32_t w, std::int32_t h, std::int32_t r) {
    press = Button::OK;
    width = w;
    height = h;
    resolution = r;
  }

  void ShowModalWithin(const std::shared_ptr<Window>& parent) override {
    auto& app = *App();
    shown.push_back({app.lastPictureWidth, app.lastPictureHeight, app.lastPictureResolution, parent});
    if (press == Button::OK) {
      app.GetNewPictureValues();
      app.SetLastPictureOk(true);
    } else if (press == Button::Cancel) {
      app.SetLastPictureOk(false);
    }
  }
  std::int32_t chosenWidth() const override { return width; }
  std::int32_t chosenHeight() const override { return height; }
  std::int32_t chosenResolution() const override { return resolution; }
};

// An application object whose windows are the stand-ins, with scripted answers for
// every modal call. The document window's open event runs when its accessor is
// first called, as building the window raises it.
class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    app->windows.Window1 = [this] { return splash; };
    app->windows.CanvasWindow = [this] {
      if (!windowOpened) {
        windowOpened = true;
        picturesWhenWindowBuilt = app->thePictures.size();
        window->OpenEvent();
      }
      return window;
    };
    app->windows.NewPictureWindow = [this] { return dialog; };
  }

  // The state the open event leaves for the open-pictures operations, without the
  // folders and palettes: no picture open and the window attached.
  void StartWithNoPicture() {
    app->thePictureIcons = std::make_shared<mMaterialList>();
    app->currentPicture = -1;
    app->CanvasWindow();
  }

  // A small picture of its own width, named name.
  static std::shared_ptr<TesselPicture> Small(const std::string& name, std::int32_t width = 8) {
    return std::make_shared<TesselPicture>(width, 6, 72, name);
  }

  // The names of the open pictures, in order.
  std::vector<std::string> OpenNames() const {
    std::vector<std::string> names;
    for (const auto& p : app->thePictures) names.push_back(p->getname());
    return names;
  }

  // Thumbnail i belongs to picture i, and the strip's current one is the current
  // picture's.
  void ExpectThumbnailsInStep() const {
    ASSERT_EQ(app->thePictureIcons->getnumber(), static_cast<std::int32_t>(app->thePictures.size()));
    for (std::int32_t i = 0; i < app->thePictureIcons->getnumber(); ++i)
      EXPECT_EQ(app->thePictureIcons->getnobject(i).As<Picture>()->Width(),
                app->thePictures[static_cast<std::size_t>(i)]->getwidth())
          << i;
    if (app->currentPicture >= 0) {
      EXPECT_EQ(app->thePictureIcons->getcurrent(), app->currentPicture);
    }
  }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
  std::shared_ptr<Window> splash = std::make_shared<Window>();
  std::shared_ptr<FakeCanvasWindow> window = std::make_shared<FakeCanvasWindow>();
  std::shared_ptr<FakeNewPictureWindow> dialog = std::make_shared<FakeNewPictureWindow>();
  bool windowOpened = false;
  std::size_t picturesWhenWindowBuilt = 0;
};

}  // namespace tessel::testing
