#pragma once

// The cells of the gallery's and the template chooser's picture views, and the fetching of their
// pictures. A paint event may not wait for the server (no event loop inside a paint), so a cell
// whose picture is missing asks for it and is painted again once it has arrived.

#include <QImage>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

class QPainter;
class QRect;
class TPictureView;

// The cell's background (a pale red when selected, a pale blue otherwise), within a margin of 3
// pixels the picture fitted and centred above a caption band of 20 pixels, and the caption in
// Arial of 12 pixels: red when selected, grey otherwise. A null Image leaves the picture area empty.
void PaintOnlineThumbnail(QPainter &Canvas, const QRect &OutRect, const QImage &Image, const QString &Caption,
                          bool Selected);

// Fetches the pictures of the view's items one after the other, after the paint that asked for
// them, and repaints each item's cell when its picture is there. Items the view no longer holds
// are skipped; while another transfer runs the queue waits.
class TThumbnailFetcher : public QObject
{
public:
    // Fetch loads the picture of an item (it may wait for the server).
    TThumbnailFetcher(TPictureView *View, std::function<void(void *Item)> Fetch);

    void Request(void *Item);
    void Clear() { FPending.clear(); }
    bool Idle() const { return FPending.empty() && !FRunning; }

private:
    void Post(int Delay);
    void Run();

    TPictureView *FView;
    std::function<void(void *)> FFetch;
    std::deque<void *> FPending;
    bool FPosted = false;
    bool FRunning = false;
};
