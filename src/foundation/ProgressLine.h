#pragma once

// The program-wide progress line that long file operations step. Model code only
// announces progress through it; the control library installs the real bar.
class IProgressLine
{
public:
    virtual ~IProgressLine() = default;
    virtual void OneStep() = 0;
    virtual void PaintLine() = 0;
};

// The installed progress line; a do-nothing one until a window installs its own.
IProgressLine &ProgressLine();
// Installs a progress line (nullptr restores the do-nothing one); the caller keeps ownership.
void SetProgressLine(IProgressLine *line);
