#pragma once

#include "Exceptions.h"
#include "SortList.h"

#include <QString>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Entry first, key second; see TSortListCompare for the sign convention.
template <class T> using TListSortCompare = std::function<int(const T *item, const T *key)>;
template <class T> using TObjPoolGetString = std::function<QString(const T *obj)>;
template <class T> using TObjPoolSameItems = std::function<bool(const T *item1, const T *item2)>;

enum TDirection : uint8_t { FromBeginning, FromEnd };

// How Assign combines a pool with another list (entries compared by identity): copy, intersection,
// union, symmetric difference, the pool's entries not in the other, the other's entries not in the pool.
enum TListAssignOp : uint8_t { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// Ordered list of objects that can own them (delete them when they leave the list or with the pool),
// keep them in the order of a compare, find them by key and reorder them. With ThreadSave every
// changing operation runs under a recursive lock; callers that iterate take LockList themselves.
template <class T> class TObjPool
{
public:
    // Only a real bool: a captureless lambda would otherwise convert to one.
    template <std::same_as<bool> Bool>
    explicit TObjPool(Bool autoFree, bool threadSave = false) : FAutoFree(autoFree)
    {
        MakeLock(threadSave);
    }
    TObjPool(TObjPoolGetString<T> getString, bool autoFree, bool threadSave = false)
        : FAutoFree(autoFree), FGetString(std::move(getString))
    {
        MakeLock(threadSave);
    }
    TObjPool(TListSortCompare<T> compare, TObjPoolGetString<T> getString, bool autoFree,
             bool threadSave = false)
        : FAutoFree(autoFree), FSorted(bool(compare)), FListCompare(std::move(compare)),
          FGetString(std::move(getString))
    {
        MakeLock(threadSave);
    }
    TObjPool(TSortListCompare<T> compare, TObjPoolGetString<T> getString, bool autoFree,
             bool threadSave = false)
        : FAutoFree(autoFree), FSorted(bool(compare)), FSortCompare(std::move(compare)),
          FGetString(std::move(getString))
    {
        MakeLock(threadSave);
    }
    TObjPool(const TObjPool &) = delete;
    TObjPool &operator=(const TObjPool &) = delete;
    virtual ~TObjPool()
    {
        Guard guard(*this);
        FreeEntries(0, false);
        FList.clear();
    }

    void LockList()
    {
        if (FLock)
            FLock->lock();
    }
    void UnlockList()
    {
        if (FLock)
            FLock->unlock();
    }

    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    // Clears Sorted; an owning pool deletes the entries it drops; growing adds nullptr entries.
    void SetCount(int32_t value)
    {
        Guard guard(*this);
        if (value < 0)
            RaiseListBoundsError(value);
        FSorted = false;
        if (value < Count())
            FreeEntries(value, false);
        FList.resize(static_cast<size_t>(value), nullptr);
    }
    int32_t Capacity() const { return static_cast<int32_t>(FList.capacity()); }
    void SetCapacity(int32_t value) { FList.reserve(static_cast<size_t>(std::max(value, 0))); }

    T *Items(int32_t index) const
    {
        CheckIndex(index);
        return FList[index];
    }
    // Neither deletes the old entry nor keeps the order.
    void SetItems(int32_t index, T *obj)
    {
        Guard guard(*this);
        CheckIndex(index);
        FList[index] = obj;
    }
    const std::vector<T *> &List() const { return FList; }

    uint32_t Data() const { return FData; }
    void SetData(uint32_t value) { FData = value; }
    T *NoItem() const { return FNoItem; }
    void SetNoItem(T *value) { FNoItem = value; }
    const TObjPoolSameItems<T> &SameItems() const { return FSameItems; }
    void SetSameItems(TObjPoolSameItems<T> value) { FSameItems = std::move(value); }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value)
    {
        Guard guard(*this);
        if (value && !FSorted)
            Sort();
        else
            FSorted = value;
    }

    // Sorted: inserted before every entry that compares equal; else appended.
    int32_t Add(T *obj)
    {
        Guard guard(*this);
        int32_t index = Count();
        if (FSorted)
            Find(obj, index);
        FList.insert(FList.begin() + index, obj);
        return index;
    }

