#pragma once

// The windows' side of the property-panel model: one instance of every property frame, one
// section per frame shared by every kind whose list names it, filling the frames from the shown
// field and turning each change a frame reports into one undo step. The lists, their captions and
// open states are the document's (FieldProps.h); the main window makes one panel model and
// installs it as the document's view. Main thread only.

#include "EigenschaftenFra.h"
#include "FieldProps.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QWidget;
class TFeldBasis;
class TFraLageGroesse;

// One property frame with its section. The section is made unparented; it is parented to the
// panel's scroll box while a list that names it is shown. Freeing the group frees the section
// and the frame in it.
class TPropertyGroup
{
public:
    // Without a frame: an empty search key.
    explicit TPropertyGroup(QWidget *PropFrame);
    ~TPropertyGroup();
    TPropertyGroup(const TPropertyGroup &) = delete;
    TPropertyGroup &operator=(const TPropertyGroup &) = delete;

    // The frame's component name.
    const QString &Name() const { return FName; }
    TFraEigenschaft *GrpFrame() const { return FGrpFrame; }
    QWidget *PropFrame() const { return FPropFrame; }

    // Into the panel below XPos, which grows by the section's height.
    void Show(int &XPos);
    void Reorder(int &XPos);
    // Out of the panel, its frame hidden.
    void Hide();

private:
    QString FName;
    QPointer<TFraEigenschaft> FGrpFrame;
    QPointer<QWidget> FPropFrame;
};

// Every distinct frame's group, sorted by name (case-sensitive).
class TPropertyGroups
{
public:
    // A second group of a name already held is refused (nullptr); else answers the group.
    TPropertyGroup *Add(std::unique_ptr<TPropertyGroup> Group);
    TPropertyGroup *Find(const QString &Name) const;
    int32_t Count() const { return static_cast<int32_t>(FGroups.size()); }
    void Clear() { FGroups.clear(); }

private:
    std::map<QString, std::unique_ptr<TPropertyGroup>> FGroups;
};

class TFieldPropsPanel : public TFieldPropsView
{
public:
    TFieldPropsPanel();
    ~TFieldPropsPanel() override;
    TFieldPropsPanel(const TFieldPropsPanel &) = delete;
    TFieldPropsPanel &operator=(const TFieldPropsPanel &) = delete;

    // Makes every frame the lists name (Owner: the main window, whose life the frames share),
    // wires their events and gives each its section. Runs once.
    virtual void CreateGroups(QWidget *Owner);

    void ShowProps(TFeldBasis *Feld) override;
    void ShowPropsClear(bool Grouped) override;
    void UpdateProps() override;
    void UpdateLageGroesse() override;
    void UpdateSeriendruck() override {}

    // The step of a change a frame reported: recorded only when the field's record differs from
    // the saved copy; the copy then takes the field's values, the field's window repaints and the
    // layout counts as changed.
    void AddUndoStep(const QString &Text);
    // The same for a change of the field's kind (form, line, frame), which the status line names.
    void AddKindUndoStep(const QString &Text);
    // The "Fixiert" check box wrote into the field: no undo step, but the layout is changed.
    void FixiertChanged();

    // The memo of the shown field's text or graphic-text frame takes the effective horizontal
    // alignment of the field's text settings; after a text direction or text formatting frame
    // changed it.
    virtual void UpdateTextAlignment();

    // Fills the frames of a kind the generic model does not know and makes its list current.
    virtual void ShowOtherProps(TFeldBasis *Feld) { (void)Feld; }

    TFeldBasis *AktFeld() const { return FAktFeld; }
    TFeldBasis *OldFeld() const { return FOldFeld.get(); }
    TFieldPropGroups *Aktuell() const { return FPropGrp_Aktuell; }
    TPropertyGroups &PropertyGroups() { return FPropertyGroups; }
    // The frame of a component name; nullptr when none.
    QWidget *Frame(const QString &Name) const;
    TFraEigenschaft *Section(const QString &Name) const;

    // The main window enables "Text-Rechteck bearbeiten" / "Textpfad bearbeiten" after the
    // current field; run as queued calls once the reporting handler has finished.
    std::function<void()> OnUpdateTextRect;
    std::function<void()> OnUpdateTextPath;
    std::function<void(QObject *Sender)> OnSerTextChanged;
    // A position, size, turn or card area typed into the position frame: the main window's
    // current-object box follows.
    std::function<void()> OnLageGroesseChanged;

protected:
    // The frame of Name, created with Owner; a name without a frame of its own yet gets an empty
    // frame of that name, so its section shows nothing.
    virtual QWidget *CreateFrame(const QString &Name, QWidget *Owner);
    // Wires the events of the frames just made.
    virtual void WireFrames();
    // What fills the frame of Name from the shown field.
    void SetFiller(const QString &Name, std::function<void(TFeldBasis *Feld)> Filler);
    void Fill(const QString &Name, TFeldBasis *Feld);
    void SetAktuell(TFieldPropGroups *Groups) { FPropGrp_Aktuell = Groups; }
    // What refreshes the position frame after the mouse moved or sized the field.
    std::function<void()> FUpdateLage;
    // Queued calls to the main window after a text direction or text formatting change.
    void PostUpdateTextRect();
    void PostUpdateTextPath();

private:
    void WireLageGroesse(TFraLageGroesse &Lage);
    void LageGroesseChanged(const QString &UndoText);
    // Font, text, text direction and text formatting frames.
    void WireTextFrames();
    void WirePictureFrames();
    void WireObjectFrames();
    // The multi-column text frame.
    void WireMengenTextFrame();
    // The multi-column text frame fits its editor to the shown field again, once the reporting
    // handler has finished; only while the field's list is shown.
    void PostMengenTextFit();
    void BuildSections(const TFieldPropGroups &Groups, QWidget *Owner);
    void FillFrames(TFeldBasis *Feld);
    void ShowList(TFieldPropGroups &Groups);
    void HideList(TFieldPropGroups &Groups);
    // Runs what the frames were still holding back, while the field it belongs to is current.
    void FlushReports();
    bool PanelShown() const;

    TFeldBasis *FAktFeld = nullptr;
    std::unique_ptr<TFeldBasis> FOldFeld;
    TFieldPropGroups *FPropGrp_Aktuell = nullptr;
    TPropertyGroups FPropertyGroups;
    std::map<QString, std::function<void(TFeldBasis *)>> FFillers;
    int32_t FBeforeFree = 0;
    bool FGroupsCreated = false;
};
