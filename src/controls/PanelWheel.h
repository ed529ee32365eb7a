#pragma once

class QScrollArea;
class QWidget;

// Controls inside Panel take the mouse wheel only while they have the focus; over any other
// control a wheel notch goes on to Panel and scrolls it, and the wheel gives no control the
// focus. A panel inside Panel that has the same guard scrolls first.
void GuardPanelWheel(QScrollArea *Panel);

// Panel has the guard.
bool PanelWheelGuarded(const QScrollArea *Panel);

// Control keeps its own wheel in a guarded panel, with the focus or without: a control whose
// wheel moves the view and changes nothing of the card (the zoom bar).
void KeepWheelInPanel(QWidget *Control);

// Widget or a control around it keeps its own wheel.
bool KeepsWheelInPanel(const QWidget *Widget);
