#include "PrintRun.h"

#include "CZN_DruckenDlg.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "EditServices.h"
#include "EditState.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "SheetCards.h"
#include "ZovPrinters.h"

#include <QGuiApplication>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

bool Printing = false;

namespace {

// The run's flags and the hourglass, back also when the run raises.
class TRunGuard
{
public:
    explicit TRunGuard(const TPrintRunHooks &Hooks) : FHooks(Hooks)
    {
        Printing = true;
        OutputMode = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TRunGuard()
    {
        Printing = false;
        OutputMode = false;
        QGuiApplication::restoreOverrideCursor();
        if (FHooks.HideStatus)
            try {
                FHooks.HideStatus();
            } catch (...) {
                // The status window must not hide the printer's own error.
            }
        if (const TCZNLayout *layout = GetLayout(); layout && layout->Preview())
            layout->Preview()->Invalidate();
    }
    TRunGuard(const TRunGuard &) = delete;
    TRunGuard &operator=(const TRunGuard &) = delete;

private:
    const TPrintRunHooks &FHooks;
};

// Runs Body (which begins a job) and ends the job whatever happened, then, for a job of copies,
// sets the copy count back to 1. The first error is the one reported.
template <class TBody> void InJob(bool ResetCopies, TBody Body)
{
    TPrinter &printer = ThePrinter();
    std::exception_ptr error;
    try {
        Body(printer);
    } catch (...) {
        error = std::current_exception();
    }
    try {
        if (printer.Printing())
            printer.EndDoc();
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    if (ResetCopies)
        try {
            printer.SetCopies(1);
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    if (error)
        std::rethrow_exception(error);
}

int32_t Columns(const TCZNLayout &Layout)
{
    return Layout.VisiBlatt() ? std::max(Layout.VisiBlatt()->Spalten(), 0) : 0;
}

void ShowStatusText(const TPrintRunHooks &Hooks, const QString &Text)
{
    if (Hooks.StatusText)
        Hooks.StatusText(Text);
}

// The cards one side paints: a full sheet once when the printer makes its copies, else each one,
// and the rest. The status window counts these steps.
int32_t CardsPainted(int32_t Per, bool Copies)
{
    const int32_t full = DruckBlaetter != 0 ? DruckBlaetter : DruckKarten / Per;
    const int32_t rest = DruckBlaetter != 0 ? 0 : DruckKarten % Per;
    return (Copies ? std::min(full, 1) : full) * Per + rest;
}

// Its maximum is the run's own steps: the cards asked for would leave a run by sheets at 0.
void OpenStatus(const TPrintRunHooks &Hooks, int32_t Steps)
{
    if (Hooks.ShowStatus)
        Hooks.ShowStatus(Steps);
}

// The question shows with the ordinary pointer.
bool AskTurnSheets(const TPrintRunHooks &Hooks)
{
    if (!Hooks.TurnSheets)
        return false;
    QGuiApplication::restoreOverrideCursor();
    bool yes = false;
    try {
        yes = Hooks.TurnSheets();
    } catch (...) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        throw;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return yes;
}

bool DuplexRun(const TCZNLayout &Layout)
{
    return DruckDuplex && Layout.HatRueckseite();
}

// All pages of one side: each full sheet a page of its own, then the rest.
void PaintSidePages(TLayoutBereich *Bereich, TLayers *Layers, int32_t Side, int32_t Full, int32_t Rest,
                    int32_t Per, TVisiRects &Table, const std::function<void()> &NextPage)
{
    for (int32_t sheet = 0; sheet < Full; ++sheet) {
        NextPage();
        PaintSheetCards(Bereich, Layers, Side, Per, Table);
    }
    if (Rest > 0) {
        NextPage();
        PaintSheetCards(Bereich, Layers, Side, Rest, Table);
    }
}

// A file holds each page once and a second job would overwrite it: every sheet of the run is a
// page of one job, the backs after the fronts (or alternately, two-sided). Nobody turns paper
// here, so the backs follow without the question.
void PrintToFile(TCZNLayout &Layout, const TPrintRunHooks &Hooks)
{
    const int32_t per = Columns(Layout) * UsedRows(Layout);
    if (per <= 0)
        return;
    const bool rueckseite = Layout.HatRueckseite();
    const bool duplex = DuplexRun(Layout);
    const bool fronts = !rueckseite || DruckVorderseiten || duplex;
    const bool backs = rueckseite && (duplex || DruckRueckseiten);
    if (!fronts && !backs)
        return;
    const int32_t full = DruckBlaetter != 0 ? DruckBlaetter : DruckKarten / per;
    const int32_t rest = DruckBlaetter != 0 ? 0 : DruckKarten % per;
    TLayoutBereich *front = Layout.GetBereich(0, 0);
    TLayoutBereich *back = rueckseite ? Layout.GetBereich(1, 0) : nullptr;
    TLayers *frontLayers = Layout.Vorderseite()->Layers();
    TLayers *backLayers = rueckseite ? Layout.Rueckseite()->Layers() : nullptr;
    TLayoutBereich *only = fronts ? front : back;
    const QString title = fronts && backs ? QStringLiteral("Visitenkarten") : only ? only->Name() : QString();
    TVisiRects table = MakeVisiRects(Columns(Layout), UsedRows(Layout));
    // Beginning the job asks for the file: the run's hourglass and status window come after it.
    std::optional<TRunGuard> guard;
    InJob(false, [&](TPrinter &Printer) {
        Printer.BeginDoc(title, duplex);
        guard.emplace(Hooks);
        OpenStatus(Hooks, ((fronts ? 1 : 0) + (backs ? 1 : 0)) * CardsPainted(per, false));
        ShowStatusText(Hooks, QStringLiteral("Druck der ") + title + QStringLiteral(" ..."));
        bool first = true;
        const auto nextPage = [&] {
            if (!first)
                Printer.NewPage(true);
            first = false;
        };
        if (duplex) {
            for (int32_t sheet = 0; sheet < full + (rest > 0 ? 1 : 0); ++sheet) {
                const int32_t count = sheet < full ? per : rest;
                nextPage();
                PaintSheetCards(front, frontLayers, 0, count, table);
                nextPage();
                PaintSheetCards(back, backLayers, 1, count, table);
            }
            return;
        }
        if (fronts)
            PaintSidePages(front, frontLayers, 0, full, rest, per, table, nextPage);
        if (backs)
            PaintSidePages(back, backLayers, 1, full, rest, per, table, nextPage);
    });
}

} // namespace

void PrepareLayoutPrinter(TCZNLayout &Layout)
{
    if (!Layout.VisiBlatt())
        return;
    TPrinter &printer = ThePrinter();
    printer.SetOrientation(Layout.GetOrientation());
    printer.SetSheetSize(Layout.VisiBlatt()->BlattFormat());
    Layout.CheckLastRow();
}

bool ExecuteDrucken(QWidget *Parent, const TPrintRunHooks &Hooks)
{
    if (!TDlgDrucken::Execute(Parent))
        return false;
    try {
        PrintLayout(Hooks);
    } catch (const EPrintCancelled &) {
        // No file was chosen: the user stopped it, nothing went wrong.
        return false;
    }
    return true;
}

void PrintLayout(const TPrintRunHooks &Hooks)
{
    TCZNLayout *layout = GetLayout();
    if (!layout || !layout->VisiBlatt())
        return;
    PrepareLayoutPrinter(*layout);

    if (ThePrinter().PrintsToFile()) {
        PrintToFile(*layout, Hooks);
        return;
    }
    const TRunGuard guard(Hooks);
    const bool rueckseite = layout->HatRueckseite();
    const int32_t per = Columns(*layout) * UsedRows(*layout);
    if (per <= 0)
        return;
    if (!rueckseite || DruckVorderseiten || DuplexRun(*layout)) {
        OpenStatus(Hooks, DuplexRun(*layout) ? 2 * CardsPainted(per, false) : CardsPainted(per, true));
        PrintSheets(layout->GetBereich(0, 0), layout->Vorderseite()->Layers(), 0, Hooks);
    }
    if (rueckseite && DruckRueckseiten && !DruckDuplex && AskTurnSheets(Hooks)) {
        OpenStatus(Hooks, CardsPainted(per, true));
        PrintSheets(layout->GetBereich(1, 0), layout->Rueckseite()->Layers(), 1, Hooks);
    }
}

void PrintSheets(TLayoutBereich *Bereich, TLayers *Layers, int32_t Side, const TPrintRunHooks &Hooks)
{
    const TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    const int32_t per = Columns(*layout) * UsedRows(*layout);
    // A sheet without a card place prints nothing.
    if (per <= 0)
        return;
    TVisiRects table = MakeVisiRects(Columns(*layout), UsedRows(*layout));
    const int32_t full = DruckBlaetter != 0 ? DruckBlaetter : DruckKarten / per;
    const int32_t rest = DruckBlaetter != 0 ? 0 : DruckKarten % per;
    const QString name = Bereich ? Bereich->Name() : QString();

    if (!DuplexRun(*layout) || Side == 1) {
        ShowStatusText(Hooks, QStringLiteral("Druck der ") + name + QStringLiteral(" ..."));
        if (full > 0)
            InJob(true, [&](TPrinter &Printer) {
                Printer.SetCopies(full);
                Printer.BeginDoc(name, false);
                PaintSheetCards(Bereich, Layers, Side, per, table);
            });
        if (rest > 0)
            InJob(false, [&](TPrinter &Printer) {
                Printer.BeginDoc(name, false);
                PaintSheetCards(Bereich, Layers, Side, rest, table);
            });
        return;
    }

    TLayoutBereich *back = layout->GetBereich(1, 0);
    TLayers *backLayers = layout->Rueckseite()->Layers();
    ShowStatusText(Hooks, QStringLiteral("Druck der Visitenkarten ..."));
    InJob(false, [&](TPrinter &Printer) {
        Printer.BeginDoc(QStringLiteral("Visitenkarten"), true);
        for (int32_t sheet = 0; sheet < full; ++sheet) {
            PaintSheetCards(Bereich, Layers, 0, per, table);
            Printer.NewPage(true);
            PaintSheetCards(back, backLayers, 1, per, table);
            if (sheet < full - 1 || rest > 0)
                Printer.NewPage(true);
        }
        if (rest > 0) {
            PaintSheetCards(Bereich, Layers, 0, rest, table);
            Printer.NewPage(true);
            PaintSheetCards(back, backLayers, 1, rest, table);
        }
    });
}

void PaintSheetCards(TLayoutBereich *Bereich, TLayers *Layers, int32_t Side, int32_t Count, TVisiRects &Table)
{
    const TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    // Only this page's cards get cut guides: a rest sheet marks no empty place.
    const int32_t columns = static_cast<int32_t>(Table.size());
    Table = MakeVisiRects(columns, columns > 0 ? static_cast<int32_t>(Table.front().size()) : 0);
    TPrinter &printer = ThePrinter();
    std::unique_ptr<TMyGraphics> surface = printer.CreateGraphics(false);
    PaintCardsOfSheet(printer, *surface, Bereich, Layers, Count, Side == 1, Table, false,
                      [] { FrmStatus().OneStep(); });
    PaintSheetEnd(*surface, Table, Side);
}

void PaintSheetEnd(TMyGraphics &Surface, const TVisiRects &Table, int32_t Side)
{
    if (Side != 0)
        return;
    Surface.ResetClip();
    const int32_t columns = static_cast<int32_t>(Table.size());
    const int32_t rows = columns > 0 ? static_cast<int32_t>(Table.front().size()) : 0;
    if (SchnittMarkenInnen)
        PaintAllSMarkenInnen(Surface, Table, columns, rows);
    if (SchnittMarkenAussen)
        PaintAllSMarkenAussen(Surface, Table, columns, rows);
    if (SchnittLinien)
        PaintAllSchnittLinien(Surface, Table, columns, rows);
}
