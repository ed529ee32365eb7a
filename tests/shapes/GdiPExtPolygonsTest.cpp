#include "GdiPExtPolygons.h"

#include "Exceptions.h"
#include "CatalogueTable.h"
#include "GdiPExtPolygon.h"
#include "GdiPStuff.h"
#include "ShapeGuiEnvironment.h"
#include "MyGDIPOBJ.h"
#include "ShapeGraphicsPath.h"
#include "ShapeTestSupport.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

#define EXT_20 "05 00000000000000A00340 "

// One outline: the rectangle of the whole box (indentation, text rectangle, deform kind,
// the four edge lists, four line parts clockwise from (0, 0)).
// clang-format off
#define RECTANGLE_OUTLINE                                                       \
    EXT_0                                                                       \
    EXT_0 EXT_0 EXT_1 EXT_1                                                     \
    "02 00"                                                                     \
    "02 01 02 00" "02 01 02 01" "02 01 02 02" "02 01 02 03"                     \
    "02 04"                                                                     \
    "02 00" EXT_0 EXT_0 EXT_1 EXT_0                                             \
    "02 00" EXT_1 EXT_0 EXT_1 EXT_1                                             \
    "02 00" EXT_1 EXT_1 EXT_0 EXT_1                                             \
    "02 00" EXT_0 EXT_1 EXT_0 EXT_0

// A fresh rectangle shape: number 1, alter values 20, symmetric, text allowed, text
// rectangle the whole box, standard, one outline.
const char *RectangleShape =
    "02 01"
    EXT_20 EXT_20 EXT_20 EXT_20 EXT_20
    "09" "09"
    EXT_0 EXT_0 EXT_1 EXT_1
    "09"
    "02 01" RECTANGLE_OUTLINE;

// Number 438, alter values 20 / 0.25, 0.5, 1, 0, not symmetric.
#define STORED_HEAD "03 B6 01" EXT_20 EXT_025 EXT_05 EXT_1 EXT_0 "08"
// Text rectangle 0.25, 0.25, 0.5, 0.5.
#define STORED_RECT EXT_025 EXT_025 EXT_05 EXT_05
#define STORED_OUTLINES "02 01" RECTANGLE_OUTLINE
// clang-format on

QByteArray WriteShape(const TGPExtPolygons &Shape)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Shape.Write(writer);
    return stream.Bytes();
}

void ReadShape(TGPExtPolygons &Shape, const QByteArray &Bytes, int32_t Version)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.SetPosition(0);
    TReader reader(stream);
    Shape.Read(reader, Version);
    EXPECT_EQ(stream.BytesLeft(), 0);
}

bool CurrentIsHeld(const TGPExtPolygons &Shape)
{
    for (int32_t i = 0; i < Shape.PolygonCount(); ++i)
        if (Shape.Polygon(i) == Shape.Current())
            return true;
    return false;
}

// A square of the box from X0 to X1 across the full height, clockwise.
std::unique_ptr<TGPExtPolygon> Square(TGPExtPolygons &Shape, float X0, float X1)
{
    auto outline = std::make_unique<TGPExtPolygon>(&Shape);
    const TGPPointF c[] = {{X0, 0}, {X1, 0}, {X1, 1}, {X0, 1}};
    for (int i = 0; i < 4; ++i)
        outline->Add(std::make_unique<TGPPolyLinePart>(c[i], c[(i + 1) % 4], outline.get()));
    outline->InnerRectFromPoints(c[0], c[2]);
    outline->UpdatePath(1);
    return outline;
}

void TwoSquares(TGPExtPolygons &Shape)
{
    Shape.AddOutline(Square(Shape, 0, 0.4f));
    Shape.AddOutline(Square(Shape, 0.6f, 1))->SetDeformKind(edkHorz);
    Shape.SetTextAllowed(true);
}

