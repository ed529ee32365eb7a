// The layer steps of the undo history: each kind undone and redone against the document saved as
// bytes, the texts the steps show, and a step of a page whose layer list is not the current one.

#include "UndoSessionSupport.h"

#include <functional>

using namespace undotest;

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new SessionEnvironment("undo-layers-test"));

// Records which page a layer step asked the main window to show.
class LayerHooks : public RecordingHooks
{
public:
    void ShowLayers(TLayoutBasisSeite *Seite) override { LayersShown.push_back(Seite); }
    std::vector<TLayoutBasisSeite *> LayersShown;
};

class UndoRedoLayersTest : public UndoFixture
{
public:
    void SetUp() override
    {
        UndoFixture::SetUp();
        SetMainWindowHooks(&FLayerHooks);
        // "Standard" with a, b, c (b selected); "Ebene 1" on top with d, e; "Standard" active.
        FStd = Layer();
        FA = Area(10, 10);
        FB = Area(60, 20);
        FC = Area(110, 30);
        FEbene = Layers()->AddNewLayer();
        TFrmFeldInspektor::AddLayer(FEbene, nullptr);
        FD = Area(20, 200);
        FE = Area(70, 210);
        Layers()->ActivateLayer(FStd);
        FB->SetSelected(true);
        FStd->FillListBox();
        FUndo.Clear();
    }

    TLayers *Layers() const { return GetLayout()->Vorderseite()->Layers(); }
    int32_t FrontID() const { return Layers()->SeitenID(); }

    LayerHooks FLayerHooks;
    TLayer *FStd = nullptr;
    TLayer *FEbene = nullptr;
    TFeldFlaeche *FA = nullptr;
    TFeldFlaeche *FB = nullptr;
    TFeldFlaeche *FC = nullptr;
    TFeldFlaeche *FD = nullptr;
    TFeldFlaeche *FE = nullptr;
};

struct LayerStepCase
{
    const char *Name;
    TUndoAction Kind;
    // The layer the user works on is made active before the document is saved.
    bool OnEbene;
    std::function<void(UndoRedoLayersTest &T, TLayer *Std, TLayer *Ebene)> Change;
    const char16_t *Text;
};

} // namespace

