#pragma once

// The grid and the guide lines of one page: their settings, records, drawing and the geometry
// by which moved fields and placed points are caught on them. Main thread only.

#include "LayoutView.h"
#include "MyGDIPOBJ.h"
#include "ObjPool.h"
#include "SnapTypes.h"

#include <QRegion>
#include <QString>
#include <QtCore/qnamespace.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class TReader;
class TWriter;
class TLayoutBereich;

// Remainder of a by b compared in hundredths of a layout unit: both are rounded to whole
// hundredths (halves to even) and the remainder keeps the sign of a. A divisor that rounds to
// zero, or values that are not numbers, give 0.
float FloatMod(double a, double b);

// What snapping reads of a field, and the field's remembered unsnapped drag position, which
// snapping updates. The field fills it from its rotated bounds and its card area before a step
// and takes MovePosX/MovePosY back afterwards.
struct TSnapFeld
{
    float SnapPosX = 0;
    float SnapPosY = 0;
    // The snap point as a point of the rotated bounds.
    TTouchPos SnapPos = tpNone;
    TGPRectF RotBounds{0, 0, 0, 0};
    bool Rotated = false;
    // The grid rectangle of the field's card area.
    TGPRectF GitterRect{0, 0, 0, 0};
    float MovePosX = 0;
    float MovePosY = 0;
};

class TGitter
{
public:
    explicit TGitter(bool Sichtbar);
    ~TGitter();
    TGitter(const TGitter &) = delete;
    TGitter &operator=(const TGitter &) = delete;

    void Clear();
    void Assign(const TGitter &Source);
    std::unique_ptr<TGitter> Clone() const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    float GitterX() const { return FGitterX; }
    void SetGitterX(float v) { FGitterX = v; }
    float GitterY() const { return FGitterY; }
    void SetGitterY(float v) { FGitterY = v; }
    float GVersatzX() const { return FGVersatzX; }
    void SetGVersatzX(float v) { FGVersatzX = v; }
    float GVersatzY() const { return FGVersatzY; }
    void SetGVersatzY(float v) { FGVersatzY = v; }
    bool Sichtbar() const { return FSichtbar; }
    void SetSichtbar(bool v) { FSichtbar = v; }
    bool Einfangen() const { return FEinfangen; }
    void SetEinfangen(bool v) { FEinfangen = v; }
    float FangDeltaX() const { return FFangDeltaX; }
    void SetFangDeltaX(float v) { FFangDeltaX = v; }
    float FangDeltaY() const { return FFangDeltaY; }
    void SetFangDeltaY(float v) { FFangDeltaY = v; }
    float RasterX() const { return FRasterX; }
    void SetRasterX(float v) { FRasterX = v; }
    float RasterY() const { return FRasterY; }
    void SetRasterY(float v) { FRasterY = v; }
    float RVersatzX() const { return FRVersatzX; }
    void SetRVersatzX(float v) { FRVersatzX = v; }
    float RVersatzY() const { return FRVersatzY; }
    void SetRVersatzY(float v) { FRVersatzY = v; }
    bool Einrasten() const { return FEinrasten; }
    void SetEinrasten(bool v) { FEinrasten = v; }

    // The grid over the visible part of the window; counted from the shown card area
    // (AktEditBereich) when there is one.
    void DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview);
    // The grid over the grid rectangle of one card area.
    void DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview, const TLayoutBereich *Bereich);
    // As the first form; the lines through a moved field's snap position take the touch pen.
    void DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview, const TGPPointF &SnapPos);
    // Only the lines through a moved field's snap position, over the visible part of the window.
    void DrawTouched(TGPGraphics *Graphics, const ILayoutView *Preview, const TGPPointF &SnapPos);
    // The same within one card area and its bleed.
    void DrawTouched(TGPGraphics *Graphics, const ILayoutView *Preview, const TLayoutBereich *Bereich,
                     const TGPPointF &SnapPos);

    // Snaps a move step; answers whether anything is left to move.
    bool FeldEinfangen(TSnapFeld &Feld, float &dx, float &dy) const;
    // Snaps a sizing step at the given edges; a rotated field is not snapped.
    bool FeldEinfangen(TSnapFeld &Feld, TSizeTypeSet SizeTypeSet, float &dx, float &dy) const;
    void FeldEinfangenHorz(TSnapFeld &Feld, float &dx) const;
    void FeldEinfangenVert(TSnapFeld &Feld, float &dy) const;

    // Signed distance to the next raster line in that direction, from the snap position
    // (UseSnapPos) or from the right or bottom edge of the rotated bounds.
    float GetNextLeftRaster(const TSnapFeld &Feld, bool UseSnapPos) const;
    float GetNextRightRaster(const TSnapFeld &Feld, bool UseSnapPos) const;
    float GetNextTopRaster(const TSnapFeld &Feld, bool UseSnapPos) const;
    float GetNextBottomRaster(const TSnapFeld &Feld, bool UseSnapPos) const;

    // A placed point, caught on a grid line, else snapped to the raster.
    void KorrigierePos(float &X, float &Y) const;

    // The status-line text for Text with the snapping kinds that Shift suspends.
    QString StatusText(const QString &Text) const;
    // Puts StatusText(Text) into the main window's status line.
    void ZeigeStatus(const QString &Text) const;
    // The painter draws the snap cross.
    bool ZeigeSnapPos() const;

