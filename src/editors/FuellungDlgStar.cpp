// The "Polygone/Sterne" page of the fill dialog: a polygon or star on a grid.

#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "FuellungDlgPageTools.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternStar.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

// "Größe:" shows the diameter in millimetres of a radius in tenths.
constexpr double RadiusToSize = 0.2;

// Tests for null before asking for the type, so a star without a fill simply counts as not
// changing colours.
bool ChangingColors(const TPatternFill *Fill)
{
    return Fill && Fill->FillType() == pftMultiColor;
}

// "von innen heraus" and the inner colour only mean something for changing colours inside the
// form; the inner colour is unused while the colours run from the centre.
void EnableStarExtras(TFrmPatternFill &Window, const TPatternStar &Star)
{
    // The state comes from the check boxes and not from the star, so callers have to set the boxes
    // first. Just the type of the fill is read from the pattern.
    const bool inColors = ChangingColors(Star.Fill()) && Window.CheckBox1()->isChecked();
    Window.CheckBox2()->setEnabled(inColors);
    Window.Frame()->PnExtColor->setEnabled(inColors && !Window.CheckBox2()->isChecked());
}

} // namespace

// Null if the working pattern is no star. The callbacks of this page test for it each time, as the
// pattern can change while the page exists.
TPatternStar *TDlgFuellung::PatternStar() const
{
    return dynamic_cast<TPatternStar *>(WorkingPattern(ptStar));
}

