/*
 * Shows the objects of a page as a tree on one tab and its layers as a stack of panels with
 * command buttons on the other. The tree turns mouse events into field clicks, and the window
 * turns these into a layer activation followed by a call to its selection callback. Layer commands
 * work on the current layer set, fetched afresh for each command, and mark the layout as modified.
 * The layer panels belong to their layers and are only hosted here, so they have to be detached
 * before the window dies. The window registers itself globally on construction and withdraws on
 * destruction.
 */
#include "FeldInspektor.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "FelderBasis.h"
#include "FraLayer.h"
#include "LayerIcons.h"
#include "LayerLoeschenDlg.h"
#include "Layers.h"
#include "LayoutView.h"
#include "MenueImages.h"
#include "ZentralImages.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Set by the window's constructor and cleared by its destructor, so it is null whenever no window
// is registered.
TFeldInspektorWindow *TheInspektorWindow = nullptr;

// A node of the field tree: the tree item itself, so that deleting the item deletes the node.
class TFeldTreeNode : public QTreeWidgetItem, public TTreeNode
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    QString Text() const override { return text(0); }
    void SetText(const QString &Value) override { setText(0, Value); }
    TFeldBasis *Feld() const override { return FFeld; }
    void SetFeld(TFeldBasis *Value) override { FFeld = Value; }
    int32_t SortKey() const override { return FSortKey; }
    void SetSortKey(int32_t Value) override { FSortKey = Value; }
    // An unchanged index returns early and spares fetching the icon again. The index starts at -1,
    // so that the first real one, 0 included, gets through.
    void SetImageIndex(int32_t Value) override
    {
        if (Value == FImageIndex)
            return;
        FImageIndex = Value;
        setIcon(0, ZentralIcon(TImageListKind::ILImages16, Value));
    }
    void SetSelectedIndex(int32_t Value) override { FSelectedIndex = Value; }
    void SetSelected(bool Value) override { setSelected(Value); }
    // Null for a top-level node, since Qt reports no parent item for it.
    TTreeNode *Parent() const override { return dynamic_cast<TFeldTreeNode *>(parent()); }
    int32_t Count() const override { return childCount(); }

private:
    TFeldBasis *FFeld = nullptr;
    int32_t FSortKey = 0;
    int32_t FImageIndex = -1;
    int32_t FSelectedIndex = -1;
};

// Gets from the interface back to the Qt item. Null, or a node of another class, gives null, which
// the callers below have to expect.
TFeldTreeNode *NodeOf(TTreeNode *Node)
{
    return dynamic_cast<TFeldTreeNode *>(Node);
}

// Tabs 30 pixels high, whatever the style puts around their 22-pixel pictures.
class TFixedHeightTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int Index) const override { return {QTabBar::tabSizeHint(Index).width(), 30}; }
    QSize minimumTabSizeHint(int Index) const override
    {
        return {QTabBar::minimumTabSizeHint(Index).width(), 30};
    }
};

class TFixedHeightTabWidget : public QTabWidget
{
public:
    explicit TFixedHeightTabWidget(QWidget *Parent) : QTabWidget(Parent)
    {
        // The tab bar can be replaced only from within a subclass, and Qt requires it before the
        // first tab is added.
        setTabBar(new TFixedHeightTabBar(this));
    }
};

// Without a field or a current layer the answer is false, so nothing is greyed or refused. A field
// that has no layer counts as being on another one.
bool OtherLayer(const TFeldBasis *Feld)
{
    TLayer *akt = GetAktLayer();
    return Feld && akt && Feld->Layer() != akt;
}

} // namespace

TFeldInspektorWindow *FeldInspektorWindow()
{
    return TheInspektorWindow;
}

TFeldTree::TFeldTree(QWidget *Parent) : QTreeWidget(Parent)
{
    setHeaderHidden(true);
    setIndentation(25);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIconSize(QSize(16, 16));
    // Without tracking, move events would arrive only while a button is held, and the forbidden
    // cursor could not appear on hovering.
    setMouseTracking(true);
}

