/*
 * Edits the frame of one field on four tab pages: lines, pictures, symbols and patterns. SetInfos
 * stores the field pointer and fills the pages while FUpdating is set; after that the control
 * callbacks write changes straight into the field and report them through DoRahmenChanged.
 * FUpdating keeps values that code puts into the controls from being written back as if the user
 * had typed them. The line and pattern pages work alike: a current index picks the list entry the
 * inputs edit, and a grid shows the whole list. Lengths are stored in tenths of a millimetre and
 * shown in millimetres.
 */
#include "Frame_ObjRahmen.h"

#include "AccelText.h"
#include "ColorStuff.h"
#include "Colors.h"
#include "ControlColors.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FarbenMusterDlg.h"
#include "FileStuff.h"
#include "FormFont.h"
#include "Frame_InnerFuellung.h"
#include "GPMusterBox.h"
#include "GPTextureStuff.h"
#include "GdiDC.h"
#include "GdiPBlendFill.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "NumberFormat.h"
#include "RahmenMusterDlg.h"
#include "RahmenZeichenDlg.h"
#include "RangeErrorMsg.h"
#include "RegularFile.h"
#include "RowListGrid.h"
#include "SymbolFonts.h"
#include "ZovCanvas.h"
#include "ZovPanel.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

// Sets the order in which the corner chooser offers the shapes. BuildLinienPage stores the enum
// value with each entry, so this order can change without affecting saved fields, as long as each
// type appears once.
const TRLinienType EckenListe[RLinienTypeCount] = {
    rltEckig,         rltSchraeg,       rltRund,         rltKonkavEcke1,  rltKonkavEcke3,   rltKonkavEcke2,
    rltKonkavRund1,   rltKonkavRund4,   rltKonkavRund2,  rltKonkavRund3,  rltKonkavRund5,   rltKonkavRund6,
    rltKonvexQuadrat, rltKonkavKreis90, rltKonvexKreis1, rltKonvexKreis2, rltKonvexKreis90,
};

namespace {

// One help context per tab page. The constructor attaches them to the sheets, and PCRahmenChange
// and SetInfos read them back with HelpContextOf, so a page's context is defined here alone.
constexpr int ObjRahmenHelpLinien = 86;
constexpr int ObjRahmenHelpBild = 106;
constexpr int ObjRahmenHelpSymbol = 171;
constexpr int ObjRahmenHelpMuster = 180;

// Turns an input value in millimetres into the stored tenths. It rounds instead of truncating, so
// a product that lands just below a whole number because of binary fractions does not lose a
// tenth: 2.5 mm gives 25.
int32_t ObjRahmenTenths(double Millimetres)
{
    return static_cast<int32_t>(std::lround(Millimetres * 10.0));
}

QLabel *ObjRahmenLabel(const QString &Text, QWidget *Parent, int X, int Y, int W = 60)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 18);
    return label;
}

QPushButton *ObjRahmenButton(const QString &Text, QWidget *Parent, const QRect &Geometry)
{
    auto *button = new QPushButton(Text, Parent);
    button->setGeometry(Geometry);
    return button;
}

TZovPanel *ObjRahmenPanel(QWidget *Parent, const QRect &Geometry)
{
    auto *panel = new TZovPanel(Parent);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(Geometry);
    return panel;
}

// Indexed directly by the numeric value of TRLinienType in PaintEckeVorschau, so the entries must
// follow the enum's order, not that of EckenListe. A missing entry at the end would still compile
// and leave a null pointer there, which would be called when that shape is drawn.
void (*const ObjRahmenEckenPainter[RLinienTypeCount])(GdiDC &, const TRect &) = {
    PaintEckeEckig,        PaintEckeSchraeg,      PaintEckeRund,          PaintEckeKonkavEcke1,
    PaintEckeKonkavRund1,  PaintEckeKonkavRund2,  PaintEckeKonkavEcke2,   PaintEckeKonkavRund3,
    PaintEckeKonkavEcke3,  PaintEckeKonkavRund4,  PaintEckeKonkavKreis90, PaintEckeKonvexQuadrat,
    PaintEckeKonvexKreis1, PaintEckeKonvexKreis2, PaintEckeKonvexKreis90, PaintEckeKonkavRund5,
    PaintEckeKonkavRund6,
};

// The value columns of both list grids: "%.1f mm", right-aligned.
void ObjRahmenMillimetres(QPainter &Canvas, const QRect &Rect, int32_t Tenths)
{
    Canvas.drawText(Rect.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("%1 mm").arg(GermanFixed(Tenths / 10.0, 1)));
}

// Paints a raised cell: light lines at the top and left, dark ones at the bottom and right. The
// dark pair comes second and therefore owns the two corner pixels that both pairs touch.
void ObjRahmenHeaderCell(QPainter &Canvas, const QRect &Rect, const QString &Text, const QPalette &Palette)
{
    Canvas.fillRect(Rect, Palette.button());
    Canvas.setPen(Palette.light().color());
    Canvas.drawLine(Rect.topLeft(), Rect.topRight());
    Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
    Canvas.setPen(Palette.dark().color());
    Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
    Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
    Canvas.setPen(Palette.buttonText().color());
    Canvas.drawText(Rect, Qt::AlignCenter, Text);
}

// Colour cell of a single-coloured line: a 5-pixel line on white or grey.
void ObjRahmenLinienFarbe(QPainter &Canvas, const QRect &Cell, TColor Color)
{
    const QRect r = Cell.adjusted(2, 2, -2, -2);
    Canvas.fillRect(r, QtColor(LinienHintergrund(Color)));
    // The flat cap ends the line exactly at its end points. Qt's default square cap would lengthen
    // this 5-pixel line by half its width at both ends and eat into the margin.
    Canvas.setPen(QPen(QtColor(Color), 5, Qt::SolidLine, Qt::FlatCap));
    const int y = r.top() + r.height() / 2;
    Canvas.drawLine(r.left() + 3, y, r.right() - 4, y);
}

// Tests the bytes by really building a metafile from them and throwing it away. The 100 by 100
// size is only there because the constructor wants one; empty input is refused before any attempt.
bool ObjRahmenGrafikLesbar(const QByteArray &Bytes)
{
    return !Bytes.isEmpty() && TRSMetaInfo(Bytes, 100, 100).CreateMetafile() != nullptr;
}

} // namespace

// Start values for an added or inserted line: opaque black, 0.2 mm thick, 0.4 mm distance, a plain
// corner and a corner size of 2.0 mm. They lie within the limits of the inputs on the line page,
// so showing a new line raises no range error.
TRLinienInfo NewLinienInfo()
{
    TRLinienInfo line;
    line.rliFarbe = 0;
    line.rliAlpha = 255;
    line.rliDicke = 2;
    line.rliAbstand = 4;
    line.rliTyp = rltEckig;
    line.rliDelta = 20;
    return line;
}

TRMusterInfo NewMusterInfo()
{
    // A new field's pattern line, drawn in black.
    TRMusterInfo m = DefaultMusterInfo();
    m.rmiFarbe = 0;
    return m;
}

// Picks a background on which a line of this colour stays visible: grey for a brightness of 224 or
// more, otherwise white. A white line on the usual white cell would vanish.
TColor LinienHintergrund(TColor Color)
{
    return ColorBrightness(Color) >= 224 ? clGray : clWhite;
}

void PaintEckeVorschau(GdiDC &Canvas, const TRect &Rect, TRLinienType Kind)
{
    FillRect(Canvas, Rect, Canvas.Brush);
    const int h = Rect.Bottom - Rect.Top;
    // Centres a square as high as the row and insets it by one pixel. For a cell 50 wide and 24
    // high, h is 24 and left is 13, so the square runs from 14 to 36 across and from 1 to 23 down.
    const int left = (Rect.Left + Rect.Right - h) / 2;
    const TRect square{left + 1, Rect.Top + 1, left + h - 1, Rect.Bottom - 1};
    SelectObject(Canvas, CreatePen(PS_SOLID, 1, Canvas.TextColor));
    const int kind = static_cast<int>(Kind);
    // A field may carry a type outside the enum's range; then only the background is painted and
    // the table is not read past its ends.
    if (kind >= 0 && kind < RLinienTypeCount)
        ObjRahmenEckenPainter[kind](Canvas, square);
}

// Shows a colour sequence once, as bands of equal width centred in Rect. The bands go into an
// image first because PaintColorBands draws on a GdiDC and not on a QPainter.
void PaintFarbenBaender(QPainter &Canvas, const QRect &Rect, const TColors &Sequence)
{
    if (Sequence.empty() || Rect.width() <= 0 || Rect.height() <= 0)
        return;
    const int count = static_cast<int>(Sequence.size());
    // Bands start at 40 pixels and shrink until they all fit, but never below one pixel. With 5
    // colours in 62 pixels, s ends at 12, the image is 60 wide and starts one pixel in from the
    // left.
    int s = 40;
    while (s > 1 && count * s > Rect.width())
        --s;
    const int width = count * s;
    QImage image(width, Rect.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the life of the GdiDC before the image is drawn, so nothing is still
        // painting on the image at that point.
        GdiDC dc(image);
        int32_t index = 0;
        PaintColorBands(dc, TRect{0, 0, width, Rect.height()}, Sequence, index, count, static_cast<float>(s));
    }
    Canvas.drawImage(Rect.left() + (Rect.width() - width) / 2, Rect.top(), image);
}

