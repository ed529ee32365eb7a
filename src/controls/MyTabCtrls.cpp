/*
 * Paints tab strips by hand and carries clicks, keys and scrolling between a strip and its pages.
 * TabLayout is the common source of geometry: drawing, check box hits and caption queries take
 * their rectangles from it, so what is seen and what is clicked move together. The check state
 * lives in the page; the strip reads it and reports clicks through callbacks that
 * TCheckPageControl sets. Ctrl+Tab is caught by a filter on the application, sent to the nearest
 * page control with tabs showing and handled in its keyPressEvent.
 */
#include "MyTabCtrls.h"

#include "MyImgList.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QToolTip>
#include <QtMath>

QTabWidget *PageControlAround(QWidget *W)
{
    // The walk begins with W itself and ends after the first window, so a dialog does not switch
    // the pages of the window that owns it.
    for (QWidget *p = W; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p); tabs && tabs->tabBar()->isVisibleTo(tabs))
            return tabs;
    return nullptr;
}

namespace {
constexpr int CheckSize = 14;

// Qt reports Shift+Tab as Key_Backtab on common platforms, so both keys count; modifiers besides
// Ctrl do not matter here.
bool IsPageKey(const QKeyEvent &Key)
{
    return (Key.key() == Qt::Key_Tab || Key.key() == Qt::Key_Backtab) &&
           (Key.modifiers() & Qt::ControlModifier);
}

// Ctrl+Tab and Ctrl+Shift+Tab go to that page control before the focused control sees them: a
// drop-down box would take them for its search by typed letters.
class TPageKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // A filter on the application sees the events of all its objects, including the press sent
        // on below and presses passed up from child to parent. Acting for the focused widget alone
        // keeps one press from being handled at every step.
        if (Event->type() != QEvent::KeyPress || Watched != QApplication::focusWidget())
            return false;
        auto *key = static_cast<QKeyEvent *>(Event);
        QTabWidget *tabs = IsPageKey(*key) ? PageControlAround(static_cast<QWidget *>(Watched)) : nullptr;
        if (!tabs)
            return false;
        // The page control may ignore the key, for instance when its strip is hidden; if nobody
        // around it accepts the key either, the focused widget gets it after all.
        key->accept();
        QCoreApplication::sendEvent(tabs, key);
        return key->isAccepted();
    }
};

void InstallPageKeyFilter()
{
    // Every page control calls this, but one filter serves them all. The QPointer turns null when
    // the application deletes the filter, so a later application object would get a new one.
    static QPointer<TPageKeyFilter> filter;
    if (filter || !qApp)
        return;
    // The application owns the filter and ends it with itself.
    filter = new TPageKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

TZovTabBar::TZovTabBar(QWidget *Parent) : QTabBar(Parent)
{
    // Without tracking, move events come only while a button is down, and the check box under the
    // mouse would not light up.
    setMouseTracking(true);
    // Tabs keep their whole captions; where they do not fit side by side, arrows scroll them.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
}

void TZovTabBar::SetImages(TMyImageList *V)
{
    FImages = V;
    // Leaves 4 pixels above and below the image: images 16 high give tabs 24 high. 0 makes
    // tabSizeHint keep the automatic height.
    FTabHeight = V ? V->Height() + 8 : 0;
    updateGeometry();
    update();
    // The tab widget lays out its pages again for the new strip height.
    if (parentWidget())
        parentWidget()->updateGeometry();
    resize(sizeHint());
}

// Tabs do not grow for their boxes. A box covers the left end of the caption, so the caption must
// bring the room itself, as TCheckPageControl::AddPage does with blanks.
void TZovTabBar::SetCheckBoxes(bool V)
{
    FCheckBoxes = V;
    update();
}

// Serves both drawing and hit testing. A hidden or partly scrolled-out tab gives an empty
// rectangle, so its box can be neither seen nor clicked.
QRect TZovTabBar::CheckBoxRect(int Index) const
{
    if (!FCheckBoxes || Index < 0 || Index >= count() || !isTabVisible(Index))
        return {};
    QRect t, image, text;
    int imageIndex;
    TabLayout(Index, t, image, text, imageIndex);
    if (!TabInView(Index))
        return {};
    // The box stands in the text rectangle as laid out, before the active caption's move up.
    if (Index == currentIndex())
        text.translate(0, 1);
    // In a text rectangle 24 high that starts at 0, the box begins at (24 - 14) / 2 = 5.
    return QRect(text.left() + 3, text.top() + (text.height() - CheckSize) / 2, CheckSize, CheckSize);
}

QSize TZovTabBar::tabSizeHint(int Index) const
{
    QSize size = QTabBar::tabSizeHint(Index);
    // Every tab gets the image's room once a list is set, even one whose image index turns out to
    // be outside the list.
    if (FImages)
        size.rwidth() += FImages->Width() + 3;
    if (FTabHeight > 0)
        size.setHeight(FTabHeight);
    return size;
}

void TZovTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The current tab comes last because it is drawn larger than its place and overlaps its
    // neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex() && isTabVisible(i))
            DrawTab(p, i);
    if (currentIndex() >= 0)
        DrawTab(p, currentIndex());
}

