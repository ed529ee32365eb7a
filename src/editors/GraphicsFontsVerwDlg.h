#pragma once

// The manager of the installed picture fonts: the list with a preview of the chosen font, and
// the way to make a new font or to change the chosen one.

#include <QDialog>

class QLabel;
class TGraphicFont;
class TImgButton;
class TMyListBox;
class TZovGroupBox;

// The preview of the chosen font: its characters, or silver without a font.
class TGFPreviewBox : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    TGraphicFont *Font() const { return FFont; }
    void SetFont(TGraphicFont *Value);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TGraphicFont *FFont = nullptr;
};

class TDlgGraphicsFontVerw : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGraphicsFontVerw(QWidget *Parent = nullptr);
    ~TDlgGraphicsFontVerw() override;

    // Made on first use and kept until Done.
    static TDlgGraphicsFontVerw *Instance();
    static void Done();

    // The list filled from the pool, nothing chosen; shown modally.
    void Execute();
    void FillList();
    TGraphicFont *GraphicFont() const { return FGraphicFont; }

    TMyListBox *LBSchriften;
    TImgButton *BtnNeu;
    TImgButton *BtnAendern;
    TImgButton *BtnLoeschen;
    TImgButton *BtnSchliessen;
    TImgButton *BtnHilfe;
    TZovGroupBox *ZovGroupBox1;
    TGFPreviewBox *PBSchrift;

private:
    void LBSchriftenChanged();
    void BtnNeuClick();
    void BtnAendernClick();
    void Choose(TGraphicFont *Font);

    TGraphicFont *FGraphicFont = nullptr;
};
