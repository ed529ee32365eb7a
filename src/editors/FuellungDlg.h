/*
 * Declares a dialog that is built once and then reused; the constructor is private, so the static
 * Execute is the way in. The Build methods create the widgets, while the working objects are valid
 * for one run at a time. SetFillBGInfos and SetFillPFInfos read the caller's fill into them, the
 * Show methods put a pattern's values on its page, and GetFillBGInfos and GetFillPFInfos carry the
 * result the other way. A callback bound while building must therefore look up its working object
 * when it runs and never keep a pointer to it.
 */
#pragma once

// The modal dialog that edits one composite fill: background, pattern, the fill inside the
// pattern's elements and the structure overlay, on working copies with a live preview. Only
// "Übernehmen" writes the result back.

#include "FillTypes.h"
#include "InfoLabel.h"
#include "PatternTypes.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QFileDialog;
class TZovGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TColorSlider;
class TDlgPaintBox;
class TExpandBox;
class TFillInfo;
class TFloatInput;
class TFraFuellung;
class TFrmPatternFill;
class TIntInput;
class TLayoutBereich;
class TLineStyle;
class TMyGraphics;
class TLineStyleBox;
class TMyPageControl;
class TMyTabSheet;
class TPatternCircles;
class TPatternFill;
class TPatternFlower;
class TPatternRauten;
class TPatternShapes;
class TPatternXmasStar;
class TPatternKonfetti;
class TPatternQuadrate;
class TColorBlend;
class TColorListEditor;
class TSwatchDragGrid;
class TZovColorBox;
class QRadioButton;
class TPatternXmasStarTypeInfo;
class TDataComboBox;
class TZovPanel;
class TBitmapGrid;
class TImgSpeedBtn;
class TMyImageList;
class TPatternStar;
class TPatternTexture;
class TStructureGrid;
class TStruktur;
class TZovCheckPanel;
class TFraFuellungStreifen;
class TFraFuellungTartanBand;
class TPatternTartan;
class TExtDialog;
class TFraFuellungStoffStreifen;
class TPatternVichy;
class TDataComboBox;
class TCustomSpeedBtn;
class TColorListGrid;
class TPatternThreads;
class TZovColorBox;
class QRadioButton;
class TPatternRays;
class TPatternStripes;
class TZovScrollBox;
class TPatternTileBasic;
class TPatternTileRechteck;
class TPatternTileRaute;
class TPatternTileSechseck;
class TPatternTileAchteck;
class TPatternTileEllenbogen;
class TPatternTileParkett;
// Declared without its enumerators, which the fixed uint8_t makes legal; that is enough to hold
// the type by value and pass it around below. The full definition has to name the same underlying
// type, or the two declarations do not compile together.
enum TPatternTileType : uint8_t;

// How many tilings the "Kacheln" page offers, one sheet each.
constexpr int TileTypeCount = 6;

// How a page opens the element-fill window for one of its boxes, and what it does with the
// window's extra options.
struct TElementFillBox
{
    // The element fill of the working pattern; nil when there is none.
    std::function<TPatternFill *()> Fill;
    // This flag and the two members after it are plain values that stay as they were when the box
    // was bound, because BindElementFillBox takes the whole struct by value. Whatever depends on
    // the pattern's present state has to go through the functions instead.
    bool MultiColor = false;
    bool RandomColors = false;
    QString ExtColorText;
    // Labels, checks, enables and shows the window's extra check boxes and colour; runs while the
    // window's Changing flag is set.
    std::function<void(TFrmPatternFill &Window)> ShowExtras;
    // After every change in the window: copies the extra options back into the pattern and
    // updates the page's enabling.
    std::function<void(TFrmPatternFill &Window)> TakeExtras;
};

// Holds two sorts of members. The widgets are raw pointers without an initialiser, so one may be
// read only after its page has been built; widgets with a parent are deleted by Qt. The working
// fills, patterns and tilings sit in smart pointers and live apart from the widgets that edit
// them.
class TDlgFuellung : public QDialog
{
    Q_OBJECT

public:
    // Edits FillInfo; true on "Übernehmen", and only then is FillInfo changed. Bereich, the card
    // area of the edited object or nil, is handed to the background frame.
    static bool Execute(TFillInfo &FillInfo, TLayoutBereich *Bereich);

    // Has to be defined where the tile classes are complete, because the unique_ptr members delete
    // types that are merely forward-declared here; an inline or defaulted destructor in this
    // header would not compile. The members are destroyed before the QDialog base deletes its
    // child widgets, so a handler that still fires during that teardown finds no working objects.
    ~TDlgFuellung() override;

    // The pages' kinds and what the tests look at.
    TMyPageControl *PCFuellung;
    TMyTabSheet *TSBGFuellung;
    TMyTabSheet *TSMusterFuellung;
    TFraFuellung *FraBGFuellung;
    TFraFuellung *FraPFFuellung;
    TZovCheckPanel *CPStruktur;
    TStructureGrid *SGStruktur;
    QPushButton *BtnStrukturAdd;
    TInfoLabel *TxtKeineStrukturen;
    TMyPageControl *PCMuster;
    // Indexed by TPatternType. The braces set the entries to null, unlike the plain widget
    // pointers around them, so an entry can be tested before it is used.
    std::array<TMyTabSheet *, PatternTypeCount> FPatternPages{};
    TMyTabSheet *TSOhneMuster;
    TMyTabSheet *TSTexturen;
    TDlgPaintBox *Preview;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;

    // The "Bitmaps" page.
    TZovCheckPanel *CPTextFaerben;
    // Hue, saturation and brightness each have a slider here and a number input below, both with a
    // change handler of their own. A change on one side has to be carried over to the other, or
    // the two show different values for the same texture.
    TColorSlider *CSTextHue;
    TColorSlider *CSTextSat;
    TColorSlider *CSTextBri;
    TIntInput *IITextHue;
    TIntInput *IITextSat;
    TIntInput *IITextBri;
    QPushButton *BtnTextColorReset;
    TDlgPaintBox *PBTextBitmapOrg;
    QLabel *TxtTextOrgBreite;
    QLabel *TxtTextOrgHoehe;
    QPushButton *BtnTextLoadBitmap;
    TIntInput *IITextTileSize;
    TIntInput *IITextAngle;
    TFloatInput *FITextOffsetX;
    TFloatInput *FITextOffsetY;
    QCheckBox *CBTextFlipX;
    QCheckBox *CBTextFlipY;
    QPushButton *BtnTextTileReset;
    // Serves the texture page and the structure panel.
    QFileDialog *OPDStruktur;

