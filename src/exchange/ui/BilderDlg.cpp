/*
 * Lets the user choose a picture's source, format, frame, colours, effect, transparent colour and
 * cut-out, and writes the choice back to a TBildBasis when the dialog is accepted. Run copies the
 * values into fields and controls with ShowValues, runs the dialog modally and then calls
 * WriteBack. UpdateOutBitmap derives FOutBitmap from FOrgBitmap and the fields, and the paint
 * boxes draw one of these two bitmaps. While FUpdate is false the sliders do not rebuild the
 * output, and while FSettingPage is true a page change loads nothing. One dialog object is reused
 * from call to call.
 */
#include "BilderDlg.h"

#include "BilderGalerie.h"
#include "BilderGalerieDlg.h"
#include "ColorStuff.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "EditorDialogs.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "MyUpDown.h"
#include "NumInput.h"
#include "NumUpDown.h"
#include "PictureFiles.h"
#include "RangeErrorMsg.h"
#include "ScreenCursors.h"
#include "Stream.h"
#include "TwainStuff.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Both ways to the help use this number: SetHelpContext attaches it to the dialog, and the Hilfe
// button passes it to AppHelpContext.
constexpr int32_t BilderDlgHelpContext = 136;

// The holder is a function-local static, set up at the first call. It is empty before the first
// Instance() and again after FreeDlgBilder.
std::unique_ptr<TDlgBilder> &DlgBilderInstance()
{
    static std::unique_ptr<TDlgBilder> instance;
    return instance;
}

// A copy of the picture in a bitmap of the graphics layer; nil for a null image.
std::unique_ptr<TGPBitmap> BilderDlgBitmapFromImage(const QImage &Image)
{
    if (Image.isNull())
        return nullptr;
    QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    // The wrapper is given the pixel buffer of argb, so argb has to outlive it. The function
    // therefore returns a second bitmap made from the wrapper, since argb is gone when the
    // function ends.
    TGPBitmap wrap(argb.width(), argb.height(), static_cast<INT>(argb.bytesPerLine()), PixelFormat32bppARGB,
                   argb.bits());
    auto copy = std::make_unique<TGPBitmap>(&wrap);
    // A failed copy shows in the status or in a width of 0. The caller then gets nullptr, and
    // TakeMemoryPicture leaves the present picture as it is.
    if (copy->GetLastStatus() != Ok || copy->GetWidth() == 0)
        return nullptr;
    return copy;
}

// Null is tested first, so the get() of an empty pointer may be passed. ShowValues and
// LoadSourceImage drop a bitmap that fails here, and the rest of the dialog then needs to test
// FOrgBitmap for null only.
bool BilderDlgUsable(TGPBitmap *Bitmap)
{
    return Bitmap && Bitmap->GetLastStatus() == Ok && Bitmap->GetWidth() > 0 && Bitmap->GetHeight() > 0;
}

// Slider positions of the stored values and back.
int32_t ShareToSlider(int32_t Value)
{
    // The division cuts off: 128 gives 50 and comes back as 128, but 100 gives 39 and comes back
    // as 99. A stored value that went through the slider could change without the user touching
    // it, which is why ShowValues puts the stored values back.
    return Value * 100 / 256;
}
int32_t SliderToShare(int32_t Pos)
{
    return Pos * 256 / 100;
}
// The slider is shifted by 100 because saturation has its default at 256 and not at 0: 256 gives
// position 0, 0 gives -100 and 512 gives 100.
int32_t SaturationToSlider(int32_t Value)
{
    return Value * 100 / 256 - 100;
}
// The way back from the slider: position 0 gives 256, and -50 gives 50 * 256 / 100 = 128.
int32_t SliderToSaturation(int32_t Pos)
{
    return (Pos + 100) * 256 / 100;
}

// The position of a text is the number of its TBildEffekt, because the combo box index is cast to
// that type. A new effect has to take the same place here and in the enum, and the clamp to
// beSolarize in BuildEffektPage has to follow.
const char *const BildEffektTexte[] = {"Kein Effekt",
                                       "Monochrome Alterung (Sepia)",
                                       "Farbige Alterung (Sepia)",
                                       "Relief",
                                       "Verwackelt",
                                       "Gausssche Unschärfe",
                                       "Graues Rauschen",
                                       "Farbiges Rauschen",
                                       "Mosaik",
                                       "Verschmiert",
                                       "Dreiecks-Kräuselung",
                                       "Sägezahn-Kräuselung",
                                       "Zufällige Kräuselung",
                                       "Farbverfälschung",
                                       "Solarisation"};

// The position is the button id in RGBildformat and is cast to TPicSize in WriteBack. The loop
// over 5 entries and the clamps to 0 to 4 have to change together with this list.
const char *const BildformatTexte[] = {"Originalgröße", "Höhe wie Ausgabebereich",
                                       "Breite wie Ausgabebereich", "Optimale Größe", "Komplett ausfüllend"};

// Each carriage return in the text starts a new entry of the list given to SetInfo, so a message
// of several parts can come in as one string.
void BilderDlgError(QWidget *Owner, const QString &Text)
{
    TExtDialog dialog(Owner);
    dialog.SetTitle(QStringLiteral("Fehler!"));
    dialog.SetDialogType(mtError);
    dialog.SetInfo(Text.split(u'\r'));
    dialog.Execute();
}
} // namespace

// ---- Paint box ----

TBilderPaintBox::TBilderPaintBox(QWidget *Parent) : QWidget(Parent)
{
    // The box does not promise to cover its whole area, so Qt sees to the background and a handler
    // may draw just the picture and leave the margin alone.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The box draws nothing itself. The handler set by the page builder decides whether the output or
// the original appears, and without a handler the box stays blank.
void TBilderPaintBox::paintEvent(QPaintEvent *)
{
    if (OnPaint)
        OnPaint(this);
}

// Press, move, release and leave all end in the one OnMouse. A handler has to look at the event
// type before it casts to QMouseEvent, because the leave event is not one.
void TBilderPaintBox::mousePressEvent(QMouseEvent *Event)
{
    if (OnMouse)
        OnMouse(Event);
}

void TBilderPaintBox::mouseMoveEvent(QMouseEvent *Event)
{
    if (OnMouse)
        OnMouse(Event);
}

void TBilderPaintBox::mouseReleaseEvent(QMouseEvent *Event)
{
    if (OnMouse)
        OnMouse(Event);
}

void TBilderPaintBox::leaveEvent(QEvent *Event)
{
    if (OnMouse)
        OnMouse(Event);
}

// ---- Form ----

TDlgBilder::TDlgBilder(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Informationen zum Bild:"));
    setMinimumSize(641, 580);
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto *main = new QVBoxLayout(this);
    // BuildSourceGroup keeps no member for its group box, which can be reached as the parent of
    // PCQuelle. It therefore has to run before the next line.
    BuildSourceGroup(this);
    main->addWidget(PCQuelle->parentWidget());
    auto *middle = new QHBoxLayout;
    auto *left = new QWidget(this);
    BuildLeftColumn(left);
    middle->addWidget(left);
    auto *right = new QWidget(this);
    BuildPicturePages(right);
    middle->addWidget(right, 1);
    main->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnUebernehmen->setDefault(true);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        // Comes before accept because WriteBack reads the values of the input fields once the
        // dialog has closed.
        CommitActiveInput(this);
        accept();
    });
    connect(BtnVerwerfen, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog's topic is also what F1 finds, wherever in the dialog it is pressed.
    SetHelpContext(this, BilderDlgHelpContext);
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(BilderDlgHelpContext); });
    buttons->addStretch(1);
    buttons->addWidget(BtnUebernehmen);
    buttons->addWidget(BtnVerwerfen);
    buttons->addWidget(BtnHilfe);
    buttons->addStretch(1);
    main->addLayout(buttons);

    FInitialDir = BilderPfad;
    // Selecting a page emits currentChanged. With FSettingPage set, SourcePageChanged and
    // PicturePageChanged return at once, so no picture is loaded or rebuilt while the dialog is
    // still being set up.
    FSettingPage = true;
    PCQuelle->setCurrentWidget(TSDatei);
    PCBild->setCurrentIndex(bpOriginal);
    FSettingPage = false;
    resize(820, 640);
}

TDlgBilder::~TDlgBilder()
{
    // The scanner callback set by ConnectScanner captures this dialog, so it must be removed
    // before the dialog is gone.
    ConnectScanner(false);
}

