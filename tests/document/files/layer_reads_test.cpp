// Opening a document reads large layers on threads, into pictures made without
// their white fill; the document must come out as the plain road makes it: white
// pictures, each record read in turn on one thread. Compared surface by surface:
// pixels, masks, undo snapshots, icons, and what undo and redo do afterwards.
#include "document/files/layer_reads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "document/files/document_file.h"
#include "document/files/picture_records.h"
#include "document/tessel_picture.h"
#include "platform/files/folder_item.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// Noise where noisy, otherwise blocks of colour, so runs of every length occur.
void Scribble(Picture& p, std::mt19937& random, bool grey, bool noisy) {
  const std::uint32_t base = random();
  for (int y = 0; y < p.Height(); ++y) {
    std::uint32_t* row = p.ScanLine(y);
    for (int x = 0; x < p.Width(); ++x) {
      std::uint32_t v = noisy ? std::uint32_t(random()) : base + std::uint32_t((x / 37) * 7919 + (y / 23) * 104729);
      if (grey) v = (v & 0xFF) * 0x010101u;
      row[x] = 0xFF000000u | (v & 0xFFFFFFu);
    }
  }
}

std::shared_ptr<Picture> Scribbled(int w, int h, std::mt19937& random, bool grey) {
  auto p = Picture::New(w, h);
  Scribble(*p, random, grey, random() % 2 == 0);
  return p;
}

// A document file: a background of w x h and layer records whose pixel and mask
// records are of the sizes given (the reader clips what is larger and whitens what
// a smaller one does not reach).
struct LayerSizes {
  PixelSize pixels, mask;
};
std::string DocumentFile(int w, int h, const std::vector<LayerSizes>& layers, std::mt19937& random) {
  auto s = BinaryStream::InMemory();
  s->WritePString("tessel5file");
  s->WritePString("Threads");
  s->WriteShort(96);
  EXPECT_TRUE(Files::SavePictureToBinary(*Scribbled(w, h, random, false), *s));
  s->WriteShort(static_cast<std::int16_t>(layers.size()));
  for (const LayerSizes& l : layers) {
    EXPECT_TRUE(Files::SavePictureToBinaryCompressed(*Scribbled(l.pixels.width, l.pixels.height, random, false), *s));
    EXPECT_TRUE(Files::SavePictureToBinaryCompressed(*Scribbled(l.mask.width, l.mask.height, random, true), *s));
  }
  return s->Data();
}

// The plain road: white pictures, every record read in turn on this thread into
// the top-left corner of its picture, the icons drawn as each layer is added.
std::shared_ptr<TesselPicture> PlainRead(const std::string& bytes) {
  auto s = BinaryStream::InMemory(bytes);
  s->ReadPString();
  const std::string name = s->ReadPString();
  const std::int16_t resolution = s->ReadShort();
  auto background = Files::OpenPictureFromBinary(*s);
  if (!background) return nullptr;
  const int w = background->Width(), h = background->Height();
  auto doc = std::make_shared<TesselPicture>(w, h, resolution, name);
  doc->SetBackgroundPicture(*background);  // the canvas and its undo snapshot
  doc->UpdateLayerIcon();
  const std::int16_t n = s->ReadShort();
  for (std::int32_t i = 1; i <= n; ++i) {
    auto layer = mLayer::New(w, h, 32);
    if (!Files::ReadPictureFromBinaryCompressedInto(*s, *layer, Files::RunCheck::Strict)) return nullptr;
    layer->undo->SetBuffer(*layer);
    if (!Files::ReadPictureFromBinaryCompressedInto(*s, *layer->theMask, Files::RunCheck::Strict)) return nullptr;
    doc->layers.push_back(layer);
    doc->SelectLayer(i);
    doc->MakeLayerIcon();
  }
  doc->SelectLayer(0);
  doc->layericons->setcurrent(0);
  return doc;
}

// Every surface of the two documents alike: pixels, masks, undo snapshots, icons.
void ExpectSameDocuments(TesselPicture& read, TesselPicture& plain) {
  ASSERT_EQ(read.getnumoflayers(), plain.getnumoflayers());
  ASSERT_EQ(read.layericons->getnumber(), plain.layericons->getnumber());
  EXPECT_EQ(read.getname(), plain.getname());
  EXPECT_EQ(read.getresolution(), plain.getresolution());
  EXPECT_EQ(read.getlayer(), plain.getlayer());
  EXPECT_EQ(read.layericons->getcurrent(), plain.layericons->getcurrent());
  for (std::int32_t i = 0; i <= read.getnumoflayers(); ++i) {
    SCOPED_TRACE("surface " + std::to_string(i));
    read.SelectLayer(i);
    plain.SelectLayer(i);
    EXPECT_TRUE(SamePixels(*read.GetCanvas(), *plain.GetCanvas()));
    EXPECT_TRUE(SamePixels(*read.GetErasingGraphics(), *plain.GetErasingGraphics()));
    if (i > 0) {
      EXPECT_TRUE(SamePixels(*read.layers[i]->theMask, *plain.layers[i]->theMask));
      EXPECT_EQ(read.layers[i]->GetVisible(), plain.layers[i]->GetVisible());
    }
    const auto readIcon = read.layericons->getnobject(i).As<Picture>();
    const auto plainIcon = plain.layericons->getnobject(i).As<Picture>();
    ASSERT_TRUE(readIcon && plainIcon);
    EXPECT_TRUE(SamePixels(*readIcon, *plainIcon));
  }
  read.SelectLayer(0);
  plain.SelectLayer(0);
}

