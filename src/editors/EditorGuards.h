#pragma once

// Sets a guard flag for its lifetime and restores the old value, also when a step raises.
class TFlagScope
{
public:
    explicit TFlagScope(bool &Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

class QWidget;
// A frame's own destructor runs before its children go: their events must not call back into
// the half-destroyed frame (a numeric input losing the focus reports on its way out).
void DetachChildEvents(QWidget *Frame);