    // The "Blumen" page.
    TZovGroupBox *GBFlowerCenter;
    TZovGroupBox *GBFlowerPental;
    TZovGroupBox *GBFlowerRepeat;
    TFloatInput *FIFlowerRadius;
    TExpandBox *EBFlowerCenter;
    TLineStyleBox *LSBFlowerCenter;
    TIntInput *IIFlowerBlaetter;
    TFloatInput *FIFlowerAbstand;
    TFloatInput *FIFlowerLaenge;
    TFloatInput *FIFlowerBreite;
    TFloatInput *FIFlowerWinkel;
    TExpandBox *EBFlowerPental;
    TLineStyleBox *LSBFlowerPental;
    TFloatInput *FIFlowerDeltaX;
    TFloatInput *FIFlowerDeltaY;
    TFloatInput *FIFlowerOffsetX;
    TFloatInput *FIFlowerOffsetY;
    QCheckBox *CBFlowerStagger;

    // The "Polygone/Sterne" page.
    TZovGroupBox *GBStarShape;
    TZovGroupBox *GBStarColors;
    TZovGroupBox *GBStarRepeat;
    TIntInput *IIStarCorners;
    TFloatInput *FIStarSize;
    TFloatInput *FIStarConcav;
    TFloatInput *FIStarAngle;
    TExpandBox *EBStarFill;
    TLineStyleBox *LSBStarLine;
    TFloatInput *FIStarDeltaX;
    TFloatInput *FIStarDeltaY;
    TFloatInput *FIStarOffsetX;
    TFloatInput *FIStarOffsetY;
    QCheckBox *CBStarStagger;

    // The "Kreise" page.
    TZovGroupBox *GBCirclesInner;
    TZovGroupBox *GBCirclesOuter;
    TZovGroupBox *GBCirclesRepeat;
    TFloatInput *FICirclesInnerRadius;
    TExpandBox *EBCirclesInner;
    TLineStyleBox *LSBCirclesInner;
    TIntInput *IICirclesOuterCircles;
    TFloatInput *FICirclesOuterDistance;
    TFloatInput *FICirclesOuterRadius;
    TFloatInput *FICirclesOuterAngle;
    TExpandBox *EBCirclesOuter;
    TLineStyleBox *LSBCirclesOuter;
    TFloatInput *FICirclesDeltaX;
    TFloatInput *FICirclesDeltaY;
    TFloatInput *FICirclesOffsetX;
    TFloatInput *FICirclesOffsetY;
    QCheckBox *CBCirclesStagger;

    // The "Rauten" page.
    TZovGroupBox *GBRauten;
    TZovGroupBox *GBRautenColors;
    TZovGroupBox *GBRautenRepeat;
    TFloatInput *FIRauteSize;
    TZovCheckPanel *CPRauteStars;
    TIntInput *IIRauteAnzahl;
    TFloatInput *FIRauteAngle;
    TExpandBox *EBRauteFill;
    TLineStyleBox *LSBRauteLine;
    TFloatInput *FIRauteDeltaX;
    TFloatInput *FIRauteDeltaY;
    TFloatInput *FIRauteOffsetX;
    TFloatInput *FIRauteOffsetY;
    QCheckBox *CBRauteStagger;

    // The "Shapes" page.
    TBitmapGrid *BGShapeForm;
    TZovGroupBox *GBShapeColors;
    TZovGroupBox *GBShapeRepeat;
    TFloatInput *FIShapeWidth;
    TImgSpeedBtn *BtnShapeSquare;
    TFloatInput *FIShapeHeight;
    TFloatInput *FIShapeAngle;
    TExpandBox *EBShapeFill;
    TLineStyleBox *LSBShapeLine;
    TFloatInput *FIShapeDeltaX;
    TFloatInput *FIShapeDeltaY;
    TFloatInput *FIShapeOffsetX;
    TFloatInput *FIShapeOffsetY;
    QCheckBox *CBShapeStagger;

