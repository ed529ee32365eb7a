#include "ControlHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>

void KeepOneChecked(std::span<QCheckBox *const> CheckBoxes)
{
    const auto checked =
        std::count_if(CheckBoxes.begin(), CheckBoxes.end(), [](QCheckBox *b) { return b->isChecked(); });
    for (QCheckBox *box : CheckBoxes)
        box->setEnabled(checked != 1 || !box->isChecked());
}

void DrawEtchedText(QPainter &Canvas, const QString &Text, const QRect &Rect, int Format)
{
    const QPalette palette = QGuiApplication::palette();
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(palette.color(QPalette::Light));
    Canvas.drawText(Rect.translated(1, 1), Format, Text);
    Canvas.setPen(palette.color(QPalette::Dark));
    Canvas.drawText(Rect, Format, Text);
    Canvas.restore();
}

void DrawGridCellBackground(QPainter &Canvas, const QWidget *Grid, const QRect &Rect, TGridDrawState State)
{
    QStyle *style = Grid ? Grid->style() : QApplication::style();
    const QPalette palette = Grid ? Grid->palette() : QGuiApplication::palette();
    if (State.Contains(gdFixed)) {
        QStyleOptionHeader option;
        option.rect = Rect;
        option.palette = palette;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (State.Contains(gdPressed))
            option.state = QStyle::State_Enabled | QStyle::State_Sunken;
        if (State.Contains(gdHotTrack))
            option.state |= QStyle::State_MouseOver;
        style->drawControl(QStyle::CE_HeaderSection, &option, &Canvas, Grid);
        return;
    }
    Canvas.fillRect(Rect, palette.color(QPalette::Base));
    QStyleOptionViewItem option;
    option.rect = Rect;
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (State.Contains(gdSelected) || State.Contains(gdRowSelected))
        option.state |= QStyle::State_Selected;
    if (State.Contains(gdHotTrack))
        option.state |= QStyle::State_MouseOver;
    if (State.Contains(gdFocused))
        option.state |= QStyle::State_HasFocus;
    option.showDecorationSelected = true;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &Canvas, Grid);
    if (State.Contains(gdFocused)) {
        QStyleOptionFocusRect focus;
        focus.rect = Rect;
        focus.palette = palette;
        focus.state = option.state;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &Canvas, Grid);
    }
}

TShiftState CurrentShiftState()
{
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    TShiftState state;
    if (keys & Qt::ShiftModifier)
        state.Include(ssShift);
    if (keys & Qt::AltModifier)
        state.Include(ssAlt);
    if (keys & Qt::ControlModifier)
        state.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        state.Include(ssLeft);
    if (buttons & Qt::RightButton)
        state.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        state.Include(ssMiddle);
    return state;
}
