#include "TextBox.h"

#include <QLabel>
#include <QScrollBar>

TTextBox::TTextBox(QWidget *Parent) : QScrollArea(Parent), FText(new QLabel)
{
    FText->setWordWrap(true);
    FText->setTextFormat(Qt::PlainText);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FText->setAutoFillBackground(false);
    setWidget(FText);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    resize(185, 41);
    FitLabel();
}

QString TTextBox::Text() const
{
    return FText->text().isEmpty() ? FCaption : FText->text();
}

void TTextBox::SetText(const QString &V)
{
    if (V != FText->text())
        FText->setText(V);
    FitLabel();
}

Qt::Alignment TTextBox::Alignment() const
{
    return FText->alignment();
}

void TTextBox::SetAlignment(Qt::Alignment V)
{
    FText->setAlignment(V);
}

void TTextBox::SetBorderStyle(TBorderStyle V)
{
    if (V == FBorderStyle)
        return;
    FBorderStyle = V;
    setFrameShape(V == TBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
}

void TTextBox::FitLabel()
{
    // The label is as tall as its wrapped text; the box scrolls when that is taller than itself.
    const int width = std::max(1, viewport()->width() - 4);
    const QRect measured = FText->fontMetrics().boundingRect(
        QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, FText->text());
    FText->setGeometry(2, 2, width, measured.bottom() + 1);
}

void TTextBox::resizeEvent(QResizeEvent *Event)
{
    QScrollArea::resizeEvent(Event);
    if (FResizing)
        return;
    FResizing = true;
    FitLabel();
    FResizing = false;
}
