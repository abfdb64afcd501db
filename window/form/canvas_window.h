#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brushes/m_brush.h"
#include "graphics/m_point.h"
#include "graphics/m_rect.h"
#include "platform/pictures/color.h"
#include "platform/runtime/variant.h"
#include "window/form/canvas_window_base.h"
#include "window/form/form_controls.h"

namespace tessel {

class App;
class BevelButton;
class Canvas;
class CheckBox;
class FigureShape;
class Graphics;
class GroupBox;
class iDrawingTool;
class mBrushPaintEngine;
class mCurveDrawEngine;
class mFreeDrawEngine;
class mMarkerPaintingEngine;
class mMaterialControl;
class mMaterialList;
class mOvalDrawEngine;
class mRectDrawEngine;
class mRenderer;
class mRoundRectDrawEngine;
class mShape;
class mSlider2;
class mSmearPaintEngine;
class mUserInterfaceIcon;
class Rectangle;
class Separator;
class StaticText;
class TesselPicture;
class TextField;
namespace form {
class RaisingScope;
}

// The document window: the picture view, the strips of open pictures, layers, stored
// selections and materials, and the tool panel on the right. Its controls are built
// from the form table (canvas_window_form_table.cpp) by one small engine
// (canvas_window_construction.cpp); what the window does with them is its behaviour
// (window/behaviour/).
//
// Reached through the accessor CanvasWindow(), which builds the one window on first
// use and again after it has closed.
class CanvasWindow : public CanvasWindowBase {
 public:
  CanvasWindow();
  ~CanvasWindow() override;

  // The engine families: stroke (brush, smear), shape (curve, free, oval, rect,
  // roundrect) and marker.
  enum EngineFamily : unsigned { kStrokeEngines = 1, kShapeEngines = 2, kMarkerEngine = 4 };

  // Construction, in this order: the window's own values, the controls in six stages,
  // the menu handlers. Open follows when the window is opened.
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();
  void _CreateControls5();

  // Every control by name, and the elements of arrays by name and index.
  const FormControls& Controls() const { return controls_; }

  // Inside a control-event handler: the control that raised the event, and its index
  // in its array (kNoIndex for a control in no array). Null and kNoIndex elsewhere.
  Control* RaisingControl() const { return raising_; }
  std::int32_t RaisingIndex() const;

  // --- Controls, named as the form names them ---------------------------------------

  // Tool panel background and the brush settings group.
  std::shared_ptr<Rectangle> Rectangle5;
  std::shared_ptr<GroupBox> BrushToolsGroup;
  std::shared_ptr<StaticText> StaticText19;
  std::vector<std::shared_ptr<BevelButton>> shapesizebtn;
  std::shared_ptr<StaticText> StaticText20;
  std::vector<std::shared_ptr<BevelButton>> shaperotationbtn;
  std::shared_ptr<StaticText> StaticText23;
  std::shared_ptr<mSlider2> Slider_ShapeRotation;
  std::shared_ptr<StaticText> rotationtext;
  std::shared_ptr<mSlider2> Slider_ShapeSize;
  std::shared_ptr<StaticText> sizetext;
  std::shared_ptr<mSlider2> Slider_Step;
  std::shared_ptr<StaticText> steptext;
  std::shared_ptr<BevelButton> fliphorizontalbtn;
  std::shared_ptr<BevelButton> flipverticalbtn;
  std::shared_ptr<StaticText> StaticText24;
  std::shared_ptr<CheckBox> CheckBox1;
  std::vector<std::shared_ptr<TextField>> RndRotation;
  std::shared_ptr<CheckBox> CheckBox2;
  std::vector<std::shared_ptr<TextField>> RndSize;
  std::shared_ptr<StaticText> StaticText21;
  std::shared_ptr<StaticText> StaticText25;
  std::shared_ptr<CheckBox> CheckBox3;
  std::shared_ptr<TextField> RndPosition;
  std::shared_ptr<StaticText> StaticText22;
  std::shared_ptr<CheckBox> CheckBox4;
  std::vector<std::shared_ptr<TextField>> RndColor;
  std::shared_ptr<CheckBox> CheckBox5;
  std::vector<std::shared_ptr<TextField>> RndShape;

