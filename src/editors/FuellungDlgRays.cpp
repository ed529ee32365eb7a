// The "Strahlen" page of the fill dialog: rays from a centre with an optional inner circle.

#include "FuellungDlg.h"

#include "ExpandBox.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternRays.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Creates a caption of fixed height owned by Parent, which deletes it together with its other
// children. The result matters only where the text changes later, as with LbRaysRayWidth;
// elsewhere it is dropped.
QLabel *RaysLabel(const QString &Text, QWidget *Parent, int X, int Y, int W = 90)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 22);
    return label;
}

// Gives the number fields of this page a common size, step and precision, so that a caller chooses
// just place and range. Min and Max are in the unit the field shows (percent or millimetres), not
// in the unit the pattern stores.
TFloatInput *RaysFloatInput(QWidget *Parent, int X, int Y, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 64, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetPrecision(1);
    return input;
}

} // namespace

// Looks the pattern up again on every call instead of keeping a pointer, so the callbacks follow a
// change of the working pattern. The result is null when the working pattern is missing or of
// another class, and callers have to test for that.
TPatternRays *TDlgFuellung::PatternRays() const
{
    return dynamic_cast<TPatternRays *>(WorkingPattern(ptRays));
}

// Creates the controls first and then attaches the callbacks, which capture this and read the
// member pointers set here. An edit goes from the control through a unit conversion into the
// pattern and then to InvalidatePreview; ShowRays does the reverse conversion. A new setting
// therefore needs a matching change in both places.
void TDlgFuellung::BuildRaysPage()
{
    QWidget *page = FPatternPages[ptRays];

    auto *center = new TZovGroupBox(QStringLiteral("Zentrum:"), page);
    center->setGeometry(6, 4, 250, 108);
    RaysLabel(QStringLiteral("Durchmesser*:"), center, 8, 20);
    FIRaysInnerSize = RaysFloatInput(center, 100, 20, 0, 50);
    RaysLabel(QStringLiteral("Füllung:"), center, 8, 48);
    EBRaysInnerFill = new TExpandBox(center);
    EBRaysInnerFill->setGeometry(100, 48, 142, 24);
    RaysLabel(QStringLiteral("Umrahmung:"), center, 8, 76);
    LSBRaysInnerLine = new TLineStyleBox(center);
    LSBRaysInnerLine->setGeometry(100, 76, 142, 24);

    RaysLabel(QStringLiteral("Horiz. Lage: "), page, 264, 8);
    FIRaysCenterH = RaysFloatInput(page, 354, 8, -50, 50);
    RaysLabel(QStringLiteral("Vert. Lage: "), page, 264, 36);
    FIRaysCenterV = RaysFloatInput(page, 354, 36, -50, 50);
    auto *relative = new QLabel(QStringLiteral("relativ zur\nBreite bzw.\nHöhe der\nFüllfläche"), page);
    relative->setGeometry(426, 4, 84, 64);

    auto *rays = new TZovGroupBox(QStringLiteral("Strahlen:"), page);
    rays->setGeometry(6, 114, 498, 118);
    RaysLabel(QStringLiteral("Anzahl:"), rays, 8, 20);
    IIRaysRays = new TIntInput(rays);
    IIRaysRays->setGeometry(100, 20, 64, 24);
    IIRaysRays->SetMin(10);
    IIRaysRays->SetMax(200);
    RaysLabel(QStringLiteral("Abstand*:"), rays, 8, 48);
    FIRaysRayStart = RaysFloatInput(rays, 100, 48, 0, 50);
    FIRaysRayStart->SetAutoRange(true);
    RaysLabel(QStringLiteral("Länge*:"), rays, 8, 76);
    FIRaysRayEnd = RaysFloatInput(rays, 100, 76, 50, 200);
    CBRaysAutoLen = new QCheckBox(QStringLiteral("Automatisch"), rays);
    CBRaysAutoLen->setGeometry(170, 76, 100, 22);
    // This label is kept in a member because UpdateRayWidth rewrites it whenever the meaning of
    // the field beside it changes.
    LbRaysRayWidth = RaysLabel(QStringLiteral("Rel. Breite:"), rays, 170, 20);
    // One range of 1 to 100 serves both meanings of the field: as a percentage it gives 0.01 to
    // 1.0, as millimetres 10 to 1000 tenths.
    FIRaysRayWidth = RaysFloatInput(rays, 260, 20, 1, 100);
    CBRaysPeaked = new QCheckBox(QStringLiteral("Spitzer Beginn"), rays);
    CBRaysPeaked->setGeometry(170, 48, 122, 22);
    CBRaysAsLines = new QCheckBox(QStringLiteral("Linien"), rays);
    CBRaysAsLines->setGeometry(330, 20, 80, 22);
    RaysLabel(QStringLiteral("Füllung:"), rays, 296, 48, 76);
    EBRaysRayFill = new TExpandBox(rays);
    EBRaysRayFill->setGeometry(372, 48, 118, 24);
    RaysLabel(QStringLiteral("Umrahmung:"), rays, 296, 76, 76);
    LSBRaysRayLine = new TLineStyleBox(rays);
    LSBRaysRayLine->setGeometry(372, 76, 118, 24);

    auto *note = new QLabel(QStringLiteral("* relativ zur kürzesten Seite der Füllfläche "), page);
    note->setGeometry(6, 236, 498, 20);

    FIRaysInnerSize->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            // The pattern stores a fraction where the field shows a percentage: the range 0 to 50
            // becomes 0 to 0.5.
            rays->SetInnerSize(static_cast<float>(FIRaysInnerSize->Value() / 100.0));
            InvalidatePreview();
        }
    };
    FIRaysCenterH->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            // The field counts from the middle of the area, the pattern from its edge. An entry of
            // 0 gives 0.5, -50 gives 0 and 25 gives 0.75.
            rays->SetCenterH(static_cast<float>(FIRaysCenterH->Value() / 100.0 + 0.5));
            InvalidatePreview();
        }
    };
    FIRaysCenterV->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            rays->SetCenterV(static_cast<float>(FIRaysCenterV->Value() / 100.0 + 0.5));
            InvalidatePreview();
        }
    };
    IIRaysRays->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            rays->SetRays(IIRaysRays->Value());
            InvalidatePreview();
        }
    };
    FIRaysRayStart->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            rays->SetRayStart(static_cast<float>(FIRaysRayStart->Value() / 100.0));
            InvalidatePreview();
        }
    };
    FIRaysRayEnd->OnChangeValue = [this] {
        if (TPatternRays *rays = PatternRays()) {
            // Percentage to fraction again: the field's range of 50 to 200 is stored as 0.5 to
            // 2.0.
            rays->SetRayEnd(static_cast<float>(FIRaysRayEnd->Value() / 100.0));
            InvalidatePreview();
        }
    };
    // The width has a handler of its own because the conversion depends on whether rays are drawn
    // as lines.
    FIRaysRayWidth->OnChangeValue = [this] { FIRaysRayWidthChangeValue(); };
    // Qt emits clicked for a user's click but not for setChecked, so ShowRays can set the three
    // check boxes without writing back into the pattern.
    connect(CBRaysAsLines, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternRays *rays = PatternRays()) {
            // The pattern has to know the new kind before UpdateRayWidth refills the width field,
            // because FIRaysRayWidthChangeValue asks the pattern which of the two widths an entry
            // belongs to.
            rays->SetRayAsLine(Checked);
            UpdateRayWidth();
            InvalidatePreview();
        }
    });
    connect(CBRaysAutoLen, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternRays *rays = PatternRays()) {
            rays->SetRayAutoLen(Checked);
            // A length typed by hand has no use while the length is automatic. Just the flag is
            // written here, so the number in the field stays for the time the box is cleared
            // again.
            FIRaysRayEnd->setEnabled(!Checked);
            InvalidatePreview();
        }
    });
    connect(CBRaysPeaked, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternRays *rays = PatternRays()) {
            rays->SetRayPeaked(Checked);
            InvalidatePreview();
        }
    });

    // The boxes receive a function instead of a pointer, so the line style is fetched from
    // whichever pattern is current at the time, or null if that is no ray pattern.
    BindLineStyleBox(LSBRaysInnerLine, [this]() -> TLineStyle * {
        TPatternRays *rays = PatternRays();
        return rays ? rays->InnerLine() : nullptr;
    });
    BindLineStyleBox(LSBRaysRayLine, [this]() -> TLineStyle * {
        TPatternRays *rays = PatternRays();
        return rays ? rays->RayLine() : nullptr;
    });
    TElementFillBox inner;
    inner.Fill = [this]() -> TPatternFill * {
        TPatternRays *rays = PatternRays();
        return rays ? rays->InnerFill() : nullptr;
    };
    BindElementFillBox(EBRaysInnerFill, inner);
    TElementFillBox ray;
    ray.Fill = [this]() -> TPatternFill * {
        TPatternRays *rays = PatternRays();
        return rays ? rays->RayFill() : nullptr;
    };
    // Rays may take several or random colours; the inner circle's box above keeps the defaults of
    // these two switches.
    ray.MultiColor = true;
    ray.RandomColors = true;
    BindElementFillBox(EBRaysRayFill, ray);
}

