#include "ZoomThread.h"

#include "ZoomThreadRig.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "FeldGruppe.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutTestSupport.h"
#include "MyGDIPOBJ.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// Holds the worker inside a rendering while the test changes the document, and notes the order
// in which snapshots are rendered.
class RenderGate
{
public:
    static RenderGate &Get()
    {
        static RenderGate gate;
        return gate;
    }
    void Pass(int32_t ID)
    {
        std::unique_lock lock(FMutex);
        FLog.push_back(ID);
        if (!FClosed)
            return;
        ++FWaiting;
        FCond.notify_all();
        FCond.wait(lock, [this] { return !FClosed; });
        --FWaiting;
    }
    void Close()
    {
        std::lock_guard lock(FMutex);
        FClosed = true;
    }
    void Open()
    {
        {
            std::lock_guard lock(FMutex);
            FClosed = false;
        }
        FCond.notify_all();
    }
    bool Held()
    {
        std::lock_guard lock(FMutex);
        return FWaiting > 0;
    }
    std::vector<int32_t> Log()
    {
        std::lock_guard lock(FMutex);
        return FLog;
    }
    void Reset()
    {
        Open();
        std::lock_guard lock(FMutex);
        FLog.clear();
    }

private:
    std::mutex FMutex;
    std::condition_variable FCond;
    bool FClosed = false;
    int FWaiting = 0;
    std::vector<int32_t> FLog;
};

constexpr ARGB Red = 0xFFFF0000;

// A picture-like kind: rendered at the zoom's resolution, a plain red rectangle.
class TZoomFeld : public TFeldBasis
{
public:
    TZoomFeld() { SetFeldType(ftBild); }
    bool HasImage() const override { return true; }
    void PaintOnBitmap(TMyGraphics &Graphics) override
    {
        RenderGate::Get().Pass(ID());
        TGPSolidBrush brush(Red);
        Graphics.FillRectangle(&brush, FRelRect);
    }
    // Fields here have no card area: the rects follow the position directly.
    void Place(float X, float Y, float W, float H)
    {
        SetPosX(X);
        SetPosY(Y);
        FWidth = W;
        FHeight = H;
        FWinRect = TGPRectF{X, Y, W, H};
        FRotBounds = FWinRect;
    }
    static std::unique_ptr<TFeldBasis> Clone(const TFeldBasis *Source)
    {
        auto f = std::make_unique<TZoomFeld>();
        f->AssignBasis(Source);
        const TGPRectF &r = Source->WinRect();
        f->Place(r.X, r.Y, r.Width, r.Height);
        return f;
    }
};

class TCountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return TGPRectF{0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

void ProcessFor(int Ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class ZoomThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        RenderGate::Get().Reset();
        StartCZNFelder(nullptr);
        TFeldKind kind;
        kind.Create = [](ILayoutView *) { return std::make_unique<TZoomFeld>(); };
        kind.Clone = &TZoomFeld::Clone;
        RegisterFeldKind(ftBild, std::move(kind));
        FBlatt = FLayout.AddBlattArt(0);
        FSeiten.push_back(
            std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Vorderseite"), 0, FBlatt, &FLayout));
        FSeiten.push_back(
            std::make_unique<TLayoutSeite>(nullptr, QStringLiteral("Rückseite"), 1, FBlatt, &FLayout));
        StartZoomThread();
    }
    void TearDown() override
    {
        RenderGate::Get().Open();
        EndZoomThread();
        FSeiten.clear();
        RegisterFeldKind(ftBild, TFeldKind{});
        EndCZNFelder();
        ResetEditState();
    }

    // A field 20 x 10 with a 1 x 1 display bitmap on the active layer of page Seite.
    TZoomFeld *AddFeld(int Seite, float X = 10, float Y = 10)
    {
        auto owned = std::make_unique<TZoomFeld>();
        owned->SetPreview(&FView);
        auto *f = static_cast<TZoomFeld *>(GetFelder()->Add(std::move(owned)));
        f->Place(X, Y, 20, 10);
        f->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
        FSeiten[static_cast<size_t>(Seite)]->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    // Groups Members (on one layer) in the place of the first, as the grouping command leaves them.
    TFeldGruppe *Group(const std::vector<TFeldBasis *> &Members)
    {
        auto *group = static_cast<TFeldGruppe *>(GetFelder()->Add(std::make_unique<TFeldGruppe>(&FView)));
        TLayer *layer = Members.front()->Layer();
        layer->AddFeld(group, Members.front());
        for (TFeldBasis *member : Members) {
            layer->DelFeld(member);
            group->AddFeld(member);
        }
        return group;
    }

    // The field list tells the zoom thread itself; without Tell the field goes as if by a way
    // that does not.
    void DeleteFeld(TFeldBasis *Feld, bool Tell = true)
    {
        TZoomThread *const zoom = ZoomThread;
        if (!Tell)
            ZoomThread = nullptr;
        GetFelder()->Delete(Feld);
        ZoomThread = zoom;
    }

    static void Zoom(float Scale)
    {
        TGPBitmap target(8, 8, PixelFormat32bppPARGB);
        TMyGraphics graphics(&target);
        graphics.SetPageUnit(UnitPixel);
        graphics.ScaleTransform(Scale, Scale);
        ZoomThread->ZoomChanged(graphics);
    }

    static bool Idle() { return !ZoomThread->Busy(); }

    // Width of the display bitmap; 0 without one.
    static UINT ShownWidth(const TFeldBasis *Feld)
    {
        return Feld->ShowBitmap() ? Feld->ShowBitmap()->GetWidth() : 0;
    }

    TZoomTestLayout FLayout;
    TLayoutBlatt *FBlatt = nullptr;
    std::vector<std::unique_ptr<TLayoutSeite>> FSeiten;
    TCountingView FView;
};

TEST_F(ZoomThreadTest, RendersQueuedFieldsAtTheNewScaleAndInvalidatesOnce)
{
    TZoomFeld *a = AddFeld(0);
    TZoomFeld *b = AddFeld(1, 100, 50);
    TZoomFeld *bare = AddFeld(1);
    bare->SetShowBitmap(nullptr);

    Zoom(2.0f);
    EXPECT_EQ(ZoomThread->Queued(), 3);
    EXPECT_TRUE(ZoomThread->TimerActive());
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));

    for (TZoomFeld *f : {a, b}) {
        // 20 x 10 grown by 2 on each side, two pixels per unit.
        ASSERT_NE(f->ShowBitmap(), nullptr);
        EXPECT_EQ(f->ShowBitmap()->GetWidth(), 48u);
        EXPECT_EQ(f->ShowBitmap()->GetHeight(), 28u);
        ARGB middle = 0, corner = 0;
        f->ShowBitmap()->GetPixel(24, 14, middle);
        f->ShowBitmap()->GetPixel(1, 1, corner);
        EXPECT_EQ(middle, Red);
        EXPECT_EQ(corner >> 24, 0u);
        EXPECT_FLOAT_EQ(f->BmpRect().Width, 24.0f);
        EXPECT_FLOAT_EQ(f->BmpRect().X, -12.0f);
    }
    EXPECT_EQ(bare->ShowBitmap(), nullptr);
    EXPECT_EQ(FView.Invalidated, 1);
}

TEST_F(ZoomThreadTest, GroupedFieldsAreRenderedInTheirGroupsPlace)
{
    TZoomFeld *a = AddFeld(0);
    TZoomFeld *b = AddFeld(0);
    TZoomFeld *c = AddFeld(0);
    TZoomFeld *d = AddFeld(0);
    Group({b, Group({c, d})});

    Zoom(2.0f);
    EXPECT_EQ(ZoomThread->Queued(), 4);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    for (const TZoomFeld *f : {a, b, c, d})
        EXPECT_EQ(ShownWidth(f), 48u) << f->ID();
    EXPECT_EQ(RenderGate::Get().Log(), (std::vector<int32_t>{a->ID(), b->ID(), c->ID(), d->ID()}));
}

