#pragma once

// What the font dialog and the special characters dialog share: the class icons, the group of
// class check boxes with its button for all classes, and the family list that writes each name
// in its own face behind the icon of its class.

#include "DataComboBox.h"
#include "FontStuff.h"
#include "ZovPanel.h"

#include <QPixmap>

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
