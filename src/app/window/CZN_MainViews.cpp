/*
 * Switches the preview between the card's two sides (views 0 and 1) and the whole sheet's two
 * sides (views 2 and 3), and keeps page, grid, guidelines, zoom and actions in step. TabChanged
 * and ShowBereich follow one order: store the old view's size and zoom, set FViewIndex and
 * FAktSeiteIndex, call SetAktBereich, then restore the new view's size and zoom. UpdateLayoutView
 * recomputes the stored sizes and sends the current tab through that path again. Painting,
 * clicking and the caption share one test for a layout whose sheet is still to be chosen.
 */
#include "CZN_Main.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "EditServices.h"
#include "EditState.h"
#include "EmptySheetHint.h"
#include "FelderBasis.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MenueImages.h"
#include "NumberFormat.h"
#include "PaintingStuff.h"
#include "PrintRun.h"
#include "ZentralImages.h"
#include "ZoomTrackBar.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// The sheet has not been chosen yet.
bool EmptySheet(const TCZNLayout *Layout)
{
    // The order matters: the null tests come before the calls that need the layout. A layout
    // without a first card area counts as empty too.
    return !Layout || !Layout->VisiBlatt() || Layout->VisiBlatt() == DefaultBlatt() || !Layout->GetBereich(0);
}

TLayoutSeite *SeiteOf(const TLayoutBereich *Area)
{
    return Area ? dynamic_cast<TLayoutSeite *>(Area->Seite()) : nullptr;
}

// A card face's tab shows that face's picture, a sheet's tab the sheet's.
int32_t MainViews_TabImage(TSeitenTyp Typ)
{
    if (Typ == stVisiKarteVS)
        return MenueImg::Vorderseite;
    if (Typ == stVisiKarteRS)
        return MenueImg::Rueckseite;
    return MenueImg::Blatt;
}

} // namespace

TFuehrungslinien *TFrmMain::AktFLinien() const
{
    return AktEditSeite ? AktEditSeite->FLinien() : nullptr;
}

void TFrmMain::RebuildTabs()
{
    FTabsUpdating = true;
    while (FTCPreview->count() > 0)
        FTCPreview->removeTab(0);
    if (const TCZNLayout *layout = GetLayout()) {
        TPreviewTabs tabs;
        layout->GetPreviewTabs(tabs);
        for (const TPreviewTab &tab : tabs) {
            const int index = FTCPreview->addTab(tab.Text);
            // The view number travels with the tab, since the tab's index can differ from it: with
            // tabs for views 0, 2 and 3, view 2 sits at index 1.
            FTCPreview->setTabData(index, static_cast<int>(tab.SeitenTyp));
        }
    }
    FTCPreview->setCurrentIndex(FTCPreview->count() > 0 ? 0 : -1);
    // Tabs added while the window is still hidden (the start-up's new layout) do not tell the
    // window's layout by themselves: without this the strip keeps the height of no tabs.
    FTCPreview->updateGeometry();
    FTabsUpdating = false;
    // Both indices are reset before SetAktBereich, which picks the page by FAktSeiteIndex when
    // there is no card area.
    FViewIndex = 0;
    FAktSeiteIndex = 0;
    TCZNLayout *layout = GetLayout();
    SetAktBereich(layout ? layout->GetBereich(0) : nullptr);
    if (layout && !layout->GetBereich(0))
        // No card yet: the front page is still the one being edited.
        ShowPageLayers(layout->Vorderseite());
}

int32_t TFrmMain::TabOfView(int32_t View) const
{
    for (int i = 0; i < FTCPreview->count(); ++i)
        if (FTCPreview->tabData(i).toInt() == View)
            return i;
    return -1;
}

int32_t TFrmMain::ViewTabImage(int Index) const
{
    return MainViews_TabImage(static_cast<TSeitenTyp>(FTCPreview->tabData(Index).toInt()));
}

void TFrmMain::SelectTab(int32_t Index)
{
    FTCPreview->setCurrentIndex(Index);
}

