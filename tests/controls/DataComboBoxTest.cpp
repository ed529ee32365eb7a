#include "DataComboBox.h"

#include "ControlTestMain.h"
#include "Exceptions.h"

#include <QPainter>
#include <QTest>

namespace {

int a, b, x;

TEST(DataComboBoxTest, DataFallsBackToNoData)
{
    TDataComboBox box;
    box.AddItem(QStringLiteral("A"), &a);
    box.AddItem(QStringLiteral("B"), &b);
    box.SetNoData(&a);
    box.SetData(&b);
    EXPECT_EQ(box.ItemIndex(), 1);
    box.SetData(&x);
    EXPECT_EQ(box.ItemIndex(), 0) << "an absent object selects the no-data item";
    box.SetNoData(nullptr);
    box.SetData(&x);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Data(), nullptr);
}

TEST(DataComboBoxTest, ValueHandlers)
{
    TDataComboBox box;
    box.AddValue(QStringLiteral("eins"), 1);
    box.AddValue(QStringLiteral("zwei"), 2);
    int calls = 0;
    box.OnGetValue = [&calls](QWidget *, void *Data, int32_t &Value) {
        ++calls;
        Value = TDataComboBox::PtrValue(Data) * 10;
    };
    box.SetItemIndex(-1);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(calls, 0) << "nothing selected and no no-data: the handler is not asked";
    box.SetItemIndex(1);
    EXPECT_EQ(box.Value(), 20);

    box.OnSetValue = [](QWidget *, void *Data, int32_t Value, bool &Match) {
        Match = TDataComboBox::PtrValue(Data) * 10 == Value;
    };
    box.SetValue(10);
    EXPECT_EQ(box.ItemIndex(), 0);
    box.SetValue(5);
    EXPECT_EQ(box.ItemIndex(), 0) << "no match keeps the old selection";

    EXPECT_EQ(box.Values(-1), -1);
    EXPECT_EQ(box.Values(box.count()), -1);
    EXPECT_EQ(box.Values(1), 2);
}

TEST(DataComboBoxTest, ObjectOutsideTheListRaisesTheIndexError)
{
    TDataComboBox box;
    box.AddItem(QStringLiteral("A"), &a);
    box.AddItem(QStringLiteral("B"), &b);
    box.AddItem(QStringLiteral("leer"), nullptr);
    struct TCase
    {
        int Index;
        void *Object; // expected when the index lies in the list
        bool Raises;
    };
    const TCase cases[] = {
        {0, &a, false}, {1, &b, false}, {2, nullptr, false}, {-1, nullptr, true},
        {3, nullptr, true}, {-7, nullptr, true}, {1000, nullptr, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Index);
        if (!c.Raises) {
            EXPECT_EQ(box.Object(c.Index), c.Object);
            continue;
        }
        try {
            box.Object(c.Index);
            ADD_FAILURE() << "no error for an index outside the list";
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(c.Index));
        }
    }
    box.clear();
    EXPECT_THROW(box.Object(0), EListError) << "an empty box has no item 0";
    // Reading the selection never asks for an item that is not there.
    box.SetNoData(&x);
    EXPECT_EQ(box.Data(), &x);
    EXPECT_EQ(box.Values(0), -1);
}

struct TEntry
{
    QString Name;
};

TEST(DataComboBoxTest, FillStringsKeepsTheSelectedObject)
{
    TEntry e1{QStringLiteral("Erster")}, e2{QStringLiteral("Zweiter")};
    TSortList<TEntry> list(
        {}, [](const TEntry *e) { return e->Name; }, TSortListClearString<TEntry>{}, false);
    list.Add(&e1);
    list.Add(&e2);
    TDataComboBox box;
    box.FillStrings(list, &e2, static_cast<TEntry *>(nullptr));
    EXPECT_EQ(box.Data(), &e2);
    box.FillStrings(list, static_cast<TEntry *>(nullptr), static_cast<TEntry *>(nullptr));
    EXPECT_EQ(box.Data(), &e2);
    EXPECT_EQ(box.count(), 2);
}

