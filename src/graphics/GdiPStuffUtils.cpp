#include "GdiPStuff.h"

#include "Filer.h"

#include <algorithm>

float PointsToMM10(double x)
{
    return static_cast<float>(static_cast<long double>(x) * 254 / 72);
}

float PointsToPixels(double x)
{
    return static_cast<float>(static_cast<long double>(ScreenPixelsPerInch()) * x / 72);
}

int32_t ColorLuminance(ARGB Color)
{
    return (77 * GpColorRed(Color) + 151 * GpColorGreen(Color) + 28 * GpColorBlue(Color)) / 256;
}

int32_t PixelLuminance(const uint8_t *Pixel)
{
    return (77 * Pixel[2] + 151 * Pixel[1] + 28 * Pixel[0]) / 256;
}

QString FontStyleName(int32_t Style)
{
    switch (Style) {
    case 1:
        return QStringLiteral("Fett");
    case 2:
        return QStringLiteral("Kursiv");
    case 3:
        return QStringLiteral("Fett Kursiv");
    case 4:
        return QStringLiteral("Unterstrichen");
    case 8:
        return QStringLiteral("Durchgestrichen");
    default:
        return QStringLiteral("Standard");
    }
}

void GpColorsAdd(TGPColors &Colors, ARGB Color)
{
    Colors.push_back(Color);
}

void GpColorsInsert(TGPColors &Colors, ARGB Color, int32_t Index)
{
    Index = std::clamp<int32_t>(Index, 0, static_cast<int32_t>(Colors.size()));
    Colors.insert(Colors.begin() + Index, Color);
}

void GpColorsDelete(TGPColors &Colors, int32_t Index)
{
    if (Index < 0 || Index >= static_cast<int32_t>(Colors.size()))
        return;
    Colors.erase(Colors.begin() + Index);
}

void GpColorsMove(TGPColors &Colors, int32_t FromIndex, int32_t ToIndex)
{
    const int32_t n = static_cast<int32_t>(Colors.size());
    if (FromIndex < 0 || FromIndex >= n || ToIndex < 0 || ToIndex >= n)
        return;
    const ARGB moving = Colors[FromIndex];
    Colors.erase(Colors.begin() + FromIndex);
    Colors.insert(Colors.begin() + ToIndex, moving);
}

void WriteGpColors(TWriter &Writer, const TGPColors &Colors)
{
    Writer.WriteInteger(static_cast<int32_t>(Colors.size()));
    for (ARGB color : Colors)
        Writer.WriteInteger(static_cast<int64_t>(color));
}

void ReadGpColors(TReader &Reader, TGPColors &Colors)
{
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, 2);
    Colors.assign(static_cast<size_t>(count), 0);
    for (ARGB &color : Colors)
        color = static_cast<ARGB>(Reader.ReadInt64());
}

void WritePointFArray(TWriter &Writer, const TTxtPos &Points)
{
    Writer.WriteInteger(static_cast<int32_t>(Points.size()));
    for (const TGPPointF &p : Points) {
        Writer.WriteFloat(p.X);
        Writer.WriteFloat(p.Y);
    }
}

void ReadPointFArray(TReader &Reader, TTxtPos &Points)
{
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, 4);
    Points.assign(static_cast<size_t>(count), TGPPointF{});
    for (TGPPointF &p : Points) {
        p.X = Reader.ReadSingle();
        p.Y = Reader.ReadSingle();
    }
}

void WriteSingleArray(TWriter &Writer, const std::vector<float> &A)
{
    Writer.WriteInteger(static_cast<int32_t>(A.size()));
    for (float v : A)
        Writer.WriteFloat(v);
}

void ReadSingleArray(TReader &Reader, std::vector<float> &A, double Limit)
{
    const int32_t count = Reader.ReadInteger();
    // A float takes at least its tag and four bytes.
    Reader.CheckCount(count, 5);
    A.assign(static_cast<size_t>(count), 0.0f);
    for (float &v : A)
        v = Reader.ReadSingle(Limit);
}
