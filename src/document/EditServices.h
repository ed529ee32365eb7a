#pragma once

// What fields, layers and the field list ask of the editor and the main window. The main window
// lives in a higher library: it derives from these classes and installs its objects at start-up.
// Until then (and in tests) every service is a default that does nothing, and the object overview
// counts as not shown. Installed objects are not owned here; the installer removes them again
// (nullptr puts the default back) before it frees them. Main thread only.

#include "Basics.h"
#include "SnapTypes.h"
#include "UndoItems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GdiDC;
class QAction;
class QTimer;
class TFeldBasis;
class TFeldGruppe;
class TField;
class TFontInfo;
class TFuehrungslinie;
class TFuehrungslinien;
class TGitter;
class TLayer;
class TLayers;
class TLayoutBasis;
class TLayoutBasisSeite;
class TLayoutBereich;
class TFeldLines;
enum TFeldType : uint8_t;

// The editor's selection and the commands on it: the internal copy buffer (copy, cut, paste,
// duplicate, delete, clone), the clipboard copy, alignment, positions on the card area, arrow-key
// steps and the texts that describe the selection. Every changing command records one undo step.
// What needs the main window, snapping and the painter (turning, moving and sizing steps,
// marks, the property dialog) the program's helper supplies; here those do nothing. The copy
// buffer keeps the copied fields' records, which belong to no layer and no field list. Main
// thread only.
class TEditHelper
{
public:
    TEditHelper();
    virtual ~TEditHelper();
    TEditHelper(const TEditHelper &) = delete;
    TEditHelper &operator=(const TEditHelper &) = delete;

    // Selection.
    virtual int32_t SelCount() const { return static_cast<int32_t>(FSelBuffer.size()); }
    TFeldBasis *GetSelItem(int32_t Index) const;
    const std::vector<TFeldBasis *> &Selection() const { return FSelBuffer; }
    bool IsInSelBuffer(const TFeldBasis *Feld) const;
    // The first selected field, nullptr when none.
    TFeldBasis *GetAktFeld() const { return FSelBuffer.empty() ? nullptr : FSelBuffer.front(); }
    // With DoClear the selection is emptied first; without it only when its first field lies on
    // another page than Feld. A field that is not Selectable is not taken.
    virtual void AddSelBuffer(TFeldBasis *Feld, bool DoClear);
    // False for a field on a hidden layer or on a layer that is not the active one of its page:
    // the card shows no handles for it, so it is never held selected and no command acts on it
    // unseen. A field being drawn is, until its dialog closes: the drag sizes it through the
    // selection.
    static bool Selectable(const TFeldBasis *Feld);
    // Nothing happens for a field that is not selected.
    void DelSelBuffer(TFeldBasis *Feld);
    void DeSelBufferItems(TFeldType FeldType);
    // Deselects AktFeld and shows the no-selection hint; the program's helper empties the list.
    virtual void ClearSelBuffer();
    // The first handle or body of a selected field under the point.
    THitArea HitArea(int32_t X, int32_t Y) const;
    void SaveSelection(TLayer *Layer) const;
    // Only what the layer still holds and shows comes back: a field moved to another layer
    // meanwhile, or any while the layer is hidden, is not shown selected here, so no command may
    // act on it.
    void RestoreSelection(TLayer *Layer);
    // Selected fields that the active layer no longer holds (moved to another layer), or all of
    // them while it is hidden, leave the selection, for the same reason.
    void DropOffLayerFields();
    // A list line whose selected state differs from the selection toggles its field.
    void UpdateSelBuffer(const TFeldLines &ListBox);
    // A group of the selection on the selection's layer; nullptr when none can be made.
    TFeldGruppe *CreateGruppe();
    // A field just drawn and then given up: off its layer and out of the field list, no step.
    void DeleteNewField();
    void EndSizing();
    void ChangeEnd();
    void ChangeEnd(bool DoOffset);

