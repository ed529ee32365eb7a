/*
 * Provides three modal scanner dialogs and hands them to the scanner object as callbacks. The
 * choice of a device comes back as a list index, while the options dialog writes each change
 * straight to the device and reads the options again when the device's answer calls for it. The
 * progress dialog polls the running scan by timer and closes once the scan reports its end, also
 * after a cancel. Device and scan are held by reference and must outlive their dialogs.
 */
#include "ScannerDlgs.h"

#include "PanelWheel.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

TDlgScannerWahl::TDlgScannerWahl(QWidget *Parent, const QStringList &Captions, int32_t Index)
    : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Scanner auswählen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Quellen:"), this));
    FList = new QListWidget(this);
    FList->addItems(Captions);
    // An index outside the list, such as -1 for no earlier choice, preselects nothing here.
    if (Index >= 0 && Index < FList->count())
        FList->setCurrentRow(Index);
    layout->addWidget(FList);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(360, 260);
}

// The answer is -1 when no row is current, so an accepted dialog does not guarantee a valid index.
int32_t TDlgScannerWahl::Index() const
{
    return FList->currentRow();
}

// Changes reach the device while the dialog is open; "Abbrechen" ends the dialog but does not take
// them back.
TDlgScannerOptionen::TDlgScannerOptionen(QWidget *Parent, TSaneDevice &Device, const QString &Caption)
    : QDialog(Parent), FDevice(Device)
{
    setWindowTitle(Caption);
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    FOptionsArea = new QWidget(scroll);
    FOptionsLayout = new QVBoxLayout(FOptionsArea);
    scroll->setWidget(FOptionsArea);
    GuardPanelWheel(scroll);
    layout->addWidget(scroll);
    auto *buttons = new QDialogButtonBox(this);
    FBtnScannen = buttons->addButton(QStringLiteral("Scannen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    FBtnScannen->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 520);
    // Comes last because it fills the options layout created above.
    Rebuild();
}

// The pointer holds until the next Rebuild, which deletes the editors; after a change that
// triggers one, look the editor up again.
QWidget *TDlgScannerOptionen::Editor(const QString &Name) const
{
    for (const auto &[name, editor] : FEditors)
        if (name == Name)
            return editor;
    return nullptr;
}

void TDlgScannerOptionen::Changed(SANE_Int Info, bool Ok)
{
    // A refused or rounded value, or options that came and went, show anew; deferred, since the
    // editor that reported the change is among those rebuilt.
    if ((!Ok || (Info & (SANE_INFO_RELOAD_OPTIONS | SANE_INFO_INEXACT))) && !FRebuildPending) {
        // Several changes before the timer fires share one rebuild. The flag falls before Rebuild
        // runs, so a later change can ask for another.
        FRebuildPending = true;
        QTimer::singleShot(0, this, [this] {
            FRebuildPending = false;
            Rebuild();
        });
    }
}

// Makes the control for one option, shows the device's present value and connects it to write
// changes back. The widget has no parent yet, Rebuild gives it one; null means that the option's
// type has no editor.
QWidget *TDlgScannerOptionen::MakeEditor(const TSaneOption &O)
{
    const int32_t index = O.Index;
    switch (O.Type) {
    case SANE_TYPE_BOOL: {
        auto *box = new QCheckBox(O.Title);
        SANE_Word v = 0;
        FDevice.GetWord(index, v);
        // The value is set before the signal is connected, otherwise merely showing it would write
        // it back to the device.
        box->setChecked(v != 0);
        connect(box, &QCheckBox::toggled, this, [this, index](bool On) {
            SANE_Int info = 0;
            const bool ok = FDevice.SetWord(index, On ? SANE_TRUE : SANE_FALSE, info);
            Changed(info, ok);
        });
        return box;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        const bool fixed = O.Type == SANE_TYPE_FIXED;
        // SANE's fixed type is a word with 16 fraction bits: 1.5 travels as 98304. Integers pass
        // unscaled and are rounded to the nearest on the way back.
        auto toShown = [fixed](SANE_Word W) { return fixed ? SANE_UNFIX(W) : double(W); };
        auto toWord = [fixed](double V) { return fixed ? SANE_FIX(V) : SANE_Word(std::lround(V)); };
        SANE_Word v = 0;
        FDevice.GetWord(index, v);
        if (O.Constraint == SANE_CONSTRAINT_WORD_LIST) {
            auto *combo = new QComboBox;
            // The raw word is kept as item data and sent back as it is, so the shortened text of a
            // fixed value costs no precision.
            for (SANE_Word w : O.Words)
                combo->addItem(QString::number(toShown(w)), QVariant(int(w)));
            // A present value missing from the list gives -1, and the box shows no choice.
            combo->setCurrentIndex(combo->findData(QVariant(int(v))));
            // The activated signal comes from the user's choice, not from setCurrentIndex.
            connect(combo, &QComboBox::activated, this, [this, index, combo](int) {
                SANE_Int info = 0;
                const bool ok = FDevice.SetWord(index, SANE_Word(combo->currentData().toInt()), info);
                Changed(info, ok);
            });
            return combo;
        }
        auto *spin = new QDoubleSpinBox;
        spin->setDecimals(fixed ? 2 : 0);
        // Without this, typing 300 would send 3, 30 and 300 to the device; now the value goes out
        // when the entry is finished.
        spin->setKeyboardTracking(false);
        if (O.Constraint == SANE_CONSTRAINT_RANGE) {
            spin->setRange(toShown(O.RangeMin), toShown(O.RangeMax));
            // A quant of 0 means that the device names no step, so the spin box keeps its own.
            if (O.RangeQuant)
                spin->setSingleStep(toShown(O.RangeQuant));
        } else {
            spin->setRange(-2147483647.0, 2147483647.0);
        }
        spin->setValue(toShown(v));
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, index, toWord](double V) {
            SANE_Int info = 0;
            const bool ok = FDevice.SetWord(index, toWord(V), info);
            Changed(info, ok);
        });
        return spin;
    }
    case SANE_TYPE_STRING: {
        auto *combo = new QComboBox;
        combo->addItems(O.Strings);
        QString v;
        FDevice.GetString(O, v);
        combo->setCurrentIndex(int(O.Strings.indexOf(v)));
        // O is captured as a copy because SetString needs the whole option, and the device's list
        // may be reloaded while this editor lives.
        connect(combo, &QComboBox::activated, this, [this, O, combo](int) {
            SANE_Int info = 0;
            const bool ok = FDevice.SetString(O, combo->currentText(), info);
            Changed(info, ok);
        });
        return combo;
    }
    case SANE_TYPE_BUTTON: {
        auto *button = new QPushButton(O.Title);
        connect(button, &QPushButton::clicked, this, [this, index] {
            SANE_Int info = 0;
            const bool ok = FDevice.Press(index, info);
            Changed(info, ok);
        });
        return button;
    }
    default:
        return nullptr;
    }
}

