#include "materials/m_material_list.h"

#include "platform/picture.h"

namespace tessel {
namespace {

// The copy a list keeps of an appended picture: drawn, so it takes no mask.
std::shared_ptr<Picture> DrawnCopy(const Picture& p) {
  auto copy = Picture::New(p.Width(), p.Height());
  if (copy) copy->GetGraphics().DrawPicture(p, 0, 0);
  return copy;
}

}  // namespace

void mMaterialList::append(const Variant& v) {
  Variant item;
  if (auto picture = v.As<Picture>()) {
    if (auto copy = DrawnCopy(*picture)) item = Variant(copy);
  } else if (v.IsColor()) {
    item = v;
  }
  if (!item.IsNil()) {
    list.push_back(item);
    state.push_back(0);
  }
  modified = true;
}

void mMaterialList::insert(std::int32_t i, const Variant& v) {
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

std::int32_t mMaterialList::getnumber() const { return static_cast<std::int32_t>(list.size()); }

Variant mMaterialList::getobject() const {
  if (current < 0 || current >= getnumber()) return Variant();
  return list[current];
}

void mMaterialList::setcurrent(std::int32_t i) {
  const std::int32_t last = getnumber() - 1;
  if (i > last) {
    current = last < 0 ? 0 : last;
  } else if (i < 0) {
    current = 0;
  } else {
    current = i;
  }
}

void mMaterialList::eraseall() {
  list.clear();
  state.clear();
  start = 0;
  current = 0;
  modified = false;
}

}  // namespace tessel
