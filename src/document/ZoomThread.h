#pragma once

// Re-renders the display bitmaps of the fields in the background after the zoom of the layout
// window changed, so that painting at the new scale stays fast.
//
// The worker never touches a live field. It takes a field pointer from the queue and asks the
// main thread (by a queued call) for a snapshot of it; the main thread clones the field, still
// alive and still holding a display bitmap, and hands the clone over. The worker renders the
// clone and puts the result in the mailbox; the main thread installs it, unless the field was
// forgotten or changed meanwhile, and frees the clone there too, since fields release
// main-thread resources when they go. The worker waits for the main thread only on a condition
// that the terminate request also ends, so stopping never deadlocks.

#include "FelderBasis.h"
#include "SortList.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class ILayoutView;
class QTimer;
class TMyGraphics;

using TZoomFelder = TThreadFiFoList<TFeldBasis>;

class TZoomThread;

// Lives on the main thread; the worker rings it to have the mailbox served there.
class TZoomDoorbell : public QObject
{
    Q_OBJECT
public:
    explicit TZoomDoorbell(TZoomThread *Owner) : FOwner(Owner) {}
    Q_INVOKABLE void Ring();

private:
    TZoomThread *FOwner;
};

class TZoomThread
{
public:
    // Created asleep; the worker thread starts with the first run.
    TZoomThread();
    // Stops the timer, stops the worker and waits for it, then drops what is still queued.
    ~TZoomThread();
    TZoomThread(const TZoomThread &) = delete;
    TZoomThread &operator=(const TZoomThread &) = delete;

    // Main thread, on the first paint after a zoom change: the device pixels per layout unit of
    // Graphics become the new scale, the fields of the page being edited are queued first, then
    // those of every other page, and the run starts 1000 ms later.
    void ZoomChanged(TMyGraphics &Graphics);
    // Timer off and queue emptied (a new or reset document): nothing queued or in hand is
    // rendered or installed any more.
    void Clear();
    // Timer off and the stop request set; neither wakes nor waits for the worker.
    void Terminate();
    // Main thread, before Feld is freed or leaves its page: it is taken out of the queue, and a
    // rendering of it in hand is dropped.
    void Forget(const TFeldBasis *Feld);
    // Main thread, before View is freed: a run ending later repaints nothing in its place.
    void ForgetView(const ILayoutView *View);

    // The timer's handler: timer off, and the worker woken when something is queued.
    void TimerTick();

    float ScaleX() const { return FScaleX; }
    float ScaleY() const { return FScaleY; }
    bool TimerActive() const;
    int32_t Queued() const { return FObjects.Count(); }
    // Main thread: something is queued, in hand or waiting for the main thread.
    bool Busy() const;

    // Main thread: answers the worker's request and installs what it has rendered.
    void ServeMailbox();

private:
    struct TResult
    {
        TFeldBasis *Feld = nullptr;
        uint64_t Ticket = 0;
        int32_t ID = 0;
        TRenderedBitmap Rendered;
    };
    struct TSnapshot
    {
        std::unique_ptr<TFeldBasis> Feld;
        uint32_t Generation = 0;
        float ScaleX = 1.0f;
        float ScaleY = 1.0f;
    };

    void Execute();
    void StartWorker();
    void StopWorker();
    // Worker: rings the doorbell unless a ring is on its way already.
    void Ring();
    // Worker: the next queued field with a snapshot of it, or false at the end of the queue or
    // on the stop request.
    bool NextSnapshot(TFeldBasis *&Feld, uint64_t &Ticket, TSnapshot &Snapshot);
    // Main thread.
    void AnswerRequest(TFeldBasis *Feld, uint64_t Ticket);
    void Install(TResult Result);
    bool InHand(const TFeldBasis *Feld, uint64_t Ticket) const;
    void QueuePages();

    // Filled by the main thread, emptied by the worker; the queue locks itself, and FLock is
    // held around it wherever taking or forgetting must agree with FInHand.
    TZoomFelder FObjects;
    std::unique_ptr<QTimer> FTimer;
    // Main thread only: the run reads them through the snapshots.
    float FScaleX = 1.0f;
    float FScaleY = 1.0f;

    // Everything below up to FWorker is guarded by FLock.
    mutable std::mutex FLock;
    std::condition_variable FCond;
    bool FTerminated = false;
    bool FWake = false;
    bool FRinging = false;
    uint64_t FNextTicket = 0;
    // Fields taken from the queue whose rendering is not installed yet, with their tickets.
    std::unordered_map<const TFeldBasis *, uint64_t> FInHand;
    // The worker's question to the main thread and its answer.
    TFeldBasis *FRequest = nullptr;
    uint64_t FRequestTicket = 0;
    bool FAnswered = false;
    TSnapshot FAnswer;
    std::vector<TResult> FResults;
    // Snapshots the worker is done with; freed on the main thread.
    std::vector<std::unique_ptr<TFeldBasis>> FSpent;
    // Runs asked for by the timer and not yet seen ending by the main thread; runs ended.
    int32_t FRunsOpen = 0;
    int32_t FRunsDone = 0;
    bool FRunTaken = false;

    std::thread FWorker;
    std::unique_ptr<TZoomDoorbell> FDoorbell;
    // Main thread only: the window of the last field taken, invalidated after a run.
    ILayoutView *FLastPreview = nullptr;
};

// The program-wide zoom thread; nullptr outside StartZoomThread .. EndZoomThread. Started after
// the page pool and ended before it.
extern TZoomThread *ZoomThread;
void StartZoomThread();
void EndZoomThread();
