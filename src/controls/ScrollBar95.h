#pragma once

#include <QScrollBar>

#include <cstdint>
#include <functional>

enum TScrollCode : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// Scroll bar with a proportional thumb whose position never runs past the last full page:
// positions run from Min to Max - PageSize + 1. Takes no focus on a click unless Focus is set.
class TScrollBar95 : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar95(Qt::Orientation Orientation = Qt::Horizontal, QWidget *Parent = nullptr);

    int32_t Min() const { return FMin; }
    void SetMin(int32_t V);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t V);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t V);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t V);
    bool Focus() const { return FFocus; }
    void SetFocus(bool V);
    int32_t SmallChange() const { return singleStep(); }
    void SetSmallChange(int32_t V) { setSingleStep(V); }
    int32_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int32_t V);

    std::function<void(QObject *Sender, TScrollCode ScrollCode, int32_t &ScrollPos)> OnScroll;
    // Fires after every change of the position, from code or from the user.
    std::function<void(QObject *Sender)> OnChange;

protected:
    // Limits Pos to the last full page and fires OnScroll.
    virtual void Scroll(TScrollCode Code, int32_t &Pos);

private:
    void UserAction(int Action);
    void Apply(int32_t Pos);
    int32_t LastPosition() const;

    bool FFocus = false;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPageSize = 0;
    int32_t FPosition = 0;
    int32_t FLargeChange = 1;
    bool FApplying = false;
};
