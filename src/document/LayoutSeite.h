#pragma once

// The pages of the card layout and the program-wide pool that numbers them. Main thread only.

#include "Hilfslinien.h"
#include "LayoutBasis.h"
#include "LayoutView.h"
#include "ObjPool.h"

#include <memory>

class TLayers;

// A page of the card layout with its grid and guide lines and its layer list.
class TLayoutSeite : public TLayoutBasisSeite
{
public:
    // Registers the page in the page pool, which gives it its SeitenID.
    TLayoutSeite(ILayoutView *Preview, const QString &Name, int32_t Index, TLayoutBlatt *Blatt,
                 TLayoutBasis *Layout);
    ~TLayoutSeite() override;

    // One layer "Standard"; grid and guide lines back to their defaults.
    void Clear();
    // A bare page of the base kind (no grid, guide lines or pool entry) with the base values.
    std::unique_ptr<TLayoutBasisSeite> Clone() const override;
    // From sub-version 28 the grid and guide-line records come before the page values.
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    // The grid's visibility when the page is made.
    virtual bool GitterSichtbar() const { return true; }

    int32_t AnzLayer() const override;
    void DelFelder() override;
    // The layer list holds one active layer "Standard" again.
    void EmptyLayer() override;
    void MoveFelderTo(TLayer *Layer) override;
    // A stored active-layer ID that names no layer activates the bottom layer, so that every page
    // has an active layer.
    void ReadLayer(TReader &Reader) override;
    void WriteLayer(TWriter &Writer) const override;
    TLayers *Layers() const { return FLayers.get(); }

    ILayoutView *Preview() const { return FPreview; }
    TGitter *Gitter() const { return FGitter.get(); }
    TFuehrungslinien *FLinien() const { return FFLinien.get(); }

private:
    ILayoutView *FPreview;
    std::unique_ptr<TGitter> FGitter;
    std::unique_ptr<TFuehrungslinien> FFLinien;
    std::unique_ptr<TLayers> FLayers;
};

// All pages of the program by ascending SeitenID; undo steps refer to pages by that ID. The
// pool does not own the pages.
class TSeitenPool
{
public:
    TSeitenPool();
    ~TSeitenPool();
    TSeitenPool(const TSeitenPool &) = delete;
    TSeitenPool &operator=(const TSeitenPool &) = delete;

    // Gives the page the highest ID in the pool + 1 (1 in an empty pool) and adds it.
    void AddSeite(TLayoutBasisSeite *Seite);
    void DelSeite(TLayoutBasisSeite *Seite);
    // nullptr when no page has that ID.
    TLayoutBasisSeite *FindSeite(int32_t SeitenID) const;
    int32_t Count() const { return FSeiten.Count(); }
    // In ID order; nullptr outside the pool.
    TLayoutBasisSeite *GetSeite(int32_t Index) const;

private:
    TObjPool<TLayoutBasisSeite> FSeiten;
};

// The program-wide page pool; nullptr outside StartLayoutSeite .. EndLayoutSeite. Pages made
// while there is none get no SeitenID.
extern TSeitenPool *SeitenPool;
void StartLayoutSeite();
void EndLayoutSeite();
