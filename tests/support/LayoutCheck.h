#pragma once

// Looks at a window the way its user sees it and lists every control that is placed badly:
// painted outside its parent's visible area (a label by its text), painted on the line of a
// group frame it stands in (a group box or a check panel), or painting where a sibling paints.
// What a control paints is read from its own pixels: it is rendered alone, without its parent's
// background, and its children's pixels are added where they are not cut by it. Every page of
// the window's page controls and stacks is shown in turn, and on each page every choice a user
// makes there one step deep: each entry of a short list, each radio button, each check box.

#include "ZovGrids.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace layoutcheck {

// One badly placed control: Rule, the control by its path in the window, the other control or
// frame it meets (if any), and the measured rectangles.
struct TFinding
{
    QString Rule;
    QString Widget;
    QString Other;
    QString Detail;
    QString Key() const { return Rule + QStringLiteral(": ") + Widget + QStringLiteral(" ~ ") + Other; }
};

inline QString Rect(const QRect &R)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// The control's path below its window: names where the form gave one, else class and number.
inline QString PathOf(const QWidget *W)
{
    QStringList parts;
    for (const QWidget *w = W; w && !w->isWindow(); w = w->parentWidget()) {
        QString part = w->objectName();
        if (part.isEmpty()) {
            int index = 0;
            if (const QWidget *p = w->parentWidget())
                for (const QObject *o : p->children()) {
                    if (o == w)
                        break;
                    index += o->metaObject() == w->metaObject();
                }
            part = QStringLiteral("%1[%2]").arg(QString::fromLatin1(w->metaObject()->className())).arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(u'/');
}

inline bool Shown(const QWidget *W)
{
    if (!W || W->isWindow() || !W->isVisibleTo(W->window()) || W->window()->size().isEmpty())
        return false;
    // Nothing shows of a control whose parent has no room.
    for (const QWidget *w = W; w && !w->isWindow(); w = w->parentWidget())
        if (w->width() <= 0 || w->height() <= 0)
            return false;
    return true;
}

inline std::vector<QWidget *> ShownChildren(const QWidget *W)
{
    std::vector<QWidget *> shown;
    for (QObject *o : W->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && Shown(w))
            shown.push_back(w);
    return shown;
}

// Where a pixel counts as painted: a group frame's half transparent line does, the faint tint
// some styles give a frame's inside does not.
inline bool Ink(QRgb Pixel)
{
    return qAlpha(Pixel) >= 32;
}

// What each control of one look at a window paints, in its own coordinates: its own pixels and
// those of its children inside it.
class TPaintCache
{
public:
    const QImage &Own(QWidget *W)
    {
        auto it = FOwn.find(W);
        if (it != FOwn.end())
            return it->second;
        QImage img(W->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        W->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        return FOwn.emplace(W, std::move(img)).first->second;
    }
    const QImage &Whole(QWidget *W)
    {
        auto it = FWhole.find(W);
        if (it != FWhole.end())
            return it->second;
        QImage img = Own(W).copy();
        for (QWidget *child : ShownChildren(W)) {
            const QImage &part = Whole(child);
            const QRect inside = child->geometry() & W->rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (Ink(part.pixel(x - child->x(), y - child->y())))
                        img.setPixel(x, y, 0xFF000000u);
        }
        return FWhole.emplace(W, std::move(img)).first->second;
    }
    // The rectangle around what W paints, in W's coordinates; a label's text counts whole even
    // where the label cuts it.
    QRect PaintedBounds(QWidget *W)
    {
        const QImage &img = Whole(W);
        int left = img.width(), top = img.height(), right = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Ink(img.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QRect painted = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        if (auto *label = qobject_cast<QLabel *>(W); label && !label->text().isEmpty() && label->pixmap().isNull())
            painted |= LabelTextRect(label);
        return painted;
    }

private:
    static QRect LabelTextRect(QLabel *L)
    {
        const QRect room = L->contentsRect().adjusted(L->margin(), L->margin(), -L->margin(), -L->margin());
        const QString text = L->textFormat() == Qt::RichText ? QString() : L->text();
        if (text.isEmpty())
            return {};
        QSize need = L->fontMetrics().size(Qt::TextShowMnemonic, text);
        if (L->wordWrap())
            need = QSize(room.width(), L->heightForWidth(L->width()) - (L->height() - room.height()));
        const Qt::Alignment align = QStyle::visualAlignment(L->layoutDirection(), L->alignment());
        QRect r(QPoint(0, 0), need);
        r.moveLeft(align & Qt::AlignRight ? room.right() + 1 - need.width()
                   : align & Qt::AlignHCenter ? room.left() + (room.width() - need.width()) / 2
                                              : room.left());
        r.moveTop(align & Qt::AlignBottom ? room.bottom() + 1 - need.height()
                  : align & Qt::AlignTop  ? room.top()
                                          : room.top() + (room.height() - need.height()) / 2);
        return r;
    }

    std::map<QWidget *, QImage> FOwn;
    std::map<QWidget *, QImage> FWhole;
};

// The frames whose line the controls inside must keep off: the group boxes and the check
// panels; the check panel's own caption box stands on its line on purpose.
inline bool IsGroupFrame(const QWidget *W)
{
    return qobject_cast<const QGroupBox *>(W) || W->inherits("TZovCheckPanel");
}

inline const QWidget *FrameCaptionBox(const QWidget *Frame)
{
    if (!Frame->inherits("TZovCheckPanel"))
        return nullptr;
    return Frame->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// The pixels of Frame's own painting that lie on its lines: rows and columns of at least
// MinRun painted pixels in a row, unlike a caption's letters. The background is the colour
// most of the frame shows.
inline QImage FrameLines(const QImage &Own, int MinRun = 24)
{
    std::map<QRgb, int> count;
    for (int y = 0; y < Own.height(); y += 2)
        for (int x = 0; x < Own.width(); x += 2)
            ++count[Own.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto &[colour, n] : count)
        if (n > most) {
            most = n;
            background = colour;
        }
    const auto ink = [&](int x, int y) {
        const QRgb p = Own.pixel(x, y);
        // Some styles draw the frame half transparent.
        return std::abs(qAlpha(p) - qAlpha(background)) > 24 || std::abs(qRed(p) - qRed(background)) > 40 ||
               std::abs(qGreen(p) - qGreen(background)) > 40 || std::abs(qBlue(p) - qBlue(background)) > 40;
    };
    QImage lines(Own.size(), QImage::Format_Mono);
    lines.fill(0);
    const auto mark = [&](bool Across, int Line, int From, int To) {
        if (To - From < MinRun)
            return;
        for (int i = From; i < To; ++i)
            lines.setPixel(Across ? i : Line, Across ? Line : i, 1);
    };
    for (int y = 0; y < Own.height(); ++y) {
        int start = 0;
        for (int x = 0; x <= Own.width(); ++x)
            if (x == Own.width() || !ink(x, y)) {
                mark(true, y, start, x);
                start = x + 1;
            }
    }
    for (int x = 0; x < Own.width(); ++x) {
        int start = 0;
        for (int y = 0; y <= Own.height(); ++y)
            if (y == Own.height() || !ink(x, y)) {
                mark(false, x, start, y);
                start = y + 1;
            }
    }
    return lines;
}

// How many pixels of A's and B's painting (each at its position in one parent) coincide.
inline int CommonInk(TPaintCache &Paint, QWidget *A, QWidget *B, QRect *Where = nullptr)
{
    const QRect both = A->geometry() & B->geometry();
    if (both.isEmpty())
        return 0;
    const QImage &a = Paint.Whole(A), &b = Paint.Whole(B);
    int common = 0;
    QRect where;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (Ink(a.pixel(x - A->x(), y - A->y())) && Ink(b.pixel(x - B->x(), y - B->y()))) {
                ++common;
                where |= QRect(x, y, 1, 1);
            }
    if (Where)
        *Where = where;
    return common;
}

// A scroll area's page may reach past its viewport: scrolling shows the rest.
inline bool IsScrolledPage(const QWidget *W)
{
    const QWidget *p = W->parentWidget();
    auto *area = p ? qobject_cast<const QAbstractScrollArea *>(p->parentWidget()) : nullptr;
    return area && area->viewport() == p;
}

// The three rules over every shown control below Root; with Parents, only over the children of
// those parents.
inline void CheckControls(QWidget *Root, std::vector<TFinding> &Out, const std::set<QWidget *> *Parents = nullptr)
{
    TPaintCache paint;
    std::vector<QWidget *> parents{Root};
    for (QWidget *w : Root->findChildren<QWidget *>())
        if (Shown(w) && w->window() == Root->window())
            parents.push_back(w);
    if (Parents)
        std::erase_if(parents, [Parents](QWidget *W) { return !Parents->count(W); });
    for (QWidget *parent : parents) {
        const std::vector<QWidget *> children = ShownChildren(parent);
        for (QWidget *child : children) {
            const QRect painted = paint.PaintedBounds(child).translated(child->pos());
            if (!painted.isEmpty() && !parent->rect().contains(painted) && !IsScrolledPage(child))
                Out.push_back({QStringLiteral("outside"), PathOf(child), PathOf(parent),
                               QStringLiteral("paints %1 in %2").arg(Rect(painted), Rect(parent->rect()))});
        }
        if (IsGroupFrame(parent)) {
            const QImage lines = FrameLines(paint.Own(parent));
            for (QWidget *child : children) {
                if (child == FrameCaptionBox(parent))
                    continue;
                const QImage &ink = paint.Whole(child);
                const QRect inside = child->geometry() & parent->rect();
                QRect where;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        if (lines.pixelIndex(x, y) && Ink(ink.pixel(x - child->x(), y - child->y())))
                            where |= QRect(x, y, 1, 1);
                if (!where.isEmpty())
                    Out.push_back({QStringLiteral("on frame line"), PathOf(child), PathOf(parent),
                                   QStringLiteral("at %1, control %2").arg(Rect(where), Rect(child->geometry()))});
            }
        }
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j) {
                QRect where;
                if (CommonInk(paint, children[i], children[j], &where) > 0)
                    Out.push_back({QStringLiteral("overlaps"), PathOf(children[i]), PathOf(children[j]),
                                   QStringLiteral("both paint %1; %2 and %3")
                                       .arg(Rect(where), Rect(children[i]->geometry()), Rect(children[j]->geometry()))});
            }
    }
}

inline bool IsPageSwitch(const QWidget *W)
{
    if (qobject_cast<const QTabWidget *>(W))
        return true;
    return qobject_cast<const QStackedWidget *>(W) && !qobject_cast<const QTabWidget *>(W->parentWidget());
}

// The shown controls below Area that no page switch inside Area holds: those are looked at
// with their page.
inline std::vector<QWidget *> OwnControls(QWidget *Area)
{
    std::vector<QWidget *> own;
    for (QWidget *w : Area->findChildren<QWidget *>()) {
        if (!Shown(w) || w->window() != Area->window())
            continue;
        bool onPage = false;
        for (QWidget *p = w->parentWidget(); p && p != Area && !onPage; p = p->parentWidget())
            onPage = IsPageSwitch(p);
        if (!onPage)
            own.push_back(w);
    }
    return own;
}

// The outermost page switches below Area: the page controls, and the stacks no page control owns.
inline std::vector<QWidget *> OutermostSwitches(QWidget *Area)
{
    std::vector<QWidget *> switches;
    for (QWidget *w : OwnControls(Area))
        if (IsPageSwitch(w))
            switches.push_back(w);
    return switches;
}

// What a look sees of the controls below a window's root: each shown control's place, whether
// it is enabled and its caption. Two looks that see the same need only one check.
struct TControlState
{
    QRect Geometry;
    bool Enabled = true;
    QString Caption;
    bool operator==(const TControlState &) const = default;
};
using TWindowState = std::map<QWidget *, TControlState>;

inline TWindowState StateOf(QWidget *Root)
{
    TWindowState state;
    for (QWidget *w : Root->findChildren<QWidget *>()) {
        if (!Shown(w) || w->window() != Root->window())
            continue;
        QString caption;
        if (auto *label = qobject_cast<QLabel *>(w))
            caption = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            caption = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            caption = group->title();
        state.emplace(w, TControlState{w->geometry(), w->isEnabled(), caption});
    }
    return state;
}

inline size_t HashOf(const TWindowState &State)
{
    size_t hash = State.size();
    for (const auto &[w, s] : State)
        hash = qHashMulti(hash, quintptr(w), s.Geometry.x(), s.Geometry.y(), s.Geometry.width(), s.Geometry.height(),
                          s.Enabled, s.Caption);
    return hash;
}

// The parents whose children a changed look must check again: those of every control that came,
// moved, changed its caption or its enabled state, and the control itself.
inline std::set<QWidget *> ChangedParents(const TWindowState &Before, const TWindowState &After)
{
    std::set<QWidget *> parents;
    for (const auto &[w, s] : After) {
        auto it = Before.find(w);
        if (it != Before.end() && it->second == s)
            continue;
        parents.insert(w);
        if (QWidget *p = w->parentWidget())
            parents.insert(p);
    }
    return parents;
}

// One look at a window: its root, and the states already checked.
struct TLook
{
    explicit TLook(QWidget *R) : Root(R) {}
    QWidget *Root;
    std::set<size_t> Checked;
    // Lists at most this many entries are tried one by one; longer ones (fonts, pictures) pick
    // content, not a page.
    int MaxEntries = 16;
};

// Checks what one choice changed, unless that state was already checked; With names the choice.
// Without Settle the state is first read before the window catches up on its events (its
// repaints), which is enough to see that a choice changed nothing.
inline void CheckChoice(TLook &Look, const TWindowState &Before, const QString &With, std::vector<TFinding> &Out,
                        bool Settle = true)
{
    if (qEnvironmentVariableIsSet("ZV_LAYOUT_TRACE"))
        qInfo("layout check: try %s", qPrintable(With));
    if (Settle)
        QCoreApplication::processEvents();
    TWindowState after = StateOf(Look.Root);
    if (after == Before)
        return;
    if (!Settle) {
        QCoreApplication::processEvents();
        after = StateOf(Look.Root);
    }
    if (!Look.Checked.insert(HashOf(after)).second)
        return;
    if (qEnvironmentVariableIsSet("ZV_LAYOUT_TRACE"))
        qInfo("layout check: with %s", qPrintable(With));
    const std::set<QWidget *> parents = ChangedParents(Before, after);
    std::vector<TFinding> found;
    CheckControls(Look.Root, found, &parents);
    for (TFinding &f : found) {
        f.Detail += QStringLiteral(" with ") + With;
        Out.push_back(std::move(f));
    }
}

inline void TryEntries(TLook &Look, QComboBox *Box, std::vector<TFinding> &Out)
{
    const int current = Box->currentIndex();
    if (Box->count() > Look.MaxEntries)
        return;
    QPointer<QComboBox> box(Box);
    const TWindowState before = StateOf(Look.Root);
    for (int i = 0; box && i < box->count(); ++i) {
        if (i == current)
            continue;
        const QString with = QStringLiteral("%1 at \"%2\"").arg(PathOf(box), box->itemText(i));
        box->setCurrentIndex(i);
        emit box->activated(i);
        CheckChoice(Look, before, with, Out);
    }
    if (box && box->currentIndex() != current) {
        box->setCurrentIndex(current);
        if (current >= 0)
            emit box->activated(current);
        QCoreApplication::processEvents();
    }
}

inline void TryEntries(TLook &Look, QListView *List, std::vector<TFinding> &Out)
{
    QAbstractItemModel *model = List->model();
    if (!model || model->rowCount(List->rootIndex()) > Look.MaxEntries || !List->selectionModel())
        return;
    const QModelIndex current = List->currentIndex();
    QPointer<QListView> list(List);
    const TWindowState before = StateOf(Look.Root);
    for (int i = 0; list && i < model->rowCount(list->rootIndex()); ++i) {
        const QModelIndex entry = model->index(i, list->modelColumn(), list->rootIndex());
        if (entry == current || !(model->flags(entry) & Qt::ItemIsSelectable))
            continue;
        const QString with = QStringLiteral("%1 at \"%2\"").arg(PathOf(list), entry.data().toString());
        list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
        emit list->clicked(entry);
        CheckChoice(Look, before, with, Out);
    }
    if (list && list->currentIndex() != current) {
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }
}

// A grid of pictures is a list the user steps through with the arrow key; as many steps as it
// has entries bring back the entry it showed. Its entries pick a shape whose settings may differ,
// so each is tried however many there are.
inline void TryEntries(TLook &Look, TBitmapGrid *Grid, std::vector<TFinding> &Out)
{
    if (Grid->ItemIndex() < 0)
        return;
    QPointer<TBitmapGrid> grid(Grid);
    const TWindowState before = StateOf(Look.Root);
    const int count = Grid->Count();
    for (int i = 1; grid && i <= count; ++i) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &right);
        if (i < count)
            CheckChoice(Look, before, QStringLiteral("%1 at entry %2").arg(PathOf(grid)).arg(grid->ItemIndex()), Out,
                        false);
    }
    QCoreApplication::processEvents();
}

// A radio button is chosen and its former choice taken again; a check box is clicked and
// clicked back.
inline void TryButton(TLook &Look, QAbstractButton *Button, std::vector<TFinding> &Out)
{
    QPointer<QAbstractButton> button(Button);
    const TWindowState before = StateOf(Look.Root);
    if (qobject_cast<QRadioButton *>(Button)) {
        if (Button->isChecked())
            return;
        // Radio buttons a form pairs by hand (not exclusive among themselves) are chosen back
        // as their user would: the one that was chosen is clicked again.
        std::vector<QPointer<QRadioButton>> former;
        for (QRadioButton *r : Look.Root->findChildren<QRadioButton *>())
            if (r->isChecked())
                former.emplace_back(r);
        const QString with = QStringLiteral("%1 chosen").arg(PathOf(Button));
        Button->click();
        CheckChoice(Look, before, with, Out);
        for (const QPointer<QRadioButton> &r : former)
            if (r && !r->isChecked() && r->isEnabled())
                r->click();
        if (button && button->isChecked() && !button->autoExclusive() && button->isEnabled())
            button->click();
        QCoreApplication::processEvents();
        return;
    }
    auto *box = qobject_cast<QCheckBox *>(Button);
    const Qt::CheckState state = box->checkState();
    const QString with = PathOf(box) + (box->isChecked() ? QStringLiteral(" cleared") : QStringLiteral(" ticked"));
    box->click();
    CheckChoice(Look, before, with, Out);
    for (int i = 0; i < 2 && button && box->isEnabled() && box->checkState() != state; ++i)
        box->click();
    QCoreApplication::processEvents();
}

// Every choice one step deep on Area outside its page switches: each entry of a short list,
// each radio button, each check box; each change is checked and taken back.
inline void TryChoices(TLook &Look, QWidget *Area, std::vector<TFinding> &Out)
{
    std::vector<QPointer<QWidget>> controls;
    for (QWidget *w : OwnControls(Area))
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w) || qobject_cast<TBitmapGrid *>(w) ||
            qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w))
            controls.emplace_back(w);
    for (const QPointer<QWidget> &control : controls) {
        if (!control || !Shown(control) || !control->isEnabled())
            continue;
        if (auto *box = qobject_cast<QComboBox *>(control.data()))
            TryEntries(Look, box, Out);
        else if (auto *list = qobject_cast<QListView *>(control.data()))
            TryEntries(Look, list, Out);
        else if (auto *grid = qobject_cast<TBitmapGrid *>(control.data()))
            TryEntries(Look, grid, Out);
        else
            TryButton(Look, qobject_cast<QAbstractButton *>(control.data()), Out);
    }
}

