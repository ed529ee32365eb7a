// Placeholders in a rich edit.

#include "CZN_DatenRichEdit.h"

#include "CZN_Daten.h"
#include "MyRichEdit.h"

void ProtectDatenPlatzhalter(TCustomRichEdit2 &RichEdit)
{
    // The document counts one position per paragraph break, as the ranges count CR LF.
    const QString text = RichEdit.toPlainText();
    qsizetype scanned = 0;
    for (const TPlatzhalterBereich &b : DatenPlatzhalterBereiche(text)) {
        RichEdit.SetSelStart(static_cast<int32_t>(b.Start));
        RichEdit.SetSelLength(static_cast<int32_t>(b.Length));
        TRECharFormat mark;
        mark.dwMask = CFM_UNDERLINE | CFM_UNDERLINETYPE | CFM_PROTECTED;
        mark.dwEffects = CFE_UNDERLINE | CFE_PROTECTED;
        mark.bUnderlineType = CFU_UNDERLINE;
        RichEdit.SetCharFormat(atSelected, mark);
        RichEdit.SetSelLength(0);
        TRECharFormat plain;
        plain.dwMask = CFM_UNDERLINE | CFM_UNDERLINETYPE | CFM_PROTECTED;
        RichEdit.SetCharFormat(atSelected, plain);
        scanned = b.Start + b.Length;
    }
    if (text.indexOf(QChar(0xBB), scanned) >= 0)
        RichEdit.SetSelStart(0);
}
