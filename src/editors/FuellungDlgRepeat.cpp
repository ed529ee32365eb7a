// The grid group "Verteilung:" that the pages of the repeated motifs share.

#include "FuellungDlg.h"

#include "FuellungDlgPageTools.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <QCheckBox>

#include <algorithm>

// Supplies the parts that pages with repeated motifs have in common: a group of distance and
// offset inputs with a stagger switch, and a fill box whose window offers two extra check boxes.
// BuildRepeatGroup creates and connects the inputs and hands them back, and the page later passes
// the same set to ShowRepeat to fill them. Both find the pattern through its kind at the moment of
// use, so the kind must name a pattern derived from TPatternRepeat or nothing happens. Callers
// have to size the group before building, since the column width is computed from it.
TDlgFuellung::TRepeatInputs TDlgFuellung::BuildRepeatGroup(QWidget *Group, const QString &DistanceLabel,
                                                           TPatternType Kind)
{
    // Two columns of inputs share what the group leaves beside the labels.
    const int width = std::clamp((Group->width() - 90) / 2, 50, 70);
    // Labels start at 8 and are 66 wide, so they end at 74, just before this column. In a group
    // 248 wide the formula gives 79, clamped to 70, which puts the right column at 152 and its end
    // at 222.
    const int left = 76;
    const int right = left + width + 6;
    PageLabelAt(QStringLiteral("horz.:"), Group, left, 18, width);
    PageLabelAt(QStringLiteral("vert.:"), Group, right, 18, width);
    PageLabelAt(DistanceLabel, Group, 8, 40, 66);
    PageLabelAt(QStringLiteral("Offset:"), Group, 8, 68, 66);
    TRepeatInputs inputs;
    inputs.DeltaX = PageFloatAt(Group, left, 40, width, -100, 100);
    inputs.DeltaY = PageFloatAt(Group, right, 40, width, -100, 100);
    inputs.OffsetX = PageFloatAt(Group, left, 68, width, -100, 100);
    inputs.OffsetY = PageFloatAt(Group, right, 68, width, -100, 100);
    inputs.Stagger = new QCheckBox(QStringLiteral("Jede 2. Reihe und Spalte versetzt"), Group);
    inputs.Stagger->setGeometry(8, 98, std::max(120, Group->width() - 12), 22);

    // Each input stores its millimetres as tenths at once.
    const auto bind = [this, Kind](TFloatInput *Input, void (TPatternRepeat::*Setter)(float)) {
        // The inner function outlives this call, so it captures copies of the input and the setter
        // pointer. One body thus serves all four values.
        Input->OnChangeValue = [this, Kind, Input, Setter] {
            auto *pattern = dynamic_cast<TPatternRepeat *>(WorkingPattern(Kind));
            // While FUpdating is set a change of value is ignored, so filling the controls does
            // not write back into the pattern.
            if (FUpdating || !pattern)
                return;
            (pattern->*Setter)(static_cast<float>(Input->Value() * 10));
            InvalidatePreview();
        };
    };
    bind(inputs.DeltaX, &TPatternRepeat::SetDeltaX);
    bind(inputs.DeltaY, &TPatternRepeat::SetDeltaY);
    bind(inputs.OffsetX, &TPatternRepeat::SetOffsetX);
    bind(inputs.OffsetY, &TPatternRepeat::SetOffsetY);
    connect(inputs.Stagger, &QCheckBox::clicked, this, [this, Kind](bool Checked) {
        auto *pattern = dynamic_cast<TPatternRepeat *>(WorkingPattern(Kind));
        if (FUpdating || !pattern)
            return;
        pattern->SetStagger(Checked);
        InvalidatePreview();
    });
    return inputs;
}

// Shows stored tenths as millimetres: a DeltaX of 125 appears as 12.5. Inputs must be a complete
// set as returned by BuildRepeatGroup, since its pointers are used without a test.
void TDlgFuellung::ShowRepeat(const TRepeatInputs &Inputs, TPatternType Kind)
{
    const auto *pattern = dynamic_cast<TPatternRepeat *>(WorkingPattern(Kind));
    if (!pattern)
        return;
    Inputs.DeltaX->SetValue(pattern->DeltaX() / 10.0);
    Inputs.DeltaY->SetValue(pattern->DeltaY() / 10.0);
    Inputs.OffsetX->SetValue(pattern->OffsetX() / 10.0);
    Inputs.OffsetY->SetValue(pattern->OffsetY() / 10.0);
    Inputs.Stagger->setChecked(pattern->Stagger());
}

// The ShowExtras callbacks make these check boxes visible and their TakeExtras counterparts do not
// hide them, so this clears them away for a box that has no extras.
void TDlgFuellung::HideFillExtras(TFrmPatternFill &Window)
{
    Window.CheckBox1()->hide();
    Window.CheckBox2()->hide();
}

namespace {

// Accepts a null fill and answers false for it, which lets callers test the fill and its type in
// one step.
bool ChangesColors(const TPatternFill *Fill)
{
    return Fill && Fill->FillType() == pftMultiColor;
}

// Turning the order only means something for changing colours run from the centre in order.
void EnableBlendReverse(TFrmPatternFill &Window, const TPatternFill *Fill)
{
    // The order of the conditions matters: ChangesColors is false for a null fill, so RandomColors
    // is not reached without one.
    Window.CheckBox2()->setEnabled(ChangesColors(Fill) && Window.CheckBox1()->isChecked() &&
                                   !Fill->RandomColors());
}

} // namespace

TElementFillBox TDlgFuellung::CenterBlendFillBox(std::function<TPatternFill *()> Fill,
                                                 std::function<std::pair<bool, bool>()> Get,
                                                 std::function<void(bool Center, bool Reverse)> Set)
{
    TElementFillBox box;
    box.Fill = Fill;
    box.MultiColor = true;
    box.RandomColors = true;
    box.ShowExtras = [Fill, Get](TFrmPatternFill &Window) {
        const TPatternFill *fill = Fill();
        const auto [center, reverse] = Get();
        Window.CheckBox1()->setText(QStringLiteral("von innen heraus"));
        Window.CheckBox1()->setChecked(center);
        Window.CheckBox1()->setEnabled(ChangesColors(fill));
        Window.CheckBox1()->show();
        Window.CheckBox2()->setText(QStringLiteral("Reihenfolge drehen"));
        Window.CheckBox2()->setChecked(reverse);
        Window.CheckBox2()->show();
        EnableBlendReverse(Window, fill);
    };
    // Both ticks are passed on even if a box is disabled, because disabling does not clear it. The
    // second box is then enabled anew, as its state depends on the first.
    box.TakeExtras = [Fill, Set](TFrmPatternFill &Window) {
        Set(Window.CheckBox1()->isChecked(), Window.CheckBox2()->isChecked());
        EnableBlendReverse(Window, Fill());
    };
    return box;
}
