/*
 * Shows the shape settings of one form field on six stacked pages and writes each edit straight
 * into that field. The constructor builds the pages and then wires their handlers. SetInfos binds
 * the field and two neighbouring frames and fills the controls with FUpdating raised; ShowFormPage
 * then picks the page, limits, captions and help number for the kind of form. A handler leaves at
 * once unless Editing() holds, writes its value and ends in Changed, which resets the text
 * characters where asked and reports to the host. The size frame's height row is locked from here
 * while equal sides apply.
 */
#include "Frame_ObjForm.h"

#include "Basics.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "Frame_LageGroesse.h"
#include "Frame_TextInfos.h"
#include "FrameLabel.h"
#include "GPExtPen.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPainter>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

TZovPanel *FormFramePanel(QWidget *Parent, int X, int Y, int Width, int Height)
{
    auto *panel = new TZovPanel(Parent);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(X, Y, Width, Height);
    return panel;
}

TMyCheckBox *FormFrameCheck(const QString &Text, QWidget *Parent, int X, int Y, int Width)
{
    auto *box = new TMyCheckBox(Parent);
    box->setText(Text);
    box->setGeometry(X, Y, Width, 20);
    return box;
}

TMyRadioButton *FormFrameRadio(const QString &Text, QWidget *Parent, int X, int Y, int Width)
{
    auto *button = new TMyRadioButton(Parent);
    button->setText(Text);
    button->setGeometry(X, Y, Width, 20);
    return button;
}

// One decimal of a millimetre matches the tenths the field stores, hence the default precision.
// Inputs that take hundredths pass 2.
TFloatInput *FormFrameFloat(TFraObjForm *Frame, QWidget *Parent, int X, int Y, double Min, double Max,
                            double Increment, int Precision = 1)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 80, 24);
    input->SetPrecision(static_cast<TPrecision>(Precision));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Increment);
    ReportRangeErrors(input, Frame);
    return input;
}

TIntInput *FormFrameInt(TFraObjForm *Frame, QWidget *Parent, int X, int Y, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, 70, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    ReportRangeErrors(input, Frame);
    return input;
}

// Blanks that leave room for the input placed over the label's text.
const QString FormFrameGap = QString(22, u' ');

} // namespace

TFraObjForm::TFraObjForm(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjForm"));
    SetHelpContext(this, 114);
    resize(400, 196);

    FrameLabel(QStringLiteral("Art der Form:"), this, 0, 4, 90);
    CBFormType = new TDataComboBox(this);
    CBFormType->setEditable(false);
    CBFormType->setGeometry(92, 0, 308, 24);
    // Each entry carries its form type as its value, so the change handler does not depend on the
    // order of the list.
    for (const TFormTypeItem &item : FillFormTypeList())
        CBFormType->AddValue(item.Name, item.FormType);

    PCForm = new TMyPageControl(this);
    // The page follows the form type, so the user must not switch pages by tab.
    PCForm->tabBar()->hide();
    PCForm->SetShowBorder(false);
    PCForm->setGeometry(0, 30, 400, 166);

    BuildSimplyPage();
    BuildPolygonPage();
    BuildKreuzPage();
    BuildParalellPage();
    BuildRahmenPage();
    BuildStreifenPage();
    // Comes last, because it uses controls from all six pages.
    WireHandlers();
}

TFraObjForm::~TFraObjForm()
{
    // The handlers capture this, and the child widgets outlive this class's part of the object
    // until the QWidget base destructor deletes them. Without this cut a late event would reach a
    // half-destroyed frame.
    DetachChildEvents(this);
    for (TZovColorBox *box : {CBTLColor, CBRahmenHell, CBRahmenDunkel}) {
        box->OnChanged = nullptr;
        box->OnBtnClick = nullptr;
    }
    CPTafelLinien->OnChecked = nullptr;
}

