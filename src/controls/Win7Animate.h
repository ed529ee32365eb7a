#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

enum TCommonAVI : uint8_t {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};

// Where a clip comes from, saved and restored as a whole.
struct TWin7AnimateParams
{
    QString FileName;
    TCommonAVI CommonAVI = aviNone;
    QString ResHandle;
    QString ResName;
    int32_t ResId = 0;
};

// A small silent animation: an AVI clip (see AviClip.h) from a file, from a resource module or
// one of the standard clips of the program. A resource module is a folder of clip files (a Qt
// resource folder such as ":/clips" or a folder on disk) in which a clip is found by its name or
// number, with or without ".avi"; the empty module is the program's own, which holds the
// standard clips under their numbers.
// Playing keeps to the clip's time: a frame that could not be shown in time (the program was busy)
// is skipped, as a clip played by a thread of its own would. With Timers the clip moves one frame
// per timer message instead, however late that comes.
// Changing Center, Timers, Transparent or Color takes the clip up anew: an open clip is opened
// again (from its first frame to its last) and a playing one plays on from its start frame.
class TWin7Animate : public QWidget
{
    Q_OBJECT

public:
    explicit TWin7Animate(QWidget *Parent = nullptr);

    bool Active() const { return FActive; }
    void SetActive(bool V);
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    void SetCommonAVI(TCommonAVI V);
    QString FileName() const { return FFileName; }
    // A clip that cannot be opened raises EInvalidOperation and leaves the previous source.
    void SetFileName(const QString &V);
    QString ResHandle() const { return FResHandle; }
    void SetResHandle(const QString &V);
    QString ResName() const { return FResName; }
    void SetResName(const QString &V);
    int32_t ResId() const { return FResId; }
    void SetResId(int32_t V);
    TWin7AnimateParams Params() const;
    void SetParams(const TWin7AnimateParams &V);
    // The first pixel colour of the first frame shows the background through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool V);
    bool Timers() const { return FTimers; }
    void SetTimers(bool V);
    // The background around the frame and under its key colour; setting it clears ParentColor.
    QColor Color() const;
    void SetColor(const QColor &V);
    // The parent's background shows instead of Color.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool V);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool V);
    bool Center() const { return FCenter; }
    void SetCenter(bool V);
    int32_t Repetitions() const { return FRepetitions; }
    void SetRepetitions(int32_t V);
    int16_t StartFrame() const { return FStartFrame; }
    void SetStartFrame(int16_t V);
    int16_t StopFrame() const { return FStopFrame; }
    void SetStopFrame(int16_t V);
    bool Open() const { return FOpen; }
    void SetOpen(bool V);
    int32_t FrameCount() const { return FFrameCount; }
    int32_t FrameWidth() const { return FFrameWidth; }
    int32_t FrameHeight() const { return FFrameHeight; }
    // The frame shown now, counted from 1; 0 when no clip is open.
    int32_t CurrentFrame() const { return FOpen ? FFrame + 1 : 0; }

    // Raises EInvalidOperation "AVI kann nicht geöffnet werden" without a clip.
    void Play(int32_t FromFrame, int32_t ToFrame, int32_t Count);
    void Seek(int32_t Frame);
    void Stop();
    void Reset();

    std::function<void(QObject *)> OnOpen;
    std::function<void(QObject *)> OnClose;
    std::function<void(QObject *)> OnStart;
    std::function<void(QObject *)> OnStop;

    QSize sizeHint() const override;

protected:
    virtual void DoOpen();
    virtual void DoClose();
    virtual void DoStart();
    virtual void DoStop();
    void paintEvent(QPaintEvent *Event) override;

private:
    void OpenOrRaise();
    void NextFrame();
    // The clip's bytes from the current source; empty when there is none.
    QByteArray ClipBytes() const;
    // After a change of source: a set source is reset (and must open), an empty one closed.
    void SourceChanged();
    void KeyFrames();
    // The new window of a changed style: the clip opened again, playing again when it played.
    void RecreateWnd();
    void StepFrame();

    bool FActive = false;
    QString FFileName;
    QString FResHandle;
    QString FResName;
    int32_t FResId = 0;
    bool FTransparent = true;
    bool FTimers = false;
    QColor FColor;
    bool FParentColor = true;
    // The frames as decoded, and as painted (the key colour cleared when transparent).
    std::vector<QImage> FFrames;
    std::vector<QImage> FShown;
    TCommonAVI FCommonAVI = aviNone;
    bool FAutoSize = true;
    bool FCenter = true;
    bool FOpen = false;
    int32_t FRepetitions = 0;
    int16_t FStartFrame = 1;
    int16_t FStopFrame = 0;
    int32_t FFrameCount = 0;
    int32_t FFrameWidth = 0;
    int32_t FFrameHeight = 0;
    int32_t FFrame = 0;
    int32_t FPlayFrom = 0;
    int32_t FPlayTo = 0;
    int32_t FPlaysLeft = 0;
    QTimer FTimer;
    // Since playing started, and how many frame times it has moved on.
    QElapsedTimer FPlayClock;
    int64_t FFramesPlayed = 0;
};
