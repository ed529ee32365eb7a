#include "FieldPropsPanel.h"

#include "CZN_Felder.h"
#include "DelayedReport.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FeldBild.h"
#include "FelderBasis.h"
#include "FeldFlaeche.h"
#include "FeldForm.h"
#include "FeldGrafik.h"
#include "FeldGrafikText.h"
#include "FeldLinie.h"
#include "FeldObjekt.h"
#include "FeldRahmen.h"
#include "FeldShape.h"
#include "FeldTextBasis.h"
#include "Frame_Bild.h"
#include "Frame_BildAusrichtung.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_InnerFuellung.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjForm.h"
#include "Frame_ObjGrafik.h"
#include "Frame_ObjGrafikText.h"
#include "Frame_ObjLinie.h"
#include "Frame_ObjMengentext.h"
#include "Frame_ObjObjekt.h"
#include "Frame_ObjRahmen.h"
#include "Frame_ObjShape.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_TanzendeZeichen.h"
#include "Frame_Text.h"
#include "Frame_TextFormatierung.h"
#include "Frame_TextInfos.h"
#include "LayoutView.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

const QString PropsNameLageGroesse = QStringLiteral("FraLageGroesse");
const QString PropsNameEinrastpunkt = QStringLiteral("FraEinrastpunkt");
const QString PropsNameObjGrafikText = QStringLiteral("FraObjGrafikText");

// The kinds whose lists name frames, in the order of the group-state record.
constexpr TFeldType PropsPanelKinds[] = {ftGruppe,     ftBild,   ftFlaeche,   ftForm,       ftLinie,
                                         ftGrafik,     ftObjekt, ftDynRahmen, ftMengenText, ftShape,
                                         ftGrafikText, ftText,   ftVarText,   ft2DBarcode};

// The frames a generic kind fills before its position and snap-point frames, in the order they
// are filled (a frame that updates a neighbour comes before it).
std::vector<QString> PropsFrameFillOrder(TFeldType Kind)
{
    const QString rahmen = QStringLiteral("FraRahmenFuellung");
    const QString schatten = QStringLiteral("FraSchatten");
    const QString text = QStringLiteral("FraText");
    const QString schrift = QStringLiteral("FraSchrift");
    const QString effekte = QStringLiteral("FraSchriftEffekte");
    const QString infos = QStringLiteral("FraTextInfos");
    switch (Kind) {
    case ftGruppe:
        return {};
    case ftBild:
        return {QStringLiteral("FraBild"), QStringLiteral("FraBildAusrichtung"), schatten};
    case ftFlaeche:
        return {rahmen, schatten};
    case ftForm:
        return {QStringLiteral("FraObjForm"), text, rahmen, schatten, schrift, effekte, infos};
    case ftLinie:
        return {QStringLiteral("FraObjLinie")};
    case ftGrafik:
        return {QStringLiteral("FraObjGrafik"), rahmen, schatten};
    case ftObjekt:
        return {QStringLiteral("FraObjObjekt"), rahmen, schatten};
    case ftDynRahmen:
        return {QStringLiteral("FraObjRahmen"), QStringLiteral("FraInnereFuellung")};
    case ftMengenText:
        return {QStringLiteral("FraObjMengentext"), rahmen, schatten};
    case ftShape:
        return {QStringLiteral("FraObjShape"), text, rahmen, schatten, schrift, effekte, infos};
    case ftGrafikText:
        return {QStringLiteral("FraObjGrafikText"), QStringLiteral("FraTextFormatierung"),
                QStringLiteral("FraTanzendeZeichen"), rahmen, schatten};
    default:
        return {};
    }
}

// The characters of the field's text above the blank, at least 4.
int PropsCharCount(const TFeldBasis *Feld)
{
    QString text;
    if (const auto *grafikText = dynamic_cast<const TFeldGrafikText *>(Feld))
        text = grafikText->Text();
    else if (const auto *textBasis = dynamic_cast<const TFeldTextBasis *>(Feld))
        text = textBasis->Text();
    const auto count = std::count_if(text.begin(), text.end(), [](QChar C) { return C.unicode() > 32; });
    return std::max<int>(4, static_cast<int>(count));
}

