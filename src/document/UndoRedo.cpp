/*
 * Keeps the undo and redo history as two lists of recorded steps and words each step for display.
 * The overloads that record a change check their arguments and Records(), wrap a snapshot in the
 * matching TUndoItem class and pass it to AddUndo, which adds it to the undo list, applies the
 * limit and refreshes the two commands. In both lists the last entry is the step that comes next.
 * GetStepText turns a record back into text by its action kind, so kind and record class must
 * always be chosen together.
 */
#include "EditServices.h"

#include "CZN_Felder.h"
#include "FeldGruppe.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutBasis.h"

#include <QAction>

#include <algorithm>

// MaxUndo limits the undo list only; AddRedo applies no limit.
TUndoRedo::TUndoRedo(int32_t MaxUndo) : FUndoList(true), FRedoList(true), FMaxUndo(MaxUndo) {}

TUndoRedo::~TUndoRedo() = default;

// The action is brought up to date at once, so it can be set after steps exist. Null is allowed,
// since UpdateActions skips a missing action.
void TUndoRedo::SetUndoAction(QAction *Action)
{
    FUndoAction = Action;
    UpdateActions();
}

void TUndoRedo::SetRedoAction(QAction *Action)
{
    FRedoAction = Action;
    UpdateActions();
}

int32_t TUndoRedo::UndoCount() const
{
    return FUndoList.Count();
}

int32_t TUndoRedo::RedoCount() const
{
    return FRedoList.Count();
}

void TUndoRedo::Clear()
{
    FUndoList.Clear();
    FRedoList.Clear();
    UpdateActions();
}

// Takes the record over. If Item is null or Records() is false, the record is freed on return and
// both lists stay as they are, even with ClearRedo set.
void TUndoRedo::AddUndo(std::unique_ptr<TUndoItem> Item, bool ClearRedo)
{
    if (!Item || !Records())
        return;
    FUndoList.Add(Item.release());
    // Index 0 is the oldest step, so the history loses its far end first: with a limit of 50,
    // adding step 51 drops step 1. A limit of 0 drops the new step again at once.
    while (FUndoList.Count() > FMaxUndo)
        FUndoList.Delete(0);
    // The redo steps belong to a state that the new step departs from. A caller that still needs
    // them passes false.
    if (ClearRedo)
        FRedoList.Clear();
    // Must come last, because the commands read the final counts and the last step of both lists.
    UpdateActions();
}

// Unlike AddUndo this neither asks Records() nor touches the undo list or the commands; the redo
// command shows the step after the next UpdateActions.
void TUndoRedo::AddRedo(std::unique_ptr<TUndoItem> Item)
{
    if (Item)
        FRedoList.Add(Item.release());
}

void TUndoRedo::UpdateActions()
{
    // The commands' hints name the step they would apply.
    if (FUndoAction) {
        FUndoAction->setEnabled(FUndoList.Count() > 0);
        FUndoAction->setToolTip(GetUndoText());
        FUndoAction->setStatusTip(GetUndoText());
    }
    if (FRedoAction) {
        FRedoAction->setEnabled(FRedoList.Count() > 0);
        FRedoAction->setToolTip(GetRedoText());
        FRedoAction->setStatusTip(GetRedoText());
    }
}

namespace {

// Must agree with CreateUndoField, which builds a TUndoFieldGroup for a group and a plain record
// otherwise. GetStepText casts by this kind, so a group kind on a plain record would read a member
// list that is not there.
TUndoAction Kind(TFeldBasis *Feld, TUndoAction Single, TUndoAction Group)
{
    return dynamic_cast<TFeldGruppe *>(Feld) ? Group : Single;
}

} // namespace

// Records() is asked here as well as in AddUndo so that no clone is made for a step that would be
// thrown away.
void TUndoRedo::AddUndoNew(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    if (Feld && Records())
        AddUndo(CreateUndoField(Kind(Feld, uaFieldNew, uaFldGroupNew), Text, Feld), ClearRedo);
}

void TUndoRedo::AddUndoNew(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo)
{
    // A single field takes the one-field path, so its step is named by its type or member count
    // instead of the general "Gruppe". An empty selection records nothing.
    if (Selected.size() == 1)
        AddUndoNew(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty() && Records())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupNew, Text, Selected), ClearRedo);
}

