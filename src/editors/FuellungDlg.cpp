#include "FuellungDlg.h"

#include "ZentralImages.h"
#include "Basics.h"
#include "ColorDlg.h"
#include "DzvCtrl.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExpandBox.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "Frame_Fuellung.h"
#include "Frame_FuellungStoffStreifen.h"
#include "Frame_FuellungStreifen.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternTexture.h"
#include "PatternTiles.h"
#include "StructureGrid.h"
#include "StrukturMuster.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// One layout unit is drawn as this many pixels in the preview.
constexpr float PreviewScale = 0.4f;

struct TPatternPageInfo
{
    const char *Caption;
    int32_t HelpContext;
};

// By TPatternType.
constexpr TPatternPageInfo PatternPages[PatternTypeCount] = {
    {"Ohne Muster", 1000},  {"Blumen", 1003},        {"Polygone/Sterne", 1013}, {"Kreise", 1012},
    {"Strahlen", 1014},     {"Streifen", 1015},      {"Fäden", 1004},           {"Kacheln", 1010},
    {"Vichy-Muster", 1017}, {"Tartan-Muster", 1016}, {"Konfetti", 207},         {"Quadrate", 209},
    {"Shapes", 211},        {"Rauten", 214},         {"Weihnachtssterne", 216}, {"Bitmaps", 202},
};

constexpr int32_t HelpCtxForm = 1000;
constexpr int32_t HelpCtxBGFuellung = 1001;
constexpr int32_t HelpCtxMusterFuellung = 1019;
constexpr int32_t HelpCtxStruktur = 1018;

// Set on the main thread only.
QPointer<TDlgFuellung> &DialogInstance()
{
    static QPointer<TDlgFuellung> instance;
    return instance;
}

} // namespace

int32_t PatternPageHelpContext(TPatternType Kind)
{
    return Kind < PatternTypeCount ? PatternPages[Kind].HelpContext : HelpCtxForm;
}

bool PatternShowsElementFill(TPatternType Kind)
{
    switch (Kind) {
    case ptFlower:
    case ptStar:
    case ptCircles:
    case ptRays:
    case ptTiles:
    case ptShapes:
    case ptXmasStar:
        return true;
    default:
        return false;
    }
}

TDlgFuellung::TDlgFuellung(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgFuellung"));
    setWindowTitle(QStringLiteral("Füllung bearbeiten:"));
    setFixedSize(958, 576);

    PCFuellung = new TMyPageControl(this);
    PCFuellung->setGeometry(8, 8, 418, 200);
    PCFuellung->setElideMode(Qt::ElideNone);
    TSBGFuellung = new TMyTabSheet;
    TSMusterFuellung = new TMyTabSheet;
    PCFuellung->AddPage(TSBGFuellung, QStringLiteral("Hintergrundfüllung"));
    PCFuellung->AddPage(TSMusterFuellung, QStringLiteral("Musterfüllung"));
    FraBGFuellung = new TFraFuellung(TSBGFuellung);
    FraBGFuellung->move(4, 4);
    FraPFFuellung = new TFraFuellung(TSMusterFuellung);
    FraPFFuellung->move(4, 4);
    SetHelpContext(TSBGFuellung, HelpCtxBGFuellung);
    SetHelpContext(TSMusterFuellung, HelpCtxMusterFuellung);

    BuildStructurePanel();

    PCMuster = new TMyPageControl(this);
    PCMuster->setGeometry(434, 8, 516, 292);
    PCMuster->setUsesScrollButtons(true);
    PCMuster->setElideMode(Qt::ElideNone);
    PCMuster->SetImages(ZentralImageList(TImageListKind::ILFuellungen));
    PCMuster->Tabs()->OnGetImageIndex = [](int TabIndex) { return PatternPageImageBase + TabIndex; };
    for (int kind = 0; kind < PatternTypeCount; ++kind) {
        auto *page = new TMyTabSheet;
        page->setProperty("Tag", kind);
        SetHelpContext(page, PatternPages[kind].HelpContext);
        PCMuster->AddPage(page, QString::fromUtf8(PatternPages[kind].Caption));
        FPatternPages[static_cast<size_t>(kind)] = page;
    }
    TSOhneMuster = FPatternPages[ptNone];
    TSTexturen = FPatternPages[ptTexturen];
    BuildTexturePage();
    BuildFlowerPage();
    BuildStarPage();
    BuildCirclesPage();
    BuildRautenPage();
    BuildShapesPage();
    BuildXmasStarPage();
    BuildKonfettiPage();
    BuildQuadratePage();
    BuildRaysPage();
    BuildStripesPage();
    BuildThreadsPage();
    BuildVichyPage();
    BuildTartanPage();
    BuildTilesPage();

    Preview = new TDlgPaintBox(this);
    Preview->setGeometry(8, 304, 942, 242);
    Preview->OnPaint = [this](QPainter &Canvas) { PreviewPaint(Canvas); };

    BtnOK = new QPushButton(QStringLiteral("Übernehmen"), this);
    BtnOK->setGeometry(640, 548, 100, 26);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Verwerfen"), this);
    BtnCancel->setGeometry(746, 548, 100, 26);
    BtnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    BtnHelp->setGeometry(852, 548, 98, 26);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (CommitActiveInput(this))
            accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        CancelActiveInput(this);
        reject();
    });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { BtnHelpClick(); });

    FormCreate();
}

