#pragma once

// The frame that edits the object shadow of a field in place: no effect, a drop shadow, a glow
// or a colour fade to transparency, with its width, direction, colours and hard edge.

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class TDataComboBox;
class TFeldSchatten;
class TFloatInput;
class TImgSpeedBtn;
class TMultilineCheckBox;
class TZovColorBox;
class TZovGroupBox;

class TFraSchatten : public QWidget
{
    Q_OBJECT

public:
    explicit TFraSchatten(QWidget *Parent = nullptr);
    ~TFraSchatten() override;

    // Shows Info and edits it from now on; reports nothing.
    void SetInfos(TFeldSchatten *Info);
    TFeldSchatten *Info() const { return FInfo; }

    std::function<void(QObject *Sender)> OnChange;

    TDataComboBox *CBSchattenArt;
    TZovGroupBox *GBSchattenArt;
    QLabel *LbArt;
    TFloatInput *FIBreite;
    TZovGroupBox *GBSchatten;
    TImgSpeedBtn *BtnSchattenUR;
    TImgSpeedBtn *BtnSchattenUL;
    TImgSpeedBtn *BtnSchattenOL;
    TImgSpeedBtn *BtnSchattenOR;
    TZovColorBox *CBSchattenFarbe;
    TMultilineCheckBox *CBHarterSchatten;
    TZovGroupBox *GBGluehen;
    TZovColorBox *CBGluehFarbe;
    TZovGroupBox *GBVerlauf;
    TZovColorBox *CBVerlaufFarbe;

private:
    // The direction buttons in the order of the direction values.
    std::array<TImgSpeedBtn *, 4> RichtungButtons() const;
    void EnableSubGroups();
    void DoChange();
    void CBSchattenArtChange();
    void GBSchattenArtChange();
    void FIBreiteChangeValue();
    void RichtungClick(int Richtung);
    void CBHarterSchattenClick();

    TFeldSchatten *FInfo = nullptr;
    bool FChanging = false;
};
