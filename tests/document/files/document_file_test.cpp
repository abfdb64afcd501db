/*
 * Tests reading and writing the document file format through in-memory binary streams. Helpers
 * build a small 3 x 2 document, add painted layers with masks, save it to bytes and read bytes
 * back. The tests compare exact bytes and round-tripped pixels, masks and undo buffers. They also
 * check that a wrong magic, any truncation or a damaged field gives no document. Further cases
 * cover the resolution range the file can hold and the older layout, which is read into an
 * existing document.
 */
#include "document/files/document_file.h"

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "document/files/picture_records.h"
#include "hex.h"
#include "support/message_capture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

const std::string kMagicHex = "0b 74657373656c3566696c65";  // "tessel5file" behind its length byte

// A 3 x 2 document "ab": background rows R G B and W W K.
std::shared_ptr<TesselPicture> SmallDocument() {
  auto doc = std::make_shared<TesselPicture>(3, 2, 72, "ab");
  Picture& bg = *doc->GetCanvas();
  Paint(bg, 0, 0, 1, 1, kRed);
  Paint(bg, 1, 0, 1, 1, kGreen);
  Paint(bg, 2, 0, 1, 1, kBlue);
  Paint(bg, 2, 1, 1, 1, kBlack);
  return doc;
}

// Adds a layer painted c over its left column, shown there through its mask.
void AddPaintedLayer(TesselPicture& doc, Color c, bool visible) {
  auto layer = mLayer::New(doc.getwidth(), doc.getheight(), 16);
  Paint(*layer, 0, 0, 1, doc.getheight(), c);
  Paint(*layer->theMask, 0, 0, 1, doc.getheight(), Color(0x40, 0x40, 0x40));
  layer->SetVisible(visible);
  layer->AddShape(std::make_shared<mBrush>());  // shapes are not stored
  doc.layers.push_back(layer);
  // The new layer is selected while its icon is made, then the background is selected again.
  doc.SelectLayer(doc.getnumoflayers());
  doc.MakeLayerIcon();
  doc.SelectLayer(0);
}

std::string Saved(TesselPicture& doc) {
  auto s = BinaryStream::InMemory();
  // A failed save is flagged by the expectation here, yet its bytes are still returned.
  EXPECT_TRUE(doc.SaveToBinary(*s));
  return s->Data();
}

std::shared_ptr<TesselPicture> Read(const std::string& bytes) {
  auto s = BinaryStream::InMemory(bytes);
  return Files::OpenTesselPictureFromBinary(*s);
}

TEST(DocumentFile, ADocumentWithoutLayersIsWrittenByteForByte) {
  auto doc = SmallDocument();
  const std::string bytes = Saved(*doc);
  // The byte layout is fixed, so any change to what SaveToBinary writes fails this comparison.
  EXPECT_EQ(ToHex(bytes), ToHex(Hex(kMagicHex + "02 6162  0048  0002 0001 ff0000 00ff00 0000ff"
                                                "ffffff ffffff 000000  0000")));
  auto back = Read(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getname(), "ab");
  EXPECT_EQ(back->getresolution(), 72);
  EXPECT_EQ(back->getnumoflayers(), 0);
  // A document without layers still has one icon, for its background.
  EXPECT_EQ(back->layericons->getnumber(), 1);
  // A document read from a stream has no path and is not marked modified.
  EXPECT_FALSE(back->getpath());
  EXPECT_FALSE(back->getmodified());
  EXPECT_TRUE(SamePixels(*back->GetCanvas(), *doc->GetCanvas()));
  EXPECT_TRUE(SamePixels(*back->GetErasingGraphics(), *doc->GetCanvas()));  // the undo snapshot
}

TEST(DocumentFile, LayersComeBackVisibleWithTheirPixelsMasksAndThirtyTwoUndoLevels) {
  auto doc = SmallDocument();
  AddPaintedLayer(*doc, kGreen, true);
  AddPaintedLayer(*doc, kBlue, false);
  auto back = Read(Saved(*doc));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->getnumoflayers(), 2);
  EXPECT_EQ(back->getlayer(), 0);
  EXPECT_EQ(back->layericons->getnumber(), 3);
  EXPECT_EQ(back->layericons->getcurrent(), 0);
  for (int i = 1; i <= 2; ++i) {
    const auto& layer = back->layers[i];
    EXPECT_TRUE(layer->GetVisible()) << i;
    // A read layer reports -1 shapes, since shapes are not stored.
    EXPECT_EQ(layer->GetNumberOfShapes(), -1) << i;
    EXPECT_TRUE(SamePixels(*layer, *doc->layers[i])) << i;
    EXPECT_TRUE(SamePixels(*layer->theMask, *doc->layers[i]->theMask)) << i;
    // Each read layer's undo buffer starts as a copy of that layer's pixels.
    EXPECT_TRUE(SamePixels(*layer->undo->GetBuffer(), *layer)) << i;
  }
  back->SelectLayer(1);
  // Thirty-three buffers on layer 1 allow only 32 undos, so the read layer's undo ring holds 32
  // levels.
  for (int i = 0; i < 33; ++i) back->MakeUndoBuffer(mRect{0, 0, 1, 1});
  int undone = 0;
  while (back->CanUndo()) back->UndoAction(), ++undone;
  EXPECT_EQ(undone, 32);
}

