/*
 * Checks how the shape frame rearranges its inputs for an adjustment kind and how it shows the
 * values of a shape. The layout test runs a table of cases through SetInfos and then LayoutFor on
 * one frame, and reads the pages back as label texts and value indices. The second test fills a
 * frame once and makes sure that showing values is not reported as an edit.
 */
#include "Frame_Shape.h"

#include "PanelKindsSupport.h"

#include "LayoutCheck.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

using panelkinds::KindsFixture;

class FraShapeTest : public KindsFixture
{
protected:
    // The label texts of a page, in the order they stand, with the value index of their input.
    static QStringList Labels(QWidget *Page)
    {
        // findChildren follows the child order, not the geometry, so the compared lists depend on
        // the order of the labels among the page's children. Labels nested deeper are left out.
        QStringList texts;
        for (const QLabel *label : Page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            texts << label->text();
        return texts;
    }
    // The inputs shown on Page, by value index (0 to 3).
    static std::vector<int> Shown(const TFraShape &Frame, QWidget *Page)
    {
        std::vector<int> shown;
        // The inputs move between pages, so the parent is tested first. isVisibleTo looks only at
        // hidden states up to Page and so works even while the page itself is not on screen.
        for (int i = 0; i < 4; ++i)
            if (Frame.FIValues[size_t(i)]->parentWidget() == Page && Frame.FIValues[size_t(i)]->isVisibleTo(Page))
                shown.push_back(i);
        return shown;
    }
};

TEST_F(FraShapeTest, TheLayoutFollowsTheAdjustmentKind)
{
    // One frame serves all cases, so each layout must also undo what the previous one left behind.
    TFraShape frame;
    frame.show();
    struct Case
    {
        const char *Name;
        TGPExtAlterValues Kind;
        bool Symetrisch;
        QWidget *GleichPage;
        bool Verschieden;
        QWidget *Page;
        QStringList Labels;
        std::vector<int> Inputs;
    };
    const Case cases[] = {
        {"symmetric", eavSymetric, true, frame.TSSymetrisch, false, nullptr, {}, {}},
        {"corners, common value", eavCorners, true, frame.TSGleich, true, frame.TSCorners,
         {QStringLiteral("Oben/links:"), QStringLiteral("Oben/rechts:"), QStringLiteral("Unten/links:"),
          QStringLiteral("Unten/rechts:")},
         {0, 1, 2, 3}},
        {"corners, separate values", eavCorners, false, frame.TSGleich, true, frame.TSCorners,
         {QStringLiteral("Oben/links:"), QStringLiteral("Oben/rechts:"), QStringLiteral("Unten/links:"),
          QStringLiteral("Unten/rechts:")},
         {0, 1, 2, 3}},
        {"left and right", eavLeftRight, false, frame.TSGleich, true, frame.TSLeftRight,
         {QStringLiteral("Links:"), QStringLiteral("Rechts:")},
         {1, 3}},
        {"top-right and bottom-left", eavTR_BL, true, frame.TSGleich, true, frame.TS_TR_BL,
         {QStringLiteral("Oben/rechts:"), QStringLiteral("Unten/links:")},
         {1, 3}},
        {"sides", eavSides, false, frame.TSGleich, true, frame.TSSides,
         {QStringLiteral("Oben:"), QStringLiteral("Links:"), QStringLiteral("Rechts:"), QStringLiteral("Unten:")},
         {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TGPExtPolygons shape(esfRoundRect);
        shape.SetSymetrisch(c.Symetrisch);
        frame.SetInfos(&shape);
        // The kind comes from the table, while the shape stays an esfRoundRect in each case; only
        // its Symetrisch flag varies.
        frame.LayoutFor(c.Kind);
        EXPECT_EQ(frame.PCGleich->currentWidget(), c.GleichPage);
        EXPECT_EQ(frame.FIGleich->parentWidget(), c.GleichPage);
        if (c.Kind == eavSymetric) {
            EXPECT_EQ(frame.FIGleich->x(), 72);
        } else {
            // At 104 unless the caption of "Gleiche Werte:" needs more room in the font shown.
            EXPECT_GE(frame.FIGleich->x(), 104);
            layoutcheck::TPaintCache paint;
            EXPECT_EQ(layoutcheck::CommonInk(paint, frame.RBGleich, frame.FIGleich), 0)
                << "input at " << frame.FIGleich->x() << ", caption " << frame.RBGleich->width();
        }
        EXPECT_EQ(frame.RBVerschieden->isVisibleTo(&frame), c.Verschieden);
        EXPECT_EQ(frame.GBVerschieden->isVisibleTo(&frame), c.Verschieden);
        EXPECT_EQ(frame.FIGleich->isEnabled(), c.Symetrisch);
        // The symmetric case has no page of separate values, and Labels would dereference the null
        // page.
        if (!c.Page)
            continue;
        // The flag picks the radio button: with true, RBGleich is checked, FIGleich is enabled and
        // the page's separate inputs are off; with false it is the other way round.
        EXPECT_EQ(frame.RBGleich->isChecked(), c.Symetrisch);
        EXPECT_EQ(frame.RBVerschieden->isChecked(), !c.Symetrisch);
        EXPECT_EQ(frame.GBVerschieden->Enabled(), !c.Symetrisch);
        EXPECT_EQ(frame.PCVerschieden->currentWidget(), c.Page);
        EXPECT_EQ(Labels(c.Page), c.Labels);
        EXPECT_EQ(Shown(frame, c.Page), c.Inputs);
        for (const int i : c.Inputs)
            EXPECT_EQ(frame.FIValues[size_t(i)]->isEnabled(), !c.Symetrisch) << i;
    }
}

TEST_F(FraShapeTest, FillingShowsTheValuesWithoutReporting)
{
    TGPExtPolygons shape(esfRoundRect);
    shape.SetAltValue(15);
    shape.SetAltValue1(11);
    shape.SetAltValue2(22);
    shape.SetAltValue3(33);
    shape.SetAltValue4(44);
    TFraShape frame;
    int reports = 0;
    // Set before SetInfos, so that a report made while filling would be counted.
    frame.OnChange = [&](QObject *) { ++reports; };
    frame.SetInfos(&shape);
    EXPECT_DOUBLE_EQ(frame.FIGleich->Value(), 15.0);
    // Five different numbers make a mix-up visible: AltValue 15 goes to the common input,
    // AltValue1 to AltValue4 go to FIValues 0 to 3.
    const double values[] = {11, 22, 33, 44};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(frame.FIValues[i]->Value(), values[i]);
    EXPECT_EQ(reports, 0);
    EXPECT_DOUBLE_EQ(frame.FIGleich->Max(), 100.0);
    EXPECT_DOUBLE_EQ(frame.FIGleich->Increment(), 5.0);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
