/*
 * Keeps the layout settings of a text, reads and writes them as a record and answers which of them
 * are in effect. Two generations of alignment live side by side, and FNeueAusricht decides which
 * field counts, so callers ask the Akt methods instead of the fields. Reading follows the order of
 * Write, with branches on the sub-version for values that older records lack or store differently.
 * The string format is one owned object that is set up afresh from the settings at each request.
 */
#include "TextInfo.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

namespace {

// Starts and ends at Y 0.5 and passes through 0.2 in the middle. Three points satisfy both users:
// the free curve asks for at least three, the smallest Bezier list for exactly three.
TPointFDynArray DefaultCurvePoints()
{
    return {{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}};
}

// Compares exactly, without tolerance. A NaN coordinate makes a list differ even from itself.
bool SamePoints(const TPointFDynArray &a, const TPointFDynArray &b)
{
    // Has to come first, as the loop indexes b by the length of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    return true;
}

// The layouts that repeat text or exchange its line breaks.
bool UsesLFExChars(TTextRichtung r)
{
    switch (r) {
    case trNormal:
    case trNachUnten:
    case trNachOben:
    case trGedreht:
    case trFormFuellung:
        return true;
    default:
        return false;
    }
}

// The path builders index the Bezier points by their fixed counts; a stored array of another
// length would make them read past its end.
void ReadFixedPoints(TReader &Reader, TPointFDynArray &Points, size_t Count)
{
    // Read into a local list, so Points keeps its earlier, valid content when reading or the count
    // check raises.
    TPointFDynArray read;
    ReadPointFArray(Reader, read);
    if (read.size() != Count)
        throw EReadError(SInvalidPropertyValue());
    Points = std::move(read);
}

} // namespace