// The field is cloned during this call, so call it before the values change; afterwards the
// snapshot would hold the new state.
void TUndoRedo::AddUndoChanged(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    if (Feld && Records())
        AddUndo(CreateUndoField(Kind(Feld, uaFieldChanged, uaFldGroupChanged), Text, Feld), ClearRedo);
}

void TUndoRedo::AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo)
{
    if (Selected.size() == 1)
        AddUndoChanged(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty() && Records())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupChanged, Text, Selected), ClearRedo);
}

// Feld must still be alive here, since the record clones it.
void TUndoRedo::AddUndoDeleted(const QString &Text, TFeldBasis *Feld, bool ClearRedo)
{
    if (Feld && Records())
        AddUndo(CreateUndoField(Kind(Feld, uaFieldDeleted, uaFldGroupDeleted), Text, Feld), ClearRedo);
}

void TUndoRedo::AddUndoDeleted(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo)
{
    if (Selected.size() == 1)
        AddUndoDeleted(Text, Selected.front(), ClearRedo);
    else if (!Selected.empty() && Records())
        AddUndo(std::make_unique<TUndoGroup>(uaSelGroupDeleted, Text, Selected), ClearRedo);
}

void TUndoRedo::AddUndoGrouped(TFeldGruppe *Gruppe, const std::vector<TFeldBasis *> &Selected, bool ClearRedo)
{
    if (!Gruppe || !Records())
        return;
    // The text stays empty because GetStepText has a fixed wording for this kind.
    auto item = std::make_unique<TUndoFieldGroup>(uaFldGroupGrouped, QString(), Gruppe);
    // Only the fields the group takes in, in the order it takes them: those of Selected on its
    // layer and card area, bottom first. Another field would be pulled into the group on redo.
    TLayer *layer = Gruppe->Layer();
    // The layer pointer is checked against the existing layers before it is used. Without a valid
    // layer the step is still recorded, but no selected fields are added to it.
    if (layer && TLayer::Exists(layer)) {
        // Walking the layer instead of Selected gives the z order whatever order the user selected
        // in. With A, Gruppe, B, C on the layer in one card area and Selected holding C, A, the
        // records are A, then C. The fields must still be in the layer's list at this point.
        for (TFeldBasis *feld : layer->FelderList())
            if (feld != Gruppe && feld->Bereich() == Gruppe->Bereich() &&
                std::find(Selected.begin(), Selected.end(), feld) != Selected.end())
                item->AddField(feld);
    }
    AddUndo(std::move(item), ClearRedo);
}

void TUndoRedo::AddUndoRemoved(TFeldGruppe *Gruppe, bool ClearRedo)
{
    if (Gruppe && Records())
        AddUndo(std::make_unique<TUndoFieldGroup>(uaFldGroupRemoved, QString(), Gruppe), ClearRedo);
}

// There is no check for an empty list, so an empty Felder still makes a step. The fields keep the
// order given, unlike the z order of TUndoGroup.
void TUndoRedo::AddUndoFields(const QString &Text, const std::vector<TFeldBasis *> &Felder, bool ClearRedo)
{
    if (Records())
        AddUndo(std::make_unique<TUndoFields>(uaFieldsChanged, Text, Felder), ClearRedo);
}

void TUndoRedo::AddUndoLayerNew(int32_t SeitenID, TLayer *Layer, TLayer *OldAktLayer, bool ClearRedo)
{
    if (Layer && Records())
        AddUndo(std::make_unique<TUndoLayerNew>(SeitenID, Layer, OldAktLayer), ClearRedo);
}

void TUndoRedo::AddUndoLayerChanged(const QString &Text, int32_t SeitenID, TLayer *Layer, bool ClearRedo)
{
    // The argument order picks the constructor: Text first puts the layer's name before it, while
    // Text last would take it as a finished text.
    if (Layer && Records())
        AddUndo(std::make_unique<TUndoLayerChanged>(Text, SeitenID, Layer), ClearRedo);
}

void TUndoRedo::AddUndoLayerFields(int32_t SeitenID, TLayer *Layer, bool ClearRedo)
{
    if (Layer && Records())
        AddUndo(std::make_unique<TUndoLayerFields>(SeitenID, Layer), ClearRedo);
}

