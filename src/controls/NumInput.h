#pragma once

#include "MyGDIPAPI.h"
#include "NumEdit.h"
#include "PartMouseEvents.h"
#include "UpDownFields.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

using TInputRangeError = std::function<void(QObject *Sender, const QString &MinValue, const QString &MaxValue,
                                            const QString &NewValue)>;

// The numeric input of every window: an edit part, spin buttons and a value bar under the edit
// that shows the value as a share of the range and can be clicked and dragged.
class TCustomInput : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomInput(QWidget *Parent = nullptr);

    virtual TNumInputEdit *Edit() const = 0;
    virtual QWidget *UpDown() const = 0;

    bool AcceptReturn() const { return FAcceptReturn; }
    void SetAcceptReturn(bool V) { FAcceptReturn = V; }
    bool AutoRange() const { return FAutoRange; }
    void SetAutoRange(bool V) { FAutoRange = V; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool V);
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool V);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool V);
    bool ShowScrollbar() const { return FShowScrollbar; }
    void SetShowScrollbar(bool V);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType V) { FSoundOnError = V; }
    QAbstractButton *CancelButton() const { return FCancelButton; }
    void SetCancelButton(QAbstractButton *V) { FCancelButton = V; }
    TColor SBColorMin() const { return FSBColorMin; }
    void SetSBColorMin(TColor V);
    TColor SBColorMax() const { return FSBColorMax; }
    void SetSBColorMax(TColor V);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool V) { FHideSelection = V; }
    QString Text() const { return Edit()->text(); }
    // Layouts give the input the height its font needs: the edit's line, the frame and the bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    virtual void SetText(const QString &S);
    QRect ScrollRect() const { return FScrollRect; }
    int SelStart() const { return Edit()->cursorPosition(); }
    void SetSelStart(int V) { Edit()->setCursorPosition(V); }
    void SelectAll() { Edit()->selectAll(); }
    void SetFocus() { Edit()->setFocus(); }

    virtual bool CanExit() const = 0;
    virtual bool Changed() const = 0;
    virtual bool ValueChanged() const = 0;
    virtual void CheckValue(bool OnlyMax) = 0;
    // The value goes back to the one last set by the program.
    virtual void Escape() = 0;
    virtual int GetBarPercent() const = 0;

    std::function<void()> OnAfterChanging;
    TUDClickEvent OnBtnClick;
    std::function<void()> OnChangeText;
    std::function<void()> OnChangeValue;
    TUDChangingEvent OnChanging;
    TInputRangeError OnRangeError;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QChar &Key)> OnKeyPress;
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    // For the whole input, its edit and buttons included, in the input's coordinates.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    // Wires the parts together once both exist.
    void Connect();
    void LayoutParts();
    // The dialog's cancel button is taking the focus: no checks, no events.
    bool CancelFocusing() const;
    bool LeaveCheck();
    void DoChangeValue();
    void DoChangeText();
    void DoAfterChanging();
    void DoChanging(bool &AllowChange);
    void Refocus();

    virtual void DoBtnClick(TUDBtnType Button);
    virtual void EditEnter() = 0;
    virtual void EditKeyDown(int &Key, Qt::KeyboardModifiers Shift) = 0;
    virtual void EditKeyPress(QChar &Key);
    virtual void EditKeyUp(int &Key, Qt::KeyboardModifiers Shift);
    virtual bool InputIsValid() = 0;
    virtual void SaveOldValue() = 0;
    virtual void SetValueFromBar(int X) = 0;
    virtual void IncrementChanged(double NewValue) = 0;

    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

    bool FBtnClicked = false;
    // The Return being pressed has found the value out of range and said so: its release
    // does not check once more.
    bool FReturnRefused = false;

private:
    void EditExit();

    bool FAcceptReturn = false;
    bool FAutoRange = false;
    bool FReadOnly = false;
    bool FNoEditing = false;
    bool FShowButtons = true;
    bool FHideSelection = true;
    TSoundType FSoundOnError = sndNone;
    QPointer<QAbstractButton> FCancelButton;
    bool FShowScrollbar = true;
    TColor FSBColorMin;
    TColor FSBColorMax;
    QRect FScrollRect;
    bool FScrolling = false;
};

