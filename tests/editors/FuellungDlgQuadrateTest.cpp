#include "FillPageTestSupport.h"

#include "ColorStuff.h"
#include "Colors.h"
#include "DataComboBox.h"
#include "FuellungDlgColorList.h"
#include "GPControls.h"
#include "MyTabCtrls.h"
#include "PatternQuadrate.h"
#include "PatternRandom.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLabel>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Green = 0xFF00FF00;

// Seeded squares with every value away from the defaults.
std::unique_ptr<TFillInfo> QuadrateFill(TPatternQuadrateFarben Farben,
                                        std::vector<ARGB> Colors = {Red, Green, Blue})
{
    SeedPatternRandom(45);
    SeedRandomColor(45);
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternQuadrate quadrate;
    quadrate.SetGroesse(45);
    quadrate.SetZwischenraum(5);
    quadrate.SetSpalten(12);
    quadrate.SetReihen(7);
    quadrate.SetHAlign(raNear);
    quadrate.SetVAlign(raFar);
    quadrate.SetHAbstand(30);
    quadrate.SetVAbstand(15);
    quadrate.SetDrehung(29.6f);
    quadrate.SetDrehZufall(true);
    quadrate.SetDrehVerlauf(bfHorz);
    quadrate.SetDrehInverse(true);
    quadrate.SetFarbenListe(TGPColors(Colors.begin(), Colors.end()));
    quadrate.SetFarbenZufall(rcrVeryBright);
    quadrate.SetFarbenGrau(true);
    quadrate.SetFarbe1(0x80FFA500u);
    quadrate.SetFarbe2(0xFF4B0082u);
    quadrate.SetFarbVerlauf(bfVert);
    quadrate.SetFarben(Farben);
    quadrate.Faerben();
    fill->SetPattern(&quadrate);
    return fill;
}

TPatternQuadrate *Quadrate(TDlgFuellung *d)
{
    return d->PatternQuadrate();
}

class FuellungDlgQuadrateTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgQuadrateTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    for (const TPatternQuadrateFarben farben :
         {pqfEinfarbig, pqfAuswahl, pqfZufällig, pqfVerlaufQ, pqfVerlaufF}) {
        const auto fill = QuadrateFill(farben);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [farben](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptQuadrate]);
            EXPECT_EQ(d->FIQuadGroesse->Text(), QStringLiteral("4,5"));
            EXPECT_EQ(d->FIQuadZwischen->Text(), QStringLiteral("0,5"));
            EXPECT_EQ(d->IIQuadSpalten->Text(), QStringLiteral("12"));
            EXPECT_EQ(d->IIQuadReihen->Text(), QStringLiteral("7"));
            EXPECT_EQ(d->CBQuadHAusrichtung->Text(), QStringLiteral("am linken Rand"));
            EXPECT_EQ(d->CBQuadVAusrichtung->Text(), QStringLiteral("am unteren Rand"));
            EXPECT_EQ(d->FIQuadHAbstand->Text(), QStringLiteral("3,0"));
            EXPECT_EQ(d->IIQuadDrehung->Text(), QStringLiteral("30"));
            EXPECT_TRUE(d->CBQuadDrehZufall->isChecked());
            EXPECT_TRUE(d->BtnQuadDrehen->isEnabled());
            EXPECT_EQ(d->CBQuadDrehVerlauf->Value(), bfHorz);
            EXPECT_TRUE(d->CBQuadDrehInverse->isChecked());
            EXPECT_EQ(d->CBQuadFarbe->GPColor(), 0x80FFA500u);
            EXPECT_EQ(d->DGQuadFarben->ColCount(), 3);
            EXPECT_EQ(d->CBQuadZFFarben->Text(), QStringLiteral("nur sehr helle Farben"));
            EXPECT_EQ(d->CBQuadFarbVerlauf->Alpha1(), 0x80);
            EXPECT_EQ(d->CBQuadFarbVerlauf->BlendFill(), bfVert);
            QWidget *page = farben == pqfEinfarbig  ? d->TSQuadEinfarbig
                            : farben == pqfAuswahl  ? d->TSQuadMehrfarbig
                            : farben == pqfZufällig ? d->TSQuadZufaellig
                                                    : d->TSQuadVerlauf;
            EXPECT_EQ(d->PCQuadFarben->currentWidget(), page);
            if (farben == pqfVerlaufQ || farben == pqfVerlaufF) {
                EXPECT_EQ(d->CBQuadJeQuadrat->isChecked(), farben == pqfVerlaufQ);
            }
            d->Preview->grab();
            PressOK(d);
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << int(farben);
    }
}