void TZovTabBar::TabLayout(int Index, QRect &T, QRect &ImageRect, QRect &TextRect, int &ImageIndex) const
{
    T = tabRect(Index);
    const bool active = Index == currentIndex();
    // The active tab stands out: 2 pixels higher and lower, and 2 wider on either side.
    if (active)
        T.adjust(-2, -2, 2, 2);
    // Without a callback the tab's number is its image number. An index outside the list means a
    // tab without an image.
    ImageIndex = OnGetImageIndex ? OnGetImageIndex(Index) : Index;
    const bool hasImage = FImages && ImageIndex >= 0 && ImageIndex < FImages->Count();
    // The whole advance, not the rounded one: a caption a fraction wider than its rectangle is
    // drawn shortened with an ellipsis.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(tabText(Index)));
    if (hasImage) {
        ImageRect = QRect(T.left() + 3, T.top() + (T.height() - FImages->Height()) / 2 - (active ? 1 : 0),
                          FImages->Width(), FImages->Height());
        const int textLeft = T.left() + FImages->Width() + 6;
        TextRect = QRect(textLeft, T.top(), std::min(textWidth, T.right() + 1 - 3 - textLeft), T.height());
        // Image and text move right together by half the room the tab leaves (counted from the
        // image's left, so the pair ends up a little right of the middle).
        const int shift = (T.width() + ImageRect.left() - (TextRect.right() + 1)) / 2;
        // Example: in a tab 100 wide at 0, a 16 wide image starts at 3 and a 40 wide text fills 22
        // to 61. The shift is (100 + 3 - 62) / 2 = 20, which leaves 23 pixels free on the left and
        // 18 on the right.
        ImageRect.translate(shift, 0);
        TextRect.translate(shift, 0);
    } else {
        // DrawTab takes -1 as "no image", and the null rectangle makes it put the focus frame
        // around the caption alone.
        ImageIndex = -1;
        ImageRect = QRect();
        TextRect = QRect(T.left() + 2, T.top(), textWidth, T.height());
        // A caption that is too long keeps the 2 pixel margins and is shortened when drawn; one
        // that fits is centred.
        if (TextRect.right() > T.right() - 2)
            TextRect.setRight(T.right() - 2);
        else
            TextRect.moveLeft(T.left() + (T.width() - textWidth) / 2);
    }
    // CheckBoxRect takes this pixel back to keep the box still when its tab becomes active, so the
    // two must change together.
    if (active)
        TextRect.translate(0, -1);
}

QRect TZovTabBar::TabTextRect(int Index) const
{
    QRect t, imageRect, textRect;
    int imageIndex;
    TabLayout(Index, t, imageRect, textRect, imageIndex);
    return textRect;
}

