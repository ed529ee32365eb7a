/*
 * Checks where a field lies on its area: anchors, moving, resizing, turning and alignment, with
 * expected values worked out from one known inner rect. The fixture builds the area, and its Feld
 * helper returns a field whose creation is already finished, so tests start from a settled size.
 * The tests then change a field through its setters or commands and read the window rect, the
 * stored position or the turned corners. After setting an angle, most of them call UpdateWinRect
 * before they read the geometry. Counting frame updates on a host shows which changes cause a
 * refresh and which do not.
 */
#include "FelderBasis.h"

#include "FelderBasisTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

// Ownership passes to GoogleTest, which deletes the environment after the last test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

class FrameCountingHost : public IFieldHost
{
public:
    void UpdateFrame(TLayer *) override { ++Frames; }
    int Frames = 0;
};

// An area at the origin whose inner rect is (100, 50, 850, 500).
class FelderBasisGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        // The last four numbers are the margins left, top, right and bottom: 950 - 100 - 0 gives
        // the inner width of 850, and 600 - 50 - 50 the inner height of 500.
        Bereich = MakeBereich(0, 0, 950, 600, 100, 50, 0, 50);
    }
    // A field that is not new, absolute at (x, y).
    std::unique_ptr<TTestFeld> Feld(float x, float y, float w, float h)
    {
        auto f = std::make_unique<TTestFeld>(Bereich.get(), nullptr, x, y);
        f->SetCanRotate(true);
        f->SetWidth(w);
        f->SetHeight(h);
        // Must come before EndChanging, which would treat a new field as just created and could
        // give it the default size.
        f->SetIstNeu(false);
        // Ends the creation, as releasing the mouse does.
        f->EndChanging();
        return f;
    }

    std::unique_ptr<TLayoutBereich> Bereich;
};

TEST_F(FelderBasisGeometry, InnerRectIsTheAreaLessItsMargins)
{
    const TGPRectF I = Bereich->InnerRect();
    EXPECT_FLOAT_EQ(I.X, 100.0f);
    EXPECT_FLOAT_EQ(I.Y, 50.0f);
    EXPECT_FLOAT_EQ(I.Width, 850.0f);
    EXPECT_FLOAT_EQ(I.Height, 500.0f);
}

TEST_F(FelderBasisGeometry, AnchorsPlaceTheWindowRect)
{
    auto f = Feld(0, 0, 200, 100);
    f->SetRelXPos(rxpRahmenRechts);
    f->SetPosX(20);
    // The right anchor measures from the inner right edge at 950 to the field's right edge: 950 -
    // 20 - 200 = 730.
    EXPECT_FLOAT_EQ(f->WinRect().X, 730.0f);
    EXPECT_FLOAT_EQ(f->AbsPosX(), 730.0f);

    FrameCountingHost host;
    HostScope scope(&host);
    f->SetAbsPosX(730);
    // The field already stands at 730, so no refresh is due.
    EXPECT_EQ(host.Frames, 0);
    f->SetRelXPos(rxpRahmenMitte);
    // Changing the anchor may itself have refreshed the frame, so the counter starts again.
    host.Frames = 0;
    f->SetAbsPosX(730);
    // The centre anchor stores the distance between the two centres: the field's is at 730 + 100 =
    // 830, the inner rect's at 100 + 425 = 525, which makes 305.
    EXPECT_FLOAT_EQ(f->PosX(), 305.0f);
    EXPECT_FLOAT_EQ(f->WinRect().X, 730.0f);
    EXPECT_GT(host.Frames, 0);

    const struct
    {
        TRelYpos Anchor;
        float PosY;
        // For a height of 100 and an inner rect from 50 to 550: top 50 + 10 = 60, middle 300 + 10
        // - 50 = 260, bottom 550 - 10 - 100 = 440.
        float Y;
    } cases[] = {{rypAbsolut, 10, 10}, {rypRahmenOben, 10, 60}, {rypRahmenMitte, 10, 260}, {rypRahmenUnten, 10, 440}};
    for (const auto &c : cases) {
        f->SetRelYPos(c.Anchor);
        // Going through another value first makes the next call a real change, whatever position
        // the case before left behind.
        f->SetPosY(c.PosY + 1);
        f->SetPosY(c.PosY);
        EXPECT_FLOAT_EQ(f->WinRect().Y, c.Y) << int(c.Anchor);
        EXPECT_FLOAT_EQ(f->AbsPosY(), c.Y);
    }
}

TEST_F(FelderBasisGeometry, SettingTheSameAreaRefreshesNothing)
{
    auto f = Feld(0, 0, 200, 100);
    FrameCountingHost host;
    HostScope scope(&host);
    f->SetBereich(Bereich.get());
    EXPECT_EQ(host.Frames, 0);
    auto other = MakeBereich(0, 0, 100, 100, 0, 0, 0, 0);
    f->SetBereich(other.get());
    EXPECT_EQ(host.Frames, 1);
    EXPECT_EQ(f->Bereich(), other.get());
    // The other area was created after the field and is destroyed before it, so the field must not
    // keep pointing to it.
    f->SetBereich(Bereich.get());
}

