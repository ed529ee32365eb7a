/*
 * Edits the vignette of one picture. Each handler writes its control's value straight into the
 * shown picture object and then goes through DoChange, which renders the picture when asked and
 * reports to the host. SetInfos fills the controls while FUpdating is set, so handlers fired by
 * the filling store and report nothing. Checkbox, shape and button choices take effect at once; a
 * number changed step by step is stored at once but rendered only after Timer1's delay. The shape
 * list draws its items from a preview cache that all frames share until DoneFraBild empties it.
 */
#include "Frame_Bild.h"

#include "Basics.h"
#include "BilderBasis.h"
#include "BlendFill.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "FrameLabel.h"
#include "GdiPStuff.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPainter>

#include <array>
#include <cmath>
#include <memory>

namespace {

// The order here is the order of the list's items. Each item carries its kind as data, so moving
// an entry changes only its place in the list, not what is stored in a picture.
constexpr int32_t VignetteKinds[] = {bfVert,      bfVertR,    bfVertM,     bfHorz,      bfHorzR,     bfHorzM,
                                     bfToOuter,   bfToInner,  bfDiagForew, bfDiagBackw, bfSquareM,   bfSquareTL,
                                     bfSquareTR,  bfSquareBL, bfSquareBR,  bfRectM,     bfRectTL,    bfRectTR,
                                     bfRectBL,    bfRectBR,   bfCircular,  bfElliptic,  bfRounded,   bfOval,
                                     bfConic,     bfDiagTL,   bfDiagTR,    bfDiagBL,    bfDiagBR};
static_assert(std::size(VignetteKinds) == 29);

// The closed box is 6 pixels higher than an item: 76 pixels from y = 2 ends at 78, just above the
// number inputs at 84.
constexpr int VignetteItemHeight = 70;

// One preview per blend kind, made at the size of the first item drawn and shared by every
// frame; freed at program end.
std::array<std::unique_ptr<TGPBitmap>, BlendFillTypeCount> &VignettePreviewCache()
{
    // Created at the first call. The slot number is the blend kind itself, not the position in the
    // list, so kinds that the list leaves out simply keep an empty slot.
    static std::array<std::unique_ptr<TGPBitmap>, BlendFillTypeCount> cache;
    return cache;
}

// The cache keeps ownership, so callers must not delete the result or hold it beyond DoneFraBild.
// Once a preview exists Rect no longer matters; the caller scales the bitmap into its own
// rectangle.
TGPBitmap *VignettePreview(int32_t Kind, const QRect &Rect)
{
    // Must come before the kind is used as an array index. The caller gets null and draws no
    // preview.
    if (!IsValidBlendFillType(Kind))
        return nullptr;
    std::unique_ptr<TGPBitmap> &bitmap = VignettePreviewCache()[static_cast<size_t>(Kind)];
    if (!bitmap) {
        // An empty rectangle still yields a bitmap of 1 x 1 pixel.
        const int w = std::max(1, Rect.width());
        const int h = std::max(1, Rect.height());
        bitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
        TMyGraphics g(bitmap.get());
        GpBlendFillRect(&g, TGPRectF{0, 0, float(w), float(h)}, 0xFFFFFFFF, 0xFF808080,
                        static_cast<TBlendFillType>(Kind), true, 0.75f, 0.75f);
    }
    return bitmap.get();
}

// An option button of an exclusive set shows none checked.
void UncheckRadio(QAbstractButton *Button)
{
    // Qt refuses to uncheck the checked button of an auto-exclusive set, so the exclusion is
    // lifted for the moment and then restored to what it was.
    const bool exclusive = Button->autoExclusive();
    Button->setAutoExclusive(false);
    Button->setChecked(false);
    Button->setAutoExclusive(exclusive);
}

bool IsWidthBlend(int32_t Kind)
{
    // A range test on the enum's numeric order: a constant inserted between these two counts as a
    // shape with an adjustable width and enables the width group in UpdateEnabled.
    return Kind >= bfSquareM && Kind <= bfOval;
}

} // namespace

