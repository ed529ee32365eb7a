/*
 * Paints a toggle button whose pushed-in state is tinted; the base class draws it when it is up or
 * disabled.
 */
#include "CutGuideButton.h"

#include "ZentralImages.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Room for the 22-pixel picture inside the pushed-in frame.
constexpr int CutGuideButtonSide = 28;

} // namespace

TCutGuideButton::TCutGuideButton(int32_t MenueImage, QWidget *Parent) : TImgSpeedBtn(Parent)
{
    SetListImage(*this, TImageListKind::ILMenue22, MenueImage);
    setFixedSize(CutGuideButtonSide, CutGuideButtonSide);
}

// Takes over just for an enabled button that is down, drawing frame, face and picture in that
// order.
void TCutGuideButton::paintEvent(QPaintEvent *Event)
{
    if (!Down() || !isEnabled()) {
        TImgSpeedBtn::paintEvent(Event);
        return;
    }
    // Enabled again after being disabled: the picture is no longer greyed.
    if (State() == bsDisabled)
        SetState(bsExclusive);
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.state |= QStyle::State_Sunken | QStyle::State_On;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    const QRect face = rect().adjusted(2, 2, -2, -2);
    const QColor mark = palette().color(QPalette::Highlight);
    QColor tint = mark;
    tint.setAlpha(128);
    // The opaque button colour goes first, so the half-transparent tint (alpha 128 of 255) blends
    // with a known colour instead of the frame beneath.
    p.fillRect(face, palette().color(QPalette::Button));
    p.fillRect(face, tint);
    p.setPen(mark);
    // An outline covers one pixel more than its rectangle's size, hence the one less.
    p.drawRect(face.adjusted(0, 0, -1, -1));
    DrawImage(p, PlaceGlyph(face, ImageSize(), QSize(0, 0), QPoint(1, 1)).ImagePos);
}