    // The "Weihnachtssterne" page.
    TMyPageControl *PCWeihnachtssterne;
    TMyTabSheet *TSWeihStern;
    TMyTabSheet *TSAbgerundet;
    TMyTabSheet *TSKonkav;
    // The three star kinds repeat the same eleven widgets under the prefixes Weih, Abgr and Konk:
    // four Max/Min pairs, the panel, the fill box and the line box. TXmasKindInputs gathers one
    // such set, so a widget added to one kind must be added to the other two and to that struct.
    TIntInput *IIWeihSpitzenMax;
    TIntInput *IIWeihSpitzenMin;
    TFloatInput *FIWeihGroesseMax;
    TFloatInput *FIWeihGroesseMin;
    TFloatInput *FIWeihDrehungMax;
    TFloatInput *FIWeihDrehungMin;
    TIntInput *IIWeihSchaerfeMax;
    TIntInput *IIWeihSchaerfeMin;
    TZovPanel *PnWeihMax;
    TExpandBox *EBWeihFill;
    TLineStyleBox *LSBWeihLine;
    TIntInput *IIAbgrSpitzenMax;
    TIntInput *IIAbgrSpitzenMin;
    TFloatInput *FIAbgrGroesseMax;
    TFloatInput *FIAbgrGroesseMin;
    TFloatInput *FIAbgrDrehungMax;
    TFloatInput *FIAbgrDrehungMin;
    TIntInput *IIAbgrSchaerfeMax;
    TIntInput *IIAbgrSchaerfeMin;
    TZovPanel *PnAbgrMax;
    TExpandBox *EBAbgrFill;
    TLineStyleBox *LSBAbgrLine;
    TIntInput *IIKonkSpitzenMax;
    TIntInput *IIKonkSpitzenMin;
    TFloatInput *FIKonkGroesseMax;
    TFloatInput *FIKonkGroesseMin;
    TFloatInput *FIKonkDrehungMax;
    TFloatInput *FIKonkDrehungMin;
    TIntInput *IIKonkSchaerfeMax;
    TIntInput *IIKonkSchaerfeMin;
    TZovPanel *PnKonkMax;
    TExpandBox *EBKonkFill;
    TLineStyleBox *LSBKonkLine;
    // Has no counterpart among the other two star kinds and no place in TXmasKindInputs, so the
    // code shared by the kinds cannot reach it through that struct.
    TIntInput *IIAbgrAbrundung;
    TMyPageControl *PCWeihVerteilung;
    TMyTabSheet *TSWeihFesteVerteilung;
    TMyTabSheet *TSWeihZufVerteilung;
    TFloatInput *FIWeihDeltaX;
    TFloatInput *FIWeihDeltaY;
    TFloatInput *FIWeihOffsetX;
    TFloatInput *FIWeihOffsetY;
    QCheckBox *CBWeihStagger;
    TIntInput *IIWeihAnzahl;
    TDataComboBox *CBWeihVerteilung;
    QCheckBox *CBWeihInvertieren;
    // This box and the two after it are check boxes rather than radio buttons, so Qt does not make
    // the star kinds exclude each other: several can be ticked at once, and none can be too.
    QCheckBox *CBWeihnachts;
    QCheckBox *CBAbgerundet;
    QCheckBox *CBKonkav;
    QCheckBox *CBWeihVollstaendig;

    // The "Konfetti" page.
    TIntInput *IIKonfMenge;
    TDataComboBox *CBKonfVerteilung;
    QCheckBox *CBKonfInvertieren;
    QPushButton *BtnKonfVerteilen;
    TFloatInput *FIKonfMinGroesse;
    TFloatInput *FIKonfMaxGroesse;
    QPushButton *BtnKonfGroessen;
    // The three radio buttons of this page each have a panel of their own. Qt excludes radio
    // buttons against each other only within one parent or button group, so all three need the
    // same one to act as a single choice.
    QRadioButton *RBKonfZufaellig;
    TZovPanel *PnKonfZufaellig;
    TDataComboBox *CBKonfZufaellig;
    QCheckBox *CBKonfGraustufen;
    QRadioButton *RBKonfMehrfarbig;
    TZovPanel *PnKonfMehrfarbig;
    TSwatchDragGrid *DGKonfFarben;
    TZovColorBox *CBKonfMFFarbe;
    QPushButton *BtnMULColorInsert;
    QPushButton *BtnMULColorAppend;
    QPushButton *BtnKonfFarbeDelete;
    QRadioButton *RBKonfEinfarbig;
    TZovPanel *PnKonfEinfarbig;
    TZovColorBox *CBEinfarbig;
    QPushButton *BtnKonfFarben;
    QCheckBox *CBKonfVollstaendig;

    // The "Quadrate" page.
    TFloatInput *FIQuadGroesse;
    TFloatInput *FIQuadZwischen;
    TIntInput *IIQuadSpalten;
    TIntInput *IIQuadReihen;
    TDataComboBox *CBQuadHAusrichtung;
    // Kept as a member, as is its vertical twin, so that code running after the page is built can
    // still reach the caption together with its input.
    QLabel *LbQuadHAbstand;
    TFloatInput *FIQuadHAbstand;
    TDataComboBox *CBQuadVAusrichtung;
    QLabel *LbQuadVAbstand;
    TFloatInput *FIQuadVAbstand;
    TZovGroupBox *GBQuadDrehung;
    TIntInput *IIQuadDrehung;
    QCheckBox *CBQuadDrehZufall;
    TDataComboBox *CBQuadDrehVerlauf;
    QCheckBox *CBQuadDrehInverse;
    QPushButton *BtnQuadDrehen;
    TMyPageControl *PCQuadFarben;
    TMyTabSheet *TSQuadEinfarbig;
    TMyTabSheet *TSQuadMehrfarbig;
    TMyTabSheet *TSQuadZufaellig;
    TMyTabSheet *TSQuadVerlauf;
    TZovColorBox *CBQuadFarbe;
    TSwatchDragGrid *DGQuadFarben;
    TZovColorBox *CBQuadMFFarbe;
    QPushButton *BtnQuadMFInsert;
    QPushButton *BtnQuadMFAppend;
    QPushButton *BtnQuadMFDelete;
    QPushButton *BtnQuadMFFaerben;
    TDataComboBox *CBQuadZFFarben;
    QCheckBox *CBQuadZFGraustufen;
    QPushButton *BtnQuadZFFaerben;
    // A TColorBlend, although it shares the CB prefix with check boxes, combo boxes and colour
    // boxes on this same page. The declared type, not the prefix, tells which signals and methods
    // a widget has.
    TColorBlend *CBQuadFarbVerlauf;
    QCheckBox *CBQuadJeQuadrat;
    // The "Strahlen" page.
    TFloatInput *FIRaysInnerSize;
    TExpandBox *EBRaysInnerFill;
    TLineStyleBox *LSBRaysInnerLine;
    TFloatInput *FIRaysCenterH;
    TFloatInput *FIRaysCenterV;
    TIntInput *IIRaysRays;
    TFloatInput *FIRaysRayStart;
    TFloatInput *FIRaysRayEnd;
    QLabel *LbRaysRayWidth;
    TFloatInput *FIRaysRayWidth;
    TExpandBox *EBRaysRayFill;
    TLineStyleBox *LSBRaysRayLine;
    QCheckBox *CBRaysAutoLen;
    QCheckBox *CBRaysPeaked;
    QCheckBox *CBRaysAsLines;

