/*
 * Runs one reusable picture dialog in two modes: for a picture field with all pages through the
 * base class's Open, or for a bare TBildInfo through the modal run in OpenLogo. SetMode comes
 * first in both, fitting tabs and buttons before FillFrames loads the frames. While FOrgBildInfo
 * is set, FillFrames serves the logo and leaves the field pages alone. The logo is edited in
 * place, and FOldBildInfo holds the copy that a discard puts back. Position, remembered page and
 * page list sit in a state that both modes share.
 */
#include "FeldBildDlg.h"

#include "BilderBasis.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FeldBild.h"
#include "FormPlacement.h"
#include "Frame_Bild.h"
#include "Frame_BildAusrichtung.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_Schatten.h"
#include "ImageButtons.h"
#include "LayoutView.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "Optionen.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QMenu>
#include <QPointer>
#include <QTabBar>

namespace {

TFieldDialogState &FeldBildDlgState()
{
    static TFieldDialogState state;
    return state;
}

// The QPointer turns null when the main window deletes the dialog as its child, so Instance()
// builds a new one instead of returning a dangling pointer.
QPointer<TDlgFeldBild> &FeldBildDlgInstance()
{
    static QPointer<TDlgFeldBild> instance;
    return instance;
}

constexpr int32_t FeldBildHelpContext = 101;
constexpr int32_t LogoHelpContext = 2201;

// Shows the hidden parent dialog again however the logo dialog ends.
class TParentDlgShow
{
public:
    // A null parent, or one already destroyed, leaves the destructor nothing to do.
    explicit TParentDlgShow(QWidget *ParentDlg) : FParentDlg(ParentDlg) {}
    ~TParentDlgShow()
    {
        if (FParentDlg)
            FParentDlg->show();
    }
    // A copy would show the parent as soon as the copy died, so copying is ruled out.
    TParentDlgShow(const TParentDlgShow &) = delete;
    TParentDlgShow &operator=(const TParentDlgShow &) = delete;

private:
    QPointer<QWidget> FParentDlg;
};

} // namespace

TDlgFeldBild::TDlgFeldBild(QWidget *Parent)
    : TFieldDialog(FeldBildDlgState(), std::make_unique<TFeldBild>(nullptr, nullptr, 0.0f, 0.0f), Parent),
      FOldBildInfo(std::make_unique<TBildInfo>())
{
    setObjectName(QStringLiteral("DlgFeldBild"));
    setWindowTitle(QStringLiteral("Eigenschaften des Bildes:"));
    SetHelpContext(this, FeldBildHelpContext);

    FraBild = new TFraBild(this);
    FraBildAusrichtung = new TFraBildAusrichtung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // The picture page has to stay first: SetMode and OpenLogo address it as index 0 and hide the
    // pages from index 1 on.
    AddPage(QStringLiteral("Eigenschaften des Bildes"), MenueImg::Bild, FeldBildHelpContext, FraBild);
    AddPage(QStringLiteral("Ausrichtung"), MenueImg::BildAusrichtung, 213, FraBildAusrichtung);
    // The page is wider than the frame: its note stands in its two lines.
    FraBildAusrichtung->FollowHostWidth();
    AddPage(QStringLiteral("Bildschatten"), MenueImg::Schatten, 254, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Objektes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraLageGroesse->PnAbstand->hide();

    // Picture changes go through BildChanged because a logo's owner must hear of them. The other
    // frames only report, since their pages are hidden in logo mode. The option is read anew at
    // each change.
    FraBild->OnChanged = [this](QObject *) { BildChanged(Optionen().DlgAutoUpdate); };
    FraBild->OnTextChanged = [this](QObject *) { EnableStrip(); };
    FraBildAusrichtung->OnChanged = [this](QObject *) { Report(); };
    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);
    FraSchatten->OnChange = [this](QObject *) { Report(); };

    // At least as tall as its tallest page needs.
    FitToPages();
    // Takes the larger value of each dimension, so a fitted size of 580 x 500 becomes 600 x 500.
    // It must follow FitToPages, whose result it reads.
    setFixedSize(size().expandedTo(QSize(600, 460)));
}

TDlgFeldBild::~TDlgFeldBild()
{
    // The frames are child widgets and die after this destructor body, when members such as
    // FOnBildChanged are already gone. Clearing the callbacks keeps a late signal from reaching
    // them.
    FraBild->OnChanged = nullptr;
    FraBild->OnTextChanged = nullptr;
}

TDlgFeldBild *TDlgFeldBild::Instance()
{
    QPointer<TDlgFeldBild> &instance = FeldBildDlgInstance();
    if (!instance)
        instance = new TDlgFeldBild(MainForm());
    return instance;
}

void TDlgFeldBild::Done()
{
    // Deleting null does nothing, so this also works if the dialog was never opened. The state is
    // reset last, which wipes anything the dialog's teardown may have stored in it.
    delete FeldBildDlgInstance().data();
    FeldBildDlgState() = TFieldDialogState();
}

bool TDlgFeldBild::Execute(TFeldBild *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    // FillFrames dereferences the picture info, so a field without one is turned away before any
    // dialog is built.
    if (!Feld || !Feld->BildInfo())
        return false;
    return Instance()->OpenField(Feld, Preview, PageIndex);
}

bool TDlgFeldBild::Execute(TBildInfo *BildInfo, ILayoutView *Preview, QWidget *ParentDlg,
                           std::function<void()> OnBildChanged)
{
    if (!BildInfo)
        return false;
    return Instance()->OpenLogo(BildInfo, Preview, ParentDlg, std::move(OnBildChanged));
}