TEST_F(UndoRedoLayersTest, EveryLayerKindIsUndoneAndRedoneToTheSameBytes)
{
    TUndoRedo &h = FUndo;
    const std::vector<LayerStepCase> cases = {
        {"new", uaLayerNew, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *) {
             TLayer *layer = T.Layers()->AddNewLayer();
             TFrmFeldInspektor::AddLayer(layer, nullptr);
             h.AddUndoLayerNew(T.FrontID(), layer, Std, true);
         },
         u"Ebene \"Ebene 2\" neu"},
        {"rename", uaLayerChanged, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *) {
             h.AddUndoLayerChanged(QStringLiteral("Name geändert"), T.FrontID(), Std, true);
             T.Layers()->RenameLayer(Std, QStringLiteral("Hintergrund"));
         },
         u"Ebene \"Standard\": Name geändert"},
        {"hidden", uaLayerChanged, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *) {
             h.AddUndoLayerChanged(QStringLiteral("Sichtbarkeit geändert"), T.FrontID(), Std, true);
             Std->SetSichtbar(false);
         },
         u"Ebene \"Standard\": Sichtbarkeit geändert"},
        {"not printable", uaLayerChanged, true,
         [&](UndoRedoLayersTest &T, TLayer *, TLayer *Ebene) {
             h.AddUndoLayerChanged(QStringLiteral("Druckbarkeit geändert"), T.FrontID(), Ebene, true);
             Ebene->SetDruckbar(false);
         },
         u"Ebene \"Ebene 1\": Druckbarkeit geändert"},
        {"field order", uaLayerFields, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *) { Std->MoveToFirst(T.FC); },
         u"Ebene \"Standard\": Objektreihenfolge geändert"},
        {"fields moved", uaLayerFldMoved, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *Ebene) {
             h.AddUndoLayerFldMoved(T.FrontID(), Std, Ebene, true);
             Ebene->MoveFelder(Std, Std->Frame()->LBFelder(), 1);
         },
         u"Ebene \"Standard\": Objekte nach \"Ebene 1\" verschoben"},
        {"fields copied", uaLayerFldCopied, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *Ebene) {
             T.FA->SetSelected(true);
             Ebene->CopySelFields(Std);
             h.AddUndoLayerFldCopied(T.FrontID(), Std, Ebene, true);
         },
         u"Ebene \"Standard\": Objekte nach \"Ebene 1\" dupliziert"},
        {"layer moved", uaLayerMoved, false,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *) {
             h.AddUndoLayerMoved(T.Layers(), Std, true);
             T.Layers()->MoveTop(Std);
         },
         u"Layer \"Standard\" verschoben"},
        {"deleted with fields", uaLayerDeleted, true,
         [&](UndoRedoLayersTest &T, TLayer *, TLayer *Ebene) {
             h.AddUndoLayerDeleted(T.Layers(), Ebene, true);
             Ebene->DelFelder();
             TFrmFeldInspektor::DeleteLayer(Ebene, nullptr);
         },
         u"Layer \"Ebene 1\" inkl. Objekte gelöscht"},
        {"deleted, fields moved", uaLayerDelMoved, true,
         [&](UndoRedoLayersTest &T, TLayer *Std, TLayer *Ebene) {
             h.AddUndoLayerDelMoved(T.Layers(), Ebene, Std, true);
             Std->MoveFelder(Ebene, true);
             TFrmFeldInspektor::DeleteLayer(Ebene, Std);
         },
         u"Layer \"Ebene 1\" gelöscht (Objekte verschoben)"},
    };
    for (const LayerStepCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        if (c.OnEbene)
            Layers()->ActivateLayer(FEbene);
        const QByteArray before = WriteDocument();
        c.Change(*this, FStd, FEbene);
        const QByteArray after = WriteDocument();
        ASSERT_NE(before, after);
        ASSERT_EQ(h.GetUndoAction(), c.Kind);
        EXPECT_EQ(h.GetUndoText(), QString::fromUtf16(c.Text));
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(h.ApplyLayerStep(h.GetUndoAction(), false));
            EXPECT_EQ(WriteDocument(), before) << "undo " << round;
            ASSERT_EQ(h.GetRedoAction(), c.Kind);
            EXPECT_EQ(h.GetRedoText(), QString::fromUtf16(c.Text));
            ASSERT_TRUE(h.ApplyLayerStep(h.GetRedoAction(), true));
            EXPECT_EQ(WriteDocument(), after) << "redo " << round;
            ASSERT_EQ(h.GetUndoAction(), c.Kind);
            EXPECT_EQ(h.GetUndoText(), QString::fromUtf16(c.Text));
        }
        EXPECT_EQ(h.UndoCount(), 1);
        EXPECT_EQ(h.RedoCount(), 0);
    }
}

TEST_F(UndoRedoLayersTest, UndoingADeletedLayerBringsBackItsFieldsAndSelection)
{
    Layers()->ActivateLayer(FEbene);
    FD->SetSelected(true);
    const int32_t d = FD->ID();
    const int32_t e = FE->ID();
    const int32_t id = FEbene->LayerID();
    FUndo.AddUndoLayerDeleted(Layers(), FEbene, true);
    FEbene->DelFelder();
    TFrmFeldInspektor::DeleteLayer(FEbene, nullptr);
    ASSERT_EQ(Layers()->Count(), 1);
    EXPECT_EQ(GetFelder()->Find(d), nullptr);

    FUndo.UndoLayerDeleted();
    TLayer *back = Layers()->Find(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Layers()->IndexOfLayer(back), 1);
    EXPECT_EQ(Layers()->AktLayer(), back);
    EXPECT_EQ(LayerIDs(back), (std::vector<int32_t>{d, e}));
    ASSERT_EQ(back->SelFelder().size(), 1u);
    EXPECT_EQ(back->SelFelder().front()->ID(), d);
    EXPECT_EQ(back->Name(), QStringLiteral("Ebene 1"));
}