// Builds a slider that hands its position to Apply once a movement is finished. The bar has no
// parent yet; the layout that the caller adds it to gives it one.
TZoomTrackBar *TDlgBilder::MakeSlider(int32_t Min, int32_t Max, std::function<void(int32_t)> Apply)
{
    auto *bar = new TZoomTrackBar;
    bar->SetMin(Min);
    bar->SetMax(Max);
    bar->SetLabelsVisible(false);
    bar->SetTickStyle(tsNone);
    bar->setMinimumHeight(30);
    // Positions reported during a movement are dropped. Applying each one would rebuild the whole
    // output picture for every step of the thumb.
    bar->OnScroll = [Apply = std::move(Apply)](QObject *, TScrollCode Code, int32_t &Pos) {
        if (Code == scEndScroll)
            Apply(Pos);
    };
    // A movement with the mouse ends when the thumb is let go.
    connect(bar->TrackBar(), &QSlider::sliderReleased, bar, [bar] {
        int32_t pos = bar->Position();
        if (bar->OnScroll)
            bar->OnScroll(bar, scEndScroll, pos);
    });
    // Covers keys, wheel and clicks beside the thumb, which do not end with sliderReleased.
    // Dragging arrives here as SliderMove and is left to the handler above, so it is not applied
    // twice.
    connect(bar->TrackBar(), &QSlider::actionTriggered, bar, [bar](int Action) {
        if (Action == QAbstractSlider::SliderMove)
            return;
        // Qt emits actionTriggered before the slider takes over its new value, so the position is
        // read one turn of the event loop later. With bar as context the call is dropped if the
        // bar has been deleted by then.
        QTimer::singleShot(0, bar, [bar] {
            int32_t pos = bar->Position();
            if (bar->OnScroll && !bar->TrackBar()->isSliderDown())
                bar->OnScroll(bar, scEndScroll, pos);
        });
    });
    return bar;
}

// Builds the arrows for a whole zoom factor from 1 to Max. The label Shown belongs to the caller
// and has to live as long as the stepper, which writes into it at each change.
TMyUpDown *TDlgBilder::MakeZoomStepper(const QString &Name, int32_t Max, QLabel *Shown,
                                        std::function<void(int32_t)> Apply)
{
    auto *stepper = new TMyUpDown;
    stepper->setObjectName(Name);
    stepper->SetMin(1);
    stepper->SetMax(Max);
    stepper->SetPosition(1);
    stepper->setFixedSize(stepper->size());
    // Room for the widest value, so that the arrows stay where they are.
    Shown->setMinimumWidth(Shown->fontMetrics().horizontalAdvance(QStringLiteral("%1 x").arg(Max)));
    Shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set last, after the start position. Apply ends in SizePaintBoxes, which needs both scroll
    // boxes, and these do not exist yet while the steppers are being built.
    stepper->OnChange = [stepper, Shown, Apply = std::move(Apply)] {
        Shown->setText(QStringLiteral("%1 x").arg(stepper->Position()));
        Apply(stepper->Position());
    };
    return stepper;
}

void TDlgBilder::BuildSourceGroup(QWidget *Host)
{
    auto *group = new TZovGroupBox(QStringLiteral("Bildquelle: "), Host);
    auto *layout = new QVBoxLayout(group);
    PCQuelle = new TMyPageControl(group);
    layout->addWidget(PCQuelle);

    TSDatei = new TMyTabSheet;
    auto *fileRow = new QHBoxLayout(TSDatei);
    fileRow->addWidget(new QLabel(QStringLiteral("Bilddatei/-name:"), TSDatei));
    TxtBQDatei = new QLabel(TSDatei);
    TxtBQDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileRow->addWidget(TxtBQDatei, 1);
    BtnBQDatei = new QToolButton(TSDatei);
    BtnBQDatei->setText(QStringLiteral("Datei"));
    BtnBQDatei->setToolTip(QStringLiteral("Laden einer Bilddatei"));
    BtnBQZwAblage = new QToolButton(TSDatei);
    BtnBQZwAblage->setText(QStringLiteral("Einfügen"));
    BtnBQZwAblage->setToolTip(QStringLiteral("Bild aus Zwischenablage einfügen"));
    BtnBQScanner = new QToolButton(TSDatei);
    BtnBQScanner->setText(QStringLiteral("Scanner"));
    BtnBQScanner->setPopupMode(QToolButton::MenuButtonPopup);
    ScannerMenu = new QMenu(BtnBQScanner);
    BtnBQScanner->setMenu(ScannerMenu);
    fileRow->addWidget(BtnBQDatei);
    fileRow->addWidget(BtnBQZwAblage);
    fileRow->addWidget(BtnBQScanner);
    connect(BtnBQDatei, &QToolButton::clicked, this, [this] {
        // A pasted or scanned picture has only a caption such as "(über Zwischenablage)" in
        // FDatei, not a file name, so the file dialog then opens in the last folder. An empty
        // FPfad stands for BilderPfad.
        const QString start =
            FDatei.isEmpty() || FBmpInMemory ? FInitialDir : (FPfad.isEmpty() ? BilderPfad : FPfad) + FDatei;
        const QString name =
            QFileDialog::getOpenFileName(this, QStringLiteral("Bild-Datei auswählen:"), start,
                                         BilderDlgFileFilters().join(QStringLiteral(";;")));
        // Cancelling gives an empty name, which changes nothing.
        if (!name.isEmpty() && QFileInfo(name).isFile())
            SelectFile(name);
    });
    connect(BtnBQZwAblage, &QToolButton::clicked, this, [this] { PasteClick(); });
    connect(BtnBQScanner, &QToolButton::clicked, this, [this] { ScannerClick(); });
    PCQuelle->AddPage(TSDatei, QStringLiteral("Datei"));

    TSXRM = new TMyTabSheet;
    auto *xrmRow = new QHBoxLayout(TSXRM);
    xrmRow->addWidget(new QLabel(QStringLiteral("Bilddatei/-name:"), TSXRM));
    TxtBQXRM = new QLabel(TSXRM);
    xrmRow->addWidget(TxtBQXRM, 1);
    BtnXRMDatei = new QPushButton(QStringLiteral("Galerie ..."), TSXRM);
    xrmRow->addWidget(BtnXRMDatei);
    connect(BtnXRMDatei, &QPushButton::clicked, this, [this] { GalleryClick(); });
    PCQuelle->AddPage(TSXRM, QStringLiteral("Zovan's Bilder-Galerie"));

    // Kept so that such pictures keep their source; its controls do nothing.
    TSSerDru = new TMyTabSheet;
    auto *serRow = new QHBoxLayout(TSSerDru);
    const auto addNumber = [this, serRow](const QString &Caption, const QString &Name) {
        serRow->addWidget(new QLabel(Caption, TSSerDru));
        auto *number = new TNumUpDown(TSSerDru);
        number->setObjectName(Name);
        number->SetMin(1);
        number->SetValue(1);
        number->SetThousands(false);
        number->setFixedSize(62, 22);
        serRow->addWidget(number);
        return number;
    };
    NUAusFeld = addNumber(QStringLiteral("Aus Feld:"), QStringLiteral("NUAusFeld"));
    NUDateiVerz = addNumber(QStringLiteral("Dateiverz.:"), QStringLiteral("NUDateiVerz"));
    serRow->addStretch(1);
    PCQuelle->AddPage(TSSerDru, QStringLiteral("Seriendruck-Datei"));
    PCQuelle->setTabVisible(PCQuelle->indexOf(TSSerDru), false);
    // Connected after the pages are in place, because adding the first tab already changes the
    // current page and would start a load in a half-built dialog.
    connect(PCQuelle, &QTabWidget::currentChanged, this, [this](int Index) { SourcePageChanged(Index); });
}

void TDlgBilder::BuildLeftColumn(QWidget *Host)
{
    auto *layout = new QVBoxLayout(Host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *format = new TZovGroupBox(QStringLiteral("Bildformat: "), Host);
    auto *formatLayout = new QVBoxLayout(format);
    RGBildformat = new QButtonGroup(this);
    // The loop index becomes the button id, which ShowValues uses to find the button and WriteBack
    // to get the TPicSize.
    for (int i = 0; i < 5; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(BildformatTexte[i]), format);
        RGBildformat->addButton(radio, i);
        formatLayout->addWidget(radio);
    }
    RGBildformat->button(ppFullSize)->setChecked(true);
    layout->addWidget(format);

    GBRahmen = new TZovGroupBox(QStringLiteral("Rahmen: "), Host);
    auto *frameLayout = new QVBoxLayout(GBRahmen);
    RBOhneRahmen = new QRadioButton(QStringLiteral("Ohne Rahmen"), GBRahmen);
    RBMitRahmen = new QRadioButton(QStringLiteral("Mit Rahmen:"), GBRahmen);
    RBOhneRahmen->setChecked(true);
    frameLayout->addWidget(RBOhneRahmen);
    frameLayout->addWidget(RBMitRahmen);
    PnlRahmen = new TZovPanel(GBRahmen);
    auto *panelLayout = new QGridLayout(PnlRahmen);
    panelLayout->addWidget(new QLabel(QStringLiteral("Dicke: "), PnlRahmen), 0, 0);
    // The field shows millimetres with one decimal, while the picture stores tenths: a stored 15
    // appears as 1.5, and WriteBack multiplies by 10 again.
    FIRahmenDicke = new TFloatInput(PnlRahmen);
    FIRahmenDicke->SetPrecision(1);
    FIRahmenDicke->SetMin(0.0);
    FIRahmenDicke->SetMax(30.0);
    FIRahmenDicke->SetIncrement(1.0);
    FIRahmenDicke->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                         const QString &) {
        ShowDialogRangeError(this, MinValue, MaxValue, true);
    };
    panelLayout->addWidget(FIRahmenDicke, 0, 1);
    panelLayout->addWidget(new QLabel(QStringLiteral("mm"), PnlRahmen), 0, 2);
    CBRahmenFarbe = new TZovColorBox(PnlRahmen);
    CBRahmenFarbe->OnBtnClick = ColorButtonClick;
    panelLayout->addWidget(CBRahmenFarbe, 1, 0, 1, 3);
    frameLayout->addWidget(PnlRahmen);
    // Follows the radio button alone. ShowValues sets the panel again afterwards, because there
    // the parameter Feld counts as well.
    connect(RBMitRahmen, &QRadioButton::toggled, this, [this](bool On) { PnlRahmen->SetEnabled(On); });
    layout->addWidget(GBRahmen);
    layout->addStretch(1);
}