    // -1 and nothing added when an equal entry is there; the caller keeps obj then.
    int32_t AddNew(T *obj)
    {
        Guard guard(*this);
        if (IndexOfKey(obj) >= 0)
            return -1;
        return Add(obj);
    }

    // Combines the entries with source's by op; with listB the pool first copies source and is
    // then combined with listB. A sorted pool sorts afterwards. No entry changes owner, so an
    // owning pool refuses: it would delete what it took and keep what it dropped.
    void Assign(const TObjPool &source, TListAssignOp op, const TObjPool *listB = nullptr)
    {
        Guard guard(*this);
        if (FAutoFree)
            throw EListError(QStringLiteral("Eine Liste, die ihre Einträge besitzt, kann nicht zugewiesen werden"));
        const std::vector<T *> other = listB ? listB->Snapshot() : source.Snapshot();
        if (listB)
            FList = source.Snapshot();
        FList = Combined(std::move(FList), other, op);
        if (FSorted)
            Sort();
    }

    // A sorted pool ignores index and adds at the sorted place.
    void Insert(int32_t index, T *obj)
    {
        Guard guard(*this);
        if (index < 0 || index > Count())
            RaiseListBoundsError(index);
        if (FSorted)
            Add(obj);
        else
            FList.insert(FList.begin() + index, obj);
    }

