#pragma once

// The font dialog: a family narrowed by font classes, one of its four faces, a size in points and
// a colour, with a sample of every face and a preview of the user's text. Made on first use and
// kept; the chosen classes stay in force for the whole run.

#include "FontStuff.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QScrollArea;
class TFloatInput;
class TFontClassGroup;
class TFontNameBox;
class TGPFontFamily;
class TGPFontInfo;
class TImgButton;
class TMyFormTextAttributes;
class TMyRadioButton;
class TPromptEdit;
class TZovColorBox;
class TZovGroupBox;

class TDlgSchriften : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgSchriften(QWidget *Parent = nullptr);
    ~TDlgSchriften() override;

    // Edits a field's font (or a sheet's default font): family, face, size and colour; underline
    // and strike-out stay as they are. True on "Übernehmen"; on "Verwerfen" FontInfo is untouched.
    static bool Execute(const QString &DlgTitle, TGPFontInfo &FontInfo, const QString &Text);
    // Edits the character attributes of a formatted text's selection. What the selection mixes
    // shows empty (size) or unchecked (face) and stays as it is unless the user sets it.
    static bool Execute(const QString &DlgTitle, TMyFormTextAttributes &TextAttributes, const QString &Text);
    static TDlgSchriften *Instance();
    static void FreeInstance();

    const QString &FamilyName() const { return FFamilyName; }
    TFontClasses FontFamilies() const { return FFontFamilies; }
    bool WrongStyle() const { return FWrongStyle; }
    // What the preview draws now: the user's text, the pangram or the message about the face.
    const QString &VorschauText() const { return FVorschauText; }
    // The checked face as its style (0 regular, 1 bold, 2 italic, 3 bold italic); -1 for none.
    int CheckedFace() const;
    // Checks the face of that style; -1 checks none.
    void CheckFace(int Face);

    TFontNameBox *CBFontname;
    TFloatInput *FIFontSize;
    TZovColorBox *CBFontColor;
    TFontClassGroup *GBFontFamilies;
    // Indexed by style, as SCFaces and PBFaces.
    std::array<TMyRadioButton *, 4> RBFaces{};
    TMyRadioButton *RBNormal;
    TMyRadioButton *RBKursiv;
    TMyRadioButton *RBFett;
    TMyRadioButton *RBFettKursiv;
    std::array<TZovGroupBox *, 4> GBFaces{};
    std::array<QScrollArea *, 4> SCFaces{};
    std::array<QWidget *, 4> PBFaces{};
    TPromptEdit *PEVorschau;
    TZovGroupBox *GBVorschau;
    QScrollArea *SCVorschau;
    QWidget *PBVorschau;
    TImgButton *BtnOK;
    TImgButton *BtnCancel;
    TImgButton *ImgButton1;

protected:
    // Shows the dialog on FontName with Text in the preview input; true on "Übernehmen". Each
    // entry point sets size, colour and face before and reads them after.
    bool ShowFontDialog(const QString &FontName, const QString &Text);
    void Prepare(const QString &DlgTitle);

    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FillFontNames();
    void SetFontFamily(const QString &Name);
    void CheckFontStyle();
    void LayoutVorschau();
    void PaintFace(QWidget *Box, int Face);
    void PaintVorschau();
    void ClassClick(TFontClass Class, bool Checked);
    void AllFamiliesClick();

    QString FFamilyName;
    std::unique_ptr<TGPFontFamily> FFontFamily;
    std::array<bool, 4> FFaceOffered{};
    TFontClasses FFontFamilies;
    bool FWrongStyle = false;
    QString FVorschauText;
    double FVorschauSize = 10.0;
    int FVorschauStyle = 0;
    bool FVorschauWrong = false;
};

// The sample of every face: seven lines of letters, digits and signs.
QString SchriftenSampleText();
