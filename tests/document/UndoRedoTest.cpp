// The undo history: its limit, the redo list, the texts it shows, and every field, layout, card
// area, grid and guide-line step undone and redone against the document saved as bytes.

#include "UndoSessionSupport.h"

#include "LayoutFile.h"

#include <QAction>

#include <algorithm>
#include <functional>
#include <random>

using namespace undotest;

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment("undo-test"));

class UndoRedoTest : public UndoFixture
{
protected:
    TGitter *FrontGrid() const { return GetLayout()->Vorderseite()->Gitter(); }
    TGitter *BackGrid() const { return GetLayout()->Rueckseite()->Gitter(); }
    int32_t FrontID() const { return GetLayout()->Vorderseite()->SeitenID(); }
    int32_t BackID() const { return GetLayout()->Rueckseite()->SeitenID(); }

    // A grid step of the front page, then the grid changed.
    void GridStep(float Spacing)
    {
        UndoRedo().AddUndoGrid(FrontID(), FrontGrid(), true);
        FrontGrid()->SetGitterX(Spacing);
    }

    std::vector<TFeldBasis *> FBuffer;
};

TEST_F(UndoRedoTest, HundredAndOneStepsAllowHundredUndosThenUndoIsDisabled)
{
    QAction undo;
    QAction redo;
    FUndo.SetUndoAction(&undo);
    FUndo.SetRedoAction(&redo);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    for (int i = 1; i <= 101; ++i)
        GridStep(static_cast<float>(i));
    EXPECT_EQ(FUndo.UndoCount(), 100);
    EXPECT_TRUE(undo.isEnabled());
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(FUndo.GetUndoAction(), uaGridChanged) << i;
        FUndo.UndoGrid();
    }
    // The first change can no longer be undone.
    EXPECT_EQ(FrontGrid()->GitterX(), 1.0f);
    EXPECT_EQ(FUndo.GetUndoAction(), uaNoAction);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    EXPECT_EQ(FUndo.RedoCount(), 100);
    FUndo.RedoGrid();
    EXPECT_EQ(FrontGrid()->GitterX(), 2.0f);
    EXPECT_TRUE(undo.isEnabled());
    FUndo.SetUndoAction(nullptr);
    FUndo.SetRedoAction(nullptr);
}

TEST_F(UndoRedoTest, ANewChangeEmptiesTheRedoList)
{
    QAction redo;
    FUndo.SetRedoAction(&redo);
    GridStep(10);
    GridStep(20);
    FUndo.UndoGrid();
    EXPECT_EQ(FUndo.RedoCount(), 1);
    EXPECT_TRUE(redo.isEnabled());
    // The opposite of a redo goes to the undo list without clearing what is left to redo.
    FUndo.UndoGrid();
    FUndo.RedoGrid();
    EXPECT_EQ(FUndo.RedoCount(), 1);
    GridStep(30);
    EXPECT_EQ(FUndo.RedoCount(), 0);
    EXPECT_FALSE(redo.isEnabled());
    EXPECT_EQ(FUndo.GetRedoAction(), uaNoAction);
    FUndo.SetRedoAction(nullptr);
}