    // Lower bound: index receives the first place whose entry does not sort before key.
    bool Find(const T *key, int32_t &index) const
    {
        Guard guard(*this);
        if (!HasCompare())
            return false;
        int32_t lo = 0;
        int32_t hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            const int32_t mid =
                static_cast<int32_t>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
            const int c = CompareEntries(FList[mid], key);
            if (c >= 0) {
                hi = mid - 1;
                if (c == 0)
                    found = true;
            } else {
                lo = mid + 1;
            }
        }
        index = lo;
        return found;
    }

    int32_t IndexOfKey(const T *key) const
    {
        if (!HasCompare())
            return -1;
        if (FSorted) {
            int32_t index = -1;
            return Find(key, index) ? index : -1;
        }
        Guard guard(*this);
        for (int32_t i = 0; i < Count(); ++i)
            if (CompareEntries(FList[i], key) == 0)
                return i;
        return -1;
    }

    int32_t IndexOf(const T *item) const { return IndexOfItem(item, FromBeginning); }
    int32_t IndexOfItem(const T *item, TDirection direction) const
    {
        const auto matches = [&](const T *entry) {
            return FSameItems ? FSameItems(entry, item) : entry == item;
        };
        if (direction == FromBeginning) {
            for (int32_t i = 0; i < Count(); ++i)
                if (matches(FList[i]))
                    return i;
        } else {
            for (int32_t i = Count() - 1; i >= 0; --i)
                if (matches(FList[i]))
                    return i;
        }
        return -1;
    }

    T *FindItem(const T *key) const
    {
        Guard guard(*this);
        const int32_t index = IndexOfKey(key);
        return index >= 0 ? FList[index] : FNoItem;
    }

    T *SearchObject(const T *key, const TListSortCompare<T> &compare) const
    {
        Guard guard(*this);
        if (compare)
            for (T *entry : FList)
                if (compare(entry, key) == 0)
                    return entry;
        return FNoItem;
    }

    T *First() const
    {
        Guard guard(*this);
        return FList.empty() ? FNoItem : FList.front();
    }
    T *Last() const
    {
        Guard guard(*this);
        return FList.empty() ? FNoItem : FList.back();
    }

    void Delete(int32_t index)
    {
        Guard guard(*this);
        if (index < 0 || index >= Count())
            RaiseListBoundsError(index);
        T *obj = FList[index];
        FList.erase(FList.begin() + index);
        if (FAutoFree && obj != FNoItem)
            delete obj;
    }
    void DeleteItem(const T *obj)
    {
        Guard guard(*this);
        const auto it = std::find(FList.begin(), FList.end(), obj);
        if (it != FList.end())
            Delete(static_cast<int32_t>(it - FList.begin()));
    }
    void DeleteWithKey(const T *key)
    {
        Guard guard(*this);
        const int32_t index = IndexOfKey(key);
        if (index >= 0)
            Delete(index);
    }

    // Hands the entry back without deleting it.
    T *Remove(int32_t index)
    {
        Guard guard(*this);
        CheckIndex(index);
        T *obj = FList[index];
        FList.erase(FList.begin() + index);
        return obj;
    }
    void RemoveItem(const T *obj)
    {
        Guard guard(*this);
        const auto it = std::find(FList.begin(), FList.end(), obj);
        if (it != FList.end())
            FList.erase(it);
    }
    void RemoveAll()
    {
        Guard guard(*this);
        FList.clear();
    }

    void Clear()
    {
        Guard guard(*this);
        FreeEntries(0, false);
        FList.clear();
    }
    // Deletes every entry except NoItem, owning or not.
    void FreeAndClear()
    {
        FreeEntries(0, true);
        FList.clear();
    }

    // Replaces the entry at IndexOfKey(oldItem); neither deletes nor re-sorts.
    void ChangeItems(const T *oldItem, T *newItem)
    {
        Guard guard(*this);
        const int32_t index = IndexOfKey(oldItem);
        if (index >= 0)
            FList[index] = newItem;
    }

    void Move(int32_t curIndex, int32_t newIndex)
    {
        Guard guard(*this);
        CheckIndex(curIndex);
        CheckIndex(newIndex);
        FSorted = false;
        T *obj = FList[curIndex];
        FList.erase(FList.begin() + curIndex);
        FList.insert(FList.begin() + newIndex, obj);
    }
    void MoveUp(const T *obj)
    {
        MoveBy(obj, [](int32_t i, int32_t) { return std::max(i - 1, 0); });
    }
    void MoveDown(const T *obj)
    {
        MoveBy(obj, [](int32_t i, int32_t n) { return std::min(i + 1, n - 1); });
    }
    void MoveFirst(const T *obj)
    {
        MoveBy(obj, [](int32_t, int32_t) { return 0; });
    }
    void MoveLast(const T *obj)
    {
        MoveBy(obj, [](int32_t, int32_t n) { return n - 1; });
    }

    void Exchange(int32_t index1, int32_t index2)
    {
        FSorted = false;
        if (Count() <= 1)
            return;
        CheckIndex(index1);
        CheckIndex(index2);
        std::swap(FList[index1], FList[index2]);
    }
    void Reverse()
    {
        FSorted = false;
        if (Count() > 1)
            std::reverse(FList.begin(), FList.end());
    }

    // By the pool's own compare; Sorted afterwards tells whether there was one.
    void Sort()
    {
        Guard guard(*this);
        FSorted = HasCompare();
        if (FSorted && FList.size() > 1)
            SortListDetail::QuickSortRange(FList.data(), 0, Count() - 1,
                                           [this](const T *a, const T *b) { return CompareEntries(a, b); });
    }
    // By a foreign compare; the pool is no longer in its own order.
    void Sort(const TListSortCompare<T> &compare)
    {
        Guard guard(*this);
        FSorted = false;
        if (compare && FList.size() > 1)
            SortListDetail::QuickSortRange(FList.data(), 0, Count() - 1, compare);
    }
    void Sort(const TSortListCompare<T> &compare)
    {
        Guard guard(*this);
        FSorted = false;
        SortListWithData<T>(FList, compare, FData);
    }

    // The fill operations do nothing without a caption function.
    void FillStrings(TStringItems<T> &strings, T *emptyObject, bool doClear) const
    {
        Guard guard(*this);
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        if (emptyObject)
            AddLine(strings, emptyObject);
        AddEntries(strings, nullptr, false);
    }
    void FillStrings(TStringItems<T> &strings, const std::vector<T *> &extraBefore) const
    {
        FillStrings(strings, extraBefore, {});
    }
    void FillStrings(TStringItems<T> &strings, const std::vector<T *> &extraBefore,
                     const std::vector<T *> &extraBehind) const
    {
        Guard guard(*this);
        if (!FGetString)
            return;
        strings.clear();
        AddObjects(strings, extraBefore);
        AddEntries(strings, nullptr, true);
        AddObjects(strings, extraBehind);
    }
    void FillStrings(TStringItems<T> &strings, const QString &emptyText, bool doClear, T *emptyItem) const
    {
        Guard guard(*this);
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        strings.push_back({emptyText, emptyItem});
        AddEntries(strings, nullptr, false);
    }
    void FillStringsExclude(TStringItems<T> &strings, const T *exclude, bool doClear) const
    {
        Guard guard(*this);
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        AddEntries(strings, exclude, false);
    }
    void FillListItems(TStringItems<T> &listItems, const T *exclude) const
    {
        Guard guard(*this);
        if (!FGetString)
            return;
        listItems.clear();
        AddEntries(listItems, exclude, false);
    }