private:
    struct TAchse
    {
        float Gitter;
        float FangDelta;
        float Raster;
        float GOrigin;
        float ROrigin;
    };
    TAchse AchseX(const TSnapFeld &Feld) const;
    TAchse AchseY(const TSnapFeld &Feld) const;
    void EinfangenAchse(const TAchse &A, float R, float &MovePos, float &d) const;
    // Adds the grid origin of the card area shown for editing, when there is one.
    static void AddShownAreaOrigin(float &X, float &Y);
    void DrawLine(TGPGraphics *Graphics, TGPPen *Pen, float Width, float x1, float y1, float x2,
                  float y2) const;
    void DrawLines(TGPGraphics *Graphics, const ILayoutView *Preview, float StartX, float StartY,
                   const TGPRectF &Range, const TGPPointF *SnapPos);

    float FGitterX = 50;
    float FGitterY = 50;
    float FGVersatzX = 0;
    float FGVersatzY = 0;
    bool FSichtbar = true;
    bool FEinfangen = false;
    float FFangDeltaX = 20;
    float FFangDeltaY = 20;
    float FRasterX = 50;
    float FRasterY = 50;
    float FRVersatzX = 0;
    float FRVersatzY = 0;
    bool FEinrasten = false;
    bool FNeuSichtbar = true;
    std::unique_ptr<TGPPen> FGitterPen;
    std::unique_ptr<TGPPen> FTouchPen;
};

// The grid of the page shown; set by the main window, nullptr while none is shown. Guide lines
// hand it the axes they do not catch.
extern TGitter *AktGitter;

// Which of the nine points of the field's rotated bounds, taken where the step (dx, dy) from its
// remembered position puts them, lies in Rgn, tested in the order that suits the line type;
// tpNone for none.
TTouchPos LineIsTouched(const TSnapFeld &Feld, float dx, float dy, TGPRegion &Rgn, TLineType LineType);

class TFuehrungslinien;

// One guide line: a rotation point and an angle; it runs from edge to edge of the print
// rectangle of its set.
class TFuehrungslinie
{
public:
    TFuehrungslinie(TFuehrungslinien *Owner, float X, float Y, float Drehung);
    // Reads the five values that follow the leading Boolean, which the set has consumed.
    TFuehrungslinie(TFuehrungslinien *Owner, TReader &Reader);
    ~TFuehrungslinie();
    TFuehrungslinie(const TFuehrungslinie &) = delete;
    TFuehrungslinie &operator=(const TFuehrungslinie &) = delete;

    static std::unique_ptr<TFuehrungslinie> CreateClone(const TFuehrungslinie &Source);
    void Assign(const TFuehrungslinie &Source);

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    int32_t ID() const { return FID; }
    TFuehrungslinien *Owner() const { return FOwner; }
    TGPPointF DrehPos() const { return TGPPointF{FDrehPosX, FDrehPosY}; }
    void SetDrehPos(const TGPPointF &P);
    float DrehPosX() const { return FDrehPosX; }
    void SetDrehPosX(float v);
    float DrehPosY() const { return FDrehPosY; }
    void SetDrehPosY(float v);
    float Drehung() const { return FDrehung; }
    void SetDrehung(float Value);
    bool Sichtbar() const { return FSichtbar; }
    void SetSichtbar(bool v) { FSichtbar = v; }
    bool Einfangen() const { return FEinfangen; }
    void SetEinfangen(bool v) { FEinfangen = v; }
    double Tangenz() const { return FTangenz; }
    TLineType LineType() const { return FLineType; }
    float StartX() const { return FStartX; }
    float StartY() const { return FStartY; }
    float EndeX() const { return FEndeX; }
    float EndeY() const { return FEndeY; }
    QString Name() const { return GetName(); }
    // Built by CreateRgnCatch; nullptr while there is none.
    TGPRegion *RgnCatch() const { return FRgnCatch.get(); }

