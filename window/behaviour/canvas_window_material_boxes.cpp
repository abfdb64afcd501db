#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "brushes/m_brush.h"
#include "platform/answers/modal.h"
#include "platform/pictures/color.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/canvas.h"
#include "window/form/canvas_window.h"

// The current colour, texture and transparency boxes: each shows the stroke brush's
// material picture stretched over the box, and a click in it sets a plain material
// (the colour and transparency through the colour picker, the texture black).

namespace tessel {

namespace {

// Draws the whole of material over the whole box; nothing without a picture.
void ShowInBox(Canvas& box, const std::shared_ptr<Picture>& material) {
  if (!material) return;
  Graphics& g = box.GetGraphics();
  g.DrawPicture(*material, 0, 0, g.Width(), g.Height(), 0, 0, material->Width(), material->Height());
}

// A release outside the box is a cancelled click.
bool Inside(const Canvas& box, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < box.Width() && y < box.Height();
}

// The colour confirmed in the picker, which opens on the box's pixel under the release.
std::optional<Color> PickFromBox(Canvas& box, std::int32_t x, std::int32_t y, std::string_view prompt) {
  Color c = box.GetGraphics().Pixel(x, y);
  if (!SelectColor(c, prompt)) return std::nullopt;
  return c;
}

}  // namespace

void CanvasWindow::RefreshColorBox() {
  if (theBrush) ShowInBox(*CurrentColorBox, theBrush->GetColor());
}

void CanvasWindow::RefreshTextureBox() {
  if (theBrush) ShowInBox(*CurrentTextureBox, theBrush->GetTexture());
}

void CanvasWindow::RefreshTransparencyBox() {
  if (theBrush) ShowInBox(*CurrentTransparencyBox, theBrush->GetTransparency());
}

void CanvasWindow::CurrentColorBox_Paint(Graphics&) { RefreshColorBox(); }
void CanvasWindow::CurrentTextureBox_Paint(Graphics&) { RefreshTextureBox(); }
void CanvasWindow::CurrentTransparencyBox_Paint(Graphics&) { RefreshTransparencyBox(); }

// Each box takes its press so that the release comes back to it.
bool CanvasWindow::CurrentColorBox_MouseDown(std::int32_t, std::int32_t) { return true; }
bool CanvasWindow::CurrentTextureBox_MouseDown(std::int32_t, std::int32_t) { return true; }
bool CanvasWindow::CurrentTransparencyBox_MouseDown(std::int32_t, std::int32_t) { return true; }

void CanvasWindow::CurrentColorBox_MouseUp(std::int32_t x, std::int32_t y) {
  if (!Inside(*CurrentColorBox, x, y)) return;
  if (const auto c = PickFromBox(*CurrentColorBox, x, y, "Please, select a flat color...")) ColorChanged(Variant(*c));
}

void CanvasWindow::CurrentTextureBox_MouseUp(std::int32_t x, std::int32_t y) {
  if (Inside(*CurrentTextureBox, x, y)) TextureChanged(Variant(Color(0, 0, 0)));
}

void CanvasWindow::CurrentTransparencyBox_MouseUp(std::int32_t x, std::int32_t y) {
  if (!Inside(*CurrentTransparencyBox, x, y)) return;
  const auto c =
      PickFromBox(*CurrentTransparencyBox, x, y, "Please, select a flat transparency (a grayscale color)...");
  if (!c) return;
  // Opacity is read as the grey of the channel mean, as the brushes read it, so the
  // marker (which reads one channel) gets the same opacity as the brushes.
  const auto level = static_cast<std::uint8_t>(MaskLevel(c->Pixel()));
  TransparencyChanged(Variant(Color(level, level, level)));
}

}  // namespace tessel
