/*
 * Implements the card layout's pages and the pool that numbers them. A page joins the pool while
 * it is constructed, then makes its layers with the ID it got there; its destructor takes it out
 * again. The pool stays sorted by ID, which the lookup by ID relies on. StartLayoutSeite has to
 * run before the first page is made, because a page registers only when SeitenPool is set.
 */
#include "LayoutSeite.h"

#include "Filer.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "ZoomThread.h"

#include <algorithm>

TSeitenPool *SeitenPool = nullptr;

namespace {

// Owns the pool; SeitenPool is just a plain pointer to the same object, so both must change
// together.
std::unique_ptr<TSeitenPool> &SeitenPoolInstance()
{
    static std::unique_ptr<TSeitenPool> instance;
    return instance;
}

int CompareSeitenID(const TLayoutBasisSeite *a, const TLayoutBasisSeite *b)
{
    // Yields -1, 0 or 1 without a subtraction that could overflow: IDs 3 and 5 give 0 - 1 = -1.
    return (a->SeitenID() > b->SeitenID()) - (a->SeitenID() < b->SeitenID());
}

} // namespace

// ---- Page ----

TLayoutSeite::TLayoutSeite(ILayoutView *Preview, const QString &Name, int32_t Index, TLayoutBlatt *Blatt,
                           TLayoutBasis *Layout)
    : TLayoutBasisSeite(Layout, Name, Index, Blatt), FPreview(Preview),
      FGitter(std::make_unique<TGitter>(GitterSichtbar())),
      FFLinien(std::make_unique<TFuehrungslinien>(Preview))
{
    if (SeitenPool)
        SeitenPool->AddSeite(this);
    // CreateLayers takes the SeitenID, so the page must have joined the pool before this.
    FLayers = CreateLayers(this, SeitenID(), Preview);
    FLayers->ActivateLayer(FLayers->Empty());
}

TLayoutSeite::~TLayoutSeite()
{
    if (SeitenPool)
        SeitenPool->DelSeite(this);
}

void TLayoutSeite::Clear()
{
    EmptyLayer();
    FGitter->Clear();
    FFLinien->Clear();
}

std::unique_ptr<TLayoutBasisSeite> TLayoutSeite::Clone() const
{
    // Built as the base class, the copy never passes through AddSeite.
    auto copy = std::make_unique<TLayoutBasisSeite>(Layout(), Name(), Index(), Blatt());
    copy->Assign(this);
    return copy;
}

void TLayoutSeite::_Read(TReader &Reader)
{
    // Older files hold neither record; the grid and guide lines then stay as they were before the
    // read.
    if (LoadSubVersion >= 28) {
        FGitter->Read(Reader);
        FFLinien->Read(Reader);
    }
    TLayoutBasisSeite::_Read(Reader);
}

void TLayoutSeite::_Write(TWriter &Writer) const
{
    FGitter->Write(Writer);
    FFLinien->Write(Writer);
    TLayoutBasisSeite::_Write(Writer);
}

int32_t TLayoutSeite::AnzLayer() const
{
    return FLayers->Count();
}

void TLayoutSeite::DelFelder()
{
    FLayers->DelFelder();
}

void TLayoutSeite::EmptyLayer()
{
    FLayers->ActivateLayer(FLayers->Empty());
    if (FLayers->IsCurrent())
        FLayers->ShowLayers();
}

void TLayoutSeite::MoveFelderTo(TLayer *Layer)
{
    FLayers->MoveFelderTo(Layer);
}

void TLayoutSeite::ReadLayer(TReader &Reader)
{
    FLayers->Read(Reader);
    // The ID follows the layer list because Find can only search layers already read.
    const int32_t aktID = Reader.ReadInteger();
    if (TLayer *akt = FLayers->Find(aktID))
        FLayers->ActivateLayer(akt);
    else if (FLayers->Count() > 0)
        FLayers->ActivateLayer(FLayers->GetLayer(0));
    else
        FLayers->ActivateLayer(FLayers->Empty());
}

void TLayoutSeite::WriteLayer(TWriter &Writer) const
{
    FLayers->Write(Writer);
    Writer.WriteInteger(FLayers->AktLayer() ? FLayers->AktLayer()->LayerID() : 0);
}

// ---- Page pool ----

TSeitenPool::TSeitenPool() : FSeiten(TListSortCompare<TLayoutBasisSeite>(CompareSeitenID), nullptr, false) {}

TSeitenPool::~TSeitenPool() = default;

void TSeitenPool::AddSeite(TLayoutBasisSeite *Seite)
{
    if (!Seite)
        return;
    // The last page has the highest ID: after 2 leaves the pool 1, 2, 3, the next page gets 4. The
    // ID is set before Add because the list sorts by it.
    Seite->SetSeitenID(FSeiten.Count() == 0 ? 1 : FSeiten.Last()->SeitenID() + 1);
    FSeiten.Add(Seite);
}

void TSeitenPool::DelSeite(TLayoutBasisSeite *Seite)
{
    FSeiten.RemoveItem(Seite);
}

TLayoutBasisSeite *TSeitenPool::FindSeite(int32_t SeitenID) const
{
    const auto &list = FSeiten.List();
    // Finds the first ID not below the one sought: among 1, 3, 4 a search for 2 stops at 3, which
    // the test below rejects.
    const auto it =
        std::lower_bound(list.begin(), list.end(), SeitenID,
                         [](const TLayoutBasisSeite *s, int32_t id) { return s->SeitenID() < id; });
    return (it != list.end() && (*it)->SeitenID() == SeitenID) ? *it : nullptr;
}

TLayoutBasisSeite *TSeitenPool::GetSeite(int32_t Index) const
{
    return (Index >= 0 && Index < FSeiten.Count()) ? FSeiten.List()[static_cast<size_t>(Index)] : nullptr;
}

void StartLayoutSeite()
{
    if (!SeitenPoolInstance()) {
        SeitenPoolInstance() = std::make_unique<TSeitenPool>();
        SeitenPool = SeitenPoolInstance().get();
    }
    StartZoomThread();
}

void EndLayoutSeite()
{
    EndZoomThread();
    // Cleared before the pool is destroyed, so a page that outlives it skips DelSeite.
    SeitenPool = nullptr;
    SeitenPoolInstance().reset();
}