void TDlgBilder::BuildPicturePages(QWidget *Host)
{
    auto *layout = new QVBoxLayout(Host);
    layout->setContentsMargins(0, 0, 0, 0);
    PCBild = new TMyPageControl(Host);
    PCBild->setElideMode(Qt::ElideNone);
    layout->addWidget(PCBild);

    // The order of the AddPage calls gives the page numbers that bpOriginal and bpFarbe are used
    // with. Moving a page also changes on which pages UpdateOutBitmap applies the effect.
    auto *vorschau = new TMyTabSheet;
    auto *vl = new QVBoxLayout(vorschau);
    PBVorschau = new TBilderPaintBox(vorschau);
    PBVorschau->OnPaint = [this](QWidget *Box) { PaintOutput(Box, true); };
    vl->addWidget(PBVorschau);
    PCBild->AddPage(vorschau, QStringLiteral("Vorschau"));

    // The builders return QWidget, but each of them creates its page as a TMyTabSheet, so the
    // casts here and below are valid. A builder that returned another type would break them.
    auto *transparent = static_cast<TMyTabSheet *>(BuildTransparentPage());
    PCBild->AddPage(transparent, QStringLiteral("Transparent"));
    PCBild->AddPage(static_cast<TMyTabSheet *>(BuildEffektPage()), QStringLiteral("Effekte"));
    PCBild->AddPage(static_cast<TMyTabSheet *>(BuildFarbePage()), QStringLiteral("Farbe/Helligk./Kontrast"));
    PCBild->AddPage(static_cast<TMyTabSheet *>(BuildOriginalPage()), QStringLiteral("Original-Bild"));
    connect(PCBild, &QTabWidget::currentChanged, this, [this](int Index) { PicturePageChanged(Index); });
}

QWidget *TDlgBilder::BuildTransparentPage()
{
    auto *page = new TMyTabSheet;
    auto *layout = new QVBoxLayout(page);
    CBTransparent = new QCheckBox(QStringLiteral("Transparente Farbe verwenden:"), page);
    connect(CBTransparent, &QCheckBox::clicked, this, [this](bool On) { TransparentClick(On); });
    layout->addWidget(CBTransparent);
    PnlTransparent = new TZovPanel(page);
    auto *grid = new QGridLayout(PnlTransparent);
    RBTransAuto = new QRadioButton(QStringLiteral("Automatisch"), PnlTransparent);
    RBTransFarbe = new QRadioButton(QStringLiteral("festgelegte Farbe:"), PnlTransparent);
    grid->addWidget(RBTransAuto, 0, 0);
    grid->addWidget(RBTransFarbe, 1, 0);
    PnlTransFarbe = new TZovPanel(PnlTransparent);
    auto *colorRow = new QHBoxLayout(PnlTransFarbe);
    colorRow->setContentsMargins(0, 0, 0, 0);
    CBTransFarbe = new TZovColorBox(PnlTransFarbe);
    // A colour value of 0 means that no colour is set, and the colour dialog then starts with
    // black. Color and Alpha are written only when the user confirms, so cancelling leaves the box
    // as it was.
    CBTransFarbe->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        StopPicking();
        TColor color = CBTransFarbe->GPColor() == 0 ? TColor(0) : Color;
        Changed = ExecuteColorDialog(color);
        if (Changed) {
            Color = color;
            Alpha = 255;
        }
    };
    CBTransFarbe->OnChanged = [this] {
        // The alpha bits are forced on so that a chosen black, 0xFF000000, stays different from 0,
        // the mark for no colour.
        FTransColor = CBTransFarbe->GPColor() | 0xFF000000u;
        CBTransFarbe->SetGPColor(FTransColor);
        RefreshPreviews();
    };
    colorRow->addWidget(CBTransFarbe);
    BtnPipette = new QToolButton(PnlTransFarbe);
    BtnPipette->setText(QStringLiteral("Pipette"));
    BtnPipette->setCheckable(true);
    BtnPipette->setToolTip(QStringLiteral("Farbe eines Bild-Pixels als\ntransparente Farbe festlegen"));
    // Pressing the button remembers the present colour, so that StopPicking or a click without a
    // colour can bring it back. The repaint at the end is needed in both directions, because the
    // picture is drawn without the transparent colour while picking.
    connect(BtnPipette, &QToolButton::toggled, this, [this](bool On) {
        if (On) {
            FColorBeforePick = CBTransFarbe->GPColor();
            FPickedColor = 0;
            PBTransparent->setCursor(ScreenCursor(crPipette));
        } else {
            PBTransparent->unsetCursor();
        }
        PBTransparent->update();
    });
    colorRow->addWidget(BtnPipette);
    grid->addWidget(PnlTransFarbe, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Schwelle:"), PnlTransparent), 2, 0);
    // Slider and number field show the same threshold: the slider writes into the field, and a
    // change in the field moves the slider. The early return keeps ShowValues from causing
    // repaints while it fills the page.
    TBSchwelle = MakeSlider(0, 255, [this](int32_t Pos) {
        if (!FUpdate)
            return;
        FTransSchwelle = Pos;
        IISchwelle->SetValue(Pos);
        RefreshPreviews();
    });
    grid->addWidget(TBSchwelle, 2, 1);
    IISchwelle = new TIntInput(PnlTransparent);
    IISchwelle->SetMin(0);
    IISchwelle->SetMax(255);
    IISchwelle->OnChangeValue = [this] { TBSchwelle->SetPosition(IISchwelle->Value()); };
    grid->addWidget(IISchwelle, 2, 2);
    // Picking is ended first, since the Pipette button sits on the panel that is disabled here and
    // could no longer be released by the user.
    connect(RBTransAuto, &QRadioButton::clicked, this, [this] {
        StopPicking();
        FTransAuto = true;
        PnlTransFarbe->SetEnabled(false);
        RefreshPreviews();
    });
    connect(RBTransFarbe, &QRadioButton::clicked, this, [this] {
        FTransAuto = false;
        PnlTransFarbe->SetEnabled(true);
        RefreshPreviews();
    });
    layout->addWidget(PnlTransparent);

    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("Zoom:"), page));
    LblTransZoom = new QLabel(QStringLiteral("1 x"), page);
    UDTransZoom = MakeZoomStepper(QStringLiteral("UDTransZoom"), 4, LblTransZoom, [this](int32_t Pos) {
        FTransZoom = Pos;
        SizePaintBoxes();
    });
    zoomRow->addWidget(LblTransZoom);
    zoomRow->addWidget(UDTransZoom);
    zoomRow->addStretch(1);
    layout->addLayout(zoomRow);
    SBTransparent = new QScrollArea(page);
    PBTransparent = new TBilderPaintBox;
    // Without tracking, Qt reports moves only while a button is held, and the colour box could not
    // follow the mouse during picking.
    PBTransparent->setMouseTracking(true);
    // While picking, the transparent colour is switched off, so the pixels it would hide can be
    // seen and chosen.
    PBTransparent->OnPaint = [this](QWidget *Box) { PaintOutput(Box, !Picking()); };
    PBTransparent->OnMouse = [this](QEvent *Event) { TransMouse(Event); };
    SBTransparent->setWidget(PBTransparent);
    // The filter is on the scroll box and not on the paint box, because it is the resizing of the
    // scroll box that has to lead to a new size of the content.
    SBTransparent->installEventFilter(this);
    layout->addWidget(SBTransparent, 1);
    return page;
}