TDlgFuellung::~TDlgFuellung() = default;

void TDlgFuellung::FormCreate()
{
    FraBGFuellung->OnChange = [this](QObject *) { FraBGFuellungChange(); };
    FraPFFuellung->OnChange = [this](QObject *) { FraPFFuellungChange(); };
    connect(PCMuster, &QTabWidget::currentChanged, this, [this] {
        if (!FUpdating)
            PCMusterChange();
    });
    SetHelpContext(this, HelpCtxForm);
}

void TDlgFuellung::BuildStructurePanel()
{
    CPStruktur = new TZovCheckPanel(this);
    CPStruktur->SetCaption(QStringLiteral("Mit Struktur überlagern:"));
    CPStruktur->setGeometry(8, 212, 418, 88);
    SetHelpContext(CPStruktur, HelpCtxStruktur);
    SGStruktur = new TStructureGrid(CPStruktur);
    SGStruktur->setGeometry(10, 24, 360, 58);
    // The stock "new" picture; its sign only while the picture lists are not loaded.
    const QIcon add = StockIcon(14);
    BtnStrukturAdd = new QPushButton(add, add.isNull() ? QStringLiteral("+") : QString(), CPStruktur);
    BtnStrukturAdd->setIconSize(QSize(22, 22));
    BtnStrukturAdd->setGeometry(378, 24, 30, 30);
    BtnStrukturAdd->setToolTip(QStringLiteral("Eine neue Struktur(-datei) hinzufügen."));
    TxtKeineStrukturen =
        new TInfoLabel(CPStruktur);
    TxtKeineStrukturen->setText(QStringLiteral("Es wurden keine Strukturen gefunden bzw. geladen!"));
    TxtKeineStrukturen->setGeometry(10, 24, 360, 58);
    TxtKeineStrukturen->setAlignment(Qt::AlignCenter);
    TxtKeineStrukturen->setWordWrap(true);
    TxtKeineStrukturen->setStyleSheet(QStringLiteral("color: red;"));
    TxtKeineStrukturen->hide();

    CPStruktur->OnChecked = [this] { CPStrukturChecked(); };
    SGStruktur->OnSelectCell = [this](int Col) { SGStrukturSelectCell(Col); };
    connect(BtnStrukturAdd, &QPushButton::clicked, this, [this] { BtnStrukturAddClick(); });

    OPDStruktur = new QFileDialog(this);
    OPDStruktur->setOption(QFileDialog::DontUseNativeDialog);
    OPDStruktur->setOption(QFileDialog::ReadOnly);
    OPDStruktur->setFileMode(QFileDialog::ExistingFile);
    OPDStruktur->setAcceptMode(QFileDialog::AcceptOpen);
    OPDStruktur->setNameFilters(
        {QStringLiteral("Alle (*.gif *.png *.tif *.jpg *.jpeg *.bmp)"),
         QStringLiteral("Graphics Interchange Format (*.gif)"),
         QStringLiteral("Portable Network Graphics (*.png)"), QStringLiteral("Tag Image File Format (*.tif)"),
         QStringLiteral("JPEG-Grafikdatei (*.jpg)"), QStringLiteral("JPEG-Grafikdatei (*.jpeg)"),
         QStringLiteral("Bitmaps (*.bmp)")});
}

TDlgFuellung *DlgFuellung()
{
    return DialogInstance();
}

