// Font descriptions and their stored record. Records are hand-built value bytes.

#include "FontInfo.h"
#include "FontTestEnvironment.h"

#include "Exceptions.h"
#include "Filer.h"
#include "Stream.h"

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TFontInfo &Info)
{
    TMemoryStream stream;
    {
        TWriter writer(stream);
        Info.Write(writer);
    }
    QByteArray bytes(static_cast<qsizetype>(stream.Size()), 0);
    stream.SetPosition(0);
    stream.Read(bytes.data(), stream.Size());
    return bytes;
}

void ReadBack(const QByteArray &Bytes, TFontInfo &Info, int32_t SubVersion, bool AsFont = false)
{
    TMemoryStream stream;
    stream.Write(Bytes.constData(), Bytes.size());
    stream.SetPosition(0);
    TReader reader(stream);
    if (AsFont)
        Info.ReadAsFont(reader);
    else
        Info.Read(reader, SubVersion);
}

// "DejaVu Sans", 10.0 pt, bold, not italic, then the colour and UseName, UseSize true,
// UseStyle, UseColor false.
const char *const RecordHead = "06 0B 44656A61567520 53616E73"
                               "05 00000000000000A0 0240"
                               "09 08";
const char *const RecordTail = "09 09 08 08";

TEST(FontInfo, RecordIsWrittenByteExactAndReadsBackEqual)
{
    struct Case
    {
        uint32_t color;
        const char *colorBytes;
    };
    // Opaque colours do not fit a signed 32-bit value and take the 64-bit kind.
    const Case cases[] = {
        {0xFF000000, "13 000000FF00000000"},
        {0x7F000000, "04 0000007F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colorBytes);
        TFontInfo info;
        info.SetName(QStringLiteral("DejaVu Sans"));
        info.SetSize(10.0f);
        info.SetStyle({fsBold, fsUnderline});
        info.SetColor(c.color);
        info.SetUseName(true);
        info.SetUseSize(true);
        const QByteArray expected = Hex(RecordHead) + Hex(c.colorBytes) + Hex(RecordTail);
        ASSERT_EQ(Written(info).toHex(), expected.toHex());

        TFontInfo back;
        ReadBack(expected, back, 32);
        EXPECT_EQ(back.Name(), info.Name());
        EXPECT_FLOAT_EQ(back.Size(), 10.0f);
        EXPECT_EQ(back.Style(), TFontStyles({fsBold})); // underline is not stored
        EXPECT_EQ(back.Color(), c.color);
        EXPECT_TRUE(back.UseName());
        EXPECT_TRUE(back.UseSize());
        EXPECT_FALSE(back.UseStyle());
        EXPECT_FALSE(back.UseColor());
    }
}

TEST(FontInfo, OlderRecordsReadPlatformColoursAndWholePoints)
{
    // Sub-version 12: "Arial", size 11 as an integer, not bold, italic, clRed, the four flags.
    const QByteArray old = Hex("06 05 417269616C  02 0B  08 09  04 FF000000  09 08 08 09");
    TFontInfo info;
    ReadBack(old, info, 12);
    EXPECT_EQ(info.Name(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(info.Size(), 11.0f);
    EXPECT_EQ(info.Style(), TFontStyles({fsItalic}));
    EXPECT_EQ(info.Color(), 0xFFFF0000u);
    EXPECT_TRUE(info.UseName());
    EXPECT_TRUE(info.UseColor());

    // The card areas' oldest form: name, size, colour (the no-colour value), bold, italic.
    const QByteArray asFont = Hex("06 05 417269616C  02 09  04 FFFFFF10  09 08");
    TFontInfo font;
    font.SetUseStyle(true);
    ReadBack(asFont, font, 0, true);
    EXPECT_FLOAT_EQ(font.Size(), 9.0f);
    EXPECT_EQ(font.Color(), 0u);
    EXPECT_EQ(font.Style(), TFontStyles({fsBold}));
    EXPECT_TRUE(font.UseStyle());
}

TEST(FontInfo, WrongValueKindFailsAndKeepsWhatWasRead)
{
    // The size is a string.
    const QByteArray bad = Hex("06 02 4142  06 01 41");
    TFontInfo info;
    EXPECT_ANY_THROW(ReadBack(bad, info, 32));
    EXPECT_EQ(info.Name(), QStringLiteral("AB"));
}

// A size beyond 1000 points in any of the three record forms is damage; the description keeps
// the size it had.
TEST(FontInfo, SizesBeyondAThousandPointsAreReadErrors)
{
    const struct
    {
        const char *Bytes;
        int32_t SubVersion;
        bool AsFont;
        float Size; // 0: a read error
    } cases[] = {
        {"06 01 41  05 00000000000000FA 0840  08 08  13 000000FF00000000  08 08 08 08", 32, false, 1000.0f},
        {"06 01 41  05 000000000000 40FA 0840  08 08  13 000000FF00000000  08 08 08 08", 32, false, 0},
        {"06 01 41  03 E803  08 08  04 FF000000  08 08 08 08", 12, false, 1000.0f},
        {"06 01 41  03 E903  08 08  04 FF000000  08 08 08 08", 12, false, 0},
        {"06 01 41  04 FFFFFF7F  08 08  04 FF000000  08 08 08 08", 12, false, 0},
        {"06 01 41  03 E803  04 FF000000  08 08", 0, true, 1000.0f},
        {"06 01 41  03 8813  04 FF000000  08 08", 0, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Bytes);
        TFontInfo info;
        info.SetSize(12.0f);
        if (c.Size == 0) {
            EXPECT_THROW(ReadBack(Hex(c.Bytes), info, c.SubVersion, c.AsFont), EReadError);
            EXPECT_FLOAT_EQ(info.Size(), 12.0f);
        } else {
            ReadBack(Hex(c.Bytes), info, c.SubVersion, c.AsFont);
            EXPECT_FLOAT_EQ(info.Size(), c.Size);
        }
    }
}

TEST(FontInfo, CurrentTakesOnlyWhatItSetsFromItself)
{
    TFontInfo parent;
    parent.SetName(QStringLiteral("Liberation Sans"));
    parent.SetSize(14);
    parent.SetStyle({fsItalic});
    parent.SetUseSize(true);
    TFontInfo current;
    current.SetName(QStringLiteral("DejaVu Sans"));
    current.SetColor(0xFF00FF00);
    current.SetUseColor(true);

    const TFontInfo merged(&current, &parent);
    EXPECT_EQ(merged.Name(), QStringLiteral("Liberation Sans"));
    EXPECT_FLOAT_EQ(merged.Size(), 14);
    EXPECT_EQ(merged.Style(), TFontStyles({fsItalic}));
    EXPECT_EQ(merged.Color(), 0xFF00FF00u);
    EXPECT_TRUE(merged.UseSize());
    EXPECT_FALSE(merged.UseColor());
}

TEST(FontInfo, AssignFromPlainDescriptionClearsUseFlags)
{
    TGPFontInfo plain(QStringLiteral("DejaVu Sans"), 12, 0xFF112233);
    TFontInfo info;
    info.SetUseName(true);
    info.SetUseColor(true);
    info.Assign(&plain);
    EXPECT_EQ(info.Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(info.Color(), 0xFF112233u);
    EXPECT_FALSE(info.UseName());
    EXPECT_FALSE(info.UseColor());
}

TEST(FontInfo, ColourEventFiresOnlyOnChange)
{
    TGPFontInfo info(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    int calls = 0;
    info.OnColorChanged = [&](TGPFontInfo *Sender) {
        EXPECT_EQ(Sender, &info);
        ++calls;
    };
    info.SetColor(0xFF000000);
    EXPECT_EQ(calls, 0);
    info.SetColor(0xFF0000FF);
    EXPECT_EQ(calls, 1);
}

TEST(FontInfo, StyleAndSizeConversions)
{
    TGPFontInfo info(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    info.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
    EXPECT_EQ(info.GPStyle(), 3);
    EXPECT_NEAR(info.SizeMM(), 35.2778, 1e-3);
    const LOGFONTA lf = info.GetLogFont();
    EXPECT_EQ(lf.lfHeight, -35);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfOutPrecision, 4);
    EXPECT_EQ(lf.lfPitchAndFamily, 2);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
}

// A damaged size far beyond any font gives the largest logical height, never a wrapped one.
TEST(FontInfo, HugeSizesSaturateTheLogicalHeight)
{
    const struct
    {
        float Size;
        LONG Height;
    } cases[] = {{950000.0f, -3351389}, {6.0e13f, -INT32_MAX}, {-6.0e13f, INT32_MAX}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Size);
        const TGPFontInfo info(QStringLiteral("DejaVu Sans"), c.Size, 0xFF000000);
        EXPECT_EQ(info.GetLogFont().lfHeight, c.Height);
    }
}

TEST(FontInfo, FamilyInfoFollowsTheInstalledFaces)
{
    TGPFontInfo info(QStringLiteral("DejaVu Sans"), 10, 0xFF000000);
    EXPECT_TRUE(info.HasRegular());
    EXPECT_TRUE(info.HasBold());
    EXPECT_TRUE(info.HasItalic()); // the oblique faces count as italic
    EXPECT_TRUE(info.HasBoldItalic());
    EXPECT_EQ(info.Style(), TFontStyles());

    // A family that is not installed offers no face: the bold that an empty style gets for
    // want of a regular face goes again for want of a bold one.
    info.SetName(QStringLiteral("Keine Solche Schrift"));
    EXPECT_FALSE(info.HasRegular());
    EXPECT_FALSE(info.HasBold());
    EXPECT_EQ(info.Style(), TFontStyles());

    // Styles the family cannot show are dropped.
    TGPFontInfo styled(10, TFontStyles{fsBold, fsItalic, fsUnderline}, 0xFF000000);
    styled.SetName(QStringLiteral("Keine Solche Schrift 2"));
    EXPECT_EQ(styled.Style(), TFontStyles({fsUnderline}));
}

TEST(FontInfo, OldLineHeightIsAboveOne)
{
    TFontInfo info;
    info.SetName(QStringLiteral("DejaVu Sans"));
    const float factor = info.GetOldLineHeight();
    EXPECT_GT(factor, 1.0f);
    EXPECT_LT(factor, 1.5f);
}

} // namespace
