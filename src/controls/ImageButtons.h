#pragma once

#include "ExtDlgButtonKinds.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

#include <cstdint>
#include <functional>

#include "MyImgList.h"

enum TBtnDefaultSize : uint8_t { dsImages18, dsImages22, dsImages32 };
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using TEnabledIndex = int32_t;
using TDisabledIndex = int32_t;

class QAction;

// An action's image index into its button's lists (-1: none). Kept on the action itself; setting
// it tells the buttons linked to the action.
int32_t ActionImageIndex(const QAction *Action);
void SetActionImageIndex(QAction *Action, int32_t Index);

// Ties a button to an action: the button takes the action's enabled and visible state, hint and
// image index (both indices), a push button also its caption, and clicking the button executes
// the action in place of the button's own OnClick. A button read from a stored form
// (CheckDefaults) takes each of these only where it still has its default: enabled, visible, no
// hint, no caption, index -1, no OnClick of its own. Later changes of the action follow, for a
// speed button also its checked state as Down.
class TImgButtonActionLink : public QObject
{
public:
    TImgButtonActionLink(QWidget *Client, QAction *Action, bool CheckDefaults = false);

    QWidget *Client() const { return FClient; }
    QAction *Action() const { return FAction; }
    // Triggers the action; false when it is gone or disabled.
    bool Execute();

private:
    struct TTaken
    {
        bool Enabled = true;
        bool Visible = true;
        bool Checked = false;
        QString Hint;
        QString Caption;
        int32_t ImageIndex = -1;
    };
    TTaken Read() const;
    void Apply(const TTaken &Now, bool All, bool CheckDefaults);

    QWidget *FClient;
    QPointer<QAction> FAction;
    TTaken FTaken;
};

// Where image and caption go inside a button's client rectangle.
struct TButtonPlacement
{
    QPoint ImagePos;
    QRect CaptionRect;
};

// Lays out an image and a caption of the given sizes; Margin -1 and Spacing -1 / -2 centre as
// the buttons of every window expect.
TButtonPlacement LayoutImageAndCaption(const QRect &Client, QSize ImageSize, QSize CaptionSize,
                                       TButtonLayout Layout, int Margin, int Spacing, QPoint Offset);

// Where a button's image sits against its caption: the settings the image and speed buttons share.
class TGlyphLayout
{
public:
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout V)
    {
        FLayout = V;
        GlyphLayoutChanged();
    }
    int Margin() const { return FMargin; }
    // Values below -1 are ignored.
    void SetMargin(int V)
    {
        if (V < -1)
            return;
        FMargin = V;
        GlyphLayoutChanged();
    }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int V)
    {
        FSpacing = V;
        GlyphLayoutChanged();
    }

protected:
    virtual ~TGlyphLayout() = default;
    virtual void GlyphLayoutChanged() = 0;
    TButtonPlacement PlaceGlyph(const QRect &Client, QSize ImageSize, QSize CaptionSize, QPoint Offset) const
    {
        return LayoutImageAndCaption(Client, ImageSize, CaptionSize, FLayout, FMargin, FSpacing, Offset);
    }

private:
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
};

// Size of the image area for a list and index: the list's cell, a square of the index for a
// missing list (index 5 or more), else nothing.
QSize ButtonImageSize(const TMyImageList *List, int Index);

// Push button with a stock kind or an image from an image list beside its caption.
class TImgButton : public QPushButton, public TGlyphLayout
{
    Q_OBJECT

public:
    explicit TImgButton(QWidget *Parent = nullptr);
    ~TImgButton() override;

    TImgButtonKind Kind() const;
    void SetKind(TImgButtonKind V);
    bool Default() const { return isDefault(); }
    void SetDefault(bool V);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool V);
    int32_t ModalResult() const { return FModalResult; }
    void SetModalResult(int32_t V) { FModalResult = V; }
    QString Caption() const { return text(); }
    void SetCaption(const QString &V) { setText(V); }

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool V);
    TBtnDefaultSize DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(TBtnDefaultSize V);
    TMyImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(TMyImageList *V);
    TMyImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TMyImageList *V);
    TEnabledIndex EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(TEnabledIndex V);
    TDisabledIndex DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(TDisabledIndex V);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool V);

    // Drawn as the active button of its window: focused, or default while no other button is.
    bool IsFocused() const;

    // A button read from a stored form keeps its caption when its kind is set.
    void BeginLoad();
    void EndLoad();

    virtual void Click();
    int GetImageWidth() const;
    int GetImageHeight() const;
    void SetImages(bool Default, TMyImageList *EnabledImgs, TMyImageList *DisabledImgs, int EnabledIdx,
                   int DisabledIdx);

    std::function<void()> OnClick;

    // The action the button follows (none: nullptr).
    QAction *Action() const;
    void SetAction(QAction *Value);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    QSize sizeHint() const override;

private:
    void GlyphLayoutChanged() override;
    struct TImageChoice
    {
        const TMyImageList *List = nullptr;
        int Index = -1;
        bool Greyed = false;
    };
    TImageChoice ChooseImage() const;
    const TMyImageList *ImagesInUse() const;
    void Relink(QPointer<TMyImageList> &Slot, TMyImageList *V);
    void WatchWindow();

    TImgButtonKind FKind = bkCustom;
    bool FMouseInControl = false;
    bool FDefaultImages = false;
    TBtnDefaultSize FDefaultSize = dsImages22;
    QPointer<TMyImageList> FDisabledImages;
    TDisabledIndex FDisabledIndex = -1;
    QPointer<TMyImageList> FEnabledImages;
    TEnabledIndex FEnabledIndex = -1;
    int32_t FModalResult = mrNone;
    bool FCancel = false;
    bool FLoading = false;
    bool FWordWrap = false;
    QPointer<QWidget> FWatchedWindow;
    std::unique_ptr<TImgButtonActionLink> FActionLink;
};

// The 22- or 32-pixel stock list (18 gives the 22-pixel one); nullptr before start-up.
TMyImageList *StockList(TBtnDefaultSize Size);
// The 18-pixel stock lists (kinds bkOK .. bkArrowEnd); nullptr before InitImageButtons.
TMyImageList *DefButtonImages(bool Enabled);
void InitImageButtons();
void DoneImageButtons();