TEST_F(UndoRedoTest, EmptyListsShowTheCommandNames)
{
    QAction undo;
    QAction redo;
    FUndo.SetUndoAction(&undo);
    FUndo.SetRedoAction(&redo);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(FUndo.GetRedoText(), QStringLiteral("Wiederholen"));
    EXPECT_EQ(undo.toolTip(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(redo.toolTip(), QStringLiteral("Wiederholen"));
    GridStep(10);
    EXPECT_EQ(undo.toolTip(), QStringLiteral("Gitterlinien/Raster verändert"));
    FUndo.UndoGrid();
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(FUndo.GetRedoText(), QStringLiteral("Gitterlinien/Raster verändert"));
    EXPECT_EQ(undo.toolTip(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(redo.statusTip(), QStringLiteral("Gitterlinien/Raster verändert"));
    FUndo.SetUndoAction(nullptr);
    FUndo.SetRedoAction(nullptr);
}

TEST_F(UndoRedoTest, TheDefaultHistoryKeepsNothing)
{
    TUndoRedo none;
    none.AddUndoGrid(FrontID(), FrontGrid(), true);
    none.AddUndoNew(QStringLiteral("neu"), Area(10, 10), true);
    EXPECT_EQ(none.UndoCount(), 0);
    EXPECT_EQ(none.GetUndoAction(), uaNoAction);
}

TEST_F(UndoRedoTest, DisplayTextsByKind)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(300, 10);
    TFeldGruppe *g = TFeldGruppe::Create({a, b});
    ASSERT_NE(g, nullptr);
    FUndo.Clear();
    TFeldFlaeche *c = Area(10, 300);
    TFeldFlaeche *d = Area(300, 300);
    const QString area = c->GetTypName();
    TFuehrungslinien *linien = GetLayout()->Vorderseite()->FLinien();
    TFuehrungslinie *linie = linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 100, 100, 90), true);

    struct Row
    {
        std::function<void()> Record;
        QString Text;
    };
    const Row rows[] = {
        {[&] { FUndo.AddUndoNew(QStringLiteral("neu"), c, true); }, area + QStringLiteral(" neu")},
        {[&] { FUndo.AddUndoChanged(QStringLiteral("(Größe geändert)"), c, true); },
         area + QStringLiteral(" (Größe geändert)")},
        {[&] { FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), c, true); },
         area + QStringLiteral(" gelöscht")},
        {[&] { FUndo.AddUndoChanged(QStringLiteral("geändert"), g, true); },
         QStringLiteral("Gruppe (2 Objekte) geändert")},
        {[&] {
             FUndo.AddUndoGrouped(g, {a, b}, true);
         },
         QStringLiteral("Neues Gruppenobjekt")},
        {[&] { FUndo.AddUndoRemoved(g, true); }, QStringLiteral("Gruppenobjekt aufgelöst")},
        {[&] {
             FUndo.AddUndoChanged(QStringLiteral("Linksbündig ausrichten"), {c, d}, true);
         },
         QStringLiteral("Gruppe Linksbündig ausrichten")},
        {[&] {
             FUndo.AddUndoFields(QStringLiteral("Farbe"), {c, d}, true);
         },
         QStringLiteral("Farbe")},
        {[&] { FUndo.AddUndoLayout(QStringLiteral("Blatt geändert"), GetLayout(), true); },
         QStringLiteral("Blatt geändert")},
        {[&] { FUndo.AddUndoRegion(GetLayout()->Visitenkarte(), true); },
         QStringLiteral("Änderungen ") + GetLayout()->Visitenkarte()->Name()},
        {[&] { FUndo.AddUndoGrid(FrontID(), FrontGrid(), true); },
         QStringLiteral("Gitterlinien/Raster verändert")},
        {[&] { FUndo.AddUndoGuidelines(FrontID(), linien, true); },
         QStringLiteral("Führungslinien verändert")},
        {[&] { FUndo.AddUndoGuidelineNew(FrontID(), linie->ID(), linie, true); },
         QStringLiteral("Neue Führungslinie")},
        {[&] { FUndo.AddUndoGuidelineChanged(QStringLiteral("Rotieren"), FrontID(), linie, true); },
         QStringLiteral("Führungslinie geändert (Rotieren)")},
        {[&] { FUndo.AddUndoGuidelineDeleted(FrontID(), linie->ID(), linie, true); },
         QStringLiteral("Führungslinie gelöscht")},
    };
    QStringList expected;
    for (const Row &row : rows) {
        row.Record();
        EXPECT_EQ(FUndo.GetUndoText(), row.Text);
        expected.prepend(row.Text);
    }
    QStringList steps;
    FUndo.FillUndoSteps(steps);
    EXPECT_EQ(steps, expected);
}

// ---- Field steps against the saved document ----

TEST_F(UndoRedoTest, NewFieldUndoneAndRedoneKeepsIDLayerAndPlace)
{
    Area(10, 10);
    Area(50, 50);
    const QByteArray before = WriteDocument();
    TFeldFlaeche *f = Area(100, 100);
    Layer()->MoveToFirst(f);
    const int32_t id = f->ID();
    FUndo.AddUndoNew(QStringLiteral("neu"), f, true);
    const QByteArray after = WriteDocument();

    ASSERT_EQ(FUndo.GetUndoAction(), uaFieldNew);
    EXPECT_EQ(FUndo.GetUndoFieldNew(), nullptr);
    EXPECT_EQ(GetFelder()->Find(id), nullptr);
    EXPECT_EQ(WriteDocument(), before);

    ASSERT_EQ(FUndo.GetRedoAction(), uaFieldNew);
    TFeldBasis *back = FUndo.GetRedoFieldNew();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ID(), id);
    EXPECT_EQ(back->Layer(), Layer());
    EXPECT_EQ(Layer()->IndexOf(back), 0);
    EXPECT_EQ(WriteDocument(), after);
    EXPECT_EQ(FUndo.GetUndoAction(), uaFieldNew);
}

