#pragma once

// A page (the current printer's physical page or a page of a size its user gives) scaled into
// the control with zoom and scroll offsets. Drawing goes through a 24-bit back buffer whose
// painter is put into page coordinates around OnPaint; mouse and drop positions are reported in
// logical units (page units x PrintScale).

#include "Basics.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;

class TPreview : public QWidget
{
public:
    using TOnAcceptFiles = std::function<void(QWidget *Sender, const QStringList &Files, bool &Accept)>;
    using TOnDropFiles = std::function<void(QWidget *Sender, const QStringList &Files, TPoint DropPos)>;
    using TOnMouse =
        std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)>;

    explicit TPreview(QWidget *Parent = nullptr);
    ~TPreview() override;

    bool AcceptFiles() const { return FAcceptFiles; }
    void SetAcceptFiles(bool Value);
    bool Centered() const { return FCentered; }
    void SetCentered(bool Value);
    bool PrinterPage() const { return FPrinterPage; }
    // True only while the printer object has a printer with settings.
    void SetPrinterPage(bool Value);
    bool RawMousePos() const { return FRawMousePos; }
    void SetRawMousePos(bool Value) { FRawMousePos = Value; }
    TColor SheetColor() const { return FSheetColor; }
    void SetSheetColor(TColor Value);
    bool ShowPrintRect() const { return FShowPrintRect; }
    void SetShowPrintRect(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    int32_t UserBorderX() const { return FUserBorderX; }
    void SetUserBorderX(int32_t Value);
    int32_t UserBorderY() const { return FUserBorderY; }
    void SetUserBorderY(int32_t Value);
    int32_t UserHeight() const { return FUserHeight; }
    void SetUserHeight(int32_t Value);
    int32_t UserWidth() const { return FUserWidth; }
    void SetUserWidth(int32_t Value);
    void SetUserSize(int32_t Height, int32_t Width);
    void SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY);
    void SetViewport(double Width, double Height, double OffsetX, double OffsetY);
    int32_t UserOffsetX() const { return FUserOffsetX; }
    void SetUserOffsetX(int32_t Value);
    int32_t UserOffsetY() const { return FUserOffsetY; }
    void SetUserOffsetY(int32_t Value);
    int32_t Zoom() const { return FZoom; }
    // Below 50 becomes 50.
    void SetZoom(int32_t Value);

    double Dx() const { return FDx; }
    double Dy() const { return FDy; }
    int32_t OffsetH() const { return FOffsetH; }
    void SetOffsetH(int32_t Value);
    int32_t OffsetV() const { return FOffsetV; }
    void SetOffsetV(int32_t Value);
    int32_t PageWidth() const { return FPageWidth; }
    int32_t PageHeight() const { return FPageHeight; }
    int32_t PrintWidth() const { return FPrintWidth; }
    int32_t PrintHeight() const { return FPrintHeight; }
    int32_t PrintScale() const { return FPrintScale; }
    void SetPrintScale(int32_t Value) { FPrintScale = Value; }
    double PixelsPerInch() const { return FPixelsPerInch; }
    double Scale() const { return FScale; }
    double ScaleX() const { return FScaleX; }
    double ScaleY() const { return FScaleY; }
    const TRect &SheetRect() const { return FSheetRect; }
    const TRect &PrintRect() const { return FPrintRect; }
    // The back buffer's painter while OnPaint runs, else nullptr.
    QPainter *PaintCanvas() const { return FPaintCanvas; }
    const QImage &Buffer() const { return FBuffer; }

    // Pixel to logical coordinate.
    int32_t MouseXToMM(int32_t X) const;
    int32_t MouseYToMM(int32_t Y) const;
    // Logical to pixels from the page's corner at the current zoom.
    TPoint SheetPosToWinPos(TPoint P) const;
    TRect SheetRectToWinRect(const TRect &R) const;
    TRect VisibleSheetRect() const;
    TRect PageRect() const;
    TRect VisibleRect() const;
    float GetOffsetH() const;
    float GetOffsetV() const;

    // Puts Painter (drawing on this control's pixels) into page coordinates; with RotRect the
    // drawing is mirrored about RotRect's bottom right corner. Pairs with RestoreCanvas.
    void PrepareCanvas(QPainter &Painter, const std::optional<TRect> &RotRect = std::nullopt);
    void RestoreCanvas(QPainter &Painter);
    int32_t PaintCount() const { return FPaintCnt; }

    // Outlines shown over the page until drawn a second time (the focus rect dotted blue,
    // mirrored with RotRect; the rubber band dotted black).
    void DrawFocusRect(const TRect &FocusRect, const std::optional<TRect> &RotRect = std::nullopt);
    void DrawSelectRect(const TRect &SelectRect);
    void DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    // Where the edit overlay's page coordinates start, in logical units (the layout's origin).
    void SetOverlayOrigin(TPoint Origin);

    // Measures Text in page coordinates; Flags as for QPainter::drawText.
    void GetTextRect(const QString &Text, const QFont &TextFont, TRect &TextRect, int32_t Flags);

    // A repaint; asked while one runs, it follows once that one has ended.
    void Invalidate();
    bool Painting() const { return FPainting; }
    // Recomputes the geometry (also on every size change).
    void Recalculate();

    // Where painting errors are shown; the message dialog unless a test puts another in.
    static void SetErrorHandler(std::function<void(QWidget *, const QString &)> Handler);

    TOnAcceptFiles OnAcceptFiles;
    TOnDropFiles OnDropFiles;
    std::function<void()> OnMouseLeaving;
    std::function<void(QPainter &Canvas)> OnPaint;
    TOnMouse OnMouseDown;
    TOnMouse OnMouseMove;
    TOnMouse OnMouseUp;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // Takes the mouse so that leaving the control is reported; released when it leaves.
    void SetMouseCapture(bool Value) { FCapture = Value; }
    bool MouseCapture() const { return FCapture; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    struct TOutline
    {
        TRect Rect;
        std::optional<TRect> RotRect;
        bool Focus = false;
        bool operator==(const TOutline &) const = default;
    };

    void SizeBuffer();
    void PaintBuffer();
    void PaintOutlines(QPainter &Painter);
    void ToggleOutline(TOutline Outline);
    int32_t PixToLogX(double P) const;
    int32_t PixToLogY(double P) const;
    TPoint MousePos(const QPointF &Pos) const;
    static QStringList LocalFiles(const QMimeData *Data);
    void Leaving();

    bool FTransparent = false;
    TColor FSheetColor = 0x00FFFFFF;
    bool FShowPrintRect = false;
    bool FPrinterPage = false;
    int32_t FUserHeight = 100;
    int32_t FUserWidth = 100;
    int32_t FUserBorderX = 0;
    int32_t FUserBorderY = 0;
    int32_t FUserOffsetX = 0;
    int32_t FUserOffsetY = 0;
    bool FCentered = true;
    int32_t FPageWidth = 0;
    int32_t FPageHeight = 0;
    double FOffsetX = 0;
    double FOffsetY = 0;
    int32_t FPrintWidth = 0;
    int32_t FPrintHeight = 0;
    int32_t FPrintScale = 100;
    bool FRawMousePos = false;
    TRect FSheetRect;
    TRect FPrintRect;
    double FScale = 0;
    double FScaleX = 0;
    double FScaleY = 0;
    int32_t FZoom = 100;
    double FDx = 0;
    double FDy = 0;
    double FFaktor = 1;
    int32_t FOffsetH = 0;
    int32_t FOffsetV = 0;
    double FPixelsPerInch = 0;
    bool FPainting = false;
    bool FMustRefresh = false;
    bool FAcceptFiles = false;
    QImage FBuffer;
    int32_t FPaintCnt = 0;
    QPainter *FPaintCanvas = nullptr;
    bool FCapture = false;
    TPoint FOverlayOrigin{0, 0};
    std::vector<TOutline> FOutlines;
};
