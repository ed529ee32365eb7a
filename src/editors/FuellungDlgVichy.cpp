// The "Vichy-Muster" page of the fill dialog: gingham from a horizontal and a vertical stripe
// list, each on its own sheet with one frame per stripe.

#include "FuellungDlg.h"

#include "DataComboBox.h"
#include "Frame_FuellungStoffStreifen.h"
#include "GdiPStuff.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternVichy.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Pixel height of one stripe frame. It sets a frame's position, the height of the scrolled content
// and the scroll step, so these stay in line: frame 2 starts at y = 132, and three stripes make
// the content 198 high in a box of 140.
constexpr int WebStripeFrameHeight = 66;
// The six hatch buttons share this index, so pressing one releases the others.
constexpr int VichyHatchGroup = 3;

// Makes an input for a stripe width or gap. It shows a tenth of the pattern's value with one
// decimal, so a range of 1 to 100 here stands for 10 to 1000 in the pattern; the handlers and
// ShowVichy do the conversion.
TFloatInput *VichyInput(QWidget *Parent, int X, int Y, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 52, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetPrecision(1);
    return input;
}

// The stripe list of one direction.
int32_t WebCount(const TPatternVichy &Vichy, bool Vertical)
{
    return Vertical ? Vichy.CountV() : Vichy.CountH();
}

// Gives a pointer into the pattern's own list, not a copy. Frames are bound to such pointers, so
// they have to be bound again after stripes are added, deleted or exchanged.
TPatternWebStripe *WebStripe(const TPatternVichy &Vichy, bool Vertical, int32_t Index)
{
    return Vertical ? Vichy.StripesV(Index) : Vichy.StripesH(Index);
}

} // namespace

// Yields null when there is no working pattern for this page or it has another type. The handlers
// ask for it at each event instead of capturing it, so they follow whichever pattern is current
// and do nothing without one.
TPatternVichy *TDlgFuellung::PatternVichy() const
{
    return dynamic_cast<TPatternVichy *>(WorkingPattern(ptVichy));
}

