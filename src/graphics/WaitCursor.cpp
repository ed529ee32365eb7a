/*
 * Sets the wait cursor on construction and restores the former one on destruction; FActive keeps
 * the two calls paired.
 */
#include "WaitCursor.h"

#include "SharedBitmap.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

TWaitCursor::TWaitCursor()
    : FActive(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && TSharedBitmap::OnMainThread())
{
    if (FActive)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor()
{
    if (FActive)
        QGuiApplication::restoreOverrideCursor();
}
