#pragma once

// How the text of a field is laid out: direction, alignment in the old and the new style,
// wrapping, line height, repeated text, circle text and the text path's control points.

#include "GPEnvelopeText.h"
#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class TMyGraphics;
class TReader;
class TWriter;

enum TTextRichtung : uint8_t {
    trNormal,
    trNachUnten,
    trNachOben,
    trGedreht,
    trSenkrecht,
    trKreisfoermig,
    trGeschwungen,
    trFormFuellung,
    trDeformiert,
};

class TTextRichtungen
{
public:
    constexpr TTextRichtungen() = default;
    constexpr TTextRichtungen(std::initializer_list<TTextRichtung> values)
    {
        for (TTextRichtung v : values)
            FBits |= Bit(v);
    }
    constexpr bool Contains(TTextRichtung v) const { return (FBits & Bit(v)) != 0; }
    constexpr void Include(TTextRichtung v) { FBits |= Bit(v); }
    constexpr void Exclude(TTextRichtung v) { FBits &= static_cast<uint16_t>(~Bit(v)); }
    constexpr bool operator==(const TTextRichtungen &) const = default;

private:
    static constexpr uint16_t Bit(TTextRichtung v) { return static_cast<uint16_t>(1u << v); }
    uint16_t FBits = 0;
};

enum TKreisTextArt : uint8_t { ktaVollkreis, ktaHalbOben, ktaHalbUnten };

enum TTextPfadTyp : uint8_t {
    tptEllipseObenO,
    tptEllipseUntenO,
    tptKreisObenO,
    tptKreisUntenO,
    tptKurve,
    tptBezier3,
    tptBezier4,
    tptBezier5,
    tptBezier7,
    tptEllipseObenU,
    tptEllipseUntenU,
    tptKreisObenU,
    tptKreisUntenU,
};

// The path kinds with their display names, in the order the choices list them; "%d" stands
// for the number of points of the free curve.
struct TTextPfadTypName
{
    QString Text;
    TTextPfadTyp Value;
};
const std::vector<TTextPfadTypName> &TextPfadTypNames();

class TTextInfo
{
public:
    TTextInfo();
    explicit TTextInfo(const TTextInfo *Source);
    ~TTextInfo();
    TTextInfo(const TTextInfo &) = delete;
    TTextInfo &operator=(const TTextInfo &) = delete;

    // Every setting; the string format is the object's own.
    void Assign(const TTextInfo *TextInfo);
    bool operator==(const TTextInfo &Other) const;

    // Reads the generation of LoadSubVersion.
    void Read(TReader &Reader);
    void Read(TReader &Reader, int32_t SubVersion);
    void Write(TWriter &Writer) const;

    float AktAngle() const;
    TAlignment AktHorzAlignment() const;
    TBTJustification AktJustification() const;
    void SetHorzAlignment(StringAlignment Alignment);
    // The horizontal alignment the string format gets: from the justification in the new style,
    // AlignmentH in the old.
    StringAlignment AktAlignmentH() const;
    StringAlignment GetHorzAlignment() const { return AktAlignmentH(); }
    // Value in tenths of a degree: 90 turns the text up and 270 down (angle 45 each), 0 keeps the
    // direction with angle 45, anything else turns it by Value / 10.
    void SetAngle(int32_t Value);
    // Brought up to date from the settings on every call; the object keeps it.
    TGPStringFormat *StringFormat() const;
    bool OnlyOneLine(const QString &Text) const;
    QString UseLFExChars() const;
    bool CanEditTextPath() const;
    bool CanEditTextRect() const;
    bool Senkrecht() const { return FTextRichtung == trSenkrecht; }
    bool Kreisfoermig() const { return FTextRichtung == trKreisfoermig; }

