/*
 * Pins down how a text-settings object is stored, how it reads older layouts, and how it turns its
 * settings into alignments, angles, string formats and paths. Records are spelled as hex strings
 * from small building blocks, fed through ReadAt under a chosen sub-version and compared with what
 * Written gives back. SetUpFull and FullRecord are a pair: one sets the object, the other spells
 * the same values as bytes, so a change to either needs the other. The last tests work on
 * geometry, with control points held as fractions of a rectangle that is mostly 100 by 40.
 */
#include "TextInfo.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Brackets the whole test run: GDI+ is started before the helper objects are initialised, and the
// teardown runs in the opposite order, so the helpers are released while GDI+ is still up.
class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
    }
    void TearDown() override
    {
        DoneGdiPStuff();
        StopGdiplus();
    }
};
// Being a namespace-scope constant, this registers the environment before main runs the tests.
// GoogleTest takes ownership of the pointer, so nothing here may delete it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// Values of the encoding, spelled out by hand: tag byte, then the little-endian value; floats
// as the 10-byte extended form (8 bytes mantissa with its leading one, 2 bytes exponent).
const std::string F0 = "05 0000000000000000 0000";
// The value is mantissa times a power of two, with 3FFF as exponent zero. Here 3FFE gives 2^-1, so
// 1.0 becomes 0.5. For F300 the mantissa 9600... is 1.171875 and 4007 gives 2^8, which makes 300.
const std::string F05 = "05 0000000000000080 FE3F";
const std::string F1 = "05 0000000000000080 FF3F";
const std::string F15 = "05 00000000000000C0 FF3F";
const std::string F30 = "05 00000000000000F0 0340";
const std::string F45 = "05 00000000000000B4 0440";
const std::string F90 = "05 00000000000000B4 0540";
const std::string F225 = "05 00000000000000E1 0640";
const std::string F300 = "05 0000000000000096 0740";
// Booleans have no value bytes; the tag itself is the value. A False in a record therefore takes
// one byte, against two for I8 and eleven for a float.
const std::string False = "08", True = "09";

// Spells a one-byte integer as tag 02 and two hex digits, so I8(7) is "02 07". Only the low eight
// bits are used; bigger numbers are written out in the records as tag 03 with two bytes, low byte
// first.
std::string I8(int v)
{
    static const char *digits = "0123456789ABCDEF";
    return std::string("02 ") + digits[(v >> 4) & 15] + digits[v & 15];
}

std::string Times(int n, const std::string &s)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

QByteArray Bytes(const std::string &hex)
{
    QByteArray h = QByteArray::fromStdString(hex);
    h.replace(' ', "");
    return QByteArray::fromHex(h);
}

// Reads one record as if it came from a file of the given sub-version. The version scope has to be
// alive while Read runs, since the layout depends on it. The final check demands that exactly the
// whole record was used up, which catches a field read too many or too few; it is not reached when
// Read throws.
void ReadAt(TTextInfo &Info, const std::string &hex, int32_t SubVersion)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes(hex));
    stream.SetPosition(0);
    TReader reader(stream);
    TLoadVersionScope scope(SubVersion < 11 ? SubVersion : 12, SubVersion);
    Info.Read(reader);
    EXPECT_EQ(stream.Position(), stream.Size()) << "sub-version " << SubVersion;
}

// Writes without any version scope, because the tests expect the writer to give the current
// layout, the one that ReadAt reads with sub-version 32.
QByteArray Written(const TTextInfo &Info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Info.Write(writer);
    return stream.Bytes();
}

const TPointFDynArray P00{{0, 0}}, P11{{1, 1}};