const int32_t *VignetteListKinds(int32_t &Count)
{
    // The count comes from the table itself, and the returned pointer refers to static storage
    // that the caller must not free.
    Count = static_cast<int32_t>(std::size(VignetteKinds));
    return VignetteKinds;
}

void DoneFraBild()
{
    // Only the bitmaps go; the array stays with empty slots, so an item drawn later would build
    // its preview again.
    for (std::unique_ptr<TGPBitmap> &bitmap : VignettePreviewCache())
        bitmap.reset();
}

TFraBild::TFraBild(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraBild"));
    resize(400, 318);

    FrameLabel(QStringLiteral("Bild auswählen / ändern mit :"), this, 0, 8, 190);
    BtnBild = new TImgButton(this);
    BtnBild->SetCaption(QStringLiteral("Bild-Infos"));
    SetListImage(*BtnBild, TImageListKind::ILButtons, 84);
    BtnBild->setGeometry(196, 2, 140, 30);
    BtnBild->OnClick = [this] { BtnBildClick(); };

    CBVignette = new TMyCheckBox(this);
    CBVignette->setText(QStringLiteral("Vignette:"));
    CBVignette->setGeometry(0, 40, 200, 22);
    CBVignette->OnClick = [this] { CBVignetteClick(); };

    PnVignette = new TZovPanel(this);
    PnVignette->SetBevelOuter(bvNone);
    PnVignette->setGeometry(0, 64, 400, 254);
    BuildVignettePanel();

    // The delayed path ends in the same DoChange as the immediate one, so a run of quick steps
    // gives one render and one report.
    Timer1 = new TDelayedReport(this, [this] { DoChange(true); });
    // Has to follow BuildVignettePanel, because it reads the shape list and the option buttons
    // made there.
    UpdateEnabled();
}

TFraBild::~TFraBild()
{
    // The child widgets are destroyed only by the base class, after this body. Their callbacks
    // capture this frame, so they are cut off while it is still whole.
    DetachChildEvents(this);
    // Drops a render still waiting. The value behind it is not lost, since InputChangeValue stored
    // it before starting the delay.
    Timer1->Cancel();
    CBFarbe->OnChanged = nullptr;
    CBVerlauf->OnDrawItem = nullptr;
    for (TIntInput *input : {IITransparenz, IIDeckung, IIVerlGleich, IIVerlHorz, IIVerlVert})
        input->OnAfterChanging = nullptr;
}

// Builds an input for 0 to 100 with its unit 2 pixels to the right. An input at X = 160 with Width
// = 60 puts the "%" at 222 to 238, which just clears the "Vertikal:" caption at 240.
TIntInput *TFraBild::MakePercentInput(QWidget *Parent, int X, int Y, int Width)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, Width, 24);
    input->SetMin(0);
    input->SetMax(100);
    input->SetIncrement(1);
    input->SetAutoRange(false);
    input->SetSoundOnError(sndNone);
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue, const QString &) {
        ShowMsgRangeError(this, MinValue, MaxValue, true);
    };
    // The two callbacks differ in timing: a changing value goes through the delay, a finished one
    // is rendered immediately.
    input->OnChangeValue = [this, input] { InputChangeValue(input); };
    input->OnAfterChanging = [this, input] { InputAfterChanging(input); };
    // Passed on even when no picture is set, but not while SetInfos fills the inputs.
    input->OnChangeText = [this] {
        if (!FUpdating && OnTextChanged)
            OnTextChanged(this);
    };
    FrameLabel(QStringLiteral("%"), Parent, X + Width + 2, Y + 2, 16);
    return input;
}

