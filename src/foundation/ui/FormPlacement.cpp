#include "FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

QPointer<QWidget> &MainFormSlot()
{
    static QPointer<QWidget> form;
    return form;
}

void (*&FormScrollBoxHook())(QScrollArea *)
{
    static void (*hook)(QScrollArea *) = nullptr;
    return hook;
}

QScreen *ScreenOf(const QWidget *form)
{
    QScreen *screen = form ? form->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void CenterOn(QWidget *form, const QRect &other)
{
    // A form placed before it was ever shown has not its size yet (a child's default of 100 x 30
    // until showing fits it to its contents): it is centred at the size it will show at.
    if (form->isWindow() && !form->isVisible() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    const QRect centred(other.left() + (other.width() - form->width()) / 2,
                        other.top() + (other.height() - form->height()) / 2, form->width(), form->height());
    form->move(ClampToScreens(centred).topLeft());
}

// The margins the window manager puts around Form: its own once it has framed the window; before
// that, those it gave the main form, or an allowance for a title bar and borders where a window
// manager may frame it. Known tells which.
QMargins FrameMarginsOf(const QWidget *Form, bool &Known)
{
    const QWindow *own = Form->windowHandle();
    Known = own && !own->frameMargins().isNull();
    if (Known)
        return own->frameMargins();
    const QWidget *main = MainFormSlot().data();
    if (main && main != Form && main->isVisible() && main->windowHandle())
        return main->windowHandle()->frameMargins();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {};
    const int border = 4;
    const int caption = QFontMetrics(QApplication::font()).height() + 12;
    return {border, caption + border, border, border};
}

// Places Form's frame at TopLeft. Until the window manager framed it, the toolkit places the
// client area where a move asks: the frame's margins are added.
void MoveFrameTo(QWidget *Form, QPoint TopLeft, const QMargins &Margins, bool Known)
{
    Form->move(Known ? TopLeft : TopLeft + QPoint(Margins.left(), Margins.top()));
}

// A window the program placed stays on the screen, also when its contents made it larger after
// it was placed or the form it was centred on reaches past the screen's edge.
void KeepOnScreen(QWidget *Form)
{
    const Qt::WindowType type = Form->windowType();
    if (!Form->isWindow() || !Form->testAttribute(Qt::WA_Moved) || type == Qt::Popup || type == Qt::ToolTip ||
        type == Qt::Desktop)
        return;
    bool known = false;
    const QMargins margins = FrameMarginsOf(Form, known);
    const QRect frame = Form->geometry().marginsAdded(margins);
    const QRect inside = ClampToScreens(frame);
    if (inside.size() != frame.size())
        Form->resize(Form->size() - (frame.size() - inside.size()));
    if (inside.topLeft() != frame.topLeft())
        MoveFrameTo(Form, inside.topLeft(), margins, known);
}

// The form's contents move onto a page of a scroll box that fills the form: the controls its
// layout places with that layout, the ones placed by hand at their places.
void ScrollContents(QWidget *Form)
{
    auto *page = new QWidget;
    const QSize client = Form->size();
    if (QLayout *layout = Form->layout())
        page->setLayout(layout);
    else
        page->setMinimumSize(client);
    const QObjectList children = Form->children();
    for (QObject *child : children) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isWindow() || control == page)
            continue;
        const bool hidden = control->isHidden();
        const QPoint at = control->pos();
        control->setParent(page);
        control->move(at);
        control->setVisible(!hidden);
    }
    auto *box = new QScrollArea(Form);
    box->setObjectName(QStringLiteral("FormScrollBox"));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setWidget(page);
    auto *column = new QVBoxLayout(Form);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box);
    if (FormScrollBoxHook())
        FormScrollBoxHook()(box);
    box->show();
}

// A dialog whose least size is larger than the screen (a large font on a small screen) would
// open with its edges and the controls there out of reach: it scrolls its contents instead and
// shrinks to the screen, about the middle it was placed at.
void FitIntoScreen(QWidget *Form)
{
    if (!Form->isWindow() || Form->windowType() != Qt::Dialog)
        return;
    const QScreen *screen = ScreenOf(Form);
    if (!screen)
        return;
    bool known = false;
    const QMargins margins = FrameMarginsOf(Form, known);
    const QRect frame = Form->geometry().marginsAdded(margins);
    const QSize decoration = frame.size() - Form->size();
    const QSize room = screen->availableGeometry().size() - decoration;
    if (Form->width() <= room.width() && Form->height() <= room.height())
        return;
    if (!Form->findChild<QScrollArea *>(QStringLiteral("FormScrollBox"), Qt::FindDirectChildrenOnly))
        ScrollContents(Form);
    const int bar = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Form->setMinimumSize(0, 0);
    Form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Room for the scroll bar across the side that keeps its length.
    Form->resize((Form->size() + QSize(bar, bar)).boundedTo(room));
    QRect fitted(QPoint(), Form->size() + decoration);
    fitted.moveCenter(frame.center());
    // Placed so, the dialog keeps its place: the toolkit's own centring, which would follow
    // otherwise, measures it without its frame and pushes it past the screen's edge again.
    MoveFrameTo(Form, ClampToScreens(fitted).topLeft(), margins, known);
}