TEST_F(ZoomThreadTest, RunsOneSecondAfterTheLastZoomChange)
{
    TZoomFeld *a = AddFeld(0);
    Zoom(2.0f);
    ProcessFor(300);
    Zoom(3.0f);
    ProcessFor(400);
    // 700 ms after the first change, 400 after the second: nothing yet.
    EXPECT_EQ(ShownWidth(a), 1u);
    ASSERT_TRUE(ProcessUntil([&] { return ShownWidth(a) != 1u && Idle(); }, 5000));
    EXPECT_EQ(ShownWidth(a), 72u);
    EXPECT_FALSE(ZoomThread->TimerActive());
}

TEST_F(ZoomThreadTest, ThePageBeingEditedComesFirst)
{
    for (int i = 0; i < 2; ++i)
        AddFeld(0);
    for (int i = 0; i < 2; ++i)
        AddFeld(1);
    AktEditSeite = FSeiten[1].get();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(RenderGate::Get().Log(), (std::vector<int32_t>{3, 4, 1, 2}));
}

TEST_F(ZoomThreadTest, FieldsForgottenWhileQueuedAreNotRendered)
{
    TZoomFeld *a = AddFeld(0);
    TZoomFeld *b = AddFeld(0);
    TZoomFeld *c = AddFeld(0);
    Zoom(2.0f);
    DeleteFeld(a);
    ZoomThread->Forget(b);
    EXPECT_EQ(ZoomThread->Queued(), 1);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(ShownWidth(b), 1u);
    EXPECT_EQ(ShownWidth(c), 48u);
    EXPECT_EQ(RenderGate::Get().Log(), std::vector<int32_t>{c->ID()});
}

TEST_F(ZoomThreadTest, AFieldFreedWithoutNoticeIsNeverFollowed)
{
    AddFeld(0);
    TZoomFeld *b = AddFeld(0);
    Zoom(2.0f);
    DeleteFeld(GetFelder()->Items(0), false);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(ShownWidth(b), 48u);
    EXPECT_EQ(RenderGate::Get().Log(), std::vector<int32_t>{b->ID()});
}

// The worker is held inside the rendering of the first field while the main thread changes it.
struct ChangeInHand
{
    const char *Name;
    bool Delete;
    bool Tell;
};

class ZoomThreadChangeInHand : public ZoomThreadTest, public ::testing::WithParamInterface<ChangeInHand>
{
};

TEST_P(ZoomThreadChangeInHand, ARenderingOfAChangedFieldIsDropped)
{
    TZoomFeld *a = AddFeld(0);
    TZoomFeld *b = AddFeld(0);
    const int32_t idB = b->ID();
    RenderGate::Get().Close();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil([] { return RenderGate::Get().Held(); }));
    if (GetParam().Delete)
        DeleteFeld(a, GetParam().Tell);
    else
        a->Place(300, 300, 20, 10);
    RenderGate::Get().Open();
    ASSERT_TRUE(ProcessUntil(Idle));
    if (!GetParam().Delete) {
        EXPECT_EQ(ShownWidth(a), 1u);
    }
    TFeldBasis *stillB = GetFelder()->Find(idB);
    ASSERT_EQ(stillB, b);
    EXPECT_EQ(ShownWidth(b), 48u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomThreadChangeInHand,
                         ::testing::Values(ChangeInHand{"Moved", false, true},
                                           ChangeInHand{"Deleted", true, true},
                                           ChangeInHand{"FreedWithoutNotice", true, false}),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST_F(ZoomThreadTest, StoppingWhileTheWorkerWaitsForTheMainThreadDoesNotDeadlock)
{
    for (int i = 0; i < 3; ++i)
        AddFeld(0);
    Zoom(2.0f);
    ZoomThread->TimerTick();
    // The worker has asked for a snapshot, and the main thread does not answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EndZoomThread();
    // The ring that was on its way goes with the thread.
    ProcessFor(20);
    for (int i = 0; i < GetFelder()->Count(); ++i)
        EXPECT_EQ(ShownWidth(GetFelder()->Items(i)), 1u);
}

TEST_F(ZoomThreadTest, StoppingWhileARenderingIsInHandWaitsForItAndInstallsNothing)
{
    TZoomFeld *a = AddFeld(0);
    AddFeld(0);
    RenderGate::Get().Close();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil([] { return RenderGate::Get().Held(); }));
    ZoomThread->Terminate();
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        RenderGate::Get().Open();
    });
    EndZoomThread();
    opener.join();
    ProcessFor(20);
    EXPECT_EQ(ShownWidth(a), 1u);
    EXPECT_EQ(RenderGate::Get().Log().size(), 1u);
}

