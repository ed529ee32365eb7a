#pragma once

// The hourglass while something slow runs on the main thread of a windowed program; elsewhere
// (another thread, no windows) it does nothing.
class TWaitCursor
{
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    bool FActive;
};
