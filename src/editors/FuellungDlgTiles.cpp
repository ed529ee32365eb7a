// The "Kacheln" page of the fill dialog: one sheet per tiling, each editing its own working
// tile, so switching sheets loses nothing; only the tiling of the active sheet is stored.

#include "ZentralImages.h"
#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "ExpandBox.h"
#include "ExtDlgControls.h"
#include "FuellungDlgPageTools.h"
#include "Fuellungen.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternFillFrm.h"
#include "PatternTiles.h"
#include "SpeedButtons.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

struct TTileSheetInfo
{
    const char *Caption;
    int32_t HelpContext;
};

// By TPatternTileType.
constexpr TTileSheetInfo TileSheets[TileTypeCount] = {
    {"Rechtecke", 1010},         {"Rauten", 1009},         {"Sechsecke", 1011}, {"Achtecke", 1006},
    {"Ellenbogenverband", 1007}, {"Parkettverband", 1008},
};

constexpr int32_t HelpCtxKacheln = 1007;

// Two columns of rows; the rotation runs across the sheet below them.
constexpr int LeftLabelX = 6;
constexpr int LeftInputX = 104;
constexpr int RightLabelX = 262;
constexpr int RightInputX = 366;
constexpr int RightInputW = 130;
constexpr int RotationRow = 6;

constexpr int Row(int Index)
{
    return 6 + Index * 28;
}

// The grouped choices of a sheet; the parquet's offsets form a second group.
constexpr int TileChoiceGroup = 1;
constexpr int TileOffsetGroup = 2;

TCustomSpeedBtn *ChoiceButton(QWidget *Sheet, int X, int Y, int W, const QString &Caption,
                              const QString &Hint, int Group = TileChoiceGroup)
{
    auto *button = new TCustomSpeedBtn(Sheet);
    button->setGeometry(X, Y, W, 24);
    button->SetCaption(Caption);
    button->setToolTip(Hint);
    button->SetGroupIndex(Group);
    return button;
}

// Shows a stored choice: the button of Value is pressed; presses from code are not clicks.
template <typename T>
void PressChoice(std::initializer_list<std::pair<TCustomSpeedBtn *, T>> Buttons, T Value)
{
    for (const auto &[button, value] : Buttons)
        if (value == Value)
            button->SetDown(true);
}

} // namespace

TPatternTileBasic *TDlgFuellung::WorkingTile(TPatternTileType Kind) const
{
    switch (Kind) {
    case pttRechteck:
        return FTileRechteck.get();
    case pttRaute:
        return FTileRaute.get();
    case pttSechseck:
        return FTileSechseck.get();
    case pttAchteck:
        return FTileAchteck.get();
    case pttEllenbogen:
        return FTileEllenbogen.get();
    case pttParkett:
        return FTileParkett.get();
    }
    return nullptr;
}

void TDlgFuellung::MakeWorkingTiles(const TFillInfo &FillInfo)
{
    const auto *tiles = dynamic_cast<const TPatternTiles *>(FillInfo.Pattern());
    if (tiles && tiles->Tile()) {
        const TPatternTileBasic &source = *tiles->Tile();
        FTileType = source.TileType();
        FTileRechteck = std::make_unique<TPatternTileRechteck>(source);
        FTileRaute = std::make_unique<TPatternTileRaute>(source);
        FTileSechseck = std::make_unique<TPatternTileSechseck>(source);
        FTileAchteck = std::make_unique<TPatternTileAchteck>(source);
        FTileEllenbogen = std::make_unique<TPatternTileEllenbogen>(source);
        FTileParkett = std::make_unique<TPatternTileParkett>(source);
    } else {
        FTileType = pttRechteck;
        FTileRechteck = std::make_unique<TPatternTileRechteck>();
        FTileRaute = std::make_unique<TPatternTileRaute>();
        FTileSechseck = std::make_unique<TPatternTileSechseck>();
        FTileAchteck = std::make_unique<TPatternTileAchteck>();
        FTileEllenbogen = std::make_unique<TPatternTileEllenbogen>();
        FTileParkett = std::make_unique<TPatternTileParkett>();
    }
}

