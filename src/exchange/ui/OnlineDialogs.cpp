/*
 * Builds ready-worded dialogs for online access and runs them modally. A switch in
 * CreateOnlineDialog picks the texts and passes them to one of two helpers, one for questions with
 * "Weiter" and "Abbrechen", one for errors with a single OK. The two functions at the end build on
 * it: one turns the answer into a go-ahead and may clear the caller's flag, the other shows a
 * message after filling in a load result. Nothing is kept between calls, so a changed server
 * address shows in the next dialog.
 */
#include "OnlineDialogs.h"

#include "ExtDlg.h"
#include "ServerAddresses.h"

#include <QUrl>

namespace {

const QString NoticeCheckBox = QStringLiteral("Dieses Meldungsfenster in Zukunft nicht mehr anzeigen.");

// The host the content server lies on, as the messages name it.
QString ContentServerName()
{
    const QUrl url(ServerAddresses().ContentServer);
    return url.host().isEmpty() ? ServerAddresses().ContentServer : url.host();
}

// What opens the first sentence and Them is the object in the later ones, so both must bring their
// own article and fit the grammar.
QStringList NoticeLines(const QString &What, const QString &Them)
{
    // The call to arg binds tighter than the plus, so the server name goes into the literal alone
    // and a percent sign in What is never taken for a placeholder.
    return {What + QStringLiteral(" liegen auf dem Server von Zovan (%1).").arg(ContentServerName()),
            QStringLiteral("Um %1 laden und auswählen zu können, wird eine Verbindung").arg(Them),
            QStringLiteral("zum Internet hergestellt."),
            QString(),
            QStringLiteral("Mit \"Abbrechen\" können Sie %1 nicht verwenden.").arg(Them),
            QString(),
            QStringLiteral("Diese Meldung wird nach jedem Programmstart einmal angezeigt,"),
            QStringLiteral("wenn Sie zum ersten Mal darauf zugreifen.")};
}

// The order of the two buttons matters: "Weiter" is added first and is the answer 1 that
// ConfirmOnlineNotice tests for, while "Abbrechen" is item 1 of the list, which counts from 0.
void MakeNotice(TExtDialog &Dialog, const QString &Title, int32_t HelpContext, const QStringList &Lines)
{
    Dialog.SetTitle(Title);
    Dialog.SetDialogType(mtConfirmation);
    Dialog.SetSymbolIndex(3);
    Dialog.AddButton(QStringLiteral("Weiter"), true, -1, -1);
    Dialog.AddButton(QStringLiteral("Abbrechen"), true, -1, -1);
    // Escape and the window's close box answer as "Abbrechen".
    Dialog.DlgButtons().Items(1).SetKind(bkCancel);
    // The system buttons are emptied so that the two added above are the whole choice.
    Dialog.SetBtnSystem({});
    Dialog.SetBtnDefault(1);
    Dialog.SetCheckBoxCaption(NoticeCheckBox);
    Dialog.SetCheckBoxChecked(false);
    Dialog.SetHelpContext(HelpContext);
    Dialog.SetInfo(Lines);
}

// A negative Symbol sets no symbol index and leaves the dialog with what its type gives it; 0 and
// above select one explicitly.
void MakeError(TExtDialog &Dialog, const QString &Title, int32_t Symbol, const QStringList &Lines)
{
    Dialog.SetTitle(Title);
    Dialog.SetDialogType(mtError);
    if (Symbol >= 0)
        Dialog.SetSymbolIndex(Symbol);
    Dialog.SetBtnSystem({mbOK});
    Dialog.SetInfo(Lines);
}

} // namespace

