/*
 * Checks how a field is grabbed and marked on the page: its handles, hit areas, snap points, focus
 * outlines, rotation marks and status texts. UpdateMarks lays out the handle rectangles for a
 * given scale, HitArea looks points up against them, and PaintMarks inverts the canvas at the same
 * places, so geometry and picture are tested against each other. Focus outlines go through a
 * shared overlay in which drawing the same outline twice removes it. The fixture clears that
 * overlay before and after each test, and a counting view records the repaints that fields ask
 * for.
 */
#include "FelderBasis.h"

#include "FelderBasisTestSupport.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

// Fields on an area at the origin without margins; handles for one page unit per pixel.
class FelderBasisHandles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        // Entries left behind by another test would upset the counts below.
        EditOverlay().Clear();
        Bereich = MakeBereich(0, 0, 1000, 800, 0, 0, 0, 0);
    }
    void TearDown() override { EditOverlay().Clear(); }
    std::unique_ptr<TTestFeld> Feld(float x, float y, float w, float h)
    {
        // The field gets the fixture's view, which outlives the fields made in a test body.
        auto f = std::make_unique<TTestFeld>(Bereich.get(), &View, x, y);
        f->SetCanRotate(true);
        f->SetWidth(w);
        f->SetHeight(h);
        f->SetIstNeu(false);
        f->EndChanging();
        return f;
    }

    TCountingView View;
    std::unique_ptr<TLayoutBereich> Bereich;
};

