#pragma once

#include "SpinBtn.h"
#include "UpDownFields.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

enum TUDOrientation : uint8_t { udHorizontal, udVertical };
enum TUpDownDirection : uint8_t { updNone, updUp, updDown };
using TMyUDChangingEventEx =
    std::function<void(QObject *Sender, bool &AllowChange, int32_t NewValue, TUpDownDirection Direction)>;

// A pair of arrow buttons bound to a buddy edit, with an increment, a changing event that
// reports the direction, and thousands separators in the buddy's text.
class TMyUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TMyUpDown(QWidget *Parent = nullptr);
    ~TMyUpDown() override;

    int32_t Min() const { return FMin; }
    void SetMin(int32_t V) { FMin = V; }
    int32_t Max() const { return FMax; }
    void SetMax(int32_t V) { FMax = V; }
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t V) { FIncrement = V; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool V) { FWrap = V; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool V) { FThousands = V; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool V) { FArrowKeys = V; }
    // Read from the buddy's text when the buddy is an edit; the stored position otherwise.
    int32_t Position() const;
    void SetPosition(int32_t V);
    QLineEdit *Associate() const { return qobject_cast<QLineEdit *>(FAssociate.data()); }
    // Only an edit on the same parent is taken; any other leaves the control without buddy.
    void SetAssociate(QLineEdit *V);
    int32_t CheckValue(int32_t V) const { return std::clamp(V, FMin, std::max(FMin, FMax)); }
    void ClickDown();
    void ClickUp();

    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    std::function<void()> OnChange;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    bool ChangingCheck(int32_t Value, int32_t Delta);
    void WriteBuddy();
    void Step(int32_t Delta);

    bool FArrowKeys = true;
    QPointer<QObject> FAssociate;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FIncrement = 1;
    int32_t FPosition = 0;
    bool FThousands = true;
    bool FWrap = false;
    TSpinBtn *FBtnUp;
    TSpinBtn *FBtnDown;
};