void TDlgFuellung::BuildTilesPage()
{
    QWidget *page = FPatternPages[ptTiles];
    PCKacheln = new TMyPageControl(page);
    PCKacheln->setGeometry(2, 2, 508, 258);
    PCKacheln->setUsesScrollButtons(true);
    PCKacheln->setElideMode(Qt::ElideNone);
    SetHelpContext(PCKacheln, HelpCtxKacheln);
    PCKacheln->SetImages(ZentralImageList(TImageListKind::ILFuellungen));
    PCKacheln->Tabs()->OnGetImageIndex = [](int TabIndex) {
        static constexpr int TileImages[] = {7, 13, 14, 10, 11, 12};
        return TabIndex >= 0 && TabIndex < int(std::size(TileImages)) ? TileImages[TabIndex] : -1;
    };
    for (int kind = 0; kind < TileTypeCount; ++kind) {
        auto *sheet = new TMyTabSheet;
        sheet->setProperty("Tag", kind);
        SetHelpContext(sheet, TileSheets[kind].HelpContext);
        PCKacheln->AddPage(sheet, QString::fromUtf8(TileSheets[kind].Caption));
        FTilePages[static_cast<size_t>(kind)] = sheet;
    }
    TSTileRechteck = FTilePages[pttRechteck];
    TSTileRaute = FTilePages[pttRaute];
    TSTileSechseck = FTilePages[pttSechseck];
    TSTileAchteck = FTilePages[pttAchteck];
    TSTileEllenbogen = FTilePages[pttEllenbogen];
    TSTileParkett = FTilePages[pttParkett];

    BuildTileRechteck();
    BuildTileRaute();
    BuildTileSechseck();
    BuildTileAchteck();
    BuildTileEllenbogen();
    BuildTileParkett();

    connect(PCKacheln, &QTabWidget::currentChanged, this, [this] {
        if (!FUpdating)
            PCKachelnChange();
    });
}

TFloatInput *TDlgFuellung::BuildTileLength(QWidget *Sheet, int X, int Y, double Min, TPatternTileType Kind,
                                           std::function<void(float)> Store)
{
    TFloatInput *input = PageFloatAt(Sheet, X, Y, 64, Min, 100);
    input->OnChangeValue = [this, input, Kind, Store = std::move(Store)] {
        if (!WorkingTile(Kind))
            return;
        Store(static_cast<float>(input->Value() * 10.0));
        UpdateTile(Kind);
    };
    return input;
}

TFloatInput *TDlgFuellung::BuildTileRotation(QWidget *Sheet, int Y, TPatternTileType Kind,
                                             std::initializer_list<TRotationPreset> Presets)
{
    PageLabelAt(QStringLiteral("Drehung:"), Sheet, LeftLabelX, Y, 90);
    TFloatInput *input = PageFloatAt(Sheet, LeftInputX, Y, 64, -180, 180);
    input->OnChangeValue = [this, input, Kind] {
        if (TPatternTileBasic *tile = WorkingTile(Kind)) {
            tile->SetDrehung(static_cast<float>(input->Value()));
            UpdateTile(Kind);
        }
    };
    static const char *const Captions[] = {"-90°", "-45°", "0°", "45°", "90°"};
    int x = LeftInputX + 72;
    size_t index = 0;
    for (const TRotationPreset &preset : Presets) {
        // A speed button: it latches nothing and leaves the focus where it was.
        auto *button = new TImgSpeedBtn(Sheet);
        button->SetCaption(QString::fromUtf8(Captions[index++ % 5]));
        button->setGeometry(x, Y, 44, 24);
        x += 46;
        const double angle = preset.Angle;
        // As if typed: the value goes through the input's own handler.
        button->OnClick = [input, angle] {
            input->SetValue(angle);
            input->OnChangeValue();
        };
        preset.Button = button;
    }
    return input;
}

TZovColorBox *TDlgFuellung::BuildJointColorBox(QWidget *Sheet, int X, int Y, TPatternTileType Kind)
{
    auto *box = new TZovColorBox(Sheet);
    box->SetNewStyle(false);
    box->setGeometry(X, Y, RightInputW, 24);
    box->OnBtnClick = ColorButtonClick;
    box->OnChanged = [this, box, Kind] {
        if (TPatternTileBasic *tile = WorkingTile(Kind)) {
            tile->SetFugenFarbe(GpColorFromAlphaTColor(box->InnerAlpha(), box->InnerColor()));
            UpdateTile(Kind);
        }
    };
    return box;
}

