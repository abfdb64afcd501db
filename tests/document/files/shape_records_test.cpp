/*
 * Checks the binary shape record written from a Variant and read back into one. Each record is a
 * big-endian Int16 kind tag followed by the kind's fields as Int16s. Record returns the written
 * bytes as hex; ReadBack reads them with a sentinel byte behind, so a reader that takes too few or
 * too many bytes shows up. The tags seen here are 0 for a figure of curves, 1 for a polygon, 2 for
 * an oval or arc, 3 for a rounded rectangle and 4 for a rectangle. The values tested without a
 * record write nothing, and damaged or unknown records read as nil.
 */
#include "document/files/shape_records.h"

#include <gtest/gtest.h>

#include "brushes/m_polygon.h"
#include "hex.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/arc_shape.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "platform/shapes/round_rect_shape.h"

namespace tessel {
namespace {

using namespace tessel::testing;

std::string Record(const Variant& shape) {
  auto s = BinaryStream::InMemory();
  EXPECT_TRUE(Files::SaveShapeToBinary(shape, *s));
  return ToHex(s->Data());
}

// Reads the record back and checks that exactly its bytes were consumed.
Variant ReadBack(const std::string& hex) {
  // The 0x7f sentinel follows the record, so reading it next proves the reader stopped on the
  // record's last byte.
  auto s = BinaryStream::InMemory(Hex(hex) + "\x7f");
  Variant v = Files::OpenShapeFromBinary(*s);
  EXPECT_EQ(s->ReadUInt8(), 0x7f) << "the record left the stream out of step";
  return v;
}

std::string Spaced(std::string_view hex) { return ToHex(Hex(hex)); }

TEST(ShapeRecords, TwoPointPolygonIsTwelveBytesAndRebuildsItsBox) {
  auto polygon = std::make_shared<mPolygon>();
  polygon->AddPoint(3, 4);
  polygon->AddPoint(-10, 20);
  const std::string hex = Record(polygon);
  // points starts with an unused 0, so its last index, 4, counts the coordinates 3, 4, -10 and 20
  // that follow it in the record.
  EXPECT_EQ(hex, Spaced("0001 0004 0003 0004 fff6 0014"));
  auto back = ReadBack(hex).As<mPolygon>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->points, (std::vector<std::int32_t>{0, 3, 4, -10, 20}));
  // The box is rebuilt from the points. x = -10 and y = 4 are the least coordinates, width is 3 -
  // (-10) = 13 and height is 20 - 4 = 16. The basepoints are the points less that corner: (13, 0)
  // and (0, 16).
  EXPECT_EQ(back->x, -10);
  EXPECT_EQ(back->y, 4);
  EXPECT_EQ(back->width, 13);
  EXPECT_EQ(back->height, 16);
  EXPECT_EQ(back->basepoints, (std::vector<std::int32_t>{0, 13, 0, 0, 16}));
}

TEST(ShapeRecords, FigureCurvesOfEachOrderRoundTrip) {
  auto figure = std::make_shared<FigureShape>();
  figure->X = 50;  // the figure's position is not stored
  auto curve = [&](int order, double x, double y) {
    auto c = std::make_shared<CurveShape>();
    c->Order = order;
    c->Segments = 8;
    c->X = x, c->Y = y, c->X2 = 5.9, c->Y2 = -6.9;
    c->ControlX(0) = 1, c->ControlY(0) = 2, c->ControlX(1) = 3, c->ControlY(1) = 4;
    figure->Append(c);
  };
  curve(0, -12, 7);
  curve(1, 0, 0);
  curve(2, 300, -1);
  const std::string hex = Record(figure);
  // Tag 0 comes first, then 0002, the last index of three curves. Each curve gives order,
  // segments, X, Y, X2 and Y2, then as many control points as its order. 5.9 and -6.9 are stored
  // as 5 and -6, cut toward zero.
  EXPECT_EQ(hex, Spaced("0000 0002"
                        "0000 0008 fff4 0007 0005 fffa"            // a line: six fields
                        "0001 0008 0000 0000 0005 fffa 0001 0002"  // control point 0
                        "0002 0008 012c ffff 0005 fffa 0001 0002 0003 0004"));
  auto back = ReadBack(hex).As<FigureShape>();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), 3);
  EXPECT_EQ(back->X, 0);
  EXPECT_EQ(back->Item(0)->X, -12);
  EXPECT_EQ(back->Item(0)->Y2, -6);
  EXPECT_EQ(back->Item(0)->ControlX(0), 0);  // a line keeps its defaults
  EXPECT_EQ(back->Item(1)->Order, 1);
  EXPECT_EQ(back->Item(1)->ControlY(0), 2);
  EXPECT_EQ(back->Item(1)->ControlX(1), 0);
  EXPECT_EQ(back->Item(2)->Segments, 8);
  EXPECT_EQ(back->Item(2)->X, 300);
  EXPECT_EQ(back->Item(2)->ControlY(1), 4);
}

