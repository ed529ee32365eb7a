/*
 * Edits the inner fill of a frame field and the picture shown inside the frame. SetInfos binds the
 * field and fills the controls while FUpdating makes the click and change handlers return early;
 * after that each handler writes its value into the field and reports through OnChanged. Two rules
 * depend on the frame kind: SetCBFuellInnen forces the inner fill for a picture frame, and
 * PnBildChange decides which picture controls can be used. Both have to run again when the kind
 * changes.
 */
#include "Frame_InnerFuellung.h"

#include "BilderBasis.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldRahmen.h"
#include "Frame_Fuellung3.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The position of an item is its meaning: the handlers cast the list index to the alignment enum,
// so Items must follow the enum's order.
TMyComboBox *InnerFuellungChoice(QWidget *Parent, int Y, std::initializer_list<const char16_t *> Items)
{
    auto *box = new TMyComboBox(Parent);
    box->setEditable(false);
    box->setGeometry(150, Y, 190, 24);
    for (const char16_t *item : Items)
        box->addItem(QString::fromUtf16(item));
    return box;
}

} // namespace

TFraInnereFuellung::TFraInnereFuellung(QWidget *Parent) : QWidget(Parent)
{
    resize(400, 271);
    SetHelpContext(this, 96);
    CBFuellInnen = new TMultilineCheckBox(this);
    CBFuellInnen->setText(QStringLiteral("Nur den inneren Bereich des Rahmens füllen"));
    CBFuellInnen->setGeometry(4, 0, 392, 22);

    FraFuellung = new TFraFuellung3(this);
    FraFuellung->setGeometry(0, 24, 400, 120);

    CBBildZeigen = new TMultilineCheckBox(this);
    CBBildZeigen->setText(QStringLiteral("Zusätzlich ein Bild im Rahmen anzeigen:"));
    CBBildZeigen->setGeometry(4, 148, 392, 22);

    PnBild = new TZovPanel(this);
    PnBild->SetBevelOuter(bvNone);
    PnBild->setGeometry(0, 172, 400, 99);
    BtnBild = new QPushButton(QStringLiteral("Bild-Infos"), PnBild);
    BtnBild->setGeometry(20, 2, 105, 26);
    CBRahmenAnBild = new TMultilineCheckBox(PnBild);
    CBRahmenAnBild->setText(QStringLiteral("Rahmen an Bildgröße anpassen\nund Bild dabei ..."));
    CBRahmenAnBild->setGeometry(140, 0, 256, 34);
    PnBildAusr = new TZovPanel(PnBild);
    PnBildAusr->SetBevelOuter(bvNone);
    PnBildAusr->setGeometry(0, 38, 400, 60);
    (new QLabel(QStringLiteral("... im Feld horizontal"), PnBildAusr))->setGeometry(20, 4, 128, 20);
    CBBildHAusr = InnerFuellungChoice(PnBildAusr, 2,
                                      {u"nach links verschieben", u"zentrieren", u"nach rechts verschieben"});
    (new QLabel(QStringLiteral("... im Feld vertikal"), PnBildAusr))->setGeometry(20, 34, 128, 20);
    CBBildVAusr = InnerFuellungChoice(PnBildAusr, 32,
                                      {u"nach oben verschieben", u"zentrieren", u"nach unten verschieben"});
    // No field is bound yet; SetInfos enables the panel if the field shows a picture.
    PnBild->SetEnabled(false);

    // The handlers are attached once all controls exist, because PnBildChange touches several of
    // them.
    CBFuellInnen->OnClick = [this] { CBFuellInnenClick(); };
    FraFuellung->OnChange = [this](QObject *) { DoChanged(); };
    CBBildZeigen->OnClick = [this] { CBBildZeigenClick(); };
    connect(BtnBild, &QPushButton::clicked, this, [this] { BtnBildClick(); });
    CBRahmenAnBild->OnClick = [this] { CBRahmenAnBildClick(); };
    CBBildHAusr->OnChange = [this] { CBBildHAusrChange(); };
    CBBildVAusr->OnChange = [this] { CBBildVAusrChange(); };
    PnBild->OnChange = [this] { PnBildChange(); };
}

// The child widgets are destroyed by the QWidget base after this object's own part is gone. Their
// handlers capture this, so they are detached beforehand.
TFraInnereFuellung::~TFraInnereFuellung()
{
    DetachChildEvents(this);
    PnBild->OnChange = nullptr;
    FraFuellung->OnChange = nullptr;
}