TEST_F(UndoRedoTest, ChangedAndDeletedFieldComeBackExactly)
{
    TFeldFlaeche *f = Area(10, 10);
    Area(400, 400);
    const int32_t id = f->ID();
    const QByteArray start = WriteDocument();

    FUndo.AddUndoChanged(QStringLiteral("verschoben"), f, true);
    f->ChangePos(30, 40, false);
    f->EndChanging();
    const QByteArray moved = WriteDocument();
    ASSERT_NE(moved, start);

    FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), f, true);
    GetFelder()->Delete(f);
    const QByteArray deleted = WriteDocument();

    TFeldBasis *restored = FUndo.GetUndoFieldDeleted();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->ID(), id);
    EXPECT_EQ(WriteDocument(), moved);
    EXPECT_EQ(FUndo.GetUndoFieldChanged(), GetFelder()->Find(id));
    EXPECT_EQ(WriteDocument(), start);

    EXPECT_EQ(FUndo.GetRedoFieldChanged(), GetFelder()->Find(id));
    EXPECT_EQ(WriteDocument(), moved);
    EXPECT_EQ(FUndo.GetRedoFieldDeleted(), nullptr);
    EXPECT_EQ(WriteDocument(), deleted);
    EXPECT_EQ(FUndo.UndoCount(), 2);
    EXPECT_EQ(FUndo.RedoCount(), 0);
}

TEST_F(UndoRedoTest, ThreeFieldDeleteUndoneRestoresZOrderAndSelection)
{
    std::vector<TFeldBasis *> all;
    for (int i = 0; i < 6; ++i)
        all.push_back(Area(10.0f * i, 10.0f * i));
    const std::vector<int32_t> order = LayerIDs(Layer());
    const QByteArray before = WriteDocument();
    // Selected in an order unlike their z order.
    const std::vector<TFeldBasis *> selected{all[4], all[1], all[2]};
    const std::vector<int32_t> selectedIDs = IDs(selected);
    const std::vector<int32_t> inZOrder{all[1]->ID(), all[2]->ID(), all[4]->ID()};
    FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), selected, true);
    for (TFeldBasis *f : selected)
        GetFelder()->Delete(f);
    const QByteArray after = WriteDocument();
    ASSERT_EQ(FUndo.GetUndoAction(), uaSelGroupDeleted);

    FUndo.UndoGroupDeleted(FBuffer);
    EXPECT_EQ(LayerIDs(Layer()), order);
    EXPECT_EQ(WriteDocument(), before);
    ASSERT_EQ(FBuffer.size(), 3u);
    EXPECT_EQ(IDs(FBuffer), inZOrder);
    for (TFeldBasis *f : FBuffer)
        EXPECT_TRUE(f->Selected()) << f->ID();

    FBuffer.clear();
    ASSERT_EQ(FUndo.GetRedoAction(), uaSelGroupDeleted);
    FUndo.RedoGroupDeleted(FBuffer);
    EXPECT_EQ(WriteDocument(), after);
    for (int32_t id : selectedIDs)
        EXPECT_EQ(GetFelder()->Find(id), nullptr);
}

TEST_F(UndoRedoTest, SelectionStepsOfNewAndChangedFields)
{
    Area(10, 10);
    const QByteArray start = WriteDocument();
    TFeldFlaeche *a = Area(100, 10);
    TFeldFlaeche *b = Area(200, 10);
    FUndo.AddUndoNew(QStringLiteral("eingefügt"), {a, b}, true);
    const QByteArray pasted = WriteDocument();
    FUndo.AddUndoChanged(QStringLiteral("Linksbündig ausrichten"), {a, b}, true);
    b->SetPosX(a->PosX());
    b->EndChanging();
    const QByteArray aligned = WriteDocument();

    FUndo.UndoGroupChanged(FBuffer);
    EXPECT_EQ(WriteDocument(), pasted);
    EXPECT_EQ(FBuffer.size(), 2u);
    FBuffer.clear();
    FUndo.UndoGroupNew(FBuffer);
    EXPECT_EQ(WriteDocument(), start);
    FUndo.RedoGroupNew(FBuffer);
    EXPECT_EQ(WriteDocument(), pasted);
    FBuffer.clear();
    FUndo.RedoGroupChanged(FBuffer);
    EXPECT_EQ(WriteDocument(), aligned);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Gruppe Linksbündig ausrichten"));
}