int TZovTabBar::TabRoomEnd() const
{
    int end = width();
    for (const QToolButton *arrow : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (arrow->isVisibleTo(this))
            end = std::min(end, arrow->x());
    return end;
}

bool TZovTabBar::TabInView(int Index) const
{
    // The plain rectangle is tested, not the enlarged one of TabLayout: an active first tab at 0
    // is drawn from -2 and still counts as in view.
    const QRect t = tabRect(Index);
    return t.left() >= 0 && t.right() < TabRoomEnd();
}

// The order of drawing is the layering: shape, gradient and image first, then OnBeforeDrawTab,
// which can cover these but stays beneath the caption, the focus frame and the check box.
void TZovTabBar::DrawTab(QPainter &Canvas, int Index)
{
    QRect t, imageRect, textRect;
    int imageIndex;
    TabLayout(Index, t, imageRect, textRect, imageIndex);
    if (!TabInView(Index) || t.isEmpty())
        return;
    const bool active = Index == currentIndex();
    QStyleOptionTab opt;
    initStyleOption(&opt, Index);
    opt.rect = t;
    // The style draws a tab that far into its right neighbour by itself.
    if (active && opt.position != QStyleOptionTab::End && opt.position != QStyleOptionTab::OnlyOneTab)
        opt.rect.adjust(0, 0, -style()->pixelMetric(QStyle::PM_TabBarTabOverlap, &opt, this), 0);
    opt.text.clear();
    opt.icon = QIcon();
    if (active) {
        // Its two bottom corner pixels stay as the pane draws them.
        Canvas.save();
        QRegion clip(t);
        clip -= QRegion(t.left(), t.bottom(), 1, 1);
        clip -= QRegion(t.right(), t.bottom(), 1, 1);
        Canvas.setClipRegion(clip);
    }
    style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &Canvas, this);
    if (active) {
        Canvas.restore();
        // Spares 2 pixels of the style's edge at the top and sides but none at the bottom, so the
        // gradient ends in the window colour right at the pane.
        const QRect inside(t.left() + 2, t.top() + 2, t.width() - 4, t.height() - 2);
        QLinearGradient g(inside.topLeft(), inside.bottomLeft());
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, palette().color(QPalette::Window));
        Canvas.fillRect(inside, g);
    }
    if (imageIndex >= 0)
        FImages->DrawAt(Canvas, imageRect.left(), imageRect.top(), imageIndex, isEnabled());
    if (OnBeforeDrawTab)
        OnBeforeDrawTab(const_cast<TZovTabBar *>(this), Index, t, active);
    Canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    Canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fontMetrics().elidedText(tabText(Index), Qt::ElideRight, textRect.width()));
    if (active && hasFocus())
        DrawFocusFrame(Canvas, imageRect.isNull() ? textRect : imageRect.united(textRect));
    if (FCheckBoxes) {
        QStyleOptionButton check;
        check.initFrom(this);
        check.rect = CheckBoxRect(Index);
        const int state = OnGetCheckState ? OnGetCheckState(Index) : Qt::Unchecked;
        check.state |= state == Qt::Checked            ? QStyle::State_On
                       : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                       : QStyle::State_Off;
        if (FPressed == Index)
            check.state |= QStyle::State_Sunken;
        if (FHotIndex == Index)
            check.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &Canvas, this);
    }
}

void TZovTabBar::DrawFocusFrame(QPainter &Canvas, const QRect &Caption)
{
    // The strip is a stop of the Tab key: without the frame a keyboard user would see the focus
    // vanish while it rests here.
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // The caption rectangle is as high as the tab, so the frame is drawn in by 3 pixels above and
    // below, and widened by 2 at the sides to clear the letters.
    frame.rect = Caption.adjusted(-2, 3, 2, -3);
    frame.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &Canvas, this);
}

