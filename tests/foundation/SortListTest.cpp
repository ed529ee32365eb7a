#include "SortList.h"

#include <algorithm>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct Rec
{
    explicit Rec(int k = 0, int t = 0, QString n = {}) : key(k), tag(t), name(std::move(n)) {}
    int key;
    int tag; // tells equal keys apart
    QString name;
};

int ByKey(const Rec *a, const Rec *b, uint32_t)
{
    return a->key < b->key ? -1 : (a->key > b->key ? 1 : 0);
}

// A list that owns plain records, released by delete.
TSortList<Rec> OwningList()
{
    return TSortList<Rec>(
        ByKey, [](const Rec *r) { return r->name; }, TSortListClearString<Rec>(), true);
}

std::vector<int> Keys(const TSortList<Rec> &list)
{
    std::vector<int> keys;
    for (const Rec *r : list.List())
        keys.push_back(r->key);
    return keys;
}

} // namespace

TEST(SortList, RunOfEqualItemsFindFindFirstAndAdd)
{
    TSortList<Rec> list(ByKey, nullptr, TSortListClearString<Rec>(), true);
    int tag = 0;
    for (int k : {2, 3, 1, 2, 2})
        list.Add(new Rec{k, ++tag});
    ASSERT_EQ(Keys(list), (std::vector<int>{1, 2, 2, 2, 3}));

    const Rec two{2};
    int32_t found = -1;
    EXPECT_TRUE(list.Find(&two, found));
    EXPECT_GE(found, 1);
    EXPECT_LE(found, 3);
    int32_t first = -1;
    EXPECT_TRUE(list.FindFirst(&two, first, ByKey));
    EXPECT_EQ(first, 1);

    auto *fourth = new Rec{2, 99};
    EXPECT_EQ(list.Add(fourth), found);
    EXPECT_EQ(list.Items(found), fourth);
    EXPECT_EQ(list.Items(found + 1)->key, 2); // directly before the item Find met

    const Rec zero{0}, nine{9};
    int32_t at = -1;
    EXPECT_FALSE(list.Find(&zero, at));
    EXPECT_EQ(at, 0);
    EXPECT_FALSE(list.FindFirst(&nine, at, ByKey));
    EXPECT_EQ(at, 6);
    EXPECT_EQ(list.IndexOfKey(&nine), -1);
    EXPECT_EQ(list.FindItem(&nine), nullptr);
}

TEST(SortList, QuickSortAgreesWithAReferenceSortOnEveryShape)
{
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 3, 17, 500}) {
        for (int range : {1, 3, 1000}) {
            std::vector<Rec> recs(n);
            for (Rec &r : recs)
                r.key = int(random() % range);
            std::vector<Rec *> list;
            for (Rec &r : recs)
                list.push_back(&r);
            ASSERT_TRUE(SortListWithData<Rec>(list, ByKey, 0));
            std::vector<int> keys, expected;
            for (Rec *r : list)
                keys.push_back(r->key);
            for (Rec &r : recs)
                expected.push_back(r.key);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(keys, expected) << n << " items in range " << range;
        }
    }
    std::vector<Rec *> none;
    EXPECT_FALSE(SortListWithData<Rec>(none, nullptr, 0));
}

TEST(SortList, SortedSwitchedOnWithoutCompareAppends)
{
    TSortList<Rec> list(nullptr, nullptr, TSortListClearString<Rec>(), true);
    EXPECT_FALSE(list.Sorted());
    list.Add(new Rec{5});
    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.Add(new Rec{1}), 1);
    EXPECT_EQ(Keys(list), (std::vector<int>{5, 1}));
    const Rec key{1};
    EXPECT_EQ(list.IndexOfKey(&key), -1);
}

