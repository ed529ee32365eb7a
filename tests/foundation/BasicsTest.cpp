#include "Basics.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

namespace {

class BasicsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

struct PointF
{
    float X = 0;
    float Y = 0;
};

} // namespace

TEST_F(BasicsTest, RectHitZoneOfEveryCell)
{
    const TRect r{0, 0, 100, 50};
    struct Case
    {
        int x, y;
        THitArea zone;
    } const cases[] = {
        {-3, -3, haTLeft}, {103, 10, haNoHit},  {50, 25, haCenter}, {98, 51, haBRight}, {-4, 10, haNoHit},
        {10, 53, haNoHit}, {102, 52, haBRight}, {2, 2, haTLeft},    {3, 2, haTop},      {97, 2, haTop},
        {98, 2, haTRight}, {0, 25, haLeft},     {99, 25, haRight},  {2, 48, haBLeft},   {50, 48, haBottom},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RectHitZone(r, c.x, c.y, 3, 5), c.zone) << c.x << "," << c.y;
    // Narrower than twice the band: the middle lies in the left column, left being tested first.
    EXPECT_EQ(RectHitZone({0, 0, 8, 100}, 4, 50, 0, 5), haLeft);
    EXPECT_EQ(static_cast<int>(haFixed), 11);
}

TEST_F(BasicsTest, RectanglePlacement)
{
    EXPECT_EQ(AlignRectIn({0, 0, 10, 20}, {100, 100, 200, 200}, 1, 1), (TRect{190, 140, 200, 160}));
    EXPECT_EQ(AlignRectIn({0, 0, 10, 20}, {100, 100, 200, 200}, 2, 2), (TRect{145, 180, 155, 200}));
    EXPECT_EQ(AlignRectIn({0, 0, 10, 20}, {100, 100, 200, 200}, 0, 0), (TRect{100, 100, 110, 120}));
    EXPECT_EQ(FitSquareInRect({0, 0, 40, 10}, 2, 0), (TRect{15, 0, 25, 10}));
    EXPECT_EQ(FitAspectRect({0, 0, 400, 200}, {0, 0, 100, 100}), (TRect{0, 25, 100, 75}));
    // 3 x 1.5 = 4.5 rounds to the even 4.
    EXPECT_EQ(FitAspectRect({0, 0, 3, 2}, {0, 0, 10, 3}), (TRect{3, 0, 7, 3}));
    EXPECT_EQ(FitAspectRect({0, 0, 5, 0}, {0, 0, 10, 4}), (TRect{3, 0, 7, 4}));
    // div 2 truncates towards zero: -19 div 2 = -9.
    EXPECT_EQ(CenterRectIn({0, 0, 5, 5}, {-10, -10, -4, -4}), (TRect{-9, -9, -4, -4}));
    TRect flipped{10, 20, 0, 5};
    NormalizeRect(flipped);
    EXPECT_EQ(flipped, (TRect{0, 5, 10, 20}));
    EXPECT_TRUE(RectInside({1, 1, 5, 5}, {1, 1, 5, 5}));
    EXPECT_FALSE(RectInside({0, 1, 5, 5}, {1, 1, 5, 5}));
}