void TDlgFuellung::BindTileFillBox(TExpandBox *Box, TPatternTileType Kind,
                                   std::function<TPatternFill *()> Fill, bool RandomColors, QCheckBox *Tilt,
                                   std::function<QString()> Caption)
{
    TElementFillBox options;
    options.Fill = [this, Kind, Fill]() -> TPatternFill * { return WorkingTile(Kind) ? Fill() : nullptr; };
    options.MultiColor = true;
    options.RandomColors = RandomColors;
    options.ShowExtras = [Fill, Caption = std::move(Caption)](TFrmPatternFill &Window) {
        Window.CheckBox1()->setText(Caption ? Caption() : QStringLiteral("Reihenweise"));
        Window.CheckBox1()->setChecked(Fill()->LineByLine());
        // Offered for every kind of fill: the setting stays with the fill when its kind changes
        // to a colour list later. Another page may have left the box disabled.
        Window.CheckBox1()->setEnabled(true);
        Window.CheckBox1()->show();
        Window.CheckBox2()->hide();
    };
    options.TakeExtras = [this, Kind, Fill, Tilt](TFrmPatternFill &Window) {
        if (!WorkingTile(Kind))
            return;
        TPatternFill *fill = Fill();
        fill->SetLineByLine(Window.CheckBox1()->isChecked());
        if (Tilt)
            Tilt->setEnabled(fill->CanTilt());
        UpdateTile(Kind);
    };
    BindElementFillBox(Box, std::move(options));
}

void TDlgFuellung::BuildTileRechteck()
{
    QWidget *sheet = TSTileRechteck;
    PageLabelAt(QStringLiteral("Kachelbreite:"), sheet, LeftLabelX, Row(0), 92);
    FITReKachelBreite = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttRechteck,
                                        [this](float V) { FTileRechteck->SetSizeX(V); });
    PageLabelAt(QStringLiteral("Kachelhöhe:"), sheet, LeftLabelX, Row(1), 92);
    FITReKachelHoehe = BuildTileLength(sheet, LeftInputX, Row(1), 5, pttRechteck,
                                       [this](float V) { FTileRechteck->SetSizeY(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(2), 92);
    FITReFugenBreite = BuildTileLength(sheet, LeftInputX, Row(2), 0, pttRechteck,
                                       [this](float V) { FTileRechteck->SetSizeF(V); });
    PageLabelAt(QStringLiteral("Versatz:"), sheet, LeftLabelX, Row(3), 92);
    const struct
    {
        TCustomSpeedBtn *&Button;
        TPatternTileRechteckVersatz Value;
        const char *Caption;
        const char *Hint;
    } offsets[] = {
        {BtnTReVersatz0, ptrvKein, "0", "Ohne Versatz"},
        {BtnTReVersatz25, ptrvViertel, "¼", "Jede Reihe um eine viertel Kachel versetzt"},
        {BtnTReVersatz50, ptrvHalbe, "½", "Jede Reihe um eine halbe Kachel versetzt"},
        {BtnTReVersatz75, ptrvDreiViertel, "¾", "Jede Reihe um drei viertel Kacheln versetzt"},
    };
    int x = LeftInputX;
    for (const auto &offset : offsets) {
        offset.Button = ChoiceButton(sheet, x, Row(3), 30, QString::fromUtf8(offset.Caption),
                                     QString::fromUtf8(offset.Hint));
        x += 32;
        const TPatternTileRechteckVersatz value = offset.Value;
        offset.Button->OnBtnDown = [this, value](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileRechteck)
                return;
            FTileRechteck->SetVersatz(value);
            UpdateTile(pttRechteck);
        };
    }

    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, RightLabelX, Row(0), 100);
    CBTReFugenFarbe = BuildJointColorBox(sheet, RightInputX, Row(0), pttRechteck);
    PageLabelAt(QStringLiteral("Kachelfüllung:"), sheet, RightLabelX, Row(1), 100);
    EBTReKachelFuellung = new TExpandBox(sheet);
    EBTReKachelFuellung->setGeometry(RightInputX, Row(1), RightInputW, 24);
    BindTileFillBox(
        EBTReKachelFuellung, pttRechteck, [this] { return FTileRechteck->KachelFuellung(); }, true, nullptr);
    CBTReFortlaufend = new QCheckBox(QStringLiteral("Fortlaufend über mehrere Reihen"), sheet);
    CBTReFortlaufend->setGeometry(RightLabelX, Row(2), 234, 24);
    connect(CBTReFortlaufend, &QCheckBox::clicked, this, [this](bool Checked) {
        if (FTileRechteck) {
            FTileRechteck->SetFortlaufend(Checked);
            UpdateTile(pttRechteck);
        }
    });

    FITReDrehung = BuildTileRotation(sheet, Row(RotationRow), pttRechteck,
                                     {{BtnTReDrehungM90, -90},
                                      {BtnTReDrehungM45, -45},
                                      {BtnTReDrehung0, 0},
                                      {BtnTReDrehungP45, 45},
                                      {BtnTReDrehungP90, 90}});
}

