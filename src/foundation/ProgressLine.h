#pragma once

#include <cstdint>

class TReader;

// The program-wide progress line that long file operations step. Model code only
// announces progress through it; the control library installs the real bar.
class IProgressLine
{
public:
    virtual ~IProgressLine() = default;
    // Starts a counted line; values of 0 or less count as 1.
    virtual void InitLine(int32_t MaxValue) { (void)MaxValue; }
    virtual void OneStep() = 0;
    // Moves a counted line to Position (readers pass their stream position).
    virtual void PaintLine(int32_t Position) = 0;
    virtual void RemoveLine() {}
};

// The installed progress line; a do-nothing one until a window installs its own.
IProgressLine &ProgressLine();
// Installs a progress line (nullptr restores the do-nothing one); the caller keeps ownership.
void SetProgressLine(IProgressLine *line);
// Moves the installed line to a reader's stream position (loads count the file's bytes).
void ShowReadPosition(const TReader &Reader);
