#pragma once

// The kinds of material, as the brush and the material lists tell them apart. The
// words are compared, never shown.

namespace tessel::MaterialKinds {

// What a brush's colour, transparency or texture is (mBrush's colorType and its
// kin): a file that opens as a picture, a picture, a gradient or one colour.
inline constexpr char kFile[] = "file";
inline constexpr char kPicture[] = "picture";
inline constexpr char kGradient[] = "gradient";
inline constexpr char kColor[] = "color";
// What its shape is, besides a picture (a file's included): a polygon or a vector
// shape.
inline constexpr char kPolygon[] = "polygon";
inline constexpr char kObject2D[] = "object2d";
// What a folder of materials holds (mMaterialList::openfolder), besides polygons:
// brushes saved as pictures.
inline constexpr char kBrush[] = "brush";

}  // namespace tessel::MaterialKinds