// Every value away from its default; the points are 0 and 1 so that the fixture stays short.
void SetUpFull(TTextInfo &t)
{
    // The order of these calls doesn't matter, but the values do: FullRecord repeats them by hand.
    // The curve gets four points because a new object has three, so a reader that kept the old
    // array would be noticed.
    t.SetTextRichtung(trGeschwungen);
    t.SetAlignmentH(StringAlignmentFar);
    t.SetAlignmentV(StringAlignmentNear);
    t.SetWordBreak(true);
    t.SetMultiLines(false);
    t.SetTxtAngle(30);
    t.SetNeueAusricht(false);
    t.SetJustification(btjustFull);
    t.SetZeilenhoehe(1.5f);
    t.SetAddDescent(true);
    t.SetVarCharWidth(false);
    t.SetTextFill(true);
    t.SetLFExchange(false);
    t.SetLFExChars(QStringLiteral("/"));
    t.SetKreisTextArt(ktaVollkreis);
    t.SetVonWinkel(300);
    t.SetBisWinkel(90);
    t.SetUmgekehrt(true);
    t.SetTextPfadTyp(tptBezier7);
    t.SetCurvePts({{0, 0}, {1, 1}, {0, 1}, {1, 0}});
    t.SetBezier3Pts({{0, 0}, {0, 1}, {1, 1}});
    t.SetBezier4Pts({{0, 0}, {0, 0}, {1, 1}, {1, 1}});
    t.SetBezier5Pts(TPointFDynArray(5, TGPPointF{0, 1}));
    t.SetBezier7Pts(TPointFDynArray(7, TGPPointF{1, 0}));
    t.SetRotateChars(false);
}

// The stored order is direction, both alignments, word break, multi-line, angle, style flag,
// justification, line height, four flags, the separator string, the circle values, the path kind,
// five point arrays and the rotate flag. Each array is a count followed by X and Y in turn. The
// last array can be passed in, which lets a test give it a wrong count without rebuilding the
// rest.
std::string FullRecord(const std::string &bezier7 = I8(7) + Times(7, F1 + F0))
{
    return I8(6) + I8(2) + I8(0) + True + False + F30 + False + I8(3) + F15 + True + False + True + False +
           "06 01 2F" + I8(0) + F300 + F90 + True + I8(8) + I8(4) + F0 + F0 + F1 + F1 + F0 + F1 + F1 + F0 +
           I8(3) + F0 + F0 + F0 + F1 + F1 + F1 + I8(4) + F0 + F0 + F0 + F0 + F1 + F1 + F1 + F1 + I8(5) +
           Times(5, F0 + F1) + bezier7 + False;
}

TEST(TextInfoTest, NewObjectHasItsDefaults)
{
    TTextInfo t;
    EXPECT_EQ(t.TextRichtung(), trNormal);
    EXPECT_EQ(t.AlignmentV(), StringAlignmentCenter);
    EXPECT_TRUE(t.NeueAusricht());
    EXPECT_EQ(t.Justification(), btjustCenter);
    EXPECT_EQ(t.Zeilenhoehe(), 1.0f);
    EXPECT_TRUE(t.LFExchange());
    EXPECT_EQ(t.LFExChars(), QString::fromUtf8(" \xC2\xB7 "));
    EXPECT_EQ(t.AlignmentH(), StringAlignmentCenter);
    EXPECT_EQ(t.TxtAngle(), 45.0f);
    EXPECT_EQ(t.KreisTextArt(), ktaHalbOben);
    EXPECT_EQ(t.VonWinkel(), 225.0f);
    EXPECT_EQ(t.BisWinkel(), 45.0f);
    EXPECT_TRUE(t.RotateChars());
    EXPECT_EQ(t.TextPfadTyp(), tptEllipseObenO);
    EXPECT_EQ(t.CurvePts().size(), 3u);
    EXPECT_EQ(t.Bezier3Pts().size(), 3u);
    EXPECT_EQ(t.Bezier4Pts().size(), 4u);
    EXPECT_EQ(t.Bezier5Pts().size(), 5u);
    // An assertion rather than an expectation, because the next lines index into this array and
    // would read past its end if it were shorter.
    ASSERT_EQ(t.Bezier7Pts().size(), 7u);
    EXPECT_FLOAT_EQ(t.Bezier7Pts()[2].X, 0.33f);
    EXPECT_FLOAT_EQ(t.Bezier7Pts()[2].Y, 0.8f);
    // Points are fractions of the text rectangle: this 0.2 becomes Y 8 in a rectangle 40 high, as
    // the Bezier path test below expects.
    EXPECT_FLOAT_EQ(t.Bezier3Pts()[1].Y, 0.2f);
}

TEST(TextInfoTest, CurrentRecordIsByteExactBothWays)
{
    TTextInfo full;
    SetUpFull(full);
    // Both sides are turned into hex so that a mismatch prints readable bytes. The bytes are
    // checked apart from the reading below, since a writer and a reader with the same mistake
    // would still agree with each other.
    EXPECT_EQ(Written(full).toHex(), Bytes(FullRecord()).toHex());
    TTextInfo read;
    ReadAt(read, FullRecord(), 32);
    EXPECT_TRUE(read == full);
    EXPECT_EQ(read.Bezier7Pts().size(), 7u);
    EXPECT_EQ(read.CurvePts().size(), 4u);
}

