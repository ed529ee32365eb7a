#include "DataComboBox.h"

#include "Exceptions.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

constexpr int ObjectRole = Qt::UserRole + 1;
// Typing search restarts only after this pause between keys.
constexpr qint64 SearchPauseMs = 1500;

class TComboItemDelegate : public QStyledItemDelegate
{
public:
    explicit TComboItemDelegate(TMyComboBox *Box) : QStyledItemDelegate(Box), FBox(Box) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const bool selected = Option.state & QStyle::State_Selected;
        if (FBox->OnDrawItem) {
            Painter->save();
            FBox->OnDrawItem(FBox, *Painter, Index.row(), Option.rect, selected);
            Painter->restore();
            return;
        }
        const QPalette &pal = Option.palette;
        Painter->fillRect(Option.rect, selected ? pal.highlight() : pal.base());
        Painter->setPen(!FBox->isEnabled() ? pal.color(QPalette::Disabled, QPalette::Text)
                        : selected         ? pal.highlightedText().color()
                                           : pal.text().color());
        // "&" is shown as it is: no mnemonic processing here.
        Painter->drawText(Option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          Index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        size.setHeight(FBox->ItemHeight());
        return size;
    }

private:
    TMyComboBox *FBox;
};

class TListItemDelegate : public QStyledItemDelegate
{
public:
    explicit TListItemDelegate(TMyListBox *List) : QStyledItemDelegate(List), FList(List) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        Painter->save();
        FList->PaintItem(*Painter, Index.row(), Option.rect, Option.state & QStyle::State_Selected);
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        size.setHeight(FList->ItemHeight());
        return size;
    }

private:
    TMyListBox *FList;
};

} // namespace

TMyComboBox::TMyComboBox(QWidget *Parent) : QComboBox(Parent)
{
    setEditable(true);
    setMaxVisibleItems(8);
    setItemDelegate(new TComboItemDelegate(this));
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            OnChange();
    });
}

QString TMyComboBox::Text() const
{
    if (currentIndex() >= 0)
        return itemText(currentIndex());
    return isEditable() ? currentText() : QString();
}

void TMyComboBox::SetText(const QString &V)
{
    const int index = findText(V, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0 || !isEditable()) {
        setCurrentIndex(index);
        return;
    }
    setCurrentIndex(-1);
    setEditText(V);
}

void TMyComboBox::SetItemHeight(int V)
{
    FItemHeight = V;
    update();
}

void TMyComboBox::showPopup()
{
    QComboBox::showPopup();
    view()->setMinimumWidth(FDropDownWidth > 0 ? FDropDownWidth : width());
}

void TMyComboBox::keyPressEvent(QKeyEvent *Event)
{
    const QString text = Event->text();
    if (isEditable() || text.isEmpty() || !text.at(0).isPrint()) {
        QComboBox::keyPressEvent(Event);
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - FLastKeyTime > SearchPauseMs)
        FTyped.clear();
    FLastKeyTime = now;
    FTyped += text;
    const int index = findText(FTyped, Qt::MatchStartsWith);
    if (index >= 0 && index != currentIndex()) {
        setCurrentIndex(index);
        emit activated(index);
    }
}

void TMyComboBox::paintEvent(QPaintEvent *Event)
{
    if (!OnDrawItem || isEditable() || currentIndex() < 0) {
        QComboBox::paintEvent(Event);
        return;
    }
    // The closed box shows its item as the owner draws it in the list.
    QPainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, this);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    p.save();
    OnDrawItem(this, p, currentIndex(), field, hasFocus());
    p.restore();
}

void TMyComboBox::changeEvent(QEvent *Event)
{
    QComboBox::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        update();
}

TDataComboBox::TDataComboBox(QWidget *Parent) : TMyComboBox(Parent)
{
    setEditable(false);
}

