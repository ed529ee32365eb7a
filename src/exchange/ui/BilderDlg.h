#pragma once

// "Informationen zum Bild:": edits one picture description in place. The picture comes from a
// file, the clipboard, a scanner or the online gallery; the dialog sets its cut-out, size mode
// and frame, a transparent key colour, an effect, the opacity and colour corrections, each with
// a live preview, and writes everything back only on "Übernehmen". One instance, made on first
// use, lives until FreeDlgBilder.

#include "Basics.h"
#include "BilderBasis.h"
#include "GPBmpStuff.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TFloatInput;
class TIntInput;
class TMemoryStream;
class TMyPageControl;
class TMyTabSheet;
class TMyUpDown;
class TNumUpDown;
class TZoomTrackBar;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

// A paint box whose painting and mouse handling belong to the dialog.
class TBilderPaintBox : public QWidget
{
public:
    explicit TBilderPaintBox(QWidget *Parent = nullptr);
    std::function<void(QWidget *Box)> OnPaint;
    std::function<void(QEvent *Event)> OnMouse;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
};

class TDlgBilder : public QDialog
{
    Q_OBJECT

public:
    // Picture pages, in their order.
    enum TBildPage { bpVorschau, bpTransparent, bpEffekte, bpFarbe, bpOriginal };

    explicit TDlgBilder(QWidget *Parent = nullptr);
    ~TDlgBilder() override;

    // Shows the dialog for Bild; true on "Übernehmen" (Bild changed in place). Feld: the picture
    // of a picture field (only then the frame is offered). Ruecken is not used.
    static bool Execute(TBildBasis &Bild, bool Feld, bool Ruecken);
    // The one instance (made on first call).
    static TDlgBilder *Instance();

    // As the file button does after the open dialog.
    void SelectFile(const QString &FileName);
    // The paste, scanner and gallery buttons.
    void PasteClick();
    void ScannerClick();
    void GalleryClick();
    void OriginalwerteClick();

    // Working state, read by the previews and tests.
    TGPBitmap *OrgBitmap() const { return FOrgBitmap.get(); }
    TGPBitmap *OutBitmap() const { return FOutBitmap.get(); }
    const TRect &BmpRect() const { return FBmpRect; }
    const TRect &PicRect() const { return FPicRect; }
    const TRect &PicFrame() const { return FPicFrame; }
    const QString &Pfad() const { return FPfad; }
    const QString &Datei() const { return FDatei; }
    const QString &Thema() const { return FThema; }
    const QString &BildName() const { return FBildName; }
    bool BmpInMemory() const { return FBmpInMemory; }
    int32_t Saettigung() const { return FSaettigung; }
    int32_t Helligkeit() const { return FHelligkeit; }
    int32_t Kontrast() const { return FKontrast; }
    int32_t Rot() const { return FRot; }
    int32_t Gruen() const { return FGruen; }
    int32_t Blau() const { return FBlau; }
    int32_t Deckungsgrad() const { return FDeckungsgrad; }
    int32_t TransSchwelle() const { return FTransSchwelle; }
    ARGB TransColor() const { return FTransColor; }
    bool Picking() const;