bool IsGenericPropsKind(TFeldType Kind)
{
    switch (Kind) {
    case ftGruppe:
    case ftBild:
    case ftFlaeche:
    case ftForm:
    case ftLinie:
    case ftGrafik:
    case ftObjekt:
    case ftDynRahmen:
    case ftMengenText:
    case ftShape:
    case ftGrafikText:
        return true;
    default:
        return false;
    }
}

} // namespace

TPropertyGroup::TPropertyGroup(QWidget *PropFrame) : FPropFrame(PropFrame)
{
    if (!PropFrame)
        return;
    FName = PropFrame->objectName();
    FGrpFrame = new TFraEigenschaft;
    FGrpFrame->setObjectName(QStringLiteral("FraEigenschaft_") + FName);
    FGrpFrame->SetPropFrame(PropFrame);
}

TPropertyGroup::~TPropertyGroup()
{
    delete FGrpFrame.data();
}

void TPropertyGroup::Show(int &XPos)
{
    TFraEigenschaften *panel = FraEigenschaften();
    if (!FGrpFrame || !panel)
        return;
    // A section of the list shown again stays where it is.
    if (FGrpFrame->parentWidget() != panel->SectionBox())
        panel->AddSection(FGrpFrame);
    XPos += FGrpFrame->height();
}

void TPropertyGroup::Reorder(int &XPos)
{
    if (FGrpFrame)
        XPos += FGrpFrame->height();
}

void TPropertyGroup::Hide()
{
    if (!FGrpFrame)
        return;
    if (TFraEigenschaften *panel = FraEigenschaften();
        panel && FGrpFrame->parentWidget() == panel->SectionBox())
        panel->RemoveSection(FGrpFrame);
    else
        FGrpFrame->setParent(nullptr);
    if (FPropFrame)
        FPropFrame->hide();
}

TPropertyGroup *TPropertyGroups::Add(std::unique_ptr<TPropertyGroup> Group)
{
    if (!Group || FGroups.contains(Group->Name()))
        return nullptr;
    TPropertyGroup *group = Group.get();
    FGroups.emplace(group->Name(), std::move(Group));
    return group;
}

TPropertyGroup *TPropertyGroups::Find(const QString &Name) const
{
    const auto it = FGroups.find(Name);
    return it == FGroups.end() ? nullptr : it->second.get();
}

TFieldPropsPanel::TFieldPropsPanel()
{
    FBeforeFree = TFelder::AddBeforeFree([this](TFeldBasis *Feld) {
        if (Feld != FAktFeld)
            return;
        // The field goes; what was typed into it goes with it.
        if (FPropGrp_Aktuell)
            for (int32_t i = 0; i < FPropGrp_Aktuell->Count(); ++i)
                CancelDelayedReports(Frame(FPropGrp_Aktuell->Items(i).Name));
        ShowPropsClear(false);
    });
}

TFieldPropsPanel::~TFieldPropsPanel()
{
    TFelder::RemoveBeforeFree(FBeforeFree);
    FlushReports();
    if (FPropGrp_Aktuell)
        HideList(*FPropGrp_Aktuell);
    FPropGrp_Aktuell = nullptr;
    FAktFeld = nullptr;
    if (TFraEigenschaften *panel = FraEigenschaften(); panel && panel->Feld())
        panel->Clear(false);
}

