#pragma once

#include <QString>

#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <span>

class QCheckBox;
class QPainter;
class QRect;
class QWidget;

// A set over a small enumeration.
template <class E, size_t N> class TFlagSet
{
public:
    TFlagSet() = default;
    TFlagSet(std::initializer_list<E> items)
    {
        for (E e : items)
            Include(e);
    }
    bool Contains(E e) const { return FBits.test(size_t(e)); }
    TFlagSet &Include(E e)
    {
        FBits.set(size_t(e));
        return *this;
    }
    bool Empty() const { return FBits.none(); }
    friend bool operator==(const TFlagSet &, const TFlagSet &) = default;

private:
    std::bitset<N> FBits;
};

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TFlagSet<TShiftStateItem, 7>;

enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TGridDrawState = TFlagSet<TGridDrawStateItem, 6>;

// Exactly one box checked: that one is disabled so that it cannot be unchecked; else all enabled.
void KeepOneChecked(std::span<QCheckBox *const> CheckBoxes);

// The text twice with no background: offset by (1, 1) in the light button colour, then in
// place in the dark button colour. Flags are Qt::AlignmentFlag and Qt::TextFlag values.
void DrawEtchedText(QPainter &Canvas, const QString &Text, const QRect &Rect, int Format);

// A grid cell's background as the grid's style draws it for the state; a pressed fixed cell sunken.
void DrawGridCellBackground(QPainter &Canvas, const QWidget *Grid, const QRect &Rect, TGridDrawState State);

TShiftState CurrentShiftState();
