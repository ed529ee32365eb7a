/*
 * Keeps the list of selected layout fields and runs the editing commands on it, from selecting,
 * deleting, copying and pasting to cloning and arrow-key steps. The list holds bare pointers; a
 * callback registered with TFelder takes a field out before it is freed. AddSelBuffer,
 * DelSelBuffer and ClearSelBuffer keep the list, the selected flags, the panel and the status line
 * in step. Copying writes the fields to a byte buffer; pasting reads them back and adds them to
 * the field list, then to the active layer, then to the selection. Deleting records its undo step
 * beforehand, inserting records it afterwards.
 */
#include "EditServices.h"

#include "CZN_Felder.h"
#include "ClipboardPaste.h"
#include "DataField.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "FeldGruppe.h"
#include "FelderBasis.h"
#include "FieldProps.h"
#include "Filer.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "Optionen.h"
#include "Stream.h"

#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Gives null when no page is being edited, so callers test the result before using it.
TFuehrungslinien *AktFLinien()
{
    return AktEditSeite ? AktEditSeite->FLinien() : nullptr;
}

// The panel shows the one selected field, whether the selection grew or shrank to it; several
// or none clear it.
void ShowInPanel(const std::vector<TFeldBasis *> &Selection)
{
    if (Selection.size() == 1)
        FieldProps().ShowProps(Selection.front());
    else
        FieldProps().ShowPropsClear(!Selection.empty());
}

// Catching of grid and guide lines is off while it lives, and back as it was afterwards, also
// when the step fails.
class TCatchOff
{
public:
    // FGitter and FLinien have to stay declared ahead of the two bools: members are initialised in
    // declaration order, and the bools are read through those pointers. A missing grid or page
    // leaves a null pointer and a saved state of false.
    TCatchOff()
        : FGitter(AktGitter), FLinien(AktFLinien()), FGitterWas(FGitter && FGitter->Einfangen()),
          FLinienWas(FLinien && FLinien->Einfangen())
    {
        if (FGitter)
            FGitter->SetEinfangen(false);
        if (FLinien)
            FLinien->SetEinfangen(false);
    }
    // Restores the objects remembered at the start, not whatever AktGitter and AktEditSeite point
    // to by now, so both must outlive this guard.
    ~TCatchOff()
    {
        if (FGitter)
            FGitter->SetEinfangen(FGitterWas);
        if (FLinien)
            FLinien->SetEinfangen(FLinienWas);
    }
    // A copy would write the saved states back a second time when it ends.
    TCatchOff(const TCatchOff &) = delete;
    TCatchOff &operator=(const TCatchOff &) = delete;

private:
    TGitter *FGitter;
    TFuehrungslinien *FLinien;
    bool FGitterWas;
    bool FLinienWas;
};

// The focus outlines shown while fields were sized or turned go with the end of the change.
void ClearFocusOutlines(const std::vector<TFeldBasis *> &Felder)
{
    // With no outlines entered there is nothing to wipe, and the fields are spared a repaint.
    if (EditOverlay().Entries().empty())
        return;
    EditOverlay().Clear();
    for (TFeldBasis *feld : Felder)
        if (ILayoutView *view = feld->Preview())
            view->Invalidate();
}

} // namespace

// Takes a snapshot of the values the raster search works with. TakeSnapFeld is the way back and
// carries over the move position only; a change to another value of the snapshot does not reach
// the field.
TSnapFeld MakeSnapFeld(const TFeldBasis &Feld)
{
    TSnapFeld s;
    s.SnapPosX = Feld.GetSnapPosX();
    s.SnapPosY = Feld.GetSnapPosY();
    s.SnapPos = Feld.SnapPos();
    s.RotBounds = Feld.RotBounds();
    s.Rotated = Feld.Rotated();
    // Without an area GitterRect keeps the value TSnapFeld starts with.
    if (const TLayoutBereich *bereich = Feld.Bereich())
        s.GitterRect = bereich->GetGitterRect();
    s.MovePosX = Feld.MovePosX();
    s.MovePosY = Feld.MovePosY();
    return s;
}

void TakeSnapFeld(TFeldBasis &Feld, const TSnapFeld &Snap)
{
    Feld.SetMovePosX(Snap.MovePosX);
    Feld.SetMovePosY(Snap.MovePosY);
}

