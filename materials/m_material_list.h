#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "materials/library_file.h"
#include "platform/files/save_outcome.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

namespace tessel {

class FolderItem;

// An ordered list of materials (colours, gradients, picture files, pictures,
// polygons, vector shapes, brushes) with a current item, a first visible item, one
// state number per item and a modified flag. Strips show the very list object they
// are given, and getobject hands out the stored item itself.
//
// Every index is checked: an index outside the list changes nothing and reads
// nothing (nil, or -1 for a state). current and start are not pulled back into the
// list by insert, remove and append; setcurrent, removecurrent and eraseall do that.
class mMaterialList : public Object {
 public:
  std::int32_t getcurrent() const { return current; }
  // Makes item i current, clamped to the list (0 when it is empty).
  void setcurrent(std::int32_t i);
  std::int32_t getstart() const { return start; }
  // The first visible item: i when it names an item, else 0.
  void setstart(std::int32_t i);
  // Puts v itself, whatever it is, at index i (0 to count); marks the list modified.
  void insert(std::int32_t i, const Variant& v);
  // Takes item i and its state out; marks the list modified.
  void remove(std::int32_t i);
  // Removes the current item; the one behind it (or the new last) becomes current.
  void removecurrent();
  std::int32_t getnumber() const;
  // The current item itself, or nil when the current index names no item.
  Variant getobject() const;
  // Item i itself, or nil.
  Variant getnobject(std::int32_t i) const;
  bool iscurrent(std::int32_t i) const { return i == current; }
  // Empties the list, with first visible and current item 0, not modified.
  void eraseall();
  // Adds at the end a copy of a polygon, a vector shape or a picture (drawn into a
  // new picture of its size, so without its mask), or a brush, gradient or colour
  // itself; other kinds are not stored. Marks the list modified either way.
  void append(const Variant& v);

  // Where the list stands: its length, current and first visible item and modified
  // flag. Taken back to it, the list loses the items added at its end since, and the
  // rest is as it was; that allocates nothing (a refused append's take-back).
  struct Standing {
    std::int32_t count, current, start;
    bool modified;
  };
  Standing standing() const { return {getnumber(), current, start, modified}; }
  void backto(const Standing& before);

  void setswitching(bool flag) { switching = flag; }
  bool getswitching() const { return switching; }
  // The state number of item i: set only for an item, read as -1 outside the list.
  void setstate(std::int32_t i, std::int32_t value);
  std::int32_t getstate(std::int32_t i) const;

  // Paging by the number of cells a strip shows: the last page shows the last
  // cells items, and a list no longer than a page always starts at 0.
  void pageleft(std::int32_t cells);
  void pageright(std::int32_t cells);
  void gofirst();
  void golast(std::int32_t cells);

  bool getmodified() const { return modified; }
  void setmodified(bool flag) { modified = flag; }

  // Material folders (m_material_list_folders.cpp). The loaders add what they read
  // at the end, each with state 0, and leave the list modified when it held items
  // before (loaded into an empty list, it is not); a nil folder changes nothing.
  //
  // Appends, as FolderItems, the files of folder that open as pictures.
  void loadfolderofpictures(const std::shared_ptr<FolderItem>& folder);
  // kind MaterialKinds::kBrush: the brushes of the four-frame pictures in folder;
  // MaterialKinds::kPolygon: the polygon text files in folder. Other kinds read nothing.
  void openfolder(const std::string& kind, const std::shared_ptr<FolderItem>& folder);
  // Asks for a folder, then saveall: whether a folder was chosen and all written.
  SaveOutcome savealltofolder(const std::string& format);
  // Writes each picture item (a picture file's picture, a picture) and each polygon
  // into folder under its numbered name (NumberedName): pictures as PNG for "pict"
  // or as JPEG for "jpeg", polygons as text. Other kinds have no file and are passed
  // over. Every source is read before the first file is written. Clears the
  // modified flag, and answers true, only when every item with a file was written.
  bool saveall(const std::string& format, const std::shared_ptr<FolderItem>& folder);

  // Library files (m_material_list_libraries.cpp): a magic, the last index as a
  // 16-bit integer, then one record per item. The writers write only the items
  // that have a record (shapes; brushes; pictures and picture files), so the file
  // always reads back; they clear the modified flag, and answer true, only when
  // every item was written (saved tells whether the file could be written at all).
  // A list with more records than a library can hold, or a file that cannot be
  // written, leaves the file and the flag as they were. The
  // readers add the records they can read, stopping at the end of the file or at
  // the first record they cannot read; refused for want of memory, they add none.
  LibraryWriteResult SaveShapeLibraryToBinary(const std::shared_ptr<FolderItem>& file);
  void OpenShapeLibraryFromBinary(const std::shared_ptr<FolderItem>& file);
  LibraryWriteResult SaveBrushLibraryToBinary(const std::shared_ptr<FolderItem>& file);
  void OpenBrushLibraryFromBinary(const std::shared_ptr<FolderItem>& file);
  LibraryWriteResult SavePictureLibraryToBinary(const std::shared_ptr<FolderItem>& file);

 protected:
  // Adds an item as it is, with state 0 (the loaders' way in: no copy).
  void add(const Variant& v);
  // A library file of the items, with the magic and each item's record; and back.
  LibraryWriteResult writelibrary(const std::shared_ptr<FolderItem>& file, const char* magic,
                                  const LibraryRecordWriter& write);
  void readlibrary(const std::shared_ptr<FolderItem>& file, const char* magic, const LibraryRecordReader& read);

  std::vector<Variant> list;
  std::int32_t start = 0;
  std::int32_t current = 0;
  bool switching = false;
  std::vector<std::int32_t> state;
  bool modified = false;
};

}  // namespace tessel