    // A field that is about to be freed leaves the selection (the field list calls this).
    void Forget(const TFeldBasis *Feld);

    // The copy buffer keeps the copied fields' records (pictures embedded), so that a copied
    // group's members never enter the field list before they are pasted.
    int32_t CopyCount() const { return FCopyCount; }
    void ClearCopyBuffer();

    // Texts for the status line ("~" switches to bold).
    virtual QString AnzahlObjekte() const;
    QString SelectedObjekte() const;
    // "%s: %d" per field kind of the selection, in kind order.
    QStringList GetSelected() const;
    virtual void UpdateStatus();
    static void ShowNoSelectionHint();
    // The field's text when its value is above 0, else empty.
    static QString GetWert(const TField &Field);

    // Commands.
    void EditCopy();
    void EditCut();
    void EditDelete();
    void EditPaste(TLayoutBereich *Bereich);
    void EditDuplicate();
    // True when fewer copies fitted than asked; Kopiert is then the smallest count made.
    bool EditClone(int32_t Kopien, float FeldAbstand, bool Horizontal, int32_t &Kopiert);
    // Format is taken when a selected field asks for the special field format.
    virtual void ClipboardCopy(const QString &Format);
    // One undo step for the fields just pasted into the selection.
    virtual void AddUndoPaste();

    void GruppeHLeft();
    void GruppeHCenter();
    void GruppeHRight();
    void GruppeVTop();
    void GruppeVCenter();
    void GruppeVBottom();
    void GruppeBreite();
    void GruppeHoehe();
    void GruppeHCentered();
    void GruppeVCentered();
    void GruppeHSame();
    void GruppeVSame();

    void PosBereichLeft(bool Shift);
    void PosBereichHCenter(bool Shift);
    void PosBereichRight(bool Shift);
    void PosBereichTop(bool Shift);
    void PosBereichVCenter(bool Shift);
    void PosBereichBottom(bool Shift);
    void PosBereichHAuto();
    void PosBereichVAuto();
    void PosNachBereich(TLayoutBereich *NachBereich, const QString &Msg);
    virtual void BreiteWieSeite();
    virtual void HoeheWieSeite();

    // One arrow-key step of the selection (the options' MoveSizeStep); each direction is -1, 0 or
    // +1. Raster snapping turns the step into the distance to the next raster line; catching is
    // off during the step.
    virtual void ChangePos(int32_t DirX, int32_t DirY);
    virtual void ChangeSize(int32_t DirX, int32_t DirY);

    // Supplied by the program's helper.
    virtual void ChangeAngle(double NewRotate) { (void)NewRotate; }
    virtual void ChangeField(TFeldBasis *Feld) { (void)Feld; }
    virtual void ChangePos(float dx, float dy, bool ShiftKey, bool Undo, bool CanFlip)
    {
        (void)dx, (void)dy, (void)ShiftKey, (void)Undo, (void)CanFlip;
    }
    virtual void ChangeSize(float dx, float dy, bool Undo) { (void)dx, (void)dy, (void)Undo; }
    virtual void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool ShiftKey, bool AllowRotate,
                            bool CanFlip)
    {
        (void)dx, (void)dy, (void)SizeTypeSet, (void)ShiftKey, (void)AllowRotate, (void)CanFlip;
    }
    virtual void EditFeld(TFeldBasis *Feld) { (void)Feld; }
    virtual void ShowMarks() {}

protected:
    // The 250 ms after the last size step have passed (the sizing pictures are rebuilt).
    virtual void SizingTimerElapsed() {}
    // An arrow-key step begins: the painter shows moving (or sizing) without a status hint.
    virtual void BeginKeyStep(bool Sizing) { (void)Sizing; }
    void StopSizingTimer();
    void StartSizingTimer();
    // Empties the list; every field loses its mark.
    void DropSelection();

    std::vector<TFeldBasis *> FSelBuffer;
    QByteArray FCopyBuffer;
    int32_t FCopyCount = 0;
    // Added to every pasted field besides the 20 units of a paste onto the field's own area.
    float FCopyShift = 0;

