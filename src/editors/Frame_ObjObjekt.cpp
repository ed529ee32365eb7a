#include "Frame_ObjObjekt.h"

#include "EditorGuards.h"
#include "FeldObjekt.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "OleClassName.h"
#include "ZovPanel.h"

namespace {

// A button with that picture of the 22-pixel stock set beside its caption.
TImgButton *ObjektButton(const QString &Caption, int32_t ImageIndex, QWidget *Parent, int Y)
{
    auto *button = new TImgButton(Parent);
    button->SetKind(bkCustom);
    button->SetCaption(Caption);
    button->SetDefaultSize(dsImages22);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(ImageIndex);
    button->SetDisabledIndex(ImageIndex);
    button->setGeometry(0, Y, 330, 30);
    return button;
}

} // namespace

TFraObjObjekt::TFraObjObjekt(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjObjekt"));
    resize(400, 232);

    BtnBearbeiten = ObjektButton(QStringLiteral("Objekt bearbeiten ..."), 15, this, 0);
    BtnNeu = ObjektButton(QStringLiteral("Neues Objekt erzeugen und einfügen ..."), 14, this, 36);
    BtnEinfuegen = ObjektButton(QStringLiteral("Objekt aus Zwischenablage einfügen"), 41, this, 72);
    BtnEntfernen = ObjektButton(QStringLiteral("Objekt entfernen"), 13, this, 108);
    // No object server, insert-object dialog or clipboard object exists here.
    BtnBearbeiten->setEnabled(false);
    BtnNeu->setEnabled(false);
    BtnEinfuegen->setEnabled(false);
    BtnEntfernen->setEnabled(false);
    BtnEntfernen->OnClick = [this] { BtnEntfernenClick(); };

    GBAnzeige = new TZovGroupBox(QStringLiteral("Anzeige des Objektes:"), this);
    GBAnzeige->setGeometry(0, 148, 400, 80);
    RBSeitenverhaeltnis = new TMyRadioButton(GBAnzeige);
    RBSeitenverhaeltnis->setText(QStringLiteral("Seitenverhältnis beibehalten"));
    RBSeitenverhaeltnis->setGeometry(10, 22, 380, 22);
    RBAusfuellend = new TMyRadioButton(GBAnzeige);
    RBAusfuellend->setText(QStringLiteral("Komplett ausfüllend (sofern möglich)"));
    RBAusfuellend->setGeometry(10, 50, 380, 22);
    RBSeitenverhaeltnis->OnClick = [this] { AnzeigeClick(); };
    RBAusfuellend->OnClick = [this] { AnzeigeClick(); };
}

TFraObjObjekt::~TFraObjObjekt()
{
    DetachChildEvents(this);
    for (TImgButton *button : {BtnBearbeiten, BtnNeu, BtnEinfuegen, BtnEntfernen})
        button->OnClick = nullptr;
}

void TFraObjObjekt::SetInfos(TFeldObjekt *Feld)
{
    TFlagScope updating(FUpdating);
    FFeld = Feld;
    if (FFeld) {
        if (FFeld->Stretch())
            RBAusfuellend->SetChecked(true);
        else
            RBSeitenverhaeltnis->SetChecked(true);
    }
    UpdateCaption();
    UpdateButtons();
}

void TFraObjObjekt::UpdateCaption()
{
    if (!OnChangeCaption)
        return;
    QString caption = QStringLiteral("Informationen zum Objekt (OLE): ");
    if (FFeld && FFeld->HasObject())
        caption += OleObjectClassName(FFeld->Object());
    OnChangeCaption(this, caption);
}

void TFraObjObjekt::UpdateButtons()
{
    BtnEntfernen->setEnabled(FFeld && FFeld->HasObject());
}

void TFraObjObjekt::DoObjektChanged()
{
    update();
    if (OnObjektChanged)
        OnObjektChanged(this);
}

void TFraObjObjekt::BtnEntfernenClick()
{
    if (!FFeld || !FFeld->HasObject())
        return;
    FFeld->RemoveObject();
    UpdateCaption();
    UpdateButtons();
    DoObjektChanged();
}

void TFraObjObjekt::AnzeigeClick()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetStretch(RBAusfuellend->isChecked());
    DoObjektChanged();
}
