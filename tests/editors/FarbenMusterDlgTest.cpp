#include "FarbenMusterDlg.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "ControlColors.h"
#include "EditorDialogs.h"
#include "FieldSessionSupport.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

constexpr TColor Red = 0x0000FF, Yellow = 0x00FFFF, Green = 0x008000, Blue = 0xFF0000;

QRgb RgbOf(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool Near(QRgb Pixel, QRgb Expected, int Tolerance = 40)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

class FarbenMusterDlgTest : public FieldFixture
{
protected:
    void TearDown() override
    {
        SetColorDialog(nullptr);
        FieldFixture::TearDown();
    }

    // The colour at the start of each band of the preview, which paints the sequence twice.
    static std::vector<QRgb> BandStarts(TDlgFarbenMuster &d, int Bands)
    {
        d.show();
        const QImage image = d.PBVorschau->grab().toImage();
        const QRect area = d.PBVorschau->rect().adjusted(5, 5, -5, -5);
        int s = 40;
        while (Bands * s > area.width())
            --s;
        const int left = area.left() + (area.width() - Bands * s) / 2;
        std::vector<QRgb> starts;
        for (int k = 0; k < Bands; ++k)
            starts.push_back(image.pixel(left + k * s + 1, area.center().y()));
        return starts;
    }
};

TEST_F(FarbenMusterDlgTest, TheDefaultLineOscillatesThroughRedYellowGreenYellow)
{
    TDlgFarbenMuster d;
    d.ShowValues({Red, Yellow, Green}, 100, true);
    const std::vector<QRgb> starts = BandStarts(d, 8);
    const TColor expected[] = {Red, Yellow, Green, Yellow, Red, Yellow, Green, Yellow};
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(Near(starts[static_cast<size_t>(k)], RgbOf(expected[k]))) << k;
    EXPECT_EQ(d.CBFarbe->InnerColor(), Red);
    EXPECT_DOUBLE_EQ(d.FIAbstand->Value(), 10.0);
}

TEST_F(FarbenMusterDlgTest, TwoColoursLookTheSameOscillatingOrNot)
{
    for (const bool oscillating : {true, false}) {
        SCOPED_TRACE(oscillating);
        TDlgFarbenMuster d;
        d.ShowValues({Blue, Yellow}, 100, oscillating);
        EXPECT_EQ(d.Sequence(), (TColors{Blue, Yellow}));
        const std::vector<QRgb> starts = BandStarts(d, 4);
        const TColor expected[] = {Blue, Yellow, Blue, Yellow};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(Near(starts[static_cast<size_t>(k)], RgbOf(expected[k]))) << k;
    }
}

TEST_F(FarbenMusterDlgTest, TheButtonsKeepBetweenTwoAndEightColours)
{
    struct Case
    {
        size_t Count;
        bool Adding, Removing;
    };
    for (const Case &c :
         {Case{2, true, false}, Case{3, true, true}, Case{7, true, true}, Case{8, false, true}}) {
        SCOPED_TRACE(c.Count);
        TDlgFarbenMuster d;
        d.ShowValues(TColors(c.Count, Red), 100, false);
        EXPECT_EQ(d.BtnHinzufuegen->isEnabled(), c.Adding);
        EXPECT_EQ(d.BtnEinfuegen->isEnabled(), c.Adding);
        EXPECT_EQ(d.BtnEntfernen->isEnabled(), c.Removing);
    }
}

TEST_F(FarbenMusterDlgTest, AddingAndCancellingTheColourLeavesBlackAtTheEnd)
{
    TDlgFarbenMuster d;
    d.ShowValues({Red, Yellow}, 100, false);
    int asked = 0;
    SetColorDialog([&asked](TColor &) {
        ++asked;
        return false;
    });
    d.BtnHinzufuegen->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d.Colors(), (TColors{Red, Yellow, clBlack}));
    EXPECT_EQ(d.DGFarben->Col(), 2);
    // Inserting at the current column with a chosen colour.
    SetColorDialog([](TColor &Color) {
        Color = Blue;
        return true;
    });
    d.DGFarben->SetCol(1);
    d.BtnEinfuegen->click();
    EXPECT_EQ(d.Colors(), (TColors{Red, Blue, Yellow, clBlack}));
    EXPECT_EQ(d.CBFarbe->InnerColor(), Blue);
    d.BtnEntfernen->click();
    EXPECT_EQ(d.Colors(), (TColors{Red, Yellow, clBlack}));
    EXPECT_EQ(d.CBFarbe->InnerColor(), Yellow);
}

TEST_F(FarbenMusterDlgTest, DraggingColumnOneBehindThreeMovesTheColour)
{
    TDlgFarbenMuster d;
    d.ShowValues({Red, Yellow, Green}, 100, false);
    d.show();
    QWidget *viewport = d.DGFarben->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {},
                      d.DGFarben->CellRect(0, TColorListGrid::HeaderRow).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {},
                        d.DGFarben->CellRect(2, TColorListGrid::HeaderRow).center());
    EXPECT_EQ(d.Colors(), (TColors{Yellow, Green, Red}));
    EXPECT_EQ(d.CBFarbe->InnerColor(), Red);
}

TEST_F(FarbenMusterDlgTest, AnEmptyListHasNoCurrentColourAndAddingWorks)
{
    TDlgFarbenMuster d;
    d.ShowValues({}, 100, true);
    EXPECT_EQ(d.DGFarben->Col(), -1);
    EXPECT_EQ(d.CBFarbe->InnerColor(), clNone);
    SetColorDialog([](TColor &Color) {
        Color = Green;
        return true;
    });
    d.BtnHinzufuegen->click();
    EXPECT_EQ(d.Colors(), TColors{Green});
}

TEST_F(FarbenMusterDlgTest, VerwerfenLeavesTheValuesAndUebernehmenReplacesThem)
{
    SetColorDialog([](TColor &Color) {
        Color = Blue;
        return true;
    });
    const auto edit = [](TDlgFarbenMuster *d) {
        d->BtnHinzufuegen->click();
        d->FIAbstand->SetValue(25.0);
        d->CBOszilierend->setChecked(false);
    };
    TColors colours{Red, Yellow, Green};
    int32_t abstand = 100;
    bool oszilierend = true;
    WhenModal<TDlgFarbenMuster>([&edit](TDlgFarbenMuster *d) {
        edit(d);
        Screenshot(d, QStringLiteral("farbenmuster.png"));
        d->BtnVerwerfen->click();
    });
    EXPECT_FALSE(TDlgFarbenMuster::Execute(colours, abstand, oszilierend));
    EXPECT_EQ(colours, (TColors{Red, Yellow, Green}));
    EXPECT_EQ(abstand, 100);
    EXPECT_TRUE(oszilierend);

    WhenModal<TDlgFarbenMuster>([&edit](TDlgFarbenMuster *d) {
        edit(d);
        d->BtnUebernehmen->click();
    });
    EXPECT_TRUE(TDlgFarbenMuster::Execute(colours, abstand, oszilierend));
    EXPECT_EQ(colours, (TColors{Red, Yellow, Green, Blue}));
    EXPECT_EQ(abstand, 250);
    EXPECT_FALSE(oszilierend);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
