#include "UpdateDlgCommon.h"

#include "ExtDlg.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QRadioButton>
#include <QVBoxLayout>

TUpdateIntervalBox::TUpdateIntervalBox(QWidget *Parent)
    : QGroupBox(QStringLiteral("Wann soll nach einem Programm-Update gesucht werden?"), Parent),
      FGroup(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    const QString items[] = {QStringLiteral("Bei jedem Programmstart"),
                             QStringLiteral("Nur beim ersten Programmstart des Tages (empfohlen)"),
                             QStringLiteral("Nur beim ersten Programmstart der aktuellen Kalenderwoche"),
                             QStringLiteral("Keine Suche nach Programm-Updates")};
    int32_t id = 0;
    for (const QString &text : items) {
        auto *button = new QRadioButton(text, this);
        FGroup->addButton(button, id++);
        layout->addWidget(button);
    }
}

int32_t TUpdateIntervalBox::ItemIndex() const
{
    return FGroup->checkedId();
}

void TUpdateIntervalBox::SetItemIndex(int32_t Index)
{
    if (Index >= 0 && Index < 4) {
        FGroup->button(Index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    FGroup->setExclusive(false);
    for (QAbstractButton *b : FGroup->buttons())
        b->setChecked(false);
    FGroup->setExclusive(true);
}

void ShowUpdateMessage(const QString &Title, const QStringList &Lines)
{
    if (UpdateMessageHook) {
        UpdateMessageHook(Title, Lines);
        return;
    }
    TExtDialog dlg;
    dlg.SetTitle(Title);
    dlg.SetInfo(Lines);
    dlg.SetDialogType(mtInformation);
    dlg.Execute();
}

void OpenDownloadFolder(const QString &Folder)
{
    const QUrl url = QUrl::fromLocalFile(WithoutTrailingSlash(Folder));
    if (OpenFolderHook)
        OpenFolderHook(url);
    else
        QDesktopServices::openUrl(url);
}

QString WithoutTrailingSlash(const QString &Folder)
{
    QString f = Folder;
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}