// Hands Area and every page below it to Look, each page shown in turn, with whether it is fresh
// (Area: as the caller says; a page: unless it was the one shown); each switch is left on the page
// it showed.
inline void WalkPages(QWidget *Area, bool Fresh, const std::function<void(QWidget *Page, bool Fresh)> &Look)
{
    if (qEnvironmentVariableIsSet("ZV_LAYOUT_TRACE"))
        qInfo("layout check: %s", qPrintable(PathOf(Area)));
    Look(Area, Fresh);
    for (QWidget *sw : OutermostSwitches(Area)) {
        auto *tabs = qobject_cast<QTabWidget *>(sw);
        auto *stack = qobject_cast<QStackedWidget *>(sw);
        const int count = tabs ? tabs->count() : stack->count();
        const int current = tabs ? tabs->currentIndex() : stack->currentIndex();
        for (int i = 0; i < count; ++i) {
            if (tabs && !tabs->isTabEnabled(i))
                continue;
            if (i != current) {
                tabs ? tabs->setCurrentIndex(i) : stack->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
            QWidget *page = tabs ? tabs->widget(i) : stack->widget(i);
            if (page && Shown(page))
                WalkPages(page, i != current, Look);
        }
        if ((tabs ? tabs->currentIndex() : stack->currentIndex()) != current) {
            tabs ? tabs->setCurrentIndex(current) : stack->setCurrentIndex(current);
            QCoreApplication::processEvents();
        }
    }
}

// Hands Area (unless it was just looked at) and every page below it to Look, each page shown in
// turn; each switch is left on the page it showed.
inline void ForEachPage(QWidget *Area, bool LookAtArea, const std::function<void(QWidget *Page)> &Look)
{
    WalkPages(Area, LookAtArea, [&Look](QWidget *Page, bool Fresh) {
        if (Fresh)
            Look(Page);
    });
}

// Checks Area (unless it was just checked) and every page below it, each page shown in turn,
// and on each page every choice one step deep; each switch is left on the page it showed.
inline void VisitPages(TLook &Look, QWidget *Area, bool CheckArea, std::vector<TFinding> &Out)
{
    WalkPages(Area, CheckArea, [&Look, &Out](QWidget *Page, bool Fresh) {
        if (Fresh) {
            CheckControls(Page, Out);
            Look.Checked.insert(HashOf(StateOf(Look.Root)));
        }
        TryChoices(Look, Page, Out);
    });
}

inline void VisitPages(QWidget *Area, bool CheckArea, std::vector<TFinding> &Out)
{
    TLook look(Area);
    VisitPages(look, Area, CheckArea, Out);
}

// A placement that is meant so: the findings whose key matches Pattern, and why.
struct TIntended
{
    const char *Pattern;
    const char *Why;
};

// The findings of one window, each once, less the intended ones.
class TLayoutReport
{
public:
    explicit TLayoutReport(std::vector<TIntended> Intended) : FIntended(std::move(Intended)) {}

    void Look(QWidget *Window, const QString &Name)
    {
        std::vector<TFinding> found;
        TLook look(Window);
        VisitPages(look, Window, true, found);
        for (TFinding &f : found) {
            f.Widget = Name + QStringLiteral(": ") + f.Widget;
            if (!FSeen.insert(f.Key()).second || Intended(f))
                continue;
            Findings.push_back(std::move(f));
        }
        Windows << Name;
    }
    // The intended placements that matched nothing: a pattern gone stale.
    QStringList Unused() const
    {
        QStringList unused;
        for (size_t i = 0; i < FIntended.size(); ++i)
            if (!FUsed.count(i))
                unused << QString::fromUtf8(FIntended[i].Pattern);
        return unused;
    }

    std::vector<TFinding> Findings;
    QStringList Windows;

private:
    bool Intended(const TFinding &F)
    {
        for (size_t i = 0; i < FIntended.size(); ++i)
            if (QRegularExpression(QString::fromUtf8(FIntended[i].Pattern)).match(F.Key()).hasMatch()) {
                FUsed.insert(i);
                return true;
            }
        return false;
    }

    std::vector<TIntended> FIntended;
    std::set<size_t> FUsed;
    std::set<QString> FSeen;
};

} // namespace layoutcheck