TFeldTree::~TFeldTree() = default;

int32_t TFeldTree::TopCount() const
{
    return topLevelItemCount();
}

TTreeNode *TFeldTree::TopItem(int32_t Index) const
{
    return dynamic_cast<TFeldTreeNode *>(topLevelItem(Index));
}

// Inserts in front of Before, or at the end if Before is null or not a top-level node. The tree
// owns the node from the insertion on.
TTreeNode *TFeldTree::InsertTop(TTreeNode *Before, const QString &Text)
{
    auto *node = new TFeldTreeNode(QStringList{Text});
    const int index = Before ? indexOfTopLevelItem(NodeOf(Before)) : -1;
    if (index >= 0)
        insertTopLevelItem(index, node);
    else
        addTopLevelItem(node);
    // Expansion is a state of the view, so the node must already be in the tree when it is set.
    node->setExpanded(true);
    return node;
}

// Returns null without creating anything if Parent is not a node of this kind. Otherwise the
// parent item owns the new node and is opened to show it.
TTreeNode *TFeldTree::AddChild(TTreeNode *Parent, const QString &Text)
{
    TFeldTreeNode *parent = NodeOf(Parent);
    if (!parent)
        return nullptr;
    auto *node = new TFeldTreeNode(parent, QStringList{Text});
    parent->setExpanded(true);
    return node;
}

// Takes the node's children with it, and null is harmless. A field that refers to the node is not
// told, so its reference has to be dropped separately.
void TFeldTree::Delete(TTreeNode *Node)
{
    delete NodeOf(Node);
}

void TFeldTree::Clear()
{
    clear();
}

// Calls may be nested: painting stops at the first BeginUpdate and resumes at the matching last
// EndUpdate. After two begins and one end the tree is still frozen.
void TFeldTree::BeginUpdate()
{
    if (FUpdates++ == 0)
        setUpdatesEnabled(false);
}

// A surplus call is ignored, so the counter cannot fall below zero. The last one also recolours
// the tree, which catches up on nodes added meanwhile.
void TFeldTree::EndUpdate()
{
    if (FUpdates > 0 && --FUpdates == 0) {
        setUpdatesEnabled(true);
        Invalidate();
    }
}

// Recolours as well as repaints: fields outside the current layer turn grey, the others take the
// palette's text colour. The colours depend on the current layer, so this has to run again after
// that layer changes. The top-level nodes keep their colour.
void TFeldTree::Invalidate()
{
    const QBrush normal = palette().brush(QPalette::Text);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *kind = topLevelItem(i);
        for (int j = 0; j < kind->childCount(); ++j) {
            if (auto *node = dynamic_cast<TFeldTreeNode *>(kind->child(j)))
                node->setForeground(0, OtherLayer(node->Feld()) ? QBrush(Qt::gray) : normal);
        }
    }
    viewport()->update();
}

// Null over empty space and over a node that carries no field, so clicks there are dropped by the
// handlers below.
TFeldBasis *TFeldTree::FeldAt(const QPoint &Pos) const
{
    auto *node = dynamic_cast<TFeldTreeNode *>(itemAt(Pos));
    return node ? node->Feld() : nullptr;
}

// The click is reported on release, but the modifiers that count are those held at the press, so
// they are kept here.
void TFeldTree::mousePressEvent(QMouseEvent *Event)
{
    FPressShift = Event->modifiers();
    FDoubleClick = false;
    QTreeWidget::mousePressEvent(Event);
}

// A double click reaches the widget as press, release, double click, release. The first release
// reports a single click; the flag swallows the second, which would otherwise select the field
// again after the double click was handled.
void TFeldTree::mouseReleaseEvent(QMouseEvent *Event)
{
    QTreeWidget::mouseReleaseEvent(Event);
    if (FDoubleClick) {
        FDoubleClick = false;
        return;
    }
    if (TFeldBasis *feld = FeldAt(Event->position().toPoint()); feld && OnFeldClick)
        OnFeldClick(feld, FPressShift);
}