// Serves the rounded rectangle, the octagon and the kinds without a page of their own.
// ShowFormPage changes the captions for the first two and hides the corner group and the radius
// panel for the rest.
void TFraObjForm::BuildSimplyPage()
{
    TSSimply = new TMyTabSheet;
    PCForm->AddPage(TSSimply, QStringLiteral("TSSimply"));
    CBGleichseitig = FormFrameCheck(QStringLiteral("Alle Seiten sind gleich lang"), TSSimply, 4, 2, 300);

    // The group is as wide as its longer caption, "Abflachung an den Ecken:", drawn 8 pixels in
    // with some of the top line left beside it; the inputs beside it move in to make room.
    GBEffektEcken = new TZovGroupBox(QStringLiteral("Rundung an den Ecken:"), TSSimply);
    GBEffektEcken->setGeometry(0, 26, 176, 108);
    CBEckeOL = FormFrameCheck(QStringLiteral("oben links"), GBEffektEcken, 8, 22, 160);
    CBEckeUL = FormFrameCheck(QStringLiteral("unten links"), GBEffektEcken, 8, 42, 160);
    CBEckeOR = FormFrameCheck(QStringLiteral("oben rechts"), GBEffektEcken, 8, 62, 160);
    CBEckeUR = FormFrameCheck(QStringLiteral("unten rechts"), GBEffektEcken, 8, 82, 160);

    PnRundung = FormFramePanel(TSSimply, 178, 26, 222, 136);
    LbRundung = FrameLabel(QStringLiteral("Rundung:"), PnRundung, 4, 2, 200);
    RBRundungG = FormFrameRadio(QStringLiteral("Gleichmäßig:"), PnRundung, 4, 28, 106);
    // The uniform radius and the separate radii each sit on their own panel, so that choosing one
    // disables the other together with its labels.
    PnRundungG = FormFramePanel(PnRundung, 112, 24, 110, 28);
    FIRundungG = FormFrameFloat(this, PnRundungG, 0, 2, 0.0, 30.0, 1.0);
    FrameLabel(QStringLiteral("mm"), PnRundungG, 84, 4, 26);
    RBRundungU = FormFrameRadio(QStringLiteral("Unterschiedlich:"), PnRundung, 4, 56, 150);
    PnRundungU = FormFramePanel(PnRundung, 0, 76, 222, 58);
    FrameLabel(QStringLiteral("horizontal:"), PnRundungU, 24, 6, 84);
    FIRundungH = FormFrameFloat(this, PnRundungU, 112, 2, 0.0, 30.0, 1.0);
    FrameLabel(QStringLiteral("mm"), PnRundungU, 196, 6, 26);
    FrameLabel(QStringLiteral("vertikal:"), PnRundungU, 24, 34, 84);
    FIRundungV = FormFrameFloat(this, PnRundungU, 112, 30, 0.0, 30.0, 1.0);
    FrameLabel(QStringLiteral("mm"), PnRundungU, 196, 34, 26);
}

void TFraObjForm::BuildPolygonPage()
{
    TSPolygon = new TMyTabSheet;
    PCForm->AddPage(TSPolygon, QStringLiteral("TSPolygon"));
    LbEcken = FrameLabel(QStringLiteral("Anzahl der Ecken: "), TSPolygon, 4, 6, 160);
    // Starting limits only; ShowFormPage sets the ones that fit the kind before it shows the
    // count.
    IIEcken = FormFrameInt(this, TSPolygon, 170, 2, 3, 50);
    FrameLabel(QStringLiteral("Drehung (in °):"), TSPolygon, 4, 36, 160);
    // The range lets a turn be typed either way: -90 and 270 describe the same direction.
    IIDrehung = FormFrameInt(this, TSPolygon, 170, 32, -180, 360);
    // Sharpness and rounding have panels of their own because ShowFormPage shows or hides each of
    // them by kind.
    PnSchaerfe = FormFramePanel(TSPolygon, 0, 60, 400, 30);
    FrameLabel(QStringLiteral("Schärfe:"), PnSchaerfe, 4, 6, 160);
    IISchaerfe = FormFrameInt(this, PnSchaerfe, 170, 2, 0, 99);
    PnAbrundung = FormFramePanel(TSPolygon, 0, 90, 400, 30);
    FrameLabel(QStringLiteral("Abrundung:"), PnAbrundung, 4, 6, 160);
    IIAbrundung = FormFrameInt(this, PnAbrundung, 170, 2, 0, 99);
}

void TFraObjForm::BuildKreuzPage()
{
    TSKreuz = new TMyTabSheet;
    PCForm->AddPage(TSKreuz, QStringLiteral("TSKreuz"));
    FrameLabel(QStringLiteral("Einbuchtung:"), TSKreuz, 4, 4, 120);
    RBKrRelativ = FormFrameRadio(QStringLiteral("Relativ:"), TSKreuz, 20, 32, 90);
    // Relative is checked and the fixed panel disabled further down, so the page is consistent
    // before a field is loaded.
    RBKrRelativ->setChecked(true);
    PnKrRelativ = FormFramePanel(TSKreuz, 112, 26, 288, 30);
    IIKrRelativ = FormFrameInt(this, PnKrRelativ, 0, 2, 0, 45);
    FrameLabel(QStringLiteral("% der kürzeren Seite"), PnKrRelativ, 76, 4, 200);
    RBKrFest = FormFrameRadio(QStringLiteral("Fest:"), TSKreuz, 20, 64, 90);
    PnKrFest = FormFramePanel(TSKreuz, 112, 58, 288, 30);
    // Edits the same stored value as the uniform corner radius, RundungG; only the page differs.
    FIKrFest = FormFrameFloat(this, PnKrFest, 0, 2, 0.0, 30.0, 1.0);
    FIKrFest->SetValue(30.0);
    FrameLabel(QStringLiteral("mm"), PnKrFest, 84, 4, 30);
    PnKrFest->SetEnabled(false);
}