void TFraBild::BuildVignettePanel()
{
    FrameLabel(QStringLiteral("Vignetten-Form:"), PnVignette, 8, 8, 110);
    CBVerlauf = new TDataComboBox(PnVignette);
    CBVerlauf->setEditable(false);
    CBVerlauf->setGeometry(120, 2, 230, VignetteItemHeight + 6);
    CBVerlauf->SetItemHeight(VignetteItemHeight);
    CBVerlauf->setMaxVisibleItems(4);
    for (const int32_t kind : VignetteKinds)
        CBVerlauf->AddValue(BlendFillTypeText(static_cast<TBlendFillType>(kind)), kind);
    // No shape is selected until SetInfos supplies one. OnChange is attached only afterwards, so
    // filling the list does not reach the handler.
    CBVerlauf->setCurrentIndex(-1);
    CBVerlauf->OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        DrawVerlaufItem(Canvas, Index, Rect, Selected);
    };
    CBVerlauf->OnChange = [this] { CBVerlaufChange(); };

    FrameLabel(QStringLiteral("Transparenz:"), PnVignette, 8, 88, 90);
    IITransparenz = MakePercentInput(PnVignette, 100, 84);
    FrameLabel(QStringLiteral("Deckung:"), PnVignette, 206, 88, 70);
    IIDeckung = MakePercentInput(PnVignette, 280, 84);

    FrameLabel(QStringLiteral("Ausblenden nach:"), PnVignette, 8, 118, 110);
    // Each entry refers to the member that receives its button. The position in this table is the
    // mode number, so it must agree with the array in SetInfos and with the values of
    // TVignetteModus.
    const struct
    {
        TMyRadioButton *&Button;
        const char16_t *Caption;
        int X, Y, W;
    } modi[] = {{RBWeiss, u"Weiß", 120, 116, 70},
                {RBSchwarz, u"Schwarz", 196, 116, 80},
                {RBFarbe, u"Farbe:", 120, 146, 70},
                {RBHintergrund, u"Hintergrund", 282, 116, 110}};
    int32_t modus = 0;
    for (const auto &m : modi) {
        m.Button = new TMyRadioButton(PnVignette);
        m.Button->setText(QString::fromUtf16(m.Caption));
        m.Button->setGeometry(m.X, m.Y, m.W, 22);
        // modus is captured by value, so each button keeps its own number, 0 to 3, while the
        // counter moves on.
        m.Button->OnClick = [this, modus] { ModusClick(modus); };
        ++modus;
    }
    CBFarbe = new TZovColorBox(PnVignette);
    CBFarbe->setGeometry(196, 142, 110, 30);
    CBFarbe->OnBtnClick = ColorButtonClick;
    CBFarbe->OnChanged = [this] { CBFarbeChanged(); };

    // The width options get the group box as their parent because Qt's automatic exclusion works
    // among siblings. Placed directly on PnVignette they would switch off the fade mode buttons.
    GBVerlauf = new TZovGroupBox(QStringLiteral("Verlaufsbreite:"), PnVignette);
    GBVerlauf->setGeometry(8, 178, 384, 74);
    RBVerlGleich = new TMyRadioButton(GBVerlauf);
    RBVerlGleich->setText(QStringLiteral("Gleiche Breite:"));
    RBVerlGleich->setGeometry(8, 18, 120, 22);
    RBVerlGleich->OnClick = [this] { VerlArtClick(false); };
    IIVerlGleich = MakePercentInput(GBVerlauf, 130, 16);
    RBVerlAnders = new TMultilineRadioButton(GBVerlauf);
    RBVerlAnders->setText(QStringLiteral("Breiten\nanders:"));
    RBVerlAnders->setGeometry(8, 40, 80, 34);
    RBVerlAnders->OnClick = [this] { VerlArtClick(true); };
    // Two narrower inputs share the row with their captions and units inside the group.
    FrameLabel(QStringLiteral("Horizontal:"), GBVerlauf, 90, 48, 70);
    IIVerlHorz = MakePercentInput(GBVerlauf, 160, 44, 60);
    FrameLabel(QStringLiteral("Vertikal:"), GBVerlauf, 240, 48, 56);
    IIVerlVert = MakePercentInput(GBVerlauf, 296, 44, 60);
    // FBildInfo is still null here, so these starting values are written to no picture.
    for (TIntInput *input : {IIVerlGleich, IIVerlHorz, IIVerlVert})
        input->SetValue(100);
}

