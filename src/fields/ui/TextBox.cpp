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
    // The text lies in the client area shrunk by 2 pixels and reaches down to the bottom of its
    // wrapped lines measured there, 2 pixels further than the text itself; the box scrolls when
    // that is taller than itself. The scroll area keeps the label at its corner, so the 2 pixels
    // are the label's margins.
    const int width = std::max(1, viewport()->width() - 4);
    const QRect measured = FText->fontMetrics().boundingRect(
        QRect(0, 2, width, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, FText->text());
    FText->setContentsMargins(2, 2, 2, 0);
    FText->setGeometry(0, 0, width + 4, 2 + measured.bottom() + 1);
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
