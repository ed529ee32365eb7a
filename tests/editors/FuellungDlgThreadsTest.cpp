#include "FuellungDlg.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "FillTypes.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternRandom.h"
#include "PatternThreads.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

std::unique_ptr<TFillInfo> ThreadsFill(std::initializer_list<ARGB> Colors, int32_t Dicke = 3,
                                       int32_t Abweichung = 10, bool Bezier = false)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternThreads threads;
    while (threads.FarbenAnzahl() > 0)
        threads.DeleteFarbe(0);
    for (ARGB color : Colors)
        threads.AddFarbe(color);
    threads.SetPatternSize(128);
    threads.SetLaenge(120);
    threads.SetAnzahl(500);
    threads.SetDrehung(30.4);
    threads.SetAbweichung(Abweichung);
    threads.SetDicke(Dicke);
    threads.SetRundung(90);
    threads.SetQuer(true);
    threads.SetZufall(true);
    threads.SetBezier(Bezier);
    fill->SetPattern(&threads);
    return fill;
}

TPatternThreads *Threads(TDlgFuellung *d)
{
    return dynamic_cast<TPatternThreads *>(d->WorkingPattern(ptThreads));
}

const TPatternThreads *Stored(const TFillInfo &Fill)
{
    return dynamic_cast<const TPatternThreads *>(Fill.Pattern());
}

void Type(TIntInput *Input, int32_t Value)
{
    Input->Edit()->setText(QString::number(Value));
    Input->OnChangeValue();
}

class FuellungDlgThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPictureDialog(nullptr);
        SeedPatternRandom(4711);
    }
    void TearDown() override { SetColorDialog(nullptr); }
};

TEST_F(FuellungDlgThreadsTest, OKWithoutEditsKeepsTheBytes)
{
    for (bool bezier : {false, true}) {
        const auto fill = ThreadsFill({Red, Green, Blue}, 3, 10, bezier);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptThreads]);
            d->Preview->repaint();
            d->BtnOK->click();
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << bezier;
    }
}

TEST_F(FuellungDlgThreadsTest, PageShowsAndStoresTheValues)
{
    const auto fill = ThreadsFill({Red, Green, Blue}, 3, 10, true);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->IIThreadsGroesse->Value(), 128);
        EXPECT_EQ(d->IIThreadsLaenge->Value(), 120);
        EXPECT_EQ(d->IIThreadsAnzahl->Value(), 500);
        EXPECT_EQ(d->IIThreadsDrehung->Value(), 30);
        EXPECT_EQ(d->IIThreadsRundung->Value(), 90);
        EXPECT_TRUE(d->CBThreadsQuer->isChecked());
        EXPECT_TRUE(d->RBThreadsGebogen->isChecked());
        EXPECT_FALSE(d->PnThreadsGerade->isEnabled());
        EXPECT_TRUE(d->PnThreadsGebogen->isEnabled());
        EXPECT_EQ(d->DGThreadsColors->ColCount(), 3);
        EXPECT_EQ(d->DGThreadsColors->Col(), 0);
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Red);

        d->RBThreadsGerade->click();
        EXPECT_TRUE(d->PnThreadsGerade->isEnabled());
        EXPECT_FALSE(d->PnThreadsGebogen->isEnabled());
        Type(d->IIThreadsGroesse, 512);
        Type(d->IIThreadsDrehung, 45);
        d->CBThreadsQuer->click();
        d->BtnOK->click();
    }));
    const TPatternThreads *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->Bezier());
    EXPECT_EQ(stored->PatternSize(), 512);
    EXPECT_DOUBLE_EQ(stored->Drehung(), 45.0);
    EXPECT_FALSE(stored->Quer());
}

