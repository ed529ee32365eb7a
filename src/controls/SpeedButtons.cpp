#include "SpeedButtons.h"

#include "RepeatTimer.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Button face with light pixels where x + y is even: the latched look.
const QBrush &ExclusivePattern(const QPalette &Pal)
{
    static QBrush brush;
    static QRgb face = 0;
    if (brush.style() == Qt::NoBrush || face != Pal.color(QPalette::Button).rgb()) {
        face = Pal.color(QPalette::Button).rgb();
        QImage img(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, (x + y) % 2 == 0 ? Pal.color(QPalette::Light).rgb() : face);
        brush = QBrush(img);
    }
    return brush;
}

bool Inside(const QWidget *W, QPoint P)
{
    return P.x() >= 0 && P.x() < W->width() && P.y() >= 0 && P.y() <= W->height();
}

} // namespace

TCustomSpeedBtn::TCustomSpeedBtn(QWidget *Parent) : QWidget(Parent)
{
    resize(30, 30);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void TCustomSpeedBtn::SetAllowAllUp(bool V)
{
    if (V == FAllowAllUp)
        return;
    FAllowAllUp = V;
    TellGroup();
}

void TCustomSpeedBtn::SetAllwaysOpaque(bool V)
{
    FAllwaysOpaque = V;
    update();
}

void TCustomSpeedBtn::SetGroupIndex(int V)
{
    if (V == FGroupIndex)
        return;
    FGroupIndex = V;
    TellGroup();
}

void TCustomSpeedBtn::SetDown(bool V)
{
    if (FGroupIndex == 0)
        V = false;
    if (V == FDown)
        return;
    const bool was = FDown;
    ChangeDown(V, false);
    if (FDown && !was && OnBtnDown)
        OnBtnDown(this, false);
}

void TCustomSpeedBtn::SetFlat(bool V)
{
    FFlat = V;
    update();
}

void TCustomSpeedBtn::GlyphLayoutChanged()
{
    update();
}

void TCustomSpeedBtn::SetCaption(const QString &V)
{
    FCaption = V;
    // The letter marked with "&" clicks the button (Alt with the letter).
    if (FMnemonicId != 0)
        releaseShortcut(FMnemonicId);
    FMnemonicId = grabShortcut(QKeySequence::mnemonic(V));
    update();
}

void TCustomSpeedBtn::SetState(TButtonState V)
{
    if (V == FState)
        return;
    FState = V;
    update();
}

void TCustomSpeedBtn::Click()
{
    if (OnClick)
        OnClick();
    else if (FActionLink)
        FActionLink->Execute();
}

QAction *TCustomSpeedBtn::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TCustomSpeedBtn::SetAction(QAction *Value)
{
    FActionLink.reset();
    if (Value)
        FActionLink = std::make_unique<TImgButtonActionLink>(this, Value, FLoading);
}

QSize TCustomSpeedBtn::CalcOptSize() const
{
    const QSize image = OptImageSize();
    const QSize caption =
        FCaption.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, FCaption);
    int s = caption.width() && image.width() ? Spacing() : 0;
    int m = Margin();
    if (m == -1) {
        m = 4;
        if (s == -1)
            s = 4;
    }
    int w, h;
    if (Layout() == blGlyphTop || Layout() == blGlyphBottom) {
        w = std::max(image.width(), caption.width());
        h = image.height() + caption.height() + (s > 0 && image.height() && caption.height() ? s : 0);
    } else {
        h = std::max(image.height(), caption.height());
        w = image.width() + caption.width() + (s > 0 && image.width() && caption.width() ? s : 0);
    }
    if (m > 0) {
        w += 2 * m;
        h += 2 * m;
    }
    return {w, h};
}

void TCustomSpeedBtn::ChangeDown(bool V, bool Clicked)
{
    if (V == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = V;
    if (V) {
        if (FState == bsUp)
            update();
        FState = bsExclusive;
        TellGroup();
    } else {
        FState = bsUp;
        update();
        if (FAllowAllUp && OnBtnUp)
            OnBtnUp(this, Clicked);
    }
}

void TCustomSpeedBtn::TellGroup()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    for (QObject *o : parentWidget()->children())
        if (auto *b = qobject_cast<TCustomSpeedBtn *>(o); b && b->FGroupIndex == FGroupIndex)
            b->GroupNotice(this);
}