QWidget *TFieldPropsPanel::CreateFrame(const QString &Name, QWidget *Owner)
{
    (void)Owner;
    QWidget *frame = nullptr;
    if (Name == PropsNameLageGroesse)
        frame = new TFraLageGroesse;
    else if (Name == PropsNameEinrastpunkt)
        frame = new TFraEinrastpunkt;
    else if (Name == QStringLiteral("FraSchatten"))
        frame = new TFraSchatten;
    else if (Name == QStringLiteral("FraObjForm"))
        frame = new TFraObjForm;
    else if (Name == QStringLiteral("FraObjLinie"))
        frame = new TFraObjLinie;
    else if (Name == QStringLiteral("FraObjGrafik"))
        frame = new TFraObjGrafik;
    else if (Name == PropsNameObjGrafikText)
        frame = new TFraObjGrafikText;
    else if (Name == QStringLiteral("FraObjMengentext"))
        frame = new TFraObjMengentext;
    else if (Name == QStringLiteral("FraRahmenFuellung"))
        frame = new TFraRahmenFuellung;
    else if (Name == QStringLiteral("FraInnereFuellung"))
        frame = new TFraInnereFuellung;
    else if (Name == QStringLiteral("FraSchrift"))
        frame = new TFraSchrift;
    else if (Name == QStringLiteral("FraText"))
        frame = new TFraText;
    else if (Name == QStringLiteral("FraTextInfos"))
        frame = new TFraTextInfos;
    else if (Name == QStringLiteral("FraTextFormatierung"))
        frame = new TFraTextFormatierung;
    else if (Name == QStringLiteral("FraSchriftEffekte"))
        frame = new TFraSchriftEffekte;
    else if (Name == QStringLiteral("FraTanzendeZeichen"))
        frame = new TFraTanzendeZeichen;
    else if (Name == QStringLiteral("FraBild"))
        frame = new TFraBild;
    else if (Name == QStringLiteral("FraBildAusrichtung"))
        frame = new TFraBildAusrichtung;
    else if (Name == QStringLiteral("FraObjObjekt"))
        frame = new TFraObjObjekt;
    else if (Name == QStringLiteral("FraObjShape"))
        frame = new TFraObjShape;
    else if (Name == QStringLiteral("FraObjRahmen"))
        frame = new TFraObjRahmen;
    else {
        frame = new QWidget;
        frame->resize(400, 0);
    }
    frame->setObjectName(Name);
    return frame;
}

