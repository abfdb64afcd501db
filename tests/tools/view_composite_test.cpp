// The view composites only the document pixels it shows, row by row. These tests
// hold it to the plain road on random documents: the whole document composited by
// GetRect, then scaled by nearest neighbour along the view's own edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/screen_grey.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/windows/window.h"
#include "tools/view/m_renderer.h"
#include "tools/view/view_axis.h"

namespace tessel {
namespace {

constexpr int kViewWidth = 160, kViewHeight = 120;

void Scribble(Picture& picture, std::mt19937& random, bool grey) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint32_t v = random();
      // Masks are mostly grey, some not (their level is the mean of the channels),
      // with runs of fully clear and fully opaque.
      if (grey) {
        const std::uint32_t g = (v >> 24) < 40 ? 0 : (v >> 24) < 80 ? 255 : v & 0xFF;
        row[x] = (v & 0x100) ? 0xFF000000u | (v & 0xFFFFFFu) : 0xFF000000u | g << 16 | g << 8 | g;
      } else {
        row[x] = 0xFF000000u | (v & 0xFFFFFFu);
      }
    }
  }
}

// A random document: background, up to three layers (some hidden), and at times
// the auxiliary layer on over the background or over the current layer.
std::shared_ptr<TesselPicture> RandomDocument(std::mt19937& random) {
  const int w = 20 + int(random() % 90), h = 20 + int(random() % 70);
  auto doc = std::make_shared<TesselPicture>(w, h, 72, "Random");
  Scribble(*doc->GetCanvas(), random, false);
  const int layers = int(random() % 4);
  for (int i = 0; i < layers; ++i) {
    auto layer = mLayer::New(w, h, 1);
    Scribble(*layer, random, false);
    Scribble(*layer->theMask, random, true);
    layer->SetVisible(random() % 4 != 0);
    doc->layers.push_back(layer);
  }
  doc->SelectLayer(int(random() % (layers + 1)));
  if (random() % 2) {
    auto aux = doc->GetAuxiliaryLayer();
    Scribble(*aux, random, false);
    Scribble(*aux->Mask(), random, true);
    doc->SetAuxiliaryLayerOn(true);
  }
  return doc;
}

// The view at magnification m showing picture point (cx, cy) in its middle.
struct Shown {
  Shown(std::shared_ptr<TesselPicture> d, double m, double cx, double cy) : doc(std::move(d)) {
    window->SetBounds(0, 0, kViewWidth, kViewHeight);
    view->SetBounds(0, 0, kViewWidth, kViewHeight);
    view->SetMagnification(m);
    view->SetPicture(doc);
    view->RenderPicture(mPoint{cx, cy});
    across = ViewAxis{kViewWidth / 2.0 - cx * m, m};
    down = ViewAxis{kViewHeight / 2.0 - cy * m, m};
  }
  // Every view pixel of the view rectangle that picture rectangle (x, y, w, h)
  // covers, against the plain road's pixel. The failures' count.
  int Mismatches(const Picture& composite, int x, int y, int w, int h) const {
    const Picture& shown = *view->BackingPicture();
    int wrong = 0;
    for (int vy = std::max(0, down.Edge(y)); vy < std::min(kViewHeight, down.Edge(y + h)); ++vy) {
      for (int vx = std::max(0, across.Edge(x)); vx < std::min(kViewWidth, across.Edge(x + w)); ++vx) {
        const int px = across.PictureAt(vx), py = down.PictureAt(vy);
        const bool inside = px >= 0 && py >= 0 && px < doc->getwidth() && py < doc->getheight();
        const std::uint32_t expected = inside ? composite.ConstScanLine(py)[px] : kScreenGrey.Pixel();
        if (shown.ConstScanLine(vy)[vx] != expected) ++wrong;
      }
    }
    return wrong;
  }
  std::shared_ptr<TesselPicture> doc;
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<mRenderer> view = std::make_shared<mRenderer>(*window);
  ViewAxis across, down;
};

