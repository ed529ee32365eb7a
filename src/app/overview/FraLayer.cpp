/*
 * Shows one layer as a panel: a header with toggles and name, the list of its fields, and a strip
 * that drags the height. The model's TFeldLines hold the fields and their selection; the list
 * widget is a copy that Refresh writes and ListSelectionChanged reads back, with FFilling keeping
 * the two directions apart. User actions change the TLayer, usually after an undo step, and
 * FillListBox then brings the lines up to date. Activation runs through the layer's owner, while
 * SetActive swaps the saved selection in or out. Dragged lines carry no data: the source panel is
 * remembered in a file-wide pointer and the target panel asks the model to move the fields.
 */
#include "FraLayer.h"

#include "AccelText.h"
#include "EditState.h"
#include "FeldInspektor.h"
#include "FelderBasis.h"
#include "LayerIcons.h"
#include "Layers.h"
#include "LayoutView.h"
#include "MenueImages.h"
#include "ZentralImages.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The format only marks a drag as one of layer lines; its content is a dummy, since the source is
// found through DragSourcePanel.
const QString LayerLinesMime = QStringLiteral("application/x-zv-layer-lines");

// The panel a drag of layer lines started from; only one drag runs at a time.
QPointer<TFraLayerPanel> DragSourcePanel;

// Climbs the parent chain, starting with List itself, and returns the nearest panel, or nullptr
// when none encloses it.
TFraLayerPanel *PanelOfList(QObject *List)
{
    for (QObject *o = List; o; o = o->parent())
        if (auto *panel = qobject_cast<TFraLayerPanel *>(o))
            return panel;
    return nullptr;
}

// The field a line was made for.
const TFeldBasis *LineFeld(const QListWidgetItem *Item)
{
    // The pointer was stored as a number by Refresh. It is only compared with the model's fields,
    // not dereferenced, so a line may outlive its field until the next refill.
    return reinterpret_cast<const TFeldBasis *>(Item->data(Qt::UserRole).value<quintptr>());
}

// The page of the active layers comes first; the layer's own owner is asked only when there are
// none, and 0 is the answer when that is missing too.
int32_t LayerPageID(const TLayer *Layer)
{
    if (TLayers *akt = GetAktLayers())
        return akt->SeitenID();
    return Layer && Layer->Owner() ? Layer->Owner()->SeitenID() : 0;
}

} // namespace

TLayerFeldList::TLayerFeldList(QWidget *Parent) : QListWidget(Parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A move is what the view proposes to itself; dropEvent turns it into a copy before Qt can act
    // on it.
    setDefaultDropAction(Qt::MoveAction);
    // Holds because Refresh gives each line the same size hint.
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setTextElideMode(Qt::ElideRight);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
}

QStringList TLayerFeldList::mimeTypes() const
{
    return {LayerLinesMime};
}

// The view calls this when a drag begins, which makes it the place to note the source panel. The
// items passed in are not needed, as the selection is read from the source panel's lines at the
// drop. The caller takes over the returned object.
QMimeData *TLayerFeldList::mimeData(const QList<QListWidgetItem *> &) const
{
    DragSourcePanel = PanelOfList(const_cast<TLayerFeldList *>(this));
    auto *data = new QMimeData;
    data->setData(LayerLinesMime, QByteArray("1"));
    return data;
}

