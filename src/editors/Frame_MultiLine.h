#pragma once

// One row of the overlaid-lines list of the outline frame: colour, position and width of one
// line, each a share of the outline's width, with buttons that move or remove it. The outline
// frame keeps the list; the row only reports the clicks.

#include "ZovPanel.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class TImgSpeedBtn;
class TIntInput;
class TMultiLineInfo;
class TZovColorBox;

using TFraMultiLineClick = std::function<void(QWidget *Sender, int32_t Index)>;

class TFraMultiLine : public QWidget, public TOwnEnabled
{
    Q_OBJECT

public:
    static constexpr int RowWidth = 365;
    static constexpr int RowHeight = 32;

    explicit TFraMultiLine(QWidget *Parent = nullptr);
    ~TFraMultiLine() override;

    // Binds LineInfo (not owned; nullptr unbinds) as number Index of Lines; reports nothing.
    void SetLineInfo(TMultiLineInfo *LineInfo, int32_t Index, int32_t Lines);
    TMultiLineInfo *LineInfo() const { return FLine; }
    int32_t Index() const { return FIndex; }
    int32_t Lines() const { return FLines; }

    // The frame and its panel; the buttons then follow the row's place in the list.
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override;

    std::function<void(QObject *Sender)> OnChange;
    TFraMultiLineClick OnDeleteClick;
    TFraMultiLineClick OnDownClick;
    TFraMultiLineClick OnUpClick;

    TZovPanel *PnMultiLine;
    TZovColorBox *CBLineColor;
    TIntInput *IILinePos;
    TIntInput *IILineWidth;
    TImgSpeedBtn *BtnMoveUp;
    TImgSpeedBtn *BtnMoveDown;
    TImgSpeedBtn *BtnDelete;

private:
    void DoChange();
    void CBLineColorChanged();
    void IILinePosChangeValue();
    void IILineWidthChangeValue();
    void PnMultiLineChange();
    void Fire(const TFraMultiLineClick &Event);

    TMultiLineInfo *FLine = nullptr;
    int32_t FIndex = 0;
    int32_t FLines = 0;
    bool FEnabled = true;
    bool FChanging = false;
};