// The registered callback holds the this pointer, so the destructor has to take it out again;
// otherwise freeing a field later would call into a helper that is gone.
TEditHelper::TEditHelper()
{
    FBeforeFree = TFelder::AddBeforeFree([this](TFeldBasis *Feld) { Forget(Feld); });
}

TEditHelper::~TEditHelper()
{
    TFelder::RemoveBeforeFree(FBeforeFree);
}

// With three fields selected, 0 to 2 are valid, while -1 and 3 give null.
TFeldBasis *TEditHelper::GetSelItem(int32_t Index) const
{
    if (Index < 0 || Index >= static_cast<int32_t>(FSelBuffer.size()))
        return nullptr;
    return FSelBuffer[static_cast<size_t>(Index)];
}

bool TEditHelper::IsInSelBuffer(const TFeldBasis *Feld) const
{
    return Feld && std::find(FSelBuffer.begin(), FSelBuffer.end(), Feld) != FSelBuffer.end();
}

// The old selection is cleared before Feld is tested, so with DoClear even a field that can't be
// selected empties it. A field of another page replaces the selection too. A field already in the
// list is not entered twice; only the panel and the status line are refreshed. AktFeld is not set
// here: EditPaste and EditDuplicate do that after their last call.
void TEditHelper::AddSelBuffer(TFeldBasis *Feld, bool DoClear)
{
    if (!Feld)
        return;
    if (DoClear)
        ClearSelBuffer();
    else if (!FSelBuffer.empty() && FSelBuffer.front()->Seite() != Feld->Seite())
        ClearSelBuffer();
    if (!Selectable(Feld)) {
        // An undo step may have marked it already.
        if (Feld->Selected()) {
            Feld->SetSelected(false);
            Feld->Deselect();
        }
        return;
    }
    if (!IsInSelBuffer(Feld)) {
        FSelBuffer.push_back(Feld);
        Feld->SetSelected(true);
        Feld->Select(DoClear);
    }
    ShowInPanel(FSelBuffer);
    // A single field is handled here and not by UpdateStatus, because that one reads AktFeld,
    // which the caller may not have set yet.
    if (FSelBuffer.size() == 1) {
        if (Feld->IstNeu()) {
            const QString text = QStringLiteral("Neues Objekt ~") + Feld->FeldName() +
                                 QStringLiteral("~: Ziehen legt die Größe fest.");
            SetStatusText(AktGitter ? AktGitter->StatusText(text) : text);
        } else {
            SetStatusText(Feld->StatusText());
        }
    } else {
        UpdateStatus();
    }
}

// A new field, or one without a known layer, can be selected regardless of layers. For the others
// the layer must be visible and, if it has an owner, be the active one there.
bool TEditHelper::Selectable(const TFeldBasis *Feld)
{
    if (!Feld)
        return false;
    const TLayer *layer = Feld->Layer();
    // Exists is asked before anything is read through the pointer, so visibility and owner come
    // only from a layer it confirms.
    if (!layer || !TLayer::Exists(layer) || Feld->IstNeu())
        return true;
    // The card paints the handles of its active layer only.
    const TLayers *layers = layer->Owner();
    return layer->Sichtbar() && (!layers || layers->AktLayer() == layer);
}

// A field that is not in the list is left alone. The entry is erased before GetAktFeld and
// Deselect are called, so both run with the field already out of the selection.
void TEditHelper::DelSelBuffer(TFeldBasis *Feld)
{
    const auto it = std::find(FSelBuffer.begin(), FSelBuffer.end(), Feld);
    if (it == FSelBuffer.end())
        return;
    FSelBuffer.erase(it);
    if (AktFeld == Feld)
        AktFeld = GetAktFeld();
    Feld->SetSelected(false);
    Feld->Deselect();
    // Emptied, the selection leaves the panel to ClearSelBuffer or to the freeing of the field,
    // which drops what was typed for it.
    if (!FSelBuffer.empty())
        ShowInPanel(FSelBuffer);
    UpdateStatus();
}

