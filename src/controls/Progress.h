#pragma once

#include "MyGDIPAPI.h"
#include "ProgressLine.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class TExtProgressBar;

// The one progress indicator of long operations: drives the status window's bar while that is
// shown, otherwise a thin line along the top edge of the active window (or a given control).
class TProgressLine : public IProgressLine
{
public:
    TProgressLine();
    ~TProgressLine() override;

    // Endless line.
    void InitLine(bool ActiveScreen, bool ProcessMessages);
    void InitLine(QWidget *Control, bool ProcessMessages);
    // Counted line; a maximum of 0 or less becomes 1.
    void InitLine(int32_t MaxValue, bool ActiveScreen, bool ProcessMessages);
    void InitLine(int32_t MaxValue, QWidget *Control, bool ProcessMessages);
    void ShowLine(int32_t MaxValue, int32_t AktValue, bool ActiveScreen, bool ProcessMessages);
    void ShowLine(int32_t MaxValue, int32_t AktValue, QWidget *Control, bool ProcessMessages);

    void InitLine(int32_t MaxValue) override { InitLine(MaxValue, true, true); }
    void PaintLine(int32_t Pos) override;
    void OneStep() override;
    void MoveLineBy(int32_t Delta);
    void RemoveLine() override;

    int32_t AbsPos() const { return FAbsPos; }
    int32_t Max() const { return FMaxValue; }
    void SetMax(int32_t V);
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    // 0 .. 100.
    int32_t RelPos() const;
    QString Text() const;
    void SetText(const QString &V);
    bool Infinite() const { return FInfinite; }
    // Start and end in pixels of the moving piece of an endless line.
    int32_t PosS() const { return FPosS; }
    int32_t PosE() const { return FPosE; }
    QWidget *Control() const { return FControl; }

private:
    void StartLine(QWidget *Control, bool UseActive, bool ActiveScreen, bool ResetBar, bool ProcessMessages);
    void DrawLine();
    void EraseLine();
    static void ProcessMessages();

    int32_t FAbsPos = 0;
    TColor FColor = 0x000000FF;
    int32_t FMaxValue = 1;
    QPointer<QWidget> FControl;
    int32_t FMaxLen = 0;
    bool FInfinite = false;
    int32_t FPosS = 0;
    int32_t FPosE = 0;
    QPointer<QWidget> FOverlay;
};

// The status window registers its bar while it shows; nullptr when it hides.
void SetGlobalProgressBar(TExtProgressBar *Bar);
TExtProgressBar *GlobalProgressBar();

// The program's progress line, installed as the model's ProgressLine() at start-up.
TProgressLine &MainProgressLine();
void InitProgressLine();
void DoneProgressLine();
