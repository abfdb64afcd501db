/*
 * Draws toolbar button icons in code rather than loading them from image files. A constant table
 * pairs each icon file name with a glyph function and a selected flag. DrawIcon makes a picture,
 * paints a bevelled face in the selected or normal ink, then runs the glyph through an IconPen
 * holding the same ink. Glyph functions share a few helpers (Stick, Page, Swatches, Grid,
 * ControlHandles) and read the pen's ink, so one glyph serves both button states.
 */
#include "resources/icon_drawings.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "resources/icon_pen.h"

namespace tessel::resources {
namespace {

// The two inks DrawIcon picks between by the icon's selected flag; the same ink colours the face
// and is handed to the pen.
constexpr Ink kNormal{RGB(220, 220, 220), RGB(46, 46, 46), RGB(255, 255, 255), RGB(200, 50, 50)};
constexpr Ink kSelected{RGB(61, 111, 182), RGB(255, 255, 255), RGB(255, 210, 60), RGB(255, 210, 60)};
// Outline colour shared by many glyphs in both states.
constexpr Color kDark = RGB(32, 32, 32);

// A straight stick (a pencil's body, a handle) of half-width half from a to b.
void Stick(IconPen& pen, UnitPoint a, UnitPoint b, double half, Color color) {
  // Offsets both ends along the normal to a→b, scaled to half. For woodEnd (34,66) to ferrule
  // (70,30), length is about 50.9 and the offset is about (6.36, 6.36), giving an 18-wide band. a
  // and b must differ, since the length is a divisor.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = -(b.y - a.y) / length * half;
  const double ny = (b.x - a.x) / length * half;
  pen.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color);
}

// A sheet of paper with a folded corner: where file materials come from.
void Page(IconPen& pen) {
  // The body's top-right corner is cut from (62,8) to (80,26); the outline repeats its first point
  // to close itself.
  pen.FillPolygon({{20, 8}, {62, 8}, {80, 26}, {80, 92}, {20, 92}}, RGB(255, 255, 255));
  pen.Polyline({{20, 8}, {62, 8}, {80, 26}, {80, 92}, {20, 92}, {20, 8}}, 1.5, kDark);
  // The fold: the cut corner's edge drawn back into the page.
  pen.Polyline({{62, 8}, {62, 26}, {80, 26}}, 1.2, kDark);
}

// Four swatches in a 2 x 2 block.
void Swatches(IconPen& pen, std::array<Color, 4> colors, double x, double y, double cell) {
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row, with a 4-unit gap; for cell 18 at (30,36), i = 3
    // lands at (52,58).
    const double cx = x + (i % 2) * (cell + 4);
    const double cy = y + (i / 2) * (cell + 4);
    pen.FillRect(cx, cy, cell, cell, colors[static_cast<std::size_t>(i)]);
    pen.Rect(cx, cy, cell, cell, 0.8, kDark);
  }
}

// Nine flat cells in a 3 x 3 block.
void Grid(IconPen& pen, const std::array<Color, 9>& colors) {
  for (int i = 0; i < 9; ++i) {
    // Cells of 22 at a pitch of 26 leave 4-unit gaps; the last cell ends at 87, and the frame from
    // 11 to 89 leaves a 2-unit margin around the block.
    const double x = 13 + (i % 3) * 26;
    const double y = 13 + (i / 3) * 26;
    pen.FillRect(x, y, 22, 22, colors[static_cast<std::size_t>(i)]);
  }
  pen.Rect(11, 11, 78, 78, 1, kDark);
}

void Pencil(IconPen& pen) {
  // Body, ferrule and eraser run along one diagonal, and the sharpened cone and dark point follow
  // towards the tip.
  const UnitPoint tip{16, 84}, woodEnd{34, 66}, ferrule{70, 30}, end{84, 16};
  Stick(pen, woodEnd, ferrule, 9, RGB(244, 196, 48));
  Stick(pen, ferrule, {76, 24}, 9, RGB(170, 170, 176));
  Stick(pen, {76, 24}, end, 9, RGB(240, 128, 128));
  pen.FillPolygon({{27.6, 59.6}, {40.4, 72.4}, tip}, RGB(232, 201, 160));
  pen.FillPolygon({tip, {20.1, 75.5}, {24.5, 79.9}}, kDark);
  // The outline corners are the stick ends offset by about ±6.36: woodEnd (34,66) gives
  // (27.6,59.6), and end (84,16) gives (77.6,9.6).
  pen.Polyline({tip, {27.6, 59.6}, {77.6, 9.6}, {90.4, 22.4}, {40.4, 72.4}, tip}, 1.5, kDark);
}

