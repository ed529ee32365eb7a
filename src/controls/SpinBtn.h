#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

enum TSpinBtnKind : uint8_t { sbkVertUp, sbkVertDown, sbkHorzUp, sbkHorzDown };
enum TSpinBtnState : uint8_t { sbsNormal, sbsHot, sbsPressed, sbsDisabled };
enum TUDBtnType : uint8_t { btNext, btPrev };

class TSpinBtn;
using TSpinBtnStateChanged = std::function<void(TSpinBtn *Sender, bool Clicked)>;

// One self-drawn arrow button that clicks at once when pressed and then repeats on the shared
// timer while it is held and the pointer is over it.
class TSpinBtn : public QWidget
{
    Q_OBJECT

public:
    explicit TSpinBtn(QWidget *Parent = nullptr);
    TSpinBtn(QWidget *Parent, TSpinBtnKind Kind);

    TSpinBtnKind BtnKind() const { return FBtnKind; }
    void SetBtnKind(TSpinBtnKind V);
    TSpinBtnState State() const { return FBtnState; }
    void SetState(TSpinBtnState V);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool V) { FAutoRepeat = V; }
    bool Held() const { return FDown; }

    TSpinBtnStateChanged OnBtnDown;
    TSpinBtnStateChanged OnBtnUp;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void Pointer(bool Inside);

    bool FAutoRepeat = true;
    TSpinBtnKind FBtnKind = sbkVertUp;
    TSpinBtnState FBtnState = sbsNormal;
    bool FDown = false;
    bool FMouseInControl = false;
};