// Creates the controls first and connects the page-wide handlers at the end. No pattern values are
// read here; ShowVichy fills them in later, so this has to run before it.
void TDlgFuellung::BuildVichyPage()
{
    QWidget *page = FPatternPages[ptVichy];

    auto *label = new QLabel(QStringLiteral("Drehung:"), page);
    label->setGeometry(6, 6, 60, 22);
    FIVichyDrehung = new TFloatInput(page);
    FIVichyDrehung->setGeometry(66, 6, 60, 24);
    FIVichyDrehung->SetMin(-180);
    FIVichyDrehung->SetMax(180);
    FIVichyDrehung->SetIncrement(3);
    FIVichyDrehung->SetPrecision(0);
    // Each row holds the address of the member that receives the button, so the loop can create
    // the button and store it in one pass.
    struct TPreset
    {
        QPushButton **Button;
        double Angle;
        const char *Text;
    };
    const TPreset presets[] = {
        {&BtnVichyDrehungM90, -90, "-90°"}, {&BtnVichyDrehungM45, -45, "-45°"}, {&BtnVichyDrehung0, 0, "0°"},
        {&BtnVichyDrehungP45, 45, "45°"},   {&BtnVichyDrehungP90, 90, "90°"},
    };
    int x = 132;
    for (const TPreset &preset : presets) {
        auto *button = new QPushButton(QString::fromUtf8(preset.Text), page);
        button->setGeometry(x, 6, 42, 22);
        x += 44;
        // Copied because the table is local and gone by the time the button is clicked; the lambda
        // must not refer to preset.
        const double angle = preset.Angle;
        connect(button, &QPushButton::clicked, this, [this, angle] { SetVichyAngle(angle); });
        *preset.Button = button;
    }

    label = new QLabel(QStringLiteral("Musterart:"), page);
    label->setGeometry(6, 36, 60, 22);
    CBVichyMuster = new TDataComboBox(page);
    CBVichyMuster->setGeometry(66, 36, 240, 24);
    // Each text is stored with its enum value, which lets the handler cast Value() straight back
    // and ShowVichy select by value, whatever the order of the entries.
    CBVichyMuster->AddValue(QStringLiteral("Nur horizontale Streifen"), pvmHorzStreifen);
    CBVichyMuster->AddValue(QStringLiteral("Nur vertikale Streifen"), pvmVertStreifen);
    CBVichyMuster->AddValue(QStringLiteral("Karos nur mit horizontalen Streifen"), pvmKarosNurHorz);
    CBVichyMuster->AddValue(QStringLiteral("Karos nur mit vertikalen Streifen"), pvmKarosNurVert);
    CBVichyMuster->AddValue(QStringLiteral("Karos mit horz. und vert. Streifen"), pvmKaros);

    label = new QLabel(QStringLiteral("Streifen:"), page);
    label->setGeometry(314, 36, 56, 22);
    struct THatch
    {
        TCustomSpeedBtn **Button;
        int32_t Style;
        const char *Text;
    };
    const THatch hatches[] = {
        {&BtnVichySolid, HatchStyleTotal, "■"},
        {&BtnVichyHatch50, HatchStyle50Percent, "▒"},
        {&BtnVichyDownward, HatchStyleDarkDownwardDiagonal, "╲"},
        {&BtnVichyUpward, HatchStyleDarkUpwardDiagonal, "╱"},
        {&BtnVichyVert, HatchStyleNarrowVertical, "┃"},
        {&BtnVichyHorz, HatchStyleNarrowHorizontal, "━"},
    };
    x = 370;
    for (const THatch &hatch : hatches) {
        auto *button = new TCustomSpeedBtn(page);
        button->setGeometry(x, 36, 22, 22);
        x += 23;
        button->SetCaption(QString::fromUtf8(hatch.Text));
        button->SetGroupIndex(VichyHatchGroup);
        // A copy for the same reason as the preset angle: the handler runs long after the table
        // has gone.
        const int32_t style = hatch.Style;
        button->OnBtnDown = [this, style](TCustomSpeedBtn *, bool Clicked) {
            // Presses from showing leave the pattern alone.
            TPatternVichy *vichy = PatternVichy();
            if (!Clicked || !vichy)
                return;
            vichy->SetHatchStyle(style);
            UpdateVichy();
        };
        *hatch.Button = button;
    }
    CBVichyOpaque = new QCheckBox(QStringLiteral("Ohne Transparenz"), page);
    CBVichyOpaque->setGeometry(358, 6, 150, 22);

    PCVichyStreifen = new TMyPageControl(page);
    PCVichyStreifen->setGeometry(6, 64, 502, 196);
    PCVichyStreifen->setElideMode(Qt::ElideNone);
    // Both sheets must exist before BuildVichySheet, which uses them as parents for its controls.
    TSVichyHStreifen = new TMyTabSheet;
    TSVichyVStreifen = new TMyTabSheet;
    PCVichyStreifen->AddPage(TSVichyHStreifen, QStringLiteral("Horizontale Streifen"));
    PCVichyStreifen->AddPage(TSVichyVStreifen, QStringLiteral("Vertikale Streifen"));
    BuildVichySheet(false);
    BuildVichySheet(true);

    // This handler also serves the preset buttons, which reach it through SetVichyAngle.
    FIVichyDrehung->OnChangeValue = [this] {
        if (TPatternVichy *vichy = PatternVichy()) {
            vichy->SetAngle(static_cast<float>(FIVichyDrehung->Value()));
            UpdateVichy();
        }
    };
    // Qt emits activated for a choice by the user and not for a change from code, so filling the
    // box in ShowVichy does not write back. The new kind must be in the pattern before
    // UpdateVichyTabs, which reads it from there.
    connect(CBVichyMuster, &QComboBox::activated, this, [this] {
        if (TPatternVichy *vichy = PatternVichy()) {
            vichy->SetVichyMuster(static_cast<TPatternVichyMuster>(CBVichyMuster->Value()));
            UpdateVichyTabs();
            UpdateVichy();
        }
    });
    // clicked, unlike toggled, is not emitted by setChecked, so ShowVichy can set the box without
    // triggering a rebuild of the texture.
    connect(CBVichyOpaque, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternVichy *vichy = PatternVichy()) {
            vichy->SetOpaque(Checked);
            UpdateVichy();
        }
    });
}

