#pragma once

// Small helpers shared by the shape tests: hex fixtures and point comparison.

#include "Filer.h"
#include "MyGDIPAPI.h"
#include "Stream.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

inline QByteArray HexBytes(const char *Hex)
{
    return QByteArray::fromHex(QByteArray(Hex).replace(' ', "").replace('\n', ""));
}

// 80-bit extended floats as they stand in the stream, tag 05 included.
#define EXT_0 "05 00000000000000000000 "
#define EXT_025 "05 0000000000000080FD3F "
#define EXT_05 "05 0000000000000080FE3F "
#define EXT_1 "05 0000000000000080FF3F "

inline void ExpectPoint(const TGPPointF &P, float X, float Y, float Tol = 1e-5f)
{
    EXPECT_NEAR(P.X, X, Tol) << "x of (" << P.X << ", " << P.Y << ")";
    EXPECT_NEAR(P.Y, Y, Tol) << "y of (" << P.X << ", " << P.Y << ")";
}

inline void ExpectRect(const TGPRectF &R, float X, float Y, float W, float H, float Tol = 1e-5f)
{
    EXPECT_NEAR(R.X, X, Tol);
    EXPECT_NEAR(R.Y, Y, Tol);
    EXPECT_NEAR(R.Width, W, Tol);
    EXPECT_NEAR(R.Height, H, Tol);
}