void TEditHelper::DeSelBufferItems(TFeldType FeldType)
{
    // The loop runs over a copy because DelSelBuffer erases from FSelBuffer, which would
    // invalidate the iterators.
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        if (feld->FeldType() == FeldType)
            DelSelBuffer(feld);
}

// If AktFeld was selected, it is already null when CheckItems runs, while the list is still
// filled. DropSelection empties the list at the end and resets the flags of the remaining fields.
void TEditHelper::ClearSelBuffer()
{
    if (AktFeld && AktFeld->Selected()) {
        AktFeld->SetSelected(false);
        AktFeld = nullptr;
        // The commands on the selection are off from now on.
        MainWindowHooks().CheckItems();
    }
    FieldProps().ShowPropsClear(false);
    ShowNoSelectionHint();
    DropSelection();
}

// Resets only the list and the fields. AktFeld, the panel and the status line stay as they are;
// ClearSelBuffer is the one that handles those as well.
void TEditHelper::DropSelection()
{
    const TLayerFrameBatch batch;
    const std::vector<TFeldBasis *> old = std::move(FSelBuffer);
    // A moved-from vector is not guaranteed to be empty, hence the clear. It comes before the
    // loop, so Deselect finds no selection and can't disturb the iteration by changing FSelBuffer.
    FSelBuffer.clear();
    for (TFeldBasis *feld : old) {
        feld->SetSelected(false);
        feld->Deselect();
    }
}

// Runs while the field is about to be freed, so it only compares addresses and calls nothing on
// Feld.
void TEditHelper::Forget(const TFeldBasis *Feld)
{
    std::erase(FSelBuffer, Feld);
}

// Where selected fields overlap, the one selected first wins.
THitArea TEditHelper::HitArea(int32_t X, int32_t Y) const
{
    for (TFeldBasis *feld : FSelBuffer)
        if (const THitArea area = feld->HitArea(X, Y); area != haNoHit)
            return area;
    return haNoHit;
}

// The layer gets a copy of the pointers, not of the fields, which is why RestoreSelection checks
// each one before taking it back.
void TEditHelper::SaveSelection(TLayer *Layer) const
{
    if (Layer)
        Layer->SelFelder() = FSelBuffer;
}

// The former entries leave the list with their selected flag unchanged; DropSelection is what
// resets it.
void TEditHelper::RestoreSelection(TLayer *Layer)
{
    if (!Layer)
        return;
    FSelBuffer.clear();
    // The stored list may be out of date. IndexOf comes first, so a field no longer on the layer
    // is not read by Selectable; a field stored twice is entered once.
    for (TFeldBasis *feld : Layer->SelFelder())
        if (Layer->IndexOf(feld) >= 0 && Selectable(feld) && !IsInSelBuffer(feld)) {
            FSelBuffer.push_back(feld);
            feld->SetSelected(true);
        }
    AktFeld = GetAktFeld();
    // The panel shows what comes back, as it shows any other selection.
    ShowInPanel(FSelBuffer);
}

// Drops the fields that are not on the active layer; if that layer is hidden, the whole selection
// goes.
void TEditHelper::DropOffLayerFields()
{
    const TLayer *layer = GetAktLayer();
    if (!layer)
        return;
    bool dropped = false;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        if (layer->IndexOf(feld) < 0 || !layer->Sichtbar()) {
            DelSelBuffer(feld);
            dropped = true;
        }
    if (!dropped)
        return;
    // DelSelBuffer leaves the panel alone once the list is empty, so it is cleared here.
    if (FSelBuffer.empty())
        FieldProps().ShowPropsClear(false);
    MainWindowHooks().CheckItems();
}

// ChangeField is called only where a row's state differs from the list's, so rows that already
// agree cause no work. Rows without a field are skipped.
void TEditHelper::UpdateSelBuffer(const TFeldLines &ListBox)
{
    for (int32_t i = 0; i < ListBox.Count(); ++i)
        if (TFeldBasis *feld = ListBox.Feld(i); feld && ListBox.Selected(i) != IsInSelBuffer(feld))
            ChangeField(feld);
}

TFeldGruppe *TEditHelper::CreateGruppe()
{
    return TFeldGruppe::Create(FSelBuffer);
}

