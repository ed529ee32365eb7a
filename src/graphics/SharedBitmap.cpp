#include "SharedBitmap.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

TSharedBitmap::TSharedBitmap() : FSlot(std::make_shared<Slot>()) {}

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
        InstallNow(*FSlot, std::move(Bitmap), Generation);
        return;
    }
    std::weak_ptr<Slot> target = FSlot;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, Bitmap = std::move(Bitmap), Generation]() mutable {
            if (const auto slot = target.lock())
                InstallNow(*slot, std::move(Bitmap), Generation);
        },
        Qt::QueuedConnection);
}

bool TSharedBitmap::OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