void TFraObjForm::BuildParalellPage()
{
    TSParalell = new TMyTabSheet;
    PCForm->AddPage(TSParalell, QStringLiteral("TSParalell"));
    LbRelBasis1 = FrameLabel(QString(), TSParalell, 4, 4, 396);
    LbRelBasis2 = FrameLabel(QString(), TSParalell, 4, 30, 396);
    IIRelBasis = FormFrameInt(this, TSParalell, 34, 26, 0, 100);
    IIRelBasis->SetValue(100);
    // The label below spans the whole row, and the input covers the run of blanks in its text. It
    // has to stay on top to be seen and clicked.
    IIRelBasis->raise();
    GBParDrehung = new TZovGroupBox(QStringLiteral("Drehung:"), TSParalell);
    GBParDrehung->setGeometry(0, 60, 400, 50);
    RBParDrehung0 = FormFrameRadio(QStringLiteral("Keine"), GBParDrehung, 8, 22, 80);
    RBParDrehung90 = FormFrameRadio(QStringLiteral("90° "), GBParDrehung, 104, 22, 80);
    RBParDrehung180 = FormFrameRadio(QStringLiteral("180°"), GBParDrehung, 200, 22, 80);
    RBParDrehung270 = FormFrameRadio(QStringLiteral("-90°"), GBParDrehung, 296, 22, 80);
}

