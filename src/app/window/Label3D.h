#pragma once

// A label with a shadow and, optionally, a highlight: the text drawn up to three times, offset.

#include "MyGDIPAPI.h"

#include <QLabel>

#include <cstdint>

class TLabel3D : public QLabel
{
public:
    explicit TLabel3D(QWidget *Parent = nullptr);

    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    // clNone: no highlight.
    TColor HighLightColor() const { return FHighlightColor; }
    void SetHighLightColor(TColor Value);
    // Offsets in pixels; negative values count as 0.
    int32_t ShadowHorz() const { return FShadowHorz; }
    void SetShadowHorz(int32_t Value);
    int32_t ShadowVert() const { return FShadowVert; }
    void SetShadowVert(int32_t Value);
    // A transparent label leaves its background to the parent.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // "&" marks the accelerator; off, it is drawn as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    // Room the shadow and the highlight take around the text.
    QMargins Extra() const;
    // Applies a change of Extra to the bounds: the text stays where it is.
    void ChangeExtra(const QMargins &Old);

    TColor FShadowColor;
    TColor FHighlightColor;
    int32_t FShadowHorz = 1;
    int32_t FShadowVert = 1;
    bool FTransparent = false;
    bool FShowAccelChar = true;
};
