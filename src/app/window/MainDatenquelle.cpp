#include "MainDatenquelle.h"

#include "CZN_Daten.h"
#include "CZN_DatenFirmaDlg.h"
#include "CZN_Felder.h"
#include "CZN_Main.h"
#include "CZN_PaintingStuff.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "FieldProps.h"
#include "MainDialogs.h"
#include "MainLayoutFile.h"
#include "Optionen.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

QString ShowDatenquelleDateiDialog(QWidget *Parent, const TDatenquelleDateiDialog &Request)
{
    QFileDialog dialog(Parent, Request.Title, Request.Folder);
    // The button texts can only be set on Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(Request.Neu ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Request.Neu ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Request.Filter);
    dialog.setDefaultSuffix(Request.DefaultSuffix);
    dialog.setLabelText(QFileDialog::Accept, Request.OkText);
    dialog.setLabelText(QFileDialog::Reject, Request.CancelText);
    if (!Request.FileName.isEmpty())
        dialog.selectFile(Request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::function<QString(QWidget *Parent, const TDatenquelleDateiDialog &Dialog)> DatenquelleDateiDialog =
    ShowDatenquelleDateiDialog;

TDatenquelleDateiDialog DatenquelleDialogRequest(bool Neu, const QString &Current)
{
    TDatenquelleDateiDialog request;
    request.Neu = Neu;
    request.Title = Neu ? QStringLiteral("Neue Datenquellen-Datei erzeugen ...")
                        : QStringLiteral("Vorhande Datenquelle auswählen ...");
    request.Filter = QStringLiteral("Visitenkarten-Daten (*.bzt)");
    request.DefaultSuffix = QStringLiteral("bzt");
    request.Folder = DatenPfad;
    request.FileName = Neu ? QString() : Current;
    request.OkText = Neu ? QStringLiteral("&Erzeugen") : QStringLiteral("&Laden");
    request.CancelText = QStringLiteral("&Abbrechen");
    return request;
}

void TFrmMain::UpdateDQControls()
{
    UpdateDQControls(true);
}

void TFrmMain::CreateDQRecordBox(QWidget *Group, QGridLayout *Grid)
{
    // The record tool bar in the group's second row: stepping back, the box, stepping on.
    auto *bar = new QHBoxLayout;
    bar->setSpacing(1);
    const auto button = [this, Group, bar](const char *Name) {
        auto *b = new QToolButton(Group);
        b->setDefaultAction(Action(QString::fromLatin1(Name)));
        bar->addWidget(b);
    };
    for (const char *name : {"AcDQEditModus", "AcDQFirst", "AcDQPrev"})
        button(name);
    FCBDQDatensatz = new QComboBox(Group);
    FCBDQDatensatz->setObjectName(QStringLiteral("CBDQDatensatz"));
    FCBDQDatensatz->setEnabled(false);
    FCBDQDatensatz->setMinimumWidth(40);
    bar->addWidget(FCBDQDatensatz, 1);
    for (const char *name : {"AcDQNext", "AcDQLast"})
        button(name);
    Grid->addLayout(bar, 1, 0, 1, -1);
    connect(FCBDQDatensatz, &QComboBox::activated, this, [this] {
        Guarded([this] {
            UpdateDQNavigation();
            RepaintLayout();
        });
    });
}

void TFrmMain::ConnectDQCommands()
{
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"AcDQNeu", [this] { DQNeu(); }},
        {"AcDQVorhanden", [this] { DQVorhanden(); }},
        {"AcDQBearbeiten", [this] { DQBearbeiten(); }},
        {"AcDQEditModus", [this] { DQEditModus(); }},
        {"AcDQFirst", [this] { DQStep(0); }},
        {"AcDQPrev", [this] { DQStep(1); }},
        {"AcDQNext", [this] { DQStep(2); }},
        {"AcDQLast", [this] { DQStep(3); }},
        {"AcDQTrennen", [this] { DQTrennen(); }},
    };
    for (const auto &[name, command] : commands) {
        QAction *action = Action(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, command = command] { Guarded(command); });
    }
    // Creating and choosing a data source is always possible.
    Action(QStringLiteral("AcDQNeu"))->setEnabled(true);
    Action(QStringLiteral("AcDQVorhanden"))->setEnabled(true);
}

void TFrmMain::ClearDQRecordBox()
{
    if (FCBDQDatensatz)
        FCBDQDatensatz->clear();
}

void TFrmMain::UpdateDQControls(bool Refill)
{
    FTxtDQDatei->setText(DatenquelleDatei.isEmpty() ? QString() : QFileInfo(DatenquelleDatei).fileName());
    FTxtDQDatei->setToolTip(DatenquelleDatei);
    if (!FCBDQDatensatz)
        return;
    if (Refill) {
        FCBDQDatensatz->clear();
        if (AktFirma) {
            TStringItems<TPersonInfo> items;
            AktFirma->fiPersonen.FillStrings(items, nullptr, true);
            for (const auto &line : items)
                FCBDQDatensatz->addItem(line.Text);
        }
    }
    int32_t index = -1;
    if (AktFirma && AktPerson)
        for (int32_t i = 0; i < AktFirma->fiPersonen.Count(); ++i)
            if (AktFirma->fiPersonen.Items(i) == AktPerson)
                index = i;
    if (index < 0 || index >= FCBDQDatensatz->count())
        index = FCBDQDatensatz->count() > 0 ? 0 : -1;
    FCBDQDatensatz->setCurrentIndex(index);

    const bool attached = !DatenquelleDatei.isEmpty();
    FCBDQDatensatz->setEnabled(attached);
    for (const char *name : {"AcDQBearbeiten", "AcDQEditModus", "AcDQTrennen"})
        Action(QString::fromLatin1(name))->setEnabled(attached);
    if (!attached)
        DatenquellenVorschau = false;
    Action(QStringLiteral("AcDQEditModus"))->setChecked(attached && DatenquellenVorschau);
    UpdateDQNavigation();
}