// Builds all four pages at once, since later methods touch controls of several pages without
// testing for them. The pages are added in the order of TRahmenType because the tab index and the
// enum value are cast into each other. The canvas for the pattern preview uses mmLoMetric, whose
// unit of 0.1 mm matches the stored lengths.
TFraObjRahmen::TFraObjRahmen(QWidget *Parent)
    : QWidget(Parent), FZovCanvas(std::make_unique<TZovCanvas>(mmLoMetric))
{
    setObjectName(QStringLiteral("FraObjRahmen"));
    resize(400, 266);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, FHelpContext);
    PCRahmen = new TMyPageControl(this);
    PCRahmen->setGeometry(0, 0, 400, 266);
    TSRaLinien = new TMyTabSheet;
    TSRaBild = new TMyTabSheet;
    TSSymbol = new TMyTabSheet;
    TSRaMuster = new TMyTabSheet;
    PCRahmen->AddPage(TSRaLinien, QStringLiteral("Linien-Rahmen"));
    PCRahmen->AddPage(TSRaBild, QStringLiteral("Bilder-Rahmen"));
    PCRahmen->AddPage(TSSymbol, QStringLiteral("Symbol-Rahmen"));
    PCRahmen->AddPage(TSRaMuster, QStringLiteral("Muster-Rahmen"));
    SetHelpContext(TSRaLinien, ObjRahmenHelpLinien);
    SetHelpContext(TSRaBild, ObjRahmenHelpBild);
    SetHelpContext(TSSymbol, ObjRahmenHelpSymbol);
    SetHelpContext(TSRaMuster, ObjRahmenHelpMuster);
    BuildLinienPage();
    BuildBildPage();
    BuildSymbolPage();
    BuildMusterPage();
    // Connected only after the pages exist: adding the first tab already changes the current
    // index, and the handler would then run on a half-built frame. The FUpdating test lets
    // SetInfos switch tabs without rewriting the field's frame type.
    connect(PCRahmen, &QTabWidget::currentChanged, this, [this] {
        if (!FUpdating)
            PCRahmenChange();
    });
}

// The child controls are deleted by the QWidget destructor, after this class's own members are
// gone, while their callbacks still hold this. The call therefore has to stand here, where the
// members still exist.
TFraObjRahmen::~TFraObjRahmen()
{
    DetachChildEvents(this);
}

// Creates the length inputs of all pages with shared settings. One decimal place matches the
// storage in tenths, and Min and Max are in millimetres. The caller still has to set
// OnChangeValue, as only the text and range callbacks are wired here.
TFloatInput *TFraObjRahmen::LengthInput(QWidget *Parent, double Min, double Max, const QRect &Geometry)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(Geometry);
    input->SetPrecision(1);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(0.1);
    input->SetShowScrollbar(false);
    input->SetAutoRange(false);
    // Reports raw typing to the owner, before any value is taken over. Unlike DoRahmenChanged it
    // does not look at FUpdating.
    input->OnChangeText = [this] {
        if (OnInputChanged)
            OnInputChanged(this);
    };
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { RangeError(MinValue, MaxValue); };
    return input;
}

void TFraObjRahmen::RangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowMsgRangeError(this, MinValue, MaxValue, true);
}

// The single way out for changes to the field. It stays silent while FUpdating is set, so callers
// must let a guard go out of scope before they call it, otherwise the owner never hears of the
// change.
void TFraObjRahmen::DoRahmenChanged()
{
    if (OnRahmenChanged && !FUpdating)
        OnRahmenChanged(this);
}

// Runs when the user changes the tab. The help context follows the page even when no field is set;
// only the part below the FFeld test changes data.
void TFraObjRahmen::PCRahmenChange()
{
    const int page = PCRahmen->currentIndex();
    if (page < 0)
        return;
    FHelpContext = HelpContextOf(PCRahmen->widget(page));
    SetHelpContext(this, FHelpContext);
    if (OnHelpContext)
        OnHelpContext(this, FHelpContext);
    if (!FFeld)
        return;
    // The page index is the enum value: the first page stands for rtLinien, the last for rtMuster.
    // Moving a tab without moving the enum entry would store the wrong type.
    FFeld->SetRahmenType(static_cast<TRahmenType>(page));
    // The inner filling panel depends on the frame type, so it is refreshed after the new type is
    // stored and before the owner is told.
    if (FInnereFuellung) {
        FInnereFuellung->SetCBFuellInnen();
        FInnereFuellung->PnBildChange();
    }
    DoRahmenChanged();
}

// Switches the frame to another field. Both pointers are only stored, not owned, and must stay
// valid until the next call. With a null Feld the controls keep what they showed, and the handlers
// do nothing to data because they test FFeld or the current entry. The guard covers the whole
// filling, which ShowBildRahmen and ShowSymbol rely on, having none of their own.
void TFraObjRahmen::SetInfos(TFeldRahmen *Feld, TFraInnereFuellung *InnereFuellung)
{
    const TFlagScope guard(FUpdating);
    FFeld = Feld;
    FInnereFuellung = InnereFuellung;
    if (!Feld)
        return;
    const TRahmenType kind = Feld->RahmenType();
    // A type outside these four has no tab, so the page stays as it is. The help context is set by
    // hand because the guard mutes PCRahmenChange; OnHelpContext is not called on this path.
    if (kind >= rtLinien && kind <= rtMuster) {
        PCRahmen->setCurrentIndex(static_cast<int>(kind));
        FHelpContext = HelpContextOf(PCRahmen->currentWidget());
        SetHelpContext(this, FHelpContext);
    }
    UpdateLinienGrid();
    ShowLinie(0);
    UpdateMusterGrid();
    ShowMusterLinie(0);
    ShowBildRahmen();
    ShowSymbol();
}

// ---- line page ----

void TFraObjRahmen::BuildLinienPage()
{
    QWidget *page = TSRaLinien;
    BtnLRHinzufuegen = ObjRahmenButton(QStringLiteral("Linie hinzufügen"), page, QRect(4, 4, 124, 24));
    BtnLREinfuegen = ObjRahmenButton(QStringLiteral("Linie einfügen"), page, QRect(132, 4, 124, 24));
    BtnLREntfernen = ObjRahmenButton(QStringLiteral("Linie entfernen"), page, QRect(260, 4, 124, 24));
    GBLinie = new TZovGroupBox(QStringLiteral("Linien-Eigenschaft:"), page);
    GBLinie->setGeometry(4, 32, 384, 82);
    ObjRahmenLabel(QStringLiteral("Dicke:"), GBLinie, 8, 22, 52);
    FILiDicke = LengthInput(GBLinie, 0.1, 5.0, QRect(62, 18, 64, 24));
    ObjRahmenLabel(QStringLiteral("Farbe:"), GBLinie, 132, 22, 44);
    CBLiFarbe = new TZovColorBox(GBLinie);
    CBLiFarbe->setGeometry(176, 15, 84, 30);
    ObjRahmenLabel(QStringLiteral("Größe:"), GBLinie, 272, 22, 44);
    FILiGroesse = LengthInput(GBLinie, 1.0, 50.0, QRect(316, 18, 62, 24));
    // The inputs stand right of the widest caption, "Abstand:".
    ObjRahmenLabel(QStringLiteral("Abstand:"), GBLinie, 8, 54, 52);
    FILiAbstand = LengthInput(GBLinie, 0.0, 10.0, QRect(62, 50, 64, 24));
    ObjRahmenLabel(QStringLiteral("Ecken:"), GBLinie, 132, 54, 44);
    CBLiEcken = new TDataComboBox(GBLinie);
    CBLiEcken->setGeometry(176, 48, 84, 28);
    // The value stored with the entry is what counts: OnDrawItem paints the shape from it and
    // OnChange writes it to the line. The text plays no part in either.
    for (const TRLinienType kind : EckenListe)
        CBLiEcken->AddValue(QStringLiteral("X"), static_cast<int32_t>(kind));
    CBLiEcken->SetItemHeight(24);
    CBLiEcken->OnDrawItem = [](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                               bool Selected) {
        auto *box = static_cast<TDataComboBox *>(Control);
        QImage image(Rect.size(), QImage::Format_RGB32);
        {
            GdiDC dc(image);
            const QPalette &pal = Control->palette();
            // qRgb gets blue and red swapped because TColor keeps red in the lowest byte, and the
            // mask drops the alpha byte qRgb sets. A highlight of red 0, green 120, blue 215
            // becomes 0xD77800.
            dc.Brush = CreateSolidBrush(
                Selected ? TColor(qRgb(pal.highlight().color().blue(), pal.highlight().color().green(),
                                       pal.highlight().color().red()) &
                                  0xFFFFFF)
                         : clWhite);
            dc.TextColor = Selected ? clWhite : clBlack;
            PaintEckeVorschau(dc, TRect{0, 0, Rect.width(), Rect.height()},
                              static_cast<TRLinienType>(box->Values(Index)));
        }
        Canvas.drawImage(Rect.topLeft(), image);
    };
    DGLinien = new TRowListGrid(page);
    DGLinien->setGeometry(4, 118, 384, 112);
    DGLinien->SetColCount(6);
    DGLinien->SetColWidth(0, 50);
    DGLinien->SetColWidth(2, 70);
    DGLinien->SetColWidth(4, 50);
    DGLinien->SetHeaderHeight(21);
    DGLinien->SetDataRowHeight(24);
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPixelSize(13);
    DGLinien->setFont(gridFont);

    connect(BtnLRHinzufuegen, &QPushButton::clicked, this, [this] { BtnLRHinzufuegenClick(); });
    connect(BtnLREinfuegen, &QPushButton::clicked, this, [this] { BtnLREinfuegenClick(); });
    connect(BtnLREntfernen, &QPushButton::clicked, this, [this] { BtnLREntfernenClick(); });
    // The three length handlers follow one pattern: leave when code is filling the inputs or no
    // line is current, write the tenths, then repaint and report through LinieChanged. AktLinie is
    // asked again on every call because adding or removing lines can move the entries.
    FILiDicke->OnChangeValue = [this] {
        if (FUpdating || !AktLinie())
            return;
        AktLinie()->rliDicke = ObjRahmenTenths(FILiDicke->Value());
        LinieChanged();
    };
    FILiAbstand->OnChangeValue = [this] {
        if (FUpdating || !AktLinie())
            return;
        AktLinie()->rliAbstand = ObjRahmenTenths(FILiAbstand->Value());
        LinieChanged();
    };
    FILiGroesse->OnChangeValue = [this] {
        if (FUpdating || !AktLinie())
            return;
        AktLinie()->rliDelta = ObjRahmenTenths(FILiGroesse->Value());
        LinieChanged();
    };
    CBLiFarbe->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        CBLiFarbeBtnClick(Color, Alpha, Changed);
    };
    CBLiEcken->OnChange = [this] {
        // ShowLinie sets the index to -1 when there is no line to show; that state has no shape
        // and must not be stored.
        if (FUpdating || !AktLinie() || CBLiEcken->currentIndex() < 0)
            return;
        AktLinie()->rliTyp = static_cast<TRLinienType>(CBLiEcken->Value());
        LinieChanged();
    };
    DGLinien->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        DGLinienDrawCell(Canvas, Col, Row, Rect, Selected);
    };
    // Grid row 0 is the header, so row 1 belongs to list index 0. The same shift by one appears
    // wherever rows and list entries meet.
    DGLinien->OnSelectCell = [this](int Row) { ShowLinie(Row - 1); };
    DGLinien->OnRowMoved = [this](int From, int To) { DGLinienRowMoved(From, To); };
}