void TDlgFuellung::BuildTileRaute()
{
    QWidget *sheet = TSTileRaute;
    PageLabelAt(QStringLiteral("Rautenbreite:"), sheet, LeftLabelX, Row(0), 92);
    FITRaRautenBreite = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttRaute,
                                        [this](float V) { FTileRaute->SetRautenBreite(V); });
    PageLabelAt(QStringLiteral("Rautenhöhe:"), sheet, LeftLabelX, Row(1), 92);
    FITRaRautenHoehe = BuildTileLength(sheet, LeftInputX, Row(1), 5, pttRaute,
                                       [this](float V) { FTileRaute->SetRautenHoehe(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(2), 92);
    FITRaFugenBreite = BuildTileLength(sheet, LeftInputX, Row(2), 0, pttRaute,
                                       [this](float V) { FTileRaute->SetFugenBreite(V); });

    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, RightLabelX, Row(0), 100);
    CBTRaFugenFarbe = BuildJointColorBox(sheet, RightInputX, Row(0), pttRaute);
    PageLabelAt(QStringLiteral("Rautenfüllung:"), sheet, RightLabelX, Row(1), 100);
    EBTRaRautenFuellung = new TExpandBox(sheet);
    EBTRaRautenFuellung->setGeometry(RightInputX, Row(1), RightInputW, 24);
    // The diamonds come from a cached texture, which random colours cannot vary.
    BindTileFillBox(
        EBTRaRautenFuellung, pttRaute, [this] { return FTileRaute->RautenFuellung(); }, false, nullptr);

    FITRaDrehung = BuildTileRotation(sheet, Row(RotationRow), pttRaute,
                                     {{BtnTRaDrehungM90, -90},
                                      {BtnTRaDrehungM45, -45},
                                      {BtnTRaDrehung0, 0},
                                      {BtnTRaDrehungP45, 45},
                                      {BtnTRaDrehungP90, 90}});
}

void TDlgFuellung::BuildTileSechseck()
{
    QWidget *sheet = TSTileSechseck;
    PageLabelAt(QStringLiteral("Sechseckgröße:"), sheet, LeftLabelX, Row(0), 92);
    FITSeGroesse = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttSechseck,
                                   [this](float V) { FTileSechseck->SetGroesse(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(1), 92);
    FITSeFugenBreite = BuildTileLength(sheet, LeftInputX, Row(1), 0, pttSechseck,
                                       [this](float V) { FTileSechseck->SetFugenBreite(V); });
    PageLabelAt(QStringLiteral("Grundform:"), sheet, LeftLabelX, Row(2), 92);
    BtnTSeAufSeite = ChoiceButton(sheet, LeftInputX, Row(2), 60, QStringLiteral("Seite"),
                                  QStringLiteral("Die Sechsecke stehen auf einer Seite"));
    BtnTSeAufSpitze = ChoiceButton(sheet, LeftInputX + 62, Row(2), 60, QStringLiteral("Spitze"),
                                   QStringLiteral("Die Sechsecke stehen auf einer Spitze"));
    for (auto [button, value] : {std::pair{BtnTSeAufSeite, false}, std::pair{BtnTSeAufSpitze, true}}) {
        const bool aufSpitze = value;
        button->OnBtnDown = [this, aufSpitze](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileSechseck)
                return;
            FTileSechseck->SetAufSpitze(aufSpitze);
            UpdateTile(pttSechseck);
        };
    }

    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, RightLabelX, Row(0), 100);
    CBTSeFugenFarbe = BuildJointColorBox(sheet, RightInputX, Row(0), pttSechseck);
    PageLabelAt(QStringLiteral("Sechseckfüllung:"), sheet, RightLabelX, Row(1), 100);
    EBTSeFuellung = new TExpandBox(sheet);
    EBTSeFuellung->setGeometry(RightInputX, Row(1), RightInputW, 24);
    BindTileFillBox(
        EBTSeFuellung, pttSechseck, [this] { return FTileSechseck->Fuellung(); }, true, nullptr);

    FITSeDrehung = BuildTileRotation(sheet, Row(RotationRow), pttSechseck,
                                     {{BtnTSeDrerhungM90, -90},
                                      {BtnTSeDrehungm45, -45},
                                      {BtnTSeDrehung0, 0},
                                      {BtnTSeDrehungP45, 45},
                                      {BtnTSeDrehungP90, 90}});
}