// The point lists start with the lengths that ReadPathPoints demands, so an object that was never
// read can be drawn and written as well.
TTextInfo::TTextInfo()
    : FLFExChars(QStringLiteral(" \u00B7 ")), FCurvePts(DefaultCurvePoints()),
      FBezier3Pts(DefaultCurvePoints()), FBezier4Pts{{0, 0.5f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {1, 0.5f}},
      FBezier5Pts{{0, 0.5f}, {0.25f, 0.2f}, {0.5f, 0.5f}, {0.75f, 0.8f}, {1, 0.5f}},
      FBezier7Pts{{0, 0.5f},     {0.17f, 0.2f}, {0.33f, 0.8f}, {0.5f, 0.5f},
                  {0.67f, 0.2f}, {0.83f, 0.8f}, {1, 0.5f}},
      FStringFormat(std::make_unique<TGPStringFormat>(0, 0))
{
}

// The delegated constructor sets the defaults first. With a null Source, Assign returns at once
// and these defaults remain.
TTextInfo::TTextInfo(const TTextInfo *Source) : TTextInfo()
{
    Assign(Source);
}

TTextInfo::~TTextInfo() = default;

// FStringFormat is left out on purpose: each object keeps its own, and StringFormat fills it from
// the settings copied here. A new setting has to be added here, in the comparison, in Write and in
// Read.
void TTextInfo::Assign(const TTextInfo *TextInfo)
{
    if (!TextInfo || TextInfo == this)
        return;
    FTextRichtung = TextInfo->FTextRichtung;
    FAlignmentV = TextInfo->FAlignmentV;
    FNeueAusricht = TextInfo->FNeueAusricht;
    FJustification = TextInfo->FJustification;
    FZeilenhoehe = TextInfo->FZeilenhoehe;
    FAddDescent = TextInfo->FAddDescent;
    FVarCharWidth = TextInfo->FVarCharWidth;
    FTextFill = TextInfo->FTextFill;
    FLFExchange = TextInfo->FLFExchange;
    FLFExChars = TextInfo->FLFExChars;
    FAlignmentH = TextInfo->FAlignmentH;
    FWordBreak = TextInfo->FWordBreak;
    FMultiLines = TextInfo->FMultiLines;
    FAngle = TextInfo->FAngle;
    FKreisTextArt = TextInfo->FKreisTextArt;
    FVonWinkel = TextInfo->FVonWinkel;
    FBisWinkel = TextInfo->FBisWinkel;
    FUmgekehrt = TextInfo->FUmgekehrt;
    FTextPfadTyp = TextInfo->FTextPfadTyp;
    FCurvePts = TextInfo->FCurvePts;
    FBezier3Pts = TextInfo->FBezier3Pts;
    FBezier4Pts = TextInfo->FBezier4Pts;
    FBezier5Pts = TextInfo->FBezier5Pts;
    FBezier7Pts = TextInfo->FBezier7Pts;
    FRotateChars = TextInfo->FRotateChars;
}

// Angles and the line height are compared exactly, so 45 and 45.0001 count as different.
// FStringFormat does not take part, since it follows from the other settings.
bool TTextInfo::operator==(const TTextInfo &o) const
{
    return FTextRichtung == o.FTextRichtung && FAlignmentV == o.FAlignmentV &&
           FNeueAusricht == o.FNeueAusricht && FJustification == o.FJustification &&
           FZeilenhoehe == o.FZeilenhoehe && FAddDescent == o.FAddDescent &&
           FVarCharWidth == o.FVarCharWidth && FTextFill == o.FTextFill && FLFExchange == o.FLFExchange &&
           FLFExChars == o.FLFExChars && FAlignmentH == o.FAlignmentH && FWordBreak == o.FWordBreak &&
           FMultiLines == o.FMultiLines && FAngle == o.FAngle && FKreisTextArt == o.FKreisTextArt &&
           FVonWinkel == o.FVonWinkel && FBisWinkel == o.FBisWinkel && FUmgekehrt == o.FUmgekehrt &&
           FTextPfadTyp == o.FTextPfadTyp && SamePoints(FCurvePts, o.FCurvePts) &&
           SamePoints(FBezier3Pts, o.FBezier3Pts) && SamePoints(FBezier4Pts, o.FBezier4Pts) &&
           SamePoints(FBezier5Pts, o.FBezier5Pts) && SamePoints(FBezier7Pts, o.FBezier7Pts) &&
           FRotateChars == o.FRotateChars;
}

// The record carries no names or lengths of its own here, so the order of the calls is the format.
// It matches the branches that Read takes for sub-version 28 and above.
void TTextInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FTextRichtung));
    Writer.WriteInteger(int32_t(FAlignmentH));
    Writer.WriteInteger(int32_t(FAlignmentV));
    Writer.WriteBoolean(FWordBreak);
    Writer.WriteBoolean(FMultiLines);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FNeueAusricht);
    Writer.WriteInteger(int32_t(FJustification));
    Writer.WriteFloat(FZeilenhoehe);
    Writer.WriteBoolean(FAddDescent);
    Writer.WriteBoolean(FVarCharWidth);
    Writer.WriteBoolean(FTextFill);
    Writer.WriteBoolean(FLFExchange);
    Writer.WriteString(FLFExChars);
    Writer.WriteInteger(int32_t(FKreisTextArt));
    Writer.WriteFloat(FVonWinkel);
    Writer.WriteFloat(FBisWinkel);
    Writer.WriteBoolean(FUmgekehrt);
    Writer.WriteInteger(int32_t(FTextPfadTyp));
    WritePointFArray(Writer, FCurvePts);
    WritePointFArray(Writer, FBezier3Pts);
    WritePointFArray(Writer, FBezier4Pts);
    WritePointFArray(Writer, FBezier5Pts);
    WritePointFArray(Writer, FBezier7Pts);
    Writer.WriteBoolean(FRotateChars);
}

void TTextInfo::Read(TReader &Reader)
{
    Read(Reader, LoadSubVersion);
}