TEST(TextInfoTest, DefaultsSurviveWriteAndRead)
{
    TTextInfo source;
    TTextInfo read;
    // The target starts with all the non-default values, so a field that Read failed to overwrite
    // would keep its old value and break the comparison at the end.
    SetUpFull(read);
    TMemoryStream stream;
    TWriter writer(stream);
    source.Write(writer);
    // The repeat string holds a character beyond ASCII: UTF-8 with a 32-bit length.
    EXPECT_TRUE(stream.Bytes().contains(Bytes("14 04000000 20C2B720")));
    stream.SetPosition(0);
    TReader reader(stream);
    TLoadVersionScope scope(12, 32);
    read.Read(reader);
    EXPECT_TRUE(read == source);
}

TEST(TextInfoTest, SubVersion28HasLineHeightAnd23HasNone)
{
    // Direction, raw alignments, no direction flags, then the new-style block.
    const std::string head = I8(3) + I8(0) + I8(2) + False + True + F30 + True + I8(2);
    // Begins with the four flags that follow the line height. All points of the curve are (0.5,
    // 0.5) and those of the Bezier arrays are zero; the counts 3, 3, 4, 5 and 7 are what the
    // reader insists on.
    const std::string tail = True + True + False + False + "06 01 2F" + I8(1) + F225 + F45 + False + I8(4) +
                             I8(3) + Times(3, F05 + F05) + I8(3) + Times(3, F0 + F0) + I8(4) +
                             Times(4, F0 + F0) + I8(5) + Times(5, F0 + F0) + I8(7) + Times(7, F0 + F0) + True;
    TTextInfo at28, at23;
    ReadAt(at28, head + F15 + tail, 28);
    ReadAt(at23, head + tail, 23);
    EXPECT_EQ(at28.Zeilenhoehe(), 1.5f);
    // A new object has line height 1, but a record without the field must give 0, so reading sets
    // the value even when nothing is stored for it.
    EXPECT_EQ(at23.Zeilenhoehe(), 0.0f);
    for (const TTextInfo *t : {&at28, &at23}) {
        EXPECT_EQ(t->TextRichtung(), trGedreht);
        EXPECT_EQ(t->AlignmentH(), StringAlignmentNear);
        EXPECT_EQ(t->AlignmentV(), StringAlignmentFar);
        EXPECT_TRUE(t->MultiLines());
        EXPECT_EQ(t->AktAngle(), 30.0f);
        EXPECT_EQ(t->Justification(), btjustRight);
        EXPECT_EQ(t->LFExChars(), QStringLiteral("/"));
        EXPECT_FALSE(t->LFExchange());
        EXPECT_EQ(t->TextPfadTyp(), tptKurve);
        EXPECT_EQ(t->CurvePts()[2].X, 0.5f);
    }
}

TEST(TextInfoTest, SubVersion22HasRawAlignmentsAndNoDirection)
{
    // Here the record starts with the alignments, and the two flags after the angle stand where
    // the direction is worked out from. With angle 0 and both flags off the result is trNormal.
    // The new alignment style isn't stored either and must be switched off, although a new object
    // has it on.
    const std::string rec = I8(1) + I8(2) + False + False + F0 + False + False + I8(1) + F225 + F45 + False;
    TTextInfo t;
    ReadAt(t, rec, 22);
    EXPECT_EQ(t.AlignmentH(), StringAlignmentCenter);
    EXPECT_EQ(t.AlignmentV(), StringAlignmentFar);
    EXPECT_FALSE(t.NeueAusricht());
    EXPECT_EQ(t.TextRichtung(), trNormal);
}

TEST(TextInfoTest, SubVersion21MapsOldAlignmentsAndDropsHighBits)
{
    // Horizontal 0x81: only the low seven bits count.
    const std::string rec = "03 8100" + I8(2) + False + False + F0 + False + False + I8(0) + F0 + F0 + False;
    // The bytes 81 00 are 129, whose low seven bits are 1. In this old numbering 1 means right and
    // 2 means centre, whereas sub-version 22 reads 1 as centre. The vertical value 2 is far in
    // both.
    TTextInfo t;
    ReadAt(t, rec, 21);
    EXPECT_EQ(t.AlignmentH(), StringAlignmentFar);
    EXPECT_EQ(t.AlignmentV(), StringAlignmentFar);
    EXPECT_FALSE(t.NeueAusricht());
    EXPECT_EQ(t.AktJustification(), btjustRight);
    EXPECT_EQ(t.AktHorzAlignment(), taRightJustify);
    EXPECT_EQ(t.KreisTextArt(), ktaVollkreis);
}

