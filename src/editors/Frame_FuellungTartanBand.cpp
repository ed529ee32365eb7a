/*
 * Edits one tartan band in place: the colour box and the two number inputs write straight into the
 * bound band, and the owner is then told through OnChange. Each stripe has a child frame in the
 * scroll box, and FStripeFrames keeps them in stripe order, so list position, stripe index and
 * vertical place agree. Frames are not tied to a stripe: after an add, delete or move they are
 * bound again by index. Moving or removing the band itself is passed to the owner through Fire.
 * SetBand has to come first, since without a band the editing handlers do nothing.
 */
#include "Frame_FuellungTartanBand.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "Frame_FuellungTartanStripe.h"
#include "MyImgList.h"
#include "NumInput.h"
#include "PatternTartan.h"
#include "ZentralImages.h"
#include "ZovScrollBox.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Must equal the height that TFraFuellungTartanStripe gives itself in its constructor. It sets
// each frame's place, the height of the scrolled widget and the scroll step: frame 2 starts at 2 *
// 66 = 132.
constexpr int TartanStripeFrameHeight = 66;
// A stripe added to a band that has none: the colour of a new band's stripes.
constexpr ARGB NewStripeColor = 0x90FFFFFF;

// The row at y 4 is provisional: the constructor moves each button to its final place at y 140.
QToolButton *BandButton(QWidget *Parent, int X, const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setGeometry(X, 4, 24, 22);
    button->setToolTip(Hint);
    return button;
}

} // namespace

TFraFuellungTartanBand::TFraFuellungTartanBand(QWidget *Parent) : QWidget(Parent)
{
    resize(494, 196);
    PnBand = new QWidget(this);
    PnBand->setGeometry(0, 0, 494, 196);

    auto *label = new QLabel(QStringLiteral("Grundfarbe:"), PnBand);
    label->setGeometry(4, 4, 80, 22);
    CBFarbe = new TZovColorBox(PnBand);
    CBFarbe->setGeometry(4, 26, 150, 24);
    label = new QLabel(QStringLiteral("Breite (mm):"), PnBand);
    label->setGeometry(4, 56, 86, 22);
    FIBreite = new TFloatInput(PnBand);
    FIBreite->setGeometry(90, 56, 64, 24);
    FIBreite->SetMin(5);
    FIBreite->SetMax(300);
    FIBreite->SetIncrement(1);
    FIBreite->SetPrecision(1);
    label = new QLabel(QStringLiteral("Überlappung*:"), PnBand);
    label->setGeometry(4, 86, 86, 22);
    FIUeberlappung = new TFloatInput(PnBand);
    FIUeberlappung->setGeometry(90, 86, 64, 24);
    FIUeberlappung->SetMin(0);
    FIUeberlappung->SetMax(40);
    FIUeberlappung->SetIncrement(1);
    FIUeberlappung->SetPrecision(0);
    label = new QLabel(QStringLiteral("* in % der Breite "), PnBand);
    label->setGeometry(4, 112, 150, 22);

    BtnMoveLeft =
        BandButton(PnBand, 4, QStringLiteral("Verschiebt dieses Band\num eine Position nach Links"));
    BtnMoveLeft->setIcon(StockIcon(24));
    BtnMoveLeft->move(4, 140);
    BtnDelete = BandButton(PnBand, 4, QStringLiteral("Entfernt dieses Band"));
    BtnDelete->setIcon(StockIcon(13));
    BtnDelete->move(66, 140);
    BtnMoveRight =
        BandButton(PnBand, 4, QStringLiteral("Verschiebt dieses Band\num eine Position nach Rechts"));
    BtnMoveRight->setIcon(StockIcon(25));
    BtnMoveRight->move(128, 140);

    SBStripes = new TZovScrollBox(PnBand);
    SBStripes->setGeometry(160, 2, 330, 164);
    SBStripes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBStripes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SBStripes->setWidget(new QWidget);
    SBStripes->widget()->resize(304, 0);
    SBStripes->verticalScrollBar()->setSingleStep(TartanStripeFrameHeight);
    BtnStripeAdd = new QPushButton(StockIcon(14), QStringLiteral("Weiteren Streifen hinzufügen"), PnBand);
    BtnStripeAdd->setGeometry(160, 168, 330, 24);

    CBFarbe->OnBtnClick = ColorButtonClick;
    CBFarbe->OnChanged = [this] {
        if (FBand) {
            FBand->SetColor(GpColorFromAlphaTColor(CBFarbe->InnerAlpha(), CBFarbe->InnerColor()));
            DoChange();
        }
    };
    FIBreite->OnChangeValue = [this] {
        if (FBand) {
            // The input shows millimetres and the band stores tenths of them: 12.5 becomes 125.
            // SetBand divides by 10 on the way back.
            FBand->SetSize(static_cast<float>(FIBreite->Value() * 10.0));
            DoChange();
        }
    };
    FIUeberlappung->OnChangeValue = [this] {
        if (FBand) {
            // Shown as a percentage, stored as a fraction of the width: 25 becomes 0.25.
            FBand->SetOverlap(static_cast<float>(FIUeberlappung->Value() / 100.0));
            DoChange();
        }
    };
    // The lambdas read the event members at the time of the click, so the owner may assign or
    // clear them after construction.
    connect(BtnMoveLeft, &QToolButton::clicked, this, [this] { Fire(OnLeftClick); });
    connect(BtnMoveRight, &QToolButton::clicked, this, [this] { Fire(OnRightClick); });
    connect(BtnDelete, &QToolButton::clicked, this, [this] { Fire(OnDeleteClick); });
    connect(BtnStripeAdd, &QPushButton::clicked, this, [this] { BtnStripeAddClick(); });
}

