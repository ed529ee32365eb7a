#pragma once

// Reads symbols back from rendered pixels: zxing-cpp in process, zbarimg as a second decoder.
// Only test programs that link ZXing::ZXing include this.

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

struct TDecoded
{
    bool Valid = false;
    QByteArray Bytes;
    std::string EcLevel;
    ZXing::BarcodeFormat Format = ZXing::BarcodeFormat::None;
};

inline TDecoded DecodeWithZXing(const QImage &Image,
                                ZXing::BarcodeFormats Formats = ZXing::BarcodeFormat::Any)
{
    const QImage Gray = Image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView View(Gray.constBits(), Gray.width(), Gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(Gray.bytesPerLine()));
    ZXing::DecodeHints Hints;
    Hints.setFormats(Formats);
    Hints.setTryHarder(true);
    const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
    TDecoded Decoded;
    Decoded.Valid = Result.isValid();
    const auto &Bytes = Result.bytes();
    Decoded.Bytes =
        QByteArray(reinterpret_cast<const char *>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
    Decoded.EcLevel = Result.ecLevel();
    Decoded.Format = Result.format();
    return Decoded;
}

inline bool ZbarAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// The symbol's data as zbarimg reads it from a PNG of Image; empty when it finds none.
inline QByteArray DecodeWithZbar(const QImage &Image)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("symbol.png"));
    if (!Image.save(File, "PNG"))
        return {};
    QProcess Zbar;
    Zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), File});
    if (!Zbar.waitForFinished(30000) || Zbar.exitCode() != 0)
        return {};
    QByteArray Out = Zbar.readAllStandardOutput();
    if (Out.endsWith('\n'))
        Out.chop(1);
    return Out;
}
