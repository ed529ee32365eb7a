#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "ExpandBox.h"
#include "FillPageTestSupport.h"
#include "Frame_Fuellung.h"
#include "Frame_PatternFill.h"
#include "PatternTiles.h"
#include "ZovPanel.h"

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

std::unique_ptr<TPatternFill> HatchFill(bool LineByLine, bool Tilt)
{
    auto fill = std::make_unique<TPatternFill>(Blue);
    fill->SetFillType(pftHatched);
    fill->HatchInfo() = TGPHatchInfo(int32_t(HatchStyleWeave), Blue, 0xFFFFFF00);
    fill->SetLineByLine(LineByLine);
    fill->SetTilt(Tilt);
    return fill;
}

std::unique_ptr<TPatternFill> ColorsFill()
{
    auto fill = std::make_unique<TPatternFill>(Green);
    fill->AddColor(Blue);
    fill->SetLineByLine(true);
    return fill;
}

// Each tiling with every value away from its default.
std::unique_ptr<TPatternTileBasic> TileFixture(TPatternTileType Kind)
{
    switch (Kind) {
    case pttRechteck: {
        auto tile = std::make_unique<TPatternTileRechteck>();
        tile->SetSizeX(120);
        tile->SetSizeY(60);
        tile->SetSizeF(15);
        tile->SetVersatz(ptrvHalbe);
        tile->SetFortlaufend(false);
        tile->SetKachelFuellung(ColorsFill());
        tile->SetFugenFarbe(0x80102030);
        tile->SetDrehung(12.5f);
        return tile;
    }
    case pttRaute: {
        auto tile = std::make_unique<TPatternTileRaute>();
        tile->SetRautenBreite(70);
        tile->SetRautenHoehe(110);
        tile->SetFugenBreite(8);
        tile->SetRautenFuellung(ColorsFill());
        tile->SetFugenFarbe(0xFF203040);
        tile->SetDrehung(-30);
        return tile;
    }
    case pttSechseck: {
        auto tile = std::make_unique<TPatternTileSechseck>();
        tile->SetGroesse(90);
        tile->SetFugenBreite(12);
        tile->SetAufSpitze(true);
        tile->SetFuellung(HatchFill(true, false));
        tile->SetFugenFarbe(0xFF304050);
        tile->SetDrehung(7);
        return tile;
    }
    case pttAchteck: {
        auto tile = std::make_unique<TPatternTileAchteck>();
        tile->SetGroesse(160);
        tile->SetFugenBreite(6);
        tile->SetGedreht(true);
        tile->SetFuellungA(ColorsFill());
        tile->SetFuellungQ(HatchFill(false, true));
        tile->SetFugenFarbe(0xFF405060);
        tile->SetDrehung(90);
        return tile;
    }
    case pttEllenbogen: {
        auto tile = std::make_unique<TPatternTileEllenbogen>();
        tile->SetLaenge(140);
        tile->SetFugenBreite(10);
        tile->SetGespiegelt(true);
        tile->SetFuellungH(ColorsFill());
        tile->SetFuellungV(HatchFill(false, true));
        tile->SetFugenFarbe(0xFF506070);
        tile->SetDrehung(-180);
        return tile;
    }
    case pttParkett: {
        auto tile = std::make_unique<TPatternTileParkett>();
        tile->SetLaenge(180);
        tile->SetFugenBreite(9);
        tile->SetAnordnung(tpaHHVV);
        tile->SetVersatz(tpvOben);
        tile->SetFuellung(0, ColorsFill());
        tile->SetFuellung(1, std::make_unique<TPatternFill>(Red));
        tile->SetFuellung(2, HatchFill(true, true));
        tile->SetFuellung(3, HatchFill(false, false));
        tile->SetFugenFarbe(0xFF607080);
        tile->SetDrehung(45);
        return tile;
    }
    }
    return nullptr;
}

