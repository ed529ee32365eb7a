#include "CZN_BereichLayoutDlg.h"

#include "EditState.h"
#include "EditorTestSupport.h"
#include "Frame_Fuellung3.h"
#include "LayoutBasis.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class BereichLayoutDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Area.SetRandLinks(37);
        Area.SetRandOben(10);
        Area.SetRandRechts(0);
        Area.SetRandUnten(300);
        auto fill = std::make_unique<TFillInfo>(0xFF336699u, false, frtReadFirst);
        Area.SetFuellung(std::move(fill));
        LayoutModified = false;
    }

    bool Run(std::function<void(TDlgBereichLayout *)> Action)
    {
        WhenModal<TDlgBereichLayout>([Action = std::move(Action)](TDlgBereichLayout *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgBereichLayout::Execute(Area);
    }

    TLayoutBereich Area{0, QStringLiteral("Vorderseite"), QString(), 0, nullptr};
};

TEST_F(BereichLayoutDlgTest, VerwerfenLeavesTheAreaAlone)
{
    TFillInfo *fill = Area.Fuellung();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(Run([](TDlgBereichLayout *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften: Vorderseite"));
        d->FILinks->SetValue(12);
        d->CBKeineFuellung->setChecked(true);
        d->FraFuellung->CPFuellung->CheckBox()->click();
        d->BtnVerwerfen->click();
    }));
    EXPECT_EQ(Area.Fuellung(), fill);
    EXPECT_EQ(WrittenFill(*fill), before);
    EXPECT_FLOAT_EQ(Area.RandLinks(), 37);
    EXPECT_FALSE(Area.KeineFuellung());
    EXPECT_FALSE(LayoutModified);
}

TEST_F(BereichLayoutDlgTest, MarginsShowInMillimetresAndStoreInTenths)
{
    EXPECT_TRUE(Run([](TDlgBereichLayout *d) {
        EXPECT_DOUBLE_EQ(d->FILinks->Value(), 3.7);
        EXPECT_DOUBLE_EQ(d->FIOben->Value(), 1.0);
        EXPECT_DOUBLE_EQ(d->FIUnten->Value(), 30.0);
        d->FIRechts->Edit()->setText(QStringLiteral("2,5"));
        d->BtnUebernehmen->click();
    }));
    EXPECT_FLOAT_EQ(Area.RandRechts(), 25);
    EXPECT_FLOAT_EQ(Area.RandLinks(), 37);
    EXPECT_TRUE(LayoutModified);
}

TEST_F(BereichLayoutDlgTest, FillSwitchedOnInTheDialogReachesTheArea)
{
    TFillInfo *old = Area.Fuellung();
    EXPECT_TRUE(Run([](TDlgBereichLayout *d) {
        EXPECT_FALSE(d->FraFuellung->CPFuellung->Checked());
        EXPECT_EQ(d->FraFuellung->CPFuellung->CheckBox()->text(), QStringLiteral(" Hintergrund-Füllung: "));
        d->FraFuellung->CPFuellung->CheckBox()->click();
        d->CBKeineFuellung->setChecked(true);
        d->BtnUebernehmen->click();
    }));
    ASSERT_NE(Area.Fuellung(), nullptr);
    EXPECT_NE(Area.Fuellung(), old);
    EXPECT_TRUE(Area.Fuellung()->DoFill());
    EXPECT_TRUE(Area.KeineFuellung());
}

} // namespace

ZV_EDITOR_TEST_MAIN()
