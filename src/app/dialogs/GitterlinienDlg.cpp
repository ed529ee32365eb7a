/*
 * Edits a page's grid settings in a modal window: the grid's values are copied into input fields,
 * the user changes them there, and they are written back only after acceptance. The fields hold
 * millimetres, while the grid holds tenths, so loading divides by ten and storing multiplies by
 * ten. While the dialog is open, each spacing field drives the limits of the dependent fields on
 * its own axis. The undo step has to be recorded between acceptance and storing, while the grid
 * still has its old values.
 */
#include "GitterlinienDlg.h"

#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "Hilfslinien.h"
#include "LayoutSeite.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int32_t HelpCtxGitterlinien = 111;

} // namespace

// A spacing of 5.0 mm gives 4.9. At 0.1 mm the difference is about zero, and the clamp keeps the
// limit from going negative, so that -limit to +limit stays a valid range.
double RasterVersatzMax(double RasterMM)
{
    return std::max(0.0, RasterMM - 0.1);
}

TDlgGitterlinien::TDlgGitterlinien(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Gitterlinien bearbeiten:"));
    setObjectName(QStringLiteral("DlgGitterlinien"));
    setFixedSize(440, 410);
    SetHelpContext(this, HelpCtxGitterlinien);

    // Builds one number field with its "mm" label 80 pixels to the right of the field's left edge.
    // The limits passed in are starting values: the spacing handlers replace those of the offsets,
    // and the grid's handler also replaces the largest catch distance.
    const auto input = [this](QWidget *Box, int X, int Y, int Decimals, double Min, double Max,
                              double Increment) {
        auto *field = new TFloatInput(Box);
        field->setGeometry(X, Y, 76, 24);
        field->SetPrecision(static_cast<TPrecision>(Decimals));
        field->SetMin(Min);
        field->SetMax(Max);
        field->SetIncrement(Increment);
        field->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { MsgRangeError(MinValue, MaxValue); };
        auto *unit = new QLabel(QStringLiteral("mm"), Box);
        unit->setGeometry(X + 80, Y, 26, 24);
        return field;
    };
    const auto label = [](QWidget *Box, const QString &Text, int X, int Y, int W = 70) {
        auto *l = new QLabel(Text, Box);
        l->setGeometry(X, Y, W, 24);
        return l;
    };

    GBGitter = new TZovGroupBox(QStringLiteral("Gitterlinien:"), this);
    GBGitter->setGeometry(8, 8, 424, 112);
    label(GBGitter, QStringLiteral("Horizontal"), 90, 18);
    label(GBGitter, QStringLiteral("Vertikal"), 200, 18);
    label(GBGitter, QStringLiteral("Abstand:"), 10, 42);
    // Grid spacing and offset take whole millimetres. The catch distance and the raster below take
    // one decimal, which matches the stored unit of a tenth.
    FIGitterX = input(GBGitter, 90, 42, 0, 1, 50, 1);
    FIGitterY = input(GBGitter, 200, 42, 0, 1, 50, 1);
    label(GBGitter, QStringLiteral("Versatz:"), 10, 74);
    FIGVersatzX = input(GBGitter, 90, 74, 0, -4, 4, 1);
    FIGVersatzY = input(GBGitter, 200, 74, 0, -4, 4, 1);
    CBSichtbar = new QCheckBox(QStringLiteral("Anzeigen"), GBGitter);
    CBSichtbar->setGeometry(320, 42, 96, 24);

    CPEinfangen = new TZovCheckPanel(this);
    CPEinfangen->SetCaption(QStringLiteral("Objekte \"einfangen\":"));
    CPEinfangen->setGeometry(8, 126, 424, 96);
    label(CPEinfangen, QStringLiteral("Abstand:"), 10, 26);
    FIFangDeltaX = input(CPEinfangen, 90, 26, 1, 0.1, 10, 0.1);
    FIFangDeltaY = input(CPEinfangen, 200, 26, 1, 0.1, 10, 0.1);
    auto *explanation = new QLabel(
        QStringLiteral("von der Gitterlinie, ab der\r\nein Objekt von der Linie\r\nangezogen wird.")
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        CPEinfangen);
    explanation->setGeometry(90, 52, 320, 42);

    GBRaster = new TZovGroupBox(QStringLiteral("Raster:"), this);
    GBRaster->setGeometry(8, 228, 424, 136);
    label(GBRaster, QStringLiteral("Horizontal"), 90, 18);
    label(GBRaster, QStringLiteral("Vertikal"), 200, 18);
    label(GBRaster, QStringLiteral("Abstand:"), 10, 42);
    FIRasterX = input(GBRaster, 90, 42, 1, 0.1, 10, 0.1);
    FIRasterY = input(GBRaster, 200, 42, 1, 0.1, 10, 0.1);
    label(GBRaster, QStringLiteral("Versatz:"), 10, 74);
    FIRVersatzX = input(GBRaster, 90, 74, 1, -4.9, 4.9, 0.1);
    FIRVersatzY = input(GBRaster, 200, 74, 1, -4.9, 4.9, 0.1);
    CBeinrasten =
        new QCheckBox(QStringLiteral("Objekte rasten beim Verschieben mit der Maus ein."), GBRaster);
    CBeinrasten->setGeometry(10, 104, 404, 24);

    // Each handler is bound to the fields of one axis, so a horizontal spacing leaves the vertical
    // limits alone. They are attached after all fields exist, because each one reaches into fields
    // created later than its spacing field.
    FIGitterX->OnChangeValue = [this] { GitterChanged(FIGitterX, FIFangDeltaX, FIGVersatzX); };
    FIGitterY->OnChangeValue = [this] { GitterChanged(FIGitterY, FIFangDeltaY, FIGVersatzY); };
    FIRasterX->OnChangeValue = [this] { RasterChanged(FIRasterX, FIRVersatzX); };
    FIRasterY->OnChangeValue = [this] { RasterChanged(FIRasterY, FIRVersatzY); };

    BtnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    BtnUebernehmen->setGeometry(116, 374, 100, 28);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("Verwerfen"), this);
    BtnVerwerfen->setGeometry(224, 374, 100, 28);
    BtnHilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    BtnHilfe->setGeometry(332, 374, 100, 28);
    for (TFloatInput *field : {FIGitterX, FIGitterY, FIGVersatzX, FIGVersatzY, FIFangDeltaX, FIFangDeltaY,
                               FIRasterX, FIRasterY, FIRVersatzX, FIRVersatzY})
        field->SetCancelButton(BtnVerwerfen);
    // An input still being typed is committed first. If that fails, the dialog stays open and
    // nothing is stored.
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        if (CommitActiveInput(this))
            done(mrYes);
    });
    // The open input is cancelled before closing, so that a half-typed value does not have to pass
    // the commit that accepting requires.
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] {
        CancelActiveInput(this);
        done(mrNo);
    });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpCtxGitterlinien); });
}

