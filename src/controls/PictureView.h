/*
 * Declares a scrolling grid widget that holds untyped item pointers and leaves painting, comparing
 * and reacting to clicks to callbacks set by its owner. The items sit in one vector whose order
 * gives their index. The selection is a second vector of such pointers, with one further pointer
 * for the single selected item. Picture size and cell distance both depend on the picture format,
 * through four private getters. Mouse and drag events arrive through the Qt overrides, while the
 * drag steps are public as well and can be called from outside.
 */
#pragma once

#include "MyGDIPAPI.h"

#include <QFrame>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

// A forward declaration is enough here, because the class holds only a pointer to the scroll bar.
class TScrollBar95;
class QPainter;

enum TPicFormat : uint8_t { pfSquare, pfRectangle };

// A grid of equal cells, row after row, with a vertical scroll bar: the owner paints every visible
// item. Items are pointers the owner keeps; the view never frees them.
class TPictureView : public QFrame
{
    Q_OBJECT

public:
    using TPictureClick = std::function<void(TPictureView *Sender, int32_t Index, void *Item)>;
    using TPictureSortCompare =
        std::function<void(TPictureView *Sender, void *Item1, void *Item2, int32_t &Compare)>;
    using TPicturePaintItem = std::function<void(TPictureView *Sender, QPainter &Canvas, const QRect &OutRect,
                                                 void *Item, bool Selected)>;
    using TPictureSelectItem = std::function<void(TPictureView *Sender, int32_t Index, void *Item)>;

    explicit TPictureView(QWidget *Parent = nullptr);
    ~TPictureView() override;

    int32_t AddItem(void *Item);
    void InsertItem(int32_t Index, void *Item);
    void AddItems(const TPictureView &Source);
    void InsertItems(int32_t Index, const TPictureView &Source);
    void AddSelItems(const TPictureView &Source);
    void InsertSelItems(int32_t Index, const TPictureView &Source);
    void AddUnique(const TPictureView &Source);
    void FillItems(const std::vector<void *> &Items);
    void GetItems(std::vector<void *> *Items) const;
    void Clear();
    void DeleteItem(int32_t Index);
    int32_t RemoveItem(void *Item);
    void MoveItem(int32_t FromIndex, int32_t ToIndex);
    void MoveSelectedItems(int32_t ToStartIndex);
    void Sort();
    void BeginUpdate();
    void EndUpdate();
    void SelectAll();
    void SelectNone();
    void SelectInvert();

    // The cast narrows size_t to the int32_t used for every index in this interface, so the list
    // has to stay below 2^31 items.
    int32_t Count() const { return static_cast<int32_t>(FInfos.size()); }
    // Returns the live list, not a copy. Adding or removing items can invalidate iterators into
    // it, so copy it before changing the view inside a loop.
    const std::vector<void *> &Items() const { return FInfos; }
    void *Item(int32_t Index) const;
    void SetItem(int32_t Index, void *P);
    bool Selected(int32_t Index) const;
    void SetSelected(int32_t Index, bool B);
    int32_t SelCount() const { return static_cast<int32_t>(FSelected.size()); }
    // Also a live reference: a loop that deselects or deletes items while walking it should walk a
    // copy.
    const std::vector<void *> &SelectedItems() const { return FSelected; }
    void *SelectedItem() const { return FSelectedItem; }
    void SetSelectedItem(void *P);
    int32_t ClickedItemIndex() const { return FClickedItemIdx; }

    int32_t GetItemIndexAtPos(int X, int Y) const;
    int32_t GetDragIndex(int X, int Y) const;
    void MakeVisible(void *Item);
    // The cell of item Index in client coordinates; empty without columns.
    QRect CellRect(int32_t Index) const;
    QRect ClientRect() const;

