#pragma once

// The character paths of texts, kept on this thread while a cache lives: a text laid out again
// with the same font family, style, size, string, layout rectangle and format takes the layout
// and glyph outlines built the first time. A print job holds one, so a text that every card of
// a sheet shows is outlined once per job. The newest living cache of the thread is the one used.

#include <cstddef>
#include <memory>

class TGdiTextPathCache
{
public:
    TGdiTextPathCache();
    ~TGdiTextPathCache();
    TGdiTextPathCache(const TGdiTextPathCache &) = delete;
    TGdiTextPathCache &operator=(const TGdiTextPathCache &) = delete;

    // Texts laid out and outlined, and how often one was taken again.
    size_t Size() const;
    size_t Hits() const;

    struct TData;
    TData &Data() { return *FData; }

private:
    std::unique_ptr<TData> FData;
};
