#pragma once

// The steps of the undo history: each carries its kind, its text and a snapshot of what the
// change is about to alter (field clones under the live fields' IDs, or clones of the layout, a
// card area, a page grid or guide lines). Records own their snapshots; clones in records are
// never members of the field list. Main thread only.

#include "ObjPool.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFeldBasis;
class TFeldGruppe;
class TFuehrungslinie;
class TFuehrungslinien;
class TGitter;
class TLayer;
class TLayers;
class TLayoutBasis;
class TLayoutBasisSeite;
class TLayoutBereich;

enum TUndoAction : uint8_t {
    uaNoAction,
    uaFieldNew,
    uaFieldChanged,
    uaFieldDeleted,
    uaFldGroupNew,
    uaFldGroupChanged,
    uaFldGroupDeleted,
    uaFldGroupGrouped,
    uaFldGroupRemoved,
    uaSelGroupNew,
    uaSelGroupChanged,
    uaSelGroupDeleted,
    uaFieldsChanged,
    uaLayerNew,
    uaLayerChanged,
    uaLayerFields,
    uaLayerFldMoved,
    uaLayerFldCopied,
    uaLayerMoved,
    uaLayerDeleted,
    uaLayerDelMoved,
    uaLayoutChanged,
    uaPageChanged,
    uaRegionChanged,
    uaGridChanged,
    uaGuidelinesChanged,
    uaGuidelineNew,
    uaGuidelineChanged,
    uaGuidelineDeleted,
};

class TUndoItem
{
public:
    TUndoItem(TUndoAction Aktion, const QString &Text);
    virtual ~TUndoItem();
    TUndoItem(const TUndoItem &) = delete;
    TUndoItem &operator=(const TUndoItem &) = delete;

    TUndoAction Action() const { return FAction; }
    const QString &Text() const { return FText; }

protected:
    TUndoAction FAction;
    QString FText;
};

// One field: a clone under the live field's ID, with its layer and z index at recording time.
class TUndoField : public TUndoItem
{
public:
    // Takes the clone over. Without a layer on the clone, layer ID and z index stay 0.
    TUndoField(TUndoAction Aktion, const QString &Text, std::unique_ptr<TFeldBasis> Feld);
    ~TUndoField() override;

    // The live field takes the clone's values and the layer AktLayer.
    virtual void ChangeField(TLayer *AktLayer);
    // A new live field with the recorded ID enters the field list; nullptr when the ID is taken
    // by another field or the kind cannot be cloned.
    virtual TFeldBasis *CloneField();
    // Group records re-create their members into Feld.
    virtual void CloneFields(TFeldBasis *Feld);
    virtual void CopyFields(TLayer *AktLayer);
    // The live field leaves the field list and is freed.
    virtual void DeleteField();
    // The live field with the recorded ID; nullptr when there is none.
    virtual TFeldBasis *GetField();

    int32_t LayerID() const { return FLayerID; }
    int32_t LayerIdx() const { return FLayerIdx; }
    int32_t FeldID() const;
    // The clone (owned by the record).
    TFeldBasis *Feld() const { return FFeld.get(); }

protected:
    int32_t FLayerID = 0;
    int32_t FLayerIdx = 0;
    std::unique_ptr<TFeldBasis> FFeld;
};

// A group field with a record per member, in member order, to any depth.
class TUndoFieldGroup : public TUndoField
{
public:
    TUndoFieldGroup(TUndoAction Aktion, const QString &Text, const TFeldGruppe *Feld);
    ~TUndoFieldGroup() override;

    // Appends a member record of Feld (a group record for a group).
    void AddField(const TFeldBasis *Feld);
    int32_t Count() const { return FFelder.Count(); }
    TUndoField *Felder(int32_t Index) const { return FFelder.Items(Index); }

    void ChangeField(TLayer *AktLayer) override;
    TFeldBasis *CloneField() override;
    void CloneFields(TFeldBasis *Feld) override;
    void CopyFields(TLayer *AktLayer) override;
    void DeleteField() override;
    TFeldBasis *GetField() override;

private:
    TObjPool<TUndoField> FFelder;
};

// A field record: a group record for a group, else a plain one with a clone of Feld.
std::unique_ptr<TUndoField> CreateUndoField(TUndoAction Aktion, const QString &Text, const TFeldBasis *Feld);

// Several fields, kept in z order (by the recorded z index, smallest first).
class TUndoGroup : public TUndoItem
{
public:
    TUndoGroup(TUndoAction Aktion, const QString &Text);
    TUndoGroup(TUndoAction Aktion, const QString &Text, const std::vector<TFeldBasis *> &Gruppe);
    ~TUndoGroup() override;

    void AddField(const TFeldBasis *Feld);
    int32_t Count() const { return FGruppe.Count(); }
    TUndoField *Items(int32_t Index) const { return FGruppe.Items(Index); }

private:
    TObjPool<TUndoField> FGruppe;
};