  // Captions, magnification and line-size buttons, current-material boxes.
  std::shared_ptr<StaticText> StaticText13;
  std::shared_ptr<StaticText> StaticText1;
  std::shared_ptr<StaticText> StaticText14;
  std::shared_ptr<StaticText> StaticText15;
  std::shared_ptr<StaticText> StaticText16;
  std::vector<std::shared_ptr<BevelButton>> MagBtn;
  std::shared_ptr<StaticText> StaticText18;
  std::shared_ptr<Canvas> CurrentColorBox;
  std::shared_ptr<Canvas> CurrentShapeBox;
  std::shared_ptr<Canvas> CurrentTextureBox;
  std::shared_ptr<Canvas> CurrentTransparencyBox;
  std::vector<std::shared_ptr<BevelButton>> linesizeBtn;
  std::shared_ptr<StaticText> StaticText2;
  std::shared_ptr<Rectangle> LineColorChooser;
  std::shared_ptr<BevelButton> RepeatLastBtn;
  std::vector<std::shared_ptr<Rectangle>> TwoColorSelector;

  // Tool, material-source and shape-type buttons.
  std::vector<std::shared_ptr<mUserInterfaceIcon>> maintoolbtn;
  std::shared_ptr<BevelButton> maskbtn;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> colortypebtn;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> transparencytypebtn;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> outlinefillbtn;
  std::shared_ptr<Canvas> openclosedbtn;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> drawtypebtn;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> linetypebtn;

  // Canvas area, material strips, bottom panes and the parked controls.
  std::shared_ptr<Rectangle> rendererpane;
  std::shared_ptr<Rectangle> Rectangle2;
  std::shared_ptr<mMaterialControl> TextureControl;
  std::shared_ptr<mMaterialControl> ShapeControl;
  std::shared_ptr<mMaterialControl> ColorControl;

  // The tool engines.
  std::shared_ptr<mCurveDrawEngine> NewCurveTool;
  std::shared_ptr<mBrushPaintEngine> BrushTool;
  std::shared_ptr<mOvalDrawEngine> OvalTool;
  std::shared_ptr<mSmearPaintEngine> SmearTool;
  std::shared_ptr<mRoundRectDrawEngine> RoundRectTool;
  std::shared_ptr<mRectDrawEngine> RectTool;
  std::shared_ptr<mFreeDrawEngine> FreeTool;

  std::shared_ptr<mRenderer> renderer;
  std::shared_ptr<BevelButton> RepeatStrokeBtn;
  std::shared_ptr<mMaterialControl> TransparencyControl;
  std::shared_ptr<StaticText> ColorNumber;
  std::shared_ptr<StaticText> ShapeNumber;
  std::shared_ptr<StaticText> TextureNumber;
  std::shared_ptr<StaticText> TransparencyNumber;
  std::shared_ptr<Separator> leftseparator;
  std::shared_ptr<Rectangle> leftpane;
  std::shared_ptr<mMaterialControl> PictureControl;
  std::shared_ptr<StaticText> PictureNumber;
  std::shared_ptr<Separator> Separator2;
  std::shared_ptr<Separator> Separator3;
  std::shared_ptr<Rectangle> centerpane;
  std::shared_ptr<mMaterialControl> LayerControl;
  std::shared_ptr<StaticText> LayerNumber;
  std::shared_ptr<Separator> centerseparator;
  std::shared_ptr<Separator> Separator7;
  std::shared_ptr<Separator> medseparator;
  std::shared_ptr<Separator> medseparator1;
  std::shared_ptr<Rectangle> rightpane;
  std::shared_ptr<mMaterialControl> BrushControl;
  std::shared_ptr<StaticText> brushNumber;
  std::shared_ptr<Separator> rightseparator;
  std::shared_ptr<Separator> Separator6;
  std::shared_ptr<Separator> medseparator2;
  std::shared_ptr<mMarkerPaintingEngine> MarkerTool;
  std::shared_ptr<GroupBox> MarkerBox;
  std::shared_ptr<mSlider2> markersizeslider;
  std::shared_ptr<StaticText> markersizetext;
  std::shared_ptr<StaticText> markersizetext1;
  std::vector<std::shared_ptr<mUserInterfaceIcon>> shapetypebtn;

