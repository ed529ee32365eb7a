/*
 * Plays a short AVI clip in a widget, taken from a standard clip, a file or a named or numbered
 * resource. The source setters end in SourceChanged, which closes the old clip and opens the new
 * one; SetOpen decodes the frames up front into FFrames, and KeyFrames derives the painted FShown
 * from them. Play starts a timer whose ticks move FFrame through NextFrame and StepFrame, and
 * paintEvent draws that frame. Frame numbers are 1-based for callers and 0-based inside.
 */
#include "Win7Animate.h"

#include "AviClip.h"
#include "Exceptions.h"
#include "StandardClips.h"

#include <QFile>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int DefaultFrameMs = 66;
// A clip file larger than this is no animation for the control.
constexpr qint64 MaxClipBytes = 64 * 1024 * 1024;

// The enum value is the index into the table; values past the end give 0, for which StandardClip
// has no clip.
int32_t CommonResId(TCommonAVI V)
{
    static constexpr int32_t ids[] = {0, 150, 151, 152, 160, 161, 162, 163, 164};
    return V <= aviDeleteFile ? ids[V] : 0;
}

// A file that cannot be opened or is too large yields no bytes, which SetOpen treats as a clip
// that does not open.
QByteArray ReadClipFile(const QString &Name)
{
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxClipBytes)
        return {};
    return file.readAll();
}

} // namespace

TWin7Animate::TWin7Animate(QWidget *Parent) : QWidget(Parent)
{
    resize(100, 80);
    FTimer.setInterval(DefaultFrameMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { NextFrame(); });
}

QSize TWin7Animate::sizeHint() const
{
    return FAutoSize && FOpen ? QSize(FFrameWidth, FFrameHeight) : QWidget::sizeHint();
}

// The first source set wins: common clip, file, resource name, then number. Without a handle only
// a numeric name finds a clip, so "150" is standard clip 150. With one, the handle is a folder:
// name 7 is tried as "7", then as "7.avi".
QByteArray TWin7Animate::ClipBytes() const
{
    if (FCommonAVI != aviNone)
        return StandardClip(CommonResId(FCommonAVI));
    if (!FFileName.isEmpty())
        return ReadClipFile(FFileName);
    const QString name = !FResName.isEmpty() ? FResName : FResId != 0 ? QString::number(FResId) : QString();
    if (name.isEmpty())
        return {};
    if (FResHandle.isEmpty()) {
        bool number = false;
        const int32_t id = name.toInt(&number);
        return number ? StandardClip(id) : QByteArray();
    }
    // Names are plain: a clip of a module never lies outside its folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".."))
        return {};
    const QString folder = FResHandle.endsWith(QLatin1Char('/')) ? FResHandle : FResHandle + QLatin1Char('/');
    QByteArray bytes = ReadClipFile(folder + name);
    if (bytes.isEmpty())
        bytes = ReadClipFile(folder + name + QStringLiteral(".avi"));
    return bytes;
}

// With a source set, a clip that does not open raises through Reset; without one the control just
// closes. A handle alone is no source.
void TWin7Animate::SourceChanged()
{
    const bool any = FCommonAVI != aviNone || !FFileName.isEmpty() || !FResName.isEmpty() || FResId != 0;
    if (any)
        Reset();
    else
        SetOpen(false);
}

void TWin7Animate::SetCommonAVI(TCommonAVI V)
{
    if (V == FCommonAVI)
        return;
    FCommonAVI = V;
    FFileName.clear();
    FResHandle.clear();
    FResName.clear();
    FResId = 0;
    SourceChanged();
}

void TWin7Animate::SetFileName(const QString &V)
{
    if (V.compare(FFileName, Qt::CaseInsensitive) == 0)
        return;
    // Taken before any field changes, because a file that does not open puts the whole previous
    // source back and passes the error on.
    const TWin7AnimateParams before = Params();
    FFileName = V;
    FCommonAVI = aviNone;
    FResName.clear();
    FResId = 0;
    try {
        SourceChanged();
    } catch (...) {
        FFileName = before.FileName;
        FCommonAVI = before.CommonAVI;
        FResHandle = before.ResHandle;
        FResName = before.ResName;
        FResId = before.ResId;
        // The previous clip comes back as it was, when it still opens.
        try {
            // This reopens the old clip at its first frame; playback is not resumed here.
            SourceChanged();
        } catch (const EInvalidOperation &) {
        }
        throw;
    }
}

// Name and number stay, since the handle only says where they are looked up.
void TWin7Animate::SetResHandle(const QString &V)
{
    if (V == FResHandle)
        return;
    FResHandle = V;
    FCommonAVI = aviNone;
    FFileName.clear();
    SourceChanged();
}

void TWin7Animate::SetResName(const QString &V)
{
    if (V == FResName)
        return;
    FResName = V;
    FFileName.clear();
    FResId = 0;
    FCommonAVI = aviNone;
    SourceChanged();
}

