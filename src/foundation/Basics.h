#pragma once

#include <QByteArray>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

class TMemoryStream;

// Platform colour, 0x00BBGGRR.
using TColor = uint32_t;

// Horizontal alignment of a control's caption or a text line.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// Where a point lies relative to a rectangle; stored as its ordinal.
enum THitArea : uint8_t {
    haNoHit,
    haTLeft,
    haTop,
    haTRight,
    haLeft,
    haCenter,
    haRight,
    haBLeft,
    haBottom,
    haBRight,
    haRotate,
    haFixed
};

enum TDlgPos : uint8_t { poDefault, poScreenCenter, poAppCenter, poParentCenter, poActiveCenter };

enum TBoolState : uint8_t { bsFalse, bsTrue, bsIndefinite };

// Integer rectangle with exclusive right and bottom edges.
struct TPoint
{
    int32_t X;
    int32_t Y;
};

struct TRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

using TRects = std::vector<TRect>;

// Resolves a system colour (high byte 0xFF, index in the low byte) to its plain RGB value;
// plain colours pass unchanged.
TColor ColorToRGB(TColor Color);

using TColors = std::vector<TColor>;

// Rounds halves to the even neighbour (the rounding every stored value was made with).
inline int32_t RoundHalfEven(double v)
{
    return static_cast<int32_t>(std::nearbyint(v));
}

THitArea RectHitZone(const TRect &Rect, int32_t X, int32_t Y, int32_t Inflate, int32_t Band);

TRect CenterRectIn(const TRect &Rect, const TRect &Box);
TRect AlignRectIn(const TRect &Rect, const TRect &Box, int HAlign, int VAlign);
TRect FitSquareInRect(const TRect &Rect, int HAlign, int VAlign);
TRect FitAspectRect(const TRect &Picture, const TRect &Box);
void NormalizeRect(TRect &Rect);
bool RectInside(const TRect &Inner, const TRect &Outer);
void RotatePoint(int32_t &X, int32_t &Y, int32_t CX, int32_t CY, double Angle);

// Float rectangles of any kind with members X, Y, Width and Height: a drag may run up or left.
template <class RectF> void NormalizeRectF(RectF &R)
{
    if (R.Width < 0) {
        R.X += R.Width;
        R.Width = -R.Width;
    }
    if (R.Height < 0) {
        R.Y += R.Height;
        R.Height = -R.Height;
    }
}

// Float points of any kind with members X and Y (the graphics layer's point types).
template <class PointF> double DirectionAngle(const PointF &P1, const PointF &P2)
{
    if (P1.X == P2.X)
        return P2.Y > P1.Y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan2(double(P2.Y) - P1.Y, double(P2.X) - P1.X);
}

template <class PointF> void SetPointF(PointF &P, float X, float Y)
{
    P.X = X;
    P.Y = Y;
}

inline void IncSingle(float &V, float Delta)
{
    V += Delta;
}
inline void DecSingle(float &V, float Delta)
{
    V -= Delta;
}

inline int32_t IntMax(int32_t A, int32_t B)
{
    return A > B ? A : B;
}
inline int32_t IntMin(int32_t A, int32_t B)
{
    return A < B ? A : B;
}
inline int32_t IfThenInt(bool Flag, int32_t A, int32_t B)
{
    return Flag ? A : B;
}
inline QString IfThenStr(bool Flag, const QString &A, const QString &B)
{
    return Flag ? A : B;
}
// Quotient and remainder are 16-bit: a quotient above 65535 keeps only its low word.
void DivMod(uint32_t Dividend, uint16_t Divisor, uint16_t &Quotient, uint16_t &Remainder);

// Text routines take and give 1-based positions, as the callers count.
QChar CharAt(const QString &Text, int Index);
bool IsDigit(QChar Ch);
QString IncludeTrailing(const QString &Text, QChar Ch);
QString ExcludeTrailing(const QString &Text, QChar Ch);
QString GetToken(const QString &Text, int N, QChar Sep);
QString ExtractDigits(const QString &Text, int Start);
int32_t TextToIntDef(const QString &Text, int32_t Default);
double TextToFloatDef(const QString &Text, double Default);
QString IntToThousandsStr(int32_t Value);
QString ZeroPadInt(int32_t Value, int Digits);

// Number format for texts that must not depend on the user's locale ("." and ",").
const QLocale &PointFormatSettings();

// Locale-aware, case-insensitive order of the platform's string lists.
void SortStrings(QStringList &Strings);

// The same order for a list whose lines carry an object each; every line keeps its object.
template <class T> void SortStrings(std::vector<std::pair<QString, T>> &Strings)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(Strings.begin(), Strings.end(),
                     [&](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });
}

// Physical memory in MiB; 0 when the figure cannot be read.
uint32_t AvailPhysMemoryMB();
uint32_t TotalPhysMemoryMB();

// 0 on success; else all four numbers 0 and an errno value.
int32_t GetFileVersion(const QString &FileName, uint16_t &Major, uint16_t &Minor, uint16_t &Release,
                       uint16_t &Build);

// Wrap-around sum of little-endian 32-bit words; trailing bytes of a partial word are ignored.
uint32_t StreamChecksum(std::span<const uint8_t> Bytes);
uint32_t StreamChecksum(const QByteArray &Bytes);
uint32_t StreamChecksum(const TMemoryStream &Stream);

// The one-byte code page the program's texts were written in (Windows-1252).
QString AnsiToString(const QByteArray &Ansi);
QByteArray StringToAnsi(const QString &Text);

QString BuildHiddenString(std::span<const float> Codes);
QByteArray BuildHiddenAnsiString(std::span<const float> Codes);
