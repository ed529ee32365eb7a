// A large layout in the main window: Count fields of one kind (pictures of 4000 x 3000 pixels,
// texts with glow, or a mix of pictures, glowing texts, QR codes, frames and filled areas) on the
// front card, all selected, and the editing commands a user gives on them, each timed on the
// window thread until the window has handled it and painted: a key move, a drag, an undo step, a
// copy, a paste, a duplicate of half of them, the open of the saved layout and a zoom step.
// Milliseconds per command (the mean of the rounds, their median and the first round); "MB" is the
// growth of the resident memory over the benchmark's run.
// The cost should grow with the number of fields, not with the pictures' pixels.

#include "../../BenchMedian.h"
#include "MainWindowBenchSupport.h"

#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MainLayoutFile.h"
#include "SchriftInfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

namespace {

enum TBenchKind { bkPicture, bkGlowText, bkMixed };

const char *KindName(int Kind)
{
    switch (Kind) {
    case bkPicture:
        return "pictures 4000x3000";
    case bkGlowText:
        return "texts with glow";
    default:
        return "mixed";
    }
}

// The resident memory of the process in megabytes.
double ResidentMB()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

QImage BigPicture()
{
    static const QImage picture = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, (y / 3) % 256, ((x + y) / 7) % 256);
        }
        return image;
    }();
    return picture;
}

// The main window with the fields of the last Build.
class TLargeLayoutWindow
{
public:
    TLargeLayoutWindow() : FWindow(&FMain.Window())
    {
        if (!Ready())
            return;
        FWindow->activateWindow();
        QCoreApplication::processEvents();
        if (AktGitter) {
            AktGitter->SetEinfangen(false);
            AktGitter->SetEinrasten(false);
        }
        FFile = QDir(QDir::tempPath()).filePath(QStringLiteral("zv-large-layout-bench"));
    }
    ~TLargeLayoutWindow()
    {
        QFile::remove(FFile + QStringLiteral(".bzr"));
        QFile::remove(FFile + QStringLiteral(".bzbak"));
    }

    bool Ready() const { return FMain.Ready(); }

    // Count fields of Kind on the front card, all selected, the undo history empty. A layout
    // already built so is kept.
    void Build(int Kind, int Count)
    {
        if (Kind == FKind && Count == FCount && GetFelder()->Count() == Count) {
            SelectAll();
            return;
        }
        RemoveAll();
        FFirstBild = nullptr;
        TLayer *layer = GetLayout()->Vorderseite()->Layers()->AktLayer();
        for (int i = 0; i < Count; ++i)
            Place(MakeFeld(Kind, i), layer, i);
        FKind = Kind;
        FCount = Count;
        UndoRedo().Clear();
        SelectAll();
        Settle();
    }

    // Ctrl+Right and Ctrl let go, as a user's key press.
    double KeyMove()
    {
        TFeldBasis *feld = EditHelper().GetAktFeld();
        const float before = feld ? feld->WinRect().X : 0.0f;
        const double ms = Timed([this] {
            SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
            SendKey(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
            SendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
            SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        });
        FMoved = feld && feld->WinRect().X != before;
        return ms;
    }
    // The last key move moved the selection.
    bool Moved() const { return FMoved; }

    // The selection dragged 30 units to the right and 10 down by its first field.
    double Drag()
    {
        TFeldBasis *feld = EditHelper().GetAktFeld();
        if (!feld)
            return 0;
        const TGPRectF r = feld->WinRect();
        const int32_t x = static_cast<int32_t>(r.X + r.Width / 2);
        const int32_t y = static_cast<int32_t>(r.Y + r.Height / 2);
        return Timed([&] {
            FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
            for (int32_t step = 1; step <= 10; ++step) {
                FWindow->LWPreviewLayoutMouseMove(Qt::NoModifier, x + step * 3, y + step);
                QCoreApplication::processEvents();
            }
            FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, Qt::NoModifier, x + 30, y + 10);
        });
    }

    // A command of the window as its menu or key gives it; its enabled state first brought up to
    // date, as the window does after every change.
    double Command(const char *Name)
    {
        FWindow->CheckItems();
        QAction *action = FWindow->Action(QString::fromUtf8(Name));
        const int32_t before = GetFelder()->Count();
        const double ms = Timed([action] { action->trigger(); });
        FAdded = GetFelder()->Count() - before;
        return ms;
    }
    // The fields the last command added.
    int32_t Added() const { return FAdded; }

    // Leaves the fields as they were before the last command, untimed.
    void Undo()
    {
        FWindow->Action(QStringLiteral("AcEditUndo"))->trigger();
        Settle();
        SelectAll();
    }

    // The first half of the fields selected.
    void SelectHalf()
    {
        SelectAll();
        const std::vector<TFeldBasis *> all = EditHelper().Selection();
        EditHelper().ClearSelBuffer();
        for (size_t i = 0; i < all.size() / 2; ++i)
            EditHelper().AddSelBuffer(all[i], false);
        AktFeld = EditHelper().GetAktFeld();
        Settle();
    }

