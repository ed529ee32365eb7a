/*
 * Lays a third, undecided state over a checkable tool button. Undecided is stored as unchecked
 * plus a flag, so the flag has to be asked before the checked state, and a click has to clear it.
 */
#include "TriStateToolButton.h"

#include <QPainter>
#include <QSignalBlocker>

TTriStateToolButton::TTriStateToolButton(QWidget *Parent) : QToolButton(Parent)
{
    setCheckable(true);
    setAutoRaise(true);
}

TBoolState TTriStateToolButton::State() const
{
    if (FIndeterminate)
        return bsIndefinite;
    return isChecked() ? bsTrue : bsFalse;
}

void TTriStateToolButton::SetState(TBoolState Value)
{
    // Keeps setChecked from emitting toggled while a state is merely loaded.
    const QSignalBlocker block(this);
    FIndeterminate = Value == bsIndefinite;
    setChecked(Value == bsTrue);
    // From bsFalse to bsIndefinite the checked state stays the same, so setChecked alone would not
    // repaint.
    update();
}

void TTriStateToolButton::nextCheckState()
{
    // Undecided goes down, so that one click gives the whole selection the attribute.
    if (FIndeterminate) {
        FIndeterminate = false;
        setChecked(true);
        return;
    }
    QToolButton::nextCheckState();
}

void TTriStateToolButton::paintEvent(QPaintEvent *Event)
{
    QToolButton::paintEvent(Event);
    if (!FIndeterminate)
        return;
    QPainter painter(this);
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlpha(70);
    painter.setBrush(QBrush(shade, Qt::BDiagPattern));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    painter.drawRect(frame);
}