// Builds the same set of controls for either direction. Local pointers keep the layout code
// common; they are then stored in the H or V members, and the handlers capture Vertical to pick
// the matching setter.
void TDlgFuellung::BuildVichySheet(bool Vertical)
{
    QWidget *sheet = Vertical ? TSVichyVStreifen : TSVichyHStreifen;
    auto *sizes = new TZovCheckPanel(sheet);
    sizes->SetCaption(QStringLiteral("Alle Streifen mit ..."));
    sizes->setGeometry(2, 4, 166, 56);
    auto *label = new QLabel(QStringLiteral("gleicher Breite:"), sizes);
    label->setGeometry(8, 24, 102, 22);
    TFloatInput *size = VichyInput(sizes, 110, 24, 1, 100);
    auto *gaps = new TZovCheckPanel(sheet);
    gaps->SetCaption(QStringLiteral("Alle Streifen mit ..."));
    gaps->setGeometry(2, 64, 166, 56);
    label = new QLabel(QStringLiteral("gleichem Abstand:"), gaps);
    label->setGeometry(8, 24, 102, 22);
    TFloatInput *gap = VichyInput(gaps, 110, 24, 0, 100);
    auto *startGap = new QCheckBox(QStringLiteral("Mit Abstand beginnen"), sheet);
    startGap->setGeometry(4, 126, 160, 22);
    auto *stripes = new TZovScrollBox(sheet);
    stripes->setGeometry(170, 2, 326, 140);
    stripes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll box takes ownership of this widget, and the stripe frames become its children. It
    // starts with height 0 and grows as CreateVichyFrame adds frames.
    stripes->setWidget(new QWidget);
    stripes->widget()->resize(316, 0);
    // One click on a scroll arrow moves by exactly one stripe.
    stripes->verticalScrollBar()->setSingleStep(WebStripeFrameHeight);
    auto *add = new QPushButton(QStringLiteral("Weiteren Streifen hinzufügen"), sheet);
    add->setGeometry(170, 144, 326, 22);

    if (Vertical) {
        CPVichySameSizesV = sizes;
        FIVichySameSizeV = size;
        CPVichySameGapsV = gaps;
        FIVichySameGapV = gap;
        CBVichyStartGapV = startGap;
        SBVichyStripesV = stripes;
        BtnVichyAddV = add;
    } else {
        CPVichySameSizesH = sizes;
        FIVichySameSizeH = size;
        CPVichySameGapsH = gaps;
        FIVichySameGapH = gap;
        CBVichyStartGapH = startGap;
        SBVichyStripesH = stripes;
        BtnVichyHAdd = add;
    }

    // While FUpdating is set, a change of the check leaves the pattern alone, so showing a pattern
    // does not alter it. The gap panel below follows the same rule.
    sizes->OnChecked = [this, sizes, Vertical] {
        if (TPatternVichy *vichy = PatternVichy(); vichy && !FUpdating) {
            Vertical ? vichy->SetSameSizesV(sizes->Checked()) : vichy->SetSameSizesH(sizes->Checked());
            UpdateVichy();
        }
    };
    gaps->OnChecked = [this, gaps, Vertical] {
        if (TPatternVichy *vichy = PatternVichy(); vichy && !FUpdating) {
            Vertical ? vichy->SetSameGapsV(gaps->Checked()) : vichy->SetSameGapsH(gaps->Checked());
            UpdateVichy();
        }
    };
    // The pattern holds ten times the displayed number: an entry of 2.5 is stored as 25, and
    // ShowVichy divides by ten on the way back.
    size->OnChangeValue = [this, size, Vertical] {
        if (TPatternVichy *vichy = PatternVichy()) {
            const auto value = static_cast<float>(size->Value() * 10.0);
            Vertical ? vichy->SetStripeSizeV(value) : vichy->SetStripeSizeH(value);
            UpdateVichy();
        }
    };
    gap->OnChangeValue = [this, gap, Vertical] {
        if (TPatternVichy *vichy = PatternVichy()) {
            const auto value = static_cast<float>(gap->Value() * 10.0);
            Vertical ? vichy->SetStripeGapV(value) : vichy->SetStripeGapH(value);
            UpdateVichy();
        }
    };
    connect(startGap, &QCheckBox::clicked, this, [this, Vertical](bool Checked) {
        if (TPatternVichy *vichy = PatternVichy()) {
            Vertical ? vichy->SetStartGapV(Checked) : vichy->SetStartGapH(Checked);
            UpdateVichy();
        }
    });
    connect(add, &QPushButton::clicked, this, [this, Vertical] { VichyAddClick(Vertical); });
}

