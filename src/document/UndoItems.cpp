#include "UndoItems.h"

#include "CZN_Felder.h"
#include "FeldGruppe.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutBasis.h"

#include <algorithm>

TUndoItem::TUndoItem(TUndoAction Aktion, const QString &Text) : FAction(Aktion), FText(Text) {}

TUndoItem::~TUndoItem() = default;

TUndoField::TUndoField(TUndoAction Aktion, const QString &Text, std::unique_ptr<TFeldBasis> Feld)
    : TUndoItem(Aktion, Text), FFeld(std::move(Feld))
{
    if (!FFeld)
        return;
    // A layer that was freed meanwhile is not read.
    if (TLayer *layer = FFeld->Layer(); layer && TLayer::Exists(layer)) {
        FLayerID = layer->LayerID();
        FLayerIdx = layer->GetFeldIndex(FFeld.get());
    }
}

TUndoField::~TUndoField() = default;

int32_t TUndoField::FeldID() const
{
    return FFeld ? FFeld->ID() : 0;
}

void TUndoField::ChangeField(TLayer *AktLayer)
{
    if (TFeldBasis *feld = GetField()) {
        feld->CopyValues(FFeld.get());
        feld->SetLayer(AktLayer);
    }
}

TFeldBasis *TUndoField::CloneField()
{
    TCZNFelder *felder = GetFelder();
    if (!felder || !FFeld || felder->Find(FFeld->ID()))
        return nullptr;
    return felder->CloneAndAddFeld(FFeld.get());
}

void TUndoField::CloneFields(TFeldBasis *) {}

void TUndoField::CopyFields(TLayer *) {}

void TUndoField::DeleteField()
{
    if (TCZNFelder *felder = GetFelder())
        if (FFeld)
            TFeldBasis::Delete(felder->FindAndRemove(FFeld->ID()));
}

TFeldBasis *TUndoField::GetField()
{
    const TCZNFelder *felder = GetFelder();
    return felder && FFeld ? felder->Find(FFeld->ID()) : nullptr;
}

std::unique_ptr<TUndoField> CreateUndoField(TUndoAction Aktion, const QString &Text, const TFeldBasis *Feld)
{
    if (!Feld)
        return nullptr;
    if (const auto *gruppe = dynamic_cast<const TFeldGruppe *>(Feld))
        return std::make_unique<TUndoFieldGroup>(Aktion, Text, gruppe);
    const TCZNFelder *felder = GetFelder();
    std::unique_ptr<TFeldBasis> clone = felder ? felder->CloneFeld(Feld) : nullptr;
    if (!clone)
        return nullptr;
    return std::make_unique<TUndoField>(Aktion, Text, std::move(clone));
}

TUndoFieldGroup::TUndoFieldGroup(TUndoAction Aktion, const QString &Text, const TFeldGruppe *Feld)
    : TUndoField(Aktion, Text, Feld ? TFeldGruppe::CreateClone(Feld) : nullptr), FFelder(true)
{
    if (Feld)
        for (TFeldBasis *member : Feld->Members())
            AddField(member);
}

TUndoFieldGroup::~TUndoFieldGroup() = default;

void TUndoFieldGroup::AddField(const TFeldBasis *Feld)
{
    if (std::unique_ptr<TUndoField> record = CreateUndoField(FAction, QString(), Feld))
        FFelder.Add(record.release());
}

void TUndoFieldGroup::ChangeField(TLayer *AktLayer)
{
    TUndoField::ChangeField(AktLayer);
    CopyFields(AktLayer);
}

TFeldBasis *TUndoFieldGroup::CloneField()
{
    TFeldBasis *gruppe = TUndoField::CloneField();
    if (gruppe)
        CloneFields(gruppe);
    return gruppe;
}

void TUndoFieldGroup::CloneFields(TFeldBasis *Feld)
{
    auto *gruppe = dynamic_cast<TFeldGruppe *>(Feld);
    if (!gruppe)
        return;
    for (TUndoField *record : FFelder.List())
        if (TFeldBasis *member = record->CloneField())
            gruppe->AddFeld(member);
}

void TUndoFieldGroup::CopyFields(TLayer *AktLayer)
{
    for (TUndoField *record : FFelder.List())
        record->ChangeField(AktLayer);
}