// Builds the three groups and connects them. The inputs for the form write straight to the star,
// the group for distribution comes ready connected from BuildRepeatGroup, and the two colour boxes
// get functions that look up the current star's line and fill.
void TDlgFuellung::BuildStarPage()
{
    QWidget *page = FPatternPages[ptStar];

    GBStarShape = new TZovGroupBox(QStringLiteral("Form:"), page);
    GBStarShape->setGeometry(6, 4, 244, 136);
    // The labels are plain UTF-8 literals, which is why fromUtf8 converts them; "Größe:" would
    // suffer otherwise. Rows are 28 apart, giving 20, 48, 76 and 104, the same heights as the
    // inputs below.
    const char *labels[] = {"Ecken:", "Größe:", "Dellung:", "Drehung:"};
    for (int row = 0; row < 4; ++row)
        PageLabelAt(QString::fromUtf8(labels[row]), GBStarShape, 8, 20 + 28 * row, 84);
    // Three corners is the least that makes a polygon.
    IIStarCorners = PageIntAt(GBStarShape, 94, 20, 70, 3, 40);
    FIStarSize = PageFloatAt(GBStarShape, 94, 48, 70, 0, 500);
    PageLabelAt(QStringLiteral("mm"), GBStarShape, 168, 48, 30);
    FIStarConcav = PageFloatAt(GBStarShape, 94, 76, 70, -100, 100);
    FIStarAngle = PageFloatAt(GBStarShape, 94, 104, 70, 0, 360);
    PageLabelAt(QStringLiteral("°"), GBStarShape, 168, 104, 30);

    GBStarColors = new TZovGroupBox(QStringLiteral("Farben:"), page);
    GBStarColors->setGeometry(6, 144, 244, 92);
    PageLabelAt(QStringLiteral("Füllung:"), GBStarColors, 8, 22, 84);
    EBStarFill = new TExpandBox(GBStarColors);
    EBStarFill->setGeometry(94, 22, 140, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), GBStarColors, 8, 54, 84);
    LSBStarLine = new TLineStyleBox(GBStarColors);
    LSBStarLine->setGeometry(94, 54, 140, 25);

    GBStarRepeat = new TZovGroupBox(QStringLiteral("Verteilung:"), page);
    GBStarRepeat->setGeometry(256, 4, 244, 128);
    const TRepeatInputs repeat = BuildRepeatGroup(GBStarRepeat, QStringLiteral("Abstand:"), ptStar);
    FIStarDeltaX = repeat.DeltaX;
    FIStarDeltaY = repeat.DeltaY;
    FIStarOffsetX = repeat.OffsetX;
    FIStarOffsetY = repeat.OffsetY;
    CBStarStagger = repeat.Stagger;

    // The star's setters rebuild its outline.
    IIStarCorners->OnChangeValue = [this] {
        // The change is stored only if the pattern is a star and the dialog is not just filling
        // its controls.
        if (TPatternStar *star = PatternStar(); star && !FUpdating) {
            star->SetCorners(IIStarCorners->Value());
            InvalidatePreview();
        }
    };
    FIStarSize->OnChangeValue = [this] {
        if (TPatternStar *star = PatternStar(); star && !FUpdating) {
            // Dividing undoes the factor used in ShowStar: a size of 50 mm gives a radius of 250
            // tenths, which is 25 mm. The field's upper limit of 500 thus means a radius of 2500.
            star->SetRadius(static_cast<float>(FIStarSize->Value() / RadiusToSize));
            InvalidatePreview();
        }
    };
    FIStarConcav->OnChangeValue = [this] {
        if (TPatternStar *star = PatternStar(); star && !FUpdating) {
            star->SetConcav(static_cast<float>(FIStarConcav->Value()));
            InvalidatePreview();
        }
    };
    FIStarAngle->OnChangeValue = [this] {
        if (TPatternStar *star = PatternStar(); star && !FUpdating) {
            star->SetAngle(static_cast<float>(FIStarAngle->Value()));
            InvalidatePreview();
        }
    };
    BindLineStyleBox(LSBStarLine, [this] { return PatternStar() ? PatternStar()->Line() : nullptr; });

    TElementFillBox fill;
    fill.Fill = [this] { return PatternStar() ? PatternStar()->Fill() : nullptr; };
    fill.MultiColor = true;
    fill.RandomColors = true;
    // The window's extra colour control serves as the inner colour of the star here, so it gets
    // its own caption.
    fill.ExtColorText = QStringLiteral("Innere Farbe:");
    fill.ShowExtras = [this](TFrmPatternFill &Window) {
        const TPatternStar *star = PatternStar();
        // EnableStarExtras takes the star by reference, so this exit for a missing star has to
        // come before it.
        if (!star)
            return;
        Window.CheckBox1()->setText(QStringLiteral("innerhalb der Form"));
        Window.CheckBox1()->setChecked(star->InColors());
        Window.CheckBox1()->setEnabled(true);
        Window.CheckBox1()->show();
        Window.CheckBox2()->setText(QStringLiteral("von innen heraus"));
        Window.CheckBox2()->setChecked(star->BlendCenter());
        Window.CheckBox2()->show();
        Window.ExtColor()->SetGPColor(star->InnerColor());
        // This comes last because it reads the ticks that were set above.
        EnableStarExtras(Window, *star);
    };
    // Takes over all three values even where a control is disabled, so a setting that has no
    // effect at present is kept and returns once it applies again. The controls are then enabled
    // to match the new ticks.
    fill.TakeExtras = [this](TFrmPatternFill &Window) {
        TPatternStar *star = PatternStar();
        if (!star)
            return;
        star->SetInColors(Window.CheckBox1()->isChecked());
        star->SetBlendCenter(Window.CheckBox2()->isChecked());
        star->SetInnerColor(Window.ExtColor()->GPColor());
        EnableStarExtras(Window, *star);
    };
    // The description is complete and not used again here, so its functions can be moved instead
    // of copied.
    BindElementFillBox(EBStarFill, std::move(fill));
}

void TDlgFuellung::ShowStar()
{
    const TPatternStar *star = PatternStar();
    if (!star)
        return;
    IIStarCorners->SetValue(star->Corners());
    // A radius of 250 shows as 50, the diameter in millimetres. Concavity and angle are shown in
    // the unit they are stored in.
    FIStarSize->SetValue(star->Radius() * RadiusToSize);
    FIStarConcav->SetValue(star->Concav());
    FIStarAngle->SetValue(star->Angle());
    ShowLineStyle(LSBStarLine, *star->Line());
    // The braces must list the inputs in the order of TRepeatInputs, as the members are matched by
    // position.
    ShowRepeat({FIStarDeltaX, FIStarDeltaY, FIStarOffsetX, FIStarOffsetY, CBStarStagger}, ptStar);
    EBStarFill->update();
}
