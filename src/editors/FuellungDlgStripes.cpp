// The "Streifen" page of the fill dialog: parallel stripes at an angle, one frame per stripe.

#include "FuellungDlg.h"

#include "Frame_FuellungStreifen.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternFillFrm.h"
#include "PatternStripes.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Height of one stripe's frame. It also sets the scroll step and the height of the scrolled
// content, so that frame i begins at i times 69.
constexpr int StripeFrameHeight = 69;

TFloatInput *StripesInput(QWidget *Parent, int X, int Y, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 56, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetPrecision(1);
    return input;
}

// A preset's picture: parallel stripes at Angle degrees (counter-clockwise from the right, as the
// pattern turns them) in a framed square, in the look of the stripes tab's picture.
QImage StripesAnglePicture(double Angle, int Scale)
{
    constexpr int Size = 22;
    // The image has Size times Scale real pixels, but with the device pixel ratio set before the
    // painter starts, all drawing below uses 22 by 22 units. At scale 2 that means 44 by 44
    // pixels.
    QImage image(Size * Scale, Size * Scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(Scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x23, 0x26, 0x29), 1));
    p.setBrush(QColor(0xfc, 0xfc, 0xfc));
    p.drawRect(QRectF(2.5, 2.5, 17, 17));
    // The frame's pen is 1 wide and centred on 2.5 and 19.5, so it covers 2 to 3 and 19 to 20; the
    // clip is exactly the space inside. It is set before the rotation and therefore stays upright.
    p.setClipRect(QRectF(3, 3, 16, 16));
    p.translate(Size / 2.0, Size / 2.0);
    // Qt turns clockwise for positive angles because y points down, hence the minus sign.
    p.rotate(-Angle);
    p.setPen(QPen(QColor(0x3d, 0xae, 0xe9), 2, Qt::SolidLine, Qt::FlatCap));
    // Five lines at -10, -5, 0, 5 and 10 from the centre. Half the diagonal of the clip is about
    // 11.3, so ends at 13 reach past the corners at every angle.
    for (int offset = -10; offset <= 10; offset += 5)
        p.drawLine(QPointF(-13, offset), QPointF(13, offset));
    return image;
}

} // namespace

TPatternStripes *TDlgFuellung::PatternStripes() const
{
    return dynamic_cast<TPatternStripes *>(WorkingPattern(ptStripes));
}

void TDlgFuellung::BuildStripesPage()
{
    QWidget *page = FPatternPages[ptStripes];

    auto *label = new QLabel(QStringLiteral("Drehung:"), page);
    label->setGeometry(6, 6, 70, 22);
    FIStripesAngle = StripesInput(page, 76, 6, -180, 180);
    FIStripesAngle->resize(64, 24);
    struct TPreset
    {
        // Points to the dialog's member, so the loop below can create each button and store it in
        // its place.
        TImgSpeedBtn **Button;
        double Angle;
    };
    const TPreset presets[] = {
        {&BtnStripesP90, 90}, {&BtnStripesP67, 67.5},  {&BtnStripesP45, 45},  {&BtnStripesP22, 22.5},
        {&BtnStripes0, 0},    {&BtnStripesN22, -22.5}, {&BtnStripesN45, -45}, {&BtnStripesN67, -67.5},
    };
    ILStripes = new TMyImageList(22, 22, this);
    // Rounded up so that pictures are not enlarged on fractional ratios: 1.25 gives 2.
    const int scale = std::max(1, int(std::ceil(PicturePixelRatio())));
    int x = 6;
    for (const TPreset &preset : presets) {
        // Image i of the list is the picture of preset i.
        auto *button = new TImgSpeedBtn(page);
        button->SetEnabledImages(ILStripes);
        button->SetEnabledIndex(ILStripes->AddPngImage(StripesAnglePicture(preset.Angle, scale)));
        button->setGeometry(x, 32, 28, 28);
        x += 30;
        // A copy is needed because the presets are gone when the button is clicked later.
        const double angle = preset.Angle;
        button->OnClick = [this, angle] { SetStripesAngle(angle); };
        *preset.Button = button;
    }

    CPStripesSameSizes = new TZovCheckPanel(page);
    CPStripesSameSizes->SetCaption(QStringLiteral("Alle Streifen mit ..."));
    CPStripesSameSizes->setGeometry(4, 62, 168, 56);
    label = new QLabel(QStringLiteral("gleicher Breite:"), CPStripesSameSizes);
    label->setGeometry(8, 24, 102, 22);
    FIStripesSameSize = StripesInput(CPStripesSameSizes, 110, 24, 1, 100);
    CPStripesSameGaps = new TZovCheckPanel(page);
    CPStripesSameGaps->SetCaption(QStringLiteral("Alle Streifen mit ..."));
    CPStripesSameGaps->setGeometry(4, 124, 168, 56);
    label = new QLabel(QStringLiteral("gleichem Abstand:"), CPStripesSameGaps);
    label->setGeometry(8, 24, 102, 22);
    FIStripesSameGap = StripesInput(CPStripesSameGaps, 110, 24, 0, 100);

    SBStripes = new TZovScrollBox(page);
    SBStripes->setGeometry(174, 62, 334, 170);
    SBStripes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBStripes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The stripe frames become children of this inner widget. It starts with height 0 and is
    // resized whenever frames are added or removed; its width of 316 leaves 18 of the box's 334
    // for the scroll bar.
    SBStripes->setWidget(new QWidget);
    SBStripes->widget()->resize(316, 0);
    SBStripes->verticalScrollBar()->setSingleStep(StripeFrameHeight);

    BtnStripesAppend = new QPushButton(QStringLiteral("Weiteren Streifen hinzufügen"), page);
    BtnStripesAppend->setGeometry(174, 236, 334, 24);

    FIStripesAngle->OnChangeValue = [this] {
        if (TPatternStripes *stripes = PatternStripes()) {
            stripes->SetAngle(static_cast<float>(FIStripesAngle->Value()));
            InvalidatePreview();
        }
    };
    FIStripesSameSize->OnChangeValue = [this] {
        if (TPatternStripes *stripes = PatternStripes()) {
            // Millimetres to tenths: the range 1 to 100 is stored as 10 to 1000.
            stripes->SetStripeSize(static_cast<float>(FIStripesSameSize->Value() * 10.0));
            InvalidatePreview();
        }
    };
    FIStripesSameGap->OnChangeValue = [this] {
        if (TPatternStripes *stripes = PatternStripes()) {
            stripes->SetStripeGap(static_cast<float>(FIStripesSameGap->Value() * 10.0));
            InvalidatePreview();
        }
    };
    CPStripesSameSizes->OnChecked = [this] {
        // Changes made while FUpdating is set are ignored, so SetChecked in ShowStripes does not
        // write back.
        if (TPatternStripes *stripes = PatternStripes(); stripes && !FUpdating) {
            stripes->SetSameSizes(CPStripesSameSizes->Checked());
            InvalidatePreview();
        }
    };
    CPStripesSameGaps->OnChecked = [this] {
        if (TPatternStripes *stripes = PatternStripes(); stripes && !FUpdating) {
            stripes->SetSameGaps(CPStripesSameGaps->Checked());
            InvalidatePreview();
        }
    };
    connect(BtnStripesAppend, &QPushButton::clicked, this, [this] { BtnStripesAppendClick(); });
}

