#pragma once

#include "SpinBtn.h"
#include "UpDownFields.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

enum TUDOrientation : uint8_t { udHorizontal, udVertical };
enum TUpDownDirection : uint8_t { updNone, updUp, updDown };
// One step of the acceleration: held for Sec seconds, a click moves by Inc.
struct TUDAccel
{
    int32_t Sec;
    int32_t Inc;
};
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
    // Horizontal arrows sit side by side, "down" on the left; a change swaps width and height.
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation V);
    // A held button steps faster the longer it is held: the first step moves by Increment,
    // the later ones by their own increments (never less than Increment).
    const std::vector<TUDAccel> &Accel() const { return FAccel; }
    void SetAccel(std::vector<TUDAccel> V) { FAccel = std::move(V); }
    int32_t HeldIncrement(int64_t HeldMs) const;
    TSpinBtn *BtnUp() const { return FBtnUp; }
    TSpinBtn *BtnDown() const { return FBtnDown; }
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
    void HeldClick(int32_t Sign);
    void PlaceButtons();

    bool FArrowKeys = true;
    QPointer<QObject> FAssociate;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FIncrement = 1;
    int32_t FPosition = 0;
    bool FThousands = true;
    bool FWrap = false;
    TUDOrientation FOrientation = udVertical;
    // The platform's own table: after 2 s steps of 5, after 5 s steps of 20.
    std::vector<TUDAccel> FAccel{{0, 1}, {2, 5}, {5, 20}};
    QElapsedTimer FHeld;
    TSpinBtn *FBtnUp;
    TSpinBtn *FBtnDown;
};
