// The "Tartan-Muster" page of the fill dialog: bands of colour with stripes, one sheet per band;
// choosing the last sheet, "Band hinzufügen", adds a band.

#include "FuellungDlg.h"

#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "Frame_FuellungTartanBand.h"
#include "GdiPStuff.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternTartan.h"
#include "SpeedButtons.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Shared by the six hatch buttons, so that pressing one of them releases the one held before.
constexpr int TartanHatchGroup = 4;

} // namespace

// Null when the working pattern for ptTartan is absent or of another type. The handlers below test
// for that; CreateTartanFrame does not, so its callers must have done so.
TPatternTartan *TDlgFuellung::PatternTartan() const
{
    return dynamic_cast<TPatternTartan *>(WorkingPattern(ptTartan));
}

// Creates the controls with fixed geometry and wires their handlers, but reads nothing from the
// pattern: ShowTartan fills in the values and makes the band sheets. Handlers fetch the pattern
// anew through PatternTartan, so they hold no pointer to it.
void TDlgFuellung::BuildTartanPage()
{
    QWidget *page = FPatternPages[ptTartan];

    auto *label = new QLabel(QStringLiteral("Drehung:"), page);
    label->setGeometry(6, 6, 60, 22);
    FITartanAngle = new TFloatInput(page);
    FITartanAngle->setGeometry(66, 6, 56, 24);
    FITartanAngle->SetMin(0);
    FITartanAngle->SetMax(89);
    FITartanAngle->SetIncrement(1);
    FITartanAngle->SetPrecision(0);
    BtnTartanAngle0 = new QPushButton(QStringLiteral("0°"), page);
    BtnTartanAngle0->setGeometry(126, 6, 40, 22);
    BtnTartanAngle45 = new QPushButton(QStringLiteral("45°"), page);
    BtnTartanAngle45->setGeometry(168, 6, 40, 22);

    label = new QLabel(QStringLiteral("Musterung:"), page);
    label->setGeometry(212, 6, 66, 22);
    struct THatch
    {
        TCustomSpeedBtn **Button;
        int32_t Style;
        const char *Text;
    };
    // The table holds addresses of the button members because the buttons do not exist yet; the
    // loop stores each new button through its address.
    const THatch hatches[] = {
        {&BtnTartanSolid, HatchStyleTotal, "■"},
        {&BtnTartanHatch50, HatchStyle50Percent, "▒"},
        {&BtnTartanDownward, HatchStyleDarkDownwardDiagonal, "╲"},
        {&BtnTartanUpward, HatchStyleDarkUpwardDiagonal, "╱"},
        {&BtnTartanVert, HatchStyleNarrowVertical, "┃"},
        {&BtnTartanHorz, HatchStyleNarrowHorizontal, "━"},
    };
    // Six buttons of 22 pixels run from 278 to 410 and end just before the check box at 412.
    int x = 278;
    for (const THatch &hatch : hatches) {
        auto *button = new TCustomSpeedBtn(page);
        button->setGeometry(x, 6, 22, 22);
        x += 22;
        button->SetCaption(QString::fromUtf8(hatch.Text));
        button->SetGroupIndex(TartanHatchGroup);
        // The handler outlives the local table, so it captures a copy of the style and not the
        // table entry.
        const int32_t style = hatch.Style;
        button->OnBtnDown = [this, style](TCustomSpeedBtn *, bool Clicked) {
            TPatternTartan *tartan = PatternTartan();
            // Changes reported without Clicked are not the user's choice and must not be written
            // to the pattern.
            if (!Clicked || !tartan)
                return;
            tartan->SetHatchStyle(style);
            UpdateTartan();
        };
        *hatch.Button = button;
    }
    CBTartanOpaque = new QCheckBox(QStringLiteral("Ohne\nTransparenz"), page);
    CBTartanOpaque->setGeometry(412, 2, 98, 34);

    PCTartanBands = new TMyPageControl(page);
    PCTartanBands->setObjectName(QStringLiteral("PCTartanBands"));
    PCTartanBands->setGeometry(6, 38, 502, 222);
    PCTartanBands->setUsesScrollButtons(true);
    PCTartanBands->setElideMode(Qt::ElideNone);
    TSTartanBandNew = new TMyTabSheet;
    // This sheet must stay last. Band sheets are inserted at their band index, which puts them in
    // front of it.
    PCTartanBands->AddPage(TSTartanBandNew, QStringLiteral("Band hinzufügen"));

    DlgDeleteTartanBand = new TExtDialog(this);
    DlgDeleteTartanBand->SetDialogType(mtConfirmation);
    DlgDeleteTartanBand->SetTitle(QStringLiteral("Löschen?"));
    DlgDeleteTartanBand->SetInfo(
        QStringList{QStringLiteral("Wollen Sie das angezeigte Band"), QStringLiteral("wirklich löschen?")});
    DlgDeleteTartanBand->SetBtnSystem({mbYes, mbNo});
    DlgDeleteTartanBand->SetBtnDefault(1);

    FITartanAngle->OnChangeValue = [this] {
        if (TPatternTartan *tartan = PatternTartan()) {
            tartan->SetAngle(static_cast<float>(FITartanAngle->Value()));
            UpdateTartan();
        }
    };
    connect(BtnTartanAngle0, &QPushButton::clicked, this, [this] { SetTartanAngle(0); });
    connect(BtnTartanAngle45, &QPushButton::clicked, this, [this] { SetTartanAngle(45); });
    // The clicked signal comes from the user alone; setChecked in ShowTartan does not emit it, so
    // loading a pattern does not write back to it.
    connect(CBTartanOpaque, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternTartan *tartan = PatternTartan()) {
            tartan->SetOpaque(Checked);
            UpdateTartan();
        }
    });
    // Connected after the first AddPage on purpose: the first tab becomes current and emits
    // currentChanged, which would be taken as the command to add a band.
    connect(PCTartanBands, &QTabWidget::currentChanged, this, [this] { PCTartanBandsChange(); });
}