void TWin7Animate::SetResId(int32_t V)
{
    if (V == FResId)
        return;
    FResId = V;
    FFileName.clear();
    // ClipBytes prefers a name over a number, so a name left here would hide the new number.
    FResName.clear();
    FCommonAVI = aviNone;
    SourceChanged();
}

TWin7AnimateParams TWin7Animate::Params() const
{
    return {FFileName, FCommonAVI, FResHandle, FResName, FResId};
}

// The fields are assigned directly because the single setters clear one another.
void TWin7Animate::SetParams(const TWin7AnimateParams &V)
{
    FFileName = V.FileName;
    FCommonAVI = V.CommonAVI;
    FResHandle = V.ResHandle;
    FResName = V.ResName;
    FResId = V.ResId;
    SetOpen(false);
    SourceChanged();
}

void TWin7Animate::SetTransparent(bool V)
{
    if (V == FTransparent)
        return;
    FTransparent = V;
    KeyFrames();
    RecreateWnd();
    update();
}

void TWin7Animate::SetTimers(bool V)
{
    if (V == FTimers)
        return;
    FTimers = V;
    RecreateWnd();
}

QColor TWin7Animate::Color() const
{
    if (FParentColor || !FColor.isValid())
        return (parentWidget() ? parentWidget() : this)->palette().color(QPalette::Window);
    return FColor;
}

void TWin7Animate::SetColor(const QColor &V)
{
    if (!FParentColor && V == FColor)
        return;
    FColor = V;
    FParentColor = false;
    RecreateWnd();
    update();
}

void TWin7Animate::SetParentColor(bool V)
{
    if (V == FParentColor)
        return;
    // Color must be read while the flag is still set: it fixes the parent's present colour as the
    // control's own.
    if (!V)
        FColor = Color();
    FParentColor = V;
    update();
}

// Loads the clip again without OnClose or OnStop, though OnOpen fires. SetOpen resets the frame
// range, so a running clip restarts over its full length. If the source no longer loads, the
// control stays closed and nothing is raised.
void TWin7Animate::RecreateWnd()
{
    if (!FOpen)
        return;
    const bool active = FActive;
    FTimer.stop();
    FActive = false;
    // Cleared by hand, because SetOpen(true) returns at once while the flag is set.
    FOpen = false;
    FFrames.clear();
    FShown.clear();
    SetOpen(true);
    if (active && FOpen)
        Play(FStartFrame, FStopFrame, FRepetitions);
}

void TWin7Animate::KeyFrames()
{
    FShown.clear();
    if (FFrames.empty())
        return;
    if (!FTransparent) {
        FShown = FFrames;
        return;
    }
    // The top left pixel of the first frame is the key for the whole clip. Alpha is ignored in the
    // comparison, and matches become fully transparent; FFrames keeps the originals so the setting
    // can be switched back.
    const QRgb key = FFrames.front().pixel(0, 0);
    for (const QImage &frame : FFrames) {
        QImage shown = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
        }
        FShown.push_back(std::move(shown));
    }
}

void TWin7Animate::SetAutoSize(bool V)
{
    FAutoSize = V;
    if (V && FOpen)
        resize(FFrameWidth, FFrameHeight);
}

void TWin7Animate::SetCenter(bool V)
{
    if (V == FCenter)
        return;
    FCenter = V;
    RecreateWnd();
    update();
}

// Opening fails silently and leaves the fields untouched, as they are set only after header and
// frames were read; OpenOrRaise turns that into an exception.
void TWin7Animate::SetOpen(bool V)
{
    if (V == FOpen)
        return;
    if (!V) {
        // Stop comes first, so it can still move to the start frame and OnStop sees an open clip.
        if (FActive)
            Stop();
        FOpen = false;
        FFrameCount = FFrameWidth = FFrameHeight = 0;
        FFrames.clear();
        FShown.clear();
        DoClose();
        update();
        return;
    }
    const QByteArray bytes = ClipBytes();
    TAviHeader header;
    if (!ReadAviHeader(bytes, header))
        return;
    std::vector<QImage> frames = ReadAviFrames(bytes);
    if (frames.empty())
        return;
    FFrames = std::move(frames);
    KeyFrames();
    FOpen = true;
    FFrameCount = header.FrameCount;
    FFrameWidth = header.Width;
    FFrameHeight = header.Height;
    FStartFrame = 1;
    FStopFrame = int16_t(std::min<int32_t>(FFrameCount, INT16_MAX));
    FFrame = 0;
    // 100000 microseconds give 100 ms; a value under 1000 would divide to 0 and is raised to 1 ms.
    FTimer.setInterval(header.MicroSecPerFrame > 0 ? std::max(1, header.MicroSecPerFrame / 1000)
                                                   : DefaultFrameMs);
    DoOpen();
    if (FAutoSize)
        resize(FFrameWidth, FFrameHeight);
    update();
}

void TWin7Animate::OpenOrRaise()
{
    SetOpen(true);
    if (!FOpen)
        throw EInvalidOperation(QStringLiteral("AVI kann nicht geöffnet werden"));
}

