/*
 * Builds the dialog for form fields, which combines text, font and effect pages with form, border,
 * shadow and position pages. The constructor creates the frames, puts them on pages and then wires
 * them, mostly with helpers inherited from the text field dialog. Execute passes the field to the
 * shared instance's Open, and FillFrames loads it into the frames. Help needs special care on the
 * effects page, because its topic depends on an inner page that can change while the outer page
 * stays.
 */
#include "FeldFormDlg.h"

#include "ExtDlgControls.h"
#include "FeldForm.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjForm.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"

namespace {

constexpr int32_t FormHelpContext = 18;

} // namespace

// State() is inherited, as is Instance() below, so this class keeps no statics of its own for
// them.
TDlgFeldForm::TDlgFeldForm(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldForm>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldForm"));
    setWindowTitle(QStringLiteral("Eigenschaften der Form"));
    SetHelpContext(this, FormHelpContext);

    FraText = new TFraText(this);
    FraObjForm = new TFraObjForm(this);
    FraTextInfos = new TFraTextInfos(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchrift = new TFraSchrift(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // Two frames share the first page, stacked by StackFrames; FraText and FraObjForm are still
    // filled and wired separately.
    AddPage(QStringLiteral("Eigenschaften der Form"), MenueImg::Form, 114, StackFrames(FraText, FraObjForm));
    AddPage(QStringLiteral("Textformatierung"), MenueImg::TextFormatierung, 62, FraTextInfos);
    // The page is remembered by pointer rather than index, so the help checks below still hold if
    // pages are reordered.
    FEffektePage = AddPage(QStringLiteral("Schrifteffekte"), MenueImg::SchriftEffekte, 98, FraSchriftEffekte);
    AddPage(QStringLiteral("Schrift"), MenueImg::Schrift, 8, FraSchrift);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Formschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe der Form"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjForm->OnFormChanged = [this](QObject *) { Report(); };
    FraObjForm->OnHelpContext = FirstPageHelp();
    FraText->OnChange = [this](QObject *) { Report(); };
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, FraSchrift, false);
    WireSchrift(FraSchrift);
    // The text is fetched when the frame asks for it, so it belongs to the field open at that
    // moment. With no form field open, the cast yields null and the text is empty.
    WireEffekte(FraSchriftEffekte, [this] {
        const auto *feld = dynamic_cast<const TFeldForm *>(FOrgFeld);
        return feld ? feld->Text() : QString();
    });
    WireTextInfos(FraTextInfos, [this] { AlignTextMemo(FraText); });
    // HintText is passed by reference and comes in with the frame's own hint; left untouched, that
    // hint stands.
    FraTextInfos->OnGetDisabledText = [this](QWidget *, QWidget *, QString &HintText) {
        GetDisabledText(HintText);
    };
    WireRahmenSchatten(FraRahmenFuellung, FraSchatten);

    // Comes last, when each page has its frame and the needed size can be measured.
    FitToPages();
}

bool TDlgFeldForm::Execute(TFeldForm *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldForm::FillPageMenu(QMenu *M)
{
    // The base class is named explicitly because this static function hides its method of the same
    // name.
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldForm::FillFrames()
{
    // The cast covers both cases in one test: no field at all and a field of another type give
    // null, and the frames stay as they are.
    auto *feld = dynamic_cast<TFeldForm *>(FOrgFeld);
    if (!feld)
        return;
    // The form frame also receives the direction and position frames, so both must exist before
    // the first filling.
    FraObjForm->SetInfos(feld, FraTextInfos, FraLageGroesse);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraSchriftEffekte->SetInfos(feld->SchriftInfo());
    FillTextFrames(feld, FraText, FraSchrift, FraTextInfos,
                   QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb der Form erscheinen soll."),
                   QStringLiteral("Feldschrift auswählen:"), {trKreisfoermig, trGeschwungen, trFormFuellung});
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}

void TDlgFeldForm::GetDisabledText(QString &HintText) const
{
    const auto *feld = dynamic_cast<const TFeldForm *>(FOrgFeld);
    // Only ftDiagStreifen replaces the hint. For any other form, or without a field, the caller's
    // string is returned unchanged.
    if (feld && feld->FormType() == ftDiagStreifen)
        HintText = QStringLiteral("Option ist bei der Form\r\"Digonaler Streifen\" nicht verfügbar!");
}

int32_t TDlgFeldForm::ButtonHelpContext() const
{
    // The effects' inner page may have changed since the page was chosen.
    if (PageControl1->currentWidget() == FEffektePage)
        return FraSchriftEffekte->HelpContext();
    // On the other pages, the context set at the last page change still holds.
    return HelpContextOf(this);
}

void TDlgFeldForm::PageControl1Change()
{
    // Takes the topic of the inner page showing at this moment instead of the fixed number given
    // to AddPage. Later inner changes do not pass through here, which is why ButtonHelpContext
    // asks the frame again. Other pages keep the inherited handling.
    if (PageControl1->currentWidget() == FEffektePage)
        SetHelpContext(this, FraSchriftEffekte->HelpContext());
    else
        TTextFieldDialog::PageControl1Change();
}