    // The "Streifen" page; one frame per stripe, by index.
    TFloatInput *FIStripesAngle;
    // The pictures of the eight angle presets, from 90 degrees down to -67.5.
    TMyImageList *ILStripes;
    // The eight buttons stand 22.5 degrees apart, and their names drop the half: P67 is 67.5 and
    // N22 is -22.5. The row ends at -67.5 because one step further, -90, gives stripes the same
    // direction as 90; eight steps of 22.5 make up the 180 degrees after which a direction
    // repeats.
    TImgSpeedBtn *BtnStripesP90;
    TImgSpeedBtn *BtnStripesP67;
    TImgSpeedBtn *BtnStripesP45;
    TImgSpeedBtn *BtnStripesP22;
    TImgSpeedBtn *BtnStripes0;
    TImgSpeedBtn *BtnStripesN22;
    TImgSpeedBtn *BtnStripesN45;
    TImgSpeedBtn *BtnStripesN67;
    TZovCheckPanel *CPStripesSameSizes;
    TFloatInput *FIStripesSameSize;
    TZovCheckPanel *CPStripesSameGaps;
    TFloatInput *FIStripesSameGap;
    TZovScrollBox *SBStripes;
    QPushButton *BtnStripesAppend;
    // Position i belongs to stripe i of the working pattern, so the vector must grow and shrink
    // together with the stripe list. A frame left over after a deletion would edit a stripe that
    // no longer exists.
    std::vector<TFraFuellungStreifen *> FStripeFrames;

    // The "Fäden" page.
    TIntInput *IIThreadsGroesse;
    TIntInput *IIThreadsLaenge;
    TIntInput *IIThreadsAnzahl;
    QRadioButton *RBThreadsGerade;
    QRadioButton *RBThreadsGebogen;
    QWidget *PnThreadsGerade;
    TIntInput *IIThreadsDrehung;
    TIntInput *IIThreadsAbweichung;
    TIntInput *IIThreadsDicke;
    QCheckBox *CBThreadsQuer;
    QCheckBox *CBThreadsZufall;
    QWidget *PnThreadsGebogen;
    TIntInput *IIThreadsRundung;
    TColorListGrid *DGThreadsColors;
    TZovColorBox *CBThreadsCurrentColor;
    QPushButton *BtnThreadsColorAppend;
    QPushButton *BtnThreadsColorDelete;
    QPushButton *BtnThreadsUpdate;

    // The "Vichy-Muster" page; the stripe frames of each sheet by index.
    TFloatInput *FIVichyDrehung;
    QPushButton *BtnVichyDrehungM90;
    QPushButton *BtnVichyDrehungM45;
    QPushButton *BtnVichyDrehung0;
    QPushButton *BtnVichyDrehungP45;
    QPushButton *BtnVichyDrehungP90;
    TDataComboBox *CBVichyMuster;
    TCustomSpeedBtn *BtnVichySolid;
    TCustomSpeedBtn *BtnVichyHatch50;
    TCustomSpeedBtn *BtnVichyDownward;
    TCustomSpeedBtn *BtnVichyUpward;
    TCustomSpeedBtn *BtnVichyVert;
    TCustomSpeedBtn *BtnVichyHorz;
    QCheckBox *CBVichyOpaque;
    TMyPageControl *PCVichyStreifen;
    TMyTabSheet *TSVichyHStreifen;
    TMyTabSheet *TSVichyVStreifen;
    TZovCheckPanel *CPVichySameSizesH;
    TFloatInput *FIVichySameSizeH;
    TZovCheckPanel *CPVichySameGapsH;
    TFloatInput *FIVichySameGapH;
    QCheckBox *CBVichyStartGapH;
    TZovScrollBox *SBVichyStripesH;
    QPushButton *BtnVichyHAdd;
    TZovCheckPanel *CPVichySameSizesV;
    TFloatInput *FIVichySameSizeV;
    TZovCheckPanel *CPVichySameGapsV;
    TFloatInput *FIVichySameGapV;
    QCheckBox *CBVichyStartGapV;
    TZovScrollBox *SBVichyStripesV;
    QPushButton *BtnVichyAddV;
    // The H and V lists are independent and each counts from 0, so an index means nothing without
    // the Vertical flag that travels with it through the Vichy methods.
    std::vector<TFraFuellungStoffStreifen *> FVichyFramesH;
    std::vector<TFraFuellungStoffStreifen *> FVichyFramesV;

    // The "Tartan-Muster" page: one sheet with one band frame per band, then "Band hinzufügen".
    TFloatInput *FITartanAngle;
    QPushButton *BtnTartanAngle0;
    QPushButton *BtnTartanAngle45;
    TCustomSpeedBtn *BtnTartanSolid;
    TCustomSpeedBtn *BtnTartanHatch50;
    TCustomSpeedBtn *BtnTartanDownward;
    TCustomSpeedBtn *BtnTartanUpward;
    TCustomSpeedBtn *BtnTartanVert;
    TCustomSpeedBtn *BtnTartanHorz;
    QCheckBox *CBTartanOpaque;
    TMyPageControl *PCTartanBands;
    // Stands behind the band sheets and has no band. With three bands the sheets 0 to 2 carry
    // frames and this one is at 3, so its position must not be used as an index into
    // FTartanFrames.
    TMyTabSheet *TSTartanBandNew;
    TExtDialog *DlgDeleteTartanBand;
    // Runs parallel to FTartanFrames: entry i of both belongs to band i. Adding, deleting or
    // rebuilding has to change the two together, or a frame ends up on the sheet of another band.
    std::vector<TMyTabSheet *> FTartanSheets;
    std::vector<TFraFuellungTartanBand *> FTartanFrames;

    // The "Kacheln" page: one sheet per tiling, by TPatternTileType.
    TMyPageControl *PCKacheln;
    // Has TileTypeCount entries, one for each of the six named sheets that follow. A further
    // tiling needs the constant raised, a named sheet, a working tile member and its own Build and
    // Show methods, as none of these follows from the others.
    std::array<TMyTabSheet *, TileTypeCount> FTilePages{};
    TMyTabSheet *TSTileRechteck;
    TMyTabSheet *TSTileRaute;
    TMyTabSheet *TSTileSechseck;
    TMyTabSheet *TSTileAchteck;
    TMyTabSheet *TSTileEllenbogen;
    TMyTabSheet *TSTileParkett;