TDlgGitterlinien::~TDlgGitterlinien() = default;

// Without a current page the undo step is recorded under page ID 0.
bool TDlgGitterlinien::Execute(TGitter &Gitter)
{
    TDlgGitterlinien dialog(QApplication::activeWindow());
    return dialog.Run(Gitter, AktEditSeite ? AktEditSeite->SeitenID() : 0);
}

// The grid is only read until the dialog ends with mrYes; any other result returns false and
// leaves it untouched, so discarding needs no restore.
bool TDlgGitterlinien::Run(TGitter &Gitter, int32_t SeitenID)
{
    LoadValues(Gitter);
    if (exec() != mrYes)
        return false;
    // This must come before StoreValues, since afterwards the grid no longer has the values that
    // undo has to bring back.
    UndoRedo().AddUndoGrid(SeitenID, &Gitter, true);
    StoreValues(Gitter);
    return true;
}

// For a spacing of 5 mm the catch distance may reach 2.5 mm, half the way to the next line, and
// the offset runs from -4 to 4 mm. At the smallest spacing, 1 mm, the offset range shrinks to 0.
void TDlgGitterlinien::GitterChanged(TFloatInput *Gitter, TFloatInput *FangDelta, TFloatInput *Versatz)
{
    const double spacing = Gitter->Value();
    FangDelta->SetMax(spacing / 2);
    Versatz->SetMin(1 - spacing);
    Versatz->SetMax(spacing - 1);
}

