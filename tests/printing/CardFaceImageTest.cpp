// A card face drawn for the print-shop export: the bands drawn on several threads against the face
// drawn whole, the pixels at chosen points, and the PNG file read back.

#include "CardFaceImage.h"

#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "ExportCardEnvironment.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"
#include "Stream.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

namespace ZvCardFaceTest {

TLayers *Front()
{
    return GetLayout()->Vorderseite()->Layers();
}

// The first pixel where the pictures differ, or an empty text when every pixel is the same.
std::string FirstDifference(TGPBitmap &A, TGPBitmap &B)
{
    if (A.GetWidth() != B.GetWidth() || A.GetHeight() != B.GetHeight())
        return "different sizes";
    const auto w = static_cast<INT>(A.GetWidth());
    const auto h = static_cast<INT>(A.GetHeight());
    const TGPRect all{0, 0, w, h};
    BitmapData a{};
    BitmapData b{};
    if (A.LockBits(all, ImageLockModeRead, PixelFormat32bppARGB, a) != Ok)
        return "unreadable";
    if (B.LockBits(all, ImageLockModeRead, PixelFormat32bppARGB, b) != Ok) {
        A.UnlockBits(a);
        return "unreadable";
    }
    std::string difference;
    for (INT y = 0; y < h && difference.empty(); ++y) {
        const auto *rowA = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(a.Scan0) + y * a.Stride);
        const auto *rowB = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(b.Scan0) + y * b.Stride);
        for (INT x = 0; x < w; ++x)
            if (rowA[x] != rowB[x]) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): %08x against %08x", x, y, rowA[x], rowB[x]);
                difference = text;
                break;
            }
    }
    A.UnlockBits(a);
    B.UnlockBits(b);
    return difference;
}

// The bitmap of a PNG file as an independent reader decodes it; null when it cannot.
std::unique_ptr<TGPBitmap> DecodedPng(const QByteArray &Bytes)
{
    QBuffer buffer;
    buffer.setData(Bytes);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto bitmap = std::make_unique<TGPBitmap>(image.width(), image.height(), PixelFormat32bppARGB);
    const TGPRect all{0, 0, image.width(), image.height()};
    BitmapData rows{};
    if (bitmap->LockBits(all, ImageLockModeWrite, PixelFormat32bppARGB, rows) != Ok)
        return nullptr;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<uint8_t *>(rows.Scan0) + static_cast<ptrdiff_t>(y) * rows.Stride,
                    image.constScanLine(y), static_cast<size_t>(image.width()) * 4);
    bitmap->UnlockBits(rows);
    return bitmap;
}

bool Near(ARGB C, ARGB Expected, int Tolerance = 12)
{
    for (int shift = 0; shift <= 24; shift += 8)
        if (std::abs(static_cast<int>((C >> shift) & 0xFF) - static_cast<int>((Expected >> shift) & 0xFF)) > Tolerance)
            return false;
    return true;
}

// Pixel of a point in layout units (0.1 mm) at 300 dpi, the face without margin.
ARGB PixelAt(TGPBitmap &Bitmap, float X, float Y)
{
    ARGB c = 0;
    EXPECT_EQ(Bitmap.GetPixel(static_cast<INT>(X * 300 / 254), static_cast<INT>(Y * 300 / 254), c), Ok);
    return c;
}

} // namespace ZvCardFaceTest

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ZvExportCard::TExportCardEnvironment);

} // namespace

using namespace ZvCardFaceTest;

TEST(CardFaceImage, BandsGiveThePixelsOfTheFaceDrawnWhole)
{
    struct Case
    {
        int32_t Dpi;
        bool Schnittmarken;
        bool Transparent;
    };
    const Case cases[] = {{300, false, false}, {300, false, true}, {300, true, false}, {150, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dpi << " dpi" << (c.Schnittmarken ? ", crop marks" : "")
                                        << (c.Transparent ? ", transparent" : ""));
        const std::unique_ptr<TGPBitmap> banded =
            DrawCardFaceInBands(*ZvExportCard::TExportCardEnvironment::Card, Front(), c.Dpi, c.Schnittmarken, c.Transparent);
        ASSERT_NE(banded.get(), nullptr) << "every field of this card may be drawn in bands";
        const std::unique_ptr<TGPBitmap> whole =
            DrawCardFaceWhole(*ZvExportCard::TExportCardEnvironment::Card, Front(), c.Dpi, c.Schnittmarken, c.Transparent);
        EXPECT_EQ(FirstDifference(*banded, *whole), "");
        EXPECT_EQ(banded->GetHorizontalResolution(), static_cast<REAL>(c.Dpi));
        EXPECT_EQ(banded->GetPixelFormat(), PixelFormat32bppARGB);
    }
}