QWidget *TDlgBilder::BuildEffektPage()
{
    auto *page = new TMyTabSheet;
    auto *grid = new QGridLayout(page);
    CBEffekt = new QComboBox(page);
    for (const char *text : BildEffektTexte)
        CBEffekt->addItem(QString::fromUtf8(text));
    // Connected after the texts are added: the first addItem selects entry 0 and emits this
    // signal, at a time when TBEffektStaerke does not exist yet. The clamp turns the index -1 of
    // an empty selection into 0.
    connect(CBEffekt, &QComboBox::currentIndexChanged, this, [this](int Index) {
        FBildEffekt = static_cast<TBildEffekt>(std::clamp(Index, 0, int(beSolarize)));
        TBEffektStaerke->setEnabled(FBildEffekt != beKein && FBildEffekt != beEmboss);
        if (FUpdate) {
            UpdateOutBitmap();
            RefreshPreviews();
        }
    });
    grid->addWidget(CBEffekt, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Effektstärke:"), page), 1, 0);
    TBEffektStaerke = MakeSlider(0, 100, [this](int32_t Pos) {
        FEffektStaerke = Pos;
        if (FUpdate) {
            UpdateOutBitmap();
            RefreshPreviews();
        }
    });
    grid->addWidget(TBEffektStaerke, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Deckungsgrad\ndes gesamten Bildes:"), page), 2, 0);
    TBDeckung = MakeSlider(0, 100, [this](int32_t Pos) {
        if (!FUpdate)
            return;
        // Turns percent into the range 0 to 255: 50 gives 12750 / 100 = 127. ShowValues rounds on
        // the way back, 127 / 255 * 100 = 49.8, so that 50 appears again.
        FDeckungsgrad = Pos * 255 / 100;
        LblDeckung->setNum(Pos);
        UpdateOutBitmap();
        RefreshPreviews();
    });
    grid->addWidget(TBDeckung, 2, 1);
    LblDeckung = new QLabel(QStringLiteral("100"), page);
    grid->addWidget(LblDeckung, 2, 2);
    PBEffekt = new TBilderPaintBox(page);
    PBEffekt->OnPaint = [this](QWidget *Box) { PaintOutput(Box, true); };
    grid->addWidget(PBEffekt, 3, 0, 1, 3);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *TDlgBilder::BuildFarbePage()
{
    auto *page = new TMyTabSheet;
    auto *grid = new QGridLayout(page);
    // The slider handlers below store their value even while FUpdate is off and skip just the
    // rebuild. ShowValues and OriginalwerteClick therefore set the fields again after moving the
    // sliders.
    auto rebuild = [this] {
        if (FUpdate) {
            UpdateOutBitmap();
            RefreshPreviews();
        }
    };
    auto addRow = [](QGridLayout *G, QWidget *Parent, int Row, const QString &Caption, TZoomTrackBar *Bar) {
        G->addWidget(new QLabel(Caption, Parent), Row, 0);
        G->addWidget(Bar, Row, 1);
    };
    TBHelligkeit = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FHelligkeit = SliderToShare(P);
        rebuild();
    });
    TBKontrast = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FKontrast = SliderToShare(P);
        rebuild();
    });
    TBSaettigung = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FSaettigung = SliderToSaturation(P);
        rebuild();
    });
    addRow(grid, page, 0, QStringLiteral("Helligkeit:"), TBHelligkeit);
    addRow(grid, page, 1, QStringLiteral("Kontrast:"), TBKontrast);
    addRow(grid, page, 2, QStringLiteral("Sättigung:"), TBSaettigung);
    GBFarbanteile = new TZovGroupBox(QStringLiteral("Farbanteile:"), page);
    auto *shares = new QGridLayout(GBFarbanteile);
    TBRot = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FRot = SliderToShare(P);
        rebuild();
    });
    TBGruen = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FGruen = SliderToShare(P);
        rebuild();
    });
    TBBlau = MakeSlider(-100, 100, [this, rebuild](int32_t P) {
        FBlau = SliderToShare(P);
        rebuild();
    });
    addRow(shares, GBFarbanteile, 0, QStringLiteral("Rot:"), TBRot);
    addRow(shares, GBFarbanteile, 1, QStringLiteral("Grün:"), TBGruen);
    addRow(shares, GBFarbanteile, 2, QStringLiteral("Blau:"), TBBlau);
    grid->addWidget(GBFarbanteile, 3, 0, 1, 2);
    CBGraustufen = new QCheckBox(QStringLiteral("Bild in Graustufen"), page);
    // The colour shares are disabled for a grey picture because UpdateOutBitmap does not use them
    // then. Their values are kept and count again once the box is cleared.
    connect(CBGraustufen, &QCheckBox::toggled, this, [this, rebuild](bool On) {
        FGraustufen = On;
        GBFarbanteile->SetEnabled(!On);
        rebuild();
    });
    grid->addWidget(CBGraustufen, 4, 0);
    BtnOriginalwerte = new QPushButton(QStringLiteral("&Originalwerte"), page);
    BtnOriginalwerte->setToolTip(QStringLiteral("Setzt alle Einstellungen auf\ndie Standard-Werte zurück"));
    connect(BtnOriginalwerte, &QPushButton::clicked, this, [this] { OriginalwerteClick(); });
    grid->addWidget(BtnOriginalwerte, 4, 1, Qt::AlignRight);
    PBFarbe = new TBilderPaintBox(page);
    PBFarbe->OnPaint = [this](QWidget *Box) { PaintOutput(Box, true); };
    grid->addWidget(PBFarbe, 5, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *TDlgBilder::BuildOriginalPage()
{
    auto *page = new TMyTabSheet;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Verwenden:"), page));
    RBKomplett = new QRadioButton(QStringLiteral("Komplett"), page);
    RBMarkiert = new QRadioButton(QStringLiteral("Nur markieren Bereich"), page);
    RBKomplett->setChecked(true);
    row->addWidget(RBKomplett);
    row->addWidget(RBMarkiert);
    row->addStretch(1);
    // The cut-out decides the size of the output, so the paint box of the transparent page is
    // resized as well.
    auto modeChanged = [this] {
        PBOriginal->update();
        if (FUpdate) {
            UpdateOutBitmap();
            SizePaintBoxes();
            RefreshPreviews();
        }
    };
    // Connecting one of the two buttons is enough: they exclude each other, so RBKomplett toggles
    // in both directions.
    connect(RBKomplett, &QRadioButton::toggled, this, modeChanged);
    layout->addLayout(row);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(QStringLiteral("Zoom:"), page));
    LblOrgZoom = new QLabel(QStringLiteral("1 x"), page);
    UDOrgZoom = MakeZoomStepper(QStringLiteral("UDOrgZoom"), 10, LblOrgZoom, [this](int32_t Pos) {
        FOrgZoom = Pos;
        SizePaintBoxes();
    });
    zoomRow->addWidget(LblOrgZoom);
    zoomRow->addWidget(UDOrgZoom);
    zoomRow->addStretch(1);
    layout->addLayout(zoomRow);
    SBOriginal = new QScrollArea(page);
    PBOriginal = new TBilderPaintBox;
    PBOriginal->setMouseTracking(true);
    // The right button draws a new cut-out on this box, so a context menu must not get in the way.
    // Qt passes the press to the normal mouse events instead.
    PBOriginal->setContextMenuPolicy(Qt::PreventContextMenu);
    PBOriginal->OnPaint = [this](QWidget *Box) { PaintOriginal(Box); };
    PBOriginal->OnMouse = [this](QEvent *Event) { OrgMouse(Event); };
    SBOriginal->setWidget(PBOriginal);
    SBOriginal->installEventFilter(this);
    layout->addWidget(SBOriginal, 1);
    return page;
}

// ---- Opening and closing ----

TDlgBilder *TDlgBilder::Instance()
{
    std::unique_ptr<TDlgBilder> &instance = DlgBilderInstance();
    if (!instance)
        // Without a parent: the window active at first use may be gone before the program ends.
        instance = std::make_unique<TDlgBilder>(nullptr);
    return instance.get();
}

bool TDlgBilder::Execute(TBildBasis &Bild, bool Feld, bool)
{
    return Instance()->Run(Bild, Feld);
}