// Takes only drags of layer lines whose source panel still exists: the QPointer turns null if that
// panel is freed during the drag.
void TLayerFeldList::dragEnterEvent(QDragEnterEvent *Event)
{
    if (Event->mimeData()->hasFormat(LayerLinesMime) && DragSourcePanel)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

// The base class is not asked, so every position is accepted, the free space below the last line
// included; DropIndex maps that to 0.
void TLayerFeldList::dragMoveEvent(QDragMoveEvent *Event)
{
    if (Event->mimeData()->hasFormat(LayerLinesMime) && DragSourcePanel)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

// Left empty so that typed letters do not make the list jump to a line starting with them, which
// would change the selection.
void TLayerFeldList::keyboardSearch(const QString &Search)
{
    (void)Search;
}

int32_t TLayerFeldList::DropIndex(const QPoint &Pos) const
{
    const int32_t n = count();
    QListWidgetItem *item = itemAt(Pos);
    const int32_t a = item ? row(item) : n;
    return n - a;
}

void TLayerFeldList::dropEvent(QDropEvent *Event)
{
    if (!Event->mimeData()->hasFormat(LayerLinesMime) || !DragSourcePanel) {
        Event->ignore();
        return;
    }
    // The model moves the fields; the lists are refilled from it, so Qt must not move items.
    Event->setDropAction(Qt::CopyAction);
    // Plain accept() keeps the copy action just set; acceptProposedAction() would put the proposed
    // move back, and after a move the view removes the dragged items itself.
    Event->accept();
    if (OnDropLines)
        OnDropLines(DragSourcePanel.data(), DropIndex(Event->position().toPoint()));
    // Cleared only after the handler has used it; from here on further drags are refused until
    // mimeData names a new source.
    DragSourcePanel.clear();
}

// Builds header, list and sizing strip from top to bottom. The mouse handling of all three runs
// through eventFilter, so the child widgets need no classes of their own for it.
TFraLayerPanel::TFraLayerPanel(TFeldInspektorWindow *Inspektor) : FInspektor(Inspektor)
{
    setObjectName(QStringLiteral("FraLayer"));
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    PnLayer = new QFrame(this);
    PnLayer->setObjectName(QStringLiteral("PnLayer"));
    PnLayer->setFixedHeight(ClosedHeight);
    PnLayer->setAutoFillBackground(true);
    PnLayer->installEventFilter(this);
    auto *header = new QHBoxLayout(PnLayer);
    header->setContentsMargins(1, 1, 1, 1);
    header->setSpacing(1);
    // Both toggles work inverted: pressed means off, so a visible and printable layer shows two
    // raised buttons.
    const auto toggle = [this](const QString &Hint) {
        auto *button = new QToolButton(PnLayer);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(30, 30);
        button->setIconSize(QSize(22, 22));
        button->setToolTip(Hint);
        return button;
    };
    BtnSichtbar = toggle(QStringLiteral("Sichtbarkeit"));
    BtnSichtbar->setIcon(LayerIcon(liSichtbar));
    BtnDruckbar = toggle(QStringLiteral("Druckbarkeit"));
    BtnDruckbar->setIcon(LayerIcon(liDruckbar));
    TxtName = new QLabel(PnLayer);
    TxtName->setObjectName(QStringLiteral("TxtName"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    TxtName->setFont(font);
    TxtName->setFixedHeight(NameHeight);
    TxtName->installEventFilter(this);
    BtnOpenClose = new QToolButton(PnLayer);
    BtnOpenClose->setFixedSize(18, 30);
    BtnOpenClose->setAutoRaise(true);
    BtnOpenClose->setArrowType(Qt::UpArrow);
    header->addWidget(BtnSichtbar);
    header->addWidget(BtnDruckbar);
    header->addWidget(TxtName, 1);
    header->addWidget(BtnOpenClose);
    column->addWidget(PnLayer);

    LBFelder = new TLayerFeldList(this);
    LBFelder->setObjectName(QStringLiteral("LBFelder"));
    LBFelder->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sits on the viewport, not on the list, because an item view receives its mouse
    // events there.
    LBFelder->viewport()->installEventFilter(this);
    column->addWidget(LBFelder, 1);

    PnSizing = new QFrame(this);
    PnSizing->setObjectName(QStringLiteral("PnSizing"));
    PnSizing->setFixedHeight(6);
    PnSizing->setCursor(Qt::SplitVCursor);
    PnSizing->setAutoFillBackground(true);
    PnSizing->installEventFilter(this);
    column->addWidget(PnSizing);

    // clicked comes only from the user, unlike toggled. SetSichtbar and SetDruckbar can therefore
    // set the checked state without adding an undo step.
    connect(BtnSichtbar, &QToolButton::clicked, this, [this](bool Down) { SichtbarClicked(Down); });
    connect(BtnDruckbar, &QToolButton::clicked, this, [this](bool Down) { DruckbarClicked(Down); });
    connect(BtnOpenClose, &QToolButton::clicked, this, [this] { SetClosed(!FClosed); });
    connect(LBFelder, &QListWidget::itemSelectionChanged, this, [this] { ListSelectionChanged(); });
    connect(LBFelder, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *Item) {
        const int32_t row = LBFelder->row(Item);
        // In this class the plain name LBFelder is the list widget; the qualified
        // TFraLayer::LBFelder() is the model's lines. Rows match by position, hence the range
        // check.
        if (Layer() && row >= 0 && row < TFraLayer::LBFelder().Count())
            EditHelper().EditFeld(TFraLayer::LBFelder().Feld(row));
    });
    // The right press has already passed through eventFilter, which picked the line under the
    // mouse. Nothing selected here means the click hit no line, and no menu opens.
    connect(LBFelder, &QWidget::customContextMenuRequested, this, [this](const QPoint &Pos) {
        if (SelectedCount() == 0)
            return;
        UpdateFieldMenu();
        FieldMenu()->popup(LBFelder->viewport()->mapToGlobal(Pos));
    });
    // A source that is no panel becomes nullptr in the cast, which DropLines ignores.
    LBFelder->OnDropLines = [this](QObject *Source, int32_t InsertIdx) {
        DropLines(qobject_cast<TFraLayerPanel *>(Source), InsertIdx);
    };
    // As long as no layer is set, this only gives the header its inactive colours.
    SetActive(false);
}

TFraLayerPanel::~TFraLayerPanel() = default;

// Takes over the layer's state for display. With nullptr the base class is told, but the widgets
// keep what they showed last.
void TFraLayerPanel::SetLayer(TLayer *Value)
{
    TFraLayer::SetLayer(Value);
    if (!Value)
        return;
    SetSichtbar(Value->Sichtbar());
    SetDruckbar(Value->Druckbar());
    TxtName->setText(Value->Name());
    setFixedHeight(Value->FrameClosed() ? ClosedHeight : std::max(Value->FrameHeight(), MinOpenHeight));
    // Set to the opposite on purpose: SetClosed returns early when nothing changes. For a closed
    // layer FClosed becomes false here, so SetClosed(true) runs through and hides list and strip.
    FClosed = !Value->FrameClosed();
    SetClosed(Value->FrameClosed());
}

// Folds the panel down to its header or opens it, and stores the state in the layer. The layer's
// frame height is not touched, so opening again restores the height from before.
void TFraLayerPanel::SetClosed(bool Value)
{
    if (Value == FClosed && Layer())
        return;
    FClosed = Value;
    if (TLayer *layer = Layer())
        layer->SetFrameClosed(Value);
    LBFelder->setVisible(!Value);
    PnSizing->setVisible(!Value);
    BtnOpenClose->setArrowType(Value ? Qt::DownArrow : Qt::UpArrow);
    // 160 is used only without a layer. A stored height below MinOpenHeight is raised for display,
    // without being written back.
    setFixedHeight(Value ? ClosedHeight : std::max(Layer() ? Layer()->FrameHeight() : 160, MinOpenHeight));
}

// A step that would go below MinOpenHeight is refused as a whole, not cut to fit. The caller
// learns this from the unchanged height().
void TFraLayerPanel::DragHeight(int32_t Dy)
{
    const int32_t height = this->height() + Dy;
    if (Dy == 0 || height < MinOpenHeight || FClosed)
        return;
    setFixedHeight(height);
    if (TLayer *layer = Layer())
        layer->SetFrameHeight(height);
}

// Changes only the button, not the layer, so it also serves to show a state that was changed
// elsewhere.
void TFraLayerPanel::SetSichtbar(bool Value)
{
    BtnSichtbar->setChecked(!Value);
    BtnSichtbar->setIcon(LayerIcon(Value ? liSichtbar : liUnsichtbar));
}

void TFraLayerPanel::SetDruckbar(bool Value)
{
    BtnDruckbar->setChecked(!Value);
    BtnDruckbar->setIcon(LayerIcon(Value ? liDruckbar : liNichtDruckbar));
}

// Down is the button's new state and means hidden, so the layer gets the negated value.
void TFraLayerPanel::SichtbarClicked(bool Down)
{
    TLayer *layer = Layer();
    if (!layer)
        return;
    // The undo step is added while the layer still has its old value; after SetSichtbar there
    // would be nothing left to go back to.
    UndoRedo().AddUndoLayerChanged(QStringLiteral("Sichtbarkeit geändert"), LayerPageID(layer), layer, true);
    layer->SetSichtbar(!Down);
    SetSichtbar(!Down);
    LayoutModified = true;
}

void TFraLayerPanel::DruckbarClicked(bool Down)
{
    TLayer *layer = Layer();
    if (!layer)
        return;
    // Added before the change, for the same reason as in SichtbarClicked.
    UndoRedo().AddUndoLayerChanged(QStringLiteral("Druckbarkeit geändert"), LayerPageID(layer), layer, true);
    layer->SetDruckbar(!Down);
    SetDruckbar(!Down);
    LayoutModified = true;
}

// Called with true, it brings the layer's remembered selection back into lines and fields; with
// false, it saves the selection and empties the buffer. Both ways start with all lines deselected,
// so no old pick survives.
void TFraLayerPanel::SetActive(bool Value)
{
    TFraLayer::SetActive(Value);
    QPalette palette = PnLayer->palette();
    // Only Window and WindowText are overwritten. The roles read here stay as they were, so the
    // colours can be switched back and forth any number of times.
    palette.setColor(QPalette::Window, palette.color(Value ? QPalette::Highlight : QPalette::Button));
    palette.setColor(QPalette::WindowText,
                     palette.color(Value ? QPalette::HighlightedText : QPalette::ButtonText));
    PnLayer->setPalette(palette);
    TxtName->setPalette(palette);
    TxtName->setEnabled(Value);
    TLayer *layer = Layer();
    if (!layer)
        return;
    TFeldLines &lines = TFraLayer::LBFelder();
    for (int32_t i = 0; i < lines.Count(); ++i)
        lines.SetSelected(i, false);
    if (Value) {
        EditHelper().RestoreSelection(layer);
        TFeldBasis *first = nullptr;
        for (TFeldBasis *feld : EditHelper().Selection()) {
            // The selection may hold fields that this panel has no line for; they are skipped.
            const int32_t i = lines.IndexOf(feld);
            if (i < 0)
                continue;
            lines.SetSelected(i, true);
            feld->SetSelected(true);
            feld->Select(false);
            if (!first)
                first = feld;
        }
        Refresh();
        if (first) {
            // The first selected field that has a line here becomes the current one. If there is
            // none, AktFeld keeps its value and no command update is requested.
            AktFeld = first;
            if (FInspektor)
                FInspektor->RequestCheckItems();
        }
        if (FInspektor)
            FInspektor->CheckLayerBtns();
    } else {
        // Saving must come before clearing, or RestoreSelection would have nothing to bring back
        // at the next activation.
        EditHelper().SaveSelection(layer);
        EditHelper().ClearSelBuffer();
        Refresh();
    }
}

void TFraLayerPanel::UpdateList()
{
    if (TLayer *layer = Layer()) {
        TxtName->setText(layer->Name());
        SetSichtbar(layer->Sichtbar());
        SetDruckbar(layer->Druckbar());
    }
    Refresh();
}

// Compares fields by identity and order only. A renamed field still counts as shown, since Refresh
// rewrites text, icon and selection in any case.
bool TFraLayerPanel::ShowsFields(const TFeldLines &Lines) const
{
    if (LBFelder->count() != Lines.Count())
        return false;
    for (int32_t i = 0; i < Lines.Count(); ++i)
        if (LineFeld(LBFelder->item(i)) != Lines.Feld(i))
            return false;
    return true;
}

void TFraLayerPanel::Refresh()
{
    // clear() and setSelected() emit selection changes. Without the flag ListSelectionChanged
    // would copy a half-filled list back into the model and activate the layer.
    FFilling = true;
    const TFeldLines &lines = TFraLayer::LBFelder();
    // Lines that show the same fields stay: selecting a field by the first click of a double
    // click refreshes this list, and the view pairs the double click with the line the press hit.
    if (!ShowsFields(lines)) {
        LBFelder->clear();
        for (int32_t i = 0; i < lines.Count(); ++i) {
            auto *item = new QListWidgetItem(LBFelder);
            item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(lines.Feld(i))));
            item->setSizeHint(QSize(0, 18));
        }
    }
    // Runs for kept lines as well as for new ones; both loops rely on widget rows and model lines
    // having the same index.
    for (int32_t i = 0; i < lines.Count(); ++i) {
        TFeldBasis *feld = lines.Feld(i);
        QListWidgetItem *item = LBFelder->item(i);
        item->setText(feld ? feld->GetFeldName() : QString());
        item->setIcon(feld ? ZentralIcon(TImageListKind::ILImages16, feld->TypImg16Idx()) : QIcon());
        item->setSelected(lines.Selected(i));
    }
    FFilling = false;
}

// Carries the user's picks from the widget to the model, then activates the layer if needed and
// hands the picks to the selection buffer.
void TFraLayerPanel::ListSelectionChanged()
{
    if (FFilling)
        return;
    TFeldLines &lines = TFraLayer::LBFelder();
    for (int32_t i = 0; i < lines.Count() && i < LBFelder->count(); ++i)
        lines.SetSelected(i, LBFelder->item(i)->isSelected());
    Activate();
    // Asked again because Activate can return without success, for instance when the layer has no
    // owner. An inactive layer must not write to the selection buffer.
    if (Active())
        EditHelper().UpdateSelBuffer(lines);
    // A hidden layer's fields are not on the card and are not held selected: no line of it
    // shows as picked either.
    if (TLayer *layer = Layer(); layer && !layer->Sichtbar()) {
        for (int32_t i = 0; i < lines.Count(); ++i)
            lines.SetSelected(i, false);
        Refresh();
    }
}

// Activates and lets the remembered selection replace what the list shows; Activate is the variant
// that keeps the user's picks. The owner does the switching, and a layer without one stays
// inactive.
void TFraLayerPanel::ActivateLayer()
{
    TLayer *layer = Layer();
    if (layer && !Active())
        if (TLayers *layers = layer->Owner())
            layers->ActivateLayer(layer);
}

void TFraLayerPanel::Activate()
{
    TLayer *layer = Layer();
    if (!layer || Active())
        return;
    // Activating refills the list from the layer's remembered selection: the user's choice is
    // kept and applied once the layer is active.
    std::vector<bool> chosen;
    for (int32_t i = 0; i < LBFelder->count(); ++i)
        chosen.push_back(LBFelder->item(i)->isSelected());
    if (TLayers *layers = layer->Owner())
        layers->ActivateLayer(layer);
    TFeldLines &lines = TFraLayer::LBFelder();
    // The flag stops these changes from coming back as user picks; ListSelectionChanged, which
    // called this, goes on to update the buffer itself.
    FFilling = true;
    for (int32_t i = 0; i < lines.Count() && i < static_cast<int32_t>(chosen.size()); ++i) {
        lines.SetSelected(i, chosen[static_cast<size_t>(i)]);
        LBFelder->item(i)->setSelected(chosen[static_cast<size_t>(i)]);
    }
    FFilling = false;
}

int32_t TFraLayerPanel::SelectedCount() const
{
    int32_t n = 0;
    const TFeldLines &lines = TFraLayer::LBFelder();
    for (int32_t i = 0; i < lines.Count(); ++i)
        if (lines.Selected(i))
            ++n;
    return n;
}

bool TFraLayerPanel::eventFilter(QObject *Watched, QEvent *Event)
{
    // A press activates the layer as it is: its remembered selection comes back picked in the
    // list (the press on a line then picks as the list does).
    if ((Watched == PnLayer || Watched == TxtName) && Event->type() == QEvent::MouseButtonPress) {
        // Returning false below lets the press go on to the widget itself.
        ActivateLayer();
        return false;
    }
    // The pointer checks here and for PnSizing are needed because the constructor installs the
    // header's filter before list and strip are made.
    if (LBFelder && Watched == LBFelder->viewport() && Event->type() == QEvent::MouseButtonPress) {
        // Comes before the line lookup, since activation can refill the list and an item found
        // earlier would be gone.
        ActivateLayer();
        auto *mouse = static_cast<QMouseEvent *>(Event);
        // A right click selects the line under the mouse first.
        if (mouse->button() == Qt::RightButton)
            if (QListWidgetItem *item = LBFelder->itemAt(mouse->position().toPoint());
                item && !item->isSelected()) {
                // Only for a line not yet selected: a right click inside a multiple selection
                // keeps it, so the menu applies to all its lines.
                LBFelder->clearSelection();
                item->setSelected(true);
            }
        return false;
    }
    const bool mouseEvent = Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseMove ||
                            Event->type() == QEvent::MouseButtonRelease;
    if (PnSizing && Watched == PnSizing && mouseEvent) {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            FSizing = true;
            // Global coordinates, because the strip moves along with the panel's height and local
            // ones would shift under the mouse.
            FDeltaY = static_cast<int32_t>(mouse->globalPosition().y());
            PnSizing->setStyleSheet(QStringLiteral("background: red;"));
            return true;
        case QEvent::MouseMove:
            if (FSizing && (mouse->buttons() & Qt::LeftButton)) {
                const auto y = static_cast<int32_t>(mouse->globalPosition().y());
                const int32_t before = height();
                DragHeight(y - FDeltaY);
                // The reference point moves only with an accepted step. Press at 500 and move to
                // 510: the panel grows by 10 and the reference is 510. If a move to 470 is
                // refused, it stays 510, and a later move to 505 counts as -5, so the strip stays
                // under the mouse.
                if (height() != before)
                    FDeltaY = y;
            }
            return true;
        case QEvent::MouseButtonRelease:
            FSizing = false;
            PnSizing->setStyleSheet(QString());
            LBFelder->viewport()->update();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}

// Built on first use and then kept, owned by the panel. Captions, enabled states and layer
// submenus are stale until UpdateFieldMenu has run, so that comes before each popup.
QMenu *TFraLayerPanel::FieldMenu()
{
    if (FPMFelder)
        return FPMFelder;
    FPMFelder = new QMenu(this);
    FPMFelder->setObjectName(QStringLiteral("PMFelder"));
    const auto reorder = [this](const QString &Caption, const std::function<void(TLayer &)> &Move) {
        QAction *action = FPMFelder->addAction(Caption);
        // Move is captured by value, as the reference parameter ends with the call that builds the
        // menu. The layer is looked up at the click, because the panel may show another one by
        // then.
        connect(action, &QAction::triggered, this, [this, Move] {
            if (TLayer *layer = Layer()) {
                Move(*layer);
                layer->FillListBox();
                LayoutModified = true;
                if (layer->Preview())
                    layer->Preview()->Invalidate();
            }
        });
        return action;
    };
    // MoveFelder's index counts from the end: 0 is the bottom, as for a drop below the last line,
    // and -1 stands for the top.
    FMIGanzOben = reorder(QStringLiteral("Ganz nach oben"),
                          [this](TLayer &L) { L.MoveFelder(TFraLayer::LBFelder(), -1); });
    FMIEinsOben =
        reorder(QStringLiteral("Eins nach oben"), [this](TLayer &L) { L.MoveUp(TFraLayer::LBFelder()); });
    FMIEinsUnten =
        reorder(QStringLiteral("Eins nach unten"), [this](TLayer &L) { L.MoveDown(TFraLayer::LBFelder()); });
    FMIGanzUnten = reorder(QStringLiteral("Ganz nach unten"),
                           [this](TLayer &L) { L.MoveFelder(TFraLayer::LBFelder(), 0); });
    FPMFelder->addSeparator();
    FMINachEbene = FPMFelder->addMenu(QStringLiteral("Nach Ebene verschieben"));
    FMIDupEbene = FPMFelder->addMenu(QStringLiteral("Nach Ebene duplizieren"));
    FMIBearbeiten = FPMFelder->addAction(QStringLiteral("Objekt bearbeiten"));
    connect(FMIBearbeiten, &QAction::triggered, this, [this] {
        if (FInspektor)
            FInspektor->RequestEigenschaften();
    });
    FMILoeschen = FPMFelder->addAction(QStringLiteral("Objekt löschen"));
    connect(FMILoeschen, &QAction::triggered, this, [this] {
        if (FInspektor)
            FInspektor->RequestDelete();
    });
    const std::pair<QAction *, int32_t> images[] = {
        {FMIGanzOben, LayerMenueImage(liGanzOben)}, {FMIEinsOben, LayerMenueImage(liHoeher)},
        {FMIEinsUnten, LayerMenueImage(liTiefer)},  {FMIGanzUnten, LayerMenueImage(liGanzUnten)},
        {FMIBearbeiten, MenueImg::Eigenschaften},   {FMILoeschen, MenueImg::Loeschen}};
    for (const auto &[item, image] : images)
        SetMenueImage(*item, image);
    return FPMFelder;
}

void TFraLayerPanel::UpdateFieldMenu()
{
    FieldMenu();
    const int32_t selected = SelectedCount();
    FMIBearbeiten->setEnabled(selected == 1);
    if (selected < 2) {
        FMILoeschen->setText(QStringLiteral("Objekt löschen"));
        // With at most one line selected the limits come from the current row. Of 4 lines, row 0
        // allows only moving down, row 3 only moving up, and -1 neither. Several selected lines
        // have no single position, so all four moves are offered.
        const int32_t index = LBFelder->currentRow();
        const bool up = index > 0;
        const bool down = index >= 0 && index < LBFelder->count() - 1;
        FMIGanzOben->setEnabled(up);
        FMIEinsOben->setEnabled(up);
        FMIEinsUnten->setEnabled(down);
        FMIGanzUnten->setEnabled(down);
    } else {
        FMILoeschen->setText(QStringLiteral("Objekte löschen"));
        for (QAction *action : {FMIGanzOben, FMIEinsOben, FMIEinsUnten, FMIGanzUnten})
            action->setEnabled(true);
    }
    FillLayerMenu(FMINachEbene, false);
    FillLayerMenu(FMIDupEbene, true);
}

void TFraLayerPanel::FillLayerMenu(QMenu *Menu, bool Duplicate)
{
    // Also deletes the actions of the last filling, and their connections with them.
    Menu->clear();
    TLayers *layers = Layer() ? Layer()->Owner() : nullptr;
    if (!layers || layers->Count() < 2) {
        Menu->setEnabled(false);
        return;
    }
    Menu->setEnabled(true);
    TStringItems<TLayer> items;
    layers->CreateMenuItems(items);
    for (const TStringItem<TLayer> &item : items) {
        // QMenu would take an ampersand in a layer name as a shortcut mark and not show it.
        QAction *action = Menu->addAction(EscapeAccel(item.Text));
        // The ID is captured instead of the pointer and looked up at the click; if the layer no
        // longer exists, Find yields nothing and the click has no effect.
        const int32_t id = item.Object->LayerID();
        connect(action, &QAction::triggered, this, [this, id, Duplicate] {
            TLayers *owner = Layer() ? Layer()->Owner() : nullptr;
            if (TLayer *target = owner ? owner->Find(id) : nullptr)
                Duplicate ? DuplicateToLayer(target) : MoveToLayer(target);
        });
    }
}

void TFraLayerPanel::MoveToLayer(TLayer *Target)
{
    TLayer *layer = Layer();
    if (!layer || !Target || Target == layer)
        return;
    // Added before the move, while both layers still hold their old fields.
    UndoRedo().AddUndoLayerFldMoved(LayerPageID(layer), layer, Target, true);
    Target->MoveFelder(layer, TFraLayer::LBFelder(), -1);
    layer->FillListBox();
    Target->FillListBox();
    LayoutModified = true;
    // The fields now belong to another layer, so the overview tree is filled anew as well.
    if (TLayers *layers = layer->Owner())
        layers->FillInspektorTree();
}

void TFraLayerPanel::DuplicateToLayer(TLayer *Target)
{
    TLayer *layer = Layer();
    if (!layer || !Target || Target == layer)
        return;
    Target->CopySelFields(layer);
    layer->FillListBox();
    Target->FillListBox();
    // Unlike in MoveToLayer, the undo step follows the change: the copies it concerns exist in
    // Target only after CopySelFields.
    UndoRedo().AddUndoLayerFldCopied(LayerPageID(layer), layer, Target, true);
    LayoutModified = true;
    if (TLayers *layers = layer->Owner())
        layers->FillInspektorTree();
}

// Runs in the panel dropped on; Source is the panel the drag began in and may be this one. Within
// one layer the lines are reordered, otherwise the fields change layers. InsertIdx counts from the
// end, as DropIndex returns it.
void TFraLayerPanel::DropLines(TFraLayerPanel *Source, int32_t InsertIdx)
{
    TLayer *layer = Layer();
    TLayer *from = Source ? Source->Layer() : nullptr;
    if (!layer || !from)
        return;
    if (from == layer) {
        layer->MoveFelder(TFraLayer::LBFelder(), InsertIdx);
    } else {
        UndoRedo().AddUndoLayerFldMoved(LayerPageID(layer), from, layer, true);
        // The lines must be those of Source, since the fields to move are listed there and not in
        // this panel.
        layer->MoveFelder(from, Source->TFraLayer::LBFelder(), InsertIdx);
        from->FillListBox();
        if (TLayers *layers = layer->Owner())
            layers->FillInspektorTree();
    }
    // Shared by both cases; the source layer's list was refilled above only because it is a
    // different one.
    layer->FillListBox();
    LayoutModified = true;
    if (layer->Preview())
        layer->Preview()->Invalidate();
}
