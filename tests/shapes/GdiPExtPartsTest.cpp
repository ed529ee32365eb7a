#include "GdiPExtParts.h"

#include "Exceptions.h"
#include "ShapeTestSupport.h"

#include <functional>
#include <limits>

namespace {

QByteArray WritePart(const TGPPolyBasisPart &Part)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Part.Write(writer);
    return stream.Bytes();
}

std::unique_ptr<TGPPolyBasisPart> ReadPart(const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.SetPosition(0);
    TReader reader(stream);
    const int32_t kind = reader.ReadInteger();
    auto part = TGPPolyBasisPart::CreateFromReader(reader, static_cast<TGPPolyPartType>(kind), nullptr);
    EXPECT_EQ(stream.BytesLeft(), 0);
    return part;
}

struct RecordCase
{
    const char *Name;
    std::function<std::unique_ptr<TGPPolyBasisPart>()> Make;
    const char *Hex;
    int Size;
};

// Kind as a one-byte integer, then the end points and the kind's own points, every
// coordinate a 10-byte extended float.
const RecordCase RecordCases[] = {
    {"line", [] { return std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 1), nullptr); },
     "02 00" EXT_0 EXT_0 EXT_1 EXT_1, 46},
    {"quadratic",
     [] { return std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(0.5f, 0.25f), GpPt(1, 0), nullptr); },
     "02 01" EXT_0 EXT_0 EXT_1 EXT_0 EXT_05 EXT_025, 68},
    {"cubic",
     [] {
         return std::make_unique<TGPPolyBezier4Part>(GpPt(0, 0), GpPt(0.5f, 0), GpPt(1, 0.5f), GpPt(1, 1),
                                                     nullptr);
     },
     "02 02" EXT_0 EXT_0 EXT_1 EXT_1 EXT_05 EXT_0 EXT_1 EXT_05, 90},
    {"curve",
     [] {
         return std::make_unique<TGPPolyCurvePart>(TPointFDynArray{GpPt(0, 0), GpPt(0.5f, 1), GpPt(1, 0)},
                                                   nullptr);
     },
     "02 03" EXT_0 EXT_0 EXT_1 EXT_0 "02 03" EXT_0 EXT_0 EXT_05 EXT_1 EXT_1 EXT_0, 114},
};

} // namespace

TEST(GdiPExtPartsTest, RecordsAreByteExactAndRoundTrip)
{
    for (const RecordCase &c : RecordCases) {
        SCOPED_TRACE(c.Name);
        const auto part = c.Make();
        const QByteArray expected = HexBytes(c.Hex);
        ASSERT_EQ(expected.size(), c.Size);
        EXPECT_EQ(WritePart(*part).toHex(' '), expected.toHex(' '));

        const auto back = ReadPart(expected);
        EXPECT_EQ(back->PartType(), part->PartType());
        EXPECT_EQ(WritePart(*back), expected);
        EXPECT_EQ(back->Path().Points().size(), part->Path().Points().size());
    }
}

TEST(GdiPExtPartsTest, ReadNarrowsToSingle)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteInteger(int32_t(pptBezier4));
    for (double v : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8})
        writer.WriteFloat(v);
    const auto part = ReadPart(stream.Bytes());
    const auto &cubic = static_cast<const TGPPolyBezier4Part &>(*part);
    EXPECT_EQ(cubic.Ps().X, 0.1f);
    EXPECT_EQ(cubic.Pe().Y, 0.4f);
    EXPECT_EQ(cubic.SP1().X, 0.5f);
    EXPECT_EQ(cubic.SP2().Y, 0.8f);
}

