/*
 * Provides a push button with an image and a caption, the layout arithmetic for placing the two,
 * the shared 18-pixel image lists and the link that ties a button to a QAction. Setters store
 * state and request a repaint; paintEvent then asks ChooseImage for the list, index and greying
 * and places the parts. A click ends in Click, which may open help, close the window, run the
 * handler or the action, and finish a dialog. The shared lists exist from InitImageButtons until
 * DoneImageButtons, and painting copes with their absence by drawing no image.
 */
#include "ImageButtons.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "MyImgList.h"
#include "SpeedButtons.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <memory>

namespace {

// Both pointers are null before InitImageButtons and after DoneImageButtons, so users of
// DefButtonImages must expect null.
struct TModule
{
    std::unique_ptr<TMyImageList> Enabled18;
    std::unique_ptr<TMyImageList> Disabled18;
};

TModule &Module()
{
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static TModule module;
    return module;
}

// Cuts a strip into cells from left to right, so a picture's place in the strip becomes its list
// index. An 18-unit list at scale 2 takes cells of 36 pixels; a remainder narrower than a cell is
// dropped.
void FillFromStrip(TMyImageList &List, const QString &Resource, qreal PixelRatio)
{
    const QImage strip = LoadDensePng(Resource, PixelRatio);
    const int scale = qRound(strip.devicePixelRatio());
    const int w = List.Width() * scale, h = List.Height() * scale;
    for (int x = 0; x + w <= strip.width(); x += w) {
        QImage cell = strip.copy(x, 0, w, h);
        // Makes the 36 pixels count as 18 units again when the cell is drawn.
        cell.setDevicePixelRatio(scale);
        List.AddPngImage(cell);
    }
}

} // namespace

TMyImageList *StockList(TBtnDefaultSize Size)
{
    TDMStdImages *images = DMStdImages();
    if (!images)
        return nullptr;
    // Sizes other than dsImages32 get the 22-pixel list, so ChooseImage handles dsImages18 before
    // calling this.
    return Size == dsImages32 ? images->StdImages32.get() : images->StdImages22.get();
}

// Centres both parts across the layout's axis and sets them one after the other along it.
// Positions are relative to Client until the final shift. Margin is the distance from the edge on
// the image's side; -1 for Margin, and -1 or -2 for Spacing, ask for computed values. The examples
// below use a length of 100, an image of 20 and a caption of 50.
TButtonPlacement LayoutImageAndCaption(const QRect &Client, QSize ImageSize, QSize CaptionSize,
                                       TButtonLayout Layout, int Margin, int Spacing, QPoint Offset)
{
    // An invalid QSize is negative; as 0 it counts as a missing part.
    ImageSize = ImageSize.expandedTo(QSize(0, 0));
    CaptionSize = CaptionSize.expandedTo(QSize(0, 0));
    const int w = Client.width(), h = Client.height();
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    QPoint image, caption;
    if (horizontal) {
        image.setY((h - ImageSize.height() + 1) / 2);
        caption.setY((h - CaptionSize.height() + 1) / 2);
    } else {
        image.setX((w - ImageSize.width() + 1) / 2);
        caption.setX((w - CaptionSize.width() + 1) / 2);
    }
    // A single part needs no gap. This also replaces -1 and -2, so with Margin -1 the part is
    // simply centred.
    if (CaptionSize.width() == 0 || ImageSize.width() == 0)
        Spacing = 0;
    // From here l is the length available along the axis, g the image's share and t the caption's.
    const int l = horizontal ? w : h;
    const int g = horizontal ? ImageSize.width() : ImageSize.height();
    const int t = horizontal ? CaptionSize.width() : CaptionSize.height();
    if (Margin == -1) {
        if (Spacing == -1) {
            // The free space is split in three: 30 / 3 = 10, so the image starts at 10 and the
            // caption at 40, leaving 10 after it.
            Margin = Spacing = (l - g - t) / 3;
        } else {
            // The pair is centred with its fixed gap: with Spacing 4, (100 - 20 - 50 - 4 + 1) / 2
            // = 13.
            Margin = (l - g - t - Spacing + 1) / 2;
        }
    } else if (Spacing == -1) {
        // The caption is centred in what the image leaves: with Margin 5 the gap is 25 / 2 = 12.
        Spacing = (l - Margin - g - t) / 2;
    } else if (Spacing == -2) {
        // The caption is centred in the whole length: with Margin 5 the gap is 25 - 5 - 20 = 0 and
        // the caption starts at 25.
        Spacing = (l - t) / 2 - Margin - g;
    }
    int imageAt = 0, captionAt = 0;
    if (Layout == blGlyphLeft || Layout == blGlyphTop) {
        imageAt = Margin;
        captionAt = Margin + g + Spacing;
    } else {
        // Mirrored: the margin counts from the far edge and the caption lies before the image.
        imageAt = l - Margin - g;
        captionAt = l - Margin - g - Spacing - t;
    }
    if (horizontal) {
        image.setX(imageAt);
        caption.setX(captionAt);
    } else {
        image.setY(imageAt);
        caption.setY(captionAt);
    }
    const QPoint shift = Client.topLeft() + Offset;
    return {image + shift, QRect(caption + shift, CaptionSize)};
}

