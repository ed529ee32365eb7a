/*
 * Checks the replaceable services the editor calls: what they do with nothing installed, that an
 * installed object receives the calls, and that passing null or an empty maker brings the default
 * back. The services are global, so each test that installs something removes it before its local
 * objects go out of scope. The plain layer panel is tested as well, as a list of field lines with
 * forgiving indices.
 */
#include "EditServices.h"

#include <gtest/gtest.h>

namespace {

class TCountingStatus : public TFrmStatus
{
public:
    void OneStep() override { ++Steps; }
    int Steps = 0;
};

class TRecordingHooks : public TMainWindowHooks
{
public:
    void SetStatusText(const QString &Text) override { Last = Text; }
    QString Last;
};

// Adds nothing to its base; its type alone lets dynamic_cast tell whether the installed maker was
// used.
class TMarkedFrame : public TFraLayer
{
};

// Different numbers give different addresses, and any number but 0 gives a non-null one, so lines
// can be compared by pointer.
TFeldBasis *FakeFeld(intptr_t N)
{
    // Lines only carry the pointer; it is never followed.
    return reinterpret_cast<TFeldBasis *>(N * 16);
}

} // namespace

TEST(EditServicesTest, DefaultsAnswerNothingAndDoNothing)
{
    EXPECT_EQ(EditHelper().SelCount(), 0);
    EditHelper().ClearSelBuffer();
    // Even after an add, the default helper still counts no selection.
    EditHelper().AddSelBuffer(nullptr, true);
    EditHelper().AddUndoPaste();
    EditHelper().ClipboardCopy("QZS: CZN-Field");
    EXPECT_EQ(EditHelper().SelCount(), 0);
    UndoRedo().AddUndoLayerFields(1, nullptr, true);
    UndoRedo().AddUndoGrouped(nullptr, {}, true);
    FrmStatus().OneStep();
    SetStatusText("~Text~ ausgewählt");
    MainWindowHooks().ProcessMessages();
    EXPECT_EQ(FrmFeldInspektor(), nullptr);
}

TEST(EditServicesTest, InstalledServiceIsCalledUntilRemoved)
{
    TCountingStatus Status;
    TRecordingHooks Hooks;
    SetFrmStatus(&Status);
    SetMainWindowHooks(&Hooks);
    FrmStatus().OneStep();
    FrmStatus().OneStep();
    SetStatusText("Layer ~Standard~");
    // Both objects are locals and must be uninstalled before the test returns, or the globals
    // would point at dead objects.
    SetFrmStatus(nullptr);
    SetMainWindowHooks(nullptr);
    // This step and the next text go to the defaults, so the count stays at 2 and the last text is
    // the earlier one.
    FrmStatus().OneStep();
    SetStatusText("danach");
    EXPECT_EQ(Status.Steps, 2);
    EXPECT_EQ(Hooks.Last, "Layer ~Standard~");
}

TEST(EditServicesTest, PlainPanelKeepsWhatTheLayerReadsBack)
{
    auto Frame = CreateFraLayer();
    ASSERT_NE(Frame, nullptr);
    EXPECT_FALSE(Frame->Active());
    Frame->SetActive(true);
    EXPECT_TRUE(Frame->Active());

    TFeldLines &Lines = Frame->LBFelder();
    Lines.Add(FakeFeld(1), false);
    Lines.Add(FakeFeld(3), true);
    Lines.Insert(1, FakeFeld(2), false);
    // An index past the end or below zero appends: the lines run 1, 3, then 1, 2, 3, then 4 and 5
    // join at the end.
    Lines.Insert(99, FakeFeld(4), false);
    Lines.Insert(-1, FakeFeld(5), false);
    ASSERT_EQ(Lines.Count(), 5);
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_EQ(Lines.Feld(I), FakeFeld(I + 1));
    // Field 3 was added as selected at index 1; the insert before it moved it to 2 and its mark
    // went along.
    EXPECT_TRUE(Lines.Selected(2));
    EXPECT_EQ(Lines.IndexOf(FakeFeld(4)), 3);
    EXPECT_EQ(Lines.IndexOf(FakeFeld(9)), -1);
    Lines.Delete(0);
    // With four lines left, index 7 is out of range and the call is ignored.
    Lines.Delete(7);
    EXPECT_EQ(Lines.Count(), 4);
    EXPECT_EQ(Lines.Feld(0), FakeFeld(2));
}

TEST(EditServicesTest, InstalledPanelMakerIsUsed)
{
    SetFraLayerMaker([] { return std::make_unique<TMarkedFrame>(); });
    auto Frame = CreateFraLayer();
    EXPECT_NE(dynamic_cast<TMarkedFrame *>(Frame.get()), nullptr);
    // An empty function brings back the plain panel.
    SetFraLayerMaker({});
    Frame = CreateFraLayer();
    EXPECT_EQ(dynamic_cast<TMarkedFrame *>(Frame.get()), nullptr);
}
