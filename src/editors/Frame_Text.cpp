/*
 * Edits the text of one field in a memo and its font through a row of quick buttons. A change in
 * the memo is written to the field at once by MmTextChange, which restarts a 500 ms timer;
 * TimerFired then tells the owner and the text infos frame. The font buttons write the field's own
 * font, or switch back to the parent's, and report without delay through FontButtonDone. FUpdating
 * is set while code fills the memo, so that the memo's change signal doesn't lead back into the
 * field. Without a field from SetInfos nothing is written or reported.
 */
#include "Frame_Text.h"

#include "DelayedReport.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldTextBasis.h"
#include "FontInfo.h"
#include "Frame_Schrift.h"
#include "Frame_TextInfos.h"
#include "MenueImages.h"
#include "PromptEditing.h"
#include "SchriftenDlg.h"
#include "SonderzeichenDlg.h"
#include "SpeedButtons.h"
#include "TextInfo.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace {

// Top and size are fixed at 18 and 30 by 30, so X alone places a button, and a neighbour has to
// start at least 30 further right to avoid an overlap.
TImgSpeedBtn *TextButton(QWidget *Parent, const char *Name, const QString &Caption, const QString &Hint,
                         int X)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->SetCaption(Caption);
    button->setToolTip(Hint);
    button->setGeometry(X, 18, 30, 30);
    return button;
}

} // namespace

// CR LF has to go before the lone CR: "a\r\nb" becomes "a\nb", while the other order would give
// "a\n\nb" with an extra empty line.
QString FieldTextToMemo(const QString &Text)
{
    QString memo = Text;
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo.replace(QChar(u'\r'), QChar(u'\n'));
    return memo;
}

// Expects text split by "\n" alone, since a CR LF passed in would come out as CR CR LF. A field
// text that held lone CR or LF breaks has CR LF throughout once it has gone through the memo and
// back.
QString MemoTextToField(const QString &Text)
{
    QString text = Text;
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return text;
}

TFraText::TFraText(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraText"));
    resize(400, 176);
    GBText = new TZovGroupBox(QStringLiteral(" Text: "), this);
    GBText->setGeometry(0, 0, 400, 176);
    SetHelpContext(GBText, 161);

    BtnFSSchrift =
        TextButton(GBText, "BtnFSSchrift", QStringLiteral("A…"), QStringLiteral("Andere Schrift"), 8);
    BtnFSNormal = TextButton(GBText, "BtnFSNormal", QStringLiteral("N"), QStringLiteral("Normal"), 42);
    BtnFSFett = TextButton(GBText, "BtnFSFett", QStringLiteral("F"), QStringLiteral("Fett"), 74);
    // Bold and italic get different group indexes so that one doesn't release the other. With all
    // buttons allowed up, a second click can switch the style off again.
    BtnFSFett->SetGroupIndex(1);
    BtnFSFett->SetAllowAllUp(true);
    QFont bold = BtnFSFett->font();
    bold.setBold(true);
    BtnFSFett->setFont(bold);
    BtnFSKursiv = TextButton(GBText, "BtnFSKursiv", QStringLiteral("K"), QStringLiteral("Kursiv"), 106);
    BtnFSKursiv->SetGroupIndex(2);
    BtnFSKursiv->SetAllowAllUp(true);
    QFont italic = BtnFSKursiv->font();
    italic.setItalic(true);
    BtnFSKursiv->setFont(italic);
    BtnFSSonderzeichen = TextButton(GBText, "BtnFSSonderzeichen", QStringLiteral("Ω"),
                                    QStringLiteral("Sonderzeichen auswählen ..."), 146);
    BtnFSSymbole =
        TextButton(GBText, "BtnFSSymbole", QStringLiteral("☺"), QStringLiteral("Symbol auswählen ..."), 178);
    BtnFSBereichSchrift = TextButton(GBText, "BtnFSBereichSchrift", QStringLiteral("↺"),
                                     QStringLiteral("Auf Bereichsschrift zurücksetzten"), 218);
    BtnTrennstelle =
        TextButton(GBText, "BtnTrennstelle", QString(QChar(TrennstelleChar)),
                   QStringLiteral("Fügt einen bedingten Trennstrich ein\n(Strg-Bindestrich)"), 258);
    const std::pair<TImgSpeedBtn *, int32_t> images[] = {{BtnFSSchrift, MenueImg::Schrift},
                                                         {BtnFSNormal, MenueImg::SchriftNormal},
                                                         {BtnFSFett, MenueImg::Fett},
                                                         {BtnFSKursiv, MenueImg::Kursiv},
                                                         {BtnFSSonderzeichen, MenueImg::Sonderzeichen},
                                                         {BtnFSSymbole, MenueImg::Symbol},
                                                         {BtnFSBereichSchrift, MenueImg::BereichSchrift},
                                                         {BtnTrennstelle, MenueImg::Trennstelle}};
    for (const auto &[button, index] : images)
        SetListImage(*button, TImageListKind::ILMenue22, index);

    MmText = new TPromptMemo(GBText);
    MmText->setObjectName(QStringLiteral("MmText"));
    MmText->setGeometry(8, 52, 384, 116);
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->setFont(QFont(QStringLiteral("Arial"), 10));
    FFontName = QStringLiteral("Arial");
    MmText->installEventFilter(this);
    // QTextEdit emits textChanged for changes made by code as well as for typing, which is why
    // MmTextChange has to test FUpdating.
    connect(MmText, &QTextEdit::textChanged, this, [this] { MmTextChange(); });

    FTimer1 = new TDelayedReport(
        this, [this] { TimerFired(); }, 500);

    BtnFSSchrift->OnClick = [this] { BtnFSSchriftClick(); };
    BtnFSNormal->OnClick = [this] { BtnFSNormalClick(); };
    BtnFSFett->OnClick = [this] { BtnFSFettClick(); };
    BtnFSKursiv->OnClick = [this] { BtnFSKursivClick(); };
    BtnFSSonderzeichen->OnClick = [this] { InsertSpecialChar(false); };
    BtnFSSymbole->OnClick = [this] { InsertSpecialChar(true); };
    BtnFSBereichSchrift->OnClick = [this] { BtnFSBereichSchriftClick(); };
    BtnTrennstelle->OnClick = [this] { InsertTrennstelle(); };
}