// The pointer is kept locally and the selection emptied first, so neither the list nor AktFeld
// refers to the field while it is taken off the layer and then deleted. No undo step is recorded.
void TEditHelper::DeleteNewField()
{
    TFeldBasis *feld = AktFeld;
    FSelBuffer.clear();
    AktFeld = nullptr;
    if (feld) {
        if (TLayer *layer = GetAktLayer())
            layer->DelFeld(feld);
        if (TCZNFelder *felder = GetFelder())
            felder->Delete(feld);
    }
    ShowNoSelectionHint();
}

// The timer is stopped first, so it can't fire once the outlines and bitmaps of the sizing are
// gone.
void TEditHelper::EndSizing()
{
    StopSizingTimer();
    ClearFocusOutlines(FSelBuffer);
    for (TFeldBasis *feld : FSelBuffer)
        feld->FreeShowBitmap();
}

// The loop runs over a copy, so the iteration holds even if EndChanging alters the selection.
void TEditHelper::ChangeEnd()
{
    const TLayerFrameBatch batch;
    ClearFocusOutlines(FSelBuffer);
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        feld->EndChanging();
}

void TEditHelper::ChangeEnd(bool DoOffset)
{
    const TLayerFrameBatch batch;
    ClearFocusOutlines(FSelBuffer);
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        feld->EndChanging(DoOffset);
}

void TEditHelper::StopSizingTimer()
{
    if (FTimer)
        FTimer->stop();
}

// Starting a running timer begins its 250 ms anew, so calls at 0, 100 and 200 ms give a single
// timeout at about 450 ms.
void TEditHelper::StartSizingTimer()
{
    // Made on first use: the default helper exists before the application.
    if (!FTimer) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setInterval(250);
        FTimer->setSingleShot(true);
        // The helper owns the timer, so the connection and the this pointer it holds end together
        // with the helper.
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { SizingTimerElapsed(); });
    }
    FTimer->start();
}

QString TEditHelper::AnzahlObjekte() const
{
    switch (SelCount()) {
    case 0:
        return QStringLiteral("Keine Objekte");
    case 1:
        return QStringLiteral("~Ein~ Objekt");
    default:
        return u'~' + QString::number(SelCount()) + QStringLiteral("~ Objekte");
    }
}

QString TEditHelper::SelectedObjekte() const
{
    if (FSelBuffer.empty())
        return QStringLiteral("Keine Objekte");
    if (FSelBuffer.size() == 1 && AktFeld)
        return QStringLiteral("Objekt ~") + AktFeld->FeldName() + u'~';
    return u'~' + QString::number(FSelBuffer.size()) + QStringLiteral("~ Objekte");
}

// The map sorts by type number, so the lines come in that order and not in the order of selection:
// two fields of type 3 and one of type 1 give the line for type 1 with count 1, then type 3 with
// count 2.
QStringList TEditHelper::GetSelected() const
{
    std::map<int32_t, int32_t> counts;
    for (const TFeldBasis *feld : FSelBuffer)
        ++counts[feld->FeldType()];
    QStringList lines;
    for (const auto &[type, count] : counts)
        lines << QStringLiteral("%1: %2").arg(FeldTypName(static_cast<TFeldType>(type))).arg(count);
    return lines;
}

// For several fields the text carries the name of the active layer, or an empty name when there is
// none.
void TEditHelper::UpdateStatus()
{
    if (AktFeld && SelCount() == 1) {
        SetStatusText(AktFeld->StatusText());
    } else if (SelCount() < 2) {
        ShowNoSelectionHint();
    } else {
        const TLayer *layer = GetAktLayer();
        SetStatusText(u'~' + QString::number(SelCount()) + QStringLiteral("~ Objekte auf Ebene ~") +
                      (layer ? layer->Name() : QString()) + QStringLiteral("~ ausgewählt."));
    }
}

// A value of 0 or below is shown as blank: 0 and -1 give an empty string, 7 gives the field's own
// text.
QString TEditHelper::GetWert(const TField &Field)
{
    return Field.AsInteger() > 0 ? Field.AsString() : QString();
}

