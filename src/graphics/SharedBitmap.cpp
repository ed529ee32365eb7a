#include "SharedBitmap.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Renderings made on another thread wait in Pending for the main thread, under a lock of their
// own, so that the hand-over is ordered by a lock every thread checker sees. The queued call that
// asks the main thread to take them carries nothing and is made inside Qt.
std::mutex PendingLock;
std::vector<std::function<void()>> Pending;

class TPendingInstaller;
// Guarded by PendingLock; lives on the main thread, as a child of the application.
TPendingInstaller *Installer = nullptr;

class TPendingInstaller : public QObject
{
    Q_OBJECT
public:
    explicit TPendingInstaller(QObject *Parent) : QObject(Parent) {}
    // What was never taken goes with the application, not at program exit.
    ~TPendingInstaller() override
    {
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(PendingLock);
        if (Installer == this)
            Installer = nullptr;
        dropped.swap(Pending);
    }
    Q_INVOKABLE void InstallPending()
    {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(PendingLock);
            due.swap(Pending);
        }
        for (std::function<void()> &install : due)
            install();
    }
};

// Main thread: makes the installer once per application.
void EnsureInstaller()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    {
        std::lock_guard lock(PendingLock);
        if (Installer)
            return;
    }
    auto *made = new TPendingInstaller(app);
    std::lock_guard lock(PendingLock);
    Installer = made;
}

} // namespace

TSharedBitmap::TSharedBitmap() : FSlot(std::make_shared<Slot>())
{
    if (OnMainThread())
        EnsureInstaller();
}

std::shared_ptr<TGPBitmap> TSharedBitmap::Get() const
{
    std::lock_guard lock(FSlot->Lock);
    return FSlot->Bitmap;
}

uint64_t TSharedBitmap::Generation() const
{
    std::lock_guard lock(FSlot->Lock);
    return FSlot->Generation;
}

void TSharedBitmap::Clear()
{
    std::shared_ptr<TGPBitmap> old;
    {
        std::lock_guard lock(FSlot->Lock);
        old = std::exchange(FSlot->Bitmap, nullptr);
        ++FSlot->Generation;
    }
    // The last reference may go here, outside the lock.
}

void TSharedBitmap::Set(std::shared_ptr<TGPBitmap> Bitmap)
{
    std::shared_ptr<TGPBitmap> old;
    {
        std::lock_guard lock(FSlot->Lock);
        old = std::exchange(FSlot->Bitmap, std::move(Bitmap));
        ++FSlot->Generation;
    }
}

void TSharedBitmap::InstallNow(Slot &S, std::shared_ptr<TGPBitmap> Bitmap, uint64_t Generation)
{
    std::lock_guard lock(S.Lock);
    if (S.Generation != Generation || S.Bitmap)
        return;
    S.Bitmap = std::move(Bitmap);
    ++S.Generation;
}

void TSharedBitmap::Install(std::shared_ptr<TGPBitmap> Bitmap, uint64_t Generation)
{
    if (!Bitmap)
        return;
    if (OnMainThread()) {
        EnsureInstaller();
        InstallNow(*FSlot, std::move(Bitmap), Generation);
        return;
    }
    std::weak_ptr<Slot> target = FSlot;
    std::lock_guard lock(PendingLock);
    // Without an installer (no application made one) the rendering is simply not kept.
    if (!Installer)
        return;
    Pending.push_back([target, Bitmap = std::move(Bitmap), Generation]() mutable {
        if (const auto slot = target.lock())
            InstallNow(*slot, std::move(Bitmap), Generation);
    });
    QMetaObject::invokeMethod(Installer, "InstallPending", Qt::QueuedConnection);
}

bool TSharedBitmap::OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

#include "SharedBitmap.moc"