void TTextInfo::ReadAlignments(TReader &Reader, int32_t s)
{
    // Sub-version 22 already uses the present numbering of the alignments, but the direction in
    // front of them came with 23. Reading it for 22 would take the horizontal alignment for the
    // direction.
    if (s >= 22) {
        if (s >= 23)
            FTextRichtung = Reader.ReadOrdinal<TTextRichtung>(trDeformiert + 1);
        FAlignmentH = Reader.ReadOrdinal<StringAlignment>(StringAlignmentFar + 1);
        FAlignmentV = Reader.ReadOrdinal<StringAlignment>(StringAlignmentFar + 1);
        return;
    }
    // Older files numbered the alignments differently and kept flags in the high bits.
    // Values outside the three known ones leave the setting as it is.
    const int32_t h = Reader.ReadInteger() & 0x7F;
    const int32_t v = Reader.ReadInteger() & 0x7F;
    static constexpr StringAlignment OldH[] = {StringAlignmentNear, StringAlignmentFar,
                                               StringAlignmentCenter};
    // Not interchangeable with OldH: 1 means Far there and Center here, and 2 the reverse.
    static constexpr StringAlignment OldV[] = {StringAlignmentNear, StringAlignmentCenter,
                                               StringAlignmentFar};
    if (h <= 2)
        FAlignmentH = OldH[h];
    if (v <= 2)
        FAlignmentV = OldV[v];
}

void TTextInfo::ReadPathPoints(TReader &Reader)
{
    TPointFDynArray curve;
    ReadPointFArray(Reader, curve);
    // The free curve has no fixed number of points, just this lower limit.
    if (curve.size() < 3)
        throw EReadError(SInvalidPropertyValue());
    FCurvePts = std::move(curve);
    ReadFixedPoints(Reader, FBezier3Pts, 3);
    ReadFixedPoints(Reader, FBezier4Pts, 4);
    ReadFixedPoints(Reader, FBezier5Pts, 5);
    ReadFixedPoints(Reader, FBezier7Pts, 7);
}

void TTextInfo::Read(TReader &Reader, int32_t s)
{
    ReadAlignments(Reader, s);
    FWordBreak = Reader.ReadBoolean();
    FMultiLines = Reader.ReadBoolean();
    // Before sub-version 13 the angle was stored as an integer in tenths of a degree: 450 becomes
    // 45.
    if (s >= 13)
        FAngle = Reader.ReadSingle();
    else
        FAngle = static_cast<float>(Reader.ReadInteger() / 10.0);

    if (s >= 23) {
        FNeueAusricht = Reader.ReadBoolean();
        FJustification = Reader.ReadOrdinal<TBTJustification>(btjustHard + 1);
        // Records of sub-versions 23 to 27 have no line height, and 0 is set without reading
        // anything.
        FZeilenhoehe = s >= 28 ? Reader.ReadSingle(MaxStoredExtent) : 0.0f;
        FAddDescent = Reader.ReadBoolean();
        FVarCharWidth = Reader.ReadBoolean();
        FTextFill = Reader.ReadBoolean();
        FLFExchange = Reader.ReadBoolean();
        FLFExChars = Reader.ReadString();
    } else {
        // Older records know nothing of FJustification. With false, the horizontal alignment just
        // read is the one in effect.
        FNeueAusricht = false;
        if (Reader.ReadBoolean())
            FTextRichtung = trSenkrecht;
    }

    if (s >= 12) {
        // Circle text read after the vertical flag wins when both are set.
        if (s < 23 && Reader.ReadBoolean())
            FTextRichtung = trKreisfoermig;
        FKreisTextArt = Reader.ReadOrdinal<TKreisTextArt>(ktaHalbUnten + 1);
        FVonWinkel = Reader.ReadSingle();
        FBisWinkel = Reader.ReadSingle();
        FUmgekehrt = Reader.ReadBoolean();
    }

    if (s >= 23) {
        FTextPfadTyp = Reader.ReadOrdinal<TTextPfadTyp>(tptKreisUntenU + 1);
        ReadPathPoints(Reader);
        FRotateChars = Reader.ReadBoolean();
    } else if (FTextRichtung == trNormal && FAngle != 0) {
        // Older records had no direction for turned text, just the angle. The direction is chosen
        // so that AktAngle answers the stored number: 90 and 270 get their own directions, and 30
        // becomes trGedreht, which answers FAngle. The exact comparison works because 900 / 10.0
        // is exactly 90.
        if (FAngle == 90)
            FTextRichtung = trNachOben;
        else if (FAngle == 270)
            FTextRichtung = trNachUnten;
        else
            FTextRichtung = trGedreht;
    }
}

