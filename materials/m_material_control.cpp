#include "materials/m_material_control.h"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "document/globals_factories.h"
#include "document/m_pic.h"
#include "materials/m_material_list.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/runtime/yield.h"

namespace tessel {

mMaterialControl::mMaterialControl(Window& window) : Canvas(window) {}
mMaterialControl::~mMaterialControl() = default;

void mMaterialControl::Event_Open() {
  boxSize = Height();
  Cells();
  pic = Globals::newmPic(boxSize, boxSize);
  SetType("file");
  dragging = false;
  Canvas::Event_Open();
}

void mMaterialControl::Event_Paint(Graphics&) {
  Cells();
  DisplayStrip();
}

bool mMaterialControl::Event_MouseDown(int x, int) {
  if (!list) return false;
  x1 = x;
  return true;
}

void mMaterialControl::Event_MouseDrag(int x, int) {
  if (!list) return;
  // Half a cell either way still counts as a click.
  if (std::abs(double(x1) - double(x)) <= boxSize / 2.0) return;
  dragging = true;
  // The view follows the pointer: moving left brings later items in from the right.
  const std::int32_t step = x < x1 ? 1 : -1;
  const std::int64_t s = std::int64_t(list->getstart()) + step;
  if (s >= 0 && s <= std::int64_t(list->getnumber()) - Cells()) {
    list->setstart(static_cast<std::int32_t>(s));
    DisplayStrip();
  }
  x1 = x;
}

void mMaterialControl::Event_MouseUp(int x, int) {
  if (!dragging && list && list->getnumber() > 0 && boxSize > 0) {
    const double k = Floor(double(x) / boxSize);
    SetCurrent(ToInt32(list->getstart() + k));
  }
  dragging = false;
}

void mMaterialControl::SetList(std::shared_ptr<mMaterialList> l) {
  list = std::move(l);
  ResetStrip();
}

void mMaterialControl::MakePictureStrip() {
  // Rendered anew, unless that is refused for want of memory: the strip then keeps the
  // cells it had, so that a list put back as it was (a command's take-back, which
  // renders nothing) is still the one it shows.
  std::vector<std::shared_ptr<Picture>> cells;
  std::vector<Variant> items;
  const bool fromList = cellsFromList_;
  UnlessKept putBack([&] {
    PictureStrip.swap(cells);
    cellItems_.swap(items);
    cellsFromList_ = fromList;
  });
  PictureStrip.swap(cells);
  cellItems_.swap(items);
  cellsFromList_ = true;
  RenderMissingCells();
  putBack.Keep();
}

void mMaterialControl::RenderMissingCells() {
  if (!list) return;
  const std::int32_t n = list->getnumber();
  for (std::int32_t i = std::int32_t(cellItems_.size()); i < n; ++i) {
    const Variant item = list->getnobject(i);
    PictureStrip.push_back(RenderCell(item));
    cellItems_.push_back(item);
    YieldToEventLoop();
  }
}

bool mMaterialControl::CellsLeadTheList() const {
  if (!cellsFromList_ || !list || std::int64_t(cellItems_.size()) > list->getnumber()) return false;
  for (std::size_t i = 0; i < cellItems_.size(); ++i)
    if (!(cellItems_[i] == list->getnobject(std::int32_t(i)))) return false;
  return true;
}

std::shared_ptr<Picture> mMaterialControl::RenderCell(const Variant& v) {
  if (!pic) return nullptr;
  SetPicSource(v);
  auto cell = Picture::New(boxSize, boxSize);
  if (cell) CopyPixels(*pic, 0, 0, boxSize, boxSize, *cell, 0, 0);
  return cell;
}

void mMaterialControl::DisplayStrip() {
  if (!list || list->getnumber() == 0) {
    Clear();
    return;
  }
  const std::int32_t current = list->getcurrent();
  const std::int32_t start = list->getstart();
  Picture& shown = *BackingPicture();
  GetGraphics().ClearRect(0, 0, Width(), Height());
  if (boxSize > 0) {
    // The cells from start on, the last one possibly cut by the control's edge.
    const std::int64_t last = std::min<std::int64_t>(PictureStrip.size(), start + std::int64_t(Width()) / boxSize + 1);
    for (std::int64_t i = start; i < last; ++i)
      if (const auto& cell = PictureStrip[std::size_t(i)])
        CopyPixels(*cell, 0, 0, boxSize, boxSize, shown, int((i - start) * boxSize), 0);
  }
  // The cell just past the last whole one counts as shown: it is the partly
  // visible cell, or lies outside the control where drawing has no effect.
  currentIsDisplayed = start <= current && current <= std::int64_t(start) + Cells();
  if (currentIsDisplayed) DisplayMark();
}

void mMaterialControl::DisplayMark() {
  Graphics& g = GetGraphics();
  g.ForeColor = RGB(255, 0, 0);
  g.DrawRect((list->getcurrent() - list->getstart()) * boxSize, 0, boxSize, boxSize);
}

void mMaterialControl::AppendToList(const Variant& item) {
  list->append(item);
  // Only the new item needs a thumbnail, unless the list changed behind the strip.
  if (CellsLeadTheList())
    RenderMissingCells();
  else
    MakePictureStrip();
  DisplayStrip();
  if (list->getnumber() == 1) SetCurrent(0);
}

// A strip whose list has not come yet (the starter materials are still being read)
// holds nothing.
std::int32_t mMaterialControl::GetCurrent() { return list ? list->getcurrent() : -1; }

std::int32_t mMaterialControl::GetUbound() { return list ? list->getnumber() - 1 : -1; }

void mMaterialControl::RemoveCurrentFromList() {
  if (!list || list->getnumber() == 0) return;
  const std::int32_t removed = list->getcurrent();
  const bool followed = CellsLeadTheList() && std::int64_t(cellItems_.size()) == list->getnumber();
  list->removecurrent();
  if (followed && removed >= 0 && removed < std::int32_t(cellItems_.size())) {
    PictureStrip.erase(PictureStrip.begin() + removed);
    cellItems_.erase(cellItems_.begin() + removed);
  }
  RecalculateStart();
  if (!CellsLeadTheList() || std::int64_t(cellItems_.size()) != list->getnumber()) MakePictureStrip();
  DisplayStrip();
  if (list->getnumber() > 0) Raise();
}

void mMaterialControl::SetCurrent(std::int32_t index) {
  if (!list || list->getnumber() == 0) return;
  // The handler reads the list's current item; the frame is drawn once it has taken
  // it. The handler may give the strip another list: the one raised is put back.
  const std::shared_ptr<mMaterialList> raised = list;
  const std::int32_t before = raised->getcurrent();
  UnlessKept putBack([&raised, before] { raised->setcurrent(before); });
  raised->setcurrent(index);
  const bool outerRefused = std::exchange(refused_, false);
  Raise();
  const bool refused = std::exchange(refused_, outerRefused);
  putBack.Keep();
  if (refused) raised->setcurrent(before);
  DisplayStrip();
}

void mMaterialControl::RefuseCurrent() { refused_ = true; }

void mMaterialControl::MarkCurrent(std::int32_t index) {
  if (!list || list->getnumber() == 0) return;
  list->setcurrent(index);
  DisplayStrip();
}

void mMaterialControl::Raise() {
  if (ItemClicked) ItemClicked(list->getobject(), list->getcurrent());
}

void mMaterialControl::ResetStrip() {
  MakePictureStrip();
  DisplayStrip();
}

void mMaterialControl::FillCellsWithSpectrumColors() {
  PictureStrip.clear();
  cellItems_.clear();
  cellsFromList_ = false;
  double hue = 0.0;
  for (int h = 0; h < 10; ++h) {
    hue += 0.1;
    for (int k = 0; k < 10; ++k) {
      // Five darker cells at full saturation, then five paler ones at full value
      // (6 / 5.5 is taken as 1).
      const Color c = k < 5 ? HSV(hue, 1.0, (k + 1) / 5.5) : HSV(hue, 1.0 - (k - 5) / 5.5, 6 / 5.5);
      auto cell = Picture::New(boxSize, boxSize);
      if (cell) {
        cell->GetGraphics().ForeColor = c;
        cell->GetGraphics().FillRect(0, 0, boxSize, boxSize);
      }
      PictureStrip.push_back(std::move(cell));
      YieldToEventLoop();
    }
  }
  SetType("flat");
  DisplayStrip();
}

void mMaterialControl::SetType(const std::string& s) { type = s; }

void mMaterialControl::PageLeft(std::int32_t n) {
  list->pageleft(n);
  DisplayStrip();
}

std::int32_t mMaterialControl::GetNumberOfDisplays() { return Cells(); }

void mMaterialControl::PageRight(std::int32_t n) {
  list->pageright(n);
  DisplayStrip();
}

void mMaterialControl::GoFirst() {
  list->gofirst();
  DisplayStrip();
}

void mMaterialControl::GoLast(std::int32_t n) {
  list->golast(n);
  DisplayStrip();
}

void mMaterialControl::Resized() {
  if (boxSize > 0) SetWidth(Width() - Width() % boxSize);
  const std::int32_t cells = Cells();
  if (!list) return;
  const std::int32_t n = list->getnumber();
  if (n - list->getstart() < cells) list->setstart(n <= cells ? 0 : n - cells);
}

void mMaterialControl::UpdateCurrentIcon() {
  const std::int32_t current = list->getcurrent();
  if (current >= 0 && current < std::int32_t(PictureStrip.size())) {
    const Variant item = list->getobject();
    PictureStrip[std::size_t(current)] = RenderCell(item);
    if (cellsFromList_) cellItems_[std::size_t(current)] = item;
  }
  DisplayStrip();
}

void mMaterialControl::ClearList() { list->eraseall(); }

Variant mMaterialControl::GetCurrentObject() { return list->getobject(); }

bool mMaterialControl::GetModified() { return list->getmodified(); }

void mMaterialControl::SetModified(bool b) { list->setmodified(b); }

std::shared_ptr<mMaterialList> mMaterialControl::GetList() { return list; }

void mMaterialControl::RecalculateStart() {
  const std::int32_t start = list->getstart();
  if (start == 0) return;
  const std::int32_t n = list->getnumber(), cells = Cells();
  if (n < std::int64_t(start) + cells) list->setstart(n <= cells ? 0 : n - cells);
}

void mMaterialControl::Clear() { GetGraphics().ClearRect(0, 0, Width(), Height()); }

std::int32_t mMaterialControl::Cells() {
  numberOfDisplays = boxSize > 0 ? ToInt32(double(Width()) / boxSize) : 0;
  return numberOfDisplays;
}

}  // namespace tessel