void TFrmMain::TabChanged(int32_t Index)
{
    if (Index < 0)
        return;
    if (Action(QStringLiteral("AcEditTextPath"))->isChecked() ||
        Action(QStringLiteral("AcEditTextRect"))->isChecked()) {
        // No other view while a text path or rectangle is edited.
        const int32_t back = TabOfView(FViewIndex);
        FTabsUpdating = true;
        FTCPreview->setCurrentIndex(back);
        FTabsUpdating = false;
        return;
    }
    // Must come before FViewIndex changes, because the size and zoom are filed under that index.
    SaveViewZoom();
    FViewIndex = FTCPreview->tabData(Index).toInt();
    TCZNLayout *layout = GetLayout();
    TLayoutBereich *area = nullptr;
    // Views 2 and 3 leave area null, which makes SetAktBereich show the whole sheet; it reads
    // FAktSeiteIndex for that, so the index has to be set first. View 3, for example, gives page 1
    // without an area.
    switch (FViewIndex) {
    case 0:
        area = layout ? layout->GetBereich(0, 0) : nullptr;
        FAktSeiteIndex = 0;
        break;
    case 1:
        area = layout ? layout->GetBereich(1, 0) : nullptr;
        FAktSeiteIndex = 1;
        break;
    case 2:
        FAktSeiteIndex = 0;
        break;
    default:
        FAktSeiteIndex = 1;
        break;
    }
    SetAktBereich(area);
    // SetAktBereich shows the layers of a card view's page itself but not those of a whole-sheet
    // view, so this call is what brings the latter up.
    if (layout)
        if (auto *seite = dynamic_cast<TLayoutSeite *>(layout->GetSeite(FAktSeiteIndex)))
            ShowPageLayers(seite);
    // Comes after SetAktBereich because applying the zoom also updates the guidelines of the
    // current page.
    RestoreViewZoom();
    UpdateFileActions();
    CheckItems();
}

// Makes Area the one being edited; null means the whole sheet, whose page is then taken from
// FAktSeiteIndex.
void TFrmMain::SetAktBereich(TLayoutBereich *Area)
{
    AktEditBereich = Area;
    FKomplett = Area == nullptr;
    WholeSheetShown = FKomplett;
    if (Area) {
        TLayoutSeite *seite = SeiteOf(Area);
        AktEditSeite = seite;
        if (seite) {
            ShowPageLayers(seite);
            // UpdateGridActions reads AktGitter, so the page's grid has to be taken over first. A
            // whole-sheet view leaves AktGitter as it was.
            AktGitter = seite->Gitter();
        }
        UpdateGridActions();
    } else {
        TCZNLayout *layout = GetLayout();
        AktEditSeite = layout ? dynamic_cast<TLayoutSeite *>(layout->GetSeite(FAktSeiteIndex)) : nullptr;
    }
    // A card view starts 3 units in from the origin; UpdateLayoutView adds the same 3 to the
    // card's size, and ScrollToFeld counts it as 30 layout units.
    FLWPreview->SetOriginX(Area ? 3 : 0);
    FLWPreview->SetOriginY(Area ? 3 : 0);
    UpdateGuideActions();
    const bool card = !FKomplett;
    const TCZNLayout *layout = GetLayout();
    Action(QStringLiteral("AcAnzeigeFalzLinie"))->setVisible(card && layout && layout->Klappkarte());
    for (const char *name :
         {"AcAnzeigeAnschnitte", "AcAnzeigeMarkI", "AcGitterAnzeigen", "AcFLinienAnzeigen"})
        Action(QString::fromUtf8(name))->setVisible(card);
    for (const char *name : {"AcAnzeigeMarkB", "AcAnzeigeSMarkenI", "AcAnzeigeSMarkenA", "AcAnzeigeSchnittL"})
        Action(QString::fromUtf8(name))->setVisible(!card);
}

