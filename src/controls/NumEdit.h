#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

enum TSoundType : uint8_t { sndNone, sndWarning, sndError, sndInformation, sndConfirmation };
using TPrecision = uint8_t; // 0 .. 7 decimal places
enum TLeftRight : uint8_t { taLeft, taRight };

// Plays the sound of a range error (the desktop bell); nothing for sndNone.
void PlayErrorSound(TSoundType Sound);

// A modal window opening over the edit's own window (a message that answers the value) holds the
// focus only while it shows: losing the focus to it is not leaving the edit.
bool FocusGoesToModal(const QWidget *Edit, const QFocusEvent *Event);

// Single-line edit for numbers: filters typed characters, marks the digit that one increment
// changes, and hands its keys, focus changes and text changes to an owner through callbacks.
class TNumInputEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumInputEdit(QWidget *Parent = nullptr);

    int BtnDigit() const { return FBtnDigit; }
    void SetBtnDigit(int V);
    bool IsFocused() const { return FIsFocused; }
    // Typing stops at this many characters; 0 = no limit. Texts set in code are not cut.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int V) { FMaxLength = V; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool V) { FAutoSelect = V; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool V) { FWantTabs = V; }
    // 1-based index of the marked character; 0 or less: that many dots left of the number.
    int MarkedIndex() const;
    // Rewrites the text in display form, as leaving the edit does.
    virtual void AfterExit() {}

    // Key set to 0 by a handler consumes the key.
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QChar &Key)> OnKeyPress;
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // After every accepted key and every change of the text.
    std::function<void()> OnChange;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(double NewValue)> OnIncrementChanged;

signals:
    // The change notification that the spin controls watch.
    void Changed();

protected:
    // Answers whether the typed character goes into the text; may consume Return itself.
    virtual bool FilterKey(QChar Ch) = 0;
    // Range check on leaving; False keeps the focus here.
    virtual bool CheckOnExit() { return true; }
    virtual void DoPaste();
    void SignalChange();
    bool RoomForOneMore() const;

    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    // Where the text is drawn: the contents less the line edit's own margins.
    QRect TextArea() const;
    int CharX(int Index) const;

    bool FIsFocused = false;
    // The focus went to a modal window: its coming back is not entering the edit.
    bool FAwayToModal = false;
    int FBtnDigit = 0;
    int FMaxLength = 0;
    bool FAutoSelect = true;
    bool FWantTabs = false;
};

// Whole numbers with a range, thousands separators or leading zeros.
class TNumEdit : public TNumInputEdit
{
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *Parent = nullptr);

    int32_t Value() const;
    void SetValue(int32_t V);
    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t V);
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t V);
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool V);
    bool BlankAllowed() const { return FBlankAllowed; }
    void SetBlankAllowed(bool V) { FBlankAllowed = V; }
    bool BlankIsMaxInt() const { return FBlankIsMaxInt; }
    void SetBlankIsMaxInt(bool V) { FBlankIsMaxInt = V; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool V);
    bool LeadingZeros() const { return FLeadingZeros; }
    void SetLeadingZeros(bool V);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t V);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType V) { FSoundOnError = V; }
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight V);
    void ValueToText(int32_t V, bool ChangeToRange);
    void AfterExit() override;

    std::function<void(QObject *Sender, int32_t &NewValue, bool &Accept)> OnRangeError;

protected:
    bool FilterKey(QChar Ch) override;
    bool CheckOnExit() override;
    void DoPaste() override;

private:
    void UpdateMaxLength();

    TLeftRight FAlignment = taLeft;
    bool FBlankAllowed = false;
    bool FBlankIsMaxInt = false;
    bool FThousands = false;
    bool FLeadingZeros = false;
    int32_t FMaxValue = 100;
    int32_t FMinValue = 0;
    bool FCheckRange = false;
    int32_t FIncrement = 0;
    TSoundType FSoundOnError = sndNone;
};

// Decimal numbers with a fixed number of decimal places.
class TFloatEdit : public TNumInputEdit
{
    Q_OBJECT

public:
    explicit TFloatEdit(QWidget *Parent = nullptr);

    double Value() const;
    void SetValue(double V);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double V);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double V);
    bool CheckRange() const { return FCheckRange; }
    void SetCheckRange(bool V);
    bool BlankAllowed() const { return FBlankAllowed; }
    void SetBlankAllowed(bool V) { FBlankAllowed = V; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool V);
    TPrecision Precision() const { return FPrecision; }
    void SetPrecision(TPrecision V);
    double Increment() const { return FIncrement; }
    void SetIncrement(double V);
    bool Floating() const { return FFloating; }
    void SetFloating(bool V) { FFloating = V; }
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType V) { FSoundOnError = V; }
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight V);
    const QString &Format() const { return FFormat; }
    QString ValToString(double V) const;
    void AfterExit() override;

    std::function<void(QObject *Sender, double &NewValue, bool &Accept)> OnRangeError;

protected:
    bool FilterKey(QChar Ch) override;
    bool CheckOnExit() override;
    void DoPaste() override;

private:
    void RebuildFormat();
    void UpdateBtnDigit();

    TLeftRight FAlignment = taLeft;
    bool FBlankAllowed = false;
    bool FThousands = false;
    QString FFormat;
    TPrecision FPrecision = 2;
    double FMaxValue = 100.0;
    double FMinValue = 0.0;
    bool FCheckRange = false;
    double FIncrement = 0.0;
    TSoundType FSoundOnError = sndNone;
    bool FFloating = false;
};

// The number as the edits show it: the locale's separators, Precision decimals.
QString FormatFloat(double V, TPrecision Precision, bool Thousands);