void TCustomSpeedBtn::GroupNotice(TCustomSpeedBtn *Sender)
{
    if (Sender != this && Sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        update();
        if (OnBtnUp)
            OnBtnUp(this, true);
    }
    FAllowAllUp = Sender->FAllowAllUp;
}

void TCustomSpeedBtn::UpdateEnabledState()
{
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
}

void TCustomSpeedBtn::paintEvent(QPaintEvent *)
{
    UpdateEnabledState();
    QPainter p(this);
    QRect r = rect();
    const bool pressed = FState == bsDown || FState == bsExclusive;
    if (FFlat) {
        if (FAllwaysOpaque)
            p.fillRect(r, palette().color(QPalette::Button));
        if (pressed || (FMouseInControl && isEnabled())) {
            p.setPen(palette().color(pressed ? QPalette::Dark : QPalette::Light));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(palette().color(pressed ? QPalette::Light : QPalette::Dark));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
        r.adjust(1, 1, -1, -1);
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (FMouseInControl)
            opt.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        r.adjust(2, 2, -2, -2);
    }
    if (FState == bsExclusive && !(FFlat && FMouseInControl))
        p.fillRect(r, ExclusivePattern(palette()));
    const QPoint offset = pressed ? QPoint(1, 1) : QPoint(0, 0);
    const QSize caption =
        FCaption.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, FCaption);
    const TButtonPlacement place =
        PlaceGlyph(r, ImageSize(), caption, offset);
    DrawImage(p, place.ImagePos);
    if (!FCaption.isEmpty()) {
        const int flags = Qt::TextShowMnemonic | Qt::AlignCenter;
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::ButtonText));
        } else {
            p.setPen(palette().color(QPalette::Light));
            p.drawText(place.CaptionRect.translated(1, 1), flags, FCaption);
            p.setPen(palette().color(QPalette::Dark));
        }
        p.drawText(place.CaptionRect, flags, FCaption);
    }
}

void TCustomSpeedBtn::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (!FDown) {
        SetState(bsDown);
        if (OnBtnDown)
            OnBtnDown(this, true);
    }
    FDragging = true;
    if (FAutoRepeat)
        StartRepeat(this, [this] {
            if (FState == bsDown && FDragging)
                Click();
        });
}

void TCustomSpeedBtn::mouseMoveEvent(QMouseEvent *Event)
{
    const bool inside = Inside(this, Event->position().toPoint());
    if (FDragging) {
        TButtonState state = FDown ? bsExclusive : inside ? bsDown : bsUp;
        SetState(state);
    } else if (FMouseTracking) {
        if (!inside && FMouseInControl) {
            FMouseInControl = false;
            update();
        } else if (inside && !FMouseInControl) {
            FMouseInControl = true;
            update();
        }
    }
}

void TCustomSpeedBtn::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    StopRepeat(this);
    if (!FDragging)
        return;
    FDragging = false;
    const bool inside = Inside(this, Event->position().toPoint());
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (!FMouseTracking || !inside)
            FMouseInControl = FMouseTracking ? false : inside;
        update();
        if (OnBtnUp)
            OnBtnUp(this, true);
    } else if (inside) {
        ChangeDown(!FDown, true);
        SetState(FDown ? bsExclusive : bsUp);
        update();
    } else {
        SetState(FDown ? bsExclusive : bsUp);
    }
    if (inside)
        Click();
}

void TCustomSpeedBtn::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (FDown && OnDblClick)
        OnDblClick();
    else
        mousePressEvent(Event);
}

void TCustomSpeedBtn::enterEvent(QEnterEvent *Event)
{
    QWidget::enterEvent(Event);
    if (!FMouseInControl && isEnabled() && !FDragging) {
        FMouseInControl = true;
        update();
    }
}

void TCustomSpeedBtn::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    if (FMouseInControl && !FDragging) {
        FMouseInControl = false;
        update();
    }
}

