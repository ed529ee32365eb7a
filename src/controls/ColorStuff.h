#pragma once

#include "BlendFill.h"
#include "ZovPanel.h"

#include <cstdint>
#include <functional>

class TImgSpeedBtn;
class TDataComboBox;

// Asks the owner for a colour (the colour dialog edits Color and Alpha in place).
using THCBBtnClick = std::function<void(QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed)>;

// Colour swatch with an opacity and a button at its right edge that asks for a new colour.
class TZovColorBox : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TZovColorBox(QWidget *Parent = nullptr);

    TColor InnerColor() const { return FInnerColor; }
    void SetInnerColor(TColor V);
    uint8_t InnerAlpha() const { return FInnerAlpha; }
    void SetInnerAlpha(uint8_t V);
    bool NewStyle() const { return FNewStyle; }
    void SetNewStyle(bool V);
    // 0 for no colour; system colours are not looked up.
    ARGB GPColor() const;
    void SetGPColor(ARGB Value);
    void SetEnabled(bool Value) override;
    TImgSpeedBtn *Button() const { return FButton; }
    void BtnClick();
    // The word shown over a transparent or partly opaque swatch; empty for none.
    QString SwatchLabel() const;

    THCBBtnClick OnBtnClick;
    std::function<void()> OnChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    int BoxHeight() const { return FNewStyle ? 30 : 25; }

    TImgSpeedBtn *FButton;
    TColor FInnerColor;
    uint8_t FInnerAlpha = 255;
    bool FNewStyle = true;
};

// Two colour boxes and the list of the 31 blend styles between them.
class TColorBlend : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TColorBlend(QWidget *Parent = nullptr);

    int BtnWidths() const { return FBtnWidths; }
    void SetBtnWidths(int V);
    bool NewStyle() const { return FNewStyle; }
    void SetNewStyle(bool V);
    TBlendFillType BlendFill() const { return FBlendFill; }
    void SetBlendFill(TBlendFillType V);
    TColor Color1() const { return FColor1; }
    void SetColor1(TColor V);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor V);
    uint8_t Alpha1() const { return FAlpha1; }
    void SetAlpha1(uint8_t V);
    uint8_t Alpha2() const { return FAlpha2; }
    void SetAlpha2(uint8_t V);
    void SetEnabled(bool Value) override;

    void GetBlendInfo(TBlendInfo &BlendInfo) const;
    void SetBlendInfo(const TBlendInfo &BlendInfo);
    void GetColorInfo(TColorInfo &ColorInfo) const;
    void SetColorInfo(const TColorInfo &ColorInfo);

    TZovColorBox *ColorBox1() const { return FColorBox1; }
    TZovColorBox *ColorBox2() const { return FColorBox2; }
    TDataComboBox *ComboBox() const { return FComboBox; }

    std::function<void()> OnChange;
    THCBBtnClick OnColorBox1Click;
    THCBBtnClick OnColorBox2Click;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Notify();
    void Layout();
    void DrawStyleItem(QPainter &Canvas, int Index, const QRect &Rect, bool Focused);

    TZovColorBox *FColorBox1;
    TZovColorBox *FColorBox2;
    TDataComboBox *FComboBox;
    bool FDoNotify = true;
    int FBtnWidths = 75;
    TBlendFillType FBlendFill = bfColor1;
    TColor FColor1;
    uint8_t FAlpha1 = 255;
    TColor FColor2;
    uint8_t FAlpha2 = 255;
    bool FNewStyle = true;
};

// The 8 x 8 pattern of a transparent swatch.
const QImage &TransparentPattern();
