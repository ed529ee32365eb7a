/*
 * Keeps the main window's commands in line with the sheet and the selection, and carries out the
 * commands that change either. ChangeFeld makes a field current or takes it out of the selection,
 * then has the display and the commands recomputed; DoEigenschaften opens the current field's
 * dialog and settles what becomes of a field just drawn. The enabling methods read AktFeld,
 * FKomplett, the selection and the sheet afresh on each call. Where both are needed,
 * UpdateFileActions runs before CheckItems, because both set AcFelderEigenschaft and the selection
 * must have the last word.
 */
#include "CZN_Main.h"

#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_BereichLayoutDlg.h"
#include "CZN_LayoutBlattDlg.h"
#include "CZN_VisiBlattInfos.h"
#include "ClipboardPaste.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FeldFlaeche.h"
#include "Felder.h"
#include "FelderBasis.h"
#include "FieldProps.h"
#include "Layers.h"
#include "LayoutWindow.h"
#include "MainFieldDialogs.h"
#include "Optionen.h"
#include "Zentral.h"
#include "ZovPrinters.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>

namespace {

bool EmptySheetChosen()
{
    const TCZNLayout *layout = GetLayout();
    return !layout || !layout->VisiBlatt() || layout->VisiBlatt() == DefaultBlatt();
}

} // namespace

void TFrmMain::CheckItems()
{
    const bool one = AktFeld && !FKomplett;
    // With a current field, two selected fields make both one and many true: the alignment
    // commands come on and the text commands go off. A lone group sets one and group, which leaves
    // copying available but neither the text commands nor the property dialog.
    const bool many = EditHelper().SelCount() >= 2 && !FKomplett;
    const bool group = AktFeld && AktFeld->FeldType() == ftGruppe;
    const auto enable = [this](std::initializer_list<const char *> Names, bool Value) {
        for (const char *name : Names)
            Action(QString::fromUtf8(name))->setEnabled(Value);
    };
    enable({"AcEditCut", "AcEditCopy", "AcEditDelete", "AcEditDuplicate", "AcEditClone", "AcEditClipCopy"},
           one);
    Action(QStringLiteral("AcEditPaste"))->setEnabled(!FKomplett && EditHelper().CopyCount() > 0);
    const bool single = one && !many && !group;
    Action(QStringLiteral("AcEditTextPath"))->setEnabled(single && AktFeld->CanEditTextPath());
    Action(QStringLiteral("AcEditTextRect"))->setEnabled(single && AktFeld->CanEditTextRect());
    enable({"AcFelderEigenschaft"}, one && !group);
    enable({"AcGruppeHLeft", "AcGruppeHCenter", "AcGruppeHCentered", "AcGruppeHSame", "AcGruppeHRight",
            "AcGruppeVTop", "AcGruppeVCenter", "AcGruppeVCentered", "AcGruppeVSame", "AcGruppeVBottom",
            "ACGruppeBreite", "AcGruppeHoehe"},
           many);
    // The check mark means that a group alone is current; a group selected together with another
    // field leaves the command enabled but unchecked.
    Action(QStringLiteral("AcGruppeGruppiert"))->setEnabled(many || group);
    Action(QStringLiteral("AcGruppeGruppiert"))->setChecked(group && !many);
    enable({"AcPosBereichLeft", "AcPosBereichHCenter", "AcPosBereichRight", "AcPosBereichHAuto",
            "AcPosBereichTop", "AcPosBereichVCenter", "AcPosBereichBottom", "AcPosBereichVAuto",
            "AcAnzeigeFeld", "AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"},
           one);
    UpdateSeitenActions();
}

void TFrmMain::UpdateSeitenActions()
{
    const TCZNLayout *layout = GetLayout();
    QAction *vs = Action(QStringLiteral("AcPosBereichVS"));
    QAction *rs = Action(QStringLiteral("AcPosBereichRS"));
    if (layout && layout->HatRueckseite() && AktFeld && !FKomplett) {
        const TLayoutBereich *area = AktFeld->Bereich();
        // A field without an area or a side counts as page 0. On page 0 VS goes off and RS stays
        // available, on page 1 the reverse, so a field cannot be sent to the side it is already
        // on.
        const int32_t page = area && area->Seite() ? area->Seite()->Index() : 0;
        vs->setEnabled(page != 0);
        rs->setEnabled(page != 1);
    } else {
        vs->setEnabled(false);
        rs->setEnabled(false);
    }
    ShowFeldInfos();
}