// Two squares joined by a bar a tenth of the box high, one outline, clockwise.
void Dumbbell(TGPExtPolygons &Shape)
{
    auto outline = std::make_unique<TGPExtPolygon>(&Shape);
    const TGPPointF c[] = {{0, 0},      {0.4f, 0}, {0.4f, 0.45f}, {0.6f, 0.45f}, {0.6f, 0},    {1, 0},
                           {1, 1},      {0.6f, 1}, {0.6f, 0.55f}, {0.4f, 0.55f}, {0.4f, 1},    {0, 1}};
    constexpr int n = std::size(c);
    for (int i = 0; i < n; ++i)
        outline->Add(std::make_unique<TGPPolyLinePart>(c[i], c[(i + 1) % n], outline.get()));
    outline->InnerRectFromPoints(c[0], c[6]);
    outline->UpdatePath(1);
    Shape.AddOutline(std::move(outline));
    Shape.SetTextAllowed(true);
}

// Registers a builder for the test's lifetime only.
struct ScopedShapeBuilder
{
    ScopedShapeBuilder(TGPExtShapeForm Form, TGPExtShapeBuilder Builder) : FForm(Form)
    {
        TGPExtPolygons::SetShapeBuilder(Form, Builder);
    }
    ~ScopedShapeBuilder() { TGPExtPolygons::SetShapeBuilder(FForm, nullptr); }
    TGPExtShapeForm FForm;
};

} // namespace

TEST(GdiPExtPolygonsTest, NewRectangleWritesItsRecordByteExact)
{
    TGPExtPolygons shape(esfRectangle);
    const QByteArray expected = HexBytes(RectangleShape);
    ASSERT_EQ(expected.size(), 365);
    EXPECT_EQ(WriteShape(shape).toHex(' '), expected.toHex(' '));
}