void Brush(IconPen& pen) {
  // Handle first, then a wider ferrule, then the bristles and their red tip drawn over them.
  Stick(pen, {88, 12}, {54, 46}, 5, RGB(155, 91, 43));
  Stick(pen, {56, 44}, {44, 56}, 7, RGB(170, 170, 176));
  pen.FillPolygon({{38, 50}, {50, 62}, {34, 80}, {12, 90}, {20, 68}}, RGB(110, 70, 40));
  pen.FillPolygon({{22, 74}, {28, 80}, {12, 90}}, RGB(208, 48, 48));
  pen.Polyline({{38, 50}, {50, 62}, {34, 80}, {12, 90}, {20, 68}, {38, 50}}, 1.2, kDark);
}

void Drop(IconPen& pen) {
  const Color water = RGB(58, 142, 221);
  // The circle is centred at (50,64) with radius 24, so the triangle's base corners, about 23.8
  // from the centre, fall inside it and the two shapes merge.
  pen.FillPolygon({{50, 8}, {27, 58}, {73, 58}}, water);
  pen.FillOval(26, 40, 48, 48, water);
  pen.FillOval(36, 56, 10, 16, RGB(220, 238, 255));
}

void Scissors(IconPen& pen) {
  const Color steel = RGB(150, 156, 166);
  // The blades cross at (50,37), and the pivot dot is drawn there; the two rings hang below.
  pen.Line({34, 8}, {66, 66}, 5, steel);
  pen.Line({66, 8}, {34, 66}, 5, steel);
  pen.Oval(16, 60, 28, 28, 4, RGB(200, 50, 50));
  pen.Oval(56, 60, 28, 28, 4, RGB(200, 50, 50));
  pen.FillOval(46, 36, 8, 8, kDark);
}

void Marker(IconPen& pen) {
  // The yellow stroke is drawn first so that the marker lies over it.
  pen.FillRect(8, 76, 84, 14, RGB(255, 230, 0));
  Stick(pen, {40, 56}, {84, 12}, 11, RGB(60, 60, 60));
  Stick(pen, {40, 56}, {46, 50}, 11, RGB(255, 230, 0));
  pen.FillPolygon({{29, 53}, {43, 67}, {24, 76}}, RGB(255, 230, 0));
  // Outline corners follow the barrel's ±7.78 offset: end (84,12) gives (76.2,4.2).
  pen.Polyline({{24, 76}, {29, 53}, {76.2, 4.2}, {91.8, 19.8}, {43, 67}, {24, 76}}, 1.2, kDark);
}

void BezierLine(IconPen& pen) {
  const Color line = pen.ink().line;
  // At t = 0.5 this cubic is at ((12+90+210+88)/8, (78+0+300+22)/8) = (50,50), so the middle
  // handle sits on the curve.
  pen.Curve({12, 78}, {30, 0}, {70, 100}, {88, 22}, 2.5, line);
  pen.Handle({12, 78}, line);
  pen.Handle({50, 50}, line);
  pen.Handle({88, 22}, line);
}

void Freehand(IconPen& pen) {
  std::vector<UnitPoint> points;
  // Twenty-five points from x = 12 to 88 trace 1.3 sine periods; the amplitude shrinks from 26 to
  // 15.6 while the line drifts down by 8.
  for (int i = 0; i <= 24; ++i) {
    const double t = i / 24.0;
    points.push_back({12 + 76 * t, 52 - 26 * std::sin(t * 2.6 * std::numbers::pi) * (1 - 0.4 * t) + 8 * t});
  }
  pen.Polyline(points, 2.5, pen.ink().line);
}

void OvalFigure(IconPen& pen) { pen.Oval(12, 22, 76, 56, 3, pen.ink().line); }
void RectFigure(IconPen& pen) { pen.Rect(16, 16, 68, 68, 3, pen.ink().line); }
void RoundRectFigure(IconPen& pen) { pen.RoundRect(12, 18, 76, 64, 30, 3, pen.ink().line); }

// A curve with its control handles: the kinds of curve differ in their handles.
void ControlHandles(IconPen& pen, UnitPoint a, UnitPoint c0, UnitPoint c1, UnitPoint b) {
  // End handles use the line ink and control handles the mark ink, so the two kinds can be told
  // apart.
  const Ink& ink = pen.ink();
  pen.Line(a, c0, 1, ink.line);
  pen.Line(b, c1, 1, ink.line);
  pen.Curve(a, c0, c1, b, 2.5, ink.line);
  pen.Handle(a, ink.line);
  pen.Handle(b, ink.line);
  pen.Handle(c0, ink.mark);
  pen.Handle(c1, ink.mark);
}

