#pragma once

#include "SpinBtn.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

enum TUDAlignButton : uint8_t { udLeft, udRight };

using TUDClickEvent = std::function<void(QObject *Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(QObject *Sender, bool &AllowChange)>;

// Two stacked spin buttons bound to an edit (the associate): they hold range, step, wrapping
// and arrow keys, step the value and learn from the associate when the user types, enters or
// leaves it. T is int32_t for whole numbers, double for decimals.
template <class T> class TCustomUpDownT : public QWidget
{
public:
    using TBeforeChanging = std::function<void(QObject *Sender, bool &AllowChange, T &NewValue)>;

    explicit TCustomUpDownT(QWidget *Parent = nullptr);
    ~TCustomUpDownT() override;

    T Min() const { return FMin; }
    void SetMin(T V);
    T Max() const { return FMax; }
    void SetMax(T V);
    T Increment() const { return FIncrement; }
    void SetIncrement(T V) { FIncrement = V; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool V) { FWrap = V; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool V) { FArrowKeys = V; }
    TUDAlignButton AlignButton() const { return FAlignButton; }
    void SetAlignButton(TUDAlignButton V);
    // The current value: what the associate's text says (the stored position without one).
    T Position() const;
    void SetPosition(T V);
    // Read through the meta-object, so an edit in the middle of its destruction reads as none.
    QLineEdit *Associate() const { return qobject_cast<QLineEdit *>(FAssociate.data()); }
    // Raises Exception when another up-down of this kind already serves the edit.
    void SetAssociate(QLineEdit *V);
    T CheckValue(T V) const;
    bool ValueIsOK() const;
    TSpinBtn *BtnUp() const { return FBtnUp; }
    TSpinBtn *BtnDown() const { return FBtnDown; }
    double OldValue() const { return FOldValue; }
    bool UserChanged() const { return FUserChanged; }
    // Rewrites the associate's text from the stored position.
    void WriteAssociate();

    TUDClickEvent OnClick;
    std::function<void()> OnChangeText;
    std::function<void()> OnChangeValue;
    TUDChangingEvent OnChanging;
    std::function<void()> OnAfterChanging;
    TBeforeChanging OnBeforeChanging;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    virtual QString PositionText(T V) const = 0;
    virtual T StepFor(bool Shift, bool Ctrl) const = 0;
    // A whole-number handler may change the new value; a decimal one only vetoes.
    bool ChangingCheck(T &V);
    void StepBy(T Delta);
    // Shift and Ctrl read from the keyboard at the moment of the step.
    void ButtonClick(bool Up);
    void ButtonClick(bool Up, bool Shift, bool Ctrl);
    void Commit(T V);
    void PlaceBeside();

    T FMin{0};
    T FMax{100};
    T FIncrement{1};
    T FPosition{0};

private:
    void Unhook();

    bool FArrowKeys = true;
    QPointer<QObject> FAssociate;
    QMetaObject::Connection FChangeLink;
    TSpinBtn *FBtnDown;
    TSpinBtn *FBtnUp;
    bool FWrap = false;
    TUDAlignButton FAlignButton = udRight;
    bool FHasFocus = false;
    bool FUpdating = false;
    bool FUserChanged = false;
    bool FBtnIsDown = false;
    double FOldValue = 0;
};

class TCustomUpDownInt : public TCustomUpDownT<int32_t>
{
public:
    explicit TCustomUpDownInt(QWidget *Parent = nullptr) : TCustomUpDownT<int32_t>(Parent) {}
    // One step by exactly Increment; reports the change, no click.
    void ValueDec();
    void ValueInc();

protected:
    QString PositionText(int32_t V) const override;
    int32_t StepFor(bool Shift, bool Ctrl) const override;

private:
    void ValueStep(int32_t Delta);
};

class TCustomUpDownFloat : public TCustomUpDownT<double>
{
public:
    explicit TCustomUpDownFloat(QWidget *Parent = nullptr);
    uint8_t Precision() const { return FPrecision; }
    void SetPrecision(uint8_t V);
    const QString &Format() const { return FFormat; }

protected:
    QString PositionText(double V) const override;
    double StepFor(bool Shift, bool Ctrl) const override;

private:
    uint8_t FPrecision = 2;
    QString FFormat = QStringLiteral("#0.00");
};

class TUpDownInt : public TCustomUpDownInt
{
public:
    using TCustomUpDownInt::TCustomUpDownInt;
};

class TUpDownFloat : public TCustomUpDownFloat
{
public:
    using TCustomUpDownFloat::TCustomUpDownFloat;
};
