#include "app/bundle_pictures.h"

#include <array>
#include <string_view>

#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

// The tool buttons are 40 x 40, the figure kinds 30 x 30 and every other button
// 25 x 25; the backdrop is made at the About window's size, which shows it stretched.
constexpr auto kFiles = std::to_array<BundlePictureFile>({
    {"Nubes", "Nubes.jpg", 440, 300},
    {"filecolors", "filecolors.png", 25, 25},
    {"filecolorsselected", "filecolorsselected.png", 25, 25},
    {"closed", "closed.png", 25, 25},
    {"filetransparencies", "filetransparencies.png", 25, 25},
    {"filetransparenciesselected", "filetransparenciesselected.png", 25, 25},
    {"filloutline", "filloutline.png", 25, 25},
    {"filloutlineselected", "filloutlineselected.png", 25, 25},
    {"flatcolors", "flatcolors.png", 25, 25},
    {"flatcolorsselected", "flatcolorsselected.png", 25, 25},
    {"flattransparencies", "flattransparencies.png", 25, 25},
    {"flattransparenciesselected", "flattransparenciesselected.png", 25, 25},
    {"gradientcolors", "gradientcolors.png", 25, 25},
    {"gradientcolorsselected", "gradientcolorsselected.png", 25, 25},
    {"gradienttransparencies", "gradienttransparencies.png", 25, 25},
    {"gradienttransparenciesselec", "gradienttransparenciesselec.png", 25, 25},
    {"line1", "line.png", 25, 25},
    {"lineselected", "lineselected.png", 25, 25},
    {"onepoint", "onepoint.png", 25, 25},
    {"onepointselected", "onepointselected.png", 25, 25},
    {"outline", "outline.png", 25, 25},
    {"outlineselected", "outlineselected.png", 25, 25},
    {"shapeobject", "shapeobject.png", 25, 25},
    {"shapeobjectselected", "shapeobjectselected.png", 25, 25},
    {"shapepict", "shapepict.png", 25, 25},
    {"shapepictselected", "shapepictselected.png", 25, 25},
    {"twopoint", "twopoint.png", 25, 25},
    {"twopointselected", "twopointselected.png", 25, 25},
    {"brush", "brush.png", 40, 40},
    {"brushselected", "brushselected.png", 40, 40},
    {"pencil", "pencil.png", 40, 40},
    {"pencilselected", "pencilselected.png", 40, 40},
    {"scissors", "scissors.png", 40, 40},
    {"scissorsselected", "scissorsselected.png", 40, 40},
    {"whitedisc", "whitedisc.png", 25, 25},
    {"yellowdisc", "yellowdisc.png", 25, 25},
    {"drop", "drop.png", 40, 40},
    {"dropselected", "dropselected.png", 40, 40},
    {"curve", "curve.png", 30, 30},
    {"curveselected", "curveselected.png", 30, 30},
    {"free", "free.png", 30, 30},
    {"freeselected", "freeselected.png", 30, 30},
    {"oval1", "oval.png", 30, 30},
    {"ovalselected", "ovalselected.png", 30, 30},
    {"roundrect", "roundrect.png", 30, 30},
    {"roundrectselected", "roundrectselected.png", 30, 30},
    {"square", "square.png", 30, 30},
    {"squareselected", "squareselected.png", 30, 30},
    {"open", "open.png", 25, 25},
    {"marker", "marker", 40, 40},
    {"markerselected", "markerselected", 40, 40},
});

// The slot of an accessor, found by its name when the program is compiled: a name
// missing from the table does not compile.
consteval std::size_t Slot(std::string_view name) {
  for (std::size_t i = 0; i < kFiles.size(); ++i)
    if (kFiles[i].name == name) return i;
  throw "no bundle picture of that name";
}

std::array<std::shared_ptr<Picture>, kFiles.size()>& Slots() {
  static std::array<std::shared_ptr<Picture>, kFiles.size()> slots;
  return slots;
}

}  // namespace

std::span<const BundlePictureFile> BundlePictureFiles() { return kFiles; }