TEST_F(UndoRedoTest, FieldsChangedStepSelectsNothing)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(100, 10);
    const QByteArray before = WriteDocument();
    FUndo.AddUndoFields(QStringLiteral("Größe"), {a, b}, true);
    a->SetWidth(500);
    b->SetHeight(300);
    const QByteArray after = WriteDocument();
    FUndo.UndoFieldsChanged();
    EXPECT_EQ(WriteDocument(), before);
    EXPECT_FALSE(a->Selected());
    FUndo.RedoFieldsChanged();
    EXPECT_EQ(WriteDocument(), after);
}

// ---- Groups ----

TEST_F(UndoRedoTest, GroupingUndoneAndRedoneKeepsEveryID)
{
    Area(300, 600);
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(300, 10);
    TFeldFlaeche *c = Area(10, 300);
    Area(300, 300);
    const std::vector<int32_t> memberIDs{a->ID(), b->ID()};
    const QByteArray start = WriteDocument();
    const std::vector<int32_t> order = LayerIDs(Layer());
    TFeldGruppe *g = TFeldGruppe::Create({b, a});
    ASSERT_NE(g, nullptr);
    const int32_t groupID = g->ID();
    const QByteArray grouped = WriteDocument();
    ASSERT_EQ(FUndo.GetUndoAction(), uaFldGroupGrouped);

    EXPECT_EQ(FUndo.GetUndoFldGroupGrouped(FBuffer), nullptr);
    EXPECT_EQ(GetFelder()->Find(groupID), nullptr);
    EXPECT_EQ(IDs(FBuffer), memberIDs);
    // The former members lie where they lay before, selected, under their own IDs.
    EXPECT_EQ(LayerIDs(Layer()), order);
    EXPECT_EQ(WriteDocument(), start);
    for (int32_t id : memberIDs) {
        TFeldBasis *f = GetFelder()->Find(id);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Selected());
        EXPECT_EQ(f->Gruppe(), nullptr);
        EXPECT_EQ(f->Layer(), Layer());
    }
    EXPECT_EQ(GetFelder()->Count(), 5);
    EXPECT_NE(GetFelder()->Find(c->ID()), nullptr);

    ASSERT_EQ(FUndo.GetRedoAction(), uaFldGroupGrouped);
    TFeldGruppe *again = FUndo.GetRedoFldGroupGrouped();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ID(), groupID);
    EXPECT_EQ(IDs(again->Members()), memberIDs);
    EXPECT_EQ(WriteDocument(), grouped);

    // And once more, so the steps built while applying hold as well.
    FBuffer.clear();
    FUndo.GetUndoFldGroupGrouped(FBuffer);
    EXPECT_EQ(IDs(FBuffer), memberIDs);
    EXPECT_EQ(WriteDocument(), start);
    ASSERT_NE(FUndo.GetRedoFldGroupGrouped(), nullptr);
    EXPECT_EQ(WriteDocument(), grouped);
}

TEST_F(UndoRedoTest, UngroupingUndoneAndRedone)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(300, 10);
    Area(10, 300);
    TFeldGruppe *g = TFeldGruppe::Create({a, b});
    ASSERT_NE(g, nullptr);
    const int32_t groupID = g->ID();
    const std::vector<int32_t> memberIDs = IDs(g->Members());
    FUndo.Clear();
    const QByteArray grouped = WriteDocument();

    // The group command: one step, then the members go onto the layer and the group goes.
    FUndo.AddUndoRemoved(g, true);
    g->MoveObjects();
    GetFelder()->Delete(g);
    for (int32_t id : memberIDs)
        GetFelder()->Find(id)->SetSelected(false);
    const QByteArray dissolved = WriteDocument();

    ASSERT_EQ(FUndo.GetUndoAction(), uaFldGroupRemoved);
    TFeldGruppe *back = FUndo.GetUndoFldGroupRemoved();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ID(), groupID);
    EXPECT_EQ(IDs(back->Members()), memberIDs);
    EXPECT_EQ(WriteDocument(), grouped);

    EXPECT_EQ(FUndo.GetRedoFldGroupRemoved(FBuffer), nullptr);
    EXPECT_EQ(GetFelder()->Find(groupID), nullptr);
    EXPECT_EQ(IDs(FBuffer), memberIDs);
    for (TFeldBasis *f : FBuffer) {
        EXPECT_TRUE(f->Selected());
        EXPECT_EQ(f->Gruppe(), nullptr);
        EXPECT_GE(Layer()->IndexOf(f), 0);
    }
    // The members stand where dissolving the group put them.
    EXPECT_EQ(WriteDocument(), dissolved);
}

