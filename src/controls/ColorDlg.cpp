/*
 * Builds and runs a modal colour dialog with three tabs: a grid of fixed colours, a hue plane with
 * a slider, and a colour circle with sliders and number fields. Each static Execute makes a dialog
 * on the stack, fills it through InitDialog, runs it and reads the answer from its fields. A
 * choice on a page ends in one shared colour state, held as ARGB, HSV, RGB and a separate opacity,
 * which is then pushed back to the controls. FUpdating marks that push, so the controls' own
 * change handlers do not feed it back.
 */
#include "ColorDlg.h"

#include "BlendFill.h"
#include "ColorCtrls.h"
#include "Colors.h"
#include "ControlColors.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "HelpKey.h"
#include "GdiPStuff.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "ScreenCursors.h"
#include "UserColors.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>

// Help topics of the three pages. The dialog reads them while it builds its buttons, so they must
// be set before it is made; if one is still 0 the help button is hidden.
int32_t HelpCtxStandard = 0;
int32_t HelpCtxErweitert = 0;
int32_t HelpCtxFarbkreis = 0;

namespace {

// TColor values with red in the low byte, so 0x0000FF is pure red. The index is [row][column], and
// the 13 columns and 11 rows match the keys A to M and 0 to 9 plus '-' in KeyDown.
constexpr TColor StdColors[StdColorRows][StdColorCols] = {
    {0x000080, 0x00008B, 0x0000FF, 0x0045FF, 0x2222B2, 0x3C14DC, 0x4763FF, 0x507FFF, 0x5C5CCD, 0x7280FA,
     0x7A96E9, 0x7AA0FF, 0x8080F0},
    {0x8F8FBC, 0xE1E4FF, 0xF5F0FF, 0x13458B, 0x2D52A0, 0x2A2AA5, 0x1E69D2, 0x0B86B8, 0x3F85CD, 0x20A5DA,
     0x8CB4D2, 0xADDEFF, 0xB3DEF5},
    {0xB5E4FF, 0xC4E4FF, 0xCDEBFF, 0xD7EBFA, 0xDCF5F5, 0xE6F0FA, 0x0080FF, 0x008CFF, 0x00A5FF, 0x60A4F4,
     0x00D7FF, 0x8CE6F0, 0x00FFFF},
    {0xAAE8EE, 0xCDFAFF, 0xD2FAFA, 0xD5EFFF, 0xB9DAFF, 0xDCF8FF, 0xE0FFFF, 0xEEF5FF, 0xE6F5FD, 0x87D8DE,
     0x6BB7BD, 0x00BFBF, 0x008080},
    {0x006400, 0x238E6B, 0x2F6B55, 0x008000, 0x228B22, 0x578B2E, 0x71B33C, 0x32CD32, 0x32CD9A, 0x90EE90,
     0x9AFA00, 0x98FB98, 0x00FC7C},
    {0x00FF00, 0x2FFFAD, 0x00FF7F, 0x7FFF00, 0x7FFF7F, 0x8BBC8F, 0xF0FFF0, 0xFAE6E6, 0xFAFFF5, 0xFFF8F0,
     0x808000, 0x8B8B00, 0xA09E5F},
    {0xAAB220, 0xAACD66, 0xCCD148, 0xD0E040, 0xD1CE00, 0xFACE87, 0xEBCE87, 0xD4FF7F, 0xF0F000, 0xFFFF00,
     0xEEEEAF, 0xFFFFE0, 0xFFFFF0},
    {0x701919, 0x800000, 0x8B0000, 0x8B3D48, 0xCD0000, 0xCD5A6A, 0xB48246, 0xFF0000, 0xE16941, 0xEE687B,
     0xED9564, 0xE6D8AD, 0xFF901E},
    {0xFFBF00, 0xDEC4B0, 0xE6E0B0, 0xDB7093, 0xE22B8A, 0x82004B, 0x800080, 0x8B008B, 0xCC3299, 0xD30094,
     0xD355BA, 0xFF00FF, 0xD670DA},
    {0xEE82EE, 0xDDA0DD, 0xD8BFD8, 0xC1B6FF, 0xCBC0FF, 0xB469FF, 0x9370DB, 0x9314FF, 0x8515C7, 0xDCDCDC,
     0xF0FAFF, 0xFFF8F8, 0xF0FFFF},
    {0x000000, 0x4F4F2F, 0x555555, 0x808080, 0x908070, 0x998877, 0xA9A9A9, 0xC0C0C0, 0xD3D3D3, 0xEEEEEE,
     0xF5F5F5, 0xFAFAFF, 0xFFFFFF},
};

// Grid positions including headings and gaps: one heading plus a gap and a cell per colour, so 1 +
// 2 * 13 = 27 columns and 1 + 2 * 11 = 23 rows. Even positions from 2 on are colour cells, odd
// ones are gaps.
constexpr int GridCols = 27;
constexpr int GridRows = 23;

// The top byte is masked off, so a value such as 0x10FFFFFF is drawn as plain white.
QColor ToQColor(TColor Color)
{
    return QtColor(Color & 0x00FFFFFF);
}

QImage &ColorSpaceImage()
{
    static QImage image;
    return image;
}

// Hue runs along x. The upper half raises saturation from 0 to 254 at full value, the lower half
// drops value from 255 to 1 at full saturation: row 64 has saturation 128, row 192 has value 127.
// Colours with both saturation and value reduced have no place in this plane.
void CreateColorSpaceBitmap()
{
    QImage &img = ColorSpaceImage();
    img = QImage(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const TColor c = y < 128 ? HSVToColor(uint8_t(x), uint8_t(2 * y), 255)
                                     : HSVToColor(uint8_t(x), 255, uint8_t(255 - 2 * (y - 128)));
            img.setPixelColor(x, y, ToQColor(c));
        }
}

// A QPointer clears itself when its dialog is destroyed, so a caller of DlgColors cannot get a
// dangling pointer from here.
QPointer<TDlgColors> &OpenDialog()
{
    static QPointer<TDlgColors> dialog;
    return dialog;
}

// The second colour is drawn last, so the bottom left and top right corner pixels take it, and
// only the top left corner keeps the first.
void Frame3D(QPainter &P, const QRect &R, const QColor &TopLeft, const QColor &BottomRight)
{
    P.setPen(TopLeft);
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    P.setPen(BottomRight);
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
}

// A colour of the user list, with the checkerboard behind a colour that lets it through.
class TUserColorPanel : public TZovPanel
{
public:
    TUserColorPanel(ARGB Color, QWidget *Parent) : TZovPanel(Parent), FColor(Color)
    {
        resize(53, 24);
        SetBorderWidth(3);
        SetParentBackground(false);
        SetColor(clBtnFace);
    }
    ARGB UserColor() const { return FColor; }
    std::function<void(ARGB)> OnPick;

protected:
    void PaintContent(QPainter &Canvas) override
    {
        TZovPanel::PaintContent(Canvas);
        TGPGraphics g(Canvas.device(), &Canvas);
        // Four pixels are left free on each side, so the 53 by 24 panel shows a colour field of 45
        // by 16.
        const QRect c = rect().adjusted(4, 4, -4, -4);
        const TGPRectF r{float(c.x()), float(c.y()), float(c.width()), float(c.height())};
        if (GpColorAlpha(FColor) != 255)
            g.FillRectangle(GPCheckerBrush(), r);
        TGPSolidBrush brush(FColor);
        g.FillRectangle(&brush, r);
    }
    // The handler gets the colour with its alpha, so a pick from the list brings back the opacity
    // too.
    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() == Qt::LeftButton && OnPick)
            OnPick(FColor);
    }

