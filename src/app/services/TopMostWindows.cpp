#include "TopMostWindows.h"

#include <QApplication>
#include <QWindow>

namespace {

// Changed on the native window only: changing the widget's flags would hide and show it again,
// and a window hidden that way (the status window) would forget its state.
void SetStaysOnTop(QWidget *Window, bool On)
{
    if (QWindow *native = Window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, On);
}

} // namespace

TTopMostsLowered::TTopMostsLowered()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowHandle() &&
            window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
            FLowered.emplace_back(window);
    for (const QPointer<QWidget> &window : FLowered)
        SetStaysOnTop(window, false);
}

TTopMostsLowered::~TTopMostsLowered()
{
    for (const QPointer<QWidget> &window : FLowered)
        if (window)
            SetStaysOnTop(window, true);
}