// Copies the state of the pattern into the controls, the reverse of what the handlers do. Without
// a pattern the controls keep what they showed before.
void TDlgFuellung::ShowVichy()
{
    TPatternVichy *vichy = PatternVichy();
    if (!vichy)
        return;
    CBVichyMuster->SetValue(vichy->VichyMuster());
    // A group that must keep one button down would not let the old one go, so all six are first
    // allowed up and released. If the pattern's style matches none of the six, none is pressed
    // afterwards.
    for (TCustomSpeedBtn *button :
         {BtnVichySolid, BtnVichyHatch50, BtnVichyDownward, BtnVichyUpward, BtnVichyVert, BtnVichyHorz}) {
        button->SetAllowAllUp(true);
        button->SetDown(false);
    }
    const std::pair<TCustomSpeedBtn *, int32_t> styles[] = {
        {BtnVichySolid, HatchStyleTotal},
        {BtnVichyHatch50, HatchStyle50Percent},
        {BtnVichyDownward, HatchStyleDarkDownwardDiagonal},
        {BtnVichyUpward, HatchStyleDarkUpwardDiagonal},
        {BtnVichyVert, HatchStyleNarrowVertical},
        {BtnVichyHorz, HatchStyleNarrowHorizontal},
    };
    for (const auto &[button, style] : styles)
        if (style == vichy->HatchStyle())
            button->SetDown(true);
    // Once one is down the group keeps one down, as for every press by the user.
    for (const auto &[button, style] : styles)
        button->SetAllowAllUp(false);
    FIVichyDrehung->SetValue(vichy->Angle());
    // Widths and gaps are shown as a tenth of the stored value, so 25 appears as 2.5.
    FIVichySameSizeH->SetValue(vichy->StripeSizeH() / 10.0);
    FIVichySameGapH->SetValue(vichy->StripeGapH() / 10.0);
    FIVichySameSizeV->SetValue(vichy->StripeSizeV() / 10.0);
    FIVichySameGapV->SetValue(vichy->StripeGapV() / 10.0);
    CPVichySameSizesH->SetChecked(vichy->SameSizesH());
    CPVichySameGapsH->SetChecked(vichy->SameGapsH());
    CPVichySameSizesV->SetChecked(vichy->SameSizesV());
    CPVichySameGapsV->SetChecked(vichy->SameGapsV());
    CBVichyStartGapH->setChecked(vichy->StartGapH());
    CBVichyStartGapV->setChecked(vichy->StartGapV());
    CBVichyOpaque->setChecked(vichy->Opaque());
    // The frames are bound to stripes of the pattern shown before, so they are made anew rather
    // than updated.
    CreateVichyFrames();
    UpdateVichyTabs();
}

// The last step of an edit: the texture is rebuilt from the changed settings before the preview is
// asked to repaint, otherwise it would draw the old pattern. Without a pattern the preview is
// still invalidated.
void TDlgFuellung::UpdateVichy()
{
    if (TPatternVichy *vichy = PatternVichy())
        vichy->CreateTexture();
    InvalidatePreview();
}

// Shows just the stripe lists that the chosen kind of pattern uses. The stripes of a hidden
// direction stay in the pattern and reappear when the kind is changed back.
void TDlgFuellung::UpdateVichyTabs()
{
    const TPatternVichy *vichy = PatternVichy();
    if (!vichy)
        return;
    const int h = PCVichyStreifen->indexOf(TSVichyHStreifen);
    const int v = PCVichyStreifen->indexOf(TSVichyVStreifen);
    switch (vichy->VichyMuster()) {
    case pvmHorzStreifen:
    case pvmKarosNurHorz:
        // The needed tab is shown and made current before the other is hidden. Hiding the current
        // tab first would leave Qt to choose the next one by itself.
        PCVichyStreifen->setTabVisible(h, true);
        PCVichyStreifen->setCurrentIndex(h);
        PCVichyStreifen->setTabVisible(v, false);
        break;
    case pvmVertStreifen:
    case pvmKarosNurVert:
        PCVichyStreifen->setTabVisible(v, true);
        PCVichyStreifen->setCurrentIndex(v);
        PCVichyStreifen->setTabVisible(h, false);
        break;
    case pvmKaros:
        // Both lists count here, so the current tab is left as it is.
        PCVichyStreifen->setTabVisible(h, true);
        PCVichyStreifen->setTabVisible(v, true);
        break;
    }
}