// Fills fields and controls from the picture. FUpdate stays off until the end, so that the many
// changes lead to one rebuild and not to one for each control.
void TDlgBilder::ShowValues(TBildBasis &Bild, bool Feld)
{
    FUpdate = false;
    FOrgZoom = 1;
    FTransZoom = 1;
    for (TMyUpDown *zoom : {UDOrgZoom, UDTransZoom})
        zoom->SetPosition(1);
    LblOrgZoom->setText(QStringLiteral("1 x"));
    LblTransZoom->setText(QStringLiteral("1 x"));
    GBRahmen->SetEnabled(Feld);

    FQuelle = Bild.Quelle();
    FXRMStream.reset();
    if (FQuelle == bqXRM) {
        FThema = Bild.Pfad();
        FBildName = Bild.Datei();
        FPfad.clear();
        FDatei.clear();
        // The dialog works on its own copy of the stored bytes, so choosing another gallery
        // picture and then cancelling does not touch those of Bild. The position goes back to the
        // start because writing leaves it at the end.
        if (TMemBild *mem = Bild.MemBild()) {
            FXRMStream = std::make_unique<TMemoryStream>();
            const QByteArray bytes = mem->Bytes();
            FXRMStream->Write(bytes.constData(), bytes.size());
            FXRMStream->Seek(0, soBeginning);
        }
    } else {
        FPfad = Bild.Pfad();
        FDatei = Bild.Datei();
        FThema.clear();
        FBildName.clear();
    }
    FInLayout = Bild.InLayout();
    FTransparent = Bild.Transparent();
    FTransAuto = Bild.TransAuto();
    FTransColor = Bild.TransColor();
    FTransSchwelle = Bild.TransSchwelle();
    FDeckungsgrad = Bild.Deckungsgrad();
    FGraustufen = Bild.Graustufen();
    FRot = Bild.AnteilRot();
    FGruen = Bild.AnteilGruen();
    FBlau = Bild.AnteilBlau();
    FHelligkeit = Bild.Helligkeit();
    FKontrast = Bild.Kontrast();
    FSaettigung = Bild.Saettigung();
    FBildEffekt = Bild.BildEffekt();
    FEffektStaerke = Bild.EffektStaerke();
    // Nothing new has been chosen yet. LoadSourceImage sets the flag when it reads another
    // picture, and WriteBack uses it to decide whether Bild has to load again.
    FMustLoad = false;
    FOrgBitmap = Bild.GetOrgImage();
    // An unusable bitmap is dropped, width and height become 0, and the dialog opens without a
    // picture.
    if (!BilderDlgUsable(FOrgBitmap.get()))
        FOrgBitmap.reset();
    FBmpWidth = FOrgBitmap ? int32_t(FOrgBitmap->GetWidth()) : 0;
    FBmpHeight = FOrgBitmap ? int32_t(FOrgBitmap->GetHeight()) : 0;

    // The sliders store their values while FUpdate is off; the stored values are put back after.
    const int32_t rot = FRot, gruen = FGruen, blau = FBlau, hell = FHelligkeit, kontrast = FKontrast,
                  saett = FSaettigung;
    TBHelligkeit->SetPosition(ShareToSlider(hell));
    TBKontrast->SetPosition(ShareToSlider(kontrast));
    TBSaettigung->SetPosition(SaturationToSlider(saett));
    TBRot->SetPosition(ShareToSlider(rot));
    TBGruen->SetPosition(ShareToSlider(gruen));
    TBBlau->SetPosition(ShareToSlider(blau));
    FRot = rot, FGruen = gruen, FBlau = blau, FHelligkeit = hell, FKontrast = kontrast, FSaettigung = saett;
    // The same save and restore as above, for the handlers of the effect box and its slider. The
    // strength slider is enabled by hand because the box emits nothing when its index stays the
    // same.
    const TBildEffekt effekt = FBildEffekt;
    const int32_t staerke = FEffektStaerke;
    CBEffekt->setCurrentIndex(int(effekt));
    FBildEffekt = effekt;
    TBEffektStaerke->SetPosition(staerke);
    FEffektStaerke = staerke;
    TBEffektStaerke->setEnabled(FBildEffekt != beKein && FBildEffekt != beEmboss);
    {
        // The signal is held back, so the state of the colour shares has to be set separately
        // below.
        const QSignalBlocker block(CBGraustufen);
        CBGraustufen->setChecked(FGraustufen);
    }
    GBFarbanteile->SetEnabled(!FGraustufen);

    // Without the guard, the change of page would run LoadSourceImage, which replaces the bitmap
    // just taken from Bild and resets the cut-out.
    FSettingPage = true;
    if (FQuelle == bqXRM)
        PCQuelle->setCurrentWidget(TSXRM);
    else if (FQuelle == bqSerDru)
        PCQuelle->setCurrentWidget(TSSerDru);
    else
        PCQuelle->setCurrentWidget(TSDatei);
    PCQuelle->setTabVisible(PCQuelle->indexOf(TSSerDru), FQuelle == bqSerDru);
    PCQuelle->setTabVisible(PCQuelle->indexOf(TSDatei), FQuelle != bqSerDru);
    PCQuelle->setTabVisible(PCQuelle->indexOf(TSXRM), FQuelle != bqSerDru);
    FSettingPage = false;
    if (FQuelle == bqXRM) {
        TxtBQXRM->setText(FThema + QStringLiteral(": ") + FBildName);
        TxtBQDatei->clear();
    } else {
        TxtBQDatei->setText(FPfad + FDatei);
        TxtBQXRM->clear();
    }

    RGBildformat->button(std::clamp(int(Bild.PicSize()), 0, 4))->setChecked(true);
    RBMitRahmen->setChecked(Bild.Rahmen());
    RBOhneRahmen->setChecked(!Bild.Rahmen());
    // Has to come after the two radio buttons, whose toggled handler enables the panel without
    // regard to Feld.
    PnlRahmen->SetEnabled(Feld && Bild.Rahmen());
    FIRahmenDicke->SetValue(Bild.RahmenDicke() / 10.0);
    CBRahmenFarbe->SetInnerColor(Bild.RahmenFarbe());

    {
        // Both buttons are set because Qt does not let the checked button of such a pair be
        // cleared directly; checking the other one clears it. The blocked signal would repaint and
        // rebuild too early.
        const QSignalBlocker block(RBKomplett);
        RBKomplett->setChecked(Bild.PicFull());
        RBMarkiert->setChecked(!Bild.PicFull());
    }
    const TRect part = Bild.PicPart();
    // An empty stored part means the whole picture. WriteBack uses the same convention when it
    // stores an empty rectangle.
    FBmpRect = part.Width() > 0 && part.Height() > 0 ? part : TRect{0, 0, FBmpWidth, FBmpHeight};

    // setChecked does not emit clicked, so TransparentClick does not run and cannot change the
    // picture format here. The two panels are therefore enabled by hand.
    CBTransparent->setChecked(FTransparent);
    PnlTransparent->SetEnabled(FTransparent);
    RBTransAuto->setChecked(FTransAuto);
    RBTransFarbe->setChecked(!FTransAuto);
    CBTransFarbe->SetGPColor(FTransColor);
    PnlTransFarbe->SetEnabled(FTransparent && !FTransAuto);
    TBSchwelle->SetPosition(FTransSchwelle);
    IISchwelle->SetValue(FTransSchwelle);
    BtnPipette->setChecked(false);

    const int32_t opacity = int32_t(std::lround(FDeckungsgrad / 255.0 * 100.0));
    TBDeckung->SetPosition(opacity);
    LblDeckung->setNum(TBDeckung->Position());

    UpdatePasteButton();
    RebuildScannerMenu();
    ConnectScanner(true);

    // Needs the fields, the cut-out and RBKomplett from above. FUpdate goes on only after this,
    // and SizePaintBoxes then sizes the boxes for the finished output.
    UpdateOutBitmap();
    FBmpInMemory = false;
    FUpdate = true;
    SizePaintBoxes();
}

// Lists the scanners, with the current one checked. Without a usable scanner the menu stays empty
// and the button is disabled.
void TDlgBilder::RebuildScannerMenu()
{
    ScannerMenu->clear();
    TTwain32 *twain = Twain32();
    const bool usable = twain && twain->Exists() && twain->ScannerIndex() >= 0;
    BtnBQScanner->setEnabled(usable);
    if (!usable) {
        BtnBQScanner->setToolTip(QString());
        return;
    }
    auto *group = new QActionGroup(ScannerMenu);
    const QStringList &names = twain->Scanners();
    for (int32_t i = 0; i < names.size(); ++i) {
        QAction *item = ScannerMenu->addAction(QStringLiteral("Quelle: ") + names[i]);
        item->setCheckable(true);
        item->setChecked(i == twain->ScannerIndex());
        group->addAction(item);
        // The position in the list is the scanner index. The menu is rebuilt after a choice so
        // that the check mark and the tool tip follow.
        connect(item, &QAction::triggered, this, [this, i] {
            if (TTwain32 *t = Twain32()) {
                t->SetScannerIndex(i);
                RebuildScannerMenu();
            }
        });
    }
    BtnBQScanner->setToolTip(QStringLiteral("Einscannen von\n") + names.value(twain->ScannerIndex()));
}

// The callbacks belong to the shared scanner object, not to this dialog. ShowValues sets them, and
// Run and the destructor take them away again.
void TDlgBilder::ConnectScanner(bool On)
{
    TTwain32 *twain = Twain32();
    if (!twain)
        return;
    if (On) {
        twain->OnTransferReady = [this] {
            if (!FScanBitmap.isNull())
                TakeMemoryPicture(FScanBitmap, QStringLiteral("(über Scanner/Twain)"));
        };
        twain->OnTransferAbort = [] {};
    } else {
        twain->OnTransferReady = nullptr;
        twain->OnTransferAbort = nullptr;
    }
}

// Called at the start and, while the dialog runs, at each change of the clipboard.
void TDlgBilder::UpdatePasteButton()
{
    BtnBQZwAblage->setEnabled(TExtClipboard().HasGraphic());
}

// One complete use of the dialog. Bild is changed only when the dialog was accepted, since the
// handlers work on the fields of the dialog and not on Bild.
bool TDlgBilder::Run(TBildBasis &Bild, bool Feld)
{
    ShowValues(Bild, Feld);
    // Centres the dialog on the window that is active now, before exec makes the dialog itself the
    // active one.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
    const QMetaObject::Connection clip = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
                                                 [this] { UpdatePasteButton(); });
    const int result = exec();
    disconnect(clip);
    // Has to come before WriteBack, which reads the transparent colour from the colour box. That
    // box may hold 0 during picking if the mouse has left the picture.
    StopPicking();
    ConnectScanner(false);
    const bool ok = result == QDialog::Accepted;
    if (ok)
        WriteBack(Bild);
    // The dialog object lives on after this call, so its bitmaps are released here and not held
    // until the next opening.
    FOrgBitmap.reset();
    FOutBitmap.reset();
    FScanBitmap = QImage();
    // A previewed gallery picture is cached whole; it is not kept beyond the dialog.
    if (TBilderInfos *katalog = BilderInfos())
        katalog->FreePreviewImages();
    return ok;
}