// FAngle can hold a value that is not in effect; it counts for trGedreht alone. With trNachOben
// and FAngle 45 the answer is 90.
float TTextInfo::AktAngle() const
{
    switch (FTextRichtung) {
    case trNachUnten:
        return 270;
    case trNachOben:
        return 90;
    case trGedreht:
        return FAngle;
    default:
        return 0;
    }
}

TAlignment TTextInfo::AktHorzAlignment() const
{
    // Justifications without a counterpart among the three alignments, such as btjustHard, are
    // answered as left.
    if (FNeueAusricht) {
        if (FJustification == btjustCenter)
            return taCenter;
        if (FJustification == btjustRight)
            return taRightJustify;
        return taLeftJustify;
    }
    if (FAlignmentH == StringAlignmentCenter)
        return taCenter;
    if (FAlignmentH == StringAlignmentFar)
        return taRightJustify;
    return taLeftJustify;
}

TBTJustification TTextInfo::AktJustification() const
{
    if (FNeueAusricht)
        return FJustification;
    if (FAlignmentH == StringAlignmentCenter)
        return btjustCenter;
    if (FAlignmentH == StringAlignmentFar)
        return btjustRight;
    return btjustLeft;
}

// Writes to the field that AktAlignmentH reads, so the value set is the value answered. Under the
// new alignment, setting Near replaces btjustHard with btjustLeft.
void TTextInfo::SetHorzAlignment(StringAlignment Alignment)
{
    if (!FNeueAusricht) {
        FAlignmentH = Alignment;
        return;
    }
    if (Alignment == StringAlignmentNear)
        FJustification = btjustLeft;
    else if (Alignment == StringAlignmentCenter)
        FJustification = btjustCenter;
    else if (Alignment == StringAlignmentFar)
        FJustification = btjustRight;
}

StringAlignment TTextInfo::AktAlignmentH() const
{
    if (!FNeueAusricht)
        return FAlignmentH;
    if (FJustification == btjustCenter)
        return StringAlignmentCenter;
    if (FJustification == btjustRight)
        return StringAlignmentFar;
    return StringAlignmentNear;
}

void TTextInfo::SetAngle(int32_t Value)
{
    FAngle = float(Value) / 10.0f;
    switch (Value) {
    case 0:
        FAngle = 45.0f;
        break;
    case 90:
        FTextRichtung = trNachOben;
        FAngle = 45.0f;
        break;
    case 270:
        FTextRichtung = trNachUnten;
        FAngle = 45.0f;
        break;
    default:
        FTextRichtung = trGedreht;
        break;
    }
}

// Const, yet it changes the shared format object. The pointer stays owned by this object, and a
// later call after a change of settings alters the format that an earlier caller still holds.
TGPStringFormat *TTextInfo::StringFormat() const
{
    FStringFormat->SetAlignment(AktAlignmentH());
    FStringFormat->SetLineAlignment(FAlignmentV);
    FStringFormat->SetFormatFlags(FWordBreak ? 0 : StringFormatFlagsNoWrap);
    FStringFormat->SetTrimming(FMultiLines ? StringTrimmingEllipsisWord : StringTrimmingEllipsisCharacter);
    return FStringFormat.get();
}

// Under the new alignment the text itself decides, by a carriage return: "A\rB" is more than one
// line, while a line feed alone does not count.
bool TTextInfo::OnlyOneLine(const QString &Text) const
{
    if (!FNeueAusricht)
        return !FMultiLines;
    return !Text.contains(QChar(u'\r'));
}

// An empty answer means that nothing is to be exchanged: the option is off, the direction does not
// support it, or the stored characters are empty.
QString TTextInfo::UseLFExChars() const
{
    return FLFExchange && UsesLFExChars(FTextRichtung) ? FLFExChars : QString();
}

// Relies on the order of TTextPfadTyp: the types with editable points have to stay together
// between tptKurve and tptBezier7.
bool TTextInfo::CanEditTextPath() const
{
    return FTextRichtung == trGeschwungen && FTextPfadTyp >= tptKurve && FTextPfadTyp <= tptBezier7;
}

// Text poured into a form is bounded by the outline of that form, which leaves no rectangle to
// edit.
bool TTextInfo::CanEditTextRect() const
{
    return FTextRichtung != trFormFuellung;
}
