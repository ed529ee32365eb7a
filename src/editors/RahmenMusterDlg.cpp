/*
 * Edits one pattern record through a working copy, FMuster, that every input writes to directly.
 * ShowMusterInfo loads the record and fills the inputs while FSetting is set, which keeps their
 * change handlers from writing back. After that each handler stores its own field and repaints the
 * views that depend on it. Schema shows the course on a fixed grid, PaintBox1 shows the pattern
 * with its real lengths, and both are painted from eventFilter. Execute hands the copy back to the
 * caller if the dialog ends with mrYes.
 */
#include "RahmenMusterDlg.h"

#include "Colors.h"
#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "EditorGuards.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "Frame_ObjRahmen.h"
#include "GdiDC.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovCanvas.h"
#include "ZovPanel.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace {

constexpr int RahmenMusterHelp = 174;

// The record keeps lengths and heights in tenths of a millimetre: 2.5 becomes 25. Rounding keeps a
// product that lands just below a whole number from losing a tenth.
int32_t RahmenMusterTenths(double Millimetres)
{
    return static_cast<int32_t>(std::lround(Millimetres * 10.0));
}

// The outward upward slope from (L, B) to (R, T).
QPainterPath SteigungHinAuf(TRSteigType Kind, const QRectF &C)
{
    // y grows downwards, so B is the larger value. Every kind starts at (L, B) and ends at (R, T);
    // DrawSteigung relies on this when it mirrors the path, and the neighbouring sections join at
    // these corners.
    const double L = C.left(), T = C.top(), R = C.right(), B = C.bottom();
    const double cx = (L + R) / 2, cy = (T + B) / 2;
    QPainterPath p(QPointF(L, B));
    switch (Kind) {
    case rstTypeB:
        // Straight up to half height, slanting to the top at half width, then level.
        p.lineTo(L, cy);
        p.lineTo(cx, T);
        p.lineTo(R, T);
        break;
    case rstTypeC:
        p.lineTo(L, cy);
        p.lineTo(cx, cy);
        p.lineTo(cx, T);
        p.lineTo(R, T);
        break;
    case rstTypeD:
        // Leaves steeply and arrives level, bulging to the upper left; the next kind is its
        // counterpart, bulging to the lower right.
        p.cubicTo(L, cy, cx, T, R, T);
        break;
    case rstTypeE:
        p.cubicTo(cx, B, R, cy, R, T);
        break;
    case rstTypeF:
        // Both control points sit in one corner, which gives a fuller bulge than the two kinds
        // before.
        p.cubicTo(L, T, L, T, R, T);
        break;
    case rstTypeG:
        p.cubicTo(R, B, R, B, R, T);
        break;
    case rstTypeH:
        // Steep at both ends and level for a moment in the centre of the cell. The next kind swaps
        // the control points and so is level at the ends and upright in the centre.
        p.cubicTo(L, T, R, B, R, T);
        break;
    case rstTypeI:
        p.cubicTo(R, B, L, T, R, T);
        break;
    case rstTypeJ:
        // The control points lie one cell height above and below the cell, yet the curve stays
        // inside: it climbs to about 72% of the height, falls back to about 28% and then rises to
        // the top. The next kind does the same sideways, so its line doubles back on itself.
        p.cubicTo(L, 2 * T - B, R, 2 * B - T, R, T);
        break;
    case rstTypeK:
        p.cubicTo(R + (R - L), B, L - (R - L), T, R, T);
        break;
    default:
        // A kind without a case of its own is a straight diagonal.
        p.lineTo(R, T);
        break;
    }
    return p;
}

} // namespace

// Together with ZweiterAusschlagOben this splits a type into two directions: rmType1 is up then
// down, rmType2 down then up, rmType3 up twice, and any other value down twice.
bool ErsterAusschlagOben(TRMusterType Type)
{
    return Type == rmType1 || Type == rmType3;
}

bool ZweiterAusschlagOben(TRMusterType Type)
{
    return Type == rmType2 || Type == rmType3;
}