// Does by hand what TabChanged does, because that one picks area 0 of the page whereas this one
// has to show the given area. An area without a page, or whose page has no tab, changes nothing.
void TFrmMain::ShowBereich(TLayoutBereich *Area)
{
    if (!Area || !Area->Seite())
        return;
    const int32_t tab = TabOfView(Area->Seite()->Index());
    if (tab < 0)
        return;
    SaveViewZoom();
    FTabsUpdating = true;
    FTCPreview->setCurrentIndex(tab);
    FTabsUpdating = false;
    FViewIndex = FTCPreview->tabData(tab).toInt();
    // Views 0 and 2 belong to page 0, views 1 and 3 to page 1, as in the switch of TabChanged.
    FAktSeiteIndex = FViewIndex % 2;
    SetAktBereich(Area);
    RestoreViewZoom();
    UpdateFileActions();
    CheckItems();
}

void TFrmMain::UpdateGridActions()
{
    QAction *anzeigen = Action(QStringLiteral("AcGitterAnzeigen"));
    QAction *einfangen = Action(QStringLiteral("AcGitterEinfangen"));
    QAction *einrasten = Action(QStringLiteral("AcGitterEinrasten"));
    // The other two actions are enabled just while the grid is visible, yet they go on showing the
    // grid's settings when disabled.
    const bool visible = AktGitter && AktGitter->Sichtbar();
    anzeigen->setChecked(visible);
    einfangen->setChecked(AktGitter && AktGitter->Einfangen());
    einfangen->setEnabled(visible);
    einrasten->setChecked(AktGitter && AktGitter->Einrasten());
    einrasten->setEnabled(visible);
}

void TFrmMain::UpdateGuideActions()
{
    QAction *anzeigen = Action(QStringLiteral("AcFLinienAnzeigen"));
    QAction *einfangen = Action(QStringLiteral("AcFLinienEinfangen"));
    QAction *bearbeiten = Action(QStringLiteral("AcFLinienBearbeiten"));
    const TFuehrungslinien *linien = AktFLinien();
    // In a whole-sheet view the actions are disabled even though AktFLinien may return the page's
    // lines there; their check marks stay as they were.
    if (FKomplett || !linien) {
        anzeigen->setEnabled(false);
        einfangen->setEnabled(false);
        bearbeiten->setEnabled(false);
        return;
    }
    anzeigen->setChecked(linien->Sichtbar());
    anzeigen->setEnabled(linien->HatLinien());
    einfangen->setChecked(linien->Einfangen());
    einfangen->setEnabled(linien->Sichtbar() && linien->HatLinien());
    bearbeiten->setEnabled(true);
}

void TFrmMain::SaveViewZoom()
{
    TViewMemory &entry = FViewMemory.at(static_cast<size_t>(std::clamp(FViewIndex, 0, 3)));
    entry.UserWidth = static_cast<float>(FLWPreview->Preview()->UserWidth());
    entry.UserHeight = static_cast<float>(FLWPreview->Preview()->UserHeight());
    entry.Zoom = FLWPreview->Zoom();
}

void TFrmMain::RestoreViewZoom()
{
    const TViewMemory &entry = FViewMemory.at(static_cast<size_t>(std::clamp(FViewIndex, 0, 3)));
    // SetUserSize takes the height first. The size is set before the zoom, so that the zoom is
    // applied to the right page.
    FLWPreview->SetUserSize(static_cast<int32_t>(std::lround(entry.UserHeight)),
                            static_cast<int32_t>(std::lround(entry.UserWidth)), 0, 0);
    SetZoom(entry.Zoom);
}

// Stores a size for a later RestoreViewZoom and does not touch the preview. Height comes before
// Width here, the reverse of SetSheetViewSize. Tilted swaps them: 143 high and 213 wide becomes
// 213 high and 143 wide.
void TFrmMain::SetCardViewSize(bool ZoomReset, int32_t View, bool Tilted, float Height, float Width)
{
    TViewMemory &entry = FViewMemory.at(static_cast<size_t>(View));
    entry.UserWidth = Tilted ? Height : Width;
    entry.UserHeight = Tilted ? Width : Height;
    if (ZoomReset)
        entry.Zoom = 100;
}

