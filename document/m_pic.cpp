/*
 * Implements mPic's drawing helpers, each drawing through the picture's own Graphics, so a pen
 * colour, size or renderer set by one call holds for later ones. colorize leaves the fore colour
 * set to its colour. clear, fitpic, pastefrompic and scalepic draw into this picture, while
 * pasteme and paintme draw it into another Graphics.
 */
#include "document/m_pic.h"

#include "platform/runtime/numeric.h"

namespace tessel {

mPic::mPic(int width, int height, PixelBuffer&& pixels) : Picture(width, height, std::move(pixels)) {}

std::shared_ptr<mPic> mPic::New(int width, int height) { return NewKind<mPic>(width, height); }

void mPic::clear() { GetGraphics().ClearRect(0, 0, Width(), Height()); }

void mPic::colorize(Color c) {
  setforecolor(c);
  GetGraphics().FillRect(0, 0, Width(), Height());
}

void mPic::setforecolor(Color c) { GetGraphics().ForeColor = c; }

void mPic::setpensize(std::int32_t n) {
  GetGraphics().PenWidth = n;
  GetGraphics().PenHeight = n;
}

void mPic::colorizewithtransparency(Color c, std::int32_t t) {
  // Builds a full-size picture of colour c whose mask is grey level t, then draws it over this
  // one. A failure to allocate leaves this picture unchanged.
  auto layer = Picture::New(Width(), Height());
  if (!layer) return;
  auto mask = layer->Mask();
  if (!mask) return;
  layer->GetGraphics().ForeColor = c;
  layer->GetGraphics().FillRect(0, 0, Width(), Height());
  mask->GetGraphics().ForeColor = RGB(t, t, t);
  mask->GetGraphics().FillRect(0, 0, Width(), Height());
  GetGraphics().DrawPicture(*layer, 0, 0);
}

void mPic::fitpic(const Picture& p) {
  GetGraphics().DrawPicture(p, 0, 0, Width(), Height(), 0, 0, p.Width(), p.Height());
}

void mPic::setrenderer(bool useOldRenderer) { GetGraphics().UseOldRenderer = useOldRenderer; }

void mPic::pastefrompic(const Picture& p, std::int32_t x, std::int32_t y) {
  GetGraphics().DrawPicture(p, 0, 0, Width(), Height(), x, y, Width(), Height());
}

void mPic::pasteme(Graphics& g, std::int32_t x, std::int32_t y) { g.DrawPicture(*this, x, y); }

void mPic::paintme(Graphics& g, std::int32_t x, std::int32_t y) {
  // Centres by subtracting half the size: a 40-wide picture at x = 100 is drawn from left 80.
  const std::int32_t left = ToInt32(Round(x - Width() / 2.0));
  const std::int32_t top = ToInt32(Round(y - Height() / 2.0));
  g.DrawPicture(*this, left, top);
}

void mPic::scalepic(const Picture& p) {
  clear();
  const int pw = p.Width(), ph = p.Height();
  // Equal sides: the whole picture is stretched, and the ratio arithmetic is skipped.
  if (pw == ph) {
    fitpic(p);
    return;
  }
  // Example: a 200 x 100 p in a 64 x 64 picture gives ratio 0.5 and fitH 32, so p is drawn full
  // width and 32 high, at top (64 - 32) / 2 = 16.
  const double ratio = double(ph) / pw;
  const std::int32_t fitH = ToInt32(Width() * ratio);
  const std::int32_t fitW = ToInt32(Height() / ratio);
  if (ph < pw) {
    const std::int32_t top = ToInt32(Round(Height() - fitH) / 2);
    GetGraphics().DrawPicture(p, 0, top, Width(), fitH, 0, 0, pw, ph);
  } else {
    const std::int32_t left = ToInt32(Round(Width() - fitW) / 2);
    GetGraphics().DrawPicture(p, left, 0, fitW, Height(), 0, 0, pw, ph);
  }
}

}  // namespace tessel
