#pragma once

// The main editing surface: a framed control with centimetre rulers at the top and left, two
// scroll bars and an embedded preview showing the page. Mouse positions reach the owner in
// layout units (tenths of a millimetre) relative to the origin; the rulers follow zoom and
// scrolling and mark where the mouse is.

#include "LayoutView.h"
#include "Preview.h"
#include "ScrollBar95.h"
#include "ZovPanel.h"

#include <QWidget>

#include <climits>
#include <cstdint>
#include <functional>


class TLayoutWindow : public QWidget, public ILayoutView
{
public:
    // Tick and label spacing of a ruler, in page units.
    struct TRulerSteps
    {
        int32_t Minor = 1;
        int32_t Medium = 5;
        int32_t Major = 10;
        int32_t Label = 10;
        bool operator==(const TRulerSteps &) const = default;
    };

    explicit TLayoutWindow(QWidget *Parent = nullptr);
    ~TLayoutWindow() override;

    TPreview *Preview() const { return FPreview; }
    TPreview *Layout() const { return FPreview; }
    TScrollBar95 *HorzScrollBar() const { return FHorzScrollBar; }
    TScrollBar95 *VertScrollBar() const { return FVertScrollBar; }

    // ILayoutView
    int32_t Zoom() const override { return FZoom; }
    double Scale() const override { return FPreview->Scale(); }
    // The printable part of the page in layout units (the origin taken off).
    TGPRectF VisibleRect() const override;
    void Invalidate() override { LayoutUpdate(); }

    // Below 50 becomes 50.
    void SetZoom(int32_t Value);
    void SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY);
    // The zoom at which an object of that size (page units) fills the printable area.
    int32_t OptimalZoom(double Breite, double Hoehe) const;
    TRect VisibleSheetRect() const { return FPreview->VisibleSheetRect(); }
    // The rubber band, in the same units as the mouse positions the owner gets: relative to the
    // origin. Drawn a second time it goes.
    void DrawSelectRect(const TRect &SelectRect);
    void DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
    {
        DrawSelectRect(TRect{Left, Top, Right, Bottom});
    }
    // Repaints the page (its repaint calls OnPaint).
    void LayoutUpdate() { FPreview->Invalidate(); }
    // Wheel steps: Shift moves the horizontal bar, else the vertical one, by a small step.
    void MouseWheelDown(Qt::KeyboardModifiers Shift);
    void MouseWheelUp(Qt::KeyboardModifiers Shift);
    const TRect &GetClientRect() const { return FClientRect; }
    bool PtInLayoutRect(int32_t X, int32_t Y) const;
    void SetViewport(double Width, double Height, double OffsetX, double OffsetY);
    void UpdateUserSize();

    int32_t OriginX() const { return FOriginX; }
    void SetOriginX(int32_t Value);
    int32_t OriginY() const { return FOriginY; }
    void SetOriginY(int32_t Value);
    bool ShowRuler() const { return FShowRuler; }
    void SetShowRuler(bool Value);
    int32_t RulerWidth() const { return FRulerWidth; }
    void SetRulerWidth(int32_t Value);
    int32_t RulerHeight() const { return FRulerHeight; }
    void SetRulerHeight(int32_t Value);
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t Value);
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t Value);
    const QString &UnitText() const { return FUnitText; }
    void SetUnitText(const QString &Value);
    bool UpdateRuler() const { return FUpdateRuler; }
    void SetUpdateRuler(bool Value) { FUpdateRuler = Value; }

    // Passed to the preview.
    int32_t PrintScale() const { return FPreview->PrintScale(); }
    void SetPrintScale(int32_t Value) { FPreview->SetPrintScale(Value); }
    void SetCentered(bool Value);
    void SetPrinterPage(bool Value);
    void SetAcceptFiles(bool Value) { FPreview->SetAcceptFiles(Value); }
    void SetSheetColor(TColor Value) { FPreview->SetSheetColor(Value); }
    void SetShowPrintRect(bool Value) { FPreview->SetShowPrintRect(Value); }
    void SetTransparent(bool Value) { FPreview->SetTransparent(Value); }
    QPainter *LayoutCanvas() const { return FPreview->PaintCanvas(); }

    const TRect &HRulerRect() const { return FHRulerRect; }
    const TRect &VRulerRect() const { return FVRulerRect; }
    // Pixel of the mouse markers on the rulers, INT_MAX while none is shown.
    int32_t MarkerX() const { return FOldMousePosX; }
    int32_t MarkerY() const { return FOldMousePosY; }
    TRulerSteps HorzSteps() const;
    TRulerSteps VertSteps() const;
    // Where a ruler label is drawn: on the horizontal ruler centred over pixel X, on the vertical
    // ruler centred on pixel Y.
    QRect HRulerLabelBox(int32_t X, const QString &Text) const;
    QRect VRulerLabelBox(int32_t Y) const;
    void UpdateScrollBars();

    std::function<void()> OnClick;
    std::function<void()> OnLayoutDblClick;
    TPreview::TOnMouse OnLayoutMouseDown;
    TPreview::TOnMouse OnLayoutMouseMove;
    TPreview::TOnMouse OnLayoutMouseUp;
    std::function<void()> OnLayoutMouseLeaving;
    TPreview::TOnAcceptFiles OnAcceptFiles;
    TPreview::TOnDropFiles OnDropFiles;
    std::function<void(QPainter &Canvas)> OnPaint;
    std::function<void(int32_t Position)> OnHorzScroll;
    std::function<void(int32_t Position)> OnVertScroll;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void RouteEvents();
    void Arrange();
    int32_t ShownRulerWidth() const;
    int32_t ShownRulerHeight() const;
    void Scrolled(Qt::Orientation Orientation, int32_t Position, bool Ends);
    void MouseMarkers(int32_t X, int32_t Y);
    void ForgetMarkers();
    void UpdateRulers();
    int32_t PxX(double X) const;
    int32_t PxY(double Y) const;
    void PaintFrame(QPainter &Painter);
    void PaintHRuler(QPainter &Painter);
    void PaintVRuler(QPainter &Painter);
    void PaintMarkers(QPainter &Painter);

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int32_t FBevelWidth = 1;
    int32_t FBorderWidth = 0;
    int32_t FRulerWidth = 24;
    int32_t FRulerHeight = 24;
    bool FShowRuler = true;
    bool FShowScrollBars = true;
    TRect FClientRect;
    TScrollBar95 *FHorzScrollBar = nullptr;
    TScrollBar95 *FVertScrollBar = nullptr;
    TPreview *FPreview = nullptr;
    int32_t FZoom = 100;
    QString FUnitText = QStringLiteral("cm");
    bool FUpdateRuler = false;
    TRect FHRulerRect;
    TRect FVRulerRect;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    int32_t FOldMousePosX = INT_MAX;
    int32_t FOldMousePosY = INT_MAX;
    // The bars' trough steps (half a page); their page step is the thumb's size.
};
