// Guide lines under the mouse and the keys, on the front page of a card with a vertical line:
// hit, drag, turn, slide, delete and create, each with its one undo step, and the cursors.

#include "UndoSessionSupport.h"

using namespace undotest;

namespace {

// GoogleTest takes ownership of the environment, so the pointer is not deleted here. It has to be
// registered before RUN_ALL_TESTS, hence the initialisation at namespace scope.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment("undo-test"));

constexpr Qt::MouseButtons Left = Qt::LeftButton;
constexpr Qt::MouseButtons NoButton = Qt::NoButton;
const QString KeineObjekte =
    QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen.");

// Tests start with one vertical line whose rotation point is (300, 100), on an area of 850 × 550.
// Calls follow the mouse: IsHitLinie makes the line under the point active, Touched of Linien then
// works on that active line, and EndMoving closes the drag.
class HilfslinienMaus : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Window points are card points here.
        AktEditBereich = nullptr;
        Linien = GetLayout()->Vorderseite()->FLinien();
        Linien->SetSichtbar(true);
        Linien->UpdatePosition(TGPRectF{0, 0, 850, 550});
        // Linien takes the line over through the unique_ptr, and Vertikal merely points at it.
        // Once the line is deleted the pointer must not be used, so the delete test reads Linie(0)
        // instead.
        Vertikal = Linien->AddLinie(std::make_unique<TFuehrungslinie>(Linien, 300, 100, 90), true);
        // The line was added after the area was set, so it is given the area here. Tests that add
        // lines themselves repeat this before they hit or snap.
        Vertikal->UpdatePosition(Linien->OutRect());
    }

    int32_t SeitenID() const { return GetLayout()->Vorderseite()->SeitenID(); }
    // -1 means that no cursor was set yet. 0 cannot serve for that, since tests expect it as the
    // cursor away from a line.
    int32_t Cursor() const { return FHooks.Cursors.empty() ? -1 : FHooks.Cursors.back(); }

    TFuehrungslinien *Linien = nullptr;
    TFuehrungslinie *Vertikal = nullptr;
};

TEST_F(HilfslinienMaus, DraggingAVerticalLineRecordsOneStep)
{
    const int32_t id = Vertikal->ID();
    // 301 is one unit off the line and still hits. The call also makes the line active, without
    // which the press below would have nothing to drag.
    ASSERT_TRUE(Linien->IsHitLinie(301, 400));
    EXPECT_EQ(Linien->AktLinie(), Vertikal);
    ASSERT_TRUE(Linien->Touched(SeitenID(), 301, 400, Qt::NoModifier, Left));
    EXPECT_EQ(Cursor(), 208);
    EXPECT_TRUE(Linien->Dragging());
    EXPECT_EQ(FHooks.LineMovingStarted, 1);
    // y goes from 400 to 420 as well, but a vertical line moves sideways alone, so DrehPosY stays
    // 100. The three moves belong to one drag and leave one undo step.
    for (float x : {320.0f, 350.0f, 361.0f})
        EXPECT_TRUE(Linien->Touched(SeitenID(), x, 420, Qt::NoModifier, Left));
    // The line keeps the place where it was grabbed: one unit left of the mouse.
    EXPECT_FLOAT_EQ(Vertikal->DrehPosX(), 360);
    EXPECT_FLOAT_EQ(Vertikal->DrehPosY(), 100);
    EXPECT_FLOAT_EQ(Vertikal->StartX(), 360);
    EXPECT_EQ(FHooks.Status, QStringLiteral("~Horizontal verschieben~: ") + Vertikal->GetBezeichnung());
    EXPECT_TRUE(Linien->EndMoving());
    EXPECT_FALSE(Linien->Dragging());
    // With the drag over, a further call reports false and must not fire the end hook again: the
    // count below stays 1.
    EXPECT_FALSE(Linien->EndMoving());
    EXPECT_EQ(FHooks.LineMovingEnded, 1);
    EXPECT_TRUE(LayoutModified);

    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Führungslinie geändert (Horizontal verschieben)"));
    FUndo.UndoGuidelineChanged();
    EXPECT_FLOAT_EQ(Vertikal->DrehPosX(), 300);
    EXPECT_FLOAT_EQ(Vertikal->StartX(), 300);
    EXPECT_EQ(Linien->AktLinie(), Vertikal);
    EXPECT_EQ(FHooks.Status, Vertikal->HintText());
    EXPECT_EQ(FUndo.GetRedoText(), QStringLiteral("Führungslinie geändert (Horizontal verschieben)"));
    FUndo.RedoGuidelineChanged();
    EXPECT_FLOAT_EQ(Vertikal->DrehPosX(), 360);
    EXPECT_EQ(Vertikal->ID(), id);
}

