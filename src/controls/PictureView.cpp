/*
 * Shows a list of opaque item pointers as a vertically scrolling grid and leaves their drawing to
 * OnPaintItem. Changes to the list or the cell sizes go through ItemsChanged(), which drops stale
 * indices, has Layout() work out the columns and rows, and repaints. Hit tests, cell rectangles
 * and drop positions all depend on FCols from that layout and on FVertOffset, which follows the
 * scroll bar. The selection is held as pointers, apart from the list, while the anchors of clicks
 * and ranges are indices. A mouse press records the item and may select it; the release, or a drag
 * started in between, completes the action.
 */
#include "PictureView.h"

#include "ControlColors.h"
#include "ScrollBar95.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// In milliseconds, so a drag held at an edge scrolls at most four steps a second.
constexpr int DragScrollInterval = 250;
const char *const DragMimeType = "application/x-zv-pictureview";

} // namespace

TPictureView::TPictureView(QWidget *Parent)
    : QFrame(Parent), FScrollBar(new TScrollBar95(Qt::Vertical, this)), FColor(clWindow)
{
    FScrollBar->SetSmallChange(1);
    // FVertOffset is a copy of the bar's position that painting and hit tests use, so it has to
    // follow each change.
    FScrollBar->OnChange = [this](QObject *) {
        FVertOffset = FScrollBar->Position();
        update();
    };
    FTimer.setInterval(DragScrollInterval);
    connect(&FTimer, &QTimer::timeout, this, &TPictureView::DragScrollTick);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    // Delivers moves without a button held, which mouseMoveEvent() needs to switch the cursor over
    // items.
    setMouseTracking(true);
    resize(150, 180);
}

TPictureView::~TPictureView() = default;

// The area for cells, with its origin at 0,0 inside the frame. With contents 150 wide and a bar of
// 16 it is 134 wide; a view narrower than the bar gives 0, not a negative width.
QRect TPictureView::ClientRect() const
{
    const QRect c = contentsRect();
    return QRect(0, 0, std::max(0, c.width() - FScrollBar->sizeHint().width()), c.height());
}

// Turns widget coordinates into those of ClientRect(). Calls to update() need the opposite shift,
// by contentsRect().topLeft().
QPoint TPictureView::ToClient(const QPoint &P) const
{
    return P - contentsRect().topLeft();
}

// Each step is a picture's size plus one gap: 100 and 10 give 110. The size setters call this
// before ItemsChanged(), since the layout must see the new steps.
void TPictureView::UpdateDeltas()
{
    FPictureDelta = FPictureSize + FPictureSpace;
    FPictureDeltaX = FPictureWidth + FPictureSpace;
    FPictureDeltaY = FPictureHeight + FPictureSpace;
}

void TPictureView::Layout()
{
    // Zeroed first, so that each early return leaves a grid without columns, which the geometry
    // methods answer with an empty rectangle or -1.
    FCols = 0;
    FRows = 0;
    if (FInfos.empty())
        return;
    const QRect client = ClientRect();
    // Without a pitch no column fits; every geometry answer is then empty.
    if (DX() <= 0 || DY() <= 0)
        return;
    FCols = client.width() / DX();
    if (FCols == 0)
        return;
    // Rounds up for a partly filled last row: 7 items in 3 columns give 2 + 1 = 3 rows.
    FRows = Count() / FCols + (Count() % FCols ? 1 : 0);
    FScrollBar->SetLargeChange(std::max(DY(), client.height() / DY()));
    FScrollBar->SetMax(FRows * DY() + FPictureSpace);
    FScrollBar->SetSmallChange(DY());
    FScrollBar->SetPageSize(client.height());
    // Read back after the new limits are set, so that the offset matches whatever position the bar
    // now holds.
    FVertOffset = FScrollBar->Position();
}

