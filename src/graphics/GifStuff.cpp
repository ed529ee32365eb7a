#include "GifStuff.h"

#include "Exceptions.h"
#include "GdiPStuff.h"
#include "PictureFiles.h"
#include "Stream.h"

void TGifImage::Assign(TGPBitmap *Source)
{
    FBitmap = Source ? std::make_unique<TGPBitmap>(Source) : nullptr;
}

void TGifImage::LoadFromStream(TStream &Stream)
{
    auto image = GpImageFromStream(Stream);
    const INT width = image ? static_cast<INT>(image->GetWidth()) : 0;
    const INT height = image ? static_cast<INT>(image->GetHeight()) : 0;
    if (!image || image->GetLastStatus() != Ok || width <= 0 || height <= 0)
        throw EReadError(QStringLiteral("Die GIF-Datei kann nicht gelesen werden."));
    // Drawn rather than copied, so that an animation keeps just the frame that is shown.
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    {
        TGPGraphics graphics(bitmap.get());
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.DrawImage(image.get(), 0, 0, width, height);
    }
    FBitmap = std::move(bitmap);
}

void TGifImage::SaveToStream(TStream &Stream)
{
    if (!FBitmap || SaveBitmapAsGif(FBitmap.get(), Stream) != Ok)
        throw EWriteError(QStringLiteral("Das Bild kann nicht als GIF-Datei gespeichert werden."));
}

void TGifImage::LoadFromFile(const QString &FileName)
{
    TFileStream stream(FileName, fmOpenRead);
    LoadFromStream(stream);
}

void TGifImage::SaveToFile(const QString &FileName)
{
    TMemoryStream stream;
    SaveToStream(stream);
    stream.SaveToFile(FileName);
}

void InitGifStuff()
{
    RegisterPictureFileFormat(QStringLiteral("GIF"), QStringLiteral("Graphics Interchange Format"),
                              PictureFileReaderOf<TGifImage>());
}

void DoneGifStuff()
{
    UnregisterPictureFileFormat(QStringLiteral("GIF"));
}