    TFloatInput *FITReKachelBreite;
    TFloatInput *FITReKachelHoehe;
    TFloatInput *FITReFugenBreite;
    TCustomSpeedBtn *BtnTReVersatz0;
    TCustomSpeedBtn *BtnTReVersatz25;
    TCustomSpeedBtn *BtnTReVersatz50;
    TCustomSpeedBtn *BtnTReVersatz75;
    TZovColorBox *CBTReFugenFarbe;
    TExpandBox *EBTReKachelFuellung;
    QCheckBox *CBTReFortlaufend;
    TFloatInput *FITReDrehung;
    TImgSpeedBtn *BtnTReDrehungM90;
    TImgSpeedBtn *BtnTReDrehungM45;
    TImgSpeedBtn *BtnTReDrehung0;
    TImgSpeedBtn *BtnTReDrehungP45;
    TImgSpeedBtn *BtnTReDrehungP90;

    TFloatInput *FITRaRautenBreite;
    TFloatInput *FITRaRautenHoehe;
    TFloatInput *FITRaFugenBreite;
    TZovColorBox *CBTRaFugenFarbe;
    TExpandBox *EBTRaRautenFuellung;
    TFloatInput *FITRaDrehung;
    TImgSpeedBtn *BtnTRaDrehungM90;
    TImgSpeedBtn *BtnTRaDrehungM45;
    TImgSpeedBtn *BtnTRaDrehung0;
    TImgSpeedBtn *BtnTRaDrehungP45;
    TImgSpeedBtn *BtnTRaDrehungP90;

    TFloatInput *FITSeGroesse;
    TFloatInput *FITSeFugenBreite;
    TZovColorBox *CBTSeFugenFarbe;
    TExpandBox *EBTSeFuellung;
    TCustomSpeedBtn *BtnTSeAufSeite;
    TCustomSpeedBtn *BtnTSeAufSpitze;
    TFloatInput *FITSeDrehung;
    TImgSpeedBtn *BtnTSeDrerhungM90;
    TImgSpeedBtn *BtnTSeDrehungm45;
    TImgSpeedBtn *BtnTSeDrehung0;
    TImgSpeedBtn *BtnTSeDrehungP45;
    TImgSpeedBtn *BtnTSeDrehungP90;

    TFloatInput *FITAcGroesse;
    TFloatInput *FITAcFugenBreite;
    TZovColorBox *CBTAcFugenFarbe;
    TCustomSpeedBtn *BtnTAcRaute;
    TCustomSpeedBtn *BtnTAcQuadrat;
    TExpandBox *EBTAcFuellungA;
    TExpandBox *EBTAcFuellungQ;
    TFloatInput *FITAcDrehung;
    TImgSpeedBtn *BtnTAcDrehungM90;
    TImgSpeedBtn *BtnTAcDrehungM45;
    TImgSpeedBtn *BtnTAcDrehung0;
    TImgSpeedBtn *BtnTAcDrehungP45;
    TImgSpeedBtn *BtnTAcDrehungP90;

    TFloatInput *FITElLaenge;
    TFloatInput *FITElFugenBreite;
    TZovColorBox *CBTElFugenFarbe;
    TCustomSpeedBtn *BtnTElNormal;
    TCustomSpeedBtn *BtnTElGespiegelt;
    TExpandBox *EBTElFuellungH;
    TExpandBox *EBTElFuellungV;
    QCheckBox *CBTElKippenV;
    TFloatInput *FITElDrehung;
    TImgSpeedBtn *BtnTElDrehungM90;
    TImgSpeedBtn *BtnTElDrehungM45;
    TImgSpeedBtn *BtnTElDrehung0;
    TImgSpeedBtn *BtnTElDrehungP45;
    TImgSpeedBtn *BtnTElDrehungP90;

    TFloatInput *FITPaLaenge;
    TFloatInput *FITPaFugenbreite;
    TZovColorBox *CBTPaFugenFarbe;
    TCustomSpeedBtn *BtnTPaHHVV;
    TCustomSpeedBtn *BtnTPaVVHH;
    TCustomSpeedBtn *BtnTPaVersatzOhne;
    TCustomSpeedBtn *BtnTPaVersatzLinks;
    TCustomSpeedBtn *BtnTPaVersatzRechts;
    TCustomSpeedBtn *BtnTPaVersatzOben;
    TCustomSpeedBtn *BtnTPaVersatzUnten;
    // Markers of the stone each fill row paints; never pressed.
    TCustomSpeedBtn *ImgSpeedBtn1;
    TCustomSpeedBtn *ImgSpeedBtn2;
    TCustomSpeedBtn *ImgSpeedBtn3;
    TCustomSpeedBtn *ImgSpeedBtn4;
    TExpandBox *EBTPaFuellungH1;
    TExpandBox *EBTPaFuellungH2;
    TExpandBox *EBTPaFuellungV1;
    TExpandBox *EBTPaFuellungV2;
    QCheckBox *CBTPaKippenV1;
    QCheckBox *CBTPaKippenV2;
    TFloatInput *FITPaDrehung;
    TImgSpeedBtn *BtnTPaDrehungM90;
    TImgSpeedBtn *BtnTPaDrehungM45;
    TImgSpeedBtn *BtnTPaDrehung0;
    TImgSpeedBtn *BtnTPaDrehungP45;
    TImgSpeedBtn *BtnTPaDrehungP90;

