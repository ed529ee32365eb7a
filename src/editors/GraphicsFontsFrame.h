#pragma once

// One character of the picture-font editor: its picture, loaded from a file by button or by
// dropping files, with three lines dragged on it: the base line and the left and right borders.

#include "GdiPStuff.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class TDropFilesPanel;
class TGFCharInfo;
class TGPImage;
class TGraphicFont;
class TImgSpeedBtn;

enum TFGFSilder : uint8_t { fgfsNone, fgfsBaseL, fgfsBaseR, fgfsLeft, fgfsRight };

// The picture chooser of the character frames: the chosen files, none when cancelled. Folder is
// where it starts; the chooser may move it to where the user went.
using TGFPictureChooser = std::function<QStringList(QWidget *Parent, QString &Folder)>;
// An empty function restores the platform's file dialog.
void SetGFPictureChooser(TGFPictureChooser Chooser);
// The name filters of that file dialog; the registered picture file classes come last.
QStringList GFPictureFilters();

// One message naming the picture files that were refused.
void ShowRefusedGFPictures(QWidget *Parent, const QStringList &Files);

// Decodes a picture file's bytes; null when they are no picture or one without width or height.
std::unique_ptr<TGPImage> DecodeGFPicture(const QByteArray &Bytes);

class TFraGraphicsFonts : public QWidget
{
    Q_OBJECT

public:
    explicit TFraGraphicsFonts(QWidget *Parent = nullptr);
    ~TFraGraphicsFonts() override;

    // The frame shows a copy of CharInfo's picture and lines; null shows none.
    void SetCharInfo(const TGFCharInfo *CharInfo);
    // Writes the frame's character into Font's slot of this frame's index: a picture the slot has
    // is replaced in place, a missing one made; without a picture the slot is emptied. Callers
    // writing into a font of the pool hold GraphicFontsLock().
    void GetCharInfo(TGraphicFont &Font) const;
    // False, with the frame unchanged, when the file cannot be read or is no usable picture.
    bool LoadImage(const QString &Filename);
    void UpdateImgRect();

    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t Value) { FIndex = Value; }
    bool Changed() const { return FChanged; }
    bool HasPicture() const { return FImage != nullptr; }
    QString CharText() const;
    void SetCharText(const QString &Value);
    const QString &Filename() const { return FFilename; }
    float BaseLine() const { return FBaseLine; }
    float LOffset() const { return FLOffset; }
    float ROffset() const { return FROffset; }
    // The percentages the lines stand for now.
    float LinesBaseLine() const;
    float LinesLOffset() const;
    float LinesROffset() const;
    const QRect &ImgRect() const { return FImgRect; }
    const QRect &OutRect() const { return FOutRect; }
    int BLine() const { return FBLine; }
    int LLine() const { return FLLine; }
    int RLine() const { return FRLine; }
    TFGFSilder Slider() const { return FSlider; }

    // Several files chosen or dropped at once, starting at this frame's index.
    std::function<void(const QStringList &Files, int32_t StartIdx)> OnMultiFiles;
    // Files that could not be taken, for one message.
    std::function<void(const QStringList &Files)> OnRefused;

    TDropFilesPanel *DropFileTarget;
    QLabel *Label1;
    QLabel *LbZeichen;
    TImgSpeedBtn *BtnDatei;
    TImgSpeedBtn *BtnLoeschen;
    QWidget *PBZeichen;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PaintZeichen();
    void MouseMove(QPoint Pos, bool LeftDown);
    void MousePress(QPoint Pos);
    TFGFSilder SliderAt(QPoint Pos) const;
    void BtnDateiClick();
    void BtnLoeschenClick();
    void DropFiles();
    void TakeFiles(const QStringList &Files);

    std::unique_ptr<QByteArray> FStream;
    QString FFilename;
    float FBaseLine = 0.0f;
    float FLOffset = 0.0f;
    float FROffset = 0.0f;
    std::unique_ptr<TGPImage> FImage;
    QRect FImgRect;
    QRect FOutRect;
    int FBLine = 0;
    int FLLine = 0;
    int FRLine = 0;
    QRect FBSliderL;
    QRect FBSliderR;
    QRect FLSlider;
    QRect FRSlider;
    TFGFSilder FSlider = fgfsNone;
    TFGFSilder FDragging = fgfsNone;
    int FDelta = 0;
    int32_t FIndex = 0;
    bool FChanged = false;
};