TEST(ViewComposite, FullRendersMatchThePlainRoadOnRandomDocuments) {
  std::mt19937 random(2611);
  const double magnifications[] = {0.1, 0.25, 0.3, 0.5, 0.75, 1.0, 1.2, 2.5, 6.0};
  for (int round = 0; round < 12; ++round) {
    const auto doc = RandomDocument(random);
    const auto composite = doc->GetRect(0, 0, doc->getwidth(), doc->getheight());
    for (double m : magnifications) {
      // Centred, and panned so the document's edges cross the view's.
      const double cx = int(random() % (doc->getwidth() + 40)) - 20;
      const double cy = int(random() % (doc->getheight() + 40)) - 20;
      const Shown shown(doc, m, cx, cy);
      EXPECT_EQ(shown.Mismatches(*composite, 0, 0, doc->getwidth(), doc->getheight()), 0)
          << "round " << round << " at " << m << " around " << cx << "," << cy;
    }
  }
}

TEST(ViewComposite, UpdatesOfRectanglesReachingPastTheEdgesMatchThePlainRoad) {
  std::mt19937 random(2612);
  for (int round = 0; round < 12; ++round) {
    const auto doc = RandomDocument(random);
    for (double m : {0.25, 1.0, 3.0}) {
      Shown shown(doc, m, doc->getwidth() / 2.0, doc->getheight() / 2.0);
      // Change the pixels after the render, so only the updated part shows them.
      Scribble(*doc->GetCanvas(), random, false);
      const auto composite = doc->GetRect(0, 0, doc->getwidth(), doc->getheight());
      const int x = int(random() % 60) - 20, y = int(random() % 60) - 20;
      const int w = 1 + int(random() % 50), h = 1 + int(random() % 50);
      shown.view->Update(mRect{double(x), double(y), double(w), double(h)});
      // Outside the document the update paints grey, as GetRect does.
      const Picture& view = *shown.view->BackingPicture();
      int wrong = 0;
      for (int vy = std::max(0, shown.down.Edge(y)); vy < std::min(kViewHeight, shown.down.Edge(y + h)); ++vy)
        for (int vx = std::max(0, shown.across.Edge(x)); vx < std::min(kViewWidth, shown.across.Edge(x + w)); ++vx) {
          const int px = shown.across.PictureAt(vx), py = shown.down.PictureAt(vy);
          const bool inside = px >= 0 && py >= 0 && px < doc->getwidth() && py < doc->getheight();
          if (view.ConstScanLine(vy)[vx] != (inside ? composite->ConstScanLine(py)[px] : kScreenGrey.Pixel())) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << "round " << round << " at " << m << ", rectangle " << x << "," << y << " " << w << "x"
                          << h;
    }
  }
}

// The picture surfaces of a document: background, each layer and its mask, the
// auxiliary layer and its mask.
std::vector<Picture*> Surfaces(TesselPicture& doc) {
  std::vector<Picture*> surfaces{doc.GetCanvas().get()};
  for (std::size_t i = 1; i < doc.layers.size(); ++i) {
    surfaces.push_back(doc.layers[i].get());
    surfaces.push_back(doc.layers[i]->theMask.get());
  }
  if (auto aux = doc.GetAuxiliaryLayer()) {
    surfaces.push_back(aux.get());
    surfaces.push_back(aux->Mask().get());
  }
  return surfaces;
}

// Zoomed out by a power of two, the view reads the surfaces' sampled copies. After
// painting into any surface by the roads the tools take (a dab drawn as a picture,
// an oval, a rectangle, a pixel, the whole picture), updates of the painted part,
// full renders and pans still show the plain road's pixels.
TEST(ViewComposite, SampledRendersFollowPaintingAndPans) {
  std::mt19937 random(2613);
  auto dab = Picture::New(9, 7);
  Scribble(*dab, random, false);
  Scribble(*dab->Mask(), random, true);
  for (int round = 0; round < 10; ++round) {
    const auto doc = RandomDocument(random);
    for (double m : {0.5, 0.25, 0.125}) {
      const double cx = int(random() % unsigned(doc->getwidth())), cy = int(random() % unsigned(doc->getheight()));
      Shown shown(doc, m, cx, cy);
      for (int stroke = 0; stroke < 6; ++stroke) {
        Picture& surface = *Surfaces(*doc)[random() % Surfaces(*doc).size()];
        Graphics& g = surface.GetGraphics();
        g.ForeColor = Color(random() % 256, random() % 256, random() % 256);
        const int x = int(random() % unsigned(doc->getwidth())) - 4, y = int(random() % unsigned(doc->getheight())) - 4;
        switch (stroke % 5) {
          case 0:
            g.DrawPicture(*dab, x, y);
            break;
          case 1:
            g.FillOval(x, y, 9, 7);
            break;
          case 2:
            g.FillRect(x, y, 9, 7);
            break;
          case 3:
            surface.SetPixel(x + 4, y + 3, g.ForeColor);
            break;
          case 4:
            Scribble(surface, random, false);
            break;
        }
        const auto composite = doc->GetRect(0, 0, doc->getwidth(), doc->getheight());
        if (stroke % 5 == 4) {
          shown.view->RenderPicture(mPoint{cx, cy});
        } else {
          shown.view->Update(mRect{double(x), double(y), 9, 7});
        }
        EXPECT_EQ(shown.Mismatches(*composite, 0, 0, doc->getwidth(), doc->getheight()), 0)
            << "round " << round << " at " << m << ", stroke " << stroke;
      }
      // A pan by whole view pixels keeps the grid; one by a single picture pixel moves it.
      const auto composite = doc->GetRect(0, 0, doc->getwidth(), doc->getheight());
      for (double dx : {1.0 / m, 1.0}) {
        const Shown panned(doc, m, cx + dx, cy - dx);
        EXPECT_EQ(panned.Mismatches(*composite, 0, 0, doc->getwidth(), doc->getheight()), 0)
            << "round " << round << " at " << m << " panned by " << dx;
      }
    }
  }
}

// Pictures of a million pixels or more have their copies made side by side on
// threads; the render is the one thread's.
TEST(ViewComposite, LargeDocumentsZoomedOutMatchThePlainRoad) {
  std::mt19937 random(2614);
  const int w = 1100, h = 1000;
  auto doc = std::make_shared<TesselPicture>(w, h, 72, "Large");
  Scribble(*doc->GetCanvas(), random, false);
  for (int i = 0; i < 2; ++i) {
    auto layer = mLayer::New(w, h, 1);
    Scribble(*layer, random, false);
    Scribble(*layer->theMask, random, true);
    doc->layers.push_back(layer);
  }
  const auto composite = doc->GetRect(0, 0, w, h);
  for (double m : {0.5, 0.25}) {
    const Shown shown(doc, m, 500, 333);
    EXPECT_EQ(shown.Mismatches(*composite, 0, 0, w, h), 0) << "at " << m;
  }
}

// At magnification 1 on whole and half origins the view copies the document rows
// under an update straight in (the background alone) or composites them a band at a
// time (layers or the auxiliary layer showing): both against the plain road.
TEST(ViewComposite, OneToOneUpdatesMatchThePlainRoad) {
  std::mt19937 random(2615);
  for (int round = 0; round < 24; ++round) {
    const auto doc = RandomDocument(random);
    for (double half : {0.0, 0.5}) {
      const double cx = int(random() % (doc->getwidth() + 40)) - 20 + half;
      const double cy = int(random() % (doc->getheight() + 40)) - 20 + half;
      Shown shown(doc, 1.0, cx, cy);
      for (int update = 0; update < 4; ++update) {
        Scribble(*doc->GetCanvas(), random, false);
        const auto composite = doc->GetRect(0, 0, doc->getwidth(), doc->getheight());
        const int x = int(random() % 140) - 20, y = int(random() % 110) - 20;
        const int w = 1 + int(random() % 80), h = 1 + int(random() % 80);
        shown.view->Update(mRect{double(x), double(y), double(w), double(h)});
        EXPECT_EQ(shown.Mismatches(*composite, x, y, w, h), 0)
            << "round " << round << " around " << cx << "," << cy << ", rectangle " << x << "," << y << " " << w << "x"
            << h;
      }
    }
  }
}

}  // namespace
}  // namespace tessel