private:
    ARGB FColor;
};

// Lays its children out left to right in rows, as a flow panel does.
class TFlowArea : public QFrame
{
public:
    explicit TFlowArea(QWidget *Parent) : QFrame(Parent) { setFrameStyle(QFrame::Panel | QFrame::Sunken); }
    // Each child takes its width plus 6. A 53 wide panel needs 59, so an area 301 wide holds five
    // in a row and one 654 wide holds eleven. It must be called by hand after children are added,
    // since only a resize triggers it otherwise.
    void Relayout()
    {
        constexpr int margin = 3;
        int x = 2, y = 2, rowHeight = 0;
        for (QObject *o : children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w)
                continue;
            const int cw = w->width() + 2 * margin;
            // The test x > 2 keeps the first child of a row where it is, so a child wider than the
            // area does not leave an empty row above it.
            if (x > 2 && x + cw > width() - 2) {
                x = 2;
                y += rowHeight;
                rowHeight = 0;
            }
            w->move(x + margin, y + margin);
            x += cw;
            rowHeight = std::max(rowHeight, w->height() + 2 * margin);
        }
    }

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        QFrame::resizeEvent(Event);
        Relayout();
    }
};

// Returns an invalid colour when neither the screen nor a window of the program can be read at
// that point; PipetteMove relies on this to keep its last sample.
QColor ScreenPixel(const QPoint &Global)
{
    if (QScreen *screen = QGuiApplication::screenAt(Global)) {
        // The grab takes coordinates relative to the screen, so the screen's own origin is
        // subtracted from the global position.
        const QPoint local = Global - screen->geometry().topLeft();
        const QPixmap shot = screen->grabWindow(0, local.x(), local.y(), 1, 1);
        if (!shot.isNull())
            return shot.toImage().pixelColor(0, 0);
    }
    // Without a screen picture (Wayland) only the program's own windows can be read.
    if (QWidget *w = QApplication::widgetAt(Global)) {
        QWidget *top = w->window();
        const QImage img = top->grab().toImage();
        // The grabbed picture is in device pixels while the mouse position is in logical ones: at
        // a ratio of 2, point (10, 20) is read at (20, 40).
        const QPoint p = top->mapFromGlobal(Global) * img.devicePixelRatio();
        if (img.rect().contains(p))
            return img.pixelColor(p);
    }
    return {};
}

} // namespace

// The column comes first here but the table is indexed row first. Neither value is checked, so Col
// must be 0 to 12 and Row 0 to 10.
TColor StandardColor(int Col, int Row)
{
    return StdColors[Row][Col];
}

// Counterpart of DoneColorDlg, which lets go of both the picture and the user colours.
void InitColorDlg()
{
    CreateColorSpaceBitmap();
    InitUserColors();
}

void DoneColorDlg()
{
    DoneUserColors();
    ColorSpaceImage() = QImage();
}

const QImage &ColorSpaceBitmap()
{
    // Made at start-up; a dialog shown without it (as in tests) makes it here.
    if (ColorSpaceImage().isNull())
        CreateColorSpaceBitmap();
    return ColorSpaceImage();
}

// Null unless one of the Execute forms is currently running its dialog.
TDlgColors *DlgColors()
{
    return OpenDialog().data();
}

void TDlgPaintBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (OnPaint)
        OnPaint(p);
}

void TDlgPaintBox::mousePressEvent(QMouseEvent *Event)
{
    if (OnMouseDown)
        OnMouseDown(Event);
}

void TDlgPaintBox::mouseMoveEvent(QMouseEvent *Event)
{
    if (OnMouseMove)
        OnMouseMove(Event);
}

void TDlgPaintBox::mouseReleaseEvent(QMouseEvent *Event)
{
    if (OnMouseUp)
        OnMouseUp(Event);
}

// Qt sends a double click in place of the second press. Without this fallback, boxes that have no
// double click handler would lose every second click of a quick pair.
void TDlgPaintBox::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (OnDblClick)
        OnDblClick(Event);
    else
        mousePressEvent(Event);
}

// --- construction -------------------------------------------------------------------------------

