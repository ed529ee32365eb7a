// The "Kreise" page of the fill dialog: an inner circle ringed by outer circles, on a grid.

#include "FuellungDlg.h"

#include "ExpandBox.h"
#include "FuellungDlgPageTools.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternCircles.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

// "Durchmesser:" shows the diameter in millimetres of a radius in tenths.
constexpr double CircleRadiusToDiameter = 0.2;

} // namespace

TPatternCircles *TDlgFuellung::PatternCircles() const
{
    return dynamic_cast<TPatternCircles *>(WorkingPattern(ptCircles));
}

void TDlgFuellung::BuildCirclesPage()
{
    QWidget *page = FPatternPages[ptCircles];

    GBCirclesInner = new TZovGroupBox(QStringLiteral("Innerer Kreis:"), page);
    GBCirclesInner->setGeometry(6, 4, 244, 110);
    PageLabelAt(QStringLiteral("Durchmesser:"), GBCirclesInner, 8, 20, 84);
    FICirclesInnerRadius = PageFloatAt(GBCirclesInner, 94, 20, 70, 0, 200);
    PageLabelAt(QStringLiteral("mm"), GBCirclesInner, 168, 20, 30);
    PageLabelAt(QStringLiteral("Füllung:"), GBCirclesInner, 8, 48, 84);
    EBCirclesInner = new TExpandBox(GBCirclesInner);
    EBCirclesInner->setGeometry(94, 48, 140, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), GBCirclesInner, 8, 78, 84);
    LSBCirclesInner = new TLineStyleBox(GBCirclesInner);
    LSBCirclesInner->setGeometry(94, 78, 140, 25);

    GBCirclesRepeat = new TZovGroupBox(QStringLiteral("Verteilung:"), page);
    GBCirclesRepeat->setGeometry(6, 118, 244, 128);
    const TRepeatInputs repeat = BuildRepeatGroup(GBCirclesRepeat, QStringLiteral("Abstand:"), ptCircles);
    FICirclesDeltaX = repeat.DeltaX;
    FICirclesDeltaY = repeat.DeltaY;
    FICirclesOffsetX = repeat.OffsetX;
    FICirclesOffsetY = repeat.OffsetY;
    CBCirclesStagger = repeat.Stagger;

    GBCirclesOuter = new TZovGroupBox(QStringLiteral("Äußere Kreise:"), page);
    GBCirclesOuter->setGeometry(256, 4, 248, 214);
    const char *labels[] = {
        "Anzahl Kreise:", "Abstand:", "Durchmesser:", "Startwinkel:", "Füllung:", "Umrahmung:"};
    for (int row = 0; row < 6; ++row)
        PageLabelAt(QString::fromUtf8(labels[row]), GBCirclesOuter, 8, 20 + 30 * row, 96);
    IICirclesOuterCircles = PageIntAt(GBCirclesOuter, 106, 20, 70, 3, 40);
    FICirclesOuterDistance = PageFloatAt(GBCirclesOuter, 106, 50, 70, -100, 100);
    FICirclesOuterRadius = PageFloatAt(GBCirclesOuter, 106, 80, 70, 0, 200);
    FICirclesOuterAngle = PageFloatAt(GBCirclesOuter, 106, 110, 70, 0, 359);
    PageLabelAt(QStringLiteral("mm"), GBCirclesOuter, 180, 50, 30);
    PageLabelAt(QStringLiteral("mm"), GBCirclesOuter, 180, 80, 30);
    PageLabelAt(QStringLiteral("°"), GBCirclesOuter, 180, 110, 30);
    EBCirclesOuter = new TExpandBox(GBCirclesOuter);
    EBCirclesOuter->setGeometry(106, 140, 134, 24);
    LSBCirclesOuter = new TLineStyleBox(GBCirclesOuter);
    LSBCirclesOuter->setGeometry(106, 170, 134, 25);

    FICirclesInnerRadius->OnChangeValue = [this] { FICirclesInnerRadiusChangeValue(); };
    FICirclesOuterDistance->OnChangeValue = [this] { FICirclesOuterDistanceChangeValue(); };
    IICirclesOuterCircles->OnChangeValue = [this] {
        if (TPatternCircles *circles = PatternCircles(); circles && !FUpdating) {
            circles->SetOuterCircles(IICirclesOuterCircles->Value());
            InvalidatePreview();
        }
    };
    FICirclesOuterRadius->OnChangeValue = [this] {
        if (TPatternCircles *circles = PatternCircles(); circles && !FUpdating) {
            circles->SetOuterRadius(static_cast<float>(FICirclesOuterRadius->Value() / CircleRadiusToDiameter));
            InvalidatePreview();
        }
    };
    FICirclesOuterAngle->OnChangeValue = [this] {
        if (TPatternCircles *circles = PatternCircles(); circles && !FUpdating) {
            circles->SetOuterAngle(static_cast<float>(FICirclesOuterAngle->Value()));
            InvalidatePreview();
        }
    };

    BindLineStyleBox(LSBCirclesInner,
                     [this] { return PatternCircles() ? PatternCircles()->InnerLine() : nullptr; });
    BindLineStyleBox(LSBCirclesOuter,
                     [this] { return PatternCircles() ? PatternCircles()->OuterLine() : nullptr; });

    TElementFillBox inner;
    inner.Fill = [this] { return PatternCircles() ? PatternCircles()->InnerFill() : nullptr; };
    inner.MultiColor = true;
    inner.RandomColors = true;
    inner.ShowExtras = HideFillExtras;
    BindElementFillBox(EBCirclesInner, std::move(inner));

    TElementFillBox outer;
    outer.Fill = [this] { return PatternCircles() ? PatternCircles()->OuterFill() : nullptr; };
    outer.MultiColor = true;
    outer.RandomColors = true;
    outer.ShowExtras = [this](TFrmPatternFill &Window) {
        Window.CheckBox2()->hide();
        Window.CheckBox1()->setText(QStringLiteral("Jeder Kreis anders"));
        Window.CheckBox1()->setChecked(PatternCircles() && PatternCircles()->DiffColors());
        Window.CheckBox1()->setEnabled(true);
        Window.CheckBox1()->show();
    };
    outer.TakeExtras = [this](TFrmPatternFill &Window) {
        if (TPatternCircles *circles = PatternCircles())
            circles->SetDiffColors(Window.CheckBox1()->isChecked());
    };
    BindElementFillBox(EBCirclesOuter, std::move(outer));
}