// While a guide line is the current one, the status line keeps its text.
void TEditHelper::ShowNoSelectionHint()
{
    const TFuehrungslinien *linien = AktFLinien();
    if (!linien || !linien->AktLinie())
        SetStatusText(
            QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen."));
}

void TEditHelper::ClearCopyBuffer()
{
    FCopyBuffer.clear();
    FCopyCount = 0;
    FCopyShift = 0;
}

// The fields are stored as bytes, so the buffer stays usable after they are changed or deleted,
// and each paste builds new objects from it.
void TEditHelper::EditCopy()
{
    ClearCopyBuffer();
    TMemoryStream stream;
    TWriter writer(stream, 2048);
    WriteFieldEnvelope(writer, FSelBuffer);
    FCopyBuffer = stream.Bytes();
    FCopyCount = static_cast<int32_t>(FSelBuffer.size());
    // A copy lies one unit up and left of its field, so that a paste lands 19 units further.
    FCopyShift = -1.0f;
}

// The copy has to come before the deletion, since it reads the fields. EditCopy sets the shift to
// -1, which is replaced by 0 here: a field cut at 100 comes back at 120 on its own area and at 100
// on another one, while after a plain copy it would be 119 and 99.
void TEditHelper::EditCut()
{
    if (FSelBuffer.empty())
        return;
    EditCopy();
    FCopyShift = 0;
    DeleteSelected(QStringLiteral("ausschneiden"));
}

void TEditHelper::EditDelete()
{
    if (FSelBuffer.empty())
        return;
    DeleteSelected(QStringLiteral("löschen"));
}

// The undo step is recorded while the fields are still in place. After that the list and AktFeld
// are emptied, and only then are the fields taken off the layer and deleted, so the loop needs its
// own list.
void TEditHelper::DeleteSelected(const QString &UndoText)
{
    const TLayerFrameBatch batch;
    const std::vector<TFeldBasis *> gone = FSelBuffer;
    UndoRedo().AddUndoDeleted(UndoText, gone, true);
    FSelBuffer.clear();
    AktFeld = nullptr;
    TCZNFelder *felder = GetFelder();
    for (TFeldBasis *feld : gone) {
        feld->SetSelected(false);
        if (TLayer *layer = GetAktLayer())
            layer->DelFeld(feld);
        if (felder)
            felder->Delete(feld);
    }
    // With the selection gone the panel shows no field, however many were selected, and the
    // status line no longer names one.
    FieldProps().ShowPropsClear(false);
    ShowNoSelectionHint();
    LayoutModified = true;
}

void TEditHelper::EditPaste(TLayoutBereich *Bereich)
{
    const TLayerFrameBatch batch;
    TCZNFelder *felder = GetFelder();
    TLayer *layer = GetAktLayer();
    if (FCopyBuffer.isEmpty() || !felder || !layer)
        return;
    // Read from the buffer itself: a copy with its pictures may be larger than memory allows twice.
    TMemoryStream stream;
    stream.LoadFromBytes(FCopyBuffer);
    std::vector<std::unique_ptr<TFeldBasis>> staged = ReadFieldEnvelope(*felder, stream);
    // Members move with their group: every record of the envelope takes the same shift.
    std::vector<TFeldBasis *> added;
    std::vector<TFeldBasis *> placed;
    for (auto &feld : staged) {
        // The outermost group decides which area counts, so a group and its members get the same
        // shift.
        const TFeldBasis *top = feld.get();
        while (top->Gruppe())
            top = top->Gruppe();
        const float shift = FCopyShift + (!Bereich || top->Bereich() == Bereich ? 20.0f : 0.0f);
        // The qualified call runs the base class setter and not an override, so a group's own way
        // of moving is bypassed; its members are records of their own and get their shift in this
        // loop.
        feld->TFeldBasis::SetPosX(feld->PosX() + shift);
        feld->TFeldBasis::SetPosY(feld->PosY() + shift);
        feld->SetID(0);
        feld->SetIstNeu(false);
        added.push_back(felder->Add(std::move(feld)));
    }
    bool first = true;
    // A second pass, started once all records are in the field list. Only fields without a group
    // go to the layer, the selection and the undo step; members follow through their group.
    for (TFeldBasis *feld : added) {
        if (feld->Gruppe())
            continue;
        if (Bereich)
            feld->SetBereich(Bereich);
        feld->EndChanging();
        layer->AddFeld(feld, nullptr);
        // Only the first call clears the old selection; the later ones add to it.
        AddSelBuffer(feld, first);
        first = false;
        placed.push_back(feld);
    }
    // The first copy, unless the layer is hidden and so holds none of them selected.
    if (!placed.empty())
        AktFeld = GetAktFeld();
    if (!placed.empty())
        UndoRedo().AddUndoNew(QStringLiteral("einfügen"), placed, true);
    LayoutModified = true;
}

// Makes all copies before it touches the selection, offset by 20 on both axes. If none succeeds,
// the selection stays and no undo step is recorded.
void TEditHelper::EditDuplicate()
{
    const TLayerFrameBatch batch;
    TCZNFelder *felder = GetFelder();
    TLayer *layer = GetAktLayer();
    if (FSelBuffer.empty() || !felder || !layer)
        return;
    std::vector<TFeldBasis *> copies;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer)) {
        std::unique_ptr<TFeldBasis> copy = felder->CopyFeld(feld, 20.0f, 20.0f);
        if (!copy)
            continue;
        copy->SetSelected(false);
        copy->SetIstNeu(false);
        TFeldBasis *added = layer->AddFeld(std::move(copy), nullptr);
        if (added) {
            added->UpdateWinRect();
            copies.push_back(added);
        }
    }
    if (copies.empty())
        return;
    UndoRedo().AddUndoNew(QStringLiteral("duplizieren"), copies, true);
    bool first = true;
    for (TFeldBasis *copy : copies) {
        AddSelBuffer(copy, first);
        first = false;
    }
    AktFeld = GetAktFeld();
}