TDlgColors::TDlgColors(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgColors"));
    setWindowTitle(QStringLiteral("Farben"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(670, 470);
    QFont f = QApplication::font();
    f.setPixelSize(13);
    setFont(f);
    FormCreate();
    // The filter sits on the application so that it sees keys and mouse events before the child
    // widgets do. It comes after FormCreate because KeyDown needs the page control to exist.
    qApp->installEventFilter(this);
}

// The filter is taken off while the dialog is still whole; the base class destroys the child
// widgets only after this.
TDlgColors::~TDlgColors()
{
    qApp->removeEventFilter(this);
}

// The image list comes first because the tabs and two of the buttons use it. Pages and buttons are
// then built, and the page change signal is connected last, so adding pages does not run
// PageChanged on a half-built dialog.
void TDlgColors::FormCreate()
{
    // Pipette, colour field, colour circle and no colour.
    MyImageList1 = new TMyImageList(22, 22, this);
    for (int i = 0; i < 4; ++i)
        MyImageList1->AddPngImage(
            QStringLiteral(":/controls/ColorDlg/%1.png").arg(i, 2, 10, QLatin1Char('0')));
    PageControl1 = new TMyPageControl(this);
    PageControl1->SetImages(MyImageList1);
    PageControl1->setElideMode(Qt::ElideNone);
    // The first tab has no picture (-1) and tabs 1 and 2 show images 1 and 2. Images 0 and 3
    // belong to the pipette and "Keine Farbe" buttons, so the order of the list must stay.
    PageControl1->Tabs()->OnGetImageIndex = [](int TabIndex) { return TabIndex == 0 ? -1 : TabIndex; };
    // At the window's top edge: above it the tab strip's top line would be cut.
    PageControl1->setGeometry(0, 0, 666, 420);
    TSStandard = new TMyTabSheet;
    TSErweitert = new TMyTabSheet;
    TSFarbkreis = new TMyTabSheet;
    PageControl1->AddPage(TSStandard, QStringLiteral("Standard"));
    PageControl1->AddPage(TSErweitert, QStringLiteral("Erweitert"));
    PageControl1->AddPage(TSFarbkreis, QStringLiteral("Farbkreis"));
    BuildStandardPage();
    BuildErweitertPage();
    BuildFarbkreisPage();
    BuildButtons();

    BuildSliderBitmap();
    // Backdrop for PaintPreview, as large as the two preview boxes. Checkerboard, black, white and
    // a hue gradient stand side by side, so a translucent colour can be judged against each.
    FBmpTransBG = std::make_unique<TGPBitmap>(225, 28, PixelFormat32bppARGB);
    {
        TGPGraphics g(FBmpTransBG.get());
        g.FillRectangle(GPCheckerBrush(), 0, 0, 40, 28);
        g.FillRectangle(GPBlackBrush(), 40, 0, 40, 28);
        g.FillRectangle(GPWhiteBrush(), 80, 0, 40, 28);
        DrawHueGradient(&g, TGPRectF{120, 0, 105, 28});
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

void TDlgColors::BuildStandardPage()
{
    DGColors = new TDlgPaintBox(TSStandard);
    DGColors->setObjectName(QStringLiteral("DGColors"));
    DGColors->setGeometry(5, 3, 342, 296);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    DGColors->setFont(arial);
    DGColors->OnPaint = [this](QPainter &p) { PaintGrid(p); };
    DGColors->OnMouseDown = [this](QMouseEvent *e) { GridMouseDown(e); };
    // Repeats the press first so that the clicked positions are current, then confirms only on a
    // colour cell. Headings have position 0, gaps are odd and a miss is -1, so a double click on
    // those does not close the dialog.
    DGColors->OnDblClick = [this](QMouseEvent *e) {
        GridMouseDown(e);
        if (FColClicked >= 2 && FRowClicked >= 2 && FColClicked % 2 == 0 && FRowClicked % 2 == 0)
            BtnOK->click();
    };

    LbFarbe = new QLabel(QStringLiteral("Ausgewählt:"), TSStandard);
    LbFarbe->move(5, 308);
    PnFarbe = new TZovPanel(TSStandard);
    PnFarbe->setObjectName(QStringLiteral("PnFarbe"));
    PnFarbe->setGeometry(88, 304, 259, 24);
    PnFarbe->SetCtlThreeD(false);
    PnFarbe->SetBevelOuter(bvNone);
    PnFarbe->SetBorderWidth(1);
    PnFarbe->SetBorderColor(clBlack);
    PnFarbe->SetParentBackground(false);
    PnFarbe->SetColor(clWhite);
    PnFarbe->setFont(arial);

    auto *flow = new TFlowArea(TSStandard);
    FPUsedColors = flow;
    FPUsedColors->setObjectName(QStringLiteral("FPUsedColors"));
    FPUsedColors->setGeometry(356, 3, 301, 382);

    // Three stacked pages: 0 is empty, 1 holds the transparency check box, 2 the opacity bar. The
    // Execute forms choose by these numbers, so the order of addWidget matters.
    NBZusatz = new QStackedWidget(TSStandard);
    NBZusatz->setGeometry(5, 335, 342, 55);
    NBZusatz->addWidget(new QWidget);
    auto *transparent = new QWidget;
    CBTransparent = new TMultilineCheckBox(transparent);
    CBTransparent->setGeometry(0, 6, 338, 40);
    CBTransparent->setText(QStringLiteral("Transparent, d.h. der Hintergrund scheint durch"));
    CBTransparent->OnClick = [this] { UpdateTransparent(); };
    NBZusatz->addWidget(transparent);
    auto *deckung = new QWidget;
    auto *label = new QLabel(QStringLiteral("Deckungskraft\nder Farbe in %:"), deckung);
    label->move(0, 8);
    TBDeckung = new TZoomTrackBar(deckung);
    TBDeckung->setGeometry(102, 5, 232, 41);
    TBDeckung->SetMin(0);
    TBDeckung->SetMax(100);
    TBDeckung->SetLineSize(5);
    TBDeckung->SetPageSize(10);
    TBDeckung->SetThumbLength(20);
    TBDeckung->SetTickMarks(tmBottomRight);
    TBDeckung->SetTickStyle(tsAuto);
    // Set after the bar's range, because the handler updates PBAktTrans, which is not made until
    // BuildFarbkreisPage.
    TBDeckung->OnScroll = [this](QObject *, TScrollCode, int32_t &Pos) {
        // Only the user's scrolls: the bar set from the colour must not round the opacity.
        if (FUpdating)
            return;
        // Percent to alpha: position 20 gives 51, position 100 gives 255. Only FColorA changes;
        // FAktColor keeps its old alpha, so the results are put together from FColorA.
        FColorA = static_cast<uint8_t>(RoundHalfEven(Pos * 255.0 / 100));
        PBAktTrans->update();
    };
    NBZusatz->addWidget(deckung);
}

void TDlgColors::BuildErweitertPage()
{
    PnFarbraum = new QFrame(TSErweitert);
    static_cast<QFrame *>(PnFarbraum)->setFrameStyle(QFrame::Box | QFrame::Plain);
    PnFarbraum->setGeometry(4, 4, 272, 272);
    PBFarbraum = new TDlgPaintBox(PnFarbraum);
    PBFarbraum->setObjectName(QStringLiteral("PBFarbraum"));
    // The box is exactly as large as the colour plane picture, so mouse positions can be used
    // directly as picture positions.
    PBFarbraum->setGeometry(6, 6, 256, 256);
    PBFarbraum->OnPaint = [this](QPainter &p) { PaintColorSpace(p); };
    PBFarbraum->OnMouseDown = [this](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton)
            return;
        // While this is set the cross is drawn in silver. The release handler clears it and
        // repaints to bring back the black or white cross.
        FMouseDown = true;
        PickFromColorSpace(e->position().toPoint().x(), e->position().toPoint().y());
    };
    PBFarbraum->OnMouseMove = [this](QMouseEvent *e) {
        if (e->buttons() & Qt::LeftButton)
            PickFromColorSpace(e->position().toPoint().x(), e->position().toPoint().y());
    };
    PBFarbraum->OnMouseUp = [this](QMouseEvent *) {
        FMouseDown = false;
        PBFarbraum->update();
    };

    PBSlider = new TDlgPaintBox(TSErweitert);
    PBSlider->setObjectName(QStringLiteral("PBSlider"));
    PBSlider->setGeometry(285, 10, 25, 260);
    PBSlider->OnPaint = [this](QPainter &p) { PaintSlider(p); };
    // Reuses the plane's picking with the column that belongs to the current hue: hue 120 gives
    // column 85, which reads back as 120. Only the height then comes from the mouse.
    const auto sliderPick = [this](QMouseEvent *e) {
        FMouseDown = true;
        PickFromColorSpace(RoundHalfEven(FColorH / 360.0 * 255), e->position().toPoint().y());
    };
    PBSlider->OnMouseDown = [sliderPick](QMouseEvent *e) {
        if (e->button() == Qt::LeftButton)
            sliderPick(e);
    };
    PBSlider->OnMouseMove = [sliderPick](QMouseEvent *e) {
        if (e->buttons() & Qt::LeftButton)
            sliderPick(e);
    };
    PBSlider->OnMouseUp = [this](QMouseEvent *) {
        FMouseDown = false;
        PBFarbraum->update();
    };

    BtnPipette = new TImgButton(TSErweitert);
    BtnPipette->setGeometry(4, 282, 158, 30);
    BtnPipette->SetCaption(QStringLiteral("Farbe aufnehmen"));
    BtnPipette->SetImages(false, MyImageList1, nullptr, 0, -1);
    BtnPipette->OnClick = [this] { StartPipette(); };
    PBPipette = new TDlgPaintBox(TSErweitert);
    PBPipette->setGeometry(171, 282, 105, 30);
    PBPipette->OnPaint = [this](QPainter &p) {
        if (FPipetteClr != clNone)
            p.fillRect(PBPipette->rect(), ToQColor(FPipetteClr));
    };
}

void TDlgColors::BuildFarbkreisPage()
{
    ColorCircle1 = new TColorCircle(TSFarbkreis);
    ColorCircle1->setGeometry(4, 4, 300, 300);
    ColorCircle1->SetBevelInner(bvRaised);
    ColorCircle1->SetBevelOuter(bvLowered);
    ColorCircle1->SetClientIndent(4);
    // SetCurrentColor sets the circle's colour again, which does not loop because the setters do
    // not fire OnColorChanged.
    ColorCircle1->OnColorChanged = [this](TColorControl *) {
        SetCurrentColor(ColorCircle1->GPColor());
        FindStandardColor();
    };

    PnFarbwerte = new TZovPanel(TSFarbkreis);
    PnFarbwerte->setGeometry(315, 3, 342, 173);
    // These arrays run in parallel with FSliders and FInputs: 0 to 2 are hue, saturation and
    // value, 3 to 5 red, green and blue. ControlColorChanged, InputChanged and UpdateValueControls
    // rely on the same order.
    static const char16_t *const labels[6] = {u"H:", u"S:", u"V:", u"R:", u"G:", u"B:"};
    static const char16_t *const hints[6] = {u"Farbton (Hue)",      u"Sättigung (Saturation)",
                                             u"Intensität (Value)", u"Rotanteil",
                                             u"Grünanteil",         u"Blauanteil"};
    const TColorSliderType types[6] = {cstHue, cstSaturation, cstValue, cstRed, cstGreen, cstBlue};
    const int tops[6] = {8, 34, 60, 89, 115, 141};
    const int maxima[6] = {360, 100, 100, 255, 255, 255};
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(QString::fromUtf16(labels[i]), PnFarbwerte);
        l->move(6, tops[i] + 4);
        l->setToolTip(QString::fromUtf16(hints[i]));
        FSliders[i] = new TColorSlider(PnFarbwerte);
        FSliders[i]->setGeometry(24, tops[i], 248, 24);
        FSliders[i]->SetSliderType(types[i]);
        FSliders[i]->setToolTip(QString::fromUtf16(hints[i]));
        FSliders[i]->OnColorChanged = [this](TColorControl *Sender) { ControlColorChanged(Sender); };
        FInputs[i] = new TIntInput(PnFarbwerte);
        FInputs[i]->setGeometry(275, tops[i], 58, 24);
        FInputs[i]->setFont(arial);
        FInputs[i]->SetMin(0);
        FInputs[i]->SetMax(maxima[i]);
        FInputs[i]->SetShowScrollbar(false);
        FInputs[i]->SetAutoRange(false);
        FInputs[i]->SetWrap(false);
        FInputs[i]->SetSoundOnError(sndNone);
        // The blue number field's hint has always read so; label and slider spell it right.
        FInputs[i]->setToolTip(i == 5 ? QStringLiteral("Blaunateil") : QString::fromUtf16(hints[i]));
        // Connected after the limits are set, so setting up the field does not reach InputChanged.
        FInputs[i]->OnChangeValue = [this, i] { InputChanged(i); };
    }

    PnVorschau = new TZovPanel(TSFarbkreis);
    PnVorschau->setGeometry(315, 236, 342, 68);
    (new QLabel(QStringLiteral("Aktuell:"), PnVorschau))->move(6, 10);
    (new QLabel(QStringLiteral("Vorher:"), PnVorschau))->move(6, 40);
    PBAktuell = new TDlgPaintBox(PnVorschau);
    PBAktuell->setGeometry(60, 4, 50, 28);
    // Painted from red, green and blue without the opacity; PBAktTrans beside it shows the same
    // colour with it.
    PBAktuell->OnPaint = [this](QPainter &p) {
        p.fillRect(PBAktuell->rect(), QColor(FColorR, FColorG, FColorB));
    };
    PBVorher = new TDlgPaintBox(PnVorschau);
    PBVorher->setGeometry(60, 34, 50, 28);
    PBVorher->OnPaint = [this](QPainter &p) {
        p.fillRect(PBVorher->rect(), ToQColor(GpColorToTColor(FOldColor)));
    };
    PBAktTrans = new TDlgPaintBox(PnVorschau);
    PBAktTrans->setGeometry(110, 4, 225, 28);
    PBAktTrans->OnPaint = [this](QPainter &p) {
        PaintPreview(p, GpColorARGB(FColorA, FColorR, FColorG, FColorB));
    };
    PBVorTrans = new TDlgPaintBox(PnVorschau);
    PBVorTrans->setGeometry(110, 34, 225, 28);
    PBVorTrans->OnPaint = [this](QPainter &p) { PaintPreview(p, FOldColor); };
}

void TDlgColors::BuildButtons()
{
    BtnOK = new TImgButton(this);
    BtnOK->SetKind(bkOK);
    BtnOK->setGeometry(76, 432, 125, 30);
    // FAktColor may carry an alpha of 255 after a change in HSV or RGB, so the opacity is put in
    // from FColorA before the colour joins the user list.
    BtnOK->OnClick = [this] { AddUserColor(GpColorWithAlpha(FColorA, FAktColor)); };
    BtnKeineFarbe = new TImgButton(this);
    BtnKeineFarbe->SetCaption(QStringLiteral("Keine Farbe"));
    BtnKeineFarbe->setGeometry(207, 432, 125, 30);
    // A result of its own, distinct from accepted (1) and rejected (0). The ARGB form of Execute
    // turns 7 into colour 0 and returns true; the two other forms treat it as no choice.
    BtnKeineFarbe->SetModalResult(7);
    BtnKeineFarbe->SetImages(false, MyImageList1, nullptr, 3, -1);
    BtnKeineFarbe->setToolTip(
        QStringLiteral("\"Keine Farbe\" auswählen bzw.\nFarbe entfernen und Dialog verlassen."));
    BtnKeineFarbe->OnClick = [this] { FAktColor = 0; };
    BtnCancel = new TImgButton(this);
    BtnCancel->SetKind(bkCancel);
    BtnCancel->setGeometry(338, 432, 125, 30);
    BtnHelp = new TImgButton(this);
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    BtnHelp->setGeometry(469, 432, 125, 30);
    BtnHelp->OnClick = [this] {
        const int page = PageControl1->currentIndex();
        AppHelpContext(page == 0 ? HelpCtxStandard : page == 1 ? HelpCtxErweitert : HelpCtxFarbkreis);
    };
    // F1 on a page asks for the page's topic, elsewhere in the window for the shown page's.
    SetHelpContext(TSStandard, HelpCtxStandard);
    SetHelpContext(TSErweitert, HelpCtxErweitert);
    SetHelpContext(TSFarbkreis, HelpCtxFarbkreis);
    InstallHelpKey(this, HelpContextOf(PageControl1->currentWidget()));
    // Without the help button the three others move 65 to the right, from 76, 207 and 338 to 141,
    // 272 and 403, which centres them in the 670 wide window.
    if (HelpCtxStandard == 0 || HelpCtxErweitert == 0 || HelpCtxFarbkreis == 0) {
        BtnHelp->hide();
        BtnOK->move(141, 432);
        BtnKeineFarbe->move(272, 432);
        BtnCancel->move(403, 432);
    }
}

// --- the Execute forms --------------------------------------------------------------------------

bool TDlgColors::Execute(TColor &Color, bool Transparent)
{
    TDlgColors dlg(QApplication::activeWindow());
    OpenDialog() = &dlg;
    dlg.NBZusatz->setCurrentIndex(Transparent ? 1 : 0);
    dlg.InitDialog(Color, 255);
    // Has to follow InitDialog, because SetCurrentColor clears the check box. UpdateTransparent
    // then hides the other two tabs; the first page is already shown, as InitDialog turns
    // 0x10FFFFFF into white, which is in the grid.
    dlg.CBTransparent->SetChecked(Transparent && Color == 0x10FFFFFF);
    dlg.UpdateTransparent();
    dlg.FOldColor = dlg.FAktColor;
    const int result = dlg.exec();
    OpenDialog() = nullptr;
    if (result != QDialog::Accepted)
        return false;
    Color = Transparent && dlg.CBTransparent->Checked() ? TColor(0x10FFFFFF)
                                                        : RGBToColor(dlg.FColorR, dlg.FColorG, dlg.FColorB);
    return true;
}

// Colour and opacity go in and out separately, and both stay untouched unless the dialog is
// accepted. The previous colour is put together from the fields after InitDialog, which has
// already replaced the special values by then.
bool TDlgColors::Execute(TColor &Color, uint8_t &Deckung)
{
    TDlgColors dlg(QApplication::activeWindow());
    OpenDialog() = &dlg;
    dlg.NBZusatz->setCurrentIndex(2);
    dlg.InitDialog(Color, Deckung);
    dlg.FOldColor = GpColorARGB(dlg.FColorA, dlg.FColorR, dlg.FColorG, dlg.FColorB);
    const int result = dlg.exec();
    OpenDialog() = nullptr;
    if (result != QDialog::Accepted)
        return false;
    Color = RGBToColor(dlg.FColorR, dlg.FColorG, dlg.FColorB);
    Deckung = dlg.FColorA;
    return true;
}

// Takes and gives one ARGB value. True means that Color was written, either with the chosen colour
// or with 0 for "Keine Farbe"; false leaves it alone.
bool TDlgColors::Execute(ARGB &Color)
{
    TDlgColors dlg(QApplication::activeWindow());
    OpenDialog() = &dlg;
    dlg.NBZusatz->setCurrentIndex(2);
    dlg.InitDialog(GpColorToTColor(Color), GpColorAlpha(Color));
    dlg.FOldColor = Color;
    const int result = dlg.exec();
    OpenDialog() = nullptr;
    if (result == QDialog::Accepted) {
        // The opacity as the dialog holds it, so an untouched bar gives back the alpha it got.
        Color = GpColorARGB(dlg.FColorA, dlg.FColorR, dlg.FColorG, dlg.FColorB);
        return true;
    }
    if (result == 7) {
        Color = 0;
        return true;
    }
    return false;
}

// Brings a new dialog to its start state. 0x10FFFFFF becomes opaque white and clNone opaque black,
// whatever Alpha says; other colours take Alpha. FindStandardColor must run before the page is
// chosen, since its result decides that.
void TDlgColors::InitDialog(TColor Color, uint8_t Alpha)
{
    QFont f = font();
    f.setFamily(QApplication::font().family());
    setFont(f);
    if (Color == 0x10FFFFFF)
        FAktColor = 0xFFFFFFFF;
    else if (Color == clNone)
        FAktColor = 0xFF000000;
    else
        FAktColor = GpColorWithAlpha(Alpha, GpColorFromTColor(Color));
    SetCurrentColor(FAktColor);
    FindStandardColor();
    UpdateColorSpace();
    UpdateValueControls();
    // A colour found in the grid opens the first page, any other the second.
    const int page = FIdxX >= 0 ? 0 : 1;
    // The tab widget signals only a real change of page, so when the wanted page is already
    // current PageChanged is called by hand to place the shared controls.
    if (PageControl1->currentIndex() != page)
        PageControl1->setCurrentIndex(page);
    else
        PageChanged();
    FPipetteClr = clNone;
    CreateUserColorPanels();
}

// --- current colour -----------------------------------------------------------------------------

void TDlgColors::SetCurrentColor(ARGB Color)
{
    FAktColor = Color;
    FColorA = GpColorAlpha(Color);
    // The bar is coarser than the alpha: 100 shows as position 39, which would read back as 99.
    // The flag keeps the scroll handler from writing that into FColorA.
    FUpdating = true;
    TBDeckung->SetPosition(RoundHalfEven(FColorA / 255.0 * 100));
    FUpdating = false;
    GpColorToHSV(Color, FColorH, FColorS, FColorV);
    FColorR = GpColorRed(Color);
    FColorG = GpColorGreen(Color);
    FColorB = GpColorBlue(Color);
    // Choosing a colour ends transparency.
    CBTransparent->SetChecked(false);
    UpdateValueControls();
    UpdateColorSpace();
}

// Pushes the current state to the circle, sliders, number fields and previews. The flag makes
// InputChanged and ControlColorChanged return at once, as setting six fields one by one would
// otherwise recompute the colour from a mix of old and new parts. It ends cleared, so a caller
// that sets the flag cannot count on it afterwards.
void TDlgColors::UpdateValueControls()
{
    FUpdating = true;
    ColorCircle1->SetGPColor(FAktColor);
    for (TColorSlider *s : FSliders)
        s->SetGPColor(FAktColor);
    const int values[6] = {FColorH, FColorS, FColorV, FColorR, FColorG, FColorB};
    for (int i = 0; i < 6; ++i)
        FInputs[i]->SetValue(values[i]);
    FUpdating = false;
    const TColor c = RGBToColor(FColorR, FColorG, FColorB);
    PnFarbe->SetColor(c);
    QPalette pal = PnFarbe->palette();
    // White text on dark colours and black on light ones keeps the colour name readable on its own
    // background.
    pal.setColor(QPalette::WindowText, ColorBrightness(c) <= 128 ? Qt::white : Qt::black);
    PnFarbe->setPalette(pal);
    PBAktuell->update();
    PBAktTrans->update();
}

// The slider picture depends on the hue, so it is rebuilt with each colour change and not just
// repainted.
void TDlgColors::UpdateColorSpace()
{
    BuildSliderBitmap();
    PBFarbraum->update();
    PBSlider->update();
    ShowColorName();
}

void TDlgColors::ShowColorName()
{
    PnFarbe->SetCaption(FAktColor == 0 ? QStringLiteral("(keine / ohne Farbe)")
                                       : ColorToName(GpColorToTColor(FAktColor)));
}

// Sets FIdxX and FIdxY to the cell of the current colour, or both to -1 if the table lacks it. A
// mark that still fits is kept without a search or repaint.
void TDlgColors::FindStandardColor()
{
    const TColor c = GpColorToTColor(FAktColor);
    if (FIdxX >= 0 && FIdxY >= 0 && StdColors[FIdxY][FIdxX] == c)
        return;
    for (int col = 0; col < StdColorCols; ++col)
        for (int row = 0; row < StdColorRows; ++row)
            if (StdColors[row][col] == c) {
                FIdxX = col;
                FIdxY = row;
                DGColors->update();
                return;
            }
    FIdxX = -1;
    FIdxY = -1;
    DGColors->update();
}

// The mark is set directly, so no search is needed. Col and Row index the table unchecked;
// GridMouseDown and KeyDown pass values within it.
void TDlgColors::SelectCell(int Col, int Row)
{
    FIdxX = Col;
    FIdxY = Row;
    SetCurrentColor(GpColorFromTColor(StdColors[Row][Col]));
    DGColors->update();
}

// Hue, saturation and value are the source here and are not computed back from the result. That
// keeps them for greys and black, whose red, green and blue no longer tell the hue. FColorA is
// left alone, so the opacity survives.
void TDlgColors::ColorFromHSV()
{
    FAktColor = HSVToGpColor(FColorH, FColorS, FColorV);
    FColorR = GpColorRed(FAktColor);
    FColorG = GpColorGreen(FAktColor);
    FColorB = GpColorBlue(FAktColor);
    UpdateValueControls();
    UpdateColorSpace();
}

// The alpha of 255 goes only into FAktColor; the opacity in FColorA is not changed. Hue,
// saturation and value are derived anew.
void TDlgColors::ColorFromRGB()
{
    FAktColor = GpColorARGB(255, FColorR, FColorG, FColorB);
    GpColorToHSV(FAktColor, FColorH, FColorS, FColorV);
    UpdateValueControls();
    UpdateColorSpace();
}

// Takes just the one part the moved slider stands for and leaves the others as the dialog holds
// them. The first three sliders recompute from HSV, the rest from RGB.
void TDlgColors::ControlColorChanged(TColorControl *Sender)
{
    if (FUpdating)
        return;
    if (Sender == FSliders[0])
        FColorH = Sender->Hue();
    else if (Sender == FSliders[1])
        FColorS = Sender->Saturation();
    else if (Sender == FSliders[2])
        FColorV = Sender->Value();
    if (Sender == FSliders[0] || Sender == FSliders[1] || Sender == FSliders[2]) {
        ColorFromHSV();
        return;
    }
    if (Sender == FSliders[3])
        FColorR = Sender->Red();
    else if (Sender == FSliders[4])
        FColorG = Sender->Green();
    else
        FColorB = Sender->Blue();
    ColorFromRGB();
}

// A value equal to the current one returns early, without rebuilding anything.
void TDlgColors::InputChanged(int Index)
{
    if (FUpdating)
        return;
    const int v = FInputs[Index]->Value();
    switch (Index) {
    case 0:
        if (v == FColorH)
            return;
        // The field allows 360, which wraps to 0, the same hue; 359 stays 359.
        FColorH = v % 360;
        break;
    case 1:
        if (v == FColorS)
            return;
        FColorS = uint8_t(std::clamp(v, 0, 100));
        break;
    case 2:
        if (v == FColorV)
            return;
        FColorV = uint8_t(std::clamp(v, 0, 100));
        break;
    case 3:
        if (v == FColorR)
            return;
        FColorR = uint8_t(std::clamp(v, 0, 255));
        break;
    case 4:
        if (v == FColorG)
            return;
        FColorG = uint8_t(std::clamp(v, 0, 255));
        break;
    default:
        if (v == FColorB)
            return;
        FColorB = uint8_t(std::clamp(v, 0, 255));
        break;
    }
    if (Index < 3)
        ColorFromHSV();
    else
        ColorFromRGB();
}

// A transparent choice has no colour to edit, so the two colour pages are hidden while the box is
// checked. The grid is repainted because PaintGrid leaves out the selection frame in that state.
void TDlgColors::UpdateTransparent()
{
    const bool checked = CBTransparent->Checked();
    PageControl1->setTabVisible(1, !checked);
    PageControl1->setTabVisible(2, !checked);
    if (checked)
        PnFarbe->SetCaption(QStringLiteral("Transparent"));
    else
        ShowColorName();
    DGColors->update();
}

void TDlgColors::CreateUserColorPanels()
{
    for (QObject *o : FPUsedColors->children())
        delete qobject_cast<QWidget *>(o);
    for (const ARGB c : UserColors()) {
        auto *panel = new TUserColorPanel(c, FPUsedColors);
        panel->OnPick = [this](ARGB Color) {
            SetCurrentColor(Color);
            FindStandardColor();
            DGColors->update();
        };
        // Children added to a parent that is already visible stay hidden until shown.
        panel->show();
    }
    static_cast<TFlowArea *>(FPUsedColors)->Relayout();
}

// The value fields, previews, extra page and user colours exist once and move to the page being
// shown. Qt hides a widget when its parent changes, hence the calls to show at the end.
void TDlgColors::PageChanged()
{
    QWidget *page = PageControl1->currentWidget();
    InstallHelpKey(this, HelpContextOf(page));
    if (page == TSStandard) {
        NBZusatz->setParent(TSStandard);
        NBZusatz->move(5, 335);
        // Changes on the other pages through sliders, number fields or the plane do not update the
        // grid mark, so it is looked up again on the way back.
        FindStandardColor();
        FPUsedColors->setParent(TSStandard);
        FPUsedColors->setGeometry(356, 3, 301, 382);
    } else {
        PnFarbwerte->setParent(page);
        PnFarbwerte->move(315, 3);
        PnVorschau->setParent(page);
        PnVorschau->move(315, 236);
        NBZusatz->setParent(page);
        NBZusatz->move(317, 176);
        FPUsedColors->setParent(page);
        // Wide and low below the page's controls, where it was narrow and high on the first page;
        // the resize lays the panels out again.
        FPUsedColors->setGeometry(3, 321, 654, 65);
        PnFarbwerte->show();
        PnVorschau->show();
    }
    NBZusatz->show();
    FPUsedColors->show();
}

// --- standard grid ------------------------------------------------------------------------------

int TDlgColors::CellStart(int Index) const
{
    // Column 0 is 20 wide, then gaps of 4 and cells of 20 alternate; rows alike.
    if (Index <= 0)
        return 0;
    // Even positions start at 24 times half the index, odd ones 4 before the next cell: 1 starts
    // at 20, 2 at 24, 3 at 44, 4 at 48 and 26 at 312.
    return 20 + (Index / 2) * 24 - (Index % 2 == 0 ? 20 : 0);
}

// Searches from the far end for the last position starting at or before Pos. Pos 50 lies in 4 (48
// to 67), Pos 22 in gap 1, and Pos 340 is past the last column's end at 332 and gives -1, as a
// negative Pos does.
int TDlgColors::CellAt(int Pos, bool Column) const
{
    const int count = Column ? GridCols : GridRows;
    for (int i = count - 1; i >= 0; --i)
        if (Pos >= CellStart(i))
            return Pos < CellStart(i) + (i == 0 || i % 2 == 0 ? 20 : 4) ? i : -1;
    return -1;
}

// Takes table indexes, not grid positions: colour (0, 0) is at position 2, so its centre is (34,
// 34).
QPoint TDlgColors::CellCenter(int Col, int Row) const
{
    return {CellStart(2 * (Col + 1)) + 10, CellStart(2 * (Row + 1)) + 10};
}

void TDlgColors::PaintGrid(QPainter &Canvas)
{
    Canvas.fillRect(DGColors->rect(), QtColor(clBtnFace));
    Canvas.setPen(palette().color(QPalette::WindowText));
    for (int c = 0; c < GridCols; ++c)
        for (int r = 0; r < GridRows; ++r) {
            const QRect R(CellStart(c), CellStart(r), c == 0 || c % 2 == 0 ? 20 : 4,
                          r == 0 || r % 2 == 0 ? 20 : 4);
            // Gaps and the empty top left corner keep the background.
            if ((c % 2) || (r % 2) || (c == 0 && r == 0))
                continue;
            if (r == 0) {
                // Position 2 gives 'A' and position 26 gives 'M', the same letters KeyDown
                // accepts.
                Canvas.drawText(R, Qt::AlignCenter, QString(QChar(u'A' + c / 2 - 1)));
            } else if (c == 0) {
                Canvas.drawText(R, Qt::AlignCenter,
                                r / 2 - 1 == 10 ? QStringLiteral("-") : QString::number(r / 2 - 1));
            } else {
                const int col = c / 2 - 1, row = r / 2 - 1;
                Canvas.fillRect(R, ToQColor(StdColors[row][col]));
                // A black frame with a white one inside it stands out on dark and light cells
                // alike. The pen is then restored, because the headings of later columns are still
                // to be drawn.
                if (!CBTransparent->Checked() && col == FIdxX && row == FIdxY) {
                    Canvas.setPen(Qt::black);
                    Canvas.drawRect(R.adjusted(0, 0, -1, -1));
                    Canvas.setPen(Qt::white);
                    Canvas.drawRect(R.adjusted(1, 1, -2, -2));
                    Canvas.setPen(palette().color(QPalette::WindowText));
                }
            }
        }
}

void TDlgColors::GridMouseDown(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    FColClicked = CellAt(p.x(), true);
    FRowClicked = CellAt(p.y(), false);
    // Since -1 and gaps are odd, only even positions from 2 on pass. Position 4 is table index 1.
    if (FColClicked >= 1 && FRowClicked >= 1 && FColClicked % 2 == 0 && FRowClicked % 2 == 0) {
        SelectCell(FColClicked / 2 - 1, FRowClicked / 2 - 1);
        // Choosing a cell has cleared the check box, so the hidden tabs and the caption are
        // brought back in line.
        UpdateTransparent();
    }
}

// Returns true when the key is used up. Away from the first page it takes nothing, so digits typed
// into the number fields reach them.
bool TDlgColors::KeyDown(int Key, const QString &Text)
{
    if (PageControl1->currentWidget() != TSStandard)
        return false;
    const QChar ch = Text.size() == 1 ? Text[0].toUpper() : QChar();
    if (ch >= u'A' && ch <= u'M') {
        // The letter sets the column and keeps the row: 'C' with row 4 marked selects column 2,
        // row 4. With no mark (-1) the first row is used; digits do the same for the column.
        SelectCell(ch.unicode() - u'A', std::max(FIdxY, 0));
        return true;
    }
    if (ch >= u'0' && ch <= u'9') {
        SelectCell(std::max(FIdxX, 0), ch.unicode() - u'0');
        return true;
    }
    if (ch == u'-') {
        SelectCell(std::max(FIdxX, 0), StdColorRows - 1);
        return true;
    }
    switch (Key) {
    // Arrow keys count as used even at the edge. With no mark, left and up do nothing, while right
    // and down start at the first cell.
    case Qt::Key_Left:
        if (FIdxX > 0)
            SelectCell(FIdxX - 1, FIdxY);
        return true;
    case Qt::Key_Up:
        if (FIdxY > 0)
            SelectCell(FIdxX, FIdxY - 1);
        return true;
    case Qt::Key_Right:
        if (FIdxX < StdColorCols - 1)
            SelectCell(FIdxX + 1, std::max(FIdxY, 0));
        return true;
    case Qt::Key_Down:
        if (FIdxY < StdColorRows - 1)
            SelectCell(std::max(FIdxX, 0), FIdxY + 1);
        return true;
    default:
        return false;
    }
}

// --- colour space ("Erweitert") -----------------------------------------------------------------

void TDlgColors::PaintColorSpace(QPainter &Canvas)
{
    Canvas.drawImage(0, 0, ColorSpaceBitmap());
    const int x = RoundHalfEven(FColorH / 360.0 * 255);
    // Inverse of PickFromColorSpace. Value 100 lies in the upper half by saturation: 40 gives 102
    // / 2 = 51. A lower value lies in the lower half: 40 gives (255 - 102) / 2 + 128 = 204, and
    // the saturation does not show.
    const int y = FColorV == 100 ? RoundHalfEven(FColorS / 100.0 * 255) / 2
                                 : (255 - RoundHalfEven(FColorV / 100.0 * 255)) / 2 + 128;
    QPen pen(FMouseDown ? QtColor(clSilver) : FColorV == 100 ? Qt::black : Qt::white);
    pen.setWidth(3);
    Canvas.setPen(pen);
    // The four strokes leave the middle open, so the chosen colour stays visible between them.
    Canvas.drawLine(x, y - 8, x, y - 3);
    Canvas.drawLine(x, y + 3, x, y + 8);
    Canvas.drawLine(x - 8, y, x - 3, y);
    Canvas.drawLine(x + 3, y, x + 8, y);
}

// Positions outside the plane are clamped, so a drag may leave the box. Column 85 gives hue 120
// and column 255 gives 360. Row 51 gives saturation 40 at value 100, row 204 gives value 40 at
// saturation 100. The opacity is not changed.
void TDlgColors::PickFromColorSpace(int X, int Y)
{
    X = std::clamp(X, 0, 255);
    FColorH = RoundHalfEven(X / 255.0 * 360);
    if (Y < 128) {
        FColorS = uint8_t(RoundHalfEven(std::clamp(2 * Y, 0, 255) / 255.0 * 100));
        FColorV = 100;
    } else {
        FColorS = 100;
        FColorV = uint8_t(RoundHalfEven((255 - std::clamp(2 * Y - 256, 0, 255)) / 255.0 * 100));
    }
    FAktColor = HSVToGpColor(FColorH, FColorS, FColorV);
    FColorR = GpColorRed(FAktColor);
    FColorG = GpColorGreen(FAktColor);
    FColorB = GpColorBlue(FAktColor);
    UpdateColorSpace();
    UpdateValueControls();
}

// Draws the plane's column for the current hue as a strip, with the hue scaled from 360 to 255 as
// HSVToColor is given it in CreateColorSpaceBitmap.
void TDlgColors::BuildSliderBitmap()
{
    FBmpSlider = QImage(25, 260, QImage::Format_ARGB32);
    FBmpSlider.fill(Qt::white);
    QPainter p(&FBmpSlider);
    const auto hue = uint8_t(RoundHalfEven(FColorH / 360.0 * 255));
    for (int i = 0; i < 256; ++i) {
        const int s = i < 128 ? std::min(2 * i, 255) : 255;
        const int v = i < 128 ? 255 : 255 - std::min(2 * i - 256, 255);
        p.setPen(ToQColor(HSVToColor(hue, uint8_t(s), uint8_t(v))));
        // The strip starts two rows down, so the marker bar in PaintSlider still fits above its
        // first row.
        p.drawLine(4, i + 2, 16, i + 2);
    }
    if (PBSlider)
        PBSlider->update();
}

void TDlgColors::PaintSlider(QPainter &Canvas)
{
    Canvas.drawImage(0, 0, FBmpSlider);
    // Same reckoning as the cross in PaintColorSpace, moved by the strip's offset of 2: saturation
    // 40 at value 100 gives row 53, value 40 gives row 206.
    const int y = FColorV == 100 ? RoundHalfEven(FColorS / 100.0 * 255) / 2 + 2
                                 : (255 - RoundHalfEven(FColorV / 100.0 * 255)) / 2 + 130;
    // A two-row bar from column 1 to 19: light above, shadow below and at its right end.
    Frame3D(Canvas, QRect(QPoint(1, y - 1), QPoint(19, y)), QtColor(clBtnHighlight), QtColor(clBtnShadow));
}

void TDlgColors::PaintPreview(QPainter &Canvas, ARGB Color)
{
    TGPGraphics g(Canvas.device(), &Canvas);
    g.DrawImage(FBmpTransBG.get(), 0.0f, 0.0f);
    TGPSolidBrush brush(Color);
    // The rectangle reaches one pixel beyond the 225 by 28 backdrop on each side, so the border
    // pixels are fully covered.
    g.FillRectangle(&brush, TGPRectF{-1, -1, 227, 30});
}

// --- pipette ------------------------------------------------------------------------------------

void TDlgColors::StartPipette()
{
    FPicking = true;
    QApplication::setOverrideCursor(ScreenCursor(crPipette));
    grabMouse();
}

void TDlgColors::PipetteMove(const QPoint &Global)
{
    const QColor c = ScreenPixel(Global);
    // An unreadable spot keeps the last sample.
    if (!c.isValid())
        return;
    FPipetteClr = RGBToColor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
    PBPipette->update();
}

// A release before a colour was sampled does not end the picking. Otherwise the mouse and cursor
// are given back before the colour is taken over, and the sample is cleared so that the next pick
// starts empty.
void TDlgColors::PipetteUp()
{
    if (FPipetteClr == clNone)
        return;
    FPicking = false;
    releaseMouse();
    QApplication::restoreOverrideCursor();
    SetCurrentColor(GpColorFromTColor(FPipetteClr));
    FindStandardColor();
    FPipetteClr = clNone;
    PBPipette->update();
}

// Sees the events of the whole application, so anything outside this window is passed on first.
// Returning true stops an event before its widget gets it.
bool TDlgColors::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *w = qobject_cast<QWidget *>(Watched);
    if (!w || w->window() != this || !w->isWidgetType())
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (KeyDown(k->key(), k->text()))
            return true;
        break;
    }
    case QEvent::MouseMove:
        if (FPicking) {
            PipetteMove(static_cast<QMouseEvent *>(Event)->globalPosition().toPoint());
            return true;
        }
        break;
    // Presses are swallowed while picking, so clicking a control only picks its colour and does
    // not operate it.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (FPicking)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (FPicking) {
            PipetteUp();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}
