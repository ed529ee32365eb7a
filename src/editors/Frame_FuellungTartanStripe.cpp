/*
 * Edits one stripe of a tartan band: colour, width and relative position are written into the
 * bound stripe at once and then reported through OnChange. Move and delete clicks change nothing
 * here; Fire hands them to the owner with the current index. The owner reuses frames by calling
 * SetStripe with another stripe, and ends one with Release, which may happen while one of the
 * frame's own clicks is still running.
 */
#include "Frame_FuellungTartanStripe.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "MyImgList.h"
#include "NumInput.h"
#include "PatternTartan.h"
#include "ZentralImages.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

// The three buttons share one column; at y 2, 23 and 44 with a height of 20 they fit into the
// frame's 66 pixels.
QToolButton *TartanStripeButton(QWidget *Parent, int Y, const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setGeometry(276, Y, 22, 20);
    button->setToolTip(Hint);
    return button;
}

} // namespace

TFraFuellungTartanStripe::TFraFuellungTartanStripe(QWidget *Parent) : QWidget(Parent)
{
    // The band frame stacks these frames with its own constant of 66, so a new height has to be
    // entered there too.
    resize(304, 66);
    PnWebStripe = new QWidget(this);
    PnWebStripe->setGeometry(0, 0, 304, 66);

    auto *label = new QLabel(QStringLiteral("Streifenfarbe:"), PnWebStripe);
    label->setGeometry(6, 6, 90, 22);
    CBFarbe = new TZovColorBox(PnWebStripe);
    CBFarbe->setGeometry(96, 6, 120, 24);
    label = new QLabel(QStringLiteral("-breite (mm):"), PnWebStripe);
    label->setGeometry(6, 36, 80, 22);
    FIBreite = new TFloatInput(PnWebStripe);
    FIBreite->setGeometry(86, 36, 56, 24);
    FIBreite->SetMin(0.1);
    FIBreite->SetMax(50);
    FIBreite->SetIncrement(0.1);
    FIBreite->SetPrecision(1);
    label = new QLabel(QStringLiteral("Rel. Pos.:"), PnWebStripe);
    label->setGeometry(150, 36, 60, 22);
    FIRelPos = new TFloatInput(PnWebStripe);
    FIRelPos->setGeometry(210, 36, 56, 24);
    FIRelPos->SetMin(0);
    FIRelPos->SetMax(100);
    FIRelPos->SetIncrement(1);
    FIRelPos->SetPrecision(0);

    BtnMoveUp =
        TartanStripeButton(PnWebStripe, 2, QStringLiteral("Verschiebt den Streifen\neine Position höher"));
    BtnMoveUp->setIcon(StockIcon(22));
    BtnMoveDown =
        TartanStripeButton(PnWebStripe, 23, QStringLiteral("Verschiebt den Streifen\neine Position tiefer"));
    BtnMoveDown->setIcon(StockIcon(23));
    BtnDelete = TartanStripeButton(PnWebStripe, 44, QStringLiteral("Entfernt den Streifen"));
    BtnDelete->setIcon(StockIcon(13));

    CBFarbe->OnBtnClick = ColorButtonClick;
    CBFarbe->OnChanged = [this] {
        if (FStripe) {
            FStripe->SetColor(GpColorFromAlphaTColor(CBFarbe->InnerAlpha(), CBFarbe->InnerColor()));
            DoChange();
        }
    };
    FIBreite->OnChangeValue = [this] {
        if (FStripe) {
            // Millimetres to tenths: 2.5 is stored as 25, and the input's limits of 0.1 and 50
            // correspond to 1 and 500.
            FStripe->SetSize(static_cast<float>(FIBreite->Value() * 10.0));
            DoChange();
        }
    };
    FIRelPos->OnChangeValue = [this] {
        if (FStripe) {
            // Percent to fraction: 40 is stored as 0.4.
            FStripe->SetRelPos(static_cast<float>(FIRelPos->Value() / 100.0));
            DoChange();
        }
    };
    connect(BtnMoveUp, &QToolButton::clicked, this, [this] { Fire(OnUpClick); });
    connect(BtnMoveDown, &QToolButton::clicked, this, [this] { Fire(OnDownClick); });
    connect(BtnDelete, &QToolButton::clicked, this, [this] { Fire(OnDeleteClick); });
}

// For the stripe already bound, only the index and the move buttons are renewed; values changed
// elsewhere do not appear. A null stripe leaves the old values showing, but the handlers then
// write nothing.
void TFraFuellungTartanStripe::SetStripe(TPatternTartanStripe *Stripe, int32_t Index, int32_t Stripes)
{
    if (Stripe != FStripe) {
        FStripe = Stripe;
        if (FStripe) {
            CBFarbe->SetGPColor(FStripe->Color());
            FIBreite->SetValue(FStripe->Size() / 10.0);
            FIRelPos->SetValue(FStripe->RelPos() * 100.0);
        }
    }
    FIndex = Index;
    BtnMoveUp->setEnabled(Index > 0);
    BtnMoveDown->setEnabled(Index < Stripes - 1);
}

void TFraFuellungTartanStripe::Release()
{
    // Events and stripe are dropped before hide(), so an input that loses the focus through hiding
    // can neither write nor report.
    OnChange = nullptr;
    OnDeleteClick = nullptr;
    OnDownClick = nullptr;
    OnUpClick = nullptr;
    FStripe = nullptr;
    hide();
    // A plain delete would destroy the frame while its own button's click is still being handled;
    // deleteLater waits for the event loop.
    deleteLater();
}

void TFraFuellungTartanStripe::ColorBtnClick()
{
    CBFarbe->BtnClick();
}

void TFraFuellungTartanStripe::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraFuellungTartanStripe::Fire(const TFraTartanStripeClick &Event)
{
    // A copy: the handler may release this frame and clear its events while it runs.
    if (const auto event = Event)
        event(this, FIndex);
}