void TFieldPropsPanel::WireFrames()
{
    if (auto *lage = qobject_cast<TFraLageGroesse *>(Frame(PropsNameLageGroesse)))
        WireLageGroesse(*lage);
    if (auto *schatten = qobject_cast<TFraSchatten *>(Frame(QStringLiteral("FraSchatten")))) {
        schatten->OnChange = [this](QObject *) { AddUndoStep(QStringLiteral("(Objektschatten geändert)")); };
        SetFiller(QStringLiteral("FraSchatten"),
                  [schatten](TFeldBasis *Feld) { schatten->SetInfos(Feld->Schatten()); });
    }
    if (auto *rahmen = qobject_cast<TFraRahmenFuellung *>(Frame(QStringLiteral("FraRahmenFuellung")))) {
        rahmen->OnChangeFuellung = [this](QObject *) { AddUndoStep(QStringLiteral("(Füllung geändert)")); };
        rahmen->OnChangeRahmen = [this](QObject *) {
            // The outline changes the room the text has.
            if (FAktFeld)
                FAktFeld->ResetTextChars();
            AddUndoStep(QStringLiteral("(Rahmen geändert)"));
        };
        rahmen->OnChangeDrehen = [this](QObject *) {
            AddUndoStep(QStringLiteral("(Drehung der Füllung / des Rahmens geändert)"));
        };
        SetFiller(QStringLiteral("FraRahmenFuellung"),
                  [rahmen](TFeldBasis *Feld) { rahmen->SetFeld(dynamic_cast<TFeldFlaeche *>(Feld)); });
    }
    if (auto *innen = qobject_cast<TFraInnereFuellung *>(Frame(QStringLiteral("FraInnereFuellung")))) {
        innen->OnChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(innere Füllung geändert)")); };
        SetFiller(QStringLiteral("FraInnereFuellung"),
                  [innen](TFeldBasis *Feld) { innen->SetInfos(dynamic_cast<TFeldRahmen *>(Feld)); });
    }
    WireTextFrames();
    if (auto *effekte = qobject_cast<TFraSchriftEffekte *>(Frame(QStringLiteral("FraSchriftEffekte")))) {
        effekte->OnChange = [this](QObject *) {
            if (FAktFeld)
                FAktFeld->ResetTextChars();
            AddUndoStep(QStringLiteral("(Schrifteffekte geändert)"));
        };
        effekte->OnGetCharCount = [this](QObject *) { return PropsCharCount(FAktFeld); };
        SetFiller(QStringLiteral("FraSchriftEffekte"), [effekte](TFeldBasis *Feld) {
            if (auto *text = dynamic_cast<TFeldTextBasis *>(Feld))
                effekte->SetInfos(text->SchriftInfo());
        });
    }
    if (auto *tanz = qobject_cast<TFraTanzendeZeichen *>(Frame(QStringLiteral("FraTanzendeZeichen")))) {
        tanz->OnChangeZeichen = [this](QObject *) {
            AddUndoStep(QStringLiteral("(\"Tanzende Zeichen\" geändert)"));
        };
        tanz->OnGetCharCount = [this](QObject *) { return PropsCharCount(FAktFeld); };
        SetFiller(QStringLiteral("FraTanzendeZeichen"), [tanz](TFeldBasis *Feld) {
            if (auto *grafikText = dynamic_cast<TFeldGrafikText *>(Feld))
                tanz->SetInfos(grafikText);
        });
    }
    if (auto *einrast = qobject_cast<TFraEinrastpunkt *>(Frame(PropsNameEinrastpunkt))) {
        einrast->OnChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Einrastpunkt geändert)")); };
        SetFiller(PropsNameEinrastpunkt, [einrast](TFeldBasis *Feld) { einrast->SetFeld(Feld); });
    }
    if (auto *form = qobject_cast<TFraObjForm *>(Frame(QStringLiteral("FraObjForm")))) {
        form->OnFormChanged = [this](QObject *) { AddKindUndoStep(QStringLiteral("(Form geändert)")); };
        SetFiller(QStringLiteral("FraObjForm"), [this, form](TFeldBasis *Feld) {
            form->SetInfos(dynamic_cast<TFeldForm *>(Feld),
                           qobject_cast<TFraTextInfos *>(Frame(QStringLiteral("FraTextInfos"))),
                           qobject_cast<TFraLageGroesse *>(Frame(PropsNameLageGroesse)));
        });
    }
    if (auto *linie = qobject_cast<TFraObjLinie *>(Frame(QStringLiteral("FraObjLinie")))) {
        linie->OnLinieChanged = [this](QObject *) { AddKindUndoStep(QStringLiteral("(Linienart geändert)")); };
        linie->OnMusterChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Linienmuster geändert)")); };
        SetFiller(QStringLiteral("FraObjLinie"),
                  [linie](TFeldBasis *Feld) { linie->SetInfos(dynamic_cast<TFeldLinie *>(Feld)); });
    }
    if (auto *grafik = qobject_cast<TFraObjGrafik *>(Frame(QStringLiteral("FraObjGrafik")))) {
        grafik->OnGrafikChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Grafik geändert)")); };
        SetFiller(QStringLiteral("FraObjGrafik"),
                  [grafik](TFeldBasis *Feld) { grafik->SetInfos(dynamic_cast<TFeldGrafik *>(Feld)); });
    }
    if (auto *grafikText = qobject_cast<TFraObjGrafikText *>(Frame(PropsNameObjGrafikText))) {
        grafikText->OnGrafikTextChanged = [this](QObject *) {
            AddUndoStep(QStringLiteral("(Grafiktext geändert)"));
        };
        SetFiller(PropsNameObjGrafikText, [this, grafikText](TFeldBasis *Feld) {
            grafikText->SetInfos(dynamic_cast<TFeldGrafikText *>(Feld),
                                 qobject_cast<TFraTextFormatierung *>(Frame(QStringLiteral("FraTextFormatierung"))));
        });
    }
    if (auto *rahmen = qobject_cast<TFraObjRahmen *>(Frame(QStringLiteral("FraObjRahmen")))) {
        rahmen->OnRahmenChanged = [this](QObject *) { AddKindUndoStep(QStringLiteral("(Rahmenart geändert)")); };
        SetFiller(QStringLiteral("FraObjRahmen"), [this, rahmen](TFeldBasis *Feld) {
            rahmen->SetInfos(dynamic_cast<TFeldRahmen *>(Feld),
                             qobject_cast<TFraInnereFuellung *>(Frame(QStringLiteral("FraInnereFuellung"))));
        });
    }
    WirePictureFrames();
    WireObjectFrames();
    WireMengenTextFrame();
}

