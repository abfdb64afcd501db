#include <memory>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/windows/screen.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// The window's open event: the brushes and tool settings first, then, when the
// application object stands behind it, the materials and the last open picture.

namespace tessel {

namespace {

constexpr std::int32_t kStartColorIndex = 10;
constexpr std::int32_t kStartMarkerSize = 100;

// The current item of a list, or nothing for a missing or empty one.
Variant CurrentOf(const std::shared_ptr<mMaterialList>& list) {
  if (!list || list->getnumber() <= 0) return {};
  return list->getobject();
}

}  // namespace

void CanvasWindow::Event_Open() {
  SetObjects();
  SetProperties();

  // Without the application object (a window built on its own) there are neither
  // materials nor pictures to show: the window keeps its design.
  class App* app = App();
  if (!app) return;

  // The whole window, its frame and menu bar included, fills the screen's available
  // area (on the original desktop: top 44 and the available height less 22, with
  // the menu bar outside the window).
  const PixelRect area = MainScreenAvailableArea();
  if (area.width > 0 && area.height > 0) PlaceFrame(area.left, area.top, area.width, area.height);

  OpenMaterials();
  // Built before the application read its materials (a document handed over at
  // start-up): the strips still need lists of their own to fill.
  if (!app->thePictureIcons) app->thePictureIcons = std::make_shared<mMaterialList>();
  if (!app->brushes) app->brushes = std::make_shared<mMaterialList>();
  PictureControl->SetList(app->thePictureIcons);
  if (!app->thePictures.empty()) {
    SetPicture(app->thePictures.back());
    MakePictureIcon();
    LayerIcons = thePicture->layericons;
    LayerControl->SetList(LayerIcons);
  }
  BrushControl->SetList(app->brushes);

  // Without an eleventh file colour, or without a grey, the brushes start black.
  const Variant black(Color(0, 0, 0));
  Variant startColor = black;
  if (app->fileColors && app->fileColors->getnumber() > kStartColorIndex)
    startColor = app->fileColors->getnobject(kStartColorIndex);
  ColorChanged(startColor);
  if (app->shapes && app->shapes->getnumber() > 0) ShapeChanged(CurrentOf(app->shapes));
  if (app->textures && app->textures->getnumber() > 0) TextureChanged(CurrentOf(app->textures));
  const Variant startTransparency = CurrentOf(app->flatTransparencies);
  TransparencyChanged(startTransparency.IsNil() ? black : startTransparency);

  randomRotation = false;
  rndRotationStart = 0;
  rndRotationEnd = 359;
  randomSize = false;
  randomShape = false;
  randomPosition = false;
  randomColors = false;
  mustShowTwoColors = false;

  theSelectionBrush->ChangeTexture(Variant(Color(0, 0, 0)));
  theSelectionBrush->ChangeTransparency(Variant(Color(0, 0, 0)));
  MarkerTool->Init(thePicture, kStartMarkerSize, Color(0, 0, 0), Color(0, 0, 0));

  if (auto splash = app->Window1()) splash->Hide();
}

void CanvasWindow::SetObjects() {
  theBrush = std::make_shared<mBrush>();
  theBigShape = std::make_shared<mBrush>();
  theSelectionBrush = std::make_shared<mBrush>();
  // The shape engines share the big shape's brush, the stroke engines the brush.
  ForEachEngine<kShapeEngines>([this](auto& e) { e.Init(theBigShape); });
  ForEachEngine<kStrokeEngines>([this](auto& e) { e.Init(theBrush); });
}

void CanvasWindow::SetProperties() {
  currentTool = FreeTool;
  drawtooltype = ToolKeywords::kFree;
  mainTool = ToolKeywords::kPen;
  borderSize = 1;
  FillOutlineClicked(ToolKeywords::kFill);
  colorType = ToolKeywords::kFile;
  transparencyType = ToolKeywords::kFlat;
  curveType = ToolKeywords::kTwoPoint;
  drawingToLayer = false;
  currentLayer = 0;
  shapeSize = 1.0;
  shapeRotation = 0;
  shapeFlippedHorizontal = false;
  shapeFlippedVertical = false;
  closedShape = true;
  magnification = 1.0;
  if (class App* app = App()) shapesOrigin = app->shapes;
  markerSize = kStartMarkerSize;
  shapeType = ToolKeywords::kVector;
}

void CanvasWindow::Event_Activate() { ClearFocus(); }

}  // namespace tessel
