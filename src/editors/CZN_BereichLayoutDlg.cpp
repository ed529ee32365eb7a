#include "CZN_BereichLayoutDlg.h"

#include "ColorDlg.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "Frame_Fuellung3.h"
#include "Fuellungen.h"
#include "LayoutBasis.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int32_t HelpCtxBereich = 145;
constexpr int32_t HelpCtxFuellung = 88;

} // namespace

TDlgBereichLayout::TDlgBereichLayout(QWidget *Parent) : QDialog(Parent)
{
    setFixedSize(430, 330);
    SetHelpContext(this, HelpCtxBereich);

    GBRaender = new TZovGroupBox(QStringLiteral(" Ränder: "), this);
    GBRaender->setGeometry(8, 8, 414, 90);
    const auto input = [this](const QString &Caption, int X, int Y) {
        auto *label = new QLabel(Caption, GBRaender);
        label->setGeometry(X, Y, 60, 24);
        auto *field = new TFloatInput(GBRaender);
        field->setGeometry(X + 60, Y, 80, 24);
        field->SetMin(0.0);
        field->SetMax(30.0);
        field->SetIncrement(1.0);
        field->SetPrecision(1);
        field->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { MsgRangeError(MinValue, MaxValue); };
        auto *unit = new QLabel(QStringLiteral("mm"), GBRaender);
        unit->setGeometry(X + 144, Y, 30, 24);
        return field;
    };
    FILinks = input(QStringLiteral("Links:"), 10, 24);
    FIOben = input(QStringLiteral("Oben:"), 220, 24);
    FIRechts = input(QStringLiteral("Rechts:"), 10, 56);
    FIUnten = input(QStringLiteral("Unten:"), 220, 56);

    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setGeometry(8, 106, 414, 150);
    SetHelpContext(FraFuellung, HelpCtxFuellung);
    CBKeineFuellung =
        new QCheckBox(QStringLiteral("Die ausgewählte Füllung nur anzeigen aber nicht ausdrucken."), this);
    CBKeineFuellung->setGeometry(8, 262, 414, 22);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setGeometry(104, 296, 100, 26);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setGeometry(210, 296, 100, 26);
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setGeometry(316, 296, 100, 26);
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        if (CommitActiveInput(this))
            accept();
    });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] {
        CancelActiveInput(this);
        reject();
    });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpCtxBereich); });
}

TDlgBereichLayout::~TDlgBereichLayout() = default;

bool TDlgBereichLayout::Execute(TLayoutBereich &LayoutBereich)
{
    TDlgBereichLayout dialog(QApplication::activeWindow());
    return dialog.Run(LayoutBereich);
}

bool TDlgBereichLayout::Run(TLayoutBereich &LayoutBereich)
{
    setWindowIcon(LayoutBereich.DlgIcon());
    setWindowTitle(QStringLiteral("Eigenschaften: ") + LayoutBereich.Name());
    FILinks->SetValue(LayoutBereich.RandLinks() / 10.0);
    FIRechts->SetValue(LayoutBereich.RandRechts() / 10.0);
    FIOben->SetValue(LayoutBereich.RandOben() / 10.0);
    FIUnten->SetValue(LayoutBereich.RandUnten() / 10.0);
    FraFuellung->CPFuellung->SetCaption(QStringLiteral(" Hintergrund-Füllung: "));
    FraFuellung->SetFillInfo(LayoutBereich.Fuellung() ? LayoutBereich.Fuellung()->Clone().release() : nullptr,
                             true, nullptr);
    CBKeineFuellung->setChecked(LayoutBereich.KeineFuellung());

    if (exec() != QDialog::Accepted) {
        FraFuellung->FreeFillInfo();
        return false;
    }
    LayoutBereich.SetRandLinks(static_cast<float>(FILinks->Value() * 10.0));
    LayoutBereich.SetRandRechts(static_cast<float>(FIRechts->Value() * 10.0));
    LayoutBereich.SetRandOben(static_cast<float>(FIOben->Value() * 10.0));
    LayoutBereich.SetRandUnten(static_cast<float>(FIUnten->Value() * 10.0));
    FraFuellung->GetFillInfo(&LayoutBereich);
    LayoutBereich.SetKeineFuellung(CBKeineFuellung->isChecked());
    LayoutModified = true;
    return true;
}

void TDlgBereichLayout::MsgRangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowDialogRangeError(this, MinValue, MaxValue);
}