// Lays a row of copies beside or below each selected field until Kopien is reached or the area is
// full. With a width of 50, a gap of 10, a position of 100 and an area from 0 to 300, the step is
// 60: the tests compare 220, 280 and 340 with 300, so two copies are made. Then Kopiert is 2 and
// the result true, which tells the caller that room ran out.
bool TEditHelper::EditClone(int32_t Kopien, float FeldAbstand, bool Horizontal, int32_t &Kopiert)
{
    Kopiert = Kopien;
    bool result = false;
    TCZNFelder *felder = GetFelder();
    TLayer *layer = GetAktLayer();
    if (!felder || !layer)
        return false;
    std::vector<TFeldBasis *> copies;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer)) {
        TLayoutBereich *bereich = feld->Bereich();
        if (bereich)
            bereich->MoveBack();
        const float step = (Horizontal ? feld->Width() : feld->Height()) + FeldAbstand;
        float next = (Horizontal ? feld->PosX() : feld->PosY()) + step;
        const TGPRectF area = bereich ? bereich->BereichRect() : TGPRectF{0, 0, 0, 0};
        TFeldBasis *previous = feld;
        int32_t i = 1;
        bool stopped = false;
        for (; i <= Kopien; ++i) {
            const bool past =
                Horizontal ? !(next + step < area.X + area.Width) : next + step > area.Y + area.Height;
            if (past) {
                stopped = true;
                break;
            }
            // Each copy is made from the one before it, so the offset is a single step and not a
            // multiple.
            std::unique_ptr<TFeldBasis> copy =
                felder->CopyFeld(previous, Horizontal ? step : 0.0f, Horizontal ? 0.0f : step);
            if (!copy)
                break;
            copy->SetSelected(false);
            copy->SetIstNeu(false);
            TFeldBasis *added = layer->AddFeld(std::move(copy), nullptr);
            if (!added)
                break;
            added->UpdateWinRect();
            copies.push_back(added);
            previous = added;
            next += step;
        }
        if (stopped) {
            // With several fields the smallest count is reported, so i - 1, the copies made before
            // the border, only ever lowers Kopiert.
            Kopiert = std::min(Kopiert, i - 1);
            result = true;
        }
    }
    if (!copies.empty())
        UndoRedo().AddUndoNew(QStringLiteral("klonen"), copies, true);
    return result;
}

