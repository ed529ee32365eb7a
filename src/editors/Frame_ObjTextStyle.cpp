// The quick font buttons of the text field frame: they act on the field's own font and on the
// editor of the page shown.

#include "Frame_ObjText.h"

#include "CZN_FeldText.h"
#include "DelayedReport.h"
#include "EditorGuards.h"
#include "FontInfo.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "MenueImages.h"
#include "MyRichEdit.h"
#include "PromptEditing.h"
#include "SchriftenDlg.h"
#include "SonderzeichenDlg.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"

#include <QFont>

namespace {

struct TStyleButton
{
    // A pointer to member, so that the loop in CreateStyleButtons can store each new button in the
    // frame's own field.
    TImgSpeedBtn *TFraObjText::*Button;
    const char *Name;
    const char16_t *Face;
    const char16_t *Hint;
    int X;
    int32_t Image; // in the 22-pixel menu list; below 0: the caption stands alone
};

} // namespace

void TFraObjText::CreateStyleButtons()
{
    PnSchrift = new QWidget(TSFixText);
    PnSchrift->setObjectName(QStringLiteral("PnSchrift"));
    PnSchrift->setFixedHeight(32);
    // The X positions of the special character and symbol buttons, 132 and 162, overlap those of
    // underline and strikeout, 124 and 154. That works only because the latter two are hidden
    // below; showing them again needs new positions.
    const TStyleButton buttons[] = {
        {&TFraObjText::BtnFSSchrift, "BtnFSSchrift", u"A\u2026", u"Andere Schrift", 0, MenueImg::Schrift},
        {&TFraObjText::BtnFSNormal, "BtnFSNormal", u"N", u"Normal", 34, MenueImg::SchriftNormal},
        {&TFraObjText::BtnFSFett, "BtnFSFett", u"F", u"Fett", 64, MenueImg::Fett},
        {&TFraObjText::BtnFSKursiv, "BtnFSKursiv", u"K", u"Kursiv", 94, MenueImg::Kursiv},
        {&TFraObjText::BtnFSUnterstrichen, "BtnFSUnterstrichen", u"U", u"Unterstrichen", 124,
         MenueImg::Unterstrichen},
        {&TFraObjText::BtnFSDurchgestrichen, "BtnFSDurchgestrichen", u"S", u"Durchgestrichen", 154,
         MenueImg::Durchgestrichen},
        {&TFraObjText::BtnFSSonderzeichen, "BtnFSSonderzeichen", u"\u03A9", u"Sonderzeichen auswählen ...",
         132, MenueImg::Sonderzeichen},
        {&TFraObjText::BtnFSSymbole, "BtnFSSymbole", u"\u263A", u"Symbol auswählen ...", 162,
         MenueImg::Symbol},
        {&TFraObjText::BtnFSBereichSchrift, "BtnFSBereichSchrift", u"\u21BA",
         u"Auf Bereichsschrift zurücksetzten", 200, MenueImg::Standardformat},
        {&TFraObjText::BtnTrennstelle, "BtnTrennstelle", u"\u00A6",
         u"Fügt einen bedingten Trennstrich ein\n(Strg-Bindestrich)", 238, MenueImg::Trennstelle},
    };
    for (const TStyleButton &b : buttons) {
        auto *button = new TImgSpeedBtn(PnSchrift);
        button->setObjectName(QString::fromLatin1(b.Name));
        button->SetCaption(QString::fromUtf16(b.Face));
        button->setToolTip(QString::fromUtf16(b.Hint));
        button->setGeometry(b.X, 1, 30, 30);
        if (b.Image >= 0)
            SetListImage(*button, TImageListKind::ILMenue22, b.Image);
        // The fields must be filled here first, as everything below reaches the buttons through
        // them.
        this->*b.Button = button;
    }
    // Each toggle gets a group of its own, 1 to 4, and may be released, so that bold and italic
    // combine freely instead of excluding each other.
    int group = 1;
    for (TImgSpeedBtn *toggle : {BtnFSFett, BtnFSKursiv, BtnFSUnterstrichen, BtnFSDurchgestrichen}) {
        toggle->SetGroupIndex(group++);
        toggle->SetAllowAllUp(true);
    }
    QFont bold = BtnFSFett->font();
    bold.setBold(true);
    BtnFSFett->setFont(bold);
    QFont italic = BtnFSKursiv->font();
    italic.setItalic(true);
    BtnFSKursiv->setFont(italic);
    // Kept for the font's state, never offered here.
    BtnFSUnterstrichen->hide();
    BtnFSDurchgestrichen->hide();

    BtnFSSchrift->OnClick = [this] { BtnFSSchriftClick(); };
    BtnFSNormal->OnClick = [this] { BtnFSNormalClick(); };
    for (TImgSpeedBtn *toggle : {BtnFSFett, BtnFSKursiv, BtnFSUnterstrichen, BtnFSDurchgestrichen})
        toggle->OnClick = [this, toggle] { BtnFSStyleClick(toggle); };
    BtnFSSonderzeichen->OnClick = [this] { InsertSpecialChar(false); };
    BtnFSSymbole->OnClick = [this] { InsertSpecialChar(true); };
    BtnFSBereichSchrift->OnClick = [this] { BtnFSBereichSchriftClick(); };
    BtnTrennstelle->OnClick = [this] { InsertTrennstelle(); };
}