private:
    // Removes every selected field from the layer and the field list, recorded as one step.
    void DeleteSelected(const QString &UndoText);
    // Every selected field but the first takes Align's value from the first; one step.
    void AlignEach(const QString &Text,
                   const std::function<void(TFeldBasis &Feld, const TFeldBasis &Akt)> &Align);
    void CenterInArea(const QString &Text, bool Horizontal);
    void SameDistance(const QString &Text, bool Horizontal);
    void PosBereich(const QString &One, const QString &Many, const std::function<void(TFeldBasis &)> &Move);

    std::unique_ptr<QTimer> FTimer;
    int32_t FBeforeFree = 0;
};

struct TSnapFeld;
// What snapping reads of Feld; TakeSnapFeld hands the remembered drag position back.
TSnapFeld MakeSnapFeld(const TFeldBasis &Feld);
void TakeSnapFeld(TFeldBasis &Feld, const TSnapFeld &Snap);

// The undo history: two lists of steps, the undo list holding at most MaxUndo steps. Every
// change records one step before it alters the document (after it, for something new); applying
// a step restores its snapshot and records the opposite step on the other list. A step whose
// field, page or card area is gone changes nothing and is dropped. The recording operations are
// virtual so that tests can watch them.
class TUndoRedo
{
public:
    // MaxUndo 0 keeps nothing: the default history until the main window installs its own.
    explicit TUndoRedo(int32_t MaxUndo = 0);
    virtual ~TUndoRedo();
    TUndoRedo(const TUndoRedo &) = delete;
    TUndoRedo &operator=(const TUndoRedo &) = delete;

    // The commands enabled exactly while their list is not empty; nullptr detaches.
    void SetUndoAction(QAction *Action);
    void SetRedoAction(QAction *Action);
    int32_t MaxUndo() const { return FMaxUndo; }
    int32_t UndoCount() const;
    int32_t RedoCount() const;

    // Both lists emptied (a new or opened document).
    virtual void Clear();
    // Takes the step over. ClearRedo: a user's change, which empties the redo list.
    void AddUndo(std::unique_ptr<TUndoItem> Item, bool ClearRedo);