void DrawSteigung(QPainter &Canvas, TRSteigType Kind, const QRect &Cell, TSteigungRichtung Richtung)
{
    // QRect::right() is left + width - 1, while QRectF::right() is left + width. The conversion
    // makes a cell at 60 with width 48 end at 108, exactly where the next section starts.
    const QRectF c(Cell.left(), Cell.top(), Cell.width(), Cell.height());
    // Mirroring maps x to sx - x and y to sy - y. For a cell from y 60 to 83, sy is 143, so the
    // start at 83 moves to 60 and the end at 60 moves to 83: the slope now leaves the middle line
    // downwards.
    const double sx = c.left() + c.right(), sy = c.top() + c.bottom();
    QTransform t;
    switch (Richtung) {
    case srHinAb:
        t = QTransform(1, 0, 0, -1, 0, sy);
        break;
    case srZurueckAb:
        // Swapping left and right makes the path, read from left to right, fall from the upper
        // level back to the middle line.
        t = QTransform(-1, 0, 0, 1, sx, 0);
        break;
    case srZurueckAuf:
        t = QTransform(-1, 0, 0, -1, sx, sy);
        break;
    case srHinAuf:
        break;
    }
    // The brush is cleared because callers may have one set, as PaintSchema does, and it would
    // fill the open path. The path is mapped instead of the painter, which leaves the caller's own
    // transform in force.
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawPath(t.map(SteigungHinAuf(Kind, c)));
    Canvas.restore();
}