    TPicFormat PicFormat() const { return FPicFormat; }
    void SetPicFormat(TPicFormat V);
    int32_t PictureSize() const { return FPictureSize; }
    void SetPictureSize(int32_t V);
    int32_t PictureHeight() const { return FPictureHeight; }
    void SetPictureHeight(int32_t V);
    int32_t PictureWidth() const { return FPictureWidth; }
    void SetPictureWidth(int32_t V);
    int32_t PictureSpace() const { return FPictureSpace; }
    void SetPictureSpace(int32_t V);
    bool ExtendedSelect() const { return FExtendedSelect; }
    // Only stores the flag, as SetCanDrag and SetHorizontal do; no layout or repaint follows from
    // the call.
    void SetExtendedSelect(bool V) { FExtendedSelect = V; }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool V);
    bool CanDrag() const { return FCanDrag; }
    void SetCanDrag(bool V) { FCanDrag = V; }
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool V) { FHorizontal = V; }
    QString EmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString &V);
    // Reads the view's own flag, which is separate from QWidget::isEnabled().
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V);
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    // The border has no field of its own: the QFrame shape is the state, so a setFrameShape call
    // from elsewhere changes this answer too.
    bool SingleBorder() const { return frameShape() != QFrame::NoFrame; }
    void SetSingleBorder(bool V);

    int32_t Cols() const { return FCols; }
    int32_t Rows() const { return FRows; }
    int32_t VertOffset() const { return FVertOffset; }
    TScrollBar95 *ScrollBar() const { return FScrollBar; }
    // Const, so callers can look at the timer's state but cannot start or stop it.
    const QTimer &DragTimer() const { return FTimer; }

    // Dragging inside the view: what a drag passing over does (answers whether it may drop), one
    // auto-scroll step, and the end of the drag.
    bool DragOver(QObject *Source, int X, int Y);
    void DragScrollTick();
    void EndDrag();
    int32_t DragCol() const { return FDragCol; }
    int32_t DragRow() const { return FDragRow; }
    bool DropLineVisible() const { return FDropLineVisible; }
    QRect DropMarkerRect() const;

    // Each of these holds a single handler, and assigning a new one replaces the last. An unset
    // std::function throws std::bad_function_call when called, so test it first.
    TPictureClick OnClick;
    TPictureSortCompare OnCompare;
    TPictureClick OnDblClick;
    TPicturePaintItem OnPaintItem;
    TPictureSelectItem OnSelectItem;
    std::function<bool(TPictureView *Sender, QObject *Source, int X, int Y)> OnDragOver;
    std::function<void(TPictureView *Sender, QObject *Source, int X, int Y)> OnDragDrop;
    std::function<void(TPictureView *Sender)> OnEndDrag;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dragLeaveEvent(QDragLeaveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    // The format decides which fields count. With the defaults, pfSquare gives 126 by 126 and
    // ignores FPictureWidth and FPictureHeight, while pfRectangle gives 150 by 100 and ignores
    // FPictureSize.
    int32_t PicW() const { return FPicFormat == pfSquare ? FPictureSize : FPictureWidth; }
    int32_t PicH() const { return FPicFormat == pfSquare ? FPictureSize : FPictureHeight; }
    // The distances switch on the same format as PicW and PicH, so size and distance always come
    // from the same set of fields.
    int32_t DX() const { return FPicFormat == pfSquare ? FPictureDelta : FPictureDeltaX; }
    int32_t DY() const { return FPicFormat == pfSquare ? FPictureDelta : FPictureDeltaY; }
    void UpdateDeltas();
    void Layout();
    // At the right edge of the client area, over its full height; then the cells again.
    void PlaceScrollBar();
    void Changed();
    void ItemsChanged();
    void RepaintCell(int32_t Index);
    void RepaintSelection();
    void SelectItem(int32_t Index, bool Select, bool Notify);
    void SelectAlone(int32_t Index, bool Notify);
    void ClearSelection();
    void DropStaleIndices();
    int32_t IndexOf(void *Item) const;
    bool IsSelected(void *Item) const;
    QPoint ToClient(const QPoint &P) const;
    void QuickSort(int32_t L, int32_t R);
    int32_t Compare(void *A, void *B);
    void HideDropMarker();
    void StartDrag();

    TScrollBar95 *FScrollBar;
    bool FHorizontal = false;
    QTimer FTimer;
    TPicFormat FPicFormat = pfSquare;
    int32_t FPictureSize = 126;
    int32_t FPictureHeight = 100;
    int32_t FPictureWidth = 150;
    int32_t FPictureSpace = 8;
    // The three starting distances are picture size plus FPictureSpace: 126 + 8 = 134, 150 + 8 =
    // 158 and 100 + 8 = 108. Changing a default size or the space means changing these as well.
    int32_t FPictureDelta = 134;
    int32_t FPictureDeltaX = 158;
    int32_t FPictureDeltaY = 108;
    QString FEmptyText;
    bool FEnabled = true;
    // The pointers are borrowed, so the owner must take an item out of the view before freeing it,
    // or a dangling pointer stays here.
    std::vector<void *> FInfos;
    // Holds item pointers rather than positions, so an entry does not say where its item stands in
    // FInfos.
    std::vector<void *> FSelected;
    bool FExtendedSelect = true;
    bool FMultiSelect = false;
    int32_t FNoUpdate = 0;
    int32_t FCols = 0;
    int32_t FRows = 0;
    int32_t FVertOffset = 0;
    // Kept apart from FSelected: SelectedItem() reads this field, SelCount() and SelectedItems()
    // read the vector. Code that changes one has to consider the other.
    void *FSelectedItem = nullptr;
    // This and the other index fields start at -1, which lies outside the valid range 0 to Count()
    // - 1.
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    int32_t FClickedItemIdx = -1;
    int32_t FLastSelItemIdx = -1;
    bool FCanDrag = false;
    bool FDropLineVisible = false;
    int32_t FDragCol = -1;
    int32_t FDragRow = -1;
    int32_t FDragScrollDelta = -1;
    bool FDragging = false;
    bool FDragPending = false;
    bool FDraggedOver = false;
    // Starts as (0, 0), which is also a real position, so the point alone cannot tell whether a
    // button was pressed.
    QPoint FPressPos;
    TColor FColor;
};