void TFrmMain::UpdateFileActions()
{
    const bool empty = EmptySheetChosen();
    Action(QStringLiteral("AcDateiSpeichern"))->setEnabled(!empty);
    Action(QStringLiteral("AcDateiSpeichernUnter"))->setEnabled(!empty);
    Action(QStringLiteral("AcDateiDrucken"))->setEnabled(!empty && FPrinterFound);
    // FKomplett blocks new objects just as an empty sheet does, but leaves saving and printing
    // alone.
    const bool objects = !empty && !FKomplett;
    for (const char *name :
         {"AcLayoutBereich", "AcFelderText", "AcFelderRahmen", "AcFelderBild", "AcFelderGrafik",
          "AcFelderFlaeche", "AcFelderForm", "AcFelderLinie", "AcFelderShape", "AcFelderGrafikText",
          "AcFelderQRCode", "AcFelderVarText", "AcFelderPfeil", "AcFelderEigenschaft"})
        Action(QString::fromUtf8(name))->setEnabled(objects);
    // A kind is drawn through the field-kind registry; until its unit registers it, its
    // command stays disabled.
    for (const auto &[name, action] : FActions)
        if (const QVariant kind = action->property("kind"); kind.isValid())
            action->setEnabled(objects && RegisteredFeldKind(static_cast<TFeldType>(kind.toInt())));
}

void TFrmMain::ChangeFeld(TFeldBasis *NewFeld, bool ClearSelBuffer, bool DoMark, bool DoEdit)
{
    if (!NewFeld)
        return;
    // A plain choice of the field that is already current changes nothing in the selection, even
    // when several fields are selected; at most it opens the dialog.
    if (ClearSelBuffer && NewFeld == AktFeld) {
        if (DoEdit)
            DoEigenschaften(-1);
        return;
    }
    // Choosing a selected field while adding to the selection removes it instead. DoEdit has no
    // effect on this path, and AktFeld moves to the field the helper names only if the removed one
    // was current.
    if (!ClearSelBuffer && NewFeld->Selected()) {
        DeselectFeld(NewFeld);
        NewFeld->SetSelected(false);
        if (AktFeld == NewFeld)
            AktFeld = EditHelper().GetAktFeld();
        if (DoMark && NewFeld->Bereich() == AktEditBereich)
            RepaintLayout();
        ShowFeldInfos();
        CheckItems();
        return;
    }
    // A field of a hidden layer is not on the card: it is neither selected nor made current.
    if (!TEditHelper::Selectable(NewFeld))
        return;
    // The other side first: leaving a side puts its selection aside, which must not take the field.
    if (NewFeld->Bereich() && NewFeld->Bereich() != AktEditBereich)
        ShowBereich(NewFeld->Bereich());
    EditHelper().AddSelBuffer(NewFeld, ClearSelBuffer);
    NewFeld->SetSelected(true);
    NewFeld->Select(ClearSelBuffer);
    AktFeld = NewFeld;
    if (DoMark && NewFeld->Bereich() == AktEditBereich)
        RepaintLayout();
    ShowFeldInfos();
    CheckItems();
    if (DoEdit)
        DoEigenschaften(-1);
}

// Takes the field out of the helper's selection; its own selected mark and AktFeld stay the
// caller's task, as in ChangeFeld.
void TFrmMain::DeselectFeld(TFeldBasis *Feld)
{
    EditHelper().DelSelBuffer(Feld);
    // The helper leaves an emptied panel alone (a field freed next drops what was typed for it);
    // the field stays here, so what was typed is recorded before the panel shows no field.
    if (EditHelper().SelCount() == 0)
        FieldProps().ShowPropsClear(false);
}

void TFrmMain::DoEigenschaften(int32_t PageIndex)
{
    // The local pointer keeps hold of the field the dialog was opened for, whatever happens to
    // AktFeld while it runs. After DeleteNewField it must not be used again.
    TFeldBasis *feld = AktFeld;
    if (!feld)
        return;
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->Collapse();
    if (const TFieldDialogEntry dialog = FieldDialogOf(*feld)) {
        SetHitCursor(0);
        if (dialog.Execute(feld, FLWPreview, PageIndex)) {
            if (dialog.UpdatesSeiten)
                UpdateSeitenActions();
            ShowFeldInfos();
        } else if (feld->IstNeu()) {
            // A field just drawn and then discarded leaves no trace.
            EditHelper().DeleteNewField();
            // AktFeld would otherwise still point to the discarded field; the helper supplies
            // another field or none, which is why the status text below tests for null.
            AktFeld = EditHelper().GetAktFeld();
            CheckItems();
        }
        if (dialog.RefreshesPersons)
            UpdateDQControls(true);
        // The dialog may have turned the text path on or off.
        CheckItems();
        RepaintLayout();
        if (AktFeld)
            SetStatusText(AktFeld->StatusText());
        return;
    }
    // The other kinds have no property dialog in this window yet: a field just drawn is taken as
    // if its dialog had been confirmed unchanged, which records it.
    if (feld->IstNeu()) {
        feld->SetIstNeu(false);
        UndoRedo().AddUndoNew(QStringLiteral("neu"), feld, true);
    }
    UpdateSeitenActions();
    RepaintLayout();
    if (AktFeld)
        SetStatusText(AktFeld->StatusText());
}