void TFraBild::SetInfos(TBildInfo *BildInfo, bool IstFeld)
{
    // Covers the early return as well, so no path through this method stores or reports anything.
    TFlagScope updating(FUpdating);
    FBildInfo = BildInfo;
    FIstFeld = IstFeld;
    // Without a picture the controls keep their last values, and the handlers return before they
    // store anything.
    if (!FBildInfo) {
        UpdateEnabled();
        return;
    }
    CBVignette->SetChecked(FBildInfo->Vignette());
    IITransparenz->SetValue(FBildInfo->Transparenz());
    IIDeckung->SetValue(FBildInfo->Deckung());
    CBVerlauf->SetValue(FBildInfo->Verlauf());
    const std::array<TMyRadioButton *, 4> modi{RBWeiss, RBSchwarz, RBFarbe, RBHintergrund};
    // A stored mode of 4 or more has no button. All four are then unchecked, so the previous
    // picture's mode does not stay on display.
    if (const size_t m = FBildInfo->VignetteModus(); m < modi.size())
        modi[m]->SetChecked(true);
    else
        for (TMyRadioButton *button : modi)
            UncheckRadio(button);
    CBFarbe->SetGPColor(FBildInfo->VignetteFarbe());
    if (FBildInfo->VerlAnders())
        RBVerlAnders->setChecked(true);
    else
        RBVerlGleich->SetChecked(true);
    // The picture holds widths as fractions and the inputs show percent. Rounding matters: 0.29 as
    // a float times 100 is slightly below 29 and would be cut to 28.
    IIVerlGleich->SetValue(RoundHalfEven(double(FBildInfo->VerlGleich()) * 100));
    IIVerlHorz->SetValue(RoundHalfEven(double(FBildInfo->VerlHorz()) * 100));
    IIVerlVert->SetValue(RoundHalfEven(double(FBildInfo->VerlVert()) * 100));
    for (TIntInput *input : {IITransparenz, IIDeckung, IIVerlGleich, IIVerlHorz, IIVerlVert})
        input->ResetChanged();
    UpdateEnabled();
}

void TFraBild::UpdateEnabled()
{
    const bool on = CBVignette->Checked();
    PnVignette->SetEnabled(on);
    CBFarbe->SetEnabled(on && RBFarbe->isChecked());
    // A width input needs three things at once: the vignette switched on, a shape with adjustable
    // width, and its own option checked. With "Breiten anders" checked, the horizontal and
    // vertical inputs are open and the common one is closed.
    const bool width = on && IsWidthBlend(CBVerlauf->Value());
    GBVerlauf->SetEnabled(width);
    IIVerlGleich->setEnabled(width && RBVerlGleich->isChecked());
    IIVerlHorz->setEnabled(width && RBVerlAnders->isChecked());
    IIVerlVert->setEnabled(width && RBVerlAnders->isChecked());
}

void TFraBild::DoChange(bool Rebuild)
{
    // Rendering comes before the report, so a host that redraws in OnChanged finds the new bitmap.
    // Without a picture only the report goes out.
    if (Rebuild && FBildInfo) {
        FBildInfo->CreateOutBitmap();
        ++FRenderCount;
    }
    if (OnChanged)
        OnChanged(this);
}

void TFraBild::BtnBildClick()
{
    if (!FBildInfo)
        return;
    // Settles a value still waiting in the delay before the dialog starts to work on the same
    // picture.
    Timer1->Flush();
    const bool confirmed = ExecutePictureDialog(*FBildInfo, FIstFeld, false);
    // A cancelled dialog changed nothing: the picture is shown again, but nothing is reported.
    if (confirmed) {
        DoChange(true);
    } else {
        FBildInfo->CreateOutBitmap();
        ++FRenderCount;
    }
}

void TFraBild::CBVignetteClick()
{
    // Placed before the guard, so the enabled states follow the control even while SetInfos is
    // filling or no picture is set.
    UpdateEnabled();
    if (FUpdating || !FBildInfo)
        return;
    FBildInfo->SetVignette(CBVignette->Checked());
    DoChange(true);
}