// The base class is not called, so a double click on a parent node does not fold or unfold it.
void TFeldTree::mouseDoubleClickEvent(QMouseEvent *Event)
{
    FDoubleClick = true;
    if (TFeldBasis *feld = FeldAt(Event->position().toPoint()); feld && OnFeldDblClick)
        OnFeldDblClick(feld);
}

// Warns ahead of a click that TreeClick would refuse: with Shift or Ctrl held, a field of another
// layer cannot join an existing selection.
void TFeldTree::mouseMoveEvent(QMouseEvent *Event)
{
    const bool adding = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (adding && OtherLayer(FeldAt(Event->position().toPoint())))
        viewport()->setCursor(Qt::ForbiddenCursor);
    else
        viewport()->unsetCursor();
    QTreeWidget::mouseMoveEvent(Event);
}

// Tooltip events are taken here because their position is relative to the viewport, as itemAt
// expects. Returning true keeps Qt's own tooltip handling out; over empty space the event goes on
// to the base class.
bool TFeldTree::viewportEvent(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(Event);
        if (auto *node = dynamic_cast<TFeldTreeNode *>(itemAt(help->pos()))) {
            QString hint = node->text(0);
            // A cut name shows the field's whole text.
            if (hint.contains(QChar(0x2026)) && node->Feld())
                hint = node->Feld()->GetText(0, false);
            QToolTip::showText(help->globalPos(), hint, viewport());
            return true;
        }
    }
    return QTreeWidget::viewportEvent(Event);
}