// Loads the pattern into the controls and then rebuilds all band sheets, which leaves the first
// band in front. Without a tartan pattern the page stays as it was.
void TDlgFuellung::ShowTartan()
{
    TPatternTartan *tartan = PatternTartan();
    if (!tartan)
        return;
    FITartanAngle->SetValue(tartan->Angle());
    CBTartanOpaque->setChecked(tartan->Opaque());
    const std::pair<TCustomSpeedBtn *, int32_t> styles[] = {
        {BtnTartanSolid, HatchStyleTotal},
        {BtnTartanHatch50, HatchStyle50Percent},
        {BtnTartanDownward, HatchStyleDarkDownwardDiagonal},
        {BtnTartanUpward, HatchStyleDarkUpwardDiagonal},
        {BtnTartanVert, HatchStyleNarrowVertical},
        {BtnTartanHorz, HatchStyleNarrowHorizontal},
    };
    // A button in an exclusive group cannot simply be released, so the group is first allowed to
    // have no button down. A style outside these six then leaves all of them up.
    for (const auto &[button, style] : styles) {
        button->SetAllowAllUp(true);
        button->SetDown(false);
    }
    for (const auto &[button, style] : styles)
        if (style == tartan->HatchStyle())
            button->SetDown(true);
    // Back to exclusive choice, so that a click on the pressed button cannot leave the group
    // without one.
    for (const auto &[button, style] : styles)
        button->SetAllowAllUp(false);
    CreateTartanPages();
}

// Last step of every edit on this page: the texture is built from the pattern's current state, so
// the setters must have run before. The preview is invalidated even when there is no tartan
// pattern.
void TDlgFuellung::UpdateTartan()
{
    if (TPatternTartan *tartan = PatternTartan())
        tartan->CreateTexture();
    InvalidatePreview();
}

// Puts the angle in the input and calls its handler by hand, so the buttons for 0° and 45° take
// the same path to the pattern as a typed value.
void TDlgFuellung::SetTartanAngle(double Angle)
{
    FITartanAngle->SetValue(Angle);
    FITartanAngle->OnChangeValue();
}

// Needs a slot for Index in FTartanSheets already, and ascending calls, since the tab position
// equals the band index. The flag keeps the tab insertion from reaching AddTartanBand.
void TDlgFuellung::CreateTartanSheet(int32_t Index)
{
    auto *sheet = new TMyTabSheet;
    sheet->setProperty("Tag", Index);
    const TFlagScope switching(FTartanSwitching);
    // Captions count from one: index 0 becomes "Band 1".
    PCTartanBands->insertTab(Index, sheet, QStringLiteral("Band %1").arg(Index + 1));
    FTartanSheets[static_cast<size_t>(Index)] = sheet;
}

// Needs the sheet for Index and a tartan pattern. The frame is a child of its sheet and is
// destroyed with it, so FTartanFrames does not own it.
void TDlgFuellung::CreateTartanFrame(int32_t Index)
{
    TPatternTartan *tartan = PatternTartan();
    auto *frame = new TFraFuellungTartanBand(FTartanSheets[static_cast<size_t>(Index)]);
    frame->setObjectName(QStringLiteral("FraTartanBand%1").arg(Index));
    frame->move(2, 2);
    frame->SetBand(tartan->GetBand(Index), Index, tartan->Count());
    // Set after SetBand, so that filling the new frame cannot start a texture rebuild.
    frame->OnChange = [this](QObject *) { UpdateTartan(); };
    frame->OnDeleteClick = [this](TFraFuellungTartanBand *, int32_t At) { TartanBandDeleteClick(At); };
    // The frame passes its own position, which SetBand renews after moves and deletions. At the
    // ends this asks for -1 or Count(), which TartanBandMoveClick rejects.
    frame->OnLeftClick = [this](TFraFuellungTartanBand *, int32_t At) { TartanBandMoveClick(At, At - 1); };
    frame->OnRightClick = [this](TFraFuellungTartanBand *, int32_t At) { TartanBandMoveClick(At, At + 1); };
    frame->show();
    FTartanFrames[static_cast<size_t>(Index)] = frame;
}