private:
    // Takes the pool's lock when it has one.
    class Guard
    {
    public:
        explicit Guard(const TObjPool &pool) : FMutex(pool.FLock.get())
        {
            if (FMutex)
                FMutex->lock();
        }
        ~Guard()
        {
            if (FMutex)
                FMutex->unlock();
        }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        std::recursive_mutex *FMutex;
    };

    void MakeLock(bool threadSave)
    {
        if (threadSave)
            FLock = std::make_unique<std::recursive_mutex>();
    }

    bool HasCompare() const { return bool(FListCompare) || bool(FSortCompare); }
    int CompareEntries(const T *entry, const T *key) const
    {
        return FListCompare ? FListCompare(entry, key) : FSortCompare(entry, key, FData);
    }

    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
    }

    // Deletes the entries from index `from` on, owning or (with force) not; each slot is emptied
    // before its entry is deleted, so a destructor that looks into the pool finds no dangling entry.
    void FreeEntries(int32_t from, bool force)
    {
        if (!FAutoFree && !force)
            return;
        for (size_t i = static_cast<size_t>(from); i < FList.size(); ++i) {
            T *obj = std::exchange(FList[i], nullptr);
            if (obj != FNoItem)
                delete obj;
        }
    }

    template <class NewIndex> void MoveBy(const T *obj, NewIndex newIndex)
    {
        Guard guard(*this);
        const auto it = std::find(FList.begin(), FList.end(), obj);
        if (it == FList.end())
            return;
        const auto index = static_cast<int32_t>(it - FList.begin());
        Move(index, newIndex(index, Count()));
    }

    std::vector<T *> Snapshot() const
    {
        Guard guard(*this);
        return FList;
    }

    static std::vector<T *> Combined(std::vector<T *> pool, const std::vector<T *> &other, TListAssignOp op)
    {
        const auto in = [](const std::vector<T *> &list, const T *obj) {
            return std::find(list.begin(), list.end(), obj) != list.end();
        };
        std::vector<T *> missing; // the other's entries that the pool lacks, in the other's order
        for (T *obj : other)
            if (!in(pool, obj))
                missing.push_back(obj);
        switch (op) {
        case laCopy:
            return other;
        case laAnd:
            std::erase_if(pool, [&](const T *obj) { return !in(other, obj); });
            return pool;
        case laOr:
            for (T *obj : missing)
                if (!in(pool, obj))
                    pool.push_back(obj);
            return pool;
        case laXor:
            std::erase_if(pool, [&](const T *obj) { return in(other, obj); });
            pool.insert(pool.end(), missing.begin(), missing.end());
            return pool;
        case laSrcUnique:
            std::erase_if(pool, [&](const T *obj) { return in(other, obj); });
            return pool;
        case laDestUnique:
            return missing;
        }
        return pool;
    }

    void AddLine(TStringItems<T> &strings, T *obj) const { strings.push_back({FGetString(obj), obj}); }
    void AddObjects(TStringItems<T> &strings, const std::vector<T *> &objects) const
    {
        for (T *obj : objects)
            if (obj)
                AddLine(strings, obj);
    }
    void AddEntries(TStringItems<T> &strings, const T *exclude, bool skipNoItem) const
    {
        for (T *entry : FList)
            if (entry && entry != exclude && !(skipNoItem && entry == FNoItem))
                AddLine(strings, entry);
    }

    std::vector<T *> FList;
    std::unique_ptr<std::recursive_mutex> FLock;
    bool FAutoFree = false;
    bool FSorted = false;
    TListSortCompare<T> FListCompare;
    TSortListCompare<T> FSortCompare;
    TObjPoolGetString<T> FGetString;
    TObjPoolSameItems<T> FSameItems;
    uint32_t FData = 0;
    T *FNoItem = nullptr;
};
