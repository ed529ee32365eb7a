/*
 * Picks a character for the formatted-text editor: Run opens the kept dialog on the editor's
 * current font, and after an OK InsertChar gets the character together with the chosen font.
 */
#include "SonderzeichenDlg.h"

#include "ExtDlgButtonKinds.h"
#include "MyFormTextEditControl.h"

int32_t TDlgSonderzeichen::Execute(TMyFormTextEdit *TextEdit, bool Symbole)
{
    if (!TextEdit)
        return SonderzeichenCancel;
    TDlgSonderzeichen *dialog = Instance();
    if (dialog->Run(TextEdit->AktFontname(), Symbole, true) != mrOk)
        return SonderzeichenCancel;
    TextEdit->InsertChar(TCharListBox::CharOf(dialog->FFontname, dialog->CharListBox1->SelChar()),
                         dialog->FFontname);
    return SonderzeichenOK;
}
