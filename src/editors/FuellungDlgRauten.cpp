// The "Rauten" page of the fill dialog: diamonds alone, or gathered into stars on a grid.

#include "FuellungDlg.h"

#include "ExpandBox.h"
#include "FuellungDlgPageTools.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFills.h"
#include "PatternRauten.h"
#include "ZovPanel.h"

#include <QCheckBox>

// Edits a working TPatternRauten: size, star arrangement, fill and outline. BuildRautenPage
// creates the controls and connects them, and ShowRauten fills them from the pattern. Simple
// values are written by handlers that skip their work while FUpdating is set, whereas the line and
// fill boxes reach the pattern through callbacks passed to shared helpers. The repeat inputs also
// come from a shared helper and are kept as members so that ShowRauten can fill them.
TPatternRauten *TDlgFuellung::PatternRauten() const
{
    return dynamic_cast<TPatternRauten *>(WorkingPattern(ptRauten));
}

void TDlgFuellung::BuildRautenPage()
{
    QWidget *page = FPatternPages[ptRauten];

    GBRauten = new TZovGroupBox(QStringLiteral("Rauten:"), page);
    GBRauten->setGeometry(6, 2, 290, 254);
    PageLabelAt(QStringLiteral("Größe:"), GBRauten, 8, 18, 60);
    FIRauteSize = PageFloatAt(GBRauten, 70, 18, 70, 0, 500);
    PageLabelAt(QStringLiteral("mm"), GBRauten, 144, 18, 30);

    CPRauteStars = new TZovCheckPanel(GBRauten);
    CPRauteStars->SetCaption(QStringLiteral("In Sternform:"));
    CPRauteStars->setGeometry(6, 46, 278, 202);
    PageLabelAt(QStringLiteral("Anzahl pro Stern:"), CPRauteStars, 8, 22, 124);
    // A star has at least 5 and at most 15 diamonds; the input holds the value to that range.
    IIRauteAnzahl = PageIntAt(CPRauteStars, 134, 22, 60, 5, 15);
    PageLabelAt(QStringLiteral("Drehung der Sterne:"), CPRauteStars, 8, 50, 124);
    FIRauteAngle = PageFloatAt(CPRauteStars, 134, 50, 60, 0, 360);
    PageLabelAt(QStringLiteral("°"), CPRauteStars, 198, 50, 20);
    GBRautenRepeat = new TZovGroupBox(QStringLiteral("Verteilung:"), CPRauteStars);
    GBRautenRepeat->setGeometry(6, 76, 240, 122);
    // The helper creates the five inputs inside the group and returns them. No handlers are
    // attached to them in this method.
    const TRepeatInputs repeat = BuildRepeatGroup(GBRautenRepeat, QStringLiteral("Abst.:"), ptRauten);
    FIRauteDeltaX = repeat.DeltaX;
    FIRauteDeltaY = repeat.DeltaY;
    FIRauteOffsetX = repeat.OffsetX;
    FIRauteOffsetY = repeat.OffsetY;
    CBRauteStagger = repeat.Stagger;

    GBRautenColors = new TZovGroupBox(QStringLiteral("Farben:"), page);
    GBRautenColors->setGeometry(302, 2, 200, 120);
    PageLabelAt(QStringLiteral("Füllung:"), GBRautenColors, 8, 18, 100);
    EBRauteFill = new TExpandBox(GBRautenColors);
    EBRauteFill->setGeometry(8, 40, 180, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), GBRautenColors, 8, 66, 100);
    LSBRauteLine = new TLineStyleBox(GBRautenColors);
    LSBRauteLine->setGeometry(8, 88, 180, 25);

    // The diamond pattern's setters rebuild its motif.
    FIRauteSize->OnChangeValue = [this] {
        if (TPatternRauten *rauten = PatternRauten(); rauten && !FUpdating) {
            // Millimetres to tenths, so 12.5 in the field becomes 125 in the pattern. ShowRauten
            // divides by 10 again.
            rauten->SetGroesse(static_cast<float>(FIRauteSize->Value() * 10));
            InvalidatePreview();
        }
    };
    IIRauteAnzahl->OnChangeValue = [this] {
        if (TPatternRauten *rauten = PatternRauten(); rauten && !FUpdating) {
            rauten->SetAnzahl(IIRauteAnzahl->Value());
            InvalidatePreview();
        }
    };
    FIRauteAngle->OnChangeValue = [this] {
        if (TPatternRauten *rauten = PatternRauten(); rauten && !FUpdating) {
            // Degrees are stored as entered, without the factor of 10 used for the size.
            rauten->SetAngle(static_cast<float>(FIRauteAngle->Value()));
            InvalidatePreview();
        }
    };
    // The panel enables its content itself, only while checked.
    CPRauteStars->OnChecked = [this] {
        if (TPatternRauten *rauten = PatternRauten(); rauten && !FUpdating) {
            rauten->SetStars(CPRauteStars->Checked());
            InvalidatePreview();
        }
    };
    // The box gets a function instead of a pointer, so a replaced pattern cannot leave it with a
    // stale line. The function returns null when there is no diamond pattern.
    BindLineStyleBox(LSBRauteLine, [this] { return PatternRauten() ? PatternRauten()->Line() : nullptr; });
    BindElementFillBox(
        EBRauteFill,
        CenterBlendFillBox([this] { return PatternRauten() ? PatternRauten()->Fill() : nullptr; },
                           [this] {
                               // The pair is centre first, then reverse, matching the parameters
                               // of the setter below. Without a pattern both flags read as false.
                               const TPatternRauten *rauten = PatternRauten();
                               return rauten ? std::pair(rauten->BlendCenter(), rauten->BlendReverse())
                                             : std::pair(false, false);
                           },
                           [this](bool Center, bool Reverse) {
                               if (TPatternRauten *rauten = PatternRauten()) {
                                   rauten->SetBlendCenter(Center);
                                   rauten->SetBlendReverse(Reverse);
                               }
                           }));
}

// Needs FUpdating set by the caller: the checks in the handlers rely on it, and without it a value
// set here could be written back and rebuild the motif.
void TDlgFuellung::ShowRauten()
{
    const TPatternRauten *rauten = PatternRauten();
    if (!rauten)
        return;
    FIRauteSize->SetValue(rauten->Groesse() / 10.0);
    CPRauteStars->SetChecked(rauten->Stars());
    IIRauteAnzahl->SetValue(rauten->Anzahl());
    FIRauteAngle->SetValue(rauten->Angle());
    ShowLineStyle(LSBRauteLine, *rauten->Line());
    // The inputs are matched by position, so they must be listed as distances, offsets and then
    // the stagger box.
    ShowRepeat({FIRauteDeltaX, FIRauteDeltaY, FIRauteOffsetX, FIRauteOffsetY, CBRauteStagger}, ptRauten);
    // The fill box is not given a value. It was bound to callbacks that read the pattern, so a
    // repaint is requested instead.
    EBRauteFill->update();
}
