#pragma once
// The File commands' part in the model: opening images and document files, saving
// documents and exporting pictures. Each hands back a document or says whether it
// wrote; none shows a document.

#include <cstdint>
#include <memory>

#include "document/tessel_picture.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"

namespace tessel::Files {

// What every save that could not write its file says.
inline constexpr char kUnableToSave[] = "Unable to save file";

// A file the platform reads as an image becomes a new document of its size at
// 72 dpi named "Untitled"; any other file is read as a document file and keeps its
// stored name. Neither gets a path. Empty without a file, or when the file is
// neither.
std::shared_ptr<TesselPicture> OpenTesselPictureFromFolderItem(const std::shared_ptr<FolderItem>& file);

// Writes the whole document to file through a temporary file that replaces it only
// when every byte is written, flushed and committed; shows nothing. True when it was.
bool WriteDocumentFile(TesselPicture& doc, const FolderItem& file);

// The Open command: asks for a file within the document window and opens it,
// named after the file. A document file becomes the document's path; an image does
// not, so a later Save asks where to write rather than putting a document over the
// image. Empty on cancel or for a file that opens as neither, with no message.
std::shared_ptr<TesselPicture> OpenPicture();

// The Save command: writes the document over its path, or runs Save As while it has
// none. Name, path and modified mark stay. True when the file was written;
// otherwise "Unable to save file" was shown and the old file is whole.
bool SavePicture(TesselPicture& doc);

// The Save As command: asks for a file and writes the document there (a name typed
// without an extension gets the document type's, "tsf"); the document
// then takes the file's display name, the file as its path and loses its modified
// mark. The chosen file's folder becomes the Save As folder even when the write
// fails. True when the file was written; false on cancel, or when "Unable to save
// file" was shown and the document and any old file are as they were.
bool SaveAsPicture(TesselPicture& doc);

// Hands the picture to the export dialog, where the user picks the file and the
// format; nothing without a picture. The file carries resolution (the document's,
// in dots per inch) as its density. True when the picture was written; a file that
// could not be written shows "Unable to save file" and leaves any old file.
bool PictureExport(const std::shared_ptr<Picture>& pic, std::int32_t resolution);

}  // namespace tessel::Files
