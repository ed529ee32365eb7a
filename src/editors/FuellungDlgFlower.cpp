// The "Blumen" page of the fill dialog: an inner circle with petals around it, on a grid.

#include "FuellungDlg.h"

#include "ExpandBox.h"
#include "FuellungDlgPageTools.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternFlower.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

// "Durchmesser:" shows the diameter in millimetres of a radius in tenths.
constexpr double RadiusToDiameter = 0.2;

} // namespace

TPatternFlower *TDlgFuellung::PatternFlower() const
{
    return dynamic_cast<TPatternFlower *>(WorkingPattern(ptFlower));
}

void TDlgFuellung::BuildFlowerPage()
{
    QWidget *page = FPatternPages[ptFlower];

    GBFlowerCenter = new TZovGroupBox(QStringLiteral("Innerer Kreis:"), page);
    GBFlowerCenter->setGeometry(6, 4, 244, 110);
    PageLabelAt(QStringLiteral("Durchmesser:"), GBFlowerCenter, 8, 20, 84);
    FIFlowerRadius = PageFloatAt(GBFlowerCenter, 94, 20, 70, 0, 200);
    PageLabelAt(QStringLiteral("mm"), GBFlowerCenter, 168, 20, 30);
    PageLabelAt(QStringLiteral("Füllung:"), GBFlowerCenter, 8, 48, 84);
    EBFlowerCenter = new TExpandBox(GBFlowerCenter);
    EBFlowerCenter->setGeometry(94, 48, 140, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), GBFlowerCenter, 8, 78, 84);
    LSBFlowerCenter = new TLineStyleBox(GBFlowerCenter);
    LSBFlowerCenter->setGeometry(94, 78, 140, 25);

    GBFlowerRepeat = new TZovGroupBox(QStringLiteral("Verteilung:"), page);
    GBFlowerRepeat->setGeometry(6, 118, 244, 128);
    const TRepeatInputs repeat = BuildRepeatGroup(GBFlowerRepeat, QStringLiteral("Abstand:"), ptFlower);
    FIFlowerDeltaX = repeat.DeltaX;
    FIFlowerDeltaY = repeat.DeltaY;
    FIFlowerOffsetX = repeat.OffsetX;
    FIFlowerOffsetY = repeat.OffsetY;
    CBFlowerStagger = repeat.Stagger;

    GBFlowerPental = new TZovGroupBox(QStringLiteral("Blütenblatt:"), page);
    GBFlowerPental->setGeometry(256, 4, 248, 242);
    const char *labels[] = {"Anzahl Blätter:", "Abstand:", "Blattlänge:", "Blattbreite:",
                            "Startwinkel:",    "Füllung:", "Umrahmung:"};
    for (int row = 0; row < 7; ++row)
        PageLabelAt(QString::fromUtf8(labels[row]), GBFlowerPental, 8, 20 + 30 * row, 96);
    IIFlowerBlaetter = PageIntAt(GBFlowerPental, 106, 20, 70, 3, 40);
    FIFlowerAbstand = PageFloatAt(GBFlowerPental, 106, 50, 70, -100, 100);
    FIFlowerLaenge = PageFloatAt(GBFlowerPental, 106, 80, 70, 0, 200);
    FIFlowerBreite = PageFloatAt(GBFlowerPental, 106, 110, 70, 0, 200);
    FIFlowerWinkel = PageFloatAt(GBFlowerPental, 106, 140, 70, 0, 359);
    for (int row = 1; row < 4; ++row)
        PageLabelAt(QStringLiteral("mm"), GBFlowerPental, 180, 20 + 30 * row, 30);
    PageLabelAt(QStringLiteral("°"), GBFlowerPental, 180, 140, 30);
    EBFlowerPental = new TExpandBox(GBFlowerPental);
    EBFlowerPental->setGeometry(106, 170, 134, 24);
    LSBFlowerPental = new TLineStyleBox(GBFlowerPental);
    LSBFlowerPental->setGeometry(106, 200, 134, 25);

    FIFlowerRadius->OnChangeValue = [this] { FIFlowerRadiusChangeValue(); };
    FIFlowerAbstand->OnChangeValue = [this] { FIFlowerAbstandChangeValue(); };
    IIFlowerBlaetter->OnChangeValue = [this] {
        if (TPatternFlower *flower = PatternFlower(); flower && !FUpdating) {
            flower->SetBlaetter(IIFlowerBlaetter->Value());
            InvalidatePreview();
        }
    };
    const auto bindLength = [this](TFloatInput *Input, void (TPatternFlower::*Setter)(float), double Factor) {
        Input->OnChangeValue = [this, Input, Setter, Factor] {
            if (TPatternFlower *flower = PatternFlower(); flower && !FUpdating) {
                (flower->*Setter)(static_cast<float>(Input->Value() * Factor));
                InvalidatePreview();
            }
        };
    };
    bindLength(FIFlowerLaenge, &TPatternFlower::SetBlattLaenge, 10);
    bindLength(FIFlowerBreite, &TPatternFlower::SetBlattBreite, 10);
    bindLength(FIFlowerWinkel, &TPatternFlower::SetAngle, 1);

    BindLineStyleBox(LSBFlowerCenter,
                     [this] { return PatternFlower() ? PatternFlower()->CenterLine() : nullptr; });
    BindLineStyleBox(LSBFlowerPental,
                     [this] { return PatternFlower() ? PatternFlower()->PentalLine() : nullptr; });

    TElementFillBox center;
    center.Fill = [this] { return PatternFlower() ? PatternFlower()->CenterFill() : nullptr; };
    center.MultiColor = true;
    center.RandomColors = true;
    center.ShowExtras = HideFillExtras;
    BindElementFillBox(EBFlowerCenter, std::move(center));

    TElementFillBox petals;
    petals.Fill = [this] { return PatternFlower() ? PatternFlower()->PentalFill() : nullptr; };
    petals.MultiColor = true;
    petals.RandomColors = true;
    petals.ShowExtras = [this](TFrmPatternFill &Window) {
        Window.CheckBox2()->hide();
        Window.CheckBox1()->setText(QStringLiteral("Jedes Blatt anders"));
        Window.CheckBox1()->setChecked(PatternFlower() && PatternFlower()->DiffColors());
        Window.CheckBox1()->setEnabled(true);
        Window.CheckBox1()->show();
    };
    petals.TakeExtras = [this](TFrmPatternFill &Window) {
        if (TPatternFlower *flower = PatternFlower())
            flower->SetDiffColors(Window.CheckBox1()->isChecked());
    };
    BindElementFillBox(EBFlowerPental, std::move(petals));
}