TFeldInspektorWindow::TFeldInspektorWindow(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FrmFeldInspektor"));
    setMinimumWidth(235);
    resize(235, 322);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new TFixedHeightTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    column->addWidget(PageControl1);

    TSFeldInspektor = new QWidget(PageControl1);
    auto *treeColumn = new QVBoxLayout(TSFeldInspektor);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    FTVFelder = new TFeldTree(TSFeldInspektor);
    FTVFelder->setObjectName(QStringLiteral("TVFelder"));
    treeColumn->addWidget(FTVFelder);
    PageControl1->addTab(TSFeldInspektor, ZentralIcon(TImageListKind::ILTabImages22, 0),
                         QStringLiteral("Objektübersicht"));

    TSEbenen = new QWidget(PageControl1);
    auto *layerColumn = new QVBoxLayout(TSEbenen);
    layerColumn->setContentsMargins(0, 0, 0, 0);
    layerColumn->setSpacing(0);
    SBEbenen = new TZovScrollBox(TSEbenen);
    SBEbenen->setObjectName(QStringLiteral("SBEbenen"));
    SBEbenen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBEbenen->setWidgetResizable(true);
    FPanelBox = new QWidget(SBEbenen);
    FPanelLayout = new QVBoxLayout(FPanelBox);
    FPanelLayout->setContentsMargins(0, 0, 0, 0);
    FPanelLayout->setSpacing(0);
    // The stretch stays the last item and pushes the panels to the top. AddLayerPanel relies on
    // it: the positions before it match those in FPanels.
    FPanelLayout->addStretch(1);
    SBEbenen->setWidget(FPanelBox);
    layerColumn->addWidget(SBEbenen, 1);

    PnEbenenBtns = new QWidget(TSEbenen);
    PnEbenenBtns->setObjectName(QStringLiteral("PnEbenenBtns"));
    auto *buttons = new QHBoxLayout(PnEbenenBtns);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(1);
    // Makes one flat tool button that runs the given member function on this window, so that all
    // layer commands are wired in the same way.
    const auto button = [this, buttons](TLayerIcon Icon, const QString &Hint,
                                        void (TFeldInspektorWindow::*Run)()) {
        auto *b = new QToolButton(PnEbenenBtns);
        b->setIcon(LayerIcon(Icon));
        b->setIconSize(QSize(22, 22));
        b->setAutoRaise(true);
        b->setToolTip(Hint);
        connect(b, &QToolButton::clicked, this, [this, Run] { (this->*Run)(); });
        buttons->addWidget(b);
        return b;
    };
    BtnLayerNew = button(liNeu, QStringLiteral("Neue Ebene hinzufügen"), &TFeldInspektorWindow::LayerNew);
    BtnLayerEdit = button(liName, QStringLiteral("Name der Ebene ändern"), &TFeldInspektorWindow::LayerEdit);
    BtnLayerDup = button(liDuplizieren, QStringLiteral("Ebene duplizieren"), &TFeldInspektorWindow::LayerDup);
    BtnLayerUp =
        button(liHoeher, QStringLiteral("Ebene eins höher\nverschieben"), &TFeldInspektorWindow::LayerUp);
    BtnLayerDown =
        button(liTiefer, QStringLiteral("Ebene eins tiefer\nverschieben"), &TFeldInspektorWindow::LayerDown);
    BtnLayerDel = button(liLoeschen, QStringLiteral("Ebene löschen"), &TFeldInspektorWindow::LayerDel);
    BtnLayerTop = button(liGanzOben, QStringLiteral("Ebene ganz nach\noben verschieben"),
                         &TFeldInspektorWindow::LayerTop);
    BtnLayerBottom = button(liGanzUnten, QStringLiteral("Ebene ganz nach\nunten verschieben"),
                            &TFeldInspektorWindow::LayerBottom);
    buttons->addStretch(1);
    layerColumn->addWidget(PnEbenenBtns);
    PageControl1->addTab(TSEbenen, ZentralIcon(TImageListKind::ILTabImages22, 1), QStringLiteral("Ebenen"));
    PageControl1->setIconSize(QSize(22, 22));
    // Chosen before the signal is connected, so the callback is not raised during construction;
    // the title is set once by hand below.
    PageControl1->setCurrentWidget(TSEbenen);
    // The window title follows the visible tab, and a host that shows the caption elsewhere is
    // told through the callback.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        setWindowTitle(Caption());
        if (OnCaptionChanged)
            OnCaptionChanged(Caption());
    });
    setWindowTitle(Caption());

    FTVFelder->OnFeldClick = [this](TFeldBasis *Feld, Qt::KeyboardModifiers Shift) {
        TreeClick(Feld, Shift);
    };
    FTVFelder->OnFeldDblClick = [this](TFeldBasis *Feld) { TreeDblClick(Feld); };

    TheInspektorWindow = this;
    SetFrmFeldInspektor(this);
    // The maker holds a pointer to this window, so it must be withdrawn before the window is gone,
    // as the destructor does.
    SetFraLayerMaker([this] { return std::make_unique<TFraLayerPanel>(this); });
    CheckLayerBtns();
}

TFeldInspektorWindow::~TFeldInspektorWindow()
{
    // The panels belong to their layers: they leave this window before it goes.
    for (auto &[top, panel] : FPanels)
        if (panel) {
            panel->hide();
            panel->setParent(nullptr);
        }
    FPanels.clear();
    // Each registration is withdrawn only if it still points here, so that a window registered
    // later keeps its own.
    if (FrmFeldInspektor() == this)
        SetFrmFeldInspektor(nullptr);
    if (TheInspektorWindow == this) {
        TheInspektorWindow = nullptr;
        SetFraLayerMaker(nullptr);
    }
}

QString TFeldInspektorWindow::Caption() const
{
    return PageControl1->tabText(PageControl1->currentIndex());
}

