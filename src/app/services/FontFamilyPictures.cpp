/*
 * Keeps one small bitmap per font class in a static array shared by the three public functions.
 * Loading paints each letter with QPainter into a QImage and copies the pixels into a TGPBitmap;
 * lookups then only hand out pointers. The array keeps ownership, so a pointer obtained earlier is
 * no longer valid after freeing or loading again.
 */
#include "FontFamilyPictures.h"

#include "MyGDIPOBJ.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int PictureSize = 16;

std::array<std::unique_ptr<TGPBitmap>, 7> &Pictures()
{
    static std::array<std::unique_ptr<TGPBitmap>, 7> pictures;
    return pictures;
}

struct TPictureLook
{
    const char *Letters;
    QFont::StyleHint Hint;
    QRgb Color;
    bool Italic;
};

// A sample letter in a face of the class, in a colour per class, so the classes tell apart
// even where the font configuration maps several generic families to the same face.
constexpr std::array<TPictureLook, 7> Looks{{
    {"?", QFont::AnyStyle, 0xFF808080, false},
    {"T", QFont::Serif, 0xFF800000, false},
    {"T", QFont::SansSerif, 0xFF000080, false},
    {"M", QFont::Monospace, 0xFF008000, false},
    {"S", QFont::Cursive, 0xFF800080, true},
    {"D", QFont::Fantasy, 0xFF008080, true},
    {"\xCE\xA3", QFont::AnyStyle, 0xFF000000, false},
}};

QImage Drawn(const TPictureLook &Look)
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QFont font;
    font.setStyleHint(Look.Hint);
    font.setPixelSize(14);
    font.setBold(true);
    font.setItalic(Look.Italic);
    p.setFont(font);
    p.setPen(QColor::fromRgba(Look.Color));
    p.drawText(QRect(0, 0, PictureSize, PictureSize), Qt::AlignCenter, QString::fromUtf8(Look.Letters));
    p.end();
    return image;
}

std::unique_ptr<TGPBitmap> ToBitmap(const QImage &Image)
{
    auto bitmap = std::make_unique<TGPBitmap>(PictureSize, PictureSize, PixelFormat32bppARGB);
    BitmapData data{};
    const TGPRect all = GpRect(0, 0, PictureSize, PictureSize);
    if (bitmap->GetLastStatus() != Ok ||
        bitmap->LockBits(all, ImageLockModeWrite, PixelFormat32bppARGB, data) != Ok)
        return nullptr;
    // Copied row by row because Stride, the distance between rows in the locked bitmap, need not
    // equal the 64 bytes of a 16 pixel row. Both sides hold 32-bit ARGB without premultiplied
    // alpha, so no conversion is needed.
    for (int y = 0; y < PictureSize; ++y)
        std::memcpy(static_cast<uint8_t *>(data.Scan0) + y * data.Stride, Image.constScanLine(y),
                    PictureSize * 4);
    bitmap->UnlockBits(data);
    return bitmap;
}

} // namespace

TGPBitmap *FontFamilyPicture(int32_t FontClass)
{
    // Looks has to stay in the order of TFontClassPicture, as the class is the index: 6 gives the
    // last picture, while 7 or -1 gives picture 0.
    const size_t index = FontClass >= fcpRoman && FontClass <= fcpSymbol ? size_t(FontClass) : 0;
    return Pictures()[index].get();
}

void LoadFontFamilyPictures()
{
    // A bitmap that cannot be created or locked leaves nullptr in its slot, and the loop goes on.
    for (size_t i = 0; i < Looks.size(); ++i)
        Pictures()[i] = ToBitmap(Drawn(Looks[i]));
}

void FreeFontFamilyPictures()
{
    for (auto &picture : Pictures())
        picture.reset();
}
