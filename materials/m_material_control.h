#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/variant.h"
#include "platform/windows/canvas.h"

namespace tessel {

class mMaterialList;
class mPic;
class Picture;

// A palette strip: the items of one material list as a row of square thumbnail
// cells, as high as the control, with a red frame on the current item. Dragging
// scrolls it a cell at a time; a click makes the item under the pointer current.
// The strip shows the very list it is given and keeps no items of its own: the
// list holds the current item and the first visible one.
//
// Making an item current, by a click or from code, raises ItemClicked, so every
// road to a material runs the same handler; the frame moves once the handler has
// taken the item, so a handler that refuses it (RefuseCurrent, or for want of
// memory) leaves the strip framing what its owner has. Giving a list, appending to
// a list that already has items, paging and scrolling raise nothing.
//
// Every item's thumbnail is rendered once and kept until the list changes under
// the strip (ResetStrip, SetList); appending and removing through the strip render
// only what they add. Everything that changes what the strip shows draws at once.
class mMaterialControl : public Canvas {
 public:
  explicit mMaterialControl(Window& window);
  ~mMaterialControl() override;

  // The list's current item and its index, whenever an item is made current.
  std::function<void(const Variant& item, std::int32_t index)> ItemClicked;
  // Declared for owners that want it; nothing raises it.
  std::function<void(const Variant& item, std::int32_t index)> ItemDoubleClicked;

  // A label: "file" once open, "flat" after FillCellsWithSpectrumColors.
  std::string type;

  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  // Taken only while a list is shown.
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  // Shows l (the very object): rebuilds every thumbnail and redraws; raises nothing.
  virtual void SetList(std::shared_ptr<mMaterialList> l);
  // Renders every item's thumbnail again; refused for want of memory, keeps the
  // thumbnails it had.
  virtual void MakePictureStrip();
  // Renders one item's thumbnail into the work picture.
  virtual void SetPicSource(const Variant& v);
  virtual void DisplayStrip();
  // Appends through the list (which decides what it keeps); the first item of an
  // empty list becomes current, with ItemClicked.
  virtual void AppendToList(const Variant& item);
  virtual std::int32_t GetCurrent();
  // The last index; -1 for an empty list.
  virtual std::int32_t GetUbound();
  // Removes the current item and keeps the visible cells filled; the item that
  // takes its place becomes current, with ItemClicked. Nothing on an empty list.
  virtual void RemoveCurrentFromList();
  // Makes item index (clamped by the list) current and raises ItemClicked, also
  // when it was current already; the item current before stays current when the
  // handler refuses the item (RefuseCurrent) or is refused for want of memory. Never
  // scrolls. Nothing on an empty list.
  virtual void SetCurrent(std::int32_t index);
  // For an ItemClicked handler that cannot take the item SetCurrent raised: once
  // the handler returns, the item current before is current again.
  void RefuseCurrent();
  // The same without ItemClicked: only the mark moves, e.g. back to where it was
  // after a click its owner refused.
  virtual void MarkCurrent(std::int32_t index);
  // After the list or an item was changed directly: renders all and redraws.
  virtual void ResetStrip();
  virtual void FillCellsWithSpectrumColors();
  virtual void SetType(const std::string& s);
  // Paging moves the first visible item only; n is normally GetNumberOfDisplays().
  virtual void PageLeft(std::int32_t n);
  virtual std::int32_t GetNumberOfDisplays();
  virtual void PageRight(std::int32_t n);
  virtual void GoFirst();
  virtual void GoLast(std::int32_t n);
  // Trims the width to whole cells and keeps the visible cells filled; no redraw.
  virtual void Resized();
  // Renders the current item's thumbnail again and redraws.
  virtual void UpdateCurrentIcon();
  // Empties the list; redraws nothing.
  virtual void ClearList();
  virtual Variant GetCurrentObject();
  virtual bool GetModified();
  virtual void SetModified(bool b);
  virtual std::shared_ptr<mMaterialList> GetList();
  // After a removal: pulls the first visible item back so the last page stays full.
  virtual void RecalculateStart();
  // Clears the control's whole area.
  virtual void Clear();

 protected:
  virtual void DisplayMark();

  std::int32_t boxSize = 0;
  bool currentIsDisplayed = false;
  bool dragging = false;
  std::shared_ptr<mMaterialList> list;
  std::int32_t numberOfDisplays = 0;
  std::shared_ptr<mPic> pic;
  // The thumbnails, one boxSize square per item, in list order (an empty pointer
  // shows as a cleared cell).
  std::vector<std::shared_ptr<Picture>> PictureStrip;
  std::int32_t x1 = 0;

 private:
  // Width / boxSize, taken afresh so a change of width always counts.
  std::int32_t Cells();
  // The work picture, once SetPicSource has rendered v into it, copied as one cell.
  std::shared_ptr<Picture> RenderCell(const Variant& v);
  // True when the cells were rendered from the list's first items, in order.
  bool CellsLeadTheList() const;
  // Renders the cells of the items past the last one rendered.
  void RenderMissingCells();
  // Raises ItemClicked for the list's current item.
  void Raise();

  // Set by RefuseCurrent while SetCurrent raises ItemClicked.
  bool refused_ = false;
  // The items the cells were rendered from, at the same index.
  std::vector<Variant> cellItems_;
  // False while the cells come from elsewhere (the spectrum): the next change
  // renders every item.
  bool cellsFromList_ = false;
};

}  // namespace tessel