TEST(GdiPExtPartsTest, DamagedRecordsRaiseReadError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *Name;
        std::function<void(TWriter &)> Write;
    };
    const Case cases[] = {
        {"curve of one point",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptCurve));
             for (int i = 0; i < 4; ++i)
                 w.WriteFloat(0);
             w.WriteInteger(int32_t(1));
             w.WriteFloat(0);
             w.WriteFloat(0);
         }},
        {"negative point count",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptCurve));
             for (int i = 0; i < 4; ++i)
                 w.WriteFloat(0);
             w.WriteInteger(int32_t(-5));
         }},
        {"point count beyond the stream",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptCurve));
             for (int i = 0; i < 4; ++i)
                 w.WriteFloat(0);
             w.WriteInteger(int32_t(100000));
         }},
        {"coordinate that is no number",
         [nan](TWriter &w) {
             w.WriteInteger(int32_t(pptLine));
             w.WriteFloat(nan);
             for (int i = 0; i < 3; ++i)
                 w.WriteFloat(0);
         }},
        {"coordinate too large for a float",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptLine));
             w.WriteFloat(1e300);
             for (int i = 0; i < 3; ++i)
                 w.WriteFloat(0);
         }},
        {"truncated",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptBezier4));
             for (int i = 0; i < 5; ++i)
                 w.WriteFloat(0);
         }},
        {"string where a float belongs",
         [](TWriter &w) {
             w.WriteInteger(int32_t(pptLine));
             w.WriteString(QStringLiteral("x"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream;
        TWriter writer(stream);
        c.Write(writer);
        EXPECT_THROW(ReadPart(stream.Bytes()), EReadError);
    }
}

TEST(GdiPExtPartsTest, QuadraticDrawsAsCubicWithDoubledControlPoint)
{
    TGPPolyBezier3Part part(GpPt(0, 0), GpPt(1, 0.5f), nullptr);
    const auto &straight = part.Path().Points();
    ASSERT_EQ(straight.size(), 4u);
    ExpectPoint(straight[1], 0.5f, 0.25f);
    ExpectPoint(straight[2], 0.5f, 0.25f);

    part.SetSP(GpPt(0.2f, 0.9f));
    const auto &bent = part.Path().Points();
    ASSERT_EQ(bent.size(), 4u);
    ExpectPoint(bent[0], 0, 0);
    ExpectPoint(bent[1], 0.2f, 0.9f);
    ExpectPoint(bent[2], 0.2f, 0.9f);
    ExpectPoint(bent[3], 1, 0.5f);
}

TEST(GdiPExtPartsTest, CurveFollowsCardinalSplineOfTensionHalf)
{
    TGPPolyCurvePart part(TPointFDynArray{GpPt(0, 0), GpPt(1, 1), GpPt(2, 0)}, nullptr);
    const auto &p = part.Path().Points();
    // Control points at +-0.5/3 of the neighbours' difference; the ends use themselves.
    ASSERT_EQ(p.size(), 7u);
    ExpectPoint(p[1], 1.0f / 6, 1.0f / 6);
    ExpectPoint(p[2], 2.0f / 3, 1);
    ExpectPoint(p[3], 1, 1);
    ExpectPoint(p[4], 4.0f / 3, 1);
    ExpectPoint(p[5], 11.0f / 6, 1.0f / 6);
    ExpectPoint(p[6], 2, 0);
}

namespace {

class CountingLinePart : public TGPPolyLinePart
{
public:
    using TGPPolyLinePart::TGPPolyLinePart;
    void UpdatePath() override
    {
        ++Updates;
        TGPPolyLinePart::UpdatePath();
    }
    int Updates = 0;
};

} // namespace

TEST(GdiPExtPartsTest, SettersRebuildOnlyOnChange)
{
    CountingLinePart part(GpPt(0, 0), GpPt(1, 1), nullptr);
    part.SetPs(GpPt(0, 0));
    part.SetPe(GpPt(1, 1));
    EXPECT_EQ(part.Updates, 0);
    part.SetPe(GpPt(1, 0.5f));
    EXPECT_EQ(part.Updates, 1);
    ExpectPoint(part.Path().Points().back(), 1, 0.5f);
}

TEST(GdiPExtPartsTest, AddPathMapsIntoPixelsAndRectangles)
{
    TGPPolyLinePart line(GpPt(0, 0), GpPt(1, 1), nullptr);
    TShapePath pixels;
    line.AddPath(pixels, 100, 50);
    ASSERT_EQ(pixels.Count(), 2);
    ExpectPoint(pixels.Points()[0], 0, 0);
    ExpectPoint(pixels.Points()[1], 100, 50);

    TShapePath rect;
    line.AddPath(rect, TGPRectF{10, 20, 100, 50});
    ExpectPoint(rect.Points()[0], 10, 20);
    ExpectPoint(rect.Points()[1], 110, 70);

    // Consecutive parts continue one figure.
    TGPPolyLinePart next(GpPt(1, 1), GpPt(0, 1), nullptr);
    next.AddPath(rect, TGPRectF{10, 20, 100, 50});
    ASSERT_EQ(rect.Count(), 3);
    EXPECT_EQ(rect.Types()[2], TShapePath::TypeLine);
}

TEST(GdiPExtPartsTest, ChangeEndsMoveAlongRayFromCentre)
{
    TGPPolyLinePart part(GpPt(0.5f, 0), GpPt(1, 0.5f), nullptr);
    part.ChangePE(0.6f);
    ExpectPoint(part.Pe(), 0.8f, 0.5f);
    part.ChangePS(0.5f);
    ExpectPoint(part.Ps(), 0.5f, 0.25f);
    ExpectPoint(part.Path().Points()[0], 0.5f, 0.25f);

    // A point on the centre has no ray: it stays, and nothing becomes NaN.
    TGPPolyLinePart centre(GpPt(0.5f, 0.5f), GpPt(0.5f, 0.5f), nullptr);
    centre.ChangePS(0.3f);
    centre.ChangePE(0.3f);
    ExpectPoint(centre.Ps(), 0.5f, 0.5f);
    ExpectPoint(centre.Pe(), 0.5f, 0.5f);
}

TEST(GdiPExtPartsTest, CopiesAreDeep)
{
    TGPPolyCurvePart source(TPointFDynArray{GpPt(0, 0), GpPt(0.5f, 1), GpPt(1, 0)}, nullptr);
    auto copy = source.Clone(nullptr);
    auto &curve = static_cast<TGPPolyCurvePart &>(*copy);
    EXPECT_EQ(curve.CtrlPoints().size(), 3u);
    EXPECT_EQ(WritePart(curve), WritePart(source));

    TGPPolyBezier4Part target(GpPt(0, 0), GpPt(0, 0), GpPt(0, 0), GpPt(0, 0), nullptr);
    TGPPolyBezier4Part other(GpPt(0, 1), GpPt(0.2f, 0.3f), GpPt(0.4f, 0.5f), GpPt(1, 1), nullptr);
    target.Copy(other);
    EXPECT_EQ(WritePart(target), WritePart(other));
    ExpectPoint(target.Path().Points()[2], 0.4f, 0.5f);
}