    // Working state, valid only while Execute runs.
    TFillType FillBGType() const { return FFillBGType; }
    TFillType FillPFType() const { return FFillPFType; }
    TPatternType CurrentPatternType() const { return FPatternType; }
    // The dialog stays the owner of what it returns. The pointer must not be kept beyond the
    // current Execute, and the result for ptNone is empty because that slot of FPatterns is never
    // filled.
    TPatternBasic *WorkingPattern(TPatternType Kind) const;
    // This and the accessors after it give one kind's working pattern under its concrete type, so
    // the pages need no casts of their own. The kind they name need not be the one currently
    // selected; CurrentPatternType tells that.
    TPatternTexture *PatternTexture() const;
    TPatternFlower *PatternFlower() const;
    TPatternStar *PatternStar() const;
    TPatternCircles *PatternCircles() const;
    TPatternRauten *PatternRauten() const;
    TPatternShapes *PatternShapes() const;
    TPatternXmasStar *PatternXmasStar() const;
    TPatternKonfetti *PatternKonfetti() const;
    TPatternQuadrate *PatternQuadrate() const;
    TPatternTileType TileType() const { return FTileType; }
    // The working tile of a tiling; nil outside Execute.
    TPatternTileBasic *WorkingTile(TPatternTileType Kind) const;
    // The tile accessors hand out the raw pointer of a unique_ptr: null while no working tile
    // exists, and invalid as soon as the dialog replaces or frees that tile.
    TPatternTileRechteck *TileRechteck() const { return FTileRechteck.get(); }
    TPatternTileRaute *TileRaute() const { return FTileRaute.get(); }
    TPatternTileSechseck *TileSechseck() const { return FTileSechseck.get(); }
    TPatternTileAchteck *TileAchteck() const { return FTileAchteck.get(); }
    TPatternTileEllenbogen *TileEllenbogen() const { return FTileEllenbogen.get(); }
    TPatternTileParkett *TileParkett() const { return FTileParkett.get(); }
    // Kind picks among the four working fills of the background; WorkingFillPF does the same for
    // the second, separate set. The two sets share no object, so changing a blending in one leaves
    // the other as it was.
    TFillBasic *WorkingFillBG(TFillType Kind) const;
    TFillBasic *WorkingFillPF(TFillType Kind) const;
    bool DrawStructure() const { return FDrawStructure; }
    TStruktur *Structure() const { return FStructure; }
    bool Painting() const { return FPainting; }

    // The routines the pattern pages share. Colour boxes and line-style boxes ask the colour
    // dialog with opacity; a line-style box writes into Style and repaints after each change.
    void BindLineStyleBox(TLineStyleBox *Box, std::function<TLineStyle *()> Style);
    // Style is passed by const reference, so this direction only moves values into the box.
    // Changes travel back through the function given to BindLineStyleBox, which is asked for its
    // target each time because the working style is a different object in another run.
    void ShowLineStyle(TLineStyleBox *Box, const TLineStyle &Style);
    // The box paints its element fill and opens the element-fill window under itself.
    void BindElementFillBox(TExpandBox *Box, TElementFillBox Options);

    void PCMusterChange();
    void PreviewPaint(QPainter &Canvas);
    void SelectStructure(TStruktur *Structure);

private:
    // Private, so that Execute and the accessor functions at the end of the header stay in charge
    // of the one instance.
    explicit TDlgFuellung(QWidget *Parent = nullptr);

    // Building and connecting belong to the creation of the dialog and not to Run. Qt does not
    // merge repeated connections by default, so connecting again in each run would call a handler
    // twice during the second Execute.
    void FormCreate();
    void BuildStructurePanel();
    void BuildTexturePage();
    // Takes the parameters of Execute and returns the same kind of result, but works on the
    // instance and can therefore use the widgets and working objects.
    bool Run(TFillInfo &FillInfo, TLayoutBereich *Bereich);
    // Set and Get are seen from the dialog: Set takes a const TFillInfo and loads the working
    // state from it, while Get is const itself and writes into the caller's TFillInfo. Calling Get
    // before the user has confirmed would break the promise that a cancelled run changes nothing.
    void SetFillBGInfos(const TFillInfo &FillInfo);
    void SetFillPFInfos(const TFillInfo &FillInfo);
    void GetFillBGInfos(TFillInfo &FillInfo) const;
    void GetFillPFInfos(TFillInfo &FillInfo) const;
    // After this the working accessors have nothing valid to return, so a result must have been
    // copied out by GetFillBGInfos and GetFillPFInfos before it runs.
    void FreeWorkingObjects();
    // The handlers from here on are ordinary private methods without a slots section. They have to
    // be connected by member pointer or lambda; the string form with SLOT() would not find them at
    // run time.
    void BtnHelpClick();
    void FraBGFuellungChange();
    void FraPFFuellungChange();
    void InvalidatePreview();

