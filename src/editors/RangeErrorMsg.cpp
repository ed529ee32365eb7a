/*
 * Builds the message for a number outside its limits. Both public message functions pass through
 * one helper and differ only in whether symbol and position are set.
 */
#include "RangeErrorMsg.h"

#include "ExtDlg.h"
#include "NumInput.h"

#include <QStringList>

namespace {

void ShowRangeErrorMessage(QWidget *Parent, const QString &MinValue, const QString &MaxValue, bool Eingegebene,
                           bool FrameLook)
{
    TExtDialog message(Parent);
    message.SetDialogType(mtInformation);
    message.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
    if (FrameLook) {
        message.SetSymbolIndex(23);
        message.SetPosition(poActiveCenter);
    }
    // Limits "4" and "72" give "zwischen 4 und 72 liegen!" as the second line.
    message.SetInfo(QStringList{Eingegebene ? QStringLiteral("Der eingegebene Wert muss")
                                            : QStringLiteral("Der eingegeben Wert muss"),
                                QStringLiteral("zwischen %1 und %2 liegen!").arg(MinValue, MaxValue)});
    message.Execute();
}

} // namespace

void ShowMsgRangeError(QWidget *Parent, const QString &MinValue, const QString &MaxValue, bool Eingegebene)
{
    ShowRangeErrorMessage(Parent, MinValue, MaxValue, Eingegebene, true);
}

void ShowDialogRangeError(QWidget *Parent, const QString &MinValue, const QString &MaxValue, bool Eingegebene)
{
    ShowRangeErrorMessage(Parent, MinValue, MaxValue, Eingegebene, false);
}

// The handler keeps Frame as a plain pointer, so Frame must live as long as Input can report an
// error. It replaces a handler set on Input before.
void ReportRangeErrors(TCustomInput *Input, QWidget *Frame)
{
    Input->SetAutoRange(false);
    Input->SetSoundOnError(sndNone);
    Input->OnRangeError = [Frame](QObject *, const QString &MinValue, const QString &MaxValue, const QString &) {
        ShowMsgRangeError(Frame, MinValue, MaxValue);
    };
}