// Stores the values first and loads last, so that loading or rebuilding in Bild happens with the
// new settings in place.
void TDlgBilder::WriteBack(TBildBasis &Bild)
{
    // Read before SetQuelle overwrites it, since a changed source is one of the reasons to load
    // again.
    const TBildQuelle before = Bild.Quelle();
    TBildQuelle quelle = bqDatei;
    if (PCQuelle->currentWidget() == TSXRM)
        quelle = bqXRM;
    else if (PCQuelle->currentWidget() == TSSerDru)
        quelle = bqSerDru;
    if (quelle == bqXRM) {
        Bild.SetPfad(FThema);
        Bild.SetDatei(FBildName);
        FBmpInMemory = true;
    } else if (quelle == bqDatei) {
        Bild.SetPfad(FPfad);
        Bild.SetDatei(FDatei);
    }
    Bild.SetQuelle(quelle);
    Bild.SetInLayout(FInLayout);
    Bild.SetPicSize(static_cast<TPicSize>(std::clamp(RGBildformat->checkedId(), 0, 4)));
    Bild.SetRahmen(RBMitRahmen->isChecked());
    // Rounds to whole tenths of a millimetre: 1.5 in the field becomes 15.
    Bild.SetRahmenDicke(float(std::lround(FIRahmenDicke->Value() * 10.0)));
    Bild.SetRahmenFarbe(CBRahmenFarbe->InnerColor());
    Bild.SetPicFull(RBKomplett->isChecked());
    // A cut-out without area within the picture stands for the whole picture.
    TRect part = FBmpRect;
    NormalizeRect(part);
    // Compares the overlap with the picture, not the rectangle itself. In a picture 100 wide, a
    // cut-out from 110 to 120 gives min(120, 100) = 100, which is not above 110, so it has no
    // area.
    const bool hasArea = std::min(part.Right, FBmpWidth) > std::max(part.Left, 0) &&
                         std::min(part.Bottom, FBmpHeight) > std::max(part.Top, 0);
    Bild.SetPicPart(hasArea ? part : TRect{});
    Bild.SetTransparent(FTransparent);
    Bild.SetTransAuto(FTransAuto);
    Bild.SetTransColor(CBTransFarbe->GPColor());
    Bild.SetTransSchwelle(FTransSchwelle);
    Bild.SetDeckungsgrad(FDeckungsgrad);
    Bild.SetBildEffekt(FBildEffekt);
    Bild.SetEffektStaerke(FEffektStaerke);
    Bild.SetGraustufen(FGraustufen);
    Bild.SetAnteilRot(FRot);
    Bild.SetAnteilGruen(FGruen);
    Bild.SetAnteilBlau(FBlau);
    Bild.SetHelligkeit(FHelligkeit);
    Bild.SetKontrast(FKontrast);
    Bild.SetSaettigung(FSaettigung);

    // The order of the tests matters. A gallery picture comes from its bytes, a pasted or scanned
    // one exists only as a bitmap, and a file is read again when it or the source has changed. If
    // none of these applies, UpdateImage decides whether the output is built anew.
    if (quelle == bqXRM)
        Bild.LoadBitmap(FXRMStream.get());
    else if (FBmpInMemory)
        Bild.LoadBitmap(FOrgBitmap.get());
    else if (FMustLoad || quelle != before)
        Bild.LoadBitmap(false);
    else if (Bild.UpdateImage())
        Bild.CreateOutBitmap();
    // Set after each accepted dialog, even if the user changed no value.
    LayoutModified = true;
}

// ---- Sources ----

void TDlgBilder::SelectFile(const QString &FileName)
{
    const QFileInfo info(FileName);
    FDatei = info.fileName();
    FPfad = QDir::toNativeSeparators(info.absolutePath());
    // The root of a drive already ends with a separator, so it must not get a second one.
    if (!FPfad.endsWith(QDir::separator()))
        FPfad += QDir::separator();
    FInitialDir = FPfad;
    // Pictures from the standard folder are stored with an empty path, which LoadSourceImage reads
    // as BilderPfad. FInitialDir is set before this and keeps the full path for the next file
    // dialog.
    if (FPfad.compare(BilderPfad, Qt::CaseInsensitive) == 0)
        FPfad.clear();
    // Keeps the change of page from loading the file, because LoadSourceImage is called right
    // after it.
    FSettingPage = true;
    PCQuelle->setCurrentWidget(TSDatei);
    FSettingPage = false;
    LoadSourceImage();
    TxtBQDatei->setText(FPfad + FDatei);
    FBmpInMemory = false;
}

// Takes over a picture that has no file. Name is only a caption for the user; FBmpInMemory tells
// WriteBack to pass on the bitmap instead of loading by name. An unusable image leaves the dialog
// unchanged.
void TDlgBilder::TakeMemoryPicture(const QImage &Image, const QString &Name)
{
    std::unique_ptr<TGPBitmap> bitmap = BilderDlgBitmapFromImage(Image);
    if (!bitmap)
        return;
    FSettingPage = true;
    PCQuelle->setCurrentWidget(TSDatei);
    FSettingPage = false;
    FOrgBitmap = std::move(bitmap);
    FBmpInMemory = true;
    FPfad.clear();
    FDatei = Name;
    TxtBQDatei->setText(FDatei);
    // The import refresh: the whole new picture on the "Original-Bild" page.
    RBKomplett->setChecked(true);
    FBmpWidth = int32_t(FOrgBitmap->GetWidth());
    FBmpHeight = int32_t(FOrgBitmap->GetHeight());
    FBmpRect = TRect{0, 0, FBmpWidth, FBmpHeight};
    // The page is changed before the rebuild, because UpdateOutBitmap looks at the current page to
    // decide about the effect.
    PCBild->setCurrentIndex(bpOriginal);
    UpdateOutBitmap();
    SizePaintBoxes();
    RefreshPreviews();
}

// Picture data on the clipboard comes first. Without it, copied graphic files are tried, and the
// first of them is treated like a file chosen in the file dialog.
void TDlgBilder::PasteClick()
{
    TExtClipboard clipboard;
    const QImage image = clipboard.Image();
    if (!image.isNull()) {
        TakeMemoryPicture(image, QStringLiteral("(über Zwischenablage)"));
        return;
    }
    QStringList files;
    if (clipboard.GetGraphicFiles(files) && !files.isEmpty())
        SelectFile(files.first());
}

void TDlgBilder::ScannerClick()
{
    TTwain32 *twain = Twain32();
    if (!twain || !twain->Exists())
        return;
    // Cleared first and again at the end, so that a picture of an earlier scan is neither shown
    // again nor kept in memory.
    FScanBitmap = QImage();
    try {
        QImage scanned;
        // If FScanBitmap has been filled during the import, the picture is not taken over a second
        // time here.
        if (twain->Import(scanned) && FScanBitmap.isNull()) {
            FScanBitmap = scanned;
            TakeMemoryPicture(FScanBitmap, QStringLiteral("(über Scanner/Twain)"));
        }
    } catch (const ETwainError &e) {
        BilderDlgError(this, e.Message());
    }
    FScanBitmap = QImage();
}

void TDlgBilder::GalleryClick()
{
    // The gallery dialog works on copies of the two names, so cancelling it leaves the present
    // ones alone.
    QString thema = FThema;
    QString name = FBildName;
    if (!ExecuteBilderGalerieDlg(FXRMStream, thema, name))
        return;
    FThema = thema;
    FBildName = name;
    TxtBQXRM->setText(FThema + QStringLiteral(": ") + FBildName);
    // The button is on the gallery page, so LoadSourceImage reads the new picture from FXRMStream.
    LoadSourceImage();
}

void TDlgBilder::SourcePageChanged(int)
{
    if (FSettingPage)
        return;
    LoadSourceImage();
}

// Reads the picture of the current source page and makes it the new original, with the whole area
// as cut-out. A page without a picture empties the previews too, so they do not go on showing that
// of another page.
void TDlgBilder::LoadSourceImage()
{
    StopPicking();
    std::unique_ptr<TGPBitmap> loaded;
    QWidget *page = PCQuelle->currentWidget();
    // A picture that cannot be read leaves the dialog without one.
    try {
        // The page decides, not FQuelle, which keeps the source that Bild had at the start. For
        // the Seriendruck page nothing is loaded.
        if (page == TSXRM) {
            if (FXRMStream && FXRMStream->Size() > 0) {
                const TMemBild bytes(*FXRMStream);
                loaded = bytes.CreateBitmap();
            }
            FInLayout = true;
        } else if (page == TSDatei && !FDatei.isEmpty()) {
            const QString name = (FPfad.isEmpty() ? BilderPfad : FPfad) + FDatei;
            if (QFileInfo(name).isFile())
                loaded = LoadPictureFile(name);
            FInLayout = true;
        }
    } catch (const Exception &) {
        loaded.reset();
    }
    if (!BilderDlgUsable(loaded.get()))
        loaded.reset();
    FOrgBitmap = std::move(loaded);
    // FMustLoad is set just for a picture that was really read. Otherwise the size becomes 0 and
    // the cut-out empty.
    if (FOrgBitmap) {
        FBmpWidth = int32_t(FOrgBitmap->GetWidth());
        FBmpHeight = int32_t(FOrgBitmap->GetHeight());
        FBmpRect = TRect{0, 0, FBmpWidth, FBmpHeight};
        FMustLoad = true;
    } else {
        FBmpWidth = 0;
        FBmpHeight = 0;
        FBmpRect = TRect{};
    }
    UpdateOutBitmap();
    SizePaintBoxes();
    RefreshPreviews();
}

// ---- Output picture and previews ----

