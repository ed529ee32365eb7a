/*
 * Edits one line object in a row of controls and writes each accepted change straight back into
 * it. SetLineInfo loads the controls with FChanging raised, so the change handlers stay quiet
 * while values are filled in. A later edit runs the other way, from the control through its
 * handler into the bound line and on to OnChange. The three buttons alter nothing themselves; they
 * pass the row's index to the host, and their state follows the index and line count given last.
 */
#include "Frame_MultiLine.h"

#include "Basics.h"
#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "MultiLineStuff.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "SpeedButtons.h"

#include <QLabel>

namespace {

TIntInput *MultiLineInput(QWidget *Parent, int X, int Min, int Max)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, 4, 56, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(5);
    input->SetShowScrollbar(false);
    input->SetAutoRange(false);
    return input;
}

TImgSpeedBtn *MultiLineButton(QWidget *Parent, int X, const QString &Face, const QString &Hint)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->setGeometry(X, 4, 24, 24);
    return button;
}

} // namespace

TFraMultiLine::TFraMultiLine(QWidget *Parent) : QWidget(Parent)
{
    resize(RowWidth, RowHeight);
    PnMultiLine = new TZovPanel(this);
    PnMultiLine->SetBevelOuter(bvNone);
    PnMultiLine->setGeometry(0, 0, RowWidth, RowHeight);

    CBLineColor = new TZovColorBox(PnMultiLine);
    CBLineColor->setGeometry(2, 1, 70, 30);
    CBLineColor->OnBtnClick = ColorButtonClick;
    CBLineColor->OnChanged = [this] { CBLineColorChanged(); };

    (new QLabel(QStringLiteral("Pos.:"), PnMultiLine))->setGeometry(78, 6, 32, 20);
    IILinePos = MultiLineInput(PnMultiLine, 110, 0, 100);
    (new QLabel(QStringLiteral("Dicke:"), PnMultiLine))->setGeometry(172, 6, 38, 20);
    IILineWidth = MultiLineInput(PnMultiLine, 210, 10, 90);
    for (TIntInput *input : {IILinePos, IILineWidth})
        input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { ShowMsgRangeError(this, MinValue, MaxValue); };
    IILinePos->OnChangeValue = [this] { IILinePosChangeValue(); };
    IILineWidth->OnChangeValue = [this] { IILineWidthChangeValue(); };

    BtnMoveUp =
        MultiLineButton(PnMultiLine, 276, QStringLiteral("\u25B2"), QStringLiteral("Linie nach oben"));
    BtnMoveDown =
        MultiLineButton(PnMultiLine, 304, QStringLiteral("\u25BC"), QStringLiteral("Linie nach unten"));
    BtnDelete = MultiLineButton(PnMultiLine, 336, QStringLiteral("\u2715"), QStringLiteral("Linie löschen"));
    BtnMoveUp->OnClick = [this] { Fire(OnUpClick); };
    BtnMoveDown->OnClick = [this] { Fire(OnDownClick); };
    BtnDelete->OnClick = [this] { Fire(OnDeleteClick); };

    PnMultiLine->OnChange = [this] { PnMultiLineChange(); };
}

// The handlers capture this, while the child widgets are deleted only by the QWidget base
// destructor, after this class's part is gone. They are therefore cut off first.
TFraMultiLine::~TFraMultiLine()
{
    DetachChildEvents(this);
    PnMultiLine->OnChange = nullptr;
    CBLineColor->OnChanged = nullptr;
}

void TFraMultiLine::SetLineInfo(TMultiLineInfo *LineInfo, int32_t Index, int32_t Lines)
{
    const TFlagScope changing(FChanging);
    FLine = LineInfo;
    FIndex = Index;
    FLines = Lines;
    if (FLine) {
        CBLineColor->SetGPColor(FLine->Color());
        // A share becomes whole per cent. Rounding matters: a float 0.35 times 100 is slightly
        // below 35 and would show as 34 if it were truncated.
        IILinePos->SetValue(RoundHalfEven(FLine->RelPos() * 100.0));
        IILineWidth->SetValue(RoundHalfEven(FLine->RelWidth() * 100.0));
        // Loaded values count as unchanged, so the handlers drop a change event that brings no new
        // entry.
        IILinePos->ResetChanged();
        IILineWidth->ResetChanged();
    }
    // Needed for a null line too, because the buttons depend on Index and Lines and not on the
    // line.
    PnMultiLineChange();
}

void TFraMultiLine::SetEnabled(bool Value)
{
    FEnabled = Value;
    setEnabled(Value);
    PnMultiLine->SetEnabled(Value);
    PnMultiLineChange();
}

// Of three lines, index 0 cannot move up and index 2 cannot move down. A single line cannot be
// deleted, so this button never empties the list.
void TFraMultiLine::PnMultiLineChange()
{
    const bool on = PnMultiLine->Enabled();
    BtnMoveUp->setEnabled(on && FIndex >= 1);
    BtnMoveDown->setEnabled(on && FIndex < FLines - 1);
    BtnDelete->setEnabled(on && FLines > 1);
}

void TFraMultiLine::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraMultiLine::CBLineColorChanged()
{
    if (FChanging || !FLine)
        return;
    FLine->SetColor(CBLineColor->GPColor());
    DoChange();
}

void TFraMultiLine::IILinePosChangeValue()
{
    if (FChanging || !FLine || !IILinePos->Changed())
        return;
    // Leaving an input fires its change again: only a new value is reported.
    IILinePos->ResetChanged();
    // Per cent back to a share: 35 is stored as 0.35.
    FLine->SetRelPos(static_cast<float>(IILinePos->Value()) / 100.0f);
    DoChange();
}

void TFraMultiLine::IILineWidthChangeValue()
{
    // Same guards as for the position: no load in progress, a line bound and a value really
    // changed.
    if (FChanging || !FLine || !IILineWidth->Changed())
        return;
    IILineWidth->ResetChanged();
    // The input's limits of 10 and 90 keep the stored share between 0.1 and 0.9.
    FLine->SetRelWidth(static_cast<float>(IILineWidth->Value()) / 100.0f);
    DoChange();
}

void TFraMultiLine::Fire(const TFraMultiLineClick &Event)
{
    // The handler may release this row and clear its events: the call runs on a copy, and
    // nothing of the row is touched afterwards.
    if (const TFraMultiLineClick event = Event)
        event(this, FIndex);
}