void TFrmMain::SetSheetViewSize(float Width, float Height, bool Tilted, int32_t View, bool ZoomReset)
{
    TViewMemory &entry = FViewMemory.at(static_cast<size_t>(View));
    // Sheet sizes come in tenths and are cut to whole units: 2159 becomes 215, not 215.9.
    const auto w = static_cast<float>(static_cast<int32_t>(Width) / 10);
    const auto h = static_cast<float>(static_cast<int32_t>(Height) / 10);
    entry.UserWidth = Tilted ? h : w;
    entry.UserHeight = Tilted ? w : h;
    if (ZoomReset)
        entry.Zoom = 100;
}

void TFrmMain::UpdateLayoutView(bool ZoomReset)
{
    TCZNLayout *layout = GetLayout();
    if (layout) {
        UpdateCaption();
        if (auto *bar = qobject_cast<QToolBar *>(FToolBarHost))
            bar->setEnabled(true);
        UpdateSeitenActions();
        const TLayoutBereich *first = layout->GetBereich(0);
        // The card view is at least 210 by 140: a card of 850 by 550 layout units would give 85 by
        // 55 and is raised to that, while a width of 2500 gives 250. The 3 added below makes room
        // for the origin SetAktBereich sets.
        const float w = first ? std::max(first->Breite() / 10, 210.0f) : 210.0f;
        const float h = first ? std::max(first->Hoehe() / 10, 140.0f) : 140.0f;
        const bool tilted = layout->BlattKippen();
        SetCardViewSize(ZoomReset, 0, tilted, h + 3, w + 3);
        SetCardViewSize(ZoomReset, 1, tilted, h + 3, w + 3);
        const TVisiBlatt *blatt = layout->VisiBlatt();
        const auto sw = static_cast<float>(blatt ? blatt->AktBlattBreite() : 2100);
        const auto sh = static_cast<float>(blatt ? blatt->AktBlattHoehe() : 2970);
        SetSheetViewSize(sw, sh, tilted, 2, ZoomReset);
        SetSheetViewSize(sw, sh, tilted, 3, ZoomReset);
        Action(QStringLiteral("AcLayoutBereich"))->setText(QStringLiteral("&Aktuelle Visitenkarte"));
        Action(QStringLiteral("AcLayoutBereich"))
            ->setToolTip(QStringLiteral("Eigenschaften der Visitenkarte"));
        Action(QStringLiteral("AcLayoutBereich"))
            ->setProperty("hint", QStringLiteral("Eigenschaften der Visitenkarte"));
        // A folded card's sides are its outside and its inside.
        const bool folded = layout->Klappkarte();
        SetMenueImage(*Action(QStringLiteral("AcPosBereichVS")),
                      folded ? MenueImg::KlappkarteAussen : MenueImg::Vorderseite);
        SetMenueImage(*Action(QStringLiteral("AcPosBereichRS")),
                      folded ? MenueImg::KlappkarteInnen : MenueImg::Rueckseite);
        // The current view keeps its size and zoom: it is stored again as it is re-applied.
        const int32_t tab = FTCPreview->currentIndex();
        // Going through TabChanged also picks up the area, page and grid of the changed layout.
        if (tab >= 0)
            TabChanged(tab);
    } else {
        setWindowTitle(FullTitle());
        if (auto *bar = qobject_cast<QToolBar *>(FToolBarHost))
            bar->setEnabled(false);
        for (int32_t view = 0; view < 4; ++view)
            FViewMemory.at(static_cast<size_t>(view)) = {210, view < 2 ? 140.0f : 297.0f, 100};
    }
    RestoreViewZoom();
    RepaintLayout();
}

