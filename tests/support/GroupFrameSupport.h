#pragma once

// Where group boxes and check panels draw the top line of their frame, read from their pixels,
// and which of their controls reach onto that line.

#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

// The rows of a frame's top line, from its pixels; Top is -1 when no line was found.
struct TFrameLine
{
    int Top = -1;
    int Bottom = -1;
};

// Whether a frame drew Pixel over Background: its faint shade and tint inside do not count.
inline bool FrameInk(QRgb Pixel, QRgb Background)
{
    return std::abs(qRed(Pixel) - qRed(Background)) + std::abs(qGreen(Pixel) - qGreen(Background)) +
               std::abs(qBlue(Pixel) - qBlue(Background)) >=
           48;
}

// The box drawn alone, without its controls: below its top row (its own background, or a colour no
// frame uses where it draws none), the first run of rows drawn at column X (right of the caption)
// is the top line.
inline TFrameLine FrameLineAt(QWidget *Box, int X)
{
    QImage image(Box->size(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    Box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb background = image.pixel(X, 0);
    TFrameLine line;
    for (int y = 0; y < image.height() / 2; ++y) {
        const bool drawn = FrameInk(image.pixel(X, y), background);
        if (drawn && line.Top < 0)
            line.Top = y;
        if (drawn)
            line.Bottom = y;
        else if (line.Top >= 0)
            break;
    }
    return line;
}

inline TFrameLine FrameLine(QWidget *Box)
{
    return FrameLineAt(Box, Box->width() - 10);
}

// Every shown control inside a group box or framed check panel of Window whose rectangle meets its
// box's top line (the check box that is a check panel's caption stands on it by design), each
// as "box: control".
inline QStringList ControlsOnFrameLines(QWidget *Window)
{
    QStringList found;
    QList<QWidget *> boxes;
    for (QWidget *w : Window->findChildren<QWidget *>()) {
        auto *panel = qobject_cast<TZovCheckPanel *>(w);
        if ((qobject_cast<TZovGroupBox *>(w) || (panel && panel->GroupBoxFrame())) && w->isVisibleTo(Window))
            boxes << w;
    }
    for (QWidget *box : boxes) {
        const TFrameLine line = FrameLine(box);
        if (line.Top < 0) {
            found << box->objectName() + QStringLiteral(": no frame line");
            continue;
        }
        auto *panel = qobject_cast<TZovCheckPanel *>(box);
        for (QWidget *child : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || !child->isVisibleTo(box) ||
                (panel && child == static_cast<QWidget *>(panel->CheckBox())))
                continue;
            const QRect r = child->geometry();
            if (r.top() <= line.Bottom && r.bottom() >= line.Top)
                found << QStringLiteral("%1 \"%2\": %3 %4 at %5..%6 on the line at %7..%8")
                             .arg(box->objectName(), box->property("title").toString(),
                                  QString::fromLatin1(child->metaObject()->className()), child->objectName())
                             .arg(r.top())
                             .arg(r.bottom())
                             .arg(line.Top)
                             .arg(line.Bottom);
        }
    }
    return found;
}

// The columns of a frame's left line at row Y, from its pixels, as FrameLineAt reads the top line.
inline TFrameLine FrameLeftLineAt(QWidget *Box, int Y)
{
    QImage image(Box->size(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    Box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb background = image.pixel(Box->width() / 2, Y);
    TFrameLine line;
    for (int x = 0; x < image.width() / 2; ++x) {
        const bool drawn = FrameInk(image.pixel(x, Y), background);
        if (drawn && line.Top < 0)
            line.Top = x;
        if (drawn)
            line.Bottom = x;
        else if (line.Top >= 0)
            break;
    }
    return line;
}

// The shown labels of Box whose text starts fewer than Indent pixels right of its left line,
// each as "text: n px".
inline QStringList LabelsCloseToLeftLine(QWidget *Box, int Indent)
{
    QStringList found;
    for (QLabel *label : Box->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->isVisibleTo(Box))
            continue;
        const TFrameLine line = FrameLeftLineAt(Box, label->geometry().center().y());
        const int gap = label->x() + label->contentsRect().left() + label->margin() - line.Bottom - 1;
        if (line.Top < 0 || gap < Indent)
            found << QStringLiteral("\"%1\" %2 px").arg(label->text()).arg(gap);
    }
    return found;
}