int TZovTabBar::CheckTabAt(QPoint P) const
{
    if (!FCheckBoxes)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (CheckBoxRect(i).contains(P))
            return i;
    return -1;
}
void TZovTabBar::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton && FCheckBoxes) {
        FPressed = CheckTabAt(Event->position().toPoint());
        if (FPressed >= 0) {
            update();
            // The press is kept from QTabBar, so a click on a box does not also select its tab.
            return;
        }
    }
    QTabBar::mousePressEvent(Event);
}

void TZovTabBar::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton && FCheckBoxes) {
        FPressed = -1;
        const int tab = CheckTabAt(Event->position().toPoint());
        if (tab >= 0) {
            if (OnClickCheck)
                OnClickCheck(tab);
            update();
            return;
        }
    }
    QTabBar::mouseReleaseEvent(Event);
}

void TZovTabBar::mouseMoveEvent(QMouseEvent *Event)
{
    QTabBar::mouseMoveEvent(Event);
    const int hot = CheckTabAt(Event->position().toPoint());
    // Moves arrive in a stream; the strip is repainted only when another box, or none (-1), comes
    // under the mouse.
    if (hot != FHotIndex) {
        FHotIndex = hot;
        update();
    }
}

void TZovTabBar::leaveEvent(QEvent *Event)
{
    QTabBar::leaveEvent(Event);
    // No move event follows once the mouse is outside, so the lit box has to be cleared here.
    if (FHotIndex != -1) {
        FHotIndex = -1;
        update();
    }
}

TZovTabControl::TZovTabControl(QWidget *Parent) : TZovTabBar(Parent) {}

int TZovTabBar::LeftTab() const
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).left() >= 0)
            return i;
    return -1;
}

void TZovTabBar::SetLeftTab(int V)
{
    if (count() == 0)
        return;
    V = std::clamp(V, 0, count() - 1);
    QToolButton *back = nullptr, *ahead = nullptr;
    for (QToolButton *b : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (b->arrowType() == Qt::LeftArrow || b->arrowType() == Qt::UpArrow)
            back = b;
        else if (b->arrowType() == Qt::RightArrow || b->arrowType() == Qt::DownArrow)
            ahead = b;
    }
    // Each click moves by the arrows' own step, which may only uncover a partly hidden tab;
    // stop when a click moves nothing or passes V.
    for (int guard = 0; guard < 4 * count(); ++guard) {
        const int left = LeftTab();
        if (left == V)
            return;
        const bool forward = left < V;
        QToolButton *arrow = forward ? ahead : back;
        // QTabBar disables an arrow at the end of its range. isVisible also requires the strip to
        // be on screen, so a call before it is first shown scrolls nothing.
        if (!arrow || !arrow->isVisible() || !arrow->isEnabled())
            return;
        // LeftTab alone cannot tell whether a click scrolled: if tab 0 is 50 wide and moves from
        // -10 to -30, the first whole tab remains tab 1.
        const int offset = tabRect(0).left();
        arrow->click();
        const int now = LeftTab();
        if (tabRect(0).left() == offset || (forward ? now > V : now < V))
            return;
    }
}

int TZovTabControl::HintTabAt(QPoint P) const
{
    if (!OnGetTabHint || count() == 0)
        return -2;
    if (!rect().contains(P))
        return P.y() < 0 ? -1 : -2;
    bool arrows = false;
    for (const QToolButton *b : findChildren<QToolButton *>())
        arrows = arrows || b->isVisible();
    // While arrows show, the last 40 pixels of the strip count as theirs and give no tab hint.
    if (arrows && P.x() > width() - 40)
        return -1;
    // tabAt returns -1 beside the tabs, which here also means "no hint".
    return tabAt(P);
}

