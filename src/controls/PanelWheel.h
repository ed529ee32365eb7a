#pragma once

class QScrollArea;

// Controls inside Panel take the mouse wheel only while they have the focus; over any other
// control a wheel notch goes on to Panel and scrolls it, and the wheel gives no control the
// focus. A panel inside Panel that has the same guard scrolls first.
void GuardPanelWheel(QScrollArea *Panel);

// Panel has the guard.
bool PanelWheelGuarded(const QScrollArea *Panel);
