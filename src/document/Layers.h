#pragma once

// Layers hold references to fields of the field list in z order (index 0 at the bottom); every
// page owns one layer list with one active layer. Main thread only.

#include "EditServices.h"
#include "FelderBasis.h"
#include "ObjPool.h"
#include "SortList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class ILayoutView;
class QPainter;
class TLayers;
class TLayoutBereich;
class TLayoutBasisSeite;
class TMyGraphics;
class TReader;
class TWriter;

// The zoom renderer's queue: it receives a layer's fields and renders them later.
using TZoomList = TThreadFiFoList<TFeldBasis>;

class TLayer
{
public:
    TLayer(ILayoutView *Preview, const QString &Name);
    // Reads the record behind its leading true. An ID that the field list does not hold is
    // skipped; an ID that is listed twice, or by another layer, or by a group, is a read error.
    TLayer(ILayoutView *Preview, TReader &Reader);
    // Its fields stay in the field list; those that still point at this layer lose that reference.
    ~TLayer();
    TLayer(const TLayer &) = delete;
    TLayer &operator=(const TLayer &) = delete;

    void Write(TWriter &Writer) const;

    int32_t Count() const { return static_cast<int32_t>(FFelder.size()); }
    // nullptr outside the layer.
    TFeldBasis *GetFeld(int32_t Index) const;
    TFeldBasis *Felder(int32_t Index) const { return GetFeld(Index); }
    const std::vector<TFeldBasis *> &FelderList() const { return FFelder; }
    TFeldBasis *First() const;
    TFeldBasis *Last() const;
    // -1 for nullptr or a field that is not here.
    int32_t IndexOf(const TFeldBasis *Feld) const;
    // Z index of the field with Feld's ID.
    int32_t GetFeldIndex(const TFeldBasis *Feld) const;

    // A new field (ID 0 or below) is numbered and taken in by the field list first. Inserted just
    // below Before when Before is here, else on top.
    TFeldBasis *AddFeld(std::unique_ptr<TFeldBasis> Feld, TFeldBasis *Before);
    // A field the field list holds already.
    void AddFeld(TFeldBasis *Feld, TFeldBasis *Before);
    // Index outside the layer appends.
    void InsertFeld(TFeldBasis *Feld, int32_t Index);
    void PutFeld(TFeldBasis *Feld, bool ToTop);
    // The field stays in the field list.
    void DelFeld(TFeldBasis *Feld);
    // Deletes every field of the layer from the field list.
    void DelFelder();
    void CopyFields(const TLayer *FromLayer);
    void CopySelFields(const TLayer *FromLayer);
    void MoveFelder(TLayer *FromLayer, bool ToTop);
    // Source: this layer's panel lines; InsertIdx counts before the selected fields are taken out.
    void MoveFelder(const TFeldLines &Source, int32_t InsertIdx);
    // Source: FromLayer's panel lines.
    void MoveFelder(TLayer *FromLayer, const TFeldLines &Source, int32_t InsertIdx);
    void MoveDown(const TFeldLines &ListBox);
    void MoveUp(const TFeldLines &ListBox);
    void MoveToFirst(TFeldBasis *AktFeld);
    void MoveToLast(TFeldBasis *AktFeld);
    void MoveToPrev(TFeldBasis *AktFeld);
    void MoveToNext(TFeldBasis *AktFeld);
    TFeldBasis *Next(const TFeldBasis *AktFeld) const;
    TFeldBasis *Prev(const TFeldBasis *AktFeld) const;

