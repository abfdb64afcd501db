#pragma once
// The kinds of file the program registers at start-up: plain text, seven image
// formats and its own document file.

#include <memory>

#include "platform/files/file_type.h"

namespace tessel::FileTypes {

// The document file's type, by which a new document file is created.
inline constexpr char kDocumentTypeName[] = "tesselpicturefile";
// Its extension, which a document file saved under a name without one is given.
inline constexpr char kDocumentExtension[] = "tsf";

inline std::shared_ptr<FileType> pText;
inline std::shared_ptr<FileType> pImageGif;
inline std::shared_ptr<FileType> pImageJpeg;
inline std::shared_ptr<FileType> pImageJpeg2000;
inline std::shared_ptr<FileType> pImagePict;
inline std::shared_ptr<FileType> pImagePng;
inline std::shared_ptr<FileType> pImageTiff;
inline std::shared_ptr<FileType> pImageXBmp;
inline std::shared_ptr<FileType> pTesselpicturefile;

// Makes the nine records, in the order above, and registers each with the platform
// once; calling it again makes and registers nothing new.
void Initialize();
// Lets the nine records go, in the order above (at the end of the run).
void Release();

}  // namespace tessel::FileTypes
