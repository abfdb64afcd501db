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

// One bundle picture: its accessor's name, the file it loads, and the size it is
// made at (the size of the control that shows it).
struct BundlePictureFile {
  std::string_view name;
  std::string_view file;
  int width = 0;
  int height = 0;
};

// The name of the folder beside the executable that holds the bundle pictures.
inline constexpr std::string_view kResourcesFolderName = "Resources";

// Every bundle picture, in the order of the accessors below.
std::span<const BundlePictureFile> BundlePictureFiles();

namespace Bundle {

// The picture of entry i of BundlePictureFiles(): the cached one, else read from the
// Resources folder now. Empty when there is no Resources folder or the file does not
// read as a picture; a failure is not remembered, so the next call tries again.
std::shared_ptr<Picture> Load(std::size_t i);

// Forgets every loaded picture, so tests can start from an empty cache.
void ForgetForTesting();

std::shared_ptr<Picture> Nubes();
std::shared_ptr<Picture> filecolors();
std::shared_ptr<Picture> filecolorsselected();
std::shared_ptr<Picture> closed();
std::shared_ptr<Picture> filetransparencies();
std::shared_ptr<Picture> filetransparenciesselected();
std::shared_ptr<Picture> filloutline();
std::shared_ptr<Picture> filloutlineselected();
std::shared_ptr<Picture> flatcolors();
std::shared_ptr<Picture> flatcolorsselected();
std::shared_ptr<Picture> flattransparencies();
std::shared_ptr<Picture> flattransparenciesselected();
std::shared_ptr<Picture> gradientcolors();
std::shared_ptr<Picture> gradientcolorsselected();
std::shared_ptr<Picture> gradienttransparencies();
std::shared_ptr<Picture> gradienttransparenciesselec();
std::shared_ptr<Picture> line1();
std::shared_ptr<Picture> lineselected();
std::shared_ptr<Picture> onepoint();
std::shared_ptr<Picture> onepointselected();
std::shared_ptr<Picture> outline();
std::shared_ptr<Picture> outlineselected();
std::shared_ptr<Picture> shapeobject();
std::shared_ptr<Picture> shapeobjectselected();
std::shared_ptr<Picture> shapepict();
std::shared_ptr<Picture> shapepictselected();
std::shared_ptr<Picture> twopoint();
std::shared_ptr<Picture> twopointselected();
std::shared_ptr<Picture> brush();
std::shared_ptr<Picture> brushselected();
std::shared_ptr<Picture> pencil();
std::shared_ptr<Picture> pencilselected();
std::shared_ptr<Picture> scissors();
std::shared_ptr<Picture> scissorsselected();
std::shared_ptr<Picture> whitedisc();
std::shared_ptr<Picture> yellowdisc();
std::shared_ptr<Picture> drop();
std::shared_ptr<Picture> dropselected();
std::shared_ptr<Picture> curve();
std::shared_ptr<Picture> curveselected();
std::shared_ptr<Picture> free();
std::shared_ptr<Picture> freeselected();
std::shared_ptr<Picture> oval1();
std::shared_ptr<Picture> ovalselected();
std::shared_ptr<Picture> roundrect();
std::shared_ptr<Picture> roundrectselected();
std::shared_ptr<Picture> square();
std::shared_ptr<Picture> squareselected();
std::shared_ptr<Picture> open();
std::shared_ptr<Picture> marker();
std::shared_ptr<Picture> markerselected();

}  // namespace Bundle
}  // namespace tessel
