#pragma once

// What the font dialog and the special characters dialog share: the class icons, the group of
// class check boxes with its button for all classes, and the family list that writes each name
// in its own face behind the icon of its class.

#include "DataComboBox.h"
#include "FontStuff.h"
#include "ZovPanel.h"

#include <QFont>
#include <QPixmap>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class TImgButton;
class TMyCheckBox;

// 16 x 16 pixels; any class out of range gets the icon of fcDontCare.
QPixmap FontClassIcon(TFontClass Class);

// The families of Classes in the list's order, and Current in any case: a family the system
// does not list is put in its sorted place with the class fcDontCare.
std::vector<TFontClassEntry> FontNamesWith(TFontClasses Classes, const QString &Current);

class TFontClassGroup : public TZovGroupBox
{
    Q_OBJECT

public:
    // Columns: 1 lists the boxes under each other, 2 side by side in two columns.
    explicit TFontClassGroup(QWidget *Parent, int Columns);

    TMyCheckBox *Box(TFontClass Class) const { return FBoxes[Class]; }
    // Ticks the boxes of Classes without reporting; KeepDontCare leaves "Ohne Angabe" as it is.
    void ShowClasses(TFontClasses Classes, bool KeepDontCare);

    TMyCheckBox *CBSwiss;
    TMyCheckBox *CBRoman;
    TMyCheckBox *CBModern;
    TMyCheckBox *CBScript;
    TMyCheckBox *CBDecorative;
    TMyCheckBox *CBSymbol;
    TMyCheckBox *CBDontCare;
    TImgButton *BtnAllFamilies;

    // A box ticked or cleared by the user.
    std::function<void(TFontClass Class, bool Checked)> OnClassClick;
    std::function<void()> OnAllClick;

private:
    std::array<TMyCheckBox *, fcSymbol + 1> FBoxes{};
    bool FShowing = false;
};

// The family list: each item is a family name carrying its class.
// How a row of the font list writes a font's name: the face (the font itself in its first
// available style of regular, bold, italic, bold italic, else Arial) and whether the name follows
// once more in brackets in Arial.
struct TFontRowLook
{
    QFont Sample;
    bool OwnFace = false;
};
TFontRowLook FontRowLook(const QString &Name, TFontClass Class);
// Where the bracketed name starts in a row whose text area is Text: 4 pixels behind the sample
// when the sample's measured box starts below the area's top, else at the area's start. -1 when
// no bracket is wanted (not script or decorative and the box's top not above -2 from the area's
// top) or fewer than 30 pixels of the area remain.
int BracketNameLeft(TFontClass Class, const QRect &Text, const QRectF &SampleBox);

class TFontNameBox : public TDataComboBox
{
    Q_OBJECT

public:
    explicit TFontNameBox(QWidget *Parent = nullptr);

    void Fill(const std::vector<TFontClassEntry> &Entries);
    TFontClass ItemClass(int Index) const;
    int IndexOfName(const QString &Name) const;
    QStringList Names() const;

private:
    void DrawFontItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected) const;
};