TEST(CardFaceImage, ChosenPixelsOfTheBandedFace)
{
    const std::unique_ptr<TGPBitmap> face = DrawCardFace(*ZvExportCard::TExportCardEnvironment::Card, Front(), 300, false, false);
    ASSERT_EQ(face->GetWidth(), 1004u);
    ASSERT_EQ(face->GetHeight(), 650u);
    // The circle (40, 50, 170 across): orange inside, its white outline 0.8 mm wide on the edge.
    EXPECT_TRUE(Near(PixelAt(*face, 125, 135), 0xFFE08020)) << std::hex << PixelAt(*face, 125, 135);
    EXPECT_TRUE(Near(PixelAt(*face, 44, 135), 0xFFFFFFFF)) << std::hex << PixelAt(*face, 44, 135);
    // The gradient between dark and light blue at the right edge, away from every field.
    const ARGB top = PixelAt(*face, 840, 5);
    const ARGB bottom = PixelAt(*face, 840, 545);
    EXPECT_NE(top, bottom);
    for (const ARGB c : {top, bottom}) {
        EXPECT_EQ(c >> 24, 0xFFu);
        EXPECT_GT(c & 0xFF, (c >> 16) & 0xFF) << std::hex << c << " is blue";
        EXPECT_GE((c >> 16) & 0xFF, 0x16u);
        EXPECT_LE((c >> 16) & 0xFF, 0x3Cu);
    }
}

TEST(CardFaceImage, FieldsShowingDataSourceValuesAreDrawnWhole)
{
    TFeldText *text = nullptr;
    for (TFeldBasis *feld : Front()->AktLayer()->FelderList())
        if ((text = dynamic_cast<TFeldText *>(feld)))
            break;
    ASSERT_NE(text, nullptr);
    text->SetFeldQuelle(fqData);
    const std::unique_ptr<TGPBitmap> banded = DrawCardFaceInBands(*ZvExportCard::TExportCardEnvironment::Card, Front(), 150, false, false);
    const std::unique_ptr<TGPBitmap> face = DrawCardFace(*ZvExportCard::TExportCardEnvironment::Card, Front(), 150, false, false);
    const std::unique_ptr<TGPBitmap> whole = DrawCardFaceWhole(*ZvExportCard::TExportCardEnvironment::Card, Front(), 150, false, false);
    text->SetFeldQuelle(fqText);
    EXPECT_EQ(banded.get(), nullptr);
    EXPECT_EQ(FirstDifference(*face, *whole), "");
}

TEST(CardFaceImage, PngReadsBackAsTheDrawnPixelsWithTheResolution)
{
    const std::unique_ptr<TGPBitmap> face = DrawCardFace(*ZvExportCard::TExportCardEnvironment::Card, Front(), 300, true, true);
    TMemoryStream png;
    ASSERT_EQ(EncodeCardFace(*face, QStringLiteral("png"), png), Ok);
    QImage back;
    ASSERT_TRUE(back.loadFromData(png.Bytes(), "PNG"));
    back = back.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.width(), static_cast<int>(face->GetWidth()));
    ASSERT_EQ(back.height(), static_cast<int>(face->GetHeight()));
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
    EXPECT_EQ(back.dotsPerMeterY(), 11811);
    TGPBitmap decoded(back.width(), back.height(), PixelFormat32bppARGB);
    const TGPRect all{0, 0, back.width(), back.height()};
    BitmapData rows{};
    ASSERT_EQ(decoded.LockBits(all, ImageLockModeWrite, PixelFormat32bppARGB, rows), Ok);
    for (int y = 0; y < back.height(); ++y)
        std::memcpy(static_cast<uint8_t *>(rows.Scan0) + y * rows.Stride, back.constScanLine(y),
                    static_cast<size_t>(back.width()) * 4);
    decoded.UnlockBits(rows);
    EXPECT_EQ(FirstDifference(decoded, *face), "");
    // The margin around the crop marks keeps the transparent white ground, so that a viewer that
    // drops the alpha shows white there, in the face and in the file.
    ARGB corner = 0;
    EXPECT_EQ(face->GetPixel(2, 2, corner), Ok);
    EXPECT_EQ(corner, 0x00FFFFFFu);
    EXPECT_EQ(back.pixel(2, 2), 0x00FFFFFFu);
    EXPECT_EQ(back.pixel(back.width() - 3, back.height() - 3), 0x00FFFFFFu);
}