void TFieldPropsPanel::WirePictureFrames()
{
    if (auto *bild = qobject_cast<TFraBild *>(Frame(QStringLiteral("FraBild")))) {
        bild->OnChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Bild / Bild-Vignette geändert)")); };
        SetFiller(QStringLiteral("FraBild"), [bild](TFeldBasis *Feld) {
            if (auto *feld = dynamic_cast<TFeldBild *>(Feld))
                bild->SetInfos(feld->BildInfo(), true);
        });
    }
    if (auto *ausrichtung = qobject_cast<TFraBildAusrichtung *>(Frame(QStringLiteral("FraBildAusrichtung")))) {
        ausrichtung->OnChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Bildausrichtung geändert)")); };
        SetFiller(QStringLiteral("FraBildAusrichtung"), [ausrichtung](TFeldBasis *Feld) {
            ausrichtung->SetInfos(dynamic_cast<TFeldBild *>(Feld));
        });
    }
}

void TFieldPropsPanel::WireObjectFrames()
{
    if (auto *objekt = qobject_cast<TFraObjObjekt *>(Frame(QStringLiteral("FraObjObjekt")))) {
        objekt->OnObjektChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Objekt geändert)")); };
        objekt->OnChangeCaption = [this](QObject *Sender, const QString &Caption) {
            // The entry keeps the title, so that binding the section to it shows the title too.
            if (TFieldPropGroups *groups = FieldProps().Groups(ftObjekt))
                if (TFieldPropGroup *entry = groups->Find(QStringLiteral("FraObjObjekt")))
                    entry->Caption = Caption;
            if (TFraEigenschaft *section = Section(QStringLiteral("FraObjObjekt")))
                section->DoFrameChangeCaption(Sender, Caption);
        };
        SetFiller(QStringLiteral("FraObjObjekt"),
                  [objekt](TFeldBasis *Feld) { objekt->SetInfos(dynamic_cast<TFeldObjekt *>(Feld)); });
    }
    if (auto *shape = qobject_cast<TFraObjShape *>(Frame(QStringLiteral("FraObjShape")))) {
        shape->OnShapeChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Äußere Form geändert)")); };
        SetFiller(QStringLiteral("FraObjShape"),
                  [shape](TFeldBasis *Feld) { shape->SetInfos(dynamic_cast<TFeldShape *>(Feld)); });
    }
}

void TFieldPropsPanel::WireLageGroesse(TFraLageGroesse &Lage)
{
    TFraLageGroesse *lage = &Lage;
    lage->OnLageChanged = [this, lage](QObject *) {
        if (!FAktFeld)
            return;
        lage->GetLage(FAktFeld);
        LageGroesseChanged(QStringLiteral("(Lage geändert)"));
    };
    lage->OnGroesseChanged = [this, lage](QObject *) {
        if (!FAktFeld)
            return;
        lage->GetInfos(FAktFeld);
        FAktFeld->ResetTextChars();
        PostMengenTextFit();
        LageGroesseChanged(QStringLiteral("(Größe geändert)"));
    };
    lage->OnDrehungChanged = [this](QObject *, float Angle) {
        if (!FAktFeld)
            return;
        FAktFeld->SetFldAngle(Angle);
        LageGroesseChanged(QStringLiteral("(Drehung geändert)"));
    };
    lage->OnAbstandChanged = [this](QObject *, float Abstand) {
        if (!FAktFeld)
            return;
        FAktFeld->SetAbstand(Abstand);
        FAktFeld->ResetTextChars();
        PostMengenTextFit();
        AddUndoStep(QStringLiteral("(Textabstand geändert)"));
    };
    lage->OnBereichChanged = [this](TLayoutBereich *Bereich) {
        if (!FAktFeld)
            return;
        FAktFeld->SetBereich(Bereich);
        PostMengenTextFit();
        LageGroesseChanged(QStringLiteral("(Bereich geändert)"));
    };
    // Edited text and the "Fixiert" box report here; only the box changes the field.
    lage->OnChangeInput = [this](QObject *) { FixiertChanged(); };
    SetFiller(PropsNameLageGroesse, [lage](TFeldBasis *Feld) {
        lage->SetFeld(Feld,
                      Feld->FeldType() == ftDynRahmen ? QStringLiteral("Abstand des Rahmens zum Rand:")
                                                      : QString(),
                      false);
    });
    FUpdateLage = [lage] { lage->Update(); };
}

