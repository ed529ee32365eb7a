#include "LineStyle.h"

#include "Exceptions.h"
#include "Filer.h"
#include "MyGDIPOBJTestSupport.h"

#include <QByteArray>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TLineStyle &line)
{
    TMemoryStream stream;
    TWriter writer(stream);
    line.Write(writer);
    return stream.Bytes();
}

TLineStyle Read(const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    return TLineStyle(reader);
}

struct RecordCase
{
    TLineStyle Line;
    const char *Bytes;
};

TEST(LineStyle, RecordIsByteExact)
{
    const RecordCase cases[] = {
        // Opaque green, width 1, solid, not used: the colour needs the 64-bit form.
        {{0xFF008000, 1.0f, edsSolid, false},
         "08 13 00 80 00 FF 00 00 00 00 05 00 00 00 00 00 00 00 80 FF 3F 02 00"},
        // Alpha below 0x80 fits an Integer; width 0.5, the last dash style.
        {{0x40FF0000, 0.5f, edsDashLong25, true}, "09 04 00 00 FF 40 05 00 00 00 00 00 00 00 80 FE 3F 02 10"},
    };
    for (const RecordCase &c : cases) {
        EXPECT_EQ(Written(c.Line).toHex(' '), Hex(c.Bytes).toHex(' '));
        EXPECT_EQ(Read(Hex(c.Bytes)), c.Line);
    }
}

TEST(LineStyle, DamagedRecordsAreRefused)
{
    const char *records[] = {
        "08 02 00 05 00 00 00 00 00 00 00 80 FF 3F 02 11", // dash style 17
        "08 02 00 05 00 00 00 00 00 00 00 80 FF 3F 02 FF", // dash style -1
        "08 02 00 05 00 00 00 00 00 00 00 C0 FF 7F 02 00", // width NaN
        "08 02 00 05 00 00 00 00 00 00 00 80 FF 7F 02 00", // width infinite
    };
    for (const char *bytes : records)
        EXPECT_THROW(Read(Hex(bytes)), EReadError) << bytes;
}

TEST(LineStyle, PenTakesColourWidthAndDash)
{
    const TLineStyle line(0xFF123456, 3.0f, edsDash21, true);
    const auto pen = line.CreatePen();
    ARGB color = 0;
    pen->GetColor(color);
    EXPECT_EQ(color, 0xFF123456);
    EXPECT_EQ(pen->GetWidth(), 3.0f);
    EXPECT_EQ(pen->ExtDashStyle(), edsDash21);

    TGPExtPen other(0xFF000000, 1.0f);
    TLineStyle(0x80FFFFFF, 2.5f, edsDot, false).SetPen(&other);
    other.GetColor(color);
    EXPECT_EQ(color, 0x80FFFFFF);
    EXPECT_EQ(other.GetWidth(), 2.5f);
    EXPECT_EQ(other.ExtDashStyle(), edsDot);
}

} // namespace