void TDlgFuellung::ShowFlower()
{
    const TPatternFlower *flower = PatternFlower();
    if (!flower)
        return;
    FIFlowerRadius->SetValue(flower->Radius() * RadiusToDiameter);
    // The widest range first, so the stored distance is shown as it is.
    FIFlowerAbstand->SetMin(-100);
    FIFlowerAbstand->SetValue(flower->Abstand() / 10.0);
    FIFlowerAbstand->SetMin(-flower->Radius() / 10.0);
    IIFlowerBlaetter->SetValue(flower->Blaetter());
    FIFlowerLaenge->SetValue(flower->BlattLaenge() / 10.0);
    FIFlowerBreite->SetValue(flower->BlattBreite() / 10.0);
    FIFlowerWinkel->SetValue(flower->Angle());
    ShowLineStyle(LSBFlowerCenter, *flower->CenterLine());
    ShowLineStyle(LSBFlowerPental, *flower->PentalLine());
    ShowRepeat({FIFlowerDeltaX, FIFlowerDeltaY, FIFlowerOffsetX, FIFlowerOffsetY, CBFlowerStagger}, ptFlower);
    EBFlowerCenter->update();
    EBFlowerPental->update();
}

void TDlgFuellung::FIFlowerRadiusChangeValue()
{
    TPatternFlower *flower = PatternFlower();
    if (!flower || FUpdating)
        return;
    flower->SetRadius(static_cast<float>(FIFlowerRadius->Value() / RadiusToDiameter));
    // The petals may reach into the inner circle, never past its centre.
    const double minimum = -flower->Radius() / 10.0;
    FIFlowerAbstand->SetMin(minimum);
    if (FIFlowerAbstand->Value() < minimum) {
        FIFlowerAbstand->SetValue(minimum);
        flower->SetAbstand(static_cast<float>(minimum * 10));
    }
    InvalidatePreview();
}

void TDlgFuellung::FIFlowerAbstandChangeValue()
{
    TPatternFlower *flower = PatternFlower();
    if (!flower || FUpdating)
        return;
    flower->SetAbstand(static_cast<float>(FIFlowerAbstand->Value() * 10));
    InvalidatePreview();
}