void TFieldPropsPanel::BuildSections(const TFieldPropGroups &Groups, QWidget *Owner)
{
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const QString &name = Groups.Items(i).Name;
        if (FPropertyGroups.Find(name))
            continue;
        QWidget *frame = CreateFrame(name, Owner);
        if (!frame)
            continue;
        frame->setObjectName(name);
        if (!frame->testAttribute(Qt::WA_Resized))
            frame->resize(frame->sizeHint().expandedTo(QSize(0, 0)));
        FPropertyGroups.Add(std::make_unique<TPropertyGroup>(frame));
    }
}

void TFieldPropsPanel::CreateGroups(QWidget *Owner)
{
    if (FGroupsCreated)
        return;
    FGroupsCreated = true;
    for (const TFeldType kind : PropsPanelKinds)
        if (const TFieldPropGroups *groups = FieldProps().Groups(kind))
            BuildSections(*groups, Owner);
    WireFrames();
}

QWidget *TFieldPropsPanel::Frame(const QString &Name) const
{
    const TPropertyGroup *group = FPropertyGroups.Find(Name);
    return group ? group->PropFrame() : nullptr;
}

TFraEigenschaft *TFieldPropsPanel::Section(const QString &Name) const
{
    const TPropertyGroup *group = FPropertyGroups.Find(Name);
    return group ? group->GrpFrame() : nullptr;
}

void TFieldPropsPanel::SetFiller(const QString &Name, std::function<void(TFeldBasis *)> Filler)
{
    FFillers[Name] = std::move(Filler);
}

void TFieldPropsPanel::Fill(const QString &Name, TFeldBasis *Feld)
{
    if (const auto it = FFillers.find(Name); it != FFillers.end() && it->second)
        it->second(Feld);
}

bool TFieldPropsPanel::PanelShown() const
{
    const TFraEigenschaften *panel = FraEigenschaften();
    return panel && panel->Shown();
}

void TFieldPropsPanel::FlushReports()
{
    if (!FAktFeld)
        return;
    // A flushed report records its step on the field shown now.
    if (FPropGrp_Aktuell)
        for (int32_t i = 0; i < FPropGrp_Aktuell->Count(); ++i)
            FlushDelayedReports(Frame(FPropGrp_Aktuell->Items(i).Name));
}

void TFieldPropsPanel::ShowList(TFieldPropGroups &Groups)
{
    int top = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TFieldPropGroup &entry = Groups.Items(i);
        TPropertyGroup *group = FPropertyGroups.Find(entry.Name);
        if (!group || !group->GrpFrame())
            continue;
        group->GrpFrame()->SetFieldProp(&entry);
        group->GrpFrame()->SetEnabled(entry.Enabled);
        group->Show(top);
    }
}

void TFieldPropsPanel::HideList(TFieldPropGroups &Groups)
{
    for (int32_t i = Groups.Count() - 1; i >= 0; --i)
        if (TPropertyGroup *group = FPropertyGroups.Find(Groups.Items(i).Name))
            group->Hide();
}

void TFieldPropsPanel::FillFrames(TFeldBasis *Feld)
{
    const TFeldType kind = Feld->FeldType();
    if (!IsGenericPropsKind(kind)) {
        ShowOtherProps(Feld);
        return;
    }
    for (const QString &name : PropsFrameFillOrder(kind))
        Fill(name, Feld);
    Fill(PropsNameLageGroesse, Feld);
    Fill(PropsNameEinrastpunkt, Feld);
    FPropGrp_Aktuell = FieldProps().Groups(kind);
}

