/*
 * Implements a colour swatch with a button, and an editor that puts a list of blend styles between
 * two such swatches. A click on a swatch button hands copies of colour and opacity to the owner's
 * callback, and they are taken over only if it reports a change. In the blend editor that callback
 * forwards to the editor's own one, so the colours are held both in the editor and in its swatches
 * and have to stay in step. Changes end in one notification, which the bulk loaders hold back
 * until all values are set.
 */
#include "ColorStuff.h"

#include "Colors.h"
#include "ControlColors.h"
#include "DataComboBox.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJGraphics.h"
#include "SpeedButtons.h"

#include <QPainter>

namespace {

// The order in which the style list shows the blends.
std::vector<TBlendFillType> StyleOrder()
{
    // These twelve styles are placed by hand and the rest follow in enum order, so bfSquareM to
    // bfDiagBR must stay contiguous. A list position is therefore not the enum value; each entry
    // carries its value separately.
    std::vector<TBlendFillType> order = {bfColor1, bfColor2, bfVert,    bfVertR,   bfVertM,     bfHorz,
                                         bfHorzR,  bfHorzM,  bfToOuter, bfToInner, bfDiagForew, bfDiagBackw};
    for (int f = bfSquareM; f <= bfDiagBR; ++f)
        order.push_back(TBlendFillType(f));
    return order;
}

// Draws a one-pixel edge just inside R and then shrinks R by one on every side, so successive
// calls nest. The second colour is drawn last and gets the top right and bottom left corner
// pixels.
void Frame3D(QPainter &P, QRect &R, QColor TopLeft, QColor BottomRight)
{
    P.setPen(TopLeft);
    P.drawLine(R.left(), R.top(), R.right(), R.top());
    P.drawLine(R.left(), R.top(), R.left(), R.bottom());
    P.setPen(BottomRight);
    P.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
    P.drawLine(R.right(), R.top(), R.right(), R.bottom());
    R.adjust(1, 1, -1, -1);
}

} // namespace

const QImage &TransparentPattern()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QImage pattern = [] {
        static const char *rows[8] = {"WWWSWWWW", "WWWWWWWW", "WWDWWWSW", "WDWWWDWW",
                                      "WWWDWWWW", "WWSWWWWW", "SWWWWSWW", "WWWWDWWD"};
        QImage img(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y,
                             rows[y][x] == 'W'   ? 0xFFFFFFFF
                             : rows[y][x] == 'D' ? 0xFF808080
                                                 : 0xFFC0C0C0);
        return img;
    }();
    return pattern;
}

TZovColorBox::TZovColorBox(QWidget *Parent)
    : TCustomZovPanel(Parent), FButton(new TImgSpeedBtn(this)), FInnerColor(clWhite)
{
    SetBevelOuter(bvRaised);
    SetBevelInner(bvLowered);
    SetBorderWidth(1);
    setFixedHeight(30);
    // 30 equals BoxHeight() for the initial FNewStyle; SetNewStyle and resizeEvent place the
    // button again from BoxHeight().
    FButton->setGeometry(width() - 30, 0, 30, 30);
    FButton->SetDefaultSize(dsImages22);
    FButton->SetDefaultImages(true);
    FButton->SetEnabledIndex(18);
    FButton->OnClick = [this] { BtnClick(); };
}

// Setting a value from code only repaints. OnChanged is raised by BtnClick alone, so an owner can
// load the box without hearing its own change.
void TZovColorBox::SetInnerColor(TColor V)
{
    if (V == FInnerColor)
        return;
    FInnerColor = V;
    update();
}

void TZovColorBox::SetInnerAlpha(uint8_t V)
{
    if (V == FInnerAlpha)
        return;
    FInnerAlpha = V;
    update();
}

void TZovColorBox::SetNewStyle(bool V)
{
    if (V == FNewStyle)
        return;
    FNewStyle = V;
    FButton->SetDefaultSize(V ? dsImages22 : dsImages18);
    setFixedHeight(BoxHeight());
    FButton->setGeometry(width() - BoxHeight(), 0, BoxHeight(), BoxHeight());
}

void TZovColorBox::resizeEvent(QResizeEvent *Event)
{
    TCustomZovPanel::resizeEvent(Event);
    FButton->setGeometry(width() - BoxHeight(), 0, BoxHeight(), BoxHeight());
}