    void UpdatePosition(const TGPRectF &OutRect);
    void CreateRgnCatch(const TGPRectF &OutRect, float Delta);
    bool IsHitLinie(float X, float Y);
    bool IsHitPunkt(float X, float Y);
    void MoveLine(float DeltaX, float DeltaY);

    // Catches a moved field in the catch band: by its snap point (CheckSnapPos) or by any of
    // the nine points of its bounds; the step then takes the point onto the line.
    bool FeldEinfangen(TSnapFeld &Feld, bool CheckSnapPos, float &dx, float &dy, TTouchPos &TouchPos);
    // A field held by this diagonal line slides along it; the touch point follows.
    void MoveOnLine(float &TouchX, float &TouchY, float &dx, float &dy) const;
    void UpdateMovingPos(TSnapFeld &Feld, float AktX, float AktY, float &dx, float &dy);

    void DrawLine(TGPGraphics *Graphics, bool Aktiv);
    void DrawTouchedLine(TGPGraphics *Graphics);

    bool IstHorizontal() const { return FDrehung == 0; }
    bool IstVertikal() const { return FDrehung == 90; }
    void ClearRegions() { FRgnLinie.reset(); }
    void ClearRgnCatch() { FRgnCatch.reset(); }

    QString GetName() const;
    QString GetBezeichnung() const;
    // The status-line text of the line's hint.
    QString HintText() const;
    void ShowHint() const;
    // Sets the cursor for the mouse at (X, Y) over the line (Shift: the rotate cursor); the
    // default cursor and false when the point is neither on the line nor on its rotation point.
    bool Touched(float X, float Y, bool Shift);

private:
    friend class TFuehrungslinien;
    // A bare line used only as search key.
    explicit TFuehrungslinie(int32_t ID);
    int32_t AktZoom() const;

    TFuehrungslinien *FOwner = nullptr;
    int32_t FID = 0;
    float FDrehPosX = 0;
    float FDrehPosY = 0;
    float FDrehung = 0;
    bool FSichtbar = true;
    bool FEinfangen = true;
    double FTangenz = 0;
    TLineType FLineType = ltHorizontal;
    float FStartX = 0;
    float FStartY = 0;
    float FEndeX = 0;
    float FEndeY = 0;
    // Corner offsets of the hit polygon: two at the start, two at the end.
    std::array<QPoint, 4> FDelta{};
    std::unique_ptr<TGPRegion> FRgnCatch;
    std::optional<QRegion> FRgnLinie;
    std::optional<QRegion> FRgnPunkt;
};

// The guide lines of one page with their colours, catch settings and drawing.
class TFuehrungslinien
{
public:
    explicit TFuehrungslinien(ILayoutView *Preview);
    ~TFuehrungslinien();
    TFuehrungslinien(const TFuehrungslinien &) = delete;
    TFuehrungslinien &operator=(const TFuehrungslinien &) = delete;

    static std::unique_ptr<TFuehrungslinien> Clone(const TFuehrungslinien &Source);

