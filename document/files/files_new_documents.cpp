/*
 * Makes new documents while guarding memory: RoomForDocument weighs a document's cost before it is
 * built, ReportedDocument catches allocation failure and error flags, and both tell the user
 * through ReportPictureInitializationFailed.
 */
#include "document/files/files_new_documents.h"

#include <new>

#include "document/files/document_cost.h"
#include "platform/answers/modal.h"
#include "platform/runtime/memory_budget.h"
#include "platform/runtime/program_start.h"

namespace tessel::Files {

void ReportPictureInitializationFailed() {
  EndIfStartingShortOfMemory();
  MsgBox(kPictureInitializationFailed);
}

bool RoomForDocument(std::int32_t width, std::int32_t height, std::int32_t layers, std::int64_t alongside) {
  // A size beyond the picture limit fails in the constructor, which says so.
  if (!Picture::SizeAllowed(width, height) || MemoryFits(DocumentCost(width, height, layers) + alongside)) return true;
  // Reached only for an allowed size whose cost plus alongside does not fit; for example 1000 x
  // 1000 with no layers costs 5 x 4,000,000 + 80,000 = 20,080,000 bytes.
  ReportPictureInitializationFailed();
  return false;
}

std::shared_ptr<TesselPicture> ReportedDocument(const std::function<std::shared_ptr<TesselPicture>()>& make) {
  std::shared_ptr<TesselPicture> document;
  try {
    // A bad_alloc from make leaves document empty, and is reported like an error flag below.
    document = make();
  } catch (const std::bad_alloc&) {
  }
  if (!document || document->geterror()) {
    ReportPictureInitializationFailed();
    return nullptr;
  }
  // The document works without it, but the marker does not.
  if (!document->GetAuxiliaryLayer()) ReportPictureInitializationFailed();
  return document;
}

std::shared_ptr<TesselPicture> NewTesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution,
                                                const std::string& name) {
  if (!RoomForDocument(width, height, 0)) return nullptr;
  return ReportedDocument([&] { return std::make_shared<TesselPicture>(width, height, resolution, name); });
}

std::shared_ptr<TesselPicture> MakeATesselPictureFromAPicture(const Picture& pic) {
  // The dpi and name are fixed here; a caller may rename the document afterwards, as OpenPicture
  // does.
  auto document = NewTesselPicture(pic.Width(), pic.Height(), 72, "Untitled");
  if (!document) return nullptr;
  document->SetBackgroundPicture(pic);
  document->UpdateLayerIcon();
  return document;
}

}  // namespace tessel::Files
