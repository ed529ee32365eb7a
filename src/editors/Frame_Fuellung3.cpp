/*
 * Shows a composite fill as a preview, lets a check panel switch it on or off and opens the fill
 * dialog from the button or a double click. The panel writes its state into the held fill, the
 * dialog works on that same fill, and both end in DoChange, which repaints and reports. The fill
 * is a raw pointer whose ownership depends on the call: GetFillInfo passes it on, FreeFillInfo
 * deletes it, and both then forget it.
 */
#include "Frame_Fuellung3.h"

#include "ColorDlg.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "LayoutBasis.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <memory>

TFraFuellung3::TFraFuellung3(QWidget *Parent) : QWidget(Parent)
{
    resize(400, 120);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, 88);
    CPFuellung = new TZovCheckPanel(this);
    CPFuellung->SetCaption(QStringLiteral("Füllung:"));
    CPFuellung->setGeometry(0, 0, 400, 120);
    PBPreview = new TDlgPaintBox(CPFuellung);
    PBPreview->setGeometry(4, 19, 389, 95);
    BtnFuellung = new TImgSpeedBtn(CPFuellung);
    BtnFuellung->setObjectName(QStringLiteral("BtnFuellung"));
    BtnFuellung->SetCaption(QStringLiteral("…"));
    BtnFuellung->setGeometry(4, 19, 30, 30);
    // The button lies on the preview's top left corner, so it has to stay above it to be seen and
    // clicked.
    BtnFuellung->raise();

    CPFuellung->OnChecked = [this] { CPFuellungChecked(); };
    BtnFuellung->OnClick = [this] { BtnFuellungClick(); };
    PBPreview->OnDblClick = [this](QMouseEvent *) { BtnFuellungClick(); };
    PBPreview->OnPaint = [this](QPainter &Canvas) { PBPreviewPaint(Canvas); };
}

void TFraFuellung3::resizeEvent(QResizeEvent *)
{
    CPFuellung->setGeometry(0, 0, width(), height());
    // Keeps the margins of the constructor: a width of 400 gives 389 and a height of 120 gives 95.
    // The lower limit of 1 prevents a negative size when the frame is very small.
    PBPreview->setGeometry(4, 19, std::max(1, width() - 11), std::max(1, height() - 25));
}

void TFraFuellung3::SetFillInfo(TFillInfo *FillInfo, bool BildErlaubt, TLayoutBereich *Bereich)
{
    const TFlagScope guard(FUpdating);
    // Set before the check panel is touched, because CPFuellungChecked writes into FFillInfo even
    // during an update; FUpdating holds back only the report.
    FFillInfo = FillInfo;
    FUseImage = BildErlaubt;
    FBereich = Bereich;
    CPFuellung->SetChecked(FillInfo && FillInfo->DoFill());
    if (FillInfo)
        FillInfo->SetDoFill(CPFuellung->Checked());
    PBPreview->update();
}

void TFraFuellung3::GetFillInfo(TLayoutBereich *LayoutBereich)
{
    // If either side is missing nothing is handed over, and the frame keeps its fill.
    if (!LayoutBereich || !FFillInfo)
        return;
    LayoutBereich->SetFuellung(std::unique_ptr<TFillInfo>(FFillInfo));
    // The area owns the fill now. Forgetting it keeps a later FreeFillInfo from deleting it a
    // second time.
    FFillInfo = nullptr;
}

void TFraFuellung3::FreeFillInfo()
{
    delete FFillInfo;
    FFillInfo = nullptr;
    PBPreview->update();
}

void TFraFuellung3::SetEnabled(bool Value)
{
    setEnabled(Value);
    // Passes on isEnabled() rather than Value: under a disabled parent the frame stays disabled
    // even when Value is true.
    CPFuellung->SetEnabled(isEnabled());
}

void TFraFuellung3::DoChange()
{
    PBPreview->update();
    if (OnChange && !FUpdating)
        OnChange(this);
}

void TFraFuellung3::CPFuellungChecked()
{
    if (FFillInfo)
        FFillInfo->SetDoFill(CPFuellung->Checked());
    DoChange();
}

void TFraFuellung3::BtnFuellungClick()
{
    // Without a fill there is nothing to edit.
    if (!FFillInfo)
        return;
    if (TDlgFuellung::Execute(*FFillInfo, FBereich))
        DoChange();
}

void TFraFuellung3::PBPreviewPaint(QPainter &Canvas)
{
    // The preview shows the fill also while it is switched off.
    struct TShowAnyway
    {
        TFillInfo *Fill;
        bool Old;
        // Puts the real switch state back on every way out, since the preview borrows the same
        // fill object the owner uses.
        ~TShowAnyway()
        {
            if (Fill)
                Fill->SetDoFill(Old);
        }
    } showAnyway{FFillInfo, FFillInfo && FFillInfo->DoFill()};
    if (FFillInfo)
        FFillInfo->SetDoFill(true);
    // Called from painting, where an exception must not travel on into Qt's event handling.
    try {
        FillPaintBox(FFillInfo, Canvas.device(), &Canvas);
    } catch (...) {
        // A fill that cannot be drawn leaves the box as far as it got.
    }
}