// Paints a block on every surface of both, records it, undoes and redoes it, and
// compares after each step.
void ExpectSameUndo(TesselPicture& read, TesselPicture& plain, std::mt19937& random) {
  for (std::int32_t i = 0; i <= read.getnumoflayers(); ++i) {
    SCOPED_TRACE("undo on surface " + std::to_string(i));
    const int x = int(random() % read.getwidth()), y = int(random() % read.getheight());
    const mRect r{double(x), double(y), 40, 30};
    for (TesselPicture* doc : {&read, &plain}) {
      doc->SelectLayer(i);
      Paint(*doc->GetCanvas(), x, y, 40, 30, kRed);
      doc->MakeUndoBuffer(r);
    }
    EXPECT_TRUE(SamePixels(*read.GetErasingGraphics(), *plain.GetErasingGraphics()));
    EXPECT_EQ(read.UndoAction(), plain.UndoAction());
    EXPECT_TRUE(SamePixels(*read.GetCanvas(), *plain.GetCanvas()));
    EXPECT_TRUE(SamePixels(*read.GetErasingGraphics(), *plain.GetErasingGraphics()));
    EXPECT_EQ(read.RedoAction(), plain.RedoAction());
    EXPECT_TRUE(SamePixels(*read.GetCanvas(), *plain.GetCanvas()));
  }
}

struct Case {
  const char* what;
  int w, h;
  std::vector<LayerSizes> layers;
};

// Large enough for threads (at least LayerReads::kSmallestOnAThread pixels) and
// small, layer records as large as the background, smaller and larger.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"threads, records of the background's size",
       700,
       400,
       {{{700, 400}, {700, 400}}, {{700, 400}, {700, 400}}, {{700, 400}, {700, 400}}}},
      {"threads, records smaller and larger",
       640,
       450,
       {{{300, 450}, {640, 200}}, {{700, 500}, {640, 450}}, {{640, 100}, {20, 20}}, {{640, 450}, {641, 449}}}},
      {"one thread, small", 57, 31, {{{57, 31}, {57, 31}}, {{12, 40}, {60, 5}}}},
      {"threads, no layers", 600, 500, {}},
  };
  return cases;
}

TEST(LayerReads, AnOpenedDocumentIsTheOneThePlainRoadMakes) {
  std::mt19937 random(2026);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::string bytes = DocumentFile(c.w, c.h, c.layers, random);
    auto plain = PlainRead(bytes);
    ASSERT_TRUE(plain);
    auto stream = BinaryStream::InMemory(bytes);
    auto read = Files::OpenTesselPictureFromBinary(*stream);
    ASSERT_TRUE(read);
    EXPECT_EQ(stream->Position(), stream->Length());  // left right behind the last record
    ExpectSameDocuments(*read, *plain);
    ExpectSameUndo(*read, *plain, random);
    ExpectSameDocuments(*read, *plain);
  }
}

TEST(LayerReads, ADocumentFileOpensAsFromMemory) {
  std::mt19937 random(7);
  TempFolder folder;
  const Case& c = Cases()[1];
  const std::string bytes = DocumentFile(c.w, c.h, c.layers, random);
  folder.WriteFile("threads.tsf", bytes);
  auto plain = PlainRead(bytes);
  ASSERT_TRUE(plain);
  auto stream = FolderItem(folder / "threads.tsf").OpenAsBinaryFile();
  ASSERT_TRUE(stream);
  auto read = Files::OpenTesselPictureFromBinary(*stream);
  ASSERT_TRUE(read);
  ExpectSameDocuments(*read, *plain);
}

// Damage in any layer record, whichever thread reads it, fails the whole open.
TEST(LayerReads, DamageInAnyLayerRecordFailsTheOpen) {
  std::mt19937 random(11);
  const Case& c = Cases()[0];
  const std::string bytes = DocumentFile(c.w, c.h, c.layers, random);
  // Where each record starts: walk the file as the reader does.
  auto s = BinaryStream::InMemory(bytes);
  s->ReadPString(), s->ReadPString(), s->ReadShort();
  ASSERT_TRUE(Files::SkipPictureFromBinary(*s));
  s->ReadShort();
  std::vector<std::int64_t> starts;
  for (std::size_t i = 0; i < 2 * c.layers.size(); ++i) {
    starts.push_back(s->Position());
    ASSERT_TRUE(Files::SkipPictureFromBinaryCompressed(*s, Files::RunCheck::Strict));
  }
  for (std::size_t r = 0; r < starts.size(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    for (const auto& [offset, what] : {std::pair{std::int64_t(4 + 3), "the first run's count made 0"},
                                       std::pair{std::int64_t(4 + 7 * 5 + 3), "a later run's count made huge"}}) {
      SCOPED_TRACE(what);
      std::string damaged = bytes;
      const char fill = offset == 7 ? '\0' : '\x7f';
      for (int k = 0; k < 4; ++k) damaged[std::size_t(starts[r] + offset + k)] = fill;
      auto in = BinaryStream::InMemory(damaged);
      EXPECT_FALSE(Files::OpenTesselPictureFromBinary(*in));
    }
  }
  // Cut short in the last record.
  auto cut = BinaryStream::InMemory(bytes.substr(0, bytes.size() - 5));
  EXPECT_FALSE(Files::OpenTesselPictureFromBinary(*cut));
}

}  // namespace
}  // namespace tessel