TEST_F(UndoRedoTest, GroupNewChangedAndDeletedStepsBringMembersAlong)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(300, 10);
    TFeldGruppe *g = TFeldGruppe::Create({a, b});
    ASSERT_NE(g, nullptr);
    const int32_t groupID = g->ID();
    FUndo.Clear();
    FUndo.AddUndoNew(QStringLiteral("neu"), g, true);
    const QByteArray start = WriteDocument();
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Gruppe (2 Objekte) neu"));

    FUndo.AddUndoChanged(QStringLiteral("verschoben"), g, true);
    g->ChangePos(50, 20, false);
    g->EndChanging();
    const QByteArray moved = WriteDocument();
    FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), g, true);
    GetFelder()->Delete(g);
    EXPECT_EQ(GetFelder()->Count(), 0);

    TFeldGruppe *back = FUndo.GetUndoFldGroupDeleted();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count(), 2);
    EXPECT_EQ(WriteDocument(), moved);
    EXPECT_EQ(FUndo.GetUndoFldGroupChanged(), GetFelder()->Find(groupID));
    EXPECT_EQ(WriteDocument(), start);
    EXPECT_EQ(FUndo.GetUndoFldGroupNew(), nullptr);
    EXPECT_EQ(GetFelder()->Count(), 0);

    TFeldGruppe *made = FUndo.GetRedoFldGroupNew();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(WriteDocument(), start);
    FUndo.GetRedoFldGroupChanged();
    EXPECT_EQ(WriteDocument(), moved);
    FUndo.GetRedoFldGroupDeleted();
    EXPECT_EQ(GetFelder()->Count(), 0);
}