TEST(DocumentFile, AWrongMagicGivesNothingAfterReadingOnlyTheMagic) {
  for (const std::string& magic : {std::string("\x0bTessel5file"), std::string("\x0atessel5fil")}) {
    // The valid document's first 12 bytes are replaced by the wrong magic, so everything after it
    // is well formed; the stream is left just past the magic.
    auto s = BinaryStream::InMemory(magic + Saved(*SmallDocument()).substr(12));
    EXPECT_FALSE(Files::OpenTesselPictureFromBinary(*s)) << magic;
    EXPECT_EQ(s->Position(), std::int64_t(magic.size())) << magic;
  }
}

TEST(DocumentFile, EveryTruncationOfAValidDocumentGivesNothing) {
  auto doc = SmallDocument();
  AddPaintedLayer(*doc, kGreen, true);
  const std::string bytes = Saved(*doc);
  ASSERT_TRUE(Read(bytes));
  // Every prefix shorter than the whole file, the empty one included, must fail.
  for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Read(bytes.substr(0, n))) << n << " bytes";
}

TEST(DocumentFile, DamageAnywhereGivesNothing) {
  const std::string head = kMagicHex + "00 0048 0000 0000 ff0000";  // a 1 x 1 background
  struct Case {
    const char* what;
    std::string hex;
  };
  const Case cases[] = {
      {"layer with a run of 0", head + "0001  0000 0000 ff0000 00000000  0000 0000 000000 00000001"},
      {"layer mask running past its picture", head + "0001  0000 0000 ff0000 00000001  0000 0000 000000 00000002"},
      {"more layers than bytes", head + "7fff  0000 0000 ff0000 00000001  0000 0000 000000 00000001"},
      {"background of width 0", kMagicHex + "00 0048 ffff 0000"},
      {"background over the pixel limit", kMagicHex + "00 0048 7fff 7fff ff0000"},
  };
  for (const Case& c : cases) EXPECT_FALSE(Read(Hex(c.hex))) << c.what;
}

TEST(DocumentFile, ResolutionBelowOneCountsAsSeventyTwo) {
  for (const char* resolution : {"0000", "fff6"}) {
    // A stored resolution of zero and a negative one both read as 72, and the 1-pixel width then
    // gives a horizontal size of 1/72.
    auto doc = Read(Hex(kMagicHex + "00" + resolution + "0000 0000 ff0000 0000"));
    ASSERT_TRUE(doc) << resolution;
    EXPECT_EQ(doc->getresolution(), 72);
    EXPECT_DOUBLE_EQ(doc->horizontalSize, 1.0 / 72);
  }
}

TEST(DocumentFile, TheSmallestAndLargestStorableResolutionsSurviveASaveAndReopen) {
  struct Case {
    std::int32_t resolution;
    const char* stored;  // the Int16 behind the name "ab"
  };
  for (const Case& c : {Case{1, "00 01"}, Case{32767, "7f ff"}}) {
    SCOPED_TRACE(c.resolution);
    auto doc = SmallDocument();
    doc->setresolution(c.resolution);
    const std::string bytes = Saved(*doc);
    // Bytes 15 and 16 follow the 12-byte magic and the 3 bytes of name, so they hold the stored
    // resolution.
    EXPECT_EQ(ToHex(bytes.substr(15, 2)), ToHex(Hex(c.stored)));
    auto back = Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getresolution(), c.resolution);
    // Horizontal size is width over resolution: 3 / 32767 at the top of the range.
    EXPECT_DOUBLE_EQ(back->horizontalSize, 3.0 / c.resolution);
  }
}

TEST(DocumentFile, AResolutionTheFileCannotHoldIsNotWritten) {
  auto doc = SmallDocument();
  doc->setresolution(32768);
  auto s = BinaryStream::InMemory();
  // The save fails before writing anything, leaving the stream empty.
  EXPECT_FALSE(doc->SaveToBinary(*s));
  EXPECT_EQ(s->Length(), 0);
}

TEST(DocumentFile, TheOlderLayoutReadsIntoTheDocumentItIsCalledOn) {
  // A 2 x 1 background as one red run, no resolution, one layer.
  const std::string older = kMagicHex +
                            "03 6f6c64  0001 0000 ff0000 00000002"
                            "0001  0001 0000 0000ff 00000002  0001 0000 000000 00000001 ffffff 00000001";
  // Starts at 5 x 5, 150 dpi and modified, so the test can see what the older layout replaces and
  // what it keeps.
  auto doc = std::make_shared<TesselPicture>(5, 5, 150, "mine");
  doc->setmodified(true);
  auto s = BinaryStream::InMemory(Hex(older));
  ASSERT_TRUE(doc->OpenFromBinary(*s));
  EXPECT_EQ(doc->getname(), "old");
  EXPECT_EQ(doc->getwidth(), 2);
  // The older layout carries no resolution, so 150 stays, and the modified flag stays too.
  EXPECT_EQ(doc->getresolution(), 150);
  EXPECT_TRUE(doc->getmodified());
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 2, 1, kRed));
  ASSERT_EQ(doc->getnumoflayers(), 1);
  EXPECT_TRUE(AllOf(*doc->layers[1], 0, 0, 2, 1, kBlue));
  EXPECT_EQ(doc->layers[1]->theMask->Pixel(0, 0), kBlack);
  EXPECT_EQ(doc->layers[1]->theMask->Pixel(1, 0), kWhite);
  EXPECT_TRUE(s->EndOfFile());

  // A damaged older file leaves the document as it was.
  auto cut = BinaryStream::InMemory(Hex(older).substr(0, 40));
  // A cut older file fails and leaves the name and layer count from the last good read.
  EXPECT_FALSE(doc->OpenFromBinary(*cut));
  EXPECT_EQ(doc->getname(), "old");
  EXPECT_EQ(doc->getnumoflayers(), 1);
}

}  // namespace
}  // namespace tessel
