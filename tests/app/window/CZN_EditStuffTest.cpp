#include "CZN_EditStuff.h"

#include "../../document/GroupTestSupport.h"
#include "Hilfslinien.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

class TCountingUndo : public TUndoRedo
{
public:
    void AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &, bool) override
    {
        Texts << Text;
    }
    QStringList Texts;
};

class CZNEditStuffTest : public GroupFixture
{
protected:
    void SetUp() override
    {
        GroupFixture::SetUp();
        SetEditHelper(&FHelper);
        SetUndoRedo(&FUndo);
        // Default spacing 50, catch distance 20; catching on, raster off.
        FGitter.SetEinfangen(true);
        AktGitter = &FGitter;
    }
    void TearDown() override
    {
        FHelper.ClearSelBuffer();
        AktGitter = nullptr;
        SetUndoRedo(nullptr);
        GroupFixture::TearDown();
    }
    // A field whose snap position lies Offset units right of a vertical grid line.
    TProbeFeld *FieldRightOfLine(float Offset)
    {
        TProbeFeld *f = Probe(100, 100, 80, 60);
        const float m = FloatMod(f->GetSnapPosX() - f->Bereich()->GetGitterRect().X, 50);
        f->Place(f->Bereich(), 100 - m + Offset, 100, 80, 60);
        FHelper.AddSelBuffer(f, true);
        AktFeld = f;
        f->StartMoving();
        return f;
    }

    TCZNEditHelper FHelper;
    TCountingUndo FUndo;
    TGitter FGitter{true};
};

TEST_F(CZNEditStuffTest, GridCatchJumpsOntoTheLineUnlessShiftIsHeld)
{
    const struct
    {
        float Offset;
        bool Shift;
        float Moved;
    } cases[] = {{18, false, -18}, {22, false, -1}, {18, true, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << (c.Shift ? " with Shift" : ""));
        TProbeFeld *f = FieldRightOfLine(c.Offset);
        const float x = f->WinRect().X;
        FHelper.ChangePos(-1.0f, 0.0f, c.Shift, false, false);
        EXPECT_FLOAT_EQ(f->WinRect().X - x, c.Moved);
        EXPECT_TRUE(LayoutModified);
        FHelper.ClearSelBuffer();
        GetFelder()->ClearList();
    }
    EXPECT_TRUE(FUndo.Texts.isEmpty());
}

// Positions are counted from a grid line; the steps are what the mouse moves each time, and the
// second drag takes the same steps back.
TEST_F(CZNEditStuffTest, ADragInSmallStepsStaysWithThePointer)
{
    const struct
    {
        bool Raster;
        float Start, Step;
        int Steps;
        float AfterFirst, End, Back;
    } cases[] = {
        // raster 50: the field stands on the raster line nearest the pointer
        {true, 119, 3, 13, 150, 150, 100},
        {true, 49, 3, 12, 100, 100, 50},
        {true, 181, -3, 13, 150, 150, 200},
        {true, 100, 5, 10, 100, 150, 100}, // the pointer passes exactly over lines
        // catch 20 on lines every 50: held on a line until the pointer is 20 away from it
        {false, 47, 3, 21, 50, 100, 50},
        {false, 400, 3, 22, 400, 450, 400},
        {false, 400, -3, 22, 400, 350, 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Raster ? "raster " : "catch ") << c.Start << " by " << c.Step
                                        << " x " << c.Steps);
        FGitter.SetEinrasten(c.Raster);
        FGitter.SetEinfangen(!c.Raster);
        TProbeFeld *f = FieldRightOfLine(0);
        const float line = f->GetSnapPosX();
        f->Place(f->Bereich(), f->PosX() + c.Start, 100, 80, 60);
        const auto drag = [&](float Step) {
            f->StartMoving();
            for (int i = 0; i < c.Steps; ++i) {
                FHelper.ChangePos(Step, 0.0f, false, false, false);
                if (i == 0 && Step == c.Step)
                    EXPECT_FLOAT_EQ(f->GetSnapPosX() - line, c.AfterFirst);
            }
        };
        drag(c.Step);
        EXPECT_FLOAT_EQ(f->GetSnapPosX() - line, c.End);
        drag(-c.Step);
        EXPECT_FLOAT_EQ(f->GetSnapPosX() - line, c.Back);
        FHelper.ClearSelBuffer();
        GetFelder()->ClearList();
    }
}