// Several fields in the order they were given.
class TUndoFields : public TUndoItem
{
public:
    TUndoFields(TUndoAction Aktion, const QString &Text);
    TUndoFields(TUndoAction Aktion, const QString &Text, const std::vector<TFeldBasis *> &Felder);
    ~TUndoFields() override;

    void AddField(const TFeldBasis *Feld);
    int32_t Count() const { return FFelder.Count(); }
    TUndoField *Items(int32_t Index) const { return FFelder.Items(Index); }

private:
    TObjPool<TUndoField> FFelder;
};

// A step about one layer of the page SeitenID. Layer steps build their whole text when recorded.
class TUndoLayer : public TUndoItem
{
public:
    TUndoLayer(TUndoAction Aktion, const QString &Text, int32_t SeitenID, int32_t LayerID);
    ~TUndoLayer() override;
    int32_t SeitenID() const { return FSeitenID; }
    int32_t LayerID() const { return FLayerID; }

protected:
    int32_t FSeitenID;
    int32_t FLayerID;
};

// "Ebene \"Name\"" as every layer text begins.
QString UndoLayerName(const TLayer *Layer);

class TUndoLayerNew : public TUndoLayer
{
public:
    TUndoLayerNew(int32_t SeitenID, const TLayer *Layer, const TLayer *OldAktLayer);
    ~TUndoLayerNew() override;
    const QString &LayerName() const { return FLayerName; }
    int32_t OldAktLayer() const { return FOldAktLayer; }

private:
    QString FLayerName;
    int32_t FOldAktLayer = 0;
};

class TUndoLayerChanged : public TUndoLayer
{
public:
    // Text is the change ("Name geändert"); the layer's name is put before it.
    TUndoLayerChanged(const QString &Text, int32_t SeitenID, const TLayer *Layer);
    // The opposite of an applied step: Text is taken as it is.
    TUndoLayerChanged(int32_t SeitenID, const TLayer *Layer, const QString &Text);
    ~TUndoLayerChanged() override;
    const QString &LayerName() const { return FLayerName; }
    bool Sichtbar() const { return FSichtbar; }
    bool Druckbar() const { return FDruckbar; }

private:
    QString FLayerName;
    bool FSichtbar = true;
    bool FDruckbar = true;
};

// Field IDs of a layer, bottom first.
std::vector<int32_t> LayerFeldIDs(const TLayer *Layer);

class TUndoLayerFields : public TUndoLayer
{
public:
    TUndoLayerFields(int32_t SeitenID, const TLayer *Layer);
    ~TUndoLayerFields() override;
    const std::vector<int32_t> &Felder() const { return FFelder; }

private:
    std::vector<int32_t> FFelder;
};

class TUndoLayerFldMoved : public TUndoLayer
{
public:
    TUndoLayerFldMoved(int32_t SeitenID, const TLayer *FromLayer, const TLayer *ToLayer);
    ~TUndoLayerFldMoved() override;
    int32_t ToLayerID() const { return FToLayerID; }
    const std::vector<int32_t> &Source() const { return FSource; }
    const std::vector<int32_t> &Target() const { return FTarget; }

private:
    int32_t FToLayerID = 0;
    std::vector<int32_t> FSource;
    std::vector<int32_t> FTarget;
};

class TUndoLayerFldCopied : public TUndoLayer
{
public:
    // The copies are the last fields of ToLayer, one for each selected field of FromLayer.
    TUndoLayerFldCopied(int32_t SeitenID, const TLayer *FromLayer, const TLayer *ToLayer);
    // No records yet: the opposite of an applied step adds them.
    TUndoLayerFldCopied(const QString &Text, int32_t SeitenID, int32_t FromLayerID, const TLayer *ToLayer);
    ~TUndoLayerFldCopied() override;
    void AddField(const TFeldBasis *Feld);
    int32_t Count() const { return FNeuFelder.Count(); }
    TUndoField *Items(int32_t Index) const { return FNeuFelder.Items(Index); }
    int32_t FromLayerID() const { return FFromLayerID; }

private:
    TObjPool<TUndoField> FNeuFelder;
    int32_t FFromLayerID = 0;
};

class TUndoLayerMoved : public TUndoLayer
{
public:
    TUndoLayerMoved(const TLayers *Layers, const TLayer *MovedLayer);
    ~TUndoLayerMoved() override;
    // Layer IDs in list order, bottom first.
    const std::vector<int32_t> &Layer() const { return FLayer; }

private:
    std::vector<int32_t> FLayer;
};

