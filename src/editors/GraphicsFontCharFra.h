#pragma once

// One character of the picture-font assignment: the character's current picture, or a picture
// newly given to it by dropping a file, by moving it from another character or by typing.

#include "GraphicsFontFileFra.h"

#include <QChar>
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class TGFCharInfo;
class TGPBitmap;
class TGraphicFont;
class TGraphicsFontCharsInfo;
class TImgSpeedBtn;

// The folder the assignment shows, with a trailing separator: pictures from it are outlined green.
QString &GFShownFolder();

using TOnDropAccept = std::function<void(QObject *Sender, QChar Ch, bool &Accept)>;

class TFraGraphicFontChar : public QWidget
{
    Q_OBJECT

public:
    explicit TFraGraphicFontChar(QWidget *Parent = nullptr);
    ~TFraGraphicFontChar() override;

    void SetInfo(int32_t Index, QChar Ch);
    // The font's current character of this frame (not owned; null for none), nothing new.
    void SetCharInfo(TGFCharInfo *CharInfo);
    // Reads CharInfo's file as the new picture; false, with the frame unchanged, when it cannot
    // be read or is no picture.
    bool SetNewInfo(const TGraphicsFontCharsInfo *CharInfo);
    // Hands the new picture to Font's slot of this frame, marked changed; a frame whose current
    // character was removed empties the slot. The frame forgets both.
    void GetNewInfo(TGraphicFont &Font);
    void FreeNewInfo();
    // Empties the frame and takes the mark off its source file.
    void Clear();
    // File gives its picture to this frame and is marked with the character; false when it is no
    // picture.
    bool AssignFile(TFraGraphicFontFile *File);
    // The file of the new picture, else of the current character, else empty.
    QString CurrentFilename() const;
    void UpdateColor();
    bool InVisibleRect() const;

    QChar Ch() const { return FChar; }
    int32_t Index() const { return FIndex; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    bool HasPicture() const;
    TGFCharInfo *CharInfo() const { return FCharInfo; }
    TGFCharInfo *NewInfo() const { return FNewInfo.get(); }
    TGPBitmap *Image() const { return FImage.get(); }
    TFraGraphicFontFile *Source() const { return FSource; }
    // The file frame that shows this frame's picture after the list was filled anew.
    void SetSource(TFraGraphicFontFile *Value) { FSource = Value; }
    QColor OutlineColour() const { return FOutline; }

    std::function<void(QObject *Sender)> OnChanged;
    TOnDropAccept OnDropAccept;

    QLabel *TxtChar;
    QWidget *PaintBox1;
    TImgSpeedBtn *BtnDelete;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    bool Accepts(const TFraGraphicFontFile *File, const TFraGraphicFontChar *Other) const;
    bool DropFrom(QPointer<TFraGraphicFontFile> File, QPointer<TFraGraphicFontChar> Other);
    void MoveFrom(TFraGraphicFontChar *Other);
    void UnmarkSource();
    void Changed();

    TGFCharInfo *FCharInfo = nullptr;
    std::unique_ptr<TGFCharInfo> FNewInfo;
    QChar FChar;
    int32_t FIndex = 0;
    bool FSelected = false;
    std::unique_ptr<TGPBitmap> FImage;
    // File frames are freed when another folder is shown.
    QPointer<TFraGraphicFontFile> FSource;
    // The current character was removed here.
    bool FCleared = false;
    QColor FOutline;
    QPoint FPressPos;
    bool FPressed = false;
};