    void Clear();
    void Assign(const TFuehrungslinien &Source);
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    // Gives the line the next ID when NewID; the set takes it over. Answers the line.
    TFuehrungslinie *AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NewID);
    TFuehrungslinie *FindLine(int32_t ID) const;
    void DelLinie(TFuehrungslinie *Linie);
    void DelLinie(int32_t ID);
    bool HatLinien() const { return FLinien.Count() > 0; }
    int32_t Count() const { return FLinien.Count(); }
    // In ID order.
    TFuehrungslinie *Linie(int32_t Index) const { return FLinien.Items(Index); }
    // The largest ID + 1, or 1 in an empty set.
    int32_t NextID() const;
    // One entry per line in ID order: its name with the line.
    void FillStrings(TStringItems<TFuehrungslinie> &Strings) const;

    void UpdatePosition(const TGPRectF &OutRect);
    void UpdateZoom(int32_t Zoom);

    void DrawLines(TGPGraphics *Graphics, int32_t Zoom, const TLayoutBereich *Bereich, bool DoOffset);
    void DrawTouched(TGPGraphics *Graphics);

    // Around each move of fields: the catch bands live from the start to the end.
    void StartObjMoving();
    void EndObjMoving();
    // Snaps one move step of a field: diagonal lines first (unless ShiftKey releases the field
    // from them), then vertical and horizontal lines; axes no line holds go to AktGitter.
    bool FeldEinfangen(TSnapFeld &Feld, float &dx, float &dy, bool ShiftKey);

    // Mouse and keys. Points are layout units of the window; the shown card area converts them.
    // The first line hit becomes the active line; false (and no active line) when none is hit.
    bool IsHitLinie(float X, float Y);
    // Mouse move and press over the active line: sets the cursor, starts a drag with the left
    // button (one undo step for the page SeitenID) and carries a running drag on.
    bool Touched(int32_t SeitenID, float X, float Y, Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons);
    // Mouse up: true when a drag of the active line ended.
    bool EndMoving();
    void EndLineMoving();
    // Shift pressed or released over the active line changes the cursor; the answer is whether
    // the set is shown with an active line.
    bool ShiftKeyDown();
    bool ShiftKeyUp();
    // A new active line at (X, Y) with one undo step for the page SeitenID.
    TFuehrungslinie *CreateNewLine(int32_t SeitenID, float X, float Y, float Drehung);
    // Deletes the active line with one undo step; false without an active line.
    bool DeleteAktLinie(int32_t SeitenID);
    // Adds the line (nothing for nullptr) and makes it the active line.
    TFuehrungslinie *AddActiveLine(std::unique_ptr<TFuehrungslinie> Linie, bool NewID);
    // The line with ID becomes active (none when there is no such line); answers it.
    TFuehrungslinie *ActivateLine(int32_t ID);
    void ClearAktLinie();
    // A drag of the active line runs.
    bool Dragging() const { return FLineMoving || FPointMoving || FRotating; }
    bool IsTouched() const { return FIsTouched; }

    ARGB Farbe() const { return FFarbe; }
    void SetFarbe(ARGB v);
    ARGB AktFarbe() const { return FAktFarbe; }
    void SetAktFarbe(ARGB v);
    ARGB BerFarbe() const { return FBerFarbe; }
    void SetBerFarbe(ARGB v);
    bool Sichtbar() const { return FSichtbar; }
    // Hiding the set with an active line puts the default cursor back.
    void SetSichtbar(bool v);
    TFuehrungslinie *AktLinie() const { return FAktLinie; }
    void SetAktLinie(TFuehrungslinie *v) { FAktLinie = v; }
    bool Einfangen() const { return FEinfangen; }
    void SetEinfangen(bool v) { FEinfangen = v; }
    float FangDelta() const { return FFangDelta; }
    void SetFangDelta(float v) { FFangDelta = v; }
    bool ObjRastPunkt() const { return FObjRastPunkt; }
    void SetObjRastPunkt(bool v) { FObjRastPunkt = v; }
    TGPRectF OutRect() const { return FOutRect; }
    ILayoutView *Preview() const { return FPreview; }
    TTouchPos TouchPos() const { return FTouchPos; }
    int32_t AktZoom() const { return FAktZoom; }
    // The rotation-point picture, made on first use.
    TGPBitmap *DrehPunkt();

    TGPPen *WhitePen() const { return FWhitePen.get(); }
    TGPPen *LinePen() const { return FLinePen.get(); }
    TGPPen *ALinePen() const { return FALinePen.get(); }
    TGPPen *TLinePen() const { return FTLinePen.get(); }

private:
    friend class TFuehrungslinie;
    void SetDefaults();
    void RemoveAll();

    TObjPool<TFuehrungslinie> FLinien;
    std::unique_ptr<TFuehrungslinie> FKey;
    bool FSichtbar = false;
    ARGB FFarbe = 0xFF0000FF;
    ARGB FAktFarbe = 0xFFFF0000;
    ARGB FBerFarbe = 0xFFFFA500;
    float FFangDelta = 20;
    bool FEinfangen = true;
    bool FObjRastPunkt = false;
    std::unique_ptr<TGPPen> FWhitePen;
    std::unique_ptr<TGPPen> FLinePen;
    std::unique_ptr<TGPPen> FALinePen;
    std::unique_ptr<TGPPen> FTLinePen;
    std::unique_ptr<TGPBitmap> FDrehPunkt;
    ILayoutView *FPreview = nullptr;
    TGPRectF FOutRect{0, 0, 0, 0};
    int32_t FAktZoom = 0;
    TFuehrungslinie *FAktLinie = nullptr;
    TTouchPos FTouchPos = tpNone;
    TFuehrungslinie *FTouchedDLine = nullptr;
    TFuehrungslinie *FTouchedHLine = nullptr;
    TFuehrungslinie *FTouchedVLine = nullptr;
    float FTouchPosX = 0;
    float FTouchPosY = 0;
    bool FLineMoving = false;
    bool FPointMoving = false;
    bool FRotating = false;
    bool FIsTouched = false;
    float FLastPosX = 0;
    float FLastPosY = 0;
    float FDeltaX = 0;
    float FDeltaY = 0;
    QString FAktion;
};
