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
// The two dialogs write their rows by rules of their own: which face stands in for a missing
// regular one, and how far above the row a sample's ink may reach before the name follows once
// more in brackets.
struct TFontRowRules
{
    bool ItalicBeforeBold = false;
    double BracketTop = -2.0;
};
inline constexpr TFontRowRules SonderzeichenRowRules{false, -2.0};
inline constexpr TFontRowRules SchriftenRowRules{true, -50.0};

// The face a row is written in, of the faces a family offers (indexed regular, bold, italic,
// bold italic): regular first, then bold and italic in the rules' order, then bold italic; -1
// when it offers none.
int FontRowFace(const std::array<bool, 4> &Offered, const TFontRowRules &Rules);
// How a row of the font list writes a font's name: the face (the font itself in its face above,
// else Arial) and whether the name follows once more in brackets in Arial.
struct TFontRowLook
{
    QFont Sample;
    bool OwnFace = false;
};
TFontRowLook FontRowLook(const QString &Name, TFontClass Class,
                         const TFontRowRules &Rules = SonderzeichenRowRules);
// Where the bracketed name starts in a row whose text area is Text: 4 pixels behind the sample
// when the sample's measured box starts below the area's top, else at the area's start. -1 when
// no bracket is wanted (not script or decorative and the box's top not above the rules' limit
// from the area's top) or fewer than 30 pixels of the area remain.
int BracketNameLeft(TFontClass Class, const QRect &Text, const QRectF &SampleBox,
                    const TFontRowRules &Rules = SonderzeichenRowRules);

class TFontNameBox : public TDataComboBox
{
    Q_OBJECT

public:
    explicit TFontNameBox(QWidget *Parent = nullptr);

    void Fill(const std::vector<TFontClassEntry> &Entries);
    TFontClass ItemClass(int Index) const;
    int IndexOfName(const QString &Name) const;
    QStringList Names() const;
    void SetRowRules(const TFontRowRules &Rules) { FRowRules = Rules; }
    const TFontRowRules &RowRules() const { return FRowRules; }

private:
    void DrawFontItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected) const;

    TFontRowRules FRowRules = SonderzeichenRowRules;
};