void DoneDlgFuellung()
{
    delete DialogInstance().data();
    DialogInstance() = nullptr;
}

bool TDlgFuellung::Execute(TFillInfo &FillInfo, TLayoutBereich *Bereich)
{
    QPointer<TDlgFuellung> &instance = DialogInstance();
    if (!instance) {
        instance = new TDlgFuellung;
        qAddPostRoutine([] { DoneDlgFuellung(); });
    }
    if (instance->FRunning)
        return false;
    return instance->Run(FillInfo, Bereich);
}

bool TDlgFuellung::Run(TFillInfo &FillInfo, TLayoutBereich *Bereich)
{
    FRunning = true;
    // The working objects go, whatever happens; the element-fill window lets go of them first.
    struct TCleanup
    {
        TDlgFuellung *Dialog;
        ~TCleanup()
        {
            Dialog->FreeWorkingObjects();
            Dialog->FRunning = false;
        }
    } cleanup{this};

    FillStructureGrid();
    SetFillBGInfos(FillInfo);
    SetFillPFInfos(FillInfo);
    FraBGFuellung->FBereich = Bereich;

    FPatternType = FillInfo.Pattern()->PatternType();
    for (int kind = ptNone + 1; kind < PatternTypeCount; ++kind)
        FPatterns[static_cast<size_t>(kind)] =
            CreatePatternOfKind(static_cast<TPatternType>(kind), *FillInfo.Pattern());
    MakeWorkingTiles(FillInfo);

    {
        const TFlagScope updating(FUpdating);
        FDrawStructure = FillInfo.DrawStructure();
        CPStruktur->SetChecked(FDrawStructure);
        SelectStructure(FillInfo.Structure());
        PCMuster->setCurrentWidget(FPatternPages[FPatternType < PatternTypeCount ? FPatternType : ptNone]);
        ShowFlower();
        ShowStar();
        ShowCircles();
        ShowKonfetti();
        ShowQuadrate();
        ShowShapes();
        ShowRauten();
        ShowXmasStar();
        ShowTexture();
        ShowRays();
        ShowStripes();
        ShowThreads();
        ShowVichy();
        ShowTartan();
        PCKacheln->setCurrentWidget(FTilePages[FTileType]);
        ShowTileRechteck();
        ShowTileRaute();
        ShowTileSechseck();
        ShowTileAchteck();
        ShowTileEllenbogen();
        ShowTileParkett();
    }
    PCMusterChange();
    PCKachelnChange();

    if (QWidget *main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (exec() != QDialog::Accepted)
        return false;
    GetFillBGInfos(FillInfo);
    GetFillPFInfos(FillInfo);
    if (FPatternType == ptTiles && WorkingTile(FTileType)) {
        TPatternTiles tiles(*WorkingTile(FTileType));
        // The pattern's own flag as it came in; the tiles page does not edit it.
        if (TPatternBasic *incoming = WorkingPattern(ptTiles))
            tiles.AssignValues(*incoming);
        FillInfo.SetPattern(&tiles);
    } else if (FPatternType == ptNone || !WorkingPattern(FPatternType))
        FillInfo.SetPattern(nullptr);
    else
        FillInfo.SetPattern(WorkingPattern(FPatternType));
    FillInfo.SetDrawStructure(FDrawStructure);
    FillInfo.SetStructure(FStructure);
    return true;
}

void TDlgFuellung::FreeWorkingObjects()
{
    if (TFrmPatternFill *window = FrmPatternFillIfAny())
        window->Unbind();
    for (TFraFuellungStreifen *frame : FStripeFrames)
        ReleaseStripeFrame(frame);
    FStripeFrames.clear();
    for (auto *frames : {&FVichyFramesH, &FVichyFramesV}) {
        for (TFraFuellungStoffStreifen *frame : *frames)
            frame->Release();
        frames->clear();
    }
    ReleaseTartanPages();
    FraBGFuellung->SetFillInfos(ftNone, nullptr, nullptr, nullptr, nullptr, true);
    FraPFFuellung->SetFillInfos(ftNone, nullptr, nullptr, nullptr, nullptr, true);
    FFillBGImage.reset();
    FFillBGBlending.reset();
    FFillBGTexture.reset();
    FFillBGHatch.reset();
    FFillPFImage.reset();
    FFillPFBlending.reset();
    FFillPFTexture.reset();
    FFillPFHatch.reset();
    for (TPatternPtr &pattern : FPatterns)
        pattern.reset();
    FTileRechteck.reset();
    FTileRaute.reset();
    FTileSechseck.reset();
    FTileAchteck.reset();
    FTileEllenbogen.reset();
    FTileParkett.reset();
}

void TDlgFuellung::SetFillBGInfos(const TFillInfo &FillInfo)
{
    const TFillBasic &source = *FillInfo.FillBG();
    FFillBGType = source.FillType();
    FFillBGImage = std::make_unique<TFillImage>(source);
    FFillBGBlending = std::make_unique<TFillBlending>(source);
    FFillBGTexture = std::make_unique<TFillTexture>(source);
    FFillBGHatch = std::make_unique<TFillHatch>(source);
    FraBGFuellung->SetFillInfos(FFillBGType, FFillBGImage.get(), FFillBGBlending.get(), FFillBGTexture.get(),
                                FFillBGHatch.get(), true);
}

void TDlgFuellung::SetFillPFInfos(const TFillInfo &FillInfo)
{
    const TFillBasic &source = *FillInfo.FillPF();
    FFillPFType = source.FillType();
    FFillPFImage = std::make_unique<TFillImage>(source);
    FFillPFBlending = std::make_unique<TFillBlending>(source);
    FFillPFTexture = std::make_unique<TFillTexture>(source);
    FFillPFHatch = std::make_unique<TFillHatch>(source);
    FraPFFuellung->SetFillInfos(FFillPFType, FFillPFImage.get(), FFillPFBlending.get(), FFillPFTexture.get(),
                                FFillPFHatch.get(), true);
}

void TDlgFuellung::GetFillBGInfos(TFillInfo &FillInfo) const
{
    switch (FFillBGType) {
    case ftImage:
        FillInfo.ChangeBGTo(*FFillBGImage);
        break;
    case ftBlending:
        FillInfo.ChangeBGTo(*FFillBGBlending);
        break;
    case ftTexture:
        FillInfo.ChangeBGTo(*FFillBGTexture);
        break;
    case ftHatched:
        FillInfo.ChangeBGTo(*FFillBGHatch);
        break;
    case ftNone:
        FillInfo.SetFillBG(nullptr);
        break;
    }
}

void TDlgFuellung::GetFillPFInfos(TFillInfo &FillInfo) const
{
    switch (FFillPFType) {
    case ftImage:
        FillInfo.ChangePFTo(*FFillPFImage);
        break;
    case ftBlending:
        FillInfo.ChangePFTo(*FFillPFBlending);
        break;
    case ftTexture:
        FillInfo.ChangePFTo(*FFillPFTexture);
        break;
    case ftHatched:
        FillInfo.ChangePFTo(*FFillPFHatch);
        break;
    case ftNone:
        FillInfo.SetFillPF(nullptr);
        break;
    }
}

TPatternBasic *TDlgFuellung::WorkingPattern(TPatternType Kind) const
{
    return Kind > ptNone && Kind < PatternTypeCount ? FPatterns[Kind].get() : nullptr;
}

TPatternTexture *TDlgFuellung::PatternTexture() const
{
    return dynamic_cast<TPatternTexture *>(WorkingPattern(ptTexturen));
}

TFillBasic *TDlgFuellung::WorkingFillBG(TFillType Kind) const
{
    switch (Kind) {
    case ftImage:
        return FFillBGImage.get();
    case ftBlending:
        return FFillBGBlending.get();
    case ftTexture:
        return FFillBGTexture.get();
    case ftHatched:
        return FFillBGHatch.get();
    case ftNone:
        break;
    }
    return nullptr;
}

TFillBasic *TDlgFuellung::WorkingFillPF(TFillType Kind) const
{
    switch (Kind) {
    case ftImage:
        return FFillPFImage.get();
    case ftBlending:
        return FFillPFBlending.get();
    case ftTexture:
        return FFillPFTexture.get();
    case ftHatched:
        return FFillPFHatch.get();
    case ftNone:
        break;
    }
    return nullptr;
}

void TDlgFuellung::FraBGFuellungChange()
{
    FFillBGType = FraBGFuellung->FillType();
    InvalidatePreview();
}

void TDlgFuellung::FraPFFuellungChange()
{
    FFillPFType = FraPFFuellung->FillType();
    InvalidatePreview();
}

void TDlgFuellung::InvalidatePreview()
{
    Preview->update();
}

void TDlgFuellung::PCMusterChange()
{
    if (QWidget *page = PCMuster->currentWidget())
        FPatternType =
            static_cast<TPatternType>(std::clamp(page->property("Tag").toInt(), 0, PatternTypeCount - 1));
    const bool show = PatternShowsElementFill(FPatternType);
    const bool wasActive = PCFuellung->currentWidget() == TSMusterFuellung;
    PCFuellung->setTabVisible(PCFuellung->indexOf(TSMusterFuellung), show);
    if (!show && wasActive)
        PCFuellung->setCurrentWidget(TSBGFuellung);
    if (FPatternType == ptTiles)
        SetHelpContext(this, HelpContextOf(PCKacheln->currentWidget()));
    else
        SetHelpContext(this, PatternPageHelpContext(FPatternType));
    InvalidatePreview();
}

void TDlgFuellung::BtnHelpClick()
{
    AppHelpContext(HelpContextOf(this));
}

void TDlgFuellung::PreviewPaint(QPainter &Canvas)
{
    if (FPainting || !FRunning)
        return;
    const TFlagScope painting(FPainting);
    try {
        QPaintDevice *device = Canvas.device();
        TMyGraphics graphics(device, false, true, &Canvas);
        graphics.SetFaktor(PreviewScale);
        graphics.SetPageScale(PreviewScale);
        const TGPRectF rect{0, 0, static_cast<REAL>(RoundHalfEven(Preview->width() / double(PreviewScale))),
                            static_cast<REAL>(RoundHalfEven(Preview->height() / double(PreviewScale)))};
        graphics.FillRectangle(GPCheckerBrush(), rect);
        if (TFillBasic *background = WorkingFillBG(FFillBGType))
            background->Fill(&graphics, rect, false);
        if (FPatternType == ptTexturen) {
            DrawTexture(&graphics, rect);
        } else if (FPatternType == ptTiles) {
            DrawTiles(&graphics, rect);
        } else if (TPatternBasic *pattern = WorkingPattern(FPatternType)) {
            TFillBasic *elements =
                PatternShowsElementFill(FPatternType) ? WorkingFillPF(FFillPFType) : nullptr;
            if (elements)
                pattern->Draw(&graphics, rect, elements);
            else
                pattern->Draw(&graphics, rect);
        }
        if (FDrawStructure && FStructure && FStructure != NoStructure())
            FStructure->Fill(&graphics, rect, false);
    } catch (...) {
        // A preview that cannot be drawn stays as far as it got.
    }
}

void TDlgFuellung::BindLineStyleBox(TLineStyleBox *Box, std::function<TLineStyle *()> Style)
{
    Box->OnBtnClick = ColorButtonClick;
    Box->OnChanged = [this, Box, Style = std::move(Style)](QObject *) {
        if (!FRunning || !Style)
            return;
        if (TLineStyle *style = Style()) {
            Box->GetInfos(*style);
            InvalidatePreview();
        }
    };
}

void TDlgFuellung::ShowLineStyle(TLineStyleBox *Box, const TLineStyle &Style)
{
    Box->SetInfos(Style);
}

void TDlgFuellung::BindElementFillBox(TExpandBox *Box, TElementFillBox Options)
{
    auto options = std::make_shared<TElementFillBox>(std::move(Options));
    Box->OnDraw = [this, options](QWidget *, QPainter &Canvas, const QRect &Rect) {
        if (!FRunning || !options->Fill)
            return;
        if (TPatternFill *fill = options->Fill())
            fill->DrawInfoBox(Canvas, Rect);
    };
    Box->OnOpen = [this, Box, options](QWidget *) {
        TFrmPatternFill *window = FrmPatternFill();
        if (window->isVisible() || !FRunning || !options->Fill)
            return;
        TPatternFill *fill = options->Fill();
        if (!fill)
            return;
        const QPointer<TExpandBox> box(Box);
        window->ShowAt(
            Box, fill,
            [this, box, options](QObject *) {
                if (TFrmPatternFill *current = FrmPatternFillIfAny(); current && options->TakeExtras)
                    options->TakeExtras(*current);
                InvalidatePreview();
                if (box)
                    box->update();
            },
            options->MultiColor, options->RandomColors, options->ExtColorText);
        if (options->ShowExtras) {
            window->SetChanging(true);
            try {
                options->ShowExtras(*window);
            } catch (...) {
                // The window shows the fill without its extras.
            }
            window->SetChanging(false);
        }
    };
}
