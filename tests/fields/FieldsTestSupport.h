#pragma once

// What the tests of the field kinds share: the drawing layer, fills, page pool, picture pool
// and the field base's drawing objects; the base records of every generation as bytes; and a
// white surface with one pixel per layout unit to paint fields on.

#include "../document/FelderBasisTestSupport.h"

#include "BilderPool.h"
#include "EditState.h"
#include "LoadVersions.h"
#include "ProgressLine.h"

#include <QImage>

#include <cstdlib>

class FieldsEnvironment : public FelderBasisEnvironment
{
public:
    void SetUp() override
    {
        FelderBasisEnvironment::SetUp();
        InitBilderPool();
    }
    void TearDown() override
    {
        DoneBilderPool();
        FelderBasisEnvironment::TearDown();
    }
};

#define F5 "05 00 00 00 00 00 00 00 A0 01 40 "
#define F200 "05 00 00 00 00 00 00 00 C8 06 40 "
// A new field's shadow: none, bottom right, 20 wide, three 64-bit colours, soft.
#define SHADOW                                                                                               \
    "02 00 02 00 " F20 "13 80 80 80 CC 00 00 00 00 13 C0 C0 C0 CC 00 00 00 00 13 FF 00 00 FF 00 00 00 00 "   \
    "08 "
// The base record of a field at 100/50, 200 by 20 without an area, nothing automatic, absolute,
// unturned, in the generations the kinds' gates meet.
// Before sub-version 8: Integer geometry, no turn.
#define BASE_2 "02 FF 02 64 02 32 03 C8 00 02 14 08 08 02 00 02 00 "
// Sub-versions 9 to 12: the turn and whether the fill turns with it.
#define BASE_12 BASE_2 F0 "09 "
// 13 to 16: Float geometry.
#define BASE_13 "02 FF " F100 F50 F200 F20 "08 08 02 00 02 00 " F0 "09 "
// 18 to 27: shadow and lock.
#define BASE_21 BASE_13 SHADOW "08 "
// 28 to 31: the field's ID 7 in front, the snap point behind.
#define BASE_30 "02 07 " BASE_21 "02 00 02 00 "
#define BASE_32 BASE_30 "09 "

inline QByteArray Written(const TFeldBasis &f)
{
    return WrittenBy([&](TWriter &w) { f._Write(w); });
}

// Reads the record without the kind ID, as the field list hands it over; answers the bytes left.
inline int64_t ReadRecord(TFeldBasis &f, const QByteArray &bytes, int32_t subVersion)
{
    TLoadVersionScope scope(subVersion < 11 ? subVersion : 12, subVersion);
    return ReadFrom(bytes, [&](TReader &r) { f._Read(r); });
}

inline bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

inline bool White(QRgb c)
{
    return Near(c, 255, 255, 255, 8);
}

// A white surface, one pixel per layout unit, with a card area over all of it; fields paint
// directly (as when printing).
class FieldPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Line);
        Image.fill(Qt::white);
    }
    void TearDown() override
    {
        OutputMode = false;
        OutlineView = false;
        SetProgressLine(nullptr);
    }
    void Surface(int W, int H)
    {
        Image = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::white);
        Bereich = MakeBereich(0, 0, static_cast<float>(W), static_cast<float>(H), 0, 0, 0, 0);
    }
    // Places a field at (X, Y), W by H, on the area.
    template <class F> static void Place(F &f, float W, float H)
    {
        f.SetWidth(W);
        f.SetHeight(H);
        f.SetIstNeu(false);
        f.EndChanging();
    }
    void PaintOnce(TFeldBasis &f)
    {
        OutputMode = true;
        {
            TMyGraphics g(&Image, false, true);
            f.Paint(g);
        }
        OutputMode = false;
        // To look at a test's picture once.
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            Image.save(QStringLiteral("/tmp/%1.png")
                           .arg(QString::fromLatin1(
                               ::testing::UnitTest::GetInstance()->current_test_info()->name())));
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }

    QuietProgressLine Line;
    std::unique_ptr<TLayoutBereich> Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
    QImage Image{300, 200, QImage::Format_ARGB32_Premultiplied};
};