void TDlgFeldBild::FillPageMenu(QMenu *M)
{
    // The qualified name selects the base class's method; unqualified, the call would find this
    // static function again and recurse without end.
    Instance()->TFieldDialog::FillPageMenu(M);
}

// Each property is set for both values of Logo, because the instance is reused and still carries
// the look of its previous opening.
void TDlgFeldBild::SetMode(bool Logo)
{
    const int32_t help = Logo ? LogoHelpContext : FeldBildHelpContext;
    setWindowTitle(Logo ? QStringLiteral("Eigenschaften des Logos:") : QStringLiteral("Eigenschaften des Bildes:"));
    SetHelpContext(this, help);
    if (QWidget *page = PageControl1->widget(0))
        SetHelpContext(page, help);
    SetHelpContext(FraBild, help);
    FraDlgButtons->BtnVorschau->setVisible(!Logo);
    FraDlgButtons->BtnZuweisen->setVisible(!Logo);
    FraDlgButtons->BtnReset->setVisible(!Logo);
    // In logo mode the picture frame stands alone on the first page.
    for (int i = 1; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, !Logo);
    PageControl1->tabBar()->setVisible(!Logo);
    const QList<QAction *> items = PMTabSheets->actions();
    // An item's data is its page index, so an item with data 3 follows tab 3. The tabs must
    // therefore be switched before this loop. Logo mode hides the first page's item too, although
    // its tab stays visible.
    for (QAction *item : items)
        item->setVisible(PageControl1->isTabVisible(item->data().toInt()) && !Logo);
    // A leftover logo pointer would make FillFrames load the old logo instead of the field.
    if (!Logo) {
        FOnBildChanged = nullptr;
        FOrgBildInfo = nullptr;
    }
}

bool TDlgFeldBild::OpenField(TFeldBild *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    SetMode(false);
    FOpening = true;
    const bool result = Open(Feld, Preview, PageIndex);
    // FillFrames normally clears the flag itself; this covers an opening in which it returned
    // early.
    FOpening = false;
    return result;
}

bool TDlgFeldBild::OpenLogo(TBildInfo *BildInfo, ILayoutView *Preview, QWidget *ParentDlg,
                            std::function<void()> OnBildChanged)
{
    TFieldDialogState &state = FeldBildDlgState();
    SetMode(true);
    FOrgBildInfo = BildInfo;
    // The copy is taken before the picture dialog can run, so discarding a logo that started empty
    // makes it empty again.
    FOldBildInfo->Assign(*BildInfo);
    FOnBildChanged = std::move(OnBildChanged);
    if (ParentDlg) {
        // The picture dialog opens where the parent stands.
        state.Left = ParentDlg->x();
        state.Top = ParentDlg->y();
        ParentDlg->hide();
    }
    // Destroyed after the return value is computed, hence after the parent has been moved: the
    // parent reappears at its new place.
    const TParentDlgShow showParent(ParentDlg);

    // With Left at 300 the dialog's frame is placed there and clamped to the screens. With 0 or
    // less it is centred, unless it has been moved before.
    if (state.Left > 0) {
        const QRect wanted(QPoint(state.Left, state.Top), frameGeometry().size());
        move(ClampToScreens(wanted).topLeft());
    } else if (!testAttribute(Qt::WA_Moved)) {
        PlaceForm(this, poAppCenter);
    }
    if (!state.HasPageList)
        FillPageList();
    FPreview = Preview;
    PageControl1->setCurrentIndex(0);
    FillFrames();
    // An empty logo asks for its picture first. The change is announced however that dialog ends,
    // as its result is not looked at.
    if (BildInfo->Empty()) {
        ExecutePictureDialog(*BildInfo, false, false);
        BildChanged(Optionen().DlgAutoUpdate);
    }

    const int result = exec();

    // Pending reports are delivered or dropped before the old picture returns, so none is left
    // over from discarded edits.
    if (result == mrYes)
        FlushDelayedReports(this);
    else
        CancelDelayedReports(this);
    // The state is shared with field mode, so a logo session leaves the first page as the
    // remembered one.
    state.PageIndex = 0;
    state.Left = x();
    state.Top = y();
    if (result != mrYes) {
        BildInfo->Assign(*FOldBildInfo);
        if (FOnBildChanged)
            FOnBildChanged();
    }
    if (ParentDlg)
        ParentDlg->move(state.Left, state.Top);
    // The hidden instance outlives this call, so it must not keep pointers to the caller's
    // objects.
    FOrgBildInfo = nullptr;
    FOnBildChanged = nullptr;
    FPreview = nullptr;
    return result == mrYes;
}

void TDlgFeldBild::BildChanged(bool Repaint)
{
    if (FOnBildChanged)
        FOnBildChanged();
    FeldChanged(Repaint);
}

void TDlgFeldBild::FillFrames()
{
    if (FOrgBildInfo) {
        FraBild->SetInfos(FOrgBildInfo, false);
        return;
    }
    auto *feld = dynamic_cast<TFeldBild *>(FOrgFeld);
    if (!feld)
        return;
    FraBild->BtnBild->setFocus();
    FraBild->SetInfos(feld->BildInfo(), true);
    FraBildAusrichtung->SetInfos(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
    // The flag is cleared before the picture dialog runs, so a further FillFrames during the same
    // opening does not ask again.
    const bool opening = FOpening;
    FOpening = false;
    if (opening && feld->IstNeu()) {
        // A field just drawn asks for its picture before its dialog shows.
        ExecutePictureDialog(*feld->BildInfo(), true, false);
        BildChanged(Optionen().DlgAutoUpdate);
    }
}
