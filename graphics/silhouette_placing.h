#pragma once

namespace tessel {
class Object2D;
}

namespace tessel::Globals {

// Where a figure, oval, rounded rectangle or rectangle (or pixmap) lands in its
// silhouette: the picture's size and the offset the shape is drawn at. Zero size
// for any other kind.
//
// Ovals and rectangles get a square that holds them at any rotation. A figure gets
// the box of its points, a rounded rectangle its own size; turned, either is given
// whole pixels more or fewer on both sides, as many as the turned shape needs, and
// turns about the middle of its box, so that the middle stays where it was and a
// dab centred on the pointer does not move when the rotation changes.
struct SilhouettePlacing {
  int width = 0;
  int height = 0;
  double dx = 0;
  double dy = 0;
};

SilhouettePlacing PlaceInSilhouette(const Object2D& shape);

// Whether the shape stands at a rotation (a finite one other than 0).
bool IsTurned(const Object2D& shape);

}  // namespace tessel::Globals
