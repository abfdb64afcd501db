/*
 * Opens and saves documents through the platform's file dialogs. OpenFile tries a file first as an
 * image, weighed by its declared size before decoding, and otherwise as a document file;
 * OpenPicture and SaveAsPicture add the dialogs, the name and path, and the remembered folders.
 * WriteDocumentFile is the writer both saves use, and a failure to write ends in kUnableToSave.
 */
#include "document/files/files_open_save.h"

#include "document/application_values.h"
#include "document/files/document_file.h"
#include "document/files/file_types.h"
#include "document/files/files_new_documents.h"
#include "platform/answers/modal.h"
#include "platform/files/binary_stream.h"
#include "platform/windows/wait_cursor.h"

namespace tessel::Files {
namespace {

// fromDocumentFile tells the caller whether to keep the file as the document's path; an opened
// image keeps none.
struct Opened {
  std::shared_ptr<TesselPicture> document;
  bool fromDocumentFile = false;
};

// Decoding an image holds the decoded image and a copy besides the picture, which
// the document's cost counts.
constexpr std::int64_t kDecodingBytesPerPixel = 2 * 4;

Opened OpenFile(const std::shared_ptr<FolderItem>& file) {
  if (!file) return {};
  // An image is weighed by the size its header declares before it is decoded.
  if (const auto size = file->ImageSize(); size && Picture::SizeAllowed(size->width, size->height)) {
    // For example, a 2000 x 1000 image holds 8 x 2,000,000 = 16,000,000 bytes while decoding, on
    // top of the document's cost.
    const std::int64_t decoding = kDecodingBytesPerPixel * size->width * size->height;
    if (!RoomForDocument(size->width, size->height, 0, decoding)) return {};
  }
  // An image whose document cannot be made gives an empty result; it is not retried as a document
  // file.
  if (auto image = file->OpenAsPicture()) return {MakeATesselPictureFromAPicture(*image), false};
  auto stream = file->OpenAsBinaryFile();
  if (!stream) return {};
  return {OpenTesselPictureFromBinary(*stream), true};
}

}  // namespace

bool WriteDocumentFile(TesselPicture& doc, const FolderItem& file) {
  auto stream = file.CreateBinaryFile(FileTypes::kDocumentTypeName);
  if (!stream) return false;
  // A stream dropped unclosed leaves the old file as it was.
  return doc.SaveToBinary(*stream) && !stream->WriteError() && stream->Close();
}

std::shared_ptr<TesselPicture> OpenTesselPictureFromFolderItem(const std::shared_ptr<FolderItem>& file) {
  return OpenFile(file).document;
}

std::shared_ptr<TesselPicture> OpenPicture() {
  ApplicationValues& app = AppValues();
  OpenDialog dialog;
  dialog.InitialDirectory = app.openPictureDirectory ? app.openPictureDirectory : app.mainDirectory;
  dialog.PromptText = "Open a picture file";
  dialog.SuggestedFileName = "Untitled";
  dialog.Title = "Open Picture";
  dialog.ActionButtonCaption = "Open";
  if (app.canvasWindow) dialog.Parent = app.canvasWindow();
  const auto file = dialog.ShowModal();
  if (!file) return nullptr;

  // The wait cursor covers only the reading, not the dialog.
  WaitCursor busy;
  Opened opened = OpenFile(file);
  if (opened.document) {
    opened.document->setname(file->DisplayName());
    // Only a document file keeps its path; an opened image has none, so saving it goes through
    // Save As.
    if (opened.fromDocumentFile) opened.document->setpath(file);
  }
  return opened.document;
}

bool SavePicture(TesselPicture& doc) {
  const auto path = doc.getpath();
  if (!path) return SaveAsPicture(doc);
  bool written;
  {
    WaitCursor busy;
    written = WriteDocumentFile(doc, *path);
  }
  if (!written) MsgBox(kUnableToSave);
  return written;
}

bool SaveAsPicture(TesselPicture& doc) {
  ApplicationValues& app = AppValues();
  SaveAsDialog dialog;
  if (app.savePictureDirectory) {
    dialog.InitialDirectory = app.savePictureDirectory;
  } else if (const auto path = doc.getpath()) {
    // Without a remembered folder, the dialog starts in the folder of the document's file.
    dialog.InitialDirectory = path->Parent();
  }
  dialog.PromptText = "Enter a filename";
  dialog.SuggestedFileName = doc.getname();
  dialog.Title = "Save Picture";
  dialog.ActionButtonCaption = "Save";
  dialog.TypeExtension = FileTypes::kDocumentExtension;
  const auto file = dialog.ShowModal();
  if (!file) return false;

  bool written;
  {
    WaitCursor busy;
    written = WriteDocumentFile(doc, *file);
    if (written) {
      doc.setname(file->DisplayName());
      doc.setpath(file);
      doc.setmodified(false);
    }
    // The chosen folder is remembered even when writing to it failed.
    app.savePictureDirectory = file->Parent();
  }
  if (!written) MsgBox(kUnableToSave);
  return written;
}

bool PictureExport(const std::shared_ptr<Picture>& pic, std::int32_t resolution) {
  if (!pic) return false;
  const SaveOutcome outcome = ExportPicture(*pic, {}, resolution);
  // A dialog the user cancels is not reported; only a chosen file left unwritten is.
  if (outcome.chosen && !outcome.written) MsgBox(kUnableToSave);
  return outcome.written;
}

}  // namespace tessel::Files