// Setting true while playing starts again from the start frame; setting false on a stopped clip
// fires no OnStop.
void TWin7Animate::SetActive(bool V)
{
    if (V)
        Play(FStartFrame, FStopFrame, FRepetitions);
    else if (FActive)
        Stop();
}

void TWin7Animate::SetRepetitions(int32_t V)
{
    FRepetitions = V;
    if (FActive)
        Stop();
}

void TWin7Animate::SetStartFrame(int16_t V)
{
    FStartFrame = V;
    if (FActive)
        Stop();
    if (FOpen)
        Seek(V);
}

void TWin7Animate::SetStopFrame(int16_t V)
{
    FStopFrame = V;
    if (FActive)
        Stop();
}

// An end of 0 or less means the last frame: Play(3, 0, 2) on ten frames runs indexes 2 to 9 twice.
// An end before the start plays the start frame alone. Count 0 repeats without end.
void TWin7Animate::Play(int32_t FromFrame, int32_t ToFrame, int32_t Count)
{
    OpenOrRaise();
    FPlayFrom = std::clamp(FromFrame - 1, 0, FFrameCount - 1);
    FPlayTo = ToFrame <= 0 ? FFrameCount - 1 : std::clamp(ToFrame - 1, FPlayFrom, FFrameCount - 1);
    FPlaysLeft = Count;
    FFrame = FPlayFrom;
    FActive = true;
    FPlayClock.start();
    FFramesPlayed = 0;
    FTimer.start();
    DoStart();
    update();
}

void TWin7Animate::NextFrame()
{
    int64_t steps = 1;
    if (!FTimers) {
        // As many frames as the clip's time has moved on; a whole round of an endless clip at most.
        const int64_t interval = std::max(1, FTimer.interval());
        // Rounding by half an interval lets a tick that comes slightly early count: at 66 ms, 60
        // ms elapsed gives 1, not 0. At 200 ms 3 frames are due, so 2 steps follow if 1 was
        // played.
        const int64_t due = (FPlayClock.elapsed() + interval / 2) / interval;
        steps = std::clamp<int64_t>(due - FFramesPlayed, 0, int64_t(FPlayTo - FPlayFrom) + 1);
        // The full due count is recorded even when the steps were capped, so a long stall is not
        // made up on later ticks.
        FFramesPlayed = std::max(due, FFramesPlayed);
    }
    for (int64_t i = 0; i < steps && FActive; ++i)
        StepFrame();
    update();
}

void TWin7Animate::StepFrame()
{
    if (FFrame < FPlayTo) {
        // With two plays, the first end lowers the count to 1 and goes back to the start; the
        // second lowers it to 0 and stops. A count of 0 is tested first and never lowered.
        ++FFrame;
    } else if (FPlaysLeft == 0 || --FPlaysLeft > 0) {
        FFrame = FPlayFrom;
    } else {
        // Unlike Stop, this leaves the last frame showing. The timer is stopped before OnStop
        // runs, so a handler may call Play again.
        FTimer.stop();
        DoStop();
    }
}

// Opens the clip if needed and raises when that fails. It does not stop playback.
void TWin7Animate::Seek(int32_t Frame)
{
    OpenOrRaise();
    FFrame = std::clamp(Frame - 1, 0, FFrameCount - 1);
    update();
}

// OnStop fires even if nothing was playing, so the callers here test FActive first.
void TWin7Animate::Stop()
{
    FTimer.stop();
    if (FOpen)
        FFrame = std::clamp(FStartFrame - 1, 0, FFrameCount - 1);
    DoStop();
    update();
}

// Seek opens the clip again after the close, which forces the source to be read anew.
void TWin7Animate::Reset()
{
    SetOpen(false);
    Seek(1);
}

void TWin7Animate::DoOpen()
{
    if (OnOpen)
        OnOpen(this);
}

void TWin7Animate::DoClose()
{
    if (OnClose)
        OnClose(this);
}

void TWin7Animate::DoStart()
{
    if (OnStart)
        OnStart(this);
}

void TWin7Animate::DoStop()
{
    // Cleared before the event, so that the handler sees a stopped control and a new Play from it
    // stays in force.
    FActive = false;
    if (OnStop)
        OnStop(this);
}

void TWin7Animate::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!FParentColor)
        p.fillRect(rect(), Color());
    if (!FOpen || FShown.empty())
        return;
    // FFrame is bounded by the header's frame count, which may exceed the decoded frames; the last
    // one is then held.
    const QImage &frame = FShown[size_t(std::clamp<int32_t>(FFrame, 0, int32_t(FShown.size()) - 1))];
    // A clip larger than the control gets a negative offset and is cropped on both sides: 272 wide
    // in 100 starts at -86.
    const QPoint at =
        FCenter ? QPoint((width() - FFrameWidth) / 2, (height() - FFrameHeight) / 2) : QPoint(0, 0);
    p.drawImage(at, frame);
}