    void ShowTexture();
    void ShowTextureSize();
    void DrawTexture(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // Takes the three values together, so a reset or a newly loaded texture can set them in one
    // step instead of passing through mixed states such as a new hue with the old saturation.
    void SetTextureSliders(int32_t Hue, int32_t Sat, int32_t Bri);
    void CPTextFaerbenChecked();
    void CSTextHueColorChanged();
    void CSTextSatColorChanged();
    void CSTextBriColorChanged();
    void IITextHueChangeValue();
    void IITextSatChangeValue();
    void IITextBriChangeValue();
    void BtnTextColorResetClick();
    void BtnTextLoadBitmapClick();
    void PBTextBitmapOrgPaint(QPainter &Canvas);
    void IITextTileSizeChangeValue();
    void IITextAngleChangeValue();
    void FITextOffsetXChangeValue();
    void FITextOffsetYChangeValue();
    void BtnTextTileResetClick();

    // The grid group "Verteilung:" of the repeated motifs, alike on their pages.
    struct TRepeatInputs
    {
        // Pointers to widgets that belong to a page, not owned here. They start as null, so a
        // struct that no BuildRepeatGroup has filled can be told from a usable one.
        TFloatInput *DeltaX = nullptr;
        TFloatInput *DeltaY = nullptr;
        TFloatInput *OffsetX = nullptr;
        TFloatInput *OffsetY = nullptr;
        QCheckBox *Stagger = nullptr;
    };
    TRepeatInputs BuildRepeatGroup(QWidget *Group, const QString &DistanceLabel, TPatternType Kind);
    // Has exactly the signature of ShowExtras, so it can be stored there directly without a lambda
    // around it.
    void ShowRepeat(const TRepeatInputs &Inputs, TPatternType Kind);
    // Hides the element-fill window's extra check boxes: the boxes without extras.
    static void HideFillExtras(TFrmPatternFill &Window);
    // "von innen heraus" and "Reihenfolge drehen" of the element fills that can run their
    // changing colours from the centre out.
    // Get answers {BlendCenter, BlendReverse}; Set stores both.
    static TElementFillBox CenterBlendFillBox(std::function<TPatternFill *()> Fill,
                                              std::function<std::pair<bool, bool>()> Get,
                                              std::function<void(bool Center, bool Reverse)> Set);

    void BuildFlowerPage();
    // Like the other Show methods it moves values from the working pattern to the widgets. Setting
    // an input from code can raise the same change signal as typing does, so the handlers must not
    // store half-loaded values back while it runs.
    void ShowFlower();
    void FIFlowerRadiusChangeValue();
    void FIFlowerAbstandChangeValue();
    void BuildStarPage();
    void ShowStar();
    void BuildCirclesPage();
    void ShowCircles();
    void FICirclesInnerRadiusChangeValue();
    void FICirclesOuterDistanceChangeValue();
    void BuildRautenPage();
    void ShowRauten();
    void BuildShapesPage();
    void ShowShapes();
    void BtnShapeSquareClick();
    void FIShapeWidthChangeValue();
    void FIShapeHeightChangeValue();
    // The inputs of one star kind, with where they store.
    struct TXmasKindInputs
    {
        // References to the dialog's pointer members rather than copies of them: BuildXmasKind
        // creates a widget and assigns it through the reference, which fills for instance
        // IIWeihSpitzenMax itself. The references must be bound when the struct is made and cannot
        // be redirected later, and they are valid as long as the dialog is.
        TIntInput *&SpitzenMax;
        TIntInput *&SpitzenMin;
        TFloatInput *&GroesseMax;
        TFloatInput *&GroesseMin;
        TFloatInput *&DrehungMax;
        TFloatInput *&DrehungMin;
        TIntInput *&SchaerfeMax;
        TIntInput *&SchaerfeMin;
        TZovPanel *&PnMax;
        TExpandBox *&Fill;
        TLineStyleBox *&Line;
    };
    void BuildXmasStarPage();
    void BuildXmasKind(QWidget *Page, int Kind, const TXmasKindInputs &Inputs);
    void ShowXmasKind(int Kind, const TXmasKindInputs &Inputs);
    // The one place that maps a kind number to its set of members. The struct is filled by
    // position, and neighbours such as Max and Min have the same type, so swapping two of them
    // compiles without a warning.
    TXmasKindInputs XmasKindInputs(int Kind);
    void ShowXmasStar();
    void XmasStarKindsClick();
    void PCWeihnachtssterneChange();
    void PCWeihVerteilungChange();
    void EnableXmasMinimums();
    void BuildKonfettiPage();
    void ShowKonfetti();
    void KonfettiFaerben();
    void UpdateKonfettiColorPanels();
    void KonfettiColorModeClick(int Mode);
    void FIKonfMinGroesseChangeValue();
    void FIKonfMaxGroesseChangeValue();
    void BuildQuadratePage();
    void ShowQuadrate();
    void QuadrateFaerben();
    void UpdateQuadHAbstand();
    void UpdateQuadVAbstand();
    void PCQuadFarbenChange();
    void CBQuadFarbVerlaufChange();

    void FillStructureGrid();
    void CPStrukturChecked();
    void SGStrukturSelectCell(int Col);
    void BtnStrukturAddClick();

    void BuildRaysPage();
    TPatternRays *PatternRays() const;
    void ShowRays();
    void UpdateRayWidth();
    void FIRaysRayWidthChangeValue();

    void BuildStripesPage();
    TPatternStripes *PatternStripes() const;
    void ShowStripes();
    void SetStripesAngle(double Angle);
    void CreateStripeFrame(int32_t Index);
    void CreateStripeFrames();
    void UpdateStripeFrames();
    // When a deletion starts from a button inside the frame, Qt returns into that button after the
    // handler, so the frame has to stay alive until then.
    void ReleaseStripeFrame(TFraFuellungStreifen *Frame);
    void StripeDeleteClick(int32_t Index);
    // Both arguments are positions in the stripe list. Since a frame belongs to a position and not
    // to a particular stripe, the frames at both positions have to show their values anew after
    // the move.
    void StripeMoveClick(int32_t Index, int32_t Other);
    void BtnStripesAppendClick();

    void BuildThreadsPage();
    TPatternThreads *PatternThreads() const;
    void ShowThreads();
    void ShowThreadsKind(bool Bezier);
    void UpdateThreadsZufall();
    void UpdateThreads();
    void UpdateThreadsGrid();
    void UpdateThreadsDeleteButton();
    void ShowThreadsCurrentColor();
    void DGThreadsColorsDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected);
    void BtnThreadsColorAppendClick();
    void BtnThreadsColorDeleteClick();
    void CBThreadsCurrentColorChanged();

    void BuildVichyPage();
    void BuildVichySheet(bool Vertical);
    TPatternVichy *PatternVichy() const;
    void ShowVichy();
    void UpdateVichy();
    void UpdateVichyTabs();
    void SetVichyAngle(double Angle);
    // Index is the position within the sheet chosen by Vertical: index 1 with Vertical set means
    // the second entry of FVichyFramesV, without it the second of FVichyFramesH.
    void CreateVichyFrame(bool Vertical, int32_t Index);
    void CreateVichyFrames();
    void UpdateVichyFrames(bool Vertical);
    void VichyAddClick(bool Vertical);
    void VichyDeleteClick(bool Vertical, int32_t Index);
    void VichyMoveClick(bool Vertical, int32_t Index, int32_t Other);