void TFrmMain::FelderPfeil()
{
    SetNeuesFeld(ftKeins, 0);
}

void TFrmMain::FelderEigenschaft()
{
    if (!AktFeld)
        return;
    FelderPfeil();
    DoEigenschaften(-1);
}

void TFrmMain::DateiNeu()
{
    if (!FLayoutFile.CheckSaveChanges())
        return;
    TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    bool anders = false;
    if (!TDlgLayoutBlatt::Execute(layout, true, anders, this)) {
        UpdateFileActions();
        return;
    }
    FLayoutFile.ClearDocument();
    LayoutName.clear();
    LayoutFileBase.clear();
    layout->Clear();
    layout->SetVisitenkarte(true);
    RebuildTabs();
    UpdateFileActions();
    UpdateLayoutView(true);
    SetZoom(100);
    CheckItems();
    // Reset last, so that nothing the rebuilding above did counts as an unsaved change.
    LayoutModified = false;
}

void TFrmMain::DateiOeffnen()
{
    if (!FLayoutFile.CheckSaveChanges())
        return;
    FLayoutFile.OpenLayoutFile();
}

void TFrmMain::LayoutBereich()
{
    if (!AktEditBereich || !TDlgBereichLayout::Execute(*AktEditBereich))
        return;
    RepaintLayout();
    UpdateSeitenActions();
}

void TFrmMain::LayoutBlatt()
{
    TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    // Read before the dialog, which may choose a sheet. A first sheet needs the rebuild below even
    // if the dialog reports no difference in anders.
    const bool neu = EmptySheetChosen();
    bool anders = false;
    if (!TDlgLayoutBlatt::Execute(layout, neu, anders, this))
        return;
    if (anders || neu) {
        // Selection and current field are dropped before the commands and tabs are rebuilt, so
        // that none of it works on a field chosen under the old sheet.
        EditHelper().ClearSelBuffer();
        AktFeld = nullptr;
        UpdateFileActions();
        // The view is remembered by its view index, not by its tab, because rebuilding may give it
        // another position. If TabOfView answers 0 or less, the tab that RebuildTabs left current
        // stays.
        const int32_t view = FViewIndex;
        RebuildTabs();
        const int32_t tab = TabOfView(view);
        if (tab > 0)
            FTCPreview->setCurrentIndex(tab);
        try {
            ThePrinter().SetOrientation(layout->GetOrientation());
        } catch (const std::exception &) {
            // The layout keeps its sheet whatever the printer says.
        }
    }
    UpdateLayoutView(false);
    CheckItems();
    RepaintLayout();
}

void TFrmMain::EditClipPaste()
{
    TCZNFelder *felder = GetFelder();
    if (!felder || !AktEditBereich)
        return;
    const TLayerFrameBatch batch;
    if (ClipboardPaste(*felder, AktEditBereich)) {
        // The pasted fields are the selection now; the first of them is current.
        AktFeld = EditHelper().GetAktFeld();
        ShowFeldInfos();
        CheckItems();
        RepaintLayout();
    }
}

void TFrmMain::SetViewFlag(bool &Flag, const QString &ActionName)
{
    Flag = !Flag;
    Action(ActionName)->setChecked(Flag);
    RepaintLayout();
}

void TFrmMain::SetCutGuide(int32_t Which)
{
    TOptionen &o = Optionen();
    bool *flags[3] = {&o.MarkSchnittM, &o.MarkSchnittA, &o.MarkSchnittL};
    const char *names[3] = {"AcAnzeigeSMarkenI", "AcAnzeigeSMarkenA", "AcAnzeigeSchnittL"};
    // Which indexes the arrays and must be 0 to 2. The new value is taken before the loop
    // overwrites the flags. With M on, Which 1 turns A on and M off, while Which 0 turns M off and
    // leaves all three off.
    const bool value = !*flags[Which];
    for (int i = 0; i < 3; ++i) {
        *flags[i] = i == Which && value;
        Action(QString::fromUtf8(names[i]))->setChecked(*flags[i]);
    }
    RepaintLayout();
}

void TFrmMain::ZehntelClicked(bool Hundertstel)
{
    QAction *zehntel = Action(QStringLiteral("AcWZZehntel"));
    QAction *hundertstel = Action(QStringLiteral("AcWZHundertstel"));
    QAction *clicked = Hundertstel ? hundertstel : zehntel;
    QAction *other = Hundertstel ? zehntel : hundertstel;
    // The two step sizes exclude each other. Checking AcWZHundertstel gives 0.1 and unchecks
    // AcWZZehntel; unchecking it again gives 10.0, the step for neither being checked.
    if (clicked->isChecked()) {
        Optionen().MoveSizeStep = Hundertstel ? 0.1 : 1.0;
        other->setChecked(false);
    } else {
        Optionen().MoveSizeStep = 10.0;
    }
}
