#include "ZoomThread.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <QDebug>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

TZoomThread *ZoomThread = nullptr;

namespace {

std::unique_ptr<TZoomThread> TheZoomThread;

constexpr int RenderDelayMs = 1000;

// Fields may be freed without a word to us; a pointer is only followed while the field list
// still holds it.
bool IsLiveField(const TFeldBasis *Feld)
{
    const TCZNFelder *felder = GetFelder();
    if (!felder)
        return false;
    const std::vector<TFeldBasis *> &list = felder->List();
    return std::find(list.begin(), list.end(), Feld) != list.end();
}

ILayoutView *PreviewOf(const TFeldBasis *Feld)
{
    if (ILayoutView *preview = Feld->Preview())
        return preview;
    if (const auto *seite = dynamic_cast<const TLayoutSeite *>(Feld->Seite()))
        return seite->Preview();
    return nullptr;
}

// Device pixels per layout unit: the length of a unit step taken to the device.
void ScaleOf(TMyGraphics &Graphics, float &ScaleX, float &ScaleY)
{
    std::array<TGPPointF, 3> p{TGPPointF{0, 0}, TGPPointF{1, 0}, TGPPointF{0, 1}};
    ScaleX = ScaleY = 1.0f;
    if (Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p.data(), 3) == Ok) {
        ScaleX = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y);
        ScaleY = std::hypot(p[2].X - p[0].X, p[2].Y - p[0].Y);
    }
    if (!(ScaleX > 0.0f) || !std::isfinite(ScaleX))
        ScaleX = 1.0f;
    if (!(ScaleY > 0.0f) || !std::isfinite(ScaleY))
        ScaleY = 1.0f;
}

} // namespace

void TZoomDoorbell::Ring()
{
    try {
        FOwner->ServeMailbox();
    } catch (const std::exception &e) {
        qWarning() << "Zoom:" << e.what();
    } catch (...) {
        qWarning() << "Zoom: unknown error";
    }
}

TZoomThread::TZoomThread()
    : FTimer(std::make_unique<QTimer>()), FDoorbell(std::make_unique<TZoomDoorbell>(this))
{
    FTimer->setSingleShot(true);
    FTimer->setInterval(RenderDelayMs);
    QObject::connect(FTimer.get(), &QTimer::timeout, FDoorbell.get(), [this] { TimerTick(); });
}

TZoomThread::~TZoomThread()
{
    FTimer.reset();
    StopWorker();
    // Pending rings die with the doorbell; what they would have served is freed below, here on
    // the main thread.
    FDoorbell.reset();
}

void TZoomThread::ZoomChanged(TMyGraphics &Graphics)
{
    FTimer->stop();
    FObjects.Clear();
    ScaleOf(Graphics, FScaleX, FScaleY);
    QueuePages();
    FTimer->start();
}

void TZoomThread::QueuePages()
{
    if (AktEditSeite && AktEditSeite->Layers())
        AktEditSeite->Layers()->FillZoomList(FObjects);
    if (!SeitenPool)
        return;
    for (int32_t i = 0; i < SeitenPool->Count(); ++i) {
        auto *seite = dynamic_cast<TLayoutSeite *>(SeitenPool->GetSeite(i));
        if (seite && seite != AktEditSeite && seite->Layers())
            seite->Layers()->FillZoomList(FObjects);
    }
}

void TZoomThread::Clear()
{
    FTimer->stop();
    // The window that was repainted last may go with the document.
    FLastPreview = nullptr;
    std::lock_guard lock(FLock);
    FObjects.Clear();
    FInHand.clear();
}

void TZoomThread::Terminate()
{
    FTimer->stop();
    std::lock_guard lock(FLock);
    FTerminated = true;
}

void TZoomThread::Forget(const TFeldBasis *Feld)
{
    std::lock_guard lock(FLock);
    FObjects.Remove(Feld);
    FInHand.erase(Feld);
}

void TZoomThread::ForgetView(const ILayoutView *View)
{
    if (FLastPreview == View)
        FLastPreview = nullptr;
}

void TZoomThread::TimerTick()
{
    FTimer->stop();
    if (FObjects.Count() == 0)
        return;
    {
        std::lock_guard lock(FLock);
        if (FTerminated)
            return;
        if (!FWake)
            ++FRunsOpen;
        FWake = true;
    }
    StartWorker();
    FCond.notify_all();
}

bool TZoomThread::TimerActive() const
{
    return FTimer && FTimer->isActive();
}

bool TZoomThread::Busy() const
{
    std::lock_guard lock(FLock);
    return FObjects.Count() > 0 || FRunsOpen > 0 || !FInHand.empty() || FRequest || FAnswered ||
           !FResults.empty() || !FSpent.empty();
}

void TZoomThread::StartWorker()
{
    if (!FWorker.joinable())
        FWorker = std::thread([this] { Execute(); });
}

void TZoomThread::StopWorker()
{
    {
        std::lock_guard lock(FLock);
        FTerminated = true;
    }
    FCond.notify_all();
    if (FWorker.joinable())
        FWorker.join();
}

void TZoomThread::Ring()
{
    {
        std::lock_guard lock(FLock);
        if (FRinging)
            return;
        FRinging = true;
    }
    QMetaObject::invokeMethod(FDoorbell.get(), "Ring", Qt::QueuedConnection);
}