// The inputs are refilled for a different band pointer, while index, stripe frames and buttons are
// renewed on every call. A null band leaves the old values in the inputs and removes the stripe
// frames.
void TFraFuellungTartanBand::SetBand(TPatternTartanBand *Band, int32_t Index, int32_t Bands)
{
    if (Band != FBand) {
        FBand = Band;
        if (FBand) {
            CBFarbe->SetGPColor(FBand->Color());
            FIBreite->SetValue(FBand->Size() / 10.0);
            FIUeberlappung->SetValue(FBand->Overlap() * 100.0);
        }
    }
    FIndex = Index;
    CreateStripeFrames();
    BtnMoveLeft->setEnabled(Index > 0);
    // Bands is a count, so with 3 bands the last one has index 2 and cannot move right.
    BtnMoveRight->setEnabled(Index < Bands - 1);
    // The last remaining band cannot be removed with this button.
    BtnDelete->setEnabled(Bands > 1);
}

void TFraFuellungTartanBand::Unbind()
{
    OnChange = nullptr;
    OnDeleteClick = nullptr;
    OnLeftClick = nullptr;
    OnRightClick = nullptr;
    // Has to be null before the next call: CreateStripeFrames then releases the old frames and
    // builds no new ones.
    FBand = nullptr;
    CreateStripeFrames();
}

bool TFraFuellungTartanBand::CanMoveRight() const
{
    return BtnMoveRight->isEnabled();
}

void TFraFuellungTartanBand::SetCanMoveRight(bool Value)
{
    BtnMoveRight->setEnabled(Value);
}

void TFraFuellungTartanBand::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// Needs a bound band and an existing slot Index in FStripeFrames; the callers enlarge the list
// first.
void TFraFuellungTartanBand::CreateStripeFrame(int32_t Index)
{
    auto *frame = new TFraFuellungTartanStripe(SBStripes->widget());
    frame->setObjectName(QStringLiteral("FraTartanStripe%1").arg(Index));
    frame->move(0, Index * TartanStripeFrameHeight);
    // Bound before the events are attached, so filling the controls reports no change to the
    // owner.
    frame->SetStripe(FBand->GetStripe(Index), Index, FBand->Count());
    frame->OnChange = [this](QObject *) { DoChange(); };
    frame->OnDeleteClick = [this](TFraFuellungTartanStripe *, int32_t At) { StripeDeleteClick(At); };
    frame->OnDownClick = [this](TFraFuellungTartanStripe *, int32_t At) { StripeMoveClick(At, At + 1); };
    frame->OnUpClick = [this](TFraFuellungTartanStripe *, int32_t At) { StripeMoveClick(At, At - 1); };
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    frame->show();
    FStripeFrames[static_cast<size_t>(Index)] = frame;
}

