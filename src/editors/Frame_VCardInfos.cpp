#include "Frame_VCardInfos.h"

#include "CZN_VCardInfos.h"
#include "CategoryPanelGroup.h"
#include "ControlHelpers.h"
#include "DatenquelleBar.h"
#include "DelayedReport.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "MyButtonControls.h"
#include "PromptEditing.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int RowPitch = 24;
constexpr int EditLeft = 112;
constexpr int AddressLeft = 4;

} // namespace

TFraVCardInfos::TFraVCardInfos(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraVCardInfos"));
    resize(400, 330);
    SetHelpContext(this, 122);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    TBDatenquelle = new TDatenquelleBar(false, this);
    TBDatenquelle->OnRecordChanged = [this] { RecordChanged(); };
    column->addWidget(TBDatenquelle);
    CPGroup = new TCategoryPanelGroup(this);
    CPGroup->setObjectName(QStringLiteral("CPGroup"));
    column->addWidget(CPGroup, 1);
    CreatePanels();
    FTimer1 = new TDelayedReport(
        this, [this] { Changed(); }, 500);
}

TFraVCardInfos::~TFraVCardInfos()
{
    DetachChildEvents(this);
    TBDatenquelle->OnRecordChanged = nullptr;
    PnFirmaAdresse->OnChecked = nullptr;
    PnPrivatAdresse->OnChecked = nullptr;
}

void TFraVCardInfos::CreatePanels()
{
    // Every row is made before any handler is connected, so that the handlers' row references
    // stay put.
    FRows.reserve(26);
    CPName = CPGroup->AddPanel(QStringLiteral("Name:"), 104, false);
    AddRows(CPName->Content(), 4, {{bztPTitel, u"Titel:"}}, rkCheck);
    AddRows(CPName->Content(), 4 + RowPitch, {{bztPVorname, u"Vorname:"}, {bztPNachname, u"Nachname:"}}, rkPlain);

    CPFirma = CPGroup->AddPanel(QStringLiteral("Firmen-Informationen:"), 261, true);
    int top = AddRows(CPFirma->Content(), 4,
                      {{bztFName, u"Name:"}, {bztFZusatz, u"Zusatz:"}, {bztFWebSite, u"Website:"}}, rkCheck);
    PnFirmaAdresse = new TZovCheckPanel(CPFirma->Content());
    PnFirmaAdresse->setObjectName(QStringLiteral("PnFirmaAdresse"));
    PnFirmaAdresse->SetCaption(QStringLiteral("Adresse:"));
    PnFirmaAdresse->setGeometry(AddressLeft, top + 2, 380, 22 + 5 * RowPitch);
    int inner = AddRows(PnFirmaAdresse, 20, {{bztFStrasse, u"Straße:"}, {bztFPostfach, u"Postfach:"}},
                        rkCheck, AddressLeft);
    AddRows(PnFirmaAdresse, inner, {{bztFLand, u"Land:"}, {bztFPLZ, u"PLZ:"}, {bztFOrt, u"Ort:"}}, rkPlain,
            AddressLeft);

    CPGeschaeft = CPGroup->AddPanel(QStringLiteral("Geschäftliche Informationen:"), 241, true);
    AddRows(CPGeschaeft->Content(), 4,
            {{bztPPosition, u"Position:"},
             {bztPBereich, u"Bereich:"},
             {bztPAbteilung, u"Abteilung:"},
             {bztPTel, u"Telefon:"},
             {bztPHandy, u"Mobil:"},
             {bztPFax, u"Fax:"},
             {bztPMail, u"E-Mail:"}},
            rkCheck);

    CPPrivat = CPGroup->AddPanel(QStringLiteral("Private Informationen:"), 262, true);
    PnPrivatAdresse = new TZovCheckPanel(CPPrivat->Content());
    PnPrivatAdresse->setObjectName(QStringLiteral("PnPrivatAdresse"));
    PnPrivatAdresse->SetCaption(QStringLiteral("Adresse:"));
    PnPrivatAdresse->setGeometry(AddressLeft, 4, 380, 22 + 4 * RowPitch);
    AddRows(PnPrivatAdresse, 20,
            {{bztPPrivStrasse, u"Straße:"}, {bztPPrivLand, u"Land:"}, {bztPPrivPLZ, u"PLZ:"}, {bztPPrivOrt, u"Ort:"}},
            rkPlain, AddressLeft);
    AddRows(CPPrivat->Content(), 8 + 22 + 4 * RowPitch,
            {{bztPPrivTel, u"Telefon:"}, {bztPPrivHandy, u"Mobil:"}, {bztPPrivFax, u"Fax:"}, {bztPPrivMail, u"E-Mail:"}},
            rkCheck);

    for (const TRow &row : FRows) {
        connect(row.Edit, &QLineEdit::textChanged, this, [this, &row] { EditChange(row); });
        if (row.Check)
            row.Check->OnClick = [this, &row] { CheckClick(row); };
    }
    PnFirmaAdresse->OnChecked = [this] { FirmaAdresseClick(); };
    PnPrivatAdresse->OnChecked = [this] { PrivatAdresseClick(); };
}

