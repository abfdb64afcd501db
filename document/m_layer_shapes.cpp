// The shape side of a mask layer: its brushes, and the mask rendered from them.
#include <algorithm>
#include <vector>

#include "brushes/m_brush.h"
#include "document/m_layer.h"
#include "platform/runtime/yield.h"

namespace tessel {
namespace {

// Draws a dab through its own mask. A dab drawn only once in a rendering goes row
// by row through its mask: drawing it as a masked picture would give it a
// premultiplied copy of itself, allocated once and never used again. A dab drawn
// more often (one shared by many shapes) is drawn as a masked picture, whose
// premultiplied copy and row runs are made once and serve every drawing. Both give
// the same bytes.
void DrawDab(Graphics& g, const Picture& dab, int x, int y, bool drawnAgain) {
  const Picture* mask = dab.ExistingMask();
  if (mask && !drawnAgain) {
    g.DrawRegionThroughMask(dab, *mask, 0, 0, dab.Width(), dab.Height(), x, y);
  } else {
    g.DrawPicture(dab, x, y);
  }
}

// The dabs the shapes draw, sorted, each as often as it is drawn.
std::vector<const Picture*> DrawnDabs(const std::vector<std::shared_ptr<mBrush>>& shapes) {
  std::vector<const Picture*> dabs;
  dabs.reserve(shapes.size());
  for (const auto& shape : shapes)
    if (shape->dab) dabs.push_back(shape->dab.get());
  std::sort(dabs.begin(), dabs.end());
  return dabs;
}

bool DrawnMoreThanOnce(const std::vector<const Picture*>& dabs, const Picture* dab) {
  const auto first = std::lower_bound(dabs.begin(), dabs.end(), dab);
  return first != dabs.end() && first + 1 != dabs.end() && *first == dab && first[1] == dab;
}

}  // namespace

void mLayer::AddShape(const std::shared_ptr<mBrush>& brush) {
  if (!brush) return;
  // A shape cuts the layer out in black: the mask shows the layer where it is black.
  brush->ChangeColorSharing(Color(0, 0, 0), blackDab_);
  shapes.push_back(brush);
}

void mLayer::AddShapeAndRender(const std::shared_ptr<mBrush>& brush) {
  if (!brush) return;
  shapes.push_back(brush);
  RenderMask();
}

void mLayer::RenderMask() {
  EraseMask();
  Graphics& g = theMask->GetGraphics();
  // Counted before drawing, which yields; the shapes stay as they are meanwhile (see
  // YieldToEventLoop).
  const auto dabs = DrawnDabs(shapes);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::shared_ptr<mBrush> shape = shapes[i];
    if (shape->dab) DrawDab(g, *shape->dab, shape->x, shape->y, DrawnMoreThanOnce(dabs, shape->dab.get()));
    YieldToEventLoop();
  }
}

void mLayer::ChangeEveryShape(bool (mBrush::*change)(const Variant&), const Variant& material) {
  // A layer without shapes (one read from a file) keeps its stored mask.
  if (shapes.empty()) return;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::shared_ptr<mBrush> shape = shapes[i];
    ((*shape).*change)(material);
    YieldToEventLoop();
  }
  RenderMask();
}

void mLayer::ChangeAllTransparencies(const Variant& transparency) {
  ChangeEveryShape(&mBrush::ChangeTransparency, transparency);
}

void mLayer::ChangeAllTextures(const Variant& texture) { ChangeEveryShape(&mBrush::ChangeTexture, texture); }

std::shared_ptr<mBrush> mLayer::GetShape(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= shapes.size()) return nullptr;
  return shapes[static_cast<std::size_t>(index)];
}

void mLayer::DropShapesFrom(std::size_t count) noexcept {
  if (count < shapes.size()) shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(count), shapes.end());
}

std::int32_t mLayer::GetNumberOfShapes() const { return static_cast<std::int32_t>(shapes.size()) - 1; }

void mLayer::ChangeShape(std::int32_t index, const Variant& shape) {
  if (auto brush = GetShape(index)) brush->ChangeShape(shape);
}

void mLayer::ChangeTransparency(std::int32_t index, const Variant& transparency) {
  if (auto brush = GetShape(index)) brush->ChangeTransparency(transparency);
}

void mLayer::Clear() {
  GetGraphics().ClearRect(0, 0, Width(), Height());
  EraseMask();
  shapes.clear();
  if (undo) undo->Clear();
}

}  // namespace tessel