std::unique_ptr<TFillInfo> TilesFill(const TPatternTileBasic &Tile)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFF0u, true, frtReadFirst);
    TPatternTiles tiles(Tile);
    fill->SetPattern(&tiles);
    return fill;
}

std::unique_ptr<TFillInfo> TilesFill(TPatternTileType Kind)
{
    return TilesFill(*TileFixture(Kind));
}

const TPatternTileBasic *StoredTile(const TFillInfo &Fill)
{
    const auto *tiles = dynamic_cast<const TPatternTiles *>(Fill.Pattern());
    return tiles ? tiles->Tile() : nullptr;
}

QString CurrentTileCaption(TDlgFuellung *d)
{
    return d->PCKacheln->tabText(d->PCKacheln->currentIndex());
}

// The colour dialog answers Color (and Answer) while Box's button is pressed.
void PickJointColor(TZovColorBox *Box, TColor Color, bool Answer)
{
    SetColorAlphaDialog([Color, Answer](TColor &Chosen, uint8_t &Alpha) {
        Chosen = Color;
        Alpha = 255;
        return Answer;
    });
    Box->BtnClick();
    SetColorAlphaDialog(nullptr);
}

class FuellungDlgTilesTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPictureDialog(nullptr); }
    void TearDown() override
    {
        SetColorAlphaDialog(nullptr);
        if (TFrmPatternFill *window = FrmPatternFillIfAny())
            window->hide();
    }
};

TEST_F(FuellungDlgTilesTest, OKWithoutEditsKeepsTheBytes)
{
    const int32_t helps[TileTypeCount] = {1010, 1009, 1011, 1006, 1007, 1008};
    for (int kind = 0; kind < TileTypeCount; ++kind) {
        const auto fill = TilesFill(static_cast<TPatternTileType>(kind));
        fill->ChangePFTo(TFillHatch(int32_t(HatchStyleWeave), Blue, Green));
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [kind, &helps](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptTiles]);
            EXPECT_EQ(d->PCKacheln->currentWidget(), d->FTilePages[size_t(kind)]);
            EXPECT_EQ(d->TileType(), kind);
            EXPECT_EQ(HelpContextOf(d), helps[kind]);
            d->Preview->repaint();
            PressOK(d);
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << kind;
    }
}