// Sets the input and then calls its handler directly, so a preset takes the same path into the
// pattern as an angle entered by hand. BuildVichyPage must have assigned the handler before.
void TDlgFuellung::SetVichyAngle(double Angle)
{
    FIVichyDrehung->SetValue(Angle);
    FIVichyDrehung->OnChangeValue();
}

// Creates the frame for one stripe and stores it in its slot. The caller must have a pattern, the
// stripe must already be in its list, and the frames vector must already have an entry at Index.
void TDlgFuellung::CreateVichyFrame(bool Vertical, int32_t Index)
{
    TPatternVichy *vichy = PatternVichy();
    std::vector<TFraFuellungStoffStreifen *> &frames = Vertical ? FVichyFramesV : FVichyFramesH;
    TZovScrollBox *box = Vertical ? SBVichyStripesV : SBVichyStripesH;
    auto *frame = new TFraFuellungStoffStreifen(box->widget());
    frame->setObjectName((Vertical ? QStringLiteral("FraFuellungStoffStreifenV%1")
                                   : QStringLiteral("FraFuellungStoffStreifenH%1"))
                             .arg(Index));
    frame->move(0, Index * WebStripeFrameHeight);
    frame->SetStripe(WebStripe(*vichy, Vertical, Index), Index, WebCount(*vichy, Vertical));
    frame->OnChange = [this](QObject *) { UpdateVichy(); };
    // The handlers use the index the frame passes at the time of the click, not the Index it was
    // created with, and hand it on together with the direction.
    frame->OnDeleteClick = [this, Vertical](TFraFuellungStoffStreifen *, int32_t At) {
        VichyDeleteClick(Vertical, At);
    };
    // Down on the last stripe and up on the first give an index outside the list; VichyMoveClick
    // ignores those.
    frame->OnDownClick = [this, Vertical](TFraFuellungStoffStreifen *, int32_t At) {
        VichyMoveClick(Vertical, At, At + 1);
    };
    frame->OnUpClick = [this, Vertical](TFraFuellungStoffStreifen *, int32_t At) {
        VichyMoveClick(Vertical, At, At - 1);
    };
    frame->show();
    frames[static_cast<size_t>(Index)] = frame;
    // The height follows the number of slots, not of frames made so far. With four stripes
    // CreateVichyFrames sets 264 from the first frame on.
    box->widget()->resize(box->widget()->width(), static_cast<int>(frames.size()) * WebStripeFrameHeight);
}

// Drops the frames of both directions and builds them again from the pattern. Without a pattern
// both lists end up empty.
void TDlgFuellung::CreateVichyFrames()
{
    TPatternVichy *vichy = PatternVichy();
    for (bool vertical : {false, true}) {
        std::vector<TFraFuellungStoffStreifen *> &frames = vertical ? FVichyFramesV : FVichyFramesH;
        for (TFraFuellungStoffStreifen *frame : frames)
            frame->Release();
        frames.clear();
        if (!vichy)
            continue;
        // The slots are made up front because CreateVichyFrame stores by index and does not
        // append.
        frames.resize(static_cast<size_t>(WebCount(*vichy, vertical)), nullptr);
        for (int32_t i = 0; i < WebCount(*vichy, vertical); ++i)
            CreateVichyFrame(vertical, i);
    }
}

