#pragma once

// GIF files as ordinary bitmaps: decoded to their first frame, written with the GIF encoder.

#include "MyGDIPOBJ.h"

#include <QString>

#include <memory>

class TStream;

class TGifImage
{
public:
    TGifImage() = default;
    TGifImage(const TGifImage &) = delete;
    TGifImage &operator=(const TGifImage &) = delete;

    TGPBitmap *Bitmap() const { return FBitmap.get(); }
    // A copy of the source's pixels.
    void Assign(TGPBitmap *Source);
    std::unique_ptr<TGPBitmap> TakeBitmap() { return std::move(FBitmap); }

    // From the stream's position to its end; the first frame of an animation. A stream that is no
    // picture raises EReadError and leaves the bitmap as it was.
    void LoadFromStream(TStream &Stream);
    // Raises EWriteError when there is no bitmap or the encoder fails.
    void SaveToStream(TStream &Stream);
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName);

private:
    std::unique_ptr<TGPBitmap> FBitmap;
};

// Start-up and shut-down of the unit: the class is registered with the picture file classes
// under "GIF" ("Graphics Interchange Format") and unregistered again.
void InitGifStuff();
void DoneGifStuff();
