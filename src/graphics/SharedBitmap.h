#pragma once

// A rendered bitmap that the main thread and the zoom thread both draw with.
//
// Readers take their own reference, so clearing or replacing never frees a bitmap another thread
// still draws with. Every access goes through the slot's mutex (TSharedBitmap::Slot::Lock). A
// rendering made off the main thread is handed to the main thread by a queued call and installed
// there, and only when the slot was neither cleared nor set since the rendering began.

#include "MyGDIPOBJ.h"

#include <cstdint>
#include <memory>
#include <mutex>

class TSharedBitmap
{
public:
    TSharedBitmap();
    TSharedBitmap(const TSharedBitmap &) = delete;
    TSharedBitmap &operator=(const TSharedBitmap &) = delete;

    std::shared_ptr<TGPBitmap> Get() const;
    bool Empty() const { return !Get(); }
    // Read before rendering; Install compares it.
    uint64_t Generation() const;

    void Clear();
    void Set(std::shared_ptr<TGPBitmap> Bitmap);
    // On the main thread (or when no application runs) at once; elsewhere by a queued call on
    // the main thread. Dropped when the slot changed since Generation was read, or is gone.
    void Install(std::shared_ptr<TGPBitmap> Bitmap, uint64_t Generation);

    static bool OnMainThread();

private:
    struct Slot
    {
        std::mutex Lock;
        std::shared_ptr<TGPBitmap> Bitmap;
        uint64_t Generation = 0;
    };
    static void InstallNow(Slot &S, std::shared_ptr<TGPBitmap> Bitmap, uint64_t Generation);

    std::shared_ptr<Slot> FSlot;
};