void TDlgFuellung::BuildTileAchteck()
{
    QWidget *sheet = TSTileAchteck;
    PageLabelAt(QStringLiteral("Achteckgröße:"), sheet, LeftLabelX, Row(0), 92);
    FITAcGroesse = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttAchteck,
                                   [this](float V) { FTileAchteck->SetGroesse(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(1), 92);
    FITAcFugenBreite = BuildTileLength(sheet, LeftInputX, Row(1), 0, pttAchteck,
                                       [this](float V) { FTileAchteck->SetFugenBreite(V); });
    PageLabelAt(QStringLiteral("Anordnung:"), sheet, LeftLabelX, Row(2), 92);
    BtnTAcRaute = ChoiceButton(sheet, LeftInputX, Row(2), 60, QStringLiteral("Raute"),
                               QStringLiteral("Die kleinen Quadrate stehen auf einer Spitze"));
    BtnTAcQuadrat = ChoiceButton(sheet, LeftInputX + 62, Row(2), 60, QStringLiteral("Quadrat"),
                                 QStringLiteral("Die kleinen Quadrate stehen auf einer Seite"));
    for (auto [button, value] : {std::pair{BtnTAcRaute, false}, std::pair{BtnTAcQuadrat, true}}) {
        const bool gedreht = value;
        button->OnBtnDown = [this, gedreht](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileAchteck)
                return;
            FTileAchteck->SetGedreht(gedreht);
            UpdateTile(pttAchteck);
        };
    }

    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, RightLabelX, Row(0), 100);
    CBTAcFugenFarbe = BuildJointColorBox(sheet, RightInputX, Row(0), pttAchteck);
    PageLabelAt(QStringLiteral("Achteckfüllung:"), sheet, RightLabelX, Row(1), 100);
    EBTAcFuellungA = new TExpandBox(sheet);
    EBTAcFuellungA->setGeometry(RightInputX, Row(1), RightInputW, 24);
    BindTileFillBox(
        EBTAcFuellungA, pttAchteck, [this] { return FTileAchteck->FuellungA(); }, true, nullptr);
    PageLabelAt(QStringLiteral("Quadratfüllung:"), sheet, RightLabelX, Row(2), 100);
    EBTAcFuellungQ = new TExpandBox(sheet);
    EBTAcFuellungQ->setGeometry(RightInputX, Row(2), RightInputW, 24);
    BindTileFillBox(
        EBTAcFuellungQ, pttAchteck, [this] { return FTileAchteck->FuellungQ(); }, true, nullptr);

    FITAcDrehung = BuildTileRotation(sheet, Row(RotationRow), pttAchteck,
                                     {{BtnTAcDrehungM90, -90},
                                      {BtnTAcDrehungM45, -45},
                                      {BtnTAcDrehung0, 0},
                                      {BtnTAcDrehungP45, 45},
                                      {BtnTAcDrehungP90, 90}});
}

void TDlgFuellung::BuildTileEllenbogen()
{
    QWidget *sheet = TSTileEllenbogen;
    PageLabelAt(QStringLiteral("Steinlänge:"), sheet, LeftLabelX, Row(0), 92);
    FITElLaenge = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttEllenbogen,
                                  [this](float V) { FTileEllenbogen->SetLaenge(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(1), 92);
    FITElFugenBreite = BuildTileLength(sheet, LeftInputX, Row(1), 0, pttEllenbogen,
                                       [this](float V) { FTileEllenbogen->SetFugenBreite(V); });
    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, LeftLabelX, Row(2), 92);
    CBTElFugenFarbe = BuildJointColorBox(sheet, LeftInputX, Row(2), pttEllenbogen);
    PageLabelAt(QStringLiteral("Anordnung:"), sheet, LeftLabelX, Row(3), 92);
    BtnTElNormal = ChoiceButton(sheet, LeftInputX, Row(3), 64, QStringLiteral("Normal"),
                                QStringLiteral("Die Steine steigen nach rechts an"));
    BtnTElGespiegelt = ChoiceButton(sheet, LeftInputX + 66, Row(3), 74, QStringLiteral("Gespiegelt"),
                                    QStringLiteral("Die Steine steigen nach links an"));
    for (auto [button, value] : {std::pair{BtnTElNormal, false}, std::pair{BtnTElGespiegelt, true}}) {
        const bool gespiegelt = value;
        button->OnBtnDown = [this, gespiegelt](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileEllenbogen)
                return;
            FTileEllenbogen->SetGespiegelt(gespiegelt);
            UpdateTile(pttEllenbogen);
        };
    }

    PageLabelAt(QStringLiteral("Füllung Stein H:"), sheet, RightLabelX, Row(0), 100);
    EBTElFuellungH = new TExpandBox(sheet);
    EBTElFuellungH->setGeometry(RightInputX, Row(0), RightInputW, 24);
    PageLabelAt(QStringLiteral("Füllung Stein V:"), sheet, RightLabelX, Row(1), 100);
    EBTElFuellungV = new TExpandBox(sheet);
    EBTElFuellungV->setGeometry(RightInputX, Row(1), RightInputW, 24);
    CBTElKippenV = new QCheckBox(QStringLiteral("um 90° drehen"), sheet);
    CBTElKippenV->setGeometry(RightInputX, Row(2), RightInputW, 24);
    BindTileFillBox(
        EBTElFuellungH, pttEllenbogen, [this] { return FTileEllenbogen->FuellungH(); }, true, nullptr);
    BindTileFillBox(
        EBTElFuellungV, pttEllenbogen, [this] { return FTileEllenbogen->FuellungV(); }, true, CBTElKippenV);
    connect(CBTElKippenV, &QCheckBox::clicked, this, [this](bool Checked) {
        if (FTileEllenbogen) {
            FTileEllenbogen->FuellungV()->SetTilt(Checked);
            UpdateTile(pttEllenbogen);
        }
    });

    FITElDrehung = BuildTileRotation(sheet, Row(RotationRow), pttEllenbogen,
                                     {{BtnTElDrehungM90, -90},
                                      {BtnTElDrehungM45, -45},
                                      {BtnTElDrehung0, 0},
                                      {BtnTElDrehungP45, 45},
                                      {BtnTElDrehungP90, 90}});
}