void TUndoRedo::AddUndoLayerFldMoved(int32_t SeitenID, TLayer *FromLayer, TLayer *ToLayer, bool ClearRedo)
{
    if (FromLayer && ToLayer && Records())
        AddUndo(std::make_unique<TUndoLayerFldMoved>(SeitenID, FromLayer, ToLayer), ClearRedo);
}

// Call it after the copying and with the selection on FromLayer unchanged: the record finds the
// copies by count, so three selected fields mean the last three fields of ToLayer.
void TUndoRedo::AddUndoLayerFldCopied(int32_t SeitenID, TLayer *FromLayer, TLayer *ToLayer, bool ClearRedo)
{
    if (FromLayer && ToLayer && Records())
        AddUndo(std::make_unique<TUndoLayerFldCopied>(SeitenID, FromLayer, ToLayer), ClearRedo);
}

// The record holds the IDs of the whole layer order, not a pair of positions, which is why it
// needs Layers.
void TUndoRedo::AddUndoLayerMoved(TLayers *Layers, TLayer *MovedLayer, bool ClearRedo)
{
    if (Layers && MovedLayer && Records())
        AddUndo(std::make_unique<TUndoLayerMoved>(Layers, MovedLayer), ClearRedo);
}

// The record keeps the layer's position and fields as well as its name and flags, so the layer
// must still stand in Layers.
void TUndoRedo::AddUndoLayerDeleted(TLayers *Layers, TLayer *Layer, bool ClearRedo)
{
    if (Layers && Layer && Records())
        AddUndo(std::make_unique<TUndoLayerDeleted>(Layers, Layer), ClearRedo);
}

void TUndoRedo::AddUndoLayerDelMoved(TLayers *Layers, TLayer *DelLayer, TLayer *ToLayer, bool ClearRedo)
{
    if (Layers && DelLayer && ToLayer && Records())
        AddUndo(std::make_unique<TUndoLayerDelMoved>(Layers, DelLayer, ToLayer), ClearRedo);
}