// Keeps FPanels sorted by offset and the layout in the same order. With panels at 0, 60 and 120, a
// new one at 60 goes before the 120 one, at index 2, behind its equal. A panel of another class is
// ignored.
void TFeldInspektorWindow::AddLayerPanel(TFraLayer &Panel, int32_t Top)
{
    auto *panel = dynamic_cast<TFraLayerPanel *>(&Panel);
    if (!panel)
        return;
    // Taking the panel out first makes a repeated call move it instead of listing it twice.
    RemoveLayerPanel(Panel);
    // Panels stand in the order of their offsets, each at its own height.
    auto at = std::find_if(FPanels.begin(), FPanels.end(), [Top](const auto &P) { return P.first > Top; });
    const int index = static_cast<int>(at - FPanels.begin());
    FPanels.insert(at, {Top, panel});
    panel->setParent(FPanelBox);
    FPanelLayout->insertWidget(index, panel);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    panel->show();
}

// Does nothing for a panel that is not listed. Clearing the parent ends Qt's ownership, so the
// window does not delete a panel that belongs to its layer.
void TFeldInspektorWindow::RemoveLayerPanel(TFraLayer &Panel)
{
    auto *panel = dynamic_cast<TFraLayerPanel *>(&Panel);
    const auto it =
        std::find_if(FPanels.begin(), FPanels.end(), [panel](const auto &P) { return P.second == panel; });
    if (it == FPanels.end())
        return;
    FPanels.erase(it);
    FPanelLayout->removeWidget(panel);
    panel->hide();
    panel->setParent(nullptr);
}

// The scroll area can only reveal widgets inside it, so a panel not hosted at the moment is
// skipped.
void TFeldInspektorWindow::ScrollInView(TFraLayer &Panel)
{
    if (auto *panel = dynamic_cast<TFraLayerPanel *>(&Panel); panel && panel->parent() == FPanelBox)
        SBEbenen->ensureWidgetVisible(panel, 0, 0);
}

// Without a current layer both ends count as reached, which disables all four move buttons; the
// order of the tests also avoids using a null layer set. Deleting needs at least two layers, so
// that one remains.
void TFeldInspektorWindow::CheckLayerBtns()
{
    TLayers *layers = GetAktLayers();
    TLayer *akt = layers ? layers->AktLayer() : nullptr;
    const bool top = !akt || layers->IsTopLayer(akt);
    const bool bottom = !akt || layers->IsBottomLayer(akt);
    BtnLayerNew->setEnabled(layers != nullptr);
    BtnLayerEdit->setEnabled(akt != nullptr);
    BtnLayerDup->setEnabled(akt != nullptr);
    BtnLayerUp->setEnabled(!top);
    BtnLayerTop->setEnabled(!top);
    BtnLayerDown->setEnabled(!bottom);
    BtnLayerBottom->setEnabled(!bottom);
    BtnLayerDel->setEnabled(layers && layers->Count() > 1);
}

// The layers may have changed while the window was disabled, so the buttons are worked out afresh
// when it is enabled again.
void TFeldInspektorWindow::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange && isEnabled())
        CheckLayerBtns();
}

// References are dropped first and the tree is emptied afterwards, because clearing deletes the
// nodes the fields point to.
void TFeldInspektorWindow::ClearAll()
{
    // The fields keep no node of the emptied tree.
    if (TCZNFelder *felder = GetFelder()) {
        felder->ClearTypeNodes();
        for (TFeldBasis *feld : felder->List())
            feld->SetInspektorNode(nullptr);
    }
    FTVFelder->Clear();
    CheckLayerBtns();
}

// Only text fields have their node text renewed, since their label is taken from their content;
// the other nodes keep theirs.
void TFeldInspektorWindow::UpdateInfos()
{
    if (TLayers *layers = GetAktLayers())
        layers->UpdateLayerInfos();
    for (int i = 0; i < FTVFelder->topLevelItemCount(); ++i) {
        QTreeWidgetItem *kind = FTVFelder->topLevelItem(i);
        for (int j = 0; j < kind->childCount(); ++j)
            if (auto *node = dynamic_cast<TFeldTreeNode *>(kind->child(j)))
                if (node->Feld() && node->Feld()->FeldType() == ftText)
                    node->setText(0, node->Feld()->GetText(0, false));
    }
}