// A stored tiles pattern whose own flag is set keeps it, though the page builds a new one.
TEST_F(FuellungDlgTilesTest, OKKeepsTheFlagOfAReadPattern)
{
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteBoolean(true);
        TileFixture(pttAchteck)->Write(writer);
    }
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    TPatternTiles read(reader);
    ASSERT_TRUE(read.CanPatternFill());
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFF0u, true, frtReadFirst);
    fill->SetPattern(&read);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, PressOK));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgTilesTest, ParquetOpensOnItsSheetAndDiamondSheetStoresDefaultsPlusEdits)
{
    const auto fill = TilesFill(pttParkett);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(CurrentTileCaption(d), QStringLiteral("Parkettverband"));
        EXPECT_EQ(HelpContextOf(d), 1008);
        EXPECT_EQ(d->FITPaLaenge->Text(), QStringLiteral("18,0"));
        EXPECT_EQ(d->FITPaFugenbreite->Text(), QStringLiteral("0,9"));
        EXPECT_EQ(d->FITPaDrehung->Text(), QStringLiteral("45,0"));
        EXPECT_EQ(d->CBTPaFugenFarbe->GPColor(), 0xFF607080u);
        EXPECT_TRUE(d->BtnTPaHHVV->Down());
        EXPECT_TRUE(d->BtnTPaVersatzOben->Down());
        EXPECT_FALSE(d->BtnTPaVersatzOhne->Down());
        EXPECT_TRUE(d->CBTPaKippenV1->isChecked());
        EXPECT_TRUE(d->CBTPaKippenV1->isEnabled());
        EXPECT_FALSE(d->CBTPaKippenV2->isChecked());
        // The other sheets show their tiling's defaults.
        EXPECT_EQ(d->FITReKachelBreite->Text(), QStringLiteral("10,0"));
        EXPECT_EQ(d->FITReFugenBreite->Text(), QStringLiteral("0,4"));
        EXPECT_TRUE(d->BtnTReVersatz25->Down());
        EXPECT_TRUE(d->CBTReFortlaufend->isChecked());
        EXPECT_EQ(d->FITRaRautenBreite->Text(), QStringLiteral("9,0"));
        EXPECT_EQ(d->FITRaRautenHoehe->Text(), QStringLiteral("15,0"));
        EXPECT_EQ(d->FITSeGroesse->Text(), QStringLiteral("15,0"));
        EXPECT_TRUE(d->BtnTSeAufSeite->Down());
        EXPECT_EQ(d->FITAcGroesse->Text(), QStringLiteral("30,0"));
        EXPECT_TRUE(d->BtnTAcRaute->Down());
        EXPECT_EQ(d->FITElLaenge->Text(), QStringLiteral("20,0"));
        EXPECT_TRUE(d->BtnTElNormal->Down());
        EXPECT_EQ(d->CBTRaFugenFarbe->GPColor(), 0xFF808080u);
        EXPECT_EQ(d->FITRaDrehung->Text(), QStringLiteral("0,0"));

        d->PCKacheln->setCurrentWidget(d->TSTileRaute);
        EXPECT_EQ(d->TileType(), pttRaute);
        EXPECT_EQ(HelpContextOf(d), 1009);
        TypeInto(d->FITRaRautenHoehe, QStringLiteral("12,5"));
        d->BtnTRaDrehungP90->Click();
        PressOK(d);
    }));
    TPatternTileRaute expected;
    expected.SetRautenHoehe(125);
    expected.SetDrehung(90);
    const auto expectedFill = TilesFill(expected);
    ASSERT_NE(StoredTile(*fill), nullptr);
    EXPECT_EQ(StoredTile(*fill)->TileType(), pttRaute);
    EXPECT_EQ(WrittenFill(*fill).toHex(), WrittenFill(*expectedFill).toHex());
}

TEST_F(FuellungDlgTilesTest, FillWithoutTilingOpensOnRectangles)
{
    TFillInfo fill(Red, true, frtReadFirst);
    EXPECT_TRUE(RunFillDialog(fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->TileType(), pttRechteck);
        EXPECT_EQ(CurrentTileCaption(d), QStringLiteral("Rechtecke"));
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptTiles]);
        EXPECT_EQ(HelpContextOf(d), 1010);
        d->PCKacheln->setCurrentWidget(d->TSTileEllenbogen);
        EXPECT_EQ(HelpContextOf(d), 1007);
        d->PCKacheln->setCurrentWidget(d->TSTileRechteck);
        TypeInto(d->FITReKachelBreite, QStringLiteral("5,0"));
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<const TPatternTileRechteck *>(StoredTile(fill));
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->SizeX(), 50.0f);
    EXPECT_FLOAT_EQ(stored->SizeY(), 50.0f);
}

