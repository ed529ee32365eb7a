#pragma once

// The panel of one layer in the object overview: its visibility and printability buttons, its
// name, and the list of its fields from the top field down, with drag and drop between layers
// and a menu for the z order. Created by the overview's maker and owned by its layer.

#include "EditServices.h"

#include <QFrame>
#include <QListWidget>
#include <QPointer>

class QLabel;
class QMenu;
class QToolButton;
class TFeldInspektorWindow;

// LBFelder on the screen: one line per field, dragged and dropped between the panels.
class TLayerFeldList : public QListWidget
{
    Q_OBJECT

public:
    explicit TLayerFeldList(QWidget *Parent);
    // What the drop does: Source is the panel the lines come from, InsertIdx the z index.
    std::function<void(QObject *Source, int32_t InsertIdx)> OnDropLines;
    // The z index a drop at Pos puts the lines at: item count minus the index of the item
    // there (the count when below the last item).
    int32_t DropIndex(const QPoint &Pos) const;
    // Typing picks no line: every pick would change the card's selection.
    void keyboardSearch(const QString &Search) override;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &Items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;
};

class TFraLayerPanel : public QFrame, public TFraLayer
{
    Q_OBJECT

public:
    // Heights in pixels: a closed panel shows its header only; a drag keeps the panel higher
    // than this.
    static constexpr int32_t ClosedHeight = 32;
    static constexpr int32_t MinOpenHeight = 80;
    // The name label's height in pixels.
    static constexpr int32_t NameHeight = 22;

    explicit TFraLayerPanel(TFeldInspektorWindow *Inspektor);
    ~TFraLayerPanel() override;

    void SetLayer(TLayer *Value) override;
    void SetActive(bool Value) override;
    void UpdateList() override;
    void SetSichtbar(bool Value) override;
    void SetDruckbar(bool Value) override;

    bool Closed() const { return FClosed; }
    void SetClosed(bool Value);
    // A height drag of Dy pixels; refused when the panel would get lower than MinOpenHeight.
    void DragHeight(int32_t Dy);
    // The list's selected lines are written back to the model's lines.
    void ListSelectionChanged();
    // The popup menu's states for the present selection (built on demand).
    QMenu *FieldMenu();
    void UpdateFieldMenu();
    // A drop of the selected lines of Source's list at the z index InsertIdx.
    void DropLines(TFraLayerPanel *Source, int32_t InsertIdx);

    QFrame *PnLayer = nullptr;
    QToolButton *BtnSichtbar = nullptr;
    QToolButton *BtnDruckbar = nullptr;
    QLabel *TxtName = nullptr;
    QToolButton *BtnOpenClose = nullptr;
    TLayerFeldList *LBFelder = nullptr;
    QFrame *PnSizing = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SichtbarClicked(bool Down);
    void DruckbarClicked(bool Down);
    void MoveToLayer(TLayer *Target);
    void DuplicateToLayer(TLayer *Target);
    void FillLayerMenu(QMenu *Menu, bool Duplicate);
    // Activates the layer, its list keeping the lines the user picked before the activation.
    void Activate();
    void ActivateLayer();
    void Refresh();
    // Whether the list's lines were made for the fields of Lines, in their order.
    bool ShowsFields(const TFeldLines &Lines) const;
    int32_t SelectedCount() const;

    QPointer<TFeldInspektorWindow> FInspektor;
    QMenu *FPMFelder = nullptr;
    QAction *FMIGanzOben = nullptr;
    QAction *FMIEinsOben = nullptr;
    QAction *FMIEinsUnten = nullptr;
    QAction *FMIGanzUnten = nullptr;
    QMenu *FMINachEbene = nullptr;
    QMenu *FMIDupEbene = nullptr;
    QAction *FMIBearbeiten = nullptr;
    QAction *FMILoeschen = nullptr;
    bool FClosed = false;
    bool FFilling = false;
    int32_t FDeltaY = 0;
    bool FSizing = false;
};