void TFraObjForm::BuildRahmenPage()
{
    TSRahmen = new TMyTabSheet;
    PCForm->AddPage(TSRahmen, QStringLiteral("TSRahmen"));
    FrameLabel(QStringLiteral("Rahmenbreite:"), TSRahmen, 4, 6, 100);
    // Hundredths typed reach the field: the rim is stored in whole tenths, the lines are not.
    FIRahmenBreite = FormFrameFloat(this, TSRahmen, 106, 2, 0.0, 30.0, 0.1, 2);
    FrameLabel(QStringLiteral("mm"), TSRahmen, 190, 6, 30);

    CPTafelLinien = new TZovCheckPanel(TSRahmen);
    CPTafelLinien->SetCaption(QStringLiteral("Linien:"));
    CPTafelLinien->setGeometry(0, 32, 196, 126);
    FrameLabel(QStringLiteral("Dicke: "), CPTafelLinien, 8, 28, 50);
    // 0.1 to 10 mm, which the field holds as 1 to 100 tenths.
    FITLDicke = FormFrameFloat(this, CPTafelLinien, 60, 24, 0.1, 10.0, 0.1, 2);
    FrameLabel(QStringLiteral("mm"), CPTafelLinien, 144, 28, 30);
    FrameLabel(QStringLiteral("Farbe:"), CPTafelLinien, 8, 60, 50);
    CBTLColor = new TZovColorBox(CPTafelLinien);
    CBTLColor->setGeometry(60, 54, 120, 30);
    FrameLabel(QStringLiteral("Stil:"), CPTafelLinien, 8, 94, 50);
    CBTLDashStyle = new TDataComboBox(CPTafelLinien);
    CBTLDashStyle->setEditable(false);
    CBTLDashStyle->SetItemHeight(18);
    CBTLDashStyle->setGeometry(60, 90, 120, 24);
    // The entries have no text. Solid is 0 in GDI+, so the row number equals the dash style, and
    // both the drawing below and the change handler rely on that.
    for (int32_t style = DashStyleSolid; style <= DashStyleDashDotDot; ++style)
        CBTLDashStyle->AddValue(QString(), style);
    // Draws the entry as a sample of its line. QRect::right() is the last pixel inside while the
    // TRect edge lies one beyond it, hence the added 1: a row 120 wide starting at 0 has right()
    // 119 and the edge 120.
    CBTLDashStyle->OnDrawItem = [](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                                   bool Selected) {
        Canvas.setBrush(Control->palette().color(Selected ? QPalette::Highlight : QPalette::Base));
        // The line is black while the list can be used, grey while it cannot.
        DrawDashStyleSample(Canvas, static_cast<DashStyle>(Index),
                            TRect{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                            Control->isEnabled());
    };

    GBRahmenFuellung = new TZovGroupBox(QStringLiteral("Rahmenfüllung:"), TSRahmen);
    GBRahmenFuellung->setGeometry(204, 32, 196, 126);
    RBRahmenAuto = FormFrameRadio(QStringLiteral("Automatisch"), GBRahmenFuellung, 8, 22, 180);
    // Matches the disabled colour panel at the end of this method until SetInfos loads the real
    // choice.
    RBRahmenAuto->setChecked(true);
    RBRahmenManuell = FormFrameRadio(QStringLiteral("wie angegeben:"), GBRahmenFuellung, 8, 44, 180);
    PnRahmenFarben = FormFramePanel(GBRahmenFuellung, 4, 64, 188, 60);
    FrameLabel(QStringLiteral("Helle Seite:"), PnRahmenFarben, 4, 6, 92);
    CBRahmenHell = new TZovColorBox(PnRahmenFarben);
    CBRahmenHell->setGeometry(98, 0, 88, 28);
    FrameLabel(QStringLiteral("Dunkle Seite:"), PnRahmenFarben, 4, 36, 92);
    CBRahmenDunkel = new TZovColorBox(PnRahmenFarben);
    CBRahmenDunkel->setGeometry(98, 30, 88, 28);
    PnRahmenFarben->SetEnabled(false);
}

void TFraObjForm::BuildStreifenPage()
{
    TSStreifen = new TMyTabSheet;
    PCForm->AddPage(TSStreifen, QStringLiteral("TSStreifen"));
    FrameLabel(QStringLiteral("Streifenhöhe von"), TSStreifen, 4, 6, 120);
    IIDStrHoehe = FormFrameInt(this, TSStreifen, 126, 2, 0, 100);
    FrameLabel(QStringLiteral("% der kleinsten Seitenlänge."), TSStreifen, 200, 6, 200);
    GBDStrPosition = new TZovGroupBox(QStringLiteral("Position:"), TSStreifen);
    GBDStrPosition->setGeometry(0, 34, 400, 72);
    RBDStrObenLinks = FormFrameRadio(QStringLiteral("Oben-links"), GBDStrPosition, 8, 22, 180);
    RBDStrUntenLinks = FormFrameRadio(QStringLiteral("Unten-links"), GBDStrPosition, 8, 44, 180);
    RBDStrObenRechts = FormFrameRadio(QStringLiteral("Oben-rechts"), GBDStrPosition, 200, 22, 180);
    RBDStrUntenRechts = FormFrameRadio(QStringLiteral("Unten-rechts"), GBDStrPosition, 200, 44, 180);
}

// Connects the controls to the field. The handlers share one order: check Editing(), write the
// field, then call Changed, so the host finds the new value when it is told.
void TFraObjForm::WireHandlers()
{
    CBFormType->OnChange = [this] { CBFormTypeChange(); };
    CBGleichseitig->OnClick = [this] { CBGleichseitigClick(); };

    const struct
    {
        TMyCheckBox *Box;
        void (TFeldForm::*Set)(bool);
    } ecken[] = {{CBEckeOL, &TFeldForm::SetEckeOL},
                 {CBEckeOR, &TFeldForm::SetEckeOR},
                 {CBEckeUL, &TFeldForm::SetEckeUL},
                 {CBEckeUR, &TFeldForm::SetEckeUR}};
    // Box and setter are copied into the handler, because the table is local and gone once this
    // method returns. The std::function turns the member pointer into a plain call that takes the
    // field.
    for (const auto &e : ecken)
        e.Box->OnClick = [this, box = e.Box, set = std::function<void(TFeldForm &, bool)>(e.Set)] {
            if (!Editing())
                return;
            set(*FFeld, box->isChecked());
            Changed();
        };

    // Millimetres shown, whole tenths stored.
    const struct
    {
        TFloatInput *Input;
        void (TFeldForm::*Set)(int32_t);
    } rundungen[] = {{FIRundungG, &TFeldForm::SetRundungG},
                     {FIRundungH, &TFeldForm::SetRundungH},
                     {FIRundungV, &TFeldForm::SetRundungV},
                     {FIKrFest, &TFeldForm::SetRundungG}};
    // 2.5 mm is stored as 25. The corner radius and the fixed notch of the cross both end in
    // SetRundungG.
    for (const auto &r : rundungen)
        r.Input->OnChangeValue = [this, input = r.Input, set = std::function<void(TFeldForm &, int32_t)>(r.Set)] {
            if (!Editing())
                return;
            set(*FFeld, RoundHalfEven(input->Value() * 10.0));
            Changed();
        };

    // Both buttons share one handler. It reads the state of a single button, so it does not matter
    // which of the two was clicked.
    RBRundungG->OnClick = [this] { RundungArtClick(); };
    RBRundungU->OnClick = [this] { RundungArtClick(); };
    RBKrRelativ->OnClick = [this] { KreuzArtClick(); };
    RBKrFest->OnClick = [this] { KreuzArtClick(); };
    RBRahmenAuto->OnClick = [this] { RahmenArtClick(); };
    RBRahmenManuell->OnClick = [this] { RahmenArtClick(); };

    IIEcken->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetEcken(IIEcken->Value());
        Changed();
    };
    IIDrehung->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetDrehung(IIDrehung->Value());
        Changed();
    };
    IISchaerfe->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetSchaerfe(IISchaerfe->Value());
        Changed();
    };
    IIAbrundung->OnChangeValue = [this] {
        if (!Editing())
            return;
        // Shown in per cent and stored as a share: 35 becomes 0.35. ShowFormPage turns it back.
        FFeld->SetAbrundung(static_cast<float>(IIAbrundung->Value() / 100.0));
        Changed();
    };
    IIKrRelativ->OnChangeValue = [this] {
        if (!Editing())
            return;
        // RelValue is shared with the base length of the parallelogram and the trapezium, which
        // may go up to 100; here the limit is 45.
        FFeld->SetRelValue(std::min(IIKrRelativ->Value(), 45));
        Changed();
    };
    IIRelBasis->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetRelValue(std::min(IIRelBasis->Value(), 100));
        Changed();
    };
    IIDStrHoehe->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetDStrHoehe(std::min(IIDStrHoehe->Value(), 100));
        Changed();
    };
    FIRahmenBreite->OnChangeValue = [this] {
        if (!Editing())
            return;
        // Rounded to whole tenths, with halves going to the even neighbour: 0.25 mm gives 2.5 and
        // is stored as 2.
        FFeld->SetRahmenBreite(static_cast<float>(RoundHalfEven(FIRahmenBreite->Value() * 10.0)));
        Changed();
    };
    FITLDicke->OnChangeValue = [this] {
        if (!Editing())
            return;
        // Not rounded, unlike the rim: 0.25 mm is stored as 2.5 tenths.
        FFeld->SetTLDicke(static_cast<float>(FITLDicke->Value() * 10.0));
        Changed();
    };
    CPTafelLinien->OnChecked = [this] {
        if (!Editing())
            return;
        FFeld->SetTafelLinien(CPTafelLinien->Checked());
        Changed();
    };

    // The buttons store quarter turns from 0 to 270, so the one captioned -90° stores 270.
    RBParDrehung0->OnClick = [this] { ParDrehungClick(0); };
    RBParDrehung90->OnClick = [this] { ParDrehungClick(90); };
    RBParDrehung180->OnClick = [this] { ParDrehungClick(180); };
    RBParDrehung270->OnClick = [this] { ParDrehungClick(270); };
    RBDStrObenLinks->OnClick = [this] { DStrPositionClick(fdspObenLinks); };
    RBDStrObenRechts->OnClick = [this] { DStrPositionClick(fdspObenRechts); };
    RBDStrUntenLinks->OnClick = [this] { DStrPositionClick(fdspUntenLinks); };
    RBDStrUntenRechts->OnClick = [this] { DStrPositionClick(fdspUntenRechts); };

    // The rim colours are plain colours; the board lines carry an opacity.
    const auto plainColor = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        // The opacity argument is left as it came in; only the colour is edited.
        Changed = ExecuteColorDialog(Color);
    };
    CBRahmenHell->OnBtnClick = plainColor;
    CBRahmenDunkel->OnBtnClick = plainColor;
    CBTLColor->OnBtnClick = ColorButtonClick;
    // The colours and the dash style pass false to Changed: they alter no dimension of the form,
    // so the text characters are kept.
    CBRahmenHell->OnChanged = [this] {
        if (!Editing())
            return;
        FFeld->SetRahmenHell(CBRahmenHell->InnerColor());
        Changed(false);
    };
    CBRahmenDunkel->OnChanged = [this] {
        if (!Editing())
            return;
        FFeld->SetRahmenDunkel(CBRahmenDunkel->InnerColor());
        Changed(false);
    };
    CBTLColor->OnChanged = [this] {
        if (!Editing())
            return;
        // A TColor holds no opacity, so the box's alpha is joined to it for the GDI+ colour.
        FFeld->SetTLColor(GpColorFromAlphaTColor(CBTLColor->InnerAlpha(), CBTLColor->InnerColor()));
        Changed(false);
    };
    CBTLDashStyle->OnChange = [this] {
        if (!Editing())
            return;
        // The row number is the dash style, as set up when the list was filled.
        FFeld->SetTLDashStyle(CBTLDashStyle->currentIndex());
        Changed(false);
    };
}