TEST(SortList, IndexErrorsCarryTheIndexAndInsertAtCountAppends)
{
    TSortList<Rec> list(nullptr, nullptr, TSortListClearString<Rec>(), true);
    for (int k = 0; k < 3; ++k)
        list.Add(new Rec{k});
    Rec spare{7};
    for (int32_t bad : {-1, 3}) {
        try {
            list.Delete(bad);
            ADD_FAILURE() << bad;
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Der Index %1 liegt außerhalb der Grenzen").arg(bad));
        }
    }
    EXPECT_THROW(list.Insert(4, &spare), EListError);
    EXPECT_THROW(list.Remove(3), EListError);
    list.Insert(3, new Rec{3});
    EXPECT_EQ(Keys(list), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SortList, ReleaseRuleAndFailingReleasesStillReleaseTheRest)
{
    std::vector<int> freed;
    {
        TSortList<Rec> list(nullptr, nullptr, TSortListFreeItem<Rec>([&](Rec *&r) {
                                freed.push_back(r->key);
                                const bool fail = r->key == 2;
                                delete r;
                                r = nullptr;
                                if (fail)
                                    throw std::runtime_error("Freigabe fehlgeschlagen");
                            }));
        for (int k = 1; k <= 4; ++k)
            list.Add(new Rec{k});
        list.Add(nullptr);
        list.Delete(1); // key 2: the failure is swallowed
        EXPECT_EQ(list.Count(), 4);
    }
    EXPECT_EQ(freed, (std::vector<int>{2, 1, 3, 4}));

    int cleared = 0;
    Rec noItem{0};
    {
        TSortList<Rec> list(
            ByKey, nullptr, [&](Rec *) { ++cleared; }, true);
        list.SetNoItem(&noItem);
        list.Add(new Rec{1});
        list.Add(&noItem); // never released by Clear
    }
    EXPECT_EQ(cleared, 1);

    TSortList<Rec> borrowing(ByKey, nullptr, TSortListClearString<Rec>(), false);
    borrowing.Add(new Rec{3});
    borrowing.FreeAndClear(); // releases even when not owning
    EXPECT_EQ(borrowing.Count(), 0);
}

TEST(SortList, AddNewUsesSameItemsAndAssignCopies)
{
    TSortList<Rec> list = OwningList();
    list.SetSameItems([](const Rec *a, const Rec *b) { return a->name == b->name; });
    list.Add(new Rec{1, 0, QStringLiteral("a")});
    list.Add(new Rec{2, 0, QStringLiteral("b")});
    Rec probe{9, 0, QStringLiteral("b")};
    EXPECT_EQ(list.AddNew(&probe), 1);
    EXPECT_EQ(list.Count(), 2);

    TSortList<Rec> copy = OwningList();
    copy.Assign(list, [](const Rec *r) { return new Rec(*r); });
    EXPECT_EQ(Keys(copy), (std::vector<int>{1, 2}));
    EXPECT_NE(copy.First(), list.First());
}

TEST(SortList, FillOperationsReplaceEmptyCaptionsByABlank)
{
    TSortList<Rec> list = OwningList();
    Rec *named = new Rec{1, 0, QStringLiteral("Müller")};
    Rec *unnamed = new Rec{2};
    list.Add(named);
    list.Add(unnamed);
    TStringItems<Rec> lines;
    list.FillStrings(lines, nullptr, true);
    EXPECT_EQ(lines, (TStringItems<Rec>{{QStringLiteral("Müller"), named}, {QStringLiteral(" "), unnamed}}));
    list.FillStrings(lines, QStringLiteral("keine"), true, nullptr);
    EXPECT_EQ(lines.front(), (TStringItem<Rec>{QStringLiteral("keine"), nullptr}));
    list.FillStringsExclude(lines, named, true);
    EXPECT_EQ(lines, (TStringItems<Rec>{{QStringLiteral(" "), unnamed}}));
}

TEST(ThreadFiFoList, QueueOrderUnionAndEmptyAnswer)
{
    TThreadFiFoList<Rec> fifo;
    EXPECT_EQ(fifo.Get(), nullptr);
    Rec a{1}, b{2};
    fifo.Put(&b);
    fifo.Add({&a, &b, &a});
    EXPECT_EQ(fifo.Count(), 2);
    EXPECT_EQ(fifo.Get(), &b);
    EXPECT_EQ(fifo.Get(), &a);
    EXPECT_EQ(fifo.Get(), nullptr);
    fifo.Put(&a);
    fifo.Clear();
    EXPECT_EQ(fifo.Count(), 0);
}

TEST(ThreadFiFoList, ConsumerThreadReceivesEveryItemInOrder)
{
    constexpr int n = 5000;
    std::vector<Rec> recs(n);
    for (int i = 0; i < n; ++i)
        recs[i].key = i;
    TThreadFiFoList<Rec> fifo;
    std::vector<int> received;
    std::thread consumer([&] {
        while (int(received.size()) < n) {
            if (Rec *r = fifo.Get())
                received.push_back(r->key);
            else
                std::this_thread::yield();
        }
    });
    for (int i = 0; i < n; i += 10) {
        std::vector<Rec *> batch;
        for (int j = i; j < i + 10; ++j)
            batch.push_back(&recs[j]);
        fifo.Add(batch);
    }
    consumer.join();
    std::vector<int> expected(n);
    for (int i = 0; i < n; ++i)
        expected[i] = i;
    EXPECT_EQ(received, expected);
}