// Gives the line that the inputs edit, or null when no field is set or the index is outside the
// list. The pointer leads into the list itself, so it must not be kept across an insertion or
// removal.
TRLinienInfo *TFraObjRahmen::AktLinie()
{
    if (!FFeld || FLinienIndex < 0 || FLinienIndex >= static_cast<int32_t>(FFeld->LinienInfos().size()))
        return nullptr;
    return &FFeld->LinienInfos()[static_cast<size_t>(FLinienIndex)];
}

// For edits that change a line but not the number of lines; the row count and the buttons can
// stay. The grid reads the field when it paints, so an update of its viewport is enough.
void TFraObjRahmen::LinieChanged()
{
    DGLinien->viewport()->update();
    DoRahmenChanged();
}

// Sets the buttons and property boxes of both list pages, whichever list changed. It may run only
// once the pattern page is built too, because it uses that page's controls without a test.
void TFraObjRahmen::UpdateListButtons()
{
    const size_t lines = FFeld ? FFeld->LinienInfos().size() : 0;
    BtnLREinfuegen->setEnabled(lines > 0);
    // Removal needs two lines, so the user cannot empty the list. Insertion needs one, as it
    // places the new line before the current one.
    BtnLREntfernen->setEnabled(lines >= 2);
    SetControlEnabled(GBLinie, lines > 0);
    const size_t muster = FFeld ? FFeld->MusterInfos().size() : 0;
    BtnMREinfuegen->setEnabled(muster > 0);
    BtnMREntfernen->setEnabled(muster >= 2);
    SetControlEnabled(GBRaMuster, muster > 0);
}

// Call this after the number of lines has changed and before ShowLinie, so that the row ShowLinie
// selects already exists. Three lines need four rows, counting the header.
void TFraObjRahmen::UpdateLinienGrid()
{
    const int lines = FFeld ? static_cast<int>(FFeld->LinienInfos().size()) : 0;
    DGLinien->SetRowCount(lines + 1);
    UpdateListButtons();
}

// Makes a line current and loads it into the inputs. The guard stops the value handlers from
// writing the loaded values back, and it ends on return, which is why callers report their change
// afterwards. An index outside the list leaves the inputs empty and resets the index to 0.
void TFraObjRahmen::ShowLinie(int32_t Index)
{
    const TFlagScope guard(FUpdating);
    FLinienIndex = Index;
    const TRLinienInfo *line = AktLinie();
    if (!line) {
        // A record may hold no line: nothing to show until one is added.
        FLinienIndex = 0;
        for (TFloatInput *input : {FILiDicke, FILiAbstand, FILiGroesse})
            input->SetText(QString());
        CBLiFarbe->SetInnerColor(clNone);
        CBLiEcken->setCurrentIndex(-1);
        DGLinien->viewport()->update();
        return;
    }
    FILiDicke->SetValue(line->rliDicke / 10.0);
    FILiAbstand->SetValue(line->rliAbstand / 10.0);
    FILiGroesse->SetValue(line->rliDelta / 10.0);
    CBLiFarbe->SetInnerAlpha(line->rliAlpha);
    CBLiFarbe->SetInnerColor(line->rliFarbe);
    CBLiEcken->SetValue(static_cast<int32_t>(line->rliTyp));
    DGLinien->SetRow(Index + 1);
    DGLinien->viewport()->update();
}

// Appends a default line and makes it current. This is the one button that also works on an empty
// list, because it needs a field but no current line.
void TFraObjRahmen::BtnLRHinzufuegenClick()
{
    if (!FFeld)
        return;
    FFeld->LinienInfos().push_back(NewLinienInfo());
    UpdateLinienGrid();
    ShowLinie(static_cast<int32_t>(FFeld->LinienInfos().size()) - 1);
    DoRahmenChanged();
}

void TFraObjRahmen::BtnLREinfuegenClick()
{
    if (!AktLinie())
        return;
    auto &lines = FFeld->LinienInfos();
    // The new line takes the place of the current one and pushes it down: inserting at index 1 of
    // A, B, C gives A, new, B, C. FLinienIndex then already points to the new line and need not
    // change.
    lines.insert(lines.begin() + FLinienIndex, NewLinienInfo());
    UpdateLinienGrid();
    ShowLinie(FLinienIndex);
    DoRahmenChanged();
}

void TFraObjRahmen::BtnLREntfernenClick()
{
    if (!AktLinie() || FFeld->LinienInfos().size() < 2)
        return;
    auto &lines = FFeld->LinienInfos();
    lines.erase(lines.begin() + FLinienIndex);
    // Only removing the last line leaves the index past the end. With three lines and index 2
    // removed, two are left and the index drops to 1; otherwise the line that moved up becomes
    // current.
    if (FLinienIndex >= static_cast<int32_t>(lines.size()))
        FLinienIndex = static_cast<int32_t>(lines.size()) - 1;
    UpdateLinienGrid();
    ShowLinie(FLinienIndex);
    DoRahmenChanged();
}

// Color and Alpha belong to the colour box and are changed by the dialog in place. On cancel the
// method leaves before Changed is set, so the field keeps its colour. When accepted, colour and
// opacity are stored together.
void TFraObjRahmen::CBLiFarbeBtnClick(TColor &Color, uint8_t &Alpha, bool &Changed)
{
    TRLinienInfo *line = AktLinie();
    if (!line || !ExecuteColorAlphaDialog(Color, Alpha))
        return;
    Changed = true;
    line->rliFarbe = Color;
    line->rliAlpha = Alpha;
    LinieChanged();
}

// Repeats in the field a row move made in the grid. From and To are grid rows counted from 1, and
// To is the final position. Moves from or to the header, past the end or onto the same row are
// ignored.
void TFraObjRahmen::DGLinienRowMoved(int From, int To)
{
    if (!FFeld)
        return;
    auto &lines = FFeld->LinienInfos();
    const int count = static_cast<int>(lines.size());
    if (From < 1 || To < 1 || From > count || To > count || From == To)
        return;
    // Copied before the erase, which shifts the later entries. Moving row 1 to row 3 in A, B, C
    // first leaves B, C and then inserts at index 2, giving B, C, A; no correction for the shift
    // is needed.
    const TRLinienInfo moved = lines[static_cast<size_t>(From - 1)];
    lines.erase(lines.begin() + (From - 1));
    lines.insert(lines.begin() + (To - 1), moved);
    ShowLinie(To - 1);
    DoRahmenChanged();
}

