#pragma once

// The base of every field on a card face: position and size with their anchors, rotation,
// shadow, snap point, lock, selection, handles and the cached bitmaps that make repainting
// cheap, the common part of every field's stored record, and the virtual operations through
// which layers, groups, the editor and printing treat all kinds alike.
//
// Threads: a field belongs to the main thread. The one exception is the re-rendering of display
// bitmaps after a zoom change, which must never touch a live field. It works like this: on the
// main thread the caller takes a snapshot of the field (a clone made through the field factory,
// owned by the render job) together with the field's DrawGeneration(); the worker calls
// RenderSnapshot on the snapshot only, which touches nothing but the snapshot and the worker's
// own per-thread drawing objects; the result travels back to the main thread with a queued call,
// where InstallRenderedBitmap takes it only when the field's generation is still the one the
// snapshot was taken at. Every change that invalidates the display bitmap (geometry, rotation,
// FreeShowBitmap, SetShowBitmap) bumps the generation, so a late result for a moved or resized
// field is dropped rather than shown, and a deleted field is simply no longer asked. No lock is
// needed because nothing is shared.
//
// Editing feedback (handles, focus and moving outlines, text paths) is not XOR-drawn onto the
// window: DrawFocusRect, DrawMovingRect and DrawXorPath toggle entries of the edit overlay (two
// calls take an entry away again, as two XOR draws would), and the layout window paints the
// overlay and the handles (PaintMarks on its overlay painter) on every repaint.

#include "FeldSchatten.h"
#include "LayoutBasis.h"
#include "LayoutView.h"
#include "MyGDIPOBJ.h"
#include "Regions.h"
#include "SnapTypes.h"

#include <QPainterPath>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TGPRegion;
class TMyGraphics;
class TReader;
class TWriter;
class TLayer;
class GdiDC;

// The node of a field in the object overview's tree; the overview owns it.
class TTreeNode;

// Mouse cursor id; 0 is the default cursor.
using TCursor = int32_t;

enum TFeldType : uint8_t {
    ftKeins,
    ftGruppe,
    ftText,
    ftSammel,
    ftBild,
    ftFlaeche,
    ftForm,
    ftLinie,
    ftGrafik,
    ftObjekt,
    ftDynRahmen,
    ftKalender,
    ftKalBilder,
    ftTuerchen,
    ftTabelle,
    ftStrichCode,
    ftWochenKal,
    ftNotizen,
    ftMengenText,
    ftShape,
    ftGrafikText,
    ftCLP_GHS,
    ft2DBarcode,
    ftVarText,
};
constexpr int32_t FeldTypeCount = 24;

// Type ID that stands in front of every field record: 65279 + the kind's ordinal.
constexpr int32_t FeldTypeID(TFeldType Kind)
{
    return 65279 + static_cast<int32_t>(Kind);
}