void TUndoFieldGroup::DeleteField()
{
    // The group lets go of its members first, so that each leaves the list exactly once.
    if (auto *gruppe = dynamic_cast<TFeldGruppe *>(TUndoField::GetField()))
        gruppe->ClearFelder();
    for (TUndoField *record : FFelder.List())
        record->DeleteField();
    TUndoField::DeleteField();
}

TFeldBasis *TUndoFieldGroup::GetField()
{
    auto *gruppe = dynamic_cast<TFeldGruppe *>(TUndoField::GetField());
    if (!gruppe)
        return nullptr;
    gruppe->ClearFelder();
    for (TUndoField *record : FFelder.List())
        if (TFeldBasis *member = record->GetField())
            gruppe->AddFeld(member);
    return gruppe;
}

namespace {

// Keeps records of equal z index in the order they came.
void InsertByLayerIdx(TObjPool<TUndoField> &List, std::unique_ptr<TUndoField> Record)
{
    int32_t index = List.Count();
    while (index > 0 && List.Items(index - 1)->LayerIdx() > Record->LayerIdx())
        --index;
    List.Insert(index, Record.release());
}

} // namespace

TUndoGroup::TUndoGroup(TUndoAction Aktion, const QString &Text) : TUndoItem(Aktion, Text), FGruppe(true) {}

TUndoGroup::TUndoGroup(TUndoAction Aktion, const QString &Text, const std::vector<TFeldBasis *> &Gruppe)
    : TUndoGroup(Aktion, Text)
{
    for (const TFeldBasis *feld : Gruppe)
        AddField(feld);
}

TUndoGroup::~TUndoGroup() = default;

void TUndoGroup::AddField(const TFeldBasis *Feld)
{
    if (std::unique_ptr<TUndoField> record = CreateUndoField(FAction, QString(), Feld))
        InsertByLayerIdx(FGruppe, std::move(record));
}

TUndoFields::TUndoFields(TUndoAction Aktion, const QString &Text) : TUndoItem(Aktion, Text), FFelder(true) {}

TUndoFields::TUndoFields(TUndoAction Aktion, const QString &Text, const std::vector<TFeldBasis *> &Felder)
    : TUndoFields(Aktion, Text)
{
    for (const TFeldBasis *feld : Felder)
        AddField(feld);
}

TUndoFields::~TUndoFields() = default;

void TUndoFields::AddField(const TFeldBasis *Feld)
{
    if (std::unique_ptr<TUndoField> record = CreateUndoField(FAction, QString(), Feld))
        FFelder.Add(record.release());
}

TUndoLayout::TUndoLayout(const QString &Text, const TLayoutBasis *Layout)
    : TUndoItem(uaLayoutChanged, Text), FLayout(Layout ? Layout->Clone() : nullptr)
{
}

TUndoLayout::~TUndoLayout() = default;

TUndoPage::TUndoPage(TUndoAction Aktion, std::unique_ptr<TLayoutBasisSeite> Seite)
    : TUndoItem(Aktion, QString()), FSeite(std::move(Seite))
{
}

TUndoPage::~TUndoPage() = default;

TUndoRegion::TUndoRegion(TUndoAction Aktion, std::unique_ptr<TLayoutBereich> Bereich,
                         const TLayoutBereich *Source)
    : TUndoItem(Aktion, QString()), FBereich(std::move(Bereich))
{
    if (const TLayoutBasisSeite *seite = Source ? Source->Seite() : nullptr) {
        FSeitenIdx = seite->Index();
        FBlattArt = seite->GetBlattArt();
    }
}

TUndoRegion::~TUndoRegion() = default;

TUndoGrid::TUndoGrid(int32_t SeitenID, std::unique_ptr<TGitter> Gitter)
    : TUndoItem(uaGridChanged, QString()), FGitter(std::move(Gitter)), FSeitenID(SeitenID)
{
}

TUndoGrid::~TUndoGrid() = default;

TUndoGuidelines::TUndoGuidelines(int32_t SeitenID, std::unique_ptr<TFuehrungslinien> Linien)
    : TUndoItem(uaGuidelinesChanged, QString()), FLinien(std::move(Linien)), FSeitenID(SeitenID)
{
}

TUndoGuidelines::~TUndoGuidelines() = default;

TUndoGline::TUndoGline(TUndoAction Aktion, int32_t SeitenID, int32_t OldAktID,
                       std::unique_ptr<TFuehrungslinie> Linie)
    : TUndoItem(Aktion, QString()), FLinie(std::move(Linie)), FSeitenID(SeitenID), FOldAktID(OldAktID)
{
}