TEST(GdiPExtPolygonsTest, RecordsOfEachSubVersionRead)
{
    struct Case
    {
        int32_t Version;
        const char *Hex;
        bool TextAllowed;
        bool StandardTR;
    };
    // A fresh shape object has TextAllowed false and StandardTR true: values a record of
    // that sub-version lacks keep them.
    const Case cases[] = {
        {32, STORED_HEAD "09" STORED_RECT "08" STORED_OUTLINES, true, false},
        {29, STORED_HEAD "09" STORED_RECT "08" STORED_OUTLINES, true, false},
        {28, STORED_HEAD STORED_RECT "08" STORED_OUTLINES, false, false},
        {25, STORED_HEAD STORED_RECT "08" STORED_OUTLINES, false, false},
        {24, STORED_HEAD STORED_RECT "08" STORED_OUTLINES, false, false},
        {24, STORED_HEAD STORED_RECT STORED_OUTLINES, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-version " << c.Version << ": " << c.Hex);
        TGPExtPolygons shape;
        ReadShape(shape, HexBytes(c.Hex), c.Version);
        EXPECT_EQ(shape.ClipForm(), esfSchneeflocke4);
        EXPECT_EQ(shape.AltValue(), 20);
        EXPECT_EQ(shape.AltValue1(), 0.25f);
        EXPECT_EQ(shape.AltValue2(), 0.5f);
        EXPECT_EQ(shape.AltValue3(), 1);
        EXPECT_EQ(shape.AltValue4(), 0);
        EXPECT_FALSE(shape.Symetrisch());
        EXPECT_EQ(shape.TextAllowed(), c.TextAllowed);
        ExpectRect(shape.TextRect(), 0.25f, 0.25f, 0.5f, 0.5f);
        EXPECT_EQ(shape.StandardTR(), c.StandardTR);
        ASSERT_EQ(shape.PolygonCount(), 1);
        EXPECT_EQ(shape.Current(), shape.Polygon(0));
        EXPECT_EQ(shape.Polygon(0)->PartCount(), 4);

        // Written back always in the current form.
        const QByteArray current = HexBytes(STORED_HEAD) + HexBytes(c.TextAllowed ? "09" : "08") +
                                   HexBytes(STORED_RECT) + HexBytes(c.StandardTR ? "09" : "08") +
                                   HexBytes(STORED_OUTLINES);
        EXPECT_EQ(WriteShape(shape).toHex(' '), current.toHex(' '));
    }
}

TEST(GdiPExtPolygonsTest, ReadingConstructorTakesTheFirstInnerRectangle)
{
    TMemoryStream stream;
    stream.WriteBuffer(HexBytes(STORED_HEAD "09" STORED_RECT "08" STORED_OUTLINES));
    stream.SetPosition(0);
    TReader reader(stream);
    TGPExtPolygons shape(reader, 32);
    ExpectRect(shape.TextRect(), 0, 0, 1, 1);
    EXPECT_FALSE(shape.StandardTR());
}

TEST(GdiPExtPolygonsTest, DamagedRecordsFailAndLeaveTheShape)
{
    const char *damaged[] = {
        "03 B7 01" EXT_20 EXT_025 EXT_05 EXT_1 EXT_0 "08" "09" STORED_RECT "08" STORED_OUTLINES, // 439
        "04 FFFFFFFF" EXT_20 EXT_025 EXT_05 EXT_1 EXT_0 "08" "09" STORED_RECT "08" STORED_OUTLINES, // -1
        STORED_HEAD "09" STORED_RECT "08" "04 FFFFFF7F",                                         // count
        STORED_HEAD "09" STORED_RECT "08" "02 02" RECTANGLE_OUTLINE,                              // short
        STORED_HEAD "09" STORED_RECT "02 01" STORED_OUTLINES,                                     // no flag
    };
    for (const char *hex : damaged) {
        SCOPED_TRACE(hex);
        TGPExtPolygons shape(esfRoundRect);
        const QByteArray before = WriteShape(shape);
        EXPECT_THROW(ReadShape(shape, HexBytes(hex), 32), EReadError);
        EXPECT_EQ(WriteShape(shape), before);
        EXPECT_TRUE(CurrentIsHeld(shape));
    }
}

TEST(GdiPExtPolygonsTest, CurrentOutlineIsAlwaysOneTheShapeHolds)
{
    TGPExtPolygons source(esfRoundRect);
    source.Add(esfRoundRect);
    ASSERT_EQ(source.PolygonCount(), 2);
    EXPECT_EQ(source.Current(), source.Polygon(1));

    TGPExtPolygons copy(esfRectangle);
    copy.Copy(source);
    ASSERT_EQ(copy.PolygonCount(), 2);
    EXPECT_EQ(copy.Current(), copy.Polygon(1));
    EXPECT_EQ(copy.Current()->Parent(), &copy);

    TGPExtPolygons read(esfRectangle);
    ReadShape(read, WriteShape(source), 32);
    EXPECT_EQ(read.Current(), read.Polygon(1));

    // The alter values reach the outline of a loaded or copied shape (freed ones would
    // show under the address checker).
    auto clone = TGPExtPolygons::CreateClone(TGPExtPolygons(esfRoundRect));
    clone->SetAltValue(40);
    EXPECT_EQ(clone->Current()->Value1(), 0.4f);

    copy.Clear();
    EXPECT_EQ(copy.Current(), nullptr);
    EXPECT_EQ(copy.PolygonCount(), 0);
    EXPECT_EQ(copy.ClipForm(), esfUserForm);
    copy.SetAltValue(60);
    EXPECT_EQ(copy.AltValue(), 60);
}

TEST(GdiPExtPolygonsTest, AlterValuesReachTheCurrentOutline)
{
    TGPExtPolygons shape(esfRoundRect);
    shape.SetAltValue(35);
    const TGPExtPolygon *outline = shape.Current();
    EXPECT_EQ(outline->Value1(), 0.35f);
    EXPECT_EQ(outline->Value4(), 0.35f);
    ExpectPoint(outline->Part(0)->Ps(), 0.35f * 0.5f, 0);

    // An equal value rebuilds nothing.
    const TGPPolyBasisPart *first = outline->Part(0);
    shape.SetAltValue(35);
    EXPECT_EQ(outline->Part(0), first);

    shape.SetAltValue1(10);
    EXPECT_EQ(shape.AltValue1(), 10);
    EXPECT_EQ(outline->Value1(), 0.35f);
    shape.SetSymetrisch(false);
    EXPECT_EQ(outline->Value1(), 0.1f);
    EXPECT_EQ(outline->Value2(), 0.2f);
    shape.SetAltValue3(50);
    EXPECT_EQ(outline->Value3(), 0.5f);

    shape.SetAltValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(shape.AltValue(), 35);
}

TEST(GdiPExtPolygonsTest, AddingToABuiltShapeMakesItTheUsersOwn)
{
    TGPExtPolygons shape(esfRectangle);
    int fired = 0;
    shape.SetOnClipFormChanged([&](TGPExtPolygons *Sender, TGPExtShapeForm Form) {
        EXPECT_EQ(Sender, &shape);
        EXPECT_EQ(Form, esfUserForm);
        ++fired;
    });
    // Without its builder a multi-outline number is the rectangle; with it, its outlines.
    shape.SetClipForm(esfGlobus);
    EXPECT_EQ(shape.ClipForm(), esfGlobus);
    ASSERT_EQ(shape.PolygonCount(), 1);
    EXPECT_EQ(shape.Polygon(0)->PartCount(), 4);
    catalogue::RegisterEmblemShapes();
    shape.Clear();
    shape.Add(esfGlobus);
    for (int32_t v = esfGlobus; v <= esfSignalhorn; ++v)
        TGPExtPolygons::SetShapeBuilder(static_cast<TGPExtShapeForm>(v), nullptr);
    ASSERT_EQ(shape.PolygonCount(), 2);
    EXPECT_EQ(shape.Polygon(0)->PartCount(), 23);
    EXPECT_EQ(shape.Polygon(1)->PartCount(), 10);
    EXPECT_EQ(shape.Current(), shape.Polygon(1));
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_EQ(shape.ClipForm(), esfGlobus);
    EXPECT_EQ(fired, 0);

    shape.Add(esfEllipse);
    EXPECT_EQ(shape.PolygonCount(), 3);
    EXPECT_EQ(shape.ClipForm(), esfUserForm);
    EXPECT_EQ(shape.Current(), shape.Polygon(2));
    shape.Add(esfRectangle);
    EXPECT_EQ(fired, 1);
}

TEST(GdiPExtPolygonsTest, RegisteredMultiOutlineBuilderIsUsed)
{
    ScopedShapeBuilder builder(esfForm21, TwoSquares);
    TGPExtPolygons shape(esfForm21);
    ASSERT_EQ(shape.PolygonCount(), 2);
    EXPECT_EQ(shape.Current(), shape.Polygon(1));
    ExpectRect(shape.TextRect(), 0, 0, 0.4f, 1);
    // 428 never warps text, though its first outline could.
    shape.Polygon(0)->SetDeformKind(edkHorz);
    EXPECT_FALSE(shape.CanDeform());
}

TEST(GdiPExtPolygonsTest, AlterValueEditorByShapeNumber)
{
    const std::pair<TGPExtShapeForm, TGPExtAlterValues> cases[] = {
        {esfRectangle, eavNone},      {esfRoundRect, eavCorners},      {esfInvRoundRect, eavCorners},
        {esfRoundRect1, eavTL_BR},    {esfRoundRect2, eavTR_BL},       {esfRectHKoncav, eavLeftRight},
        {esfRectHKonvex, eavLeftRight}, {esfRectVKoncav, eavTopBottom}, {esfRectVKonvex, eavTopBottom},
        {esfRectKoncav, eavSides},    {esfRectKonvex, eavSides},       {esfRaute, eavNone},
        {esfZwoelfeck, eavNone},      {esfStern03, eavNone},           {esfStern60, eavNone},
        {esfSpitzeO, eavNone},        {esfSpitzeL, eavNone},
    };
    for (const auto &[form, editor] : cases) {
        SCOPED_TRACE(form);
        EXPECT_EQ(TGPExtPolygons(form).GetAlterValues(), editor);
    }
}

TEST(GdiPExtPolygonsTest, ShapeWithoutOutlineDrawsNothing)
{
    TGPExtPolygons shape;
    ExpectRect(shape.GetInnerRect(), 0, 0, 1, 1);
    shape.TextRectStandard();
    ExpectRect(shape.TextRect(), 0, 0, 1, 1);
    shape.TextRectCenter();
    ExpectRect(shape.TextRect(), 0, 0, 1, 1);

    TGPGraphicsPath path;
    shape.GetPath(&path, TGPRectF{0, 0, 100, 50});
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_FALSE(shape.CanDeform());

    TGPGraphicsPath text(TGPRectF{10, 10, 20, 5});
    TGPGraphicsPath out;
    EXPECT_FALSE(shape.DeformPath(TGPRectF{0, 0, 100, 50}, &text, &out));
    EXPECT_EQ(out.GetPointCount(), text.GetPointCount());

    GPBrush()->SetColor(0xFF000000);
    const auto bitmap = shape.CreateBitmap(8, 8);
    ARGB pixel = 0;
    bitmap->GetPixel(4, 4, pixel);
    EXPECT_EQ(pixel, 0xFFFFFFFFu);
}

TEST(GdiPExtPolygonsTest, FilledBitmapShowsTheShape)
{
    TGPExtPolygons shape;
    shape.AddOutline(Square(shape, 0.25f, 0.75f));
    GPBrush()->SetColor(0xFF20B2AA);
    const auto bitmap = shape.CreateBitmap(16, 16);
    ASSERT_EQ(bitmap->GetWidth(), 16u);
    const struct
    {
        int X, Y;
        ARGB Color;
    } points[] = {{8, 8, 0xFF20B2AA}, {5, 2, 0xFF20B2AA}, {1, 8, 0xFFFFFFFF}, {14, 8, 0xFFFFFFFF}};
    for (const auto &p : points) {
        ARGB pixel = 0;
        bitmap->GetPixel(p.X, p.Y, pixel);
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((p.Color >> shift) & 0xFF), 8) << p.X << "," << p.Y;
    }
}

