#pragma once

#include "DataComboBox.h"
#include "MyGDIPAPI.h"

#include <cstdint>

class TGPHatchInfo;

// Drop-down list of the hatch styles, each entry a sample in the box's two colours.
class TGPHatchStyleBox : public TMyComboBox
{
    Q_OBJECT

public:
    explicit TGPHatchStyleBox(QWidget *Parent = nullptr);

    // HatchStyleTotal (no hatch, a plain fill in the foreground colour) when nothing is selected.
    int32_t Value() const;
    // An unknown style leaves nothing selected.
    void SetValue(int32_t S);

    // Red, green and blue as a TColor; setting keeps the alpha and takes the bytes as they are.
    TColor BackColor() const { return GpColorToTColor(FBackColor); }
    void SetBackColor(TColor C);
    uint8_t BackAlpha() const { return GpColorAlpha(FBackColor); }
    void SetBackAlpha(uint8_t A);
    TColor ForeColor() const { return GpColorToTColor(FForeColor); }
    void SetForeColor(TColor C);
    uint8_t ForeAlpha() const { return GpColorAlpha(FForeColor); }
    void SetForeAlpha(uint8_t A);
    bool ShowEnabled() const { return FShowEnabled; }
    void SetShowEnabled(bool V);

    ARGB GetBackground() const { return FBackColor; }
    ARGB GetForeground() const { return FForeColor; }
    void SetBackground(ARGB Color);
    void SetBackground(uint8_t Alpha, TColor Color);
    void SetForeground(ARGB Color);
    void SetForeground(uint8_t Alpha, TColor Color);
    void SetHatchInfo(const TGPHatchInfo &HatchInfo);

private:
    void FillEntries();
    void DrawItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    void Repaint();

    ARGB FBackColor = 0xFFFFFFFF;
    ARGB FForeColor = 0xFF000000;
    bool FShowEnabled = true;
};
