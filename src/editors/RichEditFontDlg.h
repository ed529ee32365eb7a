#pragma once

// "Schrift / Zeichen": font, face, size and effects for the selection of a rich edit, with a live
// preview drawn through the hidden render editor. Made on first use and kept.

#include "MyRichEdit.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPainter;
class TDlgPaintBox;
class TImgButton;
class TIntInput;
class TMyCheckBox;

class TDlgRichEditFont : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgRichEditFont(QWidget *Parent = nullptr);
    ~TDlgRichEditFont() override;

    // Text: the preview sample (may be empty); Fonts: the names the list offers. True on
    // "Übernehmen": the name and size are then written into TextAttributes, and the caller
    // changes the styles ChangedStyles() names to their state in NewStyles().
    static bool Execute(TTextAttributes2 &TextAttributes, const QString &Text, const QStringList &Fonts);
    static TDlgRichEditFont *Instance();
    static void FreeInstance();

    const TREFontStyles &NewStyles() const { return FNewStyles; }
    // The styles the user decided: bold and italic when a face is chosen, each effect whose box
    // is not greyed. The others stay as each character has them.
    const TREFontStyles &ChangedStyles() const { return FChangedStyles; }
    // The faces' codes: 0 regular, 1 italic, 2 bold, 3 bold italic; -1 when none is selected.
    int SelectedStyleCode() const;

    QLineEdit *EdtArt = nullptr;
    QListWidget *LBArt = nullptr;
    QLineEdit *EdtSchnitt = nullptr;
    QListWidget *LBSchnitt = nullptr;
    TIntInput *IIGrad = nullptr;
    QListWidget *LBGrad = nullptr;
    TMyCheckBox *CBUnderline = nullptr;
    TMyCheckBox *CBDotted = nullptr;
    TMyCheckBox *CBSuperScript = nullptr;
    TMyCheckBox *CBSubScript = nullptr;
    TMyCheckBox *CBStrikeOut = nullptr;
    TDlgPaintBox *PBVorschau = nullptr;
    TImgButton *BtnUebernehmen = nullptr;
    TImgButton *BtnVerwerfen = nullptr;

private:
    bool Run(TTextAttributes2 &TextAttributes, const QString &Text, const QStringList &Fonts);
    void CreateLists();
    void CreateEffects();
    void LoadAttributes(TTextAttributes2 &Attributes);
    void LoadEffect(TMyCheckBox *Box, bool Uniform, bool On);
    void FillStyles(const QString &FontName);
    void SelectStyle(bool Bold, bool Italic);
    void LBArtClick();
    void LBSchnittClick();
    void EdtArtChange();
    void LBGradClick();
    void IIGradChange();
    void EffectClick(TMyCheckBox *Box);
    void UpdatePreviewFont();
    void UpdatePreviewSize();
    void UpdatePreviewStyles();
    void WriteBack(TTextAttributes2 &Attributes);
    void PaintPreview(QPainter &Canvas);
    void DrawFontRow(QPainter &Canvas, const QRect &Rect, const QString &Name, bool Selected);
    // The face a list row is written in: regular, else bold, else italic, else bold italic;
    // -1 when the family has none of them.
    int RowFaceCode(const QString &Name);
    void Select(QListWidget *List, int Row);

    QString FText;
    TREFontStyles FNewStyles;
    TREFontStyles FChangedStyles;
    bool FSelecting = false;
    QHash<QString, int> FRowFaces;

    friend class TFontRowDelegate;
};