void TwoPointCurve(IconPen& pen) { ControlHandles(pen, {14, 80}, {26, 14}, {74, 86}, {86, 20}); }
// Both control points are the same point, so the two handle lines meet there.
void OnePointCurve(IconPen& pen) { ControlHandles(pen, {14, 84}, {50, 12}, {50, 12}, {86, 84}); }

void StraightLine(IconPen& pen) {
  pen.Line({18, 82}, {82, 18}, 3, pen.ink().line);
  pen.Handle({18, 82}, pen.ink().line);
  pen.Handle({82, 18}, pen.ink().line);
}

void FillAndOutline(IconPen& pen) {
  pen.FillOval(16, 16, 68, 68, pen.ink().accent);
  pen.Oval(16, 16, 68, 68, 4, pen.ink().line);
}

void FillOnly(IconPen& pen) {
  pen.FillOval(16, 16, 68, 68, pen.ink().accent);
  // A thin grey rim keeps the disc's edge visible when no outline is drawn.
  pen.Oval(16, 16, 68, 68, 0.8, RGB(140, 140, 140));
}

void OutlineOnly(IconPen& pen) { pen.Oval(16, 16, 68, 68, 4, pen.ink().line); }

void FileColors(IconPen& pen) {
  Page(pen);
  // The 2 x 2 block spans 30 to 70 across and 36 to 76 down, inside the page's 20 to 80.
  Swatches(pen, {RGB(220, 40, 40), RGB(40, 170, 60), RGB(40, 90, 220), RGB(250, 200, 30)}, 30, 36, 18);
}

void FileTransparencies(IconPen& pen) {
  Page(pen);
  Swatches(pen, {RGB(0, 0, 0), RGB(85, 85, 85), RGB(170, 170, 170), RGB(235, 235, 235)}, 30, 36, 18);
}

void GradientColors(IconPen& pen) {
  pen.Ramp(12, 24, 76, 52, RGB(30, 60, 180), RGB(240, 160, 40));
  pen.Rect(11, 23, 78, 54, 1, kDark);
}

void GradientTransparencies(IconPen& pen) {
  pen.Ramp(12, 24, 76, 52, RGB(0, 0, 0), RGB(255, 255, 255));
  pen.Rect(11, 23, 78, 54, 1, kDark);
}

void FlatColors(IconPen& pen) {
  Grid(pen, {RGB(230, 40, 40), RGB(250, 150, 30), RGB(250, 230, 40), RGB(60, 190, 60), RGB(40, 180, 200),
             RGB(40, 80, 220), RGB(140, 60, 200), RGB(220, 60, 160), RGB(120, 80, 50)});
}

void FlatTransparencies(IconPen& pen) {
  std::array<Color, 9> greys;
  for (std::size_t i = 0; i < greys.size(); ++i) {
    // Integer division spreads nine levels from black to white: i = 0 gives 0, 4 gives 127, and 8
    // gives 255.
    const int level = static_cast<int>(i) * 255 / 8;
    greys[i] = RGB(level, level, level);
  }
  Grid(pen, greys);
}

void VectorShape(IconPen& pen) {
  const Color line = pen.ink().line;
  pen.Polyline({{18, 80}, {50, 16}, {82, 80}, {18, 80}}, 2.5, line);
  pen.Handle({18, 80}, line);
  pen.Handle({50, 16}, line);
  pen.Handle({82, 80}, line);
}

