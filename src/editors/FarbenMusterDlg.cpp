/*
 * Edits a list of gradient colours with their spacing and an oscillating option, working on a copy
 * that reaches the caller only on confirmation. FColors holds the data and the grid only mirrors
 * it: column n shows entry n, so each change to the list must be followed by the matching column
 * count, current column and repaint. The grid's current column is also the index that the colour
 * box shows and writes. The preview is painted through an event filter from the sequence that the
 * list and the option produce.
 */
#include "FarbenMusterDlg.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "ControlColors.h"
#include "DzvCtrl.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "Frame_ObjRahmen.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FarbenMusterHelp = 175;
constexpr size_t FarbenMusterMax = 8;
constexpr size_t FarbenMusterMin = 2;

} // namespace

TDlgFarbenMuster::TDlgFarbenMuster(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgFarbenMuster"));
    setWindowTitle(QStringLiteral("Verlaufs-Farbmuster bearbeiten ..."));
    setFixedSize(448, 262);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, FarbenMusterHelp);

    auto *panel = new TZovPanel(this);
    panel->SetBevelOuter(bvLowered);
    panel->setGeometry(4, 4, 440, 220);
    auto *lbAbstand = new QLabel(QStringLiteral("Abstand der einzelnen Farben:"), panel);
    // The input and its unit follow the caption as wide as the face makes it.
    lbAbstand->setGeometry(10, 12, std::max(180, lbAbstand->sizeHint().width()), 18);
    // The right edge is the last pixel inside: a caption of 180 from 10 ends at 189, so the input
    // starts at 190.
    const int abstandLeft = lbAbstand->geometry().right() + 1;
    FIAbstand = new TFloatInput(panel);
    FIAbstand->setGeometry(abstandLeft, 8, 70, 24);
    FIAbstand->SetPrecision(1);
    FIAbstand->SetMin(1.0);
    FIAbstand->SetMax(50.0);
    FIAbstand->SetIncrement(1.0);
    FIAbstand->SetShowScrollbar(false);
    FIAbstand->SetAutoRange(false);
    auto *lbMm = new QLabel(QStringLiteral("mm"), panel);
    lbMm->setGeometry(abstandLeft + 74, 12, 26, 18);
    CBOszilierend = new QCheckBox(QStringLiteral("Oszillierend"), panel);
    CBOszilierend->setGeometry(310, 10, 120, 20);
    auto *line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, 36, 424, 4);
    BtnHinzufuegen = new QPushButton(QStringLiteral("Farbe hinzufügen"), panel);
    BtnHinzufuegen->setGeometry(10, 44, 134, 24);
    BtnEinfuegen = new QPushButton(QStringLiteral("Farbe einfügen"), panel);
    BtnEinfuegen->setGeometry(152, 44, 134, 24);
    BtnEntfernen = new QPushButton(QStringLiteral("Farbe entfernen"), panel);
    BtnEntfernen->setGeometry(294, 44, 134, 24);
    auto *lbAktuell = new QLabel(QStringLiteral("Aktuell ausgewählte Farbe:"), panel);
    lbAktuell->setGeometry(10, 80, 170, 18);
    CBFarbe = new TZovColorBox(panel);
    CBFarbe->setGeometry(184, 73, 110, 30);
    DGFarben = new TColorListGrid(panel);
    DGFarben->setGeometry(10, 108, 417, 54);
    DGFarben->SetDefaultColWidth(41);
    PBVorschau = new QWidget(panel);
    PBVorschau->setGeometry(10, 172, 417, 33);
    PBVorschau->installEventFilter(this);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setGeometry(128, 232, 100, 26);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setGeometry(236, 232, 100, 26);
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setGeometry(344, 232, 100, 26);
    FIAbstand->SetCancelButton(BtnVerwerfen);

    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(FarbenMusterHelp); });
    connect(BtnHinzufuegen, &QPushButton::clicked, this, [this] { BtnHinzufuegenClick(); });
    connect(BtnEinfuegen, &QPushButton::clicked, this, [this] { BtnEinfuegenClick(); });
    connect(BtnEntfernen, &QPushButton::clicked, this, [this] { BtnEntfernenClick(); });
    // The signal comes from user clicks, not from the setChecked in ShowValues.
    connect(CBOszilierend, &QCheckBox::clicked, this, [this] { PBVorschau->update(); });
    FIAbstand->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { ShowMsgRangeError(this, MinValue, MaxValue, true); };
    CBFarbe->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        // The index is checked before the dialog opens, since an empty list has no entry to write.
        // On cancel, Changed and the list stay as they were.
        const int col = DGFarben->Col();
        if (col < 0 || col >= static_cast<int>(FColors.size()) || !ExecuteColorDialog(Color))
            return;
        Changed = true;
        FColors[static_cast<size_t>(col)] = Color;
        DGFarben->viewport()->update();
        PBVorschau->update();
    };
    DGFarben->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        if (Row == TColorListGrid::HeaderRow) {
            Canvas.fillRect(Rect, palette().button());
            Canvas.setPen(palette().light().color());
            Canvas.drawLine(Rect.topLeft(), Rect.topRight());
            Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
            Canvas.setPen(palette().dark().color());
            Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
            Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
            Canvas.setPen(palette().buttonText().color());
            Canvas.drawText(Rect, Qt::AlignCenter, QStringLiteral("%1.").arg(Col + 1));
            return;
        }
        // Removing a colour shortens the list before the grid's column count, so a column can
        // briefly have no entry.
        if (Col < 0 || Col >= static_cast<int>(FColors.size()))
            return;
        Canvas.fillRect(Rect, Selected ? palette().highlight() : palette().base());
        // Each fill covers the middle of the one before: a 2-pixel selection border, a 2-pixel
        // white ring, then the colour. A cell 41 wide leaves 33 for it.
        Canvas.fillRect(Rect.adjusted(2, 2, -2, -2), Qt::white);
        Canvas.fillRect(Rect.adjusted(4, 4, -4, -4), QtColor(FColors[static_cast<size_t>(Col)]));
    };
    DGFarben->OnSelectCell = [this](int) { ShowCurrentColor(); };
    DGFarben->OnColumnMoved = [this](int From, int To) { DGFarbenColumnMoved(From, To); };
    DGFarben->OnDblClick = [this] { CBFarbe->BtnClick(); };
}