ARGB TZovColorBox::GPColor() const
{
    // No colour gives 0 whatever the opacity is; SetGPColor turns 0 back into clNone with opacity
    // 255.
    return FInnerColor == clNone ? 0 : GpColorFromAlphaTColor(FInnerAlpha, FInnerColor);
}

void TZovColorBox::SetGPColor(ARGB Value)
{
    if (Value == 0) {
        FInnerAlpha = 255;
        FInnerColor = clNone;
    } else {
        FInnerAlpha = uint8_t(Value >> 24);
        // Red and blue swap places because TColor keeps red in the lowest byte: 0x80FF0000 becomes
        // opacity 0x80 and colour 0x0000FF. A value with opacity 0 but other bits set stays a
        // colour.
        FInnerColor = ((Value >> 16) & 0xFF) | (Value & 0xFF00) | ((Value & 0xFF) << 16);
    }
    update();
}

void TZovColorBox::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    TCustomZovPanel::SetEnabled(Value);
    FButton->setEnabled(Value);
    update();
}

void TZovColorBox::BtnClick()
{
    if (!OnBtnClick)
        return;
    // The handler works on copies, so whatever it wrote is dropped unless it also sets changed.
    TColor color = FInnerColor;
    uint8_t alpha = FInnerAlpha;
    bool changed = false;
    OnBtnClick(this, color, alpha, changed);
    if (!changed)
        return;
    // Both values are stored before OnChanged runs, so a listener never sees the new opacity with
    // the old colour.
    SetInnerAlpha(alpha);
    SetInnerColor(color);
    if (OnChanged)
        OnChanged();
}

QString TZovColorBox::SwatchLabel() const
{
    if (FInnerColor == clTransparent)
        return QStringLiteral("Transparent");
    // Integer division rounds down: opacity 128 shows 50%, 254 shows 99% and 1 shows 0%.
    if (FInnerColor != clNone && FInnerAlpha < 255)
        return QStringLiteral("%1%").arg(FInnerAlpha * 100 / 255);
    return {};
}

void TZovColorBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The frame and swatch share the area left of the button. At height 30 with the constructor's
    // settings, outer bevel, border, inner bevel and the final gap take one pixel each per side,
    // leaving a swatch 22 high.
    QRect r(0, 0, width() - FButton->width(), height());
    if (BevelOuter() != bvNone)
        Frame3D(p, r, QtColor(BevelOuter() == bvLowered ? clBtnShadow : clBtnHighlight),
                QtColor(BevelOuter() == bvLowered ? clBtnHighlight : clBtnShadow));
    for (int i = 0; i < BorderWidth(); ++i) {
        p.setPen(QtColor(Color()));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the reduction.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (BevelInner() != bvNone)
        Frame3D(p, r, QtColor(BevelInner() == bvLowered ? clBtnShadow : clBtnHighlight),
                QtColor(BevelInner() == bvLowered ? clBtnHighlight : clBtnShadow));
    const QRect swatch = r.adjusted(1, 1, -1, -1);
    // Handled first and left early, since this marker value shows the pattern and a word instead
    // of a fill, cross or percentage.
    if (FInnerColor == clTransparent) {
        p.fillRect(swatch, QBrush(TransparentPattern()));
        QFont f(QStringLiteral("Arial Narrow"), 8);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(swatch, Qt::AlignCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(SwatchLabel(), Qt::ElideRight, swatch.width()));
        return;
    }
    p.fillRect(swatch, QtColor(FInnerColor));
    if (FInnerColor == clNone) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QtColor(clBtnFace), 2));
        const QRect c = swatch.adjusted(2, 2, -2, -2);
        p.drawLine(c.topLeft(), c.bottomRight());
        p.drawLine(c.bottomLeft(), c.topRight());
    } else if (FInnerAlpha < 255) {
        // Text contrasts with the fill: dark from brightness 128 upwards, light below. A disabled
        // box uses the softer grey of the same side.
        const bool bright = ColorBrightness(ColorToRGB(FInnerColor)) >= 128;
        TColor text = bright ? clBlack : clWhite;
        if (!FEnabled)
            text = bright ? clGray : clSilver;
        p.setPen(QtColor(text));
        p.drawText(swatch, Qt::AlignCenter | Qt::TextSingleLine, SwatchLabel());
    }
}