TEST(ShapeRecords, BoxesKeepTheirOwnTag) {
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 40, oval->Height = 30.7, oval->Rotation = 2;
  auto round = std::make_shared<RoundRectShape>();
  round->Width = 12, round->Height = 34, round->Rotation = 1, round->CornerWidth = 3;
  auto rect = std::make_shared<RectShape>();
  rect->Width = -5, rect->Height = 6;
  // The oval keeps width, height and rotation, and 30.7 is stored as 30. The rounded rectangle
  // keeps only width and height, and the rectangle keeps its negative width as given.
  EXPECT_EQ(Record(oval), Spaced("0002 0028 001e 0002"));
  EXPECT_EQ(Record(round), Spaced("0003 000c 0022"));
  EXPECT_EQ(Record(rect), Spaced("0004 fffb 0006"));
  EXPECT_EQ(Record(std::make_shared<ArcShape>()), Spaced("0002 0000 0000 0000"));  // a kind of oval

  auto ovalBack = ReadBack(Record(oval)).As<OvalShape>();
  ASSERT_TRUE(ovalBack);
  EXPECT_EQ(ovalBack->Rotation, 2);
  EXPECT_EQ(ovalBack->Height, 30);
  auto roundBack = ReadBack(Record(round)).As<RoundRectShape>();
  ASSERT_TRUE(roundBack);
  // Rotation and corner width are not in the record, so the shape read back has a rotation of 0
  // and the default corner.
  EXPECT_EQ(roundBack->Rotation, 0);
  EXPECT_EQ(roundBack->CornerWidth, RoundRectShape().CornerWidth);
  auto rectBack = ReadBack(Record(rect));
  ASSERT_TRUE(rectBack.Is<RectShape>());
  EXPECT_FALSE(rectBack.Is<OvalShape>() || rectBack.Is<RoundRectShape>());
  EXPECT_EQ(rectBack.As<RectShape>()->Width, -5);
}

TEST(ShapeRecords, ATagOutsideTheKindsGivesNilAfterReadingOnlyTheTag) {
  // Tag 7 is none of the kinds, so only its two bytes are read and the 0004 after it is still
  // next.
  auto s = BinaryStream::InMemory(Hex("0007 0004 0001"));
  EXPECT_TRUE(Files::OpenShapeFromBinary(*s).IsNil());
  EXPECT_EQ(s->Position(), 2);
  EXPECT_EQ(s->ReadShort(), 4);
}

TEST(ShapeRecords, ValuesWithoutARecordWriteNothing) {
  auto onePoint = std::make_shared<mPolygon>();
  onePoint->AddPoint(1, 2);
  auto hugePolygon = std::make_shared<mPolygon>();
  for (int i = 0; i < 20000; ++i) hugePolygon->AddPoint(i, i);  // its last index needs more than an Int16
  // Three shapes cannot be written here: an empty figure, a one-point polygon, and a polygon whose
  // last index of 40000 is past 32767. A picture and a plain number are not shapes at all.
  const Variant values[] = {Variant(),
                            Variant(std::make_shared<FigureShape>()),
                            Variant(onePoint),
                            Variant(hugePolygon),
                            Variant(Picture::New(2, 2)),
                            Variant(7)};
  for (const Variant& v : values) {
    auto s = BinaryStream::InMemory();
    EXPECT_FALSE(Files::HasShapeRecord(v));
    EXPECT_FALSE(Files::SaveShapeToBinary(v, *s));
    EXPECT_EQ(s->Length(), 0);
  }
}

TEST(ShapeRecords, DamagedRecordsGiveNil) {
  // Three of these fail on length. 0002 0001 0002 is an oval with no rotation. 0001 7fff 0001
  // claims 32767 coordinates but holds one. 0001 0001 0005 has a single coordinate, which makes no
  // point.
  for (const char* hex : {"", "00", "0002 0001 0002",                      // an oval cut short
                          "0000 0000 0002 0008 0000 0000 0005 fffa 0001",  // a curve cut short
                          "0001 0004 0001 0002 0003",                      // a polygon cut short
                          "0001 7fff 0001",                                // a count the bytes cannot hold
                          "0001 0001 0005"}) {                             // no whole point
    auto s = BinaryStream::InMemory(Hex(hex));
    EXPECT_TRUE(Files::OpenShapeFromBinary(*s).IsNil()) << hex;
  }
}

TEST(ShapeRecords, ANegativeCurveCountGivesAnEmptyFigure) {
  // ffff is a last index of -1, meaning no curves, yet the result is still a figure rather than
  // nil.
  auto back = ReadBack("0000 ffff").As<FigureShape>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Count(), 0);
}

}  // namespace
}  // namespace tessel
