#pragma once

// The object overview: a tree of the page's fields by kind and the page's layers as a stack of
// layer panels with the layer buttons below. The main window docks it; while it exists it is
// the document model's overview (FrmFeldInspektor) and makes the layer panels.

#include "EditServices.h"
#include "ZovScrollBox.h"

#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <vector>

class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TFeldBasis;
class TFraLayerPanel;
class TLayers;

// TVFelder on the screen.
class TFeldTree : public QTreeWidget, public TTVFelder
{
    Q_OBJECT

public:
    explicit TFeldTree(QWidget *Parent);
    ~TFeldTree() override;

    int32_t TopCount() const override;
    TTreeNode *TopItem(int32_t Index) const override;
    TTreeNode *InsertTop(TTreeNode *Before, const QString &Text) override;
    TTreeNode *AddChild(TTreeNode *Parent, const QString &Text) override;
    void Delete(TTreeNode *Node) override;
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    // Field nodes of other layers than the active one turn grey.
    void Invalidate() override;

    // The field of the node at Pos; nullptr for a kind node or none.
    TFeldBasis *FeldAt(const QPoint &Pos) const;

    // The field clicked (Shift or Ctrl held) or double-clicked.
    std::function<void(TFeldBasis *Feld, Qt::KeyboardModifiers Shift)> OnFeldClick;
    std::function<void(TFeldBasis *Feld)> OnFeldDblClick;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;

private:
    Qt::KeyboardModifiers FPressShift;
    bool FDoubleClick = false;
    int32_t FUpdates = 0;
};

class TFeldInspektorWindow : public QWidget, public TFrmFeldInspektor
{
    Q_OBJECT

public:
    // Becomes the model's overview and the maker of layer panels until it is freed.
    explicit TFeldInspektorWindow(QWidget *Parent = nullptr);
    ~TFeldInspektorWindow() override;

    // TFrmFeldInspektor
    TTVFelder &TVFelder() override { return *FTVFelder; }
    void AddLayerPanel(TFraLayer &Panel, int32_t Top) override;
    void RemoveLayerPanel(TFraLayer &Panel) override;
    void ScrollInView(TFraLayer &Panel) override;
    void CheckLayerBtns() override;

    void ClearAll();
    void UpdateInfos();
    // The caption of the tab shown.
    QString Caption() const;

    // The layer buttons.
    void LayerNew();
    void LayerEdit();
    void LayerDup();
    void LayerUp();
    void LayerDown();
    void LayerTop();
    void LayerBottom();
    void LayerDel();

    // Set by the main window: select (and edit) a field, run its property and delete commands
    // (queued, so that a menu is closed first), and update the command states (at once).
    std::function<void(TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit)> OnSelectField;
    std::function<void()> OnEigenschaften;
    std::function<void()> OnDelete;
    std::function<void()> OnCheckItems;
    // The caption follows the tab shown.
    std::function<void(const QString &Caption)> OnCaptionChanged;

    void RequestEigenschaften();
    void RequestDelete();
    void RequestCheckItems();

    QTabWidget *PageControl1;
    QWidget *TSFeldInspektor;
    QWidget *TSEbenen;
    TFeldTree *FTVFelder;
    // The layer panels; a right-button drag scrolls them.
    TZovScrollBox *SBEbenen;
    QWidget *PnEbenenBtns;
    QToolButton *BtnLayerNew;
    QToolButton *BtnLayerEdit;
    QToolButton *BtnLayerDup;
    QToolButton *BtnLayerUp;
    QToolButton *BtnLayerDown;
    QToolButton *BtnLayerDel;
    QToolButton *BtnLayerTop;
    QToolButton *BtnLayerBottom;

protected:
    void changeEvent(QEvent *Event) override;

private:
    void LayerMove(void (TLayers::*Move)(TLayer *));
    void TreeClick(TFeldBasis *Feld, Qt::KeyboardModifiers Shift);
    void TreeDblClick(TFeldBasis *Feld);
    void Repaint();

    QWidget *FPanelBox;
    QVBoxLayout *FPanelLayout;
    // The panels shown, by their vertical offset.
    std::vector<std::pair<int32_t, QPointer<TFraLayerPanel>>> FPanels;
};

// The overview that makes the panels, nullptr while there is none.
TFeldInspektorWindow *FeldInspektorWindow();