TDlgFarbenMuster::~TDlgFarbenMuster()
{
    // Otherwise FIAbstand could still report a range error into the dialog while being destroyed.
    DetachChildEvents(this);
}

// Abstand is in tenths of a millimetre. The three arguments are written together, and only for
// mrYes; any other way out leaves them all untouched.
bool TDlgFarbenMuster::Execute(TColors &Colors, int32_t &Abstand, bool &Oszilierend)
{
    TDlgFarbenMuster dialog(MainForm());
    CenterForm(&dialog);
    dialog.ShowValues(Colors, Abstand, Oszilierend);
    if (dialog.exec() != mrYes)
        return false;
    Colors = dialog.FColors;
    // The input works in millimetres: 25 is shown as 2.5 and comes back as 25. Rounding keeps a
    // product just below a whole number from losing a tenth.
    Abstand = static_cast<int32_t>(std::lround(dialog.FIAbstand->Value() * 10.0));
    Oszilierend = dialog.CBOszilierend->isChecked();
    return true;
}

void TDlgFarbenMuster::ShowValues(const TColors &Colors, int32_t Abstand, bool Oszilierend)
{
    FColors = Colors;
    FIAbstand->SetValue(Abstand / 10.0);
    CBOszilierend->setChecked(Oszilierend);
    UpdateButtons();
    // The columns must exist before one of them can become current.
    DGFarben->SetColCount(static_cast<int>(FColors.size()));
    DGFarben->SetCol(FColors.empty() ? -1 : 0);
    ShowCurrentColor();
}

// Keeps the list between 2 and 8 colours. A shorter list passed in is accepted and can only grow.
void TDlgFarbenMuster::UpdateButtons()
{
    BtnHinzufuegen->setEnabled(FColors.size() < FarbenMusterMax);
    BtnEinfuegen->setEnabled(FColors.size() < FarbenMusterMax);
    BtnEntfernen->setEnabled(FColors.size() > FarbenMusterMin);
}

void TDlgFarbenMuster::ShowCurrentColor()
{
    const int col = DGFarben->Col();
    // An empty list has no current colour.
    if (col < 0 || col >= static_cast<int>(FColors.size()))
        CBFarbe->SetInnerColor(clNone);
    else
        CBFarbe->SetInnerColor(FColors[static_cast<size_t>(col)]);
}

