/*
 * Edits one of two colour lists of a TSchriftInfo in place, with FUmriss choosing the outline or
 * the fill accessors. An edit takes a copy through Colors(), changes it and writes it back through
 * SetColors(); then the strip's column count and selection follow, ShowCurrent() refreshes the
 * controls and ReportChange() tells the owner. Column numbers of the strip are indexes into the
 * list, so both must be kept in step. FChanging is set while controls are loaded from the record,
 * so that their handlers do not write the values back.
 */
#include "SchriftFarbenListe.h"

#include "Colors.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "ColorStuff.h"
#include "SchriftInfo.h"
#include "SpeedButtons.h"
#include "StripGrid.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int FarbenListeRowHeight = 40;

TImgSpeedBtn *FarbenListeSpeedButton(QWidget *Parent, const QString &Face, const QString &Hint, int X, int Y)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->setGeometry(X, Y, 28, 26);
    return button;
}

} // namespace

TSchriftFarbenListe::TSchriftFarbenListe(bool Umriss, QWidget *Parent) : TZovPanel(Parent), FUmriss(Umriss)
{
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    resize(380, 178);

    DGColors = new TStripGrid(this);
    DGColors->setGeometry(0, 0, 380, 46);
    DGColors->OnDrawCell = [this](QPainter &Canvas, int Col, int, const QRect &Rect, bool Selected) {
        PaintCell(Canvas, Col, Rect, Selected);
    };
    DGColors->OnSelectCell = [this](int) { ShowCurrent(); };
    // The source column is ignored here, as DropColumn() moves the current column.
    DGColors->OnDrop = [this](int, int ToCol) { DropColumn(ToCol); };
    // CBCurrentColor is created further down; the handler reads the member only when a double
    // click comes.
    DGColors->OnDblClick = [this] {
        if (CBCurrentColor->Enabled() && DGColors->Col() >= 0)
            CBCurrentColor->BtnClick();
    };

    auto *aktuell = new QLabel(QStringLiteral("Aktuell ausgewählt:"), this);
    aktuell->setGeometry(0, 54, 120, 20);
    CBCurrentColor = new TZovColorBox(this);
    CBCurrentColor->setGeometry(120, 50, 110, 30);
    CBCurrentColor->OnBtnClick = [this](QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed) {
        // Cleared first, so that a click while FChanging is set counts as no change.
        Changed = false;
        if (!FChanging)
            ColorButtonClick(Sender, Color, Alpha, Changed);
    };
    CBCurrentColor->OnChanged = [this] {
        const int col = DGColors->Col();
        TGPColors colors = Colors();
        // ShowCurrent() also loads this box. Without the FChanging test, merely selecting a column
        // could store a colour and report a change.
        if (FChanging || !FInfo || col < 0 || col >= int(colors.size()))
            return;
        colors[size_t(col)] = CBCurrentColor->GPColor();
        SetColors(colors);
        DGColors->viewport()->update();
        ReportChange();
    };

    BtnColorAppend = FarbenListeSpeedButton(this, QStringLiteral("+"), QStringLiteral("Hinzufügen einer weiteren Farbe"),
                                            240, 52);
    BtnColorAppend->OnClick = [this] { Append(); };
    BtnColorInsert = FarbenListeSpeedButton(
        this, QStringLiteral("\u2190"),
        QStringLiteral("Einfügen einer weiteren Farbe\nan die aktuell ausgewählte Stelle"), 270, 52);
    BtnColorInsert->OnClick = [this] { Insert(); };
    BtnColorDelete = FarbenListeSpeedButton(this, QStringLiteral("\u2212"), QStringLiteral("Entfernt die aktuelle Farbe"),
                                            300, 52);
    BtnColorDelete->OnClick = [this] { Delete(); };

    BtnAnzahl = new TImgButton(this);
    BtnAnzahl->SetCaption(QStringLiteral("Farbenanzahl = Zeichenanzahl"));
    BtnAnzahl->setGeometry(0, 86, 214, 26);
    BtnAnzahl->OnClick = [this] { Anzahl(); };
    BtnZufall = new TImgButton(this);
    BtnZufall->SetCaption(QStringLiteral("Zufällige Farben"));
    BtnZufall->setGeometry(220, 86, 160, 26);
    BtnZufall->OnClick = [this] { Zufall(); };

    auto *zufall = new QLabel(QStringLiteral("Zufall:"), this);
    zufall->setGeometry(0, 122, 44, 20);
    CBColorRange = new TDataComboBox(this);
    CBColorRange->setEditable(false);
    CBColorRange->setGeometry(44, 118, 170, 24);
    QStringList classes;
    FillBrightnessClasses(classes);
    CBColorRange->addItems(classes);
    // Only stored; no change of the look.
    CBColorRange->OnChange = [this] {
        if (FChanging || !FInfo)
            return;
        // An index of -1, when nothing is selected, becomes the first class.
        const auto range = static_cast<TRandomColorRange>(std::clamp(CBColorRange->currentIndex(), 0, int(rcrVeryDark)));
        FUmriss ? FInfo->SetMULFarbenBereich(range) : FInfo->SetMFFFarbenBereich(range);
    };
    CBGrayAllowed = new TMyCheckBox(this);
    CBGrayAllowed->setText(QStringLiteral("Graustufen erlaubt"));
    CBGrayAllowed->setGeometry(220, 118, 140, 24);
    // Like the brightness class, this only steers colours that RandomListColor() draws later, so
    // no change is reported; CBOszilieren below does report.
    CBGrayAllowed->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FUmriss ? FInfo->SetMULGrauErlaubt(CBGrayAllowed->Checked())
                : FInfo->SetMFFGrauErlaubt(CBGrayAllowed->Checked());
    };
    CBOszilieren = new TMyCheckBox(this);
    CBOszilieren->setText(QStringLiteral("Oszilierend"));
    CBOszilieren->setGeometry(0, 150, 160, 24);
    CBOszilieren->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FUmriss ? FInfo->SetMFUmrissOsz(CBOszilieren->Checked()) : FInfo->SetMFFuellOsz(CBOszilieren->Checked());
        ReportChange();
    };
}