    // One field (a group gets a group record), or a selection: one field as the first form,
    // several as one selection step.
    virtual void AddUndoNew(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    virtual void AddUndoNew(const QString &Text, const std::vector<TFeldBasis *> &Selected, bool ClearRedo);
    virtual void AddUndoChanged(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    virtual void AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &Selected,
                                bool ClearRedo);
    virtual void AddUndoDeleted(const QString &Text, TFeldBasis *Feld, bool ClearRedo);
    virtual void AddUndoDeleted(const QString &Text, const std::vector<TFeldBasis *> &Selected,
                                bool ClearRedo);
    // Gruppe, new and still empty, made from the fields in Selected.
    virtual void AddUndoGrouped(TFeldGruppe *Gruppe, const std::vector<TFeldBasis *> &Selected,
                                bool ClearRedo);
    // Gruppe with its members, before it is dissolved.
    virtual void AddUndoRemoved(TFeldGruppe *Gruppe, bool ClearRedo);
    virtual void AddUndoFields(const QString &Text, const std::vector<TFeldBasis *> &Felder, bool ClearRedo);
    // OldAktLayer: the layer that was active before Layer was made.
    virtual void AddUndoLayerNew(int32_t SeitenID, TLayer *Layer, TLayer *OldAktLayer, bool ClearRedo);
    // Name and switches of Layer before a change named Text ("Name geändert").
    virtual void AddUndoLayerChanged(const QString &Text, int32_t SeitenID, TLayer *Layer, bool ClearRedo);
    // The field order of Layer on the page SeitenID.
    virtual void AddUndoLayerFields(int32_t SeitenID, TLayer *Layer, bool ClearRedo);
    virtual void AddUndoLayerFldMoved(int32_t SeitenID, TLayer *FromLayer, TLayer *ToLayer, bool ClearRedo);
    // Recorded once the copies of FromLayer's selected fields are the last fields of ToLayer.
    virtual void AddUndoLayerFldCopied(int32_t SeitenID, TLayer *FromLayer, TLayer *ToLayer, bool ClearRedo);
    virtual void AddUndoLayerMoved(TLayers *Layers, TLayer *MovedLayer, bool ClearRedo);
    virtual void AddUndoLayerDeleted(TLayers *Layers, TLayer *Layer, bool ClearRedo);
    virtual void AddUndoLayerDelMoved(TLayers *Layers, TLayer *DelLayer, TLayer *ToLayer, bool ClearRedo);
    virtual void AddUndoGrid(int32_t SeitenID, const TGitter *Gitter, bool ClearRedo);
    virtual void AddUndoGuidelines(int32_t SeitenID, const TFuehrungslinien *Linien, bool ClearRedo);
    // OldAktID: the line to activate once this one is removed again.
    virtual void AddUndoGuidelineNew(int32_t SeitenID, int32_t OldAktID, const TFuehrungslinie *Linie,
                                     bool ClearRedo);
    virtual void AddUndoGuidelineChanged(const QString &Text, int32_t SeitenID, const TFuehrungslinie *Linie,
                                         bool ClearRedo);
    virtual void AddUndoGuidelineDeleted(int32_t SeitenID, int32_t OldAktID, const TFuehrungslinie *Linie,
                                         bool ClearRedo);
    // The layout's sheet, options and font before a change named Text.
    virtual void AddUndoLayout(const QString &Text, const TLayoutBasis *Layout, bool ClearRedo);
    virtual void AddUndoPage(const TLayoutBasisSeite *Seite, bool ClearRedo);
    virtual void AddUndoRegion(const TLayoutBereich *Bereich, bool ClearRedo);

    // uaNoAction for an empty list.
    TUndoAction GetUndoAction() const;
    TUndoAction GetRedoAction() const;
    // "Rückgängig" / "Wiederholen" for an empty list.
    QString GetUndoText() const;
    QString GetRedoText() const;
    // Every step's text, newest first.
    void FillUndoSteps(QStringList &Strings) const;
    void FillRedoSteps(QStringList &Strings) const;

    // Applying the next step of a list. Field steps answer the field that becomes current (or
    // nullptr); the selection steps and the group steps that free their members append the
    // fields they select to SelBuffer, which the caller has emptied.
    TFeldBasis *GetUndoFieldNew();
    TFeldBasis *GetRedoFieldNew();
    TFeldBasis *GetUndoFieldChanged();
    TFeldBasis *GetRedoFieldChanged();
    TFeldBasis *GetUndoFieldDeleted();
    TFeldBasis *GetRedoFieldDeleted();
    TFeldGruppe *GetUndoFldGroupNew();
    TFeldGruppe *GetRedoFldGroupNew();
    TFeldGruppe *GetUndoFldGroupChanged();
    TFeldGruppe *GetRedoFldGroupChanged();
    TFeldGruppe *GetUndoFldGroupDeleted();
    TFeldGruppe *GetRedoFldGroupDeleted();
    TFeldGruppe *GetUndoFldGroupGrouped(std::vector<TFeldBasis *> &SelBuffer);
    TFeldGruppe *GetRedoFldGroupGrouped();
    TFeldGruppe *GetUndoFldGroupRemoved();
    TFeldGruppe *GetRedoFldGroupRemoved(std::vector<TFeldBasis *> &SelBuffer);
    void UndoGroupNew(std::vector<TFeldBasis *> &SelBuffer);
    void RedoGroupNew(std::vector<TFeldBasis *> &SelBuffer);
    void UndoGroupChanged(std::vector<TFeldBasis *> &SelBuffer);
    void RedoGroupChanged(std::vector<TFeldBasis *> &SelBuffer);
    void UndoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer);
    void RedoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer);
    void UndoFieldsChanged();
    void RedoFieldsChanged();
    // Layer steps first make their page's layer list the current one.
    void UndoLayerNew();
    void RedoLayerNew();
    void UndoLayerChanged();
    void RedoLayerChanged();
    void UndoLayerFields();
    void RedoLayerFields();
    void UndoLayerFldMoved();
    void RedoLayerFldMoved();
    void UndoLayerFldCopied();
    void RedoLayerFldCopied();
    void UndoLayerMoved();
    void RedoLayerMoved();
    void UndoLayerDeleted();
    void RedoLayerDeleted();
    void UndoLayerDelMoved();
    void RedoLayerDelMoved();
    // The operation of a layer kind (13 to 20); false for any other kind.
    bool ApplyLayerStep(TUndoAction Kind, bool Redo);
    void UndoLayout();
    void RedoLayout();
    void UndoRegion();
    void RedoRegion();
    void UndoGrid();
    void RedoGrid();
    void UndoGuidelines();
    void RedoGuidelines();
    void UndoGuidelineNew();
    void RedoGuidelineNew();
    void UndoGuidelineChanged();
    void RedoGuidelineChanged();
    void UndoGuidelineDeleted();
    void RedoGuidelineDeleted();