// Control, text shown for the fixture, typed text, value stored.
TEST_F(FuellungDlgTilesTest, InputsShowAndStoreInTenthsOfMillimetres)
{
    struct TCase
    {
        TPatternTileType Kind;
        TFloatInput *TDlgFuellung::*Input;
        const char *Shown;
        const char *Typed;
        std::function<float(const TPatternTileBasic &)> Stored;
        float Expected;
    };
    const TCase cases[] = {
        {pttRechteck, &TDlgFuellung::FITReFugenBreite, "1,5", "1,5",
         [](auto &t) { return static_cast<const TPatternTileRechteck &>(t).SizeF(); }, 15},
        {pttRechteck, &TDlgFuellung::FITReKachelBreite, "12,0", "5,0",
         [](auto &t) { return static_cast<const TPatternTileRechteck &>(t).SizeX(); }, 50},
        {pttRechteck, &TDlgFuellung::FITReKachelHoehe, "6,0", "100",
         [](auto &t) { return static_cast<const TPatternTileRechteck &>(t).SizeY(); }, 1000},
        {pttRechteck, &TDlgFuellung::FITReDrehung, "12,5", "-180", [](auto &t) { return t.Drehung(); }, -180},
        {pttRaute, &TDlgFuellung::FITRaFugenBreite, "0,8", "0",
         [](auto &t) { return static_cast<const TPatternTileRaute &>(t).FugenBreite(); }, 0},
        {pttRaute, &TDlgFuellung::FITRaRautenBreite, "7,0", "7,5",
         [](auto &t) { return static_cast<const TPatternTileRaute &>(t).RautenBreite(); }, 75},
        {pttSechseck, &TDlgFuellung::FITSeGroesse, "9,0", "22,2",
         [](auto &t) { return static_cast<const TPatternTileSechseck &>(t).Groesse(); }, 222},
        {pttSechseck, &TDlgFuellung::FITSeFugenBreite, "1,2", "1,5",
         [](auto &t) { return static_cast<const TPatternTileSechseck &>(t).FugenBreite(); }, 15},
        {pttAchteck, &TDlgFuellung::FITAcGroesse, "16,0", "40",
         [](auto &t) { return static_cast<const TPatternTileAchteck &>(t).Groesse(); }, 400},
        {pttAchteck, &TDlgFuellung::FITAcDrehung, "90,0", "33,3", [](auto &t) { return t.Drehung(); }, 33.3f},
        {pttEllenbogen, &TDlgFuellung::FITElLaenge, "14,0", "8,5",
         [](auto &t) { return static_cast<const TPatternTileEllenbogen &>(t).Laenge(); }, 85},
        {pttEllenbogen, &TDlgFuellung::FITElFugenBreite, "1,0", "2,5",
         [](auto &t) { return static_cast<const TPatternTileEllenbogen &>(t).FugenBreite(); }, 25},
        {pttParkett, &TDlgFuellung::FITPaLaenge, "18,0", "10",
         [](auto &t) { return static_cast<const TPatternTileParkett &>(t).Laenge(); }, 100},
        {pttParkett, &TDlgFuellung::FITPaFugenbreite, "0,9", "1,5",
         [](auto &t) { return static_cast<const TPatternTileParkett &>(t).FugenBreite(); }, 15},
    };
    for (const TCase &c : cases) {
        const auto fill = TilesFill(c.Kind);
        EXPECT_TRUE(RunFillDialog(*fill, [&c](TDlgFuellung *d) {
            TFloatInput *input = d->*c.Input;
            EXPECT_EQ(input->Text(), QString::fromUtf8(c.Shown)) << c.Typed;
            TypeInto(input, QString::fromUtf8(c.Typed));
            PressOK(d);
        }));
        ASSERT_NE(StoredTile(*fill), nullptr);
        EXPECT_FLOAT_EQ(c.Stored(*StoredTile(*fill)), c.Expected) << c.Shown << " -> " << c.Typed;
    }
}

