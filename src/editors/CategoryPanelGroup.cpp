#include "CategoryPanelGroup.h"

#include "PanelWheel.h"

#include <QToolButton>
#include <QVBoxLayout>

TCategoryPanel::TCategoryPanel(const QString &Caption, int ExpandedHeight, QWidget *Parent)
    : QWidget(Parent), FCaptionBar(new QToolButton(this)), FContent(new QWidget(this)),
      FExpandedHeight(ExpandedHeight)
{
    FCaptionBar->setText(Caption);
    FCaptionBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FCaptionBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FCaptionBar->setFixedHeight(CaptionHeight);
    FCaptionBar->setCheckable(true);
    FCaptionBar->setChecked(true);
    FCaptionBar->setArrowType(Qt::DownArrow);
    QFont bold = FCaptionBar->font();
    bold.setBold(true);
    FCaptionBar->setFont(bold);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(FCaptionBar);
    column->addWidget(FContent, 1);
    setFixedHeight(FExpandedHeight);
    connect(FCaptionBar, &QToolButton::clicked, this, [this] { SetCollapsed(!FCollapsed); });
}

void TCategoryPanel::SetCollapsed(bool Value)
{
    FCollapsed = Value;
    FCaptionBar->setChecked(!Value);
    FCaptionBar->setArrowType(Value ? Qt::RightArrow : Qt::DownArrow);
    FContent->setVisible(!Value);
    setFixedHeight(Value ? CaptionHeight : FExpandedHeight);
}

TCategoryPanelGroup::TCategoryPanelGroup(QWidget *Parent) : QScrollArea(Parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *inner = new QWidget;
    FColumn = new QVBoxLayout(inner);
    FColumn->setContentsMargins(0, 0, 0, 0);
    FColumn->setSpacing(1);
    FColumn->addStretch(1);
    setWidget(inner);
    GuardPanelWheel(this);
}

TCategoryPanel *TCategoryPanelGroup::AddPanel(const QString &Caption, int ExpandedHeight, bool Collapsed)
{
    auto *panel = new TCategoryPanel(Caption, ExpandedHeight, widget());
    FColumn->insertWidget(FColumn->count() - 1, panel);
    panel->SetCollapsed(Collapsed);
    FPanels.push_back(panel);
    return panel;
}