// With the 5 mm raster a field standing on a raster line lands on the line nearest the pointer,
// whatever the size of each mouse step; a pointer exactly halfway goes on in the drag's direction.
// Positions are counted from a raster line; every drag is also taken in steps of 0.1 mm.
TEST_F(CZNEditStuffTest, ARasterDragLandsOnTheLineNearestThePointerWhateverTheStep)
{
    FGitter.SetEinfangen(false);
    FGitter.SetEinrasten(true);
    const struct
    {
        float Start;
        std::vector<float> Steps;
        float End;
    } cases[] = {
        {200, {70}, 250},          // pointer at 27.0 mm
        {200, {120}, 300},         // 32.0 mm
        {200, {-71}, 150},         // 12.9 mm
        {200, {-70}, 150},         // 13.0 mm
        {200, {-129}, 50},         // 7.1 mm
        {200, {25}, 250},          // halfway, dragged right
        {200, {-25}, 150},         // halfway, dragged left
        {200, {24}, 200},          // short of halfway
        {300, {70, 1, 1, 1}, 350}, // released with the pointer at 37.3 mm
        {300, {70, -30}, 350},     // back to 34.0 mm: the nearest line is still 35.0
        {300, {70, -50}, 300},     // back to 32.0 mm
        {300, {-120, 44}, 200},    // back to 22.4 mm
    };
    for (const auto &c : cases) {
        testing::Message steps;
        for (float s : c.Steps)
            steps << ' ' << s;
        SCOPED_TRACE(testing::Message() << "from " << c.Start << " by" << steps);
        for (const bool fine : {false, true}) {
            SCOPED_TRACE(fine ? "in steps of 1" : "in one step per move");
            TProbeFeld *f = FieldRightOfLine(0);
            const float line = f->GetSnapPosX();
            f->Place(f->Bereich(), f->PosX() + c.Start, 100, 80, 60);
            f->StartMoving();
            for (float step : c.Steps) {
                const int n = fine ? static_cast<int>(std::lround(std::abs(step))) : 1;
                for (int i = 0; i < n; ++i)
                    FHelper.ChangePos(step / static_cast<float>(n), 0.0f, false, false, false);
            }
            EXPECT_FLOAT_EQ(f->GetSnapPosX() - line, c.End);
            FHelper.ClearSelBuffer();
            GetFelder()->ClearList();
        }
    }
}

TEST_F(CZNEditStuffTest, ARunRecordsOneStepUntilTheFlagIsReset)
{
    FGitter.SetEinfangen(false);
    TProbeFeld *f = FieldRightOfLine(10);
    for (int i = 0; i < 3; ++i)
        FHelper.ChangePos(5.0f, 0.0f, false, true, false);
    EXPECT_EQ(FUndo.Texts, QStringList{QStringLiteral("verschoben")});
    EXPECT_TRUE(MoveUndoDone);
    MoveUndoDone = false;
    FHelper.ChangeSize(4.0f, 2.0f, true);
    FHelper.ChangeSize(4.0f, 2.0f, true);
    FHelper.ChangePos(5.0f, 0.0f, false, true, false);
    EXPECT_EQ(FUndo.Texts, (QStringList{QStringLiteral("verschoben"), QStringLiteral("Größe verändert"),
                                        QStringLiteral("verschoben")}));
    EXPECT_FLOAT_EQ(f->Width(), 88);
    EXPECT_FLOAT_EQ(f->Height(), 64);
}

TEST_F(CZNEditStuffTest, SizingThatTheRasterRefusesChangesNothingButMarksTheLayout)
{
    FGitter.SetEinfangen(false);
    FGitter.SetEinrasten(true);
    TProbeFeld *f = Probe(100, 100, 80, 60);
    // Right edge on a raster line: a small step stays on it.
    const TGPRectF &b = f->RotBounds();
    const float m = FloatMod(b.X + b.Width - f->Bereich()->GetGitterRect().X, 50);
    f->Place(f->Bereich(), 100, 100, 80 - m, 60);
    FHelper.AddSelBuffer(f, true);
    AktFeld = f;
    f->StartSizing(haRight);
    LayoutModified = false;
    const float w = f->WinRect().Width;
    FHelper.ChangeSize(3.0f, 0.0f, TSizeTypeSet{stRight}, false, true, false);
    EXPECT_FLOAT_EQ(f->WinRect().Width, w);
    EXPECT_TRUE(LayoutModified);
    // With Shift the grid is not asked.
    FHelper.ChangeSize(3.0f, 0.0f, TSizeTypeSet{stRight}, true, true, false);
    EXPECT_FLOAT_EQ(f->WinRect().Width, w + 3);
    EXPECT_EQ(FUndo.Texts, QStringList{QStringLiteral("Größe verändert")});
}

} // namespace