void TDataComboBox::AddItem(const QString &Text, void *Object)
{
    addItem(Text, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
}

void *TDataComboBox::Object(int Index) const
{
    if (Index < 0 || Index >= count())
        RaiseListIndexError(Index);
    return reinterpret_cast<void *>(itemData(Index).value<quintptr>());
}

void *TDataComboBox::Data() const
{
    return currentIndex() < 0 ? FNoData : Object(currentIndex());
}

void TDataComboBox::SetData(void *P)
{
    int index = findData(QVariant::fromValue(reinterpret_cast<quintptr>(P)));
    if (index < 0 && FNoData)
        index = findData(QVariant::fromValue(reinterpret_cast<quintptr>(FNoData)));
    setCurrentIndex(index);
    update();
}

int32_t TDataComboBox::Value() const
{
    if (!OnGetValue)
        return PtrValue(Data());
    void *data = Data() ? Data() : FNoData;
    int32_t value = 0;
    if (!data)
        return 0;
    OnGetValue(const_cast<TDataComboBox *>(this), data, value);
    return value;
}

void TDataComboBox::SetValue(int32_t V)
{
    if (!OnSetValue) {
        SetData(ValuePtr(V));
        return;
    }
    for (int i = 0; i < count(); ++i) {
        void *object = Object(i);
        if (!object)
            continue;
        bool match = false;
        OnSetValue(this, object, V, match);
        if (match) {
            setCurrentIndex(i);
            return;
        }
    }
}

int32_t TDataComboBox::Values(int Index) const
{
    return Index < 0 || Index >= count() ? -1 : PtrValue(Object(Index));
}

void TDataComboBox::SetValues(int Index, int32_t V)
{
    if (Index >= 0 && Index < count())
        setItemData(Index, QVariant::fromValue(reinterpret_cast<quintptr>(ValuePtr(V))));
}

void TDataComboBox::DeleteItem(void *Item)
{
    const int index = findData(QVariant::fromValue(reinterpret_cast<quintptr>(Item)));
    if (index >= 0)
        removeItem(index);
}

TMyListBox::TMyListBox(QWidget *Parent) : QListWidget(Parent)
{
    setItemDelegate(new TListItemDelegate(this));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    setMouseTracking(true);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (OnChanged)
            OnChanged();
    });
}

void TMyListBox::AddItem(const QString &Text, void *Object)
{
    auto *item = new QListWidgetItem(Text, this);
    item->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
}

void TMyListBox::SetStyle(TListBoxStyle V)
{
    if (V == FStyle)
        return;
    const bool wasVirtual = IsVirtual();
    FStyle = V;
    setUniformItemSizes(V != lbOwnerDrawVariable);
    if (wasVirtual != IsVirtual())
        clear();
    viewport()->update();
}

void TMyListBox::SetCount(int V)
{
    if (!IsVirtual())
        return;
    V = std::max(V, 0);
    while (count() > V)
        delete takeItem(count() - 1);
    while (count() < V)
        new QListWidgetItem(this);
    viewport()->update();
}

QString TMyListBox::ItemText(int Index) const
{
    const QListWidgetItem *it = item(Index);
    if (!it)
        return QString();
    if (!IsVirtual())
        return it->text();
    QString data;
    if (OnData)
        OnData(const_cast<TMyListBox *>(this), Index, data);
    return data;
}

void *TMyListBox::Object(int Index) const
{
    if (IsVirtual()) {
        void *object = nullptr;
        if (Index >= 0 && Index < count() && OnDataObject)
            OnDataObject(const_cast<TMyListBox *>(this), Index, object);
        return object;
    }
    const QListWidgetItem *it = item(Index);
    return it ? reinterpret_cast<void *>(it->data(ObjectRole).value<quintptr>()) : nullptr;
}

void *TMyListBox::Data() const
{
    return currentRow() < 0 ? FNoData : Object(currentRow());
}

void TMyListBox::SetData(void *P)
{
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (Object(i) == P)
            found = i;
    if (found < 0 && FNoData)
        for (int i = 0; i < count() && found < 0; ++i)
            if (Object(i) == FNoData)
                found = i;
    setCurrentRow(found);
    if (found >= 0 && selectionMode() == QAbstractItemView::MultiSelection)
        item(found)->setSelected(true);
    viewport()->update();
}

int32_t TMyListBox::Values(int Index) const
{
    return Index < 0 || Index >= count() ? -1 : TDataComboBox::PtrValue(Object(Index));
}

QString TMyListBox::Text() const
{
    return currentRow() < 0 ? QString() : ItemText(currentRow());
}

void TMyListBox::SetText(const QString &V)
{
    int found = -1;
    if (!V.isEmpty())
        for (int i = 0; i < count() && found < 0; ++i)
            if (ItemText(i) == V)
                found = i;
    setCurrentRow(found);
}

void TMyListBox::SetHotLight(bool V)
{
    FHotLight = V;
    if (V)
        FAutoSelect = false;
}

void TMyListBox::SetAutoSelect(bool V)
{
    FAutoSelect = V;
    if (V) {
        FHotLight = false;
        setSelectionMode(QAbstractItemView::MultiSelection);
    }
}