TEST_F(HilfslinienMaus, CursorsOverTheLine)
{
    auto *horizontal = Linien->AddLinie(std::make_unique<TFuehrungslinie>(Linien, 100, 200, 0), true);
    auto *diagonal = Linien->AddLinie(std::make_unique<TFuehrungslinie>(Linien, 600, 300, 30), true);
    Linien->UpdatePosition(Linien->OutRect());
    struct Row
    {
        TFuehrungslinie *Linie;
        float X, Y;
        bool Shift;
        bool Hit;
        int32_t Cursor;
    };
    // The cursor depends on the angle, the place on the line and Shift. (302, 100) is two units
    // from the rotation point (300, 100), which gives 207 instead of 208; the diagonal line is hit
    // at its own point and gives 207 too. (380, 400) is 80 units away: no hit, cursor 0.
    const Row rows[] = {
        {Vertikal, 300, 400, false, true, 208},   {Vertikal, 300, 400, true, true, 206},
        {Vertikal, 302, 100, false, true, 207},   {Vertikal, 380, 400, false, false, 0},
        {horizontal, 500, 200, false, true, 209}, {diagonal, 600, 300, false, true, 207},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.Linie->Touched(row.X, row.Y, row.Shift), row.Hit) << row.X << "," << row.Y;
        EXPECT_EQ(Cursor(), row.Cursor) << row.X << "," << row.Y;
    }
    (void)diagonal;
}