bool TZovTabControl::event(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip && OnGetTabHint && count() > 0) {
        auto *help = static_cast<QHelpEvent *>(Event);
        FLastHintTab = HintTabAt(help->pos());
        if (FLastHintTab >= 0) {
            // The callback receives the tab's own tooltip and may replace it. Of the other
            // results, -1 hides the hint, while -2 goes on to the base class for the control's own
            // one.
            QString hint = tabToolTip(FLastHintTab);
            OnGetTabHint(this, FLastHintTab, hint);
            // The hint belongs to its tab: it goes as soon as the mouse leaves the tab.
            QToolTip::showText(help->globalPos(), hint, this, tabRect(FLastHintTab));
            return true;
        }
        if (FLastHintTab == -1) {
            QToolTip::hideText();
            return true;
        }
    }
    return TZovTabBar::event(Event);
}

TMyTabSheet::TMyTabSheet(QWidget *Parent) : QWidget(Parent)
{
    setAutoFillBackground(true);
}

TMyPageControl::TMyPageControl(QWidget *Parent)
    : QTabWidget(Parent), FTabBar(new TZovTabBar(this)), FTabFocusPolicy(Qt::StrongFocus)
{
    // QTabWidget wants its strip replaced before the first page is added, hence in the
    // constructor.
    setTabBar(FTabBar);
    // A click on a tab gives the strip the focus, so that Ctrl+Tab and the arrow keys go on from
    // the page chosen.
    FTabBar->setFocusPolicy(FTabFocusPolicy);
    FTabBar->installEventFilter(this);
    InstallPageKeyFilter();
}

bool TMyPageControl::eventFilter(QObject *Watched, QEvent *Event)
{
    // The page control passes the focus on to its strip: a hidden strip cannot take it, and Tab
    // would stop at the control before the page control for good.
    if (Watched == FTabBar && Event->type() == QEvent::HideToParent &&
        FTabBar->focusPolicy() != Qt::NoFocus) {
        // The test for NoFocus above keeps a repeated hide from storing NoFocus as the policy to
        // restore.
        FTabFocusPolicy = FTabBar->focusPolicy();
        FTabBar->setFocusPolicy(Qt::NoFocus);
    } else if (Watched == FTabBar && Event->type() == QEvent::ShowToParent)
        FTabBar->setFocusPolicy(FTabFocusPolicy);
    return QTabWidget::eventFilter(Watched, Event);
}

int TMyPageControl::AddPage(TMyTabSheet *Sheet, const QString &Caption)
{
    return addTab(Sheet, Caption);
}

void TZovTabBar::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() != Qt::Key_Left && Event->key() != Qt::Key_Right) {
        QTabBar::keyPressEvent(Event);
        return;
    }
    // In a right-to-left layout the two keys change places. Unlike Ctrl+Tab, the search stops at
    // the ends instead of wrapping round.
    const int step = Event->key() == (isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) ? -1 : 1;
    for (int i = currentIndex() + step; i >= 0 && i < count(); i += step)
        if (isTabVisible(i) && isTabEnabled(i)) {
            setCurrentIndex(i);
            break;
        }
}

void TMyPageControl::keyPressEvent(QKeyEvent *Event)
{
    const bool ctrlTab = IsPageKey(*Event);
    // Without tabs the pages follow another choice of the window: the keys go on to the page
    // control around this one.
    if (ctrlTab && FTabBar->isHidden()) {
        Event->ignore();
        return;
    }
    if (!ctrlTab || count() < 2) {
        QTabWidget::keyPressEvent(Event);
        return;
    }
    const int step = (Event->key() == Qt::Key_Backtab || (Event->modifiers() & Qt::ShiftModifier)) ? -1 : 1;
    int page = currentIndex();
    for (int pass = 1; pass < count(); ++pass) {
        // Adding count() keeps the remainder from going negative: with 4 pages, one step back from
        // page 0 is (0 - 1 + 4) % 4 = 3. The loop ends before it returns to the starting page.
        page = (page + step + count()) % count();
        if (isTabVisible(page) && isTabEnabled(page)) {
            setCurrentIndex(page);
            break;
        }
    }
    // Accepted even if no other page could be chosen, so the filter withholds the key from the
    // focused control.
    Event->accept();
    // Hiding the old page can leave nothing focused, and the filter acts only for a focused
    // widget; the strip takes the focus so that the next Ctrl+Tab works.
    if (!QApplication::focusWidget())
        FTabBar->setFocus();
}