private:
    void AddRedo(std::unique_ptr<TUndoItem> Item);
    void UpdateActions();
    static QString GetStepText(const TUndoItem &Item);
    bool Records() const { return FMaxUndo > 0; }
    // The last step of a list when it has the kind the caller applies; nullptr otherwise.
    template <class Record> Record *Last(TObjPool<TUndoItem> &List) const;
    // Frees the last step of a list and updates the commands.
    void Drop(TObjPool<TUndoItem> &List);
    // The shared work of the applying operations; ToRedo: the opposite step goes to the redo list.
    TFeldBasis *ApplyFieldChanged(bool Undo);
    TFeldBasis *ApplyCloneBack(TUndoAction Kind);
    void ApplyDelete(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo);
    TFeldGruppe *Regroup(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo, bool TakeValues);
    void GroupDelete(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo);
    void GroupCloneBack(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo,
                        std::vector<TFeldBasis *> &SelBuffer);
    void GroupChange(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo, bool Select,
                     std::vector<TFeldBasis *> *SelBuffer);
    void LayerNewRemove(TObjPool<TUndoItem> &List, bool ToRedo);
    void LayerNewAdd(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyLayerChanged(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyLayerFields(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyLayerFldMoved(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyLayerMoved(TObjPool<TUndoItem> &List, bool ToRedo);
    void Keep(std::unique_ptr<TUndoItem> Opposite, bool ToRedo);
    void ApplyLayout(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyRegion(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyGrid(TObjPool<TUndoItem> &List, bool ToRedo);
    void ApplyGuidelines(TObjPool<TUndoItem> &List, bool ToRedo);
    static TFuehrungslinien *GlineSet(TUndoGline *Item);
    void GlineRemove(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo);
    void GlineAdd(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo);
    void ApplyGuidelineChanged(TObjPool<TUndoItem> &List, bool ToRedo);

    TObjPool<TUndoItem> FUndoList;
    TObjPool<TUndoItem> FRedoList;
    int32_t FMaxUndo;
    QAction *FUndoAction = nullptr;
    QAction *FRedoAction = nullptr;
};

template <class Record> Record *TUndoRedo::Last(TObjPool<TUndoItem> &List) const
{
    return List.Count() > 0 ? dynamic_cast<Record *>(List.Last()) : nullptr;
}

// The status window with its progress bar, shown while a layout is saved and while the content
// server is asked. Without a window every call does nothing.
class TFrmStatus
{
public:
    virtual ~TFrmStatus() = default;
    virtual void OneStep() {}
    // A message with a running bar (Marquee) or an empty one.
    virtual void ShowStatus(const QString &Msg, bool Marquee) { (void)Msg, (void)Marquee; }
    // A message with a bar counting up to MaxValue.
    virtual void ShowStatus(const QString &Msg, int32_t MaxValue) { (void)Msg, (void)MaxValue; }
    virtual void ChangeText(const QString &Msg) { (void)Msg; }
    virtual void SetValue(int32_t Value) { (void)Value; }
    virtual void Hide(bool NoAnimation) { (void)NoAnimation; }
};

// Routines of the main window that are not tied to one of its windows.
class TMainWindowHooks
{
public:
    virtual ~TMainWindowHooks() = default;
    // Line breaks become blanks; parts between '~' are shown emphasised.
    virtual void SetStatusText(const QString &Text) { (void)Text; }
    // Selects the font into Canvas and adds its face to the list of used fonts.
    virtual void AddOutlineFaceName(GdiDC *Canvas, const TFontInfo &FontInfo)
    {
        (void)Canvas;
        (void)FontInfo;
    }
    // Lets the window handle pending events during a long save.
    virtual void ProcessMessages() {}
    // Shows the program's mouse pointer by cursor number (0: the default pointer).
    virtual void ShowScreenCursor(int32_t Cursor) { (void)Cursor; }
    // The painter's picture while a guide line is dragged.
    virtual void StartLineMoving(bool Mouse) { (void)Mouse; }
    virtual void EndLineMoving() {}
    // Brings a card area of Seite into view, so that the grid and guide lines shown are Seite's.
    virtual void ShowSeite(TLayoutBasisSeite *Seite) { (void)Seite; }
    // Makes Seite's layer list the current one (a layer step is about to be applied to it).
    virtual void ShowLayers(TLayoutBasisSeite *Seite) { (void)Seite; }
    // The window's commands follow the selection again, once the running event is done.
    virtual void CheckItems() {}
};

// A node of the object overview's field tree. Nodes belong to the tree; the model keeps plain
// pointers to them and lets the tree delete them.
class TTreeNode
{
public:
    virtual ~TTreeNode() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString &Value) = 0;
    // A field node's data: its field.
    virtual TFeldBasis *Feld() const = 0;
    virtual void SetFeld(TFeldBasis *Value) = 0;
    // A kind node's data: its sort key.
    virtual int32_t SortKey() const = 0;
    virtual void SetSortKey(int32_t Value) = 0;
    virtual void SetImageIndex(int32_t Value) = 0;
    virtual void SetSelectedIndex(int32_t Value) = 0;
    virtual void SetSelected(bool Value) = 0;
    virtual TTreeNode *Parent() const = 0;
    virtual int32_t Count() const = 0;
};

// The field tree of the object overview.
class TTVFelder
{
public:
    virtual ~TTVFelder() = default;
    virtual int32_t TopCount() const = 0;
    virtual TTreeNode *TopItem(int32_t Index) const = 0;
    // A top-level node before Before; at the end when Before is nullptr.
    virtual TTreeNode *InsertTop(TTreeNode *Before, const QString &Text) = 0;
    virtual TTreeNode *AddChild(TTreeNode *Parent, const QString &Text) = 0;
    // Deletes Node with its children.
    virtual void Delete(TTreeNode *Node) = 0;
    virtual void Clear() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Invalidate() = 0;
};

class TFraLayer;

// The object overview window: its field tree and its box of layer panels.
class TFrmFeldInspektor
{
public:
    virtual ~TFrmFeldInspektor() = default;
    virtual TTVFelder &TVFelder() = 0;
    // SBEbenen: places Panel at the vertical offset Top (pixels).
    virtual void AddLayerPanel(TFraLayer &Panel, int32_t Top) = 0;
    virtual void RemoveLayerPanel(TFraLayer &Panel) = 0;
    virtual void ScrollInView(TFraLayer &Panel) = 0;
    // The layer buttons follow the current layer list.
    virtual void CheckLayerBtns() {}

    // The overview's layer commands on the current layer list; they work without the window too.
    // NewLayer (already in the list) becomes active and is shown; FieldsFromLayer's fields are
    // copied into it with new IDs when it is given.
    static void AddLayer(TLayer *NewLayer, TLayer *FieldsFromLayer);
    // DelLayer is freed with its panel; NewAktLayer (else the layer above, else the one below)
    // becomes active.
    static void DeleteLayer(TLayer *DelLayer, TLayer *NewAktLayer);
};

// One line of a layer panel's field list.
struct TFeldLine
{
    TFeldBasis *Feld = nullptr;
    bool Selected = false;
};

// LBFelder: the field list of a layer panel, top field first, multi-select. The model reads
// and writes the lines; a shown panel draws them and writes the user's selection back.
class TFeldLines
{
public:
    int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
    TFeldBasis *Feld(int32_t Index) const { return FLines.at(static_cast<size_t>(Index)).Feld; }
    bool Selected(int32_t Index) const { return FLines.at(static_cast<size_t>(Index)).Selected; }
    void SetSelected(int32_t Index, bool Value) { FLines.at(static_cast<size_t>(Index)).Selected = Value; }
    // Index outside the list appends.
    void Insert(int32_t Index, TFeldBasis *Feld, bool Selected);
    void Add(TFeldBasis *Feld, bool Selected) { Insert(-1, Feld, Selected); }
    void Delete(int32_t Index);
    // -1 when Feld has no line.
    int32_t IndexOf(const TFeldBasis *Feld) const;
    void Clear() { FLines.clear(); }

private:
    std::vector<TFeldLine> FLines;
};

// The panel of one layer in the object overview. Created without owner and owned by its layer.
// The base keeps the state that the layer reads back; a shown panel derives and draws it.
class TFraLayer
{
public:
    virtual ~TFraLayer() = default;
    // Binds the panel to Layer (the layer stores the panel itself).
    virtual void SetLayer(TLayer *Value) { FLayer = Value; }
    TLayer *Layer() const { return FLayer; }
    // The shown panel highlights itself and restores the layer's remembered selection.
    virtual void SetActive(bool Value) { FActive = Value; }
    bool Active() const { return FActive; }
    TFeldLines &LBFelder() { return FLBFelder; }
    const TFeldLines &LBFelder() const { return FLBFelder; }
    // The lines, the name or the switches changed: a shown panel repaints them.
    virtual void UpdateList() {}
    // The buttons follow the layer's switches; a change made here records nothing.
    virtual void SetSichtbar(bool Value) { (void)Value; }
    virtual void SetDruckbar(bool Value) { (void)Value; }

private:
    TLayer *FLayer = nullptr;
    bool FActive = false;
    TFeldLines FLBFelder;
};

TEditHelper &EditHelper();
void SetEditHelper(TEditHelper *Value);
// False while the default helper answers.
bool EditHelperInstalled();
TUndoRedo &UndoRedo();
void SetUndoRedo(TUndoRedo *Value);
TFrmStatus &FrmStatus();
void SetFrmStatus(TFrmStatus *Value);
TMainWindowHooks &MainWindowHooks();
void SetMainWindowHooks(TMainWindowHooks *Value);

// nullptr while the object overview window does not exist.
TFrmFeldInspektor *FrmFeldInspektor();
void SetFrmFeldInspektor(TFrmFeldInspektor *Value);

// A new layer panel; a plain TFraLayer until the main window installs its maker.
std::unique_ptr<TFraLayer> CreateFraLayer();
void SetFraLayerMaker(std::function<std::unique_ptr<TFraLayer>()> Maker);

void SetStatusText(const QString &Text);

// The program's mouse pointer by cursor number (0: the default pointer); shown through the hooks.
int32_t GetScreenCursor();
void SetScreenCursor(int32_t Cursor);