// Binds the field and loads every page, not just the visible one, so a later change of kind finds
// most inputs filled. Either frame may be null. A null Feld unbinds and leaves the controls as
// they were.
void TFraObjForm::SetInfos(TFeldForm *Feld, TFraTextInfos *FraTextInfos, TFraLageGroesse *FraLageGroesse)
{
    FFeld = Feld;
    FFraTextInfos = FraTextInfos;
    FFraLageGroesse = FraLageGroesse;
    if (!FFeld)
        return;
    // Stays raised to the end of the method, so that the handlers do not take the loaded values
    // for edits.
    TFlagScope updating(FUpdating);
    CBFormType->SetValue(FFeld->FormType());
    // Must come before ShowFormPage, which reads this box to decide about the height row.
    CBGleichseitig->setChecked(FFeld->Gleichseitig());
    EnableHeightRow(!FFeld->Gleichseitig());
    (FFeld->RundungGleich() ? RBRundungG : RBRundungU)->setChecked(true);
    PnRundungG->SetEnabled(FFeld->RundungGleich());
    PnRundungU->SetEnabled(!FFeld->RundungGleich());
    // Tenths to millimetres: 25 shows as 2.5.
    FIRundungG->SetValue(FFeld->RundungG() / 10.0);
    FIRundungH->SetValue(FFeld->RundungH() / 10.0);
    FIRundungV->SetValue(FFeld->RundungV() / 10.0);
    FIKrFest->SetValue(FFeld->RundungG() / 10.0);
    // The limits may still be those of the previous kind here; ShowFormPage sets the count again
    // after adjusting them.
    IIEcken->SetValue(FFeld->Ecken());
    IIDrehung->SetValue(FFeld->Drehung());
    IISchaerfe->SetValue(FFeld->Schaerfe());
    FIRahmenBreite->SetValue(FFeld->RahmenBreite() / 10.0);
    (FFeld->RahmenAuto() ? RBRahmenAuto : RBRahmenManuell)->setChecked(true);
    PnRahmenFarben->SetEnabled(!FFeld->RahmenAuto());
    CBRahmenHell->SetInnerColor(FFeld->RahmenHell());
    CBRahmenDunkel->SetInnerColor(FFeld->RahmenDunkel());
    (FFeld->Relativ() ? RBKrRelativ : RBKrFest)->setChecked(true);
    PnKrRelativ->SetEnabled(FFeld->Relativ());
    PnKrFest->SetEnabled(!FFeld->Relativ());
    IIDStrHoehe->SetValue(FFeld->DStrHoehe());
    ShowDStrPosition();
    CBEckeOL->setChecked(FFeld->EckeOL());
    CBEckeOR->setChecked(FFeld->EckeOR());
    CBEckeUL->setChecked(FFeld->EckeUL());
    CBEckeUR->setChecked(FFeld->EckeUR());
    // Also loads what depends on the kind: the rounding share, the relative value and the quarter
    // turn.
    ShowFormPage(FFeld->FormType());
    CPTafelLinien->SetChecked(FFeld->TafelLinien());
    FITLDicke->SetValue(FFeld->TLDicke() / 10.0);
    CBTLColor->SetGPColor(FFeld->TLColor());
    // Keeps the index within the list: with five entries, a stored style of 5 selects the last
    // one, index 4.
    CBTLDashStyle->setCurrentIndex(std::clamp(FFeld->TLDashStyle(), 0, CBTLDashStyle->count() - 1));
}