TEST(TextInfoTest, SubVersion12TakesTheDirectionFromTheAngleAndFlags)
{
    // Angles are stored in tenths of a degree, low byte first: 84 03 is 0x0384, which is 900 and
    // so 90 degrees; 8C 0A is 2700 and C2 01 is 450. The flags go before the angle: the second one
    // gives the circular direction even if the first is set, the first alone gives the vertical
    // one, and only without both does the angle decide.
    const struct
    {
        const char *angle;
        std::string flags;
        float txtAngle;
        TTextRichtung richtung;
    } cases[] = {
        {"03 8403", False + False, 90, trNachOben}, {"03 8C0A", False + False, 270, trNachUnten},
        {"03 C201", False + False, 45, trGedreht},  {"02 00", False + False, 0, trNormal},
        {"03 8403", True + False, 90, trSenkrecht}, {"03 8403", True + True, 90, trKreisfoermig},
        {"02 00", False + True, 0, trKreisfoermig},
    };
    for (const auto &c : cases) {
        const std::string rec = I8(0) + I8(1) + True + False + c.angle + c.flags + I8(2) + F90 + F300 + True;
        TTextInfo t;
        ReadAt(t, rec, 12);
        EXPECT_EQ(t.TxtAngle(), c.txtAngle) << c.angle;
        EXPECT_EQ(t.TextRichtung(), c.richtung) << c.angle << ' ' << c.flags;
        EXPECT_EQ(t.KreisTextArt(), ktaHalbUnten);
        EXPECT_EQ(t.VonWinkel(), 90.0f);
        EXPECT_EQ(t.BisWinkel(), 300.0f);
        EXPECT_TRUE(t.Umgekehrt());
        EXPECT_EQ(t.AlignmentV(), StringAlignmentCenter);
    }
}

TEST(TextInfoTest, BelowSubVersion12NoCircleValuesAreStored)
{
    TTextInfo t;
    // Only one flag follows the angle and the record ends there. The circle values must then keep
    // what a new object has, which is why the expectations match the defaults test.
    ReadAt(t, I8(2) + I8(0) + False + False + I8(0) + False, 11);
    EXPECT_EQ(t.AlignmentH(), StringAlignmentCenter);
    EXPECT_EQ(t.KreisTextArt(), ktaHalbOben);
    EXPECT_EQ(t.VonWinkel(), 225.0f);
    EXPECT_EQ(t.BisWinkel(), 45.0f);
    EXPECT_EQ(t.TextRichtung(), trNormal);
}

TEST(TextInfoTest, PathPointsOfTheWrongCountAreAReadError)
{
    const std::string shortBezier7 = I8(2) + Times(2, F1 + F0);
    TTextInfo t;
    EXPECT_THROW(ReadAt(t, FullRecord(shortBezier7), 32), EReadError);
    std::string twoPointCurve = FullRecord();
    const std::string curve = I8(4) + F0 + F0 + F1 + F1 + F0 + F1 + F1 + F0;
    // The curve text must match the one in FullRecord exactly. If it isn't found, replace throws
    // std::out_of_range, which shows up as a failure instead of quietly testing an unchanged
    // record. Two points are refused because a curve needs at least three.
    twoPointCurve.replace(twoPointCurve.find(curve), curve.size(), I8(2) + F0 + F0 + F1 + F1);
    TTextInfo u;
    EXPECT_THROW(ReadAt(u, twoPointCurve, 32), EReadError);
    EXPECT_THROW(ReadAt(u, FullRecord().substr(0, 60), 32), EReadError);
}

