#include "CZN_Felder.h"

#include "EditServices.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <memory>

namespace {

std::unique_ptr<TCZNFelder> Felder;

// Answers the fields' questions about the field list and the layers.
class TFelderHost : public IFieldHost
{
public:
    int32_t GetNextID() override { return Felder ? Felder->GetNextID() : 0; }
    TLayer *GetAktLayer() override { return ::GetAktLayer(); }
    QString AktLayerName() override
    {
        const TLayer *layer = ::GetAktLayer();
        return layer ? layer->Name() : QString();
    }
    void SelectFeld(TLayer *Layer, TFeldBasis *Feld) override
    {
        if (TLayer::Exists(Layer))
            Layer->SelectFeld(Feld);
    }
    void UpdateFrame(TLayer *Layer) override
    {
        if (TLayer::Exists(Layer))
            Layer->UpdateFrame();
    }
};

std::unique_ptr<TFelderHost> Host;

bool OnSeitenTyp(const TFeldBasis *Feld, TSeitenTyp SeitenTyp)
{
    const auto *bereich = dynamic_cast<const TCZNBereich *>(Feld->Bereich());
    return bereich && bereich->SeitenTyp() == SeitenTyp;
}

} // namespace

bool TCZNFelder::OwnsKind(TFeldType Kind)
{
    return Kind == ftText || Kind == ft2DBarcode || Kind == ftVarText;
}

std::unique_ptr<TFeldBasis> TCZNFelder::CloneFeld(const TFeldBasis *Feld) const
{
    if (!Feld || !OwnsKind(Feld->FeldType()))
        return TFelder::CloneFeld(Feld);
    const TFeldKind *kind = RegisteredFeldKind(Feld->FeldType());
    return kind && kind->Clone ? kind->Clone(Feld) : nullptr;
}

std::unique_ptr<TFeldBasis> TCZNFelder::CopyFeld(const TFeldBasis *Feld, float DeltaX, float DeltaY) const
{
    if (!Feld || !OwnsKind(Feld->FeldType()))
        return TFelder::CopyFeld(Feld, DeltaX, DeltaY);
    const TFeldKind *kind = RegisteredFeldKind(Feld->FeldType());
    return kind && kind->Copy ? kind->Copy(Feld, DeltaX, DeltaY) : nullptr;
}

std::unique_ptr<TFeldBasis> TCZNFelder::CreateFeld(int32_t FldID) const
{
    const TFeldType type = FeldTypeOfID(FldID);
    if (type != ftKeins && OwnsKind(type))
        if (const TFeldKind *kind = RegisteredFeldKind(type))
            if (std::unique_ptr<TFeldBasis> feld = kind->Create(Preview()))
                return feld;
    return TFelder::CreateFeld(FldID);
}

TTreeNode *TCZNFelder::GetTypeNode(TFeldType FeldType)
{
    return TFelder::GetTypeNode(FeldType);
}

bool TCZNFelder::FelderAufSeite(TSeitenTyp SeitenTyp) const
{
    for (const TFeldBasis *feld : List())
        if (OnSeitenTyp(feld, SeitenTyp))
            return true;
    return false;
}

void TCZNFelder::DeleteAufSeite(TSeitenTyp SeitenTyp)
{
    DeleteWhere([&](const TFeldBasis *f) { return OnSeitenTyp(f, SeitenTyp); });
}

void TCZNFelder::MoveToFrontPage()
{
    TCZNLayout *layout = GetLayout();
    TCZNBereich *front = layout ? layout->GetVisitenkarte() : nullptr;
    if (!front)
        return;
    TLayoutSeite *frontSeite = layout->GetVorderseite();
    TLayer *target = frontSeite && frontSeite->Layers() ? frontSeite->Layers()->AktLayer() : nullptr;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(List())) {
        if (!OnSeitenTyp(feld, stVisiKarteRS))
            continue;
        feld->SetBereich(front);
        // Group members follow their group and stay off the layers.
        if (target && !feld->Gruppe())
            target->PutFeld(feld, true);
        else if (TLayer *old = feld->Layer(); !feld->Gruppe() && TLayer::Exists(old))
            old->DelFeld(feld);
        feld->UpdateInspektorNode();
    }
}

void TCZNFelder::ResetSerienTexte()
{
    for (TFeldBasis *feld : List())
        if (feld->FeldType() == ftText && feld->UseDatenquelle())
            feld->ResetTextChars();
}

TCZNFelder *GetFelder()
{
    return Felder.get();
}

void StartCZNFelder(ILayoutView *Preview)
{
    Felder = std::make_unique<TCZNFelder>(Preview);
    Host = std::make_unique<TFelderHost>();
    SetFieldHost(Host.get());
}

std::unique_ptr<TCZNFelder> ExchangeCZNFelder(std::unique_ptr<TCZNFelder> List)
{
    std::swap(Felder, List);
    return List;
}

void EndCZNFelder()
{
    Felder.reset();
    SetFieldHost(nullptr);
    Host.reset();
}