// Paints one grid cell straight from the field, so the grid holds no copy of the data. The header
// and the caption column come first because they need no list entry.
void TFraObjRahmen::DGLinienDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)
{
    static const QString Captions[] = {QString(),
                                       QStringLiteral("Dicke"),
                                       QStringLiteral("Farbe"),
                                       QStringLiteral("Abstand"),
                                       QStringLiteral("Ecken"),
                                       QStringLiteral("Größe")};
    if (Row == 0) {
        ObjRahmenHeaderCell(Canvas, Rect, Col < 6 ? Captions[Col] : QString(), palette());
        return;
    }
    if (Col == 0) {
        Canvas.fillRect(Rect, palette().button());
        Canvas.setPen(palette().buttonText().color());
        Canvas.drawText(Rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Linie %1").arg(Row));
        return;
    }
    // The grid can have more rows than the list: after SetInfos with null it keeps its rows, and
    // after a removal the row count is adjusted only in the next step. Such rows are left
    // unpainted instead of reading past the list.
    if (!FFeld || Row > static_cast<int>(FFeld->LinienInfos().size()))
        return;
    const TRLinienInfo &line = FFeld->LinienInfos()[static_cast<size_t>(Row - 1)];
    Canvas.fillRect(Rect, Selected ? palette().highlight() : palette().base());
    const QColor text = Selected ? palette().highlightedText().color() : palette().text().color();
    Canvas.setPen(text);
    switch (Col) {
    case 1:
        ObjRahmenMillimetres(Canvas, Rect, line.rliDicke);
        break;
    case 3:
        ObjRahmenMillimetres(Canvas, Rect, line.rliAbstand);
        break;
    case 5:
        ObjRahmenMillimetres(Canvas, Rect, line.rliDelta);
        break;
    case 2:
        ObjRahmenLinienFarbe(Canvas, Rect, line.rliFarbe);
        // Partly transparent lines get their opacity written over the colour, rounded down to
        // whole percent: an alpha of 128 gives 50%, and 254 gives 99%. Opaque lines show no
        // number.
        if (line.rliAlpha < 255) {
            Canvas.setPen(Qt::black);
            Canvas.drawText(Rect, Qt::AlignCenter, QStringLiteral("%1%").arg(line.rliAlpha * 100 / 255));
        }
        break;
    case 4: {
        QImage image(Rect.size(), QImage::Format_RGB32);
        {
            GdiDC dc(image);
            const QColor back = Selected ? palette().highlight().color() : palette().base().color();
            // Builds the TColor by hand with red in the lowest byte, the order that the corner
            // chooser reaches through qRgb.
            dc.Brush = CreateSolidBrush(TColor(back.red() | (back.green() << 8) | (back.blue() << 16)));
            dc.TextColor = TColor(text.red() | (text.green() << 8) | (text.blue() << 16));
            PaintEckeVorschau(dc, TRect{0, 0, Rect.width(), Rect.height()}, line.rliTyp);
        }
        Canvas.drawImage(Rect.topLeft(), image);
        break;
    }
    default:
        break;
    }
}

// ---- picture page ----

void TFraObjRahmen::BuildBildPage()
{
    QWidget *page = TSRaBild;
    GBBRaDarstellung = new TZovGroupBox(QStringLiteral("Darstellung:"), page);
    GBBRaDarstellung->setGeometry(4, 4, 384, 84);
    RBBRaFlach = new TMyRadioButton(GBBRaDarstellung);
    RBBRaFlach->setText(QStringLiteral("flach"));
    RBBRaFlach->setGeometry(10, 22, 100, 20);
    RBBRaErhoben = new TMyRadioButton(GBBRaDarstellung);
    RBBRaErhoben->setText(QStringLiteral("erhoben"));
    RBBRaErhoben->setGeometry(120, 22, 100, 20);
    RBBRaVertieft = new TMyRadioButton(GBBRaDarstellung);
    RBBRaVertieft->setText(QStringLiteral("vertieft"));
    RBBRaVertieft->setGeometry(230, 22, 100, 20);
    ObjRahmenLabel(QStringLiteral("Rahmen-Breite:"), GBBRaDarstellung, 10, 54, 100);
    FIBRaBreite = LengthInput(GBBRaDarstellung, 0.0, 99.0, QRect(112, 50, 70, 24));
    ObjRahmenLabel(QStringLiteral("mm"), GBBRaDarstellung, 186, 54, 30);

    GBBRaFuellung = new TZovGroupBox(QStringLiteral("Füllung des Rahmens:"), page);
    GBBRaFuellung->setGeometry(4, 94, 384, 120);
    RBBRaKeine = new TMyRadioButton(GBBRaFuellung);
    RBBRaKeine->setText(QStringLiteral("Keine"));
    RBBRaKeine->setGeometry(10, 22, 100, 20);
    RBBRaFarbe = new TMyRadioButton(GBBRaFuellung);
    RBBRaFarbe->setText(QStringLiteral("Farbe:"));
    RBBRaFarbe->setGeometry(10, 52, 80, 20);
    CBBRaFarbe = new TZovColorBox(GBBRaFuellung);
    CBBRaFarbe->setGeometry(92, 46, 100, 30);
    RBBRaMuster = new TMyRadioButton(GBBRaFuellung);
    RBBRaMuster->setText(QStringLiteral("Muster:"));
    RBBRaMuster->setGeometry(10, 88, 80, 20);
    MBBRaMuster = new TGPMusterBox(GBBRaFuellung);
    MBBRaMuster->SetBtnWidth(90);
    MBBRaMuster->SetAutoLoad(true);
    MBBRaMuster->setGeometry(92, 84, 284, 26);

    // Exclusive buttons exclude each other only within the same parent. The two group boxes
    // therefore form two independent choices, one for the shape and one for the filling.
    for (TMyRadioButton *b : {RBBRaFlach, RBBRaErhoben, RBBRaVertieft, RBBRaKeine, RBBRaFarbe, RBBRaMuster})
        b->setAutoExclusive(true);
    RBBRaFlach->OnClick = [this] { BilderRahmenTypeClick(brtFlach); };
    RBBRaErhoben->OnClick = [this] { BilderRahmenTypeClick(brtErhoben); };
    RBBRaVertieft->OnClick = [this] { BilderRahmenTypeClick(brtVertieft); };
    RBBRaKeine->OnClick = [this] { BilderRahmenFuellungClick(fueKeine); };
    // The colour button stores fueVerlauf. ShowBildRahmen takes the reverse way and checks this
    // button for every filling that is neither fueKeine nor fueMuster.
    RBBRaFarbe->OnClick = [this] { BilderRahmenFuellungClick(fueVerlauf); };
    RBBRaMuster->OnClick = [this] { BilderRahmenFuellungClick(fueMuster); };
    FIBRaBreite->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetBilderRahmenBreite(ObjRahmenTenths(FIBRaBreite->Value()));
        DoRahmenChanged();
    };
    // The picture frame has no opacity, so the alpha argument is left untouched and the plain
    // colour dialog is used.
    CBBRaFarbe->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        if (!FFeld || !ExecuteColorDialog(Color))
            return;
        Changed = true;
        FFeld->SetBilderRahmenFarbe(Color);
        DoRahmenChanged();
    };
    MBBRaMuster->OnChange = [this](TGPMusterBox *) {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetBilderRahmenName(MBBRaMuster->Text());
        DoRahmenChanged();
    };
}

// Loads the picture page from the field. It uses FFeld without a test and sets no guard, so it may
// be called only from SetInfos, after the null check and under the guard there.
void TFraObjRahmen::ShowBildRahmen()
{
    switch (FFeld->BilderRahmenType()) {
    case brtFlach:
        RBBRaFlach->setChecked(true);
        break;
    case brtVertieft:
        RBBRaVertieft->setChecked(true);
        break;
    default:
        RBBRaErhoben->setChecked(true);
        break;
    }
    FIBRaBreite->SetValue(FFeld->BilderRahmenBreite() / 10.0);
    switch (FFeld->BilderRahmenFuellung()) {
    case fueKeine:
        RBBRaKeine->setChecked(true);
        break;
    case fueMuster:
        RBBRaMuster->setChecked(true);
        break;
    default:
        RBBRaFarbe->setChecked(true);
        break;
    }
    CBBRaFarbe->SetInnerColor(FFeld->BilderRahmenFarbe());
    // Path and reload come before the name: the chooser needs its entries before a stored name can
    // be found among them.
    MBBRaMuster->SetPath(UserFillPatternFolder());
    MBBRaMuster->Reload();
    // Showing never writes: a name the library lacks stays stored, the chooser shows its first
    // entry.
    MBBRaMuster->SetText(FFeld->BilderRahmenName());
    UpdateRahmenFuellung();
}

// Reads the state of the radio buttons, not of the field, so it has to run after the buttons are
// set. It serves both the loading of a field and the user's clicks.
void TFraObjRahmen::UpdateRahmenFuellung()
{
    SetControlEnabled(CBBRaFarbe, RBBRaFarbe->isChecked());
    SetControlEnabled(MBBRaMuster, RBBRaMuster->isChecked());
}

