#include "ObjPool.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

std::atomic<int> alive = 0;

struct Item
{
    explicit Item(int k, QString n = {}) : key(k), name(std::move(n)) { ++alive; }
    ~Item() { --alive; }
    int key;
    QString name;
};

int ByKey(const Item *a, const Item *b)
{
    return a->key < b->key ? -1 : (a->key > b->key ? 1 : 0);
}

std::vector<int> Keys(const TObjPool<Item> &pool)
{
    std::vector<int> keys;
    for (const Item *item : pool.List())
        keys.push_back(item ? item->key : -999);
    return keys;
}

class ObjPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { alive = 0; }
    void TearDown() override { EXPECT_EQ(alive, 0) << "entries leaked or freed twice"; }
};

} // namespace

TEST_F(ObjPoolTest, SortedAddGoesBeforeEqualEntriesAndKeySearchFindsTheEnds)
{
    TObjPool<Item> pool(TListSortCompare<Item>(ByKey), nullptr, true);
    for (int k : {3, 1, 2, 2})
        pool.Add(new Item(k));
    ASSERT_EQ(Keys(pool), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_TRUE(pool.Sorted());

    auto *another = new Item(2);
    EXPECT_EQ(pool.Add(another), 1);
    EXPECT_EQ(pool.Items(1), another);

    const Item k0(0), k1(1), k2(2), k3(3), k4(4);
    EXPECT_EQ(pool.IndexOfKey(&k2), 1);
    EXPECT_EQ(pool.IndexOfKey(&k1), 0);
    EXPECT_EQ(pool.IndexOfKey(&k3), 4);
    EXPECT_EQ(pool.IndexOfKey(&k0), -1);
    EXPECT_EQ(pool.IndexOfKey(&k4), -1);

    Item noItem(-1);
    EXPECT_EQ(pool.FindItem(&k4), nullptr);
    pool.SetNoItem(&noItem);
    EXPECT_EQ(pool.FindItem(&k4), &noItem);

    auto duplicate = std::make_unique<Item>(3);
    EXPECT_EQ(pool.AddNew(duplicate.get()), -1);
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(pool.AddNew(new Item(9)), 5);
}

TEST_F(ObjPoolTest, PoolWithoutCompareFindsNothingAndAppends)
{
    TObjPool<Item> pool(true);
    pool.Add(new Item(5));
    pool.Add(new Item(1));
    const Item key(1);
    EXPECT_EQ(pool.IndexOfKey(&key), -1);
    EXPECT_EQ(pool.FindItem(&key), nullptr);
    int32_t index = 77;
    EXPECT_FALSE(pool.Find(&key, index));
    EXPECT_EQ(index, 77);
    pool.Sort();
    EXPECT_FALSE(pool.Sorted());
    pool.SetSorted(true);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(pool.Add(new Item(0)), 2);
    EXPECT_EQ(Keys(pool), (std::vector<int>{5, 1, 0}));

    TObjPool<Item> empty(false);
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
}

TEST_F(ObjPoolTest, BadIndexesRaiseListErrorsWithTheIndexAndChangeNothing)
{
    TObjPool<Item> pool(true);
    for (int k = 0; k < 5; ++k)
        pool.Add(new Item(k));
    Item spare(99);
    struct Case
    {
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {[&] { pool.Delete(5); }, QStringLiteral("Der Index 5 liegt außerhalb der Grenzen")},
        {[&] { pool.Delete(-1); }, QStringLiteral("Der Index -1 liegt außerhalb der Grenzen")},
        {[&] { pool.Insert(6, &spare); }, QStringLiteral("Der Index 6 liegt außerhalb der Grenzen")},
        {[&] { pool.Items(5); }, QStringLiteral("Listenindex außerhalb des gültigen Bereichs (5)")},
        {[&] { pool.Remove(-3); }, QStringLiteral("Listenindex außerhalb des gültigen Bereichs (-3)")},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(Keys(pool), (std::vector<int>{0, 1, 2, 3, 4}));
    }
    pool.Insert(5, new Item(5));
    EXPECT_EQ(pool.Last()->key, 5);
}

TEST_F(ObjPoolTest, AssignCombinesByIdentityWithTheSourceOrWithListB)
{
    std::vector<std::unique_ptr<Item>> items;
    for (int k = 0; k <= 9; ++k)
        items.push_back(std::make_unique<Item>(k));
    const auto fill = [&items](TObjPool<Item> &pool, std::initializer_list<int> keys) {
        pool.RemoveAll();
        for (int k : keys)
            pool.Add(items[k].get());
    };
    struct Case
    {
        TListAssignOp op;
        std::vector<int> result;
    };
    // Pool 1 2 3 4 5 with the other list 3 4 6 7 (as 12345 with 346 in the list's own notation).
    const Case cases[] = {
        {laCopy, {3, 4, 6, 7}},     {laAnd, {3, 4}},       {laOr, {1, 2, 3, 4, 5, 6, 7}},
        {laXor, {1, 2, 5, 6, 7}},  {laSrcUnique, {1, 2, 5}}, {laDestUnique, {6, 7}},
    };
    TObjPool<Item> pool(false), source(false), listB(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.op));
        fill(pool, {1, 2, 3, 4, 5});
        fill(source, {3, 4, 6, 7});
        pool.Assign(source, c.op);
        EXPECT_EQ(Keys(pool), c.result);
        EXPECT_EQ(Keys(source), (std::vector<int>{3, 4, 6, 7})) << "the source stays as it was";

        // With ListB the pool's own entries give way to a copy of the source first.
        fill(pool, {9, 0});
        fill(source, {1, 2, 3, 4, 5});
        fill(listB, {3, 4, 6, 7});
        pool.Assign(source, c.op, &listB);
        EXPECT_EQ(Keys(pool), c.result);
    }

    // Equal keys are different entries: identity decides.
    Item other3(3);
    fill(pool, {1, 3});
    source.RemoveAll();
    source.Add(&other3);
    pool.Assign(source, laOr);
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 3, 3}));

    // A pool combined with itself.
    fill(pool, {1, 2});
    pool.Assign(pool, laOr);
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 2}));
    pool.Assign(pool, laXor);
    EXPECT_TRUE(Keys(pool).empty());

    // A sorted pool sorts what it took.
    TObjPool<Item> sorted(TListSortCompare<Item>(ByKey), nullptr, false);
    fill(sorted, {2, 8});
    fill(source, {7, 1, 5});
    sorted.Assign(source, laOr);
    EXPECT_EQ(Keys(sorted), (std::vector<int>{1, 2, 5, 7, 8}));
    EXPECT_TRUE(sorted.Sorted());

    // An owning pool would delete entries it does not own: refused, nothing changed.
    TObjPool<Item> owning(true);
    owning.Add(new Item(42));
    EXPECT_THROW(owning.Assign(source, laCopy), EListError);
    EXPECT_EQ(Keys(owning), (std::vector<int>{42}));
}