void TFieldPropsPanel::ShowProps(TFeldBasis *Feld)
{
    if (!Feld || !PanelShown())
        return;
    FlushReports();
    if (!FAktFeld || FAktFeld->ID() != Feld->ID()) {
        if (FPropGrp_Aktuell)
            HideList(*FPropGrp_Aktuell);
        FPropGrp_Aktuell = nullptr;
        FOldFeld = GetFelder() ? GetFelder()->CloneFeld(Feld) : nullptr;
        FAktFeld = Feld;
    } else if (FOldFeld) {
        FOldFeld->CopyValues(Feld);
    }
    TFraEigenschaften *panel = FraEigenschaften();
    panel->UnsetClipboadViewer();
    panel->SetFeld(Feld);
    TFieldPropGroups *shown = FPropGrp_Aktuell;
    FPropGrp_Aktuell = nullptr;
    FillFrames(Feld);
    // A kind that shows another list than before (or none) takes the old one's sections away.
    if (shown && shown != FPropGrp_Aktuell)
        HideList(*shown);
    if (FPropGrp_Aktuell)
        ShowList(*FPropGrp_Aktuell);
}

void TFieldPropsPanel::ShowPropsClear(bool Grouped)
{
    FlushReports();
    if (FPropGrp_Aktuell)
        HideList(*FPropGrp_Aktuell);
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->Clear(Grouped);
    FAktFeld = nullptr;
    FPropGrp_Aktuell = nullptr;
}

void TFieldPropsPanel::UpdateProps()
{
    TEditHelper &helper = EditHelper();
    if (helper.SelCount() == 1)
        ShowProps(::AktFeld ? ::AktFeld : helper.GetAktFeld());
    else
        ShowPropsClear(helper.SelCount() > 0);
}

void TFieldPropsPanel::UpdateLageGroesse()
{
    // A collapsed panel shows nothing; opening it shows the field afresh.
    if (!FPropGrp_Aktuell || !PanelShown())
        return;
    // The move or size made its own undo step; the next step typed here starts from its result,
    // or undoing that step would take the move back as well.
    if (FOldFeld && FAktFeld)
        FOldFeld->CopyValues(FAktFeld);
    if (FUpdateLage)
        FUpdateLage();
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->UpdateName();
}

void TFieldPropsPanel::LageGroesseChanged(const QString &UndoText)
{
    AddUndoStep(UndoText);
    if (OnLageGroesseChanged)
        OnLageGroesseChanged();
}

// An OLE field's record says only whether it holds an object: a new object in place of another
// changes the field all the same.
static bool ObjectDiffers(const TFeldBasis &A, const TFeldBasis &B)
{
    const auto *a = dynamic_cast<const TFeldObjekt *>(&A);
    const auto *b = dynamic_cast<const TFeldObjekt *>(&B);
    return a && b && a->Object() != b->Object();
}

void TFieldPropsPanel::AddUndoStep(const QString &Text)
{
    if (!FAktFeld || !FOldFeld)
        return;
    // Leaving an input may report a value that did not change, or report one change twice: the
    // history only takes a step that changes the field.
    if (FieldRecordBytes(*FAktFeld) == FieldRecordBytes(*FOldFeld) && !ObjectDiffers(*FAktFeld, *FOldFeld))
        return;
    UndoRedo().AddUndoChanged(Text, FOldFeld.get(), true);
    FOldFeld->CopyValues(FAktFeld);
    if (ILayoutView *view = FAktFeld->Preview())
        view->Invalidate();
    LayoutModified = true;
}

void TFieldPropsPanel::AddKindUndoStep(const QString &Text)
{
    AddUndoStep(Text);
    if (FAktFeld)
        ::SetStatusText(FAktFeld->StatusText());
}

void TFieldPropsPanel::FixiertChanged()
{
    if (!FAktFeld || !FOldFeld || FAktFeld->Fixiert() == FOldFeld->Fixiert())
        return;
    // Not a step of its own; the saved copy follows, so that the next step neither undoes it nor
    // counts it as a change.
    FOldFeld->SetFixiert(FAktFeld->Fixiert());
    LayoutModified = true;
}

void TFieldPropsPanel::PostUpdateTextRect()
{
    if (std::function<void()> call = OnUpdateTextRect)
        QMetaObject::invokeMethod(
            qApp, [call] { call(); }, Qt::QueuedConnection);
}

void TFieldPropsPanel::PostUpdateTextPath()
{
    if (std::function<void()> call = OnUpdateTextPath)
        QMetaObject::invokeMethod(
            qApp, [call] { call(); }, Qt::QueuedConnection);
}
