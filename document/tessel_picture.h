#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/m_layer.h"
#include "document/m_undo_system.h"
#include "graphics/m_rect.h"
#include "materials/m_material_list.h"
#include "platform/pictures/color.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/object.h"

namespace tessel {

class BinaryStream;
class FolderItem;
class mBrush;
class SharedFlatGlue;

// One open document: a background picture and mask layers above it, each a drawing
// surface with its own undo ring, one thumbnail per surface, and an auxiliary layer
// that the marker paints into. Exactly one surface is current (0 = background);
// drawing, undo and the icon operations act on it.
class TesselPicture : public Object {
 public:
  // A document of white surfaces. When the background cannot be made, geterror is
  // true and the document has nothing else; only geterror may be asked then.
  TesselPicture(std::int32_t width, std::int32_t height, std::int32_t resolution, const std::string& name);
  // A document whose background is the very picture given (none gives the error).
  TesselPicture(std::shared_ptr<Picture> background, std::int32_t resolution, const std::string& name);

  // The whole document flattened: the background and the visible layers.
  std::shared_ptr<Picture> GetPicture();
  // The same pixels, for a reader done with them before the document next changes
  // (a thumbnail): the background itself where nothing shows over it, so that a
  // large picture is not copied whole; else GetPicture's copy.
  std::shared_ptr<const Picture> GetPictureToRead();
  // The current surface's drawing context.
  Graphics& GetGraphics();
  void setwidth(std::int32_t w) { width = w; }
  void setheight(std::int32_t h) { height = h; }
  void setname(const std::string& n) { name = n; }
  bool geterror() const { return error; }
  void seterror(bool e) { error = e; }
  std::int32_t getwidth() const { return width; }
  std::int32_t getheight() const { return height; }
  std::string getname() const { return name; }
  // A w x h picture of the document's rectangle as the screen shows it: grey
  // outside the document, the background, the auxiliary layer while it is on,
  // and the visible layers.
  std::shared_ptr<Picture> GetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  // Rows kept between calls of CompositeRow, so a repaint allocates once.
  struct RowScratch {
    std::vector<std::uint32_t> pixels, mask, aux, auxMask, joined;
  };
  // The same composite as GetRect, pixel for pixel, for one document row y and the
  // document columns listed (ascending, each inside the document): out[i] becomes
  // the composite of (columns[i], y). Only the listed pixels are read and blended,
  // so a view zoomed out costs what it shows. Consecutive columns are read in place.
  // With a grid, y and the columns lie on it, one grid step apart, and the pixels
  // are read from the pictures' sampled copies, which hold just those.
  void CompositeRow(std::int32_t y, std::span<const std::int32_t> columns, std::uint32_t* out, RowScratch& scratch,
                    const SampleGrid* grid = nullptr) const;
  // Frees the sampled copies of the document's pictures (they are made again when
  // next needed).
  void DropSampledCopies() const;
  // Makes the sampled copies on `grid` of the pictures a composite reads that have
  // none yet, large ones side by side on a few threads.
  void MakeSampledCopies(const SampleGrid& grid) const;
  // The same composite for the document rectangle (x, y, w, h), inside the
  // document, written to h rows of w pixels, `stride` pixels apart from `out` on:
  // each row as CompositeRow makes it from consecutive columns. Where only the
  // background shows, its rows are copied as they stand.
  void CompositeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t* out,
                     std::size_t stride, RowScratch& scratch) const;
  // The current surface's undo snapshot, which the tools draw back over previews.
  std::shared_ptr<Picture> GetErasingGraphics();
  // Records r on the current surface's ring; the document is modified even when
  // r is empty and nothing was recorded.
  void MakeUndoBuffer(const mRect& r);
  bool getmodified() const { return modified; }
  void setmodified(bool m) { modified = m; }
  // Undo and redo on the current surface; the rectangle to repaint, (0, 0, 1, 1)
  // when nothing happened.
  mRect UndoAction();
  mRect RedoAction();
  void setoldrenderer(bool b);