void TDlgFuellung::ShowCircles()
{
    const TPatternCircles *circles = PatternCircles();
    if (!circles)
        return;
    FICirclesInnerRadius->SetValue(circles->InnerRadius() * CircleRadiusToDiameter);
    IICirclesOuterCircles->SetValue(circles->OuterCircles());
    // The widest range first, so the stored distance is shown as it is.
    FICirclesOuterDistance->SetMin(-100);
    FICirclesOuterDistance->SetValue(circles->OuterDistance() / 10.0);
    FICirclesOuterDistance->SetMin(-circles->InnerRadius() / 10.0);
    FICirclesOuterRadius->SetValue(circles->OuterRadius() * CircleRadiusToDiameter);
    FICirclesOuterAngle->SetValue(circles->OuterAngle());
    ShowLineStyle(LSBCirclesInner, *circles->InnerLine());
    ShowLineStyle(LSBCirclesOuter, *circles->OuterLine());
    ShowRepeat({FICirclesDeltaX, FICirclesDeltaY, FICirclesOffsetX, FICirclesOffsetY, CBCirclesStagger},
               ptCircles);
    EBCirclesInner->update();
    EBCirclesOuter->update();
}

void TDlgFuellung::FICirclesInnerRadiusChangeValue()
{
    TPatternCircles *circles = PatternCircles();
    if (!circles || FUpdating)
        return;
    circles->SetInnerRadius(static_cast<float>(FICirclesInnerRadius->Value() / CircleRadiusToDiameter));
    // The outer circles may overlap the inner one, never past its centre.
    const double minimum = -circles->InnerRadius() / 10.0;
    FICirclesOuterDistance->SetMin(minimum);
    if (FICirclesOuterDistance->Value() < minimum) {
        FICirclesOuterDistance->SetValue(minimum);
        circles->SetOuterDistance(static_cast<float>(minimum * 10));
    }
    InvalidatePreview();
}

void TDlgFuellung::FICirclesOuterDistanceChangeValue()
{
    TPatternCircles *circles = PatternCircles();
    if (!circles || FUpdating)
        return;
    circles->SetOuterDistance(static_cast<float>(FICirclesOuterDistance->Value() * 10));
    InvalidatePreview();
}
