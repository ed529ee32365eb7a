#include "Frame_ObjMengentext.h"

#include "Basics.h"
#include "ColorDlg.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "EigenschaftenFra.h"
#include "ExtDlgControls.h"
#include "FeldMengenText.h"
#include "FontStuff.h"
#include "MenueImages.h"
#include "RichEditFontDlg.h"
#include "RichParaFormat.h"
#include "SonderzeichenDlg.h"
#include "ZentralImages.h"
#include "ZovScrollBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int MtButtonSize = 28;
constexpr int MtToolBarHeight = 2 * MtButtonSize + 2;
constexpr int MtBottomHeight = 30;
constexpr TColor MtNoBackColor = 0x10FFFFFF;
const QColor MtDarkBackground(85, 85, 85);

enum TMtToolIcon : uint8_t {
    mtiFett,
    mtiKursiv,
    mtiUnterstr,
    mtiFarbe,
    mtiHgFarbe,
    mtiSchrift,
    mtiSonderzeichen,
    mtiSymbol,
    mtiLinks,
    mtiZentriert,
    mtiRechts,
    mtiBlock,
    mtiBullet,
    mtiNummern
};

void MtDrawLetter(QPainter &P, const QString &Text, bool Bold, bool Italic, bool Underline)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(16);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    P.setFont(f);
    P.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, Text);
}

// Four lines as a paragraph of that alignment shows them.
void MtDrawLines(QPainter &P, TParaAlignment Alignment)
{
    static const int lengths[] = {16, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int length = Alignment == paaJustify ? 16 : lengths[i];
        int left = 3;
        if (Alignment == paaCenter)
            left = 3 + (16 - length) / 2;
        else if (Alignment == paaRight)
            left = 19 - length;
        P.drawLine(left, 5 + 4 * i, left + length - 1, 5 + 4 * i);
    }
}