bool TZoomThread::NextSnapshot(TFeldBasis *&Feld, uint64_t &Ticket, TSnapshot &Snapshot)
{
    {
        std::lock_guard lock(FLock);
        if (FTerminated)
            return false;
        Feld = FObjects.Get();
        if (!Feld)
            return false;
        Ticket = ++FNextTicket;
        FInHand[Feld] = Ticket;
        FRequest = Feld;
        FRequestTicket = Ticket;
        FAnswered = false;
    }
    Ring();
    std::unique_lock lock(FLock);
    FCond.wait(lock, [this] { return FTerminated || FAnswered; });
    if (FTerminated)
        return false;
    FAnswered = false;
    Snapshot = std::move(FAnswer);
    FAnswer = TSnapshot{};
    return true;
}

void TZoomThread::Execute()
{
    try {
        for (;;) {
            {
                std::unique_lock lock(FLock);
                FCond.wait(lock, [this] { return FTerminated || FWake; });
                if (FTerminated)
                    return;
                FWake = false;
            }
            bool taken = false;
            TFeldBasis *feld = nullptr;
            uint64_t ticket = 0;
            TSnapshot snapshot;
            while (NextSnapshot(feld, ticket, snapshot)) {
                taken = true;
                if (!snapshot.Feld)
                    continue;
                TResult result{feld, ticket, snapshot.Feld->ID(), {}};
                try {
                    result.Rendered = TFeldBasis::RenderSnapshot(*snapshot.Feld, snapshot.ScaleX,
                                                                 snapshot.ScaleY, snapshot.Generation);
                } catch (...) {
                    // The field keeps its old bitmap; the next paint or zoom change tries again.
                    result.Rendered = TRenderedBitmap{};
                }
                {
                    std::lock_guard lock(FLock);
                    FResults.push_back(std::move(result));
                    FSpent.push_back(std::move(snapshot.Feld));
                }
                Ring();
            }
            {
                std::lock_guard lock(FLock);
                ++FRunsDone;
                FRunTaken = FRunTaken || taken;
            }
            Ring();
        }
    } catch (...) {
        // Only allocation can fail here; the fields keep their bitmaps.
        qWarning() << "Zoom: the background rendering stopped";
    }
}

void TZoomThread::ServeMailbox()
{
    TFeldBasis *request = nullptr;
    uint64_t ticket = 0;
    std::vector<TResult> results;
    std::vector<std::unique_ptr<TFeldBasis>> spent;
    int32_t runsDone = 0;
    bool runTaken = false;
    {
        std::lock_guard lock(FLock);
        FRinging = false;
        if (FRequest && !FAnswered) {
            request = FRequest;
            ticket = FRequestTicket;
            FRequest = nullptr;
        }
        results.swap(FResults);
        spent.swap(FSpent);
        runsDone = std::exchange(FRunsDone, 0);
        FRunsOpen -= runsDone;
        runTaken = std::exchange(FRunTaken, false);
    }
    if (request)
        AnswerRequest(request, ticket);
    for (TResult &r : results)
        Install(std::move(r));
    spent.clear();
    if (runTaken && FLastPreview)
        FLastPreview->Invalidate();
}

bool TZoomThread::InHand(const TFeldBasis *Feld, uint64_t Ticket) const
{
    std::lock_guard lock(FLock);
    const auto it = FInHand.find(Feld);
    return it != FInHand.end() && it->second == Ticket;
}

void TZoomThread::AnswerRequest(TFeldBasis *Feld, uint64_t Ticket)
{
    TSnapshot snapshot;
    // A group's clone does not carry its members, so it would render empty: groups keep their
    // bitmap until they are painted anew.
    if (InHand(Feld, Ticket) && IsLiveField(Feld) && Feld->FeldType() != ftGruppe && Feld->ShowBitmap()) {
        try {
            snapshot.Feld = GetFelder()->CloneFeld(Feld);
            if (snapshot.Feld)
                snapshot.Feld->FreezeForRendering();
        } catch (...) {
            snapshot.Feld.reset();
        }
        if (snapshot.Feld) {
            snapshot.Generation = Feld->DrawGeneration();
            snapshot.ScaleX = FScaleX;
            snapshot.ScaleY = FScaleY;
            FLastPreview = PreviewOf(Feld);
        }
    }
    {
        std::lock_guard lock(FLock);
        if (!snapshot.Feld) {
            const auto it = FInHand.find(Feld);
            if (it != FInHand.end() && it->second == Ticket)
                FInHand.erase(it);
        }
        FAnswer = std::move(snapshot);
        FAnswered = true;
    }
    FCond.notify_all();
}

void TZoomThread::Install(TResult Result)
{
    {
        std::lock_guard lock(FLock);
        const auto it = FInHand.find(Result.Feld);
        if (it == FInHand.end() || it->second != Result.Ticket)
            return;
        FInHand.erase(it);
    }
    // A freed field's address may have gone to a new field meanwhile: the ID tells them apart.
    if (!IsLiveField(Result.Feld) || Result.Feld->ID() != Result.ID || !Result.Feld->ShowBitmap())
        return;
    Result.Feld->InstallRenderedBitmap(std::move(Result.Rendered));
}

void StartZoomThread()
{
    if (!TheZoomThread)
        TheZoomThread = std::make_unique<TZoomThread>();
    ZoomThread = TheZoomThread.get();
}

void EndZoomThread()
{
    ZoomThread = nullptr;
    TheZoomThread.reset();
}