class TFeldTypes
{
public:
    constexpr TFeldTypes() = default;
    constexpr TFeldTypes(std::initializer_list<TFeldType> Kinds)
    {
        for (TFeldType k : Kinds)
            Include(k);
    }
    constexpr bool Contains(TFeldType k) const { return (FBits & Bit(k)) != 0; }
    constexpr TFeldTypes &Include(TFeldType k)
    {
        FBits |= Bit(k);
        return *this;
    }
    constexpr TFeldTypes &Exclude(TFeldType k)
    {
        FBits &= ~Bit(k);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    friend constexpr bool operator==(TFeldTypes, TFeldTypes) = default;

private:
    static constexpr uint32_t Bit(TFeldType k) { return 1u << static_cast<uint32_t>(k); }
    uint32_t FBits = 0;
};

enum TSnapHPos : uint8_t { shpLeft, shpCenter, shpRight };
enum TSnapVPos : uint8_t { svpTop, svpCenter, svpBottom };
enum TRelXPos : uint8_t { rxpAbsolut, rxpRahmenLinks, rxpRahmenMitte, rxpRahmenRechts };
enum TRelYpos : uint8_t { rypAbsolut, rypRahmenOben, rypRahmenMitte, rypRahmenUnten };
// Clockwise from the top-left corner.
enum TMarkPos : uint8_t {
    mpNone,
    mpTopLeft,
    mpTopMiddle,
    mpTopRight,
    mpMiddleRight,
    mpBottomRight,
    mpBottomMiddle,
    mpBottomLeft,
    mpMiddleLeft,
};
constexpr int32_t MarkPosCount = 9;

// Top-left, top-right, bottom-right, bottom-left.
using TRotRect = std::array<TPoint, 4>;
using TMarks = std::array<TRect, MarkPosCount>;
constexpr TRect NoMarkRect{-1, -1, -1, -1};

// Display name of a kind ("???" for ftKeins) and its image indexes in the 16 and 22 pixel lists.
QString FeldTypName(TFeldType Kind);
int32_t FeldTypImg16(TFeldType Kind);
int32_t FeldTypImg22(TFeldType Kind);
// Kinds that carry a fill of their own.
bool CanBeFilled(TFeldType Kind);

// The anchor choice lists of the property dialogs: text and anchor ordinal, in offered order.
struct TAnchorChoice
{
    QString Text;
    int32_t Anchor;
};
const std::vector<TAnchorChoice> &HorzAnchorChoices();
const std::vector<TAnchorChoice> &VertAnchorChoices();

class TFeldBasis;

// What a field asks of the field list and the layers, which live above this unit and install
// their host at start-up. Until then the do-nothing default answers: no ID, no active layer, no
// selection to update. The editor's own services are those of EditServices.h.
class IFieldHost
{
public:
    virtual ~IFieldHost() = default;
    // The field list's next free ID (highest + 1); 0 when there is no list.
    virtual int32_t GetNextID() { return 0; }
    // The active layer of the page shown, on which new fields go.
    virtual TLayer *GetAktLayer() { return nullptr; }
    virtual QString AktLayerName() { return QString(); }
    // The layer's record of selected fields follows Feld's selection.
    virtual void SelectFeld(TLayer * /*Layer*/, TFeldBasis * /*Feld*/) {}
    // The layer's panel shows Feld's changed name.
    virtual void UpdateFrame(TLayer * /*Layer*/) {}
};
IFieldHost &FieldHost();
// nullptr restores the do-nothing host; the caller keeps ownership.
void SetFieldHost(IFieldHost *Host);

// Editing feedback that the layout window paints over the page on every repaint. An entry is
// toggled: showing the same entry twice takes it away, as drawing it twice with XOR did.
struct TOverlayEntry
{
    enum TKind : uint8_t { okFocusRect, okMovingRect, okRotFocus, okXorPath, okPicOutline };
    const void *Owner = nullptr;
    TKind Kind = okFocusRect;
    // Page units; a closed polygon for the outlines (okPicOutline: the first point repeated at
    // the end), a path for okXorPath.
    std::vector<TGPPointF> Points;
    QPainterPath Path;
    // The area's rect when it is shown turned (points are then mirrored inside it).
    bool HasTurnRect = false;
    TRect TurnRect;
};

class TEditOverlay
{
public:
    // Adds the entry, or takes away an equal one of the same owner and kind.
    void Toggle(TOverlayEntry Entry);
    void RemoveOwner(const void *Owner);
    void Clear() { FEntries.clear(); }
    const std::vector<TOverlayEntry> &Entries() const { return FEntries; }
    // Focus and moving outlines dotted blue 1 pixel, paths dotted green 1 pixel, picture outlines
    // dashed green 1 pixel; Painter's transform maps page units to pixels.
    void Paint(QPainter &Painter) const;

private:
    std::vector<TOverlayEntry> FEntries;
};
// The overlay of the layout window. Main thread only.
TEditOverlay &EditOverlay();

// A display bitmap rendered from a snapshot, on its way to the main thread.
struct TRenderedBitmap
{
    std::unique_ptr<TGPBitmap> Bitmap;
    TGPRectF BmpRect{};
    uint32_t Generation = 0;
};

class TFeldBasis
{
public:
    // Bare field with its shadow; what the factory makes for reading.
    TFeldBasis();
    // A new field placed by the user at the absolute point (PosX, PosY) of Bereich.
    TFeldBasis(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    virtual ~TFeldBasis();
    TFeldBasis(const TFeldBasis &) = delete;
    TFeldBasis &operator=(const TFeldBasis &) = delete;

    // Exact copy, ID included; kinds with values of their own have their own.
    static std::unique_ptr<TFeldBasis> CreateClone(const TFeldBasis *Source);
    // Copy with ID 0, moved by the offsets.
    static std::unique_ptr<TFeldBasis> CreateCopy(const TFeldBasis *Source, float OffsetX, float OffsetY);
    // Removes the field's overview node, calls BeforeDelete and frees it.
    static void Delete(std::unique_ptr<TFeldBasis> Feld);

    void AssignBasis(const TFeldBasis *Source);
    void SetFeldType(TFeldType Kind);

    // The virtual operations, in their declared order. Kinds that override one EndChanging
    // bring the other into scope with a using-declaration.
    virtual void CreateShowBitmap(TMyGraphics &Graphics);
    virtual float GetAlignBottom() const;
    virtual float GetAlignCenterH() const;
    virtual float GetAlignCenterV() const;
    virtual float GetAlignHeight() const;
    virtual float GetAlignLeft() const;
    virtual float GetAlignRight() const;
    virtual float GetAlignTop() const;
    virtual float GetAlignWidth() const;
    virtual QString GetTypName() const;
    virtual bool HasImage() const;
    virtual void PaintSchatten(TMyGraphics &Graphics);
    virtual void ShrinkToInner(TGPRectF &Rect) const;
    virtual void SetAlignBottom(float Value);
    virtual void SetAlignCenterH(float Value);
    virtual void SetAlignCenterV(float Value);
    virtual void SetAlignHeight(float Value);
    virtual void SetAlignLeft(float Value);
    virtual void SetAlignRight(float Value);
    virtual void SetAlignTop(float Value);
    virtual void SetAlignWidth(float Value);
    virtual void SetBereich(TLayoutBereich *Value);
    virtual void SetHeight(float Value);
    virtual void SetLayer(TLayer *Value);
    virtual void SetPosX(float Value);
    virtual void SetPosY(float Value);
    virtual void SetWidth(float Value);
    virtual void _Read(TReader &Reader);
    virtual void _ReadPrint(TReader &Reader);
    virtual void _Write(TWriter &Writer) const;
    virtual void _WritePrint(TWriter &Writer) const;
    virtual int32_t AnzFelder(bool SubFelder) const;
    virtual void BeforeDelete();
    virtual bool CanEditTextPath() const;
    virtual bool CanEditTextRect() const;
    virtual void ChangeWinRect(float NewX, float NewY, float NewW, float NewH);
    virtual void CopyValues(const TFeldBasis *Source);
    virtual void CreateMoveBitmap(TMyGraphics &Graphics, bool LineMoving);
    virtual void FreeMoveBitmap();
    virtual void FreeShowBitmap();
    virtual QString GetText(int32_t AufnNr, bool Edit) const;
    virtual void ChangePos(float DeltaX, float DeltaY, bool CanFlip);
    virtual void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip);
    virtual void DrawEditTextPath(TMyGraphics &Graphics, float Scale, bool ShowText);
    virtual void DrawEditTextRect(TMyGraphics &Graphics, float Scale, bool ShowText);
    virtual void DrawFocusRect(bool Scaling);
    virtual void DrawMovingRect();
    virtual bool EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint);
    virtual TCursor EditTextPathMouseMove(TGPPointF MousePos, bool AddPoint, bool DelPoint);
    virtual void EditTextPathPointMove(const TGPPointF &MousePos);
    virtual bool EditTextRectMouseDown(const TGPPointF &MousePos);
    virtual TCursor EditTextRectMouseMove(const TGPPointF &MousePos);
    virtual void EditTextRectLineMove(const TGPPointF &MousePos);
    virtual void EndChanging();
    virtual void EndChanging(bool DoOffset);
    virtual void FreeImages(TLayoutBasisSeite *AktSeite);
    virtual void GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                               float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE,
                               float &BottomS, float &BottomE) const;
    virtual void GetUsedFonts(GdiDC *Canvas);
    virtual bool HasFilling() const;
    virtual void NewFilling(const QString &Filename);
    virtual bool IsSpecial() const;
    virtual void MoveLeft(bool Shift);
    virtual void MoveHCenter(bool Shift);
    virtual void MoveRight(bool Shift);
    virtual void MoveTop(bool Shift);
    virtual void MoveVCenter(bool Shift);
    virtual void MoveBottom(bool Shift);
    virtual void Paint(TMyGraphics &Graphics);
    virtual void PaintMoveBitmap(TMyGraphics &Graphics, int32_t Zoom);
    virtual void PaintOnBitmap(TMyGraphics &Graphics);
    virtual void RemoveImagePathInfos();
    virtual void ResetPaths();
    virtual void ResetTextChars();
    virtual void SizeHAuto();
    virtual void SizeVAuto();
    virtual void SizePageHeight(float Height);
    virtual void SizePageWidth(float Width);
    virtual QString StatusText() const;
    virtual void UpdateGruppenFelder();
    virtual void UpdateUsedResources();
    virtual bool UseDatenquelle() const;
    virtual bool UseOLEObjects() const;
    // Called on the main thread on the zoom thread's clone of this field, before the clone is
    // rendered there: a kind that reads main-thread state while painting (the current person of
    // the data source) takes what it needs into the clone now.
    virtual void FreezeForRendering() {}
    // Called on the main thread on a clone of Source made to be drawn on another thread, while no
    // thread draws Source: takes the outlines and codes Source built when it was last drawn, which
    // the clone would otherwise build again from the same values.
    virtual void TakeRenderCaches(const TFeldBasis &Source) { (void)Source; }

    // Geometry.
    void UpdateWinRect();
    float CalcAbsPosX(const TGPRectF &R, const TGPRectF &I) const;
    float CalcAbsPosY(const TGPRectF &R, const TGPRectF &I) const;
    float CalcRelPosX(float X, const TGPRectF &R, const TGPRectF &I) const;
    float CalcRelPosY(float Y, const TGPRectF &R, const TGPRectF &I) const;
    float GetWidth(const TGPRectF &RRect) const;
    float GetHeight(const TGPRectF &RRect) const;
    TRect GetWinRect() const;
    TPoint RotatePoint(float X, float Y) const;
    TGPPointF UnrotatePoint(const TGPPointF &P) const;
    void SetRotate(double Value);
    float FldAngle() const;
    void SetFldAngle(float Value);
    float AbsPosX() const;
    float AbsPosY() const;
    void SetAbsPosX(float Value);
    void SetAbsPosY(float Value);
    void SetRelXPos(TRelXPos Value);
    void SetRelYPos(TRelYpos Value);

    // Painting.
    // Recomputes the window rect, saves the state and translates to the field's centre.
    GraphicsState BeginPaint(TMyGraphics &Graphics);
    void EndPaint(TMyGraphics &Graphics, GraphicsState State);
    void PaintCommon(TMyGraphics &Graphics);
    void PaintShowBitmap(TMyGraphics &Graphics);
    std::unique_ptr<TGPBitmap> CreateBitmap(TMyGraphics &Graphics);
    std::unique_ptr<TGPBitmap> CreateBitmap(float ScaleX, float ScaleY);
    void UpdateRelRect();
    void SetShowBitmap(std::unique_ptr<TGPBitmap> Value);
    // Bumped by every change that makes the display bitmap stale. Main thread only.
    uint32_t DrawGeneration() const { return FDrawGeneration; }
    // Any thread, on a snapshot that no other thread touches.
    static TRenderedBitmap RenderSnapshot(TFeldBasis &Snapshot, float ScaleX, float ScaleY, uint32_t Generation);
    // Main thread: takes the bitmap unless the field changed since the snapshot.
    bool InstallRenderedBitmap(TRenderedBitmap Rendered);

    // Selection, handles and hit testing.
    void PaintMarks(bool Drehen);
    // Painter maps page units to screen pixels (the layout window's overlay painter).
    void PaintMarks(QPainter &Canvas, bool Drehen);
    // The handles for a handle size of Scale page units per screen pixel, without painting.
    void UpdateMarks(float Scale);
    THitArea HitArea(int32_t X, int32_t Y);
    bool IsHit(TPoint HitPos);
    bool IsHit(int32_t X, int32_t Y);
    bool IsHit(int32_t X, int32_t Y, const TLayoutBereich *AktBereich);
    bool IsHit(int32_t X, int32_t Y, const TLayoutBereich *AktBereich1, const TLayoutBereich *AktBereich2);
    bool IsHit(int32_t X, int32_t Y, TFeldTypes FeldTypes);
    bool IsHit(int32_t X, int32_t Y, TBereiche AktBereiche);
    bool IsInRect(const TGPRectF &SelRect);
    void MouseOverHitArea(THitArea Area);
    float GetSnapPosX() const;
    float GetSnapPosY() const;
    TTouchPos SnapPos() const;
    void StartMoving();
    void StartSizing(THitArea Area);
    TTouchPos LineIsTouched(TGPRegion *LineRgn, TLineType LineType) const;
    void DrawRotFocusRect();
    void DrawXorPath(TGPGraphicsPath *Path);
    // Page points of a closed polyline (the first point repeated at the end).
    void DrawPicOutline(std::vector<TGPPointF> Points);
    void Invalidate();
    void Select(bool Only);
    void Deselect();
    bool IsSelectedWithGroup() const;
    void UpdateInspektorNode();
    QString GetFeldName() const;
    QString RotateHint() const;

    // Properties.
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool v) { FAutoWidth = v; }
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool v) { FAutoHeight = v; }
    TRelXPos RelXPos() const { return FRelXPos; }
    TRelYpos RelYPos() const { return FRelYPos; }
    const TMarks &Marks() const { return FMarks; }
    bool IstNeu() const { return FIstNeu; }
    void SetIstNeu(bool v) { FIstNeu = v; }
    TTreeNode *InspektorNode() const { return FInspektorNode; }
    void SetInspektorNode(TTreeNode *v) { FInspektorNode = v; }
    int32_t ID() const { return FID; }
    void SetID(int32_t v) { FID = v; }
    int32_t TypImg16Idx() const { return FTypImg16Idx; }
    int32_t TypImg22Idx() const { return FTypImg22Idx; }
    TLayer *Layer() const { return FLayer; }
    TFeldBasis *Gruppe() const { return FGruppe; }
    void SetGruppe(TFeldBasis *v) { FGruppe = v; }
    float PosX() const { return FPosX; }
    float PosY() const { return FPosY; }
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    bool Fixiert() const { return FFixiert; }
    void SetFixiert(bool v) { FFixiert = v; }
    TLayoutBereich *Bereich() const { return FBereich; }
    TLayoutBasisSeite *Seite() const { return FBereich ? FBereich->Seite() : nullptr; }
    TFeldType FeldType() const { return FFeldType; }
    QString FeldName() const { return GetTypName(); }
    TFeldSchatten *Schatten() const { return FSchatten.get(); }
    bool Gleichseitig() const { return FGleichseitig; }
    void SetGleichseitig(bool v) { FGleichseitig = v; }
    float Abstand() const { return FAbstand; }
    void SetAbstand(float v) { FAbstand = v; }
    ILayoutView *Preview() const { return FPreview; }
    void SetPreview(ILayoutView *v) { FPreview = v; }
    const TGPRectF &OrgRect() const { return FOrgRect; }
    void SetOrgRect(const TGPRectF &v) { FOrgRect = v; }
    const TGPRectF &WinRect() const { return FWinRect; }
    const TRotRect &RotRect() const { return FRotRect; }
    const TGPRectF &RotBounds() const { return FRotBounds; }
    bool RotateFilling() const { return FRotFilling; }
    void SetRotateFilling(bool v) { FRotFilling = v; }
    const TRegion *RotRegion() const { return FRotRegion.get(); }
    double Rotate() const { return FRotate; }
    bool Rotated() const { return FRotated; }
    double Sin() const { return FSin; }
    double Cos() const { return FCos; }
    float OldAngle() const { return FOldAngle; }
    void SetOldAngle(float v) { FOldAngle = v; }
    const TGPPointF &Center() const { return FCenter; }
    void SetCenter(const TGPPointF &v) { FCenter = v; }
    // The kind rotates and exactly one field is selected in the editor.
    bool CanRotate() const;
    void SetCanRotate(bool v) { FCanRotate = v; }
    bool ShowRotMarks() const { return FShowRotMarks; }
    void SetShowRotMarks(bool v) { FShowRotMarks = v; }
    bool SizeChanged() const { return FSizeChanged; }
    bool Changing() const { return FChanging; }
    void SetChanging(bool v) { FChanging = v; }
    const TGPRectF &RelRect() const { return FRelRect; }
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    TMarkPos OverMarkPos() const { return FOverMarkPos; }
    const TGPRectF &BmpRect() const { return FBmpRect; }
    TGPBitmap *ShowBitmap() const { return FShowBitmap.get(); }
    TGPBitmap *MoveBitmap() const { return FMoveBitmap.get(); }
    TSnapHPos SnapHPos() const { return FSnapHPos; }
    void SetSnapHPos(TSnapHPos v) { FSnapHPos = v; }
    TSnapVPos SnapVPos() const { return FSnapVPos; }
    void SetSnapVPos(TSnapVPos v) { FSnapVPos = v; }
    bool SnapMove() const { return FSnapMove; }
    void SetSnapMove(bool v) { FSnapMove = v; }
    float MovePosX() const { return FMovePosX; }
    void SetMovePosX(float v) { FMovePosX = v; }
    float MovePosY() const { return FMovePosY; }
    void SetMovePosY(float v) { FMovePosY = v; }

    float AlignLeft() const { return GetAlignLeft(); }
    float AlignTop() const { return GetAlignTop(); }
    float AlignRight() const { return GetAlignRight(); }
    float AlignBottom() const { return GetAlignBottom(); }
    float AlignWidth() const { return GetAlignWidth(); }
    float AlignHeight() const { return GetAlignHeight(); }
    float AlignCenterH() const { return GetAlignCenterH(); }
    float AlignCenterV() const { return GetAlignCenterV(); }

