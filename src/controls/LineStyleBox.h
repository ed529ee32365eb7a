#pragma once

#include "ColorStuff.h"
#include "GPExtPen.h"
#include "ZovPanel.h"

#include <cstdint>
#include <functional>

class TDataComboBox;
class TImgSpeedBtn;
class TLineStyle;
class TUpDownFloat;

// The compact line picker of the fill dialog: width spinner (millimetres), dash-style list with a
// first entry for no line, and a colour button, in one 25-pixel strip.
class TLineStyleBox : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TLineStyleBox(QWidget *Parent = nullptr);

    void GetInfos(TLineStyle &LineStyle) const;
    void SetInfos(const TLineStyle &LineStyle);
    // Keeps the used flag.
    void SetInfos(ARGB Color, float Width, TExtDashStyle Style);

    ARGB LineColor() const { return FColor; }
    void SetLineColor(ARGB V);
    // In tenths of a millimetre.
    float LineWidth() const { return FWidth; }
    void SetLineWidth(float V);
    TExtDashStyle LineStyle() const { return FStyle; }
    void SetLineStyle(TExtDashStyle V);
    bool LineUsed() const { return FUsed; }
    void SetLineUsed(bool V);

    TUpDownFloat *WidthSpinner() const { return FUpDownFloat; }
    TDataComboBox *StyleList() const { return FComboBox; }
    TImgSpeedBtn *ColorButton() const { return FColorBtn; }

    THCBBtnClick OnBtnClick;
    std::function<void(QObject *Sender)> OnChanged;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void UpdateControls();
    void DrawItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    void StyleChosen();
    void WidthChanged();
    void ColorClicked();
    void Changed();

    TUpDownFloat *FUpDownFloat;
    TDataComboBox *FComboBox;
    TImgSpeedBtn *FColorBtn;
    bool FUsed = false;
    ARGB FColor = 0xFF000000;
    float FWidth = 10.0f;
    TExtDashStyle FStyle = edsSolid;
};