// Copies the pattern into the controls with the inverse of each conversion in BuildRaysPage, and
// leaves the page untouched if the working pattern is no ray pattern.
void TDlgFuellung::ShowRays()
{
    TPatternRays *rays = PatternRays();
    if (!rays)
        return;
    FIRaysInnerSize->SetValue(rays->InnerSize() * 100.0);
    // A stored centre of 0.75 shows as 25, and 0.5, the middle, shows as 0.
    FIRaysCenterH->SetValue((rays->CenterH() - 0.5) * 100.0);
    FIRaysCenterV->SetValue((rays->CenterV() - 0.5) * 100.0);
    IIRaysRays->SetValue(rays->Rays());
    FIRaysRayStart->SetValue(rays->RayStart() * 100.0);
    FIRaysRayEnd->SetValue(rays->RayEnd() * 100.0);
    CBRaysAutoLen->setChecked(rays->RayAutoLen());
    CBRaysPeaked->setChecked(rays->RayPeaked());
    CBRaysAsLines->setChecked(rays->RayAsLine());
    FIRaysRayEnd->setEnabled(!rays->RayAutoLen());
    // Both line styles are dereferenced without a test, so a ray pattern must have them.
    ShowLineStyle(LSBRaysInnerLine, *rays->InnerLine());
    ShowLineStyle(LSBRaysRayLine, *rays->RayLine());
    EBRaysInnerFill->update();
    EBRaysRayFill->update();
    // This has to follow the setChecked call for CBRaysAsLines, because UpdateRayWidth takes the
    // kind of width from that check box.
    UpdateRayWidth();
}

