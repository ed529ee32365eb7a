#pragma once

// A column of panels in a vertically scrolling area, each under a caption bar that collapses and
// expands it. An expanded panel has the height it was given, caption bar included.

#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;
class QVBoxLayout;

class TCategoryPanel : public QWidget
{
    Q_OBJECT

public:
    TCategoryPanel(const QString &Caption, int ExpandedHeight, QWidget *Parent = nullptr);

    // The panel's own controls go here, placed by their geometry.
    QWidget *Content() const { return FContent; }
    QToolButton *CaptionBar() const { return FCaptionBar; }
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool Value);
    int ExpandedHeight() const { return FExpandedHeight; }

    static constexpr int CaptionHeight = 22;

private:
    QToolButton *FCaptionBar;
    QWidget *FContent;
    int FExpandedHeight;
    bool FCollapsed = false;
};

class TCategoryPanelGroup : public QScrollArea
{
    Q_OBJECT

public:
    explicit TCategoryPanelGroup(QWidget *Parent = nullptr);

    TCategoryPanel *AddPanel(const QString &Caption, int ExpandedHeight, bool Collapsed);
    const std::vector<TCategoryPanel *> &Panels() const { return FPanels; }

private:
    QVBoxLayout *FColumn;
    std::vector<TCategoryPanel *> FPanels;
};
