/*
 * Shows a grid of the codes 32 to 255 in a chosen font and hands the picked character to a string
 * or a rich edit. The static Execute functions fetch the one kept dialog, call Run to set it up
 * and show it modally, and read the font and the selected code back after an OK. Inside the
 * dialog, font classes narrow the name list, and the name list sets the font that the grid paints.
 * Grid and results both get their characters from CharOf, so what is inserted matches what was
 * shown.
 */
#include "SonderzeichenDlg.h"

#include "AnsiChars.h"
#include "DzvCtrl.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FontClassChoice.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyRichEdit.h"
#include "SymbolFonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// The range has 224 codes and fills the 32 by 7 cells exactly; a change here must go with Columns
// and Rows.
constexpr uint16_t SonderFirstCode = 32;
constexpr uint16_t SonderLastCode = 255;
constexpr int32_t HelpCtxSonderzeichen = 247;
constexpr int32_t HelpCtxSymbole = 248;

// Sole owner of the dialog, which is built without a parent. Unless FreeInstance runs earlier, the
// static destroys it only at program exit.
std::unique_ptr<TDlgSonderzeichen> &SonderzeichenInstance()
{
    static std::unique_ptr<TDlgSonderzeichen> instance;
    return instance;
}

} // namespace

TCharListBox::TCharListBox(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("CharListBox1"));
    setFixedSize(BoxWidth, BoxHeight);
    setFocusPolicy(Qt::StrongFocus);
}

// Takes the value without a range check. A code outside 32 to 255 merely leaves the grid without
// an enlarged cell, since paintEvent tests the range itself.
void TCharListBox::SetSelChar(uint16_t Value)
{
    if (Value == FSelChar)
        return;
    FSelChar = Value;
    update();
}

void TCharListBox::SetFontname(const QString &Value)
{
    if (Value == FFontName)
        return;
    FFontName = Value;
    update();
}

// Counts cells row by row. Code 65 has index 33, so it lies in column 1 of row 1, and its
// rectangle starts at 12 + 20 = 32 across and 12 + 25 = 37 down.
QRect TCharListBox::CellRect(uint16_t Code)
{
    if (Code < SonderFirstCode || Code > SonderLastCode)
        return {};
    const int index = Code - SonderFirstCode;
    return {GridLeft + (index % Columns) * CellWidth, GridTop + (index / Columns) * CellHeight, CellWidth,
            CellHeight};
}

// The inverse of CellRect: the point (32, 37) gives 32 + 32 * 1 + 1 = 65. Since the codes start at
// 32, 0 is free to mean no cell.
uint16_t TCharListBox::CodeAt(const QPoint &Pos)
{
    // A click in the margin or on the edge lies outside every cell.
    const int x = Pos.x() - GridLeft;
    const int y = Pos.y() - GridTop;
    // Negative values must be caught before the division: -5 / 20 truncates to 0, so a click in
    // the left margin would count as column 0.
    if (x < 0 || y < 0 || x >= Columns * CellWidth || y >= Rows * CellHeight)
        return 0;
    return static_cast<uint16_t>(SonderFirstCode + Columns * (y / CellHeight) + x / CellWidth);
}

QChar TCharListBox::CharOf(const QString &FontName, uint16_t Code)
{
    // A font counts as a symbol font by its class or because UsedSymbolFontFace names another face
    // for it. Its codes bypass the table, as do codes above 255, which keeps the index below
    // within 0 to 255.
    const bool symbol = GetFontClassOf(FontName) == fcSymbol || UsedSymbolFontFace(FontName) != FontName;
    if (symbol || Code > SonderLastCode)
        return QChar(Code);
    return AnsiCharTable()[Code];
}

void TCharListBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The edge lies two pixels outside the grid on each side, so the two dark lines above and left
    // do not cover cells.
    const QRect edge(GridLeft - 2, GridTop - 2, Columns * CellWidth + 4, Rows * CellHeight + 4);
    const QRect grid(GridLeft, GridTop, Columns * CellWidth, Rows * CellHeight);
    // Sunken edge: dark above and left, light below and right.
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(edge.topLeft(), edge.topRight());
    p.drawLine(edge.topLeft(), edge.bottomLeft());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(edge.topLeft() + QPoint(1, 1), QPoint(edge.right() - 1, edge.top() + 1));
    p.drawLine(edge.topLeft() + QPoint(1, 1), QPoint(edge.left() + 1, edge.bottom() - 1));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(edge.bottomLeft(), edge.bottomRight());
    p.drawLine(edge.topRight(), edge.bottomRight());
    p.fillRect(grid, Qt::white);
    p.setPen(QColor(128, 128, 128));
    // Both loops start at 1 because only the inner lines are needed; the sunken edge already
    // bounds the grid.
    for (int r = 1; r < Rows; ++r)
        p.drawLine(grid.left(), grid.top() + r * CellHeight, grid.right(), grid.top() + r * CellHeight);
    for (int c = 1; c < Columns; ++c)
        p.drawLine(grid.left() + c * CellWidth, grid.top(), grid.left() + c * CellWidth, grid.bottom());

    QFont font(UsedSymbolFontFace(FFontName));
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::black);
    // The selected character is left out here, or its small form would show through the
    // translucent box drawn over it below.
    for (uint16_t code = SonderFirstCode; code <= SonderLastCode; ++code)
        if (code != FSelChar)
            p.drawText(CellRect(code), Qt::AlignCenter, SymbolFontText(FFontName, QString(CharOf(FFontName, code))));

    if (FSelChar >= SonderFirstCode && FSelChar <= SonderLastCode) {
        const QRect cell = CellRect(FSelChar);
        // The box reaches 10 pixels past the cell on every side: 20 + 20 wide, 25 + 20 high. The
        // margin of 12 has room for this even at the corners; for code 255 the box starts at (622,
        // 152) and ends inside 664 x 199.
        const QRect box(cell.left() - 10, cell.top() - 10, 40, 45);
        // Fades the neighbouring characters under the box without hiding them, before the tint
        // goes on top.
        p.fillRect(box, QColor(255, 255, 255, 160));
        // The tint tells whether the arrow keys reach the grid: the stronger highlight colour with
        // focus, a pale yellow without. The focus events repaint for this reason.
        QColor tint = hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::yellow);
        tint.setAlpha(hasFocus() ? 128 : 64);
        p.fillRect(box, tint);
        p.setPen(QColor(128, 128, 128));
        // One pixel smaller, as drawRect with a one-pixel pen draws its right and bottom lines
        // just outside the rectangle given.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        font.setPixelSize(32);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, SymbolFontText(FFontName, QString(CharOf(FFontName, FSelChar))));
    }
}

// Moves the selection with wrap-around. Left and right run through the codes across row ends, from
// 32 back to 255 and from 255 on to 32; up and down stay in their column.
void TCharListBox::keyPressEvent(QKeyEvent *Event)
{
    const int code = FSelChar;
    int next = code;
    switch (Event->key()) {
    case Qt::Key_Left:
        next = code <= SonderFirstCode ? SonderLastCode : code - 1;
        break;
    case Qt::Key_Right:
        next = code >= SonderLastCode || code < SonderFirstCode ? SonderFirstCode : code + 1;
        break;
    case Qt::Key_Up:
        if (code < SonderFirstCode)
            next = SonderFirstCode;
        else
            next = code - SonderFirstCode < Columns ? code + (Rows - 1) * Columns : code - Columns;
        break;
    case Qt::Key_Down:
        if (code < SonderFirstCode)
            next = SonderFirstCode;
        else
            next =
                code - SonderFirstCode >= (Rows - 1) * Columns ? code - (Rows - 1) * Columns : code + Columns;
        break;
    default:
        // Leaves the event unaccepted, so keys such as Enter and Escape go on to the dialog.
        QWidget::keyPressEvent(Event);
        return;
    }
    SetSelChar(static_cast<uint16_t>(next));
    Event->accept();
}

void TCharListBox::mousePressEvent(QMouseEvent *Event)
{
    if (const uint16_t code = CodeAt(Event->position().toPoint()))
        SetSelChar(code);
    QWidget::mousePressEvent(Event);
    // Takes the focus for a click in the margin too, although that leaves the selection as it was.
    setFocus(Qt::MouseFocusReason);
}

void TCharListBox::mouseDoubleClickEvent(QMouseEvent *Event)
{
    const uint16_t code = CodeAt(Event->position().toPoint());
    if (!code)
        return;
    // Selects before the callback, which closes the dialog with OK and so leads straight to
    // reading SelChar.
    SetSelChar(code);
    // The callback is optional, and calling an empty std::function would throw.
    if (OnDblClick)
        OnDblClick();
}

void TCharListBox::focusInEvent(QFocusEvent *Event)
{
    QWidget::focusInEvent(Event);
    update();
}

void TCharListBox::focusOutEvent(QFocusEvent *Event)
{
    QWidget::focusOutEvent(Event);
    update();
}