TEST_F(ObjPoolTest, OwningPoolFreesWhatItDropsButNeverNoItemOrRemovedEntries)
{
    Item noItem(-1);
    {
        TObjPool<Item> pool(TListSortCompare<Item>(ByKey), nullptr, true);
        pool.SetNoItem(&noItem);
        for (int k = 0; k < 5; ++k)
            pool.Add(new Item(k));
        std::unique_ptr<Item> replaced(pool.Items(4)); // SetItems frees nothing
        pool.SetItems(4, &noItem);
        pool.SetCount(3); // frees entry 3, keeps the NoItem entry
        EXPECT_EQ(alive, 3 + 2);
        pool.SetCount(6);
        EXPECT_FALSE(pool.Sorted());
        EXPECT_EQ(Keys(pool), (std::vector<int>{0, 1, 2, -999, -999, -999}));

        std::unique_ptr<Item> removed(pool.Remove(0));
        EXPECT_EQ(removed->key, 0);
        pool.Delete(0);
        EXPECT_EQ(alive, 4);
    }
    EXPECT_EQ(alive, 1); // the pool freed its last entry, not NoItem

    Item a(1), b(2);
    {
        TObjPool<Item> borrowing(false);
        borrowing.Add(&a);
        borrowing.Add(&b);
        borrowing.Delete(0);
        borrowing.Clear();
    }
    EXPECT_EQ(alive, 3);

    TObjPool<Item> notOwning(false);
    notOwning.Add(new Item(7));
    notOwning.Add(nullptr);
    notOwning.FreeAndClear();
    EXPECT_EQ(notOwning.Count(), 0);
    EXPECT_EQ(alive, 3);
}