int TFraVCardInfos::AddRows(QWidget *Parent, int Top,
                            std::initializer_list<std::pair<TVKDatenTyp, const char16_t *>> Items, TRowKind Kind,
                            int Inset)
{
    const int editLeft = EditLeft - Inset;
    for (const auto &[typ, caption] : Items) {
        TRow row{typ, nullptr, new TPromptEdit(Parent)};
        if (Kind == rkCheck) {
            row.Check = new TMyCheckBox(Parent);
            row.Check->setObjectName(QStringLiteral("CB%1").arg(int(typ)));
            row.Check->setText(QString::fromUtf16(caption));
            row.Check->setGeometry(8, Top, editLeft - 12, 22);
        } else {
            auto *label = new QLabel(QString::fromUtf16(caption), Parent);
            label->setGeometry(26, Top, editLeft - 30, 22);
        }
        row.Edit->setObjectName(QStringLiteral("Edt%1").arg(int(typ)));
        row.Edit->SetPromptFocused(true);
        row.Edit->setGeometry(editLeft, Top, 260, 22);
        FRows.push_back(row);
        Top += RowPitch;
    }
    return Top;
}

const TFraVCardInfos::TRow *TFraVCardInfos::Row(TVKDatenTyp Typ) const
{
    for (const TRow &row : FRows)
        if (row.Typ == Typ)
            return &row;
    return nullptr;
}

TPromptEdit *TFraVCardInfos::Edit(TVKDatenTyp Typ) const
{
    const TRow *row = Row(Typ);
    return row ? row->Edit : nullptr;
}

TMyCheckBox *TFraVCardInfos::Check(TVKDatenTyp Typ) const
{
    const TRow *row = Row(Typ);
    return row ? row->Check : nullptr;
}

TVCardInfo *TFraVCardInfos::Info(TVKDatenTyp Typ) const
{
    return FVCardInfos ? FVCardInfos->FindInfo(Typ) : nullptr;
}

void TFraVCardInfos::SetInfos(TVCardInfos *VCardInfos)
{
    FVCardInfos = VCardInfos;
    if (!FVCardInfos)
        return;
    TFlagScope updating(FUpdating);
    PnFirmaAdresse->SetChecked(Info(bztFOrt) && Info(bztFOrt)->Verwenden());
    PnPrivatAdresse->SetChecked(Info(bztPPrivOrt) && Info(bztPPrivOrt)->Verwenden());
    for (const TRow &row : FRows)
        ShowRow(row);
    if (PnFirmaAdresse->Checked())
        KeepStreetOrPostfach();
    TBDatenquelle->Fill();
}

void TFraVCardInfos::ShowRow(const TRow &Row)
{
    const TVCardInfo *info = Info(Row.Typ);
    if (!info)
        return;
    if (Row.Check)
        Row.Check->SetChecked(info->Verwenden());
    Row.Edit->SetPrompt(info->GetInfo());
    Row.Edit->setText(info->AltText());
    EnableRow(Row);
}

void TFraVCardInfos::EnableRow(const TRow &Row)
{
    const TVCardInfo *info = Info(Row.Typ);
    if (!info)
        return;
    // An unchecked address panel keeps all its rows off.
    const bool panelOn = Row.Edit->parentWidget() != PnFirmaAdresse || PnFirmaAdresse->Checked();
    switch (Row.Typ) {
    case bztPVorname:
    case bztPNachname:
        Row.Edit->setEnabled(true);
        break;
    case bztPPrivStrasse:
    case bztPPrivLand:
    case bztPPrivPLZ:
    case bztPPrivOrt:
        // The address panel switches these.
        break;
    default:
        Row.Edit->setEnabled(panelOn && info->Verwenden());
        break;
    }
}

void TFraVCardInfos::UpdateSeriendruck()
{
    TBDatenquelle->SelectCurrent();
    UpdatePrompts();
}

void TFraVCardInfos::UpdatePrompts()
{
    for (const TRow &row : FRows)
        if (const TVCardInfo *info = Info(row.Typ))
            row.Edit->SetPrompt(info->GetInfo());
}

void TFraVCardInfos::KeepStreetOrPostfach()
{
    const std::array<QCheckBox *, 2> boxes{Check(bztFStrasse), Check(bztFPostfach)};
    KeepOneChecked(boxes);
}

void TFraVCardInfos::Changed()
{
    if (!FUpdating && OnInfosChanged)
        OnInfosChanged(this);
}

void TFraVCardInfos::RestartTimer()
{
    FTimer1->Cancel();
    FTimer1->Restart();
}

void TFraVCardInfos::EditChange(const TRow &Row)
{
    TVCardInfo *info = Info(Row.Typ);
    if (FUpdating || !info)
        return;
    info->SetAltText(Row.Edit->text().trimmed());
    RestartTimer();
}

void TFraVCardInfos::CheckClick(const TRow &Row)
{
    TVCardInfo *info = Info(Row.Typ);
    if (FUpdating || !info)
        return;
    const bool checked = Row.Check->Checked();
    Row.Edit->setEnabled(checked);
    info->SetVerwenden(checked);
    if (Row.Typ == bztFStrasse || Row.Typ == bztFPostfach)
        KeepStreetOrPostfach();
    Changed();
}

void TFraVCardInfos::FirmaAdresseClick()
{
    TVCardInfo *info = Info(bztFOrt);
    if (FUpdating || !info)
        return;
    info->SetVerwenden(PnFirmaAdresse->Checked());
    if (PnFirmaAdresse->Checked()) {
        // The panel switched all its rows on: the unused ones go off again.
        for (const TRow &row : FRows)
            if (row.Edit->parentWidget() == PnFirmaAdresse)
                EnableRow(row);
        KeepStreetOrPostfach();
    }
    RestartTimer();
}

void TFraVCardInfos::PrivatAdresseClick()
{
    TVCardInfo *info = Info(bztPPrivOrt);
    if (FUpdating || !info)
        return;
    info->SetVerwenden(PnPrivatAdresse->Checked());
    RestartTimer();
}

void TFraVCardInfos::RecordChanged()
{
    UpdatePrompts();
    Changed();
    if (!FUpdating && OnSerChanged)
        OnSerChanged(this);
}