void TDlgFuellung::BuildTileParkett()
{
    QWidget *sheet = TSTileParkett;
    PageLabelAt(QStringLiteral("Steinlänge:"), sheet, LeftLabelX, Row(0), 92);
    FITPaLaenge = BuildTileLength(sheet, LeftInputX, Row(0), 5, pttParkett,
                                  [this](float V) { FTileParkett->SetLaenge(V); });
    PageLabelAt(QStringLiteral("Fugenbreite:"), sheet, LeftLabelX, Row(1), 92);
    FITPaFugenbreite = BuildTileLength(sheet, LeftInputX, Row(1), 0, pttParkett,
                                       [this](float V) { FTileParkett->SetFugenBreite(V); });
    PageLabelAt(QStringLiteral("Fugenfarbe:"), sheet, LeftLabelX, Row(2), 92);
    CBTPaFugenFarbe = BuildJointColorBox(sheet, LeftInputX, Row(2), pttParkett);
    PageLabelAt(QStringLiteral("Anordnung:"), sheet, LeftLabelX, Row(3), 92);
    BtnTPaHHVV = ChoiceButton(sheet, LeftInputX, Row(3), 54, QStringLiteral("HHVV"),
                              QStringLiteral("Erst liegende, dann stehende Steine"));
    BtnTPaVVHH = ChoiceButton(sheet, LeftInputX + 56, Row(3), 54, QStringLiteral("VVHH"),
                              QStringLiteral("Erst stehende, dann liegende Steine"));
    for (auto [button, value] : {std::pair{BtnTPaHHVV, tpaHHVV}, std::pair{BtnTPaVVHH, tpaVVHH}}) {
        const TTileParkettAnordnung anordnung = value;
        button->OnBtnDown = [this, anordnung](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileParkett)
                return;
            FTileParkett->SetAnordnung(anordnung);
            UpdateTile(pttParkett);
        };
    }
    PageLabelAt(QStringLiteral("Versatz:"), sheet, LeftLabelX, Row(4), 92);
    const struct
    {
        TCustomSpeedBtn *&Button;
        TTileParkettVersatz Value;
        const char *Caption;
        const char *Hint;
    } offsets[] = {
        {BtnTPaVersatzOhne, tpvOhne, "–", "Ohne Versatz"},
        {BtnTPaVersatzLinks, tpvLinks, "←", "Jede Reihe nach links versetzt"},
        {BtnTPaVersatzRechts, tpvRechts, "→", "Jede Reihe nach rechts versetzt"},
        {BtnTPaVersatzOben, tpvOben, "↑", "Jede Spalte nach oben versetzt"},
        {BtnTPaVersatzUnten, tpvUnten, "↓", "Jede Spalte nach unten versetzt"},
    };
    int x = LeftInputX;
    for (const auto &offset : offsets) {
        offset.Button = ChoiceButton(sheet, x, Row(4), 28, QString::fromUtf8(offset.Caption),
                                     QString::fromUtf8(offset.Hint), TileOffsetGroup);
        x += 30;
        const TTileParkettVersatz value = offset.Value;
        offset.Button->OnBtnDown = [this, value](TCustomSpeedBtn *, bool Clicked) {
            if (!Clicked || !FTileParkett)
                return;
            FTileParkett->SetVersatz(value);
            UpdateTile(pttParkett);
        };
    }

    // The fill windows of the parquet read by rows while the cells run in rows, else by columns.
    const auto lineCaption = [this] {
        return FTileParkett && !FTileParkett->Horizontal() ? QStringLiteral("Spaltenweise")
                                                           : QStringLiteral("Reihenweise");
    };
    const struct
    {
        TCustomSpeedBtn *&Marker;
        TExpandBox *&Box;
        QCheckBox **Tilt;
        int Index;
        int Row;
        const char *Caption;
    } fills[] = {
        {ImgSpeedBtn1, EBTPaFuellungH1, nullptr, 0, 0, "H1"},
        {ImgSpeedBtn2, EBTPaFuellungH2, nullptr, 1, 1, "H2"},
        {ImgSpeedBtn3, EBTPaFuellungV1, &CBTPaKippenV1, 2, 2, "V1"},
        {ImgSpeedBtn4, EBTPaFuellungV2, &CBTPaKippenV2, 3, 4, "V2"},
    };
    for (const auto &row : fills) {
        row.Marker = new TCustomSpeedBtn(sheet);
        row.Marker->setGeometry(RightLabelX - 10, Row(row.Row), 24, 24);
        row.Marker->SetCaption(QString::fromUtf8(row.Caption));
        row.Marker->SetFlat(true);
        row.Marker->setEnabled(false);
        PageLabelAt(QStringLiteral("Füllung Stein"), sheet, RightLabelX + 18, Row(row.Row), 86);
        row.Box = new TExpandBox(sheet);
        row.Box->setGeometry(RightInputX, Row(row.Row), RightInputW, 24);
        QCheckBox *tilt = nullptr;
        if (row.Tilt) {
            tilt = new QCheckBox(QStringLiteral("um 90° drehen"), sheet);
            tilt->setGeometry(RightInputX, Row(row.Row + 1), RightInputW, 24);
            *row.Tilt = tilt;
            const int index = row.Index;
            connect(tilt, &QCheckBox::clicked, this, [this, index](bool Checked) {
                if (FTileParkett) {
                    (index == 2 ? FTileParkett->FuellungV1() : FTileParkett->FuellungV2())->SetTilt(Checked);
                    UpdateTile(pttParkett);
                }
            });
        }
        const int index = row.Index;
        BindTileFillBox(
            row.Box, pttParkett,
            [this, index]() -> TPatternFill * {
                switch (index) {
                case 0:
                    return FTileParkett->FuellungH1();
                case 1:
                    return FTileParkett->FuellungH2();
                case 2:
                    return FTileParkett->FuellungV1();
                default:
                    return FTileParkett->FuellungV2();
                }
            },
            true, tilt, lineCaption);
    }

    FITPaDrehung = BuildTileRotation(sheet, Row(RotationRow), pttParkett,
                                     {{BtnTPaDrehungM90, -90},
                                      {BtnTPaDrehungM45, -45},
                                      {BtnTPaDrehung0, 0},
                                      {BtnTPaDrehungP45, 45},
                                      {BtnTPaDrehungP90, 90}});
}