void TDlgBilder::UpdateOutBitmap()
{
    // Builds the output from the original each time, so repeated changes do not add up. Without an
    // original FOutBitmap stays empty, and the methods that use it have to allow for that.
    FOutBitmap.reset();
    if (!FOrgBitmap)
        return;
    FColorMatrix.Reset();
    FColorMatrix.GrayScale(FGraustufen);
    // The shares are stored in steps of 1/256 of the slider range and become factors here: slider
    // 50 is stored as 128 and gives 128 / 255, about 0.5.
    if (!FGraustufen)
        FColorMatrix.SetColors(FRot / 255.0f, FGruen / 255.0f, FBlau / 255.0f);
    FColorMatrix.Brightness(FHelligkeit / 255.0f);
    FColorMatrix.Saturation(FSaettigung / 255.0f);
    // The cut-out, limited to the picture; without area it stands for the whole picture.
    TRect part = FBmpRect;
    NormalizeRect(part);
    part.Left = std::max(part.Left, 0);
    part.Top = std::max(part.Top, 0);
    part.Right = std::min(part.Right, FBmpWidth);
    part.Bottom = std::min(part.Bottom, FBmpHeight);
    // Colours and cut-out are done in one step, so contrast, effect and opacity below work on the
    // cut-out part alone.
    if (RBKomplett->isChecked() || part.Width() <= 0 || part.Height() <= 0)
        FOutBitmap = FColorMatrix.CreateBitmap(*FOrgBitmap, PixelFormat32bppARGB);
    else
        FOutBitmap = FColorMatrix.CreateBitmap(
            *FOrgBitmap, TGPRect{part.Left, part.Top, part.Width(), part.Height()}, PixelFormat32bppARGB);
    if (!FOutBitmap)
        return;
    if (FKontrast != 0)
        AdjustBitmapContrast(*FOutBitmap, FKontrast);
    // The effect is left out on the colour page and the original page. The output therefore
    // depends on the current page, and PicturePageChanged has to rebuild it.
    if (FBildEffekt != beKein && PCBild->currentIndex() < bpFarbe)
        ApplyBildEffekt(FBildEffekt, *FOutBitmap, FEffektStaerke);
    // Comes last, after the contrast and the effect have worked on the colours. The value 255
    // means fully opaque and needs no pass over the pixels.
    if (FDeckungsgrad < 255)
        LimitBitmapAlpha(*FOutBitmap, uint8_t(std::clamp(FDeckungsgrad, 0, 255)));
}

// update only asks for a repaint, which Qt does later from the bitmaps as they are then. Calls
// made shortly after each other are merged into one repaint.
void TDlgBilder::RefreshPreviews()
{
    for (QWidget *box : {static_cast<QWidget *>(PBVorschau), static_cast<QWidget *>(PBTransparent),
                         static_cast<QWidget *>(PBEffekt), static_cast<QWidget *>(PBFarbe),
                         static_cast<QWidget *>(PBOriginal)})
        box->update();
}

void TDlgBilder::SizePaintBoxes()
{
    const QSize org = SBOriginal->viewport()->size() + QSize(4, 4);
    // The box ends up 2 pixels smaller than the visible area, times the zoom: 300 pixels give (304
    // - 6) * 1 = 298, which needs no scroll bar, and 894 at zoom 3.
    PBOriginal->resize(std::max(1, (org.width() - 6) * FOrgZoom), std::max(1, (org.height() - 6) * FOrgZoom));
    // This page shows the output by its own pixel size, not fitted to the window: 200 pixels at
    // zoom 2 give a box of 404.
    if (FOutBitmap)
        PBTransparent->resize(int(FOutBitmap->GetWidth()) * FTransZoom + 4,
                              int(FOutBitmap->GetHeight()) * FTransZoom + 4);
    else
        PBTransparent->resize(SBTransparent->viewport()->size());
    RefreshPreviews();
}

// The rebuild is needed because the effect is applied on some pages and not on others. Picking is
// ended because it belongs to the page being left.
void TDlgBilder::PicturePageChanged(int)
{
    if (FSettingPage)
        return;
    StopPicking();
    if (FUpdate)
        UpdateOutBitmap();
    SizePaintBoxes();
}

// Use stays false unless a colour key was really set, so the caller can draw without attributes in
// every other case.
void TDlgBilder::KeyAttributes(TGPImageAttributes &Attributes, bool &Use) const
{
    Use = false;
    if (!FTransparent || !FOutBitmap)
        return;
    ARGB key = FTransColor;
    // The automatic choice takes the bottom left pixel of the output, in a picture 480 high that
    // of row 479. It is read after the colour changes, so it matches the pixels that are drawn.
    if (FTransAuto) {
        const INT h = INT(FOutBitmap->GetHeight());
        if (FOutBitmap->GetPixel(0, h - 1, key) != Ok)
            return;
    }
    ARGB low = 0;
    ARGB high = 0;
    // Widens the one colour to a range according to the threshold, and the colour key covers the
    // colours between low and high.
    TransparencyRange(key, FTransSchwelle, low, high);
    Use = Attributes.SetColorKey(low, high) == Ok;
}

// FOutBitmap may be empty here. A null pointer for the attributes means drawing without a
// transparent colour.
void TDlgBilder::PaintOutput(QWidget *Box, bool WithKey)
{
    TGPImageAttributes attributes;
    bool use = false;
    if (WithKey)
        KeyAttributes(attributes, use);
    TBildBasis::PaintVorschauBild(Box, FOutBitmap.get(), use ? &attributes : nullptr);
}

// Draws the original and notes where it lies in the box. The mouse handling relies on these
// values, so it always works with the state of the last repaint.
void TDlgBilder::PaintOriginal(QWidget *Box)
{
    TGPRect rect{};
    if (!TBildBasis::PaintVorschauBildRect(Box, FOrgBitmap.get(), rect, nullptr) || rect.Width <= 0 ||
        rect.Height <= 0) {
        // An empty rectangle makes ToSource fail, so mouse actions are ignored while no picture is
        // shown.
        FPicRect = TRect{};
        return;
    }
    FPicRect = TRect{rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height};
    // Picture pixels for each pixel on the screen: a picture 1000 wide drawn 250 wide gives 4.
    FFaktorX = double(FBmpWidth) / rect.Width;
    FFaktorY = double(FBmpHeight) / rect.Height;
    if (RBKomplett->isChecked())
        return;
    // The opposite direction, for the frame. With the same sizes sx is 0.25, so a cut-out starting
    // at 200 is drawn 50 pixels right of the picture's left edge.
    const double sx = double(rect.Width) / FBmpWidth;
    const double sy = double(rect.Height) / FBmpHeight;
    FPicFrame = TRect{FPicRect.Left + int32_t(std::lround(FBmpRect.Left * sx)),
                      FPicRect.Top + int32_t(std::lround(FBmpRect.Top * sy)),
                      FPicRect.Left + int32_t(std::lround(FBmpRect.Right * sx)),
                      FPicRect.Top + int32_t(std::lround(FBmpRect.Bottom * sy))};
    QPainter painter(Box);
    // Inverting the picture under the red pen keeps the frame visible on every colour, red included.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::NoBrush);
    // FPicFrame keeps the edges as they are, while the drawn copy is put in order. During drawing
    // with the right button, the right edge can lie left of the left one.
    TRect f = FPicFrame;
    NormalizeRect(f);
    painter.drawRect(QRect(f.Left, f.Top, f.Width(), f.Height()));
}

// Turns a position in the box into picture pixels: with the picture starting at 10 and a factor of
// 4, X = 60 gives 200. The result is not limited to the picture, so a position in the margin can
// be negative or too large; false means that no picture is shown.
bool TDlgBilder::ToSource(int X, int Y, int32_t &SX, int32_t &SY) const
{
    if (!FOrgBitmap || FPicRect.Width() <= 0 || FPicRect.Height() <= 0)
        return false;
    SX = int32_t(std::lround((X - FPicRect.Left) * FFaktorX));
    SY = int32_t(std::lround((Y - FPicRect.Top) * FFaktorY));
    return true;
}

