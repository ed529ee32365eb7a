#pragma once

#include "ImageButtons.h"

#include <QWidget>

#include <functional>
#include <memory>

class TCustomSpeedBtn;

// Clicked is True for the mouse and for a sibling of the group, False for Down set in code.
using TBtnStateChanged = std::function<void(TCustomSpeedBtn *Sender, bool Clicked)>;
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// Window-less tool button: latched in groups of equal GroupIndex under one parent, optional
// all-up state, auto-repeat while held, hot tracking and a flat look.
class TCustomSpeedBtn : public QWidget, public TGlyphLayout
{
    Q_OBJECT

public:
    explicit TCustomSpeedBtn(QWidget *Parent = nullptr);

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool V);
    bool AllwaysOpaque() const { return FAllwaysOpaque; }
    void SetAllwaysOpaque(bool V);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool V) { FAutoRepeat = V; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int V);
    bool Down() const { return FDown; }
    void SetDown(bool V);
    bool Flat() const { return FFlat; }
    void SetFlat(bool V);
    bool MouseTracking() const { return FMouseTracking; }
    void SetMouseTracking(bool V) { FMouseTracking = V; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &V);
    TButtonState State() const { return FState; }
    void SetState(TButtonState V);
    bool MouseInControl() const { return FMouseInControl; }

    virtual void Click();
    virtual QSize CalcOptSize() const;

    // The action the button follows (none: nullptr).
    QAction *Action() const;
    void SetAction(QAction *Value);

    // While a button is read from a stored form, an action assigned to it replaces only the
    // values the button still has at their defaults.
    virtual void BeginLoad() { FLoading = true; }
    void EndLoad() { FLoading = false; }

    TBtnStateChanged OnBtnDown;
    TBtnStateChanged OnBtnUp;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    // The image to draw and its size; none in the base.
    virtual QSize ImageSize() const { return {0, 0}; }
    // The image size the optimal size counts with.
    virtual QSize OptImageSize() const { return ImageSize(); }
    virtual void DrawImage(QPainter &Canvas, QPoint At) const
    {
        (void)Canvas;
        (void)At;
    }

    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    void GlyphLayoutChanged() override;
    void ChangeDown(bool V, bool Clicked);
    void GroupNotice(TCustomSpeedBtn *Sender);
    void TellGroup();
    void UpdateEnabledState();

    bool FAutoRepeat = false;
    int FGroupIndex = 0;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FMouseInControl = false;
    bool FMouseTracking = false;
    bool FAllwaysOpaque = false;
    TButtonState FState = bsUp;
    QString FCaption;
    int FMnemonicId = 0;
    bool FLoading = false;
    std::unique_ptr<TImgButtonActionLink> FActionLink;
};

// Speed button with the images and stock kinds of the push button.
class TImgSpeedBtn : public TCustomSpeedBtn
{
    Q_OBJECT

public:
    explicit TImgSpeedBtn(QWidget *Parent = nullptr);
    ~TImgSpeedBtn() override;

    TImgButtonKind Kind() const { return FKind; }
    void SetKind(TImgButtonKind V);
    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool V);
    TBtnDefaultSize DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(TBtnDefaultSize V);
    TMyImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TMyImageList *V);
    TMyImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TMyImageList *V);
    int EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int V);
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int V);

    // A button read from a stored form starts from the 18-pixel stock size.
    void BeginLoad() override;

protected:
    QSize ImageSize() const override;
    QSize OptImageSize() const override;
    void DrawImage(QPainter &Canvas, QPoint At) const override;

private:
    struct TImageChoice
    {
        const TMyImageList *List = nullptr;
        int Index = -1;
        bool Greyed = false;
    };
    TImageChoice ChooseImage() const;
    void Relink(QPointer<TMyImageList> &Slot, TMyImageList *V);

    bool FDefaultImages = false;
    TBtnDefaultSize FDefaultSize = dsImages22;
    QPointer<TMyImageList> FDisabledImages;
    int FDisabledIndex = -1;
    QPointer<TMyImageList> FEnabledImages;
    int FEnabledIndex = -1;
    TImgButtonKind FKind = bkCustom;
};
