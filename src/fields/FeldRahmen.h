#pragma once

// The decorative frame field: the field's rectangle framed along its four edges by concentric
// lines, a bevelled moulding, rows of symbols or a periodic pattern, with an optional inner fill
// and picture. Every kind keeps its own settings while another kind is chosen; only the current
// kind's settings are stored.
//
// Threads: a frame is painted on the main thread, or as a snapshot (a clone with copies of every
// owned object, the moulding's texture image included) on the zoom thread. Painting writes
// only FInnerRect of the field it paints.

#include "BilderBasis.h"
#include "FelderBasis.h"
#include "Fuellungen.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGPGraphicsPath;
class TGPBrush;
class TGPMetafile;

// Stored as its ordinal. A stored kind this version does not know is kept and written back, and
// draws nothing, so the enumeration holds any stored Integer.
enum TRahmenType : int32_t { rtLinien, rtBild, rtSymbol, rtMuster, rtSchmuck };
constexpr int32_t RahmenTypeCount = 5;

enum THAlignment : uint8_t { halLeft, halCenter, halRight };
enum TVAlignment : uint8_t { valTop, valCenter, valBottom };
enum TRBRahmenType : uint8_t { brtFlach, brtErhoben, brtVertieft };
// How a picture frame's moulding is filled; the numbering of the old fill kinds.
enum TFuellung : uint8_t { fueKeine, fueVerlauf, fueMuster, fueBild, fueSchraffur };
enum TRSymbolArt : uint8_t { rsaTTFont, rsaEMFImage };
enum TRSVarGroesse : uint8_t {
    rsvGleich,
    rsvIKleiner,
    rsvIGroesser,
    rsvWKleiner,
    rsvWGroesser,
    rsvKleiner,
    rsvGroesser,
};
constexpr int32_t RSVarGroesseCount = 7;

// Corner shapes of a line frame.
enum TRLinienType : uint8_t {
    rltEckig,
    rltSchraeg,
    rltRund,
    rltKonkavEcke1,
    rltKonkavRund1,
    rltKonkavRund2,
    rltKonkavEcke2,
    rltKonkavRund3,
    rltKonkavEcke3,
    rltKonkavRund4,
    rltKonkavKreis90,
    rltKonvexQuadrat,
    rltKonvexKreis1,
    rltKonvexKreis2,
    rltKonvexKreis90,
    rltKonkavRund5,
    rltKonkavRund6,
};
constexpr int32_t RLinienTypeCount = 17;

enum TRMusterType : uint8_t { rmType1, rmType2, rmType3, rmType4 };
constexpr int32_t RMusterTypeCount = 4;
enum TRSteigType : uint8_t {
    rstTypeA,
    rstTypeB,
    rstTypeC,
    rstTypeD,
    rstTypeE,
    rstTypeF,
    rstTypeG,
    rstTypeH,
    rstTypeI,
    rstTypeJ,
    rstTypeK,
};
constexpr int32_t RSteigTypeCount = 11;

// One line of a line frame; lengths in 0.1 mm.
struct TRLinienInfo
{
    TColor rliFarbe = 0;
    uint8_t rliAlpha = 0;
    int32_t rliDicke = 0;
    // Gap to the next line inwards.
    int32_t rliAbstand = 0;
    TRLinienType rliTyp = rltEckig;
    // Corner size.
    int32_t rliDelta = 0;

    bool operator==(const TRLinienInfo &) const = default;
};
using TRLinienInfos = std::vector<TRLinienInfo>;

using TColors = std::vector<TColor>;