  // --- Control-event handlers (bound by the form; bodies are the behaviour) --------
  // Virtual, so a test can stand in for the behaviour and watch what arrives.

  virtual void shapesizebtn_Action();
  virtual void shaperotationbtn_Action();
  virtual void Slider_ShapeRotation_Dragging(std::int32_t value);
  virtual void Slider_ShapeRotation_ValueChanged(std::int32_t value);
  virtual void Slider_ShapeSize_Dragging(std::int32_t value);
  virtual void Slider_ShapeSize_ValueChanged(std::int32_t value);
  virtual void Slider_Step_Dragging(std::int32_t value);
  virtual void Slider_Step_ValueChanged(std::int32_t value);
  virtual void fliphorizontalbtn_Action();
  virtual void flipverticalbtn_Action();
  virtual void CheckBox1_Action();
  virtual void RndRotation_TextChange();
  virtual void CheckBox2_Action();
  virtual void RndSize_TextChange();
  virtual void CheckBox3_Action();
  virtual bool RndPosition_KeyDown(const std::string& key);
  virtual void CheckBox4_Action();
  virtual bool RndColor_KeyDown(const std::string& key);
  virtual void CheckBox5_Action();
  virtual bool RndShape_KeyDown(const std::string& key);
  virtual void MagBtn_Action();
  virtual void CurrentColorBox_Paint(Graphics& g);
  virtual bool CurrentColorBox_MouseDown(std::int32_t x, std::int32_t y);
  virtual void CurrentColorBox_MouseUp(std::int32_t x, std::int32_t y);
  virtual void CurrentShapeBox_Paint(Graphics& g);
  virtual void CurrentTextureBox_Paint(Graphics& g);
  virtual bool CurrentTextureBox_MouseDown(std::int32_t x, std::int32_t y);
  virtual void CurrentTextureBox_MouseUp(std::int32_t x, std::int32_t y);
  virtual void CurrentTransparencyBox_Paint(Graphics& g);
  virtual void CurrentTransparencyBox_MouseUp(std::int32_t x, std::int32_t y);
  virtual bool CurrentTransparencyBox_MouseDown(std::int32_t x, std::int32_t y);
  virtual void linesizeBtn_Action();
  virtual void LineColorChooser_MouseUp(std::int32_t x, std::int32_t y);
  virtual bool LineColorChooser_MouseDown(std::int32_t x, std::int32_t y);
  virtual void RepeatLastBtn_Action();
  virtual void TwoColorSelector_MouseUp(std::int32_t x, std::int32_t y);
  virtual bool TwoColorSelector_MouseDown(std::int32_t x, std::int32_t y);
  virtual void maintoolbtn_Clicked();
  virtual void maskbtn_Action();
  virtual void colortypebtn_Clicked();
  virtual void transparencytypebtn_Clicked();
  virtual void outlinefillbtn_Clicked();
  virtual void openclosedbtn_Paint(Graphics& g);
  virtual bool openclosedbtn_MouseDown(std::int32_t x, std::int32_t y);
  virtual void openclosedbtn_MouseUp(std::int32_t x, std::int32_t y);
  virtual void drawtypebtn_Clicked();
  virtual void linetypebtn_Clicked();
  virtual void TextureControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void ShapeControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void ColorControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void NewCurveTool_NewShape(const mRect& r, const std::shared_ptr<FigureShape>& figure);
  virtual void BrushTool_UpdateDisplay(const mRect& r, bool moved);
  virtual void BrushTool_NewStroke(const mRect& r, bool moved);
  virtual void SmearTool_UpdateDisplay(const mRect& r);
  virtual void FreeTool_NewShape(const mRect& r, const Variant& figure);
  virtual void FreeTool_NewSelection();
  virtual void renderer_NewMouseDown(const mPoint& p);
  virtual void renderer_NewMouseDrag(const mPoint& p);
  virtual void renderer_NewMouseUp(const mPoint& p);
  virtual void renderer_ColorPicked(Color c);
  virtual void RepeatStrokeBtn_Action();
  virtual void TransparencyControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void PictureControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void LayerControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void BrushControl_ItemClicked(const Variant& item, std::int32_t index);
  virtual void markersizeslider_Dragging(std::int32_t value);
  virtual void markersizeslider_ValueChanged(std::int32_t value);
  virtual void shapetypebtn_Clicked();

