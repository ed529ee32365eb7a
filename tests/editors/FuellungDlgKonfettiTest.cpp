#include "FillPageTestSupport.h"

#include "ColorStuff.h"
#include "Colors.h"
#include "DataComboBox.h"
#include "FuellungDlgColorList.h"
#include "GPControls.h"
#include "PatternKonfetti.h"
#include "PatternRandom.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Green = 0xFF00FF00;

// Seeded flakes with every value away from the defaults.
std::unique_ptr<TFillInfo> KonfettiFill(TPatternKonfettiFarben Farben,
                                        std::vector<ARGB> Colors = {Red, Green, Blue})
{
    SeedPatternRandom(45);
    SeedRandomColor(45);
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternKonfetti konfetti;
    konfetti.SetMinGroesse(15);
    konfetti.SetMaxGroesse(40);
    konfetti.NeueGroessen();
    konfetti.SetBlaettchenMenge(300);
    konfetti.SetVerteilMuster(bfRectM);
    konfetti.SetVerteilInverse(true);
    konfetti.Verteilen();
    while (!konfetti.FarbenListe().empty())
        konfetti.FarbeDelete(0);
    for (ARGB color : Colors)
        konfetti.FarbeAdd(color);
    konfetti.SetFarbenZufall(rcrDark);
    konfetti.SetFarbenGrau(true);
    konfetti.SetFarbeFest(0xFF00FFFFu);
    konfetti.SetFarben(Farben);
    konfetti.Faerben();
    konfetti.SetVollstaendig(false);
    fill->SetPattern(&konfetti);
    return fill;
}

TPatternKonfetti *Konfetti(TDlgFuellung *d)
{
    return d->PatternKonfetti();
}

class FuellungDlgKonfettiTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgKonfettiTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    for (const TPatternKonfettiFarben farben : {pkfZufällig, pkfAuswahl, pkfEinfarbig}) {
        const auto fill = KonfettiFill(farben);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [farben](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptKonfetti]);
            EXPECT_EQ(d->IIKonfMenge->Text(), QStringLiteral("300"));
            EXPECT_EQ(d->CBKonfVerteilung->Value(), bfRectM);
            EXPECT_TRUE(d->CBKonfInvertieren->isChecked());
            EXPECT_EQ(d->FIKonfMinGroesse->Text(), QStringLiteral("1,50"));
            EXPECT_EQ(d->FIKonfMaxGroesse->Text(), QStringLiteral("4,00"));
            EXPECT_TRUE(d->BtnKonfGroessen->isEnabled());
            EXPECT_EQ(d->CBKonfZufaellig->Text(), QStringLiteral("nur dunkle Farben"));
            EXPECT_TRUE(d->CBKonfGraustufen->isChecked());
            EXPECT_EQ(d->CBEinfarbig->GPColor(), 0xFF00FFFFu);
            EXPECT_EQ(d->DGKonfFarben->ColCount(), 3);
            EXPECT_EQ(d->DGKonfFarben->Col(), 0);
            EXPECT_EQ(d->CBKonfMFFarbe->GPColor(), Red);
            EXPECT_FALSE(d->CBKonfVollstaendig->isChecked());
            EXPECT_EQ(d->RBKonfEinfarbig->isChecked(), farben == pkfEinfarbig);
            EXPECT_EQ(d->PnKonfMehrfarbig->Enabled(), farben == pkfAuswahl);
            EXPECT_EQ(d->PnKonfZufaellig->Enabled(), farben == pkfZufällig);
            EXPECT_EQ(d->PnKonfEinfarbig->Enabled(), farben == pkfEinfarbig);
            EXPECT_EQ(d->BtnKonfFarben->isEnabled(), farben != pkfEinfarbig);
            d->Preview->grab();
            PressOK(d);
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << int(farben);
    }
}

