/*
 * Describes every control of the document window as one `Row` in a fixed table and hands the table
 * out through `CanvasWindowRows`. Rows are listed in creation order, and the `Stage` comments mark
 * each boundary of `kRowsPerStage` rows: the first five stages hold thirty rows each and the last
 * holds three. Inserting or removing a row therefore moves every later row into a different stage,
 * so those markers must move with it. Containers come before the controls that name them in
 * `parent`. Coordinates are window-absolute: `StaticText19` at 800,337 sits 44,82 inside
 * `BrushToolsGroup` at 756,255.
 */
#include "window/form/canvas_window_form.h"

#include <array>

#include "window/form/canvas_window.h"

// The document window's controls, one row each, in creation order. Geometry is in
// window pixels for every control, also for one inside a container. Each row names
// only what differs from its class's defaults; the comment gives the class of the
// element or the array.

namespace tessel::form {
namespace {

// Stringizes the window member's name into `name` and takes the pointer to that same member, so
// the two can never disagree. The pointer's type selects the `Member` alternative, and a member
// whose type has no alternative fails to compile. Because C++20 designated initializers must
// follow declaration order, this macro comes first in each row, and the remaining fields keep
// `Row`'s order (`left`, `top`, `width`, `height`, `locks`, `parent`, `tab`, `text` and so on).
// Fields may be skipped but not reordered. `index` stays `kNoIndex`.
#define CONTROL(n) .name = #n, .member = &CanvasWindow::n
// Same as `CONTROL`, but for a vector member: `index` is written between `name` and `member`,
// matching `Row`'s declaration order, and it says which element the row fills. Rows of one array
// need not be adjacent or in index order. For example, `maintoolbtn` 2 appears after 3 and 4, and
// `linetypebtn` 0 follows 1 and 2, so a row's position is its stacking place and not its element
// number.
#define ELEMENT(n, i) .name = #n, .index = i, .member = &CanvasWindow::n

// `std::to_array<Row>` deduces the element count from the braces, so adding or dropping a row
// needs no size edit. Every `string_view` field points at a string literal, and literals have
// static storage, so the views stay valid as long as the table does. Rectangles and separator-free
// panes leave `tab` at `kNoTab`. Engine rows give nothing but the member, and two of them set
// `designer` to false. Their geometry stays zero. `locks` values such as `T | R | B` combine the
// enum's bits as integers before landing in the unsigned field.
const auto kRows = std::to_array<Row>({
    // Stage 0.
    {CONTROL(Rectangle5), .left = 739, .top = 0, .width = 286, .height = 768, .locks = T | R | B,
     .rect = RectLook{0x9D9D9D, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(BrushToolsGroup), .left = 756, .top = 255, .width = 249, .height = 296, .locks = R | B,
     .parent = "Rectangle5", .tab = 0, .visible = false},  // GroupBox
    {CONTROL(StaticText19), .left = 800, .top = 337, .width = 100, .height = 13, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 0, .text = "Shape size (%)", .textColor = 0xCDCDCD},  // StaticText
    {ELEMENT(shapesizebtn, 0), .left = 860, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 1, .text = "250"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 1), .left = 881, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 2, .text = "300"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 2), .left = 902, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 3, .text = "350"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 3), .left = 923, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 4, .text = "400"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 4), .left = 944, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 5, .text = "450"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 5), .left = 965, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 6, .text = "500"},  // shapesizebtn
    {CONTROL(StaticText20), .left = 799, .top = 264, .width = 112, .height = 13, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 7, .text = "Shape rotation (Degrees)", .textColor = 0xCDCDCD},  // StaticText
    {ELEMENT(shaperotationbtn, 0), .left = 860, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 8, .text = "90"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 1), .left = 902, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 9, .text = "180"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 2), .left = 944, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 10, .text = "270"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 3), .left = 818, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 11, .text = "0"},  // shaperotationbtn
    {CONTROL(StaticText23), .left = 800, .top = 509, .width = 34, .height = 13, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 12, .text = "Step", .textColor = 0xCDCDCD},  // StaticText
    {ELEMENT(shaperotationbtn, 4), .left = 839, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 13, .text = "45"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 5), .left = 881, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 14, .text = "135"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 6), .left = 923, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 15, .text = "225"},  // shaperotationbtn
    {ELEMENT(shaperotationbtn, 7), .left = 965, .top = 296, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 16, .text = "315"},  // shaperotationbtn
    {ELEMENT(shapesizebtn, 6), .left = 839, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 17, .text = "200"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 7), .left = 818, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 18, .text = "150"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 8), .left = 797, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 19, .text = "100"},  // shapesizebtn
    {ELEMENT(shapesizebtn, 9), .left = 776, .top = 371, .width = 22, .height = 10, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 20, .text = "50"},  // shapesizebtn
    {CONTROL(Slider_ShapeRotation), .left = 797, .top = 280, .width = 190, .height = 12, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 21, .slider = SliderLook{0, 359, 50, 0x9F9F9F}},  // mSlider2
    {CONTROL(rotationtext), .left = 969, .top = 263, .width = 18, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 21, .text = "360", .textColor = 0xD7D7D7},  // StaticText
    {CONTROL(Slider_ShapeSize), .left = 797, .top = 355, .width = 190, .height = 12, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 23, .slider = SliderLook{1, 500, 100, 0x9F9F9F}},  // mSlider2
    {CONTROL(sizetext), .left = 969, .top = 336, .width = 18, .height = 16, .locks = L | T, .parent = "BrushToolsGroup",
     .tab = 22, .text = "100", .textColor = 0xD7D7D7},  // StaticText
    {CONTROL(Slider_Step), .left = 797, .top = 526, .width = 190, .height = 12, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 25, .slider = SliderLook{1, 200, 1, 0x9D9D9D}},  // mSlider2
    {CONTROL(steptext), .left = 969, .top = 508, .width = 18, .height = 16, .locks = L | T, .parent = "BrushToolsGroup",
     .tab = 23, .text = "1", .textColor = 0xD7D7D7},  // StaticText
    {CONTROL(fliphorizontalbtn), .left = 894, .top = 312, .width = 44, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 24, .text = "☞", .help = "Flip shape horizontally",
     .textSize = 16},  // BevelButton
    // Stage 1.
    {CONTROL(flipverticalbtn), .left = 943, .top = 312, .width = 44, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 25, .text = "☟", .help = "Flip shape vertically",
     .textSize = 16},  // BevelButton
    {CONTROL(StaticText24), .left = 800, .top = 316, .width = 33, .height = 13, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 26, .text = "Flip", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(CheckBox1), .left = 796, .top = 413, .width = 127, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 27, .text = "Rnd Rotation From/To:"},  // CheckBox
    {ELEMENT(RndRotation, 0), .left = 919, .top = 414, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 28, .text = "0", .autoDeactivate = false},  // RndRotation
    {ELEMENT(RndRotation, 1), .left = 955, .top = 414, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 29, .text = "359"},  // RndRotation
    {CONTROL(CheckBox2), .left = 796, .top = 437, .width = 115, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 30, .text = "Rnd Size From/To:"},  // CheckBox
    {ELEMENT(RndSize, 0), .left = 919, .top = 438, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 31, .text = "25"},  // RndSize
    {ELEMENT(RndSize, 1), .left = 955, .top = 438, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 32, .text = "150"},  // RndSize
    {CONTROL(StaticText21), .left = 988, .top = 437, .width = 10, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 33, .text = "%", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(StaticText25), .left = 987, .top = 413, .width = 12, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 34, .text = "º", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(CheckBox3), .left = 796, .top = 461, .width = 115, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 35, .text = "Rnd Position +/-:"},  // CheckBox
    {CONTROL(RndPosition), .left = 919, .top = 462, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 36, .text = "100"},  // TextField
    {CONTROL(StaticText22), .left = 952, .top = 461, .width = 33, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 37, .text = "pixels", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(CheckBox4), .left = 796, .top = 485, .width = 115, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 38, .text = "Rnd Color From/To:"},  // CheckBox
    {ELEMENT(RndColor, 0), .left = 919, .top = 486, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 39, .text = "0"},  // RndColor
    {ELEMENT(RndColor, 1), .left = 955, .top = 486, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 40, .text = "4"},  // RndColor
    {CONTROL(CheckBox5), .left = 796, .top = 389, .width = 115, .height = 20, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 41, .text = "Rnd Shape From/To:"},  // CheckBox
    {ELEMENT(RndShape, 0), .left = 919, .top = 390, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 42, .text = "0"},  // RndShape
    {ELEMENT(RndShape, 1), .left = 955, .top = 390, .width = 30, .height = 16, .locks = L | T,
     .parent = "BrushToolsGroup", .tab = 43, .text = "0"},  // RndShape
    {CONTROL(StaticText13), .left = 756, .top = 673, .width = 32, .height = 13, .locks = R | B, .parent = "Rectangle5",
     .tab = 1, .text = "Color", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(StaticText1), .left = 784, .top = 605, .width = 57, .height = 10, .locks = R | B, .parent = "Rectangle5",
     .tab = 2, .text = "Line Size", .textColor = 0xCDCDCD, .multiline = true},  // StaticText
    {CONTROL(StaticText14), .left = 946, .top = 673, .width = 39, .height = 13, .locks = R | B, .parent = "Rectangle5",
     .tab = 3, .text = "Transp.", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(StaticText15), .left = 882, .top = 673, .width = 42, .height = 13, .locks = R | B, .parent = "Rectangle5",
     .tab = 4, .text = "Texture", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(StaticText16), .left = 819, .top = 673, .width = 32, .height = 13, .locks = R | B, .parent = "Rectangle5",
     .tab = 5, .text = "Shape", .textColor = 0xCDCDCD},  // StaticText
    {ELEMENT(MagBtn, 0), .left = 825, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 6, .text = ".5"},  // MagBtn
    {ELEMENT(MagBtn, 1), .left = 867, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 7, .text = "1", .value = true},  // MagBtn
    {ELEMENT(MagBtn, 2), .left = 888, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 8, .text = "2"},  // MagBtn
    {ELEMENT(MagBtn, 3), .left = 909, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 9, .text = "3"},  // MagBtn
    {ELEMENT(MagBtn, 4), .left = 930, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 10, .text = "4"},  // MagBtn
    {ELEMENT(MagBtn, 5), .left = 951, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 11, .text = "5"},  // MagBtn
    // Stage 2.
    {ELEMENT(MagBtn, 6), .left = 972, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 12, .text = "6"},  // MagBtn
    {CONTROL(StaticText18), .left = 784, .top = 634, .width = 100, .height = 13, .locks = R | B, .parent = "Rectangle5",
     .tab = 14, .text = "Magnification x 100", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(CurrentColorBox), .left = 756, .top = 688, .width = 60, .height = 60, .locks = R | B,
     .parent = "Rectangle5", .tab = 15, .help = "Current color"},  // Canvas
    {CONTROL(CurrentShapeBox), .left = 819, .top = 688, .width = 60, .height = 60, .locks = R | B,
     .parent = "Rectangle5", .tab = 16, .help = "Current shape"},  // Canvas
    {CONTROL(CurrentTextureBox), .left = 882, .top = 688, .width = 60, .height = 60, .locks = R | B,
     .parent = "Rectangle5", .tab = 17, .help = "Current texture"},  // Canvas
    {CONTROL(CurrentTransparencyBox), .left = 945, .top = 688, .width = 60, .height = 60, .locks = R | B,
     .parent = "Rectangle5", .tab = 18, .help = "Current transparency"},  // Canvas
    {ELEMENT(MagBtn, 7), .left = 802, .top = 649, .width = 24, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 19, .text = ".25"},  // MagBtn
    {ELEMENT(MagBtn, 8), .left = 781, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 20, .text = ".1"},  // MagBtn
    {ELEMENT(linesizeBtn, 0), .left = 781, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 21, .text = "1", .value = true},  // linesizeBtn
    {ELEMENT(linesizeBtn, 1), .left = 800, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 22, .text = "2"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 2), .left = 819, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 23, .text = "3"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 3), .left = 839, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 24, .text = "4"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 4), .left = 860, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 25, .text = "5"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 5), .left = 879, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 26, .text = "6"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 6), .left = 898, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 27, .text = "7"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 7), .left = 917, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 28, .text = "8"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 8), .left = 936, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 29, .text = "9"},  // linesizeBtn
    {ELEMENT(linesizeBtn, 9), .left = 955, .top = 618, .width = 22, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .tab = 30, .text = "10"},  // linesizeBtn
    {CONTROL(StaticText2), .left = 977, .top = 605, .width = 28, .height = 10, .locks = R | B, .parent = "Rectangle5",
     .tab = 34, .text = "Color", .textColor = 0xCDCDCD, .multiline = true},  // StaticText
    {CONTROL(LineColorChooser), .left = 978, .top = 618, .width = 25, .height = 12, .locks = R | B,
     .parent = "Rectangle5", .rect = RectLook{0x000000, 1, 0x000000, 0x000000}},  // Rectangle
    {ELEMENT(MagBtn, 9), .left = 846, .top = 649, .width = 22, .height = 12, .locks = R | B, .parent = "Rectangle5",
     .tab = 35, .text = ".75"},  // MagBtn
    {CONTROL(RepeatLastBtn), .left = 923, .top = 574, .width = 82, .height = 16, .locks = R | B, .parent = "Rectangle5",
     .tab = 36, .text = "Repeat Last", .help = "Redraw last shape", .textSize = 10},  // BevelButton
    {ELEMENT(TwoColorSelector, 0), .left = 756, .top = 574, .width = 18, .height = 18, .locks = R | B,
     .parent = "Rectangle5", .help = "Gradient color 1", .visible = false,
     .rect = RectLook{0x000032, 1, 0x000000, 0x000000}},  // TwoColorSelector
    {ELEMENT(TwoColorSelector, 1), .left = 796, .top = 574, .width = 18, .height = 18, .locks = R | B,
     .parent = "Rectangle5", .help = "Gradient color 2", .visible = false,
     .rect = RectLook{0xDCF0FF, 1, 0x000000, 0x000000}},  // TwoColorSelector
    {ELEMENT(maintoolbtn, 0), .left = 789, .top = 10, .width = 40, .height = 40, .locks = T | R, .parent = "Rectangle5",
     .tab = 37, .help = "Pen Tool", .icon = IconLook{"pencil.png", "pencilselected.png", true}},  // maintoolbtn
    {ELEMENT(maintoolbtn, 1), .left = 833, .top = 10, .width = 40, .height = 40, .locks = T | R, .parent = "Rectangle5",
     .tab = 38, .help = "Brush Tool", .icon = IconLook{"brush.png", "brushselected.png", false}},  // maintoolbtn
    {CONTROL(maskbtn), .left = 756, .top = 114, .width = 250, .height = 25, .locks = L | T, .parent = "Rectangle5",
     .tab = 40, .text = "Record Mask", .help = "Click to record new mask; Click to end", .textSize = kNoTextSize,
     .buttonType = 1},  // BevelButton
    {ELEMENT(maintoolbtn, 3), .left = 965, .top = 10, .width = 40, .height = 40, .locks = T | R, .parent = "Rectangle5",
     .tab = 41, .help = "Selection Tool",
     .icon = IconLook{"scissors.png", "scissorsselected.png", false}},  // maintoolbtn
    {ELEMENT(maintoolbtn, 4), .left = 877, .top = 10, .width = 40, .height = 40, .locks = T | R, .parent = "Rectangle5",
     .tab = 42, .help = "Marker Tool", .icon = IconLook{"marker", "markerselected", false}},  // maintoolbtn
    {ELEMENT(colortypebtn, 0), .left = 814, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 43, .help = "File color",
     .icon = IconLook{"filecolors.png", "filecolorsselected.png", true, 0x9F9F9F}},  // colortypebtn
    // Stage 3.
    {ELEMENT(colortypebtn, 1), .left = 842, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 44, .help = "Gradient color",
     .icon = IconLook{"gradientcolors.png", "gradientcolorsselected.png", false, 0x9F9F9F}},  // colortypebtn
    {ELEMENT(colortypebtn, 2), .left = 870, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 45, .help = "Flat color",
     .icon = IconLook{"flatcolors.png", "flatcolorsselected.png", false, 0x9F9F9F}},  // colortypebtn
    {ELEMENT(transparencytypebtn, 0), .left = 924, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 46, .help = "File transparency",
     .icon = IconLook{"filetransparencies.png", "filetransparenciesselected.png", false}},  // transparencytypebtn
    {ELEMENT(transparencytypebtn, 1), .left = 952, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 47, .help = "Gradient transparency",
     .icon = IconLook{"gradienttransparencies.png", "gradienttransparenciesselec.png", false}},  // transparencytypebtn
    {ELEMENT(transparencytypebtn, 2), .left = 980, .top = 151, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 48, .help = "Flat transparency",
     .icon = IconLook{"flattransparencies.png", "flattransparenciesselected.png", true}},  // transparencytypebtn
    {ELEMENT(outlinefillbtn, 0), .left = 924, .top = 188, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 49, .help = "Outline and fill shape",
     .icon = IconLook{"filloutline.png", "filloutlineselected.png", false}},  // outlinefillbtn
    {ELEMENT(outlinefillbtn, 1), .left = 952, .top = 188, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 50, .help = "Fill shape",
     .icon = IconLook{"whitedisc.png", "yellowdisc.png", true}},  // outlinefillbtn
    {ELEMENT(outlinefillbtn, 2), .left = 980, .top = 188, .width = 25, .height = 25, .locks = T | R,
     .parent = "Rectangle5", .tab = 51, .help = "Outline shape",
     .icon = IconLook{"outline.png", "outlineselected.png", false}},  // outlinefillbtn
    {CONTROL(openclosedbtn), .left = 870, .top = 188, .width = 25, .height = 25, .locks = T | R, .parent = "Rectangle5",
     .tab = 52, .help = "Open/Closed shape", .visible = false},  // Canvas
    {ELEMENT(maintoolbtn, 2), .left = 921, .top = 10, .width = 40, .height = 40, .locks = T | R, .parent = "Rectangle5",
     .tab = 53, .help = "Smear Tool", .icon = IconLook{"drop.png", "dropselected.png", false}},  // maintoolbtn
    {ELEMENT(drawtypebtn, 0), .left = 839, .top = 62, .width = 30, .height = 30, .locks = T | R, .parent = "Rectangle5",
     .tab = 54, .help = "Bezier line", .icon = IconLook{"curve.png", "curveselected.png", false}},  // drawtypebtn
    {ELEMENT(drawtypebtn, 1), .left = 873, .top = 62, .width = 30, .height = 30, .locks = T | R, .parent = "Rectangle5",
     .tab = 55, .help = "Freehand line", .icon = IconLook{"free.png", "freeselected.png", true}},  // drawtypebtn
    {ELEMENT(drawtypebtn, 2), .left = 907, .top = 62, .width = 30, .height = 30, .locks = T | R, .parent = "Rectangle5",
     .tab = 56, .help = "Oval", .icon = IconLook{"oval.png", "ovalselected.png", false}},  // drawtypebtn
    {ELEMENT(drawtypebtn, 3), .left = 941, .top = 62, .width = 30, .height = 30, .locks = T | R, .parent = "Rectangle5",
     .tab = 57, .help = "Rectangle", .icon = IconLook{"square.png", "squareselected.png", false}},  // drawtypebtn
    {ELEMENT(drawtypebtn, 4), .left = 975, .top = 62, .width = 30, .height = 30, .locks = T | R, .parent = "Rectangle5",
     .tab = 58, .help = "Rounded rectangle",
     .icon = IconLook{"roundrect.png", "roundrectselected.png", false}},  // drawtypebtn
    {ELEMENT(linetypebtn, 1), .left = 777, .top = 65, .width = 25, .height = 25, .locks = T | R, .parent = "Rectangle5",
     .tab = 59, .help = "One point curve", .visible = false,
     .icon = IconLook{"onepoint.png", "onepointselected.png", false}},  // linetypebtn
    {ELEMENT(linetypebtn, 2), .left = 805, .top = 65, .width = 25, .height = 25, .locks = T | R, .parent = "Rectangle5",
     .tab = 60, .help = "Line", .visible = false,
     .icon = IconLook{"line.png", "lineselected.png", false}},  // linetypebtn
    {ELEMENT(linetypebtn, 0), .left = 749, .top = 65, .width = 25, .height = 25, .locks = T | R, .parent = "Rectangle5",
     .tab = 61, .help = "Two point curve", .visible = false,
     .icon = IconLook{"twopoint.png", "twopointselected.png", true}},  // linetypebtn
    {CONTROL(rendererpane), .left = 0, .top = 0, .width = 737, .height = 566, .locks = L | T | R | B,
     .rect = RectLook{0x9F9F9F, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(Rectangle2), .left = 0, .top = 613, .width = 737, .height = 155, .locks = L | R | B,
     .rect = RectLook{0x9D9D9D, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(TextureControl), .left = 25, .top = 687, .width = 690, .height = 30, .locks = L | R | B,
     .parent = "Rectangle2", .tab = 0},  // mMaterialControl
    {CONTROL(ShapeControl), .left = 25, .top = 656, .width = 690, .height = 30, .locks = L | R | B,
     .parent = "Rectangle2", .tab = 1},  // mMaterialControl
    {CONTROL(ColorControl), .left = 25, .top = 625, .width = 690, .height = 30, .locks = L | R | B,
     .parent = "Rectangle2", .tab = 2},          // mMaterialControl
    {CONTROL(NewCurveTool), .designer = false},  // engine
    {CONTROL(BrushTool)},                        // engine
    {CONTROL(OvalTool)},                         // engine
    {CONTROL(SmearTool), .designer = false},     // engine
    {CONTROL(RoundRectTool)},                    // engine
    {CONTROL(RectTool)},                         // engine
    {CONTROL(FreeTool)},                         // engine
    // Stage 4.
    {CONTROL(renderer), .left = 25, .top = 22, .width = 698, .height = 530, .locks = L | T | R | B,
     .tab = 11},  // mRenderer
    {CONTROL(RepeatStrokeBtn), .left = 1071, .top = 574, .width = 82, .height = 16, .locks = R | B, .tab = 57,
     .text = "Repeat Stroke", .help = "Repeat last brush stroke", .textSize = 10, .buttonType = 1},  // BevelButton
    {CONTROL(TransparencyControl), .left = 25, .top = 718, .width = 690, .height = 30, .locks = L | R | B,
     .tab = 58},  // mMaterialControl
    {CONTROL(ColorNumber), .left = 720, .top = 635, .width = 19, .height = 20, .locks = R | B, .tab = 62, .text = "0",
     .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(ShapeNumber), .left = 720, .top = 666, .width = 19, .height = 20, .locks = R | B, .tab = 63, .text = "0",
     .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(TextureNumber), .left = 720, .top = 697, .width = 19, .height = 20, .locks = R | B, .tab = 64, .text = "0",
     .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(TransparencyNumber), .left = 720, .top = 728, .width = 19, .height = 20, .locks = R | B, .tab = 65,
     .text = "0", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(leftseparator), .left = 0, .top = 611, .width = 245, .height = 1, .locks = L | B, .tab = 66},  // Separator
    {CONTROL(leftpane), .left = 0, .top = 567, .width = 245, .height = 44, .locks = L | B,
     .rect = RectLook{0x9D9D9D, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(PictureControl), .left = 25, .top = 574, .width = 180, .height = 30, .locks = L | B, .parent = "leftpane",
     .tab = 1},  // mMaterialControl
    {CONTROL(PictureNumber), .left = 223, .top = 584, .width = 19, .height = 20, .locks = L | B, .parent = "leftpane",
     .tab = 2, .text = "0", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(Separator2), .left = -1, .top = 565, .width = 739, .height = 1, .locks = L | R | B,
     .tab = 67},  // Separator
    {CONTROL(Separator3), .left = 737, .top = 0, .width = 1, .height = 566, .locks = T | R | B,
     .tab = 68},  // Separator
    {CONTROL(centerpane), .left = 247, .top = 567, .width = 245, .height = 44, .locks = L | B,
     .rect = RectLook{0x9D9D9D, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(LayerControl), .left = 272, .top = 574, .width = 180, .height = 30, .locks = L | B, .parent = "centerpane",
     .tab = 0},  // mMaterialControl
    {CONTROL(LayerNumber), .left = 470, .top = 584, .width = 19, .height = 20, .locks = L | B, .parent = "centerpane",
     .tab = 1, .text = "0", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(centerseparator), .left = 247, .top = 611, .width = 245, .height = 1, .locks = L | B,
     .tab = 71},                                                                                            // Separator
    {CONTROL(Separator7), .left = 737, .top = 613, .width = 1, .height = 155, .locks = R | B, .tab = 73},   // Separator
    {CONTROL(medseparator), .left = 245, .top = 567, .width = 1, .height = 45, .locks = L | B, .tab = 74},  // Separator
    {CONTROL(medseparator1), .left = 491, .top = 567, .width = 1, .height = 45, .locks = L | B,
     .tab = 75},  // Separator
    {CONTROL(rightpane), .left = 493, .top = 567, .width = 244, .height = 44, .locks = R | B,
     .rect = RectLook{0x9E9E9E, 0, 0x000000, 0x000000}},  // Rectangle
    {CONTROL(BrushControl), .left = 518, .top = 574, .width = 180, .height = 30, .locks = L | B, .parent = "rightpane",
     .tab = 0},  // mMaterialControl
    {CONTROL(brushNumber), .left = 718, .top = 584, .width = 19, .height = 20, .locks = R | B, .parent = "rightpane",
     .tab = 1, .text = "0", .textColor = 0xCDCDCD},  // StaticText
    {CONTROL(rightseparator), .left = 493, .top = 611, .width = 245, .height = 1, .locks = R | B,
     .tab = 76},                                                                                            // Separator
    {CONTROL(Separator6), .left = 737, .top = 567, .width = 1, .height = 45, .locks = R | B, .tab = 78},    // Separator
    {CONTROL(medseparator2), .left = 737, .top = 567, .width = 1, .height = 45, .locks = L | B, .tab = 0},  // Separator
    {CONTROL(MarkerTool)},                                                                                  // engine
    {CONTROL(MarkerBox), .left = 1124, .top = 501, .width = 249, .height = 50, .locks = R | B, .tab = 79},  // GroupBox
    {CONTROL(markersizeslider), .left = 1153, .top = 527, .width = 190, .height = 12, .locks = L | T,
     .parent = "MarkerBox", .tab = 0, .slider = SliderLook{1, 500, 100, 0x9E9E9E}},  // mSlider2
    {CONTROL(markersizetext), .left = 1325, .top = 510, .width = 18, .height = 16, .locks = L | T,
     .parent = "MarkerBox", .tab = 4, .text = "100", .textColor = 0xD7D7D7},  // StaticText
    // Stage 5.
    {CONTROL(markersizetext1), .left = 1153, .top = 509, .width = 57, .height = 16, .locks = L | T,
     .parent = "MarkerBox", .tab = 5, .text = "Marker Size", .textColor = 0xD7D7D7},  // StaticText
    {ELEMENT(shapetypebtn, 1), .left = 1152, .top = 188, .width = 25, .height = 25, .locks = T | R, .tab = 80,
     .help = "Bitmap shapes", .icon = IconLook{"shapepict.png", "shapepictselected.png", false}},  // shapetypebtn
    {ELEMENT(shapetypebtn, 0), .left = 1124, .top = 188, .width = 25, .height = 25, .locks = T | R, .tab = 81,
     .help = "Vector shapes", .icon = IconLook{"shapeobject.png", "shapeobjectselected.png", true}},  // shapetypebtn
});

#undef CONTROL
#undef ELEMENT

}  // namespace

// Wraps the whole static table in a read-only view without copying it. Since `kRows` lives for the
// whole program, the returned span never dangles, and every call yields the same rows in the same
// order.
std::span<const Row> CanvasWindowRows() { return kRows; }

}  // namespace tessel::form
