#include "CZN_FeldQRCodeDlg.h"

#include "CZN_FeldQRCode.h"
#include "ExtDlgControls.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjQRCode.h"
#include "Frame_QRLogo.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "Frame_VCardInfos.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"

#include <QMenu>

namespace {

constexpr int VCardPage = 1;

bool EncodesVCard(const TFeldBasis *Feld)
{
    const auto *feld = dynamic_cast<const TFeldQRCode *>(Feld);
    return feld && feld->Inhalt() == qriVCard;
}

} // namespace

TDlgFeldQRCode::TDlgFeldQRCode(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldQRCode>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldQRCode"));
    setWindowTitle(QStringLiteral("Eigenschaften des QR-Codes:"));
    SetHelpContext(this, 200);
    // The card keeps showing the code as it was drawn until the dialog ends.
    FDropShowBitmap = false;
    // The page is chosen before the filling, which leaves a hidden vCard page again.
    FEnableBeforeFill = true;

    FraObjQRCode = new TFraObjQRCode(this);
    FraVCardInfos = new TFraVCardInfos(this);
    FraQRLogo = new TFraQRLogo(this);
    FraText = new TFraText(this);
    FraSchrift = new TFraSchrift(this);
    FraTextInfos = new TFraTextInfos(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Eigenschaften des QR-Codes"), MenueImg::QRCode, 63, FraObjQRCode);
    AddPage(QStringLiteral("vCard-Daten"), MenueImg::VCard, 122, FraVCardInfos);
    AddPage(QStringLiteral("Logo"), MenueImg::BildEinfuegen, 90, FraQRLogo);
    AddPage(QStringLiteral("Text + Schrift"), MenueImg::TextUndSchrift, 115,
            StackFrames(FraText, FraSchrift));
    AddPage(QStringLiteral("Textformatierung"), MenueImg::TextFormatierung, 62, FraTextInfos);
    AddPage(QStringLiteral("Lage + Größe des Feldes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjQRCode->OnChanged = [this](QObject *) { Report(); };
    FraObjQRCode->OnInputChanged = [this](QObject *) { EnableStrip(); };
    FraObjQRCode->OnInhaltChanged = [this](QObject *) { UpdateVCardPage(); };
    FraVCardInfos->OnInfosChanged = [this](QObject *) { Report(); };
    FraQRLogo->OnInfosChanged = [this](QObject *) { Report(); };
    FraText->OnChange = [this](QObject *) { Report(); };
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, FraSchrift, false);
    WireSchrift(FraSchrift);
    WireTextInfos(FraTextInfos, [this] { AlignTextMemo(FraText); });

    FitToPages();
}

bool TDlgFeldQRCode::Execute(TFeldQRCode *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldQRCode::FillPageMenu(QMenu *M, const TFeldQRCode *Feld)
{
    if (!M)
        return;
    const TMyPageControl *pages = Instance()->PageControl1;
    ClearPageMenu(M);
    for (int i = 0; i < pages->count(); ++i)
        if (i != VCardPage || EncodesVCard(Feld))
            M->addAction(pages->tabText(i))->setData(i);
}

void TDlgFeldQRCode::FillFrames()
{
    auto *feld = dynamic_cast<TFeldQRCode *>(FOrgFeld);
    if (!feld)
        return;
    FraObjQRCode->SetInfos(feld);
    FraVCardInfos->SetInfos(feld->VCardInfos());
    // The logo frame hides this dialog while the picture dialog edits the logo.
    FraQRLogo->SetInfos(feld, this);
    FillTextFrames(feld, FraText, FraSchrift, FraTextInfos,
                   QStringLiteral("Geben Sie hier den Text ein,\rder über den QR-Code gelegt werden soll."),
                   QStringLiteral("Objektschrift auswählen:"), {trGeschwungen});
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
    UpdateVCardPage();
}

void TDlgFeldQRCode::UpdateVCardPage()
{
    const bool shown = EncodesVCard(FOrgFeld);
    const bool wasActive = PageControl1->currentIndex() == VCardPage;
    PageControl1->setTabVisible(VCardPage, shown);
    for (QAction *item : PMTabSheets->actions())
        if (item->data().toInt() == VCardPage) {
            item->setVisible(shown);
            item->setText(PageControl1->tabText(VCardPage));
        }
    if (!shown && wasActive) {
        PageControl1->setCurrentIndex(0);
        PageControl1Change();
    }
}
