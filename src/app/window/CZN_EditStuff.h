#pragma once

// The program's edit helper: moving, sizing and turning the selection with snapping on guide
// lines and the grid, one undo step per drag or run of arrow keys, and the marks on the layout
// window. The main window makes one and installs it as the editor's helper. Main thread only.

#include "EditServices.h"

#include <functional>

class ILayoutView;

class TCZNEditHelper : public TEditHelper
{
public:
    using TEditHelper::ChangePos;
    using TEditHelper::ChangeSize;

    void ChangeAngle(double NewRotate) override;
    void ChangeField(TFeldBasis *Feld) override;
    // Guide lines catch first; the grid only when they do not and Shift is not held.
    void ChangePos(float dx, float dy, bool ShiftKey, bool Undo, bool CanFlip) override;
    // Width and height grow by dx and dy.
    void ChangeSize(float dx, float dy, bool Undo) override;
    // Sizing at the edges of SizeTypeSet; the grid may refuse the step.
    void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool ShiftKey, bool AllowRotate,
                    bool CanFlip) override;
    void ClearSelBuffer() override;
    void EditFeld(TFeldBasis *Feld) override;
    void ShowMarks() override;

    // The window that shows the changes; nullptr leaves repaints out.
    void SetView(ILayoutView *View) { FView = View; }
    // The main window's ChangeFeld(Feld, ClearSelBuffer, DoMark, DoEdit).
    std::function<void(TFeldBasis *Feld, bool ClearSelBuffer, bool DoMark, bool DoEdit)> OnChangeFeld;

protected:
    void SizingTimerElapsed() override;
    void BeginKeyStep(bool Sizing) override;

private:
    void Repaint();

    ILayoutView *FView = nullptr;
};