protected:
    // Half size of the text path's handles in layout units at a preview scale: the handles are
    // drawn and caught within it.
    static float TextPathHandleSize(double Scale);
    // The same at the scale of the preview the field is shown in.
    float TextPathHandleSize() const;
    // Turns a fresh clone into a copy: no ID, moved by the offsets.
    void MakeCopy(float OffsetX, float OffsetY);
    // The first generation of the base record (sub-version 12 and below).
    void ReadV12(TReader &Reader);
    void ReadBody(TReader &Reader);
    // Corners of the window rect, rounded and, when rotated, turned about FCenter.
    void BuildRotRect();
    // A field flagged rotated gets its region here if no window-rect update has made it yet
    // (a field just read, or a kind that does not turn).
    void EnsureRotRegion();
    // Integer bounds of the turned corners.
    TGPRectF RotRectBounds() const;
    void InvalidateDrawing() { ++FDrawGeneration; }
    // Area's bleed offsets for overlay outlines.
    bool TurnRect(TRect &Rect, bool WithBleed) const;
    // Shows or takes away the window-rect outline of that overlay kind.
    void ToggleRectOutline(uint8_t Kind);

    bool FAutoWidth = false;
    bool FAutoHeight = false;
    TRelXPos FRelXPos = rxpAbsolut;
    TRelYpos FRelYPos = rypAbsolut;
    TMarks FMarks{};
    bool FIstNeu = false;
    TTreeNode *FInspektorNode = nullptr;
    int32_t FID = 0;
    int32_t FTypImg16Idx = -1;
    int32_t FTypImg22Idx = -1;
    TLayer *FLayer = nullptr;
    TFeldBasis *FGruppe = nullptr;
    float FPosX = 0.0f;
    float FPosY = 0.0f;
    float FWidth = 0.0f;
    float FHeight = 0.0f;
    bool FFixiert = false;
    TLayoutBereich *FBereich = nullptr;
    TFeldType FFeldType = ftKeins;
    std::unique_ptr<TFeldSchatten> FSchatten;
    bool FGleichseitig = false;
    float FAbstand = 0.0f;
    ILayoutView *FPreview = nullptr;
    TGPRectF FOrgRect{};
    TGPRectF FWinRect{};
    TRotRect FRotRect{};
    TGPRectF FRotBounds{};
    bool FRotFilling = true;
    std::unique_ptr<TRegion> FRotRegion;
    double FRotate = 0.0;
    bool FRotated = false;
    double FSin = 0.0;
    double FCos = 1.0;
    float FAngle = 0.0f;
    float FOldAngle = 0.0f;
    TGPPointF FCenter{};
    bool FCanRotate = false;
    bool FShowRotMarks = false;
    bool FSizeChanged = false;
    bool FChanging = false;
    TGPRectF FRelRect{};
    bool FSelected = false;
    TMarkPos FOverMarkPos = mpNone;
    TGPRectF FBmpRect{};
    std::unique_ptr<TGPBitmap> FShowBitmap;
    std::unique_ptr<TGPBitmap> FMoveBitmap;
    TSnapHPos FSnapHPos = shpLeft;
    TSnapVPos FSnapVPos = svpTop;
    bool FSnapMove = true;
    float FMovePosX = 0.0f;
    float FMovePosY = 0.0f;

private:
    uint32_t FDrawGeneration = 0;
    // Whether this field ever put an entry into the edit overlay; snapshots rendered on the zoom
    // thread never do, so their destruction there leaves the main thread's overlay alone.
    bool FInOverlay = false;
};

// Set by the layer painting before each pass: fields draw grey placeholders with their kind name.
extern bool OutlineView;

// The shared placeholder, kind-name and move-outline resources; made after the drawing layer
// has started, freed before it stops.
void StartFelderBasis();
void EndFelderBasis();
// The calling thread's: light grey placeholder brush, blue kind-name brush, centred format,
// Arial 12 mm kind-name font, dotted dark red move-outline pen (width set by the caller) and the
// dark red dash-dot-dot pen of text-path editing.
TGPSolidBrush *FeldPlaceholderBrush();
TGPSolidBrush *FeldNameBrush();
TGPStringFormat *FeldNameFormat();
TGPFont *FeldNameFont();
TGPPen *MoveOutlinePen();
TGPPen *TextPathPen();
