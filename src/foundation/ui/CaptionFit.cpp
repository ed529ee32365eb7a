#include "CaptionFit.h"

#include "FileDialogFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVariant>

#include <algorithm>

namespace {

// Below this the text would be no easier to read than cut.
constexpr double CaptionFit_SmallestPoints = 6.0;

// Marks a widget whose font the fitting made smaller.
constexpr char CaptionFit_ShrunkProperty[] = "zvCaptionShrunk";

enum class TCaptionKind { None, Label, Button, Edit, Combo };

TCaptionKind CaptionKindOf(const QWidget *W)
{
    // Subclasses that paint their text themselves (shortened paths, shadows) or wrap it
    // measure it themselves.
    if (W->hasHeightForWidth() && !qobject_cast<const QLabel *>(W))
        return TCaptionKind::None;
    if (auto *label = qobject_cast<const QLabel *>(W))
        return label->metaObject() == &QLabel::staticMetaObject && !label->text().isEmpty() &&
                       label->pixmap().isNull()
                   ? TCaptionKind::Label
                   : TCaptionKind::None;
    if (qobject_cast<const QCheckBox *>(W) || qobject_cast<const QRadioButton *>(W))
        return static_cast<const QAbstractButton *>(W)->text().isEmpty() ? TCaptionKind::None : TCaptionKind::Button;
    if (auto *push = qobject_cast<const QPushButton *>(W))
        return push->metaObject() == &QPushButton::staticMetaObject && !push->text().isEmpty() ? TCaptionKind::Button
                                                                                              : TCaptionKind::None;
    if (auto *tool = qobject_cast<const QToolButton *>(W))
        return !tool->text().isEmpty() && (tool->icon().isNull() || tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                   ? TCaptionKind::Button
                   : TCaptionKind::None;
    if (qobject_cast<const QLineEdit *>(W))
        return TCaptionKind::Edit;
    if (auto *combo = qobject_cast<const QComboBox *>(W))
        return combo->isEditable() ? TCaptionKind::None : TCaptionKind::Combo;
    return TCaptionKind::None;
}

int CaptionFit_FrameWidth(const QWidget *W)
{
    return W->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, W);
}

// The size the widget's text needs with its present font; 0 where a dimension does not matter.
QSize CaptionNeed(QWidget *W, TCaptionKind Kind)
{
    const QFontMetrics fm = W->fontMetrics();
    switch (Kind) {
    case TCaptionKind::Label: {
        auto *label = static_cast<QLabel *>(W);
        if (label->wordWrap())
            return {0, label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    case TCaptionKind::Button: {
        auto *button = static_cast<QAbstractButton *>(W);
        if (qobject_cast<QCheckBox *>(W) || qobject_cast<QRadioButton *>(W)) {
            // The style's hint adds room around the mark; the caption needs its line.
            const QStyle::PixelMetric mark =
                qobject_cast<QCheckBox *>(W) ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight;
            return {button->sizeHint().width(),
                    std::max(fm.size(Qt::TextShowMnemonic, button->text()).height(),
                             W->style()->pixelMetric(mark, nullptr, W))};
        }
        QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        int inset = CaptionFit_FrameWidth(W) + 2;
        if (auto *push = qobject_cast<QPushButton *>(W)) {
            if (push->autoDefault() || push->isDefault())
                inset += W->style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, W);
            if (push->menu())
                text.rwidth() += W->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, W);
        } else if (auto *tool = qobject_cast<QToolButton *>(W)) {
            if (tool->popupMode() == QToolButton::MenuButtonPopup)
                text.rwidth() += W->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, W);
        }
        if (!button->icon().isNull())
            text.rwidth() += button->iconSize().width() + 4;
        return text + QSize(2 * inset, 2 * (inset - 2));
    }
    case TCaptionKind::Edit: {
        auto *edit = static_cast<QLineEdit *>(W);
        const QMargins m = edit->textMargins();
        return {0, fm.height() + (edit->hasFrame() ? 2 * CaptionFit_FrameWidth(W) : 0) + m.top() + m.bottom()};
    }
    case TCaptionKind::Combo: {
        auto *combo = static_cast<QComboBox *>(W);
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.frame = combo->hasFrame();
        const QRect field = W->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, W);
        return {0, fm.height() + (W->height() - field.height())};
    }
    case TCaptionKind::None:
        break;
    }
    return {};
}

bool Fits(const QSize &Need, const QSize &Given)
{
    return Need.width() <= Given.width() && Need.height() <= Given.height();
}

bool LaidOut(const QWidget *W)
{
    const QWidget *parent = W->parentWidget();
    if (!parent)
        return true;
    for (const QLayout *layout : parent->findChildren<QLayout *>())
        if (layout->indexOf(const_cast<QWidget *>(W)) >= 0)
            return true;
    return parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(W)) >= 0;
}