// Binds the existing frames to the stripes now at their positions, without creating or removing
// frames. The count is passed along too, so it must run after a change in length even where a
// stripe kept its place.
void TDlgFuellung::UpdateVichyFrames(bool Vertical)
{
    const TPatternVichy *vichy = PatternVichy();
    if (!vichy)
        return;
    std::vector<TFraFuellungStoffStreifen *> &frames = Vertical ? FVichyFramesV : FVichyFramesH;
    const int32_t count = WebCount(*vichy, Vertical);
    // The second bound protects the vector if the two lists differ in length.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(frames.size()); ++i)
        frames[static_cast<size_t>(i)]->SetStripe(WebStripe(*vichy, Vertical, i), i, count);
}

void TDlgFuellung::VichyAddClick(bool Vertical)
{
    TPatternVichy *vichy = PatternVichy();
    if (!vichy)
        return;
    // Taken before the stripe is added, so it is also the new stripe's index: with three stripes
    // the new one gets 3.
    const int32_t count = WebCount(*vichy, Vertical);
    // The new stripe starts as a copy of the last one, so it continues with the same settings. An
    // empty list has nothing to copy and starts from a fixed colour value.
    auto stripe = count > 0 ? std::make_unique<TPatternWebStripe>(*WebStripe(*vichy, Vertical, count - 1))
                            : std::make_unique<TPatternWebStripe>(0x80FFFFFFu);
    Vertical ? vichy->AddStripeV(std::move(stripe)) : vichy->AddStripeH(std::move(stripe));
    std::vector<TFraFuellungStoffStreifen *> &frames = Vertical ? FVichyFramesV : FVichyFramesH;
    // Makes the slot that CreateVichyFrame fills at index count.
    frames.push_back(nullptr);
    CreateVichyFrame(Vertical, count);
    // The earlier frames were bound with the old count and need the new one.
    UpdateVichyFrames(Vertical);
    UpdateVichy();
    // The user picks the new stripe's colour at once; cancelling keeps the copied one.
    frames.back()->ColorBtnClick();
}

void TDlgFuellung::VichyDeleteClick(bool Vertical, int32_t Index)
{
    TPatternVichy *vichy = PatternVichy();
    // The last remaining stripe of a direction cannot be deleted, so the list never becomes empty
    // this way. An index outside the list is ignored.
    if (!vichy || WebCount(*vichy, Vertical) <= 1 || Index < 0 || Index >= WebCount(*vichy, Vertical))
        return;
    std::vector<TFraFuellungStoffStreifen *> &frames = Vertical ? FVichyFramesV : FVichyFramesH;
    // Frames stay in place and are bound anew by position; the last one goes.
    for (TFraFuellungStoffStreifen *frame : frames)
        frame->SetStripe(nullptr, frame->Index(), WebCount(*vichy, Vertical));
    // By now the frames are bound to null, so none still points at the stripe being removed.
    Vertical ? vichy->DeleteStripeV(Index) : vichy->DeleteStripeH(Index);
    // Whichever stripe was deleted, the last frame is the one to go. Deleting stripe 1 of A, B, C
    // removes frame 2, and frames 0 and 1 then show A and C. If the last stripe was deleted, this
    // is the frame whose button led here, so it goes through Release and not a plain delete.
    frames.back()->Release();
    frames.pop_back();
    TZovScrollBox *box = Vertical ? SBVichyStripesV : SBVichyStripesH;
    // Shrinks the scrolled area to match, for instance from 198 to 132 when two stripes remain.
    box->widget()->resize(box->widget()->width(), static_cast<int>(frames.size()) * WebStripeFrameHeight);
    UpdateVichyFrames(Vertical);
    UpdateVichy();
}

// Exchanges two stripes in the pattern. The frames stay where they are and swap contents through
// UpdateVichyFrames.
void TDlgFuellung::VichyMoveClick(bool Vertical, int32_t Index, int32_t Other)
{
    TPatternVichy *vichy = PatternVichy();
    if (!vichy)
        return;
    const int32_t count = WebCount(*vichy, Vertical);
    // Catches the ends of the list: up on stripe 0 asks for -1, and down on the last of three asks
    // for 3. Neither changes anything.
    if (Index < 0 || Other < 0 || Index >= count || Other >= count)
        return;
    Vertical ? vichy->ExchangeV(Index, Other) : vichy->ExchangeH(Index, Other);
    UpdateVichyFrames(Vertical);
    UpdateVichy();
}