void TFrmMain::UpdateDQNavigation()
{
    // The box lists the company's persons in list order, so its index names the record; a
    // record is never taken from the box itself.
    const int32_t index = FCBDQDatensatz ? FCBDQDatensatz->currentIndex() : -1;
    const int32_t count = FCBDQDatensatz ? FCBDQDatensatz->count() : 0;
    if (AktFirma && index >= 0 && index < AktFirma->fiPersonen.Count())
        AktPerson = AktFirma->fiPersonen.Items(index);
    else
        AktPerson = nullptr;
    const bool enabled = FCBDQDatensatz && FCBDQDatensatz->isEnabled();
    Action(QStringLiteral("AcDQFirst"))->setEnabled(enabled && index > 0);
    Action(QStringLiteral("AcDQPrev"))->setEnabled(enabled && index > 0);
    Action(QStringLiteral("AcDQNext"))->setEnabled(enabled && index >= 0 && index < count - 1);
    Action(QStringLiteral("AcDQLast"))->setEnabled(enabled && index >= 0 && index < count - 1);
}

void TFrmMain::SerialStateChanged()
{
    if (TCZNFelder *felder = GetFelder())
        felder->ResetSerienTexte();
    FieldProps().UpdateSeriendruck();
    RepaintLayout();
}

void TFrmMain::ReloadRestored(const QString &Attached, bool Preview)
{
    // The box lets go of the persons before their company goes.
    ClearDQRecordBox();
    // The options store holds the restored options, or those the program had: reading it also
    // reads the data source it names from its restored file.
    ReadOptions();
    // The catalogue in memory would otherwise be written over the restored one with its next
    // change.
    ReloadSheetCatalogue();
    // Restored options may come from before the open layout's data source was attached: the
    // layout keeps it, read anew from its restored file.
    if (!Attached.isEmpty() && DatenquelleDatei != Attached)
        LoadLayoutDatenquelle(Attached);
    if (!Attached.isEmpty() && DatenquelleDatei == Attached)
        DatenquellenVorschau = Preview;
    DruckOptionen().DruLinienD = Optionen().DruLinienD;
    DruckOptionen().DruLinienF = static_cast<TColor>(Optionen().DruLinienF);
    CheckDataFolders();
    UpdateHistoryMenu();
    ApplyViewOptions();
    UpdateDQControls(true);
    SerialStateChanged();
}

void TFrmMain::DQNeu()
{
    const QString file = DatenquelleDateiDialog(this, DatenquelleDialogRequest(true, DatenquelleDatei));
    if (file.isEmpty())
        return;
    // The box lets go of the persons before their company goes.
    ClearDQRecordBox();
    FreeFirmenInfo(AktFirma);
    DatenquelleDatei = file;
    AktFirma = NewFirmenInfo();
    UpdateDQControls(true);
    // The record bars of the property panel listed the persons just freed; a discarded company
    // dialog would leave them there.
    SerialStateChanged();
    // The file is written when the company dialog is confirmed.
    DQBearbeiten();
}

void TFrmMain::DQBearbeiten()
{
    if (!AktFirma)
        return;
    const bool ok = TDlgDatenFirma::Execute(AktFirma.get(), AktPerson, this);
    // The dialog adds and removes persons on the live company, also when it is discarded.
    UpdateDQControls(true);
    if (ok)
        SerialStateChanged();
}

void TFrmMain::DQVorhanden()
{
    const QString file = DatenquelleDateiDialog(this, DatenquelleDialogRequest(false, DatenquelleDatei));
    if (file.isEmpty())
        return;
    ClearDQRecordBox();
    const int32_t result = LoadDatenquelle(file);
    if (result != 0) {
        // The previous attachment stays as it was.
        UpdateDQControls(true);
        MainDialog(mdFehlerDatenquelle).ExecuteParams({GetDatenquelleFehlerText(result, file)});
    } else {
        DatenquelleDatei = file;
        UpdateDQControls(true);
        LayoutModified = true;
    }
    SerialStateChanged();
}

void TFrmMain::DQEditModus()
{
    DatenquellenVorschau = Action(QStringLiteral("AcDQEditModus"))->isChecked();
    SerialStateChanged();
}

void TFrmMain::DQStep(int32_t Which)
{
    if (!FCBDQDatensatz || FCBDQDatensatz->count() == 0)
        return;
    const int32_t index = FCBDQDatensatz->currentIndex();
    const int32_t last = FCBDQDatensatz->count() - 1;
    const int32_t target = Which == 0 ? 0 : Which == 1 ? index - 1 : Which == 2 ? index + 1 : last;
    FCBDQDatensatz->setCurrentIndex(std::clamp(target, 0, last));
    UpdateDQNavigation();
    SerialStateChanged();
}

void TFrmMain::DQTrennen()
{
    if (MainDialog(mdBestaetigungTrennen).ExecuteParams({DatenquelleDatei}) != mrYes)
        return;
    ClearDQRecordBox();
    FreeFirmenInfo(AktFirma);
    DatenquelleDatei.clear();
    LayoutModified = true;
    UpdateDQControls(true);
    SerialStateChanged();
}
