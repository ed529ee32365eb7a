/*
 * Connects the frames of a text field's dialog with the edited field, FOrgFeld. The Wire methods
 * install callbacks that write a change into the field where needed, drop its laid-out text
 * through Relayout when the change affects it, and then call Report. Callbacks for unfinished
 * input call EnableStrip instead. When a dialog is filled, BeforeFill has to run ahead of
 * FillTextFrames, because the frames hold references to each other.
 */
#include "TextFieldDialog.h"

#include "CZN_FeldVarText.h"
#include "FeldTextBasis.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"

#include "MyTabCtrls.h"

#include <QTabBar>

#include <algorithm>

int32_t GetCharCount(const QString &Text)
{
    // Blanks, tabs and line breaks do not count: "Hallo Welt" gives 9, while "Ab c" has 3 and is
    // raised to 4. A character outside the basic plane counts as two, since QChar is a UTF-16
    // unit.
    const auto count = std::count_if(Text.begin(), Text.end(), [](QChar C) { return C.unicode() > 32; });
    return std::max<int32_t>(4, static_cast<int32_t>(count));
}

TFontInfo *ParentFontOf(const TFeldBasis *Feld)
{
    // A null field fails both casts and ends at nullptr as well.
    if (const auto *text = dynamic_cast<const TFeldTextBasis *>(Feld))
        return text->ParentFontInfo();
    if (const auto *varText = dynamic_cast<const TFeldVarText *>(Feld))
        return varText->ParentFontInfo();
    return nullptr;
}

void TTextFieldDialog::Relayout()
{
    if (FOrgFeld)
        FOrgFeld->ResetTextChars();
}

void TTextFieldDialog::WireTextPosition(TFraLageGroesse *Lage, TFraEinrastpunkt *Einrast, TFraSchrift *Schrift,
                                        bool SizeOnly)
{
    WirePositionFrames(Lage, Einrast);
    Lage->OnGroesseChanged = [this, Lage, SizeOnly](QObject *) {
        if (!FOrgFeld)
            return;
        // Dropped before and after the write: nothing laid out for the old size is in use during
        // it, and anything laid out meanwhile goes too.
        Relayout();
        if (SizeOnly)
            Lage->GetGroesse(FOrgFeld);
        else
            Lage->GetInfos(FOrgFeld);
        Relayout();
        Report();
    };
    Lage->OnDrehungChanged = [this](QObject *, float Angle) {
        if (!FOrgFeld)
            return;
        FOrgFeld->SetFldAngle(Angle);
        Relayout();
        Report();
    };
    Lage->OnAbstandChanged = [this](QObject *, float Abstand) {
        if (!FOrgFeld)
            return;
        FOrgFeld->SetAbstand(Abstand);
        Relayout();
        Report();
    };
    Lage->OnBereichChanged = [this, Schrift](TLayoutBereich *Bereich) {
        if (!FOrgFeld)
            return;
        // An unchanged area is not set again, but the font frame is still refreshed and the change
        // reported.
        if (FOrgFeld->Bereich() != Bereich)
            FOrgFeld->SetBereich(Bereich);
        // The font frame offers the new area's font, and the text takes it at the next paint.
        if (Schrift)
            Schrift->UpdateParentFont(ParentFontOf(FOrgFeld));
        Relayout();
        Report();
    };
}

void TTextFieldDialog::WireSchrift(TFraSchrift *Schrift)
{
    Schrift->OnChange = [this, Schrift](QObject *) {
        if (!FOrgFeld)
            return;
        // The two kinds have separate setters, so each needs its own cast. Another kind of field
        // takes no value here but is still laid out and reported.
        if (auto *text = dynamic_cast<TFeldTextBasis *>(FOrgFeld))
            text->SetUseParentFont(Schrift->AktUseParentFont());
        else if (auto *varText = dynamic_cast<TFeldVarText *>(FOrgFeld))
            varText->SetUseParentFont(Schrift->AktUseParentFont());
        Relayout();
        Report();
    };
    Schrift->OnChangeInput = [this](QObject *) { EnableStrip(); };
}

void TTextFieldDialog::WireEffekte(TFraSchriftEffekte *Effekte, std::function<QString()> Text)
{
    Effekte->OnChange = [this](QObject *) {
        Relayout();
        Report();
    };
    Effekte->OnChangeInput = [this](QObject *) { EnableStrip(); };
    Effekte->OnGetCharCount = [Text = std::move(Text)](QObject *) { return GetCharCount(Text()); };
}

void TTextFieldDialog::BeforeFill()
{
    // Null until WireTextInfos has run; a dialog without a direction frame has nothing to forget.
    if (FTextInfos)
        FTextInfos->SetInfos(nullptr, {});
}

void TTextFieldDialog::WireTextInfos(TFraTextInfos *Infos, std::function<void()> AlignMemo)
{
    FTextInfos = Infos;
    Infos->OnChange = [this, AlignMemo = std::move(AlignMemo)](QObject *) {
        Relayout();
        // The memo follows once the old layout is gone and before the report; without a field
        // there is no alignment to read.
        if (FOrgFeld)
            AlignMemo();
        Report();
    };
    Infos->OnChangeInput = [this](QObject *) { EnableStrip(); };
}

void TTextFieldDialog::WireRahmenSchatten(TFraRahmenFuellung *Rahmen, TFraSchatten *Schatten, bool ResetPaths)
{
    Rahmen->OnChangeFuellung = [this](QObject *) {
        Relayout();
        Report();
    };
    Rahmen->OnChangeRahmen = [this, ResetPaths](QObject *) {
        // The outline paths go before the layout, so that a new layout cannot meet the old ones.
        if (ResetPaths && FOrgFeld)
            FOrgFeld->ResetPaths();
        Relayout();
        Report();
    };
    Rahmen->OnChangeDrehen = [this](QObject *) { Report(); };
    if (Schatten)
        Schatten->OnChange = [this](QObject *) { Report(); };
}

void TTextFieldDialog::FillTextFrames(TFeldTextBasis *Feld, TFraText *Text, TFraSchrift *Schrift,
                                      TFraTextInfos *Infos, const QString &Prompt, const QString &DlgTitle,
                                      TTextRichtungen Erlaubt)
{
    // The memo frame receives Infos before Infos gets this field's data two calls later, which is
    // why BeforeFill must have emptied it.
    Text->SetInfos(Feld, Schrift, Infos, Prompt);
    Schrift->SetInfos(Feld->DefinedFontInfo(), Feld->ParentFontInfo(), Feld->UseParentFont(), Feld->Text(),
                      DlgTitle);
    Infos->SetInfos(Feld->TextInfo(), Erlaubt);
    // Comes last, because SetInfos has to give the frame its field data before it is told the
    // text.
    Infos->TextChanged(Feld->GetText(0, false));
}

void TTextFieldDialog::AlignTextMemo(TFraText *Text)
{
    if (const auto *feld = dynamic_cast<const TFeldTextBasis *>(FOrgFeld))
        Text->SetMemoAlignment(feld->TextInfo()->AktHorzAlignment());
}

QWidget *TTextFieldDialog::StackFrames(QWidget *Upper, QWidget *Lower)
{
    auto *page = new QWidget(this);
    Upper->setParent(page);
    Lower->setParent(page);
    // Uses the frames' present sizes, so both must have their final size by now: 300 x 120 above
    // 280 x 80 makes a page of 300 x 200.
    Upper->move(0, 0);
    Lower->move(0, Upper->height());
    page->resize(std::max(Upper->width(), Lower->width()), Upper->height() + Lower->height());
    return page;
}