// Takes all band sheets off the control and leaves "Band hinzufügen" alone there. That sheet
// becomes current on the way, hence the flag.
void TDlgFuellung::ReleaseTartanPages()
{
    const TFlagScope switching(FTartanSwitching);
    // The frames live on until the deferred deletion, so they are detached from their bands first.
    for (TFraFuellungTartanBand *frame : FTartanFrames)
        frame->Unbind();
    for (TMyTabSheet *sheet : FTartanSheets) {
        // removeTab does not delete the page widget, so hiding and deleting it is left to the
        // lines below.
        PCTartanBands->removeTab(PCTartanBands->indexOf(sheet));
        // The sheet may hold the button being clicked: it goes once the click is over.
        sheet->hide();
        sheet->deleteLater();
    }
    FTartanFrames.clear();
    FTartanSheets.clear();
    FLastTartanSheet = nullptr;
}

// The old sheets go before the pattern is tested, so none remain when the working pattern is no
// tartan.
void TDlgFuellung::CreateTartanPages()
{
    ReleaseTartanPages();
    TPatternTartan *tartan = PatternTartan();
    if (!tartan)
        return;
    // Both vectors get their full length first because the two create methods write by index. The
    // second loop needs the sheets of the first as parents.
    FTartanSheets.resize(static_cast<size_t>(tartan->Count()), nullptr);
    FTartanFrames.resize(static_cast<size_t>(tartan->Count()), nullptr);
    for (int32_t i = 0; i < tartan->Count(); ++i)
        CreateTartanSheet(i);
    for (int32_t i = 0; i < tartan->Count(); ++i)
        CreateTartanFrame(i);
    const TFlagScope switching(FTartanSwitching);
    // With no bands, index 0 is the "Band hinzufügen" sheet; the flag keeps that from adding one,
    // and FLastTartanSheet becomes null.
    PCTartanBands->setCurrentIndex(0);
    FLastTartanSheet = FTartanSheets.empty() ? nullptr : FTartanSheets.front();
}

// Binds the existing frames anew by position, so that bands can change places without new sheets.
// The position and the count are passed again since both may have changed.
void TDlgFuellung::UpdateTartanFrames()
{
    const TPatternTartan *tartan = PatternTartan();
    if (!tartan)
        return;
    for (int32_t i = 0; i < tartan->Count() && i < static_cast<int32_t>(FTartanFrames.size()); ++i)
        FTartanFrames[static_cast<size_t>(i)]->SetBand(tartan->GetBand(i), i, tartan->Count());
}

void TDlgFuellung::UpdateTartanCaptions()
{
    for (size_t i = 0; i < FTartanSheets.size(); ++i)
        PCTartanBands->setTabText(PCTartanBands->indexOf(FTartanSheets[i]),
                                  QStringLiteral("Band %1").arg(i + 1));
}

// While the flag is set, FLastTartanSheet is not updated either. Code that changes the sheet under
// the flag must set it itself where the sheet to return to changes.
void TDlgFuellung::PCTartanBandsChange()
{
    if (FTartanSwitching)
        return;
    auto *current = qobject_cast<TMyTabSheet *>(PCTartanBands->currentWidget());
    if (current != TSTartanBandNew) {
        FLastTartanSheet = current;
        return;
    }
    // Choosing "Band hinzufügen" is the command; the sheet itself is never kept active.
    AddTartanBand();
}

