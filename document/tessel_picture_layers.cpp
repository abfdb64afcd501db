// The layer and background commands of a document. None records an undo step;
// the destructive ones are confirmed by the window before it calls them.
#include <algorithm>

#include "brushes/m_brush.h"
#include "document/application_values.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/runtime/yield.h"

namespace tessel {

void TesselPicture::AddLayer() {
  auto layer = mLayer::New(width, height, AppValues().numberOfUndos);
  if (!layer) {
    Files::ReportPictureInitializationFailed();
    return;
  }
  layers.push_back(layer);
  // No layer without its icon: one whose icon runs short of memory is taken back.
  UnlessKept added([this, previous = currentLayer] {
    layers.pop_back();
    SelectLayer(previous);
  });
  // A new layer draws with the pen and the anti-aliasing the tools asked of the picture.
  layer->GetGraphics().TakeSettingsOf(MainCanvas->GetGraphics());
  SelectLayer(getnumoflayers());
  MakeLayerIcon();
  added.Keep();
  // Selecting could only reach the previous last icon: the new one did not exist yet.
  layericons->setcurrent(layericons->getnumber() - 1);
}

void TesselPicture::AddShapeToLayer(const std::shared_ptr<mBrush>& brush) {
  if (auto layer = CurrentLayer()) layer->AddShape(brush);
}

void TesselPicture::AddShapeToLayerAndRender(const std::shared_ptr<mBrush>& brush) {
  if (auto layer = CurrentLayer()) layer->AddShapeAndRender(brush);
}

void TesselPicture::RenderLayerMask() {
  if (auto layer = CurrentLayer()) layer->RenderMask();
}

void TesselPicture::ShareLayerBlackGlue(const SharedFlatGlue& glue) {
  if (auto layer = CurrentLayer()) layer->ShareBlackGlue(glue);
}

std::size_t TesselPicture::LayerShapeCount() const noexcept {
  const auto layer = CurrentLayer();
  return layer ? layer->ShapeCount() : 0;
}

void TesselPicture::DropLayerShapesFrom(std::size_t count) noexcept {
  if (auto layer = CurrentLayer()) layer->DropShapesFrom(count);
}

std::shared_ptr<mLayer> TesselPicture::LayerAt(std::int32_t index) const {
  if (index < 1 || index > getnumoflayers()) return nullptr;
  return layers[static_cast<std::size_t>(index)];
}

void TesselPicture::ChangeShapeInLayer(std::int32_t layer, std::int32_t index, const Variant& shape) {
  if (auto l = LayerAt(layer)) l->ChangeShape(index, shape);
}

void TesselPicture::ChangeTransparencyOfShapeInLayer(std::int32_t layer, std::int32_t index,
                                                     std::int32_t transparency) {
  if (auto l = LayerAt(layer)) l->ChangeTransparency(index, Variant(transparency));
}

void TesselPicture::ChangeTransparencyOfLayer(std::int32_t layer, std::int32_t transparency) {
  if (auto l = LayerAt(layer)) l->ChangeAllTransparencies(Variant(transparency));
}

void TesselPicture::SetLayerTransparency(const Variant& transparency) {
  auto layer = CurrentLayer();
  if (!layer) return;
  layer->ChangeAllTransparencies(transparency);
  UpdateLayerIcon();
}

void TesselPicture::SetLayerTexture(const Variant& texture) {
  auto layer = CurrentLayer();
  if (!layer) return;
  layer->ChangeAllTextures(texture);
  UpdateLayerIcon();
}

void TesselPicture::ToggleLayerVisibility() {
  if (auto layer = CurrentLayer()) layer->SetVisible(!layer->GetVisible());
}

void TesselPicture::MoveLayer(std::int32_t to) {
  const std::int32_t from = currentLayer;
  auto layer = layers[static_cast<std::size_t>(from)];
  const Variant icon = layericons->getobject();
  layers.erase(layers.begin() + from);
  layericons->remove(from);
  layers.insert(layers.begin() + to, layer);
  layericons->insert(to, icon);
  SelectLayer(to);
}

void TesselPicture::LayerUp() {
  if (currentLayer >= 1 && currentLayer < getnumoflayers()) MoveLayer(currentLayer + 1);
}

void TesselPicture::LayerDown() {
  if (currentLayer >= 2 && currentLayer <= getnumoflayers()) MoveLayer(currentLayer - 1);
}

void TesselPicture::ClearLayer() {
  auto layer = CurrentLayer();
  if (!layer) return;
  layer->Clear();
  UpdateLayerIcon();
}

void TesselPicture::DeleteLayer() {
  const std::int32_t i = currentLayer;
  if (!CurrentLayer()) return;
  layers.erase(layers.begin() + i);
  layericons->remove(i);
  // The layer above takes the deleted one's place; off the top, the new top (or
  // the background) is selected.
  SelectLayer(std::min(i, getnumoflayers()));
}

void TesselPicture::DuplicateLayer() {
  auto source = CurrentLayer();
  if (!source) return;
  const std::int32_t last = source->GetNumberOfShapes();
  // The composite is taken before the new layer exists.
  auto composite = GetPicture();
  if (!composite) {
    Files::ReportPictureInitializationFailed();
    return;
  }
  const std::int32_t before = getnumoflayers();
  AddLayer();
  if (getnumoflayers() == before) return;
  for (std::int32_t k = 0; k <= last; ++k) {
    auto shape = source->GetShape(k);
    if (!shape) break;
    auto copy = std::make_shared<mBrush>();
    copy->CopyBrush(*shape);
    AddShapeToLayer(copy);
    YieldToEventLoop();
  }
  RenderLayerMask();
  SetBackgroundPicture(*composite);
}

void TesselPicture::ClearBackground() {
  const std::int32_t c = currentLayer;
  MainCanvas->GetGraphics().ClearRect(0, 0, width, height);
  undo->Clear();
  SelectLayer(0);
  UpdateLayerIcon();
  SelectLayer(c);
}

void TesselPicture::ReplaceBackground(const Picture& p) {
  MainCanvas->GetGraphics().DrawPicture(p, 0, 0, width, height, 0, 0, p.Width(), p.Height());
  // Undo steps taken before would paste the replaced pixels back over p.
  undo->Clear();
  undo->SetBuffer(p);
}

void TesselPicture::DeleteAllLayers() {
  layers.resize(1);
  layericons->eraseall();
  SelectLayer(0);
  MakeLayerIcon();
}

}  // namespace tessel
