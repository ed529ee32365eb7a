/*
 * Paints picture cells and loads their missing pictures outside the paint event. Request queues an
 * item and Post starts a timer, whose Run works through the queue and asks the view to repaint the
 * finished cells. FPosted allows one outstanding timer and FRunning one active loop, which matters
 * because a fetch may process events and so lead back into Request or Run.
 */
#include "OnlineThumbnails.h"

#include "HttpFetch.h"
#include "PictureView.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int ThumbnailMargin = 3;
constexpr int ThumbnailCaptionHeight = 20;
// A transfer of something else is under way: look again after this many milliseconds.
constexpr int ThumbnailBusyRetryMs = 50;

} // namespace

void PaintOnlineThumbnail(QPainter &Canvas, const QRect &OutRect, const QImage &Image, const QString &Caption,
                          bool Selected)
{
    Canvas.fillRect(OutRect, Selected ? QColor(255, 228, 225) : QColor(248, 248, 255));
    const QRect inner =
        OutRect.adjusted(ThumbnailMargin, ThumbnailMargin, -ThumbnailMargin, -ThumbnailMargin);
    // For a cell of 100 by 100 at the origin, inner covers 3 to 96 both ways. The picture gets
    // rows 3 to 76 and the caption rows 77 to 96; the 1 is added because QRect's bottom is the
    // last row inside.
    const QRect picture(inner.left(), inner.top(), inner.width(), inner.height() - ThumbnailCaptionHeight);
    const QRect caption(inner.left(), inner.bottom() + 1 - ThumbnailCaptionHeight, inner.width(),
                        ThumbnailCaptionHeight);
    if (!Image.isNull() && picture.width() > 0 && picture.height() > 0) {
        // Small pictures are enlarged as well. A picture of 200 by 100 in an area of 94 by 74
        // becomes 94 by 47 and starts 13 rows below the area's top.
        const QSize fitted = Image.size().scaled(picture.size(), Qt::KeepAspectRatio);
        const QRect target(picture.left() + (picture.width() - fitted.width()) / 2,
                           picture.top() + (picture.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        Canvas.drawImage(target, Image);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    Canvas.setFont(font);
    Canvas.setPen(Selected ? QColor(255, 0, 0) : QColor(128, 128, 128));
    Canvas.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, Caption);
}

// The view is also the QObject parent, so the fetcher is deleted with it.
TThumbnailFetcher::TThumbnailFetcher(TPictureView *View, std::function<void(void *Item)> Fetch)
    : QObject(View), FView(View), FFetch(std::move(Fetch))
{
}

void TThumbnailFetcher::Request(void *Item)
{
    // A cell may be painted many times before its turn comes; a waiting item is queued once.
    if (std::find(FPending.begin(), FPending.end(), Item) != FPending.end())
        return;
    FPending.push_back(Item);
    if (!FRunning)
        Post(0);
}

void TThumbnailFetcher::Post(int Delay)
{
    if (FPosted)
        return;
    FPosted = true;
    // With this as context, a timer still outstanding when the fetcher is deleted does not fire.
    // Even a delay of 0 waits for the event loop, hence for the end of the paint.
    QTimer::singleShot(Delay, this, [this] {
        FPosted = false;
        Run();
    });
}

void TThumbnailFetcher::Run()
{
    // Cells painted while a picture is fetched join the queue of the run under way.
    if (FRunning)
        return;
    FRunning = true;
    while (!FPending.empty()) {
        if (HttpFetchRunning()) {
            // The flag has to fall before leaving, or the posted Run would return at once and the
            // queue would stand still. The waiting item is still in the queue, so Idle stays
            // false.
            FRunning = false;
            Post(ThumbnailBusyRetryMs);
            return;
        }
        void *item = FPending.front();
        FPending.pop_front();
        const auto &items = FView->Items();
        // Just the address is compared, so an item that has left the view is never dereferenced.
        if (std::find(items.begin(), items.end(), item) == items.end())
            continue;
        try {
            FFetch(item);
        } catch (...) {
            // The cell stays empty; the next item may still come.
        }
        // The list is read again because the view may have been refilled during the fetch; the
        // item may have moved or gone.
        const auto &now = FView->Items();
        const auto at = std::find(now.begin(), now.end(), item);
        if (at != now.end())
            FView->update(
                FView->CellRect(int32_t(at - now.begin())).translated(FView->contentsRect().topLeft()));
    }
    FRunning = false;
}