TColorBlend::TColorBlend(QWidget *Parent)
    : TCustomZovPanel(Parent), FColorBox1(new TZovColorBox(this)), FColorBox2(new TZovColorBox(this)),
      FComboBox(new TDataComboBox(this)), FColor1(clAqua), FColor2(clBlue)
{
    resize(241, 34);
    setFixedHeight(34);
    FColorBox1->setGeometry(4, 2, FBtnWidths, 30);
    FColorBox1->SetInnerColor(FColor1);
    FColorBox2->setGeometry(width() - FBtnWidths - 4, 2, FBtnWidths, 30);
    FColorBox2->SetInnerColor(FColor2);
    FColorBox1->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        if (!OnColorBox1Click)
            return;
        OnColorBox1Click(this, Color, Alpha, Changed);
        if (Changed) {
            // The fields are written directly instead of through the setters, giving one
            // notification for colour and opacity together. The box takes the values only after
            // this handler returns, so an OnChange listener should read Color1() and Alpha1(), not
            // the box.
            FAlpha1 = Alpha;
            FColor1 = Color;
            FComboBox->update();
            Notify();
        }
    };
    FColorBox2->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        if (!OnColorBox2Click)
            return;
        OnColorBox2Click(this, Color, Alpha, Changed);
        if (Changed) {
            FAlpha2 = Alpha;
            FColor2 = Color;
            FComboBox->update();
            Notify();
        }
    };
    FComboBox->SetItemHeight(24);
    for (TBlendFillType f : StyleOrder())
        FComboBox->AddValue(BlendFillTypeText(f), f);
    // Entry 0 is bfColor1, the initial FBlendFill. OnChange is assigned further down, so this
    // selection is not reported.
    FComboBox->SetItemIndex(0);
    FComboBox->OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        DrawStyleItem(Canvas, Index, Rect, Selected);
    };
    FComboBox->OnChange = [this] {
        const auto f = TBlendFillType(FComboBox->Value());
        if (f != FBlendFill)
            FBlendFill = f;
        // Reported even when the same style is picked again, unlike SetBlendFill.
        Notify();
    };
    Layout();
}

void TColorBlend::Layout()
{
    // Keeps the box's own y, which SetNewStyle chooses. With width 241 and boxes of 75, the second
    // box starts at 162 and the list spans 83 to 158, leaving gaps of 4.
    FColorBox2->move(width() - FBtnWidths - 4, FColorBox2->y());
    FComboBox->setGeometry(FBtnWidths + 8, 2, width() - 2 * FBtnWidths - 16, 30);
}

void TColorBlend::resizeEvent(QResizeEvent *Event)
{
    TCustomZovPanel::resizeEvent(Event);
    Layout();
}

void TColorBlend::SetBtnWidths(int V)
{
    if (V == FBtnWidths)
        return;
    FBtnWidths = V;
    FColorBox1->resize(V, FColorBox1->height());
    FColorBox2->resize(V, FColorBox2->height());
    Layout();
}

void TColorBlend::SetNewStyle(bool V)
{
    if (V == FNewStyle)
        return;
    FNewStyle = V;
    for (TZovColorBox *box : {FColorBox1, FColorBox2}) {
        box->SetNewStyle(V);
        // A box of 30 sits at 2 and one of 25 at 4, which keeps it roughly centred in the fixed
        // height of 34.
        box->move(box->x(), V ? 2 : 4);
    }
}

void TColorBlend::SetBlendFill(TBlendFillType V)
{
    if (V == FBlendFill)
        return;
    FBlendFill = V;
    FComboBox->SetValue(V);
    FComboBox->update();
    Notify();
}

// Like its sibling setters, it ignores an equal value, then updates field and swatch. The list is
// repainted because its entries are drawn in the current colours and opacities.
void TColorBlend::SetColor1(TColor V)
{
    if (V == FColor1)
        return;
    FColor1 = V;
    FColorBox1->SetInnerColor(V);
    FComboBox->update();
    Notify();
}

void TColorBlend::SetColor2(TColor V)
{
    if (V == FColor2)
        return;
    FColor2 = V;
    FColorBox2->SetInnerColor(V);
    FComboBox->update();
    Notify();
}

void TColorBlend::SetAlpha1(uint8_t V)
{
    if (V == FAlpha1)
        return;
    FAlpha1 = V;
    FColorBox1->SetInnerAlpha(V);
    FComboBox->update();
    Notify();
}

