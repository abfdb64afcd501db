// Copy and the five Paste As commands. The clipboard carries pictures only.

#include <utility>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"

namespace tessel {
namespace {

// The clipboard's picture, or empty when it holds none. One it holds that cannot be
// read into a picture for want of memory refuses the paste, which is told.
std::shared_ptr<Picture> PastedPicture() {
  Clipboard clipboard;
  const bool available = clipboard.PictureAvailable();
  std::shared_ptr<Picture> picture = available ? clipboard.Picture() : nullptr;
  clipboard.Close();
  return available ? MadeOrRefused(std::move(picture)) : nullptr;
}

std::shared_ptr<CurveShape> Line(double x, double y, double x2, double y2) {
  auto line = std::make_shared<CurveShape>();
  line->Order = 0;
  line->X = x;
  line->Y = y;
  line->X2 = x2;
  line->Y2 = y2;
  return line;
}

// A filled black figure around a width x height rectangle, traced clockwise from
// the top left corner.
std::shared_ptr<FigureShape> RectangleFigure(double width, double height) {
  auto figure = std::make_shared<FigureShape>();
  figure->Append(Line(0, 0, width, 0));
  figure->Append(Line(width, 0, width, height));
  figure->Append(Line(width, height, 0, height));
  figure->Append(Line(0, height, 0, 0));
  figure->BorderWidth = 0;
  figure->Fill = 100;
  figure->FillColor = RGB(0, 0, 0);
  return figure;
}

// Appends the clipboard's picture to a file list; the strip, when it shows that
// source, is rebuilt so the new item shows last. The current item stays.
void PasteIntoFileList(const std::shared_ptr<mMaterialList>& list, const std::shared_ptr<mMaterialControl>& strip) {
  auto picture = PastedPicture();
  if (!picture || !list) return;
  list->append(Variant(picture));
  if (strip) strip->ResetStrip();
}

}  // namespace

bool App::_EditCopy_Action() {
  DiscardUnfinishedFigure();
  Clipboard clipboard;
  auto window = CanvasWindow();
  // With the selection tool the current stored selection is copied, as its whole
  // colour picture; otherwise the current picture, flattened.
  if (window && window->GetTool() == ToolKeywords::kScissors && brushes) {
    if (auto brush = brushes->getobject().As<mBrush>()) {
      if (auto colour = brush->GetColor()) {
        clipboard.SetPicture(*colour);
        return false;
      }
    }
  }
  if (auto current = CurrentPicture()) {
    if (auto flat = current->GetPicture()) clipboard.SetPicture(*flat);
  }
  return false;
}

bool App::_PasteAsPicture_Action() {
  if (auto picture = PastedPicture()) {
    // A document that cannot be made has been reported; AppendNewPicture refuses
    // while a mask layer is being recorded.
    if (auto document = Files::MakeATesselPictureFromAPicture(*picture)) AppendNewPicture(document);
  }
  return true;
}

bool App::_PasteAsSelection_Action() {
  auto picture = PastedPicture();
  if (!picture) return false;
  auto black = Picture::New(100, 100);
  if (!black) return false;
  auto& g = black->GetGraphics();
  g.ForeColor = RGB(0, 0, 0);
  g.FillRect(0, 0, black->Width(), black->Height());

  auto brush = std::make_shared<mBrush>();
  // Black as a transparency is fully opaque; the same picture serves as texture.
  brush->Make(Variant(RectangleFigure(picture->Width(), picture->Height())), picture, black, black);
  auto window = CanvasWindow();
  if (auto strip = window ? window->BrushControl() : nullptr)
    strip->AppendToList(Variant(brush));
  else if (brushes)
    brushes->append(Variant(brush));
  return false;
}

bool App::_PasteAsColor_Action() {
  auto window = CanvasWindow();
  PasteIntoFileList(fileColors,
                    window && window->GetColorType() == ToolKeywords::kFile ? window->ColorControl() : nullptr);
  return true;
}

bool App::_PasteAsTexture_Action() {
  if (auto picture = PastedPicture()) {
    auto window = CanvasWindow();
    if (auto strip = window ? window->TextureControl() : nullptr)
      strip->AppendToList(Variant(picture));
    else if (textures)
      textures->append(Variant(picture));
  }
  return true;
}

bool App::_PasteAsTransparency_Action() {
  auto window = CanvasWindow();
  PasteIntoFileList(fileTransparencies, window && window->GetTransparencyType() == ToolKeywords::kFile
                                            ? window->TransparencyControl()
                                            : nullptr);
  return true;
}

}  // namespace tessel