    void Save()
    {
        LayoutName = QStringLiteral("zv-large-layout-bench");
        LayoutFileBase = FFile;
        FWindow->LayoutFile().WriteLayoutFile(false);
    }

    double Open()
    {
        const QString file = FFile + QStringLiteral(".bzr");
        return Timed([&] { FWindow->LayoutFile().LoadLayoutFile(file, true); });
    }

    // A zoom step between 200 and 250 %: the window answers with the pictures of the old zoom
    // while the zoom thread renders; its run is not timed.
    double ZoomStep()
    {
        FZoom = FZoom == 200 ? 250 : 200;
        const double ms = Timed([this] { FWindow->SetZoom(FZoom); });
        Settle();
        return ms;
    }

    qint64 FileSize() const { return QFileInfo(FFile + QStringLiteral(".bzr")).size(); }

private:
    // Milliseconds until Action has run and the window has handled what it posted and painted.
    double Timed(const std::function<void()> &Action)
    {
        QElapsedTimer timer;
        timer.start();
        Action();
        QCoreApplication::processEvents();
        FWindow->LayoutWindow()->Preview()->repaint();
        QCoreApplication::processEvents();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        return ms;
    }

    void SendKey(QEvent::Type Type, int Key, Qt::KeyboardModifiers M)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow;
        QKeyEvent event(Type, Key, M);
        QApplication::sendEvent(target, &event);
    }

    // Lets the zoom thread finish, so that one command's renderings do not load the next.
    void Settle()
    {
        QCoreApplication::processEvents();
        if (ZoomThread) {
            ZoomThread->TimerTick();
            while (ZoomThread->Busy())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QCoreApplication::processEvents();
    }

    void SelectAll()
    {
        EditHelper().ClearSelBuffer();
        TLayer *layer = GetLayout()->Vorderseite()->Layers()->AktLayer();
        for (TFeldBasis *feld : layer->FelderList())
            EditHelper().AddSelBuffer(feld, false);
        AktFeld = EditHelper().GetAktFeld();
        FWindow->CheckItems();
    }

    void RemoveAll()
    {
        SelectAll();
        if (EditHelper().SelCount() > 0)
            EditHelper().EditDelete();
        UndoRedo().Clear();
        EditHelper().ClearCopyBuffer();
        Settle();
    }

    std::unique_ptr<TFeldBasis> MakeFeld(int Kind, int I)
    {
        TCZNFelder *felder = GetFelder();
        TLayoutBereich *karte = GetLayout()->GetBereich(0);
        static const TFeldType mix[] = {ftBild, ftText, ft2DBarcode, ftDynRahmen, ftFlaeche};
        const TFeldType type = Kind == bkPicture    ? ftBild
                               : Kind == bkGlowText ? ftText
                                                    : mix[I % std::size(mix)];
        // The first picture is pasted, the others are its duplicates, as a user builds them.
        if (type == ftBild && FFirstBild)
            return felder->CopyFeld(FFirstBild, 0.0f, 0.0f);
        if (type == ftBild) {
            auto bild = std::make_unique<TFeldBild>(BigPicture(), karte, felder->Preview(), 0.0f, 0.0f);
            FFirstBild = bild.get();
            return bild;
        }
        std::unique_ptr<TFeldBasis> feld = felder->CreateFeld(FeldTypeID(type));
        if (auto *text = dynamic_cast<TFeldText *>(feld.get())) {
            text->SetText(QStringLiteral("Zovan %1\nVisitenkarten").arg(I));
            text->SchriftInfo()->SetTextOutline(toGlowing);
        } else if (auto *area = dynamic_cast<TFeldFlaeche *>(feld.get())) {
            area->InnerFill()->SetDoFill(true);
            area->InnerFill()->SetBGColor(0xFF204080);
        }
        return feld;
    }

    void Place(std::unique_ptr<TFeldBasis> Owned, TLayer *Layer, int I)
    {
        TFeldBasis *feld = GetFelder()->Add(std::move(Owned));
        feld->SetBereich(GetLayout()->GetBereich(0));
        // Ten columns of fields that overlap, over the card of 85 by 55 mm.
        const float x = 20.0f + static_cast<float>(I % 10) * 70.0f;
        const float y = 20.0f + static_cast<float>((I / 10) % 8) * 50.0f + static_cast<float>(I / 80) * 7.0f;
        feld->ChangeWinRect(x, y, 120.0f, 90.0f);
        feld->SetIstNeu(false);
        feld->EndChanging();
        Layer->AddFeld(feld, nullptr);
    }

    TMainBenchWindow FMain;
    TFrmMain *FWindow;
    QString FFile;
    const TFeldBasis *FFirstBild = nullptr;
    int FKind = -1;
    int FCount = 0;
    int32_t FZoom = 200;
    bool FMoved = false;
    int32_t FAdded = 0;
};