TEST_F(BasicsTest, PointsAndAngles)
{
    int32_t x = 10, y = 0;
    RotatePoint(x, y, 0, 0, std::numbers::pi / 2);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 10);
    EXPECT_DOUBLE_EQ(DirectionAngle(PointF{1, 1}, PointF{1, 5}), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(DirectionAngle(PointF{1, 5}, PointF{1, 1}), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(DirectionAngle(PointF{1, 1}, PointF{1, 1}), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(DirectionAngle(PointF{0, 0}, PointF{-1, 0}), std::numbers::pi);
    uint16_t q = 0, r = 0;
    DivMod(1000003, 1000, q, r);
    EXPECT_EQ(q, 1000);
    EXPECT_EQ(r, 3);
}

TEST_F(BasicsTest, TextRoutines)
{
    EXPECT_EQ(CharAt("abc", 0), QChar(0));
    EXPECT_EQ(CharAt("abc", 1), QChar(u'a'));
    EXPECT_EQ(CharAt("abc", 4), QChar(0));
    EXPECT_EQ(IncludeTrailing("", u'/'), "/");
    EXPECT_EQ(IncludeTrailing("a/", u'/'), "a/");
    EXPECT_EQ(ExcludeTrailing("a//", u'/'), "a/");

    const std::tuple<const char *, int, const char *> tokens[] = {{"a;b;c", 1, "a"}, {"a;b;c", 3, "c"},
                                                                  {"a;b;c", 4, ""},  {"a;;c", 2, ""},
                                                                  {"abc", 1, "abc"}, {"a;b", 0, ""}};
    for (const auto &[text, n, part] : tokens)
        EXPECT_EQ(GetToken(text, n, u';'), part) << text << " " << n;

    const std::pair<const char *, int32_t> numbers[] = {{"1.234", 1234}, {"-5x", -5}, {"", -1},
                                                        {"12-3", -1},    {"x12", -1}, {"2.147.483.648", -1}};
    for (const auto &[text, value] : numbers)
        EXPECT_EQ(TextToIntDef(text, -1), value) << text;
    EXPECT_EQ(ExtractDigits("ab12.345cd", 3), "12345");

    EXPECT_DOUBLE_EQ(TextToFloatDef("1,5", 0), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloatDef("abc", 7), 7);
    EXPECT_EQ(PointFormatSettings().decimalPoint(), ".");
    EXPECT_EQ(PointFormatSettings().groupSeparator(), ",");
}

TEST_F(BasicsTest, NumberTexts)
{
    const std::pair<int32_t, const char *> thousands[] = {
        {-1000, "-1.000"}, {1234567, "1.234.567"}, {0, "0"}, {999, "999"}, {INT_MIN, "-2.147.483.648"}};
    for (const auto &[value, text] : thousands)
        EXPECT_EQ(IntToThousandsStr(value), text) << value;
    const std::tuple<int32_t, int, const char *> padded[] = {
        {7, 3, "007"}, {-7, 3, "-007"}, {1234, 2, "1234"}};
    for (const auto &[value, digits, text] : padded)
        EXPECT_EQ(ZeroPadInt(value, digits), text);
}

TEST_F(BasicsTest, SortStringsIgnoresCaseAndKeepsObjects)
{
    QStringList list{"Birne", "apfel", "Äpfel", "Apfel"};
    SortStrings(list);
    EXPECT_EQ(list, QStringList({"apfel", "Apfel", "Äpfel", "Birne"}));
    std::vector<std::pair<QString, int>> withObjects{{"b", 1}, {"A", 2}, {"a", 3}};
    SortStrings(withObjects);
    EXPECT_EQ(withObjects, (std::vector<std::pair<QString, int>>{{"A", 2}, {"a", 3}, {"b", 1}}));
}

TEST_F(BasicsTest, StreamChecksumSumsWholeLittleEndianWords)
{
    const std::pair<const char *, uint32_t> cases[] = {{"01000000 02000000 ff", 3},
                                                       {"", 0},
                                                       {"ffffff", 0},
                                                       {"ffffffff 02000000", 1},
                                                       {"78563412", 0x12345678}};
    for (const auto &[hex, sum] : cases)
        EXPECT_EQ(StreamChecksum(QByteArray::fromHex(hex)), sum) << hex;
    TMemoryStream stream;
    stream.WriteBuffer(QByteArray::fromHex("01000000 02000000 ff"));
    EXPECT_EQ(StreamChecksum(stream), 3u);
}

TEST_F(BasicsTest, HiddenStringsTruncateEachCode)
{
    const float hallo[] = {72.9f, 97.0f, 108.5f, 108.0f, 111.99f};
    EXPECT_EQ(BuildHiddenString(hallo), "Hallo");
    EXPECT_EQ(BuildHiddenAnsiString(hallo), QByteArray("Hallo"));
    // One-byte codes of the program's code page: FC is ü, 80 the euro sign.
    const float umlaut[] = {252.4f, 128.0f};
    EXPECT_EQ(BuildHiddenString(umlaut), QStringLiteral("ü€"));
    EXPECT_EQ(BuildHiddenAnsiString(umlaut), QByteArray("\xFC\x80"));
    EXPECT_EQ(BuildHiddenString({}), QString());
    EXPECT_EQ(StringToAnsi(QStringLiteral("ü€\u4E00")), QByteArray("\xFC\x80?"));
}

TEST_F(BasicsTest, MemoryFiguresArePlausible)
{
    EXPECT_GT(TotalPhysMemoryMB(), 0u);
    EXPECT_LE(AvailPhysMemoryMB(), TotalPhysMemoryMB());
}

TEST_F(BasicsTest, FilesWithoutVersionInformationGiveZerosAndAnErrorCode)
{
    uint16_t major = 1, minor = 1, release = 1, build = 1;
    EXPECT_EQ(GetFileVersion("/nicht/vorhanden", major, minor, release, build), ENOENT);
    EXPECT_EQ(major + minor + release + build, 0);
    major = 1;
    EXPECT_EQ(GetFileVersion("/proc/self/exe", major, minor, release, build), ENODATA)
        << "no application object";
    EXPECT_EQ(major, 0);
}