void TFraInnereFuellung::SetInfos(TFeldRahmen *Feld)
{
    const TFlagScope updating(FUpdating);
    FFeld = Feld;
    // Without a field only the fill editor is cleared. The other controls keep their state, and
    // their handlers do nothing while FFeld is null.
    if (!Feld) {
        FraFuellung->SetFillInfo(nullptr, true, nullptr);
        return;
    }
    FraFuellung->SetFillInfo(Feld->InnerFill(), true, nullptr);
    CBBildZeigen->SetChecked(Feld->ZeigeBild());
    PnBild->SetEnabled(Feld->ZeigeBild());
    CBRahmenAnBild->SetChecked(Feld->RahmenAnBild());
    // The stored enum value serves directly as the list index.
    CBBildHAusr->setCurrentIndex(Feld->HBildAusr());
    CBBildVAusr->setCurrentIndex(Feld->VBildAusr());
    SetCBFuellInnen();
    PnBildChange();
}

// For a picture frame the box is checked and locked; for other kinds it shows the stored value and
// can be changed.
void TFraInnereFuellung::SetCBFuellInnen()
{
    if (!FFeld)
        return;
    if (FFeld->RahmenType() != rtBild) {
        CBFuellInnen->SetChecked(FFeld->FuellungInnen());
        CBFuellInnen->setEnabled(true);
        return;
    }
    // A picture frame fills only inside its moulding. The box set here raises no click of its
    // own, so the value is stored and reported here after a kind change.
    CBFuellInnen->SetChecked(true);
    CBFuellInnen->setEnabled(false);
    // During SetInfos the field is left as it is, even if the box shows another value. A field
    // that already has the value is not reported again.
    if (FUpdating || FFeld->FuellungInnen())
        return;
    FFeld->SetFuellungInnen(true);
    DoChanged();
}

// "Rahmen an Bildgröße anpassen" needs an enabled picture panel and a kind other than rtSymbol;
// the alignment lists also need that box checked. With no field bound, the kind does not restrict
// anything.
void TFraInnereFuellung::PnBildChange()
{
    const bool anBild = PnBild->Enabled() && (!FFeld || FFeld->RahmenType() != rtSymbol);
    CBRahmenAnBild->setEnabled(anBild);
    PnBildAusr->SetEnabled(anBild && CBRahmenAnBild->Checked());
}

void TFraInnereFuellung::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}

void TFraInnereFuellung::CBFuellInnenClick()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetFuellungInnen(CBFuellInnen->Checked());
    DoChanged();
}

void TFraInnereFuellung::CBBildZeigenClick()
{
    if (FUpdating || !FFeld)
        return;
    const bool zeigen = CBBildZeigen->Checked();
    FFeld->SetZeigeBild(zeigen);
    PnBild->SetEnabled(zeigen);
    PnBildChange();
    // Switching the picture on while there is none opens the picture dialog at once. BtnBildClick
    // reports the change itself, so DoChanged is called only in the other case.
    if (zeigen && (!FFeld->Bild() || FFeld->Bild()->Empty()))
        BtnBildClick();
    else
        DoChanged();
}

void TFraInnereFuellung::BtnBildClick()
{
    if (!FFeld)
        return;
    if (TBild *bild = FFeld->Bild())
        ExecutePictureDialog(*bild, false, false);
    // Reported whether or not a picture object exists, and without regard to how the dialog ended.
    // CBBildZeigenClick relies on this for its own report.
    DoChanged();
}

void TFraInnereFuellung::CBRahmenAnBildClick()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetRahmenAnBild(CBRahmenAnBild->Checked());
    // The alignment lists are usable only while this box is checked.
    PnBildChange();
    DoChanged();
}

void TFraInnereFuellung::CBBildHAusrChange()
{
    const int index = CBBildHAusr->currentIndex();
    // A combo box without a selection has index -1; the range test keeps such a value from being
    // cast to the enum.
    if (FUpdating || !FFeld || index < halLeft || index > halRight)
        return;
    FFeld->SetHBildAusr(static_cast<THAlignment>(index));
    DoChanged();
}

void TFraInnereFuellung::CBBildVAusrChange()
{
    const int index = CBBildVAusr->currentIndex();
    // Same range test as for the horizontal list, here from valTop to valBottom.
    if (FUpdating || !FFeld || index < valTop || index > valBottom)
        return;
    FFeld->SetVBildAusr(static_cast<TVAlignment>(index));
    DoChanged();
}
