#include "GdiPExtPolygon.h"

#include "Exceptions.h"
#include "ShapeTestSupport.h"

#include <functional>
#include <limits>

namespace {

// The rectangle of the whole box: indentation, text rectangle, deform kind, the four edge
// lists (one part each), the part count and four line parts clockwise from (0, 0).
// clang-format off
const char *RectangleRecord =
    EXT_0                                   // indentation
    EXT_0 EXT_0 EXT_1 EXT_1                 // text rectangle 0, 0, 1, 1
    "02 00"                                 // edkNone
    "02 01 02 00"                           // top edge: part 0
    "02 01 02 01"                           // right edge: part 1
    "02 01 02 02"                           // bottom edge: part 2
    "02 01 02 03"                           // left edge: part 3
    "02 04"                                 // four parts
    "02 00" EXT_0 EXT_0 EXT_1 EXT_0         // line (0, 0) - (1, 0)
    "02 00" EXT_1 EXT_0 EXT_1 EXT_1         // line (1, 0) - (1, 1)
    "02 00" EXT_1 EXT_1 EXT_0 EXT_1         // line (1, 1) - (0, 1)
    "02 00" EXT_0 EXT_1 EXT_0 EXT_0;        // line (0, 1) - (0, 0)
// clang-format on

QByteArray WriteOutline(const TGPExtPolygon &Outline)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Outline.Write(writer);
    return stream.Bytes();
}

void ReadOutline(TGPExtPolygon &Outline, const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.SetPosition(0);
    TReader reader(stream);
    Outline.Read(reader);
    EXPECT_EQ(stream.BytesLeft(), 0);
}

void ExpectBoxRectangle(const TGPExtPolygon &Outline)
{
    ASSERT_EQ(Outline.PartCount(), 4);
    const TGPPointF corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Outline.Part(i)->PartType(), pptLine);
        ExpectPoint(Outline.Part(i)->Ps(), corners[i].X, corners[i].Y);
        ExpectPoint(Outline.Part(i)->Pe(), corners[(i + 1) % 4].X, corners[(i + 1) % 4].Y);
    }
    ExpectRect(Outline.InnerRect(), 0, 0, 1, 1);
    EXPECT_EQ(Outline.DeformKind(), edkNone);
    EXPECT_EQ(Outline.TLParts(), TIntegerDynArray{0});
    EXPECT_EQ(Outline.RLParts(), TIntegerDynArray{1});
    EXPECT_EQ(Outline.BLParts(), TIntegerDynArray{2});
    EXPECT_EQ(Outline.LLParts(), TIntegerDynArray{3});
}

} // namespace

TEST(GdiPExtPolygonTest, RectangleRecordIsByteExactAndRoundTrips)
{
    TGPExtPolygons shape;
    TGPExtPolygon rectangle(&shape, esfRectangle, 0, 0, 0, 0);
    const QByteArray expected = HexBytes(RectangleRecord);
    ASSERT_EQ(expected.size(), 259);
    EXPECT_EQ(WriteOutline(rectangle).toHex(' '), expected.toHex(' '));

    TGPExtPolygon back(&shape);
    ReadOutline(back, expected);
    ExpectBoxRectangle(back);
    EXPECT_EQ(WriteOutline(back), expected);
}

TEST(GdiPExtPolygonTest, RecordKeepsEveryStoredField)
{
    TGPExtPolygons shape;
    TGPExtPolygon source(&shape, 0.2f, 0.3f, 0.4f, 0.5f);
    source.SetDellung(0.7f);
    source.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(0.5f, -0.1f), GpPt(1, 0), &source));
    source.Add(std::make_unique<TGPPolyCurvePart>(TPointFDynArray{GpPt(1, 0), GpPt(0.9f, 0.5f), GpPt(1, 1)},
                                                  &source));
    source.Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1, 1), GpPt(0.6f, 1.1f), GpPt(0.3f, 0.9f),
                                                    GpPt(0, 1), &source));
    source.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, 0), &source));
    source.SetDeformKind(edkBoth);
    source.SetTLParts({0});
    source.SetRLParts({1});
    source.SetBLParts({2});
    source.SetLLParts({3, 0});
    source.InnerRectFromPoints(GpPt(0.1f, 0.2f), GpPt(0.9f, 0.7f));
    source.UpdatePath(1);

    TGPExtPolygon back(&shape);
    ReadOutline(back, WriteOutline(source));
    EXPECT_EQ(WriteOutline(back), WriteOutline(source));
    EXPECT_EQ(back.Dellung(), 0.7f);
    EXPECT_EQ(back.DeformKind(), edkBoth);
    EXPECT_EQ(back.LLParts(), (TIntegerDynArray{3, 0}));
    ExpectRect(back.InnerRect(), 0.1f, 0.2f, 0.8f, 0.5f);
    // Alter values belong to the shape object's record.
    EXPECT_EQ(back.Value1(), 0);
    EXPECT_EQ(back.Value4(), 0);
    ASSERT_EQ(back.Path().Count(), source.Path().Count());
    for (int32_t i = 0; i < back.Path().Count(); ++i)
        ExpectPoint(back.Path().Points()[i], source.Path().Points()[i].X, source.Path().Points()[i].Y, 0);
}