void TFrmMain::UpdateCaption()
{
    const TCZNLayout *layout = GetLayout();
    // Before a sheet is chosen there is no layout to name: the title alone, as without one.
    if (EmptySheet(layout)) {
        setWindowTitle(FullTitle());
        return;
    }
    const QString sheet = layout->VisiBlatt() ? layout->VisiBlatt()->Bezeichnung() : QString();
    setWindowTitle(FullTitle() + QStringLiteral(" - ") + sheet + QStringLiteral(": ") +
                   (LayoutName.isEmpty() ? QStringLiteral("<Ohne Namen>") : LayoutName));
}

void TFrmMain::SetZoom(int32_t Percent)
{
    // A bar already at Percent has no change to report, so the zoom is applied directly.
    // RestoreViewZoom depends on this: two views can share a zoom of 100 and still differ in size.
    if (FZTBZoom->Position() == Percent)
        ZoomScrolled(Percent);
    // A position set from code is reported as a finished scroll.
    FZTBZoom->SetPosition(Percent);
    FTxtZoom->setText(QString::number(FZTBZoom->Position()) + u'%');
}

void TFrmMain::LWPreviewScrolled()
{
    AfterScrolling(Painter.get());
}

void TFrmMain::LWPreviewResize()
{
    AfterZooming(Painter.get());
    // The page's scale follows the window's size: going through 100 re-applies the zoom.
    if (!FZTBZoom || !FTxtZoom)
        return;
    const int32_t zoom = FZTBZoom->Position();
    SetZoom(100);
    SetZoom(zoom);
}

void TFrmMain::ZoomScrolled(int32_t Position)
{
    AfterZooming(Painter.get());
    bool scroll = false;
    // Whether the field is in view is settled before SetZoom, which changes the visible rectangle.
    // The test is for overlap, so a partly visible field counts and one that merely touches the
    // edge does not. At 100 or less there is no scrolling to the field.
    if (Position > 100 && AktFeld) {
        const TGPRectF view = FLWPreview->VisibleRect();
        const TGPRectF &r = AktFeld->WinRect();
        scroll = r.X < view.X + view.Width && view.X < r.X + r.Width && r.Y < view.Y + view.Height &&
                 view.Y < r.Y + r.Height;
    }
    FLWPreview->SetZoom(Position);
    if (TFuehrungslinien *linien = AktFLinien())
        linien->UpdateZoom(Position);
    if (scroll)
        ScrollToFeld();
    if (Painter)
        Painter->SetZoomed(true);
}

void TFrmMain::DropPendingZoom()
{
    if (Painter)
        Painter->SetZoomed(false);
}

void TFrmMain::ZoomOptimal()
{
    const TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    double breite = 0;
    double hoehe = 0;
    if (AktEditBereich) {
        breite = AktEditBereich->Breite() / 10.0;
        hoehe = AktEditBereich->Hoehe() / 10.0;
    } else if (const TVisiBlatt *blatt = layout->VisiBlatt()) {
        breite = blatt->AktBlattBreite() / 10.0;
        hoehe = blatt->AktBlattHoehe() / 10.0;
        if (layout->BlattKippen())
            std::swap(breite, hoehe);
    }
    SetZoom(FLWPreview->OptimalZoom(breite, hoehe));
}

