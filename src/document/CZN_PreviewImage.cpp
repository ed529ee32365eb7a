/*
 * Takes the stored card picture out of the head of a layout file and redraws it into a bitmap that
 * the caller owns. LoadFromStream lets ReadPreviewHead read up to the picture, then decodes,
 * checks and copies it; a failure found on the way is raised through PreviewImageFehler with its
 * reason. InitPreviewImage registers this reader for the bzr format, and DonePreviewImage takes it
 * out again.
 */
#include "CZN_PreviewImage.h"

#include "Filer.h"
#include "GdiPStuff.h"
#include "LayoutFile.h"
#include "MyGDIPOBJ.h"
#include "PictureFiles.h"
#include "Stream.h"

namespace {

[[noreturn]] void PreviewImageFehler(const char *Text)
{
    throw EInvalidGraphic(QString::fromUtf8(Text));
}

// The head up to the picture value; raises with the reason when there is no picture to read.
void ReadPreviewHead(TReader &Reader)
{
    QString magic;
    // A magic that cannot be read means some other kind of file, so it gets the same message as a
    // wrong one.
    try {
        magic = Reader.ReadString();
    } catch (const std::exception &) {
        PreviewImageFehler("Unbekannter Inhalt");
    }
    if (magic != LayoutMagic)
        PreviewImageFehler("Unbekannter Inhalt");
    bool vorhanden = false;
    try {
        if (Reader.ReadInteger() <= 10)
            PreviewImageFehler("Frühere Datei-Version");
        // Read only to move on to the Boolean behind it.
        Reader.ReadInteger();
        vorhanden = Reader.ReadBoolean();
    } catch (const EInvalidGraphic &) {
        // The version message raised inside this block must pass unchanged; the handler below
        // would replace it with the general read error.
        throw;
    } catch (const std::exception &) {
        PreviewImageFehler("Fehler beim Lesen des Images");
    }
    if (!vorhanden)
        PreviewImageFehler("Kein Image vorhanden");
}

} // namespace

std::unique_ptr<TGPBitmap> LoadFromStream(TStream &Stream)
{
    TReader reader(Stream, 4096);
    ReadPreviewHead(reader);
    std::unique_ptr<TGPImage> image;
    try {
        image = ReadBinaryImage(reader);
    } catch (const std::exception &) {
        image.reset();
    }
    if (!image || image->GetLastStatus() != Ok)
        PreviewImageFehler("Fehler beim Lesen des Images");
    const UINT width = image->GetWidth();
    const UINT height = image->GetHeight();
    // A metafile's header may claim any size; a card's preview is a few hundred pixels wide.
    constexpr uint64_t MaxPreviewPixels = 4096ull * 4096ull;
    // The 64-bit product keeps 65536 by 65536 from wrapping round to 0 and passing the limit.
    if (width == 0 || height == 0 || uint64_t(width) * height > MaxPreviewPixels)
        PreviewImageFehler("Fehler beim Lesen des Images");
    PixelFormat format = image->GetPixelFormat();
    // Indexed pictures cannot be drawn on; they become true colour.
    if ((format & PixelFormatIndexed) != 0 || format == 0)
        format = PixelFormat32bppARGB;
    auto bitmap = std::make_unique<TGPBitmap>(static_cast<INT>(width), static_cast<INT>(height), format);
    if (bitmap->GetLastStatus() != Ok)
        PreviewImageFehler("Fehler beim Lesen des Images");
    {
        // The inner block ends the graphics object before the bitmap is handed out.
        TGPGraphics graphics(bitmap.get());
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        if (graphics.DrawImage(image.get(),
                               GpRectF(0, 0, static_cast<REAL>(width), static_cast<REAL>(height))) != Ok)
            PreviewImageFehler("Fehler beim Lesen des Images");
    }
    // Callers that read on find nothing more.
    Stream.Seek(0, soEnd);
    return bitmap;
}

void InitPreviewImage(const QString &Description)
{
    RegisterPictureFileFormat(QStringLiteral("bzr"), Description, LoadFromStream);
}

void DonePreviewImage()
{
    UnregisterPictureFileFormat(QStringLiteral("bzr"));
}
