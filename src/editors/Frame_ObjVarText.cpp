/*
 * Edits a text with variables, with format buttons, a record bar and data menus around the editor.
 * Clicks write to the attributes of the editor's current range, and RefreshButtons reads them
 * back, so the buttons show what the text holds. The editor's change reports go on through
 * OnTextChanged, while the variable it reports as selected is kept in FVarPart and decides whether
 * a data item may replace it. FUpdating is set during fills and refreshes, and handlers that meet
 * it set return at once. The constructor installs the layout before the bars are built, and
 * SetInfos supplies the field.
 */
#include "Frame_ObjVarText.h"

#include "CZN_Daten.h"
#include "CZN_DatenMenus.h"
#include "CZN_FeldVarText.h"
#include "ColorDlg.h"
#include "DataComboBox.h"
#include "DatenquelleBar.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "MenueImages.h"
#include "MyFormTextAttributes.h"
#include "MyFormTextEditControl.h"
#include "MyFormTextRange.h"
#include "SchriftenDlg.h"
#include "SonderzeichenDlg.h"
#include "TriStateToolButton.h"
#include "ZentralImages.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The width and height of the format and command buttons, in pixels. The data buttons share the
// height.
constexpr int ButtonSize = 28;
// The upper limit for typed and chosen sizes, equal to the last entry of the size list.
constexpr float MaxFontSize = 48.0f;
// Used when the box holds something that is not a number, such as "1,2,3".
constexpr float FallbackFontSize = 8.0f;

// Four lines set as the justification sets a paragraph.
QIcon JustifyIcon(TBTJustification Justification)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    static const int lengths[4] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        // The icon has a margin of 1 pixel and 14 for the lines. The line of length 9 starts at 1
        // when left-aligned, at 1 + 5 / 2 = 3 when centred and at 15 - 9 = 6 when right-aligned.
        // Full justification stretches all four lines to 14.
        const int length = Justification == btjustFull ? 14 : lengths[i];
        int left = 1;
        if (Justification == btjustCenter)
            left = 1 + (14 - length) / 2;
        else if (Justification == btjustRight)
            left = 15 - length;
        // The end point is drawn too, hence length - 1. The four lines lie at heights 2, 6, 10 and
        // 14.
        painter.drawLine(left, 2 + i * 4, left + length - 1, 2 + i * 4);
    }
    return QIcon(pixmap);
}

// The size box's text as points: digits with a comma as the decimal separator.
float SizeOfText(const QString &Text)
{
    bool ok = false;
    // "10,5" gives 10.5, "60" is cut to 48 and a lone comma gives 8. Zero passes through
    // unchanged; ApplySize sorts it out.
    const double value = QString(Text).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return FallbackFontSize;
    return static_cast<float>(std::min<double>(value, MaxFontSize));
}