// Two squares of their own, and one outline whose bar between them is thinner than the space,
// so that shrunk it falls apart: either way both ends keep their inside, whichever of them the
// widening lists first.
TEST(GdiPExtPolygonsTest, InnerPathOfSeveralOutlinesKeepsEachOwnInside)
{
    struct Case
    {
        TGPExtShapeForm Form;
        TGPExtShapeBuilder Builder;
    };
    for (const Case &c : {Case{esfForm21, TwoSquares}, Case{esfSymbol01, Dumbbell}}) {
        SCOPED_TRACE(int(c.Form));
        ScopedShapeBuilder builder(c.Form, c.Builder);
        TGPExtPolygons shape(c.Form);
        const TGPRectF box{0, 0, 100, 50};
        TGPGraphicsPath path;
        shape.GetPath(&path, box);

        TGPGraphicsPath inner;
        shape.GetInnerPath(&path, &inner, box, 8);
        // Both ends (0..40 and 60..100 wide) shrink by half the space on every side.
        EXPECT_TRUE(inner.IsVisible(20.0f, 25.0f));
        EXPECT_TRUE(inner.IsVisible(80.0f, 25.0f));
        for (const TGPPointF &p : {TGPPointF{2, 25}, TGPPointF{38, 25}, TGPPointF{62, 25}, TGPPointF{20, 2},
                                   TGPPointF{80, 48}, TGPPointF{50, 25}})
            EXPECT_FALSE(inner.IsVisible(p)) << p.X << "," << p.Y;

        // The grown path is built outline by outline.
        TGPGraphicsPath outer;
        shape.GetOuterPath(&path, &outer, box, 8);
        EXPECT_TRUE(outer.IsVisible(-2.0f, 25.0f));
        EXPECT_TRUE(outer.IsVisible(102.0f, 25.0f));
        EXPECT_TRUE(outer.IsVisible(20.0f, 25.0f));
    }
}