// For a raster of 2.0 mm the offset runs from -1.9 to 1.9 mm; at 0.1 mm only 0 remains.
void TDlgGitterlinien::RasterChanged(TFloatInput *Raster, TFloatInput *Versatz)
{
    const double limit = RasterVersatzMax(Raster->Value());
    Versatz->SetMin(-limit);
    Versatz->SetMax(limit);
}

// Works from limits to values: an offset is set only after its spacing has fixed the range. The
// divisor 20 turns tenths into millimetres and halves them in one go, so a stored spacing of 50
// gives a largest catch distance of 2.5 mm.
void TDlgGitterlinien::LoadValues(const TGitter &Gitter)
{
    CPEinfangen->SetChecked(Gitter.Einfangen());
    CBeinrasten->setChecked(Gitter.Einrasten());
    // Ranges first, so that no value is cut to the range of the form's defaults.
    FIFangDeltaX->SetMax(Gitter.GitterX() / 20.0);
    FIFangDeltaY->SetMax(Gitter.GitterY() / 20.0);
    FIFangDeltaX->SetValue(Gitter.FangDeltaX() / 10.0);
    FIFangDeltaY->SetValue(Gitter.FangDeltaY() / 10.0);
    FIGitterX->SetValue(Gitter.GitterX() / 10.0);
    FIGitterY->SetValue(Gitter.GitterY() / 10.0);
    // Called directly, so that the offset ranges are right before the offsets are set below,
    // whether or not SetValue raises the change handler.
    GitterChanged(FIGitterX, FIFangDeltaX, FIGVersatzX);
    GitterChanged(FIGitterY, FIFangDeltaY, FIGVersatzY);
    FIGVersatzX->SetValue(Gitter.GVersatzX() / 10.0);
    FIGVersatzY->SetValue(Gitter.GVersatzY() / 10.0);
    FIRasterX->SetValue(Gitter.RasterX() / 10.0);
    FIRasterY->SetValue(Gitter.RasterY() / 10.0);
    // The same order as for the grid: spacing, then range, then offset.
    RasterChanged(FIRasterX, FIRVersatzX);
    RasterChanged(FIRasterY, FIRVersatzY);
    FIRVersatzX->SetValue(Gitter.RVersatzX() / 10.0);
    FIRVersatzY->SetValue(Gitter.RVersatzY() / 10.0);
    CBSichtbar->setChecked(Gitter.Sichtbar());
    // Done after the last SetValue, so that loading does not count as a change by the user.
    for (TFloatInput *field : {FIGitterX, FIGitterY, FIGVersatzX, FIGVersatzY, FIFangDeltaX, FIFangDeltaY,
                               FIRasterX, FIRasterY, FIRVersatzX, FIRVersatzY})
        field->ResetChanged();
}

// The reverse of LoadValues: 2.5 mm is stored as 25. It reads the fields as they are, so an input
// still being typed has to be committed beforehand, as the accept button does.
void TDlgGitterlinien::StoreValues(TGitter &Gitter) const
{
    const auto tenths = [](const TFloatInput *Field) { return static_cast<float>(Field->Value() * 10.0); };
    Gitter.SetEinfangen(CPEinfangen->Checked());
    Gitter.SetEinrasten(CBeinrasten->isChecked());
    Gitter.SetFangDeltaX(tenths(FIFangDeltaX));
    Gitter.SetFangDeltaY(tenths(FIFangDeltaY));
    Gitter.SetGitterX(tenths(FIGitterX));
    Gitter.SetGitterY(tenths(FIGitterY));
    Gitter.SetGVersatzX(tenths(FIGVersatzX));
    Gitter.SetGVersatzY(tenths(FIGVersatzY));
    Gitter.SetRasterX(tenths(FIRasterX));
    Gitter.SetRasterY(tenths(FIRasterY));
    Gitter.SetRVersatzX(tenths(FIRVersatzX));
    Gitter.SetRVersatzY(tenths(FIRVersatzY));
    Gitter.SetSichtbar(CBSichtbar->isChecked());
}

void TDlgGitterlinien::MsgRangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowDialogRangeError(this, MinValue, MaxValue);
}
