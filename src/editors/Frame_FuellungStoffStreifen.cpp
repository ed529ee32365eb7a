/*
 * Edits one stripe of a woven pattern in place: colour, width and gap go directly into the bound
 * TPatternWebStripe, followed by OnChange. Moving and deleting are only passed to the owner
 * together with the stripe's index. The owner must therefore call SetStripe again whenever the
 * list changes, so that the index and the state of the buttons stay right. Release ends the
 * frame's use, even from within one of its own clicks.
 */
#include "Frame_FuellungStoffStreifen.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "MyImgList.h"
#include "NumInput.h"
#include "PatternVichy.h"
#include "ZentralImages.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

// Width and gap differ only in position and lower limit: a width starts at 1, while a gap may be 0
// so that stripes can touch.
TFloatInput *WebStripeInput(QWidget *Parent, int X, double Min)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, 36, 60, 24);
    input->SetMin(Min);
    input->SetMax(100);
    input->SetIncrement(1);
    input->SetPrecision(1);
    return input;
}

QToolButton *WebStripeButton(QWidget *Parent, int Y, const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setGeometry(288, Y, 22, 20);
    button->setToolTip(Hint);
    return button;
}

} // namespace

TFraFuellungStoffStreifen::TFraFuellungStoffStreifen(QWidget *Parent) : QWidget(Parent)
{
    resize(316, 66);
    PnWebStripe = new QWidget(this);
    PnWebStripe->setGeometry(0, 0, 316, 66);

    auto *label = new QLabel(QStringLiteral("Streifenfarbe:"), PnWebStripe);
    label->setGeometry(6, 6, 90, 22);
    CBFarbe = new TZovColorBox(PnWebStripe);
    CBFarbe->setGeometry(96, 6, 120, 24);
    label = new QLabel(QStringLiteral("-breite:"), PnWebStripe);
    label->setGeometry(6, 36, 50, 22);
    FIBreite = WebStripeInput(PnWebStripe, 56, 1);
    label = new QLabel(QStringLiteral("Abstand:"), PnWebStripe);
    label->setGeometry(140, 36, 60, 22);
    FIAbstand = WebStripeInput(PnWebStripe, 200, 0);

    // The three buttons, each 20 high, stand at 2, 23 and 44, which leaves a pixel between them
    // and ends at 64 of the 66 available.
    BtnMoveUp =
        WebStripeButton(PnWebStripe, 2, QStringLiteral("Verschiebt den Streifen\neine Position höher"));
    BtnMoveUp->setIcon(StockIcon(22));
    BtnMoveDown =
        WebStripeButton(PnWebStripe, 23, QStringLiteral("Verschiebt den Streifen\neine Position tiefer"));
    BtnMoveDown->setIcon(StockIcon(23));
    BtnDelete = WebStripeButton(PnWebStripe, 44, QStringLiteral("Entfernt den Streifen"));
    BtnDelete->setIcon(StockIcon(13));

    CBFarbe->OnBtnClick = ColorButtonClick;
    CBFarbe->OnChanged = [this] { CBFarbeChanged(); };
    FIBreite->OnChangeValue = [this] {
        if (FStripe) {
            // The stripe stores ten times the number shown: an entry of 2.5 is stored as 25, and
            // SetStripe divides by 10 again. With one decimal place, the smallest step is one
            // stored unit.
            FStripe->SetSize(static_cast<float>(FIBreite->Value() * 10.0));
            DoChange();
        }
    };
    FIAbstand->OnChangeValue = [this] {
        if (FStripe) {
            FStripe->SetGap(static_cast<float>(FIAbstand->Value() * 10.0));
            DoChange();
        }
    };
    connect(BtnMoveUp, &QToolButton::clicked, this, [this] { Fire(OnUpClick); });
    connect(BtnMoveDown, &QToolButton::clicked, this, [this] { Fire(OnDownClick); });
    connect(BtnDelete, &QToolButton::clicked, this, [this] { Fire(OnDeleteClick); });
}

void TFraFuellungStoffStreifen::SetStripe(TPatternWebStripe *Stripe, int32_t Index, int32_t Stripes)
{
    // The controls are loaded only for a different stripe. A repeated call for the same one leaves
    // the entries alone and just refreshes its place in the list.
    if (Stripe != FStripe) {
        FStripe = Stripe;
        if (FStripe) {
            CBFarbe->SetGPColor(FStripe->Color());
            FIBreite->SetValue(FStripe->Size() / 10.0);
            FIAbstand->SetValue(FStripe->Gap() / 10.0);
        }
    }
    FIndex = Index;
    // Of three stripes, index 0 can only go down and index 2 only up, as 2 < 2 fails. A single
    // stripe can be neither moved nor deleted, so the buttons never empty the list.
    BtnMoveUp->setEnabled(Index > 0);
    BtnMoveDown->setEnabled(Index < Stripes - 1);
    BtnDelete->setEnabled(Stripes > 1);
}

// The button's enabled state is the only store for this. Qt passes disabling down, so the answer
// is also false while the frame itself is disabled.
bool TFraFuellungStoffStreifen::CanMoveDown() const
{
    return BtnMoveDown->isEnabled();
}

// Holds only until the next SetStripe, which works the state out again from index and count.
void TFraFuellungStoffStreifen::SetCanMoveDown(bool Value)
{
    BtnMoveDown->setEnabled(Value);
}

// The events go first so that nothing reaches the owner any more, and without a stripe the input
// handlers do nothing. Deleting at once would destroy the button whose click may still be running.
void TFraFuellungStoffStreifen::Release()
{
    OnChange = nullptr;
    OnDeleteClick = nullptr;
    OnDownClick = nullptr;
    OnUpClick = nullptr;
    FStripe = nullptr;
    hide();
    deleteLater();
}

void TFraFuellungStoffStreifen::ColorBtnClick()
{
    CBFarbe->BtnClick();
}

void TFraFuellungStoffStreifen::CBFarbeChanged()
{
    if (!FStripe)
        return;
    // Alpha and colour are kept apart in the box and have to be joined into one value for the
    // stripe.
    FStripe->SetColor(GpColorFromAlphaTColor(CBFarbe->InnerAlpha(), CBFarbe->InnerColor()));
    DoChange();
}

void TFraFuellungStoffStreifen::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// The index is read at the time of the click, so it is the one from the latest SetStripe.
void TFraFuellungStoffStreifen::Fire(const TFraFillWebPatternClick &Event)
{
    // A copy: the handler may release this frame and clear its events while it runs.
    if (const auto event = Event)
        event(this, FIndex);
}
