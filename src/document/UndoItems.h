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