TEST(GdiPExtPolygonsTest, InnerPathOfOneOutline)
{
    TGPExtPolygons shape(esfRectangle);
    const TGPRectF box{0, 0, 100, 50};
    TGPGraphicsPath path;
    shape.GetPath(&path, box);
    TGPGraphicsPath inner;
    shape.GetInnerPath(&path, &inner, box, 10);
    TGPRectF bounds;
    inner.GetBounds(bounds);
    ExpectRect(bounds, 5, 5, 90, 40, 0.5f);
}

TEST(GdiPExtPolygonsTest, TextRectangleEdgesMoveWithinTheBox)
{
    TGPExtPolygons shape(esfRectangle);
    const TGPRectF inner{0, 0, 200, 100};
    shape.SetTextRect(TGPRectF{0.2f, 0.2f, 0.5f, 0.5f});
    shape.DrawEditTextRect(nullptr, inner);
    ExpectRect(shape.FrameRect(), 40, 20, 100, 50);

    struct Case
    {
        float DownX, DownY;
        TGPExtFrameHit Hit;
        int32_t Cursor;
        float MoveX, MoveY;
        TGPRectF Expected;
    };
    const Case cases[] = {
        // Left edge past the right edge stops 0.1 short of it.
        {41, 40, efhLeft, -14, 199, 0, {0.6f, 0.2f, 0.1f, 0.5f}},
        {38, 40, efhLeft, -14, -50, 0, {0, 0.2f, 0.7f, 0.5f}},
        // Right edge outside the box: the width reaches the box's right side.
        {140, 40, efhRight, -14, 400, 0, {0.2f, 0.2f, 0.8f, 0.5f}},
        {142, 40, efhRight, -14, 0, 0, {0.2f, 0.2f, 0.1f, 0.5f}},
        {60, 22, efhTop, -15, 0, 60, {0.2f, 0.6f, 0.5f, 0.1f}},
        {60, 70, efnBottom, -15, 0, 90, {0.2f, 0.2f, 0.5f, 0.7f}},
        // Near a corner the top or bottom edge wins.
        {41, 21, efhTop, -14, 0, 0, {0.2f, 0, 0.5f, 0.7f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.DownX << "," << c.DownY);
        shape.SetTextRect(TGPRectF{0.2f, 0.2f, 0.5f, 0.5f});
        shape.SetStandardTR(true);
        EXPECT_EQ(shape.EditTextRectMouseMove(c.DownX, c.DownY), c.Cursor);
        EXPECT_TRUE(shape.EditTextRectMouseDown(c.DownX, c.DownY));
        EXPECT_EQ(shape.FrameHit(), c.Hit);
        shape.EditTextRectLineMove(c.MoveX, c.MoveY, inner);
        ExpectRect(shape.TextRect(), c.Expected.X, c.Expected.Y, c.Expected.Width, c.Expected.Height);
        EXPECT_FALSE(shape.StandardTR());
    }

    EXPECT_EQ(shape.EditTextRectMouseMove(90, 45), 0);
    EXPECT_FALSE(shape.EditTextRectMouseDown(90, 45));
    shape.SetStandardTR(true);
    shape.EditTextRectLineMove(10, 10, inner);
    EXPECT_TRUE(shape.StandardTR());
}

TEST(GdiPExtPolygonsTest, InnerRectangleWithoutExtentLeavesTheTextRectangle)
{
    TGPExtPolygons shape(esfRectangle);
    shape.SetTextRect(TGPRectF{0.2f, 0.2f, 0.5f, 0.5f});
    shape.DrawEditTextRect(nullptr, TGPRectF{0, 0, 200, 100});
    for (const TGPRectF &flat : {TGPRectF{0, 0, 0, 100}, TGPRectF{0, 0, 200, 0}}) {
        for (float x : {40.0f, 140.0f}) {
            ASSERT_TRUE(shape.EditTextRectMouseDown(x, 50));
            shape.EditTextRectLineMove(x, 50, flat);
        }
        for (float y : {20.0f, 70.0f}) {
            ASSERT_TRUE(shape.EditTextRectMouseDown(80, y));
            shape.EditTextRectLineMove(80, y, TGPRectF{0, 0, 200, 0});
        }
        ExpectRect(shape.TextRect(), 0.2f, 0.2f, 0.5f, 0.5f);
    }
}

TEST(GdiPExtPolygonsTest, TextRectangleAlignsToTheInnerRectangle)
{
    TGPExtPolygons shape;
    shape.AddOutline(Square(shape, 0.2f, 0.6f));
    using Op = void (TGPExtPolygons::*)();
    const struct
    {
        Op Operation;
        TGPRectF Expected;
    } cases[] = {
        {&TGPExtPolygons::TextRectCenter, {0.35f, 0.45f, 0.1f, 0.1f}},
        {&TGPExtPolygons::TextRectCenterH, {0.35f, 0.1f, 0.1f, 0.1f}},
        {&TGPExtPolygons::TextRectCenterV, {0.5f, 0.45f, 0.1f, 0.1f}},
        {&TGPExtPolygons::TextRectToLeft, {0.2f, 0.1f, 0.4f, 0.1f}},
        {&TGPExtPolygons::TextRectToTop, {0.5f, 0, 0.1f, 0.2f}},
        {&TGPExtPolygons::TextRectToRight, {0.5f, 0.1f, 0.1f, 0.1f}},
        {&TGPExtPolygons::TextRectToBottom, {0.5f, 0.1f, 0.1f, 0.9f}},
        {&TGPExtPolygons::TextRectOuter, {0, 0, 1, 1}},
    };
    for (const auto &c : cases) {
        shape.SetTextRect(TGPRectF{0.5f, 0.1f, 0.1f, 0.1f});
        shape.SetStandardTR(true);
        (shape.*c.Operation)();
        ExpectRect(shape.TextRect(), c.Expected.X, c.Expected.Y, c.Expected.Width, c.Expected.Height);
        EXPECT_FALSE(shape.StandardTR());
    }
    shape.TextRectStandard();
    ExpectRect(shape.TextRect(), 0.2f, 0, 0.4f, 1);
    EXPECT_TRUE(shape.StandardTR());
    ExpectRect(shape.GetTextRect(TGPRectF{10, 20, 100, 50}), 30, 20, 40, 50);
}

TEST(GdiPExtPolygonsTest, CopyKeepsTheTargetsStandardFlag)
{
    TGPExtPolygons source(esfRoundRect);
    source.SetSymetrisch(false);
    source.SetAltValue2(45);
    source.TextRectOuter();
    ASSERT_FALSE(source.StandardTR());
    auto copy = TGPExtPolygons::CreateClone(source);
    EXPECT_TRUE(copy->StandardTR());
    EXPECT_EQ(copy->ClipForm(), esfRoundRect);
    EXPECT_FALSE(copy->Symetrisch());
    EXPECT_EQ(copy->AltValue2(), 45);
    ExpectRect(copy->TextRect(), 0, 0, 1, 1);
    ASSERT_EQ(copy->PolygonCount(), 1);
    EXPECT_NE(copy->Polygon(0), source.Polygon(0));
    const auto &mine = copy->Polygon(0)->Path().Points();
    const auto &theirs = source.Polygon(0)->Path().Points();
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i)
        ExpectPoint(mine[i], theirs[i].X, theirs[i].Y, 0);
}