TEST_F(FuellungDlgQuadrateTest, TypedValuesAndAlignmentRows)
{
    const auto fill = QuadrateFill(pqfAuswahl);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIQuadGroesse, QStringLiteral("3,0"));
        EXPECT_FLOAT_EQ(Quadrate(d)->Groesse(), 30);
        TypeInto(d->IIQuadSpalten, QStringLiteral("4"));
        EXPECT_EQ(Quadrate(d)->Spalten(), 4);
        EXPECT_TRUE(d->FIQuadHAbstand->isEnabled());
        d->CBQuadHAusrichtung->SetItemIndex(raCenter);
        d->CBQuadHAusrichtung->OnChange();
        EXPECT_EQ(Quadrate(d)->HAlign(), raCenter);
        EXPECT_FALSE(d->FIQuadHAbstand->isEnabled());
        EXPECT_FALSE(d->LbQuadHAbstand->isEnabled());
        EXPECT_TRUE(d->FIQuadVAbstand->isEnabled());
        d->CBQuadDrehZufall->click();
        EXPECT_FALSE(Quadrate(d)->DrehZufall());
        EXPECT_FALSE(d->BtnQuadDrehen->isEnabled());
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternQuadrate *>(fill->Pattern());
    EXPECT_FLOAT_EQ(stored->Groesse(), 30);
    EXPECT_EQ(stored->HAlign(), raCenter);
    EXPECT_FALSE(stored->DrehZufall());
}

// The colour of every square, row by row.
std::vector<ARGB> SquareColors(const TPatternQuadrate &Q)
{
    std::vector<ARGB> colors;
    for (int row = 0; row < Q.Reihen(); ++row)
        for (int col = 0; col < Q.Spalten(); ++col)
            colors.push_back(Q.GetQuadrat(col, row)->Color1());
    return colors;
}

TEST_F(FuellungDlgQuadrateTest, GradientToOneColourTakesTheOneColourBox)
{
    const auto fill = QuadrateFill(pqfVerlaufF);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->CBQuadFarbe->SetGPColor(Blue);
        d->PCQuadFarben->setCurrentWidget(d->TSQuadEinfarbig);
        EXPECT_EQ(Quadrate(d)->Farben(), pqfEinfarbig);
        EXPECT_EQ(Quadrate(d)->Farbe1(), Blue);
        for (ARGB color : SquareColors(*Quadrate(d)))
            EXPECT_EQ(color, Blue);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 0, 255)), 100);
        PressOK(d);
    }));
    EXPECT_EQ(dynamic_cast<TPatternQuadrate *>(fill->Pattern())->Farbe1(), Blue);
}

TEST_F(FuellungDlgQuadrateTest, ListColourReachesThePreview)
{
    const auto fill = QuadrateFill(pqfAuswahl, {Blue});
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(d->BtnQuadMFDelete->isEnabled());
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(0, 255, 0)), 0);
        d->CBQuadMFFarbe->SetGPColor(Green);
        d->CBQuadMFFarbe->OnChanged();
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 255, 0)), 100);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgQuadrateTest, DroppingTheFirstColourOnTheThirdMovesIt)
{
    const auto fill = QuadrateFill(pqfAuswahl);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->PCQuadFarben->setCurrentWidget(d->TSQuadMehrfarbig);
        TSwatchDragGrid *grid = d->DGQuadFarben;
        const QPoint from = grid->CellRect(0, TColorListGrid::SwatchRow).center();
        const QPoint to = grid->CellRect(2, TColorListGrid::SwatchRow).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid->viewport(), to);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
        const TGPColors expected{Green, Blue, Red};
        EXPECT_EQ(Quadrate(d)->FarbenListe(), expected);
        EXPECT_EQ(grid->Col(), 2);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgQuadrateTest, CancelChangesNothing)
{
    const auto fill = QuadrateFill(pqfZufällig);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->BtnQuadDrehen->click();
        d->BtnQuadZFFaerben->click();
        d->PCQuadFarben->setCurrentWidget(d->TSQuadVerlauf);
        TypeInto(d->IIQuadReihen, QStringLiteral("3"));
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgQuadrateTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*QuadrateFill(pqfAuswahl), QStringLiteral("quadrate"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