// Random runs of the editing commands' steps: every undo gives back the document as it was before
// that step, every redo as it was after it.
TEST_F(UndoRedoTest, RandomRunsUndoAndRedoToTheSameBytes)
{
    int32_t kinds = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int32_t n) {
            return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
        };
        const auto top = [&] { return std::vector<TFeldBasis *>(Layer()->FelderList()); };
        const auto some = [&](size_t atLeast) {
            std::vector<TFeldBasis *> all = top();
            std::shuffle(all.begin(), all.end(), random);
            all.resize(std::min(all.size(), atLeast + static_cast<size_t>(pick(3))));
            return all;
        };
        std::vector<QByteArray> states{WriteDocument()};
        for (int step = 0; step < 24; ++step) {
            const std::vector<TFeldBasis *> fields = top();
            const int op = fields.size() < 3 ? 0 : pick(7);
            if (op == 0) {
                TFeldFlaeche *f = Area(static_cast<float>(pick(600)), static_cast<float>(pick(400)));
                // Placed at the bottom without a step of its own: the z order records one now.
                if (pick(2) && Layer()->Count() > 1)
                    Layer()->PutFeld(f, false);
                FUndo.AddUndoNew(QStringLiteral("neu"), f, true);
            } else if (op == 1) {
                TFeldBasis *f = fields[static_cast<size_t>(pick(static_cast<int32_t>(fields.size())))];
                FUndo.AddUndoChanged(QStringLiteral("verschoben"), f, true);
                f->ChangePos(static_cast<float>(pick(50) - 25), static_cast<float>(pick(50) - 25), false);
                f->EndChanging();
            } else if (op == 2) {
                const std::vector<TFeldBasis *> sel = some(1);
                FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), sel, true);
                for (TFeldBasis *f : sel)
                    GetFelder()->Delete(f);
            } else if (op == 3) {
                const std::vector<TFeldBasis *> sel = some(2);
                FUndo.AddUndoChanged(QStringLiteral("ausrichten"), sel, true);
                for (TFeldBasis *f : sel) {
                    f->ChangePos(static_cast<float>(pick(30)), 0, false);
                    f->EndChanging();
                }
            } else if (op == 4) {
                if (!TFeldGruppe::Create(some(2)))
                    continue;
            } else if (op == 5) {
                auto *g = dynamic_cast<TFeldGruppe *>(
                    fields[static_cast<size_t>(pick(static_cast<int32_t>(fields.size())))]);
                if (!g)
                    continue;
                FUndo.AddUndoRemoved(g, true);
                g->MoveObjects();
                GetFelder()->Delete(g);
            } else {
                // Copies of plain fields, one step recorded once they exist.
                std::vector<TFeldBasis *> copies;
                for (TFeldBasis *f : some(2))
                    if (!dynamic_cast<TFeldGruppe *>(f))
                        copies.push_back(Layer()->AddFeld(GetFelder()->CopyFeld(f, 20, 20), nullptr));
                if (copies.empty())
                    continue;
                FUndo.AddUndoNew(QStringLiteral("dupliziert"), copies, true);
            }
            states.push_back(WriteDocument());
        }
        ASSERT_EQ(static_cast<size_t>(FUndo.UndoCount()), states.size() - 1) << "seed " << seed;
        kinds += FUndo.UndoCount();
        std::vector<TFeldBasis *> buffer;
        const auto apply = [&](bool redo) {
            buffer.clear();
            switch (redo ? FUndo.GetRedoAction() : FUndo.GetUndoAction()) {
            case uaFieldNew:
                redo ? FUndo.GetRedoFieldNew() : FUndo.GetUndoFieldNew();
                break;
            case uaFieldChanged:
                redo ? FUndo.GetRedoFieldChanged() : FUndo.GetUndoFieldChanged();
                break;
            case uaFieldDeleted:
                redo ? FUndo.GetRedoFieldDeleted() : FUndo.GetUndoFieldDeleted();
                break;
            case uaFldGroupNew:
                redo ? FUndo.GetRedoFldGroupNew() : FUndo.GetUndoFldGroupNew();
                break;
            case uaFldGroupChanged:
                redo ? FUndo.GetRedoFldGroupChanged() : FUndo.GetUndoFldGroupChanged();
                break;
            case uaFldGroupDeleted:
                redo ? FUndo.GetRedoFldGroupDeleted() : FUndo.GetUndoFldGroupDeleted();
                break;
            case uaFldGroupGrouped:
                redo ? FUndo.GetRedoFldGroupGrouped() : FUndo.GetUndoFldGroupGrouped(buffer);
                break;
            case uaFldGroupRemoved:
                redo ? FUndo.GetRedoFldGroupRemoved(buffer) : FUndo.GetUndoFldGroupRemoved();
                break;
            case uaSelGroupNew:
                redo ? FUndo.RedoGroupNew(buffer) : FUndo.UndoGroupNew(buffer);
                break;
            case uaSelGroupChanged:
                redo ? FUndo.RedoGroupChanged(buffer) : FUndo.UndoGroupChanged(buffer);
                break;
            case uaSelGroupDeleted:
                redo ? FUndo.RedoGroupDeleted(buffer) : FUndo.UndoGroupDeleted(buffer);
                break;
            default:
                FAIL() << "unexpected step";
            }
            for (TFeldBasis *f : buffer)
                f->SetSelected(false);
        };
        for (size_t i = states.size() - 1; i > 0; --i) {
            const int kind = FUndo.GetUndoAction();
            apply(false);
            ASSERT_EQ(WriteDocument(), states[i - 1]) << "seed " << seed << " undo of kind " << kind;
        }
        for (size_t i = 1; i < states.size(); ++i) {
            const int kind = FUndo.GetRedoAction();
            apply(true);
            ASSERT_EQ(WriteDocument(), states[i]) << "seed " << seed << " redo of kind " << kind;
        }
        FUndo.Clear();
        GetFelder()->ClearList();
    }
    EXPECT_GT(kinds, 30 * 20);
}

// ---- Steps whose objects are gone ----

TEST_F(UndoRedoTest, AStepWhoseFieldIsGoneChangesNothingAndIsDropped)
{
    TFeldFlaeche *f = Area(10, 10);
    TFeldFlaeche *other = Area(100, 100);
    FUndo.AddUndoChanged(QStringLiteral("geändert"), f, true);
    // Deleted behind the history's back.
    GetFelder()->Delete(f);
    const QByteArray before = WriteDocument();
    EXPECT_EQ(FUndo.GetUndoFieldChanged(), nullptr);
    EXPECT_EQ(WriteDocument(), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 0);

    // A deletion to undo whose ID is taken again brings back nothing.
    FUndo.AddUndoDeleted(QStringLiteral("gelöscht"), other, true);
    const int32_t id = other->ID();
    auto copy = GetFelder()->CloneFeld(other);
    GetFelder()->Delete(other);
    Layer()->AddFeld(GetFelder()->Add(std::move(copy)), nullptr);
    ASSERT_NE(GetFelder()->Find(id), nullptr);
    const QByteArray taken = WriteDocument();
    EXPECT_EQ(FUndo.GetUndoFieldDeleted(), nullptr);
    EXPECT_EQ(WriteDocument(), taken);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 0);
}