TEST_F(FelderBasisHandles, PlainHandlesLieOutsideTheWindowRect)
{
    auto f = Feld(200, 100, 300, 200);
    // Handles are 14 units wide at this scale and touch the field from outside: the top-left one
    // goes from 200 - 14 = 186 to 200. Those in the middle of an edge reach 7 to either side of
    // it, so 350 gives 343 to 357.
    f->UpdateMarks(1.0f);
    const struct
    {
        TMarkPos Mark;
        TRect Rect;
    } cases[] = {
        {mpTopLeft, {186, 86, 200, 100}},     {mpTopMiddle, {343, 86, 357, 100}},
        {mpTopRight, {500, 86, 514, 100}},    {mpMiddleRight, {500, 193, 514, 207}},
        {mpBottomRight, {500, 300, 514, 314}}, {mpBottomMiddle, {343, 300, 357, 314}},
        {mpBottomLeft, {186, 300, 200, 314}}, {mpMiddleLeft, {186, 193, 200, 207}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(f->Marks()[c.Mark], c.Rect) << int(c.Mark);
    // Twice the page units per pixel, twice the size.
    f->UpdateMarks(2.0f);
    EXPECT_EQ(f->Marks()[mpTopLeft], (TRect{172, 72, 200, 100}));
}

TEST_F(FelderBasisHandles, HitAreasOfAPlainField)
{
    auto f = Feld(200, 100, 300, 200);
    f->UpdateMarks(1.0f);
    const struct
    {
        int32_t X, Y;
        THitArea Area;
    } cases[] = {
        {199, 99, haTLeft}, {200, 150, haCenter}, {186, 86, haTLeft},  {200, 86, haNoHit},
        {350, 90, haTop},   {513, 313, haBRight}, {514, 313, haNoHit}, {190, 200, haLeft},
        {350, 310, haBottom}, {600, 600, haNoHit},
    };
    for (const auto &c : cases)
        EXPECT_EQ(f->HitArea(c.X, c.Y), c.Area) << c.X << "," << c.Y;
    // A locked field answers haFixed even for a point far outside it.
    f->SetFixiert(true);
    EXPECT_EQ(f->HitArea(5000, 5000), haFixed);
}

TEST_F(FelderBasisHandles, RotationMarksReplaceTheEdgeHandles)
{
    auto f = Feld(300, 300, 200, 100);
    f->SetShowRotMarks(true);
    f->UpdateMarks(1.0f);
    // Edge handles get a marker rectangle instead of a place, so they cannot be hit; the corner
    // marks are 28 wide, twice the plain handles.
    EXPECT_EQ(f->Marks()[mpTopMiddle], NoMarkRect);
    EXPECT_EQ(f->Marks()[mpMiddleLeft], NoMarkRect);
    EXPECT_EQ(f->Marks()[mpTopLeft], (TRect{272, 272, 300, 300}));
    EXPECT_EQ(f->HitArea(286, 286), haRotate);
    // Where the top-middle handle would be.
    EXPECT_EQ(f->HitArea(400, 293), haNoHit);
    // Turned upright about (400, 350), the field itself covers that point.
    f->SetFldAngle(90);
    f->UpdateWinRect();
    f->UpdateMarks(1.0f);
    // Upright, the field covers x from 350 to 450 and y from 250 to 450, which includes (400,
    // 293).
    EXPECT_EQ(f->HitArea(400, 293), haCenter);
    f->SetShowRotMarks(false);
    f->UpdateMarks(1.0f);
    // The handles of a turned field take 28 units as well, although the scale is still 1.
    EXPECT_EQ(f->Marks()[mpTopMiddle].Width(), 28);
    // After a quarter turn counter-clockwise the field's top edge is on the left, with its middle
    // at (400 - 50, 350).
    EXPECT_EQ(f->HitArea(350, 350), haTop);
}

TEST_F(FelderBasisHandles, HitTestsAndRubberBand)
{
    auto plain = Feld(100, 100, 200, 100);
    EXPECT_TRUE(plain->IsHit(100, 100));
    // Unlike the handles, the field itself includes its right and bottom edges.
    EXPECT_TRUE(plain->IsHit(300, 200));
    EXPECT_FALSE(plain->IsHit(301, 200));
    // Overlapping is not enough for a plain field: the rectangle has to enclose it, and an exact
    // fit counts.
    EXPECT_FALSE(plain->IsInRect(TGPRectF{0, 0, 200, 300}));
    EXPECT_TRUE(plain->IsInRect(TGPRectF{100, 100, 200, 100}));

    auto turned = Feld(500, 300, 200, 200);
    turned->SetFldAngle(45);
    turned->UpdateWinRect();
    // The corner on the right reaches about 600 + 141.
    EXPECT_TRUE(turned->IsInRect(TGPRectF{735, 395, 20, 10}));
    // A corner of the unturned square, which the turned field no longer covers: points of the
    // field satisfy |dx| + |dy| <= 141 from the centre, and (505, 305) gives 95 + 95 = 190.
    EXPECT_FALSE(turned->IsInRect(TGPRectF{500, 300, 10, 10}));
    EXPECT_FALSE(turned->IsHit(505, 305));

    // The extra arguments narrow the test: the point lies in the field, but its type is not in the
    // set yet.
    EXPECT_FALSE(plain->IsHit(150, 150, TFeldTypes{ftText}));
    plain->SetFeldType(ftText);
    EXPECT_TRUE(plain->IsHit(150, 150, TFeldTypes{ftText, ftBild}));
    auto other = MakeBereich(0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_FALSE(plain->IsHit(150, 150, other.get()));
    EXPECT_TRUE(plain->IsHit(150, 150, Bereich.get()));
    // With two areas it is enough that the field lies on one of them.
    EXPECT_TRUE(plain->IsHit(150, 150, other.get(), Bereich.get()));
    // An empty set matches no area; once 0 is included, the fixture's area counts.
    TBereiche kinds;
    EXPECT_FALSE(plain->IsHit(150, 150, kinds));
    kinds.Include(0);
    EXPECT_TRUE(plain->IsHit(150, 150, kinds));
}

TEST_F(FelderBasisHandles, SnapPointsAndTheirTouchPositions)
{
    auto f = Feld(100, 100, 200, 100);
    const struct
    {
        TSnapHPos H;
        TSnapVPos V;
        TTouchPos Pos;
        float X, Y;
    } cases[] = {{shpRight, svpTop, tpTopRight, 300, 100},
                 {shpLeft, svpBottom, tpBottomLeft, 100, 200},
                 {shpCenter, svpCenter, tpMiddleCenter, 200, 150}};
    for (const auto &c : cases) {
        f->SetSnapHPos(c.H);
        f->SetSnapVPos(c.V);
        EXPECT_EQ(f->SnapPos(), c.Pos);
        // The reference point is taken when moving starts, so the snap position has to be set
        // before.
        f->StartMoving();
        EXPECT_FLOAT_EQ(f->MovePosX(), c.X);
        EXPECT_FLOAT_EQ(f->MovePosY(), c.Y);
    }
    // Sizing takes its point from the dragged handle and not from the snap position, which is
    // still centre by centre here: the bottom-right corner is (300, 200), and the top edge has its
    // middle at (200, 100).
    f->StartSizing(haBRight);
    EXPECT_FLOAT_EQ(f->MovePosX(), 300.0f);
    EXPECT_FLOAT_EQ(f->MovePosY(), 200.0f);
    f->StartSizing(haTop);
    EXPECT_FLOAT_EQ(f->MovePosX(), 200.0f);
    EXPECT_FLOAT_EQ(f->MovePosY(), 100.0f);
}

TEST_F(FelderBasisHandles, GuideLineTouchesTheFieldAtItsEdges)
{
    auto f = Feld(100, 100, 200, 100);
    f->StartMoving();
    // The strip covers y from 199 to 201 and so the bottom edge at 200. The vertical one below
    // does the same for the right edge at x = 300.
    TGPRegion horizontal(TGPRectF{0, 199, 1000, 2});
    EXPECT_EQ(f->LineIsTouched(&horizontal, ltHorizontal), tpBottomLeft);
    TGPRegion vertical(TGPRectF{299, 0, 2, 1000});
    EXPECT_EQ(f->LineIsTouched(&vertical, ltVertikal), tpTopRight);
    TGPRegion none(TGPRectF{900, 900, 2, 2});
    EXPECT_EQ(f->LineIsTouched(&none, ltDiagonal), tpNone);
}

TEST_F(FelderBasisHandles, AlignLinesReachTheNearestAlignedField)
{
    auto f = Feld(100, 100, 200, 100);
    // The start and end values go in as the full length of the lines and are shortened where an
    // aligned field is found.
    float LeftS = 0, LeftE = 1000, TopS = 0, TopE = 1000, RightS = 0, RightE = 1000, BottomS = 0, BottomE = 1000;
    // The current field is below this one with the same left edge.
    f->GetAlignLines(100, 400, 250, 450, LeftS, LeftE, TopS, TopE, RightS, RightE, BottomS, BottomE);
    // The shared left edge raises the start of the left line from 0 to 100. Its end stays, as this
    // field lies above the current one, and the top line is untouched because the top edges
    // differ.
    EXPECT_FLOAT_EQ(LeftS, 100.0f);
    EXPECT_FLOAT_EQ(LeftE, 1000.0f);
    EXPECT_FLOAT_EQ(TopS, 0.0f);
}

TEST_F(FelderBasisHandles, FocusOutlinesToggleLikeXorDrawing)
{
    auto f = Feld(100, 100, 200, 100);
    // A field that is not selected adds nothing.
    f->DrawFocusRect(false);
    EXPECT_TRUE(EditOverlay().Entries().empty());
    f->SetSelected(true);
    f->DrawFocusRect(false);
    ASSERT_EQ(EditOverlay().Entries().size(), 1u);
    EXPECT_EQ(EditOverlay().Entries()[0].Kind, TOverlayEntry::okFocusRect);

    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        EditOverlay().Paint(p);
    }
    // The upper edge covers 201 pixels. More than 50 blue ones show that the line is there, fewer
    // than 200 that it has gaps.
    int blue = 0;
    for (int x = 100; x <= 300; ++x)
        blue += qBlue(image.pixel(x, 100)) > 200 && qRed(image.pixel(x, 100)) < 60 ? 1 : 0;
    EXPECT_GT(blue, 50);
    EXPECT_LT(blue, 200); // dotted
    // The inside of the field keeps the white ground, so just the outline is drawn.
    EXPECT_EQ(qRed(image.pixel(200, 150)), 255);

    // The dots mix not-XOR with the ground: blue on white, its inverse (yellow) on black.
    QImage dark(400, 300, QImage::Format_RGB32);
    dark.fill(Qt::black);
    {
        QPainter p(&dark);
        EditOverlay().Paint(p);
    }
    int yellow = 0;
    for (int x = 100; x <= 300; ++x)
        yellow += dark.pixel(x, 100) == qRgb(255, 255, 0) ? 1 : 0;
    EXPECT_GT(yellow, 50);
    EXPECT_LT(yellow, 200);

    // The same call again removes the entry, as a second XOR would.
    f->DrawFocusRect(false);
    EXPECT_TRUE(EditOverlay().Entries().empty());
    f->DrawMovingRect();
    f->SetFldAngle(30);
    f->UpdateWinRect();
    f->DrawFocusRect(false);
    // The moving rectangle is one entry and the outline of the turned field the other, which has
    // its own kind because it is no longer a plain rectangle.
    EXPECT_EQ(EditOverlay().Entries().size(), 2u);
    EXPECT_EQ(EditOverlay().Entries()[1].Kind, TOverlayEntry::okRotFocus);
    // Destroying a field must take its entries out of the shared overlay, or they would refer to a
    // field that is gone.
    f.reset();
    EXPECT_TRUE(EditOverlay().Entries().empty());
}

TEST_F(FelderBasisHandles, HandlesArePaintedWhereTheyAreHitTested)
{
    auto f = Feld(100, 100, 200, 100);
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    {
        QPainter p(&image);
        // UpdateMarks was not called before, so painting has to lay out the handles itself, here
        // for one unit per pixel.
        f->PaintMarks(p, false);
    }
    EXPECT_EQ(f->Marks()[mpTopLeft], (TRect{86, 86, 100, 100}));
    // XORed: the handle's square shows the ground inverted, exactly over its rectangle.
    EXPECT_EQ(image.pixel(93, 93), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(86, 86), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(99, 99), qRgb(255, 255, 0));
    // The right and bottom edges are exclusive: 99 is still inverted and 100 is not.
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(150, 150), qRgb(0, 0, 255));
    EXPECT_EQ(f->HitArea(93, 93), haTLeft);
}

// Painting the handles twice leaves the canvas as before: plain, locked and rotated fields.
TEST_F(FelderBasisHandles, HandlesPaintedTwiceLeaveTheCanvasAsBefore)
{
    QImage ground(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        auto f = Feld(150, 100, 200, 120);
        f->SetSelected(true);
        if (kind == 1)
            f->SetFixiert(true);
        if (kind == 2) {
            f->SetFldAngle(30);
            f->UpdateWinRect();
        }
        QImage image = ground;
        {
            QPainter p(&image);
            f->PaintMarks(p, false);
        }
        // Without this check the test would also pass if no handles were painted at all.
        EXPECT_NE(image, ground);
        {
            QPainter p(&image);
            f->PaintMarks(p, false);
        }
        EXPECT_EQ(image, ground);
    }
}

// A rotation mark is the quarter circle on the outer side of its corner with an arrow at both
// ends, inverting the canvas beneath; it turns with the field as the user sees it.
TEST_F(FelderBasisHandles, RotationMarksShowTheirCornersQuarterAndTurnWithTheField)
{
    // Inverted white is black; the limit of 100 leaves room for smoothed edges.
    const auto Dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
    for (float Angle : {0.0f, 45.0f}) {
        SCOPED_TRACE(Angle);
        auto f = Feld(300, 300, 200, 100);
        f->SetFldAngle(Angle);
        f->UpdateWinRect();
        f->SetShowRotMarks(true);
        QImage image(800, 700, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            f->PaintMarks(p, false);
        }
        // Mark k at corner k (top-left, top-right, bottom-right, bottom-left) shows the quarter
        // pointing away from the field: on the page at 135 + k * -90 degrees (counter-clockwise,
        // y up), plus the field's turn.
        const TMarkPos Corners[] = {mpTopLeft, mpTopRight, mpBottomRight, mpBottomLeft};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const TRect &R = f->Marks()[Corners[k]];
            ASSERT_EQ(R.Width(), 28);
            const double cx = (R.Left + R.Right) / 2.0, cy = (R.Top + R.Bottom) / 2.0;
            const auto At = [&](double Deg, double Radius) {
                // Polar coordinates around the mark's centre. The sine is subtracted because y
                // grows downwards in the image while the angles count with y up.
                const double a = Deg * M_PI / 180.0;
                return image.pixel(static_cast<int>(std::floor(cx + Radius * std::cos(a))),
                                   static_cast<int>(std::floor(cy - Radius * std::sin(a))));
            };
            // Without a turn the corners give 135, 45, -45 and -135 degrees; a field at 45 degrees
            // adds 45 to each.
            const double Mid = 135.0 - 90.0 * k + Angle;
            // The arc's radius is 14, half the mark's width of 28.
            EXPECT_TRUE(Dark(At(Mid, 14.0)));
            // Not the mirrored quarter, nor the opposite one.
            EXPECT_EQ(At(Mid - 90.0, 14.0), qRgb(255, 255, 255));
            EXPECT_EQ(At(Mid + 180.0, 14.0), qRgb(255, 255, 255));
            // The arrow heads reach well outside the pen's width: beside each end, away from
            // the centre of the circle.
            EXPECT_TRUE(Dark(At(Mid + 28.0, 16.5)) || Dark(At(Mid + 28.0, 17.0)));
            EXPECT_TRUE(Dark(At(Mid - 28.0, 16.5)) || Dark(At(Mid - 28.0, 17.0)));
            // In the middle of the arc the canvas is white at 17.5, so the dark points further out
            // near the ends do not come from the pen's width.
            EXPECT_EQ(At(Mid, 17.5), qRgb(255, 255, 255));
        }
    }
}

