#pragma once
// The document window's tool settings under test: the window built from its form but
// not opened, with engines that note every setting they are given (in one log, so the
// order across engines shows), a stroke brush, and scripted answers for beeps and
// the colour picker.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/bundle_pictures.h"
#include "brushes/m_brush.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/application_folder.h"
#include "platform/pictures/color.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/strokes/m_smear_paint_engine.h"
#include "window/form/canvas_window.h"

namespace tessel::testing {

using Log = std::shared_ptr<std::vector<std::string>>;

inline std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c.Value()));
  return text;
}

// What every noting engine shares: its name and the log.
class Noting {
 public:
  Noting(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) {}
  void Note(const std::string& what, std::int64_t value) const {
    log_->push_back(name_ + "." + what + " " + std::to_string(value));
  }
  void Note(const std::string& what, Color c) const { log_->push_back(name_ + "." + what + " " + Hex(c)); }

 private:
  std::string name_;
  Log log_;
};

// The four settings every shape engine takes. Nothing is passed on: an engine that
// has not been initialised has no figure to give a width to.
template <class Engine>
class ShapeSpy : public Engine, public Noting {
 public:
  using Noting::Noting;
  void SetFilled(bool b) override { Note("SetFilled", b); }
  void SetOutlined(bool b) override { Note("SetOutlined", b); }
  void SetBorderSize(std::int32_t n) override { Note("SetBorderSize", n); }
  void SetBorderColor(Color c) override { Note("SetBorderColor", c); }
};

class FreeSpy : public ShapeSpy<mFreeDrawEngine> {
 public:
  using ShapeSpy::ShapeSpy;
  void SetClosed(bool b) override { Note("SetClosed", b); }
};

class CurveSpy : public ShapeSpy<mCurveDrawEngine> {
 public:
  using ShapeSpy::ShapeSpy;
  void SetClosed(bool b) override { Note("SetClosed", b); }
  void SetOrder(std::int32_t n) override { Note("SetOrder", n); }
};

// What the brush and smear engines both take. The jitter is passed on, so the range
// each engine keeps can be read back.
template <class Engine>
class PaintSpy : public Engine, public Noting {
 public:
  using Noting::Noting;
  void SetFilled(bool b) override { Note("SetFilled", b); }
  void SetOutlined(bool b) override { Note("SetOutlined", b); }
  void SetStep(std::int32_t n) override { Note("SetStep", n); }
  void SetRandomPosition(bool on, std::int32_t n) override {
    Note(on ? "SetRandomPosition on" : "SetRandomPosition off", n);
    Engine::SetRandomPosition(on, n);
  }
};

class BrushSpy : public PaintSpy<mBrushPaintEngine> {
 public:
  using PaintSpy::PaintSpy;
  void SetBorderSize(std::int32_t n) override { Note("SetBorderSize", n); }
  void SetBorderColor(Color c) override { Note("SetBorderColor", c); }
};

using SmearSpy = PaintSpy<mSmearPaintEngine>;

class MarkerSpy : public mMarkerPaintingEngine, public Noting {
 public:
  using Noting::Noting;
  void SetSize(std::int32_t n) override { Note("SetSize", n); }
};

// The window with its settings and its own methods in reach.
class SettingsWindow : public CanvasWindow {
 public:
  using CanvasWindow::borderSize;
  using CanvasWindow::closedShape;
  using CanvasWindow::currentTool;
  using CanvasWindow::curveType;
  using CanvasWindow::drawtooltype;
  using CanvasWindow::lineColor;
  using CanvasWindow::mainTool;
  using CanvasWindow::markerSize;
  using CanvasWindow::outlineAndFillType;
  using CanvasWindow::randomColors;
  using CanvasWindow::randomPosition;
  using CanvasWindow::randomRotation;
  using CanvasWindow::randomSize;
  using CanvasWindow::rndRotationEnd;
  using CanvasWindow::rndRotationStart;
  using CanvasWindow::rndSizeEnd;
  using CanvasWindow::rndSizeStart;
  using CanvasWindow::shapeRotation;
  using CanvasWindow::shapeSize;
  using CanvasWindow::shapesOrigin;
  using CanvasWindow::shapeType;
  using CanvasWindow::theBrush;
  using CanvasWindow::thePicture;

  using CanvasWindow::DrawingToolClicked;
  using CanvasWindow::FillOutlineClicked;
  using CanvasWindow::GraySizeBtns;
  using CanvasWindow::RandomizeBrushShape;
  using CanvasWindow::SetRandomColor;
  using CanvasWindow::SetRandomPosition;
  using CanvasWindow::SetRandomRotation;
  using CanvasWindow::SetRandomShape;
  using CanvasWindow::SetRandomSize;
  using CanvasWindow::SetShapeOutlineSize;
  using CanvasWindow::ShapeChanged;
  using CanvasWindow::ShapeFlip_Horizontal;
  using CanvasWindow::ShapeReset;
  using CanvasWindow::ShapeRotationChanged;
  using CanvasWindow::ShapeSizeChanged;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
    w = std::make_shared<SettingsWindow>();
    w->Layout();
    w->CreateControls();
    w->OvalTool = std::make_shared<ShapeSpy<mOvalDrawEngine>>("Oval", log);
    w->RectTool = std::make_shared<ShapeSpy<mRectDrawEngine>>("Rect", log);
    w->RoundRectTool = std::make_shared<ShapeSpy<mRoundRectDrawEngine>>("RoundRect", log);
    w->FreeTool = std::make_shared<FreeSpy>("Free", log);
    w->NewCurveTool = std::make_shared<CurveSpy>("Curve", log);
    w->BrushTool = std::make_shared<BrushSpy>("Brush", log);
    w->SmearTool = std::make_shared<SmearSpy>("Smear", log);
    w->MarkerTool = std::make_shared<MarkerSpy>("Marker", log);
    w->theBrush = std::make_shared<mBrush>();
    // As the window stands once it has opened.
    w->mainTool = "pen";
    w->drawtooltype = "free";
    w->outlineAndFillType = "fill";
    w->curveType = "twopoint";
    w->closedShape = true;
    w->borderSize = 1;
    w->shapeSize = 1.0;
    w->rndRotationEnd = 359;
    w->markerSize = 100;
    w->shapesOrigin = app->shapes;
    w->shapeType = "vector";
  }
  void TearDown() override {
    w.reset();
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting("");
  }

  // What the engines were given since the last look.
  std::vector<std::string> Taken() {
    std::vector<std::string> out = *log;
    log->clear();
    return out;
  }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  std::shared_ptr<class App> app = std::make_shared<class App>(0, nullptr);
  Log log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<SettingsWindow> w;
};

}  // namespace tessel::testing