// The zero timer runs the callback once control is back in the event loop, outside the handler
// that asked. With this window as context, the call lapses if the window is destroyed first.
void TFeldInspektorWindow::RequestEigenschaften()
{
    QTimer::singleShot(0, this, [this] {
        if (OnEigenschaften)
            OnEigenschaften();
    });
}

// Deferred in the same way, so that a deletion does not run inside the event handler of a widget
// it may remove.
void TFeldInspektorWindow::RequestDelete()
{
    QTimer::singleShot(0, this, [this] {
        if (OnDelete)
            OnDelete();
    });
}

// Runs at once, unlike the two requests above, so the caller can rely on it being done on return.
void TFeldInspektorWindow::RequestCheckItems()
{
    if (OnCheckItems)
        OnCheckItems();
}

void TFeldInspektorWindow::Repaint()
{
    if (TLayers *layers = GetAktLayers(); layers && layers->Preview())
        layers->Preview()->Invalidate();
}

// The current layer is read before the new one is added, because the undo step names both. That
// step can be recorded only afterwards, when the new layer exists.
void TFeldInspektorWindow::LayerNew()
{
    TLayers *layers = GetAktLayers();
    if (!layers)
        return;
    TLayer *old = layers->AktLayer();
    TLayer *neu = layers->AddNewLayer();
    AddLayer(neu, nullptr);
    UndoRedo().AddUndoLayerNew(layers->SeitenID(), neu, old, true);
    LayoutModified = true;
}

// Asks until the name is unique or the user cancels, which leaves the layer as it was. The query
// works on a copy, so a refused name is offered again for correction.
void TFeldInspektorWindow::LayerEdit()
{
    TLayers *layers = GetAktLayers();
    TLayer *layer = layers ? layers->AktLayer() : nullptr;
    if (!layer)
        return;
    QString name = layer->Name();
    for (;;) {
        if (!ExtInputQuery(QStringLiteral("Ebenenname ändern"),
                           QStringLiteral("Geben Sie einen neuen Namen ein:"), name, 255, 300))
            return;
        if (!layers->NameExists(name, layer))
            break;
        TExtDialog message(this);
        message.SetDialogType(mtError);
        message.SetBtnSystem(TBtnSystemSet{mbOK, mbCancel});
        message.SetTitle(QStringLiteral("Doppelter Name!"));
        message.SetInfo(QStringList{QStringLiteral("Es gibt bereits eine andere Ebene"),
                                    QStringLiteral("mit dem Namen"), QStringLiteral("\"%s\"."), QString(),
                                    QStringLiteral("Die Ebenennamen müssen eindeutig sein."),
                                    QStringLiteral("Geben Sie einen anderen Namen ein.")});
        if (message.ExecuteParams({name}) != mrOk)
            return;
    }
    // The same name again changes nothing and records nothing.
    if (name == layer->Name())
        return;
    // Recorded before the renaming, while the layer still has its old name.
    UndoRedo().AddUndoLayerChanged(QStringLiteral("Name geändert"), layers->SeitenID(), layer, true);
    layers->RenameLayer(layer, name);
    LayoutModified = true;
}

// The layer to copy is fetched before AddNewLayer, so it remains the source even if the new layer
// becomes current. The tree is refilled to take in the copied fields.
void TFeldInspektorWindow::LayerDup()
{
    TLayers *layers = GetAktLayers();
    TLayer *akt = layers ? layers->AktLayer() : nullptr;
    if (!akt)
        return;
    AddLayer(layers->AddNewLayer(), akt);
    layers->FillInspektorTree();
    LayoutModified = true;
}