// A guard for the fill: change events and clicks are ignored while it lives.
class TUpdating
{
public:
    // The previous value is kept rather than assumed false, so guards can nest: when
    // RefreshButtons ends inside SetInfos, the flag stays set until SetInfos is done.
    explicit TUpdating(bool &Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TUpdating() { FFlag = FOld; }
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

} // namespace

TFraObjVarText::TFraObjVarText(QWidget *Parent) : QWidget(Parent), TextEdit(new TMyFormTextEdit(this))
{
    setObjectName(QStringLiteral("FraObjVarText"));
    SetHelpContext(this, 18);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    // Has to come before the two build methods, which fetch this layout and add their rows to it.
    // The order of the calls is the order on screen: format rows, record bar, data buttons,
    // editor, vertical alignment.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    BuildFormatBar();
    BuildDataBar();
    // The only entry of the column with a stretch, so the editor takes the height that is left
    // over.
    layout->addWidget(TextEdit, 1);

    auto *bottom = new QHBoxLayout;
    LbVertAusrichtung = new QLabel(QStringLiteral("Vertikale Textausrichtung:"), this);
    CBVertAusrichtung = new QComboBox(this);
    CBVertAusrichtung->setObjectName(QStringLiteral("CBVertAusrichtung"));
    if (CBVertAusrichtung->count() == 0) {
        CBVertAusrichtung->addItem(QStringLiteral("Oben"), int(StringAlignmentNear));
        CBVertAusrichtung->addItem(QStringLiteral("Mitte"), int(StringAlignmentCenter));
        CBVertAusrichtung->addItem(QStringLiteral("Unten"), int(StringAlignmentFar));
    }
    // Connected after the entries were added, because adding the first one already changes the
    // current index.
    connect(CBVertAusrichtung, &QComboBox::currentIndexChanged, this, [this] { VertAusrichtungChange(); });
    bottom->addWidget(LbVertAusrichtung);
    bottom->addWidget(CBVertAusrichtung, 1);
    layout->addLayout(bottom);

    // Built once and reused by DataItemClick, which fills the two "%s" with the new and the marked
    // variable's name and tells the buttons apart by their number, starting at 1. Reordering the
    // buttons means changing the cases there.
    DlgVarErsetzen = new TExtDialog(this);
    DlgVarErsetzen->SetTitle(QStringLiteral("Variable ersetzen?"));
    DlgVarErsetzen->SetDialogType(mtConfirmation);
    DlgVarErsetzen->SetSymbolIndex(3);
    DlgVarErsetzen->SetAlignment(Qt::AlignHCenter);
    DlgVarErsetzen->SetInfo(QStringList{QStringLiteral("Soll die ausgewählte Variable \"%s\""),
                                        QStringLiteral("die markierte Variable \"%s\" ersetzen"),
                                        QStringLiteral("oder VOR dieser eingefügt werden?")});
    // Its own symbol and the buttons' stock pictures at their full size.
    DlgVarErsetzen->SetNewStyle(true);
    DlgVarErsetzen->AddButton(QStringLiteral("Ersetzen"), true, 69, 69);
    DlgVarErsetzen->AddButton(QStringLiteral("Einfügen"), true, 14, 14);
    DlgVarErsetzen->AddButton(QStringLiteral("Abbrechen"), true, 1, 1);
    DlgVarErsetzen->SetBtnSystem({});

    // Set last, when every button and box that RefreshButtons touches exists.
    TextEdit->OnChange = [this](QObject *) { TextChanged(); };
    TextEdit->OnSelChange = [this](QObject *) { RefreshButtons(); };
    TextEdit->OnVarSelected = [this](QObject *, TMyFormTextVariable *VarPart) { FVarPart = VarPart; };
    resize(405, 312);
}

TFraObjVarText::~TFraObjVarText()
{
    // Typing still waiting for its report reaches the field before the editor goes.
    TextEdit->OnChange = nullptr;
    // The editor and the record bar are children and are deleted by QWidget's destructor, after
    // this class's members are gone. A report from them at that point would reach a frame that no
    // longer exists as such.
    TextEdit->OnSelChange = nullptr;
    TextEdit->OnVarSelected = nullptr;
    TBDatenquelle2->OnRecordChanged = nullptr;
}

// For attributes that can be on, off or mixed within the selection. The caller connects the click.
TTriStateToolButton *TFraObjVarText::FormatButton(const QString &Caption, const QString &Hint)
{
    auto *button = new TTriStateToolButton(this);
    button->setText(Caption);
    button->setToolTip(Hint);
    button->setFixedSize(ButtonSize, ButtonSize);
    return button;
}

// For actions without a state of their own to show.
QToolButton *TFraObjVarText::CommandButton(const QString &Caption, const QString &Hint)
{
    auto *button = new QToolButton(this);
    button->setText(Caption);
    button->setToolTip(Hint);
    button->setAutoRaise(true);
    button->setFixedSize(ButtonSize, ButtonSize);
    return button;
}

void TFraObjVarText::BuildFormatBar()
{
    auto *row1 = new QHBoxLayout;
    row1->setSpacing(0);
    TBFett = FormatButton(QStringLiteral("F"), QStringLiteral("Fett"));
    QFont bold = TBFett->font();
    bold.setBold(true);
    TBFett->setFont(bold);
    TBKursiv = FormatButton(QStringLiteral("K"), QStringLiteral("Kursiv"));
    QFont italic = TBKursiv->font();
    italic.setItalic(true);
    TBKursiv->setFont(italic);
    TBUnterstr = FormatButton(QStringLiteral("U"), QStringLiteral("Unterstrichen"));
    QFont underline = TBUnterstr->font();
    underline.setUnderline(true);
    TBUnterstr->setFont(underline);
    TBGrossBuchstb = FormatButton(QStringLiteral("AB"), QStringLiteral("Großbuchstaben"));
    TBKapitaelchen = FormatButton(QStringLiteral("Aᴀ"), QStringLiteral("Kapitälchen"));
    for (TTriStateToolButton *button : {TBFett, TBKursiv, TBUnterstr, TBGrossBuchstb, TBKapitaelchen}) {
        // The button is captured by value, so each connection keeps its own and FontAttrClick can
        // tell which attribute is meant.
        connect(button, &QToolButton::clicked, this, [this, button] { FontAttrClick(button); });
        row1->addWidget(button);
    }
    TBFarbe = CommandButton(QStringLiteral("A"), QStringLiteral("Schriftfarbe"));
    TBHgFarbe = CommandButton(QStringLiteral("ab"), QStringLiteral("Hervorheben"));
    TBSchrift = CommandButton(QStringLiteral("Aa"), QStringLiteral("Schrift/Zeichen"));
    connect(TBFarbe, &QToolButton::clicked, this, [this] { ColorClick(false); });
    connect(TBHgFarbe, &QToolButton::clicked, this, [this] { ColorClick(true); });
    connect(TBSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    row1->addWidget(TBFarbe);
    row1->addWidget(TBHgFarbe);
    row1->addWidget(TBSchrift);

    CBSize = new TDataComboBox(this);
    CBSize->setObjectName(QStringLiteral("CBSize"));
    CBSize->setEditable(true);
    // A typed size applies to the text but does not join the list.
    CBSize->setInsertPolicy(QComboBox::NoInsert);
    // Without this the box would complete what is typed from its list, for instance "1" to "10",
    // and a different size would be applied.
    CBSize->setCompleter(nullptr);
    CBSize->setFixedWidth(60);
    CBSize->setToolTip(QStringLiteral("Schriftgrad"));
    for (const int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48})
        CBSize->addItem(QString::number(size));
    // Four characters hold the longest form ShowSize writes, such as "10,5" or "48,0".
    CBSize->lineEdit()->setMaxLength(4);
    CBSize->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), CBSize));
    // Enter and the loss of focus are caught in eventFilter, since they are what applies a typed
    // size.
    CBSize->lineEdit()->installEventFilter(this);
    // activated comes only from a choice by the user, so the index changes made by ShowSize do not
    // lead back here.
    connect(CBSize, &QComboBox::activated, this, [this] { ApplySize(false); });
    // textEdited is not sent for text set by the program, so the flag marks real typing only.
    connect(CBSize->lineEdit(), &QLineEdit::textEdited, this, [this] { FSizeTyped = true; });
    row1->addWidget(CBSize);

    TBBereichSchrift = CommandButton(QStringLiteral("Std"), QStringLiteral("Auf Standardformatierung\nzurücksetzten"));
    connect(TBBereichSchrift, &QToolButton::clicked, this, [this] {
        if (FUpdating)
            return;
        TextEdit->FormText()->SelRange()->SetTextDefault();
        RefreshButtons();
    });
    row1->addWidget(TBBereichSchrift);
    row1->addStretch(1);

    auto *row2 = new QHBoxLayout;
    row2->setSpacing(0);
    TBLinks = FormatButton(QString(), QStringLiteral("Linksbündig"));
    TBZentriert = FormatButton(QString(), QStringLiteral("Zentriert"));
    TBRechts = FormatButton(QString(), QStringLiteral("Rechtsbündig"));
    TBBlock = FormatButton(QString(), QStringLiteral("Blocksatz"));
    const std::array<std::pair<TTriStateToolButton *, TBTJustification>, 4> justify{
        {{TBLinks, btjustLeft}, {TBZentriert, btjustCenter}, {TBRechts, btjustRight}, {TBBlock, btjustFull}}};
    for (const auto &[button, value] : justify) {
        button->setIcon(JustifyIcon(value));
        // A structured binding cannot be captured by a lambda before C++20, hence the copy.
        const TBTJustification v = value;
        connect(button, &QToolButton::clicked, this, [this, v] { JustifyClick(v); });
        row2->addWidget(button);
    }
    row2->addSpacing(68);
    TBSonderzeichen = CommandButton(QStringLiteral("Ω"), QStringLiteral("Sonderzeichen einfügen ..."));
    TBSymbol = CommandButton(QStringLiteral("☺"), QStringLiteral("Symbol einfügen ..."));
    TBTrennstelle = CommandButton(QString(QChar(MFTSoftHyphen)), QString());
    connect(TBSonderzeichen, &QToolButton::clicked, this, [this] { SonderzeichenClick(false); });
    connect(TBSymbol, &QToolButton::clicked, this, [this] { SonderzeichenClick(true); });
    connect(TBTrennstelle, &QToolButton::clicked, this, [this] {
        TextEdit->SetSelText(QString(QChar(MFTSoftHyphen)));
        TextEdit->setFocus();
    });
    const std::pair<QToolButton *, int32_t> images[] = {{TBFett, MenueImg::Fett},
                                                        {TBKursiv, MenueImg::Kursiv},
                                                        {TBUnterstr, MenueImg::Unterstrichen},
                                                        {TBGrossBuchstb, MenueImg::Grossbuchstaben},
                                                        {TBKapitaelchen, MenueImg::Kapitaelchen},
                                                        {TBFarbe, MenueImg::SchriftFarbe},
                                                        {TBHgFarbe, MenueImg::Hervorheben},
                                                        {TBSchrift, MenueImg::Schrift},
                                                        {TBBereichSchrift, MenueImg::Standardformat},
                                                        {TBLinks, MenueImg::Links},
                                                        {TBZentriert, MenueImg::Zentriert},
                                                        {TBRechts, MenueImg::Rechts},
                                                        {TBBlock, MenueImg::Block},
                                                        {TBSonderzeichen, MenueImg::Sonderzeichen},
                                                        {TBSymbol, MenueImg::Symbol},
                                                        {TBTrennstelle, MenueImg::Trennstelle}};
    for (const auto &[button, index] : images)
        SetMenueIcon(*button, index);
    row2->addWidget(TBSonderzeichen);
    row2->addWidget(TBSymbol);
    row2->addWidget(TBTrennstelle);
    row2->addStretch(1);

    // Relies on the constructor having installed a QVBoxLayout; the cast itself checks nothing.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(row1);
    layout->addLayout(row2);
}