void TFraObjRahmen::BilderRahmenTypeClick(TRBRahmenType Type)
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetBilderRahmenType(Type);
    DoRahmenChanged();
}

void TFraObjRahmen::BilderRahmenFuellungClick(TFuellung Fuellung)
{
    // Comes before the guard test because the controls must follow the radio buttons even when no
    // field is set.
    UpdateRahmenFuellung();
    if (FUpdating || !FFeld)
        return;
    FFeld->SetBilderRahmenFuellung(Fuellung);
    // A stored name that the chooser could not find is still in the field at this point, while the
    // chooser shows another entry. Choosing the pattern filling is a decision by the user, so the
    // name on display is taken over here.
    if (Fuellung == fueMuster && FFeld->BilderRahmenName() != MBBRaMuster->Text())
        FFeld->SetBilderRahmenName(MBBRaMuster->Text());
    DoRahmenChanged();
}

// ---- symbol page ----

void TFraObjRahmen::BuildSymbolPage()
{
    QWidget *page = TSSymbol;
    GBSRSymbol = new TZovGroupBox(QStringLiteral("Symbol:"), page);
    GBSRSymbol->setGeometry(4, 0, 384, 100);
    RBSRZeichen = new TMyRadioButton(GBSRSymbol);
    RBSRZeichen->setText(QStringLiteral("Zeichen:"));
    RBSRZeichen->setGeometry(8, 18, 80, 20);
    PnSRZeichen = ObjRahmenPanel(GBSRSymbol, QRect(8, 38, 86, 58));
    TxtSRZeichen = new QLabel(PnSRZeichen);
    TxtSRZeichen->setGeometry(0, 0, 86, 28);
    TxtSRZeichen->setAlignment(Qt::AlignCenter);
    BtnRSZeichen = ObjRahmenButton(QStringLiteral("Auswählen .."), PnSRZeichen, QRect(0, 30, 86, 24));

    RBSRGrafik = new TMyRadioButton(GBSRSymbol);
    RBSRGrafik->setText(QStringLiteral("Grafik:"));
    RBSRGrafik->setGeometry(104, 18, 80, 20);
    PnSRGrafik = ObjRahmenPanel(GBSRSymbol, QRect(104, 38, 276, 58));
    PBSRGrafikH = new QWidget(PnSRGrafik);
    PBSRGrafikH->setGeometry(0, 0, 33, 33);
    BtnSRGrafikH = ObjRahmenButton(QStringLiteral("Auswählen .."), PnSRGrafik, QRect(0, 34, 84, 22));
    PnSRGrafikH = ObjRahmenPanel(PnSRGrafik, QRect(36, 0, 54, 33));
    ObjRahmenLabel(QStringLiteral("B:"), PnSRGrafikH, 0, 0, 14);
    FISRBreiteH = LengthInput(PnSRGrafikH, 2.0, 30.0, QRect(14, 0, 40, 16));
    ObjRahmenLabel(QStringLiteral("H:"), PnSRGrafikH, 0, 17, 14);
    FISRHoeheH = LengthInput(PnSRGrafikH, 2.0, 30.0, QRect(14, 17, 40, 16));
    FISRBreiteH->SetShowButtons(false);
    FISRHoeheH->SetShowButtons(false);
    CBSRVertikal = new TMyCheckBox(PnSRGrafik);
    CBSRVertikal->setText(QStringLiteral("vertikal anders:"));
    CBSRVertikal->setGeometry(96, 0, 110, 18);
    PBSRGrafikV = new QWidget(PnSRGrafik);
    PBSRGrafikV->setGeometry(96, 20, 29, 33);
    BtnSRGrafikV = ObjRahmenButton(QStringLiteral("Auswählen .."), PnSRGrafik, QRect(188, 34, 84, 22));
    PnSRGrafikV = ObjRahmenPanel(PnSRGrafik, QRect(128, 20, 58, 36));
    ObjRahmenLabel(QStringLiteral("B:"), PnSRGrafikV, 0, 0, 14);
    FISRBreiteV = LengthInput(PnSRGrafikV, 2.0, 30.0, QRect(14, 0, 42, 17));
    ObjRahmenLabel(QStringLiteral("H:"), PnSRGrafikV, 0, 18, 14);
    FISRHoeheV = LengthInput(PnSRGrafikV, 2.0, 30.0, QRect(14, 18, 42, 17));
    FISRBreiteV->SetShowButtons(false);
    FISRHoeheV->SetShowButtons(false);

    ObjRahmenLabel(QStringLiteral("Abstand der Symbole: "), page, 8, 108, 140);
    FISRMinAbstand = LengthInput(page, 0.0, 10.0, QRect(148, 104, 64, 24));
    ObjRahmenLabel(QStringLiteral("mm"), page, 216, 108, 30);
    CBSRSpiegeln = new TMyCheckBox(page);
    CBSRSpiegeln->setText(QStringLiteral("Symbole drehen"));
    CBSRSpiegeln->setGeometry(250, 108, 138, 20);
    ObjRahmenLabel(QStringLiteral("Symbolgröße:"), page, 8, 138, 86);
    CBSRVarGroesse = new TDataComboBox(page);
    CBSRVarGroesse->setGeometry(96, 132, 150, 28);
    // Entries are added in enum order and their index is cast to TRSVarGroesse later, so none may
    // be left out or moved. The empty text is no loss, as OnDrawItem paints a picture of the size
    // pattern.
    for (int32_t i = 0; i < RSVarGroesseCount; ++i)
        CBSRVarGroesse->AddValue(QString(), i);
    CBSRVarGroesse->SetItemHeight(22);
    CBSRVarGroesse->OnDrawItem = [](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                                    bool Selected) {
        const QPalette &pal = Control->palette();
        Canvas.fillRect(Rect, Selected ? pal.highlight() : pal.base());
        const QRect inner = Rect.adjusted(2, 4, -2, -4);
        const int h = inner.height();
        if (h <= 0)
            return;
        // The first square is as high as the inner row. Patterns that grow have to start smaller:
        // by 3 pixels on each side when the size turns round midway, by 6 when it grows to the
        // end.
        QRectF square(inner.left(), inner.top(), h, h);
        const auto art = static_cast<TRSVarGroesse>(Index);
        if (art == rsvIGroesser)
            square.adjust(3, 3, -3, -3);
        else if (art == rsvWGroesser || art == rsvGroesser)
            square.adjust(6, 6, -6, -6);
        int g = 0;
        if (art == rsvIKleiner || art == rsvWKleiner || art == rsvKleiner)
            g = -1;
        else if (art == rsvIGroesser || art == rsvWGroesser || art == rsvGroesser)
            g = 1;
        const QColor ink = Selected ? pal.highlightedText().color() : pal.text().color();
        // In a row 22 pixels high h is 14. With g at -1 each square loses one pixel per side,
        // giving 14, 12, 10, 8, 6, 4, 2. For rsvIKleiner g turns after the fourth step, giving 14,
        // 12, 10, 8, 6, 8, 10; rsvIGroesser runs 8, 10, 12, 14, 16, 14, 12. Translating by h + 2
        // keeps the centres 16 apart whatever the size.
        for (int i = 0; i < 7; ++i) {
            Canvas.fillRect(square, ink);
            square.translate(h + 2, 0);
            square.adjust(-g, -g, g, g);
            if (i == 3 && art == rsvIKleiner)
                g = 1;
            else if (i == 3 && art == rsvIGroesser)
                g = -1;
        }
    };
    PnSRMinGroesse = ObjRahmenPanel(page, QRect(250, 132, 138, 28));
    ObjRahmenLabel(QStringLiteral("Verkleinerung:"), PnSRMinGroesse, 0, 5, 84);
    IISRMinGroesse = new TIntInput(PnSRMinGroesse);
    IISRMinGroesse->setGeometry(84, 2, 40, 24);
    // The input shows the reduction, the field stores the remaining size. The limits 20 and 80
    // mirror each other around 50, so they are the same on either side of the conversion.
    IISRMinGroesse->SetMin(20);
    IISRMinGroesse->SetMax(80);
    IISRMinGroesse->SetValue(50);
    IISRMinGroesse->SetShowScrollbar(false);
    IISRMinGroesse->SetAutoRange(false);
    IISRMinGroesse->SetShowButtons(false);
    IISRMinGroesse->OnChangeText = [this] {
        if (OnInputChanged)
            OnInputChanged(this);
    };
    IISRMinGroesse->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                          const QString &) { RangeError(MinValue, MaxValue); };
    ObjRahmenLabel(QStringLiteral("%"), PnSRMinGroesse, 126, 5, 12);

    GBSRAbstand = new TZovGroupBox(QStringLiteral("Damit nur ganze Symbole ausgegeben werden ..."), page);
    GBSRAbstand->setGeometry(4, 164, 384, 66);
    RBVarAbstand = new TMyRadioButton(GBSRAbstand);
    RBVarAbstand->setText(QStringLiteral("... die Abstände der Symbole ggf. vergrößern."));
    RBVarAbstand->setGeometry(10, 20, 360, 20);
    RBFixAbstand = new TMyRadioButton(GBSRAbstand);
    RBFixAbstand->setText(QStringLiteral("... die Breite bzw. die Höhe des Rahmens verkleinern."));
    RBFixAbstand->setGeometry(10, 42, 360, 20);

    for (TMyRadioButton *b : {RBSRZeichen, RBSRGrafik, RBVarAbstand, RBFixAbstand})
        b->setAutoExclusive(true);
    RBSRZeichen->OnClick = [this] { SymbolArtClick(rsaTTFont); };
    RBSRGrafik->OnClick = [this] { SymbolArtClick(rsaEMFImage); };
    connect(BtnRSZeichen, &QPushButton::clicked, this, [this] { BtnRSZeichenClick(); });
    connect(BtnSRGrafikH, &QPushButton::clicked, this, [this] { ChooseGrafik(true); });
    connect(BtnSRGrafikV, &QPushButton::clicked, this, [this] { ChooseGrafik(false); });
    // clicked is emitted for user actions and not by setChecked, so ShowSymbol can set the box
    // without creating or freeing the vertical picture.
    connect(CBSRVertikal, &QCheckBox::clicked, this, [this] { CBSRVertikalClick(); });
    PnSRGrafik->OnChange = [this] { PnSRGrafikChange(); };
    // The two preview boxes are plain widgets without a class of their own; the event filter does
    // their painting.
    PBSRGrafikH->installEventFilter(this);
    PBSRGrafikV->installEventFilter(this);
    // Wires the four size inputs to the horizontal or vertical picture record. The record is
    // looked up on every change, since choosing a file or clicking the check box can create,
    // replace or free it. Without a record the typed size just stays in the input, where
    // CBSRVertikalClick can pick it up later.
    const auto sizeInput = [this](TFloatInput *Input, bool Horizontal, bool Width) {
        Input->OnChangeValue = [this, Input, Horizontal, Width] {
            if (FUpdating || !FFeld)
                return;
            TRSMetaInfo *info = Horizontal ? FFeld->SMetaInfoH() : FFeld->SMetaInfoV();
            if (!info)
                return;
            if (Width)
                info->SetWidth(ObjRahmenTenths(Input->Value()));
            else
                info->SetHeight(ObjRahmenTenths(Input->Value()));
            DoRahmenChanged();
        };
    };
    sizeInput(FISRBreiteH, true, true);
    sizeInput(FISRHoeheH, true, false);
    sizeInput(FISRBreiteV, false, true);
    sizeInput(FISRHoeheV, false, false);
    FISRMinAbstand->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetSMinAbstand(ObjRahmenTenths(FISRMinAbstand->Value()));
        DoRahmenChanged();
    };
    connect(CBSRSpiegeln, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetSSpiegeln(CBSRSpiegeln->isChecked());
        DoRahmenChanged();
    });
    CBSRVarGroesse->OnChange = [this] {
        const int index = CBSRVarGroesse->currentIndex();
        // Placed before the guard test so that the reduction input follows the choice even while a
        // field is being loaded. Index 0 is the pattern of equal sizes, which has nothing to
        // reduce.
        PnSRMinGroesse->SetEnabled(index > 0);
        if (FUpdating || !FFeld || index < 0)
            return;
        FFeld->SetSVarGroesse(static_cast<TRSVarGroesse>(index));
        DoRahmenChanged();
    };
    IISRMinGroesse->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        // Turns the shown reduction into the stored minimum size: 30 % less is stored as 70.
        // ShowSymbol applies the same formula to get back.
        FFeld->SetSMinGroesse(100 - IISRMinGroesse->Value());
        DoRahmenChanged();
    };
    RBVarAbstand->OnClick = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetSFixAbstand(!RBVarAbstand->isChecked());
        DoRahmenChanged();
    };
    RBFixAbstand->OnClick = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetSFixAbstand(RBFixAbstand->isChecked());
        DoRahmenChanged();
    };
}