// The export at print-shop resolution, on a transparent ground for PNG and on white for the other
// formats: every pixel as the face drawn whole on one thread gives it, and the PNG file the export
// writes decodes to them.
TEST(CardFaceImage, ExportAt600DpiHasEveryPixelOfTheFaceDrawnWhole)
{
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "white");
        const std::unique_ptr<TGPBitmap> whole =
            DrawCardFaceWhole(*ZvExportCard::TExportCardEnvironment::Card, Front(), 600, false, transparent);
        ASSERT_EQ(whole->GetWidth(), 2008u);
        ASSERT_EQ(whole->GetHeight(), 1300u);
        const std::unique_ptr<TGPBitmap> banded =
            DrawCardFaceInBands(*ZvExportCard::TExportCardEnvironment::Card, Front(), 600, false, transparent);
        ASSERT_NE(banded.get(), nullptr) << "every field of this card may be drawn in bands";
        EXPECT_EQ(FirstDifference(*banded, *whole), "");
        const std::unique_ptr<TGPBitmap> exported =
            DrawCardFace(*ZvExportCard::TExportCardEnvironment::Card, Front(), 600, false, transparent);
        EXPECT_EQ(FirstDifference(*exported, *whole), "");
        EXPECT_EQ(exported->GetPixelFormat(), PixelFormat32bppARGB);
        EXPECT_EQ(exported->GetHorizontalResolution(), 600.0f);
        if (!transparent)
            continue;
        TMemoryStream png;
        ASSERT_EQ(EncodeCardFace(*exported, QStringLiteral("png"), png), Ok);
        const std::unique_ptr<TGPBitmap> decoded = DecodedPng(png.Bytes());
        ASSERT_NE(decoded.get(), nullptr);
        EXPECT_EQ(FirstDifference(*decoded, *whole), "");
    }
}

// A background that covers the whole face leaves no half-transparent pixel at the face's edges at
// print-shop resolution, with the face on the picture's corner and inside the crop-mark margin (the
// face there runs from 118.1 to 2126.0 pixels across and to 1417.3 down); the margin beside the
// face stays transparent. Banded and whole alike, each drawn twice.
TEST(CardFaceImage, EdgePixelsOfAFaceItsBackgroundCoversAreOpaque)
{
    struct Case
    {
        bool Schnittmarken;
        INT Left, Top, Right, Bottom;
    };
    for (const Case &c : {Case{false, 0, 0, 2007, 1299}, Case{true, 118, 118, 2125, 1417}}) {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(testing::Message() << (c.Schnittmarken ? "crop marks" : "no crop marks") << ", run " << run);
            std::unique_ptr<TGPBitmap> face =
                run == 0 ? DrawCardFace(*ZvExportCard::TExportCardEnvironment::Card, Front(), 600, c.Schnittmarken, true)
                         : DrawCardFaceInBands(*ZvExportCard::TExportCardEnvironment::Card, Front(), 600,
                                               c.Schnittmarken, true);
            ASSERT_NE(face.get(), nullptr);
            const auto alpha = [&face](INT X, INT Y) {
                ARGB pixel = 0;
                EXPECT_EQ(face->GetPixel(X, Y, pixel), Ok);
                return pixel >> 24;
            };
            // Every pixel of the four edges; the first one that is not opaque is named.
            int seen = 0, clear = 0;
            std::string first;
            const auto check = [&](INT X, INT Y) {
                ++seen;
                if (const ARGB a = alpha(X, Y); a != 0xFFu && clear++ == 0)
                    first = std::to_string(X) + ", " + std::to_string(Y) + ": alpha " + std::to_string(a);
            };
            for (INT x = c.Left; x <= c.Right; ++x) {
                check(x, c.Top);
                check(x, c.Bottom);
            }
            for (INT y = c.Top; y <= c.Bottom; ++y) {
                check(c.Left, y);
                check(c.Right, y);
            }
            EXPECT_GT(seen, 6000);
            EXPECT_EQ(clear, 0) << first;
            if (c.Schnittmarken) {
                EXPECT_EQ(alpha(c.Left - 2, 700), 0u);
                EXPECT_EQ(alpha(c.Right + 2, 700), 0u);
                EXPECT_EQ(alpha(1000, c.Top - 2), 0u);
                EXPECT_EQ(alpha(1000, c.Bottom + 2), 0u);
            }
        }
    }
}