TEST(TextInfoTest, NewStyleFullJustificationCountsAsLeft)
{
    TTextInfo t;
    // A GDI+ string format knows near, centre and far but no full justification, so this setting
    // has to fall back to left.
    t.SetJustification(btjustFull);
    EXPECT_EQ(t.AktHorzAlignment(), taLeftJustify);
    EXPECT_EQ(t.StringFormat()->GetAlignment(), StringAlignmentNear);
    t.SetHorzAlignment(StringAlignmentCenter);
    EXPECT_EQ(t.Justification(), btjustCenter);
    EXPECT_EQ(t.AlignmentH(), StringAlignmentCenter);
    t.SetHorzAlignment(StringAlignmentFar);
    EXPECT_EQ(t.Justification(), btjustRight);
    EXPECT_EQ(t.StringFormat()->GetAlignment(), StringAlignmentFar);
    EXPECT_EQ(t.AktJustification(), btjustRight);

    // From here on the old style is active, and SetHorzAlignment writes only the field of that
    // style. Justification therefore stays right from the call before, while the effective values
    // follow AlignmentH.
    t.SetNeueAusricht(false);
    t.SetHorzAlignment(StringAlignmentNear);
    EXPECT_EQ(t.Justification(), btjustRight);
    EXPECT_EQ(t.AlignmentH(), StringAlignmentNear);
    EXPECT_EQ(t.AktJustification(), btjustLeft);
    EXPECT_EQ(t.AktHorzAlignment(), taLeftJustify);
    EXPECT_EQ(t.StringFormat()->GetAlignment(), StringAlignmentNear);
}

TEST(TextInfoTest, StringAlignmentOfBothStylesAndTheAngleInTenths)
{
    TTextInfo t;
    struct Row
    {
        bool Neu;
        TBTJustification Justification;
        StringAlignment AlignmentH, Want;
    };
    // In each row the field that is not in force holds a value that would lead to another result,
    // so reading the wrong one can't pass by accident.
    const Row rows[] = {
        {true, btjustCenter, StringAlignmentNear, StringAlignmentCenter},
        {true, btjustRight, StringAlignmentCenter, StringAlignmentFar},
        {true, btjustFull, StringAlignmentFar, StringAlignmentNear},
        {false, btjustRight, StringAlignmentCenter, StringAlignmentCenter},
        {false, btjustCenter, StringAlignmentFar, StringAlignmentFar},
    };
    for (const Row &r : rows) {
        t.SetNeueAusricht(r.Neu);
        t.SetJustification(r.Justification);
        t.SetAlignmentH(r.AlignmentH);
        EXPECT_EQ(t.AktAlignmentH(), r.Want);
        EXPECT_EQ(t.GetHorzAlignment(), r.Want);
        EXPECT_EQ(t.StringFormat()->GetAlignment(), r.Want);
    }

    struct Turn
    {
        int32_t Value;
        TTextRichtung Before, Richtung;
        float Angle;
    };
    // Exactly 90 and 270 count as whole degrees and choose the fixed upright directions; other
    // non-zero values are tenths, so 125 becomes 12.5 and -300 becomes -30. Zero leaves the
    // direction alone. The angle is set to 7 before each call to show that 0, 90 and 270 put it
    // back to 45.
    const Turn turns[] = {
        {0, trGeschwungen, trGeschwungen, 45.0f}, {90, trNormal, trNachOben, 45.0f},
        {270, trNormal, trNachUnten, 45.0f},      {125, trNormal, trGedreht, 12.5f},
        {-300, trNachOben, trGedreht, -30.0f},
    };
    for (const Turn &r : turns) {
        t.SetTextRichtung(r.Before);
        t.SetTxtAngle(7.0f);
        t.SetAngle(r.Value);
        EXPECT_EQ(t.TextRichtung(), r.Richtung) << r.Value;
        EXPECT_FLOAT_EQ(t.TxtAngle(), r.Angle) << r.Value;
    }
}