// Leaving a field reports its value; an unchanged amount or size must not spread or size anew.
TEST_F(FuellungDlgKonfettiTest, LeavingUnchangedFieldsKeepsTheFlakes)
{
    const auto fill = KonfettiFill(pkfAuswahl);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        for (TCustomInput *input :
             std::initializer_list<TCustomInput *>{d->IIKonfMenge, d->FIKonfMinGroesse, d->FIKonfMaxGroesse})
            input->OnChangeValue();
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgKonfettiTest, SizesBoundEachOther)
{
    const auto fill = KonfettiFill(pkfAuswahl);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIKonfMinGroesse, QStringLiteral("3,00"));
        EXPECT_DOUBLE_EQ(d->FIKonfMaxGroesse->Min(), 3.0);
        EXPECT_FLOAT_EQ(Konfetti(d)->MinGroesse(), 30);
        EXPECT_TRUE(d->BtnKonfGroessen->isEnabled());
        TypeInto(d->FIKonfMaxGroesse, QStringLiteral("3,00"));
        EXPECT_DOUBLE_EQ(d->FIKonfMinGroesse->Max(), 3.0);
        EXPECT_FLOAT_EQ(Konfetti(d)->MaxGroesse(), 30);
        EXPECT_FALSE(d->BtnKonfGroessen->isEnabled());
        for (int i = 0; i < Konfetti(d)->BlaettchenMenge(); ++i)
            EXPECT_FLOAT_EQ(Konfetti(d)->Blatt(i)->Size(), 30);
        TypeInto(d->IIKonfMenge, QStringLiteral("10"));
        EXPECT_EQ(Konfetti(d)->BlaettchenMenge(), 10);
        PressOK(d);
    }));
    EXPECT_EQ(dynamic_cast<TPatternKonfetti *>(fill->Pattern())->BlaettchenMenge(), 10);
}

TEST_F(FuellungDlgKonfettiTest, OneColourCannotBeDeleted)
{
    const auto fill = KonfettiFill(pkfAuswahl, {Red});
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(d->BtnKonfFarbeDelete->isEnabled());
        d->BtnCancel->click();
    });
    const auto two = KonfettiFill(pkfAuswahl, {Red, Blue});
    RunFillDialog(*two, [](TDlgFuellung *d) {
        EXPECT_TRUE(d->BtnKonfFarbeDelete->isEnabled());
        d->BtnKonfFarbeDelete->click();
        EXPECT_EQ(Konfetti(d)->FarbenListe().size(), 1u);
        EXPECT_EQ(d->CBKonfMFFarbe->GPColor(), Blue);
        EXPECT_FALSE(d->BtnKonfFarbeDelete->isEnabled());
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgKonfettiTest, AppendProposesAColourOfTheClassAndCancelKeepsTheList)
{
    const auto fill = KonfettiFill(pkfAuswahl);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->CBKonfZufaellig->SetValue(rcrVeryDark);
        TColor proposed = clNone;
        SetColorAlphaDialog([&](TColor &Color, uint8_t &Alpha) {
            proposed = Color;
            EXPECT_EQ(Alpha, 255);
            return false;
        });
        d->BtnMULColorAppend->click();
        SetColorAlphaDialog(nullptr);
        EXPECT_LE(ColorBrightness(proposed), 64) << std::hex << proposed;
        EXPECT_EQ(Konfetti(d)->FarbenListe().size(), 3u);
        EXPECT_EQ(d->DGKonfFarben->ColCount(), 3);

        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0x00FFFF;
            Alpha = 255;
            return true;
        });
        d->BtnMULColorAppend->click();
        d->DGKonfFarben->SetCol(1);
        d->BtnMULColorInsert->click();
        SetColorAlphaDialog(nullptr);
        ASSERT_EQ(Konfetti(d)->FarbenListe().size(), 5u);
        EXPECT_EQ(Konfetti(d)->FarbenListe()[1], 0xFFFFFF00u);
        EXPECT_EQ(Konfetti(d)->FarbenListe()[4], 0xFFFFFF00u);
        EXPECT_EQ(d->DGKonfFarben->Col(), 1);
        EXPECT_EQ(d->DGKonfFarben->ColCount(), 5);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgKonfettiTest, DroppingTheFirstColourOnTheThirdMovesIt)
{
    const auto fill = KonfettiFill(pkfAuswahl);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        TSwatchDragGrid *grid = d->DGKonfFarben;
        const QPoint from = grid->CellRect(0, TColorListGrid::SwatchRow).center();
        const QPoint to = grid->CellRect(2, TColorListGrid::SwatchRow).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid->viewport(), to);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
        const std::vector<ARGB> expected{Green, Blue, Red};
        EXPECT_EQ(std::vector<ARGB>(Konfetti(d)->FarbenListe().begin(), Konfetti(d)->FarbenListe().end()),
                  expected);
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_EQ(d->CBKonfMFFarbe->GPColor(), Red);
        // A click without moving moves nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, from);
        EXPECT_EQ(std::vector<ARGB>(Konfetti(d)->FarbenListe().begin(), Konfetti(d)->FarbenListe().end()),
                  expected);
        d->BtnCancel->click();
    });
}

