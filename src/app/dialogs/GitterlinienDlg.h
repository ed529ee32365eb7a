#pragma once

// The grid dialog: line spacing and offset, visibility, catching with its distance, and the
// snapping raster with its spacing, offset and switch. Lengths are shown in millimetres and
// stored in tenths of a millimetre.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class TZovCheckPanel;
class TZovGroupBox;
class QPushButton;
class TFloatInput;
class TGitter;

class TDlgGitterlinien : public QDialog
{
    Q_OBJECT

public:
    // The grid of the page shown (AktEditSeite). True on "Übernehmen": then one grid step is
    // recorded with the grid as it was, and the values are stored.
    static bool Execute(TGitter &Gitter);

    explicit TDlgGitterlinien(QWidget *Parent = nullptr);
    ~TDlgGitterlinien() override;

    // Runs this instance on Gitter of the page SeitenID.
    bool Run(TGitter &Gitter, int32_t SeitenID);
    void LoadValues(const TGitter &Gitter);
    void StoreValues(TGitter &Gitter) const;

    TZovGroupBox *GBGitter;
    TFloatInput *FIGitterX;
    TFloatInput *FIGitterY;
    TFloatInput *FIGVersatzX;
    TFloatInput *FIGVersatzY;
    QCheckBox *CBSichtbar;
    TZovCheckPanel *CPEinfangen;
    TFloatInput *FIFangDeltaX;
    TFloatInput *FIFangDeltaY;
    TZovGroupBox *GBRaster;
    TFloatInput *FIRasterX;
    TFloatInput *FIRasterY;
    TFloatInput *FIRVersatzX;
    TFloatInput *FIRVersatzY;
    QCheckBox *CBeinrasten;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

private:
    // A new grid spacing (mm) sets the largest catch distance and the offset range of its axis.
    static void GitterChanged(TFloatInput *Gitter, TFloatInput *FangDelta, TFloatInput *Versatz);
    // A new raster spacing (mm) sets the offset range of its axis.
    static void RasterChanged(TFloatInput *Raster, TFloatInput *Versatz);
    void MsgRangeError(const QString &MinValue, const QString &MaxValue);
};

// The offset range of a raster spacing (mm): one input step inside the spacing on either side,
// so that the range is never inverted for spacings below 1 mm.
double RasterVersatzMax(double RasterMM);
