/*
 * Checks the frame that sets a picture's horizontal and vertical alignment and its AlignPic flag.
 * One test clicks through the docked panel and expects each change in the field together with one
 * undo step; the other fills a frame standing alone and expects no report. In both, a radio
 * button's index in RBHorz or RBVert is the alignment value it stands for.
 */
#include "Frame_BildAusrichtung.h"

#include "PanelKindsSupport.h"

#include "ScreenshotSupport.h"

#include "MyButtonControls.h"

#include <QTest>

namespace {

using panelkinds::PanelFixture;

class FraBildAusrichtungTest : public PanelFixture
{
protected:
    TFraBildAusrichtung *Frame() const { return FrameOf<TFraBildAusrichtung>("FraBildAusrichtung"); }
};

TEST_F(FraBildAusrichtungTest, EachOptionStoresItsValueAsOneStep)
{
    TFeldBild *f = Picture();
    Select(f);
    TFraBildAusrichtung *frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->RBHorz[1]->isChecked());
    EXPECT_TRUE(frame->RBVert[1]->isChecked());
    EXPECT_EQ(frame->CBAlignPic->Checked(), f->AlignPic());
    QApplication::processEvents();
    Screenshot(Model->Section(QStringLiteral("FraBildAusrichtung")), QStringLiteral("panel-picture-alignment.png"));

    struct Case
    {
        bool Horz;
        int Value;
    };
    // Both groups start on 1, so no case clicks a button that is already checked: horizontally 1
    // goes to 0, 2, 1 and vertically to 2, 0, 1. Each click is a real change, which is why the
    // step count can rise by one every time.
    const Case cases[] = {{true, 0}, {true, 2}, {true, 1}, {false, 2}, {false, 0}, {false, 1}};
    int steps = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Horz ? "horizontal " : "vertical ") << c.Value);
        (c.Horz ? frame->RBHorz : frame->RBVert)[size_t(c.Value)]->click();
        EXPECT_EQ(int(c.Horz ? f->HAlign() : f->VAlign()), c.Value);
        ++steps;
        ASSERT_EQ(FUndo.UndoCount(), steps);
        EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Bild (Bildausrichtung geändert)"));
    }
    const bool alignPic = f->AlignPic();
    QTest::mouseClick(frame->CBAlignPic, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f->AlignPic(), !alignPic);
    EXPECT_EQ(FUndo.UndoCount(), steps + 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Bild (Bildausrichtung geändert)"));
}

TEST_F(FraBildAusrichtungTest, FillingChecksTheStoredOptionsWithoutReporting)
{
    TFeldBild *f = Picture();
    f->SetHAlign(raFar);
    f->SetVAlign(raNear);
    f->SetAlignPic(false);
    TFraBildAusrichtung frame;
    int reports = 0;
    // Installed before SetInfos, so a report sent during filling would be counted.
    frame.OnChanged = [&](QObject *) { ++reports; };
    frame.SetInfos(f);
    EXPECT_TRUE(frame.RBHorz[2]->isChecked());
    EXPECT_TRUE(frame.RBVert[0]->isChecked());
    EXPECT_FALSE(frame.CBAlignPic->Checked());
    EXPECT_EQ(reports, 0);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
