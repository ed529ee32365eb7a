#pragma once

// One picture file of the folder shown by the character assignment of a picture font: its
// thumbnail, its name and the character it was given, if any. Pressed, it is selected; dragged
// from its picture, it goes onto a character.

#include <QChar>
#include <QColor>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QMimeData;
class TGPBitmap;
class TGraphicsFontCharsInfo;
class TInfoLabel;

// Drags between the frames of the assignment carry the object name of their source frame under
// this type; the target looks the frame up in its own window.
QString GFFrameMimeType();
// The frame of that type and name in Window that Data names; null when there is none.
template <class T> T *GFDraggedFrame(QWidget *Window, const QMimeData *Data);
QString GFDraggedFrameName(const QMimeData *Data);
// Starts the drag of Frame; returns when it ended. Frame may be gone then.
void StartGFFrameDrag(QWidget *Frame);
// A frame drag is running (its own event loop runs meanwhile).
bool GFFrameDragRunning();
// Whether a move with the left button from Start to Pos, inside Picture, begins a drag.
bool GFDragBegins(const QWidget *Picture, QPoint Start, QPoint Pos);

// Outline colours of the frames: no picture, a picture of the shown folder, one from elsewhere,
// selected.
inline const QColor GFGrey{0x80, 0x80, 0x80};
inline const QColor GFGreen{0x00, 0x80, 0x00};
inline const QColor GFBlue{0x00, 0x00, 0xFF};
inline const QColor GFRed{0xFF, 0x00, 0x00};

// Whether Frame lies vertically inside the visible area of its scroll box (else its parent).
bool GFInVisibleRect(const QWidget *Frame);

// The look the two frame kinds share: the outline in Colour around Outline, 3 pixels wide.
void PaintGFOutline(QWidget *Frame, const QRect &Outline, const QColor &Colour);
// The thumbnail over the paint box, or Text centred in grey in a font of PixelSize (Points
// when PixelSize is 0).
void PaintGFThumbnail(QWidget *PaintBox, TGPBitmap *Image, const QString &Text, int PixelSize,
                      int Points = 0);
// Bold Arial of 15 pixels, centred: the character of a frame.
QLabel *CreateGFCharLabel(QWidget *Parent);
void SetGFLabelColour(QLabel *Label, const QColor &Colour);

class TFraGraphicFontFile : public QWidget
{
    Q_OBJECT

public:
    explicit TFraGraphicFontFile(QWidget *Parent = nullptr);
    ~TFraGraphicFontFile() override;

    // Shows CharInfo's file, without a character mark, and becomes its frame.
    void SetInfo(int32_t Index, TGraphicsFontCharsInfo *CharInfo);
    // The file given to Ch; QChar() removes the mark.
    void SetChar(QChar Ch);
    // Loads the thumbnail; repaints when it was made now.
    void LoadImage();
    bool ImageLoaded() const;
    void ClearInfo();
    // Whether the frame lies vertically inside its parent's client area.
    bool InVisibleRect() const;

    TGraphicsFontCharsInfo *CharInfo() const { return FCharInfo; }
    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t Value) { FIndex = Value; }
    QChar Ch() const { return FChar; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    QColor OutlineColour() const { return FOutline; }

    // A press anywhere on the frame.
    std::function<void(TFraGraphicFontFile *Sender)> OnMouseDown;

    QLabel *TxtChar;
    TInfoLabel *InfoLabel1;
    QWidget *PaintBox1;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateColor();

    TGraphicsFontCharsInfo *FCharInfo = nullptr;
    int32_t FIndex = 0;
    QChar FChar;
    bool FSelected = false;
    QColor FOutline;
    QPoint FPressPos;
    bool FPressed = false;
};

template <class T> T *GFDraggedFrame(QWidget *Window, const QMimeData *Data)
{
    const QString name = GFDraggedFrameName(Data);
    return name.isEmpty() || !Window ? nullptr : Window->findChild<T *>(name);
}