// Null for an index without a page and also for a page that is not a TMyTabSheet.
TMyTabSheet *TMyPageControl::Page(int Index) const
{
    return qobject_cast<TMyTabSheet *>(widget(Index));
}

void TMyPageControl::SetShowBorder(bool V)
{
    if (V == FShowBorder)
        return;
    FShowBorder = V;
    setDocumentMode(!V);
    update();
}

TCheckTabSheet::TCheckTabSheet(QWidget *Parent) : TMyTabSheet(Parent) {}

// Does not call OnClickCheck, which is kept for clicks passed to ToggleClickCheck.
void TCheckTabSheet::SetCheckBoxState(Qt::CheckState V)
{
    if (V == FCheckBoxState)
        return;
    FCheckBoxState = V;
    if (FAutoEnable)
        UpdateContentsEnabled();
    if (parentWidget())
        parentWidget()->update();
}

void TCheckTabSheet::SetAutoEnable(bool V)
{
    if (V == FAutoEnable)
        return;
    FAutoEnable = V;
    // Switching it off leaves the contents enabled or disabled as they are at that moment.
    if (V)
        UpdateContentsEnabled();
}

void TCheckTabSheet::SetShowCheckbox(bool V)
{
    FShowCheckBox = V;
    update();
}

// With grey allowed the states go round unchecked, grey, checked, unchecked; otherwise grey is
// left out. OnClickCheck runs last and finds the new state and the contents already adjusted.
void TCheckTabSheet::ToggleClickCheck()
{
    switch (FCheckBoxState) {
    case Qt::Unchecked:
        FCheckBoxState = FAllowGrayed ? Qt::PartiallyChecked : Qt::Checked;
        break;
    case Qt::Checked:
        FCheckBoxState = Qt::Unchecked;
        break;
    case Qt::PartiallyChecked:
        FCheckBoxState = Qt::Checked;
        break;
    }
    if (FAutoEnable)
        UpdateContentsEnabled();
    if (OnClickCheck)
        OnClickCheck();
}

void TCheckTabSheet::UpdateContentsEnabled()
{
    // Grey counts as not checked, so it disables the contents too. Only direct children are passed
    // on, and windows owned by the sheet are left alone.
    const bool e = isEnabled() && Checked();
    for (QObject *o : children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow())
            SetControlEnabled(child, e);
    update();
}

TCheckPageControl::TCheckPageControl(QWidget *Parent) : TMyPageControl(Parent)
{
    FTabBar->SetCheckBoxes(true);
    // A page of another kind shows an unchecked box, and clicks on it have no effect.
    FTabBar->OnGetCheckState = [this](int Index) {
        auto *sheet = qobject_cast<TCheckTabSheet *>(widget(Index));
        return sheet ? int(sheet->CheckBoxState()) : int(Qt::Unchecked);
    };
    FTabBar->OnClickCheck = [this](int Index) {
        if (auto *sheet = qobject_cast<TCheckTabSheet *>(widget(Index)))
            sheet->ToggleClickCheck();
    };
}

int TCheckPageControl::AddPage(TMyTabSheet *Sheet, const QString &Caption)
{
    // Trimming first gives exactly five leading blanks whatever the caller passes. They become
    // part of the tab's text, so code that reads or compares it must allow for them.
    return TMyPageControl::AddPage(Sheet, QStringLiteral("     ") + Caption.trimmed());
}

TCheckTabSheet *TCheckPageControl::GetTabSheet(int TabIndex) const
{
    int visible = -1;
    // Hidden pages are not counted: with page 1 of four hidden, TabIndex 1 gives page 2. The
    // result is null past the last visible page or for a page of another kind.
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && ++visible == TabIndex)
            return qobject_cast<TCheckTabSheet *>(widget(i));
    return nullptr;
}
