#pragma once

#include "SortList.h"

#include <QComboBox>
#include <QListWidget>

#include <cstdint>
#include <functional>

class QPainter;
class QStyleOptionViewItem;

using TDCBGetValue = std::function<void(QWidget *Control, void *Data, int32_t &Value)>;
using TDCBSetValue = std::function<void(QWidget *Control, void *Data, int32_t Value, bool &Match)>;
// Draws one item; the state says whether it is selected or focused.
using TDrawItemEvent =
    std::function<void(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)>;

// Combo box whose typing search waits longer between keys and whose list can be wider than itself.
class TMyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TMyComboBox(QWidget *Parent = nullptr);

    // The selected item's text; without one, the edit text of an editable box, else empty.
    QString Text() const;
    // Selects the item with that text; an editable box takes an unknown text as its edit text.
    void SetText(const QString &V);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int V) { setCurrentIndex(V); }
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int V) { FDropDownWidth = V; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int V);

    void showPopup() override;

    TDrawItemEvent OnDrawItem;
    // Fires for the user's choices only.
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    int FDropDownWidth = 0;
    int FItemHeight = 18;
    QString FTyped;
    qint64 FLastKeyTime = 0;
};

// The system's standard choice control: every item carries a pointer or an integer value.
class TDataComboBox : public TMyComboBox
{
    Q_OBJECT

public:
    explicit TDataComboBox(QWidget *Parent = nullptr);

    void AddItem(const QString &Text, void *Object);
    void AddValue(const QString &Text, int32_t Value) { AddItem(Text, ValuePtr(Value)); }
    // The object of item Index; an index outside the list raises EListError.
    void *Object(int Index) const;

    void *Data() const;
    void SetData(void *P);
    void *NoData() const { return FNoData; }
    void SetNoData(void *P) { FNoData = P; }
    int32_t Value() const;
    void SetValue(int32_t V);
    // -1 outside the list; writing outside the list is ignored.
    int32_t Values(int Index) const;
    void SetValues(int Index, int32_t V);
    void DeleteItem(void *Item);

    template <class L, class T> void FillStrings(const L &List, T *SelItem, T *EmptyItem)
    {
        void *sel = SelItem ? static_cast<void *>(SelItem) : Data();
        TStringItems<T> lines;
        List.FillStrings(lines, EmptyItem, true);
        clear();
        for (const auto &line : lines)
            AddItem(line.Text, line.Object);
        SetData(sel);
    }

    static void *ValuePtr(int32_t V) { return reinterpret_cast<void *>(static_cast<intptr_t>(V)); }
    static int32_t PtrValue(void *P) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(P)); }

    TDCBGetValue OnGetValue;
    TDCBSetValue OnSetValue;

private:
    void *FNoData = nullptr;
};

// Owner-drawn list box with item objects, hot-light tracking, a divider line and a "selected" event.
// The list box styles: virtual lists hold only a count and ask OnData and OnDataObject
// for an item's text and object.
enum TListBoxStyle : uint8_t {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};

class TMyListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TMyListBox(QWidget *Parent = nullptr);

    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle V);
    bool IsVirtual() const { return FStyle == lbVirtual || FStyle == lbVirtualOwnerDraw; }
    // The number of items of a virtual list; other lists count their items.
    int Count() const { return count(); }
    void SetCount(int V);
    // An item's text: from OnData in a virtual list, else the item's own.
    QString ItemText(int Index) const;

    void AddItem(const QString &Text, void *Object);
    void *Object(int Index) const;

    void *Data() const;
    void SetData(void *P);
    void *NoData() const { return FNoData; }
    void SetNoData(void *P) { FNoData = P; }
    int32_t Value() const { return TDataComboBox::PtrValue(Data()); }
    int32_t Values(int Index) const;
    QString Text() const;
    void SetText(const QString &V);
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int V) { setCurrentRow(V); }

    bool HotLight() const { return FHotLight; }
    void SetHotLight(bool V);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool V);
    int AutoSelectIndex() const { return FAutoSelectIdx; }
    void SetAutoSelectIndex(int V);
    int HotLightIndex() const { return FHotLightIdx; }
    int DividerIndex() const { return FDividerIndex; }
    void SetDividerIndex(int V);
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool V) { FRightClickSelect = V; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int V);
    // First item beginning with the text, else the first containing it (case ignored), else -1.
    int MatchIndex(const QString &MatchText) const;
    // Descendants refuse items for hot-light, auto-select and right-click selection.
    virtual bool IsSelectableItem(int Index) const;
    // No search by typing: letters typed into the list select nothing.
    void keyboardSearch(const QString &Search) override;

    std::function<void(QWidget *Control, int Index, QString &Data)> OnData;
    std::function<void(QWidget *Control, int Index, void *&DataObject)> OnDataObject;
    std::function<int(QWidget *Control, const QString &FindString)> OnDataFind;
    std::function<void()> OnChanged;
    std::function<void()> OnSelected;
    std::function<void()> OnAutoSelect;
    std::function<void()> OnClick;
    std::function<void(int Index)> OnBeforeDrawItem;
    // Changes font or brush before an item is drawn the standard way.
    std::function<void(TMyListBox *Control, int Index, QFont &Font, QColor &Brush)> OnPrepareDrawItem;
    TDrawItemEvent OnDrawItem;

    // Draws item Index into Rect as the list's own painting does.
    void PaintItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected) const;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    // A drag given up leaves the selection as it was when the drag began.
    void startDrag(Qt::DropActions SupportedActions) override;

private:
    void Selected();
    void SetHotIndex(int V);

    TListBoxStyle FStyle = lbOwnerDrawFixed;
    void *FNoData = nullptr;
    bool FAutoSelect = false;
    int FAutoSelectIdx = -1;
    bool FHotLight = false;
    int FHotLightIdx = -1;
    int FDividerIndex = -1;
    bool FRightClickSelect = false;
    int FItemHeight = 16;
};
