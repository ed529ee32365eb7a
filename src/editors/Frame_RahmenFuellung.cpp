/*
 * Builds an outline frame, a fill frame and a rotation check box and binds them to one
 * TFeldFlaeche. SetFeld loads the controls while FUpdating is set, so callbacks fired by the
 * loading return early. A user's change to the outline switch or the rotation is written to the
 * field first and then reported through its own callback. Fill changes are only passed on here,
 * since the fill frame itself holds the field's InnerFill.
 */
#include "Frame_RahmenFuellung.h"

#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldFlaeche.h"
#include "Frame_Fuellung3.h"
#include "Frame_Rahmen3.h"
#include "MyButtonControls.h"

TFraRahmenFuellung::TFraRahmenFuellung(QWidget *Parent) : QWidget(Parent)
{
    resize(400, 310);
    SetHelpContext(this, 88);
    FraRahmen = new TFraRahmen3(this);
    FraRahmen->move(0, 0);
    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setGeometry(0, 180, 400, 107);
    CBMitDrehen = new TMyCheckBox(this);
    CBMitDrehen->setText(QStringLiteral("Rahmen und Füllung mit dem Objekt drehen"));
    CBMitDrehen->setGeometry(4, 290, 392, 20);

    FraRahmen->OnChange = [this](QObject *) { FraRahmenChange(); };
    FraFuellung->OnChange = [this](QObject *) { FraFuellungChange(); };
    CBMitDrehen->OnClick = [this] { CBMitDrehenClick(); };
}

TFraRahmenFuellung::~TFraRahmenFuellung()
{
    // QWidget deletes the child widgets only after this body has run and the members are gone, so
    // callbacks that captured this are cleared first.
    DetachChildEvents(this);
    FraRahmen->OnChange = nullptr;
    FraFuellung->OnChange = nullptr;
    CBMitDrehen->OnClick = nullptr;
}

void TFraRahmenFuellung::resizeEvent(QResizeEvent *)
{
    // The fill preview takes what the frame grows by.
    FraFuellung->setGeometry(0, 180, width(), std::max(1, height() - 203));
    CBMitDrehen->setGeometry(4, height() - 20, width() - 8, 20);
}

void TFraRahmenFuellung::SetFeld(TFeldFlaeche *Feld)
{
    const TFlagScope updating(FUpdating);
    FFeld = Feld;
    if (!Feld) {
        FraRahmen->SetLineInfo(false, nullptr);
        FraFuellung->SetFillInfo(nullptr, true, nullptr);
        CBMitDrehen->setVisible(false);
        return;
    }
    FraRahmen->SetLineInfo(Feld->DoOuterFill(), Feld->OuterFill());
    FraFuellung->SetFillInfo(Feld->InnerFill(), true, nullptr);
    CBMitDrehen->setVisible(Feld->CanRotate());
    CBMitDrehen->SetChecked(Feld->RotateFilling());
}

bool TFraRahmenFuellung::DoFill() const
{
    return FraRahmen->DoFill();
}

void TFraRahmenFuellung::FraRahmenChange()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetDoOuterFill(FraRahmen->DoFill());
    if (OnChangeRahmen)
        OnChangeRahmen(this);
}

void TFraRahmenFuellung::FraFuellungChange()
{
    if (FUpdating)
        return;
    if (OnChangeFuellung)
        OnChangeFuellung(this);
}

void TFraRahmenFuellung::CBMitDrehenClick()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetRotateFilling(CBMitDrehen->Checked());
    if (OnChangeDrehen)
        OnChangeDrehen(this);
}