// One ring of a pattern frame; lengths in 0.1 mm, sections in percent of the period.
struct TRMusterInfo
{
    TRMusterType rmiType = rmType1;
    TColor rmiFarbe = 0;
    int32_t rmiDicke = 0;
    int32_t rmiAbstand = 0;
    bool rmiDynamisch = false;
    int32_t rmiHoeheO = 0;
    int32_t rmiHoeheU = 0;
    int32_t rmiLaenge = 0;
    int32_t rmiAbschnittA = 0;
    int32_t rmiAbschnittB = 0;
    int32_t rmiAbschnittC = 0;
    int32_t rmiAbschnittD = 0;
    int32_t rmiAbschnittE = 0;
    int32_t rmiAbschnittF = 0;
    int32_t rmiAbschnittG = 0;
    int32_t rmiAbschnittH = 0;
    int32_t rmiAbschnittI = 0;
    TRSteigType rmiSteigungB = rstTypeA;
    TRSteigType rmiSteigungD = rstTypeA;
    TRSteigType rmiSteigungF = rstTypeA;
    TRSteigType rmiSteigungH = rstTypeA;
    bool rmiColored = false;
    bool rmiOszilated = false;
    TColors rmiColors;
    int32_t rmiColorWidth = 0;

    bool operator==(const TRMusterInfo &) const = default;
};
using TRMusterInfos = std::vector<TRMusterInfo>;

// The font symbol of a symbol frame; the size in points.
struct TRSFontChar
{
    QString rsfName;
    int32_t rsfSize = 0;
    TColor rsfColor = 0;
    QChar rsfChar;

    bool operator==(const TRSFontChar &) const = default;
};

// A metafile symbol with its display size in 0.1 mm. The metafile's bytes are kept exactly as
// they were read, so a picture the player cannot draw is still written back unchanged.
class TRSMetaInfo
{
public:
    TRSMetaInfo(const QByteArray &Graphic, int32_t Width, int32_t Height);
    // The data behind the leading Boolean of the record.
    explicit TRSMetaInfo(TReader &Reader);
    explicit TRSMetaInfo(const TRSMetaInfo &Source);
    TRSMetaInfo &operator=(const TRSMetaInfo &) = delete;

    // The whole record, leading Boolean true included.
    void Write(TWriter &Writer) const;

    const QByteArray &EMF() const { return FEMF; }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t v) { FHeight = v; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t v) { FWidth = v; }
    // A player object of the bytes; nil when the player cannot read them.
    std::unique_ptr<TGPMetafile> CreateMetafile() const;

private:
    QByteArray FEMF;
    int32_t FHeight = 0;
    int32_t FWidth = 0;
};

// The pattern line a new frame field starts with.
TRMusterInfo DefaultMusterInfo();