// Fills the common settings and then rebuilds the frames, since the pattern shown may have a
// different number of stripes than before.
void TDlgFuellung::ShowStripes()
{
    TPatternStripes *stripes = PatternStripes();
    if (!stripes)
        return;
    FIStripesAngle->SetValue(stripes->Angle());
    FIStripesSameSize->SetValue(stripes->StripeSize() / 10.0);
    FIStripesSameGap->SetValue(stripes->StripeGap() / 10.0);
    CPStripesSameSizes->SetChecked(stripes->SameSizes());
    CPStripesSameGaps->SetChecked(stripes->SameGaps());
    CreateStripeFrames();
}

// Sets both the field and the pattern, so the angle is stored even if the field does not report a
// change made by the program.
void TDlgFuellung::SetStripesAngle(double Angle)
{
    FIStripesAngle->SetValue(Angle);
    if (TPatternStripes *stripes = PatternStripes()) {
        stripes->SetAngle(static_cast<float>(Angle));
        InvalidatePreview();
    }
}

// Needs a stripes pattern, an Index below its count and an existing slot in FStripeFrames; the
// callers see to all three. The frame belongs to the scrolled widget, and FStripeFrames just
// refers to it.
void TDlgFuellung::CreateStripeFrame(int32_t Index)
{
    TPatternStripes *stripes = PatternStripes();
    auto *frame = new TFraFuellungStreifen(SBStripes->widget());
    frame->setObjectName(QStringLiteral("FraFuellungStreifen%1").arg(Index));
    frame->move(0, Index * StripeFrameHeight);
    frame->SetStripe(stripes->GetStripe(Index), Index, stripes->Count());
    frame->OnChange = [this](QObject *) { InvalidatePreview(); };
    // The callbacks use the position the frame passes in, not the Index of its creation. At the
    // ends, At + 1 or At - 1 falls outside the list and StripeMoveClick ignores it.
    frame->OnDeleteClick = [this](TFraFuellungStreifen *, int32_t At) { StripeDeleteClick(At); };
    frame->OnDownClick = [this](TFraFuellungStreifen *, int32_t At) { StripeMoveClick(At, At + 1); };
    frame->OnUpClick = [this](TFraFuellungStreifen *, int32_t At) { StripeMoveClick(At, At - 1); };
    frame->show();
    FStripeFrames[static_cast<size_t>(Index)] = frame;
    SBStripes->widget()->resize(SBStripes->widget()->width(),
                                static_cast<int>(FStripeFrames.size()) * StripeFrameHeight);
}

