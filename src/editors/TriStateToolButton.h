#pragma once

// A tool button that is up, down or undecided (the selection mixes both). Undecided looks
// half-pressed with a hatch; a click from there makes it down.

#include "Basics.h"

#include <QToolButton>

class TTriStateToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TTriStateToolButton(QWidget *Parent = nullptr);

    TBoolState State() const;
    // Shows a state without reporting a click.
    void SetState(TBoolState Value);
    bool Indeterminate() const { return FIndeterminate; }

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent *Event) override;

private:
    bool FIndeterminate = false;
};