    // Controls (named as the windows know them).
    TMyPageControl *PCQuelle = nullptr;
    TMyTabSheet *TSDatei = nullptr;
    TMyTabSheet *TSXRM = nullptr;
    TMyTabSheet *TSSerDru = nullptr;
    TNumUpDown *NUAusFeld = nullptr;
    TNumUpDown *NUDateiVerz = nullptr;
    QLabel *TxtBQDatei = nullptr;
    QLabel *TxtBQXRM = nullptr;
    QToolButton *BtnBQDatei = nullptr;
    QToolButton *BtnBQZwAblage = nullptr;
    QToolButton *BtnBQScanner = nullptr;
    QMenu *ScannerMenu = nullptr;
    QPushButton *BtnXRMDatei = nullptr;
    QButtonGroup *RGBildformat = nullptr;
    TZovGroupBox *GBRahmen = nullptr;
    QRadioButton *RBOhneRahmen = nullptr;
    QRadioButton *RBMitRahmen = nullptr;
    TZovPanel *PnlRahmen = nullptr;
    TFloatInput *FIRahmenDicke = nullptr;
    TZovColorBox *CBRahmenFarbe = nullptr;
    TMyPageControl *PCBild = nullptr;
    TBilderPaintBox *PBVorschau = nullptr;
    QCheckBox *CBTransparent = nullptr;
    TZovPanel *PnlTransparent = nullptr;
    QRadioButton *RBTransAuto = nullptr;
    QRadioButton *RBTransFarbe = nullptr;
    TZovPanel *PnlTransFarbe = nullptr;
    TZovColorBox *CBTransFarbe = nullptr;
    QToolButton *BtnPipette = nullptr;
    TZoomTrackBar *TBSchwelle = nullptr;
    TIntInput *IISchwelle = nullptr;
    TMyUpDown *UDTransZoom = nullptr;
    QLabel *LblTransZoom = nullptr;
    QScrollArea *SBTransparent = nullptr;
    TBilderPaintBox *PBTransparent = nullptr;
    QComboBox *CBEffekt = nullptr;
    TZoomTrackBar *TBEffektStaerke = nullptr;
    TZoomTrackBar *TBDeckung = nullptr;
    QLabel *LblDeckung = nullptr;
    TBilderPaintBox *PBEffekt = nullptr;
    TZoomTrackBar *TBHelligkeit = nullptr;
    TZoomTrackBar *TBKontrast = nullptr;
    TZoomTrackBar *TBSaettigung = nullptr;
    TZovGroupBox *GBFarbanteile = nullptr;
    TZoomTrackBar *TBRot = nullptr;
    TZoomTrackBar *TBGruen = nullptr;
    TZoomTrackBar *TBBlau = nullptr;
    QCheckBox *CBGraustufen = nullptr;
    QPushButton *BtnOriginalwerte = nullptr;
    TBilderPaintBox *PBFarbe = nullptr;
    QRadioButton *RBKomplett = nullptr;
    QRadioButton *RBMarkiert = nullptr;
    TMyUpDown *UDOrgZoom = nullptr;
    QLabel *LblOrgZoom = nullptr;
    QScrollArea *SBOriginal = nullptr;
    TBilderPaintBox *PBOriginal = nullptr;
    QPushButton *BtnUebernehmen = nullptr;
    QPushButton *BtnVerwerfen = nullptr;
    QPushButton *BtnHilfe = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildSourceGroup(QWidget *Host);
    void BuildLeftColumn(QWidget *Host);
    void BuildPicturePages(QWidget *Host);
    QWidget *BuildTransparentPage();
    QWidget *BuildEffektPage();
    QWidget *BuildFarbePage();
    QWidget *BuildOriginalPage();
    TZoomTrackBar *MakeSlider(int32_t Min, int32_t Max, std::function<void(int32_t)> Apply);
    // A stepper 1..Max whose value Shown reads as "%d x".
    TMyUpDown *MakeZoomStepper(const QString &Name, int32_t Max, QLabel *Shown, std::function<void(int32_t)> Apply);

    bool Run(TBildBasis &Bild, bool Feld);
    void ShowValues(TBildBasis &Bild, bool Feld);
    void WriteBack(TBildBasis &Bild);
    void RebuildScannerMenu();
    void ConnectScanner(bool On);
    void UpdatePasteButton();

    void LoadSourceImage();
    void TakeMemoryPicture(const QImage &Image, const QString &Name);
    void UpdateOutBitmap();
    void RefreshPreviews();
    void SizePaintBoxes();
    void SourcePageChanged(int Index);
    void PicturePageChanged(int Index);
    void TransparentClick(bool On);
    void StopPicking();
    void KeyAttributes(TGPImageAttributes &Attributes, bool &Use) const;

    void PaintOriginal(QWidget *Box);
    void PaintOutput(QWidget *Box, bool WithKey);
    void OrgMouse(QEvent *Event);
    void TransMouse(QEvent *Event);
    bool ToSource(int X, int Y, int32_t &SX, int32_t &SY) const;

    std::unique_ptr<TGPBitmap> FOrgBitmap;
    std::unique_ptr<TGPBitmap> FOutBitmap;
    int32_t FBmpWidth = 0;
    int32_t FBmpHeight = 0;
    TRect FBmpRect;
    TRect FPicRect;
    TRect FPicFrame;
    double FFaktorX = 1.0;
    double FFaktorY = 1.0;
    QString FPfad;
    QString FDatei;
    QString FInitialDir;
    QString FThema;
    QString FBildName;
    std::unique_ptr<TMemoryStream> FXRMStream;
    TBildQuelle FQuelle = bqDatei;
    bool FInLayout = true;
    bool FMustLoad = false;
    bool FBmpInMemory = false;
    bool FTransparent = false;
    bool FTransAuto = true;
    ARGB FTransColor = 0;
    int32_t FTransSchwelle = 100;
    int32_t FDeckungsgrad = 255;
    bool FGraustufen = false;
    int32_t FRot = 0;
    int32_t FGruen = 0;
    int32_t FBlau = 0;
    int32_t FHelligkeit = 0;
    int32_t FKontrast = 0;
    int32_t FSaettigung = 256;
    TBildEffekt FBildEffekt = beKein;
    int32_t FEffektStaerke = 50;
    THitArea FHitArea = haNoHit;
    int32_t FMouseX = 0;
    int32_t FMouseY = 0;
    bool FDragNew = false;
    int32_t FOrgZoom = 1;
    int32_t FTransZoom = 1;
    bool FUpdate = false;
    bool FSettingPage = false;
    ARGB FPickedColor = 0;
    ARGB FColorBeforePick = 0;
    QImage FScanBitmap;
    TGPColorMatrix FColorMatrix;
};

// The name filters of the dialog's file button: all pictures first, the built-in formats, then
// the registered picture file classes.
QStringList BilderDlgFileFilters();

// Installs TDlgBilder::Execute as the picture dialog of the fill editors and the picture frames.
void InstallPictureDialog();
// Frees the one instance (at the end of the program).
void FreeDlgBilder();