void TDlgFuellung::ReleaseStripeFrame(TFraFuellungStreifen *Frame)
{
    if (!Frame)
        return;
    // The frame may be the one whose button is being handled: it goes once the click is over.
    Frame->OnChange = nullptr;
    Frame->OnDeleteClick = nullptr;
    Frame->OnDownClick = nullptr;
    Frame->OnUpClick = nullptr;
    // Lets go of the stripe at once, because the frame itself lives on until the event loop
    // deletes it and the stripe may be gone earlier.
    Frame->SetStripe(nullptr, -1, 0);
    Frame->hide();
    Frame->deleteLater();
}

void TDlgFuellung::CreateStripeFrames()
{
    // The element-fill window may be open on a box of a frame that goes now.
    if (TFrmPatternFill *window = FrmPatternFillIfAny(); window && window->isVisible())
        window->Unbind();
    for (TFraFuellungStreifen *frame : FStripeFrames)
        ReleaseStripeFrame(frame);
    // The list is emptied before the pattern is tested, so no released frame stays in it when
    // there is no stripes pattern.
    FStripeFrames.clear();
    TPatternStripes *stripes = PatternStripes();
    if (!stripes)
        return;
    // All slots must exist before the loop, because CreateStripeFrame assigns by index and takes
    // the content height from the size of this list.
    FStripeFrames.resize(static_cast<size_t>(stripes->Count()), nullptr);
    for (int32_t i = 0; i < stripes->Count(); ++i)
        CreateStripeFrame(i);
    // Matters for a pattern without stripes: the loop then creates nothing, and this sets the
    // height to 0.
    SBStripes->widget()->resize(SBStripes->widget()->width(), stripes->Count() * StripeFrameHeight);
}

// Binds frame i to stripe i again after the stripes were moved, added or removed. The total is
// passed along too, as it changes with each addition or removal. Slots must not be null here.
void TDlgFuellung::UpdateStripeFrames()
{
    TPatternStripes *stripes = PatternStripes();
    if (!stripes)
        return;
    const auto count = std::min<int32_t>(stripes->Count(), static_cast<int32_t>(FStripeFrames.size()));
    for (int32_t i = 0; i < count; ++i)
        FStripeFrames[static_cast<size_t>(i)]->SetStripe(stripes->GetStripe(i), i, stripes->Count());
}

void TDlgFuellung::BtnStripesAppendClick()
{
    TPatternStripes *stripes = PatternStripes();
    if (!stripes)
        return;
    // A new stripe begins as a copy of the last one: with three stripes, number 2 is copied and
    // the copy becomes number 3. An empty pattern gets a default stripe.
    if (stripes->Count() > 0)
        stripes->AddStripe(std::make_unique<TPatternStripe>(*stripes->GetStripe(stripes->Count() - 1)));
    else
        stripes->AddStripe(std::make_unique<TPatternStripe>());
    // The empty slot is filled by the next call, before UpdateStripeFrames uses every entry.
    FStripeFrames.push_back(nullptr);
    CreateStripeFrame(stripes->Count() - 1);
    UpdateStripeFrames();
    InvalidatePreview();
}

void TDlgFuellung::StripeDeleteClick(int32_t Index)
{
    TPatternStripes *stripes = PatternStripes();
    // The last remaining stripe cannot be deleted.
    if (!stripes || stripes->Count() <= 1 || Index < 0 || Index >= stripes->Count())
        return;
    // The fill window may be bound to a fill of a stripe that is about to go, so it is released
    // before anything is deleted.
    if (TFrmPatternFill *window = FrmPatternFillIfAny(); window && window->isVisible())
        window->Unbind();
    // Frames are bound by position: the last one goes, the others take the stripes after Index.
    for (TFraFuellungStreifen *frame : FStripeFrames)
        frame->SetStripe(nullptr, frame->Index(), stripes->Count());
    // By now no frame refers to a stripe, so none is left with a pointer to the deleted one.
    // Deleting number 1 of four releases frame 3; UpdateStripeFrames then gives frame 1 the old
    // stripe 2 and frame 2 the old stripe 3.
    stripes->DeleteStripe(Index);
    ReleaseStripeFrame(FStripeFrames.back());
    FStripeFrames.pop_back();
    SBStripes->widget()->resize(SBStripes->widget()->width(),
                                static_cast<int>(FStripeFrames.size()) * StripeFrameHeight);
    UpdateStripeFrames();
    InvalidatePreview();
}

// Swaps two stripes while the frames stay where they are and are bound anew. The range check also
// absorbs "up" on the first stripe, where Other is -1, and "down" on the last, where Other equals
// the count.
void TDlgFuellung::StripeMoveClick(int32_t Index, int32_t Other)
{
    TPatternStripes *stripes = PatternStripes();
    if (!stripes || Index < 0 || Other < 0 || Index >= stripes->Count() || Other >= stripes->Count())
        return;
    stripes->Exchange(Index, Other);
    UpdateStripeFrames();
    InvalidatePreview();
}