TLargeLayoutWindow *TheLargeLayout = nullptr;

bool LargeLayoutReady(benchmark::State &State)
{
    if (TheLargeLayout && TheLargeLayout->Ready())
        return true;
    State.SkipWithError("the main window did not start");
    return false;
}

// Runs Step per round and reports its median in milliseconds; Before and After run untimed
// around each round.
void RunLargeLayout(benchmark::State &State, const std::function<void()> &Before,
                    const std::function<double()> &Step, const std::function<void()> &After)
{
    if (!LargeLayoutReady(State))
        return;
    const int kind = static_cast<int>(State.range(0));
    const int count = static_cast<int>(State.range(1));
    TheLargeLayout->Build(kind, count);
    State.SetLabel(KindName(kind));
    const double startMB = ResidentMB();
    double firstMB = 0;
    std::vector<double> rounds;
    for (auto _ : State) {
        State.PauseTiming();
        if (Before)
            Before();
        const double before = ResidentMB();
        State.ResumeTiming();
        const double ms = Step();
        rounds.push_back(ms);
        State.SetIterationTime(ms / 1000.0);
        State.PauseTiming();
        if (firstMB == 0)
            firstMB = ResidentMB() - before;
        if (After)
            After();
        State.ResumeTiming();
    }
    // The first round also renders what later rounds find kept (the text layers, the bitmaps a
    // drag moves); the median is the command as a user repeats it.
    if (!rounds.empty()) {
        State.counters["first ms"] = rounds.front();
        State.counters["median ms"] = BenchMedian(rounds);
    }
    State.counters["fields"] = count;
    State.counters["MB first"] = firstMB;
    State.counters["MB"] = ResidentMB() - startMB;
}

void Sizes(benchmark::internal::Benchmark *B)
{
    for (int kind : {bkPicture, bkGlowText, bkMixed})
        for (int count : {50, 100, 200})
            B->Args({kind, count});
    B->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

void BM_KeyMove(benchmark::State &State)
{
    RunLargeLayout(State, {}, [] { return TheLargeLayout->KeyMove(); }, {});
    if (TheLargeLayout && !TheLargeLayout->Moved())
        State.SkipWithError("the key did not move the selection");
}
BENCHMARK(BM_KeyMove)->Apply(Sizes);

void BM_Drag(benchmark::State &State)
{
    RunLargeLayout(State, {}, [] { return TheLargeLayout->Drag(); }, {});
}
BENCHMARK(BM_Drag)->Apply(Sizes);

void BM_UndoMove(benchmark::State &State)
{
    RunLargeLayout(
        State, [] { TheLargeLayout->KeyMove(); }, [] { return TheLargeLayout->Command("AcEditUndo"); }, {});
}
BENCHMARK(BM_UndoMove)->Apply(Sizes);

void BM_Copy(benchmark::State &State)
{
    RunLargeLayout(State, {}, [] { return TheLargeLayout->Command("AcEditCopy"); }, {});
}
BENCHMARK(BM_Copy)->Apply(Sizes);

void BM_Paste(benchmark::State &State)
{
    RunLargeLayout(
        State, [] { TheLargeLayout->Command("AcEditCopy"); },
        [] { return TheLargeLayout->Command("AcEditPaste"); }, [] { TheLargeLayout->Undo(); });
    if (TheLargeLayout)
        State.counters["added"] = TheLargeLayout->Added();
}
BENCHMARK(BM_Paste)->Apply(Sizes);

void BM_DuplicateHalf(benchmark::State &State)
{
    RunLargeLayout(
        State, [] { TheLargeLayout->SelectHalf(); },
        [] { return TheLargeLayout->Command("AcEditDuplicate"); }, [] { TheLargeLayout->Undo(); });
    if (TheLargeLayout)
        State.counters["added"] = TheLargeLayout->Added();
}
BENCHMARK(BM_DuplicateHalf)->Apply(Sizes);

void BM_ZoomStep(benchmark::State &State)
{
    RunLargeLayout(State, {}, [] { return TheLargeLayout->ZoomStep(); }, {});
}
BENCHMARK(BM_ZoomStep)->Apply(Sizes);

// Last: the open replaces the layout.
void BM_OpenSaved(benchmark::State &State)
{
    RunLargeLayout(
        State, [] { TheLargeLayout->Save(); }, [] { return TheLargeLayout->Open(); }, {});
    if (TheLargeLayout)
        State.counters["file MB"] = static_cast<double>(TheLargeLayout->FileSize()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenSaved)->Apply(Sizes);

} // namespace

int main(int argc, char **argv)
{
    TMainBenchSession session(argc, argv, true);
    {
        TLargeLayoutWindow window;
        TheLargeLayout = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TheLargeLayout = nullptr;
    }
    return 0;
}
