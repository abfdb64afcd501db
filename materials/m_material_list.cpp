/*
 * Keeps a material list as a vector of Variants with a parallel vector of per-item state numbers,
 * and every insert, remove, add and truncation changes both at the same index, so they always have
 * the same length. append turns a value into the item to store through ItemFor, then add drops
 * anything nil. current and start are brought back into range only by setcurrent, setstart and the
 * paging methods.
 */
#include "materials/m_material_list.h"

#include <algorithm>
#include <cstdint>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "graphics/shape_copying.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/object_2d.h"

namespace tessel {
namespace {

// The copy a list keeps of an appended picture: drawn, so it takes no mask.
std::shared_ptr<Picture> DrawnCopy(const Picture& p) {
  auto copy = Picture::New(p.Width(), p.Height());
  if (copy) copy->GetGraphics().DrawPicture(p, 0, 0);
  return copy;
}

std::shared_ptr<mPolygon> PolygonCopy(const mPolygon& p) {
  auto copy = std::make_shared<mPolygon>();
  copy->copy(p);
  return copy;
}

// What append stores for v: a copy of a polygon, vector shape or picture, a
// brush, gradient or colour itself, or nil for a kind a list does not hold (a shape that
// cannot be copied included).
Variant ItemFor(const Variant& v) {
  if (auto polygon = v.As<mPolygon>()) return Variant(PolygonCopy(*polygon));
  if (auto shape = v.As<Object2D>()) return Variant(Globals::CopyObject2D(*shape));
  if (auto picture = v.As<Picture>()) return Variant(DrawnCopy(*picture));
  if (v.Is<mBrush>()) return v;
  if (v.Is<mGradient>()) return v;
  if (v.IsColor()) return v;
  return Variant();
}

}  // namespace

void mMaterialList::setcurrent(std::int32_t i) {
  const std::int32_t last = getnumber() - 1;
  if (i > last) {
    // With 3 items, setcurrent(7) gives 2; with an empty list last is -1, so current becomes 0.
    current = last < 0 ? 0 : last;
  } else if (i < 0) {
    current = 0;
  } else {
    current = i;
  }
}

void mMaterialList::setstart(std::int32_t i) { start = i >= 0 && i < getnumber() ? i : 0; }

void mMaterialList::insert(std::int32_t i, const Variant& v) {
  // i equal to the count is accepted and inserts at the end.
  if (i < 0 || i > getnumber()) return;
  list.insert(list.begin() + i, v);
  state.insert(state.begin() + i, 0);
  modified = true;
}

void mMaterialList::remove(std::int32_t i) {
  if (i < 0 || i >= getnumber()) return;
  list.erase(list.begin() + i);
  state.erase(state.begin() + i);
  modified = true;
}

void mMaterialList::backto(const Standing& before) {
  // Only items past the recorded count are dropped; if items were removed since, so that count is
  // not below the length, the items stay as they are.
  if (before.count >= 0 && before.count < getnumber()) {
    list.erase(list.begin() + before.count, list.end());
    state.erase(state.begin() + before.count, state.end());
  }
  current = before.current;
  start = before.start;
  modified = before.modified;
}

void mMaterialList::removecurrent() {
  remove(current);
  // Clamps after the removal: removing index 2 of 3 leaves current 1, the new last item, while
  // removing index 0 keeps 0, now the item that followed.
  setcurrent(current);
}

std::int32_t mMaterialList::getnumber() const { return static_cast<std::int32_t>(list.size()); }

Variant mMaterialList::getobject() const { return getnobject(current); }

Variant mMaterialList::getnobject(std::int32_t i) const {
  if (i < 0 || i >= getnumber()) return Variant();
  return list[static_cast<std::size_t>(i)];
}

void mMaterialList::eraseall() {
  list.clear();
  state.clear();
  setstart(0);
  setcurrent(0);
  modified = false;
}

void mMaterialList::append(const Variant& v) {
  add(ItemFor(v));
  modified = true;
}

void mMaterialList::add(const Variant& v) {
  // So append of an unsupported kind stores nothing yet still marks the list modified.
  if (v.IsNil()) return;
  list.push_back(v);
  state.push_back(0);
}

void mMaterialList::setstate(std::int32_t i, std::int32_t value) {
  if (i >= 0 && i < static_cast<std::int32_t>(state.size())) state[static_cast<std::size_t>(i)] = value;
}

std::int32_t mMaterialList::getstate(std::int32_t i) const {
  if (i < 0 || i >= static_cast<std::int32_t>(state.size())) return -1;
  return state[static_cast<std::size_t>(i)];
}

void mMaterialList::pageleft(std::int32_t cells) {
  // Widened to 64 bits so a negative cells cannot overflow; start 3 with cells 5 clamps to 0.
  const std::int64_t to = std::int64_t{start} - cells;
  start = static_cast<std::int32_t>(std::clamp<std::int64_t>(to, 0, INT32_MAX));
}

void mMaterialList::pageright(std::int32_t cells) {
  const std::int64_t limit = std::max<std::int64_t>(std::int64_t{getnumber()} - cells, 0);
  const std::int64_t to = std::int64_t{start} + cells;
  // With 10 items and 4 cells, start 5 would go to 9, past the limit 6, so it stops at 6 and shows
  // items 6 to 9.
  start = static_cast<std::int32_t>(to > limit ? limit : std::max<std::int64_t>(to, 0));
}

void mMaterialList::gofirst() { setstart(0); }

void mMaterialList::golast(std::int32_t cells) {
  // 10 items and 4 cells give 6; 3 items give -1, which setstart turns into 0. Cells 0 gives 10,
  // which setstart also turns into 0.
  setstart(static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{getnumber()} - cells, -1, getnumber())));
}

}  // namespace tessel
