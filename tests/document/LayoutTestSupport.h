#pragma once

// What the tests of the layout document share: the start-up of the drawing layer, fills and
// page pool, value streams as bytes, and a printer that tests fill by hand.

#include "CZN_VisiBlattInfos.h"
#include "EditState.h"
#include "FillTypes.h"
#include "GPTextureStuff.h"
#include "StrukturMuster.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "PrinterFigures.h"
#include "ProgressLine.h"
#include "Stream.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class LayoutEnvironment : public ::testing::Environment
{
public:
    // Fonts and the screen resolution need a GUI application (offscreen in tests).
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "layout-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        StartGdiplus();
        InitGdiPStuff();
        InitFillTypes();
        InitGPTextureStuff();
        InitStrukturMuster();
        InitPatternTypes();
        InitFuellungen();
        StartLayoutSeite();
        StartVisiBlattInfos();
        StartLayoutBasis();
    }
    void TearDown() override
    {
        EndLayoutBasis();
        EndVisiBlattInfos();
        EndLayoutSeite();
        DoneFuellungen();
        DonePatternTypes();
        DoneStrukturMuster();
        DoneGPTextureStuff();
        DoneFillTypes();
        DoneGdiPStuff();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
};

inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray WrittenBy(const std::function<void(TWriter &)> &write)
{
    TMemoryStream stream;
    TWriter writer(stream);
    write(writer);
    return stream.Bytes();
}

// Reads with read from the bytes; answers the bytes left unread.
// Notes the steps and positions that a read reports, while it is the installed progress line.
class RecordingProgressLine : public IProgressLine
{
public:
    RecordingProgressLine() { SetProgressLine(this); }
    ~RecordingProgressLine() override { SetProgressLine(nullptr); }
    RecordingProgressLine(const RecordingProgressLine &) = delete;
    RecordingProgressLine &operator=(const RecordingProgressLine &) = delete;

    void OneStep() override { ++Steps; }
    void PaintLine(int32_t Position) override { Positions.push_back(Position); }

    int32_t Steps = 0;
    std::vector<int32_t> Positions;
};

inline int64_t ReadFrom(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    TReader reader(stream);
    read(reader);
    return reader.BytesLeft();
}

class FakePrinter : public IPrinterFigures
{
public:
    int32_t PrinterCount() const override { return Count; }
    QString GetPrinterName() const override { return Name; }
    int32_t SheetWidth() const override { return Width; }
    int32_t SheetHeight() const override { return Height; }
    int32_t LogOffsetLeft() const override { return Left; }
    int32_t LogOffsetTop() const override { return Top; }
    int32_t LogOffsetRight() const override { return Right; }
    int32_t LogOffsetBottom() const override { return Bottom; }

    int32_t Count = 1;
    QString Name = QStringLiteral("Testdrucker");
    int32_t Width = 2100;
    int32_t Height = 2970;
    int32_t Left = 50;
    int32_t Top = 50;
    int32_t Right = 50;
    int32_t Bottom = 50;
};

// Installs a printer for the time of a test.
class PrinterScope
{
public:
    explicit PrinterScope(IPrinterFigures *Printer) { SetPrinterFigures(Printer); }
    ~PrinterScope() { SetPrinterFigures(nullptr); }
    PrinterScope(const PrinterScope &) = delete;
    PrinterScope &operator=(const PrinterScope &) = delete;
};

// Extended floats: tag 05, 8 mantissa bytes with the explicit leading one, then sign and exponent.
#define F0 "05 00 00 00 00 00 00 00 00 00 00 "
#define F10 "05 00 00 00 00 00 00 00 A0 02 40 "
#define F20 "05 00 00 00 00 00 00 00 A0 03 40 "
#define F30 "05 00 00 00 00 00 00 00 F0 03 40 "
#define F40 "05 00 00 00 00 00 00 00 A0 04 40 "
#define F50 "05 00 00 00 00 00 00 00 C8 04 40 "
#define F100 "05 00 00 00 00 00 00 00 C8 05 40 "
#define F540 "05 00 00 00 00 00 00 00 87 08 40 "
#define F550 "05 00 00 00 00 00 00 80 89 08 40 "
#define F850 "05 00 00 00 00 00 00 80 D4 08 40 "
#define F856 "05 00 00 00 00 00 00 00 D6 08 40 "
#define F1000 "05 00 00 00 00 00 00 00 FA 08 40 "
#define F2000 "05 00 00 00 00 00 00 00 FA 09 40 "
#define VT "09 "
#define VF "08 "