TEST_F(FelderBasisHandles, HighlightOfATurnedHandleRepaintsOnlyOnChange)
{
    auto plain = Feld(100, 100, 200, 100);
    plain->MouseOverHitArea(haTLeft);
    // Highlighting is limited to turned fields, so the plain one asks for no repaint.
    EXPECT_EQ(View.Invalidations, 0);
    auto f = Feld(300, 300, 200, 100);
    f->SetFldAngle(30);
    f->MouseOverHitArea(haTLeft);
    f->MouseOverHitArea(haTLeft);
    // The second call names the handle that is already highlighted and must not cause another
    // repaint.
    EXPECT_EQ(View.Invalidations, 1);
    EXPECT_EQ(f->OverMarkPos(), mpTopLeft);
    f->MouseOverHitArea(haCenter);
    EXPECT_EQ(f->OverMarkPos(), mpNone);
}

TEST_F(FelderBasisHandles, NamesAndStatusText)
{
    auto f = Feld(1234, 560, 200, 100);
    f->SetFeldType(ftBild);
    // German numbers whatever the system's locale.
    EXPECT_EQ(f->GetFeldName(), QStringLiteral("Position: 123,40 / 56,00"));
    f->SetFeldType(ftForm);
    EXPECT_TRUE(f->GetFeldName().startsWith(QStringLiteral("Form: ")));
    f->Text = QStringLiteral("Max\r\nMuster");
    // Just the first line of the text is used, and the ellipsis shows that more follows.
    EXPECT_EQ(f->GetFeldName(), QStringLiteral("Max…"));

    TNumberingHost host;
    // The host supplies the layer's name for the status text and is in use until the end of the
    // test.
    HostScope scope(&host);
    f->SetFeldType(ftText);
    EXPECT_EQ(f->StatusText(), QStringLiteral("~Text~ auf Ebene ~Ebene 1~ ausgewählt.  Klicken Sie auf das "
                                              "ausgewählte Objekt um zwischen Skalieren und Rotieren umzuschalten."));
    f->SetCanRotate(false);
    // Without permission to rotate, the hint about switching is left out; the blank after the full
    // stop remains.
    EXPECT_EQ(f->StatusText(), QStringLiteral("~Text~ auf Ebene ~Ebene 1~ ausgewählt. "));
}

TEST_F(FelderBasisHandles, RotateNeedsExactlyOneSelectedField)
{
    auto f = Feld(100, 100, 200, 100);
    // The field itself may rotate, but without a helper there is no count of selected fields to go
    // by.
    EXPECT_FALSE(f->CanRotate());
    TSelCountHelper helper;
    SetEditHelper(&helper);
    EXPECT_TRUE(f->CanRotate());
    helper.Count = 2;
    EXPECT_FALSE(f->CanRotate());
    // The helper is a local object, so the global pointer must be cleared before it goes.
    SetEditHelper(nullptr);
    f->SetShowRotMarks(true);
    f->SetSelected(true);
    // Selecting a field switches its rotation marks off, so it starts with the scaling handles.
    EXPECT_FALSE(f->ShowRotMarks());
}

} // namespace
