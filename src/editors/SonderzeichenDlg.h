#pragma once

// Picking one character of the codes 32 to 255 from a font for a text: the character grid and
// the dialog around it. In symbol mode only symbol fonts are offered. The dialog is made on first
// use and kept, so the last character stays selected.

#include "FontStuff.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class TExtDialog;
class TFontClassGroup;
class TFontNameBox;
class TImgButton;
class TMyRichEdit;
class TMyFormTextEdit;

// Results of the entry points.
constexpr int32_t SonderzeichenOK = 1;
constexpr int32_t SonderzeichenCancel = 2;
constexpr int32_t SonderzeichenFontChanged = 6;

// 32 columns by 7 rows of characters inside a margin and a sunken edge, always 664 x 199 pixels.
class TCharListBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BoxWidth = 664;
    static constexpr int BoxHeight = 199;
    static constexpr int CellWidth = 20;
    static constexpr int CellHeight = 25;
    static constexpr int Columns = 32;
    static constexpr int Rows = 7;
    // Where the first cell begins, inside the margin and the edge.
    static constexpr int GridLeft = 12;
    static constexpr int GridTop = 12;

    explicit TCharListBox(QWidget *Parent = nullptr);

    uint16_t SelChar() const { return FSelChar; }
    void SetSelChar(uint16_t Value);
    const QString &Fontname() const { return FFontName; }
    void SetFontname(const QString &Value);
    // The cell of a code in the grid; empty outside 32 .. 255.
    static QRect CellRect(uint16_t Code);
    // The code of the cell under Pos; 0 outside the cells.
    static uint16_t CodeAt(const QPoint &Pos);
    // The character a code stands for in the font: a symbol font's own sign at the code, for
    // other fonts the character of the program's one-byte character set (128 is the euro sign).
    static QChar CharOf(const QString &FontName, uint16_t Code);

    // A double click on a cell.
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    uint16_t FSelChar = 32;
    QString FFontName = QStringLiteral("Arial");
};

class TDlgSonderzeichen : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgSonderzeichen(QWidget *Parent = nullptr);
    ~TDlgSonderzeichen() override;

    // For plain strings. On "Einfügen" Ch takes the selected character; when another font was
    // chosen and the user agrees to take it too, Fontname takes it and the result is 6, else 1.
    // "Abbrechen" and closing answer 2 and change nothing.
    static int32_t Execute(QString &Fontname, QChar &Ch, bool Symbole, bool CanFontChange);
    // For the formatted-text editor: starts with the font at its caret; "Einfügen" inserts the
    // character there in the chosen font and answers 1.
    static int32_t Execute(TMyFormTextEdit *TextEdit, bool Symbole);
    // The kept dialog; made on first use.
    static TDlgSonderzeichen *Instance();
    // Frees the kept dialog (at shut-down).
    static void FreeInstance();

    // For a rich edit: starts with the font of its selection. On "Einfügen" the selection takes
    // the chosen font and is replaced by the character; answers 1, else 2 with nothing changed.
    static int32_t Execute(TMyRichEdit *RichEdit, bool Symbole);

    const QString &Fontname() const { return FFontname; }
    TFontClasses FontFamilies() const { return FFontFamilies; }

    TFontClassGroup *GBFontFamilies;
    TFontNameBox *CBFontname;
    TCharListBox *CharListBox1;
    TImgButton *BtnInsert;
    TImgButton *BtnClose;
    TImgButton *BtnHelp;
    TExtDialog *DlgFontChanged;

protected:
    // Opens the dialog on FontName; answers the modal result (OK or Cancel). Each entry point
    // prepares its text before and applies the choice after.
    int32_t Run(const QString &FontName, bool Symbole, bool CanFontChange);

private:
    void FillFontNames();
    void FontnameChange();
    void ClassClick(TFontClass Class, bool Checked);
    void AllFamiliesClick();

    TFontClasses FFontFamilies;
    QString FFontname;
};