  // Makes surface i current (0 = background) and its icon the current icon.
  void SelectLayer(std::int32_t i);
  std::int32_t getlayer() const { return currentLayer; }
  // Draws p stretched over the current surface and its undo snapshot.
  void SetBackgroundPicture(const Picture& p);
  // SetBackgroundPicture(*source.GetCanvas()) for a source that is then given up.
  // Where that provably comes to the same pixels (the source has only its
  // unmasked background, of the surface's size), the current surface takes the
  // source's pixel memory instead of a copy, and its undo snapshot takes the
  // source's snapshot when that is in step with the source's pixels. The source
  // is left holding what they held, of no further use.
  void TakeBackgroundOf(TesselPicture& source);

  // Appends a 100 x 100 thumbnail of the current surface, stretched, to
  // layericons; a blank icon when none can be made, so every surface has one.
  void MakeLayerIcon();
  // The thumbnail MakeLayerIcon makes of a layer, or empty when the icon cannot be
  // made. Reads the layer only, so layers may be drawn side by side. A scratch
  // picture of the layer's size, when given, is overwritten on the way.
  static std::shared_ptr<Picture> LayerIcon(const mLayer& layer, Picture* scratch = nullptr);
  // Appends the icon given (empty: a blank icon) to layericons.
  void AppendLayerIcon(const std::shared_ptr<Picture>& icon);
  // Redraws the current icon from the current surface, keeping its proportions.
  void UpdateLayerIcon();
  std::shared_ptr<Picture> GetCurrentPicture() { return GetCanvas(); }
  // A w x h picture of the current surface's own pixels (a layer's mask plays no
  // part): the source runs from (max(0, x), max(0, y)) to (min(width, x + w),
  // min(height, y + h)), both ends included, scaled into the whole result. Where
  // the source reaches past the right or bottom edge, the edge pixels stand in for
  // what lies beyond.
  std::shared_ptr<Picture> GetLayerRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

  std::shared_ptr<FolderItem> getpath() const { return path; }
  void setpath(std::shared_ptr<FolderItem> p) { path = std::move(p); }
  // Leaves the physical sizes as they are.
  void setresolution(std::int32_t r) { resolution = r; }
  std::int32_t getresolution() const { return resolution; }
  // Pen width and height n on the background and every layer.
  void SetPenSize(std::int32_t n);
  // Empties the document: a clear background, no layers, nothing to undo, not
  // modified, and a new icon list with the background's icon.
  void ClearPicture();

  // Writes the document file (document_file.h) from the stream's position; false,
  // writing nothing, for a document the file cannot hold (a resolution over 32767).
  bool SaveToBinary(BinaryStream& stream);
  // Reads a document file of the older layout (the background as a run-length
  // record, no resolution) into this document, which keeps its resolution, path and
  // modified flag. False, the document as it was, for a wrong magic or any damage.
  bool OpenFromBinary(BinaryStream& stream);

  std::int32_t getnumoflayers() const { return static_cast<std::int32_t>(layers.size()) - 1; }

  // The current surface itself.
  std::shared_ptr<Picture> GetCanvas();
  bool GetLayerVisibility() const;
  bool CanRedo() const;
  bool CanUndo() const;
  void SetPenColor(Color c);
  void SetAuxiliaryLayerOn(bool b) { AuxiliaryLayerOn = b; }
  // Empty only when the memory for it cannot be had.
  std::shared_ptr<Picture> GetAuxiliaryLayer();

  // The layer and background commands. None records an undo step or sets the
  // modified flag; outside its condition (a layer current, room to move) a
  // command does nothing.