  // What the engines' reports lead to, bound straight by the rows of an engine whose
  // event carries nothing more: a repaint of the view, a finished stroke (undo step,
  // thumbnails), a finished figure (repaint, undo step, thumbnails) and a selection
  // kept in the brush strip.
  virtual void UpdateRenderer(const mRect& r);
  virtual void StrokeFinished(const mRect& r);
  virtual void ShapeFinished(const mRect& r);
  virtual void NewSelection();

  // Registers the window's menu handlers on w by menu-item name.
  void AddMenuHandlers(Window& w);

  // --- Menu handlers, each under its item's name (true: the item was handled) ------

  bool _ShapeStore_Action();
  bool _EditUndo_Action();
  bool _EditRedo_Action();
  bool _ColorsRotate_Action();
  bool _TransparencyRotate_Action();
  bool _TextureRotate_Action();
  bool _ShapeDelete_Action();
  bool _ShapeFlipHorizontal_Action();
  bool _ShapeFlipVertical_Action();
  bool _ColorsFlipHorizontal_Action();
  bool _ColorsFlipVertical_Action();
  bool _TextureFlipHorizontal_Action();
  bool _TextureFlipVertical_Action();
  bool _TransparencyFlipHorizontal_Action();
  bool _TransparencyFlipVertical_Action();
  bool _FlatColorsx16Spectrum_Action();
  bool _FlatColorsMake_Action();
  bool _FlatColorsx10Spectrum_Action();
  bool _GradientColorsEdit_Action();
  bool _FlatColorsGraysSmall_Action();
  bool _FlatColorsGraysBig_Action();
  bool _FlatColorsShadesBig_Action();
  bool _FlatColorsShadesSmall_Action();
  bool _ShapeRotate_Action();
  bool _EditRotateRight_Action();
  bool _EditRotateLeft_Action();
  bool _EditFlipHorizontal_Action();
  bool _EditFlipVertical_Action();
  bool _EditBlur_Action();
  bool _EditGrayscale_Action();
  bool _EditColorize_Action();
  bool _EditInvert_Action();
  bool _EditMax_Action();
  bool _EditMin_Action();
  bool _FlatColorsShadesMini_Action();
  bool _FlatColorsShadesMicro_Action();
  bool _MaskOpacity_Action();
  bool _MaskToggleOnOff_Action();
  bool _MaskUp_Action();
  bool _MaskDown_Action();
  bool _MaskDelete_Action();
  bool _EditClearBackground_Action();
  bool _EditFlattenPicture_Action();
  bool _MaskSetTexture_Action();
  bool _GradientTransparenciesEdit_Action();
  bool _MirrorHorizontalRight_Action();
  bool _MirrorHorizontalLeft_Action();
  bool _MirrorVerticalTop_Action();
  bool _MirrorVerticalBottom_Action();
  bool _SelectionStoreColor_Action();
  bool _SelectionStoreShape_Action();
  bool _SelectionRemoveCurrent_Action();
  bool _SelectionRemoveAll_Action();
  bool _MaskDuplicate_Action();

  // --- Window events -------------------------------------------------------------

  void Event_Open() override;
  void Event_Resized() override;
  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_Activate() override;
  // Ends the registration of the single instance (after the Close handler).
  void Event_Close() override;

  // --- What the application object asks of the window ----------------------------

  void NewPicture(const std::shared_ptr<TesselPicture>& p) override;
  void CloseCurrentPicture() override;
  void ClearCurrentPicture() override;
  bool GetModified() override;
  void SetModified(bool b) override;
  void SetWindowTitle() override;
  std::shared_ptr<Picture> GetPicture() override;
  std::string GetTool() override;
  std::string GetColorType() override;
  std::string GetTransparencyType() override;
  bool GetDrawingToLayer() override;
  // Ends a mask recording as releasing its button does; nothing when none runs.
  void EndMaskRecording() override;
  void ColorTypeClicked(const std::string& kind) override;
  void TransparencyTypeClicked(const std::string& kind) override;
  void DiscardFigure() override;
  double GetMagnification();

