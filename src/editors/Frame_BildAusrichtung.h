#pragma once

// The frame that places the picture of a picture field inside the field's area when it does not
// fill it, and says whether the main window's position and alignment commands act on the shown
// picture or on the field's area.

#include <QWidget>

#include <array>
#include <functional>

class TFeldBild;
class TMultilineCheckBox;
class TMyRadioButton;
class QLabel;
class TZovGroupBox;

class TFraBildAusrichtung : public QWidget
{
    Q_OBJECT

public:
    explicit TFraBildAusrichtung(QWidget *Parent = nullptr);
    ~TFraBildAusrichtung() override;

    // Shows Feld and edits it from now on; reports nothing.
    void SetInfos(TFeldBild *Feld);
    TFeldBild *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnChanged;

    TZovGroupBox *GBHorz;
    TZovGroupBox *GBVert;
    // Left, centre, right; top, centre, bottom.
    std::array<TMyRadioButton *, 3> RBHorz{};
    std::array<TMyRadioButton *, 3> RBVert{};
    TMultilineCheckBox *CBAlignPic;
    // The note above the groups, in its two lines.
    QLabel *LbHinweis;

    // From now on the frame widens to the note's longer line within its host's width, as far
    // as the host leaves it the same margin on the right as on the left; never below 400.
    void FollowHostWidth();

protected:
    void changeEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Widens the frame and its note to the note's longer line.
    void FitHinweis();
    void HorzClick(int Value);
    void VertClick(int Value);
    void CBAlignPicClick();
    void DoChanged();

    TFeldBild *FFeld = nullptr;
    int FRoom = 400;
    bool FChanging = false;
};
