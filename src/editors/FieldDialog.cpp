/*
 * Carries the common life of the field dialogs: window, pages, button strip, page menus, and the
 * modal edit with its undo step. Open keeps a copy of the field in FOldFeld, lets the derived
 * class fill its frames, and runs the dialog while the frames change the field itself. At the end
 * it either records an undo step or copies FOldFeld back. "Zuweisen" refreshes that copy and
 * "Zurücksetzen" restores from it in between. FOrgFeld is set only during an edit, so callbacks
 * check it. FState outlives the dialog and remembers page, position and page list.
 */
#include "FieldDialog.h"

#include "DelayedReport.h"
#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FelderBasis.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "LayoutView.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "ZentralImages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>

#include <algorithm>

TFieldDialog::TFieldDialog(TFieldDialogState &State, std::unique_ptr<TFeldBasis> OldFeld, QWidget *Parent)
    : QDialog(Parent), FOldFeld(std::move(OldFeld)), FState(State)
{
    // Fixed size, only the close button in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 0, 4);
    layout->setSpacing(4);
    PageControl1 = new TMyPageControl(this);
    PageControl1->SetImages(ZentralImageList(TImageListKind::ILMenue22));
    PageControl1->Tabs()->OnGetImageIndex = [this](int TabIndex) { return PageImageIndex(TabIndex); };
    layout->addWidget(PageControl1, 1);
    FraDlgButtons = new TFraDlgButtons(this);
    layout->addWidget(FraDlgButtons);
    FraDlgButtons->OnBtnClick = [this](QObject *, TFraDlgBtnType BtnType) { DlgButtonClick(BtnType); };
    PMTabSheets = new QMenu(this);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    PageControl1->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControl1->tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &Pos) { PMTabSheets->popup(PageControl1->tabBar()->mapToGlobal(Pos)); });
}

// Tearing down the pages can still emit currentChanged, whose handler would call into members
// already gone.
TFieldDialog::~TFieldDialog()
{
    // The pages and the strip go after this object has stopped being a field dialog.
    disconnect(PageControl1, nullptr, this, nullptr);
    FraDlgButtons->OnBtnClick = nullptr;
}

TMyTabSheet *TFieldDialog::AddPage(const QString &Caption, int32_t ImageIndex, int32_t HelpContext,
                                   QWidget *Frame)
{
    auto *sheet = new TMyTabSheet(PageControl1);
    // Image index and help context are stored on the sheet before it joins the page control,
    // because the tab image callback and the page change handler read them from there.
    sheet->setProperty("ImageIndex", ImageIndex);
    SetHelpContext(sheet, HelpContext);
    if (Frame) {
        Frame->setParent(sheet);
        Frame->move(4, 4);
        SetHelpContext(Frame, HelpContext);
    }
    PageControl1->AddPage(sheet, Caption);
    return sheet;
}

int32_t TFieldDialog::PageImageIndex(int Index) const
{
    const QWidget *page = PageControl1->widget(Index);
    const QVariant index = page ? page->property("ImageIndex") : QVariant();
    // -1 stands for no image, both for an index without a page and for a page without the
    // property.
    return index.isValid() ? index.toInt() : -1;
}

// Must run after the pages are added. In Qt, right() is x + width - 1, so a frame 300 wide at x =
// 4 ends at 303, and adding 5 gives 308: its width plus 4 on each side. The largest width and
// height may come from different pages.
void TFieldDialog::FitToPages()
{
    QSize needed(0, 0);
    for (int i = 0; i < PageControl1->count(); ++i)
        for (const QObject *child : PageControl1->widget(i)->children())
            if (const auto *frame = qobject_cast<const QWidget *>(child))
                needed =
                    needed.expandedTo(QSize(frame->geometry().right() + 5, frame->geometry().bottom() + 5));
    const int tabs = std::max(30, PageControl1->tabBar()->sizeHint().height());
    setFixedSize(needed.width() + 16 + FraDlgButtons->width(), needed.height() + tabs + 16);
}

void TFieldDialog::CreatePageMenu()
{
    PMTabSheets->clear();
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (!PageControl1->isTabVisible(i))
            continue;
        QAction *item = PMTabSheets->addAction(PageControl1->tabText(i));
        // Hidden tabs are skipped, but the item keeps the real tab index, so with tab 1 hidden the
        // second entry still opens tab 2.
        item->setData(i);
        item->setIcon(ZentralIcon(TImageListKind::ILMenue22, PageImageIndex(i)));
        connect(item, &QAction::triggered, this, [this, i] { PageMenuClick(i); });
    }
}

void TFieldDialog::FillPageList()
{
    FState.Pages.clear();
    for (int i = 0; i < PageControl1->count(); ++i)
        FState.Pages.push_back({PageControl1->tabText(i), PageImageIndex(i)});
    FState.HasPageList = true;
}

