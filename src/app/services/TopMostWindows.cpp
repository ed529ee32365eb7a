#include "TopMostWindows.h"

#include <QApplication>

namespace {

// Changing the flags of a shown window hides it; it comes back without taking the focus.
void SetStaysOnTop(QWidget *Window, bool On)
{
    const bool quiet = Window->testAttribute(Qt::WA_ShowWithoutActivating);
    Window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    Window->setWindowFlag(Qt::WindowStaysOnTopHint, On);
    Window->show();
    Window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

} // namespace

TTopMostsLowered::TTopMostsLowered()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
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