// The record gets its own clone, so later changes to the live grid do not reach the history.
void TUndoRedo::AddUndoGrid(int32_t SeitenID, const TGitter *Gitter, bool ClearRedo)
{
    if (Gitter && Records())
        AddUndo(std::make_unique<TUndoGrid>(SeitenID, Gitter->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoGuidelines(int32_t SeitenID, const TFuehrungslinien *Linien, bool ClearRedo)
{
    if (Linien && Records())
        AddUndo(std::make_unique<TUndoGuidelines>(SeitenID, TFuehrungslinien::Clone(*Linien)), ClearRedo);
}

void TUndoRedo::AddUndoGuidelineNew(int32_t SeitenID, int32_t OldAktID, const TFuehrungslinie *Linie,
                                    bool ClearRedo)
{
    if (Linie && Records())
        AddUndo(std::make_unique<TUndoGline>(uaGuidelineNew, SeitenID, OldAktID,
                                             TFuehrungslinie::CreateClone(*Linie)),
                ClearRedo);
}

// Takes a text instead of OldAktID, as GetStepText shows the recorded text only for this one of
// the three single-line kinds.
void TUndoRedo::AddUndoGuidelineChanged(const QString &Text, int32_t SeitenID, const TFuehrungslinie *Linie,
                                        bool ClearRedo)
{
    if (Linie && Records())
        AddUndo(std::make_unique<TUndoGline>(uaGuidelineChanged, Text, SeitenID,
                                             TFuehrungslinie::CreateClone(*Linie)),
                ClearRedo);
}

void TUndoRedo::AddUndoGuidelineDeleted(int32_t SeitenID, int32_t OldAktID, const TFuehrungslinie *Linie,
                                        bool ClearRedo)
{
    if (Linie && Records())
        AddUndo(std::make_unique<TUndoGline>(uaGuidelineDeleted, SeitenID, OldAktID,
                                             TFuehrungslinie::CreateClone(*Linie)),
                ClearRedo);
}

// The live layout is passed on as it is; TUndoLayout makes the clone itself, whereas the page and
// card area clones are made by the callers of their records.
void TUndoRedo::AddUndoLayout(const QString &Text, const TLayoutBasis *Layout, bool ClearRedo)
{
    if (Layout && Records())
        AddUndo(std::make_unique<TUndoLayout>(Text, Layout), ClearRedo);
}

void TUndoRedo::AddUndoPage(const TLayoutBasisSeite *Seite, bool ClearRedo)
{
    if (Seite && Records())
        AddUndo(std::make_unique<TUndoPage>(uaPageChanged, Seite->Clone()), ClearRedo);
}

void TUndoRedo::AddUndoRegion(const TLayoutBereich *Bereich, bool ClearRedo)
{
    if (Bereich && Records())
        AddUndo(std::make_unique<TUndoRegion>(uaRegionChanged, Bereich->Clone(), Bereich), ClearRedo);
}

TUndoAction TUndoRedo::GetUndoAction() const
{
    return FUndoList.Count() > 0 ? FUndoList.Last()->Action() : uaNoAction;
}

TUndoAction TUndoRedo::GetRedoAction() const
{
    return FRedoList.Count() > 0 ? FRedoList.Last()->Action() : uaNoAction;
}

// With an empty list the plain command name is returned, so the hint is never blank for lack of a
// step.
QString TUndoRedo::GetUndoText() const
{
    return FUndoList.Count() > 0 ? GetStepText(*FUndoList.Last()) : QStringLiteral("Rückgängig");
}

QString TUndoRedo::GetRedoText() const
{
    return FRedoList.Count() > 0 ? GetStepText(*FRedoList.Last()) : QStringLiteral("Wiederholen");
}

// Newest first: with three steps the indexes run 2, 1, 0, and the first string is the one
// GetUndoText returns.
void TUndoRedo::FillUndoSteps(QStringList &Strings) const
{
    Strings.clear();
    for (int32_t i = FUndoList.Count() - 1; i >= 0; --i)
        Strings << GetStepText(*FUndoList.Items(i));
}

void TUndoRedo::FillRedoSteps(QStringList &Strings) const
{
    Strings.clear();
    for (int32_t i = FRedoList.Count() - 1; i >= 0; --i)
        Strings << GetStepText(*FRedoList.Items(i));
}

// The casts are unchecked and rely on the action kind alone. A new kind needs its own case here
// unless its recorded text is already complete.
QString TUndoRedo::GetStepText(const TUndoItem &Item)
{
    const QString &text = Item.Text();
    switch (Item.Action()) {
    case uaFieldNew:
    case uaFieldChanged:
    case uaFieldDeleted: {
        const auto &field = static_cast<const TUndoField &>(Item);
        return (field.Feld() ? field.Feld()->GetTypName() : QString()) + QLatin1Char(' ') + text;
    }
    case uaFldGroupNew:
    case uaFldGroupChanged:
    case uaFldGroupDeleted:
        // Count covers direct members only, so a nested group counts as one: three members and the
        // text "gelöscht" give "Gruppe (3 Objekte) gelöscht". The text is joined on after arg(),
        // so a percent sign in it is not taken as a placeholder.
        return QStringLiteral("Gruppe (%1 Objekte)").arg(static_cast<const TUndoFieldGroup &>(Item).Count()) +
               QLatin1Char(' ') + text;
    case uaFldGroupGrouped:
        return QStringLiteral("Neues Gruppenobjekt");
    case uaFldGroupRemoved:
        return QStringLiteral("Gruppenobjekt aufgelöst");
    case uaSelGroupNew:
    case uaSelGroupChanged:
    case uaSelGroupDeleted:
        return QStringLiteral("Gruppe ") + text;
    case uaPageChanged: {
        const TLayoutBasisSeite *seite = static_cast<const TUndoPage &>(Item).Seite();
        return QStringLiteral("Änderungen ") + (seite ? seite->Name() : QString());
    }
    case uaRegionChanged: {
        const TLayoutBereich *bereich = static_cast<const TUndoRegion &>(Item).Bereich();
        return QStringLiteral("Änderungen ") + (bereich ? bereich->Name() : QString());
    }
    case uaGridChanged:
        return QStringLiteral("Gitterlinien/Raster verändert");
    case uaGuidelinesChanged:
        return QStringLiteral("Führungslinien verändert");
    case uaGuidelineNew:
        return QStringLiteral("Neue Führungslinie");
    case uaGuidelineChanged:
        return QStringLiteral("Führungslinie geändert (") + text + QLatin1Char(')');
    case uaGuidelineDeleted:
        return QStringLiteral("Führungslinie gelöscht");
    // Layer steps end here because they build their full text when recorded; layout steps and
    // uaFieldsChanged also show their text unaltered.
    default:
        return text;
    }
}