void TDlgFuellung::UpdateRayWidth()
{
    TPatternRays *rays = PatternRays();
    if (!rays)
        return;
    if (CBRaysAsLines->isChecked()) {
        LbRaysRayWidth->setText(QStringLiteral("Breite (mm):"));
        // The absolute width is stored in tenths of a millimetre: 25 shows as 2.5.
        FIRaysRayWidth->SetValue(rays->RayAbsWidth() / 10.0);
    } else {
        LbRaysRayWidth->setText(QStringLiteral("Rel. Breite:"));
        // The relative width is stored as a fraction: 0.4 shows as 40.
        FIRaysRayWidth->SetValue(rays->RayRelWidth() * 100.0);
    }
}

// Reverses the conversions of UpdateRayWidth: an entry of 2.5 is stored as 25 for lines, and as
// 0.025 for a relative width.
void TDlgFuellung::FIRaysRayWidthChangeValue()
{
    TPatternRays *rays = PatternRays();
    if (!rays)
        return;
    // Only the width of the present kind changes; the other comes back when "Linien" flips.
    if (rays->RayAsLine())
        rays->SetRayAbsWidth(static_cast<float>(FIRaysRayWidth->Value() * 10.0));
    else
        rays->SetRayRelWidth(static_cast<float>(FIRaysRayWidth->Value() / 100.0));
    InvalidatePreview();
}