TEST(TextInfoTest, StringFormatFollowsWrappingAndLines)
{
    TTextInfo t;
    t.SetAlignmentV(StringAlignmentFar);
    TGPStringFormat *f = t.StringFormat();
    EXPECT_EQ(f->GetFormatFlags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(f->GetTrimming(), StringTrimmingEllipsisCharacter);
    EXPECT_EQ(f->GetLineAlignment(), StringAlignmentFar);
    t.SetWordBreak(true);
    t.SetMultiLines(true);
    // The same pointer comes back after the setters, so a caller may keep it but must not treat it
    // as a snapshot: its flags and trimming change along with the object.
    EXPECT_EQ(t.StringFormat(), f) << "always the object's own format";
    EXPECT_EQ(f->GetFormatFlags(), 0);
    EXPECT_EQ(f->GetTrimming(), StringTrimmingEllipsisWord);
}

TEST(TextInfoTest, EffectiveValuesByDirection)
{
    // Only trGedreht uses the stored 12.5 degrees; the two upright directions have fixed angles
    // and the rest report 0. The separator characters are dropped where the text runs vertically,
    // in a circle, along a path or deformed, and with LFExchange off they are empty for every
    // direction.
    const struct
    {
        TTextRichtung r;
        float angle;
        bool lfEx;
        bool editRect;
    } cases[] = {
        {trNormal, 0, true, true},       {trNachUnten, 270, true, true},   {trNachOben, 90, true, true},
        {trGedreht, 12.5f, true, true},  {trSenkrecht, 0, false, true},    {trKreisfoermig, 0, false, true},
        {trGeschwungen, 0, false, true}, {trFormFuellung, 0, true, false}, {trDeformiert, 0, false, true},
    };
    for (const auto &c : cases) {
        TTextInfo t;
        t.SetTxtAngle(12.5f);
        t.SetTextRichtung(c.r);
        EXPECT_EQ(t.AktAngle(), c.angle) << int(c.r);
        EXPECT_EQ(t.UseLFExChars(), c.lfEx ? t.LFExChars() : QString()) << int(c.r);
        EXPECT_EQ(t.CanEditTextRect(), c.editRect) << int(c.r);
        EXPECT_EQ(t.Senkrecht(), c.r == trSenkrecht);
        t.SetLFExchange(false);
        EXPECT_TRUE(t.UseLFExChars().isEmpty());
    }
}

TEST(TextInfoTest, TextPathIsEditableForTheKindsWithControlPoints)
{
    for (int k = tptEllipseObenO; k <= tptKreisUntenU; ++k) {
        TTextInfo t;
        t.SetTextPfadTyp(TTextPfadTyp(k));
        EXPECT_FALSE(t.CanEditTextPath());
        t.SetTextRichtung(trGeschwungen);
        // The range test relies on the curve and the Bezier kinds lying next to each other in the
        // enumeration. A new kind put between them would count as editable here.
        EXPECT_EQ(t.CanEditTextPath(), k >= tptKurve && k <= tptBezier7) << k;
    }
}

TEST(TextInfoTest, OneLineByStyle)
{
    // In the new style the text decides: a line break means more than one line. In the old style
    // only the MultiLines setting counts, so a text with a break is still one line while it is
    // off, and "ab" is not when it is on.
    TTextInfo t;
    EXPECT_TRUE(t.OnlyOneLine(QStringLiteral("ab")));
    EXPECT_FALSE(t.OnlyOneLine(QStringLiteral("a\r\nb")));
    t.SetNeueAusricht(false);
    EXPECT_TRUE(t.OnlyOneLine(QStringLiteral("a\r\nb")));
    t.SetMultiLines(true);
    EXPECT_FALSE(t.OnlyOneLine(QStringLiteral("ab")));
}

TEST(TextInfoTest, CopyIsDeepAndHasItsOwnFormat)
{
    TTextInfo source;
    SetUpFull(source);
    TTextInfo copy(&source);
    EXPECT_TRUE(copy == source);
    EXPECT_NE(copy.StringFormat(), source.StringFormat());
    // Changing the source after copying shows whether the points are shared. The copy must still
    // have X 0, the value from SetUpFull.
    source.SetBezier5Pts(TPointFDynArray(5, TGPPointF{0.25f, 0.25f}));
    EXPECT_FALSE(copy == source);
    EXPECT_EQ(copy.Bezier5Pts()[0].X, 0.0f);
    TTextInfo other;
    other.Assign(&source);
    EXPECT_TRUE(other == source);
}

TEST(TextInfoTest, EnumerationsOutsideTheirRangeAreAReadError)
{
    struct Case
    {
        std::string from, to;
    };
    // Each pattern includes the neighbours of the value to be changed, because the first match in
    // the record is taken and a lone number would match earlier fields. There are nine directions,
    // 0 to 8, and thirteen path kinds, 0 to 12, so 9 and 13 are the first values beyond them.
    const Case cases[] = {
        {I8(6) + I8(2) + I8(0), I8(9) + I8(2) + I8(0)}, // direction
        {I8(6) + I8(2) + I8(0), I8(6) + I8(3) + I8(0)}, // horizontal alignment
        {F30 + False + I8(3), F30 + False + I8(5)},     // justification
        {"06 01 2F" + I8(0), "06 01 2F" + I8(3)},       // circle kind
        {True + I8(8) + I8(4), True + I8(13) + I8(4)},  // path kind
    };
    for (const Case &c : cases) {
        std::string record = FullRecord();
        const size_t at = record.find(c.from);
        ASSERT_NE(at, std::string::npos);
        record.replace(at, c.from.size(), c.to);
        TTextInfo t;
        EXPECT_THROW(ReadAt(t, record, 32), EReadError) << c.to;
    }
}

// ---- Text path ----

std::vector<TGPPointF> PathPoints(TGPGraphicsPath &Path)
{
    // The points are copied into a vector because the path data owns its array and releases it at
    // the end of this function.
    TPathData data;
    Path.GetPathData(data);
    return std::vector<TGPPointF>(data.Points.get(), data.Points.get() + data.Count);
}

TEST(TextInfoTest, DefaultBezierPathIsOneCubicWithItsControlPointDoubled)
{
    TTextInfo t;
    t.SetTextPfadTyp(tptBezier3);
    const auto path = t.CreatePath(TGPRectF{0, 0, 100, 40}, 0);
    ASSERT_TRUE(path);
    const std::vector<TGPPointF> p = PathPoints(*path);
    ASSERT_EQ(p.size(), 4u);
    // The default points (0, 0.5), (0.5, 0.2) and (1, 0.5) scaled by 100 and 40. A cubic needs
    // four points, so the middle one serves as both inner control points.
    const TGPPointF expected[] = {{0, 20}, {50, 8}, {50, 8}, {100, 20}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].X, expected[i].X, 1e-4);
        EXPECT_NEAR(p[i].Y, expected[i].Y, 1e-4);
    }
}