// The tool bar's pictures, drawn so that they follow no image file.
QIcon MtToolIcon(int Icon)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    switch (Icon) {
    case mtiFett:
        MtDrawLetter(p, QStringLiteral("F"), true, false, false);
        break;
    case mtiKursiv:
        MtDrawLetter(p, QStringLiteral("K"), false, true, false);
        break;
    case mtiUnterstr:
        MtDrawLetter(p, QStringLiteral("U"), false, false, true);
        break;
    case mtiFarbe:
        MtDrawLetter(p, QStringLiteral("A"), true, false, false);
        p.fillRect(3, 18, 16, 3, QColor(220, 0, 0));
        break;
    case mtiHgFarbe:
        p.fillRect(3, 4, 16, 14, QColor(255, 240, 0));
        MtDrawLetter(p, QStringLiteral("ab"), false, false, false);
        break;
    case mtiSchrift:
        MtDrawLetter(p, QStringLiteral("Aa"), false, false, false);
        break;
    case mtiSonderzeichen:
        MtDrawLetter(p, QString(QChar(0x03A9)), false, false, false);
        break;
    case mtiSymbol:
        MtDrawLetter(p, QString(QChar(0x2663)), false, false, false);
        break;
    case mtiLinks:
    case mtiZentriert:
    case mtiRechts:
    case mtiBlock: {
        static const TParaAlignment aligns[] = {paaLeft, paaCenter, paaRight, paaJustify};
        MtDrawLines(p, aligns[Icon - mtiLinks]);
        break;
    }
    case mtiBullet:
    case mtiNummern:
        for (int i = 0; i < 3; ++i) {
            if (Icon == mtiBullet)
                p.drawEllipse(QPointF(5, 6 + 5 * i), 1.5, 1.5);
            else
                p.drawText(QRect(1, 1 + 5 * i, 8, 10), Qt::AlignCenter, QString::number(i + 1));
            p.drawLine(9, 6 + 5 * i, 19, 6 + 5 * i);
        }
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

QColor MtScreenColor(TColor Color)
{
    const TColor rgb = ColorToRGB(Color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// The field's inner width in whole millimetres.
double MtInnerWidthMm(const TFeldMengenText &Feld)
{
    TGPRectF inner{0.0f, 0.0f, Feld.Width(), Feld.Height()};
    Feld.ShrinkToInner(inner);
    return std::max(RoundHalfEven(inner.Width / 10.0), 1);
}

void MtSetDown(QToolButton *Button, bool Down)
{
    const QSignalBlocker block(Button);
    Button->setChecked(Down);
}

} // namespace

TFraObjMengentext::TFraObjMengentext(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjMengentext"));
    SetHelpContext(this, 259);
    resize(400, 310);
    CreateToolBar();

    REText = new TMyRichEdit;
    REText->setObjectName(QStringLiteral("REText"));
    REText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    REText->setLineWidth(1);
    REText->SetHideSelection(false);
    REText->setTabChangesFocus(false);
    QPalette pal = REText->palette();
    pal.setColor(QPalette::Base, Qt::white);
    REText->setPalette(pal);
    REText->OnChange = [this](TCustomRichEdit2 *) { REChange(); };
    REText->OnSelectionChange = [this](TCustomRichEdit2 *) { SelectionChange(); };

    RPFText = new TRichParaFormat(this);
    RPFText->setObjectName(QStringLiteral("RPFText"));
    RPFText->setGeometry(0, MtToolBarHeight, 400, 30);
    SBMengenText = new TZovScrollBox(this);
    SBMengenText->setObjectName(QStringLiteral("SBMengenText"));
    SBMengenText->setWidgetResizable(false);
    SBMengenText->setWidget(REText);
    SBMengenText->viewport()->installEventFilter(this);
    // The ruler scrolls with the text under it.
    connect(SBMengenText->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int Value) { RPFText->SetOffset(Value); });
    RPFText->SetAssociate(REText);
    REText->ChangeClientWidth(389.0 * 25.4 / REText->ScreenLogPixels());

    LbVertAusrichtung = new QLabel(QStringLiteral("Vertikale Textausrichtung:"), this);
    CBVertAusrichtung = new TDataComboBox(this);
    CBVertAusrichtung->setObjectName(QStringLiteral("CBVertAusrichtung"));
    CBVertAusrichtung->setEditable(false);
    CBVertAusrichtung->AddValue(QStringLiteral("Oben"), StringAlignmentNear);
    CBVertAusrichtung->AddValue(QStringLiteral("Mitte"), StringAlignmentCenter);
    CBVertAusrichtung->AddValue(QStringLiteral("Unten"), StringAlignmentFar);
    CBVertAusrichtung->OnChange = [this] { VertAusrichtungChange(); };

    Timer1 = new TDelayedReport(this, [this] { Report(); });
    resizeEvent(nullptr);
}

TFraObjMengentext::~TFraObjMengentext()
{
    Timer1->Flush();
    REText->OnChange = nullptr;
    REText->OnSelectionChange = nullptr;
    DetachChildEvents(this);
}

QToolButton *TFraObjMengentext::ToolButton(int X, int Y, int Icon, const QString &Hint, bool Checkable)
{
    auto *button = new QToolButton(this);
    button->setGeometry(X, Y, MtButtonSize, MtButtonSize);
    button->setIcon(MtToolIcon(Icon));
    button->setIconSize(QSize(22, 22));
    // The drawn picture stays where the shared list has none.
    static constexpr int32_t MenueImages[] = {
        MenueImg::Fett,        MenueImg::Kursiv,      MenueImg::Unterstrichen, MenueImg::SchriftFarbe,
        MenueImg::Hervorheben, MenueImg::Schrift,     MenueImg::Sonderzeichen, MenueImg::Symbol,
        MenueImg::Links,       MenueImg::Zentriert,   MenueImg::Rechts,        MenueImg::Block,
        MenueImg::Aufzaehlung, MenueImg::Nummerierung};
    if (Icon >= 0 && Icon < int(std::size(MenueImages)))
        SetMenueIcon(*button, MenueImages[Icon]);
    button->setToolTip(Hint);
    button->setCheckable(Checkable);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TFraObjMengentext::CreateToolBar()
{
    TBFett = ToolButton(0, 0, mtiFett, QStringLiteral("Fett"), true);
    TBKursiv = ToolButton(28, 0, mtiKursiv, QStringLiteral("Kursiv"), true);
    TBUnterstr = ToolButton(56, 0, mtiUnterstr, QStringLiteral("Unterstrichen"), true);
    TBFarbe = ToolButton(92, 0, mtiFarbe, QStringLiteral("Schriftfarbe"), false);
    TBHgFarbe = ToolButton(120, 0, mtiHgFarbe, QStringLiteral("Hervorheben"), false);
    TBSchrift = ToolButton(156, 0, mtiSchrift, QStringLiteral("Schrift/Zeichen"), false);
    CBSize = new TDataComboBox(this);
    CBSize->setObjectName(QStringLiteral("CBSize"));
    CBSize->setGeometry(188, 2, 60, 24);
    CBSize->setEditable(true);
    CBSize->setCompleter(nullptr);
    CBSize->setInsertPolicy(QComboBox::NoInsert);
    CBSize->setToolTip(QStringLiteral("Schriftgrad"));
    for (const int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48})
        CBSize->addItem(QString::number(size));
    CBSize->lineEdit()->setMaxLength(2);
    CBSize->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), CBSize));
    CBSize->lineEdit()->installEventFilter(this);
    connect(CBSize->lineEdit(), &QLineEdit::textEdited, this, [this] { FSizeEdited = true; });
    connect(CBSize, qOverload<int>(&QComboBox::activated), this, [this](int Index) {
        if (Index >= 0)
            ApplySize(CBSize->itemText(Index));
    });
    TBSonderzeichen = ToolButton(256, 0, mtiSonderzeichen, QStringLiteral("Sonderzeichen einfügen ..."), false);
    TBSymbol = ToolButton(284, 0, mtiSymbol, QStringLiteral("Symbol einfügen ..."), false);

    TBLinks = ToolButton(0, MtButtonSize, mtiLinks, QStringLiteral("Linksbündig"), true);
    TBZentriert = ToolButton(28, MtButtonSize, mtiZentriert, QStringLiteral("Zentriert"), true);
    TBRechts = ToolButton(56, MtButtonSize, mtiRechts, QStringLiteral("Rechtsbündig"), true);
    TBBlock = ToolButton(84, MtButtonSize, mtiBlock, QStringLiteral("Blocksatz"), true);
    TBBullet = ToolButton(120, MtButtonSize, mtiBullet, QStringLiteral("Aufzählungszeichen"), true);
    TBNummern = ToolButton(148, MtButtonSize, mtiNummern, QStringLiteral("Nummerierung"), true);

    connect(TBFett, &QToolButton::clicked, this, [this] { StyleClick(rfsBold, TBFett); });
    connect(TBKursiv, &QToolButton::clicked, this, [this] { StyleClick(rfsItalic, TBKursiv); });
    connect(TBUnterstr, &QToolButton::clicked, this, [this] { StyleClick(rfsUnderline, TBUnterstr); });
    connect(TBFarbe, &QToolButton::clicked, this, [this] { FarbeClick(); });
    connect(TBHgFarbe, &QToolButton::clicked, this, [this] { HgFarbeClick(); });
    connect(TBSchrift, &QToolButton::clicked, this, [this] { SchriftClick(); });
    connect(TBSonderzeichen, &QToolButton::clicked, this, [this] { SonderzeichenClick(false); });
    connect(TBSymbol, &QToolButton::clicked, this, [this] { SonderzeichenClick(true); });
    connect(TBLinks, &QToolButton::clicked, this, [this] { AlignClick(paaLeft, TBLinks); });
    connect(TBZentriert, &QToolButton::clicked, this, [this] { AlignClick(paaCenter, TBZentriert); });
    connect(TBRechts, &QToolButton::clicked, this, [this] { AlignClick(paaRight, TBRechts); });
    connect(TBBlock, &QToolButton::clicked, this, [this] { AlignClick(paaJustify, TBBlock); });
    connect(TBBullet, &QToolButton::clicked, this, [this] { NumberingClick(nusBullet, TBBullet); });
    connect(TBNummern, &QToolButton::clicked, this, [this] { NumberingClick(nusNumbers, TBNummern); });
}

