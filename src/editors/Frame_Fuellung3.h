#pragma once

// A composite fill shown as a preview under a check panel that switches it on or off, with a
// button that opens the fill dialog on it.

#include <QWidget>

#include <functional>

class TImgSpeedBtn;
class TDlgPaintBox;
class TFillInfo;
class TLayoutBereich;
class TZovCheckPanel;

class TFraFuellung3 : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellung3(QWidget *Parent = nullptr);

    // Shows FillInfo (not owned; nil shows "Kein Füllung") without reporting a change.
    void SetFillInfo(TFillInfo *FillInfo, bool BildErlaubt, TLayoutBereich *Bereich);
    // Hands the held fill to the card area, which takes ownership; a nil fill is ignored there.
    void GetFillInfo(TLayoutBereich *LayoutBereich);
    // Frees the held fill on the host's request and forgets it.
    void FreeFillInfo();
    // The frame, then the check panel with the frame's resulting state.
    void SetEnabled(bool Value);

    TFillInfo *FillInfo() const { return FFillInfo; }
    bool UseImage() const { return FUseImage; }

    std::function<void(QObject *Sender)> OnChange;

    TZovCheckPanel *CPFuellung;
    TDlgPaintBox *PBPreview;
    TImgSpeedBtn *BtnFuellung;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void DoChange();
    void CPFuellungChecked();
    void BtnFuellungClick();
    void PBPreviewPaint(QPainter &Canvas);

    TFillInfo *FFillInfo = nullptr;
    bool FUseImage = false;
    TLayoutBereich *FBereich = nullptr;
    bool FUpdating = false;
};