  // --- Other public operations ----------------------------------------------------

  void NextPicture();
  void PreviousPicture();
  void RefreshPicture();
  bool GetLayerVisibility();

  // --- Properties ------------------------------------------------------------------

 protected:
  // The window's own methods (its behaviour).
  void DrawingToolClicked(const std::string&);
  void SetObjects();
  void SetProperties();
  void FillOutlineClicked(const std::string&);
  void MainToolClicked(const std::string&);
  // Each main tool's part of MainToolClicked, once the previous tool is left.
  void PenChosen(const std::string& previous);
  void ScissorsChosen(const std::string& previous);
  void BrushChosen(const std::string& previous);
  void SmearChosen(const std::string& previous);
  void MarkerChosen(const std::string& previous);
  void SetShapeOutlineSize(std::int32_t);
  void SetToolGraphics(const std::shared_ptr<TesselPicture>&);
  void LineTypeClicked(const std::string&);
  void SetPicture(const std::shared_ptr<TesselPicture>&);
  // A colour, transparency or texture for both brushes, taken by both or by
  // neither: false when one of them refused it, with both as they were.
  bool ColorChanged(const Variant&);
  void ShapeChanged(const Variant&);
  bool TransparencyChanged(const Variant&);
  bool TextureChanged(const Variant&);
  void OpenMaterials();
  void BrushChanged(const Variant&);
  void MakeUndoBuffer(const mRect&);
  void SetOldRenderer(bool);
  // The picture side of a recording's start: false, with nothing changed, when the
  // drawing picture or the new layer cannot be made.
  bool AddLayer();
  void AddShapeToLayer(const std::shared_ptr<mBrush>&);
  // The stop of a recording: the real picture's layer takes the recorded shapes and
  // painting, and the drawing picture leaves the open pictures; the real picture is
  // handed back (empty when nothing was recorded for). Refused for want of memory,
  // it changes nothing: the recording goes on.
  std::shared_ptr<TesselPicture> TakeRecordingIntoLayer();
  // The real picture shown again with its layers, once it has taken the recording.
  void ShowLayerTaken(const std::shared_ptr<TesselPicture>& real);
  void DeletePicture(std::int32_t);
  void UpdateLayerIcon();
  void LayerChanged(std::int32_t);
  void SetMagnification(double);
  void ShapeSizeChanged(double);
  void ShapeRotationChanged(std::int32_t);
  void ShapeReset();
  void SetToolStep(std::int32_t);
  void RefreshShapeBox();
  void RefreshColorBox();
  void RefreshTextureBox();
  void RefreshTransparencyBox();
  void ShapeFlip_Horizontal();
  void ShapeFlip_Vertical();
  void SetClosed(bool);
  void SetRandomRotation(std::int32_t, std::int32_t);
  void SetRandomSize(std::int32_t, std::int32_t);
  void SetRandomPosition(bool, std::int32_t);
  void SetRandomColor(std::int32_t, std::int32_t);
  void SetRendererPen(std::int32_t);
  void SetLineColor();
  void SetRandomShape(std::int32_t, std::int32_t);
  void TwoColorSelectorsClicked(Color, Color);
  void TwoColorsVisible(bool);
  void ChangeGradientAndShadeColors(Color, Color);
  // The generated colour sets: makes one of the application's prebuilt sets the flat
  // set, and shows a rebuilt flat, gradient or gradient transparency set in its strip
  // (through its source button when the strip shows another source).
  void ChooseFlatColors(std::shared_ptr<mMaterialList> App::*set, bool showsTwoColors);
  void ShowFlatColorsAgain();
  void ShowGradientColorsAgain();
  void ShowGradientTransparenciesAgain();
  void GraySizeBtns(bool);
  void MakePictureIcon();
  void UpdatePictureIcon();
  void SelectPicture(std::int32_t);
  void RecordMaskClicked(bool);
  void SetSelecting(bool);
  void SetBrush(const std::shared_ptr<mBrush>&);
  void SetShapesOrigin(const std::shared_ptr<mMaterialList>&);
  void openclosedbtnclicked();
  void MarkerSizeChanged(std::int32_t);
  void ToggleMaterialControlsVisibility(bool, bool, bool, bool);
  void ShapeTypeClicked(const std::string&);
  void RandomizeBrushShape();