// The window that shows the fields goes while their rendering is under way: the run's end
// repaints nothing, and the field's next window gets the repaint instead.
TEST_F(ZoomThreadTest, AWindowFreedDuringARunIsNotRepaintedAfterIt)
{
    auto window = std::make_unique<TCountingView>();
    TZoomFeld *a = AddFeld(0);
    a->SetPreview(window.get());
    RenderGate::Get().Close();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil([] { return RenderGate::Get().Held(); }));
    a->SetPreview(&FView);
    window.reset();
    RenderGate::Get().Open();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(ShownWidth(a), 48u);
    EXPECT_EQ(FView.Invalidated, 0);

    Zoom(3.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(FView.Invalidated, 1);
}

TEST_F(ZoomThreadTest, ClearDropsWhatIsQueuedAndInHand)
{
    TZoomFeld *a = AddFeld(0);
    TZoomFeld *b = AddFeld(0);
    RenderGate::Get().Close();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil([] { return RenderGate::Get().Held(); }));
    ZoomThread->Clear();
    EXPECT_FALSE(ZoomThread->TimerActive());
    RenderGate::Get().Open();
    ASSERT_TRUE(ProcessUntil(Idle));
    EXPECT_EQ(ShownWidth(a), 1u);
    EXPECT_EQ(ShownWidth(b), 1u);
}

// Zoom runs over two pages while the main thread keeps moving, deleting and adding fields.
TEST_F(ZoomThreadTest, RendersWhileTheMainThreadMovesAndDeletesFields)
{
    std::mt19937 random(7);
    for (int i = 0; i < 30; ++i)
        AddFeld(i % 2, static_cast<float>(i * 5), static_cast<float>(i * 3));
    for (int round = 0; round < 12; ++round) {
        Zoom(round % 2 ? 3.0f : 2.0f);
        ZoomThread->TimerTick();
        int steps = 0;
        ASSERT_TRUE(ProcessUntil([&] {
            // Every field moves all the time, so the one being rendered does too.
            const float step = steps % 2 ? 1.0f : -1.0f;
            for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
                auto *f = static_cast<TZoomFeld *>(GetFelder()->Items(i));
                f->Place(f->PosX() + step, f->PosY(), f->Width(), f->Height());
            }
            const int32_t n = GetFelder()->Count();
            if (n > 0 && steps++ % 3 == 0) {
                auto *f = static_cast<TZoomFeld *>(GetFelder()->Items(static_cast<int32_t>(random() % n)));
                switch (random() % 4) {
                case 0:
                    DeleteFeld(f, random() % 2 == 0);
                    AddFeld(static_cast<int>(random() % 2));
                    break;
                case 1:
                    f->SetShowBitmap(nullptr);
                    break;
                default:
                    f->Place(f->PosX() + 1, f->PosY() + 1, 20 + static_cast<float>(random() % 5), 10);
                    break;
                }
            }
            return Idle();
        }));
    }
    // The steps above drop bitmaps, the more of them the slower the runs; a paint gives them new
    // ones. A last run with nothing changing then brings every field to the last scale.
    GiveEveryFieldAStandInBitmap();
    Zoom(2.0f);
    ZoomThread->TimerTick();
    ASSERT_TRUE(ProcessUntil(Idle));
    ASSERT_GT(GetFelder()->Count(), 0);
    for (int32_t i = 0; i < GetFelder()->Count(); ++i) {
        const TFeldBasis *f = GetFelder()->Items(i);
        ASSERT_NE(f->ShowBitmap(), nullptr) << f->ID();
        EXPECT_EQ(ShownWidth(f), static_cast<UINT>(GpRound((f->Width() + 4) * 2))) << f->ID();
        EXPECT_EQ(f->ShowBitmap()->GetHeight(), 28u) << f->ID();
    }
}

} // namespace