TUndoGline::TUndoGline(TUndoAction Aktion, const QString &Text, int32_t SeitenID,
                       std::unique_ptr<TFuehrungslinie> Linie)
    : TUndoItem(Aktion, Text), FLinie(std::move(Linie)), FSeitenID(SeitenID)
{
}

TUndoGline::~TUndoGline() = default;

TUndoLayer::TUndoLayer(TUndoAction Aktion, const QString &Text, int32_t SeitenID, int32_t LayerID)
    : TUndoItem(Aktion, Text), FSeitenID(SeitenID), FLayerID(LayerID)
{
}

TUndoLayer::~TUndoLayer() = default;

QString UndoLayerName(const TLayer *Layer)
{
    return QStringLiteral("Ebene \"") + (Layer ? Layer->Name() : QString()) + QLatin1Char('"');
}

std::vector<int32_t> LayerFeldIDs(const TLayer *Layer)
{
    std::vector<int32_t> ids;
    if (Layer)
        for (const TFeldBasis *feld : Layer->FelderList())
            ids.push_back(feld->ID());
    return ids;
}

namespace {

int32_t UndoLayerID(const TLayer *Layer)
{
    return Layer ? Layer->LayerID() : 0;
}

int32_t UndoLayersSeitenID(const TLayers *Layers)
{
    return Layers ? Layers->SeitenID() : 0;
}

QString UndoLayerQuoted(const TLayer *Layer)
{
    return QLatin1Char('"') + (Layer ? Layer->Name() : QString()) + QLatin1Char('"');
}

} // namespace

TUndoLayerNew::TUndoLayerNew(int32_t SeitenID, const TLayer *Layer, const TLayer *OldAktLayer)
    : TUndoLayer(uaLayerNew, UndoLayerName(Layer) + QStringLiteral(" neu"), SeitenID, UndoLayerID(Layer)),
      FLayerName(Layer ? Layer->Name() : QString()), FOldAktLayer(UndoLayerID(OldAktLayer))
{
}

TUndoLayerNew::~TUndoLayerNew() = default;

TUndoLayerChanged::TUndoLayerChanged(const QString &Text, int32_t SeitenID, const TLayer *Layer)
    : TUndoLayerChanged(SeitenID, Layer, UndoLayerName(Layer) + QStringLiteral(": ") + Text)
{
}

TUndoLayerChanged::TUndoLayerChanged(int32_t SeitenID, const TLayer *Layer, const QString &Text)
    : TUndoLayer(uaLayerChanged, Text, SeitenID, UndoLayerID(Layer))
{
    if (Layer) {
        FLayerName = Layer->Name();
        FSichtbar = Layer->Sichtbar();
        FDruckbar = Layer->Druckbar();
    }
}

TUndoLayerChanged::~TUndoLayerChanged() = default;

TUndoLayerFields::TUndoLayerFields(int32_t SeitenID, const TLayer *Layer)
    : TUndoLayer(uaLayerFields, UndoLayerName(Layer) + QStringLiteral(": Objektreihenfolge geändert"),
                 SeitenID, UndoLayerID(Layer)),
      FFelder(LayerFeldIDs(Layer))
{
}

TUndoLayerFields::~TUndoLayerFields() = default;

TUndoLayerFldMoved::TUndoLayerFldMoved(int32_t SeitenID, const TLayer *FromLayer, const TLayer *ToLayer)
    : TUndoLayer(uaLayerFldMoved,
                 UndoLayerName(FromLayer) + QStringLiteral(": Objekte nach ") + UndoLayerQuoted(ToLayer) +
                     QStringLiteral(" verschoben"),
                 SeitenID, UndoLayerID(FromLayer)),
      FToLayerID(UndoLayerID(ToLayer)), FSource(LayerFeldIDs(FromLayer)), FTarget(LayerFeldIDs(ToLayer))
{
}

TUndoLayerFldMoved::~TUndoLayerFldMoved() = default;

