#pragma once

// The vertical button strip at the right edge of every field dialog: four small buttons that move
// the dialog into a corner of the work area, then "Vorschau", "Zuweisen", "Zurücksetzen",
// "Übernehmen", "Verwerfen" and "Hilfe". The strip only reports; the dialog acts.

#include "SpeedButtons.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class TImgSpeedBtn;
class TZovPanel;

enum TFraDlgBtnType : uint8_t { fdbPreview, fdbOpenChange, fdbReset, fdbCloseChange, fdbCancel, fdbHelp };
using TFraDlgBtnClick = std::function<void(QObject *Sender, TFraDlgBtnType BtnType)>;

enum TDlgCorner : uint8_t { dcTopLeft, dcTopRight, dcBottomLeft, dcBottomRight };

// A corner button: a small arrow pointing into its corner.
class TCornerArrowBtn : public TCustomSpeedBtn
{
    Q_OBJECT

public:
    TCornerArrowBtn(TDlgCorner Corner, QWidget *Parent = nullptr);
    TDlgCorner Corner() const { return FCorner; }

protected:
    QSize ImageSize() const override { return {8, 8}; }
    void DrawImage(QPainter &Canvas, QPoint At) const override;

private:
    TDlgCorner FCorner;
};

class TFraDlgButtons : public QWidget
{
    Q_OBJECT

public:
    explicit TFraDlgButtons(QWidget *Parent = nullptr);
    ~TFraDlgButtons() override;

    // "Vorschau" only while the layout is not repainted after every change.
    void SetEnabled(bool Enabled);
    // Moves the window that holds the strip into that corner of its screen's work area.
    void MoveToCorner(TDlgCorner Corner);

    TFraDlgBtnClick OnBtnClick;

    TZovPanel *PnButtons;
    TCornerArrowBtn *BtnTopLeft;
    TCornerArrowBtn *BtnTopRight;
    TCornerArrowBtn *BtnButtomLeft;
    TCornerArrowBtn *BtnButtonRight;
    TImgSpeedBtn *BtnVorschau;
    TImgSpeedBtn *BtnZuweisen;
    TImgSpeedBtn *BtnReset;
    TImgSpeedBtn *BtnUebernehmen;
    TImgSpeedBtn *BtnVerwerfen;
    TImgSpeedBtn *BtnHilfe;

private:
    TImgSpeedBtn *MakeButton(int Top, int ImageIndex, const QString &Hint);
    void DoBtnClick(TFraDlgBtnType BtnType);
    // The focused numeric input takes what was typed; false when it refuses the value.
    static bool CommitFocused();
};

// Where a window of that outer size goes in the corner of Work.
QPoint CornerPosition(const QRect &Work, const QSize &Outer, TDlgCorner Corner);