TFraText::~TFraText()
{
    // The child controls are deleted only in QWidget's destructor, when the members of this class
    // are already gone, so their callbacks into this object have to be cut here.
    DetachChildEvents(this);
}

// The three pointers are kept, not owned, and must stay valid until the next call. With a null
// field the memo keeps its old contents, but edits no longer go anywhere.
void TFraText::SetInfos(TFeldTextBasis *OrgFeld, TFraSchrift *FraSchrift, TFraTextInfos *FraTextInfos,
                        const QString &Prompt)
{
    FOrgFeld = OrgFeld;
    FFraSchrift = FraSchrift;
    FFraTextInfos = FraTextInfos;
    if (!FOrgFeld)
        return;
    {
        // Without the guard, setPlainText would run MmTextChange, write the text straight back
        // into the field and report a change nobody made.
        TFlagScope updating(FUpdating);
        MmText->SetPrompt(FieldTextToMemo(Prompt));
        MmText->setPlainText(FieldTextToMemo(FOrgFeld->Text()));
        SetMemoAlignment(FOrgFeld->TextInfo()->AktHorzAlignment());
    }
    UpdateStyleButtons();
    UpdateMemoFont();
}

void TFraText::SetMemoAlignment(TAlignment Alignment)
{
    MmText->SetAlignment(MemoAlignment(Alignment));
}

// The field's characters are reset before OnChange runs, so a listener that reads the field inside
// the callback doesn't meet the state from before the change.
void TFraText::NotifyChanged()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->ResetTextChars();
    if (OnChange)
        OnChange(this);
}

// Only the report waits, never the field. Each change starts the 500 ms anew: keys at 0, 300 and
// 600 ms lead to one report at about 1100 ms.
void TFraText::MmTextChange()
{
    if (FUpdating || !FOrgFeld)
        return;
    FTimer1->Cancel();
    FOrgFeld->SetText(MemoTextToField(MmText->Text()));
    FTimer1->Restart();
}

// The field is tested again because SetInfos may have set it to null while the timer was running.
void TFraText::TimerFired()
{
    if (!FOrgFeld)
        return;
    NotifyChanged();
    if (FFraTextInfos)
        FFraTextInfos->TextChanged(FOrgFeld->Text());
}

// Bold can be switched only if the family has both a bold and a regular face; for italic, one of
// the two italic faces is enough. The down state is set even on a disabled button, so a family
// with bold alone still marks a bold font.
void TFraText::UpdateStyleButtons()
{
    if (!FOrgFeld)
        return;
    const TFontInfo *font = FOrgFeld->TextFont();
    BtnFSFett->setEnabled(font->HasBold() && font->HasRegular());
    BtnFSKursiv->setEnabled(font->HasItalic() || font->HasBoldItalic());
    BtnFSFett->SetDown(font->Bold());
    BtnFSKursiv->SetDown(font->Italic());
}

// A symbol font is shown in its own family, as its characters would appear as ordinary letters in
// Arial. Only the family changes; the memo keeps its size, and FFontName follows the family in
// use.
void TFraText::UpdateMemoFont()
{
    if (!FOrgFeld)
        return;
    const TFontInfo *font = FOrgFeld->TextFont();
    FFontName = font->FontClass() == fcSymbol ? font->Name() : QStringLiteral("Arial");
    QFont memoFont = MmText->font();
    memoFont.setFamily(FFontName);
    MmText->setFont(memoFont);
}

