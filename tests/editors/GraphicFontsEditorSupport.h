#pragma once

// What the picture-font editor tests share: one-colour picture files, fonts built from them and
// saved into the font folder, the pool started anew from that folder, and the message answerer.

#include "ExtDlgForm.h"
#include "GraphicFonts.h"
#include "GraphicsFontsDlg.h"
#include "GraphicsFontsFrame.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The pool and the picture cache for the whole test program.
class GraphicFontsEditorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitGraphicFonts(); }
    void TearDown() override { DoneGraphicFonts(); }
};

inline QByteArray GFTestPng(int W, int H, QRgb Colour)
{
    QImage image(W, H, QImage::Format_ARGB32);
    image.fill(Colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString GFTestWrite(const QString &Path, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write(Bytes);
    return Path;
}

inline QByteArray GFTestRead(const QString &Path)
{
    QFile file(Path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A font named Name whose characters (by their slot) are one-colour pictures, saved into the
// font folder.
inline void GFTestSaveFont(const QString &Name, const std::map<int32_t, QRgb> &Slots, int W = 40, int H = 80)
{
    TGraphicFont font;
    font.SetFilename(Name);
    for (const auto &[slot, colour] : Slots) {
        TMemoryStream bytes;
        bytes.WriteBuffer(GFTestPng(W, H, colour));
        bytes.SetPosition(0);
        font.SetCharInfo(slot, std::make_unique<TGFCharInfo>(bytes));
    }
    QDir().mkpath(GraphicFontsFolder());
    font.SaveToFile();
}

// Empties the font folder, saves the given fonts and starts the pool anew.
inline void GFTestInstall(const std::function<void()> &SaveFonts = {})
{
    DoneGraphicFonts();
    InitGraphicFonts();
    QDir(GraphicFontsFolder()).removeRecursively();
    QDir().mkpath(GraphicFontsFolder());
    if (SaveFonts)
        SaveFonts();
    DoneGraphicFonts();
    InitGraphicFonts();
}

// Answers message dialogs while the test runs: Answer picks the button (counted from 0) by the
// dialog's title; the titles and the texts shown are collected. Stops when Stop is set.
struct TGFMessageAnswerer
{
    QStringList Titles;
    QStringList Texts;
    std::function<int(const QString &Title)> Answer = [](const QString &) { return 0; };
    bool Stop = false;
    // Its pending poll goes with the answerer.
    std::unique_ptr<QObject> Context = std::make_unique<QObject>();

    void Start()
    {
        QTimer::singleShot(5, Context.get(), [this] {
            if (Stop)
                return;
            if (auto *form = qobject_cast<TExtDlgForm *>(QApplication::activeModalWidget());
                form && form->isVisible() && !form->Buttons().empty()) {
                Titles << form->windowTitle();
                const QWidget *info = form->findChild<QWidget *>(QStringLiteral("Info"));
                Texts << (info ? info->accessibleName() : QString());
                const int index = Answer(form->windowTitle());
                form->Buttons().at(size_t(std::clamp(index, 0, int(form->Buttons().size()) - 1)))->click();
            }
            Start();
        });
    }
};

// Pixels of Image within Rect whose colour is within Tolerance of Colour.
inline int GFCountPixels(const QImage &Image, const QRect &Rect, QRgb Colour, int Tolerance = 24)
{
    int n = 0;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y)
        for (int x = Rect.left(); x <= Rect.right(); ++x) {
            const QRgb p = Image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(Colour)) <= Tolerance &&
                std::abs(qGreen(p) - qGreen(Colour)) <= Tolerance &&
                std::abs(qBlue(p) - qBlue(Colour)) <= Tolerance)
                ++n;
        }
    return n;
}