TDlgRahmenMuster::TDlgRahmenMuster(QWidget *Parent)
    : QDialog(Parent), FOutCanvas(std::make_unique<TZovCanvas>(mmLoMetric))
{
    setObjectName(QStringLiteral("DlgRahmenMuster"));
    setWindowTitle(QStringLiteral("Rahmenmuster bearbeiten ..."));
    // The children are placed by fixed pixel positions, so the size must not change.
    setFixedSize(580, 315);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, RahmenMusterHelp);

    auto *lbType = new QLabel(QStringLiteral("Mustertyp:"), this);
    lbType->setGeometry(4, 10, 68, 18);
    DBType = new TDataComboBox(this);
    DBType->setGeometry(72, 4, 110, 30);
    // The entries carry no text because OnDrawItem paints them. The index doubles as the
    // TRMusterType value, so the order of entries must follow the enum.
    for (int32_t i = 0; i < RMusterTypeCount; ++i)
        DBType->AddValue(QString(), i);
    DBType->SetItemHeight(26);
    DBType->OnDrawItem = [](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        const QPalette &pal = Control->palette();
        Canvas.fillRect(Rect, Selected ? pal.highlight() : pal.base());
        const QColor ink = Selected ? pal.highlightedText().color() : pal.text().color();
        Canvas.setPen(QPen(ink, 2));
        const QRect r = Rect.adjusted(3, 3, -3, -3);
        const auto type = static_cast<TRMusterType>(Index);
        const int mid = r.top() + r.height() / 2;
        const int first = ErsterAusschlagOben(type) ? r.top() : r.bottom();
        const int second = ZweiterAusschlagOben(type) ? r.top() : r.bottom();
        QPolygon line;
        // Nine points ten pixels apart: 2 and 3 lie on the first excursion, 6 and 7 on the second,
        // the others on the middle line. The slanted joins between them stand for the slopes.
        for (int i = 0; i < 9; ++i) {
            const int x = r.left() + 10 * i;
            line << QPoint(x, i == 2 || i == 3 ? first : i == 6 || i == 7 ? second : mid);
        }
        line << QPoint(r.right(), mid);
        Canvas.drawPolyline(line);
    };
    auto *lbLaenge = new QLabel(QStringLiteral("Musterlänge (in mm):"), this);
    lbLaenge->setGeometry(188, 10, 136, 18);
    FILaenge = MmInput(this, QRect(324, 6, 70, 24), 1.0, 50.0, 1.0);
    // Its caption takes two lines beside the length.
    CBDynamisch = new TMultilineCheckBox(this);
    CBDynamisch->setText(QStringLiteral("Musterlänge dynamisch ausgleichen"));
    CBDynamisch->setGeometry(400, 2, 176, 36);

    PnMTypeA = new TZovPanel(this);
    PnMTypeA->SetBevelInner(bvRaised);
    PnMTypeA->SetBevelOuter(bvLowered);
    PnMTypeA->setGeometry(4, 40, 572, 137);
    Schema = new QWidget(PnMTypeA);
    Schema->setGeometry(2, 2, 568, 133);
    // Schema is a plain QWidget, so the dialog paints it from its event filter.
    Schema->installEventFilter(this);
    // Input i sits in column i of the grid that PaintSchema draws, one pixel right of the line at
    // 12 + 48 * i. Both places must change together.
    for (int i = 0; i < 8; ++i) {
        IntInputs[i] = new TIntInput(PnMTypeA);
        IntInputs[i]->setGeometry(13 + 48 * i, 4, 46, 22);
        IntInputs[i]->SetShowButtons(false);
        IntInputs[i]->SetShowScrollbar(false);
        IntInputs[i]->SetAutoRange(false);
        // Sections 2, 4 and 6 run level and have narrower limits than the slopes between them.
        // Apart from the first, sections may be negative, which lets the line run backwards; the
        // sum rule in SummeErlaubt applies on top.
        const bool onLevel = i == 2 || i == 4 || i == 6;
        IntInputs[i]->SetMin(i == 0 ? 0 : onLevel ? -50 : -90);
        IntInputs[i]->SetMax(i == 0 ? 50 : onLevel ? 70 : 150);
        // A refused step leaves the old value in place. While a record is being loaded the check
        // is off, so a record whose sum breaks the rule can still be shown.
        IntInputs[i]->OnBeforeChanging = [this, i](QObject *, bool &Allow, int32_t &NewValue) {
            if (!FSetting && !SummeErlaubt(i, NewValue))
                Allow = false;
        };
        IntInputs[i]->OnChangeValue = [this, i] { IntInputChangeValue(i); };
        IntInputs[i]->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                            const QString &) { RangeError(MinValue, MaxValue); };
    }
    Txt1I = new QLabel(QStringLiteral("100"), PnMTypeA);
    Txt1I->setGeometry(13 + 48 * 8, 6, 40, 18);
    Txt1I->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *lbProzent = new QLabel(QStringLiteral("in % der Musterlänge"), PnMTypeA);
    // Ends at the panel's inner edge; a wider face takes from the gap after the last value.
    const int prozentWidth = std::max(124, lbProzent->sizeHint().width());
    lbProzent->setGeometry(568 - prozentWidth, 6, prozentWidth, 18);
    FIHoeheO = MmInput(PnMTypeA, QRect(466, 26, 70, 22), 0.0, 10.0, 0.1);
    auto *mmO = new QLabel(QStringLiteral("mm"), PnMTypeA);
    mmO->setGeometry(540, 28, 26, 18);
    FIHoeheU = MmInput(PnMTypeA, QRect(466, 72, 70, 22), 0.0, 10.0, 0.1);
    auto *mmU = new QLabel(QStringLiteral("mm"), PnMTypeA);
    mmU->setGeometry(540, 74, 26, 18);
    // These are the left edges of grid columns 1, 3, 5 and 7, so box s belongs to section 2 * s +
    // 1, in the order B, D, F, H.
    const int steigX[4] = {60, 156, 252, 348};
    for (int s = 0; s < 4; ++s) {
        CBSteig[s] = new TDataComboBox(PnMTypeA);
        CBSteig[s]->setGeometry(steigX[s] + 2, 104, 46, 26);
        for (int32_t k = 0; k < RSteigTypeCount; ++k)
            CBSteig[s]->AddValue(QString(QChar(u'A' + k)), k);
        CBSteig[s]->SetItemHeight(21);
        CBSteig[s]->OnDrawItem = [this, s](QWidget *, QPainter &Canvas, int Index, const QRect &Rect,
                                           bool Selected) {
            DrawSteigItem(s, Canvas, Index, Rect, Selected);
        };
        CBSteig[s]->OnChange = [this, s] {
            if (FSetting || CBSteig[s]->currentIndex() < 0)
                return;
            const auto kind = static_cast<TRSteigType>(CBSteig[s]->currentIndex());
            // The order of this table must match that of the boxes, and the array in
            // ShowMusterInfo has to follow it too.
            TRSteigType *fields[4] = {&FMuster.rmiSteigungB, &FMuster.rmiSteigungD, &FMuster.rmiSteigungF,
                                      &FMuster.rmiSteigungH};
            *fields[s] = kind;
            PaintBox1->update();
            // The diagram draws the slope kinds, so it is repainted here; a new length does not
            // alter it and refreshes the preview alone.
            Schema->update();
        };
    }

    PaintBox1 = new QWidget(this);
    PaintBox1->setGeometry(4, 182, 465, 75);
    PaintBox1->installEventFilter(this);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setGeometry(476, 182, 100, 26);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setGeometry(476, 212, 100, 26);
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setGeometry(476, 284, 100, 26);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(RahmenMusterHelp); });
    for (TCustomInput *input : {static_cast<TCustomInput *>(FILaenge), static_cast<TCustomInput *>(FIHoeheO),
                                static_cast<TCustomInput *>(FIHoeheU)})
        input->SetCancelButton(BtnVerwerfen);
    for (TIntInput *input : IntInputs)
        input->SetCancelButton(BtnVerwerfen);

    // The type decides whether each slope goes up or down, so the slope boxes have to redraw their
    // current entry as well.
    DBType->OnChange = [this] {
        if (FSetting || DBType->currentIndex() < 0)
            return;
        FMuster.rmiType = static_cast<TRMusterType>(DBType->currentIndex());
        Schema->update();
        PaintBox1->update();
        for (TDataComboBox *box : CBSteig)
            box->update();
    };
    connect(CBDynamisch, &QCheckBox::clicked, this, [this] {
        if (FSetting)
            return;
        FMuster.rmiDynamisch = CBDynamisch->isChecked();
        PaintBox1->update();
    });
    FILaenge->OnChangeValue = [this] {
        if (FSetting)
            return;
        FMuster.rmiLaenge = RahmenMusterTenths(FILaenge->Value());
        PaintBox1->update();
    };
    FIHoeheO->OnChangeValue = [this] {
        if (FSetting)
            return;
        FMuster.rmiHoeheO = RahmenMusterTenths(FIHoeheO->Value());
        PaintBox1->update();
    };
    FIHoeheU->OnChangeValue = [this] {
        if (FSetting)
            return;
        FMuster.rmiHoeheU = RahmenMusterTenths(FIHoeheU->Value());
        PaintBox1->update();
    };
}