TEST_F(HilfslinienMaus, ShiftKeyTurnsTheCursorOverTheActiveLine)
{
    // Without an active line the key has nothing to act on and is reported as not handled.
    EXPECT_FALSE(Linien->ShiftKeyDown());
    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    Linien->Touched(SeitenID(), 300, 400, Qt::NoModifier, NoButton);
    EXPECT_EQ(Cursor(), 208);
    EXPECT_TRUE(Linien->ShiftKeyDown());
    EXPECT_EQ(Cursor(), 206);
    EXPECT_TRUE(Linien->ShiftKeyUp());
    EXPECT_EQ(Cursor(), 208);
    // No drag and no step without a pressed button.
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(HilfslinienMaus, RotatingFollowsTheMouseAroundTheRotationPoint)
{
    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    Linien->ShiftKeyDown();
    Linien->Touched(SeitenID(), 300, 400, Qt::ShiftModifier, NoButton);
    ASSERT_EQ(Cursor(), 206);
    ASSERT_TRUE(Linien->Touched(SeitenID(), 300, 400, Qt::ShiftModifier, Left));
    // The step exists right after the press, before the mouse has moved, so it holds the angle of
    // 90.
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Führungslinie geändert (Rotieren)"));
    // From the rotation point (300, 100) to the mouse it is 100 right and 100 down, hence 45
    // degrees. This angle is computed and compared with a tolerance; undo puts the stored 90 back
    // exactly.
    Linien->Touched(SeitenID(), 400, 200, Qt::ShiftModifier, Left);
    EXPECT_NEAR(Vertikal->Drehung(), 45, 1e-4);
    EXPECT_EQ(Vertikal->LineType(), ltDiagonal);
    Linien->EndMoving();
    FUndo.UndoGuidelineChanged();
    EXPECT_EQ(Vertikal->Drehung(), 90);
    EXPECT_EQ(Vertikal->LineType(), ltVertikal);
}

TEST_F(HilfslinienMaus, CtrlSlidesTheRotationPointAlongTheLine)
{
    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    ASSERT_TRUE(Linien->Touched(SeitenID(), 300, 400, Qt::ControlModifier, Left));
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Führungslinie geändert (Drehpunkt verschieben)"));
    // Applied at once, and the step holds the point from before.
    EXPECT_FLOAT_EQ(Vertikal->DrehPosY(), 400);
    EXPECT_FLOAT_EQ(Vertikal->DrehPosX(), 300);
    // The mouse is 20 units beside the line. Its place is carried over to the line, so y follows
    // to 450 while x stays 300.
    Linien->Touched(SeitenID(), 320, 450, Qt::ControlModifier, Left);
    EXPECT_FLOAT_EQ(Vertikal->DrehPosY(), 450);
    EXPECT_FLOAT_EQ(Vertikal->DrehPosX(), 300);
    Linien->EndMoving();
    // One undo leads back to 100, not to the 400 set by the press: press and move share one step.
    FUndo.UndoGuidelineChanged();
    EXPECT_FLOAT_EQ(Vertikal->DrehPosY(), 100);
}

TEST_F(HilfslinienMaus, DeleteRemovesTheLineWithOneStepAndUndoBringsItBack)
{
    const int32_t id = Vertikal->ID();
    EXPECT_FALSE(Linien->DeleteAktLinie(SeitenID()));
    EXPECT_EQ(FUndo.UndoCount(), 0);

    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    // Taken after the hit and right before the delete. Undo has to reproduce these bytes, and redo
    // the ones in after.
    const QByteArray before = WriteDocument();
    ASSERT_TRUE(Linien->DeleteAktLinie(SeitenID()));
    EXPECT_EQ(Linien->Count(), 0);
    EXPECT_EQ(Linien->AktLinie(), nullptr);
    EXPECT_EQ(FHooks.Status, KeineObjekte);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Führungslinie gelöscht"));
    const QByteArray after = WriteDocument();

    ASSERT_EQ(FUndo.GetUndoAction(), uaGuidelineDeleted);
    FUndo.UndoGuidelineDeleted();
    ASSERT_EQ(Linien->Count(), 1);
    EXPECT_EQ(Linien->Linie(0)->ID(), id);
    EXPECT_EQ(Linien->AktLinie(), Linien->Linie(0));
    EXPECT_FLOAT_EQ(Linien->Linie(0)->StartX(), 300);
    EXPECT_EQ(WriteDocument(), before);
    // The line is live again: it is hit where it was.
    EXPECT_TRUE(Linien->IsHitLinie(300, 300));

    FUndo.RedoGuidelineDeleted();
    EXPECT_EQ(Linien->Count(), 0);
    EXPECT_EQ(FHooks.Status, KeineObjekte);
    EXPECT_EQ(WriteDocument(), after);
}

TEST_F(HilfslinienMaus, NewLineWithOneStep)
{
    // At angle 0 the line runs through y 120 to the right edge of the area, which is why EndeX is
    // 850 and not 50.
    TFuehrungslinie *neu = Linien->CreateNewLine(SeitenID(), 50, 120, 0);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->ID(), Vertikal->ID() + 1);
    EXPECT_EQ(Linien->AktLinie(), neu);
    EXPECT_FLOAT_EQ(neu->StartY(), 120);
    EXPECT_FLOAT_EQ(neu->EndeX(), 850);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Neue Führungslinie"));
    EXPECT_TRUE(LayoutModified);
    // Kept before the undo, since neu is not to be used once the line has gone. Redo has to bring
    // the line back under the same ID.
    const int32_t id = neu->ID();

    FUndo.UndoGuidelineNew();
    EXPECT_EQ(Linien->Count(), 1);
    EXPECT_EQ(Linien->AktLinie(), nullptr);
    EXPECT_EQ(FHooks.Status, KeineObjekte);
    FUndo.RedoGuidelineNew();
    ASSERT_EQ(Linien->Count(), 2);
    EXPECT_EQ(Linien->AktLinie()->ID(), id);
}

TEST_F(HilfslinienMaus, ClickingBesideEveryLineClearsTheActiveLine)
{
    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    EXPECT_FALSE(Linien->IsHitLinie(500, 400));
    EXPECT_EQ(Linien->AktLinie(), nullptr);
    // The point lies on Vertikal, but Touched works on the active line, and the miss at 500 has
    // cleared that.
    EXPECT_FALSE(Linien->Touched(SeitenID(), 300, 400, Qt::NoModifier, Left));
    EXPECT_EQ(Cursor(), 0);
    Linien->SetSichtbar(false);
    EXPECT_FALSE(Linien->IsHitLinie(300, 400));
}