TEST(TextInfoTest, ArcKindsTakeTheirEllipseFromRectangleAndOffset)
{
    struct Case
    {
        TTextPfadTyp kind;
        float offset;
        TGPRectF ellipse;
    };
    // For the first kind the offset insets the ellipse on both sides, 100 - 2 * 10 = 80, and moves
    // it down. An offset of 200 would make the width negative, so the full width is kept and the
    // shift stops at 10. A circle takes the smaller side as its diameter and is centred: (100 -
    // 40) / 2 = 30.
    const Case cases[] = {
        {tptEllipseObenO, 10, {10, 10, 80, 40}}, {tptEllipseObenO, 200, {0, 10, 100, 40}},
        {tptEllipseObenO, 0, {0, 0, 100, 40}},   {tptEllipseUntenO, 10, {10, -10, 80, 40}},
        {tptEllipseObenU, 10, {10, 20, 80, 40}}, {tptEllipseUntenU, 0, {0, -20, 100, 40}},
        {tptKreisObenO, 0, {30, 0, 40, 40}},     {tptKreisUntenU, 0, {30, -20, 40, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.offset);
        TTextInfo t;
        t.SetTextPfadTyp(c.kind);
        const auto path = t.CreatePath(TGPRectF{0, 0, 100, 40}, c.offset);
        ASSERT_TRUE(path);
        const std::vector<TGPPointF> p = PathPoints(*path);
        ASSERT_GE(p.size(), 4u);
        // Half arcs from the left end to the right end of the ellipse's horizontal axis.
        const float midY = c.ellipse.Y + c.ellipse.Height / 2;
        EXPECT_NEAR(p.front().X, c.ellipse.X, 1e-3);
        EXPECT_NEAR(p.front().Y, midY, 1e-3);
        EXPECT_NEAR(p.back().X, c.ellipse.X + c.ellipse.Width, 1e-3);
        EXPECT_NEAR(p.back().Y, midY, 1e-3);
        TGPRectF b;
        path->GetBounds(b);
        EXPECT_NEAR(b.Height, c.ellipse.Height / 2, 0.5);
        // An upper half touches the top of its ellipse and a lower half the bottom, so a different
        // edge of the bounds is compared. The half-pixel tolerance leaves room for bounds that are
        // not exact.
        const bool upper = c.kind == tptEllipseObenO || c.kind == tptEllipseObenU || c.kind == tptKreisObenO;
        EXPECT_NEAR(upper ? b.Y : b.Y + b.Height, upper ? c.ellipse.Y : c.ellipse.Y + c.ellipse.Height, 0.5);
    }
}

TEST(TextInfoTest, FindingMovingAddingAndDeletingControlPoints)
{
    const TGPRectF r{0, 0, 100, 40};
    TTextInfo t;
    t.SetTextPfadTyp(tptBezier3);
    // P0 (0, 20) and P1 (50, 8) are both under a big handle: the first one wins.
    EXPECT_EQ(t.FindCtrlPoint(TGPPointF{25, 14}, r, 30), 0);
    // The last point sits at (100, 20) and is answered as -1 instead of its index 2, while -2
    // means that nothing was hit. A caller must not take every negative result for a miss.
    EXPECT_EQ(t.FindCtrlPoint(TGPPointF{100, 20}, r, 2), -1);
    EXPECT_EQ(t.FindCtrlPoint(TGPPointF{70, 35}, r, 2), -2);
    t.SetTextPfadTyp(tptEllipseObenO);
    EXPECT_EQ(t.FindCtrlPoint(TGPPointF{0, 20}, r, 2), -2);

    // The first point dragged above the rectangle keeps X and goes to Y 0.
    t.SetTextPfadTyp(tptBezier3);
    t.PointMove(TGPPointF{30, -50}, r, 0);
    EXPECT_FLOAT_EQ(t.Bezier3Pts()[0].X, 0);
    EXPECT_FLOAT_EQ(t.Bezier3Pts()[0].Y, 0);
    // Inner points are not held inside the rectangle, unlike the first one above: Y 60 in a height
    // of 40 is stored as 1.5.
    t.PointMove(TGPPointF{20, 60}, r, 1);
    EXPECT_FLOAT_EQ(t.Bezier3Pts()[1].X, 0.2f);
    EXPECT_FLOAT_EQ(t.Bezier3Pts()[1].Y, 1.5f);
    // Zero-size rectangles and unknown indices leave the points alone.
    const TPointFDynArray before = t.Bezier3Pts();
    // Storing a point as a fraction means dividing by width and height, so an empty rectangle has
    // to be turned away first.
    t.PointMove(TGPPointF{20, 60}, TGPRectF{0, 0, 0, 0}, 1);
    t.PointMove(TGPPointF{20, 60}, r, 3);
    t.PointMove(TGPPointF{20, 60}, r, -7);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(t.Bezier3Pts()[i].X, before[i].X);
        EXPECT_FLOAT_EQ(t.Bezier3Pts()[i].Y, before[i].Y);
    }

    // A free curve of four points: a click between P1 and P2 inserts at 2.
    TTextInfo k;
    k.SetTextPfadTyp(tptKurve);
    k.SetCurvePts({{0, 0.5f}, {0.3f, 0.5f}, {0.6f, 0.5f}, {1, 0.5f}});
    EXPECT_EQ(k.PointAdd(TGPPointF{45, 22}, r), 2);
    ASSERT_EQ(k.CurvePts().size(), 5u);
    EXPECT_FLOAT_EQ(k.CurvePts()[2].X, 0.45f);
    // The curve runs along Y 20 here, so a click at 39 is too far off and must neither insert a
    // point nor report an index.
    EXPECT_EQ(k.PointAdd(TGPPointF{45, 39}, r), -1);
    EXPECT_EQ(k.CurvePts().size(), 5u);
    EXPECT_TRUE(k.CurveIsHit(TGPPointF{80, 21}, r));
    EXPECT_FALSE(k.CurveIsHit(TGPPointF{80, 35}, r));
    k.PointDel(2);
    EXPECT_EQ(k.CurvePts().size(), 4u);
    k.PointDel(9);
    EXPECT_EQ(k.CurvePts().size(), 4u);
    k.PointDel(1);
    EXPECT_EQ(k.CurvePts().size(), 3u);
    // Three points are the smallest curve, the same limit the reader enforces, so a further
    // deletion is ignored.
    k.PointDel(1);
    EXPECT_EQ(k.CurvePts().size(), 3u);
}

TEST(TextInfoTest, PathKindNamesInTheirOrder)
{
    const auto &names = TextPfadTypNames();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0].Text, QStringLiteral("Obere Hälfte einer Ellipse (obere Objektfläche)"));
    EXPECT_EQ(names[1].Value, tptEllipseObenU);
    // The text keeps its %d, so whoever shows it has to fill in the number of points. The table
    // order isn't the stored numbering either: tptBezier7 stands at index 12 here but is stored as
    // 8.
    EXPECT_EQ(names[8].Text, QStringLiteral("Eine Kurve mit %d Verlaufspunkten"));
    EXPECT_EQ(names[12].Value, tptBezier7);
}

} // namespace