TUndoLayerFldCopied::TUndoLayerFldCopied(int32_t SeitenID, const TLayer *FromLayer, const TLayer *ToLayer)
    : TUndoLayerFldCopied(UndoLayerName(FromLayer) + QStringLiteral(": Objekte nach ") +
                              UndoLayerQuoted(ToLayer) + QStringLiteral(" dupliziert"),
                          SeitenID, UndoLayerID(FromLayer), ToLayer)
{
    if (!FromLayer || !ToLayer)
        return;
    int32_t selected = 0;
    for (const TFeldBasis *feld : FromLayer->FelderList())
        if (feld->Selected())
            ++selected;
    const int32_t first = std::max(0, ToLayer->Count() - selected);
    for (int32_t i = first; i < ToLayer->Count(); ++i)
        AddField(ToLayer->GetFeld(i));
}

TUndoLayerFldCopied::TUndoLayerFldCopied(const QString &Text, int32_t SeitenID, int32_t FromLayerID,
                                         const TLayer *ToLayer)
    : TUndoLayer(uaLayerFldCopied, Text, SeitenID, UndoLayerID(ToLayer)), FNeuFelder(true),
      FFromLayerID(FromLayerID)
{
}

TUndoLayerFldCopied::~TUndoLayerFldCopied() = default;

void TUndoLayerFldCopied::AddField(const TFeldBasis *Feld)
{
    if (std::unique_ptr<TUndoField> record = CreateUndoField(FAction, QString(), Feld))
        FNeuFelder.Add(record.release());
}

TUndoLayerMoved::TUndoLayerMoved(const TLayers *Layers, const TLayer *MovedLayer)
    : TUndoLayer(uaLayerMoved,
                 QStringLiteral("Layer ") + UndoLayerQuoted(MovedLayer) + QStringLiteral(" verschoben"),
                 UndoLayersSeitenID(Layers), UndoLayerID(MovedLayer))
{
    if (Layers)
        for (int32_t i = 0; i < Layers->Count(); ++i)
            FLayer.push_back(Layers->GetLayer(i)->LayerID());
}

TUndoLayerMoved::~TUndoLayerMoved() = default;

TUndoLayerDeleted::TUndoLayerDeleted(const TLayers *Layers, const TLayer *Layer)
    : TUndoLayerDeleted(QStringLiteral("Layer ") + UndoLayerQuoted(Layer) +
                            QStringLiteral(" inkl. Objekte gelöscht"),
                        Layers, Layer)
{
    if (!Layer)
        return;
    for (const TFeldBasis *feld : Layer->FelderList()) {
        AddField(feld);
        if (feld->Selected())
            FSelFelder.push_back(feld->ID());
    }
}

TUndoLayerDeleted::TUndoLayerDeleted(const QString &Text, const TLayers *Layers, const TLayer *Layer)
    : TUndoLayer(uaLayerDeleted, Text, UndoLayersSeitenID(Layers), UndoLayerID(Layer)), FFelder(true)
{
    if (!Layer)
        return;
    FName = Layer->Name();
    FSichtbar = Layer->Sichtbar();
    FDruckbar = Layer->Druckbar();
    FLayerIdx = Layers ? Layers->IndexOfLayer(Layer) : 0;
}

TUndoLayerDeleted::~TUndoLayerDeleted() = default;

void TUndoLayerDeleted::AddField(const TFeldBasis *Feld)
{
    if (std::unique_ptr<TUndoField> record = CreateUndoField(FAction, QString(), Feld))
        FFelder.Add(record.release());
}

TUndoLayerDelMoved::TUndoLayerDelMoved(const TLayers *Layers, const TLayer *DelLayer, const TLayer *ToLayer)
    : TUndoLayer(uaLayerDelMoved,
                 QStringLiteral("Layer ") + UndoLayerQuoted(DelLayer) +
                     QStringLiteral(" gelöscht (Objekte verschoben)"),
                 UndoLayersSeitenID(Layers), UndoLayerID(DelLayer)),
      FToLayerID(UndoLayerID(ToLayer)), FSource(LayerFeldIDs(DelLayer)), FTarget(LayerFeldIDs(ToLayer))
{
    if (!DelLayer)
        return;
    FName = DelLayer->Name();
    FSichtbar = DelLayer->Sichtbar();
    FDruckbar = DelLayer->Druckbar();
    FLayerIdx = Layers ? Layers->IndexOfLayer(DelLayer) : 0;
    for (const TFeldBasis *feld : DelLayer->FelderList())
        if (feld->Selected())
            FSelFelder.push_back(feld->ID());
}

TUndoLayerDelMoved::~TUndoLayerDelMoved() = default;
