/*
 * Edits one stripe of a striped pattern: its own fill through a shared pop-up window, and its
 * width and gap through two number inputs. Edits go straight into the bound TPatternStripe and are
 * then reported through OnChange, while moving and deleting are left to the owner, who gets the
 * stripe's index. SetStripe binds the stripe and must be called again after the list changes,
 * because the index and the buttons depend on it.
 */
#include "Frame_FuellungStreifen.h"

#include "ExpandBox.h"
#include "NumInput.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternStripes.h"
#include "ZentralImages.h"

#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace {

// The two inputs share range and step; only the lower limit differs, 1 for the width and 0 for a
// gap that may be missing.
TFloatInput *StripeInput(QWidget *Parent, int X, double Min)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, 38, 60, 24);
    input->SetMin(Min);
    input->SetMax(100);
    input->SetIncrement(1);
    input->SetPrecision(1);
    return input;
}

QToolButton *StripeButton(QWidget *Parent, int X, int Y, const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setGeometry(X, Y, 22, 22);
    button->setToolTip(Hint);
    return button;
}

} // namespace

TFraFuellungStreifen::TFraFuellungStreifen(QWidget *Parent) : QWidget(Parent)
{
    resize(316, 69);
    PnLineFill = new QWidget(this);
    PnLineFill->setGeometry(0, 0, 316, 69);

    auto *label = new QLabel(QStringLiteral("Füllung:"), PnLineFill);
    label->setGeometry(6, 8, 60, 22);
    EBLineFill = new TExpandBox(PnLineFill);
    EBLineFill->setGeometry(66, 8, 214, 24);
    label = new QLabel(QStringLiteral("Breite:"), PnLineFill);
    label->setGeometry(6, 38, 60, 22);
    FILineSize = StripeInput(PnLineFill, 66, 1);
    label = new QLabel(QStringLiteral("Abstand:"), PnLineFill);
    label->setGeometry(140, 38, 60, 22);
    FILineGap = StripeInput(PnLineFill, 200, 0);

    // One above the other without sharing a row, within the frame's height.
    BtnMoveUp =
        StripeButton(PnLineFill, 288, 1, QStringLiteral("Verschiebt den Streifen\neine Position höher"));
    BtnMoveUp->setIcon(StockIcon(22));
    BtnMoveDown =
        StripeButton(PnLineFill, 288, 23, QStringLiteral("Verschiebt den Streifen\neine Position tiefer"));
    BtnMoveDown->setIcon(StockIcon(23));
    BtnDelete = StripeButton(PnLineFill, 288, 45, QStringLiteral("Entfernt den Streifen"));
    BtnDelete->setIcon(StockIcon(13));

    // The box is drawn from the stripe's current fill at each repaint and keeps no copy, so an
    // update() is enough to show an edited fill. Without a stripe or a fill nothing is drawn.
    EBLineFill->OnDraw = [this](QWidget *, QPainter &Canvas, const QRect &Rect) {
        if (FStripe && FStripe->Fill())
            FStripe->Fill()->DrawInfoBox(Canvas, Rect);
    };
    EBLineFill->OnOpen = [this](QWidget *) { EBLineFillOpen(); };
    FILineSize->OnChangeValue = [this] { FILineSizeChangeValue(); };
    FILineGap->OnChangeValue = [this] { FILineGapChangeValue(); };
    connect(BtnMoveUp, &QToolButton::clicked, this, [this] { Fire(OnUpClick); });
    connect(BtnMoveDown, &QToolButton::clicked, this, [this] { Fire(OnDownClick); });
    connect(BtnDelete, &QToolButton::clicked, this, [this] { Fire(OnDeleteClick); });
}

void TFraFuellungStreifen::SetStripe(TPatternStripe *Stripe, int32_t Index, int32_t Stripes)
{
    // Values are loaded only when another stripe is bound, so a call that merely reports a new
    // place does not disturb the entries. A null stripe leaves the old numbers standing, but the
    // handlers then ignore edits.
    if (Stripe != FStripe) {
        FIndex = Index;
        FStripe = Stripe;
        if (FStripe) {
            // The stripe holds ten times the number shown: a stored 35 appears as 3.5, and the
            // handlers multiply by 10 on the way back.
            FILineSize->SetValue(FStripe->Size() / 10.0);
            FILineGap->SetValue(FStripe->Gap() / 10.0);
        }
        EBLineFill->update();
    }
    // A frame keeps its stripe when the list shifts, yet its place may have changed.
    FIndex = Index;
    // Moves that are impossible are hidden, not greyed out: with three stripes, index 0 shows only
    // the lower button and index 2 only the upper. Deleting stays visible but is disabled for the
    // last remaining stripe.
    BtnMoveUp->setVisible(Index > 0);
    BtnMoveDown->setVisible(Index < Stripes - 1);
    BtnDelete->setEnabled(Stripes > 1);
}

bool TFraFuellungStreifen::CanMoveDown() const
{
    // Asks whether the button would show if the frame did. isVisible() would answer false as long
    // as the frame or one of its parents is not on screen.
    return BtnMoveDown->isVisibleTo(this);
}

void TFraFuellungStreifen::SetCanMoveDown(bool Value)
{
    // Overrides the state from SetStripe until that is called again.
    BtnMoveDown->setVisible(Value);
}

void TFraFuellungStreifen::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraFuellungStreifen::EBLineFillOpen()
{
    TFrmPatternFill *window = FrmPatternFill();
    // The window is shared, so while it is open for some fill a second request is ignored instead
    // of taking it over. A stripe without a fill has nothing to edit.
    if (window->isVisible() || !FStripe || !FStripe->Fill())
        return;
    // The window keeps the callback and may outlast this frame. The QPointer turns null when the
    // frame is destroyed, so a late change is dropped instead of using a dead object.
    const QPointer<TFraFuellungStreifen> self(this);
    window->ShowAt(
        EBLineFill, FStripe->Fill(),
        [self](QObject *) {
            if (!self)
                return;
            // The window edits the stripe's fill itself, so only the box has to be redrawn before
            // the change is reported.
            self->EBLineFill->update();
            self->DoChange();
        },
        true, true, QString());
}

void TFraFuellungStreifen::FILineSizeChangeValue()
{
    if (!FStripe)
        return;
    // With the input limited to 1 to 100, the stored size lies between 10 and 1000.
    FStripe->SetSize(static_cast<float>(FILineSize->Value() * 10.0));
    DoChange();
}

void TFraFuellungStreifen::FILineGapChangeValue()
{
    if (!FStripe)
        return;
    // The gap follows the same scale but may be 0, which puts the next stripe directly against
    // this one.
    FStripe->SetGap(static_cast<float>(FILineGap->Value() * 10.0));
    DoChange();
}

// An event that is not set is skipped. The index passed on is the one from the latest SetStripe.
void TFraFuellungStreifen::Fire(const TFraFillPatternClick &Event)
{
    // A copy: the handler may release this frame and clear its events while it runs.
    if (const auto event = Event)
        event(this, FIndex);
}