void TFraBild::ModusClick(int32_t Modus)
{
    UpdateEnabled();
    if (FUpdating || !FBildInfo)
        return;
    // The button's number is cast directly to the mode. Nothing is rendered here, so RenderCount
    // stays the same and the host only receives the report.
    FBildInfo->SetVignetteModus(static_cast<TVignetteModus>(Modus));
    DoChange(false);
}

void TFraBild::CBFarbeChanged()
{
    if (FUpdating || !FBildInfo)
        return;
    // Like the mode, the colour is stored and reported without a render. It changes no enabled
    // state, so UpdateEnabled is not needed.
    FBildInfo->SetVignetteFarbe(CBFarbe->GPColor());
    DoChange(false);
}

void TFraBild::CBVerlaufChange()
{
    UpdateEnabled();
    // The value is checked before the cast, because the list can stand without a selected shape.
    const int32_t kind = CBVerlauf->Value();
    if (FUpdating || !FBildInfo || !IsValidBlendFillType(kind))
        return;
    FBildInfo->SetVerlauf(static_cast<TBlendFillType>(kind));
    DoChange(true);
}

void TFraBild::VerlArtClick(bool Anders)
{
    UpdateEnabled();
    if (FUpdating || !FBildInfo)
        return;
    // Writes only the choice between one common width and two separate ones; the width values are
    // stored through StoreInput.
    FBildInfo->SetVerlAnders(Anders);
    DoChange(true);
}

void TFraBild::StoreInput(TIntInput *Input)
{
    // The inputs do not correct their range themselves, so it is checked again here. Without that,
    // 300 cast to uint8_t would be stored as 44. Callers must have made sure that FBildInfo is
    // set.
    const int32_t v = Input->Value();
    if (v < 0 || v > 100)
        return;
    if (Input == IITransparenz)
        FBildInfo->SetTransparenz(static_cast<uint8_t>(v));
    else if (Input == IIDeckung)
        FBildInfo->SetDeckung(static_cast<uint8_t>(v));
    else if (Input == IIVerlGleich)
        FBildInfo->SetVerlGleich(float(v) / 100.0f);
    else if (Input == IIVerlHorz)
        FBildInfo->SetVerlHorz(float(v) / 100.0f);
    else if (Input == IIVerlVert)
        FBildInfo->SetVerlVert(float(v) / 100.0f);
}

void TFraBild::InputChangeValue(TIntInput *Input)
{
    if (FUpdating || !FBildInfo)
        return;
    // Stored at once, so the picture object is current although its bitmap follows later. Each
    // further step starts the delay anew.
    StoreInput(Input);
    Timer1->Restart();
}

void TFraBild::InputAfterChanging(TIntInput *Input)
{
    if (FUpdating || !FBildInfo)
        return;
    // The waiting render is dropped first; otherwise the timer would render and report the same
    // value a second time.
    Timer1->Cancel();
    StoreInput(Input);
    DoChange(true);
}

void TFraBild::DrawVerlaufItem(QPainter &Canvas, int Index, const QRect &Rect, bool Focused)
{
    const int32_t kind = CBVerlauf->Values(Index);
    {
        // The inner block ends the life of g, which draws through the same painter, before Canvas
        // is used directly for the text.
        TMyGraphics g(Canvas.device(), false, true, &Canvas);
        TGPSolidBrush white(0xFFFFFFFF);
        const TGPRectF r{float(Rect.x()), float(Rect.y()), float(Rect.width()), float(Rect.height())};
        g.FillRectangle(&white, r);
        // Drawn over the white ground and scaled to the item; without a preview the item stays
        // white and shows only its name.
        if (TGPBitmap *preview = VignettePreview(kind, Rect))
            g.DrawImage(preview, r);
    }
    Canvas.setPen(Focused ? QColor(255, 0, 0) : QColor(0, 0, 0));
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine,
                    BlendFillTypeText(static_cast<TBlendFillType>(kind)));
}
