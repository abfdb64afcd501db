#pragma once
// The program's own pictures: the icons of the document window's toggle buttons and
// the backdrop of the splash and About windows. They are files in the "Resources"
// folder beside the executable (made at build time by resources/), each read on
// first use and kept for the rest of the run, so every caller shares one object.
//
// The accessors sit in namespace Bundle because several of their names (open, free,
// square) are common names elsewhere.

#include <memory>
#include <span>
#include <string_view>

namespace tessel {

class Picture;

// Every bundle picture, in order: its accessor's name, the file it loads, and the
// size it is made at (the size of the control that shows it). The tool buttons are
// 40 x 40, the figure kinds 30 x 30 and every other button 25 x 25; the backdrop is
// made at the About window's size, which shows it stretched.
// clang-format off
#define TESSEL_BUNDLE_PICTURES(X)                                           \
  X(Nubes, "Nubes.jpg", 440, 300)                                           \
  X(filecolors, "filecolors.png", 25, 25)                                   \
  X(filecolorsselected, "filecolorsselected.png", 25, 25)                   \
  X(closed, "closed.png", 25, 25)                                           \
  X(filetransparencies, "filetransparencies.png", 25, 25)                   \
  X(filetransparenciesselected, "filetransparenciesselected.png", 25, 25)   \
  X(filloutline, "filloutline.png", 25, 25)                                 \
  X(filloutlineselected, "filloutlineselected.png", 25, 25)                 \
  X(flatcolors, "flatcolors.png", 25, 25)                                   \
  X(flatcolorsselected, "flatcolorsselected.png", 25, 25)                   \
  X(flattransparencies, "flattransparencies.png", 25, 25)                   \
  X(flattransparenciesselected, "flattransparenciesselected.png", 25, 25)   \
  X(gradientcolors, "gradientcolors.png", 25, 25)                           \
  X(gradientcolorsselected, "gradientcolorsselected.png", 25, 25)           \
  X(gradienttransparencies, "gradienttransparencies.png", 25, 25)           \
  X(gradienttransparenciesselec, "gradienttransparenciesselec.png", 25, 25) \
  X(line1, "line.png", 25, 25)                                              \
  X(lineselected, "lineselected.png", 25, 25)                               \
  X(onepoint, "onepoint.png", 25, 25)                                       \
  X(onepointselected, "onepointselected.png", 25, 25)                       \
  X(outline, "outline.png", 25, 25)                                         \
  X(outlineselected, "outlineselected.png", 25, 25)                         \
  X(shapeobject, "shapeobject.png", 25, 25)                                 \
  X(shapeobjectselected, "shapeobjectselected.png", 25, 25)                 \
  X(shapepict, "shapepict.png", 25, 25)                                     \
  X(shapepictselected, "shapepictselected.png", 25, 25)                     \
  X(twopoint, "twopoint.png", 25, 25)                                       \
  X(twopointselected, "twopointselected.png", 25, 25)                       \
  X(brush, "brush.png", 40, 40)                                             \
  X(brushselected, "brushselected.png", 40, 40)                             \
  X(pencil, "pencil.png", 40, 40)                                           \
  X(pencilselected, "pencilselected.png", 40, 40)                           \
  X(scissors, "scissors.png", 40, 40)                                       \
  X(scissorsselected, "scissorsselected.png", 40, 40)                       \
  X(whitedisc, "whitedisc.png", 25, 25)                                     \
  X(yellowdisc, "yellowdisc.png", 25, 25)                                   \
  X(drop, "drop.png", 40, 40)                                               \
  X(dropselected, "dropselected.png", 40, 40)                               \
  X(curve, "curve.png", 30, 30)                                             \
  X(curveselected, "curveselected.png", 30, 30)                             \
  X(free, "free.png", 30, 30)                                               \
  X(freeselected, "freeselected.png", 30, 30)                               \
  X(oval1, "oval.png", 30, 30)                                              \
  X(ovalselected, "ovalselected.png", 30, 30)                               \
  X(roundrect, "roundrect.png", 30, 30)                                     \
  X(roundrectselected, "roundrectselected.png", 30, 30)                     \
  X(square, "square.png", 30, 30)                                           \
  X(squareselected, "squareselected.png", 30, 30)                           \
  X(open, "open.png", 25, 25)                                               \
  X(marker, "marker", 40, 40)                                               \
  X(markerselected, "markerselected", 40, 40)
// clang-format on

// One bundle picture, as the list gives it.
struct BundlePictureFile {
  std::string_view name;
  std::string_view file;
  int width = 0;
  int height = 0;
};

// The name of the folder beside the executable that holds the bundle pictures.
inline constexpr std::string_view kResourcesFolderName = "Resources";

// Every bundle picture, in the order of the list.
std::span<const BundlePictureFile> BundlePictureFiles();

namespace Bundle {

// The picture of entry i of BundlePictureFiles(): the cached one, else read from the
// Resources folder now. Empty when there is no Resources folder or the file does not
// read as a picture; a failure is not remembered, so the next call tries again.
std::shared_ptr<Picture> Load(std::size_t i);

// Forgets every loaded picture, so tests can start from an empty cache.
void ForgetForTesting();

// One accessor per picture, named as the list names it.
#define TESSEL_DECLARE_BUNDLE_ACCESSOR(name, file, width, height) std::shared_ptr<Picture> name();
TESSEL_BUNDLE_PICTURES(TESSEL_DECLARE_BUNDLE_ACCESSOR)
#undef TESSEL_DECLARE_BUNDLE_ACCESSOR

}  // namespace Bundle
}  // namespace tessel
