#pragma once

// What the text direction frame and its reduced twin of the graphic text share: the direction
// buttons with the rotation angle, the circle and curved-path settings on a page without tabs,
// their handlers writing into the text layout, and the hint over a disabled direction.

#include "MyGDIPAPI.h"
#include "TextInfo.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QStackedWidget;
class TDataComboBox;
class TFloatInput;
class TMyCheckBox;
class TMyRadioButton;
class TZovGroupBox;
class TZovPanel;

// The angle a rotated text shows, within -90 .. 90, and the one stored for a shown value.
float ShownTextAngle(float Angle);
float StoredTextAngle(double Shown);

// Colour of the hint over a disabled direction (platform colour of RGB 255, 166, 166).
constexpr TColor DisabledHintColor = 10921727;
QString DefaultDisabledHintText();

class TTextRichtungBase : public QWidget
{
    Q_OBJECT

public:
    explicit TTextRichtungBase(QWidget *Parent = nullptr);
    ~TTextRichtungBase() override;

    TTextInfo *Info() const { return FInfo; }
    bool Changing() const { return FChanging; }
    // The direction button of R; nullptr for a direction the frame has no button for.
    TMyRadioButton *RichtungButton(TTextRichtung R) const { return FRichtButtons[R]; }
    // The selected direction button's direction; trDeformiert + 1 when none is selected.
    int SelectedRichtung() const;

    TZovGroupBox *GBRichtung;
    TMyRadioButton *RBRichtNormal;
    TMyRadioButton *RBRichtNachUnten;
    TMyRadioButton *RBRichtNachOben;
    TMyRadioButton *RBRichtGedreht;
    TZovPanel *PnGedreht;
    TFloatInput *FIGedreht;
    TMyRadioButton *RBRichtSenkrecht;
    TMyRadioButton *RBRichtKreisfoermig;
    TMyRadioButton *RBRichtGeschwungen;
    TMyRadioButton *RBRichtFormFuellung = nullptr;
    TMyRadioButton *RBRichtDeformieren = nullptr;

    QStackedWidget *PCTextRichtung;
    QWidget *TSLeer;
    QWidget *TSKreisfoermig;
    TZovGroupBox *GBKreisfoermig;
    TMyRadioButton *RBHalbOben;
    TMyRadioButton *RBHalbUnten;
    TMyRadioButton *RBVollkreis;
    TZovPanel *PnVollkreis;
    TFloatInput *FIVonWinkel;
    TFloatInput *FIBisWinkel;
    TMyRadioButton *RBNormal;
    TMyRadioButton *RBUmgekehrt;
    QWidget *TSGeschwungen;
    TDataComboBox *CBTextPfadTyp;
    TMyCheckBox *CBRotateChars;

protected:
    // WithFill: the frame has the form-filling and deformation buttons.
    void BuildRichtung(bool WithFill, int GroupHeight);
    void BuildLowerPages(int Top, int Height);

    // Loads the shared controls from FInfo (FChanging is set by the caller).
    void ShowRichtung();
    void ShowKreis();
    void ShowPfad();
    // Selects the button of R alone; with none for R, no button is selected.
    void SelectRichtung(TTextRichtung R);

    // A value was written into the text layout.
    virtual void DoChange() = 0;
    // An alignment was written (raised before DoChange).
    virtual void DoTextAusrChanged() = 0;
    // Text typed into a float input, before its value is committed.
    virtual void DoChangeInput() = 0;
    // After a direction or path kind change.
    virtual void UpdateDependent() = 0;
    // The hint over a disabled control of GBRichtung.
    virtual QString DisabledHintText(QWidget *Control);

    void RichtungClick(TTextRichtung R);
    void EnableVollkreis();

    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TTextInfo *FInfo = nullptr;
    bool FChanging = false;

private:
    void WireFloatInput(TFloatInput *Input, std::function<void()> Commit);
    void TrackRichtungMouse(const QPoint &GroupPos);
    void FIGedrehtChangeValue();
    void KreisArtClick(TKreisTextArt Art);

    std::array<TMyRadioButton *, trDeformiert + 1> FRichtButtons{};
};