// Asks for a colour and appends a band. Pattern, FTartanSheets and FTartanFrames must keep the
// same length and order, as the index alone links them.
void TDlgFuellung::AddTartanBand()
{
    TPatternTartan *tartan = PatternTartan();
    TPatternTartanBand *last = tartan ? tartan->LastBand() : nullptr;
    // The dialog starts with the last band's colour and alpha, or with opaque white when there is
    // no band.
    TColor color = last ? GpColorToTColor(last->Color()) : 0xFFFFFF;
    uint8_t alpha = last ? GpColorAlpha(last->Color()) : 255;
    if (!tartan || !ExecuteColorAlphaDialog(color, alpha)) {
        const TFlagScope switching(FTartanSwitching);
        if (FLastTartanSheet)
            PCTartanBands->setCurrentWidget(FLastTartanSheet);
        return;
    }
    const ARGB argb = GpColorFromAlphaTColor(alpha, color);
    // The new band is made from the last one and the chosen colour; the pattern takes over its
    // ownership.
    tartan->AddBand(last ? std::make_unique<TPatternTartanBand>(*last, argb)
                         : std::make_unique<TPatternTartanBand>(argb));
    // With three bands before, the index is 3: the empty slots are added at 3 and the sheet reads
    // "Band 4".
    const int32_t index = tartan->Count() - 1;
    FTartanSheets.push_back(nullptr);
    FTartanFrames.push_back(nullptr);
    CreateTartanSheet(index);
    CreateTartanFrame(index);
    {
        const TFlagScope switching(FTartanSwitching);
        PCTartanBands->setCurrentWidget(FTartanSheets.back());
    }
    FLastTartanSheet = FTartanSheets.back();
    // The older frames must learn the new count too; the former last band now has a right
    // neighbour.
    UpdateTartanFrames();
    UpdateTartanCaptions();
    UpdateTartan();
}

void TDlgFuellung::TartanBandDeleteClick(int32_t Index)
{
    if (DlgDeleteTartanBand->Execute() != mrYes)
        return;
    // The band's frame holds the pressed button: the deletion runs once the click is over, and
    // not at all when the dialog has ended or the band is gone by then.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<TDlgFuellung>(this), Index] {
            if (self && self->FRunning)
                self->DeleteTartanBand(Index);
        },
        Qt::QueuedConnection);
}

// Removes the band at Index but always the last sheet, and binds the remaining frames anew.
// Deleting index 1 of four drops the fourth sheet, and frames 1 and 2 then show the former bands 2
// and 3. The last remaining band cannot be deleted.
void TDlgFuellung::DeleteTartanBand(int32_t Index)
{
    TPatternTartan *tartan = PatternTartan();
    if (!tartan || Index < 0 || Index >= tartan->Count() || tartan->Count() <= 1 ||
        static_cast<int32_t>(FTartanSheets.size()) != tartan->Count())
        return;
    // Must come before DeleteBand, or a frame would still refer to the band being deleted.
    for (TFraFuellungTartanBand *frame : FTartanFrames)
        frame->Unbind();
    tartan->DeleteBand(Index);
    FTartanFrames.pop_back();
    TMyTabSheet *sheet = FTartanSheets.back();
    FTartanSheets.pop_back();
    {
        const TFlagScope switching(FTartanSwitching);
        PCTartanBands->removeTab(PCTartanBands->indexOf(sheet));
        sheet->hide();
        sheet->deleteLater();
        // If the removed sheet was in front, the tab control may fall to "Band hinzufügen"; the
        // last band is shown instead.
        if (PCTartanBands->currentWidget() == TSTartanBandNew)
            PCTartanBands->setCurrentWidget(FTartanSheets.back());
    }
    // PCTartanBandsChange returned early under the flag, so the sheet to go back to is recorded
    // here.
    FLastTartanSheet = qobject_cast<TMyTabSheet *>(PCTartanBands->currentWidget());
    for (size_t i = 0; i < FTartanFrames.size(); ++i) {
        TFraFuellungTartanBand *frame = FTartanFrames[i];
        const auto at = static_cast<int32_t>(i);
        // These handlers repeat those of CreateTartanFrame; a change there is needed here as well.
        frame->OnChange = [this](QObject *) { UpdateTartan(); };
        frame->OnDeleteClick = [this](TFraFuellungTartanBand *, int32_t At) { TartanBandDeleteClick(At); };
        frame->OnLeftClick = [this](TFraFuellungTartanBand *, int32_t At) {
            TartanBandMoveClick(At, At - 1);
        };
        frame->OnRightClick = [this](TFraFuellungTartanBand *, int32_t At) {
            TartanBandMoveClick(At, At + 1);
        };
        frame->SetBand(tartan->GetBand(at), at, tartan->Count());
    }
    UpdateTartanCaptions();
    UpdateTartan();
}

// Exchanges two bands in the pattern while sheets and the active tab stay. Moving band 0 to the
// right therefore shows it on the second sheet, with the first still in front.
void TDlgFuellung::TartanBandMoveClick(int32_t Index, int32_t Other)
{
    TPatternTartan *tartan = PatternTartan();
    if (!tartan || Index < 0 || Other < 0 || Index >= tartan->Count() || Other >= tartan->Count())
        return;
    tartan->Exchange(Index, Other);
    UpdateTartanFrames();
    UpdateTartanCaptions();
    UpdateTartan();
}