// The child widgets are deleted in the base class destructor, after FMuster and FOutCanvas are
// gone. Their handlers capture this dialog, so they are dealt with while the members still exist.
TDlgRahmenMuster::~TDlgRahmenMuster()
{
    DetachChildEvents(this);
}

TFloatInput *TDlgRahmenMuster::MmInput(QWidget *Parent, const QRect &Geometry, double Min, double Max,
                                       double Step)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(Geometry);
    input->SetPrecision(1);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    input->SetShowScrollbar(false);
    input->SetAutoRange(false);
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { RangeError(MinValue, MaxValue); };
    return input;
}

void TDlgRahmenMuster::RangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowMsgRangeError(this, MinValue, MaxValue, true);
}

// Any result but mrYes, be it "Verwerfen", Escape or closing the window, leaves the caller's
// record untouched.
bool TDlgRahmenMuster::Execute(TRMusterInfo &MusterInfo)
{
    TDlgRahmenMuster dialog(MainForm());
    CenterForm(&dialog);
    dialog.ShowMusterInfo(MusterInfo);
    if (dialog.exec() != mrYes)
        return false;
    MusterInfo = dialog.FMuster;
    return true;
}

// FMuster has to be set before the inputs, because Abschnitt and the painting of the boxes read
// from it. Without the guard, each SetValue could write a limited or rounded value back into the
// copy.
void TDlgRahmenMuster::ShowMusterInfo(const TRMusterInfo &MusterInfo)
{
    const TFlagScope guard(FSetting);
    FMuster = MusterInfo;
    DBType->setCurrentIndex(static_cast<int>(FMuster.rmiType));
    CBDynamisch->setChecked(FMuster.rmiDynamisch);
    // Stored tenths become millimetres: 125 shows as 12.5.
    FILaenge->SetValue(FMuster.rmiLaenge / 10.0);
    for (int i = 0; i < 8; ++i)
        IntInputs[i]->SetValue(Abschnitt(i));
    FIHoeheO->SetValue(FMuster.rmiHoeheO / 10.0);
    FIHoeheU->SetValue(FMuster.rmiHoeheU / 10.0);
    UpdateRestAbschnitt();
    const TRSteigType steig[4] = {FMuster.rmiSteigungB, FMuster.rmiSteigungD, FMuster.rmiSteigungF,
                                  FMuster.rmiSteigungH};
    for (int s = 0; s < 4; ++s)
        CBSteig[s]->setCurrentIndex(static_cast<int>(steig[s]));
}