void TDlgBilder::OrgMouse(QEvent *Event)
{
    // Handled before the cast below, because a leave event carries no position. The cursor stays
    // while a new cut-out is being drawn.
    if (Event->type() == QEvent::Leave) {
        if (!FDragNew)
            PBOriginal->unsetCursor();
        return;
    }
    auto *mouse = static_cast<QMouseEvent *>(Event);
    const QPoint pos = mouse->position().toPoint();
    if (!RBMarkiert->isChecked())
        return;
    int32_t x = 0;
    int32_t y = 0;
    const bool inPicture = ToSource(pos.x(), pos.y(), x, y);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (!inPicture)
            return;
        if (mouse->button() == Qt::RightButton) {
            // Starts with an empty rectangle at the mouse. A right click without movement leaves
            // it empty, which UpdateOutBitmap and WriteBack take as the whole picture.
            FBmpRect = TRect{x, y, x, y};
            FDragNew = true;
            FHitArea = haNoHit;
            PBOriginal->setCursor(Qt::DragMoveCursor);
        } else if (mouse->button() == Qt::LeftButton) {
            // The hit test uses screen positions, since FPicFrame is in box coordinates, while the
            // start point is kept in picture pixels. The zone found here stays fixed until the
            // button is released, even if the mouse gets ahead of the edge.
            FHitArea = RectHitZone(FPicFrame, pos.x(), pos.y(), 3, 5);
            FMouseX = x;
            FMouseY = y;
        }
        break;
    case QEvent::MouseMove:
        if (!inPicture)
            return;
        if (mouse->buttons() & Qt::RightButton) {
            if (FDragNew) {
                FBmpRect.Right = x;
                FBmpRect.Bottom = y;
                UpdateOutBitmap();
                RefreshPreviews();
            }
        } else if ((mouse->buttons() & Qt::LeftButton) && FHitArea != haNoHit) {
            // The distance is in picture pixels, so a movement has the right size at every zoom.
            const int32_t dx = x - FMouseX;
            const int32_t dy = y - FMouseY;
            TRect &r = FBmpRect;
            // The right and bottom edges may go 5 pixels beyond the picture; UpdateOutBitmap cuts
            // the excess off. With a width of 100, an edge at 98 moved by 10 stops at 105.
            const int32_t maxRight = FBmpWidth + 5;
            const int32_t maxBottom = FBmpHeight + 5;
            auto moveTop = [&] { r.Top = std::max(r.Top + dy, 1); };
            auto moveLeft = [&] { r.Left = std::max(r.Left + dx, 1); };
            auto moveRight = [&] { r.Right = std::min(r.Right + dx, maxRight); };
            auto moveBottom = [&] { r.Bottom = std::min(r.Bottom + dy, maxBottom); };
            switch (FHitArea) {
            case haTLeft:
                moveTop();
                moveLeft();
                break;
            case haTop:
                moveTop();
                break;
            case haTRight:
                moveTop();
                moveRight();
                break;
            case haLeft:
                moveLeft();
                break;
            case haRight:
                moveRight();
                break;
            case haBLeft:
                moveBottom();
                moveLeft();
                break;
            case haBottom:
                moveBottom();
                break;
            case haBRight:
                moveBottom();
                moveRight();
                break;
            case haCenter:
                // A step that would leave the range is skipped for that direction and not
                // shortened, because shortening one edge would change the size. With Left at 3 and
                // dx at -5 the rectangle stays where it is, yet can still move up or down.
                if (r.Left + dx > 0 && r.Right + dx <= maxRight) {
                    r.Left += dx;
                    r.Right += dx;
                }
                if (r.Top + dy > 0 && r.Bottom + dy <= maxBottom) {
                    r.Top += dy;
                    r.Bottom += dy;
                }
                break;
            default:
                break;
            }
            // The next step is measured from here. Without this, the distance already applied
            // would be added again at each move.
            FMouseX = x;
            FMouseY = y;
            UpdateOutBitmap();
            RefreshPreviews();
        } else if (mouse->buttons() == Qt::NoButton && !FDragNew) {
            // No button is held, so the cursor just shows what a press of the left button would do
            // at this place. Opposite corners share a cursor.
            switch (RectHitZone(FPicFrame, pos.x(), pos.y(), 3, 5)) {
            case haTLeft:
            case haBRight:
                PBOriginal->setCursor(Qt::SizeFDiagCursor);
                break;
            case haTop:
            case haBottom:
                PBOriginal->setCursor(Qt::SizeVerCursor);
                break;
            case haTRight:
            case haBLeft:
                PBOriginal->setCursor(Qt::SizeBDiagCursor);
                break;
            case haLeft:
            case haRight:
                PBOriginal->setCursor(Qt::SizeHorCursor);
                break;
            case haCenter:
                PBOriginal->setCursor(Qt::SizeAllCursor);
                break;
            default:
                PBOriginal->unsetCursor();
                break;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // Puts the edges in order for the next drag: a cut-out drawn from 80 back to 20 becomes 20
        // to 80. During the drag the order is left alone, because the moving corner is stored as
        // Right and Bottom.
        NormalizeRect(FBmpRect);
        FDragNew = false;
        FHitArea = haNoHit;
        PBOriginal->unsetCursor();
        UpdateOutBitmap();
        RefreshPreviews();
        break;
    default:
        break;
    }
}

// ---- Transparency ----

bool TDlgBilder::Picking() const
{
    // The state of the Pipette button is the picking mode; there is no separate flag that could
    // differ from it.
    return BtnPipette && BtnPipette->isChecked();
}

// Does nothing unless picking is on, so callers need not test first. A colour of 0, left by a
// mouse outside the picture, is replaced by the one from before.
void TDlgBilder::StopPicking()
{
    if (!Picking())
        return;
    if (CBTransFarbe->GPColor() == 0)
        CBTransFarbe->SetGPColor(FColorBeforePick);
    // Releasing the button runs its toggled handler, which resets the cursor and repaints the
    // picture with its transparent colour.
    BtnPipette->setChecked(false);
}

void TDlgBilder::TransparentClick(bool On)
{
    StopPicking();
    FTransparent = On;
    PnlTransparent->SetEnabled(On);
    PnlTransFarbe->SetEnabled(On && !FTransAuto);
    // Switching transparency on moves the format from ppFullSize to ppMaxSize. Other formats stay,
    // and switching it off does not bring the old one back.
    if (On && RGBildformat->checkedId() == ppFullSize)
        RGBildformat->button(ppMaxSize)->setChecked(true);
    RefreshPreviews();
}

// While picking, the colour box follows the mouse. FTransColor changes only with the click, so the
// previews keep their key until then.
void TDlgBilder::TransMouse(QEvent *Event)
{
    if (!Picking())
        return;
    if (Event->type() == QEvent::Leave) {
        CBTransFarbe->SetGPColor(0);
        return;
    }
    auto *mouse = static_cast<QMouseEvent *>(Event);
    const QPoint pos = mouse->position().toPoint();
    if (Event->type() == QEvent::MouseMove) {
        if (!PBTransparent->rect().contains(pos)) {
            CBTransFarbe->SetGPColor(0);
            return;
        }
        // The pixel the user sees under the mouse.
        const QImage shown = PBTransparent->grab(QRect(pos, QSize(1, 1))).toImage();
        // The pixel is made opaque, so even black gives 0xFF000000 and is not mistaken for 0,
        // which stands for no colour.
        if (!shown.isNull())
            CBTransFarbe->SetGPColor(0xFF000000u | (shown.pixel(0, 0) & 0x00FFFFFFu));
    } else if (Event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        const ARGB picked = CBTransFarbe->GPColor();
        BtnPipette->setChecked(false);
        // A value of 0 means that no pixel was read under the mouse, so the click ends picking and
        // the former colour returns.
        if (picked != 0) {
            FTransColor = picked;
            CBTransFarbe->SetGPColor(picked);
        } else {
            CBTransFarbe->SetGPColor(FColorBeforePick);
        }
        RefreshPreviews();
    }
}

void TDlgBilder::OriginalwerteClick()
{
    // Holds back the rebuilds of the controls below, so that one at the end is enough.
    FUpdate = false;
    for (TZoomTrackBar *bar : {TBHelligkeit, TBKontrast, TBSaettigung, TBRot, TBGruen, TBBlau})
        bar->SetPosition(0);
    // The toggled handler still runs: it clears FGraustufen and enables the colour shares again.
    CBGraustufen->setChecked(false);
    FHelligkeit = 0;
    FKontrast = 0;
    FRot = 0;
    FGruen = 0;
    FBlau = 0;
    // The default saturation is 256, which is slider position 0; the other values have their
    // default at 0.
    FSaettigung = 256;
    FUpdate = true;
    UpdateOutBitmap();
    RefreshPreviews();
}

// ---- Window events ----

void TDlgBilder::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The scroll boxes get their final size with the layout at showing, later than the call in
    // ShowValues.
    SizePaintBoxes();
}

void TDlgBilder::hideEvent(QHideEvent *Event)
{
    // Covers each way of hiding the dialog, so the Pipette button is not still pressed at the next
    // opening.
    StopPicking();
    QDialog::hideEvent(Event);
}

bool TDlgBilder::eventFilter(QObject *Watched, QEvent *Event)
{
    // The paint boxes follow the size of their scroll boxes.
    if (Event->type() == QEvent::Resize && (Watched == SBOriginal || Watched == SBTransparent))
        QTimer::singleShot(0, this, [this] { SizePaintBoxes(); });
    return QDialog::eventFilter(Watched, Event);
}

void TDlgBilder::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    // The method needs both scroll boxes. SBTransparent is built before SBOriginal, so testing the
    // latter covers both.
    if (SBOriginal)
        SizePaintBoxes();
}

// Each entry is one filter; the caller joins them with ";;" as Qt expects. The first entry
// collects the patterns of the known picture types and is the one shown at first. A format added
// here needs its pattern in the first list and its own entry below.
QStringList BilderDlgFileFilters()
{
    QStringList all{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                    QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.bmp")};
    all << PictureFilePatterns();
    return QStringList{QStringLiteral("Alle Dateien (%1)").arg(all.join(u' ')),
                       QStringLiteral("JPEG Bilddatei (*.jpg)"),
                       QStringLiteral("JPEG Bilddatei (*.jpeg)"),
                       QStringLiteral("Portable Network Graphics (*.png)"),
                       QStringLiteral("TIFF-Bilddatei (*.tif *.tiff)"),
                       QStringLiteral("Bitmaps (*.bmp)")} +
           PictureFileFilters();
}

// Registers the dialog as a function, so code that calls it does not need this class. The window
// itself is created at the first call of Execute.
void InstallPictureDialog()
{
    SetPictureDialog(
        [](TBildBasis &Bild, bool Feld, bool Ruecken) { return TDlgBilder::Execute(Bild, Feld, Ruecken); });
}

// Deletes the dialog at a moment the caller chooses. Widgets have to go before the QApplication,
// which a static object destroyed at the end of the program does not ensure. A later Execute would
// create a new dialog.
void FreeDlgBilder()
{
    DlgBilderInstance().reset();
}