class TFeldRahmen : public TFeldBasis
{
public:
    TFeldRahmen(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldRahmen() override;

    static std::unique_ptr<TFeldRahmen> CreateClone(const TFeldRahmen *Source);
    static std::unique_ptr<TFeldRahmen> CreateCopy(const TFeldRahmen *Source, float OffsetX, float OffsetY);

    // New entries are zero-filled; the frame editor fills them.
    void ChangeLinienInfosSize(int32_t Delta);
    void ChangeMusterInfosSize(int32_t Delta);
    // A copy of Graphic with that display size (0.1 mm) in the slot.
    void CreateMetaInfoH(const QByteArray &Graphic, int32_t Width, int32_t Height);
    void CreateMetaInfoV(const QByteArray &Graphic, int32_t Width, int32_t Height);
    void FreeMetaInfoV();

    // Paints the frame of the current kind into OutRect (paint coordinates about the field's centre).
    void PaintRahmen(TMyGraphics &Graphics, const TGPRectF &OutRect);

    QString GetTypName() const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void GetUsedFonts(GdiDC *Canvas) override;
    bool HasFilling() const override;
    void NewFilling(const QString &Filename) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void UpdateUsedResources() override;

    TRahmenType RahmenType() const { return FRahmenType; }
    void SetRahmenType(TRahmenType v) { FRahmenType = v; }
    const TGPRectF &InnerRect() const { return FInnerRect; }
    bool FuellungInnen() const { return FFuellInnen; }
    void SetFuellungInnen(bool v) { FFuellInnen = v; }
    TFillInfo *InnerFill() const { return FInnerFill.get(); }
    TBild *Bild() const { return FBild.get(); }
    bool ZeigeBild() const { return FZeigeBild; }
    void SetZeigeBild(bool v) { FZeigeBild = v; }
    bool RahmenAnBild() const { return FRahmenAnBild; }
    void SetRahmenAnBild(bool v) { FRahmenAnBild = v; }
    THAlignment HBildAusr() const { return FHBildAusr; }
    void SetHBildAusr(THAlignment v) { FHBildAusr = v; }
    TVAlignment VBildAusr() const { return FVBildAusr; }
    void SetVBildAusr(TVAlignment v) { FVBildAusr = v; }
    TRLinienInfos &LinienInfos() { return FRLinienInfos; }
    const TRLinienInfos &LinienInfos() const { return FRLinienInfos; }
    TRMusterInfos &MusterInfos() { return FRMusterInfos; }
    const TRMusterInfos &MusterInfos() const { return FRMusterInfos; }
    TRBRahmenType BilderRahmenType() const { return FRBRahmenType; }
    void SetBilderRahmenType(TRBRahmenType v) { FRBRahmenType = v; }
    int32_t BilderRahmenBreite() const { return FRahmenBreite; }
    void SetBilderRahmenBreite(int32_t v) { FRahmenBreite = v; }
    TFuellung BilderRahmenFuellung() const { return FRFuellung; }
    void SetBilderRahmenFuellung(TFuellung v) { FRFuellung = v; }
    TColor BilderRahmenFarbe() const { return FRFarbe; }
    void SetBilderRahmenFarbe(TColor v) { FRFarbe = v; }
    const QString &BilderRahmenName() const { return FRMusterName; }
    void SetBilderRahmenName(const QString &Value);
    // The frame's own copy of the texture's image; nil when none.
    TGPImage *BilderRahmenImage() const { return FRMusterImage.get(); }
    TRSymbolArt SymbolArt() const { return FRSymbolArt; }
    void SetSymbolArt(TRSymbolArt v) { FRSymbolArt = v; }
    TRSFontChar *SFontChar() const { return FRSFontChar.get(); }
    TRSMetaInfo *SMetaInfoH() const { return FRSMetaInfoH.get(); }
    TRSMetaInfo *SMetaInfoV() const { return FRSMetaInfoV.get(); }
    bool SSpiegeln() const { return FRSSpiegeln; }
    void SetSSpiegeln(bool v) { FRSSpiegeln = v; }
    int32_t SMinAbstand() const { return FRSMinAbstand; }
    void SetSMinAbstand(int32_t v) { FRSMinAbstand = v; }
    bool SFixAbstand() const { return FRSFixAbstand; }
    void SetSFixAbstand(bool v) { FRSFixAbstand = v; }
    TRSVarGroesse SVarGroesse() const { return FRSVarGroesse; }
    void SetSVarGroesse(TRSVarGroesse v) { FRSVarGroesse = v; }
    int32_t SMinGroesse() const { return FRSMinGroesse; }
    void SetSMinGroesse(int32_t v) { FRSMinGroesse = v; }

protected:
    explicit TFeldRahmen(const TFeldRahmen *Source);

private:
    void CreateSubObjects();
    void SetDefaults();
    void AssignRahmen(const TFeldRahmen *Source);
    // The inner fill, then the picture when shown, into Rect.
    void PaintInnen(TMyGraphics &Graphics, const TGPRectF &Rect);
    // R shrunk around the shown picture, as far as the kind allows.
    TGPRectF FitToBild(const TGPRectF &R);

    void ReadCurrent(TReader &Reader);
    void ReadOld(TReader &Reader);
    void ReadKindData(TReader &Reader, bool LineAlpha, bool HasMuster);
    void WriteKindData(TWriter &Writer) const;

    void PaintLinien(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintMuster(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintBilderRahmen(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintSymbole(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintSymboleTT(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintSymboleEMF(TMyGraphics &Graphics, const TGPRectF &R, TGPMetafile &MetaH, TGPMetafile *MetaV);

    TRahmenType FRahmenType = rtLinien;
    TGPRectF FInnerRect{};
    bool FFuellInnen = false;
    std::unique_ptr<TFillInfo> FInnerFill;
    std::unique_ptr<TBild> FBild;
    bool FZeigeBild = false;
    bool FRahmenAnBild = false;
    THAlignment FHBildAusr = halCenter;
    TVAlignment FVBildAusr = valCenter;
    TRLinienInfos FRLinienInfos;
    TRMusterInfos FRMusterInfos;
    TRBRahmenType FRBRahmenType = brtErhoben;
    int32_t FRahmenBreite = 50;
    TFuellung FRFuellung = fueVerlauf;
    TColor FRFarbe = 0xC0C0C0;
    QString FRMusterName;
    std::unique_ptr<TGPImage> FRMusterImage;
    TRSymbolArt FRSymbolArt = rsaTTFont;
    std::unique_ptr<TRSFontChar> FRSFontChar;
    std::unique_ptr<TRSMetaInfo> FRSMetaInfoH;
    std::unique_ptr<TRSMetaInfo> FRSMetaInfoV;
    bool FRSSpiegeln = true;
    int32_t FRSMinAbstand = 5;
    bool FRSFixAbstand = false;
    TRSVarGroesse FRSVarGroesse = rsvGleich;
    int32_t FRSMinGroesse = 50;
};

// Outline of a line along Q with the corner shape, corner size Delta.
void BuildLinienPfad(TGPGraphicsPath &Path, const TGPRectF &Q, TRLinienType Shape, float Delta);
// The area the inner fill keeps to inside a line of that thickness along Q (its centre line).
void BuildClipPfad(TGPGraphicsPath &Path, const TGPRectF &Q, TRLinienType Shape, float Dicke, float Delta);
// Squares (Kreise false) or quarter discs in the four corners of Q, of size 0.66 Delta.
void FillEckenMarken(TMyGraphics &Graphics, const TGPRectF &Q, const TGPBrush &Brush, bool Kreise,
                     float Delta);

// Appends one edge of a pattern ring along the ring rectangle B to Path, from the path's last
// point on; the edge is 0 top, 1 right, 2 bottom, 3 left (each run clockwise).
void BuildMusterKante(TGPGraphicsPath &Path, const TGPRectF &B, int32_t Kante, const TRMusterInfo &Ring);
// The colour list a multi-colour ring runs through: oscillating lists of more than two colours
// run forth and back.
TColors MusterFarben(const TRMusterInfo &Ring);

// How a multi-colour ring along the ring rectangle splits into colour bands.
struct TMusterBaender
{
    // Colour cycles around the ring; 0 leaves the ring out.
    int64_t Zyklen = 0;
    // Length of one band.
    double Laenge = 0.0;
    // Bands on the top, right, bottom and left edge.
    int64_t Anzahl[4] = {0, 0, 0, 0};
};
TMusterBaender MusterBaender(const TRMusterInfo &Ring, const TGPRectF &W);

// Size factors of an edge's n symbols by the size variation, in the edge's clockwise order (top
// from the left, right from the top, bottom from the right, left from the bottom); the edge is
// 0 top, 1 right, 2 bottom, 3 left.
std::vector<double> SymbolFaktoren(TRSVarGroesse Art, int32_t n, double kmin, int32_t Kante);

// The frame editor's samples of the corner shapes: the top-left corner drawn into the cell C
// (pixels) with the canvas's pen; the samples with marks fill them with a brush of the pen's
// colour, which stays selected.
void PaintEckeEckig(GdiDC &Canvas, const TRect &C);
void PaintEckeSchraeg(GdiDC &Canvas, const TRect &C);
void PaintEckeRund(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavEcke1(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund1(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund2(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavEcke2(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund3(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavEcke3(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund4(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavKreis90(GdiDC &Canvas, const TRect &C);
void PaintEckeKonvexQuadrat(GdiDC &Canvas, const TRect &C);
void PaintEckeKonvexKreis1(GdiDC &Canvas, const TRect &C);
void PaintEckeKonvexKreis2(GdiDC &Canvas, const TRect &C);
void PaintEckeKonvexKreis90(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund5(GdiDC &Canvas, const TRect &C);
void PaintEckeKonkavRund6(GdiDC &Canvas, const TRect &C);

// Lets the field list make, clone and copy frame fields; called once at start-up.
void RegisterFeldRahmen();