TEST(DataComboBoxTest, OnChangeOnlyForTheUser)
{
    TDataComboBox box;
    box.AddValue(QStringLiteral("eins"), 1);
    box.AddValue(QStringLiteral("zwei"), 2);
    int changes = 0;
    box.OnChange = [&changes] { ++changes; };
    box.SetValue(2);
    EXPECT_EQ(changes, 0);
    box.show();
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(DataComboBoxTest, ListBoxDivider)
{
    struct TCase
    {
        int Divider;
        bool LineUnderTwo, LineOverThree, LineUnderLast;
    };
    for (const TCase &c : {TCase{2, true, true, false}, TCase{4, false, false, false}}) {
        TMyListBox list;
        for (int i = 0; i < 5; ++i)
            list.AddItem(QStringLiteral("Ebene %1").arg(i), nullptr);
        list.SetDividerIndex(c.Divider);
        QImage img(100, 5 * 16, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int i = 0; i < 5; ++i)
            list.PaintItem(p, i, QRect(0, i * 16, 100, 16), false);
        p.end();
        auto grey = [&img](int y) { return qGray(img.pixel(90, y)) < 200; };
        // The line under an item is its last row (one above the rectangle's bottom edge); the
        // line over the next item is that item's second row.
        EXPECT_EQ(grey(2 * 16 + 15), c.LineUnderTwo) << c.Divider;
        EXPECT_EQ(grey(3 * 16 + 1), c.LineOverThree) << c.Divider;
        EXPECT_EQ(grey(4 * 16 + 15), c.LineUnderLast) << c.Divider;
        EXPECT_FALSE(grey(1 * 16 + 15));
        for (int y : {2 * 16 + 14, 3 * 16, 3 * 16 + 2})
            EXPECT_FALSE(grey(y)) << "row " << y << ", divider " << c.Divider;
    }
}

TEST(DataComboBoxTest, ListBoxEvents)
{
    TMyListBox list;
    for (const char *t : {"Rechteck", "Kreis", "Textfeld"})
        list.AddItem(QString::fromLatin1(t), nullptr);
    int changed = 0;
    list.OnChanged = [&changed] { ++changed; };
    list.SetItemIndex(1);
    EXPECT_EQ(changed, 1) << "a selection set in code is reported too";
    EXPECT_EQ(list.MatchIndex(QStringLiteral("kr")), 1);
    EXPECT_EQ(list.MatchIndex(QStringLiteral("feld")), 2);
    EXPECT_EQ(list.MatchIndex(QStringLiteral("xy")), -1);
    list.SetAutoSelect(true);
    int auto_ = 0;
    list.OnAutoSelect = [&auto_] { ++auto_; };
    list.SetAutoSelectIndex(1);
    EXPECT_TRUE(list.item(0)->isSelected());
    EXPECT_TRUE(list.item(1)->isSelected());
    EXPECT_FALSE(list.item(2)->isSelected());
    EXPECT_EQ(auto_, 1);
}

TEST(DataComboBoxTest, TypingInTheListBoxLeavesTheSelection)
{
    // The list box has no search by typing: letters move nothing, twice over.
    TMyListBox list;
    for (const char *t : {"Rechteck", "Kreis", "Textfeld", "Kurve"})
        list.AddItem(QString::fromLatin1(t), nullptr);
    list.show();
    list.SetItemIndex(0);
    int changed = 0;
    list.OnChanged = [&changed] { ++changed; };
    for (int round = 0; round < 2; ++round) {
        QTest::keyClicks(&list, QStringLiteral("kt"));
        EXPECT_EQ(list.ItemIndex(), 0) << "round " << round;
    }
    EXPECT_EQ(changed, 0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1) << "the arrow keys still move";
}

TEST(DataComboBoxTest, VirtualListAsksForTextAndObject)
{
    TMyListBox list;
    int objects[3] = {};
    list.OnData = [](QWidget *, int Index, QString &Data) {
        Data = QStringLiteral("Feld %1").arg(Index + 1);
    };
    list.OnDataObject = [&objects](QWidget *, int Index, void *&Object) { Object = &objects[Index]; };
    list.SetCount(3);
    EXPECT_EQ(list.Count(), 0) << "a count only for virtual lists";
    list.SetStyle(lbVirtual);
    list.SetCount(3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemText(2), QStringLiteral("Feld 3"));
    EXPECT_EQ(list.ItemText(3), QString());
    EXPECT_EQ(list.Object(1), &objects[1]);
    EXPECT_EQ(list.Object(3), nullptr);
    EXPECT_EQ(list.MatchIndex(QStringLiteral("feld 2")), 1);
    list.SetData(&objects[2]);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.Text(), QStringLiteral("Feld 3"));

    QImage img(100, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    list.PaintItem(p, 0, img.rect(), false);
    p.end();
    int dark = 0;
    for (int x = 0; x < 60; ++x)
        dark += qGray(img.pixel(x, 8)) < 128;
    EXPECT_GT(dark, 0) << "the text from OnData is drawn";

    list.SetCount(1);
    EXPECT_EQ(list.Count(), 1);
    list.SetStyle(lbOwnerDrawFixed);
    EXPECT_EQ(list.Count(), 0) << "leaving the virtual style empties the list";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