// The three pixel inputs show their unit "Px" right beside them, whole and on their row; the
// thickness's unit sits in the panel of straight threads and is disabled with it.
TEST_F(FuellungDlgThreadsTest, PixelInputsShowTheirUnit)
{
    const auto fill = ThreadsFill({Red, Green, Blue}, 3, 10, true);
    RunDialog(*fill, [](TDlgFuellung *d) {
        for (TIntInput *input : {d->IIThreadsGroesse, d->IIThreadsLaenge, d->IIThreadsDicke}) {
            QLabel *unit = nullptr;
            for (QLabel *label : input->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (label->text() == QStringLiteral("Px") && label->y() == input->y())
                    unit = label;
            ASSERT_NE(unit, nullptr) << input->y();
            EXPECT_GE(unit->x(), input->geometry().right() + 1);
            EXPECT_LE(unit->x(), input->geometry().right() + 8);
            EXPECT_LE(unit->fontMetrics().horizontalAdvance(unit->text()), unit->contentsRect().width());
            EXPECT_LE(unit->geometry().right(), unit->parentWidget()->width() - 1);
            EXPECT_EQ(unit->isEnabled(), input->isEnabled());
        }
        EXPECT_FALSE(d->IIThreadsDicke->isEnabled());
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgThreadsTest, SpreadNeedsThicknessAndDeviation)
{
    struct TCase
    {
        int32_t Dicke, Abweichung;
        bool Enabled;
    };
    for (const TCase c : {TCase{1, 45, false}, TCase{10, 0, false}, TCase{2, 1, true}}) {
        const auto fill = ThreadsFill({Red}, 3, 10);
        RunDialog(*fill, [c](TDlgFuellung *d) {
            EXPECT_TRUE(d->CBThreadsZufall->isEnabled());
            Type(d->IIThreadsDicke, c.Dicke);
            Type(d->IIThreadsAbweichung, c.Abweichung);
            EXPECT_EQ(d->CBThreadsZufall->isEnabled(), c.Enabled) << c.Dicke << ' ' << c.Abweichung;
            d->BtnCancel->click();
        });
    }
}

TEST_F(FuellungDlgThreadsTest, ColourListAppendReplaceDeleteAndCancel)
{
    const auto fill = ThreadsFill({Red, Green});
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        SetColorDialog([](TColor &) { return false; });
        d->BtnThreadsColorAppend->click();
        EXPECT_EQ(Threads(d)->FarbenAnzahl(), 2);
        TColor offered = 0x123456;
        SetColorDialog([&offered](TColor &Color) {
            offered = Color;
            Color = 0xFF0000; // BGR: blue
            return true;
        });
        d->BtnThreadsColorAppend->click();
        EXPECT_EQ(offered, 0u);
        EXPECT_EQ(Threads(d)->FarbenAnzahl(), 3);
        EXPECT_EQ(Threads(d)->GetFarbe(2), Blue);
        EXPECT_EQ(d->DGThreadsColors->ColCount(), 3);
        EXPECT_EQ(d->DGThreadsColors->Col(), 2);
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Blue);

        // The current colour, replaced from the box: opaque whatever came in.
        d->DGThreadsColors->SetCol(1);
        d->DGThreadsColors->OnSelectCell(1);
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Green);
        SetColorDialog([&offered](TColor &Color) {
            offered = Color;
            Color = 0x00FFFF; // BGR: yellow
            return true;
        });
        d->CBThreadsCurrentColor->BtnClick();
        EXPECT_EQ(offered, 0x00FF00u);
        EXPECT_EQ(Threads(d)->GetFarbe(1), 0xFFFFFF00u);

        d->BtnThreadsColorDelete->click();
        EXPECT_EQ(Threads(d)->FarbenAnzahl(), 2);
        EXPECT_EQ(d->DGThreadsColors->ColCount(), 2);
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Threads(d)->GetFarbe(d->DGThreadsColors->Col()));
        d->DGThreadsColors->SetCol(0);
        d->BtnThreadsColorDelete->click();
        EXPECT_FALSE(d->BtnThreadsColorDelete->isEnabled());
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Blue);
        d->BtnOK->click();
    }));
    const TPatternThreads *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->FarbenAnzahl(), 1);
    EXPECT_EQ(stored->GetFarbe(0), Blue);
}

TEST_F(FuellungDlgThreadsTest, CancelAfterColourEditsChangesNothing)
{
    const auto fill = ThreadsFill({Red, Green});
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunDialog(*fill, [](TDlgFuellung *d) {
        SetColorDialog([](TColor &Color) {
            Color = 0xFF0000;
            return true;
        });
        d->BtnThreadsColorAppend->click();
        d->DGThreadsColors->OnColumnMoved(2, 0);
        d->BtnThreadsColorDelete->click();
        Type(d->IIThreadsAnzahl, 2000);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgThreadsTest, EmptyColourListHasNoCurrentAndTakesAnAppend)
{
    const auto fill = ThreadsFill({});
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->DGThreadsColors->ColCount(), 0);
        EXPECT_EQ(d->DGThreadsColors->Col(), -1);
        EXPECT_FALSE(d->BtnThreadsColorDelete->isEnabled());
        d->BtnThreadsColorDelete->click();
        d->Preview->repaint();
        SetColorDialog([](TColor &Color) {
            Color = 0x0000FF; // BGR: red
            return true;
        });
        d->BtnThreadsColorAppend->click();
        EXPECT_EQ(d->DGThreadsColors->Col(), 0);
        EXPECT_EQ(d->CBThreadsCurrentColor->GPColor(), Red);
        EXPECT_FALSE(d->BtnThreadsColorDelete->isEnabled());
        d->BtnOK->click();
    }));
    const TPatternThreads *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->FarbenAnzahl(), 1);
    EXPECT_EQ(stored->GetFarbe(0), Red);
}

TEST_F(FuellungDlgThreadsTest, ManyColoursShortenTheSwatchRow)
{
    const auto few = ThreadsFill({Red, Green, Blue});
    RunDialog(*few, [](TDlgFuellung *d) {
        EXPECT_EQ(d->DGThreadsColors->RowHeight(TColorListGrid::SwatchRow), 32);
        d->BtnCancel->click();
    });
    const auto many = ThreadsFill({Red,   Green, Blue, Red,   Green, Blue, Red,   Green, Blue, Red,
                                   Green, Blue,  Red,  Green, Blue,  Red,  Green, Blue,  Red,  Green});
    RunDialog(*many, [](TDlgFuellung *d) {
        const int bar =
            d->DGThreadsColors->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, d->DGThreadsColors);
        EXPECT_EQ(d->DGThreadsColors->ColCount(), 20);
        EXPECT_EQ(d->DGThreadsColors->RowHeight(TColorListGrid::SwatchRow), 32 - bar);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgThreadsTest, RebuildGivesANewArrangement)
{
    const auto fill = ThreadsFill({Red}, 3, 10);
    RunDialog(*fill, [](TDlgFuellung *d) {
        d->Preview->repaint();
        const QImage first = d->Preview->grab().toImage();
        d->BtnThreadsUpdate->click();
        const QImage second = d->Preview->grab().toImage();
        EXPECT_NE(first, second);
        d->BtnCancel->click();
    });
}

} // namespace

ZV_EDITOR_TEST_MAIN()
