#pragma once

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

#include "MyImgList.h"
class TMyPageControl;
class TCheckTabSheet;

// The page control whose pages Ctrl+Tab and Ctrl+Shift+Tab switch from W: the nearest one
// around it whose tabs show; null when there is none. One without tabs has its pages chosen by
// another control of its window.
QTabWidget *PageControlAround(QWidget *W);

using TDrawTabEvent = std::function<void(QWidget *Control, int TabIndex, const QRect &Rect, bool Active)>;

// Tab strip that paints its tabs itself: a gradient on the active tab, image and text centred
// together, and optionally a check box on every tab.
class TZovTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TZovTabBar(QWidget *Parent = nullptr);

    TMyImageList *Images() const { return FImages; }
    // Tabs become the images' height + 8 high; without images their height is automatic.
    void SetImages(TMyImageList *V);
    int TabHeight() const { return FTabHeight; }
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool V);
    // Where tab Index shows its check box; empty without check boxes.
    QRect CheckBoxRect(int Index) const;
    int HotIndex() const { return FHotIndex; }
    // The first tab not scrolled out of view; -1 without tabs.
    int LeftTab() const;
    // Scrolls with the strip's own arrows until tab V (clamped to the tabs) is the first shown,
    // or as far as the arrows go.
    void SetLeftTab(int V);

    std::function<int(int TabIndex)> OnGetImageIndex;
    std::function<int(int TabIndex)> OnGetCheckState;
    std::function<void(int TabIndex)> OnClickCheck;
    TDrawTabEvent OnBeforeDrawTab;

    QSize tabSizeHint(int Index) const override;
    // Where tab Index draws its caption; a caption wider than this is drawn shortened.
    QRect TabTextRect(int Index) const;
    // Where the tabs' room ends: at the scroll arrows while they are shown, else at the right edge.
    int TabRoomEnd() const;
    // Whether tab Index is drawn: only whole tabs are, so that no caption is cut at the arrows.
    bool TabInView(int Index) const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    // Left and Right pass by hidden tabs as well as disabled ones.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void DrawTab(QPainter &Canvas, int Index);
    // The focus frame around the active tab's image and caption.
    void DrawFocusFrame(QPainter &Canvas, const QRect &Caption);
    // The tab's rectangle as drawn and where image and text go in it.
    void TabLayout(int Index, QRect &T, QRect &ImageRect, QRect &TextRect, int &ImageIndex) const;
    int CheckTabAt(QPoint P) const;

    QPointer<TMyImageList> FImages;
    int FTabHeight = 0;
    bool FCheckBoxes = false;
    int FHotIndex = -1;
    int FPressed = -1;
};

// Tab strip without pages, with per-tab hints.
class TZovTabControl : public TZovTabBar
{
    Q_OBJECT

public:
    explicit TZovTabControl(QWidget *Parent = nullptr);

    // -2: the control's own hint; -1: no hint; else the tab under the point.
    int HintTabAt(QPoint P) const;

    std::function<void(TZovTabControl *Sender, int Index, QString &TabHint)> OnGetTabHint;

protected:
    bool event(QEvent *Event) override;

private:
    int FLastHintTab = -2;
};

class TMyTabSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TMyTabSheet(QWidget *Parent = nullptr);
};

// Page control of the dialogs: own tab painting and an optional border around the pages.
class TMyPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TMyPageControl(QWidget *Parent = nullptr);

    virtual int AddPage(TMyTabSheet *Sheet, const QString &Caption);
    TMyTabSheet *Page(int Index) const;
    TZovTabBar *Tabs() const { return FTabBar; }
    void SetImages(TMyImageList *V) { FTabBar->SetImages(V); }
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool V);
    int LeftTab() const { return FTabBar->LeftTab(); }
    void SetLeftTab(int V) { FTabBar->SetLeftTab(V); }
    // The style draws the pane frame only with the border shown.
    bool PaneFrameShown() const { return FShowBorder && !documentMode(); }

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab pass by hidden tabs as well as disabled ones.
    void keyPressEvent(QKeyEvent *Event) override;
    // Keeps the tab strip out of the focus chain while it is hidden.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TZovTabBar *FTabBar;

private:
    bool FShowBorder = true;
    // The strip's focus policy while it is shown.
    Qt::FocusPolicy FTabFocusPolicy;
};

// A page whose tab carries a check box that switches the page's contents on or off.
class TCheckTabSheet : public TMyTabSheet
{
    Q_OBJECT

public:
    explicit TCheckTabSheet(QWidget *Parent = nullptr);

    bool Checked() const { return FCheckBoxState == Qt::Checked; }
    void SetChecked(bool V) { SetCheckBoxState(V ? Qt::Checked : Qt::Unchecked); }
    Qt::CheckState CheckBoxState() const { return FCheckBoxState; }
    void SetCheckBoxState(Qt::CheckState V);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool V) { FAllowGrayed = V; }
    bool AutoEnable() const { return FAutoEnable; }
    void SetAutoEnable(bool V);
    bool ShowCheckbox() const { return FShowCheckBox; }
    void SetShowCheckbox(bool V);
    void ToggleClickCheck();
    void UpdateContentsEnabled();

    std::function<void()> OnClickCheck;

private:
    bool FAutoEnable = true;
    bool FAllowGrayed = false;
    bool FShowCheckBox = true;
    Qt::CheckState FCheckBoxState = Qt::Unchecked;
};

class TCheckPageControl : public TMyPageControl
{
    Q_OBJECT

public:
    explicit TCheckPageControl(QWidget *Parent = nullptr);

    // The caption gets five leading blanks: the check box is drawn over them.
    int AddPage(TMyTabSheet *Sheet, const QString &Caption) override;
    // The sheet of the (TabIndex + 1)-th visible page.
    TCheckTabSheet *GetTabSheet(int TabIndex) const;
};