TEST_F(UndoRedoLayersTest, CopiedFieldsAreTheLastOfTheTargetAndLeaveOnUndo)
{
    FA->SetSelected(true);
    FEbene->CopySelFields(FStd);
    FUndo.AddUndoLayerFldCopied(FrontID(), FStd, FEbene, true);
    ASSERT_EQ(FEbene->Count(), 4);
    const std::vector<int32_t> copies{FEbene->GetFeld(2)->ID(), FEbene->GetFeld(3)->ID()};
    EXPECT_NE(copies[0], FA->ID());
    FUndo.UndoLayerFldCopied();
    EXPECT_EQ(LayerIDs(FEbene), (std::vector<int32_t>{FD->ID(), FE->ID()}));
    EXPECT_EQ(GetFelder()->Find(copies[0]), nullptr);
    EXPECT_EQ(Layers()->AktLayer(), FStd);
    FUndo.RedoLayerFldCopied();
    EXPECT_EQ(LayerIDs(FEbene), (std::vector<int32_t>{FD->ID(), FE->ID(), copies[0], copies[1]}));
}

TEST_F(UndoRedoLayersTest, AStepOfTheBackPageMakesItsLayerListCurrent)
{
    TLayers *back = GetLayout()->Rueckseite()->Layers();
    back->MakeCurrent();
    TLayer *layer = back->AktLayer() ? back->AktLayer() : back->Empty();
    back->ActivateLayer(layer);
    FUndo.AddUndoLayerChanged(QStringLiteral("Name geändert"), back->SeitenID(), layer, true);
    back->RenameLayer(layer, QStringLiteral("Rücken"));
    Layers()->MakeCurrent();

    FUndo.UndoLayerChanged();
    EXPECT_EQ(GetAktLayers(), back);
    ASSERT_EQ(FLayerHooks.LayersShown.size(), 1u);
    EXPECT_EQ(FLayerHooks.LayersShown.front(), GetLayout()->Rueckseite());
    EXPECT_NE(layer->Name(), QStringLiteral("Rücken"));
    EXPECT_EQ(FStd->Name(), QStringLiteral("Standard"));
}

TEST_F(UndoRedoLayersTest, AStepWhoseLayerIsGoneChangesNothingAndIsDropped)
{
    FUndo.AddUndoLayerFields(FrontID(), FEbene, true);
    Layers()->ActivateLayer(FEbene);
    FEbene->DelFelder();
    TFrmFeldInspektor::DeleteLayer(FEbene, nullptr);
    const QByteArray before = WriteDocument();
    FUndo.UndoLayerFields();
    EXPECT_EQ(WriteDocument(), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 0);
}

// A group on the layer: copying it to another layer and deleting its layer, each undone and redone
// twice, bring the group back with its members every time.
TEST_F(UndoRedoLayersTest, GroupsComeBackWithTheirMembersInLayerSteps)
{
    struct Case
    {
        const char *Name;
        TUndoAction Kind;
    };
    for (const Case c : {Case{"copied", uaLayerFldCopied}, Case{"layer deleted", uaLayerDeleted}}) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Layers()->ActivateLayer(FEbene);
        TFeldGruppe *group = TFeldGruppe::Create({FD, FE});
        ASSERT_NE(group, nullptr);
        const int32_t members = GetFelder()->Count();
        const QByteArray before = WriteDocument();
        if (c.Kind == uaLayerFldCopied) {
            FD->SetSelected(false);
            FE->SetSelected(false);
            group->SetSelected(true);
            FStd->CopySelFields(FEbene);
            FUndo.AddUndoLayerFldCopied(FrontID(), FEbene, FStd, true);
        } else {
            FUndo.AddUndoLayerDeleted(Layers(), FEbene, true);
            FEbene->DelFelder();
            TFrmFeldInspektor::DeleteLayer(FEbene, nullptr);
        }
        const QByteArray after = WriteDocument();
        ASSERT_NE(before, after);
        const int32_t changed = GetFelder()->Count();
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(FUndo.ApplyLayerStep(FUndo.GetUndoAction(), false));
            EXPECT_EQ(WriteDocument(), before) << "undo " << round;
            EXPECT_EQ(GetFelder()->Count(), members) << "undo " << round;
            ASSERT_TRUE(FUndo.ApplyLayerStep(FUndo.GetRedoAction(), true));
            EXPECT_EQ(WriteDocument(), after) << "redo " << round;
            EXPECT_EQ(GetFelder()->Count(), changed) << "redo " << round;
        }
    }
}
