#pragma once

// What the picture-font tests share: a data home of their own (the font folder lies below it),
// the field environment with the font pool and picture cache, and small fonts built in memory
// from one-colour pictures.

#include "FieldsTestSupport.h"

#include "GraphicFonts.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>

class GraphicFontsEnvironment : public FieldsEnvironment
{
public:
    void SetUp() override
    {
        // The shared folders are fixed on first use, so the data home is set before that.
        FHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", (FHome->path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (FHome->path() + QStringLiteral("/config")).toUtf8());
        FieldsEnvironment::SetUp();
        InitGraphicFonts();
    }
    void TearDown() override
    {
        DoneGraphicFonts();
        FieldsEnvironment::TearDown();
        FHome.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> FHome;
};

// A one-colour picture file of W by H pixels.
inline QByteArray PicturePng(int W, int H, QRgb Colour)
{
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct TPic
{
    int W = 50;
    int H = 100;
    QRgb Colour = 0xFFFF0000;
    float BaseLine = 0.0f;
    float LOffset = 0.0f;
    float ROffset = 0.0f;
};

inline std::unique_ptr<TGFCharInfo> MakeChar(const TPic &Pic)
{
    TMemoryStream bytes;
    bytes.WriteBuffer(PicturePng(Pic.W, Pic.H, Pic.Colour));
    bytes.SetPosition(0);
    auto info = std::make_unique<TGFCharInfo>(bytes);
    info->SetBaseLine(Pic.BaseLine);
    info->SetLOffset(Pic.LOffset);
    info->SetROffset(Pic.ROffset);
    return info;
}

// A font named Name with the given characters; metrics computed as saving does.
inline std::unique_ptr<TGraphicFont> MakeFont(const QString &Name, const std::map<QChar, TPic> &Chars)
{
    auto font = std::make_unique<TGraphicFont>();
    font->SetFilename(Name);
    for (const auto &[ch, pic] : Chars)
        font->SetCharInfo(int32_t(GFChars().indexOf(ch)), MakeChar(pic));
    font->UpdateMetrics();
    return font;
}

// Empties the font folder, saves the fonts into it and starts the pool anew from the folder.
inline void InstallFonts(const std::vector<std::unique_ptr<TGraphicFont>> &Fonts)
{
    QDir folder(GraphicFontsFolder());
    folder.removeRecursively();
    QDir().mkpath(GraphicFontsFolder());
    for (const auto &font : Fonts)
        font->SaveToFile();
    DoneGraphicFonts();
    InitGraphicFonts();
}