// Between BeginUpdate() and EndUpdate() the repaint is left out; EndUpdate() makes up for it.
void TPictureView::Changed()
{
    if (FNoUpdate == 0)
        update();
}

// The order matters: stale indices go before anything uses the new list, and the layout is ready
// before the repaint. The layout also runs inside an update bracket, so geometry stays current
// there.
void TPictureView::ItemsChanged()
{
    DropStaleIndices();
    Layout();
    Changed();
}

void TPictureView::DropStaleIndices()
{
    // Deletions may leave these past the end; a Shift-click then ranges inside the list.
    if (FLastSelItemIdx >= Count())
        FLastSelItemIdx = -1;
    if (FSelStart >= Count() || FSelEnd >= Count())
        FSelStart = FSelEnd = -1;
    if (FClickedItemIdx >= Count())
        FClickedItemIdx = -1;
}

// The cell in client coordinates, scrolled. With 3 columns index 5 is column 2 of row 1. The upper
// end of Index is not checked.
QRect TPictureView::CellRect(int32_t Index) const
{
    if (FCols <= 0 || Index < 0)
        return {};
    return QRect(FPictureSpace + DX() * (Index % FCols), FPictureSpace + DY() * (Index / FCols) - FVertOffset,
                 PicW(), PicH());
}

void TPictureView::RepaintCell(int32_t Index)
{
    const QRect r = CellRect(Index);
    if (!r.isEmpty() && FNoUpdate == 0)
        update(r.translated(contentsRect().topLeft()));
}

// Has to run while FSelected still holds the old items. An item no longer in the list gets index
// -1, whose empty rectangle repaints nothing.
void TPictureView::RepaintSelection()
{
    for (void *p : FSelected)
        RepaintCell(IndexOf(p));
}

// A linear search that returns the first match, so for a pointer listed twice the later position
// is never found.
int32_t TPictureView::IndexOf(void *Item) const
{
    const auto it = std::find(FInfos.begin(), FInfos.end(), Item);
    return it == FInfos.end() ? -1 : static_cast<int32_t>(it - FInfos.begin());
}

bool TPictureView::IsSelected(void *Item) const
{
    return std::find(FSelected.begin(), FSelected.end(), Item) != FSelected.end();
}

int32_t TPictureView::AddItem(void *Item)
{
    FInfos.push_back(Item);
    ItemsChanged();
    return Count() - 1;
}

void TPictureView::InsertItem(int32_t Index, void *Item)
{
    Index = std::clamp(Index, 0, Count());
    FInfos.insert(FInfos.begin() + Index, Item);
    ItemsChanged();
}

void TPictureView::AddItems(const TPictureView &Source)
{
    InsertItems(Count(), Source);
}

void TPictureView::InsertItems(int32_t Index, const TPictureView &Source)
{
    // Copied because Source may be this view, and a vector cannot insert a range of its own
    // elements.
    const std::vector<void *> items = Source.FInfos;
    Index = std::clamp(Index, 0, Count());
    FInfos.insert(FInfos.begin() + Index, items.begin(), items.end());
    ItemsChanged();
}

void TPictureView::AddSelItems(const TPictureView &Source)
{
    InsertSelItems(Count(), Source);
}

void TPictureView::InsertSelItems(int32_t Index, const TPictureView &Source)
{
    // The items arrive in the order they were selected, which may differ from their order in the
    // source's grid.
    const std::vector<void *> items = Source.FSelected;
    Index = std::clamp(Index, 0, Count());
    FInfos.insert(FInfos.begin() + Index, items.begin(), items.end());
    ItemsChanged();
}

void TPictureView::AddUnique(const TPictureView &Source)
{
    const std::vector<void *> items = Source.FInfos;
    // IndexOf() searches the growing list, so an item that occurs twice in Source is still added
    // once.
    for (void *p : items)
        if (IndexOf(p) < 0)
            FInfos.push_back(p);
    ItemsChanged();
}