void TMyListBox::SetAutoSelectIndex(int V)
{
    V = std::max(V, 0);
    if (V == FAutoSelectIdx)
        return;
    FAutoSelectIdx = V;
    blockSignals(true);
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(i <= V);
    blockSignals(false);
    if (OnAutoSelect)
        OnAutoSelect();
    setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void TMyListBox::SetDividerIndex(int V)
{
    FDividerIndex = V;
    viewport()->update();
}

void TMyListBox::SetItemHeight(int V)
{
    FItemHeight = V;
    doItemsLayout();
}

int TMyListBox::MatchIndex(const QString &MatchText) const
{
    for (int i = 0; i < count(); ++i)
        if (ItemText(i).startsWith(MatchText, Qt::CaseInsensitive))
            return i;
    for (int i = 0; i < count(); ++i)
        if (ItemText(i).contains(MatchText, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool TMyListBox::IsSelectableItem(int) const
{
    return true;
}

void TMyListBox::PaintItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected) const
{
    QFont font = this->font();
    QColor brush = Selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base);
    QColor textColor =
        Selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
    if (FHotLight && Index == FHotLightIdx) {
        font.setUnderline(true);
        if (!Selected)
            textColor = palette().color(QPalette::Link);
    }
    if (OnBeforeDrawItem)
        OnBeforeDrawItem(Index);
    if (OnDrawItem) {
        Canvas.setFont(font);
        OnDrawItem(const_cast<TMyListBox *>(this), Canvas, Index, Rect, Selected);
    } else {
        if (OnPrepareDrawItem)
            OnPrepareDrawItem(const_cast<TMyListBox *>(this), Index, font, brush);
        Canvas.fillRect(Rect, brush);
        if (item(Index)) {
            Canvas.setFont(font);
            Canvas.setPen(textColor);
            const QRect textRect = Rect.adjusted(2, 0, -2, 0);
            const Qt::Alignment lead = isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
            Canvas.drawText(textRect, lead | Qt::AlignVCenter | Qt::TextSingleLine,
                            QFontMetrics(font).elidedText(ItemText(Index), Qt::ElideRight, textRect.width()));
        }
    }
    // Two lines part the divider item from the next one.
    Canvas.setPen(QPen(Qt::gray, 1));
    if (Index == FDividerIndex && Index < count() - 1)
        Canvas.drawLine(Rect.left(), Rect.bottom(), Rect.right(), Rect.bottom());
    if (Index == FDividerIndex + 1 && Index > 0)
        Canvas.drawLine(Rect.left(), Rect.top() + 1, Rect.right(), Rect.top() + 1);
}

void TMyListBox::Selected()
{
    if (OnSelected)
        OnSelected();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (!w->isVisible()) {
            FHotLightIdx = -1;
            break;
        }
}

void TMyListBox::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::RightButton && FRightClickSelect) {
        const int index = indexAt(Event->pos()).row();
        if (index >= 0 && IsSelectableItem(index)) {
            if (selectionMode() == QAbstractItemView::SingleSelection)
                setCurrentRow(index);
            else if (!item(index)->isSelected()) {
                clearSelection();
                setCurrentRow(index, QItemSelectionModel::Select);
            }
            Selected();
            if (OnClick)
                OnClick();
        }
    }
    QListWidget::mousePressEvent(Event);
}

void TMyListBox::mouseReleaseEvent(QMouseEvent *Event)
{
    QListWidget::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton) {
        Selected();
        if (OnClick)
            OnClick();
    }
}

void TMyListBox::SetHotIndex(int V)
{
    if (V == FHotLightIdx)
        return;
    FHotLightIdx = V;
    viewport()->update();
}

void TMyListBox::mouseMoveEvent(QMouseEvent *Event)
{
    if (FHotLight || FAutoSelect) {
        int index = indexAt(Event->pos()).row();
        if (index >= 0 && IsSelectableItem(index)) {
            if (FHotLight)
                SetHotIndex(index);
            else
                SetAutoSelectIndex(index);
        }
    }
    QListWidget::mouseMoveEvent(Event);
}

void TMyListBox::leaveEvent(QEvent *Event)
{
    SetHotIndex(-1);
    QListWidget::leaveEvent(Event);
}

void TMyListBox::keyPressEvent(QKeyEvent *Event)
{
    QListWidget::keyPressEvent(Event);
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        Selected();
}

void TMyListBox::startDrag(Qt::DropActions SupportedActions)
{
    auto selectedRows = [this] {
        QList<int> rows;
        for (int i = 0; i < count(); ++i)
            if (item(i)->isSelected())
                rows << i;
        return rows;
    };
    const QList<int> before = selectedRows();
    const int items = count();
    const int current = currentRow();
    QListWidget::startDrag(SupportedActions);
    // Rows, not items: a drop that moved items away has deleted them, and then nothing is put back.
    if (count() != items || selectedRows() == before)
        return;
    const QSignalBlocker quiet(selectionModel());
    clearSelection();
    for (int row : before)
        item(row)->setSelected(true);
    setCurrentRow(current, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void TMyListBox::keyboardSearch(const QString &) {}

void TMyListBox::keyReleaseEvent(QKeyEvent *Event)
{
    QListWidget::keyReleaseEvent(Event);
    switch (Event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        Selected();
        break;
    default:
        break;
    }
}