    // Repeated calls on one point step through the fields stacked there, top down, wrapping.
    TFeldBasis *IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld);
    TFeldBasis *IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, const TLayoutBereich *AktBereich);
    TFeldBasis *IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, const TLayoutBereich *AktBereich2,
                      const TLayoutBereich *AktBereich1);
    TFeldBasis *IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, TFeldTypes FeldTypes) const;

    void Paint(TMyGraphics &Graphics);
    void Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);
    void Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, TFeldTypes NurFeldTypes);
    void Paint(TMyGraphics &Graphics, const TLayoutBasisSeite *AktSeite);
    void PaintBackground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);
    void PaintForeground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);

    void GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                       float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE, float &BottomS,
                       float &BottomE);
    // Hands the fields to the zoom renderer's queue, the members of a group in its place.
    void FillZoomList(TZoomList &ZoomList) const;

    // The selection marks of the selected fields (with rotation marks when Drehen) on a canvas in
    // page units; the second form only of fields on AktBereich.
    void PaintMarks(QPainter &Canvas, bool Drehen);
    void PaintMarks(QPainter &Canvas, const TLayoutBereich *AktBereich, bool Drehen);
    // The pictures shown while the selection is dragged: made for the selected fields of a visible
    // layer, drawn, and freed when the drag ends.
    void CreateMoveBitmaps(TMyGraphics &Graphics);
    void FreeMoveBitmaps();
    void PaintMoveBitmaps(TMyGraphics &Graphics, int32_t Zoom);
    void PaintMoveBitmaps(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, int32_t Zoom);

    // Top field first, each line selected as its field is.
    void FillListBox(TFeldLines &ListBox) const;
    void FillListBox();
    void AddInspektorNode(TFeldBasis *Feld);
    void FillInspektorTree();
    void SelectFeld(TFeldBasis *Feld);
    QString StatusText() const;
    void UpdateFelder(const std::vector<int32_t> &Felder);
    void UpdateFelderSort(const std::vector<int32_t> &FelderIDs);
    void UpdateSelFelder(const std::vector<int32_t> &FelderIDs);
    // Repaints the panel's list; while the tree is filled or a TLayerFrameBatch lives, once when
    // that ends.
    void UpdateFrame();

    int32_t LayerID() const { return FLayerID; }
    void SetLayerID(int32_t v) { FLayerID = v; }
    const QString &Name() const { return FName; }
    // Only the layer list renames, so that its name index stays in order.
    void SetName(const QString &v) { FName = v; }
    bool Sichtbar() const { return FSichtbar; }
    void SetSichtbar(bool Value);
    bool Druckbar() const { return FDruckbar; }
    void SetDruckbar(bool Value);
    // Kept by the panel; false without one.
    bool Active() const;
    void SetActive(bool Value);
    TFraLayer *Frame() const { return FFrame.get(); }
    int32_t FrameHeight() const { return FFrameHeight; }
    void SetFrameHeight(int32_t v) { FFrameHeight = v; }
    bool FrameClosed() const { return FFrameClosed; }
    void SetFrameClosed(bool v) { FFrameClosed = v; }
    ILayoutView *Preview() const { return FPreview; }
    std::vector<TFeldBasis *> &SelFelder() { return FSelFelder; }
    const std::vector<TFeldBasis *> &SelFelder() const { return FSelFelder; }
    // The list that holds the layer; nullptr while it is in none.
    TLayers *Owner() const { return FOwner; }
    void SetOwner(TLayers *v) { FOwner = v; }

    // Takes a field that is about to be freed or to leave this layer out of every list here.
    void Forget(const TFeldBasis *Feld);
    // The same for every live layer.
    static void ForgetEverywhere(const TFeldBasis *Feld);
    // The same for many fields at once (a whole list that is about to be freed).
    static void ForgetEverywhere(const std::unordered_set<const TFeldBasis *> &Felder);
    // Whether the layer is alive: fields may point at layers that are gone.
    static bool Exists(const TLayer *Layer);

private:
    void CreateFrame();
    void Invalidate();
    void Place(TFeldBasis *Feld, int32_t Index);
    void RecordUndo();
    void SetFeldLayer(TFeldBasis *Feld);
    // The fields of the selected lines, bottom first.
    std::vector<TFeldBasis *> SelectedOf(const TFeldLines &Lines) const;
    TFeldBasis *HitFrom(int32_t X, int32_t Y, TFeldBasis *AktFeld,
                        const std::function<bool(TFeldBasis *)> &Test);
    template <class Filter> void PaintIf(TMyGraphics &Graphics, Filter Keep);

    int32_t FLayerID = 0;
    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    std::vector<TFeldBasis *> FFelder;
    std::vector<TFeldBasis *> FSelFelder;
    ILayoutView *FPreview;
    std::unique_ptr<TFraLayer> FFrame;
    int32_t FFrameHeight = 160;
    bool FFrameClosed = false;
    // Set while FillInspektorTree runs; FFramePending remembers a refresh asked for meanwhile.
    bool FFrameDeferred = false;
    bool FFramePending = false;
    TLayers *FOwner = nullptr;

    friend class TLayerFrameBatch;
};

// While one lives, a change of many fields refreshes each layer's panel once at its end instead of
// once per field: the panel redraws all its lines, so a selection of hundreds of fields moved or
// restored would take quadratic time. Main thread only; batches may nest.
class TLayerFrameBatch
{
public:
    TLayerFrameBatch();
    ~TLayerFrameBatch();
    TLayerFrameBatch(const TLayerFrameBatch &) = delete;
    TLayerFrameBatch &operator=(const TLayerFrameBatch &) = delete;