void TFraObjMengentext::resizeEvent(QResizeEvent *Event)
{
    if (Event)
        QWidget::resizeEvent(Event);
    RPFText->setGeometry(0, MtToolBarHeight, width(), 30);
    const int top = MtToolBarHeight + 30;
    SBMengenText->setGeometry(0, top, width(), std::max(height() - top - MtBottomHeight, 20));
    const int bottom = SBMengenText->geometry().bottom() + 4;
    LbVertAusrichtung->setGeometry(0, bottom + 4, 170, 20);
    CBVertAusrichtung->setGeometry(172, bottom, std::max(width() - 172, 60), 24);
}

bool TFraObjMengentext::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == SBMengenText->viewport() && Event->type() == QEvent::Resize) {
        // The editor fills the box's height and scrolls its lines itself; the box scrolls across.
        REText->resize(REText->width(), SBMengenText->viewport()->height());
    } else if (Watched == CBSize->lineEdit()) {
        if (Event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(Event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ApplySize(CBSize->lineEdit()->text());
                return true;
            }
        } else if (Event->type() == QEvent::FocusOut && FSizeEdited) {
            ApplySize(CBSize->lineEdit()->text());
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TFraObjMengentext::ReportPending() const
{
    return Timer1->Pending();
}

void TFraObjMengentext::SetInfos(TFeldMengenText *Feld)
{
    {
        TFlagScope updating(FUpdating);
        FFeld = Feld;
        if (FFeld) {
            REText->Paragraph().SetRightIndent(1);
            REText->SetFormatedText(FFeld->MengenText());
            FitToField();
            CBVertAusrichtung->SetValue(FFeld->AlignmentV());
        }
    }
    UpdateCharButtons();
    UpdateParaButtons();
}

void TFraObjMengentext::FitToField()
{
    if (FFeld)
        REText->ChangeClientWidth(MtInnerWidthMm(*FFeld));
}

bool TFraObjMengentext::PanelChanging() const
{
    const TFraEigenschaften *panel = FraEigenschaften();
    return panel && panel->isAncestorOf(this) && panel->Changing();
}

void TFraObjMengentext::REChange()
{
    if (FUpdating || !FFeld || PanelChanging())
        return;
    Timer1->Cancel();
    WriteText();
    Timer1->Restart();
}

void TFraObjMengentext::WriteText()
{
    if (FFeld)
        FFeld->SetText(AnsiToString(REText->FormatedText()));
}

void TFraObjMengentext::Report()
{
    if (OnTextChanged)
        OnTextChanged(this);
}

void TFraObjMengentext::SelectionChange()
{
    UpdateCharButtons();
    UpdateParaButtons();
    ScrollCaretIntoView();
}

void TFraObjMengentext::UpdateCharButtons()
{
    TFlagScope updating(FUpdating);
    TTextAttributes2 &attributes = REText->SelAttributes();
    const TConsistentAttributes2 uniform = attributes.ConsistentAttributes();
    const TREFontStyles styles = attributes.Style();
    MtSetDown(TBFett, uniform.Contains(isBold) && styles.Contains(rfsBold));
    MtSetDown(TBKursiv, uniform.Contains(isItalic) && styles.Contains(rfsItalic));
    MtSetDown(TBUnterstr, uniform.Contains(isUnderline) && styles.Contains(rfsUnderline));
    {
        const QSignalBlocker block(CBSize);
        CBSize->setCurrentIndex(-1);
        CBSize->setEditText(uniform.Contains(isSize) ? QString::number(attributes.Size()) : QString());
        FSizeEdited = false;
    }
    // Light text would vanish on white.
    QPalette pal = REText->palette();
    pal.setColor(QPalette::Base, MtScreenColor(attributes.Color()).value() <= 200 ? QColor(Qt::white) : MtDarkBackground);
    REText->setPalette(pal);
}

void TFraObjMengentext::UpdateParaButtons()
{
    TFlagScope updating(FUpdating);
    TParaAttributes2 &paragraph = REText->Paragraph();
    const TSameParaAttributes same = paragraph.SameParaAttributes();
    const bool uniformAlign = same.Contains(isAlignment);
    MtSetDown(TBLinks, uniformAlign && paragraph.Alignment() == paaLeft);
    MtSetDown(TBZentriert, uniformAlign && paragraph.Alignment() == paaCenter);
    MtSetDown(TBRechts, uniformAlign && paragraph.Alignment() == paaRight);
    MtSetDown(TBBlock, uniformAlign && paragraph.Alignment() == paaJustify);
    const bool uniformNumbers = same.Contains(isNumbering);
    MtSetDown(TBBullet, uniformNumbers && paragraph.Numbering() == nusBullet);
    MtSetDown(TBNummern, uniformNumbers && paragraph.Numbering() == nusNumbers);
}

void TFraObjMengentext::ScrollCaretIntoView()
{
    const QPoint caret = REText->viewport()->mapTo(REText, REText->CaretPos());
    const int ppi = REText->ScreenLogPixels();
    QScrollBar *horz = SBMengenText->horizontalScrollBar();
    QScrollBar *vert = SBMengenText->verticalScrollBar();
    const QSize client = SBMengenText->viewport()->size();
    if (horz->maximum() > 0) {
        // The part of the box the editor's text shows in: less the editor's own border.
        const int shown = client.width() - 2 * REText->frameWidth();
        const int left = horz->value() + ppi / 2;
        const int right = horz->value() + shown - ppi / 2;
        if (caret.x() < left || caret.x() > right)
            horz->setValue(horz->value() + (caret.x() - left) - ppi);
    }
    if (vert->maximum() > 0) {
        const int top = vert->value() + ppi / 2;
        const int bottom = vert->value() + client.height() - ppi / 2;
        if (caret.y() < top || caret.y() > bottom)
            vert->setValue(vert->value() + (caret.y() - top));
    }
}

void TFraObjMengentext::StyleClick(TREFontStyle Style, const QToolButton *Button)
{
    if (FUpdating)
        return;
    TREFontStyles value;
    if (Button->isChecked())
        value.Include(Style);
    REText->SelAttributes().ChangeStyle(value, {Style});
}

void TFraObjMengentext::FarbeClick()
{
    if (FUpdating)
        return;
    TColor color = ColorToRGB(REText->SelAttributes().Color());
    if (!ExecuteColorDialog(color))
        return;
    REText->SelAttributes().SetColor(color);
    // The background follows the new colour at once.
    UpdateCharButtons();
}

void TFraObjMengentext::HgFarbeClick()
{
    if (FUpdating)
        return;
    TColor color = REText->SelAttributes().BkColor();
    if (color != MtNoBackColor)
        color = ColorToRGB(color);
    if (TDlgColors::Execute(color, true))
        REText->SelAttributes().SetBkColor(color);
}

void TFraObjMengentext::AlignClick(TParaAlignment Alignment, QToolButton *Button)
{
    if (FUpdating)
        return;
    // One of the four is down; a click on the one down keeps it so.
    for (QToolButton *b : {TBLinks, TBZentriert, TBRechts, TBBlock})
        MtSetDown(b, b == Button);
    REText->Paragraph().SetAlignment(Alignment);
}

void TFraObjMengentext::NumberingClick(TNumbStyle Numbering, QToolButton *Button)
{
    if (FUpdating)
        return;
    const bool down = Button->isChecked();
    MtSetDown(Button == TBBullet ? TBNummern : TBBullet, false);
    REText->Paragraph().SetNumbering(down ? Numbering : nusNone);
}

void TFraObjMengentext::SchriftClick()
{
    if (FUpdating || !FFeld)
        return;
    bool applied = false;
    {
        TFlagScope updating(FUpdating);
        TTextAttributes2 &attributes = REText->SelAttributes();
        applied = TDlgRichEditFont::Execute(attributes, REText->SelText(), TrueTypeFontNames());
        if (applied) {
            const TDlgRichEditFont *dialog = TDlgRichEditFont::Instance();
            REText->SelAttributes().ChangeStyle(dialog->NewStyles(), dialog->ChangedStyles());
            WriteText();
        }
    }
    if (!applied)
        return;
    UpdateCharButtons();
    Report();
}

void TFraObjMengentext::SonderzeichenClick(bool Symbole)
{
    if (FUpdating || !FFeld)
        return;
    bool inserted = false;
    {
        TFlagScope updating(FUpdating);
        inserted = TDlgSonderzeichen::Execute(REText, Symbole) == SonderzeichenOK;
        if (inserted)
            WriteText();
    }
    if (!inserted)
        return;
    UpdateCharButtons();
    Report();
}

void TFraObjMengentext::ApplySize(const QString &Text)
{
    FSizeEdited = false;
    if (FUpdating)
        return;
    bool ok = false;
    const int size = Text.trimmed().toInt(&ok);
    // A size that is not a number is 8, as the box always had it; 0 is no size at all.
    if (!ok)
        REText->SelAttributes().SetSize(8);
    else if (size > 0)
        REText->SelAttributes().SetSize(size);
    UpdateCharButtons();
    REText->setFocus();
    ScrollCaretIntoView();
}

void TFraObjMengentext::VertAusrichtungChange()
{
    if (FUpdating || !FFeld || CBVertAusrichtung->currentIndex() < 0)
        return;
    FFeld->SetAlignmentV(static_cast<StringAlignment>(CBVertAusrichtung->Value()));
    Report();
}