void TPictureView::FillItems(const std::vector<void *> &Items)
{
    FLastSelItemIdx = -1;
    FSelected.clear();
    FInfos = Items;
    FScrollBar->SetPosition(0);
    // Set here as well because Layout() returns early for an empty list and would leave the old
    // offset.
    FVertOffset = 0;
    ItemsChanged();
}

void TPictureView::GetItems(std::vector<void *> *Items) const
{
    if (Items)
        *Items = FInfos;
}

void TPictureView::Clear()
{
    FInfos.clear();
    FSelected.clear();
    FLastSelItemIdx = -1;
    ItemsChanged();
}

void TPictureView::DeleteItem(int32_t Index)
{
    if (Index < 0 || Index >= Count())
        return;
    void *item = FInfos[Index];
    if (FSelectedItem == item)
        FSelectedItem = nullptr;
    // Must come before the erase, since SelectItem() looks the item up by index. It is deselected
    // without a report.
    SelectItem(Index, false, false);
    FInfos.erase(FInfos.begin() + Index);
    ItemsChanged();
}

int32_t TPictureView::RemoveItem(void *Item)
{
    // An unknown item gives -1, which DeleteItem() ignores and the caller gets back.
    const int32_t index = IndexOf(Item);
    DeleteItem(index);
    return index;
}

// ToIndex is the position after the item has been taken out: moving A in A B C D from 0 to 2 gives
// B C A D. The count stays the same, so a repaint without a new layout is enough.
void TPictureView::MoveItem(int32_t FromIndex, int32_t ToIndex)
{
    if (FromIndex < 0 || FromIndex >= Count() || ToIndex < 0)
        return;
    ToIndex = std::min(ToIndex, Count() - 1);
    void *item = FInfos[FromIndex];
    FInfos.erase(FInfos.begin() + FromIndex);
    FInfos.insert(FInfos.begin() + ToIndex, item);
    Changed();
}

void TPictureView::MoveSelectedItems(int32_t ToStartIndex)
{
    // Joins the repaints of the single moves into one.
    BeginUpdate();
    const std::vector<void *> selected = FSelected;
    int32_t to = ToStartIndex;
    for (void *p : selected)
        MoveItem(IndexOf(p), to++);
    EndUpdate();
}

int32_t TPictureView::Compare(void *A, void *B)
{
    // Stays 0, meaning equal, when the handler sets nothing. OnCompare is called unchecked here;
    // Sort() has tested it.
    int32_t result = 0;
    OnCompare(this, A, B, result);
    return result;
}

