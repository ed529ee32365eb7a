/*
 * Builds the widgets and small services that the update dialogs have in common. The interval box
 * ties its radio buttons to ids through a button group, so reading and setting the choice both go
 * by id. The message and folder functions look at their hook first and reach the desktop only when
 * it is empty. The two row builders need a layout already set on a widget, since they take the
 * parent of their new controls from it.
 */
#include "UpdateDlgCommon.h"

#include "ExtDlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    // Ids follow the order of items, so the first choice is 0 and the last 3. Reordering the texts
    // would change what an index means to the callers.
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

// An index outside 0 to 3, such as -1, leaves all four buttons unchecked.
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
    // Without this a later click would leave the earlier choice checked as well.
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

// Strips slashes and backslashes one by one, so "/a/b//" becomes "/a/b". The size check stops at
// one character, which keeps the root "/".
QString WithoutTrailingSlash(const QString &Folder)
{
    QString f = Folder;
    while (f.size() > 1 && (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\'))))
        f.chop(1);
    return f;
}

QPushButton *AddDownloadFolderRow(QVBoxLayout *Layout, QLabel *Folder)
{
    QWidget *parent = Layout->parentWidget();
    Layout->addWidget(new QLabel(QStringLiteral("Download des Installationsprogramms nach:"), parent));
    auto *row = new QHBoxLayout;
    // Stretch 1 gives the folder label the spare width; the button keeps its own.
    row->addWidget(Folder, 1);
    auto *button = new QPushButton(QStringLiteral("Anderes Verzeichnis ..."), parent);
    row->addWidget(button);
    Layout->addLayout(row);
    return button;
}

TUpdateDlgButtons AddUpdateDlgButtons(QVBoxLayout *Layout, const QString &Ok, const QString &Cancel)
{
    QWidget *parent = Layout->parentWidget();
    TUpdateDlgButtons b{new QPushButton(Ok, parent), new QPushButton(Cancel, parent),
                        new QPushButton(QStringLiteral("Hilfe"), parent)};
    b.Ok->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(b.Ok);
    row->addWidget(b.Cancel);
    row->addWidget(b.Help);
    Layout->addLayout(row);
    return b;
}