class TUndoLayerDeleted : public TUndoLayer
{
public:
    TUndoLayerDeleted(const TLayers *Layers, const TLayer *Layer);
    // No records yet: the opposite of an applied step adds them.
    TUndoLayerDeleted(const QString &Text, const TLayers *Layers, const TLayer *Layer);
    ~TUndoLayerDeleted() override;
    void AddField(const TFeldBasis *Feld);
    const QString &Name() const { return FName; }
    bool Sichtbar() const { return FSichtbar; }
    bool Druckbar() const { return FDruckbar; }
    int32_t LayerIdx() const { return FLayerIdx; }
    int32_t Count() const { return FFelder.Count(); }
    TUndoField *Items(int32_t Index) const { return FFelder.Items(Index); }
    const std::vector<int32_t> &SelFelder() const { return FSelFelder; }

private:
    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    int32_t FLayerIdx = 0;
    TObjPool<TUndoField> FFelder;
    std::vector<int32_t> FSelFelder;
};

class TUndoLayerDelMoved : public TUndoLayer
{
public:
    TUndoLayerDelMoved(const TLayers *Layers, const TLayer *DelLayer, const TLayer *ToLayer);
    ~TUndoLayerDelMoved() override;
    const QString &Name() const { return FName; }
    bool Sichtbar() const { return FSichtbar; }
    bool Druckbar() const { return FDruckbar; }
    int32_t LayerIdx() const { return FLayerIdx; }
    int32_t ToLayerID() const { return FToLayerID; }
    const std::vector<int32_t> &Source() const { return FSource; }
    const std::vector<int32_t> &Target() const { return FTarget; }
    const std::vector<int32_t> &SelFelder() const { return FSelFelder; }

private:
    QString FName;
    bool FSichtbar = true;
    bool FDruckbar = true;
    int32_t FLayerIdx = 0;
    int32_t FToLayerID = 0;
    std::vector<int32_t> FSource;
    std::vector<int32_t> FTarget;
    std::vector<int32_t> FSelFelder;
};

class TUndoLayout : public TUndoItem
{
public:
    // Keeps the layout's own clone.
    TUndoLayout(const QString &Text, const TLayoutBasis *Layout);
    ~TUndoLayout() override;
    TLayoutBasis *Layout() const { return FLayout.get(); }

private:
    std::unique_ptr<TLayoutBasis> FLayout;
};

class TUndoPage : public TUndoItem
{
public:
    TUndoPage(TUndoAction Aktion, std::unique_ptr<TLayoutBasisSeite> Seite);
    ~TUndoPage() override;
    TLayoutBasisSeite *Seite() const { return FSeite.get(); }

private:
    std::unique_ptr<TLayoutBasisSeite> FSeite;
};

class TUndoRegion : public TUndoItem
{
public:
    // Bereich is a clone of Source, the live card area, whose page gives sheet kind and index.
    TUndoRegion(TUndoAction Aktion, std::unique_ptr<TLayoutBereich> Bereich, const TLayoutBereich *Source);
    ~TUndoRegion() override;
    int32_t BlattArt() const { return FBlattArt; }
    int32_t SeitenIdx() const { return FSeitenIdx; }
    TLayoutBereich *Bereich() const { return FBereich.get(); }

private:
    int32_t FBlattArt = 0;
    int32_t FSeitenIdx = 0;
    std::unique_ptr<TLayoutBereich> FBereich;
};

class TUndoGrid : public TUndoItem
{
public:
    TUndoGrid(int32_t SeitenID, std::unique_ptr<TGitter> Gitter);
    ~TUndoGrid() override;
    TGitter *Gitter() const { return FGitter.get(); }
    int32_t SeitenID() const { return FSeitenID; }

private:
    std::unique_ptr<TGitter> FGitter;
    int32_t FSeitenID;
};

class TUndoGuidelines : public TUndoItem
{
public:
    TUndoGuidelines(int32_t SeitenID, std::unique_ptr<TFuehrungslinien> Linien);
    ~TUndoGuidelines() override;
    TFuehrungslinien *Linien() const { return FLinien.get(); }
    int32_t SeitenID() const { return FSeitenID; }

private:
    std::unique_ptr<TFuehrungslinien> FLinien;
    int32_t FSeitenID;
};

class TUndoGline : public TUndoItem
{
public:
    TUndoGline(TUndoAction Aktion, int32_t SeitenID, int32_t OldAktID,
               std::unique_ptr<TFuehrungslinie> Linie);
    TUndoGline(TUndoAction Aktion, const QString &Text, int32_t SeitenID,
               std::unique_ptr<TFuehrungslinie> Linie);
    ~TUndoGline() override;
    TFuehrungslinie *Linie() const { return FLinie.get(); }
    int32_t SeitenID() const { return FSeitenID; }
    int32_t OldAktID() const { return FOldAktID; }

private:
    std::unique_ptr<TFuehrungslinie> FLinie;
    int32_t FSeitenID;
    int32_t FOldAktID = 0;
};
