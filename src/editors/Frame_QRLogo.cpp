/*
 * Builds the controls for a QR code's logo and writes each edit straight into the bound
 * TFeldQRCode. SetInfos loads the controls while FUpdating is set, so handlers fired by the
 * loading return early. A user's edit runs from the control's handler through a setter of the
 * field to Changed(), which informs the host. Without a bound field the handlers do nothing.
 */
#include "Frame_QRLogo.h"

#include "Basics.h"
#include "BilderBasis.h"
#include "CZN_FeldQRCode.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldBildDlg.h"
#include "FrameLabel.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPushButton>

namespace {

TIntInput *LogoPercent(QWidget *Frame, QWidget *Parent, const char *Name, int Y, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setObjectName(QString::fromLatin1(Name));
    input->setGeometry(100, Y, 60, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetShowButtons(false);
    input->SetShowScrollbar(false);
    ReportRangeErrors(input, Frame);
    return input;
}

} // namespace

TFraQRLogo::TFraQRLogo(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraQRLogo"));
    resize(400, 160);
    SetHelpContext(this, 90);
    PnLogo = new TZovCheckPanel(this);
    PnLogo->setObjectName(QStringLiteral("PnLogo"));
    PnLogo->SetCaption(QStringLiteral("Logo auf QR-Code anzeigen:"));
    PnLogo->setGeometry(0, 0, 400, 156);
    PnLogo->SetChecked(true);

    FrameLabel(QStringLiteral("Logogröße:"), PnLogo, 10, 26, 88, 22);
    IILogoSize = LogoPercent(this, PnLogo, "IILogoSize", 24, 10, 25);
    FrameLabel(QStringLiteral("in % der QR-Code-Fläche"), PnLogo, 166, 26, 220, 22);
    FrameLabel(QStringLiteral("Randbreite:"), PnLogo, 10, 56, 88, 22);
    IILogoBorder = LogoPercent(this, PnLogo, "IILogoBorder", 54, 0, 100);
    FrameLabel(QStringLiteral("in % der Größe eines Symbolelements "), PnLogo, 166, 56, 230, 22);
    CBLogoContur = new TMyCheckBox(PnLogo);
    CBLogoContur->setObjectName(QStringLiteral("CBLogoContur"));
    CBLogoContur->setText(QStringLiteral("Rand entpricht der Kontur des Logos"));
    CBLogoContur->setGeometry(10, 86, 300, 22);
    BtnLogo = new QPushButton(QStringLiteral("Logo bearbeiten ..."), PnLogo);
    BtnLogo->setIcon(ZentralIcon(TImageListKind::ILButtons, 84));
    BtnLogo->setObjectName(QStringLiteral("BtnLogo"));
    BtnLogo->setGeometry(10, 116, 180, 30);

    IILogoSize->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        // The input holds whole per cent, the field a fraction: 25 becomes 0.25.
        FFeld->SetLogoSize(static_cast<float>(IILogoSize->Value()) / 100.0f);
        Changed();
    };
    IILogoBorder->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetLogoBorder(static_cast<float>(IILogoBorder->Value()) / 100.0f);
        Changed();
    };
    CBLogoContur->OnClick = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetLogoContur(CBLogoContur->Checked());
        Changed();
    };
    connect(BtnLogo, &QPushButton::clicked, this, [this] { BtnLogoClick(); });
    PnLogo->OnChecked = [this] { PnLogoChecked(); };
}

TFraQRLogo::~TFraQRLogo()
{
    // QWidget's destructor deletes the child controls only after this class's own members are
    // gone, so handlers that captured this must be detached here.
    DetachChildEvents(this);
    PnLogo->OnChecked = nullptr;
}

// A null Feld only unbinds: the controls keep their last values, and the handlers stop at their
// FFeld test.
void TFraQRLogo::SetInfos(TFeldQRCode *Feld, QWidget *Dialog)
{
    FFeld = Feld;
    FDialog = Dialog;
    if (!FFeld)
        return;
    TFlagScope updating(FUpdating);
    PnLogo->SetChecked(FFeld->LogoDraw());
    // A fraction times 100 can miss the whole number slightly, as 0.15f gives about 15.0000006,
    // hence the rounding for the integer input.
    IILogoSize->SetValue(RoundHalfEven(FFeld->LogoSize() * 100.0));
    IILogoBorder->SetValue(RoundHalfEven(FFeld->LogoBorder() * 100.0));
    CBLogoContur->SetChecked(FFeld->LogoContur());
}

void TFraQRLogo::Changed()
{
    if (!FUpdating && OnInfosChanged)
        OnInfosChanged(this);
}

void TFraQRLogo::BtnLogoClick()
{
    if (!FFeld)
        return;
    // The callback captures the field and not the frame, so it keeps updating the field the dialog
    // was opened for even if SetInfos binds another one.
    TFeldQRCode *feld = FFeld;
    if (TDlgFeldBild::Execute(feld->Logo(), feld->Preview(), FDialog, [feld] { feld->UpdateLogo(); }))
        Changed();
}

void TFraQRLogo::PnLogoChecked()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetLogoDraw(PnLogo->Checked());
    // A logo switched on without a picture asks for one at once.
    if (PnLogo->Checked() && FFeld->Logo()->Empty())
        BtnLogoClick();
    // Reached after a cancelled dialog too, because the draw flag has changed either way. An
    // accepted dialog has already reported once from BtnLogoClick.
    Changed();
}