  std::shared_ptr<iDrawingTool> currentTool;
  std::string mainTool;
  std::string colorType;
  std::string transparencyType;
  bool closedShape = false;
  std::string curveType;
  std::string outlineAndFillType;
  std::shared_ptr<mBrush> theBrush;
  std::shared_ptr<mBrush> theBigShape;
  Variant currentTransparency;
  bool drawingToLayer = false;
  std::int32_t currentLayer = 0;
  Variant lastColor;
  std::shared_ptr<TesselPicture> LayerDrawingPicture;
  // The picture a running recording adds its layer to; empty when none runs or the
  // recording began without a picture.
  std::shared_ptr<TesselPicture> layerTargetPicture;
  std::shared_ptr<TesselPicture> thePicture;
  std::vector<std::shared_ptr<mBrush>> shapesToAddToLayer;
  // The black the recorded shapes share, handed to the layer that takes them.
  SharedFlatGlue shapesToAddToLayerBlack;

 public:
  std::shared_ptr<mMaterialList> LayerIcons;

 protected:
  double shapeSize = 0.0;
  std::int32_t shapeRotation = 0;
  Variant lastTransparency;
  Variant lastTexture;

 public:
  bool shapeFlippedHorizontal = false;
  bool shapeFlippedVertical = false;

 protected:
  std::shared_ptr<mShape> theShape;
  bool randomColors = false;
  bool randomSize = false;
  bool randomPosition = false;
  bool randomRotation = false;
  std::int32_t rndRotationStart = 0;
  std::int32_t rndRotationEnd = 0;
  std::int32_t rndSizeStart = 0;
  std::int32_t rndSizeEnd = 0;

 public:
  std::int32_t rndColorStart = 0;
  std::int32_t rndColorEnd = 0;

 protected:
  std::int32_t borderSize = 0;
  Color lineColor;

 public:
  bool randomShape = false;
  std::int32_t rndShapeStart = 0;
  std::int32_t rndShapeEnd = 0;

 protected:
  Color colorStart;
  Color colorEnd;

 public:
  bool mustShowTwoColors = false;

 protected:
  std::string flatColorType;

 public:
  bool indicatorVisible = false;
  // The coordinate window's side of the window (GetMagnification answers it too).
  std::shared_ptr<mRenderer> Renderer() override { return renderer; }
  void SetIndicatorVisible(bool visible) override { indicatorVisible = visible; }

 protected:
  double magnification = 0.0;
  std::string drawtooltype;

 public:
  std::shared_ptr<mBrush> theSelectionBrush;

 protected:
  std::shared_ptr<mMaterialList> shapesOrigin;
  std::int32_t markerSize = 0;
  std::string shapeType;
  // The old-renderer switch the last main tool switch chose (true: no
  // anti-aliasing); every surface handed to the engines takes it.
  bool oldRendererOn = false;

  std::shared_ptr<mMaterialControl> StripControl(Strip strip) const override;

  // Calls f with each engine of the families, as its family's base (ShapeToolEngine,
  // StrokeToolEngine, the marker itself), so f calls only what the family declares,
  // in the order every setting reaches them. Every setting that reaches a family
  // goes through it. Defined with the list of engines in canvas_window_engines.h; its
  // result is deduced there, so a file that calls it without that header does not
  // compile.
  template <unsigned kFamilies, class F>
  auto ForEachEngine(F&& f) const;
  // The shape engine that draws the figure of that keyword; empty for any other.
  std::shared_ptr<iDrawingTool> FigureEngine(std::string_view figure) const;

 private:
  friend class CanvasWindowForm;
  friend class form::RaisingScope;
  // Runs the form's rows from first to last - 1.
  void CreateRows(std::size_t first, std::size_t last);
  // Makes each engine of the list that no row has made.
  void MakeEnginesWithoutRow();

  FormControls controls_;
  Control* raising_ = nullptr;
};

// The one document window: the open one, or a new one built, its menu handlers
// registered and its open event run. Never empty.
std::shared_ptr<class CanvasWindow> CanvasWindow();
// Lets go of the window at the end of the run, while the platform still stands.
void ReleaseCanvasWindow();

}  // namespace tessel
