#include "InfoLabel.h"

#include "ControlHelpers.h"

#include <QPainter>

namespace {

bool IsPath(const QString &Text)
{
    return (Text.startsWith(QLatin1String("\\\\")) || Text.mid(1, 2) == QLatin1String(":\\") ||
            Text.startsWith(QLatin1Char('/'))) &&
           (Text.contains(QLatin1Char('\\')) || Text.contains(QLatin1Char('/')));
}

} // namespace

TInfoLabel::TInfoLabel(QWidget *Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TInfoLabel::SetIndent(int V)
{
    FIndent = V;
    AdjustBounds();
    update();
}

void TInfoLabel::SetCaption(const QString &V)
{
    setText(V);
    AdjustBounds();
}

void TInfoLabel::SetColor(const QColor &V)
{
    if (V == FColor)
        return;
    FColor = V;
    update();
}

void TInfoLabel::SetAutoSize(bool V)
{
    if (V == FAutoSize)
        return;
    FAutoSize = V;
    AdjustBounds();
}

void TInfoLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    // An empty caption keeps the height of one line.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::TextExpandTabs;
    const QRect r = wordWrap() ? fontMetrics().boundingRect(QRect(0, 0, width() - 2 * FIndent, 100000), flags, measured)
                               : fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), flags, measured);
    resize((wordWrap() ? width() - 2 * FIndent : r.width()) + 2 * FIndent, r.height());
}

void TInfoLabel::changeEvent(QEvent *Event)
{
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        AdjustBounds();
}

int32_t TInfoLabel::Value() const
{
    bool ok = false;
    const int32_t v = text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

void TInfoLabel::SetValue(int32_t V)
{
    SetCaption(QString::number(V));
}

void TInfoLabel::SetTransparent(bool V)
{
    FTransparent = V;
    update();
}

int TInfoLabel::AutoSizeText(const QString &V)
{
    const int old = height();
    const QString measured = V.isEmpty() ? QStringLiteral("X") : V;
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, width() - 2 * FIndent, 10000), flags, measured);
    resize(width(), r.height() + 2);
    SetCaption(V);
    return height() - old;
}

QString TInfoLabel::ShownText(int Width) const
{
    const Qt::TextElideMode mode = IsPath(text()) ? Qt::ElideMiddle : Qt::ElideRight;
    return fontMetrics().elidedText(text(), mode, Width);
}

void TInfoLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!FTransparent)
        p.fillRect(rect(), FColor);
    const QRect r = rect().adjusted(FIndent, 0, -FIndent, 0);
    const int flags =
        int(alignment()) | Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QString shown = wordWrap() || FAutoSize ? text() : ShownText(r.width());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, flags, shown);
    } else {
        DrawEtchedText(p, shown, r, flags);
    }
}