namespace Bundle {

std::shared_ptr<Picture> Load(std::size_t i) {
  if (i >= kFiles.size()) return nullptr;
  auto& slot = Slots()[i];
  if (slot) return slot;
  auto folder = ApplicationFolder()->Child(kResourcesFolderName);
  if (!folder || !folder->Directory()) return nullptr;
  // Child gives an item for every plain name in an existing folder; a missing file
  // then simply opens as no picture.
  if (auto file = folder->Child(kFiles[i].file)) slot = file->OpenAsPicture();
  return slot;
}

void ForgetForTesting() { Slots().fill(nullptr); }

#define TESSEL_BUNDLE_ACCESSOR(name) \
  std::shared_ptr<Picture> name() { return Load(Slot(#name)); }

TESSEL_BUNDLE_ACCESSOR(Nubes)
TESSEL_BUNDLE_ACCESSOR(filecolors)
TESSEL_BUNDLE_ACCESSOR(filecolorsselected)
TESSEL_BUNDLE_ACCESSOR(closed)
TESSEL_BUNDLE_ACCESSOR(filetransparencies)
TESSEL_BUNDLE_ACCESSOR(filetransparenciesselected)
TESSEL_BUNDLE_ACCESSOR(filloutline)
TESSEL_BUNDLE_ACCESSOR(filloutlineselected)
TESSEL_BUNDLE_ACCESSOR(flatcolors)
TESSEL_BUNDLE_ACCESSOR(flatcolorsselected)
TESSEL_BUNDLE_ACCESSOR(flattransparencies)
TESSEL_BUNDLE_ACCESSOR(flattransparenciesselected)
TESSEL_BUNDLE_ACCESSOR(gradientcolors)
TESSEL_BUNDLE_ACCESSOR(gradientcolorsselected)
TESSEL_BUNDLE_ACCESSOR(gradienttransparencies)
TESSEL_BUNDLE_ACCESSOR(gradienttransparenciesselec)
TESSEL_BUNDLE_ACCESSOR(line1)
TESSEL_BUNDLE_ACCESSOR(lineselected)
TESSEL_BUNDLE_ACCESSOR(onepoint)
TESSEL_BUNDLE_ACCESSOR(onepointselected)
TESSEL_BUNDLE_ACCESSOR(outline)
TESSEL_BUNDLE_ACCESSOR(outlineselected)
TESSEL_BUNDLE_ACCESSOR(shapeobject)
TESSEL_BUNDLE_ACCESSOR(shapeobjectselected)
TESSEL_BUNDLE_ACCESSOR(shapepict)
TESSEL_BUNDLE_ACCESSOR(shapepictselected)
TESSEL_BUNDLE_ACCESSOR(twopoint)
TESSEL_BUNDLE_ACCESSOR(twopointselected)
TESSEL_BUNDLE_ACCESSOR(brush)
TESSEL_BUNDLE_ACCESSOR(brushselected)
TESSEL_BUNDLE_ACCESSOR(pencil)
TESSEL_BUNDLE_ACCESSOR(pencilselected)
TESSEL_BUNDLE_ACCESSOR(scissors)
TESSEL_BUNDLE_ACCESSOR(scissorsselected)
TESSEL_BUNDLE_ACCESSOR(whitedisc)
TESSEL_BUNDLE_ACCESSOR(yellowdisc)
TESSEL_BUNDLE_ACCESSOR(drop)
TESSEL_BUNDLE_ACCESSOR(dropselected)
TESSEL_BUNDLE_ACCESSOR(curve)
TESSEL_BUNDLE_ACCESSOR(curveselected)
TESSEL_BUNDLE_ACCESSOR(free)
TESSEL_BUNDLE_ACCESSOR(freeselected)
TESSEL_BUNDLE_ACCESSOR(oval1)
TESSEL_BUNDLE_ACCESSOR(ovalselected)
TESSEL_BUNDLE_ACCESSOR(roundrect)
TESSEL_BUNDLE_ACCESSOR(roundrectselected)
TESSEL_BUNDLE_ACCESSOR(square)
TESSEL_BUNDLE_ACCESSOR(squareselected)
TESSEL_BUNDLE_ACCESSOR(open)
TESSEL_BUNDLE_ACCESSOR(marker)
TESSEL_BUNDLE_ACCESSOR(markerselected)

#undef TESSEL_BUNDLE_ACCESSOR

}  // namespace Bundle
}  // namespace tessel
