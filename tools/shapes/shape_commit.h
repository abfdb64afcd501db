#pragma once
// What every shape tool does once a figure is finished: the shape brush takes the
// figure (the tool hands it over and places the brush first), and then the figure
// either becomes paint in the current surface or the brush becomes a selection cut
// out of that surface. The tools differ only in where they place things and how
// they draw; the order of the steps is kept here, once.

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/m_rect.h"

namespace tessel {

class Graphics;
class Object2D;
class Picture;
class TesselPicture;
class mBrush;

// What a commit makes of the figure.
struct ShapeCommitMode {
  // The brush becomes a selection and nothing is painted.
  bool selecting = false;
  bool filled = false;
  bool outlined = false;
  // False when the brush could not take the figure (no silhouette could be made)
  // and still holds an earlier shape: then nothing is filled and nothing is cut.
  bool brushTookFigure = true;
};

// The tool's own parts of a commit. An empty one is skipped.
struct ShapeCommitSteps {
  // Paint: the fill, then the outline over it, then the report (raised even when
  // neither is drawn, so the window records the step).
  std::function<void()> fill;
  std::function<void()> outline;
  std::function<void()> painted;
  // Selection: raised once the brush holds the cut; not raised when no cut could be made.
  std::function<void()> selected;
  // Selection: raised afterwards, cut or not.
  std::function<void()> selectionShown;
};

// Hands the figure itself to the brush as its shape; true when the brush took it.
bool GiveFigure(mBrush& brush, const std::shared_ptr<Object2D>& figure);

// Runs the paint or the selection path for a figure the brush has already taken.
// cut is the surface rectangle a selection takes (its values are converted with
// ToInt32).
void FinishShapeCommit(const ShapeCommitMode& mode, mBrush& brush, TesselPicture& document, const mRect& cut,
                       const ShapeCommitSteps& steps);

// Makes the brush a selection: its colour becomes a picture of the w x h rectangle
// of the document's current surface at (x, y) (white where the rectangle leaves
// the surface), its texture and transparency flat black, so the dab shows the cut
// at full strength wherever the brush's shape is. False, with the brush's
// materials untouched, when the cut cannot be made.
bool CutSelection(mBrush& brush, TesselPicture& document, std::int32_t x, std::int32_t y, std::int32_t w,
                  std::int32_t h);

// Stamps the brush's dab through its mask with its top-left corner at (x, y),
// leaving every pixel outside `within` alone: a tool reports and records only that
// rectangle, so paint outside it would stay on screen and survive an undo.
void StampDab(Graphics& g, const mBrush& brush, std::int32_t x, std::int32_t y, const mRect& within);

}  // namespace tessel