TEST_F(FuellungDlgTilesTest, RotationPresetsActAsIfTyped)
{
    struct TCase
    {
        TPatternTileType Kind;
        TImgSpeedBtn *TDlgFuellung::*Button;
        TFloatInput *TDlgFuellung::*Input;
    };
    const TCase cases[] = {
        {pttRechteck, &TDlgFuellung::BtnTReDrehungM45, &TDlgFuellung::FITReDrehung},
        {pttRaute, &TDlgFuellung::BtnTRaDrehungM45, &TDlgFuellung::FITRaDrehung},
        {pttSechseck, &TDlgFuellung::BtnTSeDrehungm45, &TDlgFuellung::FITSeDrehung},
        {pttAchteck, &TDlgFuellung::BtnTAcDrehungM45, &TDlgFuellung::FITAcDrehung},
        {pttEllenbogen, &TDlgFuellung::BtnTElDrehungM45, &TDlgFuellung::FITElDrehung},
        {pttParkett, &TDlgFuellung::BtnTPaDrehungM45, &TDlgFuellung::FITPaDrehung},
    };
    TFillInfo fill(Red, true, frtReadFirst);
    RunFillDialog(fill, [&cases](TDlgFuellung *d) {
        for (const TCase &c : cases) {
            (d->*c.Button)->Click();
            EXPECT_EQ((d->*c.Input)->Text(), QStringLiteral("-45,0")) << c.Kind;
            EXPECT_FLOAT_EQ(d->WorkingTile(c.Kind)->Drehung(), -45.0f) << c.Kind;
        }
        EXPECT_EQ(d->BtnTSeDrerhungM90->Caption(), QStringLiteral("-90°"));
        d->BtnTSeDrerhungM90->Click();
        EXPECT_FLOAT_EQ(d->TileSechseck()->Drehung(), -90.0f);
        d->BtnCancel->click();
    });
}

// The presets are speed buttons: a click, once or twice, sets the angle and leaves the focus in the
// rotation input; nothing stays down.
TEST_F(FuellungDlgTilesTest, RotationPresetsAreSpeedButtonsThatKeepTheFocus)
{
    TFillInfo fill(Red, true, frtReadFirst);
    RunFillDialog(fill, [](TDlgFuellung *d) {
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptTiles]);
        const struct
        {
            TPatternTileType Kind;
            TFloatInput *Input;
            std::array<QWidget *, 5> Presets;
        } sheets[] = {
            {pttRechteck,
             d->FITReDrehung,
             {d->BtnTReDrehungM90, d->BtnTReDrehungM45, d->BtnTReDrehung0, d->BtnTReDrehungP45,
              d->BtnTReDrehungP90}},
            {pttRaute,
             d->FITRaDrehung,
             {d->BtnTRaDrehungM90, d->BtnTRaDrehungM45, d->BtnTRaDrehung0, d->BtnTRaDrehungP45,
              d->BtnTRaDrehungP90}},
            {pttSechseck,
             d->FITSeDrehung,
             {d->BtnTSeDrerhungM90, d->BtnTSeDrehungm45, d->BtnTSeDrehung0, d->BtnTSeDrehungP45,
              d->BtnTSeDrehungP90}},
            {pttAchteck,
             d->FITAcDrehung,
             {d->BtnTAcDrehungM90, d->BtnTAcDrehungM45, d->BtnTAcDrehung0, d->BtnTAcDrehungP45,
              d->BtnTAcDrehungP90}},
            {pttEllenbogen,
             d->FITElDrehung,
             {d->BtnTElDrehungM90, d->BtnTElDrehungM45, d->BtnTElDrehung0, d->BtnTElDrehungP45,
              d->BtnTElDrehungP90}},
            {pttParkett,
             d->FITPaDrehung,
             {d->BtnTPaDrehungM90, d->BtnTPaDrehungM45, d->BtnTPaDrehung0, d->BtnTPaDrehungP45,
              d->BtnTPaDrehungP90}},
        };
        const char *const captions[] = {"-90°", "-45°", "0°", "45°", "90°"};
        const char *const shown[] = {"-90,0", "-45,0", "0,0", "45,0", "90,0"};
        const float angles[] = {-90, -45, 0, 45, 90};
        for (const auto &sheet : sheets) {
            d->PCKacheln->setCurrentWidget(d->FTilePages[size_t(sheet.Kind)]);
            for (size_t i = 0; i < sheet.Presets.size(); ++i) {
                QWidget *preset = sheet.Presets[i];
                const auto *speed = qobject_cast<TImgSpeedBtn *>(preset);
                EXPECT_NE(speed, nullptr) << int(sheet.Kind) << " " << captions[i];
                if (speed) {
                    EXPECT_EQ(speed->Caption(), QString::fromUtf8(captions[i]));
                    EXPECT_EQ(speed->GroupIndex(), 0);
                    EXPECT_EQ(speed->EnabledIndex(), -1) << "no picture";
                }
                EXPECT_EQ(preset->focusPolicy(), Qt::NoFocus) << int(sheet.Kind) << " " << captions[i];
                sheet.Input->Edit()->setFocus();
                for (int click = 0; click < 2; ++click) {
                    QTest::mouseClick(preset, Qt::LeftButton);
                    EXPECT_EQ(sheet.Input->Text(), QString::fromUtf8(shown[i])) << int(sheet.Kind);
                    EXPECT_FLOAT_EQ(d->WorkingTile(sheet.Kind)->Drehung(), angles[i]) << int(sheet.Kind);
                    EXPECT_EQ(d->focusWidget(), sheet.Input->Edit()) << int(sheet.Kind) << " " << captions[i];
                    if (speed)
                        EXPECT_FALSE(speed->Down());
                }
            }
        }
        d->BtnCancel->click();
    });
}