// Paints the two preview boxes from the bytes kept in FGrafikH and FGrafikV. It returns true so
// that the box's own paint handler does not run afterwards; other events take the normal path.
bool TFraObjRahmen::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Paint && (Watched == PBSRGrafikH || Watched == PBSRGrafikV)) {
        PaintGrafik(static_cast<QWidget *>(Watched), Watched == PBSRGrafikH ? FGrafikH : FGrafikV);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// May run only during a paint event of Box, because Qt allows a QPainter on a widget only then.
// The picture is stretched over the whole box, so the preview does not show its true proportions.
// Without a usable picture the box stays white.
void TFraObjRahmen::PaintGrafik(QWidget *Box, const QByteArray &Grafik)
{
    QPainter painter(Box);
    painter.fillRect(Box->rect(), Qt::white);
    if (Grafik.isEmpty())
        return;
    const auto metafile = TRSMetaInfo(Grafik, 100, 100).CreateMetafile();
    if (!metafile)
        return;
    TGPGraphics graphics(Box, &painter);
    graphics.DrawImage(metafile.get(), TGPRectF{0, 0, float(Box->width()), float(Box->height())});
}

// Shows the field's symbol character in its own colour and font. It is called again after the
// character dialog, so it reads everything afresh and clears the label when there is no character
// record.
void TFraObjRahmen::ShowZeichen()
{
    const TRSFontChar *c = FFeld ? FFeld->SFontChar() : nullptr;
    if (!c) {
        TxtSRZeichen->clear();
        return;
    }
    QPalette pal = TxtSRZeichen->palette();
    pal.setColor(QPalette::WindowText, QtColor(c->rsfColor));
    TxtSRZeichen->setPalette(pal);
    TxtSRZeichen->setFont(SymbolGlyphFont(c->rsfName, 17));
    // Some characters have no glyph text for their font name; the label then falls back to the
    // stored character itself instead of staying empty.
    const QString glyph = SymbolGlyphText(c->rsfName, c->rsfChar.unicode());
    TxtSRZeichen->setText(glyph.isEmpty() ? QString(c->rsfChar) : glyph);
}

// Loads the symbol page and, like ShowBildRahmen, depends on the null check and the guard in
// SetInfos. The check box and the panel states are set before PnSRGrafikChange, which derives the
// states of the inner controls from them.
void TFraObjRahmen::ShowSymbol()
{
    const bool zeichen = FFeld->SymbolArt() == rsaTTFont;
    (zeichen ? RBSRZeichen : RBSRGrafik)->setChecked(true);
    if (const TRSMetaInfo *h = FFeld->SMetaInfoH()) {
        FGrafikH = h->EMF();
        FISRBreiteH->SetValue(h->Width() / 10.0);
        FISRHoeheH->SetValue(h->Height() / 10.0);
    } else {
        FGrafikH.clear();
        FISRBreiteH->SetValue(10.0);
        FISRHoeheH->SetValue(10.0);
    }
    // Without a vertical record the kept bytes are cleared as well. Otherwise the picture of the
    // field shown before would be attached to this one as soon as the user ticks the check box.
    // The sizes go to 10.0 mm as a start value.
    if (const TRSMetaInfo *v = FFeld->SMetaInfoV()) {
        FGrafikV = v->EMF();
        FISRBreiteV->SetValue(v->Width() / 10.0);
        FISRHoeheV->SetValue(v->Height() / 10.0);
    } else {
        FGrafikV.clear();
        FISRBreiteV->SetValue(10.0);
        FISRHoeheV->SetValue(10.0);
    }
    CBSRVertikal->setChecked(FFeld->SMetaInfoV() != nullptr);
    CBSRSpiegeln->setText(zeichen ? QStringLiteral("Symbole drehen") : QStringLiteral("Symbole spiegeln"));
    ShowZeichen();
    CBSRSpiegeln->setChecked(FFeld->SSpiegeln());
    FISRMinAbstand->SetValue(FFeld->SMinAbstand() / 10.0);
    (FFeld->SFixAbstand() ? RBFixAbstand : RBVarAbstand)->setChecked(true);
    CBSRVarGroesse->setCurrentIndex(static_cast<int>(FFeld->SVarGroesse()));
    IISRMinGroesse->SetValue(100 - FFeld->SMinGroesse());
    PnSRMinGroesse->SetEnabled(FFeld->SVarGroesse() != rsvGleich);
    PnSRZeichen->SetEnabled(zeichen);
    PnSRGrafik->SetEnabled(!zeichen);
    PnSRGrafikChange();
    PBSRGrafikH->update();
    PBSRGrafikV->update();
}

// Switches between character and picture. The controls change first and without regard to the
// guard; only the storing below needs a field and a real click.
void TFraObjRahmen::SymbolArtClick(TRSymbolArt Art)
{
    const bool zeichen = Art == rsaTTFont;
    PnSRZeichen->SetEnabled(zeichen);
    PnSRGrafik->SetEnabled(!zeichen);
    PnSRGrafikChange();
    // One stored flag serves both kinds of symbol, but the caption differs: characters are turned,
    // pictures are mirrored. ShowSymbol sets the same two texts, so they must be changed together.
    CBSRSpiegeln->setText(zeichen ? QStringLiteral("Symbole drehen") : QStringLiteral("Symbole spiegeln"));
    if (FUpdating || !FFeld)
        return;
    FFeld->SetSymbolArt(Art);
    DoRahmenChanged();
}

// Works out which inner controls of the picture panel can be used. Size inputs need an existing
// record, whereas the vertical select button needs only the tick, because it is the way to create
// that record.
void TFraObjRahmen::PnSRGrafikChange()
{
    const bool enabled = PnSRGrafik->Enabled();
    PnSRGrafikH->SetEnabled(enabled && FFeld && FFeld->SMetaInfoH());
    PnSRGrafikV->SetEnabled(enabled && FFeld && FFeld->SMetaInfoV());
    BtnSRGrafikV->setEnabled(enabled && CBSRVertikal->isChecked());
}

void TFraObjRahmen::BtnRSZeichenClick()
{
    if (!FFeld || !FFeld->SFontChar())
        return;
    // The dialog gets a pointer to the field's own character record, not a copy, and ShowZeichen
    // then reads the same record to refresh the label.
    TDlgRahmenZeichen::Execute(FFeld->SFontChar());
    ShowZeichen();
    DoRahmenChanged();
}

void TFraObjRahmen::ChooseGrafik(bool Horizontal)
{
    if (!FFeld)
        return;
    // Shared folders made by an earlier version lack it; the dialog would open elsewhere.
    QDir().mkpath(FrameSymbolFolder());
    QFileDialog dialog(this, QStringLiteral("Grafik für Symbol-Rahmen auswählen ..."), FrameSymbolFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Alle (*.emf *.wmf)"),
                           QStringLiteral("Erweiterte Metadateien (*.emf)"),
                           QStringLiteral("Metadateien (*.wmf)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    GrafikGewaehlt(Horizontal, dialog.selectedFiles().constFirst());
}

// Takes over a chosen file as the horizontal or vertical picture. The field and the previews are
// touched only after the bytes have proved readable, so a bad file leaves the old picture in
// place.
void TFraObjRahmen::GrafikGewaehlt(bool Horizontal, const QString &FileName)
{
    if (!FFeld)
        return;
    QFile file(FileName);
    QByteArray bytes;
    if (OpenRegularFile(file, QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that cannot be opened leaves bytes empty and so ends in the same message as one whose
    // content is no metafile.
    if (!ObjRahmenGrafikLesbar(bytes)) {
        TExtDialog message(this);
        message.SetDialogType(mtError);
        message.SetInfo(QStringLiteral("Die Datei \"%1\" konnte nicht als Grafik geladen werden.")
                            .arg(EscapeAccel(FileName)));
        message.Execute();
        return;
    }
    if (Horizontal) {
        FGrafikH = bytes;
        // Replacing a picture keeps the size the user has set. A first picture gets 100 tenths
        // each way, and the inputs are brought to the matching 10.0 mm.
        if (TRSMetaInfo *h = FFeld->SMetaInfoH())
            FFeld->CreateMetaInfoH(bytes, h->Width(), h->Height());
        else {
            FFeld->CreateMetaInfoH(bytes, 100, 100);
            // Keeps the size handlers from writing and reporting these two values. The guard ends
            // with its block, so the DoRahmenChanged at the end is still heard.
            const TFlagScope guard(FUpdating);
            FISRBreiteH->SetValue(10.0);
            FISRHoeheH->SetValue(10.0);
        }
        PnSRGrafikH->SetEnabled(true);
        PBSRGrafikH->update();
    } else {
        FGrafikV = bytes;
        if (TRSMetaInfo *v = FFeld->SMetaInfoV())
            FFeld->CreateMetaInfoV(bytes, v->Width(), v->Height());
        else {
            FFeld->CreateMetaInfoV(bytes, 100, 100);
            const TFlagScope guard(FUpdating);
            FISRBreiteV->SetValue(10.0);
            FISRHoeheV->SetValue(10.0);
        }
        PnSRGrafikV->SetEnabled(true);
        PBSRGrafikV->update();
    }
    DoRahmenChanged();
}

// Ticking gives the frame a separate picture for the vertical sides, unticking frees it. FGrafikV
// survives the unticking, so a second click brings the same picture back without asking for the
// file again.
void TFraObjRahmen::CBSRVertikalClick()
{
    const bool checked = CBSRVertikal->isChecked();
    BtnSRGrafikV->setEnabled(checked && PnSRGrafik->Enabled());
    if (FUpdating || !FFeld)
        return;
    // Three cases follow. With a record, it is renewed at its old size or freed. With no record
    // and no kept bytes, ticking only enables the select button, and the record comes later from
    // GrafikGewaehlt. With kept bytes, the record is rebuilt.
    if (FFeld->SMetaInfoV()) {
        PnSRGrafikV->SetEnabled(checked);
        if (checked)
            FFeld->CreateMetaInfoV(FGrafikV, FFeld->SMetaInfoV()->Width(), FFeld->SMetaInfoV()->Height());
        else
            FFeld->FreeMetaInfoV();
    } else if (FGrafikV.isEmpty()) {
        PnSRGrafikV->SetEnabled(false);
    } else if (checked) {
        // The freed record can no longer tell its size, so it is taken from the inputs, which
        // still hold the last values: 10.0 mm becomes 100.
        FFeld->CreateMetaInfoV(FGrafikV, ObjRahmenTenths(FISRBreiteV->Value()),
                               ObjRahmenTenths(FISRHoeheV->Value()));
        PnSRGrafikV->SetEnabled(true);
    }
    DoRahmenChanged();
}

// ---- pattern page ----

void TFraObjRahmen::BuildMusterPage()
{
    QWidget *page = TSRaMuster;
    BtnMRHinzufuegen = ObjRahmenButton(QStringLiteral("Linie hinzufügen"), page, QRect(4, 4, 124, 24));
    BtnMREinfuegen = ObjRahmenButton(QStringLiteral("Linie einfügen"), page, QRect(132, 4, 124, 24));
    BtnMREntfernen = ObjRahmenButton(QStringLiteral("Linie entfernen"), page, QRect(260, 4, 124, 24));
    GBRaMuster = new TZovGroupBox(QStringLiteral("Linien-Eigenschaft:"), page);
    GBRaMuster->setGeometry(4, 32, 384, 82);
    ObjRahmenLabel(QStringLiteral("Dicke:"), GBRaMuster, 8, 22, 52);
    FIMuDicke = LengthInput(GBRaMuster, 0.1, 2.0, QRect(62, 18, 64, 24));
    ObjRahmenLabel(QStringLiteral("Farbe:"), GBRaMuster, 136, 22, 44);
    CBMuFarbe = new TZovColorBox(GBRaMuster);
    CBMuFarbe->setGeometry(180, 15, 84, 30);
    BtnMRFarbe = ObjRahmenButton(QStringLiteral("Farbverlauf"), GBRaMuster, QRect(272, 17, 104, 26));
    ObjRahmenLabel(QStringLiteral("Abstand:"), GBRaMuster, 8, 54, 52);
    FIMuAbstand = LengthInput(GBRaMuster, 0.0, 10.0, QRect(62, 50, 64, 24));
    BtnMRMuster = ObjRahmenButton(QStringLiteral("Muster ändern"), GBRaMuster, QRect(272, 49, 104, 26));
    DGMuster = new TRowListGrid(page);
    DGMuster->setGeometry(4, 118, 384, 112);
    DGMuster->SetColCount(5);
    DGMuster->SetColWidth(0, 50);
    DGMuster->SetColWidth(2, 70);
    DGMuster->SetColWidth(4, 100);
    DGMuster->SetHeaderHeight(21);
    // Taller rows than in the line grid, to leave room for the pattern preview in the last column.
    DGMuster->SetDataRowHeight(31);
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPixelSize(13);
    DGMuster->setFont(gridFont);

    connect(BtnMRHinzufuegen, &QPushButton::clicked, this, [this] { BtnMRHinzufuegenClick(); });
    connect(BtnMREinfuegen, &QPushButton::clicked, this, [this] { BtnMREinfuegenClick(); });
    connect(BtnMREntfernen, &QPushButton::clicked, this, [this] { BtnMREntfernenClick(); });
    connect(BtnMRFarbe, &QPushButton::clicked, this, [this] { BtnMRFarbeClick(); });
    connect(BtnMRMuster, &QPushButton::clicked, this, [this] { BtnMRMusterClick(); });
    // Same pattern as on the line page, but working on AktMuster. The pattern's length and heights
    // have no inputs here; they are changed in the dialog behind BtnMRMuster.
    FIMuDicke->OnChangeValue = [this] {
        if (FUpdating || !AktMuster())
            return;
        AktMuster()->rmiDicke = ObjRahmenTenths(FIMuDicke->Value());
        MusterChanged();
    };
    FIMuAbstand->OnChangeValue = [this] {
        if (FUpdating || !AktMuster())
            return;
        AktMuster()->rmiAbstand = ObjRahmenTenths(FIMuAbstand->Value());
        MusterChanged();
    };
    CBMuFarbe->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        CBMuFarbeBtnClick(Color, Alpha, Changed);
    };
    DGMuster->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        DGMusterDrawCell(Canvas, Col, Row, Rect, Selected);
    };
    DGMuster->OnSelectCell = [this](int Row) { ShowMusterLinie(Row - 1); };
    DGMuster->OnRowMoved = [this](int From, int To) { DGMusterRowMoved(From, To); };
}

// Counterpart of AktLinie for the pattern list, with the same rules: null without a field or a
// valid index, and a pointer that is stale once the list grows or shrinks.
TRMusterInfo *TFraObjRahmen::AktMuster()
{
    if (!FFeld || FMusterIndex < 0 || FMusterIndex >= static_cast<int32_t>(FFeld->MusterInfos().size()))
        return nullptr;
    return &FFeld->MusterInfos()[static_cast<size_t>(FMusterIndex)];
}

void TFraObjRahmen::MusterChanged()
{
    DGMuster->viewport()->update();
    DoRahmenChanged();
}

// Must run between a change in the number of pattern lines and ShowMusterLinie, for the same
// reason as UpdateLinienGrid.
void TFraObjRahmen::UpdateMusterGrid()
{
    const int lines = FFeld ? static_cast<int>(FFeld->MusterInfos().size()) : 0;
    DGMuster->SetRowCount(lines + 1);
    UpdateListButtons();
}

// Loads a pattern line into the inputs under the guard. An index without an entry empties them,
// resets the index to 0 and leaves the selected grid row alone.
void TFraObjRahmen::ShowMusterLinie(int32_t Index)
{
    const TFlagScope guard(FUpdating);
    FMusterIndex = Index;
    const TRMusterInfo *m = AktMuster();
    if (!m) {
        FMusterIndex = 0;
        FIMuDicke->SetText(QString());
        FIMuAbstand->SetText(QString());
        CBMuFarbe->SetInnerColor(clNone);
        DGMuster->viewport()->update();
        return;
    }
    FIMuDicke->SetValue(m->rmiDicke / 10.0);
    FIMuAbstand->SetValue(m->rmiAbstand / 10.0);
    CBMuFarbe->SetInnerColor(m->rmiFarbe);
    DGMuster->SetRow(Index + 1);
    DGMuster->viewport()->update();
}

void TFraObjRahmen::BtnMRHinzufuegenClick()
{
    if (!FFeld)
        return;
    FFeld->MusterInfos().push_back(NewMusterInfo());
    UpdateMusterGrid();
    ShowMusterLinie(static_cast<int32_t>(FFeld->MusterInfos().size()) - 1);
    DoRahmenChanged();
}

void TFraObjRahmen::BtnMREinfuegenClick()
{
    if (!AktMuster())
        return;
    auto &lines = FFeld->MusterInfos();
    // Inserts before the current line, so the unchanged index now names the new entry and the
    // former one follows it.
    lines.insert(lines.begin() + FMusterIndex, NewMusterInfo());
    UpdateMusterGrid();
    ShowMusterLinie(FMusterIndex);
    DoRahmenChanged();
}

void TFraObjRahmen::BtnMREntfernenClick()
{
    if (!AktMuster() || FFeld->MusterInfos().size() < 2)
        return;
    auto &lines = FFeld->MusterInfos();
    lines.erase(lines.begin() + FMusterIndex);
    // The index moves only when the last line was removed: with two lines and index 1 gone, it
    // becomes 0.
    if (FMusterIndex >= static_cast<int32_t>(lines.size()))
        FMusterIndex = static_cast<int32_t>(lines.size()) - 1;
    UpdateMusterGrid();
    ShowMusterLinie(FMusterIndex);
    DoRahmenChanged();
}

// Gives the pattern line one plain colour; the alpha value has no counterpart in the record and is
// ignored.
void TFraObjRahmen::CBMuFarbeBtnClick(TColor &Color, uint8_t &, bool &Changed)
{
    TRMusterInfo *m = AktMuster();
    if (!m || !ExecuteColorDialog(Color))
        return;
    Changed = true;
    m->rmiFarbe = Color;
    // Switches the line from the colour sequence to the single colour. The sequence itself stays
    // in the record, so the colour sequence dialog can start from it again.
    m->rmiColored = false;
    MusterChanged();
}

// Edits the colour sequence of the current line. The dialog works on the record's colours, band
// width and oscillation flag by reference, and only accepting it marks the line as multicoloured.
void TFraObjRahmen::BtnMRFarbeClick()
{
    TRMusterInfo *m = AktMuster();
    if (!m)
        return;
    if (!TDlgFarbenMuster::Execute(m->rmiColors, m->rmiColorWidth, m->rmiOszilated))
        return;
    m->rmiColored = true;
    MusterChanged();
}

// Lets the dialog edit the whole pattern record in place.
void TFraObjRahmen::BtnMRMusterClick()
{
    TRMusterInfo *m = AktMuster();
    if (!m || !TDlgRahmenMuster::Execute(*m))
        return;
    // The dialog may have changed values that also have inputs on this page, so these are loaded
    // again. This comes before MusterChanged because the guard inside would otherwise not matter
    // to the report but the inputs would still show old numbers when the owner reacts.
    ShowMusterLinie(FMusterIndex);
    MusterChanged();
}

// Applies a row move to the pattern list with the same 1-based rows and limits as
// DGLinienRowMoved.
void TFraObjRahmen::DGMusterRowMoved(int From, int To)
{
    if (!FFeld)
        return;
    auto &lines = FFeld->MusterInfos();
    const int count = static_cast<int>(lines.size());
    if (From < 1 || To < 1 || From > count || To > count || From == To)
        return;
    // Moved out instead of copied, as the record carries a colour sequence. The emptied entry is
    // erased at once, so nobody sees it in that state.
    TRMusterInfo moved = std::move(lines[static_cast<size_t>(From - 1)]);
    lines.erase(lines.begin() + (From - 1));
    lines.insert(lines.begin() + (To - 1), std::move(moved));
    ShowMusterLinie(To - 1);
    DoRahmenChanged();
}

// Paints the pattern grid from the field. The order of the tests is the same as in
// DGLinienDrawCell: header, caption column, then the check that the row has an entry.
void TFraObjRahmen::DGMusterDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)
{
    static const QString Captions[] = {QString(), QStringLiteral("Dicke"), QStringLiteral("Farbe"),
                                       QStringLiteral("Abstand"), QStringLiteral("Muster")};
    if (Row == 0) {
        ObjRahmenHeaderCell(Canvas, Rect, Col < 5 ? Captions[Col] : QString(), palette());
        return;
    }
    if (Col == 0) {
        Canvas.fillRect(Rect, palette().button());
        Canvas.setPen(palette().buttonText().color());
        Canvas.drawText(Rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Linie %1").arg(Row));
        return;
    }
    if (!FFeld || Row > static_cast<int>(FFeld->MusterInfos().size()))
        return;
    const TRMusterInfo &m = FFeld->MusterInfos()[static_cast<size_t>(Row - 1)];
    Canvas.fillRect(Rect, Selected ? palette().highlight() : palette().base());
    Canvas.setPen(Selected ? palette().highlightedText().color() : palette().text().color());
    switch (Col) {
    case 1:
        ObjRahmenMillimetres(Canvas, Rect, m.rmiDicke);
        break;
    case 3:
        ObjRahmenMillimetres(Canvas, Rect, m.rmiAbstand);
        break;
    case 2:
        // A multicoloured line shows its bands on white inside a small margin; a plain one is
        // drawn like the colour cell of the line grid.
        if (m.rmiColored) {
            const QRect r = Rect.adjusted(2, 2, -2, -2);
            Canvas.fillRect(r, Qt::white);
            PaintFarbenBaender(Canvas, r.adjusted(2, 2, -2, -2), MusterFarben(m));
        } else
            ObjRahmenLinienFarbe(Canvas, Rect, m.rmiFarbe);
        break;
    case 4: {
        const QRect r = Rect.adjusted(2, 2, -2, -2);
        Canvas.fillRect(r, Qt::white);
        const QRect inner = r.adjusted(2, 2, -2, -2);
        // A very small cell leaves nothing inside the margins, and an image without area cannot be
        // painted on.
        if (inner.isEmpty())
            break;
        QImage image(inner.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            GdiDC dc(image);
            // The extent covers one pattern length plus the upper height on either side, and
            // vertically both heights plus three line widths. With a length of 40, heights of 10
            // and 5 and a width of 2, this gives 60 by 21.
            const int32_t width = m.rmiLaenge + 2 * m.rmiHoeheO;
            const int32_t height = m.rmiHoeheO + m.rmiHoeheU + 3 * m.rmiDicke;
            FZovCanvas->BeginDraw(width, height, 150, LinienHintergrund(m.rmiFarbe));
            // The pattern is drawn wider than the visible extent, so its ends are cut off and it
            // looks continuous. With the numbers above it runs from -10 to 70 while 0 to 60 is
            // shown, 10 too many at each end.
            PaintRahmenMuster(*FZovCanvas, TRect{-m.rmiHoeheO, 0, m.rmiLaenge + 3 * m.rmiHoeheO, height}, m);
            // Brings the drawing, made in tenths of a millimetre, to the pixel size of the cell.
            // It has to happen while the GdiDC on the image is still alive.
            FZovCanvas->EndDraw(dc, TRect{0, 0, inner.width(), inner.height()});
        }
        Canvas.drawImage(inner.topLeft(), image);
        break;
    }
    default:
        break;
    }
}