// Whole numbers (T = int32_t) or decimals (T = double) with their edit and button parts.
template <class T, class TEditPart, class TUpDownPart> class TNumInputT : public TCustomInput
{
public:
    using TBeforeChanging = std::function<void(QObject *Sender, bool &AllowChange, T &NewValue)>;

    explicit TNumInputT(QWidget *Parent = nullptr);
    ~TNumInputT() override;

    TNumInputEdit *Edit() const override { return FEdit; }
    QWidget *UpDown() const override { return FUpDown; }
    TEditPart *EditPart() const { return FEdit; }
    TUpDownPart *UpDownPart() const { return FUpDown; }

    T Value() const { return FEdit->Value(); }
    void SetValue(T V);
    T Min() const { return FUpDown->Min(); }
    void SetMin(T V);
    T Max() const { return FUpDown->Max(); }
    void SetMax(T V);
    T Increment() const { return FUpDown->Increment(); }
    void SetIncrement(T V);
    bool Wrap() const { return FUpDown->Wrap(); }
    void SetWrap(bool V) { FUpDown->SetWrap(V); }
    bool ArrowKeys() const { return FUpDown->ArrowKeys(); }
    void SetArrowKeys(bool V) { FUpDown->SetArrowKeys(V); }
    bool Thousands() const { return FEdit->Thousands(); }
    void SetThousands(bool V) { FEdit->SetThousands(V); }
    bool BlankAllowed() const { return FEdit->BlankAllowed(); }
    void SetBlankAllowed(bool V) { FEdit->SetBlankAllowed(V); }
    T OrgValue() const { return FOrgValue; }
    void ResetChanged() { FOrgValue = Value(); }
    void SetText(const QString &S) override;

    bool CanExit() const override { return FUpDown->ValueIsOK(); }
    bool Changed() const override { return Value() != FOrgValue; }
    bool ValueChanged() const override { return Value() != FOldValue; }
    void CheckValue(bool OnlyMax) override;
    void Escape() override { FUpDown->SetPosition(FOrgValue); }
    int GetBarPercent() const override;
    // Min, Max and a value as the field shows them.
    QString ValueText(T V) const;

    TBeforeChanging OnBeforeChanging;

protected:
    void DoBtnClick(TUDBtnType Button) override;
    void EditEnter() override;
    void EditKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    // Return commits a valid, changed value without leaving the field.
    void EditKeyPress(QChar &Key) override;
    bool InputIsValid() override;
    void SaveOldValue() override { FOldValue = Value(); }
    void SetValueFromBar(int X) override;
    void IncrementChanged(double NewValue) override;

    TEditPart *FEdit;
    TUpDownPart *FUpDown;
    T FOrgValue{0};
    T FOldValue{0};
};

class TIntInput : public TNumInputT<int32_t, TNumEdit, TUpDownInt>
{
public:
    explicit TIntInput(QWidget *Parent = nullptr);

    bool BlankIsMaxInt() const { return FEdit->BlankIsMaxInt(); }
    void SetBlankIsMaxInt(bool V) { FEdit->SetBlankIsMaxInt(V); }
    bool LeadingZeros() const { return FEdit->LeadingZeros(); }
    void SetLeadingZeros(bool V) { FEdit->SetLeadingZeros(V); }
    void ValueDec() { FUpDown->ValueDec(); }
    void ValueInc() { FUpDown->ValueInc(); }
};

class TFloatInput : public TNumInputT<double, TFloatEdit, TUpDownFloat>
{
public:
    explicit TFloatInput(QWidget *Parent = nullptr);

    TPrecision Precision() const { return FEdit->Precision(); }
    void SetPrecision(TPrecision V);
};

// Settle the numeric input that holds the focus before a dialog reads, applies or reverts values.
bool CommitActiveInput(QWidget *Control);
void CancelActiveInput(QWidget *Control);
void ReenterActiveInput(QWidget *Control);
