/*
 * Checks how a class name is read from the CompObj stream of an embedded object, first from bare
 * stream bytes, then through the container and compound file around it. The ProgID wins, the user
 * type stands in when there is no ProgID, and damaged input gives an empty string.
 */
#include "OleClassName.h"

#include "OleCompoundBytes.h"

#include <gtest/gtest.h>

namespace {

// 28 header bytes: reserved, version, reserved.
const QByteArray CompObjHeader = QByteArray::fromHex("0100feff030a0000ffffffff"
                                                     "0c0001000000000000c0000000000046");

QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(Text);
}

TEST(OleClassNameTest, ProgIdElseUserTypeElseNothing)
{
    struct Case
    {
        const char *Name;
        QByteArray Stream;
        QString Expected;
    };
    // Strings are a little-endian 32-bit length, counting the final zero, and then the bytes:
    // 04000000 54797000 is "Typ". An absent or empty ProgID falls back to the user type, but a
    // length that runs past the end gives nothing, even when the user type before it was whole.
    const Case cases[] = {
        // "Typ\0", no clipboard format, "A.B\0".
        {"ProgID after no format", CompObjHeader + Hex("04000000547970000000000004000000412e4200"),
         QStringLiteral("A.B")},
        // A standard clipboard format: marker and number.
        {"ProgID after standard format",
         CompObjHeader + Hex("0400000054797000ffffffff0300000004000000412e4200"), QStringLiteral("A.B")},
        // A registered format named by "Fmt\0".
        {"ProgID after named format",
         CompObjHeader + Hex("040000005479700004000000466d740004000000412e4200"), QStringLiteral("A.B")},
        {"empty ProgID", CompObjHeader + Hex("04000000547970000000000000000000"), QStringLiteral("Typ")},
        // Older writers stop after the clipboard format.
        {"stream ends after the format", CompObjHeader + Hex("040000005479700000000000"), QStringLiteral("Typ")},
        {"stream ends before the format", CompObjHeader + Hex("0400000054797000"), QString()},
        {"user type longer than the stream", CompObjHeader + Hex("ff000000547970"), QString()},
        {"ProgID longer than the stream", CompObjHeader + Hex("04000000547970000000000009000000412e42"),
         QString()},
        {"named format longer than the stream", CompObjHeader + Hex("0400000054797000ffff0000466d74"),
         QString()},
        {"cut in the ProgID length", CompObjHeader + Hex("0400000054797000000000000400"), QString()},
        {"header only", CompObjHeader, QString()},
        {"shorter than the header", CompObjHeader.left(20), QString()},
        {"nothing", QByteArray(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompObjClassName(c.Stream), c.Expected) << c.Name;
}

TEST(OleClassNameTest, TheStreamIsFoundInTheObjectsCompoundFile)
{
    const QByteArray stream = CompObjHeader + Hex("04000000547970000000000004000000412e4200");
    // The literal is split after \x01 because the C of CompObj is a hex digit and would otherwise
    // join the escape.
    const QByteArray object = olebytes::Container(olebytes::CompoundFile(
        {{QByteArray("\x01"
                     "CompObj"),
          stream}}));
    EXPECT_EQ(OleObjectClassName(object), QStringLiteral("A.B"));
    // Without the stream, with a damaged compound file, or without the container header.
    EXPECT_EQ(OleObjectClassName(olebytes::Container(olebytes::CompoundFile({{QByteArray("CONTENTS"), stream}}))),
              QString());
    // The container header is valid here and 600 bytes exceed a compound file's 512-byte header,
    // so the content is what fails.
    EXPECT_EQ(OleObjectClassName(olebytes::Container(QByteArray(600, '\x11'))), QString());
    // The same compound file as in the successful case, only without the container header.
    EXPECT_EQ(OleObjectClassName(olebytes::CompoundFile({{QByteArray("\x01"
                                                                     "CompObj"),
                                                          stream}})),
              QString());
}

} // namespace