void TFrmMain::ScrollToFeld()
{
    if (!AktFeld)
        return;
    // The field's rectangle counts layout units from the origin, the bars the zoomed page's
    // pixels: the rectangle goes into pixels before it is centred.
    const TRect r = AktFeld->GetWinRect();
    const int32_t dx = FLWPreview->OriginX() * 10, dy = FLWPreview->OriginY() * 10;
    const TRect px =
        FLWPreview->Preview()->SheetRectToWinRect({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    TScrollBar95 *horz = FLWPreview->HorzScrollBar();
    TScrollBar95 *vert = FLWPreview->VertScrollBar();
    // Centres the field: with pixels 400 to 600 and a page size of 300, (1000 - 300) / 2 = 350, so
    // the view spans 350 to 650 around the field's middle at 500.
    horz->SetPosition((px.Left + px.Right - horz->PageSize()) / 2);
    vert->SetPosition((px.Top + px.Bottom - vert->PageSize()) / 2);
}

void TFrmMain::ShowFeldAction()
{
    if (!AktFeld)
        return;
    if (AktFeld->Bereich() != AktEditBereich)
        ShowBereich(AktFeld->Bereich());
    ScrollToFeld();
}

void TFrmMain::RepaintLayout()
{
    FLWPreview->LayoutUpdate();
}

void TFrmMain::LWPreviewPaint(QPainter &Canvas)
{
    try {
        const TCZNLayout *layout = GetLayout();
        if (EmptySheet(layout)) {
            const TRect r = FLWPreview->VisibleSheetRect();
            Canvas.save();
            // The rectangle is in page units; the text keeps its size in pixels at every zoom.
            const QRect area =
                Canvas.combinedTransform().mapRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
            // The area is already mapped to pixels; with the old transform still in place it would
            // be scaled a second time. The restore below gives the canvas its transform back.
            Canvas.resetTransform();
            PaintEmptySheetHint(Canvas, area);
            Canvas.restore();
        } else if (!Printing && !OutputMode && FTCPreview->currentIndex() >= 0 && FTCPreview->count() > 0 &&
                   Painter) {
            Painter->Paint(FMouseDown);
        }
    } catch (...) {
        // A picture that cannot be painted must not take the window down with it.
    }
    // Reached after an exception too, so a failed picture does not leave the flag set.
    FPreviewUpdate = false;
}

void TFrmMain::LWPreviewClick()
{
    // Same test as in LWPreviewPaint: a click opens the sheet choice just while the hint is what
    // gets painted.
    if (EmptySheet(GetLayout()))
        RunAction(QStringLiteral("AcLayoutBlatt"));
}

// Three cases: from two selected fields up, the second page lists them; exactly one, with a
// current field set, fills in the values; otherwise the values are cleared and their captions
// greyed.
void TFrmMain::ShowFeldInfos()
{
    const int32_t selected = EditHelper().SelCount();
    if (selected >= 2) {
        FPCFeldInfo->setCurrentIndex(1);
        FTxtSelCount->setText(QString::number(selected) + QStringLiteral(" Felder ausgewählt:"));
        FLBSelection->clear();
        FLBSelection->addItems(EditHelper().GetSelected());
        return;
    }
    FPCFeldInfo->setCurrentIndex(0);
    if (AktFeld && selected == 1) {
        FFeldInfoValues[0]->setText(AktFeld->GetTypName());
        const TLayoutBereich *area = AktFeld->Bereich();
        const int32_t page = area && area->Seite() ? area->Seite()->Index() : -1;
        const TCZNLayout *layout = GetLayout();
        const bool folded = layout && layout->Klappkarte();
        if (page == 0)
            FFeldInfoValues[1]->setText(folded ? QStringLiteral("Außenseite")
                                               : QStringLiteral("Vorderseite"));
        else if (page == 1)
            FFeldInfoValues[1]->setText(folded ? QStringLiteral("Innenseite") : QStringLiteral("Rückseite"));
        const TGPRectF &rot = AktFeld->RotBounds();
        const TGPRectF &win = AktFeld->WinRect();
        const auto mm = [](double Value) { return GermanFixed(Value / 10.0, 1); };
        // The position comes from RotBounds but the size from WinRect, so the two lines need not
        // describe the same rectangle.
        FFeldInfoValues[2]->setText(mm(rot.X) + QStringLiteral(" / ") + mm(rot.Y));
        FFeldInfoValues[3]->setText(mm(win.Width) + QStringLiteral(" × ") + mm(win.Height));
        for (QLabel *caption : FFeldInfoCaptions)
            caption->setEnabled(true);
        return;
    }
    for (QLabel *value : FFeldInfoValues)
        value->clear();
    for (QLabel *caption : FFeldInfoCaptions)
        caption->setEnabled(false);
}