// Throws all editors away and builds them from the device's current options, since one change can
// activate or hide others.
void TDlgScannerOptionen::Rebuild()
{
    // The name list goes first, so that no entry points to a deleted editor.
    FEditors.clear();
    while (QLayoutItem *item = FOptionsLayout->takeAt(0)) {
        // Deleting a group box deletes the editors in it. The closing stretch has no widget, and
        // deleting null does nothing.
        delete item->widget();
        delete item;
    }
    QGroupBox *group = nullptr;
    QFormLayout *form = nullptr;
    QString groupTitle;
    for (const TSaneOption &o : FDevice.Options()) {
        if (!o.Active() || !o.Settable() || !o.Editable())
            continue;
        // A new box starts whenever the group title differs from the previous shown option's.
        // Options of one group must therefore be adjacent to share a box.
        if (!group || o.Group != groupTitle) {
            groupTitle = o.Group;
            group = new TZovGroupBox(groupTitle, FOptionsArea);
            form = new QFormLayout(group);
            FOptionsLayout->addWidget(group);
        }
        QWidget *editor = MakeEditor(o);
        if (!editor)
            continue;
        editor->setParent(group);
        editor->setToolTip(o.Description);
        // Check boxes and buttons carry the title themselves and take the full row; the others get
        // it as a label.
        if (o.Type == SANE_TYPE_BOOL || o.Type == SANE_TYPE_BUTTON)
            form->addRow(editor);
        else
            form->addRow(o.Title + u':', editor);
        FEditors.emplace_back(o.Name, editor);
    }
    FOptionsLayout->addStretch(1);
}

TDlgScanProgress::TDlgScanProgress(QWidget *Parent, TSaneScan &Scan) : QDialog(Parent), FScan(Scan)
{
    setWindowTitle(QStringLiteral("Scannen ..."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Das Bild wird eingescannt ..."), this));
    FBar = new QProgressBar(this);
    // A range from 0 to 0 makes Qt show a busy bar until a percentage is known.
    FBar->setRange(0, 0);
    layout->addWidget(FBar);
    FBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(FBtnAbbrechen, &QPushButton::clicked, this, &TDlgScanProgress::reject);
    layout->addWidget(FBtnAbbrechen, 0, Qt::AlignHCenter);
    FTimer = new QTimer(this);
    FTimer->setInterval(50);
    connect(FTimer, &QTimer::timeout, this, &TDlgScanProgress::Poll);
    FTimer->start();
    resize(320, 120);
}

// Runs every 50 ms in the dialog's thread. The end of the scan always closes with accept, even
// after a cancel, so the dialog's result says nothing about the scan's success.
void TDlgScanProgress::Poll()
{
    if (FScan.Finished()) {
        FTimer->stop();
        accept();
        return;
    }
    const int32_t percent = FScan.Percent();
    // A negative percentage means unknown and leaves the bar as it is.
    if (percent >= 0) {
        FBar->setRange(0, 100);
        FBar->setValue(percent);
    }
}

void TDlgScanProgress::reject()
{
    // The dialog stays until the worker has ended; only then may the device be closed.
    if (!FScan.Finished()) {
        // The disabled button shows that the cancel was taken. The dialog remains open, and Poll
        // closes it when the scan has finished.
        FBtnAbbrechen->setEnabled(false);
        FScan.Cancel();
        return;
    }
    QDialog::reject();
}

void InstallScannerUi(TTwain32 &Twain)
{
    TScannerUi ui;
    ui.ChooseDevice = [](const QStringList &Captions, int32_t &Index) {
        TDlgScannerWahl dialog(QApplication::activeWindow(), Captions, Index);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Index is written on acceptance alone; after a cancel the caller's value is unchanged.
        Index = dialog.Index();
        return true;
    };
    ui.EditOptions = [](TSaneDevice &Device, const QString &Caption) {
        TDlgScannerOptionen dialog(QApplication::activeWindow(), Device, Caption);
        return dialog.exec() == QDialog::Accepted;
    };
    ui.WaitForScan = [](TSaneScan &Scan) {
        TDlgScanProgress dialog(QApplication::activeWindow(), Scan);
        // A scan that is already over needs no window, which would otherwise flash up until the
        // first tick.
        if (!Scan.Finished())
            dialog.exec();
    };
    Twain.SetUi(std::move(ui));
}