    static bool Active();
};

class TLayers
{
public:
    TLayers(TLayoutBasisSeite *Parent, int32_t SeitenID, ILayoutView *Preview);
    virtual ~TLayers();
    TLayers(const TLayers &) = delete;
    TLayers &operator=(const TLayers &) = delete;

    virtual void Clear();
    // One layer "Standard"; the caller activates it.
    virtual TLayer *Empty();
    virtual void PaintBackground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);
    virtual void PaintForeground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);
    virtual void Paint(TMyGraphics &Graphics);
    virtual void Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich);
    virtual void Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, TFeldTypes NurFeldTypes);
    virtual void Paint(TMyGraphics &Graphics, const TLayoutBasisSeite *AktSeite);

    TLayer *AppendLayer(std::unique_ptr<TLayer> Layer);
    TLayer *AddNewLayer();
    TLayer *AddNewLayer(int32_t LayerID, const QString &Name);
    TLayer *InsertNewLayer(int32_t LayerID, int32_t LayerIdx, const QString &Name);
    // Fields still on the layer move to the layer that becomes active, so none is left pointing
    // at the freed layer.
    void DeleteLayer(TLayer *Layer, TLayer *NewAktLayer = nullptr);
    void ActivateLayer(TLayer *Layer);
    void ActivateLayer(int32_t LayerID);
    TLayer *Find(int32_t ID) const;
    TLayer *Find(const QString &Name) const;
    bool NameExists(const QString &Name, const TLayer *AktLayer) const;
    // Renames a layer, keeping the name index in order.
    void RenameLayer(TLayer *Layer, const QString &Name);
    TLayer *GetLayer(int32_t Index) const;
    TLayer *Layer(int32_t Index) const { return GetLayer(Index); }
    int32_t IndexOfLayer(const TLayer *Layer) const;
    int32_t Count() const { return FLayers.Count(); }
    bool IsTopLayer(const TLayer *Layer) const;
    bool IsBottomLayer(const TLayer *Layer) const;
    int32_t GetNextID() const;
    void MoveBottom(TLayer *Layer);
    void MoveDown(TLayer *Layer);
    void MoveTop(TLayer *Layer);
    void MoveUp(TLayer *Layer);
    void UpdateLayerPos(const std::vector<int32_t> &Layer);
    void MakeCurrent();
    void ShowLayers();
    void HideLayers();
    void UpdateLayerInfos();
    // Every layer but the active one, in name order.
    void CreateMenuItems(TStringItems<TLayer> &Menu) const;
    void FillStrings(TStringItems<TLayer> &Strings, const TLayer *Exclude) const;
    void FillInspektorTree();
    void AppendInspektorTree();
    void DelFelder();
    void MoveFelderTo(TLayer *Layer);
    void GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                       float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE, float &BottomS,
                       float &BottomE);
    void FillZoomList(TZoomList &ZoomList) const;
    // No layer is active afterwards; the page reads its active layer next.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    TLayer *AktLayer() const { return FAktLayer; }
    TLayoutBasisSeite *Parent() const { return FParent; }
    int32_t SeitenID() const { return FSeitenID; }
    ILayoutView *Preview() const { return FPreview; }
    bool IsCurrent() const;

private:
    void AddToIndexes(TLayer *Layer);
    void RemoveFromIndexes(TLayer *Layer);
    void SetOutlineView() const;
    void LayersChanged();

    TLayoutBasisSeite *FParent;
    TObjPool<TLayer> FLayers;
    TObjPool<TLayer> FLayerIDs;
    TObjPool<TLayer> FNamen;
    TLayer *FAktLayer = nullptr;
    int32_t FSeitenID;
    ILayoutView *FPreview;
};

// The class a page makes its layer list of.
using TLayersFactory = std::function<std::unique_ptr<TLayers>(TLayoutBasisSeite *, int32_t, ILayoutView *)>;
extern TLayersFactory LayersClass;
// Through LayersClass when it is set, else a plain TLayers.
std::unique_ptr<TLayers> CreateLayers(TLayoutBasisSeite *Parent, int32_t SeitenID, ILayoutView *Preview);

// The field the last hit test found under the point while it was the current field.
extern TFeldBasis *HitAktFeld;

// The layer list of the page shown; nullptr when none.
TLayers *GetAktLayers();
void SetAktLayers(TLayers *Layers);
// The active layer of the current list; nullptr when there is none.
TLayer *GetAktLayer();
