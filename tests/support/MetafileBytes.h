/*
 * Builds metafiles in memory as little-endian byte arrays. The Put functions append single values,
 * and the two builder classes collect records made of them, each builder keeping a running figure
 * (largest record, record count) that its file header needs. Calls on a builder are chained in
 * playing order, and only the final step (Plain, Placeable or Build) adds the header and the end
 * record, working on a copy so that one builder can be written out repeatedly. Free functions
 * supply parameter blocks that need offsets or packed pictures, and the two samples combine all
 * this into complete pictures.
 */
#pragma once

// Windows and enhanced metafiles written byte by byte from the published record layouts,
// for tests and benchmarks of the metafile player. Nothing here goes through the code
// under test.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace mfbytes {

// Low byte first. Only the low 16 bits are kept, so negative values come out in two's complement:
// -16 becomes F0 FF. Larger values lose their upper bits silently.
inline void Put16(QByteArray &b, int32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// The 64-bit parameter takes negative numbers as well as unsigned values above 0x7FFFFFFF without
// a cast. The low word goes first, which fits the byte order of Put16.
inline void Put32(QByteArray &b, int64_t v)
{
    Put16(b, int32_t(v & 0xFFFF));
    Put16(b, int32_t((v >> 16) & 0xFFFF));
}

// Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is written as 00
// 00 80 3F.
inline void PutF(QByteArray &b, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(b, bits);
}

// 0x00BBGGRR of an opaque ARGB colour.
inline uint32_t Ref(uint32_t argb)
{
    // Red and blue change places while green stays: 0xFFFF8000 becomes 0x000080FF. The mask on
    // each part drops the alpha.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// A packed DIB of 24-bit rows (bottom-up, padded to 32 bits) from 0xRRGGBB pixels given top row
// first.
inline QByteArray Dib24(int width, int height, const std::initializer_list<uint32_t> &topDown)
{
    // The header fills exactly 40 bytes: three 32-bit values, two 16-bit ones and six zeros.
    // StretchDiBits and the pattern brush of SampleEmf compute their offsets from that size. The
    // list must hold width * height pixels, as nothing checks it.
    QByteArray b;
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    const uint32_t *pixels = topDown.begin();
    // A positive height in the header means that the bottom row is stored first, so the rows are
    // taken in reverse.
    for (int y = height - 1; y >= 0; --y) {
        int row = 0;
        for (int x = 0; x < width; ++x, row += 3) {
            const uint32_t c = pixels[y * width + x];
            b.append(char(c & 0xFF));
            b.append(char((c >> 8) & 0xFF));
            b.append(char((c >> 16) & 0xFF));
        }
        // Here row is the number of bytes written for this line. With a width of 2 that is 6, so
        // two zeros follow and the row takes 8 bytes; a 2 x 2 picture has 16 bytes of rows, 56
        // with its header.
        for (; row % 4; ++row)
            b.append('\0');
    }
    return b;
}

// Records of a Windows metafile: size in words, function, parameters.
class Wmf
{
public:
    // Each value takes one 16-bit word, so a 32-bit value such as a colour must be passed as two
    // words, the low one first.
    Wmf &Rec(uint16_t function, std::initializer_list<int32_t> words)
    {
        QByteArray params;
        for (int32_t w : words)
            Put16(params, w);
        return Raw(function, params);
    }
    Wmf &Raw(uint16_t function, QByteArray params)
    {
        // Record sizes are counted in words, so an odd byte count needs a filler. It goes at the
        // very end; text followed by further parameters has to be padded by the caller.
        if (params.size() % 2)
            params.append('\0');
        // The 3 words are the size field (two) and the function number (one). A LINETO with two
        // parameters therefore has size 5.
        const uint32_t words = uint32_t(3 + params.size() / 2);
        Put32(FRecords, words);
        Put16(FRecords, function);
        FRecords += params;
        FMaxRecord = std::max(FMaxRecord, words);
        return *this;
    }
    // A record whose size field says what it is told, whatever follows.
    Wmf &Bad(uint32_t words, uint16_t function, const QByteArray &params)
    {
        // The false size does not enter FMaxRecord, so the file header does not reflect it.
        // Parameters are not padded either: an odd length shifts the records after it off their
        // word boundary.
        Put32(FRecords, words);
        Put16(FRecords, function);
        FRecords += params;
        return *this;
    }
    QByteArray Plain(uint16_t objects = 16) const
    {
        QByteArray body = FRecords;
        Put32(body, 3);
        Put16(body, 0); // end of file
        QByteArray b;
        // The header is 18 bytes, which is the 9 words given in its second field. The file size is
        // also in words and covers header, records and end record, but not the 22 bytes that
        // Placeable puts in front.
        Put16(b, 1);
        Put16(b, 9);
        Put16(b, 0x0300);
        Put32(b, (18 + body.size()) / 2);
        Put16(b, objects);
        Put32(b, FMaxRecord);
        Put16(b, 0);
        return b + body;
    }
    // The rectangle is in logical units and inch says how many of them make an inch. All of them
    // are stored as 16-bit values.
    QByteArray Placeable(int left, int top, int right, int bottom, int inch, uint16_t objects = 16) const
    {
        QByteArray h;
        Put32(h, 0x9AC6CDD7u);
        Put16(h, 0);
        Put16(h, left);
        Put16(h, top);
        Put16(h, right);
        Put16(h, bottom);
        Put16(h, inch);
        Put32(h, 0);
        // The checksum is the XOR of the ten words before it, so it can only be computed once
        // those 20 bytes are complete. The casts to uint8_t keep a negative char from spreading
        // its sign into the high byte.
        uint16_t sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= uint16_t(uint8_t(h[i]) | uint8_t(h[i + 1]) << 8);
        Put16(h, sum);
        return h + Plain(objects);
    }

private:
    QByteArray FRecords;
    // Starts at 3 because the end record, which does not pass through Raw, is 3 words long.
    uint32_t FMaxRecord = 3;
};

// Records of an enhanced metafile: type, size in bytes, parameters.
class Emf
{
public:
    // Each value takes 32 bits, unlike in Wmf::Rec. Records with 16-bit points need two
    // coordinates packed into one value, or a call to Raw.
    Emf &Rec(uint32_t type, std::initializer_list<int64_t> values)
    {
        QByteArray params;
        for (int64_t v : values)
            Put32(params, v);
        return Raw(type, params);
    }
    Emf &Raw(uint32_t type, QByteArray params)
    {
        // Records must be a multiple of 4 bytes long. The size written below includes this padding
        // and the 8 bytes of type and size.
        while (params.size() % 4)
            params.append('\0');
        Put32(FRecords, type);
        Put32(FRecords, 8 + params.size());
        FRecords += params;
        ++FCount;
        return *this;
    }
    // Writes the size as given and adds no padding, but still counts the record, so the header's
    // record count stays right while the record itself is wrong.
    Emf &Bad(uint32_t type, uint32_t size, const QByteArray &params)
    {
        Put32(FRecords, type);
        Put32(FRecords, size);
        FRecords += params;
        ++FCount;
        return *this;
    }
    // frame in 0.01 mm; the reference device in pixels and millimetres.
    QByteArray Build(QRect frame, QSize devicePixels = QSize(1000, 1000), QSize deviceMm = QSize(254, 254),
                     uint16_t handles = 16) const
    {
        // The end record has 20 bytes and repeats its own size as its last value, so that a reader
        // can find its start from the end of the file.
        QByteArray body = FRecords;
        Put32(body, 14); // end of file: no palette
        Put32(body, 20);
        Put32(body, 0);
        Put32(body, 16);
        Put32(body, 20);
        QByteArray h;
        Put32(h, 1);
        Put32(h, 88);
        for (int v : {frame.left(), frame.top(), frame.right(), frame.bottom()})
            Put32(h, v); // bounds: only shown, never used for drawing
        // QRect::right() and bottom() are the last point inside, one less than left + width. A
        // frame that should end at exactly 2540 is therefore best given by its two corner points.
        for (int v : {frame.left(), frame.top(), frame.right(), frame.bottom()})
            Put32(h, v);
        Put32(h, 0x464D4520);
        Put32(h, 0x10000);
        Put32(h, 88 + body.size());
        // The 2 stands for the header and the end record, which FCount does not include.
        Put32(h, FCount + 2);
        Put16(h, handles);
        Put16(h, 0);
        Put32(h, 0);
        Put32(h, 0);
        Put32(h, 0);
        // Pixels and millimetres together give the scale of the frame: with the defaults, 1000
        // pixels on 254 mm, a frame of 2540 (25.4 mm) is 100 pixels wide.
        Put32(h, devicePixels.width());
        Put32(h, devicePixels.height());
        Put32(h, deviceMm.width());
        Put32(h, deviceMm.height());
        return h + body;
    }

private:
    QByteArray FRecords;
    int FCount = 0;
};

// Record numbers used by the tests.
namespace wmf {
// Both namespaces use many of the same names for different numbers, LINETO being 0x0213 here and
// 54 in emf. The compiler does not notice a mix-up, so the prefix must match the builder.
constexpr uint16_t SETBKCOLOR = 0x0201, SETBKMODE = 0x0102, SETMAPMODE = 0x0103, SETPOLYFILLMODE = 0x0106,
                   SETTEXTCOLOR = 0x0209, SETTEXTALIGN = 0x012E, SETWINDOWORG = 0x020B, SETWINDOWEXT = 0x020C,
                   SETVIEWPORTORG = 0x020D, SETVIEWPORTEXT = 0x020E, LINETO = 0x0213, MOVETO = 0x0214,
                   EXCLUDECLIPRECT = 0x0415, INTERSECTCLIPRECT = 0x0416, ELLIPSE = 0x0418, RECTANGLE = 0x041B,
                   ROUNDRECT = 0x061C, SAVEDC = 0x001E, RESTOREDC = 0x0127, SELECTOBJECT = 0x012D,
                   DELETEOBJECT = 0x01F0, POLYGON = 0x0324, POLYLINE = 0x0325, POLYPOLYGON = 0x0538,
                   CREATEPENINDIRECT = 0x02FA, CREATEBRUSHINDIRECT = 0x02FC, CREATEFONTINDIRECT = 0x02FB,
                   DIBCREATEPATTERNBRUSH = 0x0142, STRETCHDIB = 0x0F43, TEXTOUT = 0x0521, EXTTEXTOUT = 0x0A32,
                   PIE = 0x081A, ARC = 0x0817, CHORD = 0x0830, DIBSTRETCHBLT = 0x0B41, PATBLT = 0x061D;
}

namespace emf {
constexpr uint32_t POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6,
                   POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11,
                   SETVIEWPORTORGEX = 12, SETMAPMODE = 17, SETBKMODE = 18, SETPOLYFILLMODE = 19,
                   SETTEXTALIGN = 22, SETTEXTCOLOR = 24, SETBKCOLOR = 25, MOVETOEX = 27, EXCLUDECLIPRECT = 29,
                   INTERSECTCLIPRECT = 30, SAVEDC = 33, RESTOREDC = 34, SETWORLDTRANSFORM = 35,
                   MODIFYWORLDTRANSFORM = 36, SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39,
                   DELETEOBJECT = 40, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44, ARC = 45, CHORD = 46,
                   PIE = 47, LINETO = 54, SETMITERLIMIT = 58, BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61,
                   FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64, SELECTCLIPPATH = 67,
                   GDICOMMENT = 70, EXTSELECTCLIPRGN = 75, BITBLT = 76, STRETCHDIBITS = 81,
                   EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTW = 84, POLYBEZIER16 = 85, POLYGON16 = 86,
                   POLYLINE16 = 87, CREATEDIBPATTERNBRUSHPT = 94, EXTCREATEPEN = 95;
// Set in an object index, this bit selects one of the system's stock objects instead of an entry
// of the file's object table.
constexpr int64_t Stock = 0x80000000LL;
} // namespace emf

// STRETCHDIBITS of a packed DIB into the destination rectangle, the whole picture as source.
inline QByteArray StretchDiBits(QRect dest, int width, int height, const QByteArray &dib, uint32_t rop)
{
    // The fixed part is 72 bytes, 80 with the record's type and size; that is where the DIB header
    // begins, with its rows 40 bytes later at 120. This holds only for a DIB with a 40-byte header
    // and no colour table, such as Dib24 makes.
    QByteArray p;
    for (int v : {dest.left(), dest.top(), dest.right(), dest.bottom()})
        Put32(p, v);
    Put32(p, dest.left());
    Put32(p, dest.top());
    Put32(p, 0);
    Put32(p, 0);
    Put32(p, width);
    Put32(p, height);
    Put32(p, 80); // header offset from the record's start
    Put32(p, 40);
    Put32(p, 120); // rows offset
    Put32(p, dib.size() - 40);
    Put32(p, 0); // colours are RGB values
    Put32(p, rop);
    // Sizes come from width() and not from the corners: QRect(300, 300, 60, 60) has bounds up to
    // 359 but a width of 60.
    Put32(p, dest.width());
    Put32(p, dest.height());
    return p + dib;
}

// A LOGFONTW record after the object index, for EXTCREATEFONTINDIRECTW.
inline QByteArray FontW(uint32_t index, int32_t height, const QString &face, int32_t escapement = 0)
{
    QByteArray p;
    Put32(p, index);
    Put32(p, height);
    Put32(p, 0);
    // Escapement and orientation get the same value, in tenths of a degree, so 300 turns both the
    // line and its letters by 30 degrees.
    Put32(p, escapement);
    Put32(p, escapement);
    Put32(p, 400);
    for (int i = 0; i < 8; ++i)
        p.append('\0');
    // The name field always has 32 UTF-16 units and is filled up with zeros. A name of 32 or more
    // characters is cut and leaves no room for the terminating zero.
    for (int i = 0; i < 32; ++i)
        Put16(p, i < face.size() ? face[i].unicode() : 0);
    return p;
}

// EXTTEXTOUTW of a text at a reference point, without rectangle or spacing.
inline QByteArray TextW(int x, int y, const QString &text)
{
    QByteArray p;
    for (int i = 0; i < 4; ++i)
        Put32(p, 0); // bounds
    Put32(p, 1);     // compatible graphics mode
    PutF(p, 1.0f);
    PutF(p, 1.0f);
    Put32(p, x);
    Put32(p, y);
    Put32(p, text.size());
    // The 68 bytes of fixed fields plus 8 for type and size put the text at 76. A field added or
    // removed above changes this number.
    Put32(p, 76);    // string offset
    Put32(p, 0x100); // no rectangle
    for (int i = 0; i < 4; ++i)
        Put32(p, 0);
    Put32(p, 0); // no spacing array
    for (QChar c : text)
        Put16(p, c.unicode());
    return p;
}

// A picture that uses every record family the player knows, its drawing part repeated
// `repeat` times (about 30 records each): for damage tests, seeds and timing.
inline QByteArray SampleWmf(int repeat = 1)
{
    Wmf w;
    w.Rec(wmf::SETWINDOWORG, {0, 0}).Rec(wmf::SETWINDOWEXT, {200, 200});
    w.Rec(wmf::SETBKMODE, {1}).Rec(wmf::SETPOLYFILLMODE, {2});
    // A metafile record carries no index for the object it creates: each one takes the lowest free
    // slot. The numbers in SELECTOBJECT below depend on the order of these create records.
    w.Rec(wmf::CREATEBRUSHINDIRECT, {0, 0x00FF, 0, 0});       // 0: red
    w.Rec(wmf::CREATEBRUSHINDIRECT, {2, 0, 0x00FF, 4});       // 1: blue cross hatch
    w.Rec(wmf::CREATEPENINDIRECT, {0x2200, 3, 0, 0x7F00, 0}); // 2: green, flat, mitred
    QByteArray pattern;
    Put16(pattern, 5);
    Put16(pattern, 0);
    pattern += Dib24(2, 2, {0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000});
    w.Raw(wmf::DIBCREATEPATTERNBRUSH, pattern); // 3
    QByteArray font;
    for (int v : {-16, 0, 0, 0, 700})
        Put16(font, v);
    // Eight single-byte font attributes stand between the weight and the name. The name needs its
    // own terminating zero, since appending a QByteArray does not add one.
    font += QByteArray(8, '\0') + QByteArray("DejaVu Sans") + QByteArray(1, '\0');
    w.Raw(wmf::CREATEFONTINDIRECT, font); // 4
    for (int i = 0; i < repeat; ++i) {
        // Moves the rectangle a little on each pass and starts again after 50, so its far edge
        // reaches at most 89 in the 200-unit window.
        const int d = i % 50;
        w.Rec(wmf::SAVEDC, {});
        w.Rec(wmf::SELECTOBJECT, {0}).Rec(wmf::SELECTOBJECT, {2}).Rec(wmf::SELECTOBJECT, {4});
        // Windows metafiles store rectangle parameters backwards: bottom, right, top, left. Points
        // of MOVETO and LINETO are y before x, whereas polygon points keep x before y.
        w.Rec(wmf::RECTANGLE, {40 + d, 40 + d, 10 + d, 10 + d});
        w.Rec(wmf::ROUNDRECT, {10, 10, 90, 190, 50, 150});
        w.Rec(wmf::SELECTOBJECT, {1});
        w.Rec(wmf::ELLIPSE, {190, 90, 110, 10});
        w.Rec(wmf::PIE, {150, 100, 110, 150, 190, 190, 110, 110});
        w.Rec(wmf::CHORD, {150, 20, 110, 60, 190, 90, 110, 10});
        w.Rec(wmf::ARC, {100, 100, 150, 150, 180, 180, 120, 120});
        w.Rec(wmf::SELECTOBJECT, {3});
        w.Rec(wmf::POLYGON, {3, 100, 100, 140, 100, 120, 140});
        // Two polygons of 3 points each: first the number of polygons, then the points in each,
        // then all six points in a row.
        w.Rec(wmf::POLYPOLYGON, {2, 3, 3, 10, 150, 40, 150, 25, 190, 50, 150, 80, 150, 65, 190});
        w.Rec(wmf::INTERSECTCLIPRECT, {200, 200, 5, 5}).Rec(wmf::EXCLUDECLIPRECT, {30, 30, 20, 20});
        w.Rec(wmf::POLYLINE, {4, 0, 0, 50, 20, 100, 0, 150, 20});
        w.Rec(wmf::MOVETO, {100, 0}).Rec(wmf::LINETO, {200, 100});
        w.Rec(wmf::SETTEXTCOLOR, {0xFF, 0}).Rec(wmf::SETTEXTALIGN, {24 | 6});
        QByteArray text;
        Put16(text, 5);
        // The position follows the text, so the filler for the odd length of 5 must be added here;
        // Raw would only pad the end of the record.
        text += QByteArray("Karte") + QByteArray(1, '\0');
        Put16(text, 120);
        Put16(text, 60);
        w.Raw(wmf::TEXTOUT, text);
        QByteArray ext;
        for (int v : {170, 20, 3, 0})
            Put16(ext, v);
        ext += QByteArray("abc") + QByteArray(1, '\0');
        // One advance width for each of the three letters.
        for (int v : {12, 12, 12})
            Put16(ext, v);
        w.Raw(wmf::EXTTEXTOUT, ext);
        QByteArray blit;
        Put32(blit, 0x00CC0020);
        // After the raster operation and the colour usage come source height, width, y and x, then
        // the same four for the destination: 2 x 2 pixels stretched to 30 x 30 at (160, 160).
        for (int v : {0, 2, 2, 0, 0, 30, 30, 160, 160})
            Put16(blit, v);
        blit += Dib24(2, 2, {0x0000FF, 0xFFFFFF, 0xFFFFFF, 0x0000FF});
        w.Raw(wmf::STRETCHDIB, blit);
        // -1 returns to the latest SAVEDC. Without it, clipping and saved states would pile up
        // from pass to pass. It also deselects the pattern brush before that is deleted.
        w.Rec(wmf::RESTOREDC, {-1});
    }
    w.Rec(wmf::DELETEOBJECT, {3});
    // The 200 units match the window extent; at 576 to the inch the picture is about 8.8 mm wide.
    return w.Placeable(0, 0, 200, 200, 576);
}

// The enhanced counterpart of SampleWmf, with a world transform, a path and Bezier curves in
// addition. Here the create records name their own table index, starting at 1.
inline QByteArray SampleEmf(int repeat = 1)
{
    Emf e;
    // Mode 8 lets both axes scale freely. The extents that follow would have no effect in the
    // default mode; with them, 4 logical units make one device pixel.
    e.Rec(emf::SETMAPMODE, {8});
    e.Rec(emf::SETWINDOWEXTEX, {400, 400}).Rec(emf::SETVIEWPORTEXTEX, {100, 100});
    e.Rec(emf::SETBKMODE, {1});
    e.Rec(emf::CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    e.Rec(emf::CREATEBRUSHINDIRECT, {2, 2, 0xFF0000, 2});
    e.Rec(emf::EXTCREATEPEN, {3, 0, 0, 0, 0, 0x10000 | 0x2000 | 0x200 | 1, 6, 0, 0x008000, 0, 0});
    e.Raw(emf::EXTCREATEFONTINDIRECTW, FontW(4, -40, QStringLiteral("DejaVu Sans"), 300));
    QByteArray pattern;
    // Index and colour usage, then offset and size of the DIB header and of its rows. The header
    // starts at 32 (8 + 6 * 4), the rows at 32 + 40 = 72, and two rows of 8 bytes make 16.
    for (int v : {5, 0, 32, 40, 72, 16})
        Put32(pattern, v);
    pattern += Dib24(2, 2, {0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000});
    e.Raw(emf::CREATEDIBPATTERNBRUSHPT, pattern);
    auto xform = [](float m11, float m12, float m21, float m22, float dx, float dy, int mode) {
        QByteArray p;
        for (float v : {m11, m12, m21, m22, dx, dy})
            PutF(p, v);
        // MODIFYWORLDTRANSFORM carries a mode after the matrix and SETWORLDTRANSFORM does not; a
        // mode of 0 leaves it out.
        if (mode)
            Put32(p, mode);
        return p;
    };
    for (int i = 0; i < repeat; ++i) {
        const int d = i % 100;
        e.Rec(emf::SAVEDC, {});
        e.Rec(emf::SELECTOBJECT, {1}).Rec(emf::SELECTOBJECT, {3}).Rec(emf::SELECTOBJECT, {4});
        e.Raw(emf::MODIFYWORLDTRANSFORM, xform(0.9f, 0.1f, -0.1f, 0.9f, 10, 5, 2));
        e.Rec(emf::RECTANGLE, {20 + d, 20, 120 + d, 100});
        e.Rec(emf::ROUNDRECT, {200, 20, 380, 120, 40, 40});
        e.Rec(emf::SELECTOBJECT, {2});
        e.Rec(emf::ELLIPSE, {20, 200, 180, 380});
        e.Rec(emf::PIE, {200, 200, 380, 380, 380, 290, 290, 200});
        e.Rec(emf::SELECTOBJECT, {5});
        // Four bounds and the count, then one value per point with y in the upper half and x in
        // the lower, which puts x first in the file: (20, 40), (100, 60), (120, 20).
        e.Rec(emf::POLYGON16, {0, 0, 0, 0, 3, (40 << 16) | 20, (60 << 16) | 100, (20 << 16) | 120});
        e.Rec(emf::POLYBEZIER, {0, 0, 0, 0, 4, 10, 390, 100, 300, 200, 390, 390, 300});
        // The lines up to ENDPATH are only collected; STROKEANDFILLPATH then draws them as one
        // closed triangle.
        e.Rec(emf::BEGINPATH, {});
        e.Rec(emf::MOVETOEX, {250, 150});
        e.Rec(emf::LINETO, {350, 150}).Rec(emf::LINETO, {300, 190});
        e.Rec(emf::CLOSEFIGURE, {});
        e.Rec(emf::ENDPATH, {});
        e.Rec(emf::STROKEANDFILLPATH, {0, 0, 0, 0});
        e.Rec(emf::INTERSECTCLIPRECT, {0, 0, 390, 390});
        e.Rec(emf::SETTEXTALIGN, {24});
        e.Rec(emf::SETTEXTCOLOR, {0x800000});
        e.Raw(emf::EXTTEXTOUTW, TextW(30, 180, QStringLiteral("Visitenkarte")));
        e.Raw(emf::STRETCHDIBITS,
              StretchDiBits(QRect(300, 300, 60, 60), 2, 2,
                            Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}), 0x00CC0020));
        // Also takes back the world transform, which MODIFYWORLDTRANSFORM would otherwise multiply
        // onto that of the pass before.
        e.Rec(emf::RESTOREDC, {-1});
    }
    e.Rec(emf::DELETEOBJECT, {5});
    // Built from two points so that right and bottom are exactly 2540. That is 100 device pixels,
    // the same as the viewport extent.
    return e.Build(QRect(QPoint(0, 0), QPoint(2540, 2540)));
}

} // namespace mfbytes