TEST_F(FelderBasisGeometry, MovingOnATurnedAreaReversesTheStoredStep)
{
    Bereich->SetFlipShow(true);
    auto f = Feld(300, 200, 100, 100);
    f->SetRelXPos(rxpRahmenLinks);
    f->SetPosX(200);
    const float x = f->WinRect().X;
    f->ChangePos(10, 0, true);
    // On the turned area a step of 10 to the right lowers the stored position from 200 to 190,
    // while the window rect moves by +10.
    EXPECT_FLOAT_EQ(f->PosX(), 190.0f);
    EXPECT_FLOAT_EQ(f->WinRect().X, x + 10.0f);
    // The move stays open until EndChanging is called.
    EXPECT_TRUE(f->Changing());
    // Right anchors store the distance from the right edge.
    Bereich->SetFlipShow(false);
    f->SetRelXPos(rxpRahmenRechts);
    f->ChangePos(10, 0, true);
    // The stored 190 was kept when the anchor changed, and moving right by 10 shortens the
    // distance to the right edge to 180.
    EXPECT_FLOAT_EQ(f->PosX(), 180.0f);
}

TEST_F(FelderBasisGeometry, DraggingTheLeftEdgePastTheRightOneFlipsTheField)
{
    auto f = Feld(100, 100, 300, 100);
    // The left edge goes from 100 to 500, past the right edge at 400. The width would be -100, so
    // the field ends up between 400 and 500 with a positive width.
    f->ChangeSize(400, 0, {stLeft}, false);
    f->EndChanging();
    EXPECT_FLOAT_EQ(f->Width(), 100.0f);
    EXPECT_FLOAT_EQ(f->WinRect().X, 400.0f);
    EXPECT_FLOAT_EQ(f->PosX(), 400.0f);
    EXPECT_FALSE(f->SizeChanged());
}

TEST_F(FelderBasisGeometry, SizeChangesEndAtTheMinimumSize)
{
    // Released without dragging: a new field gets 50 mm by 50 mm.
    TTestFeld neu(Bereich.get(), nullptr, 200, 200);
    EXPECT_TRUE(neu.IstNeu());
    neu.EndChanging();
    EXPECT_FLOAT_EQ(neu.Width(), 500.0f);
    EXPECT_FLOAT_EQ(neu.Height(), 500.0f);

    auto f = Feld(100, 100, 300, 100);
    // 300 - 285 leaves a width of 15, which stands as long as the drag is open; EndChanging brings
    // it to the minimum of 10 and leaves the height alone.
    f->ChangeSize(-285, 0, {stRight}, false);
    EXPECT_FLOAT_EQ(f->Width(), 15.0f);
    f->EndChanging();
    EXPECT_FLOAT_EQ(f->Width(), 10.0f);
    EXPECT_FLOAT_EQ(f->Height(), 100.0f);

    auto g = Feld(100, 100, 300, 100);
    g->SetGleichseitig(true);
    g->ChangeSize(0, 50, {stBottom}, false);
    g->EndChanging();
    // Dragging made the field 300 by 150. With equal sides the larger one wins on release, so both
    // become 300.
    EXPECT_FLOAT_EQ(g->Width(), 300.0f);
    EXPECT_FLOAT_EQ(g->Height(), 300.0f);
}

TEST_F(FelderBasisGeometry, AlignWidthOfATurnedFieldKeepsTheOppositeCorner)
{
    auto f = Feld(300, 200, 400, 200);
    f->SetFldAngle(30);
    f->UpdateWinRect();
    // Finds the rightmost corner. The corners go round the field, so the one two places further on
    // is opposite. At 30 degrees k is 2, the unturned bottom-right corner, and the opposite one is
    // the top-left at index 0.
    size_t k = 0;
    for (size_t i = 1; i < 4; ++i)
        if (f->RotRect()[i].X > f->RotRect()[k].X)
            k = i;
    const TPoint opposite = f->RotRect()[(k + 2) % 4];
    f->SetAlignWidth(600);
    // The corners are whole numbers, so a tolerance of 2 units allows for rounding.
    EXPECT_NEAR(f->AlignWidth(), 600.0f, 2.0f);
    EXPECT_NEAR(f->RotRect()[(k + 2) % 4].X, opposite.X, 2);
    EXPECT_NEAR(f->RotRect()[(k + 2) % 4].Y, opposite.Y, 2);
    EXPECT_NEAR(f->FldAngle(), 30.0f, 1e-4);
}

