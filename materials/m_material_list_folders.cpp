// Material folders: importing the files of a folder into a list and exporting a
// list into a folder as numbered files.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "brushes/material_kinds.h"
#include "graphics/four_frame_brush.h"
#include "materials/m_material_list.h"
#include "materials/numbered_name.h"
#include "platform/answers/responder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/side_by_side.h"
#include "platform/runtime/yield.h"

namespace tessel {
namespace {

// Calls read with each entry of folder in the folder's order; read adds what it
// made of the entry to the list (nothing when the entry is no such material).
void EachEntry(const FolderItem& folder, const std::function<void(const std::shared_ptr<FolderItem>&)>& read) {
  const int count = folder.Count();
  for (int i = 1; i <= count; ++i) {
    if (auto entry = folder.Item(i)) read(entry);
    YieldToEventLoop();
  }
}

// Whether an entry is a picture that may be opened: an image whose header declares
// a size within the picture limit. Only the header is read, so a large image (or
// one that only claims to be) costs nothing here.
bool IsPicture(const FolderItem& entry) {
  const auto size = entry.ImageSize();
  return size && Picture::SizeAllowed(size->width, size->height);
}

// Which entries are pictures. Each file is read on its own, so the files are
// shared among a few threads; the answers are the same as one by one.
std::vector<char> OpenAsPictures(const std::vector<std::shared_ptr<FolderItem>>& entries) {
  std::vector<char> opens(entries.size(), 0);
  SideBySide(entries.size(), [&](std::size_t i) { opens[i] = IsPicture(*entries[i]); });
  return opens;
}

// One file of an export: the picture or the polygon that goes under a number.
struct ExportFile {
  std::int32_t index = 0;
  std::shared_ptr<Picture> picture;
  std::shared_ptr<mPolygon> polygon;
};

}  // namespace

void mMaterialList::loadfolderofpictures(const std::shared_ptr<FolderItem>& folder) {
  if (!folder) return;
  const bool hadItems = getnumber() > 0;
  // The list keeps the file, not its pixels: whoever draws it opens it again.
  std::vector<std::shared_ptr<FolderItem>> entries;
  EachEntry(*folder, [&entries](const std::shared_ptr<FolderItem>& entry) { entries.push_back(entry); });
  const std::vector<char> opens = OpenAsPictures(entries);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (opens[i]) add(Variant(entries[i]));
  modified = hadItems;
}

void mMaterialList::openfolder(const std::string& kind, const std::shared_ptr<FolderItem>& folder) {
  if (!folder) return;
  const bool hadItems = getnumber() > 0;
  if (kind == MaterialKinds::kBrush) {
    EachEntry(*folder, [this](const std::shared_ptr<FolderItem>& entry) {
      auto picture = entry->OpenAsPicture();
      if (picture && picture->Width() % 4 == 0) add(Variant(Globals::LoadASavedAsPictBrush(*picture)));
    });
  } else if (kind == MaterialKinds::kPolygon) {
    EachEntry(*folder, [this](const std::shared_ptr<FolderItem>& entry) {
      auto polygon = std::make_shared<mPolygon>();
      if (polygon->OpenFromFile(*entry)) add(Variant(polygon));
    });
  }
  modified = hadItems;
}

SaveOutcome mMaterialList::savealltofolder(const std::string& format) {
  SelectFolderDialog dialog;
  auto folder = dialog.ShowModal();
  if (!folder) return {};
  return {true, saveall(format, folder)};
}

bool mMaterialList::saveall(const std::string& format, const std::shared_ptr<FolderItem>& folder) {
  if (!folder) return false;
  bool complete = true;

  // Every source is read before the first file is written: a list imported from
  // this very folder would otherwise overwrite its own files before reading them.
  std::vector<ExportFile> files;
  for (std::int32_t i = 0; i < getnumber(); ++i) {
    const Variant& item = list[static_cast<std::size_t>(i)];
    if (auto file = item.As<FolderItem>()) {
      auto picture = file->OpenAsPicture();
      if (picture) files.push_back({i, picture, nullptr});
      complete = complete && picture != nullptr;
    } else if (auto picture = item.As<Picture>()) {
      files.push_back({i, picture, nullptr});
    } else if (auto polygon = item.As<mPolygon>()) {
      files.push_back({i, nullptr, polygon});
    }
    YieldToEventLoop();
  }

  for (const ExportFile& file : files) {
    auto target = folder->Child(NumberedName(file.index));
    bool written = false;
    if (!target) {
      written = false;
    } else if (file.polygon) {
      written = file.polygon->SaveToFile(*target);
    } else if (format == "pict") {
      written = target->SaveAsPicture(*file.picture);
    } else if (format == "jpeg") {
      written = target->SaveAsJPEG(*file.picture);
    }
    complete = complete && written;
    YieldToEventLoop();
  }

  if (complete) modified = false;
  return complete;
}

}  // namespace tessel
