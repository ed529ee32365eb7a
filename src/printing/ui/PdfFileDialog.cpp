/*
 * Asks for the target file of a PDF print job and remembers the chosen folder until the program
 * ends. The printer code reaches the dialog through an installed callback, passes the job's title
 * and gets back a path or nothing.
 */
#include "PdfFileDialog.h"

#include "ZovPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString &LastFolder()
{
    static QString Folder;
    return Folder;
}

// A title may hold characters that no file name may.
QString SuggestedName(const QString &Title)
{
    QString name = Title;
    // "A/B: 1" becomes "A_B_ 1.pdf"; a title of blanks alone gets the default name.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("Visitenkarten") : name) + QStringLiteral(".pdf");
}

} // namespace

std::optional<QString> AskPdfFileName(QWidget *Parent, const QString &Title)
{
    QString folder = LastFolder();
    // The remembered folder is empty at first and may have vanished since, so its existence is
    // tested on every call.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(Parent, QStringLiteral("In PDF-Datei drucken"), folder,
                       QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setObjectName(QStringLiteral("DlgPdfDatei"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question then asks about the file that is really written.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(SuggestedName(Title));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog.selectedFiles().constFirst();
    if (file.isEmpty())
        return std::nullopt;
    // Reached only with an accepted name, so cancelling keeps the earlier folder.
    LastFolder() = QFileInfo(file).absolutePath();
    return file;
}

void InstallPdfFileDialog()
{
    SetPdfFileAsker(
        [](const QString &Title) { return AskPdfFileName(QApplication::activeWindow(), Title); });
}
