#pragma once

// The current layout and its fields as the layout file orders them (layout record, field list,
// then each page's layer list), written to bytes and read back from them.

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "Filer.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <QByteArray>

inline QByteArray WriteDocument()
{
    TMemoryStream stream;
    TWriter writer(stream);
    GetLayout()->_Write(writer);
    GetFelder()->_Write(writer);
    GetLayout()->WriteLayer(writer);
    return stream.Bytes();
}

// Answers the bytes left unread.
inline int64_t ReadDocument(const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    TReader reader(stream);
    EXPECT_TRUE(GetLayout()->_Read(reader));
    GetFelder()->_Read(reader);
    GetLayout()->ReadLayer(reader);
    return reader.BytesLeft();
}