// Shared by the four move commands, which differ only in the member function passed in. The undo
// step is taken before the move, while the old order still stands. Afterwards the layer's panel is
// scrolled into view and the buttons are renewed, since the layer may have reached an end.
void TFeldInspektorWindow::LayerMove(void (TLayers::*Move)(TLayer *))
{
    TLayers *layers = GetAktLayers();
    TLayer *akt = layers ? layers->AktLayer() : nullptr;
    if (!akt)
        return;
    UndoRedo().AddUndoLayerMoved(layers, akt, true);
    (layers->*Move)(akt);
    if (akt->Frame())
        ScrollInView(*akt->Frame());
    CheckLayerBtns();
    LayoutModified = true;
}

void TFeldInspektorWindow::LayerUp()
{
    LayerMove(&TLayers::MoveUp);
}

void TFeldInspektorWindow::LayerDown()
{
    LayerMove(&TLayers::MoveDown);
}

void TFeldInspektorWindow::LayerTop()
{
    LayerMove(&TLayers::MoveTop);
}

void TFeldInspektorWindow::LayerBottom()
{
    LayerMove(&TLayers::MoveBottom);
}

// The dialog decides what becomes of the fields: with a target they move there, without one they
// are deleted along with the layer. Cancelling changes nothing.
void TFeldInspektorWindow::LayerDel()
{
    TLayers *layers = GetAktLayers();
    TLayer *akt = layers ? layers->AktLayer() : nullptr;
    if (!akt || layers->Count() < 2)
        return;
    TLayer *target = nullptr;
    if (!TDlgLayerLoeschen::Execute(akt, target))
        return;
    // In both branches the undo step comes first, while the layer still holds its fields, and the
    // selection is cleared before those fields move or vanish. With the target at index 0 and the
    // deleted layer at 2, the flag passed to MoveFelder is true.
    if (target) {
        UndoRedo().AddUndoLayerDelMoved(layers, akt, target, true);
        EditHelper().ClearSelBuffer();
        // Fields of a layer above the target stay above the target's own fields.
        target->MoveFelder(akt, layers->IndexOfLayer(target) < layers->IndexOfLayer(akt));
    } else {
        UndoRedo().AddUndoLayerDeleted(layers, akt, true);
        EditHelper().ClearSelBuffer();
        akt->DelFelder();
    }
    // The layer goes last, when its fields have already been moved or deleted.
    DeleteLayer(akt, target);
    layers->FillInspektorTree();
    LayoutModified = true;
}

// With Shift or Ctrl and an existing selection, the field is passed on as an addition, but only if
// it is on the current layer; otherwise the click is ignored. With nothing selected yet, the
// modifiers make no difference and the click counts as a plain one.
void TFeldInspektorWindow::TreeClick(TFeldBasis *Feld, Qt::KeyboardModifiers Shift)
{
    TLayers *layers = GetAktLayers();
    if (!Feld || !layers)
        return;
    const bool adding = Shift & (Qt::ShiftModifier | Qt::ControlModifier);
    if (adding && EditHelper().SelCount() > 0) {
        if (Feld->Layer() != layers->AktLayer())
            return;
        if (OnSelectField)
            OnSelectField(Feld, false, false);
        return;
    }
    // A layer outside the current set is not activated. Activation comes before the selection
    // callback, so that the field's layer is already current when it runs.
    if (Feld->Layer() && layers->IndexOfLayer(Feld->Layer()) >= 0)
        layers->ActivateLayer(Feld->Layer());
    if (OnSelectField)
        OnSelectField(Feld, true, false);
}

// Modifiers play no part here. The first click of the pair has already gone through TreeClick; the
// last argument, true, tells the callback that this was a double click.
void TFeldInspektorWindow::TreeDblClick(TFeldBasis *Feld)
{
    TLayers *layers = GetAktLayers();
    if (!Feld || !layers)
        return;
    if (Feld->Layer() && layers->IndexOfLayer(Feld->Layer()) >= 0)
        layers->ActivateLayer(Feld->Layer());
    if (OnSelectField)
        OnSelectField(Feld, true, true);
}