void TFieldDialog::FillPageMenu(QMenu *M)
{
    if (!M)
        return;
    // The list is built once per state and then reused, so captions changed later do not show up
    // here.
    if (!FState.HasPageList)
        FillPageList();
    ClearPageMenu(M);
    for (size_t i = 0; i < FState.Pages.size(); ++i) {
        QAction *item = M->addAction(FState.Pages[i].Caption);
        // The entry carries its page number in the numbering Open uses; what happens on choosing
        // it is left to the owner of M.
        item->setData(static_cast<int>(i));
        item->setIcon(ZentralIcon(TImageListKind::ILMenue22, FState.Pages[i].ImageIndex));
    }
}

void TFieldDialog::ClearPageMenu(QMenu *M)
{
    // Works on a copy of the action list, since removing from M changes the original. Index 0
    // stays, and an action belonging to another parent is taken out of the menu but not deleted.
    const QList<QAction *> items = M->actions();
    for (int i = 1; i < items.size(); ++i) {
        M->removeAction(items[i]);
        if (items[i]->parent() == M)
            delete items[i];
    }
}

bool TFieldDialog::Open(TFeldBasis *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    // The platform keeps a hidden dialog's position; the remembered one matters for a new
    // instance, and a screen that is gone must not take the dialog out of reach.
    if (FState.Left > 0) {
        const QRect wanted(QPoint(FState.Left, FState.Top), frameGeometry().size());
        move(ClampToScreens(wanted).topLeft());
    } else if (!testAttribute(Qt::WA_Moved)) {
        PlaceForm(this, poAppCenter);
    }
    if (!FState.HasPageList)
        FillPageList();
    FPreview = Preview;
    FOrgFeld = Feld;
    // The snapshot must be taken before the frames are filled, as callbacks may alter the field
    // from then on.
    FOldFeld->CopyValues(Feld);
    BeforeFill();
    // A negative PageIndex means the page of the last close. The clamp below keeps the number
    // valid: with 5 pages, 7 becomes 4.
    const int32_t page = PageIndex < 0 ? FState.PageIndex : PageIndex;
    const auto showPage = [this, page, Feld] {
        PageControl1->setCurrentIndex(std::clamp(page, 0, std::max(0, PageControl1->count() - 1)));
        // Called explicitly because currentChanged is not emitted when the page is already the
        // current one.
        PageControl1Change();
        // A new field can be confirmed without a change; an existing one has to be changed first.
        FraDlgButtons->SetEnabled(Feld->IstNeu());
    };
    if (FEnableBeforeFill)
        showPage();
    FillFrames();
    if (!FEnableBeforeFill)
        showPage();
    if (FDropShowBitmap)
        Feld->FreeShowBitmap();
    BeforeShow();

    int result = exec();
    // A dialog standing in for this one (the logo's picture dialog) hides it for a while, which
    // ends its modal loop; shown again, it goes on modal until the user closes it.
    while (isVisible()) {
        // Qt applies modality when a window is shown, so the visible dialog is hidden before it
        // runs again.
        hide();
        result = exec();
    }

    if (result == mrYes) {
        // Input still waiting must reach the field before the undo step is recorded.
        FlushDelayedReports(this);
    } else {
        // Nothing typed and still waiting is written back into the restored field.
        CancelDelayedReports(this);
        Feld->CopyValues(FOldFeld.get());
        AfterDiscard();
    }
    FState.PageIndex = PageControl1->currentIndex();
    FState.Left = x();
    FState.Top = y();
    if (result == mrYes) {
        RecordStep(Feld);
        Feld->UpdateInspektorNode();
        LayoutModified = true;
    } else if (FPreview) {
        // The field was edited live, so the preview has to be drawn again with the restored
        // values.
        FPreview->Invalidate();
    }
    FOrgFeld = nullptr;
    FPreview = nullptr;
    return result == mrYes;
}

void TFieldDialog::RecordStep(TFeldBasis *Feld)
{
    if (Feld->IstNeu()) {
        // A new field is recorded as a creation and loses its new mark, so a second step in the
        // same dialog is recorded as a change against FOldFeld.
        UndoRedo().AddUndoNew(QStringLiteral("neu"), Feld, true);
        Feld->SetIstNeu(false);
    } else {
        UndoRedo().AddUndoChanged(QStringLiteral("geändert"), FOldFeld.get(), true);
    }
}

void TFieldDialog::FeldChanged(bool Repaint)
{
    if (Repaint && FPreview)
        FPreview->Invalidate();
    FraDlgButtons->SetEnabled(true);
}