// Callers must have checked FOrgFeld, which is used here untested. The buttons are refreshed last,
// from the font as it stands after the change and its report.
void TFraText::FontButtonDone()
{
    if (FFraSchrift)
        FFraSchrift->SetInfos(FOrgFeld->DefinedFontInfo(), FOrgFeld->ParentFontInfo(),
                              FOrgFeld->UseParentFont(), FOrgFeld->Text(), QString());
    NotifyChanged();
    UpdateStyleButtons();
}

void TFraText::BtnFSSchriftClick()
{
    if (!FOrgFeld)
        return;
    // Qt separates the lines of a selection with U+2029 instead of "\n", so the sign is replaced
    // for the preview. With no selection, the memo's first line serves as the sample.
    QString preview = MmText->textCursor().selectedText();
    preview.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    if (preview.isEmpty())
        preview = MmText->Text().section(QChar(u'\n'), 0, 0);
    TFontInfo font(FOrgFeld->TextFont());
    if (!TDlgSchriften::Execute(QStringLiteral("Feldschrift auswählen:"), font, preview))
        return;
    // Nothing is written to the field before the dialog has been accepted, so cancelling keeps
    // both the parent flag and the own font.
    FOrgFeld->SetUseParentFont(false);
    FOrgFeld->DefinedFontInfo()->Assign(&font);
    UpdateMemoFont();
    FontButtonDone();
}

// The enabled state of the bold button stands for "has bold and regular", so it has to be current
// from UpdateStyleButtons when this runs.
void TFraText::BtnFSNormalClick()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->SetUseParentFont(false);
    TFontInfo *own = FOrgFeld->DefinedFontInfo();
    // A family without a regular face keeps its bold.
    if (BtnFSFett->isEnabled())
        own->SetBold(false);
    own->SetItalic(false);
    own->SetUnderline(false);
    own->SetStrikeOut(false);
    FontButtonDone();
}

// The button's down state is taken as the wanted value; the font's old value isn't read and
// flipped. The parent font is switched off first, because the change goes into the field's own
// font.
void TFraText::BtnFSFettClick()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->SetUseParentFont(false);
    FOrgFeld->DefinedFontInfo()->SetBold(BtnFSFett->Down());
    FontButtonDone();
}

void TFraText::BtnFSKursivClick()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->SetUseParentFont(false);
    FOrgFeld->DefinedFontInfo()->SetItalic(BtnFSKursiv->Down());
    FontButtonDone();
}

// Only the flag changes and the field's own font isn't written here. The family may differ
// afterwards, so the memo font is refreshed too.
void TFraText::BtnFSBereichSchriftClick()
{
    if (!FOrgFeld)
        return;
    FOrgFeld->SetUseParentFont(true);
    UpdateMemoFont();
    FontButtonDone();
}

// FUpdating stays clear on purpose of the normal route: the insertion raises textChanged, and
// MmTextChange writes the field and starts the timer as for a typed key. A selection in the memo
// is replaced.
void TFraText::InsertTrennstelle()
{
    MmText->insertPlainText(QString(QChar(TrennstelleChar)));
}

// Doesn't wait for the timer: the memo change is kept from MmTextChange, the field is written
// here, and the report follows at the end with the same two steps as in TimerFired.
void TFraText::InsertSpecialChar(bool Symbole)
{
    if (!FOrgFeld)
        return;
    QString fontName = FOrgFeld->TextFont()->Name();
    QChar ch;
    const int32_t result = TDlgSonderzeichen::Execute(fontName, ch, Symbole, true);
    if (result == SonderzeichenCancel)
        return;
    {
        TFlagScope updating(FUpdating);
        MmText->insertPlainText(QString(ch));
        FOrgFeld->SetText(MemoTextToField(MmText->Text()));
    }
    // Text typed just before may still have a report pending; the direct report below covers it,
    // so the timer is stopped to avoid a second one.
    FTimer1->Cancel();
    // The new name goes into the field's own font and so concerns its whole text, not just the
    // inserted character. In the other accepted case fontName is ignored.
    if (result == SonderzeichenFontChanged) {
        FOrgFeld->SetUseParentFont(false);
        FOrgFeld->DefinedFontInfo()->SetName(fontName);
        if (FFraSchrift)
            FFraSchrift->SetInfos(FOrgFeld->DefinedFontInfo(), FOrgFeld->ParentFontInfo(), false,
                                  FOrgFeld->Text(), QString());
        UpdateStyleButtons();
        UpdateMemoFont();
    }
    NotifyChanged();
    if (FFraTextInfos)
        FFraTextInfos->TextChanged(FOrgFeld->Text());
}

// The filter sees the key before the memo does, and returning true keeps the memo from handling it
// as well. Further modifiers held together with Ctrl don't prevent the match.
bool TFraText::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == MmText && Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::ControlModifier)) {
            InsertTrennstelle();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}