// A press from the mouse stores the button's choice.
TEST_F(FuellungDlgTilesTest, GroupedButtonsStoreTheirChoice)
{
    TFillInfo fill(Red, true, frtReadFirst);
    RunFillDialog(fill, [](TDlgFuellung *d) {
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptTiles]);
        const auto press = [d](TMyTabSheet *Sheet, TCustomSpeedBtn *Button) {
            d->PCKacheln->setCurrentWidget(Sheet);
            QTest::mouseClick(Button, Qt::LeftButton);
            EXPECT_TRUE(Button->Down());
        };
        press(d->TSTileRechteck, d->BtnTReVersatz75);
        EXPECT_EQ(d->TileRechteck()->Versatz(), ptrvDreiViertel);
        press(d->TSTileRechteck, d->BtnTReVersatz0);
        EXPECT_EQ(d->TileRechteck()->Versatz(), ptrvKein);
        EXPECT_FALSE(d->BtnTReVersatz75->Down());
        press(d->TSTileSechseck, d->BtnTSeAufSpitze);
        EXPECT_TRUE(d->TileSechseck()->AufSpitze());
        press(d->TSTileAchteck, d->BtnTAcQuadrat);
        EXPECT_TRUE(d->TileAchteck()->Gedreht());
        press(d->TSTileEllenbogen, d->BtnTElGespiegelt);
        EXPECT_TRUE(d->TileEllenbogen()->Gespiegelt());
        press(d->TSTileParkett, d->BtnTPaHHVV);
        EXPECT_EQ(d->TileParkett()->Anordnung(), tpaHHVV);
        // The arrangement and the offsets are separate groups.
        press(d->TSTileParkett, d->BtnTPaVersatzLinks);
        EXPECT_TRUE(d->BtnTPaHHVV->Down());
        EXPECT_EQ(d->TileParkett()->Versatz(), tpvLinks);
        d->CBTReFortlaufend->click();
        EXPECT_FALSE(d->TileRechteck()->Fortlaufend());
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgTilesTest, ElbowTiltFollowsTheKindOfTheStandingFill)
{
    TPatternTileEllenbogen elbow;
    const auto fill = TilesFill(elbow);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(d->CBTElKippenV->isEnabled());
        d->EBTElFuellungV->Click();
        TFrmPatternFill *window = FrmPatternFill();
        ASSERT_EQ(window->Control(), d->EBTElFuellungV);
        window->Frame()->RBSchraffur->click();
        EXPECT_EQ(d->TileEllenbogen()->FuellungV()->FillType(), pftHatched);
        EXPECT_TRUE(d->CBTElKippenV->isEnabled());
        d->CBTElKippenV->click();
        EXPECT_TRUE(d->TileEllenbogen()->FuellungV()->Tilt());
        window->Frame()->RBFarbe->click();
        EXPECT_FALSE(d->CBTElKippenV->isEnabled());
        EXPECT_TRUE(d->CBTElKippenV->isChecked());
        EXPECT_TRUE(d->TileEllenbogen()->FuellungV()->Tilt());
        window->FormDeactivate();
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<const TPatternTileEllenbogen *>(StoredTile(*fill));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FuellungV()->FillType(), pftBlending);
    EXPECT_TRUE(stored->FuellungV()->Tilt());
}