  // Appends a layer of the document's size with the background's pen, makes it
  // current and gives it an icon. A layer that cannot be made is reported and
  // nothing is added.
  void AddLayer();
  // The current layer's AddShape, AddShapeAndRender, RenderMask and ShareBlackGlue.
  void AddShapeToLayer(const std::shared_ptr<mBrush>& brush);
  void AddShapeToLayerAndRender(const std::shared_ptr<mBrush>& brush);
  void RenderLayerMask();
  void ShareLayerBlackGlue(const SharedFlatGlue& glue);
  // The current layer's ShapeCount and DropShapesFrom (0 and nothing without one).
  std::size_t LayerShapeCount() const noexcept;
  void DropLayerShapesFrom(std::size_t count) noexcept;
  // One shape of layer `layer` (from 1) given a shape or a flat transparency.
  void ChangeShapeInLayer(std::int32_t layer, std::int32_t index, const Variant& shape);
  void ChangeTransparencyOfShapeInLayer(std::int32_t layer, std::int32_t index, std::int32_t transparency);
  // Every shape of layer `layer` given a flat transparency, and its mask rendered.
  void ChangeTransparencyOfLayer(std::int32_t layer, std::int32_t transparency);
  // Every shape of the current layer given the material; then its icon is redrawn.
  void SetLayerTransparency(const Variant& transparency);
  void SetLayerTexture(const Variant& texture);
  // Shows a hidden current layer or hides a shown one; the icon stays.
  void ToggleLayerVisibility();
  // Move the current layer and its icon one place up (drawn later) or down; it
  // stays current.
  void LayerUp();
  void LayerDown();
  // The current layer's Clear, then its icon is redrawn.
  void ClearLayer();
  // Drops the current layer and its icon; the layer above takes its place and
  // becomes current, or the new top (the background when none is left).
  void DeleteLayer();
  // A new top layer whose pixels are the composite taken before it existed and
  // whose shapes are copies of the current layer's. A composite that cannot be
  // made is reported and nothing is added.
  void DuplicateLayer();
  // Clears the background and its undo ring; the current surface stays.
  void ClearBackground();
  // Drops every layer and icon and makes the background's icon anew.
  void DeleteAllLayers();
  // Draws p stretched over the background, forgets the background's undo steps and
  // seeds its snapshot with p, whichever surface is current.
  void ReplaceBackground(const Picture& p);

  // The layers from index 1; index 0 holds none. A higher layer lies over a lower one.
  std::vector<std::shared_ptr<mLayer>> layers{1};
  // Item i is the thumbnail of surface i, item 0 the background's.
  std::shared_ptr<mMaterialList> layericons;
  // Physical size in inches, worked out once by the constructor.
  double verticalSize = 0;
  double horizontalSize = 0;

 protected:
  std::shared_ptr<Picture> MainCanvas;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string name;
  bool error = false;
  std::shared_ptr<mUndoSystem> undo;
  bool modified = false;
  std::int32_t currentLayer = 0;
  std::shared_ptr<FolderItem> path;
  std::int32_t resolution = 0;
  std::shared_ptr<Picture> AuxiliaryLayer;
  bool AuxiliaryLayerOn = false;

 private:
  // The constructors' work on the background picture given (none sets the error).
  void Init(std::shared_ptr<Picture> background, std::int32_t resolution, const std::string& name,
            mUndoSystem::Snapshot snapshot);
  // The background, the layers with their masks and the auxiliary layer with its
  // mask, each once; only those the composite shows unless hiddenToo.
  std::vector<const Picture*> ShownSurfaces(bool hiddenToo) const;
  // The auxiliary layer is on and has paint to show.
  bool AuxiliaryShows() const;
  // The current layer, or empty while the background is current.
  std::shared_ptr<mLayer> CurrentLayer() const;
  // Layer index (from 1), or empty when there is none.
  std::shared_ptr<mLayer> LayerAt(std::int32_t index) const;
  // Moves the current layer and its icon to index `to` and selects it there.
  void MoveLayer(std::int32_t to);
  mUndoSystem* CurrentRing() const;
  // Every surface's drawing context, yielding between layers.
  template <class Change>
  void ForEachSurfaceGraphics(Change change);
};

}  // namespace tessel
