#include "DatenquelleBar.h"

#include "CZN_Daten.h"
#include "CZN_DatenFirmaDlg.h"
#include "DataComboBox.h"
#include "EditState.h"
#include "MenueImages.h"
#include "ZentralImages.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

// The menu list's image; the style's picture when the list has none (no icon theme installed).
QToolButton *RecordButton(QWidget *Parent, const char *Name, int32_t Image, QStyle::StandardPixmap Icon,
                          const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    const QIcon listed = ZentralIcon(TImageListKind::ILMenue22, Image);
    button->setIcon(listed.isNull() ? Parent->style()->standardIcon(Icon) : listed);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    button->setToolTip(Hint);
    return button;
}

int32_t PersonCount()
{
    return AktFirma ? AktFirma->fiPersonen.Count() : 0;
}

} // namespace

TDatenquelleBar::TDatenquelleBar(bool WithPreviewToggle, QWidget *Parent)
    : QWidget(Parent), FWithPreviewToggle(WithPreviewToggle)
{
    setObjectName(QStringLiteral("TBDatenquelle"));
    TBDQEditMode =
        RecordButton(this, "TBDQEditMode", MenueImg::DQEditModus, QStyle::SP_FileDialogContentsView,
                     QStringLiteral("Schaltet zwischen Feld- und Vorschau-Anzeige um"));
    TBDQEditMode->setCheckable(true);
    TBDQEditMode->setVisible(WithPreviewToggle);
    TBDQFirst = RecordButton(this, "TBDQFirst", MenueImg::DQFirst, QStyle::SP_MediaSkipBackward,
                             QStringLiteral("Erster Datensatz"));
    TBDQPrev = RecordButton(this, "TBDQPrev", MenueImg::DQPrev, QStyle::SP_MediaSeekBackward,
                            QStringLiteral("Vorheriger Datensatz"));
    CBDQAuswahl = new TDataComboBox(this);
    CBDQAuswahl->setObjectName(QStringLiteral("CBDQAuswahl"));
    CBDQAuswahl->setEditable(false);
    CBDQAuswahl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TBDQNext = RecordButton(this, "TBDQNext", MenueImg::DQNext, QStyle::SP_MediaSeekForward,
                            QStringLiteral("Nächster Datensatz"));
    TBDQLast = RecordButton(this, "TBDQLast", MenueImg::DQLast, QStyle::SP_MediaSkipForward,
                            QStringLiteral("Letzter Datensatz"));
    TBDQEdit = RecordButton(this, "TBDQEdit", MenueImg::DQBearbeiten, QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Datenquelle bearbeiten"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    if (WithPreviewToggle)
        row->addWidget(TBDQEditMode);
    for (QWidget *w : {static_cast<QWidget *>(TBDQFirst), static_cast<QWidget *>(TBDQPrev),
                       static_cast<QWidget *>(CBDQAuswahl), static_cast<QWidget *>(TBDQNext),
                       static_cast<QWidget *>(TBDQLast), static_cast<QWidget *>(TBDQEdit)})
        row->addWidget(w);

    connect(TBDQFirst, &QToolButton::clicked, this, [this] { Step(0); });
    connect(TBDQPrev, &QToolButton::clicked, this, [this] { Step(CBDQAuswahl->currentIndex() - 1); });
    connect(TBDQNext, &QToolButton::clicked, this, [this] { Step(CBDQAuswahl->currentIndex() + 1); });
    connect(TBDQLast, &QToolButton::clicked, this, [this] { Step(CBDQAuswahl->count() - 1); });
    connect(TBDQEditMode, &QToolButton::clicked, this, [this] { EditModeClick(); });
    connect(TBDQEdit, &QToolButton::clicked, this, [this] { EditClick(); });
    CBDQAuswahl->OnChange = [this] { RecordChanged(); };
    Fill();
}

TDatenquelleBar::~TDatenquelleBar()
{
    CBDQAuswahl->OnChange = nullptr;
}

void TDatenquelleBar::Fill()
{
    CBDQAuswahl->clear();
    if (AktFirma) {
        TStringItems<TPersonInfo> lines;
        AktFirma->fiPersonen.FillStrings(lines, nullptr, true);
        for (const auto &line : lines)
            CBDQAuswahl->AddItem(line.Text, line.Object);
    }
    SelectPerson();
    const bool attached = AktFirma != nullptr;
    const bool records = attached && PersonCount() > 0;
    CBDQAuswahl->setEnabled(records);
    TBDQEditMode->setEnabled(records);
    TBDQEditMode->setChecked(attached && DatenquellenVorschau);
    TBDQEdit->setEnabled(attached);
    UpdateButtons();
}

void TDatenquelleBar::UpdateButtons()
{
    const int index = CBDQAuswahl->currentIndex();
    AktPerson = index >= 0 ? static_cast<TPersonInfo *>(CBDQAuswahl->Object(index)) : nullptr;
    const bool enabled = CBDQAuswahl->isEnabled();
    TBDQFirst->setEnabled(enabled && index > 0);
    TBDQPrev->setEnabled(enabled && index > 0);
    TBDQNext->setEnabled(enabled && index >= 0 && index < CBDQAuswahl->count() - 1);
    TBDQLast->setEnabled(enabled && index >= 0 && index < CBDQAuswahl->count() - 1);
}

void TDatenquelleBar::SelectCurrent()
{
    // The list may stem from a data source shown before: it is made anew, and the main window's
    // current person stays whatever the list holds.
    TPersonInfo *current = AktPerson;
    Fill();
    AktPerson = current;
}

void TDatenquelleBar::SelectPerson()
{
    // A list without the current person selects nothing rather than another person.
    CBDQAuswahl->SetData(AktPerson);
}

void TDatenquelleBar::Step(int Index)
{
    if (Index < 0 || Index >= CBDQAuswahl->count())
        return;
    CBDQAuswahl->setCurrentIndex(Index);
    RecordChanged();
}

void TDatenquelleBar::RecordChanged()
{
    UpdateButtons();
    if (OnRecordChanged)
        OnRecordChanged();
}

void TDatenquelleBar::EditModeClick()
{
    DatenquellenVorschau = TBDQEditMode->isChecked();
    if (OnRecordChanged)
        OnRecordChanged();
}

void TDatenquelleBar::EditClick()
{
    if (!AktFirma)
        return;
    if (!TDlgDatenFirma::Execute(AktFirma.get(), AktPerson, window()))
        return;
    Fill();
    if (OnRecordChanged)
        OnRecordChanged();
}
