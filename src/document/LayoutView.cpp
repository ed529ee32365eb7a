/*
 * Makes a running zoom thread forget a view being destroyed.
 */
#include "LayoutView.h"

#include "ZoomThread.h"

ILayoutView::~ILayoutView()
{
    if (ZoomThread)
        ZoomThread->ForgetView(this);
}