// The colour lists of the confetti and squares pages: one row 38 pixels high, less the scroll
// bar once the colours no longer fit. Each swatch sits in rings of the widened cell: the frame
// on the line 3 pixels inside (highlighted for the current colour, else in the grid's colour),
// white 5 pixels inside, the colour from 6 pixels inside.
TEST_F(FuellungDlgKonfettiTest, ColourListsShowOneRowOfFramedSwatches)
{
    const auto fill = KonfettiFill(pkfAuswahl);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        for (TSwatchDragGrid *grid : {d->DGKonfFarben, d->DGQuadFarben}) {
            SCOPED_TRACE(grid == d->DGKonfFarben ? "confetti" : "squares");
            grid->SetColCount(3);
            grid->UpdateRowHeights();
            EXPECT_EQ(grid->RowHeight(TColorListGrid::SwatchRow), 38);
            EXPECT_LE(38, grid->viewport()->height());
            grid->SetColCount(20);
            grid->UpdateRowHeights();
            const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
            EXPECT_EQ(grid->RowHeight(TColorListGrid::SwatchRow), 38 - bar);
        }
        TSwatchDragGrid *grid = d->DGKonfFarben;
        grid->SetColCount(3);
        grid->UpdateRowHeights();
        grid->SetCol(0);
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor gridColour = grid->palette().base().color();
        const struct
        {
            int Col;
            QRgb Frame;
            QRgb Colour;
        } cells[] = {{0, grid->palette().highlight().color().rgb(), Red}, {1, gridColour.rgb(), Green}};
        for (const auto &cell : cells) {
            const QRect widened = grid->CellRect(cell.Col, TColorListGrid::SwatchRow).adjusted(-1, -1, 1, 1);
            const int y = widened.center().y();
            const auto at = [&](int Inset) { return shot.pixel(widened.left() + Inset, y); };
            EXPECT_TRUE(NearColor(at(3), cell.Frame, 8)) << cell.Col << std::hex << ' ' << at(3);
            EXPECT_TRUE(NearColor(at(5), qRgb(255, 255, 255), 8)) << cell.Col << std::hex << ' ' << at(5);
            EXPECT_TRUE(NearColor(at(6), cell.Colour, 8)) << cell.Col << std::hex << ' ' << at(6);
            const int x = widened.center().x();
            EXPECT_TRUE(NearColor(shot.pixel(x, widened.top() + 6), cell.Colour, 8)) << cell.Col;
            EXPECT_TRUE(NearColor(shot.pixel(x, widened.top() + 5), qRgb(255, 255, 255), 8)) << cell.Col;
        }
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgKonfettiTest, EmptyListShowsNothingCurrent)
{
    const auto fill = KonfettiFill(pkfAuswahl, {});
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->DGKonfFarben->ColCount(), 0);
        EXPECT_EQ(d->DGKonfFarben->Col(), -1);
        EXPECT_EQ(d->CBKonfMFFarbe->InnerColor(), clNone);
        EXPECT_FALSE(d->BtnKonfFarbeDelete->isEnabled());
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0x0000FF;
            Alpha = 255;
            return true;
        });
        d->BtnMULColorInsert->click();
        SetColorAlphaDialog(nullptr);
        ASSERT_EQ(Konfetti(d)->FarbenListe().size(), 1u);
        EXPECT_EQ(Konfetti(d)->FarbenListe()[0], Red);
        EXPECT_EQ(d->DGKonfFarben->Col(), 0);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgKonfettiTest, ListColourReachesThePreview)
{
    const auto fill = KonfettiFill(pkfAuswahl, {Blue});
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 0, 255)), 50);
        d->CBKonfMFFarbe->SetGPColor(Red);
        d->CBKonfMFFarbe->OnChanged();
        EXPECT_EQ(Konfetti(d)->FarbenListe()[0], Red);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 50);
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(0, 0, 255)), 0);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgKonfettiTest, CancelChangesNothing)
{
    const auto fill = KonfettiFill(pkfZufällig);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->RBKonfEinfarbig->click();
        d->BtnKonfVerteilen->click();
        TypeInto(d->IIKonfMenge, QStringLiteral("20"));
        d->CBKonfVollstaendig->click();
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgKonfettiTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*KonfettiFill(pkfAuswahl), QStringLiteral("konfetti"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