namespace {

struct RecordFields
{
    double Dellung = 0;
    int32_t DeformKind = 0;
    int32_t TopCount = 1;
    int32_t TopIndex = 0;
    int32_t PartCount = 4;
    int32_t FirstPartKind = 0;
    int PartsWritten = 4;
};

QByteArray RectangleWith(const RecordFields &F)
{
    TMemoryStream stream;
    TWriter w(stream);
    w.WriteFloat(F.Dellung);
    for (double v : {0.0, 0.0, 1.0, 1.0})
        w.WriteFloat(v);
    w.WriteInteger(F.DeformKind);
    w.WriteInteger(F.TopCount);
    if (F.TopCount > 0)
        w.WriteInteger(F.TopIndex);
    for (int32_t i = 1; i < 4; ++i) {
        w.WriteInteger(int32_t(1));
        w.WriteInteger(i);
    }
    w.WriteInteger(F.PartCount);
    const float corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < F.PartsWritten; ++i) {
        w.WriteInteger(i == 0 ? F.FirstPartKind : int32_t(0));
        w.WriteFloat(corners[i][0]);
        w.WriteFloat(corners[i][1]);
        w.WriteFloat(corners[i + 1][0]);
        w.WriteFloat(corners[i + 1][1]);
    }
    return stream.Bytes();
}

} // namespace

TEST(GdiPExtPolygonTest, DamagedRecordsRaiseReadErrorAndChangeNothing)
{
    // The unchanged fields read back as the rectangle: the helper itself is sound.
    {
        TGPExtPolygons shape;
        TGPExtPolygon outline(&shape);
        ReadOutline(outline, RectangleWith({}));
        ExpectBoxRectangle(outline);
    }
    struct Case
    {
        const char *Name;
        std::function<void(RecordFields &)> Damage;
    };
    const Case cases[] = {
        {"deform kind 4", [](RecordFields &f) { f.DeformKind = 4; }},
        {"deform kind -1", [](RecordFields &f) { f.DeformKind = -1; }},
        {"edge index past the parts", [](RecordFields &f) { f.TopIndex = 4; }},
        {"negative edge index", [](RecordFields &f) { f.TopIndex = -1; }},
        {"negative edge count", [](RecordFields &f) { f.TopCount = -2; }},
        {"edge count beyond the stream", [](RecordFields &f) { f.TopCount = 1000000; }},
        {"unknown part kind", [](RecordFields &f) { f.FirstPartKind = 4; }},
        {"negative part count", [](RecordFields &f) { f.PartCount = -1; }},
        {"part count beyond the stream", [](RecordFields &f) { f.PartCount = 5; }},
        {"indentation that is no number",
         [](RecordFields &f) { f.Dellung = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RecordFields fields;
        c.Damage(fields);
        TGPExtPolygons shape;
        TGPExtPolygon outline(&shape, esfRectangle, 0, 0, 0, 0);
        const QByteArray before = WriteOutline(outline);
        TMemoryStream stream;
        stream.WriteBuffer(RectangleWith(fields));
        stream.SetPosition(0);
        TReader reader(stream);
        EXPECT_THROW(outline.Read(reader), EReadError);
        EXPECT_EQ(WriteOutline(outline), before);
    }
}

TEST(GdiPExtPolygonTest, NumbersWithoutOwnBuilderGiveTheRectangle)
{
    const int numbers[] = {esfUserForm, esfRectangle, esfSternSymbol1, esfBlume05,
                           esfGlobus,   esfForm21,    esfMaxForm,      1000};
    for (int number : numbers) {
        SCOPED_TRACE(number);
        TGPExtPolygons shape;
        TGPExtPolygon outline(&shape, static_cast<TGPExtShapeForm>(number), 0.2f, 0.2f, 0.2f, 0.2f);
        ExpectBoxRectangle(outline);
        EXPECT_EQ(outline.Value1(), 0.2f);
        ExpectRect(outline.Bounds(), 0, 0, 1, 1);
    }
}

namespace {

int BuilderCalls = 0;

void TriangleBuilder(TGPExtPolygon &Outline)
{
    ++BuilderCalls;
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0.5f, 0), GpPt(1, 1), &Outline));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(0, 1), &Outline));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0.5f, 0), &Outline));
}

} // namespace