void TDlgFuellung::ShowTileRechteck()
{
    TPatternTileRechteck *tile = FTileRechteck.get();
    if (!tile)
        return;
    FITReKachelBreite->SetValue(tile->SizeX() / 10.0);
    FITReKachelHoehe->SetValue(tile->SizeY() / 10.0);
    FITReFugenBreite->SetValue(tile->SizeF() / 10.0);
    PressChoice<TPatternTileRechteckVersatz>({{BtnTReVersatz0, ptrvKein},
                                              {BtnTReVersatz25, ptrvViertel},
                                              {BtnTReVersatz50, ptrvHalbe},
                                              {BtnTReVersatz75, ptrvDreiViertel}},
                                             tile->Versatz());
    CBTReFugenFarbe->SetGPColor(tile->FugenFarbe());
    CBTReFortlaufend->setChecked(tile->Fortlaufend());
    FITReDrehung->SetValue(tile->Drehung());
    EBTReKachelFuellung->update();
}

void TDlgFuellung::ShowTileRaute()
{
    TPatternTileRaute *tile = FTileRaute.get();
    if (!tile)
        return;
    FITRaRautenBreite->SetValue(tile->RautenBreite() / 10.0);
    FITRaRautenHoehe->SetValue(tile->RautenHoehe() / 10.0);
    FITRaFugenBreite->SetValue(tile->FugenBreite() / 10.0);
    CBTRaFugenFarbe->SetGPColor(tile->FugenFarbe());
    FITRaDrehung->SetValue(tile->Drehung());
    EBTRaRautenFuellung->update();
}