TEST_F(FuellungDlgTilesTest, ParquetFillWindowReadsByRowsOrColumnsAfterTheOffset)
{
    struct TCase
    {
        TCustomSpeedBtn *TDlgFuellung::*Button;
        const char *Caption;
    };
    const TCase cases[] = {
        {&TDlgFuellung::BtnTPaVersatzOben, "Spaltenweise"},
        {&TDlgFuellung::BtnTPaVersatzOhne, "Reihenweise"},
        {&TDlgFuellung::BtnTPaVersatzUnten, "Spaltenweise"},
        {&TDlgFuellung::BtnTPaVersatzLinks, "Reihenweise"},
        {&TDlgFuellung::BtnTPaVersatzOben, "Spaltenweise"},
        {&TDlgFuellung::BtnTPaVersatzRechts, "Reihenweise"},
    };
    const auto fill = TilesFill(pttParkett);
    RunFillDialog(*fill, [&cases](TDlgFuellung *d) {
        TFrmPatternFill *window = FrmPatternFill();
        for (const TCase &c : cases) {
            QTest::mouseClick(d->*c.Button, Qt::LeftButton);
            for (TExpandBox *box : {d->EBTPaFuellungH1, d->EBTPaFuellungV2}) {
                box->Click();
                ASSERT_EQ(window->Control(), box);
                EXPECT_EQ(window->CheckBox1()->text(), QString::fromUtf8(c.Caption));
                EXPECT_TRUE(window->CheckBox1()->isVisibleTo(window));
                EXPECT_FALSE(window->CheckBox2()->isVisibleTo(window));
                window->FormDeactivate();
            }
        }
        // The tick is the fill's LineByLine, both ways, for fills of every kind.
        d->EBTPaFuellungV1->Click();
        ASSERT_NE(d->TileParkett()->FuellungV1()->FillType(), pftMultiColor);
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        EXPECT_TRUE(window->CheckBox1()->isEnabled());
        window->CheckBox1()->click();
        EXPECT_FALSE(d->TileParkett()->FuellungV1()->LineByLine());
        window->FormDeactivate();
        d->EBTPaFuellungH1->Click();
        EXPECT_TRUE(window->CheckBox1()->isEnabled());
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        window->CheckBox1()->click();
        EXPECT_FALSE(d->TileParkett()->FuellungH1()->LineByLine());
        window->FormDeactivate();
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgTilesTest, OnlyTheDiamondFillWindowLacksRandomColours)
{
    TFillInfo fill(Red, true, frtReadFirst);
    RunFillDialog(fill, [](TDlgFuellung *d) {
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptTiles]);
        TFrmPatternFill *window = FrmPatternFill();
        const struct
        {
            TMyTabSheet *Sheet;
            TExpandBox *Box;
            bool Random;
        } cases[] = {
            {d->TSTileRaute, d->EBTRaRautenFuellung, false},
            {d->TSTileRechteck, d->EBTReKachelFuellung, true},
            {d->TSTileSechseck, d->EBTSeFuellung, true},
            {d->TSTileAchteck, d->EBTAcFuellungQ, true},
            {d->TSTileEllenbogen, d->EBTElFuellungH, true},
            {d->TSTileParkett, d->EBTPaFuellungH2, true},
        };
        for (const auto &c : cases) {
            d->PCKacheln->setCurrentWidget(c.Sheet);
            c.Box->Click();
            ASSERT_EQ(window->Control(), c.Box);
            EXPECT_TRUE(window->Frame()->RBMehrfarbig->isVisibleTo(window));
            EXPECT_EQ(window->Frame()->RBZufaellig->isVisibleTo(window), c.Random);
            window->FormDeactivate();
        }
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgTilesTest, JointColourOnlyOnOKAndReachesThePreview)
{
    TPatternTileRechteck bricks;
    bricks.SetSizeF(40);
    bricks.SetKachelFuellung(std::make_unique<TPatternFill>(0xFFFFFFFF));
    const auto fill = TilesFill(bricks);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(128, 128, 128), 8), 2000);
        PickJointColor(d->CBTReFugenFarbe, 0x0000FF, false);
        EXPECT_EQ(d->CBTReFugenFarbe->GPColor(), 0xFF808080u);
        EXPECT_EQ(d->TileRechteck()->FugenFarbe(), 0xFF808080u);
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());

    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        PickJointColor(d->CBTReFugenFarbe, 0x0000FF, true);
        EXPECT_EQ(d->TileRechteck()->FugenFarbe(), Red);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 2000);
        EXPECT_LT(PreviewPixelsNear(d, qRgb(128, 128, 128), 8), 100);
        PressOK(d);
    }));
    EXPECT_EQ(StoredTile(*fill)->FugenFarbe(), Red);
}