TEST_F(FelderBasisGeometry, AlignValuesReferToTheTurnedBounds)
{
    auto f = Feld(300, 200, 400, 100);
    f->SetFldAngle(90);
    f->UpdateWinRect();
    EXPECT_FLOAT_EQ(f->AlignWidth(), 100.0f);
    EXPECT_FLOAT_EQ(f->AlignHeight(), 400.0f);
    // Turned about its centre (500, 250), the field covers 100 by 400, so its left bound is 500 -
    // 50 = 450, while the unturned rect starts at 300.
    EXPECT_FLOAT_EQ(f->AlignLeft(), 450.0f);
    f->SetAlignLeft(200);
    EXPECT_FLOAT_EQ(f->AlignLeft(), 200.0f);
    f->SetAlignBottom(580);
    EXPECT_FLOAT_EQ(f->AlignBottom(), 580.0f);
    f->SetAlignCenterH(500);
    EXPECT_FLOAT_EQ(f->AlignCenterH(), 500.0f);
}

TEST_F(FelderBasisGeometry, AnchorCommandsOfATurnedFieldTouchTheInnerEdge)
{
    auto f = Feld(300, 200, 400, 100);
    f->SetFldAngle(90);
    f->UpdateWinRect();
    // A global flag, cleared so that the check below shows the effect of MoveLeft.
    LayoutModified = false;
    f->MoveLeft(false);
    EXPECT_EQ(f->RelXPos(), rxpRahmenLinks);
    // The bounds begin 150 to the right of the unturned rect. To bring them to the inner edge at
    // 100, that rect has to start at -50, which is -150 from the edge.
    EXPECT_FLOAT_EQ(f->PosX(), -150.0f);
    EXPECT_FLOAT_EQ(f->AlignLeft(), 100.0f);
    EXPECT_TRUE(LayoutModified);
    f->MoveVCenter(false);
    EXPECT_EQ(f->RelYPos(), rypRahmenMitte);
    // Turning about the centre does not move it, so a centred field needs no offset.
    EXPECT_FLOAT_EQ(f->PosY(), 0.0f);
}

TEST_F(FelderBasisGeometry, AutomaticAndPageSizesFollowTheInnerRect)
{
    auto f = Feld(300, 200, 400, 100);
    // A small bitmap stands in for a cached picture, so that dropping it can be seen.
    f->SetShowBitmap(std::make_unique<TGPBitmap>(2, 2));
    f->SizeHAuto();
    EXPECT_EQ(f->ShowBitmap(), nullptr);
    f->UpdateWinRect();
    EXPECT_FLOAT_EQ(f->Width(), 850.0f);
    EXPECT_FLOAT_EQ(f->WinRect().X, 100.0f);
    f->SizePageWidth(400);
    EXPECT_FALSE(f->AutoWidth());
    // The field is centred in the inner rect: 100 + (850 - 400) / 2 = 325.
    EXPECT_FLOAT_EQ(f->WinRect().X, 325.0f);
    f->SizeVAuto();
    f->UpdateWinRect();
    EXPECT_FLOAT_EQ(f->Height(), 500.0f);
    EXPECT_FLOAT_EQ(f->WinRect().Y, 50.0f);
}

TEST_F(FelderBasisGeometry, AngleInDegreesTurnsTheOtherWay)
{
    auto f = Feld(300, 200, 400, 100);
    f->SetFldAngle(90);
    // The stored angle is in radians with the opposite sign of the degrees.
    EXPECT_NEAR(f->Rotate(), -std::numbers::pi / 2, 1e-9);
    EXPECT_FLOAT_EQ(f->FldAngle(), 90.0f);
    EXPECT_TRUE(f->Rotated());
    f->SetShowBitmap(std::make_unique<TGPBitmap>(2, 2));
    const uint32_t generation = f->DrawGeneration();
    // Setting the same angle again must keep the bitmap and the generation, or unchanged fields
    // would be redrawn.
    f->SetFldAngle(90);
    EXPECT_NE(f->ShowBitmap(), nullptr);
    EXPECT_EQ(f->DrawGeneration(), generation);
    // A positive angle turns counter-clockwise: the top-left corner goes down.
    f->UpdateWinRect();
    // The top-left corner lies at (-200, -50) from the centre (500, 250). A quarter turn
    // counter-clockwise takes it to (-50, 200), hence (450, 450).
    EXPECT_EQ(f->RotRect()[0].X, 450);
    EXPECT_EQ(f->RotRect()[0].Y, 450);
    f->SetRotate(0);
    EXPECT_FALSE(f->Rotated());
    EXPECT_EQ(f->ShowBitmap(), nullptr);
}

TEST_F(FelderBasisGeometry, PointsMapBetweenPageAndField)
{
    auto f = Feld(300, 200, 400, 100);
    f->SetFldAngle(90);
    f->UpdateWinRect();
    // The middle of the right edge lies 200 to the right of the centre and is turned to 200 above
    // it, (500, 50).
    const TPoint p = f->RotatePoint(700, 250);
    EXPECT_EQ(p.X, 500);
    EXPECT_EQ(p.Y, 50);
    // The way back gives coordinates relative to the field's centre, so the result is (200, 0) and
    // not (700, 250).
    const TGPPointF q = f->UnrotatePoint(TGPPointF{500, 50});
    EXPECT_NEAR(q.X, 200.0f, 1e-3);
    EXPECT_NEAR(q.Y, 0.0f, 1e-3);
}

} // namespace