std::function<void(QObject *, int32_t)> TFieldDialog::FirstPageHelp()
{
    return [this](QObject *, int32_t Value) {
        // The page needs the value too, because PageControl1Change takes the dialog's context from
        // the page.
        SetHelpContext(PageControl1->widget(0), Value);
        SetHelpContext(this, Value);
    };
}

// Position and size are taken over by passing the field to the frame, while angle, distance and
// area arrive as callback arguments. The checks for a null FOrgFeld cover callbacks outside an
// edit. Snap point changes just enable the buttons.
void TFieldDialog::WirePositionFrames(TFraLageGroesse *Lage, TFraEinrastpunkt *Einrast)
{
    Lage->OnLageChanged = [this, Lage](QObject *) {
        if (!FOrgFeld)
            return;
        Lage->GetLage(FOrgFeld);
        Report();
    };
    Lage->OnGroesseChanged = [this, Lage](QObject *) {
        if (!FOrgFeld)
            return;
        Lage->GetInfos(FOrgFeld);
        Report();
    };
    Lage->OnDrehungChanged = [this](QObject *, float Angle) {
        if (!FOrgFeld)
            return;
        FOrgFeld->SetFldAngle(Angle);
        Report();
    };
    Lage->OnAbstandChanged = [this](QObject *, float Abstand) {
        if (!FOrgFeld)
            return;
        FOrgFeld->SetAbstand(Abstand);
        Report();
    };
    Lage->OnBereichChanged = [this](TLayoutBereich *Bereich) {
        if (!FOrgFeld)
            return;
        FOrgFeld->SetBereich(Bereich);
        Report();
    };
    Lage->OnChangeInput = [this](QObject *) { EnableStrip(); };
    Einrast->OnChanged = [this](QObject *) { EnableStrip(); };
}

void TFieldDialog::Report()
{
    FeldChanged(Optionen().DlgAutoUpdate);
}

void TFieldDialog::EnableStrip()
{
    FraDlgButtons->SetEnabled(true);
}

void TFieldDialog::DlgButtonClick(TFraDlgBtnType BtnType)
{
    QWidget *focused = QApplication::focusWidget();
    switch (BtnType) {
    case fdbPreview:
        // An explicit preview repaints even when DlgAutoUpdate is off.
        FeldChanged(true);
        return;
    case fdbOpenChange:
        // An input that refuses its value stops "Zuweisen" before anything is recorded.
        if (!CommitActiveInput(focused) || !FOrgFeld)
            return;
        FlushDelayedReports(this);
        // What "Zuweisen" applies is a step of its own: "Übernehmen" is greyed until the next
        // change, so a field made or changed, applied and then closed would have none to undo.
        RecordStep(FOrgFeld);
        FOrgFeld->UpdateInspektorNode();
        // Has to follow RecordStep, which needs the old values for the undo step. From here on,
        // discarding returns to this state.
        FOldFeld->CopyValues(FOrgFeld);
        LayoutModified = true;
        break;
    case fdbReset:
        if (!FOrgFeld)
            return;
        CancelActiveInput(focused);
        // Delayed reports run before the old values are copied back; afterwards they could
        // overwrite them.
        FlushDelayedReports(this);
        FOrgFeld->CopyValues(FOldFeld.get());
        FillFrames();
        FeldChanged(true);
        break;
    case fdbCloseChange:
    case fdbCancel:
        // Both endings are settled in Open after the modal loop, depending on its result.
        return;
    case fdbHelp:
        AppHelpContext(ButtonHelpContext());
        return;
    }
    // Comes after the switch because FeldChanged in the reset branch has just enabled the strip.
    FraDlgButtons->SetEnabled(false);
    // The focus is asked for again, as refilling the frames may have moved it.
    ReenterActiveInput(QApplication::focusWidget());
}

void TFieldDialog::PageMenuClick(int32_t Index)
{
    PageControl1->setCurrentIndex(Index);
    PageControl1Change();
}

int32_t TFieldDialog::ButtonHelpContext() const
{
    const QWidget *page = PageControl1->currentWidget();
    return page ? HelpContextOf(page) : HelpContextOf(this);
}

void TFieldDialog::PageControl1Change()
{
    if (const QWidget *page = PageControl1->currentWidget())
        SetHelpContext(this, HelpContextOf(page));
}

void TFieldDialog::closeEvent(QCloseEvent *Event)
{
    // The close button closes only when the focused input accepts its value.
    if (!CommitActiveInput(QApplication::focusWidget())) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

// QDialog would close on Escape and press its default button on Enter. Accepting the event
// prevents that and keeps it from going on to the parent.
void TFieldDialog::keyPressEvent(QKeyEvent *Event)
{
    // No button of the dialog answers Enter or Escape.
    switch (Event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Event->accept();
        return;
    default:
        QDialog::keyPressEvent(Event);
    }
}
