#pragma once

// What the dialogs of text-bearing fields add to the field dialog: the text laid out anew after
// a change that moves, resizes or restyles it, the font frame following the card area's font,
// the memo aligned as the card aligns the text, and the character count the effects frames ask.

#include "FieldDialog.h"
#include "PromptEditing.h"
#include "Basics.h"
#include "TextInfo.h"

#include <QString>

#include <cstdint>
#include <functional>

class TFeldTextBasis;
class TFontInfo;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraText;
class TFraTextInfos;

// The characters of Text whose code is above the blank; 4 when there are fewer.
int32_t GetCharCount(const QString &Text);

// The font of the card area of a text-bearing or variable-text field; nullptr for other kinds.
TFontInfo *ParentFontOf(const TFeldBasis *Feld);

class TTextFieldDialog : public TFieldDialog
{
    Q_OBJECT

protected:
    using TFieldDialog::TFieldDialog;

    // The field's laid-out characters go; the next paint lays the text out anew.
    void Relayout();
    // A discarded dialog leaves the restored text to be laid out anew.
    void AfterDiscard() override { Relayout(); }
    // The direction frame may still hold the last opening's field, which may be gone by now, and
    // the frames filled before it ask it about the text: it forgets that field first.
    void BeforeFill() override;

    // Every change of the position frame goes into the field, is laid out anew and reported; a
    // changed area shows its font in Schrift (when there is one). SizeOnly: a size change takes
    // width and height alone, not the whole position.
    void WireTextPosition(TFraLageGroesse *Lage, TFraEinrastpunkt *Einrast, TFraSchrift *Schrift,
                          bool SizeOnly);
    // The choice between the area's and the field's own font goes into the field.
    void WireSchrift(TFraSchrift *Schrift);
    // Text is asked for whenever the effects need the number of characters.
    void WireEffekte(TFraSchriftEffekte *Effekte, std::function<QString()> Text);
    // AlignMemo lets the memo that shows the text follow a new alignment.
    void WireTextInfos(TFraTextInfos *Infos, std::function<void()> AlignMemo);
    // ResetPaths: a changed outline also drops the field's outline paths.
    void WireRahmenSchatten(TFraRahmenFuellung *Rahmen, TFraSchatten *Schatten, bool ResetPaths = false);

    // The text memo, the font and the direction frame of a form, shape or QR-code field, with
    // the special directions the kind allows.
    void FillTextFrames(TFeldTextBasis *Feld, TFraText *Text, TFraSchrift *Schrift, TFraTextInfos *Infos,
                        const QString &Prompt, const QString &DlgTitle, TTextRichtungen Erlaubt);
    // The memo of a TFraText aligned as the card aligns the text.
    void AlignTextMemo(TFraText *Text);

    // One page of two frames, Upper above Lower.
    QWidget *StackFrames(QWidget *Upper, QWidget *Lower);

private:
    TFraTextInfos *FTextInfos = nullptr;
};
