#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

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

// A small silent animation. Of the standard clips only the copy-files clip exists here, drawn
// frame by frame by the control itself (a sheet flying from one folder to another); other
// sources open no clip.
class TWin7Animate : public QWidget
{
    Q_OBJECT

public:
    explicit TWin7Animate(QWidget *Parent = nullptr);

    bool Active() const { return FActive; }
    void SetActive(bool V);
    TCommonAVI CommonAVI() const { return FCommonAVI; }
    void SetCommonAVI(TCommonAVI V);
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
    void PaintCopyFiles(QPainter &P, int Frame) const;

    bool FActive = false;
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
};