// The height row belongs to the size frame. Without that frame there is nothing to lock.
void TFraObjForm::EnableHeightRow(bool Value)
{
    if (FFraLageGroesse)
        FFraLageGroesse->PnHoehe->SetEnabled(Value);
}

void TFraObjForm::ShowDStrPosition()
{
    // Indexed by the stored position, so the order here has to match TFormDStrPos.
    TMyRadioButton *const buttons[FormDStrPosCount] = {RBDStrObenLinks, RBDStrObenRechts, RBDStrUntenLinks,
                                                       RBDStrUntenRechts};
    const int32_t position = FFeld->DStrPosition();
    // A position outside the range leaves the buttons as they are.
    if (position >= 0 && position < FormDStrPosCount)
        buttons[position]->setChecked(true);
}

void TFraObjForm::ShowParDrehung()
{
    // Ordered by quarter turns, because the quadrant of the angle is the index; it has to lie in 0
    // to 3.
    TMyRadioButton *const buttons[] = {RBParDrehung0, RBParDrehung90, RBParDrehung180, RBParDrehung270};
    buttons[AngleQuadrant(FFeld->Drehung())]->setChecked(true);
}

// Fits the frame to a kind of form. It needs a bound field, and both callers raise FUpdating
// first, since the values set here would otherwise reach the handlers as edits. It only reads the
// field, so a value cut to an input's limit is not written back.
void TFraObjForm::ShowFormPage(int32_t Kind)
{
    // An unknown kind keeps the current page and height row and tells neither the host nor the
    // text frame.
    if (Kind < 0 || Kind >= FormTypeCount) {
        FHelpContext = 18;
        return;
    }
    const bool square = CBGleichseitig->isChecked();
    // Kinds whose page lacks the equal-sides box keep this true, which unlocks the height row
    // whatever that flag says. The others derive it from the box, except the diagonal stripe.
    bool heightRow = true;
    switch (Kind) {
    case ftRoundRect:
    case ftAchteck: {
        // Both kinds use the same controls and stored values; only the captions and the help
        // number differ.
        const bool round = Kind == ftRoundRect;
        PCForm->setCurrentWidget(TSSimply);
        PnRundung->show();
        GBEffektEcken->show();
        LbRundung->setText(round ? QStringLiteral("Rundung:") : QStringLiteral("Abflachung:"));
        GBEffektEcken->setTitle(round ? QStringLiteral("Rundung an den Ecken:")
                                      : QStringLiteral("Abflachung an den Ecken:"));
        heightRow = !square;
        FHelpContext = round ? 21 : 14;
        break;
    }
    case ftPolygon:
    case ftStern:
        PCForm->setCurrentWidget(TSPolygon);
        // The limits are set first and the count after the switch, so that it is measured against
        // the limits of the new kind.
        IIEcken->SetMin(Kind == ftPolygon ? 3 : 5);
        IIEcken->SetMax(50);
        LbEcken->setText(Kind == ftPolygon ? QStringLiteral("Anzahl der Ecken:")
                                           : QStringLiteral("Anzahl der Spitzen:"));
        // Loaded again on each change of kind, because the quarter-turn buttons change the same
        // angle without touching this input.
        IIDrehung->SetValue(FFeld->Drehung());
        PnSchaerfe->hide();
        PnAbrundung->hide();
        FHelpContext = Kind == ftPolygon ? 32 : 36;
        break;
    case ftSternPoly:
    case ftSternAbger:
    case ftSternKonkav:
    case ftStern3D:
    case ftSternWeihn:
        PCForm->setCurrentWidget(TSPolygon);
        LbEcken->setText(QStringLiteral("Anzahl der Spitzen:"));
        IIEcken->SetMin(3);
        IIEcken->SetMax(Kind == ftStern3D ? 8 : 99);
        IIDrehung->SetValue(FFeld->Drehung());
        // The share back to per cent, rounded because a float 0.35 times 100 falls just short of
        // 35.
        IIAbrundung->SetValue(RoundHalfEven(FFeld->Abrundung() * 100.0));
        PnSchaerfe->show();
        // All five star kinds here have a sharpness, but only ftSternAbger has a rounding.
        PnAbrundung->setVisible(Kind == ftSternAbger);
        if (Kind == ftSternPoly)
            FHelpContext = 33;
        else if (Kind == ftSternAbger)
            FHelpContext = 201;
        else if (Kind == ftSternKonkav)
            FHelpContext = 203;
        else if (Kind == ftSternWeihn)
            FHelpContext = 205;
        break;
    case ftKreuz1:
    case ftKreuz2:
    case ftKreuz3:
        PCForm->setCurrentWidget(TSKreuz);
        // A stored value of 80 shows as 45 while the field keeps 80 until the input is edited.
        IIKrRelativ->SetValue(std::min(FFeld->RelValue(), 45));
        FHelpContext = Kind == ftKreuz1 ? 28 : Kind == ftKreuz2 ? 29 : 27;
        break;
    case ftParallel:
    case ftTrapez: {
        PCForm->setCurrentWidget(TSParalell);
        const bool trapez = Kind == ftTrapez;
        LbRelBasis1->setText(trapez ? QStringLiteral("Die der Basisseite gegenüberliegende Seite hat eine Länge")
                                    : QStringLiteral("Die Basisseite hat eine Länge"));
        // The blanks keep the words clear of the input that lies over this label.
        LbRelBasis2->setText(QStringLiteral("von") + FormFrameGap +
                             (trapez ? QStringLiteral("% der Basisseite.")
                                     : QStringLiteral("% der entsprechenden Feldseite.")));
        ShowParDrehung();
        // Shown uncut, as this page allows the full 0 to 100.
        IIRelBasis->SetValue(FFeld->RelValue());
        FHelpContext = trapez ? 39 : 30;
        break;
    }
    case ftErhTafel:
    case ftVertTafel:
        PCForm->setCurrentWidget(TSRahmen);
        FHelpContext = Kind == ftErhTafel ? 37 : 38;
        break;
    case ftDiagStreifen:
        PCForm->setCurrentWidget(TSStreifen);
        // Takes the row's present state, so the call after the switch leaves it unchanged.
        heightRow = FFraLageGroesse ? FFraLageGroesse->PnHoehe->Enabled() : true;
        FHelpContext = 39;
        break;
    default:
        // The remaining kinds have nothing to set here but equal sides, so the rest of the page is
        // hidden.
        PCForm->setCurrentWidget(TSSimply);
        PnRundung->hide();
        GBEffektEcken->hide();
        heightRow = !square;
        FHelpContext = 18;
        break;
    }
    // The shown count within the kind's limits; the field keeps what it holds.
    IIEcken->SetValue(FFeld->Ecken());
    // Applied once for all kinds; it overrides what SetInfos set from the equal-sides flag alone.
    EnableHeightRow(heightRow);
    SetHelpContext(this, FHelpContext);
    if (OnHelpContext)
        OnHelpContext(this, FHelpContext);
    // The text frame hears of each known kind. The diagonal stripe passes three text directions,
    // the others an empty set.
    if (FFraTextInfos)
        FFraTextInfos->FormChanged(Kind == ftDiagStreifen
                                       ? TTextRichtungen{trKreisfoermig, trGeschwungen, trFormFuellung}
                                       : TTextRichtungen{});
}

