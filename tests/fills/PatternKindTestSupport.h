#pragma once

// Shared ground of the pattern kind tests: the fill units started once per program, records
// written and read from bytes, and small white surfaces whose pixels are probed.

#include "../graphics/MyGDIPOBJTestSupport.h"
#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "PatternFills.h"
#include "PatternRandom.h"
#include "PatternTypes.h"

#include <QByteArray>

#include <memory>

class PatternKindEnvironment : public GdiplusEnvironment
{
public:
    void SetUp() override
    {
        GdiplusEnvironment::SetUp();
        InitGdiPStuff();
        InitFillTypes();
        InitFuellungen();
    }
    void TearDown() override
    {
        DoneFuellungen();
        DoneFillTypes();
        DoneGdiPStuff();
        GdiplusEnvironment::TearDown();
    }
};

inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

template <typename T> QByteArray Written(const T &Object)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Object.Write(writer);
    return stream.Bytes();
}

// Reads with Read from the bytes at the current sub-version; left tells how many bytes stayed.
template <typename F> auto ReadFrom(const QByteArray &Bytes, F Read, int64_t *Left = nullptr)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    auto result = Read(reader);
    if (Left)
        *Left = reader.BytesLeft();
    return result;
}

inline TPatternPtr LoadedPattern(const QByteArray &Bytes, int64_t *Left = nullptr)
{
    return ReadFrom(
        Bytes, [](TReader &r) { return TPatternBasic::Load(r); }, Left);
}

// A white bitmap with a surface on it, one layout unit to the pixel.
struct TProbeCanvas
{
    TProbeCanvas(int Width, int Height)
        : Bitmap(Width, Height, PixelFormat32bppARGB), Width(Width), Height(Height)
    {
        Graphics = std::make_unique<TMyGraphics>(&Bitmap);
        Graphics->Clear(0xFFFFFFFF);
    }
    ARGB At(int X, int Y)
    {
        Graphics->Flush();
        return PixelAt(Bitmap, X, Y);
    }
    TGPRectF Rect() const { return TGPRectF{0, 0, static_cast<REAL>(Width), static_cast<REAL>(Height)}; }

    TGPBitmap Bitmap;
    int Width;
    int Height;
    std::unique_ptr<TMyGraphics> Graphics;
};

// The same drawing twice from the same seeds gives the same pixels.
inline void SeedPatternChoices(uint32_t Seed)
{
    SeedPatternRandom(Seed);
    SeedRandomColor(Seed);
}

// Extended floats of the value encoding.
constexpr const char *Ext0 = "05 00 00 00 00 00 00 00 00 00 00";
constexpr const char *Ext1 = "05 00 00 00 00 00 00 00 80 FF 3F";
constexpr const char *Ext2 = "05 00 00 00 00 00 00 00 80 00 40";
constexpr const char *Ext10 = "05 00 00 00 00 00 00 00 A0 02 40";
constexpr const char *Ext20 = "05 00 00 00 00 00 00 00 A0 03 40";
constexpr const char *Ext40 = "05 00 00 00 00 00 00 00 A0 04 40";
constexpr const char *Ext100 = "05 00 00 00 00 00 00 00 C8 05 40";

// A new element fill at any sub-version from 29 on.
constexpr const char *DefaultFillHex = "02 01"
                                       " 13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02"
                                       " 02 00 02 00"
                                       " 02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00"
                                       " 02 02  13 D3 55 BA FF 00 00 00 00  13 E1 E4 FF FF 00 00 00 00"
                                       " 08 08 08 02 00 08";
// A colour list of the one half-transparent black, line by line, middle brightness, grey allowed.
constexpr const char *VariedFillHex = "02 04"
                                      " 13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02"
                                      " 02 00 02 00"
                                      " 02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00"
                                      " 02 01  04 00 00 00 7F"
                                      " 08 09 08 02 03 09";

// The record of a pattern header: kind, CanPatternFill, and for the grid kinds their values.
inline QByteArray Bytes(std::initializer_list<const char *> Parts)
{
    QByteArray bytes;
    for (const char *part : Parts)
        bytes += Hex(part);
    return bytes;
}

// Loads the bytes as a pattern of the kind, which must take them all and write them back unchanged.
template <typename T> std::unique_ptr<T> ExpectRoundTrip(const QByteArray &Bytes)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    int64_t left = -1;
    TPatternPtr pattern = LoadedPattern(Bytes, &left);
    EXPECT_EQ(left, 0);
    auto *kind = dynamic_cast<T *>(pattern.get());
    EXPECT_NE(kind, nullptr);
    if (!kind)
        return nullptr;
    EXPECT_EQ(Written(*kind).toHex(' '), Bytes.toHex(' '));
    pattern.release();
    return std::unique_ptr<T>(kind);
}

// Dominant channel of a probed colour: 'r', 'g', 'b', 'w' (light), 'k' (dark) or '?'.
inline char Channel(ARGB Color)
{
    const int r = (Color >> 16) & 0xFF, g = (Color >> 8) & 0xFF, b = Color & 0xFF;
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r < 60 && g < 60 && b < 60)
        return 'k';
    if (r > g + 60 && r > b + 60)
        return 'r';
    if (g > r + 60 && g > b + 60)
        return 'g';
    if (b > r + 60 && b > g + 60)
        return 'b';
    return '?';
}

// A colour list fill of the given colours.
inline std::unique_ptr<TPatternFill> ListFill(std::initializer_list<ARGB> Colors)
{
    auto fill = std::make_unique<TPatternFill>(*Colors.begin());
    for (auto it = Colors.begin() + 1; it != Colors.end(); ++it)
        fill->AddColor(*it);
    return fill;
}

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Black = 0xFF000000;