void TCustomSpeedBtn::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        UpdateEnabledState();
        FMouseInControl = underMouse();
        update();
    } else if (Event->type() == QEvent::FontChange) {
        update();
    }
}

bool TCustomSpeedBtn::event(QEvent *Event)
{
    if (Event->type() == QEvent::Shortcut && isEnabled()) {
        Click();
        return true;
    }
    return QWidget::event(Event);
}

TImgSpeedBtn::TImgSpeedBtn(QWidget *Parent) : TCustomSpeedBtn(Parent) {}

void TImgSpeedBtn::BeginLoad()
{
    TCustomSpeedBtn::BeginLoad();
    SetDefaultSize(dsImages18);
}

TImgSpeedBtn::~TImgSpeedBtn()
{
    Relink(FEnabledImages, nullptr);
    Relink(FDisabledImages, nullptr);
}

void TImgSpeedBtn::Relink(QPointer<TMyImageList> &Slot, TMyImageList *V)
{
    if (Slot)
        disconnect(Slot, &TMyImageList::Changed, this, nullptr);
    Slot = V;
    if (V)
        connect(V, &TMyImageList::Changed, this, qOverload<>(&QWidget::update));
}

void TImgSpeedBtn::SetKind(TImgButtonKind V)
{
    FKind = V;
    if (V != bkCustom)
        SetCaption(ImgButtonKindCaption(V));
    update();
}

void TImgSpeedBtn::SetDefaultImages(bool V)
{
    FDefaultImages = V;
    update();
}

void TImgSpeedBtn::SetDefaultSize(TBtnDefaultSize V)
{
    FDefaultSize = V;
    update();
}

void TImgSpeedBtn::SetEnabledImages(TMyImageList *V)
{
    Relink(FEnabledImages, V);
    FKind = bkCustom;
    update();
}

void TImgSpeedBtn::SetDisabledImages(TMyImageList *V)
{
    Relink(FDisabledImages, V);
    update();
}

void TImgSpeedBtn::SetEnabledIndex(int V)
{
    // Buttons that only set the enabled index keep both indices equal.
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = V;
    FEnabledIndex = V;
    FKind = bkCustom;
    if (FDefaultImages || FEnabledImages)
        update();
}

void TImgSpeedBtn::SetDisabledIndex(int V)
{
    FDisabledIndex = V;
    update();
}

TImgSpeedBtn::TImageChoice TImgSpeedBtn::ChooseImage() const
{
    const bool enabled = State() != bsDisabled && isEnabled();
    if (FKind != bkCustom) {
        const int index = FKind - 1;
        if (FDefaultSize == dsImages18)
            return {index < 44 ? DefButtonImages(enabled) : nullptr, index, false};
        return {StockList(FDefaultSize), index, !enabled};
    }
    if (FDefaultImages) {
        if (FDefaultSize == dsImages18)
            return enabled ? TImageChoice{DefButtonImages(true), FEnabledIndex, false}
                           : TImageChoice{DefButtonImages(false), FDisabledIndex, false};
        return {StockList(FDefaultSize), FEnabledIndex, !enabled};
    }
    if (enabled)
        return {FEnabledImages, FEnabledIndex, false};
    if (FDisabledImages)
        return {FDisabledImages, FDisabledIndex, false};
    return {FEnabledImages, FEnabledIndex, true};
}

QSize TImgSpeedBtn::ImageSize() const
{
    const TImageChoice c = ChooseImage();
    return ButtonImageSize(c.List, c.Index);
}

QSize TImgSpeedBtn::OptImageSize() const
{
    if (FKind != bkCustom)
        return ButtonImageSize(DefButtonImages(true), FKind - 1);
    if (FDefaultImages)
        return ButtonImageSize(DefButtonImages(true), FEnabledIndex);
    if (FEnabledIndex >= 0)
        return ButtonImageSize(FEnabledImages, FEnabledIndex);
    return {0, 0};
}

void TImgSpeedBtn::DrawImage(QPainter &Canvas, QPoint At) const
{
    const TImageChoice c = ChooseImage();
    if (c.List && c.Index >= 0 && c.Index < c.List->Count())
        c.List->DrawAt(Canvas, At.x(), At.y(), c.Index, !c.Greyed);
}