// Ends each edit, after the field has been written. With ResetText the field must be bound; the
// handlers ensure that through Editing(). The characters are reset before the report, so the host
// sees the field in its final state.
void TFraObjForm::Changed(bool ResetText)
{
    if (ResetText)
        FFeld->ResetTextChars();
    if (OnFormChanged)
        OnFormChanged(this);
}

void TFraObjForm::CBFormTypeChange()
{
    if (!Editing())
        return;
    const int32_t kind = CBFormType->Value();
    // A value that is no form type is ignored before it can be cast and stored.
    if (kind < 0 || kind >= FormTypeCount)
        return;
    FFeld->SetFormType(static_cast<TFormType>(kind));
    {
        // The block ends before Changed, so the flag is down again when the host reacts.
        TFlagScope updating(FUpdating);
        ShowFormPage(kind);
    }
    Changed();
}

void TFraObjForm::CBGleichseitigClick()
{
    if (!Editing())
        return;
    const bool square = CBGleichseitig->isChecked();
    FFeld->SetGleichseitig(square);
    EnableHeightRow(!square);
    if (square) {
        // The width wins: a field of 80 by 50 becomes 80 by 80. Clearing the box later unlocks the
        // height row but does not bring the old height back.
        FFeld->SetHeight(FFeld->Width());
        // The height row shows the new height at once; typed widths then carry it along.
        if (FFraLageGroesse && FFraLageGroesse->Feld() == FFeld)
            FFraLageGroesse->Update();
    }
    Changed();
}