TSchriftFarbenListe::~TSchriftFarbenListe()
{
    // The child controls outlive this destructor and are deleted by the base class. Their handlers
    // capture this object, so they must be detached before its members go.
    DetachChildEvents(this);
    CBCurrentColor->OnChanged = nullptr;
    DGColors->OnDrawCell = nullptr;
}

TGPColors TSchriftFarbenListe::Colors() const
{
    if (!FInfo)
        return {};
    return FUmriss ? FInfo->MehrfarbenUL() : FInfo->Mehrfarben();
}

void TSchriftFarbenListe::SetColors(const TGPColors &Colors)
{
    if (!FInfo)
        return;
    FUmriss ? FInfo->SetMehrfarbenUL(Colors) : FInfo->SetMehrfarben(Colors);
}

// The record is only pointed to, not owned, and must outlive its use here. With null the strip has
// no columns, and the two check boxes and the brightness class keep what they last showed.
void TSchriftFarbenListe::SetInfos(TSchriftInfo *Info)
{
    TFlagScope changing(FChanging);
    FInfo = Info;
    const TGPColors colors = Colors();
    DGColors->SetColCount(int(colors.size()));
    DGColors->SetCol(0);
    if (FInfo) {
        CBOszilieren->SetChecked(FUmriss ? FInfo->MFUmrissOsz() : FInfo->MFFuellOsz());
        CBColorRange->setCurrentIndex(FUmriss ? FInfo->MULFarbenBereich() : FInfo->MFFFarbenBereich());
        CBGrayAllowed->SetChecked(FUmriss ? FInfo->MULGrauErlaubt() : FInfo->MFFGrauErlaubt());
    }
    ShowCurrent();
    UpdateRowHeight();
}

void TSchriftFarbenListe::SetEnabled(bool Value)
{
    // The base class comes first because UpdateButtons() reads Enabled().
    TZovPanel::SetEnabled(Value);
    UpdateButtons();
}

void TSchriftFarbenListe::UpdateRowHeight()
{
    // The scroll bar takes its height from the row: a bar of 16 pixels would leave a row of 24.
    DGColors->SetRowHeight(DGColors->AllColumnsVisible() ? FarbenListeRowHeight
                                                         : FarbenListeRowHeight - DGColors->ScrollBarSize());
}

void TSchriftFarbenListe::UpdateButtons()
{
    const int count = int(Colors().size());
    // The rule that one colour must remain is applied through the button; Delete() itself only
    // asks for a valid current column.
    BtnColorDelete->setEnabled(Enabled() && count > 1);
    // A list may be empty in a stored record: nothing to show or change then.
    const bool current = Enabled() && DGColors->Col() >= 0 && DGColors->Col() < count;
    CBCurrentColor->SetEnabled(current);
}

void TSchriftFarbenListe::ShowCurrent()
{
    TFlagScope changing(FChanging);
    const TGPColors colors = Colors();
    const int col = DGColors->Col();
    // Without a current colour the box gets 0, which is fully transparent.
    CBCurrentColor->SetGPColor(col >= 0 && col < int(colors.size()) ? colors[size_t(col)] : 0);
    UpdateButtons();
    DGColors->viewport()->update();
}

ARGB TSchriftFarbenListe::RandomListColor() const
{
    // Without a record the draw uses range 0 and no greys. The result is always opaque.
    const int range = FInfo ? (FUmriss ? FInfo->MULFarbenBereich() : FInfo->MFFFarbenBereich()) : 0;
    const bool grey = FInfo && (FUmriss ? FInfo->MULGrauErlaubt() : FInfo->MFFGrauErlaubt());
    return GpColorFromAlphaTColor(255, RandomColor(range, grey));
}

// Color is written only on confirmation, so callers can drop out on false with nothing changed.
bool TSchriftFarbenListe::AskColor(ARGB &Color) const
{
    uint8_t alpha = 255;
    TColor color = 0;
    GpColorSplitAlpha(RandomListColor(), alpha, color);
    alpha = 255;
    if (!ExecuteColorAlphaDialog(color, alpha))
        return false;
    Color = GpColorFromAlphaTColor(alpha, color);
    return true;
}