TEST(GdiPExtPolygonTest, RegisteredBuilderServesSingleOutlineNumbersOnly)
{
    BuilderCalls = 0;
    TGPExtPolygon::SetOutlineBuilder(esfDreieckO, TriangleBuilder);
    TGPExtPolygon::SetOutlineBuilder(esfSmiley1, TriangleBuilder);
    TGPExtPolygon::SetOutlineBuilder(esfUserForm, TriangleBuilder);
    TGPExtPolygons shape;
    TGPExtPolygon triangle(&shape, esfDreieckO, 0, 0, 0, 0);
    TGPExtPolygon smiley(&shape, esfSmiley1, 0, 0, 0, 0);
    TGPExtPolygon user(&shape, esfUserForm, 0, 0, 0, 0);
    TGPExtPolygon::SetOutlineBuilder(esfDreieckO, nullptr);
    TGPExtPolygon::SetOutlineBuilder(esfSmiley1, nullptr);
    TGPExtPolygon::SetOutlineBuilder(esfUserForm, nullptr);

    EXPECT_EQ(BuilderCalls, 1);
    EXPECT_EQ(triangle.PartCount(), 3);
    // The constructor joins the parts after the builder: one closed figure back to its start.
    ASSERT_EQ(triangle.Path().Count(), 4);
    EXPECT_EQ(triangle.Path().Types()[0], TShapePath::TypeStart);
    EXPECT_EQ(triangle.Path().Types()[1], TShapePath::TypeLine);
    EXPECT_EQ(triangle.Path().Types()[3], TShapePath::TypeLine | TShapePath::TypeClose);
    ExpectRect(triangle.Bounds(), 0, 0, 1, 1);
    ExpectBoxRectangle(smiley);
    ExpectBoxRectangle(user);
}

TEST(GdiPExtPolygonTest, EmptyOutline)
{
    TGPExtPolygons shape;
    TGPExtPolygon outline(&shape);
    EXPECT_EQ(outline.PartCount(), 0);
    EXPECT_TRUE(outline.Path().IsEmpty());
    ExpectRect(outline.InnerRect(), 0, 0, 0, 0);
    EXPECT_TRUE(outline.GetTLShapePath(TGPRectF{0, 0, 10, 10}).IsEmpty());
    EXPECT_THROW(outline.Part(0), EListError);
}

TEST(GdiPExtPolygonTest, CopyIsDeepAndIndependent)
{
    TGPExtPolygons shape;
    TGPExtPolygon source(&shape, esfRectangle, 0.1f, 0.2f, 0.3f, 0.4f);
    source.SetDellung(0.5f);
    TGPExtPolygon copy(&shape, source);
    EXPECT_EQ(WriteOutline(copy), WriteOutline(source));
    EXPECT_EQ(copy.Value3(), 0.3f);
    EXPECT_EQ(copy.Part(0)->Parent(), &copy);
    source.Part(0)->SetPe(GpPt(0.5f, 0));
    ExpectPoint(copy.Part(0)->Pe(), 1, 0);
}

TEST(GdiPExtPolygonTest, PathsMappedIntoRectangles)
{
    TShapePath diagonal;
    diagonal.AddLine(GpPt(0, 0), GpPt(1, 1));
    TGPExtPolygon::MovePathTo(diagonal, TGPRectF{10, 20, 100, 50});
    ExpectPoint(diagonal.Points()[0], 10, 20);
    ExpectPoint(diagonal.Points()[1], 110, 70);

    TGPExtPolygons shape;
    TGPExtPolygon rectangle(&shape, esfRectangle, 0, 0, 0, 0);
    TShapePath mapped;
    rectangle.AddPath(mapped, TGPRectF{10, 20, 100, 50});
    ASSERT_EQ(mapped.Count(), 5);
    ExpectPoint(mapped.Points()[2], 110, 70);
    ExpectPoint(mapped.Points()[4], 10, 20);
    EXPECT_TRUE(mapped.Types()[4] & TShapePath::TypeClose);

    const TShapePath preview = rectangle.PartsShapePath(32, 16);
    ExpectRect(preview.GetBounds(), 0, 0, 32, 16);

    const TShapePath bottom = rectangle.GetBLShapePath(TGPRectF{10, 20, 100, 50});
    ASSERT_EQ(bottom.Count(), 2);
    ExpectPoint(bottom.Points()[0], 110, 70);
    ExpectPoint(bottom.Points()[1], 10, 70);
    EXPECT_FALSE(bottom.Types()[1] & TShapePath::TypeClose);
}