void TFraFuellungTartanBand::CreateStripeFrames()
{
    // Release defers the deletion, so a rebuild may be started from within an event of one of
    // these frames.
    for (TFraFuellungTartanStripe *frame : FStripeFrames)
        frame->Release();
    FStripeFrames.clear();
    if (FBand) {
        FStripeFrames.resize(static_cast<size_t>(FBand->Count()), nullptr);
        for (int32_t i = 0; i < FBand->Count(); ++i)
            CreateStripeFrame(i);
    }
    FitStripeBox();
}

// Binds the existing frames to the stripes now at their index and refreshes their move buttons. It
// creates and removes no frames, so add and delete adjust the list before they call it.
void TFraFuellungTartanBand::UpdateStripeFrames()
{
    if (!FBand)
        return;
    for (int32_t i = 0; i < FBand->Count() && i < static_cast<int32_t>(FStripeFrames.size()); ++i)
        FStripeFrames[static_cast<size_t>(i)]->SetStripe(FBand->GetStripe(i), i, FBand->Count());
}

void TFraFuellungTartanBand::FitStripeBox()
{
    // The width stays and the height follows the number of frames: 3 frames need 198 pixels, more
    // than the 164 of the box, so it scrolls.
    SBStripes->widget()->resize(SBStripes->widget()->width(),
                                static_cast<int>(FStripeFrames.size()) * TartanStripeFrameHeight);
}

// The new stripe starts as a copy of the band's last one and is appended after it.
void TFraFuellungTartanBand::BtnStripeAddClick()
{
    if (!FBand)
        return;
    // Taken before the stripe is added, so it is also the new stripe's index: with 2 stripes the
    // new one gets index 2 and its frame y 132.
    const int32_t count = FBand->Count();
    // A band without stripes gets one of the colour a new band's stripes have.
    FBand->AddStripe(count > 0 ? std::make_unique<TPatternTartanStripe>(*FBand->GetStripe(count - 1))
                               : std::make_unique<TPatternTartanStripe>(NewStripeColor));
    FStripeFrames.push_back(nullptr);
    CreateStripeFrame(count);
    FitStripeBox();
    // The former last stripe now has a successor, so its down button must be enabled.
    UpdateStripeFrames();
    DoChange();
    // Comes last, so the stripe is in the band and reported before its colour is asked for.
    FStripeFrames.back()->ColorBtnClick();
}

// The last frame goes, whichever stripe is deleted. With 4 stripes and Index 1, frame 3 is
// released and frames 1 and 2 take over the former stripes 2 and 3.
void TFraFuellungTartanBand::StripeDeleteClick(int32_t Index)
{
    if (!FBand || Index < 0 || Index >= FBand->Count())
        return;
    // Unbinds all frames first: none keeps a pointer to the deleted stripe, and UpdateStripeFrames
    // then finds a different pointer in each and refills its controls.
    for (TFraFuellungTartanStripe *frame : FStripeFrames)
        frame->SetStripe(nullptr, frame->Index(), FBand->Count());
    FBand->DeleteStripe(Index);
    FStripeFrames.back()->Release();
    FStripeFrames.pop_back();
    FitStripeBox();
    UpdateStripeFrames();
    DoChange();
}

// Swaps two stripes in the band while the frames stay where they are and exchange their contents.
// The bounds test also stops a move above the first or below the last stripe, where Other is -1 or
// Count.
void TFraFuellungTartanBand::StripeMoveClick(int32_t Index, int32_t Other)
{
    if (!FBand || Index < 0 || Other < 0 || Index >= FBand->Count() || Other >= FBand->Count())
        return;
    FBand->Exchange(Index, Other);
    UpdateStripeFrames();
    DoChange();
}

void TFraFuellungTartanBand::Fire(const TFraTartanBandClick &Event)
{
    // A copy: the handler may release this frame and clear its events while it runs.
    if (const auto event = Event)
        event(this, FIndex);
}
