/*
 * Implements a combo box that paints its entries as hatch samples from two ARGB colours it holds
 * itself. The entries carry the style number as item data, and selection, value and drawing go
 * through that number. As the samples depend on the box's state and not on the items, the colour
 * setters end in Repaint, which refreshes both the closed box and its list.
 */
#include "GPControls.h"

#include "ControlColors.h"
#include "HatchFill.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

// Swaps the colour bytes and keeps the alpha. The lowest byte of C is red: C = 0x0000FF with an
// old alpha of 0x80 gives 0x80FF0000. The top byte of C is ignored.
ARGB WithRGB(ARGB Old, TColor C)
{
    return GpColorARGB(GpColorAlpha(Old), uint8_t(C), uint8_t(C >> 8), uint8_t(C >> 16));
}

} // namespace

TGPHatchStyleBox::TGPHatchStyleBox(QWidget *Parent) : TMyComboBox(Parent)
{
    // Owner-drawn with fixed entries: nothing to type.
    setEditable(false);
    setMaxVisibleItems(8);
    OnDrawItem = [this](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        DrawItem(Control, Canvas, Index, Rect, Selected);
    };
    FillEntries();
}

void TGPHatchStyleBox::FillEntries()
{
    // Read before clear() drops the selection. On the first fill nothing is selected, so this is
    // HatchStyleTotal and the last entry, the plain fill, becomes current.
    const int32_t value = Value();
    clear();
    for (int32_t s = 0; s <= HatchStyleTotal; ++s)
        addItem(QStringLiteral("X"), s);
    SetValue(value);
}

int32_t TGPHatchStyleBox::Value() const
{
    return currentIndex() < 0 ? HatchStyleTotal : currentData().toInt();
}

void TGPHatchStyleBox::SetValue(int32_t S)
{
    setCurrentIndex(findData(S));
}

void TGPHatchStyleBox::Repaint()
{
    update();
    // The list is a widget of its own, which update() on the box does not reach.
    if (view())
        view()->viewport()->update();
}

void TGPHatchStyleBox::SetBackColor(TColor C)
{
    if (C == BackColor())
        return;
    FBackColor = WithRGB(FBackColor, C);
    Repaint();
}

void TGPHatchStyleBox::SetBackAlpha(uint8_t A)
{
    if (A == BackAlpha())
        return;
    FBackColor = GpColorWithAlpha(A, FBackColor);
    Repaint();
}

void TGPHatchStyleBox::SetForeColor(TColor C)
{
    if (C == ForeColor())
        return;
    FForeColor = WithRGB(FForeColor, C);
    Repaint();
}

void TGPHatchStyleBox::SetForeAlpha(uint8_t A)
{
    if (A == ForeAlpha())
        return;
    FForeColor = GpColorWithAlpha(A, FForeColor);
    Repaint();
}

void TGPHatchStyleBox::SetShowEnabled(bool V)
{
    FShowEnabled = V;
    Repaint();
}

void TGPHatchStyleBox::SetBackground(ARGB Color)
{
    FBackColor = Color;
    Repaint();
}

void TGPHatchStyleBox::SetBackground(uint8_t Alpha, TColor Color)
{
    FBackColor = GpColorFromAlphaTColor(Alpha, Color);
    Repaint();
}

void TGPHatchStyleBox::SetForeground(ARGB Color)
{
    FForeColor = Color;
    Repaint();
}

void TGPHatchStyleBox::SetForeground(uint8_t Alpha, TColor Color)
{
    FForeColor = GpColorFromAlphaTColor(Alpha, Color);
    Repaint();
}

void TGPHatchStyleBox::SetHatchInfo(const TGPHatchInfo &HatchInfo)
{
    FBackColor = HatchInfo.BackColor();
    FForeColor = HatchInfo.ForeColor();
    SetValue(HatchInfo.HatchStyle());
    // Needed even after SetValue, since an unchanged style would not repaint new colours.
    Repaint();
}

void TGPHatchStyleBox::DrawItem(QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)
{
    Canvas.fillRect(Rect, Selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
    QRect r = Rect.adjusted(2, 2, -2, -2);
    Canvas.fillRect(r, Qt::white);
    r.adjust(1, 1, -1, -1);
    ARGB back = FBackColor, fore = FForeColor;
    // Replaces the colours for this drawing alone; the stored ones return once the box is enabled.
    if (FShowEnabled && !isEnabled()) {
        back = 0xFFFFFFFF;
        fore = GpColorFromTColor(clGrayText);
    }
    // An index outside the list, such as -1 for no selection, is drawn as the plain fill, in step
    // with Value().
    const int32_t style = Index >= 0 && Index < count() ? itemData(Index).toInt() : HatchStyleTotal;
    // QRect's right() and bottom() are the last pixels inside, so 1 is added for exclusive edges:
    // left 3 and width 10 give 12, passed as 13.
    HatchFillCanvasRect(Canvas, TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, style, fore, back);
}