void TColorBlend::SetAlpha2(uint8_t V)
{
    if (V == FAlpha2)
        return;
    FAlpha2 = V;
    FColorBox2->SetInnerAlpha(V);
    FComboBox->update();
    Notify();
}

void TColorBlend::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    TCustomZovPanel::SetEnabled(Value);
    FColorBox1->SetEnabled(Value);
    FColorBox2->SetEnabled(Value);
    FComboBox->setEnabled(Value);
}

void TColorBlend::Notify()
{
    if (FDoNotify && OnChange)
        OnChange();
}

void TColorBlend::GetBlendInfo(TBlendInfo &BlendInfo) const
{
    BlendInfo.SetColor1(GpColorFromAlphaTColor(FAlpha1, FColor1));
    BlendInfo.SetColor2(GpColorFromAlphaTColor(FAlpha2, FColor2));
    BlendInfo.SetFill(FBlendFill);
}

void TColorBlend::SetBlendInfo(const TBlendInfo &BlendInfo)
{
    // Swaps red and blue, so 0x800000FF gives 0xFF0000. Unlike SetGPColor, 0 is not read as clNone
    // but as black with opacity 0.
    auto toColor = [](ARGB c) { return TColor(((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16)); };
    // Each setter below would notify by itself and expose a half-loaded state. With the flag off,
    // listeners get a single call at the end, even if nothing differed.
    FDoNotify = false;
    SetColor1(toColor(BlendInfo.Color1()));
    SetAlpha1(uint8_t(BlendInfo.Color1() >> 24));
    SetColor2(toColor(BlendInfo.Color2()));
    SetAlpha2(uint8_t(BlendInfo.Color2() >> 24));
    SetBlendFill(BlendInfo.Fill());
    FDoNotify = true;
    Notify();
}

void TColorBlend::GetColorInfo(TColorInfo &ColorInfo) const
{
    ColorInfo.ciColor1 = FColor1;
    ColorInfo.ciAlpha1 = FAlpha1;
    ColorInfo.ciColor2 = FColor2;
    ColorInfo.ciAlpha2 = FAlpha2;
    ColorInfo.ciFill = FBlendFill;
    // The enabled state doubles as the used flag, and SetColorInfo enables or disables the whole
    // control from it.
    ColorInfo.ciUsed = FEnabled;
}

void TColorBlend::SetColorInfo(const TColorInfo &ColorInfo)
{
    FDoNotify = false;
    SetColor1(ColorInfo.ciColor1);
    SetAlpha1(ColorInfo.ciAlpha1);
    SetColor2(ColorInfo.ciColor2);
    SetAlpha2(ColorInfo.ciAlpha2);
    SetBlendFill(ColorInfo.ciFill);
    SetEnabled(ColorInfo.ciUsed);
    FDoNotify = true;
    Notify();
}

void TColorBlend::DrawStyleItem(QPainter &Canvas, int Index, const QRect &Rect, bool Focused)
{
    {
        TGPGraphics g(Canvas.device(), &Canvas);
        const TGPRectF r{float(Rect.x()), float(Rect.y()), float(Rect.width()), float(Rect.height())};
        // The checker pattern goes underneath only if a colour lets it show through.
        if ((FAlpha1 < 255 || FAlpha2 < 255) && GPCheckerBrush())
            g.FillRectangle(GPCheckerBrush(), r);
        // Each entry previews its own style from Values(Index), not the selected FBlendFill.
        GpBlendFillRect(&g, r, GpColorFromAlphaTColor(FAlpha1, FColor1),
                        GpColorFromAlphaTColor(FAlpha2, FColor2), TBlendFillType(FComboBox->Values(Index)),
                        false, 0.75f, 0.75f);
    }
    QFont f = Canvas.font();
    f.setBold(true);
    Canvas.setFont(f);
    const QString text = FComboBox->itemText(Index);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    Canvas.setPen(Qt::white);
    // Four white copies shifted by one pixel form an outline that keeps the name readable on dark
    // blends; the coloured text must come last to lie on top.
    for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        Canvas.drawText(Rect.translated(d), flags, text);
    Canvas.setPen(Focused ? Qt::red : Qt::black);
    Canvas.drawText(Rect, flags, text);
}