TEST_F(HilfslinienMaus, DeletingTheLineEndsItsDrag)
{
    ASSERT_TRUE(Linien->IsHitLinie(300, 400));
    ASSERT_TRUE(Linien->Touched(SeitenID(), 300, 400, Qt::NoModifier, Left));
    // The line goes in the middle of its drag. The drag state must go with it, or the next mouse
    // move could shift the line added below.
    Linien->DelLinie(Vertikal);
    EXPECT_FALSE(Linien->Dragging());
    TFuehrungslinie *other =
        Linien->AddActiveLine(std::make_unique<TFuehrungslinie>(Linien, 500, 0, 90), true);
    other->UpdatePosition(Linien->OutRect());
    // A move without a press starts nothing.
    Linien->Touched(SeitenID(), 520, 400, Qt::NoModifier, NoButton);
    EXPECT_FLOAT_EQ(other->DrehPosX(), 500);
}

TEST_F(HilfslinienMaus, ShiftReleasesAFieldHeldByADiagonalLine)
{
    Linien->DelLinie(Vertikal);
    Linien->AddLinie(std::make_unique<TFuehrungslinie>(Linien, 500, 250, 45), true); // y = x - 250
    Linien->UpdatePosition(Linien->OutRect());
    Linien->SetObjRastPunkt(true);
    // With no grid the guide line alone can catch the field.
    AktGitter = nullptr;
    Linien->StartObjMoving();
    TSnapFeld f;
    // At x 490 the line has y 490 - 250 = 240, so the top left corner already lies on it. The step
    // (2, 1) would take it to (492, 241), one unit off the line's 242 and near enough to be
    // caught.
    f.SnapPosX = f.MovePosX = 490;
    f.SnapPosY = f.MovePosY = 240;
    f.SnapPos = tpTopLeft;
    f.RotBounds = TGPRectF{490, 240, 50, 50};
    float dx = 2, dy = 1;
    ASSERT_TRUE(Linien->FeldEinfangen(f, dx, dy, false));
    EXPECT_EQ(Linien->TouchPos(), tpTopLeft);
    // Held: the next step slides along the line.
    dx = 10;
    dy = 0;
    Linien->FeldEinfangen(f, dx, dy, false);
    EXPECT_GT(dy, 5);
    // With Shift the field is free of it and moves as the mouse says (the field stands where
    // its remembered position says).
    f.SnapPosX = f.MovePosX;
    f.SnapPosY = f.MovePosY;
    dx = 10;
    dy = 0;
    // The last argument is the Shift state: the hold is dropped and the step comes back as given.
    Linien->FeldEinfangen(f, dx, dy, true);
    EXPECT_EQ(Linien->TouchPos(), tpNone);
    EXPECT_FLOAT_EQ(dx, 10);
    EXPECT_FLOAT_EQ(dy, 0);
    Linien->EndObjMoving();
}

TEST_F(HilfslinienMaus, TheGridHintNamesWhatShiftSuspends)
{
    TGitter gitter(true);
    struct Row
    {
        bool Einfangen, Einrasten;
        const char *Status;
    };
    const Row rows[] = {
        {false, false, "~Fläche~ verschieben"},
        {true, false, "~Fläche~ verschieben ~Umschalt~ verhindert Einfangen."},
        {false, true, "~Fläche~ verschieben ~Umschalt~ verhindert Einrasten."},
        {true, true, "~Fläche~ verschieben ~Umschalt~ verhindert Einfangen/Einrasten."},
    };
    for (const Row &row : rows) {
        gitter.SetEinfangen(row.Einfangen);
        gitter.SetEinrasten(row.Einrasten);
        // ZeigeStatus appends the hint to the text it is given; with both switches off the text
        // goes out unchanged.
        gitter.ZeigeStatus(QStringLiteral("~Fläche~ verschieben"));
        EXPECT_EQ(FHooks.Status, QString::fromUtf8(row.Status));
    }
}

} // namespace