// Gives a reference into FMuster, so assigning to the result changes the record. Index must be 0
// to 7; it is not checked.
int32_t &TDlgRahmenMuster::Abschnitt(int Index)
{
    int32_t *fields[8] = {&FMuster.rmiAbschnittA, &FMuster.rmiAbschnittB, &FMuster.rmiAbschnittC,
                          &FMuster.rmiAbschnittD, &FMuster.rmiAbschnittE, &FMuster.rmiAbschnittF,
                          &FMuster.rmiAbschnittG, &FMuster.rmiAbschnittH};
    return *fields[Index];
}

void TDlgRahmenMuster::UpdateRestAbschnitt()
{
    int32_t sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += Abschnitt(i);
    // The ninth section has no field of its own and is whatever is left of 100%: sections adding
    // up to 90 leave 10.
    Txt1I->setText(QString::number(100 - sum));
}

// Sums the eight sections as if NewValue were already in place. With 80 in the other seven, 20 is
// accepted because the sum is 100, while 21 is refused; -75 is refused too, as a sum of 5 is not
// enough. The remainder in Txt1I thus stays between 0 and 94 for accepted edits.
bool TDlgRahmenMuster::SummeErlaubt(int Index, int32_t NewValue) const
{
    int32_t sum = NewValue;
    // Abschnitt is not const because it gives write access; here it is used for reading.
    auto *self = const_cast<TDlgRahmenMuster *>(this);
    for (int i = 0; i < 8; ++i)
        if (i != Index)
            sum += self->Abschnitt(i);
    return sum > 5 && sum <= 100;
}

void TDlgRahmenMuster::IntInputChangeValue(int Index)
{
    if (FSetting)
        return;
    const int32_t value = IntInputs[Index]->Value();
    // A typed value goes through the same sum rule as a step of the buttons.
    if (!SummeErlaubt(Index, value)) {
        // The input already shows the refused number, so the stored one is put back. The guard
        // keeps this SetValue from entering the handler again.
        const TFlagScope guard(FSetting);
        IntInputs[Index]->SetValue(Abschnitt(Index));
        return;
    }
    Abschnitt(Index) = value;
    UpdateRestAbschnitt();
    PaintBox1->update();
}