void TSchriftFarbenListe::ReportChange()
{
    if (OnListChanged)
        OnListChanged();
}

void TSchriftFarbenListe::Append()
{
    ARGB color = 0;
    // The record is tested first, so no dialog opens without one, and the list is read only after
    // the dialog has closed.
    if (!FInfo || !AskColor(color))
        return;
    TGPColors colors = Colors();
    colors.push_back(color);
    SetColors(colors);
    DGColors->SetColCount(int(colors.size()));
    DGColors->SetCol(int(colors.size()) - 1);
    ShowCurrent();
    UpdateRowHeight();
    ReportChange();
}

void TSchriftFarbenListe::Insert()
{
    ARGB color = 0;
    if (!FInfo || !AskColor(color))
        return;
    TGPColors colors = Colors();
    // The new colour takes the current place and pushes the rest right: X inserted at column 1 of
    // A B C gives A X B C with X current. The clamp turns a column of -1 in an empty list into 0.
    const int at = std::clamp(DGColors->Col(), 0, int(colors.size()));
    colors.insert(colors.begin() + at, color);
    SetColors(colors);
    DGColors->SetColCount(int(colors.size()));
    DGColors->SetCol(at);
    ShowCurrent();
    UpdateRowHeight();
    ReportChange();
}

void TSchriftFarbenListe::Delete()
{
    TGPColors colors = Colors();
    const int col = DGColors->Col();
    if (!FInfo || col < 0 || col >= int(colors.size()))
        return;
    // The colour to the right slides into the freed column and becomes current; after the last one
    // is deleted, the column number lies past the end.
    colors.erase(colors.begin() + col);
    SetColors(colors);
    // The selection stays inside the shorter list.
    DGColors->SetColCount(int(colors.size()));
    DGColors->SetCol(col);
    ShowCurrent();
    UpdateRowHeight();
    ReportChange();
}

void TSchriftFarbenListe::Anzahl()
{
    if (!FInfo)
        return;
    // Adjusts the list to the character count. Two colours for a text of four characters gain two
    // random ones, six lose their last two, and an empty text empties the list.
    const int n = std::max(0, OnGetCharCount ? OnGetCharCount() : 4);
    TGPColors colors = Colors();
    if (n == int(colors.size()))
        return;
    while (int(colors.size()) < n)
        colors.push_back(RandomListColor());
    colors.resize(size_t(n));
    SetColors(colors);
    DGColors->SetColCount(n);
    DGColors->SetCol(DGColors->Col());
    ShowCurrent();
    UpdateRowHeight();
    ReportChange();
}

// The number of colours and the current column stay, so unlike the other edits the strip's columns
// need no update.
void TSchriftFarbenListe::Zufall()
{
    if (!FInfo)
        return;
    TGPColors colors = Colors();
    for (ARGB &color : colors)
        color = RandomListColor();
    SetColors(colors);
    ShowCurrent();
    ReportChange();
}

void TSchriftFarbenListe::DropColumn(int ToCol)
{
    TGPColors colors = Colors();
    const int from = DGColors->Col();
    const int n = int(colors.size());
    if (!FInfo || from < 0 || from >= n || ToCol < 0 || ToCol >= n || from == ToCol)
        return;
    const ARGB moving = colors[size_t(from)];
    // The target index counts in the list after removal, so the colour ends up exactly at ToCol in
    // both directions. In A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    // ToCol is at most n - 1, which is still a valid insert position then.
    colors.erase(colors.begin() + from);
    colors.insert(colors.begin() + ToCol, moving);
    SetColors(colors);
    DGColors->SetCol(ToCol);
    ShowCurrent();
    ReportChange();
}

void TSchriftFarbenListe::PaintCell(QPainter &Canvas, int Col, const QRect &Rect, bool Selected)
{
    const TGPColors colors = Colors();
    // The strip may ask for a column that the list does not hold, for instance while the two are
    // being brought into step.
    if (Col < 0 || Col >= int(colors.size()))
        return;
    Canvas.fillRect(Rect.adjusted(-1, -1, 1, 1), Qt::white);
    const QColor frame = Selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    const QRect outer = Rect.adjusted(3, 3, -3, -3);
    Canvas.setPen(QPen(frame, 2));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(outer.adjusted(1, 1, -1, -1));
    // Frame, white gap and colour are nested. A cell 40 pixels wide has a frame 34 wide, a gap
    // area of 30 and a colour field of 25.
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    Canvas.setPen(QPen(Qt::white, 2));
    Canvas.drawRect(inner.adjusted(1, 1, -1, -1));
    const ARGB c = colors[size_t(Col)];
    // The alpha value is kept, so a translucent colour appears lightened by the white painted
    // beneath it.
    Canvas.fillRect(inner.adjusted(3, 3, -2, -2), QColor::fromRgba(c));
}
