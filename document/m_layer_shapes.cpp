// The shape side of a mask layer: its brushes, and the mask rendered from them.
#include "brushes/m_brush.h"
#include "document/m_layer.h"
#include "platform/runtime/yield.h"

namespace tessel {
namespace {

// Draws a dab through its own mask row by row. Drawing it as a masked picture would
// give every dab a premultiplied copy of itself, allocated once and never used
// again: a layer renders each of its dabs only once per rendering.
void DrawDab(Graphics& g, const Picture& dab, int x, int y) {
  if (const Picture* mask = dab.ExistingMask()) {
    g.DrawRegionThroughMask(dab, *mask, 0, 0, dab.Width(), dab.Height(), x, y);
  } else {
    g.DrawPicture(dab, x, y);
  }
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
  // By index: a handler run during the yield may change the list.
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const std::shared_ptr<mBrush> shape = shapes[i];
    if (shape->dab) DrawDab(g, *shape->dab, shape->x, shape->y);
    YieldToEventLoop();
  }
}

void mLayer::ChangeEveryShape(void (mBrush::*change)(const Variant&), const Variant& material) {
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