bool TDlgRahmenMuster::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Paint && (Watched == Schema || Watched == PaintBox1)) {
        QPainter canvas(static_cast<QWidget *>(Watched));
        if (Watched == Schema)
            PaintSchema(canvas);
        else
            PaintPreview(canvas);
        // The paint event counts as handled, so the widget's own paintEvent does not run
        // afterwards.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// The coordinates are those of the panel, not of Schema, hence the shift by Schema's position.
// That way the grid lines up with the inputs and slope boxes, which are placed on the same panel.
void TDlgRahmenMuster::PaintSchema(QPainter &Canvas)
{
    // Fixed geometry of the panel, whatever the section lengths.
    Canvas.translate(-Schema->x(), -Schema->y());
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(Qt::white);
    Canvas.drawRect(8, 30, 442, 60);
    Canvas.setPen(QPen(Qt::blue, 1));
    // Upper level, middle line and lower level; the excursions below use the same three heights.
    for (int y : {37, 60, 83})
        Canvas.drawLine(10, y, 456, y);
    Canvas.setPen(QPen(Qt::red, 1));
    // Nine lines bound the eight editable sections, from 12 to 396. The one at 444 closes the
    // remainder.
    for (int i = 0; i <= 8; ++i)
        Canvas.drawLine(12 + 48 * i, 8, 12 + 48 * i, 123);
    Canvas.drawLine(444, 29, 444, 123);
    Canvas.setPen(QPen(Qt::black, 2));
    const bool up1 = ErsterAusschlagOben(FMuster.rmiType);
    const bool up2 = ZweiterAusschlagOben(FMuster.rmiType);
    const int level1 = up1 ? 37 : 83;
    const int level2 = up2 ? 37 : 83;
    // Takes width as R - L, so that DrawSteigung ends precisely on R; a QRect made from two corner
    // points would be one pixel wider and higher.
    const auto fromCorners = [](int L, int T, int R, int B) { return QRect(L, T, R - L, B - T); };
    // From here the course is drawn from left to right in 48-pixel steps, each piece starting
    // where the last one ended: middle line, slope out, level, slope back, then the same for the
    // second excursion and the remainder.
    Canvas.drawLine(12, 60, 60, 60);
    DrawSteigung(Canvas, FMuster.rmiSteigungB,
                 up1 ? fromCorners(60, 37, 108, 60) : fromCorners(60, 60, 108, 83), up1 ? srHinAuf : srHinAb);
    Canvas.drawLine(108, level1, 156, level1);
    DrawSteigung(Canvas, FMuster.rmiSteigungD,
                 up1 ? fromCorners(156, 37, 204, 60) : fromCorners(156, 60, 204, 83),
                 up1 ? srZurueckAb : srZurueckAuf);
    Canvas.drawLine(204, 60, 252, 60);
    DrawSteigung(Canvas, FMuster.rmiSteigungF,
                 up2 ? fromCorners(252, 37, 300, 60) : fromCorners(252, 60, 300, 83),
                 up2 ? srHinAuf : srHinAb);
    Canvas.drawLine(300, level2, 348, level2);
    DrawSteigung(Canvas, FMuster.rmiSteigungH,
                 up2 ? fromCorners(348, 37, 396, 60) : fromCorners(348, 60, 396, 83),
                 up2 ? srZurueckAb : srZurueckAuf);
    Canvas.drawLine(396, 60, 444, 60);
}

void TDlgRahmenMuster::PaintPreview(QPainter &Canvas)
{
    const QRect client = PaintBox1->rect();
    QStyleOptionFrame frame;
    frame.initFrom(PaintBox1);
    frame.rect = client;
    frame.lineWidth = 2;
    frame.state |= QStyle::State_Sunken;
    PaintBox1->style()->drawPrimitive(QStyle::PE_Frame, &frame, &Canvas, PaintBox1);
    // Leaves out the two pixels the frame takes on each side. With nothing left inside, no image
    // is made.
    const QRect inner = client.adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    QImage image(inner.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends dc's life before the image is drawn onto the widget.
        GdiDC dc(image);
        FOutCanvas->BeginDraw(600, 100, 150, LinienHintergrund(FMuster.rmiFarbe));
        // The pattern gets the band from 10 to 90 of a drawing 100 high, which leaves a strip free
        // above and below it. EndDraw is then given the whole image as its target.
        PaintRahmenMuster(*FOutCanvas, TRect{0, 10, 600, 90}, FMuster);
        FOutCanvas->EndDraw(dc, TRect{0, 0, inner.width(), inner.height()});
    }
    Canvas.drawImage(inner.topLeft(), image);
}

void TDlgRahmenMuster::DrawSteigItem(int Section, QPainter &Canvas, int Index, const QRect &Rect,
                                     bool Selected)
{
    const QPalette &pal = palette();
    Canvas.fillRect(Rect, Selected ? pal.highlight() : pal.base());
    QRect r = Rect.adjusted(2, 2, -2, -2);
    // Cuts the wide entry down to a centred square: a rectangle of 40 by 20 gets an inset of 10
    // and becomes 20 by 20.
    const int inset = (r.width() - r.height()) / 2;
    r.adjust(inset, 0, -inset, 0);
    Canvas.setPen(QPen(Selected ? pal.highlightedText().color() : pal.text().color(), 2));
    // Sections 0 and 1 belong to the first excursion, 2 and 3 to the second; even ones leave the
    // middle line, odd ones return to it. For Section 3 and rmType2 the second excursion is up, so
    // the entry is drawn as srZurueckAb, just as the diagram shows it.
    const bool first = Section < 2;
    const bool up = first ? ErsterAusschlagOben(FMuster.rmiType) : ZweiterAusschlagOben(FMuster.rmiType);
    const bool leaving = Section % 2 == 0;
    const TSteigungRichtung richtung =
        leaving ? (up ? srHinAuf : srHinAb) : (up ? srZurueckAb : srZurueckAuf);
    DrawSteigung(Canvas, static_cast<TRSteigType>(Index), r, richtung);
}