TEST_F(UndoRedoTest, ReleasingTheDocumentEmptiesTheHistory)
{
    TFeldFlaeche *f = Area(10, 10);
    FUndo.AddUndoChanged(QStringLiteral("geändert"), f, true);
    GridStep(10);
    FUndo.UndoGrid();
    ReleaseLayoutDocument();
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 0);
}

// ---- Layout, card area, grid and guide lines ----

TEST_F(UndoRedoTest, LayoutAndCardAreaStepsRestoreTheirValues)
{
    TCZNLayout *layout = GetLayout();
    const QByteArray before = WriteDocument();
    FUndo.AddUndoLayout(QStringLiteral("Blatt"), layout, true);
    layout->SetSchnittmarken(!layout->Schnittmarken());
    const QByteArray changed = WriteDocument();
    ASSERT_NE(changed, before);
    FUndo.UndoLayout();
    EXPECT_EQ(WriteDocument(), before);
    FUndo.RedoLayout();
    EXPECT_EQ(WriteDocument(), changed);

    TLayoutBereich *card = layout->Visitenkarte();
    FUndo.AddUndoRegion(card, true);
    card->SetRandLinks(card->RandLinks() + 7);
    const QByteArray region = WriteDocument();
    FUndo.UndoRegion();
    EXPECT_EQ(WriteDocument(), changed);
    FUndo.RedoRegion();
    EXPECT_EQ(WriteDocument(), region);
}

TEST_F(UndoRedoTest, GridStepOfTheBackPageRestoresOnlyTheBackGrid)
{
    BackGrid()->SetGitterX(50);
    FrontGrid()->SetGitterX(50);
    UndoRedo().AddUndoGrid(BackID(), BackGrid(), true);
    BackGrid()->SetGitterX(80);
    BackGrid()->SetEinfangen(true);
    // The front page is shown and its grid changed outside any step.
    FrontGrid()->SetGitterX(65);

    FUndo.UndoGrid();
    EXPECT_EQ(BackGrid()->GitterX(), 50.0f);
    EXPECT_FALSE(BackGrid()->Einfangen());
    EXPECT_EQ(FrontGrid()->GitterX(), 65.0f);
    ASSERT_EQ(FHooks.Shown.size(), 1u);
    EXPECT_EQ(FHooks.Shown[0], GetLayout()->Rueckseite());

    FUndo.RedoGrid();
    EXPECT_EQ(BackGrid()->GitterX(), 80.0f);
    EXPECT_TRUE(BackGrid()->Einfangen());
    EXPECT_EQ(FrontGrid()->GitterX(), 65.0f);
}

TEST_F(UndoRedoTest, GuideLineSetStepRestoresAllLines)
{
    TFuehrungslinien *linien = GetLayout()->Vorderseite()->FLinien();
    linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 100, 100, 0), true);
    const QByteArray before = WriteDocument();
    FUndo.AddUndoGuidelines(FrontID(), linien, true);
    linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 200, 200, 45), true);
    linien->SetSichtbar(true);
    const QByteArray after = WriteDocument();
    FUndo.UndoGuidelines();
    EXPECT_EQ(WriteDocument(), before);
    EXPECT_EQ(linien->Count(), 1);
    FUndo.RedoGuidelines();
    EXPECT_EQ(WriteDocument(), after);
}