TDlgSonderzeichen::TDlgSonderzeichen(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSonderzeichen"));
    setFixedSize(676, 399);
    GBFontFamilies = new TFontClassGroup(this, 2);
    GBFontFamilies->setGeometry(6, 4, 480, 124);
    GBFontFamilies->OnClassClick = [this](TFontClass Class, bool Checked) { ClassClick(Class, Checked); };
    GBFontFamilies->OnAllClick = [this] { AllFamiliesClick(); };
    auto *label = new QLabel(QStringLiteral("Schriftart:"), this);
    label->setGeometry(494, 10, 170, 20);
    CBFontname = new TFontNameBox(this);
    CBFontname->setGeometry(494, 32, 176, 30);
    CBFontname->SetDropDownWidth(300);
    CBFontname->OnChange = [this] { FontnameChange(); };
    CharListBox1 = new TCharListBox(this);
    CharListBox1->move(6, 136);
    // Double-clicking a cell ends the dialog with the same result as BtnInsert.
    CharListBox1->OnDblClick = [this] { done(mrOk); };

    BtnInsert = new TImgButton(this);
    BtnInsert->setObjectName(QStringLiteral("BtnInsert"));
    BtnInsert->SetCaption(QStringLiteral("Einfügen"));
    BtnInsert->SetDefault(true);
    BtnInsert->SetModalResult(mrOk);
    BtnInsert->setToolTip(
        QStringLiteral("Fügt das ausgewählte Zeichen\nin den Text ein und schließ das Fenster"));
    BtnInsert->setGeometry(300, 356, 120, 32);
    BtnClose = new TImgButton(this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->SetCaption(QStringLiteral("Abbrechen"));
    BtnClose->SetCancel(true);
    BtnClose->SetModalResult(mrCancel);
    BtnClose->setToolTip(QStringLiteral("Schließt das Dialog-Fenster"));
    BtnClose->setGeometry(426, 356, 120, 32);
    BtnHelp = new TImgButton(this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->SetCaption(QStringLiteral("Hilfe"));
    BtnHelp->setGeometry(552, 356, 118, 32);
    BtnHelp->OnClick = [this] { AppHelpContext(HelpContextOf(this)); };

    DlgFontChanged = new TExtDialog(this);
    DlgFontChanged->SetTitle(QStringLiteral("Schriftart geändert ..."));
    DlgFontChanged->SetDialogType(mtConfirmation);
    DlgFontChanged->SetSymbolIndex(4);
    DlgFontChanged->SetAlignment(Qt::AlignHCenter);
    // The two %s stand for the caller's font and the chosen font, in the order in which Execute
    // passes them to ExecuteParams.
    DlgFontChanged->SetInfo(QStringList{QStringLiteral("Die ursprüngliche Schriftart \"%s\""),
                                        QStringLiteral("wurde zu \"%s\" geändert."), QString(),
                                        QStringLiteral("Soll ebenfalls die geänderte Schriftart"),
                                        QStringLiteral("übernommen werden?")});
    DlgFontChanged->SetBtnSystem({mbYes, mbNo});
    DlgFontChanged->SetBtnDefault(2);
}

TDlgSonderzeichen::~TDlgSonderzeichen() = default;

TDlgSonderzeichen *TDlgSonderzeichen::Instance()
{
    std::unique_ptr<TDlgSonderzeichen> &instance = SonderzeichenInstance();
    // After FreeInstance the next call builds a new dialog, whose grid starts again at code 32.
    if (!instance)
        instance = std::make_unique<TDlgSonderzeichen>();
    return instance.get();
}

void TDlgSonderzeichen::FreeInstance()
{
    SonderzeichenInstance().reset();
}

int32_t TDlgSonderzeichen::Execute(QString &Fontname, QChar &Ch, bool Symbole, bool CanFontChange)
{
    TDlgSonderzeichen *dialog = Instance();
    if (dialog->Run(Fontname, Symbole, CanFontChange) != mrOk)
        return SonderzeichenCancel;
    // Set before the question about the font, so the character is handed over whatever the answer
    // is.
    Ch = TCharListBox::CharOf(dialog->FFontname, dialog->CharListBox1->SelChar());
    // Compared with the caller's font: a symbol chosen for a text font is asked about.
    const QString &original = Fontname;
    if (dialog->FFontname == original ||
        dialog->DlgFontChanged->ExecuteParams({original, dialog->FFontname}) != mrYes)
        return SonderzeichenOK;
    Fontname = dialog->FFontname;
    return SonderzeichenFontChanged;
}

namespace {

// An RTF piece with the character alone, so it takes the selection's new font. The reader
// takes a byte through the one-byte character set, which a symbol font's code 128-159 would
// become another sign in; such a code goes in as itself.
QString RtfPieceOf(const QString &FontName, uint16_t Code)
{
    const QChar ch = TCharListBox::CharOf(FontName, Code);
    if (Code <= 0xFF && AnsiCharTable()[Code] == ch)
        return QStringLiteral("{\\rtf1{\\fonttbl}\\'") +
               QString::number(Code, 16).toUpper().rightJustified(2, u'0') + QStringLiteral("}");
    return QStringLiteral("{\\rtf1{\\fonttbl}\\uc1\\u%1?}").arg(static_cast<int16_t>(ch.unicode()));
}

} // namespace

int32_t TDlgSonderzeichen::Execute(TMyRichEdit *RichEdit, bool Symbole)
{
    if (!RichEdit)
        return SonderzeichenCancel;
    TDlgSonderzeichen *dialog = Instance();
    if (dialog->Run(RichEdit->SelAttributes().Name(), Symbole, true) != mrOk)
        return SonderzeichenCancel;
    // The font must be set first: the RTF piece names no font of its own, and the text that
    // replaces the selection relies on the one set here.
    RichEdit->SelAttributes().SetName(dialog->FFontname);
    RichEdit->SetSelText(RtfPieceOf(dialog->FFontname, dialog->CharListBox1->SelChar()));
    return SonderzeichenOK;
}

// Sets title, font, classes, enabled states and help context anew on each call, because the kept
// dialog may come from a run in the other mode. The selected character is deliberately not
// touched.
int32_t TDlgSonderzeichen::Run(const QString &FontName, bool Symbole, bool CanFontChange)
{
    if (Symbole) {
        setWindowTitle(QStringLiteral("Symbol einfügen:"));
        // A symbol font of the caller is kept; for a text font the dialog starts on Wingdings.
        FFontname = GetFontClassOf(FontName) == fcSymbol ? FontName : QStringLiteral("Wingdings");
        FFontFamilies = TFontClasses{fcSymbol};
        // Locks the classes so that the list stays with symbol fonts; the name box still follows
        // CanFontChange.
        GBFontFamilies->setEnabled(false);
        GBFontFamilies->BtnAllFamilies->setEnabled(false);
        SetHelpContext(this, HelpCtxSymbole);
    } else {
        setWindowTitle(QStringLiteral("Sonderzeichen einfügen:"));
        FFontname = FontName;
        FFontFamilies = TFontClasses{GetFontClassOf(FontName)};
        GBFontFamilies->setEnabled(CanFontChange);
        GBFontFamilies->BtnAllFamilies->setEnabled(CanFontChange);
        SetHelpContext(this, HelpCtxSonderzeichen);
    }
    CBFontname->setEnabled(CanFontChange);
    GBFontFamilies->ShowClasses(FFontFamilies, true);
    FillFontNames();
    // Set directly, so the grid has the right font even if filling the name box does not trigger
    // OnChange.
    CharListBox1->SetFontname(FFontname);
    // Centres the dialog on the active window; without one it stays where it was.
    if (QWidget *main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
    const int result = exec();
    // Reduces every other way of closing, such as Escape, to mrCancel, so callers need to test for
    // one value only.
    return result == mrOk ? mrOk : mrCancel;
}

// Rebuilds the list for the current classes and selects FFontname again. FFontname itself is not
// changed here.
void TDlgSonderzeichen::FillFontNames()
{
    CBFontname->Fill(FontNamesWith(FFontFamilies, FFontname));
    CBFontname->setCurrentIndex(CBFontname->IndexOfName(FFontname));
}

void TDlgSonderzeichen::FontnameChange()
{
    // With no entry selected, the last font stays in force for the grid and the result.
    if (CBFontname->currentIndex() < 0)
        return;
    FFontname = CBFontname->itemText(CBFontname->currentIndex());
    CharListBox1->SetFontname(FFontname);
}

void TDlgSonderzeichen::ClassClick(TFontClass Class, bool Checked)
{
    if (Checked)
        FFontFamilies.Include(Class);
    else
        FFontFamilies.Exclude(Class);
    FillFontNames();
}

// Switches on all six classes listed here and has the group show them, since its own check boxes
// did not cause this change.
void TDlgSonderzeichen::AllFamiliesClick()
{
    FFontFamilies = TFontClasses{fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol};
    GBFontFamilies->ShowClasses(FFontFamilies, true);
    FillFontNames();
}
