#pragma once

// The dancing characters of a text edited in place: a list of per-character turns and a list of
// per-character shifts, each with a largest random value. The lists belong to the text effects
// of a text-bearing field or to a graphic-text field.

#include "MyGDIPAPI.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TFeldGrafikText;
class TFloatInput;
class TImgButton;
class TImgSpeedBtn;
class TSchriftInfo;
class TStripGrid;
class TZovCheckPanel;

// A random value on the 0.1 grid from -Max to Max - 0.1; 0 for a maximum that leaves no value
// to draw (0, below 0, not finite).
float RandomJitter(float Max);
// Each thread draws from its own generator, seeded from the clock on its first draw.
void SeedRandomJitter(uint32_t Seed);

class TFraTanzendeZeichen : public QWidget
{
    Q_OBJECT

public:
    explicit TFraTanzendeZeichen(QWidget *Parent = nullptr);
    ~TFraTanzendeZeichen() override;

    // Shows the lists of Info (or of Feld) and edits them from now on; reports nothing.
    void SetInfos(TSchriftInfo *Info);
    void SetInfos(TFeldGrafikText *Feld);
    TSchriftInfo *Info() const { return FInfo; }
    TFeldGrafikText *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnChangeZeichen;
    std::function<void(QObject *Sender)> OnChangeInput;
    // The number of characters of the text; 4 when unset.
    std::function<int(QObject *Sender)> OnGetCharCount;

    TZovCheckPanel *CPRotate;
    TStripGrid *DGRotates;
    TFloatInput *FIAktRotate;
    TFloatInput *FIMaxRotate;
    TImgSpeedBtn *BtnRotAdd;
    TImgSpeedBtn *BtnRotInsert;
    TImgSpeedBtn *BtnRotDelete;
    TImgButton *BtnRotAnzahl;
    TImgButton *BtnRotZufall;
    TZovCheckPanel *CPOffset;
    TStripGrid *DGOffsets;
    TFloatInput *FIAktOffsetX;
    TFloatInput *FIAktOffsetY;
    TFloatInput *FIMaxOffsetX;
    TFloatInput *FIMaxOffsetY;
    TImgSpeedBtn *BtnOffAdd;
    TImgSpeedBtn *BtnOffInsert;
    TImgSpeedBtn *BtnOffDelete;
    TImgButton *BtnOffAnzahl;
    TImgButton *BtnOffZufall;

    void RotAdd();
    void RotInsert();
    void RotDelete();
    void RotAnzahl();
    void RotZufall();
    void OffAdd();
    void OffInsert();
    void OffDelete();
    void OffAnzahl();
    void OffZufall();

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void BuildRotate();
    void BuildOffset();
    void Show();
    // The owner's values; empty without one.
    std::vector<float> Rotates() const;
    void SetRotates(const std::vector<float> &Values);
    std::vector<TGPPointF> Offsets() const;
    void SetOffsets(const std::vector<TGPPointF> &Values);
    float MaxRotate() const;
    float MaxOffsetX() const;
    float MaxOffsetY() const;
    TGPPointF RandomOffset() const;
    int CharCount();
    void ShowAktRotate();
    void ShowAktOffset();
    void UpdateButtons();
    void DropRotate(int ToCol);
    void DropOffset(int ToCol);
    void PaintValue(QPainter &Canvas, TStripGrid *Grid, const QRect &Rect, bool Selected, float Value);
    void DoChange();
    void DoInput();

    TSchriftInfo *FInfo = nullptr;
    TFeldGrafikText *FFeld = nullptr;
    bool FChanging = false;
};