QSize ButtonImageSize(const TMyImageList *List, int Index)
{
    if (List && Index >= 0)
        return {List->Width(), List->Height()};
    // Without a list, an index of 5 or more is itself the side of a square to keep free: 16 gives
    // 16 by 16.
    if (!List && Index >= 5)
        return {Index, Index};
    return {0, 0};
}

TImgButton::TImgButton(QWidget *Parent) : QPushButton(Parent)
{
    setGeometry(0, 0, 125, 30);
    // Mouse, keyboard and the Escape handling in eventFilter all arrive through this signal.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

TImgButton::~TImgButton()
{
    Relink(FEnabledImages, nullptr);
    Relink(FDisabledImages, nullptr);
}

// Reports the stored kind only while the default flag, cancel flag and modal result still match
// it. An OK button whose default flag was taken away reports bkCustom, although FKind stays and
// still chooses its image.
TImgButtonKind TImgButton::Kind() const
{
    if (FKind == bkCustom)
        return bkCustom;
    const bool kindDefault = FKind == bkOK || FKind == bkYes;
    const bool kindCancel = FKind == bkCancel || FKind == bkNo;
    if (kindDefault != isDefault() || kindCancel != FCancel || FModalResult != ImgButtonKindResult(FKind))
        return bkCustom;
    return FKind;
}

void TImgButton::SetKind(TImgButtonKind V)
{
    FKind = V;
    if (V != bkCustom) {
        SetDefault(V == bkOK || V == bkYes);
        SetCancel(V == bkCancel || V == bkNo);
        // While loading, a caption already present wins over the kind's standard one.
        if (!(FLoading && !text().isEmpty()))
            setText(ImgButtonKindCaption(V));
        FModalResult = ImgButtonKindResult(V);
    }
    update();
}

void TImgButton::SetDefault(bool V)
{
    setDefault(V);
}

void TImgButton::SetCancel(bool V)
{
    FCancel = V;
    WatchWindow();
}

// Moves the event filter to the window the button now belongs to. showEvent calls it again,
// because the button may have been given another parent since SetCancel.
void TImgButton::WatchWindow()
{
    QWidget *w = window();
    if (FWatchedWindow == w)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = w;
    if (w && w != this)
        w->installEventFilter(this);
}

bool TImgButton::eventFilter(QObject *Watched, QEvent *Event)
{
    // Escape anywhere in the window presses the cancel button, as the platform's forms do.
    if (Watched == FWatchedWindow && Event->type() == QEvent::KeyPress && FCancel && isVisible() && isEnabled()) {
        auto *key = static_cast<QKeyEvent *>(Event);
        // Escape with a modifier is left alone. Returning true keeps the key from the window, so a
        // dialog does not also reject itself.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(Watched, Event);
}

void TImgButton::showEvent(QShowEvent *Event)
{
    WatchWindow();
    QPushButton::showEvent(Event);
}

void TImgButton::SetDefaultImages(bool V)
{
    FDefaultImages = V;
    update();
}

void TImgButton::SetDefaultSize(TBtnDefaultSize V)
{
    FDefaultSize = V;
    update();
}

// Makes the button repaint when the list it holds changes. Passing null just ends the connection,
// as the destructor does.
void TImgButton::Relink(QPointer<TMyImageList> &Slot, TMyImageList *V)
{
    if (Slot)
        disconnect(Slot, &TMyImageList::Changed, this, nullptr);
    Slot = V;
    if (V)
        connect(V, &TMyImageList::Changed, this, qOverload<>(&QWidget::update));
}

void TImgButton::SetEnabledImages(TMyImageList *V)
{
    Relink(FEnabledImages, V);
    // A predefined kind would take precedence over the button's own lists in ChooseImage.
    FKind = bkCustom;
    update();
}

void TImgButton::SetDisabledImages(TMyImageList *V)
{
    Relink(FDisabledImages, V);
    FKind = bkCustom;
    update();
}

void TImgButton::SetEnabledIndex(TEnabledIndex V)
{
    // Compared before FEnabledIndex changes: while both are equal, the disabled index follows.
    // With both at 3, setting 5 moves both; a disabled index of 4 would stay.
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = V;
    FEnabledIndex = V;
    FKind = bkCustom;
    if (FDefaultImages || FEnabledImages)
        update();
}

void TImgButton::SetDisabledIndex(TDisabledIndex V)
{
    FDisabledIndex = V;
    update();
}

void TImgButton::GlyphLayoutChanged()
{
    update();
}

void TImgButton::SetWordWrap(bool V)
{
    FWordWrap = V;
    update();
}

// Decides whether the button is drawn as the default one. Another push button holding the focus
// takes that look over; with the focus in some other control, such as an edit field, the default
// button keeps it.
bool TImgButton::IsFocused() const
{
    if (hasFocus())
        return true;
    const QWidget *focus = window() ? window()->focusWidget() : nullptr;
    if (focus && focus != this && qobject_cast<const QPushButton *>(focus))
        return false;
    return isDefault();
}

void TImgButton::BeginLoad()
{
    // Until EndLoad, SetKind spares an existing caption and SetAction replaces only values still
    // at their defaults.
    FLoading = true;
    FDefaultSize = dsImages18;
}

void TImgButton::EndLoad()
{
    FLoading = false;
}

void TImgButton::Click()
{
    // Kind() and not FKind: a help or close button whose modal result was altered acts as an
    // ordinary button.
    const TImgButtonKind kind = Kind();
    if (kind == bkHelp) {
        // The nearest widget upwards with a help context decides. If none has one, the click goes
        // on as an ordinary one.
        for (QWidget *w = this; w; w = w->parentWidget())
            if (const int32_t context = HelpContextOf(w)) {
                AppHelpContext(context);
                return;
            }
    } else if (kind == bkClose) {
        // Closing the window ends the click here; neither the handler nor the action runs.
        if (QWidget *form = window(); form && form != this) {
            form->close();
            return;
        }
    }
    // A handler takes precedence over the action, which then does not run.
    if (OnClick)
        OnClick();
    else if (FActionLink)
        FActionLink->Execute();
    // Read after the handler, which can therefore set mrNone to keep the dialog open or choose
    // another result.
    if (FModalResult != mrNone)
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(FModalResult);
}

const TMyImageList *TImgButton::ImagesInUse() const
{
    if (FKind != bkCustom || FDefaultImages)
        return DefButtonImages(true);
    return FEnabledImages;
}

int TImgButton::GetImageWidth() const
{
    const TMyImageList *list = ImagesInUse();
    // A predefined kind brings its own index, so a negative FEnabledIndex means no image for
    // custom buttons alone.
    if (!list || (FEnabledIndex < 0 && FKind == bkCustom))
        return 0;
    return list->Width();
}

int TImgButton::GetImageHeight() const
{
    const TMyImageList *list = ImagesInUse();
    if (!list || (FEnabledIndex < 0 && FKind == bkCustom))
        return 0;
    return list->Height();
}

void TImgButton::SetImages(bool Default, TMyImageList *EnabledImgs, TMyImageList *DisabledImgs, int EnabledIdx,
                           int DisabledIdx)
{
    FDefaultImages = Default;
    FEnabledImages = EnabledImgs;
    FDisabledImages = DisabledImgs;
    FEnabledIndex = EnabledIdx;
    FDisabledIndex = DisabledIdx;
    update();
}

// Tries the predefined kind first, then the default images, then the button's own lists. The third
// value asks for the picture to be greyed while drawing, where no separate disabled picture is
// used.
TImgButton::TImageChoice TImgButton::ChooseImage() const
{
    const bool enabled = isEnabled();
    if (FKind != bkCustom) {
        // Kinds are counted from 1 and pictures from 0.
        const int index = FKind - 1;
        if (FDefaultSize == dsImages18)
            return {index < 44 ? DefButtonImages(enabled) : nullptr, index, false};
        return {StockList(FDefaultSize), index, !enabled};
    }
    if (FDefaultImages) {
        if (FDefaultSize == dsImages18)
            return enabled ? TImageChoice{DefButtonImages(true), FEnabledIndex, false}
                           : TImageChoice{DefButtonImages(false), FDisabledIndex, false};
        // The larger lists serve both states with one picture, so the disabled index plays no part
        // here.
        return {StockList(FDefaultSize), FEnabledIndex, !enabled};
    }
    if (enabled)
        return {FEnabledImages, FEnabledIndex, false};
    if (FDisabledImages)
        return {FDisabledImages, FDisabledIndex, false};
    // Without a list for the disabled state, the enabled picture is drawn greyed.
    return {FEnabledImages, FEnabledIndex, true};
}

QSize TImgButton::sizeHint() const
{
    return {125, 30};
}

void TImgButton::enterEvent(QEnterEvent *Event)
{
    FMouseInControl = true;
    update();
    QPushButton::enterEvent(Event);
}

void TImgButton::leaveEvent(QEvent *Event)
{
    FMouseInControl = false;
    update();
    QPushButton::leaveEvent(Event);
}

void TImgButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style paints just the bevel; image and caption follow below in the button's own layout.
    option.text.clear();
    option.icon = QIcon();
    if (IsFocused())
        option.features |= QStyleOptionButton::DefaultButton;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);

    const QRect client = rect().adjusted(1, 1, -1, -1);
    const TImageChoice choice = ChooseImage();
    // An index past the end of the list draws nothing, yet ButtonImageSize still keeps its space
    // free.
    const bool hasImage = choice.List && choice.Index >= 0 && choice.Index < choice.List->Count() &&
                          choice.List->Width() > 0 && choice.List->Height() > 0;
    const QSize imageSize = ButtonImageSize(choice.List, choice.Index);
    const int textFlags = Qt::TextShowMnemonic | Qt::AlignCenter | (FWordWrap ? Qt::TextWordWrap : 0);
    QSize captionSize(0, 0);
    if (!text().isEmpty()) {
        // A button 125 wide has a client width of 123, which beside an 18-pixel image leaves 105
        // for wrapping. The lower limit of 1 keeps the rectangle valid on tiny buttons.
        const int wrapWidth = std::max(1, client.width() - (choice.List ? imageSize.width() : 0));
        captionSize = FWordWrap ? fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 1 << 16), textFlags, text()).size()
                                : fontMetrics().size(Qt::TextShowMnemonic, text());
    }
    // Image and caption move by one pixel while the button is held down.
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    const TButtonPlacement place = PlaceGlyph(client, imageSize, captionSize, offset);
    if (hasImage)
        choice.List->DrawAt(p, place.ImagePos.x(), place.ImagePos.y(), choice.Index, !choice.Greyed);
    if (!text().isEmpty()) {
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::ButtonText));
        } else {
            // A light copy one pixel down and to the right, with the dark text drawn over it,
            // makes the caption look engraved.
            p.setPen(palette().color(QPalette::Light));
            p.drawText(place.CaptionRect.translated(1, 1), textFlags, text());
            p.setPen(palette().color(QPalette::Dark));
        }
        p.drawText(place.CaptionRect, textFlags, text());
    }
    if (IsFocused() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

TMyImageList *DefButtonImages(bool Enabled)
{
    return Enabled ? Module().Enabled18.get() : Module().Disabled18.get();
}

void InitImageButtons()
{
    TModule &m = Module();
    // A repeated call keeps the lists already built. After DoneImageButtons they are loaded anew.
    if (m.Enabled18)
        return;
    m.Enabled18 = std::make_unique<TMyImageList>(18, 18);
    m.Disabled18 = std::make_unique<TMyImageList>(18, 18);
    FillFromStrip(*m.Enabled18, QStringLiteral(":/controls/DefButtonsE.png"), PicturePixelRatio());
    FillFromStrip(*m.Disabled18, QStringLiteral(":/controls/DefButtonsD.png"), PicturePixelRatio());
}

void DoneImageButtons()
{
    Module().Enabled18.reset();
    Module().Disabled18.reset();
}

QAction *TImgButton::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TImgButton::SetAction(QAction *Value)
{
    // The old link goes first, and its connection to the former action with it, so just one action
    // drives the button.
    FActionLink.reset();
    if (Value)
        FActionLink = std::make_unique<TImgButtonActionLink>(this, Value, FLoading);
}

namespace {

// QAction has no image index of its own, so it is kept as a dynamic property under this name.
const char *const ImageIndexProperty = "ImgButtonImageIndex";

} // namespace

int32_t ActionImageIndex(const QAction *Action)
{
    bool ok = false;
    const int32_t index = Action ? Action->property(ImageIndexProperty).toInt(&ok) : -1;
    // -1 stands for no action, a property never set or a value that is no number.
    return ok ? index : -1;
}

void SetActionImageIndex(QAction *Action, int32_t Index)
{
    if (!Action || ActionImageIndex(Action) == Index)
        return;
    Action->setProperty(ImageIndexProperty, Index);
    // Setting a dynamic property does not emit changed(), which is the signal the links listen to.
    emit Action->changed();
}

TImgButtonActionLink::TImgButtonActionLink(QWidget *Client, QAction *Action, bool CheckDefaults)
    : FClient(Client), FAction(Action)
{
    // Taken before the first Apply, so later changes have a state to be compared with.
    FTaken = Read();
    Apply(FTaken, true, CheckDefaults);
    connect(Action, &QAction::changed, this, [this] {
        const TTaken now = Read();
        Apply(now, false, false);
        // Stored after Apply, which compares the new state with the previous one in FTaken.
        FTaken = now;
    });
}

// Returns false and triggers nothing when the action is null or disabled.
bool TImgButtonActionLink::Execute()
{
    if (!FAction || !FAction->isEnabled())
        return false;
    FAction->trigger();
    return true;
}

TImgButtonActionLink::TTaken TImgButtonActionLink::Read() const
{
    TTaken t;
    if (!FAction)
        return t;
    t.Enabled = FAction->isEnabled();
    t.Visible = FAction->isVisible();
    t.Checked = FAction->isChecked();
    t.Hint = FAction->toolTip();
    t.Caption = FAction->text();
    t.ImageIndex = ActionImageIndex(FAction);
    return t;
}

// Only what changed in the action is passed on, so settings made on the button in between stay.
void TImgButtonActionLink::Apply(const TTaken &Now, bool All, bool CheckDefaults)
{
    // At most one of the two is set. Any other widget receives just the enabled state, visibility
    // and hint.
    auto *push = qobject_cast<TImgButton *>(FClient);
    auto *speed = qobject_cast<TImgSpeedBtn *>(FClient);
    // On the first assignment a value is taken unless only defaults are to be replaced and the
    // button's own differs from its default; later only what the action changed.
    auto take = [All, CheckDefaults](bool Changed, bool AtDefault) {
        return All ? !CheckDefaults || AtDefault : Changed;
    };
    // WA_ForceDisabled marks a widget disabled by itself; one that is grey merely because its
    // parent is disabled still counts as being at its default.
    if (take(Now.Enabled != FTaken.Enabled, !FClient->testAttribute(Qt::WA_ForceDisabled)))
        FClient->setEnabled(Now.Enabled);
    // A button without parent would open as a window of its own.
    if (take(Now.Visible != FTaken.Visible, !FClient->isHidden()) && FClient->parentWidget())
        FClient->setVisible(Now.Visible);
    if (take(Now.Hint != FTaken.Hint, FClient->toolTip().isEmpty()))
        FClient->setToolTip(Now.Hint);
    // While loading, a button captioned "Save" keeps its text and an empty one takes the action's.
    if (push && take(Now.Caption != FTaken.Caption, push->Caption().isEmpty()))
        push->SetCaption(Now.Caption);
    // The first assignment leaves the button's down state alone; later changes of the action's
    // checked state are followed.
    if (speed && !All && Now.Checked != FTaken.Checked)
        speed->SetDown(Now.Checked);
    const bool indexChanged = Now.ImageIndex != FTaken.ImageIndex;
    // Both decided first: setting the enabled index moves a disabled index kept in step with it.
    auto indices = [&](auto *Button) {
        const bool enabled = take(indexChanged, Button->EnabledIndex() == -1);
        const bool disabled = take(indexChanged, Button->DisabledIndex() == -1);
        const int32_t kept = Button->DisabledIndex();
        if (enabled)
            Button->SetEnabledIndex(Now.ImageIndex);
        if (enabled || disabled)
            Button->SetDisabledIndex(disabled ? Now.ImageIndex : kept);
        // Outside loading, a newly assigned action removes the handler, which would otherwise take
        // precedence in Click. While loading, an existing handler stays.
        if (All && take(false, !Button->OnClick))
            Button->OnClick = nullptr;
    };
    if (push)
        indices(push);
    else if (speed)
        indices(speed);
}