void TFraObjVarText::BuildDataBar()
{
    TBDatenquelle2 = new TDatenquelleBar(true, this);
    TBDatenquelle2->setObjectName(QStringLiteral("TBDatenquelle2"));
    TBDatenquelle2->OnRecordChanged = [this] { RecordChanged(); };
    static_cast<QVBoxLayout *>(layout())->addWidget(TBDatenquelle2);

    TBDatenquelle1 = new QWidget(this);
    TBDatenquelle1->setObjectName(QStringLiteral("TBDatenquelle1"));
    auto *row = new QHBoxLayout(TBDatenquelle1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Menu is a reference to the frame's field, which is set before Fill runs. Fill gets a
    // callback, so entries of all three menus end in DataItemClick with their tag. The menu
    // belongs to its button and goes with it.
    auto dataButton = [this, row](const QString &Caption, const QString &Hint, QMenu *&Menu, auto Fill) {
        auto *button = new QToolButton(TBDatenquelle1);
        button->setText(Caption);
        button->setToolTip(Hint);
        button->setFixedSize(126, ButtonSize);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        Menu = new QMenu(button);
        Fill(Menu, [this](int Tag) { DataItemClick(Tag); });
        button->setMenu(Menu);
        row->addWidget(button);
        return button;
    };
    TBDQFirma = dataButton(QStringLiteral("Firmen-Daten     "), QStringLiteral("Firmen-Daten:\nDatenfeld einfügen"),
                           PMFirma, FillFirmaMenu);
    TBDQPerson = dataButton(QStringLiteral("Personen-Daten       "),
                            QStringLiteral("Personen-Daten:\nDatenfeld einfügen"), PMPerson, FillPersonMenu);
    TBDQPrivat = dataButton(QStringLiteral("Privat-Daten"), QStringLiteral("Private Personen-Daten:\nDatenfeld einfügen"),
                            PMPrivat, FillPrivatMenu);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->addWidget(TBDatenquelle1);
}

// ---- Filling ----

void TFraObjVarText::SetInfos(TFeldVarText *Feld, TFraSchrift *FraSchrift)
{
    // Filling the boxes and the editor sends the same signals as the user does. Without the guard,
    // opening a field would report it as changed.
    TUpdating updating(FUpdating);
    FFeld = Feld;
    FFraSchrift = FraSchrift;
    // The variable belonged to the text shown until now. Kept, it would make DataItemClick offer
    // to replace a part that is not in the new text.
    FVarPart = nullptr;
    if (!Feld)
        return;
    TextEdit->SetEditSize(Feld->Width(), Feld->Height());
    TextEdit->SetFormText(Feld->VarText());
    // An alignment not in the list gives index -1 and an empty box, which VertAusrichtungChange
    // ignores.
    CBVertAusrichtung->setCurrentIndex(CBVertAusrichtung->findData(int(Feld->AlignmentV())));
    TBDatenquelle1->setEnabled(AktFirma != nullptr);
    TBDatenquelle2->Fill();
    // Unlike the text frames' bars, this one is off as a whole, edit button included, while the
    // company has nobody to step through.
    TBDatenquelle2->setEnabled(AktFirma && AktFirma->fiPersonen.Count() > 0);
    TextEdit->SetNoSource(!AktFirma);
    // Comes last, because it reads the range of the text just set.
    RefreshButtons();
}

void TFraObjVarText::UpdateSeriendruck()
{
    TBDatenquelle2->SelectCurrent();
}

void TFraObjVarText::RecordChanged()
{
    if (FUpdating)
        return;
    // Another person or the preview switch: the field's values stay, the editor and the card show
    // the new view.
    TextEdit->Update();
    if (OnTextChanged)
        OnTextChanged(this);
    if (OnSerChanged)
        OnSerChanged(this);
}

// ---- Formatting ----

void TFraObjVarText::FontAttrClick(TTriStateToolButton *Button)
{
    if (FUpdating)
        return;
    // The click has already toggled the button, so its checked state is the wanted value and is
    // written to the whole range. A mixed range thus becomes uniform.
    TMyFormTextAttributes *attributes = TextEdit->RangeTextAttributes();
    const TBoolState down = Button->isChecked() ? bsTrue : bsFalse;
    if (Button == TBFett)
        attributes->SetBold(down);
    else if (Button == TBKursiv)
        attributes->SetItalic(down);
    else if (Button == TBGrossBuchstb)
        attributes->SetUppercase(down);
    else if (Button == TBKapitaelchen)
        attributes->SetSmallCaps(down);
    else if (Button == TBUnterstr)
        attributes->SetUnderline(down == bsTrue ? mftuSingle : mftuNone);
    // Reads the state back from the text, so a button shows what the range holds and not merely
    // what was clicked.
    RefreshButtons();
}

void TFraObjVarText::ColorClick(bool Background)
{
    if (FUpdating)
        return;
    TMyFormTextAttributes *attributes = TextEdit->RangeTextAttributes();
    // The dialog starts with the range's current colour and returns its choice in the same
    // variable. On cancel nothing is written. No refresh is needed afterwards, as no button shows
    // a colour.
    ARGB color = Background ? attributes->BackColor() : attributes->FontColor();
    if (!TDlgColors::Execute(color))
        return;
    if (Background)
        attributes->SetBackColor(color);
    else
        attributes->SetFontColor(color);
}

void TFraObjVarText::JustifyClick(TBTJustification Value)
{
    if (FUpdating)
        return;
    // The button's own state is not asked: clicking the active justification sets it again, and
    // the refresh brings the buttons back in line with the paragraph.
    TextEdit->RangeParaAttributes()->SetJustification(Value);
    RefreshButtons();
}

void TFraObjVarText::SchriftClick()
{
    if (FUpdating)
        return;
    const QString selected = TextEdit->SelText();
    // The dialog gets the range's attributes themselves and not a copy, so there is no result to
    // write back here. With nothing selected, the first line serves as preview.
    TDlgSchriften::Execute(QStringLiteral("Schrift auswählen:"), *TextEdit->RangeTextAttributes(),
                           selected.isEmpty() ? TextEdit->FirstLineText() : selected);
    RefreshButtons();
}

void TFraObjVarText::SonderzeichenClick(bool Symbole)
{
    if (TDlgSonderzeichen::Execute(TextEdit, Symbole) != SonderzeichenOK)
        return;
    RefreshButtons();
    TextChanged();
}

// Typed tells text entered in the box from an entry chosen in the list. Both ways end in ShowSize,
// which writes the size the range really has back into the box.
void TFraObjVarText::ApplySize(bool Typed)
{
    if (FUpdating)
        return;
    float size = 0;
    if (Typed) {
        // Only what the user typed changes the sizes; passing through the box keeps a mixed selection.
        if (!FSizeTyped || CBSize->currentText().isEmpty()) {
            // Puts the range's size back in place of an emptied box.
            ShowSize();
            return;
        }
        size = SizeOfText(CBSize->currentText());
    } else {
        if (CBSize->currentIndex() < 0)
            return;
        bool ok = false;
        const int entry = CBSize->itemText(CBSize->currentIndex()).toInt(&ok);
        size = std::min(ok ? static_cast<float>(entry) : FallbackFontSize, MaxFontSize);
    }
    // Cleared before the size is set, so that reports and focus changes that follow do not apply
    // the same input again.
    FSizeTyped = false;
    // A size not above 0 would make the text vanish.
    if (size > 0)
        TextEdit->RangeTextAttributes()->SetFontSize(size);
    ShowSize();
}

void TFraObjVarText::ShowSize()
{
    // Changing the box must not be taken for input by the handlers.
    const TUpdating updating(FUpdating);
    // A value that is not finite, or 0, leaves the box empty. Others get one decimal and a comma:
    // 12 becomes "12,0".
    const float size = TextEdit->RangeTextAttributes()->FontSize();
    const QString text = !std::isfinite(size) || size == 0
                             ? QString()
                             : QString::number(static_cast<double>(size), 'f', 1).replace(u'.', u',');
    // Must come before the text, because setting the index to -1 clears the edit line. Without a
    // current entry the box is free to show sizes that are not in the list.
    CBSize->setCurrentIndex(-1);
    CBSize->setEditText(text);
    FSizeTyped = false;
}

bool TFraObjVarText::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == CBSize->lineEdit()) {
        if (Event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(Event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // ApplySize clears FSizeTyped, so the loss of focus caused by the next line does
                // not apply the size a second time. The key is consumed and does not reach the box
                // or a surrounding dialog.
                ApplySize(true);
                TextEdit->setFocus();
                return true;
            }
        } else if (Event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(Event)->reason();
            // The list opening takes the focus only for a moment.
            if (reason != Qt::PopupFocusReason && FSizeTyped) {
                ApplySize(true);
                TextEdit->setFocus();
            }
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// ---- Data items ----

void TFraObjVarText::DataItemClick(int Tag)
{
    const QString name = GetDatenTypName(Tag);
    // With a variable marked, the user chooses between replacing it and inserting before it.
    // Without one there is nothing to ask.
    if (FVarPart) {
        switch (DlgVarErsetzen->ExecuteParams({name, FVarPart->VarName()})) {
        case 1:
            TextEdit->ChangeVarName(FVarPart, name);
            break;
        case 2:
            TextEdit->InsertVariable(name);
            break;
        // Cancelling, or closing the dialog in another way, leaves the text as it is.
        default:
            break;
        }
    } else {
        TextEdit->InsertVariable(name);
    }
    TextEdit->setFocus();
}

void TFraObjVarText::VertAusrichtungChange()
{
    // The index is -1 when the field's alignment was not found in the list; there is no value to
    // store then.
    if (FUpdating || !FFeld || CBVertAusrichtung->currentIndex() < 0)
        return;
    // The entry's data holds the enum value, so the order of the entries does not matter here.
    FFeld->SetAlignmentV(static_cast<StringAlignment>(CBVertAusrichtung->currentData().toInt()));
    if (OnTextChanged)
        OnTextChanged(this);
}

// ---- Reports ----

void TFraObjVarText::TextChanged()
{
    // Changes the editor reports while a field is being filled are not the user's and are not
    // passed on.
    if (FUpdating)
        return;
    if (OnTextChanged)
        OnTextChanged(this);
}

void TFraObjVarText::RefreshButtons()
{
    // Setting states must not be taken for clicks. The guard restores the previous value, so a
    // call from within SetInfos does not end the protection there.
    const TUpdating updating(FUpdating);
    const TMyFormTextAttributes *attributes = TextEdit->RangeTextAttributes();
    TBFett->SetState(attributes->Bold());
    TBKursiv->SetState(attributes->Italic());
    TBGrossBuchstb->SetState(attributes->Uppercase());
    TBKapitaelchen->SetState(attributes->SmallCaps());
    // Any kind of underline shows as pressed, not only the single one that FontAttrClick sets.
    switch (attributes->Underline()) {
    case mftuDifferent:
        TBUnterstr->SetState(bsIndefinite);
        break;
    case mftuNone:
        TBUnterstr->SetState(bsFalse);
        break;
    default:
        TBUnterstr->SetState(bsTrue);
        break;
    }
    // Also drops a size that was typed but not applied, since it was meant for the previous range.
    ShowSize();
    const TBTJustification justification = TextEdit->RangeParaAttributes()->Justification();
    // This value stands for paragraphs that differ, and puts all four buttons in the indefinite
    // state. Otherwise at most one of them is pressed.
    const bool mixed = justification == btjustHard;
    TBLinks->SetState(mixed ? bsIndefinite : justification == btjustLeft ? bsTrue : bsFalse);
    TBZentriert->SetState(mixed ? bsIndefinite : justification == btjustCenter ? bsTrue : bsFalse);
    TBRechts->SetState(mixed ? bsIndefinite : justification == btjustRight ? bsTrue : bsFalse);
    TBBlock->SetState(mixed ? bsIndefinite : justification == btjustFull ? bsTrue : bsFalse);
}