void TEditHelper::ClipboardCopy(const QString &Format)
{
    if (FSelBuffer.empty())
        return;
    // One special field is enough to put the whole selection under the caller's format; otherwise
    // Format is ignored.
    const bool special =
        std::any_of(FSelBuffer.begin(), FSelBuffer.end(), [](const TFeldBasis *f) { return f->IsSpecial(); });
    const QString format = special ? Format : QWNFieldFormat();
    int32_t steps = 0;
    for (const TFeldBasis *feld : FSelBuffer)
        steps += feld->AnzFelder(true);
    TFrmStatus &status = FrmStatus();
    status.ShowStatus(QStringLiteral("Kopieren in Zwischenablage ..."), steps);
    // The window goes also when writing fails; the failure goes on to the caller.
    struct THide
    {
        TFrmStatus &Status;
        ~THide() { Status.Hide(false); }
    } hide{status};
    TMemoryStream stream;
    {
        // The writer lives in its own block, so its destructor has run before the stream is handed
        // to the clipboard.
        TWriter writer(stream, 2048);
        WriteFieldEnvelope(writer, FSelBuffer);
    }
    // Writing reports no progress here, so the steps are counted off in one go afterwards.
    for (int32_t n = steps; n > 0; --n)
        status.OneStep();
    ExtClipboard()->SetMemoryStream(RegisterClipboardFormat(format), stream);
}

// Takes the current selection for the pasted fields, so it has to be called before the selection
// changes.
void TEditHelper::AddUndoPaste()
{
    if (!FSelBuffer.empty())
        UndoRedo().AddUndoNew(QStringLiteral("aus Zwischenablage einfügen"), FSelBuffer, true);
}

namespace {

// One arrow-key step of Feld: to the next raster line when the grid snaps (Moving: the field's
// snap point, else its edge), else the options' step.
std::pair<float, float> KeyStepDelta(const TFeldBasis &Feld, int32_t DirX, int32_t DirY, bool Moving)
{
    // The raster counts only while the grid is both visible and snapping. An axis with direction 0
    // stays at 0.
    if (AktGitter && AktGitter->Sichtbar() && AktGitter->Einrasten()) {
        const TSnapFeld snap = MakeSnapFeld(Feld);
        const float dx = DirX < 0   ? AktGitter->GetNextLeftRaster(snap, Moving)
                         : DirX > 0 ? AktGitter->GetNextRightRaster(snap, Moving)
                                    : 0;
        const float dy = DirY < 0   ? AktGitter->GetNextTopRaster(snap, Moving)
                         : DirY > 0 ? AktGitter->GetNextBottomRaster(snap, Moving)
                                    : 0;
        return {dx, dy};
    }
    // With a step of 5, DirX -1 and DirY 0 give (-5, 0).
    const auto step = static_cast<float>(Optionen().MoveSizeStep);
    return {static_cast<float>(DirX) * step, static_cast<float>(DirY) * step};
}

} // namespace

// One arrow-key move. The distance is worked out from a single field, AktFeld if set, and then
// handed to the overload that takes distances.
void TEditHelper::ChangePos(int32_t DirX, int32_t DirY)
{
    TFeldBasis *feld = AktFeld ? AktFeld : GetAktFeld();
    if (!feld)
        return;
    const TLayerFrameBatch batch;
    if (TFuehrungslinien *linien = AktFLinien())
        linien->StartObjMoving();
    BeginKeyStep(false);
    feld->StartMoving();
    const auto [dx, dy] = KeyStepDelta(*feld, DirX, DirY, true);
    // The distance is already final, so catching is switched off to keep the grid or a guide line
    // from altering it. Being declared after the batch, this guard restores catching before the
    // batch ends.
    const TCatchOff catchOff;
    ChangePos(dx, dy, false, true, false);
}

// Same sequence as for moving, but the raster is asked for the field's edge and not for its snap
// point.
void TEditHelper::ChangeSize(int32_t DirX, int32_t DirY)
{
    TFeldBasis *feld = AktFeld ? AktFeld : GetAktFeld();
    if (!feld)
        return;
    const TLayerFrameBatch batch;
    if (TFuehrungslinien *linien = AktFLinien())
        linien->StartObjMoving();
    BeginKeyStep(true);
    feld->StartMoving();
    const auto [dx, dy] = KeyStepDelta(*feld, DirX, DirY, false);
    const TCatchOff catchOff;
    ChangeSize(dx, dy, true);
}