void TDlgFarbenMuster::BtnHinzufuegenClick()
{
    if (FColors.size() >= FarbenMusterMax)
        return;
    FColors.push_back(clBlack);
    DGFarben->SetColCount(static_cast<int>(FColors.size()));
    // The new column has to be current before BtnClick, because the colour handler writes to the
    // current one. Cancelling that dialog leaves the new entry black.
    DGFarben->SetCol(static_cast<int>(FColors.size()) - 1);
    ShowCurrentColor();
    UpdateButtons();
    PBVorschau->update();
    CBFarbe->BtnClick();
}

void TDlgFarbenMuster::BtnEinfuegenClick()
{
    if (FColors.size() >= FarbenMusterMax)
        return;
    // Inserts in front of the current colour, or at the end if there is none. With A, B, C and
    // column 1 current, the result is A, black, B, C, and column 1 is the new entry.
    const int at = DGFarben->Col() < 0 ? static_cast<int>(FColors.size()) : DGFarben->Col();
    FColors.insert(FColors.begin() + at, clBlack);
    DGFarben->SetColCount(static_cast<int>(FColors.size()));
    DGFarben->SetCol(at);
    ShowCurrentColor();
    UpdateButtons();
    PBVorschau->update();
    CBFarbe->BtnClick();
}

void TDlgFarbenMuster::BtnEntfernenClick()
{
    const int col = DGFarben->Col();
    if (FColors.size() <= FarbenMusterMin || col < 0 || col >= static_cast<int>(FColors.size()))
        return;
    FColors.erase(FColors.begin() + col);
    DGFarben->SetColCount(static_cast<int>(FColors.size()));
    // Removing the last column can change which one is current, so the colour box is filled again
    // from the grid's answer.
    ShowCurrentColor();
    UpdateButtons();
    DGFarben->viewport()->update();
    PBVorschau->update();
}

void TDlgFarbenMuster::DGFarbenColumnMoved(int From, int To)
{
    const int count = static_cast<int>(FColors.size());
    if (From < 0 || To < 0 || From >= count || To >= count || From == To)
        return;
    const TColor moved = FColors[static_cast<size_t>(From)];
    // To is the final position, counted after the removal, so it needs no correction: moving A in
    // A, B, C, D from 0 to 2 gives B, C, D and then B, C, A, D.
    FColors.erase(FColors.begin() + From);
    FColors.insert(FColors.begin() + To, moved);
    DGFarben->SetCol(To);
    ShowCurrentColor();
    DGFarben->viewport()->update();
    PBVorschau->update();
}

// Oscillating appends the inner colours in reverse: A, B, C, D becomes A, B, C, D, C, B. Both ends
// are left out because the repeated sequence supplies them; two colours already alternate, so they
// stay as they are.
TColors TDlgFarbenMuster::Sequence() const
{
    if (!CBOszilierend->isChecked() || FColors.size() <= 2)
        return FColors;
    TColors sequence = FColors;
    // At least three colours remain here, so i starts at 1 or more and the unsigned count stops at
    // 0 without wrapping.
    for (size_t i = FColors.size() - 2; i >= 1; --i)
        sequence.push_back(FColors[i]);
    return sequence;
}

bool TDlgFarbenMuster::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBVorschau && Event->type() == QEvent::Paint) {
        PaintVorschau();
        // Reports the event as handled, so the widget's own painting does not follow.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TDlgFarbenMuster::PaintVorschau()
{
    QPainter canvas(PBVorschau);
    const QRect client = PBVorschau->rect();
    canvas.fillRect(client, Qt::white);
    QStyleOptionFrame frame;
    frame.initFrom(PBVorschau);
    frame.rect = client;
    frame.lineWidth = 2;
    frame.state |= QStyle::State_Sunken;
    PBVorschau->style()->drawPrimitive(QStyle::PE_Frame, &frame, &canvas, PBVorschau);
    // Eight oscillating colours give 14 entries and so 28 bands, with the seam between two runs in
    // the middle. An empty list leaves just the white field and its frame.
    const TColors sequence = Sequence();
    if (sequence.empty())
        return;
    // The sequence shown twice: twice as many bands as entries.
    TColors twice = sequence;
    twice.insert(twice.end(), sequence.begin(), sequence.end());
    PaintFarbenBaender(canvas, client.adjusted(5, 5, -5, -5), twice);
}
