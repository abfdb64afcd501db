#pragma once
// A shape tool bound to a 40 x 30 white document and the default shape brush (a
// red disc), its events wired to a StrokeCheck and to a log of their order.

#include <memory>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "stroke_check.h"

namespace tessel::testing {

template <class Tool>
struct ShapeToolHarness {
  ShapeToolHarness() {
    tool.Init(brush);
    tool.SetG(doc);
    check.commitRepaints = true;  // the window repaints NewShape's rectangle
    tool.UpdateDisplay = [this](const mRect& r) {
      check.Repaint(r);
      log.push_back("update");
    };
    // The free-hand tool's NewShape also carries the figure.
    tool.NewShape = [this](const mRect& r, auto&&...) {
      check.Commit(r);
      log.push_back("shape");
    };
    tool.NewSelection = [this] { log.push_back("selection"); };
  }

  Picture& Surface() { return *doc->GetCanvas(); }
  Picture& Snapshot() { return *doc->GetErasingGraphics(); }

  std::shared_ptr<TesselPicture> doc = std::make_shared<TesselPicture>(40, 30, 72, "Test");
  std::shared_ptr<mBrush> brush = std::make_shared<mBrush>();
  Tool tool;
  StrokeCheck check{doc};
  std::vector<std::string> log;
};

}  // namespace tessel::testing