// How far W may reach to the right (or, when it grows leftwards, to the left) without covering
// a neighbour in its rows or leaving its parent.
int FreeEdge(const QWidget *W, bool Leftwards)
{
    const QWidget *parent = W->parentWidget();
    const QRect own = W->geometry();
    const QRect inside = parent->contentsRect();
    int edge = Leftwards ? inside.left() : inside.right();
    for (const QObject *object : parent->children()) {
        auto *other = qobject_cast<const QWidget *>(object);
        if (!other || other == W || other->isWindow() || other->isHidden())
            continue;
        const QRect r = other->geometry();
        // A panel W sits on, or a neighbour it already overlaps, is no limit.
        if (r.intersects(own) || r.bottom() < own.top() || r.top() > own.bottom())
            continue;
        if (Leftwards && r.right() < own.left())
            edge = std::max(edge, r.right() + 2);
        else if (!Leftwards && r.left() > own.right())
            edge = std::min(edge, r.left() - 2);
    }
    return edge;
}

void Grow(QWidget *W, const QSize &Need)
{
    if (Need.width() <= W->width() || W->maximumWidth() < Need.width())
        return;
    const auto *label = qobject_cast<const QLabel *>(W);
    const bool leftwards = label && (label->alignment() & Qt::AlignRight);
    const QRect own = W->geometry();
    if (leftwards) {
        const int left = std::max(FreeEdge(W, true), own.right() + 1 - Need.width());
        if (left < own.left())
            W->setGeometry(QRect(QPoint(left, own.top()), own.bottomRight()));
        return;
    }
    const int right = std::min(FreeEdge(W, false), own.left() + Need.width() - 1);
    if (right > own.right())
        W->setGeometry(QRect(own.topLeft(), QPoint(right, own.bottom())));
}

// Sets W's font just small enough for its caption to fit Room.
void Shrink(QWidget *W, TCaptionKind Kind, const QSize &Room)
{
    QFont font = W->font();
    const QFont own = font;
    if (font.pointSizeF() > 0) {
        double points = font.pointSizeF();
        while (points > CaptionFit_SmallestPoints && !Fits(CaptionNeed(W, Kind), Room)) {
            points = std::max(CaptionFit_SmallestPoints, points - 0.5);
            font.setPointSizeF(points);
            W->setFont(font);
        }
    } else {
        // Fonts given in pixels: 6 points are 8 pixels on a screen of 96 dpi.
        int pixels = font.pixelSize();
        while (pixels > 8 && !Fits(CaptionNeed(W, Kind), Room)) {
            font.setPixelSize(--pixels);
            W->setFont(font);
        }
    }
    if (font != own)
        W->setProperty(CaptionFit_ShrunkProperty, true);
}

class TCaptionFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // Code that places a widget anew while it is shown (on a resize of its form) sets its
        // designed width again.
        const QEvent::Type type = Event->type();
        if ((type == QEvent::Show || type == QEvent::Resize) && Watched->isWidgetType() && !FFitting) {
            auto *widget = static_cast<QWidget *>(Watched);
            if (type == QEvent::Show)
                if (auto *files = qobject_cast<QFileDialog *>(widget)) {
                    FFitting = true;
                    FitFileDialog(files);
                    FFitting = false;
                }
            if (type == QEvent::Show || widget->isVisible()) {
                FFitting = true;
                FitCaption(widget);
                FFitting = false;
            }
        }
        return false;
    }

private:
    bool FFitting = false;
};

} // namespace

void FitCaption(QWidget *Control)
{
    if (!Control || Control->isWindow())
        return;
    const TCaptionKind kind = CaptionKindOf(Control);
    if (kind == TCaptionKind::None)
        return;
    QSize need = CaptionNeed(Control, kind);
    if (Fits(need, Control->size()))
        return;
    // A layout gives its widgets the room they ask for, up to their largest size, once it has
    // sized them: one caught before that, or squeezed for a moment by its window, is measured
    // against that room, so that every showing of a window looks the same.
    if (LaidOut(Control)) {
        if (!Fits(need, Control->maximumSize()))
            Shrink(Control, kind, Control->maximumSize());
        return;
    }
    Grow(Control, need);
    if (!Fits(CaptionNeed(Control, kind), Control->size()))
        Shrink(Control, kind, Control->size());
}

QSize CaptionRoom(QWidget *Control)
{
    if (!Control)
        return {};
    const TCaptionKind kind = CaptionKindOf(Control);
    return kind == TCaptionKind::None ? QSize() : CaptionNeed(Control, kind);
}

void RestoreCaptionFont(QWidget *Control, const QFont &Font)
{
    if (!CaptionShrunk(Control))
        return;
    const QFont shrunk = Control->font();
    Control->setFont(Font);
    const TCaptionKind kind = CaptionKindOf(Control);
    if (kind != TCaptionKind::None && !Fits(CaptionNeed(Control, kind), Control->size())) {
        Control->setFont(shrunk);
        return;
    }
    Control->setProperty(CaptionFit_ShrunkProperty, false);
}

bool CaptionShrunk(const QWidget *Control)
{
    return Control && Control->property(CaptionFit_ShrunkProperty).toBool();
}

void FitCaptionsOnShow()
{
    static QPointer<TCaptionFitter> fitter;
    if (fitter || !qApp)
        return;
    // The application owns the fitter and ends it with itself.
    fitter = new TCaptionFitter(qApp);
    qApp->installEventFilter(fitter);
}
