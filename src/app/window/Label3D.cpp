/*
 * Draws a label's text up to three times, with offsets, and keeps room for the copies around it.
 * Extra() is the one source for that room: the size hints add it, painting takes it off again, and
 * ChangeExtra moves the bounds by its change. A setter that alters the room must therefore read
 * Extra() before it changes its field and pass that old value on.
 */
#include "Label3D.h"

#include "ControlColors.h"

#include <QPainter>

#include <algorithm>

TLabel3D::TLabel3D(QWidget *Parent) : QLabel(Parent), FShadowColor(clBtnHighlight), FHighlightColor(clNone) {}

// The shadow needs room at the right and below, the highlight also at the left and above. Offsets
// 2 and 1 give 0, 0, 2, 1 without a highlight and 2, 1, 2, 1 with one.
QMargins TLabel3D::Extra() const
{
    if (FHighlightColor == clNone)
        return {0, 0, FShadowHorz, FShadowVert};
    return {FShadowHorz, FShadowVert, FShadowHorz, FShadowVert};
}

void TLabel3D::ChangeExtra(const QMargins &Old)
{
    const QMargins now = Extra();
    // Example: a highlight switched on with offsets 2 and 1 moves the left edge 2 to the left and
    // the top 1 up; right and bottom stay, and so does the text.
    setGeometry(geometry().adjusted(Old.left() - now.left(), Old.top() - now.top(), now.right() - Old.right(),
                                    now.bottom() - Old.bottom()));
    updateGeometry();
    update();
}

void TLabel3D::SetShadowColor(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    update();
}

void TLabel3D::SetHighLightColor(TColor Value)
{
    if (Value == FHighlightColor)
        return;
    const QMargins old = Extra();
    FHighlightColor = Value;
    ChangeExtra(old);
}

void TLabel3D::SetShadowHorz(int32_t Value)
{
    Value = std::max(Value, 0);
    if (Value == FShadowHorz)
        return;
    const QMargins old = Extra();
    FShadowHorz = Value;
    ChangeExtra(old);
}

void TLabel3D::SetShadowVert(int32_t Value)
{
    Value = std::max(Value, 0);
    if (Value == FShadowVert)
        return;
    const QMargins old = Extra();
    FShadowVert = Value;
    ChangeExtra(old);
}

void TLabel3D::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    update();
}

void TLabel3D::SetShowAccelChar(bool Value)
{
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    update();
}

QSize TLabel3D::sizeHint() const
{
    const QMargins e = Extra();
    return QLabel::sizeHint().grownBy(e);
}

QSize TLabel3D::minimumSizeHint() const
{
    const QMargins e = Extra();
    return QLabel::minimumSizeHint().grownBy(e);
}

void TLabel3D::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!FTransparent)
        p.fillRect(rect(), palette().color(backgroundRole()));
    p.setFont(font());
    int flags = int(alignment()) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    const QRect textRect = contentsRect().marginsRemoved(Extra());
    if (FHighlightColor != clNone) {
        p.setPen(QtColor(FHighlightColor));
        p.drawText(textRect.translated(-FShadowHorz, -FShadowVert), flags, text());
    }
    // Highlight, shadow, text: the later covers the earlier, so the text itself must come last.
    p.setPen(QtColor(FShadowColor));
    p.drawText(textRect.translated(FShadowHorz, FShadowVert), flags, text());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(textRect, flags, text());
}