TEST_F(ObjPoolTest, ReorderingKeepsExactOrderAndClearsSorted)
{
    TObjPool<Item> pool(TListSortCompare<Item>(ByKey), nullptr, true);
    for (int k = 1; k <= 4; ++k)
        pool.Add(new Item(k));
    Item *first = pool.First();
    Item *last = pool.Last();

    pool.MoveUp(first);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 2, 3, 4}));
    pool.SetSorted(true);
    pool.MoveDown(last);
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 2, 3, 4}));

    pool.SetSorted(true);
    const Item stranger(5);
    pool.MoveFirst(&stranger);
    EXPECT_TRUE(pool.Sorted()); // not in the pool: nothing changes

    pool.MoveDown(first);
    EXPECT_EQ(Keys(pool), (std::vector<int>{2, 1, 3, 4}));
    pool.MoveLast(first);
    EXPECT_EQ(Keys(pool), (std::vector<int>{2, 3, 4, 1}));
    pool.MoveFirst(last);
    EXPECT_EQ(Keys(pool), (std::vector<int>{4, 2, 3, 1}));
    pool.MoveUp(first);
    EXPECT_EQ(Keys(pool), (std::vector<int>{4, 2, 1, 3}));
    pool.Move(0, 3);
    EXPECT_EQ(Keys(pool), (std::vector<int>{2, 1, 3, 4}));
    pool.Exchange(0, 3);
    EXPECT_EQ(Keys(pool), (std::vector<int>{4, 1, 3, 2}));

    const std::vector<std::vector<int>> reversed = {{2, 1}, {3, 2, 1}, {4, 3, 2, 1}};
    for (const auto &expected : reversed) {
        TObjPool<Item> p(true);
        for (int k = 1; k <= int(expected.size()); ++k)
            p.Add(new Item(k));
        p.Reverse();
        EXPECT_EQ(Keys(p), expected);
    }
}

TEST_F(ObjPoolTest, SortByOwnOrForeignCompare)
{
    TObjPool<Item> pool(TSortListCompare<Item>([](const Item *a, const Item *b, uint32_t data) {
                            // Data picks the direction.
                            return data ? ByKey(b, a) : ByKey(a, b);
                        }),
                        nullptr, true);
    for (int k : {4, 9, 1, 7, 1, 3})
        pool.Add(new Item(k));
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 1, 3, 4, 7, 9}));
    pool.SetData(1);
    pool.Sort();
    EXPECT_TRUE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int>{9, 7, 4, 3, 1, 1}));
    pool.Sort(TListSortCompare<Item>(ByKey));
    EXPECT_FALSE(pool.Sorted());
    EXPECT_EQ(Keys(pool), (std::vector<int>{1, 1, 3, 4, 7, 9}));
}

TEST_F(ObjPoolTest, FillStringsCarriesCaptionsAndObjects)
{
    TObjPool<Item> pool([](const Item *i) { return i->name; }, true);
    auto *a = new Item(1, QStringLiteral("Vorderseite"));
    auto *b = new Item(2, QStringLiteral("Rückseite"));
    Item none(0, QStringLiteral("(keine)"));
    pool.Add(a);
    pool.Add(nullptr);
    pool.Add(b);
    pool.SetNoItem(&none);
    pool.Add(&none);

    TStringItems<Item> lines{{QStringLiteral("alt"), nullptr}};
    pool.FillStrings(lines, &none, false);
    EXPECT_EQ(lines, (TStringItems<Item>{{QStringLiteral("alt"), nullptr},
                                         {QStringLiteral("(keine)"), &none},
                                         {QStringLiteral("Vorderseite"), a},
                                         {QStringLiteral("Rückseite"), b},
                                         {QStringLiteral("(keine)"), &none}}));
    pool.FillStrings(lines, std::vector<Item *>{&none}, std::vector<Item *>{a});
    EXPECT_EQ(lines, (TStringItems<Item>{{QStringLiteral("(keine)"), &none},
                                         {QStringLiteral("Vorderseite"), a},
                                         {QStringLiteral("Rückseite"), b},
                                         {QStringLiteral("Vorderseite"), a}}));
    pool.FillStrings(lines, QStringLiteral("Alle"), true, nullptr);
    EXPECT_EQ(lines.front(), (TStringItem<Item>{QStringLiteral("Alle"), nullptr}));
    EXPECT_EQ(lines.size(), 4u);
    pool.FillStringsExclude(lines, b, true);
    EXPECT_EQ(lines.size(), 2u);
    pool.RemoveItem(&none);

    TObjPool<Item> silent(false);
    silent.Add(a);
    silent.FillListItems(lines, nullptr);
    EXPECT_EQ(lines.size(), 2u); // no caption function: untouched
}

TEST_F(ObjPoolTest, ThreadSavePoolTakesAddsFromTwoThreads)
{
    TObjPool<Item> pool(TListSortCompare<Item>(ByKey), nullptr, true, true);
    auto fill = [&pool](int start) {
        for (int k = start; k < 2000; k += 2)
            pool.Add(new Item(k));
    };
    std::thread even(fill, 0);
    std::thread odd(fill, 1);
    even.join();
    odd.join();
    ASSERT_EQ(pool.Count(), 2000);
    pool.LockList();
    for (int k = 0; k < 2000; ++k)
        EXPECT_EQ(pool.Items(k)->key, k);
    pool.UnlockList();
}