// Partitions around the middle item, recurses into the left part and loops on the right. For 3 1 2
// the pivot is 1: the first pass swaps to 1 3 2, and the next, on the last two, gives 1 2 3. Equal
// items may change their order.
void TPictureView::QuickSort(int32_t L, int32_t R)
{
    // The index walks are bounded by L and R: a compare that contradicts itself must not lead
    // them out of the list.
    while (L < R) {
        int32_t i = L;
        int32_t j = R;
        // Held as a pointer, not an index, since the swaps may move the pivot.
        void *pivot = FInfos[(L + R) / 2];
        do {
            while (i < R && Compare(FInfos[i], pivot) < 0)
                ++i;
            while (j > L && Compare(FInfos[j], pivot) > 0)
                --j;
            // Also true when both walks meet on one item: the swap then does nothing, but the
            // steps after it end the loop.
            if (i <= j) {
                std::swap(FInfos[i], FInfos[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (L < j)
            QuickSort(L, j);
        L = i;
    }
}

void TPictureView::Sort()
{
    if (FInfos.empty() || !OnCompare)
        return;
    QuickSort(0, Count() - 1);
    Changed();
}

void TPictureView::BeginUpdate()
{
    ++FNoUpdate;
}

void TPictureView::EndUpdate()
{
    // A call without a matching BeginUpdate() is ignored, so the counter never goes below zero.
    if (FNoUpdate == 0)
        return;
    if (--FNoUpdate == 0)
        update();
}

void TPictureView::SelectAll()
{
    FSelected = FInfos;
    Changed();
}

void TPictureView::SelectNone()
{
    FSelected.clear();
    Changed();
}

void TPictureView::SelectInvert()
{
    // Built in list order in a separate vector, because IsSelected() still reads the old
    // selection.
    std::vector<void *> inverted;
    for (void *p : FInfos)
        if (!IsSelected(p))
            inverted.push_back(p);
    FSelected = std::move(inverted);
    Changed();
}

void *TPictureView::Item(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FInfos[Index] : nullptr;
}

void TPictureView::SetItem(int32_t Index, void *P)
{
    if (Index < 0 || Index >= Count())
        return;
    void *old = FInfos[Index];
    FInfos[Index] = P;
    // A selected item passes its selection on to its replacement; otherwise FSelected would keep a
    // pointer that has left the list.
    std::replace(FSelected.begin(), FSelected.end(), old, P);
    Changed();
}

bool TPictureView::Selected(int32_t Index) const
{
    return Index >= 0 && Index < Count() && IsSelected(FInfos[Index]);
}

void TPictureView::SetSelected(int32_t Index, bool B)
{
    if (Index >= 0 && Index < Count())
        SelectItem(Index, B, true);
}

// Index must be valid: it is not checked here. Selecting reports even if the item was selected
// already, while deselecting reports only a real change. An item is never entered twice in
// FSelected.
void TPictureView::SelectItem(int32_t Index, bool Select, bool Notify)
{
    void *item = FInfos[Index];
    const auto it = std::find(FSelected.begin(), FSelected.end(), item);
    if (Select) {
        if (it == FSelected.end())
            FSelected.push_back(item);
        RepaintCell(Index);
        if (Notify && OnSelectItem)
            OnSelectItem(this, Index, item);
        return;
    }
    if (it != FSelected.end()) {
        FSelected.erase(it);
        if (Notify && OnSelectItem)
            OnSelectItem(this, Index, item);
    }
    RepaintCell(Index);
}

void TPictureView::ClearSelection()
{
    // The repaint comes first, as it finds the cells through FSelected.
    RepaintSelection();
    FSelected.clear();
}

void TPictureView::SelectAlone(int32_t Index, bool Notify)
{
    // The item that was selected last is left alone. A caller that wants it selected afresh must
    // set FLastSelItemIdx to -1 first.
    if (Index == FLastSelItemIdx)
        return;
    ClearSelection();
    SelectItem(Index, true, Notify);
    FLastSelItemIdx = Index;
    // Without Notify this is left to mouseReleaseEvent(), which also makes the report.
    if (Notify)
        FSelectedItem = FInfos[Index];
}

void TPictureView::SetSelectedItem(void *P)
{
    if (P != FSelectedItem) {
        if (FSelectedItem) {
            const int32_t old = IndexOf(FSelectedItem);
            if (old >= 0)
                SelectItem(old, false, false);
        }
        const int32_t index = IndexOf(P);
        if (index >= 0) {
            // The handler runs while FSelectedItem still holds the previous item, because the
            // assignment comes at the end.
            SelectItem(index, true, true);
            FLastSelItemIdx = index;
            FSelStart = FSelEnd = index;
        }
    }
    FSelectedItem = P;
}

// Returns -1 for the gaps too. With steps of 110, a gap of 10 and 3 columns, X 225 falls in column
// 2 but before its cell at 230, so it misses; X 235 in row 1 gives 2 + 1 * 3 = 5.
int32_t TPictureView::GetItemIndexAtPos(int X, int Y) const
{
    if (FCols <= 0 || X < FPictureSpace || X > DX() * FCols)
        return -1;
    const int y = Y + FVertOffset;
    if (y < FPictureSpace)
        return -1;
    const int c = X / DX();
    if (X < c * DX() + FPictureSpace)
        return -1;
    const int r = y / DY();
    if (y < r * DY() + FPictureSpace)
        return -1;
    const int index = c + r * FCols;
    return index < Count() ? index : -1;
}

// Unlike GetItemIndexAtPos() this counts a gap to the cell after it and stops at Count(), the
// place for appending: with 7 items in 3 columns, column 2 of row 2 gives 8, cut to 7.
int32_t TPictureView::GetDragIndex(int X, int Y) const
{
    if (FCols <= 0)
        return -1;
    return std::min(X / DX() + ((Y + FVertOffset) / DY()) * FCols, Count());
}

void TPictureView::MakeVisible(void *Item)
{
    const int32_t index = IndexOf(Item);
    if (index < 0 || FCols <= 0)
        return;
    // The cell's top in content coordinates, less the gap above it.
    const int top = DY() * (index / FCols);
    // Brings the row to the top of the view, but not beyond the last page: with a maximum of 340
    // and a page of 200, a row at 220 scrolls only to 140.
    FScrollBar->SetPosition(std::min(top, FScrollBar->Max() - FScrollBar->PageSize()));
}

void TPictureView::SetPicFormat(TPicFormat V)
{
    if (V == FPicFormat)
        return;
    FPicFormat = V;
    ItemsChanged();
}

void TPictureView::SetPictureSize(int32_t V)
{
    if (V == FPictureSize)
        return;
    FPictureSize = V;
    UpdateDeltas();
    ItemsChanged();
}

void TPictureView::SetPictureHeight(int32_t V)
{
    if (V == FPictureHeight)
        return;
    FPictureHeight = V;
    UpdateDeltas();
    ItemsChanged();
}

void TPictureView::SetPictureWidth(int32_t V)
{
    if (V == FPictureWidth)
        return;
    FPictureWidth = V;
    UpdateDeltas();
    ItemsChanged();
}

void TPictureView::SetPictureSpace(int32_t V)
{
    if (V == FPictureSpace)
        return;
    FPictureSpace = V;
    UpdateDeltas();
    ItemsChanged();
}

void TPictureView::SetMultiSelect(bool V)
{
    FMultiSelect = V;
    if (!V) {
        ClearSelection();
        Changed();
    }
}

void TPictureView::SetEmptyText(const QString &V)
{
    if (V == FEmptyText)
        return;
    FEmptyText = V;
    Changed();
}

void TPictureView::SetEnabled(bool V)
{
    // The own flag: the scroll bar stays usable in a disabled view.
    FEnabled = V;
    FScrollBar->setEnabled(true);
    update();
}

void TPictureView::SetColor(TColor V)
{
    FColor = V;
    update();
}

void TPictureView::SetSingleBorder(bool V)
{
    setFrameStyle(V ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(V ? 2 : 0);
    // The border takes room from the client area as a resize would.
    PlaceScrollBar();
}

void TPictureView::PlaceScrollBar()
{
    const QRect c = contentsRect();
    const int w = FScrollBar->sizeHint().width();
    // QRect::right() is the last pixel inside, hence the + 1: contents 150 wide from 0 and a bar
    // of 16 put the bar at 134.
    FScrollBar->setGeometry(c.right() + 1 - w, c.top(), w, c.height());
    Layout();
    update();
}

void TPictureView::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    PlaceScrollBar();
}

void TPictureView::paintEvent(QPaintEvent *Event)
{
    QFrame::paintEvent(Event);
    QPainter p(this);
    const QRect client = ClientRect();
    p.translate(contentsRect().topLeft());
    p.setClipRect(client);
    p.fillRect(client, QtColor(FColor));
    // Qt does not support exceptions that leave an event handler, so one thrown by OnPaintItem
    // ends the drawing here.
    try {
        if (!FInfos.empty()) {
            const int w = PicW();
            const int h = PicH();
            QRect r(FPictureSpace, FPictureSpace - FVertOffset, w, h);
            // The loop walks FInfos itself, so OnPaintItem must not add or remove items.
            for (void *item : FInfos) {
                if (r.top() >= client.bottom() + 1)
                    break;
                if (r.bottom() + 1 > client.top() && OnPaintItem) {
                    // Keeps pens, clips and transforms set by the handler from reaching the next
                    // item.
                    p.save();
                    OnPaintItem(this, p, r, item, IsSelected(item));
                    p.restore();
                }
                r.translate(w + FPictureSpace, 0);
                // This wrap has to give the same columns as Layout(), or clicks would hit other
                // items than those drawn. At a width of 330 a cell that ends at 330 still fits.
                if (r.right() + 1 > client.right() + 1)
                    r.moveTo(FPictureSpace, r.top() + h + FPictureSpace);
            }
        } else if (!FEmptyText.isEmpty()) {
            p.setFont(font());
            const int flags = Qt::AlignCenter | Qt::TextWordWrap;
            if (!FEnabled) {
                // A light copy one pixel down and right under the shadow-coloured text gives the
                // engraved look of disabled text.
                p.setPen(QtColor(clBtnHighlight));
                p.drawText(client.translated(1, 1), flags, FEmptyText);
                p.setPen(QtColor(clBtnShadow));
            } else
                p.setPen(palette().color(QPalette::WindowText));
            p.drawText(client, flags, FEmptyText);
        }
        if (FDropLineVisible) {
            // Every other pixel inverted, so the marker shows on any picture as a dotted bar.
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            p.fillRect(DropMarkerRect(), QBrush(Qt::white, Qt::Dense4Pattern));
        }
    } catch (...) {
    }
}

void TPictureView::mousePressEvent(QMouseEvent *Event)
{
    if (!FEnabled)
        return;
    const QPoint pos = ToClient(Event->position().toPoint());
    const int32_t index = GetItemIndexAtPos(pos.x(), pos.y());
    FClickedItemIdx = index;
    if (index < 0)
        return;
    // A right press on a selected item keeps the whole selection for a context menu; the cleared
    // index makes the release skip it.
    if ((Event->buttons() & Qt::RightButton) && Selected(index)) {
        FClickedItemIdx = -1;
        return;
    }
    const Qt::KeyboardModifiers keys = Event->modifiers();
    const bool shift = keys & Qt::ShiftModifier;
    const bool ctrl = keys & Qt::ControlModifier;
    bool dragBegun = false;
    if (FCanDrag && Event->buttons() == Qt::LeftButton && !shift && !ctrl) {
        FDragPending = true;
        FPressPos = Event->position().toPoint();
        dragBegun = true;
        // Pressing an item of a multiple selection must not reduce it, so that all of it can be
        // dragged.
        if (FMultiSelect && Selected(index)) {
            FLastSelItemIdx = index;
            return;
        }
    }
    // When a drag may follow, the press reports at once, since a drag takes the mouse release away
    // from this widget.
    const bool notify = dragBegun;
    if (!FMultiSelect)
        SelectAlone(index, notify);
    else if (!FExtendedSelect)
        SelectItem(index, !Selected(index), true);
    else if (shift) {
        ClearSelection();
        // Ctrl with Shift only widens the last range: 2 to 4 with a click on 7 becomes 2 to 7, and
        // a click on 3 leaves it.
        if (ctrl && FSelStart >= 0) {
            FSelStart = std::min(FSelStart, index);
            FSelEnd = std::max(FSelEnd, index);
        } else {
            // The range runs from the last selected item to the clicked one in either direction: 5
            // and then 2 give 2 to 5. Without a last item it is the clicked one alone.
            const int32_t last = FLastSelItemIdx >= 0 ? FLastSelItemIdx : index;
            FSelStart = std::min(index, last);
            FSelEnd = std::max(index, last);
        }
        // The items are selected quietly, and one report for the clicked item follows.
        for (int32_t i = FSelStart; i <= FSelEnd && i < Count(); ++i)
            SelectItem(i, true, false);
        if (OnSelectItem)
            OnSelectItem(this, index, FInfos[index]);
    } else if (!ctrl) {
        ClearSelection();
        // Otherwise SelectAlone() would return early for the same item and leave the selection
        // just cleared.
        FLastSelItemIdx = -1;
        SelectAlone(index, notify);
    }
}

void TPictureView::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FEnabled)
        return;
    const QPoint pos = ToClient(Event->position().toPoint());
    setCursor(GetItemIndexAtPos(pos.x(), pos.y()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (FDragPending && (Event->buttons() & Qt::LeftButton) &&
        (Event->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        StartDrag();
}

void TPictureView::StartDrag()
{
    FDragPending = false;
    FDragging = true;
    FDraggedOver = false;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(DragMimeType, QByteArray::number(FClickedItemIdx));
    drag->setMimeData(mime);
    // Blocks until the drag ends, so drag moves and the drop on this view are handled inside this
    // call and EndDrag() comes after them.
    drag->exec(Qt::MoveAction);
    EndDrag();
}

void TPictureView::mouseReleaseEvent(QMouseEvent *Event)
{
    FDragPending = false;
    if (!FEnabled)
        return;
    // The item under the press counts, not the one under the release. The list may have shrunk in
    // between, hence the check against Count().
    const int32_t index = FClickedItemIdx;
    if (index >= 0 && index < Count()) {
        const bool shift = Event->modifiers() & Qt::ShiftModifier;
        const bool ctrl = Event->modifiers() & Qt::ControlModifier;
        void *item = FInfos[index];
        if (!FMultiSelect || !ctrl) {
            if (index == FLastSelItemIdx) {
                // The press has selected it already: one report, no repaint.
                FSelectedItem = item;
                if (OnSelectItem)
                    OnSelectItem(this, index, item);
            }
        } else if (!shift) {
            // Ctrl toggles the item on release, but the last selected one stays, so this path
            // never empties the selection.
            if (!Selected(index))
                SelectItem(index, true, true);
            else if (SelCount() > 1)
                SelectItem(index, false, true);
            FLastSelItemIdx = index;
        }
    }
    // Also fires for a click beside the items, with index -1 and a null item.
    if (Event->button() == Qt::LeftButton && OnClick)
        OnClick(this, FClickedItemIdx, Item(FClickedItemIdx));
}

void TPictureView::mouseDoubleClickEvent(QMouseEvent *Event)
{
    FDragPending = false;
    if (!FEnabled)
        return;
    const QPoint pos = ToClient(Event->position().toPoint());
    // Stored because the release that follows a double click reads it.
    FClickedItemIdx = GetItemIndexAtPos(pos.x(), pos.y());
    if (OnDblClick)
        OnDblClick(this, FClickedItemIdx, Item(FClickedItemIdx));
}

void TPictureView::contextMenuEvent(QContextMenuEvent *Event)
{
    const QPoint pos = ToClient(Event->pos());
    const int32_t index = GetItemIndexAtPos(pos.x(), pos.y());
    if (!FEnabled || index < 0) {
        // Accepting stops the event here, so the parent shows no menu for a gap or a disabled
        // view. Ignoring it below passes it on to the parent.
        Event->accept();
        return;
    }
    if (index == FLastSelItemIdx && OnSelectItem)
        OnSelectItem(this, index, FInfos[index]);
    Event->ignore();
}

// A bar in the gap to the left of the target cell. With steps of 110 and a gap of 10 it is 5 wide,
// and for column 2 it starts at 222, inside the gap from 220 to 229.
QRect TPictureView::DropMarkerRect() const
{
    const int w = std::max(FPictureSpace / 2, 2);
    return QRect(DX() * FDragCol + w / 2, DY() * FDragRow + FPictureSpace - FVertOffset, w, PicH());
}

void TPictureView::HideDropMarker()
{
    // The rectangle depends on FDragCol, FDragRow and the offset, so callers hide the marker
    // before they change any of these.
    if (FDropLineVisible)
        update(DropMarkerRect().translated(contentsRect().topLeft()));
    FDropLineVisible = false;
}

bool TPictureView::DragOver(QObject *Source, int X, int Y)
{
    if (!FEnabled)
        return false;
    FDraggedOver = true;
    // Without a handler only drags that started in this view are accepted.
    const bool accept = OnDragOver ? OnDragOver(this, Source, X, Y) : Source == this;
    if (!accept) {
        FTimer.stop();
        HideDropMarker();
        FDragCol = FDragRow = -1;
        return false;
    }
    const QRect client = ClientRect();
    const int band = std::max(FPictureSpace, 4);
    // Close to the upper or lower edge the timer scrolls on, even while the mouse rests.
    if (Y < band || Y > client.height() - band) {
        FDragScrollDelta = Y < band ? -1 : 1;
        if (!FTimer.isActive())
            FTimer.start();
    } else
        FTimer.stop();
    int32_t col = 0;
    int32_t row = 0;
    if (FCols > 0 && DX() > 0 && DY() > 0) {
        col = X / DX();
        row = (Y + FVertOffset) / DY();
        if (col >= FCols || row * FCols + col >= Count()) {
            // Behind the last item the marker goes to the next free place: 7 items in 3 columns
            // give row 2, column 1.
            row = Count() / FCols;
            col = Count() % FCols;
        }
    }
    if (col != FDragCol || row != FDragRow || !FDropLineVisible) {
        HideDropMarker();
        FDragCol = col;
        FDragRow = row;
        FDropLineVisible = true;
        update(DropMarkerRect().translated(contentsRect().topLeft()));
    }
    return true;
}

void TPictureView::DragScrollTick()
{
    // Hidden before the scroll moves the offset, or the old marker would not be erased. The next
    // drag move draws it again.
    HideDropMarker();
    FDragCol = FDragRow = -1;
    FScrollBar->SetPosition(FScrollBar->Position() + DY() * FDragScrollDelta);
}

void TPictureView::EndDrag()
{
    FTimer.stop();
    HideDropMarker();
    FDragCol = FDragRow = -1;
    // The drag never came over this view, so the press counts as a plain click and the selection
    // shrinks to the pressed item.
    if (!FDraggedOver && FMultiSelect && FLastSelItemIdx >= 0 && FLastSelItemIdx < Count()) {
        ClearSelection();
        SelectItem(FLastSelItemIdx, true, true);
        FSelectedItem = FInfos[FLastSelItemIdx];
    }
    FDraggedOver = false;
    FDragging = false;
    if (OnEndDrag)
        OnEndDrag(this);
}

void TPictureView::dragEnterEvent(QDragEnterEvent *Event)
{
    const QPoint pos = ToClient(Event->position().toPoint());
    if (DragOver(Event->source(), pos.x(), pos.y()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TPictureView::dragMoveEvent(QDragMoveEvent *Event)
{
    const QPoint pos = ToClient(Event->position().toPoint());
    if (DragOver(Event->source(), pos.x(), pos.y()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TPictureView::dragLeaveEvent(QDragLeaveEvent *)
{
    FTimer.stop();
    HideDropMarker();
}

void TPictureView::dropEvent(QDropEvent *Event)
{
    FTimer.stop();
    HideDropMarker();
    const QPoint pos = ToClient(Event->position().toPoint());
    // The handler gets client coordinates, the same kind that GetDragIndex() takes.
    if (OnDragDrop)
        OnDragDrop(this, Event->source(), pos.x(), pos.y());
    Event->acceptProposedAction();
}