void BitmapShape(IconPen& pen) {
  // A heart drawn in big square pixels.
  constexpr std::array<const char*, 6> rows{".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
  // Each row is read up to its terminator; every X becomes a 9-unit square at a pitch of 10, so
  // seven columns span 15 to 84.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; rows[r][c] != '\0'; ++c)
      if (rows[r][c] == 'X') pen.FillRect(15 + 10.0 * c, 20 + 10.0 * r, 9, 9, pen.ink().line);
}

void OpenShape(IconPen& pen) {
  // Open ends are marked with handles in the mark ink; ClosedShape draws the same curve with a
  // line joining its ends instead.
  pen.Curve({22, 22}, {4, 100}, {96, 100}, {78, 22}, 3, pen.ink().line);
  pen.Handle({22, 22}, pen.ink().mark);
  pen.Handle({78, 22}, pen.ink().mark);
}

void ClosedShape(IconPen& pen) {
  pen.Curve({22, 22}, {4, 100}, {96, 100}, {78, 22}, 3, pen.ink().line);
  pen.Line({22, 22}, {78, 22}, 3, pen.ink().line);
}

// Each pair draws the same glyph twice, the selected entry in kSelected ink on a pressed face.
// FindIconDrawing matches these names exactly.
constexpr auto kIcons = std::to_array<IconDrawing>({
    {"pencil.png", Pencil, false},
    {"pencilselected.png", Pencil, true},
    {"brush.png", Brush, false},
    {"brushselected.png", Brush, true},
    {"drop.png", Drop, false},
    {"dropselected.png", Drop, true},
    {"scissors.png", Scissors, false},
    {"scissorsselected.png", Scissors, true},
    {"marker", Marker, false},
    {"markerselected", Marker, true},
    {"curve.png", BezierLine, false},
    {"curveselected.png", BezierLine, true},
    {"free.png", Freehand, false},
    {"freeselected.png", Freehand, true},
    {"oval.png", OvalFigure, false},
    {"ovalselected.png", OvalFigure, true},
    {"square.png", RectFigure, false},
    {"squareselected.png", RectFigure, true},
    {"roundrect.png", RoundRectFigure, false},
    {"roundrectselected.png", RoundRectFigure, true},
    {"twopoint.png", TwoPointCurve, false},
    {"twopointselected.png", TwoPointCurve, true},
    {"onepoint.png", OnePointCurve, false},
    {"onepointselected.png", OnePointCurve, true},
    {"line.png", StraightLine, false},
    {"lineselected.png", StraightLine, true},
    {"filloutline.png", FillAndOutline, false},
    {"filloutlineselected.png", FillAndOutline, true},
    {"whitedisc.png", FillOnly, false},
    {"yellowdisc.png", FillOnly, true},
    {"outline.png", OutlineOnly, false},
    {"outlineselected.png", OutlineOnly, true},
    {"filecolors.png", FileColors, false},
    {"filecolorsselected.png", FileColors, true},
    {"gradientcolors.png", GradientColors, false},
    {"gradientcolorsselected.png", GradientColors, true},
    {"flatcolors.png", FlatColors, false},
    {"flatcolorsselected.png", FlatColors, true},
    {"filetransparencies.png", FileTransparencies, false},
    {"filetransparenciesselected.png", FileTransparencies, true},
    {"gradienttransparencies.png", GradientTransparencies, false},
    {"gradienttransparenciesselec.png", GradientTransparencies, true},
    {"flattransparencies.png", FlatTransparencies, false},
    {"flattransparenciesselected.png", FlatTransparencies, true},
    {"shapeobject.png", VectorShape, false},
    {"shapeobjectselected.png", VectorShape, true},
    {"shapepict.png", BitmapShape, false},
    {"shapepictselected.png", BitmapShape, true},
    // The open/closed switch shows one or the other, never a selected state.
    {"open.png", OpenShape, false},
    {"closed.png", ClosedShape, false},
});

// The face of the button with a one-pixel bevel: raised while not selected, pressed
// while selected.
void Face(Picture& picture, const Ink& ink, bool selected) {
  // Fills the face, then draws one-pixel edges. Selected swaps a light top-left and dark
  // bottom-right for the reverse, so the button looks pressed. Shade is drawn last, so it takes
  // the top-right and bottom-left corner pixels.
  Graphics& g = picture.GetGraphics();
  const int w = picture.Width();
  const int h = picture.Height();
  g.ForeColor = ink.face;
  g.FillRect(0, 0, w, h);
  const Color light = selected ? RGB(35, 70, 127) : RGB(248, 248, 248);
  const Color shade = selected ? RGB(127, 164, 218) : RGB(138, 138, 138);
  g.ForeColor = light;
  g.FillRect(0, 0, w, 1);
  g.FillRect(0, 0, 1, h);
  g.ForeColor = shade;
  g.FillRect(0, h - 1, w, 1);
  g.FillRect(w - 1, 0, 1, h);
}

}  // namespace

// The whole table, in table order.
std::span<const IconDrawing> IconDrawings() { return kIcons; }

// Linear search returning the first exact match, letter case counted; nullptr when no entry has
// that name.
const IconDrawing* FindIconDrawing(std::string_view file) {
  for (const IconDrawing& icon : kIcons)
    if (icon.file == file) return &icon;
  return nullptr;
}

std::shared_ptr<Picture> DrawIcon(const IconDrawing& icon, int width, int height) {
  // Returns nullptr when the picture cannot be made. Otherwise the face is painted before the
  // glyph, so the glyph lies on top.
  auto picture = Picture::New(width, height);
  if (!picture) return nullptr;
  const Ink& ink = icon.selected ? kSelected : kNormal;
  Face(*picture, ink, icon.selected);
  IconPen pen(*picture, ink);
  icon.glyph(pen);
  return picture;
}

}  // namespace tessel::resources