// Switches between one radius and separate ones. Only the choice is written; the radii stay
// stored, so switching back restores the former values.
void TFraObjForm::RundungArtClick()
{
    if (!Editing())
        return;
    const bool gleich = RBRundungG->isChecked();
    FFeld->SetRundungGleich(gleich);
    PnRundungG->SetEnabled(gleich);
    PnRundungU->SetEnabled(!gleich);
    Changed();
}

void TFraObjForm::KreuzArtClick()
{
    if (!Editing())
        return;
    // Only one notch input is usable at a time. The other keeps its value for a later switch back.
    const bool relativ = RBKrRelativ->isChecked();
    PnKrRelativ->SetEnabled(relativ);
    PnKrFest->SetEnabled(!relativ);
    FFeld->SetRelativ(relativ);
    Changed();
}

void TFraObjForm::RahmenArtClick()
{
    if (!Editing())
        return;
    const bool automatisch = RBRahmenAuto->isChecked();
    FFeld->SetRahmenAuto(automatisch);
    PnRahmenFarben->SetEnabled(!automatisch);
    // The rim's fill does not change the shape, so the text characters are kept.
    Changed(false);
}

void TFraObjForm::ParDrehungClick(int32_t Angle)
{
    if (!Editing())
        return;
    // Writes the same angle that the polygon page edits in single degrees.
    FFeld->SetDrehung(Angle);
    Changed();
}

void TFraObjForm::DStrPositionClick(TFormDStrPos Position)
{
    if (!Editing())
        return;
    // The position moves the stripe and with it the room for the text, so the characters are reset
    // by default.
    FFeld->SetDStrPosition(Position);
    Changed();
}
