#include "Frame_ObjLinie.h"

#include "ObjFrameTestSupport.h"

#include "ColorStuff.h"
#include "ColourBlendSupport.h"
#include "DataComboBox.h"
#include "FieldProps.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ZovPanel.h"

#include <QImage>

namespace {

using objframes::ObjPanelFixture;
using objframes::TypeAndLeave;

class ObjLiniePanelTest : public ObjPanelFixture
{
protected:
    // A horizontal line 40 × 6 mm, 2 mm thick, shown in the panel with its section open.
    TFraObjLinie *ShowLine(TFeldLinie *&Feld, bool Muster)
    {
        Feld = Add<TFeldLinie>(400, 60);
        Feld->SetDicke(20);
        Feld->SetMuster(Muster);
        Feld->SetMusterType(mtOval);
        return ShowInPanel<TFraObjLinie>(Feld, QStringLiteral("FraObjLinie"));
    }
};

TEST_F(ObjLiniePanelTest, LineKindsStoreTheirValuesEachOneStepWithTheStatusText)
{
    TFeldLinie *f = nullptr;
    TFraObjLinie *frame = ShowLine(f, false);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->RBHorizontal->isChecked());
    Hooks.StatusTexts.clear();
    const struct
    {
        TMyRadioButton *TFraObjLinie::*Option;
        TLinienType Stored;
    } cases[] = {{&TFraObjLinie::RBRahmen, ltRahmen},
                 {&TFraObjLinie::RBVertikal, ltVLinie},
                 {&TFraObjLinie::RBHorizontal, ltHLinie}};
    int steps = 0;
    for (const auto &c : cases) {
        (frame->*c.Option)->click();
        EXPECT_EQ(f->LinienType(), c.Stored);
        ++steps;
        ASSERT_EQ(UndoSteps().size(), steps);
        // Named after the line's kind before the change, then the change.
        EXPECT_TRUE(UndoSteps().front().endsWith(QStringLiteral(" (Linienart geändert)")));
        ASSERT_EQ(Hooks.StatusTexts.size(), steps);
        EXPECT_EQ(Hooks.StatusTexts.back(), f->StatusText());
    }
    EXPECT_EQ(Hooks.StatusTexts.back(), f->StatusText());
    TypeAndLeave(frame->FIDicke, QStringLiteral("2,5"));
    EXPECT_FLOAT_EQ(f->Dicke(), 25.0f);
    EXPECT_EQ(UndoSteps().front(), QStringLiteral("horiz. Linie (Linienart geändert)"));
    EXPECT_EQ(UndoSteps().size(), 4);
}

TEST_F(ObjLiniePanelTest, PatternSettingsStoreTheirValuesEachOneStep)
{
    TFeldLinie *f = nullptr;
    TFraObjLinie *frame = ShowLine(f, false);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->PnMuster->Enabled());
    EXPECT_FALSE(frame->CBMusterFarbe->Enabled());
    Hooks.StatusTexts.clear();

    frame->CBMuster->click();
    EXPECT_TRUE(f->Muster());
    EXPECT_TRUE(frame->PnMuster->Enabled());
    EXPECT_TRUE(frame->CBMusterFarbe->Enabled());
    EXPECT_TRUE(frame->PnMuster2->Enabled());

    frame->CBOhneHintergrund->click();
    EXPECT_FALSE(f->Hintergrund());

    // No pattern kind: length and gap have nothing to act on.
    frame->CBMusterType->setCurrentRow(0);
    EXPECT_EQ(f->MusterType(), mtKeins);
    EXPECT_FALSE(frame->PnMuster2->Enabled());
    EXPECT_FALSE(frame->IIMusterLaenge->isEnabled());
    EXPECT_FALSE(frame->IIMusterAbstand->isEnabled());
    frame->CBMusterType->setCurrentRow(mtSechseck);
    EXPECT_EQ(f->MusterType(), mtSechseck);
    EXPECT_TRUE(frame->IIMusterAbstand->isEnabled());

    TypeAndLeave(frame->IIMusterAbstand, QStringLiteral("150"));
    EXPECT_EQ(f->MAbstand(), 150);
    const QStringList steps = UndoSteps();
    ASSERT_EQ(steps.size(), 5);
    for (const QString &step : steps)
        EXPECT_EQ(step, QStringLiteral("horiz. Linie (Linienmuster geändert)"));
    // Pattern changes leave the status line alone.
    EXPECT_TRUE(Hooks.StatusTexts.isEmpty());
}

TEST_F(ObjLiniePanelTest, ShowingALineWithoutPatternAfterOneWithPatternRecordsNothing)
{
    TFeldLinie *with = nullptr;
    TFraObjLinie *frame = ShowLine(with, true);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->CBMuster->isChecked());
    TFeldLinie *without = Add<TFeldLinie>(400, 60);
    without->SetMuster(false);
    without->SetHintergrund(false);
    const QByteArray before = FieldRecordBytes(*without);
    ShowOther(without);
    EXPECT_FALSE(frame->CBMuster->isChecked());
    EXPECT_TRUE(frame->CBOhneHintergrund->isChecked());
    ShowOther(with);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FieldRecordBytes(*without), before);
}

// The line's colours and the pattern's colours are colour blends without a frame, for the first
// line shown and for the next one.
TEST_F(ObjLiniePanelTest, ColourBlendsShowNoFrame)
{
    TFeldLinie *first = nullptr;
    TFraObjLinie *frame = ShowLine(first, true);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ExpectColourBlendsUnframed(*frame), 2);
    ShowOther(Add<TFeldLinie>(300, 40));
    EXPECT_EQ(ExpectColourBlendsUnframed(*frame), 2);
}

// The pattern list draws each kind as the field's line; the chosen one framed black.
TEST_F(ObjLiniePanelTest, PatternListFramesTheChosenItemBlackAndTheOthersWhite)
{
    TFeldLinie *f = nullptr;
    TFraObjLinie *frame = ShowLine(f, true);
    ASSERT_NE(frame, nullptr);
    for (int chosen : {int(mtOval), int(mtKeins), int(mtSchraeg2)}) {
        frame->CBMusterType->setCurrentRow(chosen);
        QApplication::processEvents();
        const QImage shot = frame->CBMusterType->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        for (int row = 0; row < frame->CBMusterType->count(); ++row) {
            SCOPED_TRACE(testing::Message() << "chosen " << chosen << " row " << row);
            const QRect r = frame->CBMusterType->visualItemRect(frame->CBMusterType->item(row));
            ASSERT_FALSE(r.isEmpty());
            const auto at = [&](int X, int Y) { return QColor(shot.pixel(int(X * dpr), int(Y * dpr))); };
            const QColor edge = at(r.left(), r.center().y());
            const QColor top = at(r.center().x(), r.top());
            const int expected = row == chosen ? 0 : 255;
            for (const QColor &c : {edge, top}) {
                EXPECT_NEAR(c.red(), expected, 30);
                EXPECT_NEAR(c.green(), expected, 30);
                EXPECT_NEAR(c.blue(), expected, 30);
            }
            // The line itself, red to yellow behind the pattern, fills the inside.
            const QColor inside = at(r.left() + 3, r.center().y());
            EXPECT_GT(inside.red(), 180);
            EXPECT_LT(inside.blue(), 100);
        }
    }
}

TEST_F(ObjLiniePanelTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldLinie *f = nullptr;
    ShowLine(f, true);
    Screenshot(FHost.get(), QStringLiteral("panel-line-pattern.png"));
}

} // namespace

ZV_OBJ_FRAME_TEST_MAIN()
