#pragma once

// The font of a text-bearing field: the font of its card area, or a font of its own (family,
// style, size, colour, underline, strike-out) edited in place, with a sample that always draws
// at 20 points.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class TDataComboBox;
class TFloatInput;
class TFontInfo;
class TImgButton;
class TImgSpeedBtn;
class TMyCheckBox;
class TMyRadioButton;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

// The captions of the area-font choice; the application names the card area at start-up.
struct TFraSchriftCaptions
{
    QString FontParent = QStringLiteral("wie Bereich");
    QString BtnBereich = QStringLiteral("Übernehme Bereichsschrift");
};
TFraSchriftCaptions &FraSchriftCaptions();

// The bold and italic combinations a family offers, in the order "Standard", "Fett", "Kursiv",
// "Fett Kursiv" with their values 0 .. 3; a family without any offers "Standard".
std::vector<std::pair<QString, int>> FontFaceChoices(const QString &Family);

class TFraSchrift : public QWidget
{
    Q_OBJECT

public:
    explicit TFraSchrift(QWidget *Parent = nullptr);
    ~TFraSchrift() override;

    // Shows the area font or the own font after UseParentFont and edits DefinedFont from now on;
    // an empty DlgTitle keeps the title before. Reports nothing.
    void SetInfos(TFontInfo *DefinedFont, TFontInfo *ParentFont, bool UseParentFont, const QString &Text,
                  const QString &DlgTitle);
    // The field moved to another area.
    void UpdateParentFont(TFontInfo *FontInfo);

    bool AktUseParentFont() const { return FUseParentFont; }
    bool Changing() const { return FChanging; }
    // What the controls and the sample show.
    const TFontInfo &AktFontInfo() const { return *FAktFontInfo; }
    const QString &DlgTitle() const { return FDlgTitle; }

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnChangeInput;

    TZovGroupBox *GBSchrift;
    TMyRadioButton *RBFontParent;
    TMyRadioButton *RBFontDefined;
    TImgButton *BtnBereich;
    TZovPanel *PnFontInfos;
    TDataComboBox *CBFontName;
    TDataComboBox *CBFontStyle;
    TFloatInput *FIFontSize;
    TZovColorBox *CBFontColor;
    TMyCheckBox *CBUnderline;
    TMyCheckBox *CBStrikeOut;
    TImgSpeedBtn *BtnSchrift;
    QWidget *PBVorschau;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowFont(const TFontInfo *Font);
    void FillFontStyles(const QString &Family);
    // False when the style had to be replaced by the first offered one.
    bool SelectFontStyle(int Style);
    int GetSelectedStyle() const;
    void EnableOwnInputs(bool Enabled);
    void PaintVorschau();
    void DoChange();

    void RBFontParentClick();
    void RBFontDefinedClick();
    void CBFontNameChange();
    void CBFontStyleChange();
    void FIFontSizeChangeValue();
    void CBFontColorChanged();
    void CBUnderlineClick();
    void CBStrikeOutClick();
    void BtnBereichClick();
    void BtnSchriftClick();

    TFontInfo *FDefinedFont = nullptr;
    TFontInfo *FParentFont = nullptr;
    bool FUseParentFont = true;
    std::unique_ptr<TFontInfo> FAktFontInfo;
    QString FText;
    QString FDlgTitle;
    bool FChanging = false;
};