// The caller owns the dialog and has to run it, since nothing is shown here. A value outside the
// enumeration matches no case and comes back as a positioned dialog without title or text.
std::unique_ptr<TExtDialog> CreateOnlineDialog(TOnlineDialog Which, QWidget *Owner)
{
    auto dialog = std::make_unique<TExtDialog>(Owner);
    dialog->SetPosition(poActiveCenter);
    switch (Which) {
    case DlgVorlagenInternet:
        MakeNotice(*dialog, QStringLiteral("Vorlage auswählen ..."), 5000,
                   NoticeLines(QStringLiteral("Die Visitenkarten-Vorlagen"), QStringLiteral("die Vorlagen")));
        break;
    case DlgGalerieInternet:
        MakeNotice(*dialog, QStringLiteral("Bild auswählen ..."), 5010,
                   NoticeLines(QStringLiteral("Die Bilder von \"Zovan's Bilder-Galerie\""),
                               QStringLiteral("die Bilder")));
        break;
    case MsgNoConnect:
        MakeError(*dialog, QStringLiteral("Keine Verbindung!"), -1,
                  {QStringLiteral("Zum Server von Zovan (%1) kann zur Zeit").arg(ContentServerName()),
                   QStringLiteral("keine Verbindung hergestellt werden."), QString(),
                   QStringLiteral("Möglicherweise besteht kein Internetzugang bzw. keine Verbindung"),
                   QStringLiteral("zum Internet. Bitte überprüfen Sie dies zuerst."), QString(),
                   QStringLiteral("Es kann auch sein, dass das Internet gestört oder der Server"),
                   QStringLiteral("vorübergehend nicht erreichbar ist. Versuchen Sie es dann"),
                   QStringLiteral("später noch einmal.")});
        break;
    case MsgXRMReadError:
        MakeError(*dialog, QStringLiteral("Fehler!"), 12,
                  {QStringLiteral("Beim Lesen von Informationen zu Zovan's Bilder-Galerie"),
                   QStringLiteral("trat ein allgemeiner Lesefehler auf."), QString(),
                   QStringLiteral("Sollte diese Fehlermeldung auch bei mehrmaligen Versuchen"),
                   QStringLiteral("immer wieder erscheinen, so melden Sie diesses"),
                   QStringLiteral("Problem bitte per E-Mail an: %1").arg(ServerAddresses().SupportMail)});
        break;
    case MsgXRMWrongVers:
        MakeError(*dialog, QStringLiteral("Fehler!"), 24,
                  {QStringLiteral("Um Zovan's Bilder-Galerie nutzen zu können"),
                   QStringLiteral("benötigen Sie eine aktuellere Version dieses Programms!")});
        break;
    case MsgFalscheDateiversion:
        MakeError(*dialog, QStringLiteral("Falsche Dateiversion!"), -1,
                  {QStringLiteral("Damit das ausgewählte Bild geladen werden kann,"),
                   QStringLiteral("benötigen Sie eine aktuellere Version dieses Programms.")});
        break;
    case MsgDownloadFehler:
        // The "%d" is left in the text on purpose: the result code is not known here, and
        // ShowOnlineMessage puts it in. Whoever runs this dialog directly would show the
        // placeholder.
        MakeError(*dialog, QStringLiteral("Fehler beim Download!"), -1,
                  {QStringLiteral("Beim Download des Bildes kam es zu einem Fehler."),
                   QStringLiteral("Error-Code: %d"), QString(), QStringLiteral("Es wurde kein Bild geladen."),
                   QString(), QStringLiteral("Versuchen Sie es ggf. später noch einmal.")});
        break;
    case MsgVorlageDownloadFehler:
        MakeError(*dialog, QStringLiteral("Fehler beim Download!"), -1,
                  {QStringLiteral("Beim Download der Vorlage kam es zu einem Fehler."), QString(),
                   QStringLiteral("Es wurde keine Vorlage geladen."), QString(),
                   QStringLiteral("Versuchen Sie es ggf. später noch einmal.")});
        break;
    }
    return dialog;
}

// Confirm is both input and output, normally a stored option, so clearing it silences the notice
// for later calls too.
bool ConfirmOnlineNotice(TOnlineDialog Which, bool &Confirm, QWidget *Owner)
{
    if (!Confirm)
        return true;
    const auto dialog = CreateOnlineDialog(Which, Owner);
    // Any answer other than 1 counts as refusal and returns before the check box is read. Ticking
    // the box and then choosing "Abbrechen" therefore leaves Confirm set, and the notice comes
    // again.
    if (dialog->Execute() != 1)
        return false;
    if (dialog->CheckBoxChecked())
        Confirm = false;
    return true;
}

// Code matters for MsgDownloadFehler alone; the other messages ignore it.
void ShowOnlineMessage(TOnlineDialog Which, QWidget *Owner, int32_t Code)
{
    const auto dialog = CreateOnlineDialog(Which, Owner);
    if (Which == MsgDownloadFehler) {
        // The lines are taken out, changed and set again as a whole. With Code 7 the line
        // "Error-Code: %d" becomes "Error-Code: 7", and lines without the placeholder stay as they
        // are.
        QStringList lines = dialog->Info();
        lines.replaceInStrings(QStringLiteral("%d"), QString::number(Code));
        dialog->SetInfo(lines);
    }
    dialog->Execute();
}