// Each grid and guide-line kind, recorded on the back page while the front page is shown, undone
// and redone twice: the back page is brought into view each time, the document goes back and forth
// between its two states, the step keeps its text, and the active line is the one the step is about
// (none after a line is taken away).
TEST_F(UndoRedoTest, EveryGridAndGuideKindIsUndoneAndRedoneTwiceOnItsPage)
{
    TFuehrungslinien *linien = GetLayout()->Rueckseite()->FLinien();
    TFuehrungslinie *linie = linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 120, 80, 90), true);
    const int32_t id = linie->ID();
    struct Case
    {
        const char *Name;
        TUndoAction Kind;
        std::function<void()> Change;
        QString Text;
        // The ID of the active line after undo and after redo; 0: none, -1: not looked at.
        int32_t AktAfterUndo;
        int32_t AktAfterRedo;
    };
    const std::vector<Case> cases = {
        {"grid", uaGridChanged,
         [&] {
             FUndo.AddUndoGrid(BackID(), BackGrid(), true);
             BackGrid()->SetGitterX(75);
             BackGrid()->SetEinrasten(!BackGrid()->Einrasten());
         },
         QStringLiteral("Gitterlinien/Raster verändert"), -1, -1},
        {"line set", uaGuidelinesChanged,
         [&] {
             FUndo.AddUndoGuidelines(BackID(), linien, true);
             linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 300, 200, 0), true);
         },
         QStringLiteral("Führungslinien verändert"), -1, -1},
        {"new line", uaGuidelineNew,
         [&] {
             TFuehrungslinie *neu =
                 linien->AddActiveLine(std::make_unique<TFuehrungslinie>(linien, 40, 300, 0), true);
             FUndo.AddUndoGuidelineNew(BackID(), neu->ID(), neu, true);
         },
         QStringLiteral("Neue Führungslinie"), 0, id + 1},
        {"line changed", uaGuidelineChanged,
         [&] {
             FUndo.AddUndoGuidelineChanged(QStringLiteral("Rotieren"), BackID(), linie, true);
             linie->SetDrehung(30);
         },
         QStringLiteral("Führungslinie geändert (Rotieren)"), id, id},
        {"line deleted", uaGuidelineDeleted,
         [&] {
             FUndo.AddUndoGuidelineDeleted(BackID(), id, linie, true);
             linien->DelLinie(linie);
         },
         QStringLiteral("Führungslinie gelöscht"), id, 0},
    };
    const auto apply = [&](bool Redo) {
        switch (Redo ? FUndo.GetRedoAction() : FUndo.GetUndoAction()) {
        case uaGridChanged:
            Redo ? FUndo.RedoGrid() : FUndo.UndoGrid();
            break;
        case uaGuidelinesChanged:
            Redo ? FUndo.RedoGuidelines() : FUndo.UndoGuidelines();
            break;
        case uaGuidelineNew:
            Redo ? FUndo.RedoGuidelineNew() : FUndo.UndoGuidelineNew();
            break;
        case uaGuidelineChanged:
            Redo ? FUndo.RedoGuidelineChanged() : FUndo.UndoGuidelineChanged();
            break;
        case uaGuidelineDeleted:
            Redo ? FUndo.RedoGuidelineDeleted() : FUndo.UndoGuidelineDeleted();
            break;
        default:
            FAIL() << "no grid or guide step";
        }
    };
    const auto aktID = [&] { return linien->AktLinie() ? linien->AktLinie()->ID() : 0; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        linien = GetLayout()->Rueckseite()->FLinien();
        linie = linien->AddLinie(std::make_unique<TFuehrungslinie>(linien, 120, 80, 90), true);
        ASSERT_EQ(linie->ID(), id);
        linien->SetAktLinie(linie);
        const QByteArray before = WriteDocument();
        c.Change();
        const QByteArray after = WriteDocument();
        ASSERT_NE(before, after);
        ASSERT_EQ(FUndo.GetUndoAction(), c.Kind);
        EXPECT_EQ(FUndo.GetUndoText(), c.Text);
        for (int round = 0; round < 2; ++round) {
            FHooks.Shown.clear();
            apply(false);
            EXPECT_EQ(WriteDocument(), before) << "undo " << round;
            EXPECT_EQ(FHooks.Shown, std::vector<TLayoutBasisSeite *>{GetLayout()->Rueckseite()});
            if (c.AktAfterUndo >= 0)
                EXPECT_EQ(aktID(), c.AktAfterUndo) << "undo " << round;
            ASSERT_EQ(FUndo.GetRedoAction(), c.Kind);
            EXPECT_EQ(FUndo.GetRedoText(), c.Text);
            FHooks.Shown.clear();
            apply(true);
            EXPECT_EQ(WriteDocument(), after) << "redo " << round;
            EXPECT_EQ(FHooks.Shown, std::vector<TLayoutBasisSeite *>{GetLayout()->Rueckseite()});
            if (c.AktAfterRedo >= 0)
                EXPECT_EQ(aktID(), c.AktAfterRedo) << "redo " << round;
            ASSERT_EQ(FUndo.GetUndoAction(), c.Kind);
            EXPECT_EQ(FUndo.GetUndoText(), c.Text);
        }
        EXPECT_EQ(FUndo.UndoCount(), 1);
        EXPECT_EQ(FUndo.RedoCount(), 0);
        // The front page's grid and lines are not touched.
        EXPECT_EQ(GetLayout()->Vorderseite()->FLinien()->Count(), 0);
    }
}

TEST_F(UndoRedoTest, StepsOfAPageThatIsGoneAreDropped)
{
    FUndo.AddUndoGrid(4711, FrontGrid(), true);
    FUndo.AddUndoGuidelineNew(4711, 1, nullptr, true);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    FUndo.UndoGrid();
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 0);
}

} // namespace