TEST_F(FuellungDlgTilesTest, PreviewDrawsTheActiveTilingWithThePatternFill)
{
    TPatternTileSechseck hexagons;
    hexagons.SetFuellung(std::make_unique<TPatternFill>(Green));
    hexagons.SetFugenBreite(20);
    hexagons.SetFugenFarbe(Red);
    const auto fill = TilesFill(hexagons);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 255, 0)), 20000);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 2000);
        // The pattern fill paints every tile; the joints stay.
        d->FraPFFuellung->RBFarbe->click();
        d->FraPFFuellung->CBFarbe->SetColor1(0xFF0000);
        d->FraPFFuellung->CBFarbe->SetColor2(0xFF0000);
        d->FraPFFuellung->CBFarbe->OnChange();
        EXPECT_EQ(d->FillPFType(), ftBlending);
        EXPECT_LT(PreviewPixelsNear(d, qRgb(0, 255, 0)), 100);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 0, 255)), 20000);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 2000);
        // Another sheet, another tiling: no hexagon joints of red.
        d->PCKacheln->setCurrentWidget(d->TSTileRaute);
        EXPECT_LT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgTilesTest, CancelAfterEditsChangesNothing)
{
    const auto fill = TilesFill(pttEllenbogen);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FITElLaenge, QStringLiteral("50"));
        d->CBTElKippenV->click();
        d->BtnTElDrehung0->Click();
        PickJointColor(d->CBTElFugenFarbe, 0x00FF00, true);
        d->PCKacheln->setCurrentWidget(d->TSTileAchteck);
        TypeInto(d->FITAcFugenBreite, QStringLiteral("3"));
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// Writes the dialog on each tile sheet to /tmp/zv-fill-kacheln-<n>.png, to look at them: run with
// --gtest_also_run_disabled_tests, best under a real X server.
TEST_F(FuellungDlgTilesTest, DISABLED_WriteScreenshots)
{
    for (int kind = 0; kind < TileTypeCount; ++kind) {
        const auto fill = TilesFill(static_cast<TPatternTileType>(kind));
        RunFillDialog(*fill, [kind](TDlgFuellung *d) {
            QTest::qWait(300);
            d->grab().save(QStringLiteral("/tmp/zv-fill-kacheln-%1.png").arg(kind));
            d->BtnCancel->click();
        });
    }
}

} // namespace

ZV_EDITOR_TEST_MAIN()