void TDlgFuellung::ShowTileSechseck()
{
    TPatternTileSechseck *tile = FTileSechseck.get();
    if (!tile)
        return;
    FITSeGroesse->SetValue(tile->Groesse() / 10.0);
    FITSeFugenBreite->SetValue(tile->FugenBreite() / 10.0);
    CBTSeFugenFarbe->SetGPColor(tile->FugenFarbe());
    PressChoice<bool>({{BtnTSeAufSeite, false}, {BtnTSeAufSpitze, true}}, tile->AufSpitze());
    FITSeDrehung->SetValue(tile->Drehung());
    EBTSeFuellung->update();
}

void TDlgFuellung::ShowTileAchteck()
{
    TPatternTileAchteck *tile = FTileAchteck.get();
    if (!tile)
        return;
    FITAcGroesse->SetValue(tile->Groesse() / 10.0);
    FITAcFugenBreite->SetValue(tile->FugenBreite() / 10.0);
    CBTAcFugenFarbe->SetGPColor(tile->FugenFarbe());
    PressChoice<bool>({{BtnTAcRaute, false}, {BtnTAcQuadrat, true}}, tile->Gedreht());
    FITAcDrehung->SetValue(tile->Drehung());
    EBTAcFuellungA->update();
    EBTAcFuellungQ->update();
}

void TDlgFuellung::ShowTileEllenbogen()
{
    TPatternTileEllenbogen *tile = FTileEllenbogen.get();
    if (!tile)
        return;
    FITElLaenge->SetValue(tile->Laenge() / 10.0);
    FITElFugenBreite->SetValue(tile->FugenBreite() / 10.0);
    CBTElFugenFarbe->SetGPColor(tile->FugenFarbe());
    PressChoice<bool>({{BtnTElNormal, false}, {BtnTElGespiegelt, true}}, tile->Gespiegelt());
    CBTElKippenV->setChecked(tile->FuellungV()->Tilt());
    CBTElKippenV->setEnabled(tile->FuellungV()->CanTilt());
    FITElDrehung->SetValue(tile->Drehung());
    EBTElFuellungH->update();
    EBTElFuellungV->update();
}

void TDlgFuellung::ShowTileParkett()
{
    TPatternTileParkett *tile = FTileParkett.get();
    if (!tile)
        return;
    FITPaLaenge->SetValue(tile->Laenge() / 10.0);
    FITPaFugenbreite->SetValue(tile->FugenBreite() / 10.0);
    CBTPaFugenFarbe->SetGPColor(tile->FugenFarbe());
    PressChoice<TTileParkettAnordnung>({{BtnTPaHHVV, tpaHHVV}, {BtnTPaVVHH, tpaVVHH}}, tile->Anordnung());
    PressChoice<TTileParkettVersatz>({{BtnTPaVersatzOhne, tpvOhne},
                                      {BtnTPaVersatzRechts, tpvRechts},
                                      {BtnTPaVersatzLinks, tpvLinks},
                                      {BtnTPaVersatzUnten, tpvUnten},
                                      {BtnTPaVersatzOben, tpvOben}},
                                     tile->Versatz());
    CBTPaKippenV1->setChecked(tile->FuellungV1()->Tilt());
    CBTPaKippenV1->setEnabled(tile->FuellungV1()->CanTilt());
    CBTPaKippenV2->setChecked(tile->FuellungV2()->Tilt());
    CBTPaKippenV2->setEnabled(tile->FuellungV2()->CanTilt());
    FITPaDrehung->SetValue(tile->Drehung());
    for (TExpandBox *box : {EBTPaFuellungH1, EBTPaFuellungH2, EBTPaFuellungV1, EBTPaFuellungV2})
        box->update();
}

void TDlgFuellung::UpdateTile(TPatternTileType Kind)
{
    if (TPatternTileBasic *tile = WorkingTile(Kind)) {
        tile->CreateTexture();
        InvalidatePreview();
    }
}

void TDlgFuellung::PCKachelnChange()
{
    if (QWidget *sheet = PCKacheln->currentWidget())
        FTileType =
            static_cast<TPatternTileType>(std::clamp(sheet->property("Tag").toInt(), 0, TileTypeCount - 1));
    if (PCMuster->currentWidget() == FPatternPages[ptTiles])
        SetHelpContext(this, TileSheets[FTileType].HelpContext);
    InvalidatePreview();
}

void TDlgFuellung::DrawTiles(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TPatternTileBasic *tile = WorkingTile(FTileType);
    if (!tile)
        return;
    switch (FFillPFType) {
    case ftNone:
        tile->Draw(Graphics, OutRect);
        break;
    case ftImage:
    case ftBlending:
    case ftTexture:
    case ftHatched:
        tile->Draw(Graphics, OutRect, WorkingFillPF(FFillPFType));
        break;
    }
}