// Shows the state of TextFont(), the font the text is drawn with, and not that of the field's own
// font, which may be out of use.
void TFraObjText::UpdateStyleButtons()
{
    if (!FFeld)
        return;
    const TFontInfo *font = FFeld->TextFont();
    // Bold can only be switched where the family has both faces. BtnFSNormalClick reads this
    // enabled state to decide whether it may take bold away, so it has to match the current font.
    BtnFSFett->setEnabled(font->HasBold() && font->HasRegular());
    // A family whose only slanted face is the bold one still offers italic.
    BtnFSKursiv->setEnabled(font->HasItalic() || font->HasBoldItalic());
    BtnFSFett->SetDown(font->Bold());
    BtnFSKursiv->SetDown(font->Italic());
    BtnFSUnterstrichen->SetDown(font->Underline());
    BtnFSDurchgestrichen->SetDown(font->StrikeOut());
}

// The memo is for typing, so it shows Arial whatever the field's font is. A symbol font is the
// exception, since its characters could not be recognised in another face. Only the family
// changes; the memo keeps its size and style.
void TFraObjText::UpdateMemoFont()
{
    if (!FFeld)
        return;
    const TFontInfo *font = FFeld->TextFont();
    FFontName = font->FontClass() == fcSymbol ? font->Name() : QStringLiteral("Arial");
    QFont memoFont = MmFixText->font();
    memoFont.setFamily(FFontName);
    MmFixText->setFont(memoFont);
}

// Needs a field: only the font frame is checked here, so callers must have tested FFeld.
void TFraObjText::RefreshFontFrame()
{
    if (FFraSchrift)
        FFraSchrift->SetInfos(FFeld->DefinedFontInfo(), FFeld->ParentFontInfo(), FFeld->UseParentFont(),
                              QString(), QString());
}

// Called after the field's font has been changed, with FFeld set. The glyphs are dropped before
// the report, so that whoever redraws on it does not meet characters built with the old font.
void TFraObjText::StyleDone()
{
    RefreshFontFrame();
    FFeld->ResetTextChars();
    NotifyTextChanged();
    UpdateStyleButtons();
}

void TFraObjText::BtnFSSchriftClick()
{
    if (!FFeld)
        return;
    // The font dialog previews the selected text, or the first line of the editor when nothing is
    // selected.
    QString preview = ActiveSelectedText();
    if (preview.isEmpty())
        preview = ActiveFirstLine();
    // The dialog works on a copy, so cancelling leaves the field and its link to the area font
    // untouched.
    TFontInfo font(FFeld->TextFont());
    if (!TDlgSchriften::Execute(QStringLiteral("Objektschrift auswählen:"), font, preview))
        return;
    FFeld->SetUseParentFont(false);
    FFeld->DefinedFontInfo()->Assign(&font);
    StyleDone();
    // StyleDone does not touch the memo's face, and the chosen font may be a symbol font or
    // replace one.
    UpdateMemoFont();
}

void TFraObjText::BtnFSNormalClick()
{
    if (!FFeld)
        return;
    FFeld->SetUseParentFont(false);
    TFontInfo *own = FFeld->DefinedFontInfo();
    // A family without a regular face keeps its bold.
    if (BtnFSFett->isEnabled())
        own->SetBold(false);
    own->SetItalic(false);
    own->SetUnderline(false);
    own->SetStrikeOut(false);
    StyleDone();
}

// Any style click detaches the field from the area font, since the style is written to the field's
// own font and would have no effect otherwise.
void TFraObjText::BtnFSStyleClick(TImgSpeedBtn *Button)
{
    if (!FFeld)
        return;
    FFeld->SetUseParentFont(false);
    TFontInfo *own = FFeld->DefinedFontInfo();
    // The click has already moved the toggle, so Down() is the wanted state and not the previous
    // one.
    const bool down = Button->Down();
    if (Button == BtnFSFett)
        own->SetBold(down);
    else if (Button == BtnFSKursiv)
        own->SetItalic(down);
    else if (Button == BtnFSUnterstrichen)
        own->SetUnderline(down);
    else
        own->SetStrikeOut(down);
    StyleDone();
}

void TFraObjText::BtnFSBereichSchriftClick()
{
    if (!FFeld)
        return;
    FFeld->SetUseParentFont(true);
    // The card shows the area font at once, as after the other buttons.
    StyleDone();
    // Switching back to the area font can change the family, and with it the memo's face.
    UpdateMemoFont();
}

void TFraObjText::InsertSpecialChar(bool Symbole)
{
    if (!FFeld)
        return;
    // Passed to the dialog, which may hand back another family. The name is only used when the
    // result says that the font changed.
    QString fontName = FFeld->TextFont()->Name();
    QChar ch;
    const int32_t result = TDlgSonderzeichen::Execute(fontName, ch, Symbole, true);
    if (result == SonderzeichenCancel)
        return;
    {
        // Stored here at once, so that the typing report does not follow this one.
        TFlagScope updating(FUpdating);
        ReplaceSelection(QString(ch));
        // Each page has its own store: the memo writes the fixed text, the rich edit the text with
        // placeholders. The whole editor text is taken, so typing not yet reported is stored as
        // well.
        if (ActiveEditor() == MmFixText)
            FFeld->SetText(MemoTextToField(MmFixText->Text()));
        else
            FFeld->SetDQText(MemoTextToField(REText->toPlainText()));
    }
    // A report still pending from earlier typing has nothing left to deliver, as its text was
    // stored above. NotifyTextChanged below reports both at once.
    FTimer1->Cancel();
    // The character exists in the chosen font, so the whole field changes to it. The steps of
    // StyleDone are not called as one, because the glyph reset and the report below are due
    // without a font change too.
    if (result == SonderzeichenFontChanged) {
        FFeld->SetUseParentFont(false);
        FFeld->DefinedFontInfo()->SetName(fontName);
        RefreshFontFrame();
        UpdateStyleButtons();
        UpdateMemoFont();
    }
    FFeld->ResetTextChars();
    NotifyTextChanged();
}
