#pragma once

// Screenshots go to ZV_SCREENSHOT_DIR when it is set (a run under a real X server, e.g.
// `ZV_SCREENSHOT_DIR=/tmp/shots xvfb-run -a env QT_QPA_PLATFORM=xcb ./test`).

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

inline bool ScreenshotsWanted()
{
    return !qEnvironmentVariableIsEmpty("ZV_SCREENSHOT_DIR");
}

inline void Screenshot(QWidget *W, const QString &Name)
{
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (dir.isEmpty() || !W)
        return;
    QDir().mkpath(dir);
    W->grab().save(dir + u'/' + Name);
}

// The whole screen: top-level tool windows over the main window show as the user sees them.
inline void ScreenScreenshot(const QString &Name)
{
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    QScreen *screen = QGuiApplication::primaryScreen();
    if (dir.isEmpty() || !screen)
        return;
    QDir().mkpath(dir);
    screen->grabWindow(0).save(dir + u'/' + Name);
}
