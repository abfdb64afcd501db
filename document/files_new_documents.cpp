/*
 * Makes new documents. NewTesselPicture turns both a failed allocation and a document whose
 * geterror reports a fault into a message and an empty pointer, and MakeATesselPictureFromAPicture
 * builds on it to give a document the size of a picture, with that picture as its background.
 */
#include "document/files_new_documents.h"

#include <new>

#include "platform/modal.h"

namespace tessel::Files {

std::shared_ptr<TesselPicture> NewTesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution,
                                                const std::string& name) {
  std::shared_ptr<TesselPicture> document;
  // A bad_alloc leaves document empty, so the test below reports it the same way as a geterror
  // failure.
  try {
    document = std::make_shared<TesselPicture>(width, height, resolution, name);
  } catch (const std::bad_alloc&) {
  }
  if (!document || document->geterror()) {
    MsgBox("Picture initialization failed. It is advisable to save and quit");
    return nullptr;
  }
  return document;
}

std::shared_ptr<TesselPicture> MakeATesselPictureFromAPicture(const Picture& pic) {
  auto document = NewTesselPicture(pic.Width(), pic.Height(), 72, "Untitled");
  if (!document) return nullptr;
  document->SetBackgroundPicture(pic);
  document->UpdateLayerIcon();
  return document;
}

}  // namespace tessel::Files