int64_t Area(const QRect &r)
{
    return r.isValid() ? int64_t(r.width()) * r.height() : 0;
}

int64_t DistanceSquared(const QRect &r, const QPoint &p)
{
    const int64_t dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const int64_t dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

// Windows without an owner that no code placed open wherever the platform puts them: at the
// screen's corner without a window manager, else in the screen's middle, away from the program.
// Those that belong to the program (dialogs and tool windows) open over the main form instead.
class TOwnerlessPlacement : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show && !Event->spontaneous() && Watched->isWidgetType()) {
            auto *form = static_cast<QWidget *>(Watched);
            Place(form);
            KeepOnScreen(form);
            FitIntoScreen(form);
        }
        return false;
    }

private:
    static void Place(QWidget *Form)
    {
        QWidget *main = MainFormSlot().data();
        if (!main || Form == main || !main->isVisible() || !Form->isWindow() || Form->testAttribute(Qt::WA_Moved))
            return;
        const Qt::WindowType type = Form->windowType();
        // A dialog with an owner is centred over it already.
        const bool ownerless = type == Qt::Dialog && !Form->parentWidget();
        if (!ownerless && type != Qt::Tool)
            return;
        CenterOn(Form, main->geometry());
        // A dialog would be centred on the screen again by its own show handling, which runs
        // after this and skips placed dialogs. A tool window is not its own position: its next
        // showing follows the main form again.
        if (type == Qt::Tool)
            Form->setAttribute(Qt::WA_Moved, false);
    }
};

void WatchOwnerlessForms()
{
    static QPointer<TOwnerlessPlacement> watcher;
    if (watcher || !qApp)
        return;
    // The application owns the watcher and ends it with itself.
    watcher = new TOwnerlessPlacement(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace

void SetMainForm(QWidget *Form)
{
    MainFormSlot() = Form;
    if (Form)
        WatchOwnerlessForms();
}

void SetFormScrollBoxHook(void (*Hook)(QScrollArea *Box))
{
    FormScrollBoxHook() = Hook;
}

QWidget *MainForm()
{
    return MainFormSlot().data();
}

void PlaceForm(QWidget *Form, TDlgPos Pos)
{
    if (!Form || Pos == poDefault)
        return;
    WatchOwnerlessForms();
    QWidget *other = nullptr;
    if (Pos == poParentCenter)
        other = Form->parentWidget() ? Form->parentWidget()->window() : nullptr;
    else if (Pos == poActiveCenter)
        other = QApplication::activeWindow();
    if (other == Form)
        other = nullptr;
    if (!other && Pos != poScreenCenter)
        other = MainForm();
    if (other && other != Form) {
        CenterOn(Form, other->geometry());
        return;
    }
    if (QScreen *screen = ScreenOf(Form))
        CenterOn(Form, screen->geometry());
}

void CenterForm(QWidget *Form)
{
    if (!Form)
        return;
    WatchOwnerlessForms();
    QScreen *screen = ScreenOf(Form);
    if (!screen)
        return;
    QWidget *main = MainForm();
    if (screen->geometry().width() >= 700 && main && main != Form) {
        CenterOn(Form, main->geometry());
        return;
    }
    const bool sizeable = Form->minimumSize() != Form->maximumSize();
    if (sizeable)
        Form->resize(screen->availableGeometry().size());
    CenterOn(Form, screen->geometry());
}

QPoint ClientToScreen(const QWidget *Form, const QPoint &ClientPos)
{
    QPoint p = ClientPos;
    if (const auto *main = qobject_cast<const QMainWindow *>(Form))
        if (const QWidget *menu = main->menuWidget(); menu && !menu->isHidden())
            p.ry() += menu->geometry().bottom() + 1;
    return Form->mapToGlobal(p);
}

void MoveOnScreen(QWidget *Form, QPoint FrameTopLeft)
{
    if (!Form)
        return;
    bool known = false;
    const QMargins margins = FrameMarginsOf(Form, known);
    const QRect inside = ClampToScreens(QRect(FrameTopLeft, Form->size().grownBy(margins)));
    MoveFrameTo(Form, inside.topLeft(), margins, known);
}

QRect ClampToScreens(const QRect &Bounds)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return Bounds;
    QRect best;
    int64_t bestOverlap = 0;
    int64_t bestDistance = INT64_MAX;
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        const int64_t overlap = Area(area.intersected(Bounds));
        const int64_t distance = DistanceSquared(area, Bounds.center());
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            best = area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    const int width = std::min(Bounds.width(), best.width());
    const int height = std::min(Bounds.height(), best.height());
    const int left = std::clamp(Bounds.left(), best.left(), best.left() + best.width() - width);
    const int top = std::clamp(Bounds.top(), best.top(), best.top() + best.height() - height);
    return {left, top, width, height};
}

QSize FirstStartSize(const QRect &Available, const QSize &Minimum)
{
    const QSize most(int(int64_t(Available.width()) * 9 / 10), int(int64_t(Available.height()) * 9 / 10));
    return most.expandedTo(Minimum);
}