    void BuildTartanPage();
    TPatternTartan *PatternTartan() const;
    void ShowTartan();
    void UpdateTartan();
    void SetTartanAngle(double Angle);
    void CreateTartanSheet(int32_t Index);
    void CreateTartanFrame(int32_t Index);
    void CreateTartanPages();
    void ReleaseTartanPages();
    void UpdateTartanFrames();
    void UpdateTartanCaptions();
    void PCTartanBandsChange();
    void AddTartanBand();
    void TartanBandDeleteClick(int32_t Index);
    // Does the removal apart from the click handler. Later bands move down by one: when band 1 of
    // 0 to 3 goes, the former 2 and 3 become 1 and 2, so the sheets, frames, captions and any
    // index kept by a handler must follow.
    void DeleteTartanBand(int32_t Index);
    void TartanBandMoveClick(int32_t Index, int32_t Other);

    // One preset button of a rotation input, with the angle it sets.
    struct TRotationPreset
    {
        // A reference to the dialog's member, so the builder can create the button and store it
        // there in one go.
        TImgSpeedBtn *&Button;
        // The presets arrive in an initializer_list whose elements end with the call. A click
        // handler has to capture this value by copy; a reference to the preset would dangle by the
        // time the button is pressed.
        double Angle;
    };
    void BuildTilesPage();
    void BuildTileRechteck();
    void BuildTileRaute();
    void BuildTileSechseck();
    void BuildTileAchteck();
    void BuildTileEllenbogen();
    void BuildTileParkett();
    // "Drehung:" with its five presets at Y of Sheet, storing into the tiling's Drehung.
    TFloatInput *BuildTileRotation(QWidget *Sheet, int Y, TPatternTileType Kind,
                                   std::initializer_list<TRotationPreset> Presets);
    // "Fugenfarbe:": the colour dialog with opacity; only a confirmed choice reaches the tiling.
    TZovColorBox *BuildJointColorBox(QWidget *Sheet, int X, int Y, TPatternTileType Kind);
    // A length input in millimetres that stores tenths through Store.
    TFloatInput *BuildTileLength(QWidget *Sheet, int X, int Y, double Min, TPatternTileType Kind,
                                 std::function<void(float)> Store);
    // An element fill box with "Reihenweise" (or Caption()) in its window; Tilt, when given, is the
    // "um 90° drehen" box whose enabling follows the fill.
    void BindTileFillBox(TExpandBox *Box, TPatternTileType Kind, std::function<TPatternFill *()> Fill,
                         bool RandomColors, QCheckBox *Tilt, std::function<QString()> Caption = {});
    // The tile Show methods need the working tile of their kind, so MakeWorkingTiles has to come
    // first in a run.
    void ShowTileRechteck();
    void ShowTileRaute();
    void ShowTileSechseck();
    void ShowTileAchteck();
    void ShowTileEllenbogen();
    void ShowTileParkett();
    // Rebuilds the tiling's cached texture and repaints the preview.
    void UpdateTile(TPatternTileType Kind);
    void PCKachelnChange();
    void DrawTiles(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void MakeWorkingTiles(const TFillInfo &FillInfo);

    // The initialisers from here on describe a dialog with nothing loaded: no fill, no pattern, no
    // structure and empty pointers.
    bool FUpdating = false;
    TFillType FFillBGType = ftNone;
    // The four kinds of fill are held side by side and FFillBGType names the one in use. Switching
    // the kind can thus leave the settings of the others in place for a return to them.
    std::unique_ptr<TFillImage> FFillBGImage;
    std::unique_ptr<TFillBlending> FFillBGBlending;
    std::unique_ptr<TFillTexture> FFillBGTexture;
    std::unique_ptr<TFillHatch> FFillBGHatch;
    TFillType FFillPFType = ftNone;
    std::unique_ptr<TFillImage> FFillPFImage;
    std::unique_ptr<TFillBlending> FFillPFBlending;
    std::unique_ptr<TFillTexture> FFillPFTexture;
    std::unique_ptr<TFillHatch> FFillPFHatch;
    TPatternType FPatternType = ptNone;
    // One working pattern per kind; index ptNone stays empty.
    std::array<TPatternPtr, PatternTypeCount> FPatterns;
    bool FDrawStructure = false;
    // A raw pointer, unlike the working fills above, so nothing in this class's member destruction
    // frees the structure. Whoever deletes one that is selected here has to clear this first.
    TStruktur *FStructure = nullptr;
    bool FPainting = false;
    bool FRunning = false;
    // A shared_ptr, so callbacks may hold the editor as well as the dialog. It also copes with the
    // forward declaration, because the deleter is fixed where the object is created and not where
    // it is released.
    std::shared_ptr<TColorListEditor> FKonfColors;
    std::shared_ptr<TColorListEditor> FQuadColors;
    // The band sheet shown before the last change of sheet; set while the sheet is switched by code.
    TMyTabSheet *FLastTartanSheet = nullptr;
    // Lets the sheet-change handler tell a switch made by code from the user's click. Without it,
    // passing over the "Band hinzufügen" sheet while the pages are rebuilt could be taken for a
    // wish to add a band.
    bool FTartanSwitching = false;
    // A second choice below FPatternType: that one says which pattern is in use, this one which
    // tiling within it. The empty braces give the value 0, as the enumerators are not known in
    // this header.
    TPatternTileType FTileType{};
    std::unique_ptr<TPatternTileRechteck> FTileRechteck;
    std::unique_ptr<TPatternTileRaute> FTileRaute;
    std::unique_ptr<TPatternTileSechseck> FTileSechseck;
    std::unique_ptr<TPatternTileAchteck> FTileAchteck;
    std::unique_ptr<TPatternTileEllenbogen> FTileEllenbogen;
    std::unique_ptr<TPatternTileParkett> FTileParkett;
};

// The one dialog, made by the first Execute; nil before.
TDlgFuellung *DlgFuellung();
// Frees the dialog (at the end of the program, or of a test).
void DoneDlgFuellung();

// The help contexts of the pattern pages, by kind.
int32_t PatternPageHelpContext(TPatternType Kind);
// The kinds whose elements take the "Musterfüllung".
bool PatternShowsElementFill(TPatternType Kind);