    TTextRichtung TextRichtung() const { return FTextRichtung; }
    void SetTextRichtung(TTextRichtung Value) { FTextRichtung = Value; }
    StringAlignment AlignmentV() const { return FAlignmentV; }
    void SetAlignmentV(StringAlignment Value) { FAlignmentV = Value; }
    bool NeueAusricht() const { return FNeueAusricht; }
    void SetNeueAusricht(bool Value) { FNeueAusricht = Value; }
    TBTJustification Justification() const { return FJustification; }
    void SetJustification(TBTJustification Value) { FJustification = Value; }
    // Factor of the font height; 0 until the text field sets the font's natural factor.
    float Zeilenhoehe() const { return FZeilenhoehe; }
    void SetZeilenhoehe(float Value) { FZeilenhoehe = Value; }
    bool AddDescent() const { return FAddDescent; }
    void SetAddDescent(bool Value) { FAddDescent = Value; }
    bool VarCharWidth() const { return FVarCharWidth; }
    void SetVarCharWidth(bool Value) { FVarCharWidth = Value; }
    bool TextFill() const { return FTextFill; }
    void SetTextFill(bool Value) { FTextFill = Value; }
    bool LFExchange() const { return FLFExchange; }
    void SetLFExchange(bool Value) { FLFExchange = Value; }
    const QString &LFExChars() const { return FLFExChars; }
    void SetLFExChars(const QString &Value) { FLFExChars = Value; }
    StringAlignment AlignmentH() const { return FAlignmentH; }
    void SetAlignmentH(StringAlignment Value) { FAlignmentH = Value; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool Value) { FWordBreak = Value; }
    bool MultiLines() const { return FMultiLines; }
    void SetMultiLines(bool Value) { FMultiLines = Value; }
    float TxtAngle() const { return FAngle; }
    void SetTxtAngle(float Value) { FAngle = Value; }
    TKreisTextArt KreisTextArt() const { return FKreisTextArt; }
    void SetKreisTextArt(TKreisTextArt Value) { FKreisTextArt = Value; }
    float VonWinkel() const { return FVonWinkel; }
    void SetVonWinkel(float Value) { FVonWinkel = Value; }
    float BisWinkel() const { return FBisWinkel; }
    void SetBisWinkel(float Value) { FBisWinkel = Value; }
    bool Umgekehrt() const { return FUmgekehrt; }
    void SetUmgekehrt(bool Value) { FUmgekehrt = Value; }
    TTextPfadTyp TextPfadTyp() const { return FTextPfadTyp; }
    void SetTextPfadTyp(TTextPfadTyp Value) { FTextPfadTyp = Value; }
    // Fractions of the text rectangle.
    const TPointFDynArray &CurvePts() const { return FCurvePts; }
    void SetCurvePts(const TPointFDynArray &Value) { FCurvePts = Value; }
    const TPointFDynArray &Bezier3Pts() const { return FBezier3Pts; }
    void SetBezier3Pts(const TPointFDynArray &Value) { FBezier3Pts = Value; }
    const TPointFDynArray &Bezier4Pts() const { return FBezier4Pts; }
    void SetBezier4Pts(const TPointFDynArray &Value) { FBezier4Pts = Value; }
    const TPointFDynArray &Bezier5Pts() const { return FBezier5Pts; }
    void SetBezier5Pts(const TPointFDynArray &Value) { FBezier5Pts = Value; }
    const TPointFDynArray &Bezier7Pts() const { return FBezier7Pts; }
    void SetBezier7Pts(const TPointFDynArray &Value) { FBezier7Pts = Value; }
    bool RotateChars() const { return FRotateChars; }
    void SetRotateChars(bool Value) { FRotateChars = Value; }

    // ---- The text path, built in the text rectangle TxtRect ----
    // A new path of the current kind, owned by the caller; null for a kind outside the list.
    // Offset moves the arc kinds inwards.
    std::unique_ptr<TGPGraphicsPath> CreatePath(const TGPRectF &TxtRect, float Offset) const;
    // The path and, for the kinds with control points, their handles of half size Size.
    void DrawPath(TMyGraphics *Graphics, const TGPRectF &TxtRect, float Size) const;
    // 0 .. n-2 for the first points, -1 for the last, -2 for none.
    int32_t FindCtrlPoint(const TGPPointF &MousePos, const TGPRectF &TxtRect, float Size) const;
    // The ends (0 and -1) move only vertically, inside the rectangle.
    void PointMove(const TGPPointF &MousePos, const TGPRectF &TxtRect, int32_t PointIdx);
    // Inserts a point into the free curve where the mouse lies on it; its index, or -1.
    int32_t PointAdd(const TGPPointF &MousePos, const TGPRectF &TxtRect);
    // Deletes an inner point of a free curve of more than 3 points.
    void PointDel(int32_t PointIdx);
    bool CurveIsHit(const TGPPointF &MousePos, const TGPRectF &TxtRect) const;

private:
    TPointFDynArray *KindPoints();
    const TPointFDynArray *KindPoints() const;
    void ReadAlignments(TReader &Reader, int32_t SubVersion);
    void ReadPathPoints(TReader &Reader);

    TTextRichtung FTextRichtung = trNormal;
    StringAlignment FAlignmentV = StringAlignmentCenter;
    bool FNeueAusricht = true;
    TBTJustification FJustification = btjustCenter;
    float FZeilenhoehe = 1.0f;
    bool FAddDescent = false;
    bool FVarCharWidth = false;
    bool FTextFill = false;
    bool FLFExchange = true;
    QString FLFExChars;
    StringAlignment FAlignmentH = StringAlignmentCenter;
    bool FWordBreak = false;
    bool FMultiLines = false;
    float FAngle = 45.0f;
    TKreisTextArt FKreisTextArt = ktaHalbOben;
    float FVonWinkel = 225.0f;
    float FBisWinkel = 45.0f;
    bool FUmgekehrt = false;
    TTextPfadTyp FTextPfadTyp = tptEllipseObenO;
    TPointFDynArray FCurvePts;
    TPointFDynArray FBezier3Pts;
    TPointFDynArray FBezier4Pts;
    TPointFDynArray FBezier5Pts;
    TPointFDynArray FBezier7Pts;
    bool FRotateChars = true;
    std::unique_ptr<TGPStringFormat> FStringFormat;
};
