/*
 * Holds raw pointers in a vector that can be kept in compare order by bisected inserts, and offers
 * them for lookup, release and display; a separate queue passes pointers between threads. In
 * TSortList the flag FSorted picks the path: while it is set, Add and IndexOfKey go through Find,
 * otherwise items are appended and keys are looked up one by one. Find relies on the vector
 * following FCompare with the current FData, so code that changes items, order or data must keep
 * that true or sort again. Releases go through ReleaseQuietly, and a lookup without a match
 * answers -1 or FNoItem.
 */
#pragma once

#include "Exceptions.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

// Compares give the item first and the key second: negative when the item sorts before the key,
// 0 when equal, positive when after. Data is the list's Data word. A callback that a method of
// another object answers is a lambda that captures the object.
template <class T> using TSortListCompare = std::function<int(const T *item, const T *key, uint32_t data)>;
template <class T> using TSortListGetString = std::function<QString(const T *item)>;
// Releases what a record holds before the record itself is deleted.
template <class T> using TSortListClearString = std::function<void(T *item)>;
template <class T> using TSortListCloneItem = std::function<T *(const T *item)>;
// Frees an item in place of the list's own release; sets it to nullptr.
template <class T> using TSortListFreeItem = std::function<void(T *&item)>;
template <class T> using TSortListDelete = std::function<bool(const T *item)>;
template <class T> using TSortListSameItems = std::function<bool(const T *item1, const T *item2)>;

// One line of a combo box, list box or list view: its caption and the object it stands for.
template <class T> struct TStringItem
{
    QString Text;
    T *Object = nullptr;
    bool operator==(const TStringItem &) const = default;
};
template <class T> using TStringItems = std::vector<TStringItem<T>>;

namespace SortListDetail {

// Quicksort with a middle pivot; equal entries keep no particular order. The smaller part is
// sorted by recursion and the larger one by the loop, which bounds the stack depth; the bounds in
// the scans keep a compare that contradicts itself inside the range.
template <class T, class Compare> void QuickSortRange(T **list, int64_t L, int64_t R, const Compare &compare)
{
    while (L < R) {
        int64_t I = L;
        int64_t J = R;
        // The pivot is kept as a pointer, not an index, because the swaps below may move its
        // entry. For 3, 1, 2 the pivot is 1: the first pass swaps 3 and 1, leaving I = 1 and J =
        // 0, and the loop goes on with 3, 2.
        T *const P = list[(L + R) / 2];
        do {
            while (I < R && compare(list[I], P) < 0)
                ++I;
            while (J > L && compare(list[J], P) > 0)
                --J;
            if (I <= J) {
                std::swap(list[I], list[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (J - L < R - I) {
            if (L < J)
                QuickSortRange(list, L, J, compare);
            L = I;
        } else {
            if (I < R)
                QuickSortRange(list, I, R, compare);
            R = J;
        }
    }
}

} // namespace SortListDetail

// Sorts list[L..R] by compare with data.
template <class T>
void QuickSortPointers(T **list, int32_t L, int32_t R, const TSortListCompare<T> &compare, uint32_t data)
{
    // Binds data into a compare of two arguments, the form the recursive sort expects.
    SortListDetail::QuickSortRange(list, L, R, [&](const T *a, const T *b) { return compare(a, b, data); });
}

// Sorts the whole list; false when the compare is not set.
template <class T>
bool SortListWithData(std::vector<T *> &list, const TSortListCompare<T> &compare, uint32_t data)
{
    if (!compare)
        return false;
    // One entry or none is already in order, and size() - 1 would wrap around on an empty list.
    if (list.size() > 1)
        QuickSortPointers<T>(list.data(), 0, static_cast<int32_t>(list.size() - 1), compare, data);
    return true;
}

// A list of pointers kept in the order of its compare, optionally owning its items. Not locked:
// each list is used by one thread.
template <class T> class TSortList
{
public:
    // A set compare makes the list sorted from the start; without one, items stay in the order
    // they were added. With autoFree, items are released by clear, when set, followed by delete.
    TSortList(TSortListCompare<T> compare, TSortListGetString<T> getString, TSortListClearString<T> clear,
              bool autoFree)
        : FAutoFree(autoFree), FSorted(bool(compare)), FCompare(std::move(compare)),
          FGetString(std::move(getString)), FClearString(std::move(clear))
    {
    }
    // Ownership follows from the callback: a list given freeItem releases its items through it,
    // and one without leaves them alone.
    TSortList(TSortListCompare<T> compare, TSortListGetString<T> getString, TSortListFreeItem<T> freeItem)
        : FAutoFree(bool(freeItem)), FSorted(bool(compare)), FCompare(std::move(compare)),
          FGetString(std::move(getString)), FFreeItem(std::move(freeItem))
    {
    }
    TSortList(const TSortList &) = delete;
    TSortList &operator=(const TSortList &) = delete;
    // During destruction the call reaches this class's Clear, not an override in a derived class,
    // so a derived list must release extra state itself.
    virtual ~TSortList() { Clear(); }

    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    T *Items(int32_t index) const
    {
        CheckIndex(index);
        return FList[index];
    }
    // Overwrites the slot only: the old item is not released and the new one is not moved to its
    // sorted place.
    void SetItems(int32_t index, T *item)
    {
        CheckIndex(index);
        FList[index] = item;
    }
    int32_t Capacity() const { return static_cast<int32_t>(FList.capacity()); }
    // Reserving never shrinks the list, and a negative value counts as 0.
    void SetCapacity(int32_t value) { FList.reserve(std::max(value, 0)); }
    const std::vector<T *> &List() const { return FList; }

    uint32_t Data() const { return FData; }
    // The compare receives this word on each call, so a list sorted under another value needs Sort
    // before the next Find.
    void SetData(uint32_t value) { FData = value; }
    bool Sorted() const { return FSorted; }
    T *NoItem() const { return FNoItem; }
    void SetNoItem(T *value) { FNoItem = value; }
    const TSortListSameItems<T> &SameItems() const { return FSameItems; }
    void SetSameItems(TSortListSameItems<T> value) { FSameItems = std::move(value); }

    // Answers the index where the item landed. In a sorted list an item equal to others goes in
    // front of the one Find met, so equal items do not keep the order in which they were added.
    virtual int32_t Add(T *item)
    {
        // Starts at the end, because Find leaves index untouched when there is no compare; the
        // item is then appended.
        int32_t index = Count();
        if (FSorted)
            Find(item, index);
        FList.insert(FList.begin() + index, item);
        return index;
    }

    // When a match is already there, its index is answered and item is not taken over, so it stays
    // with the caller.
    int32_t AddNew(T *item)
    {
        const int32_t index = IndexOf(item);
        return index >= 0 ? index : Add(item);
    }

    // Index may equal Count, which appends. A sorted list checks the index but then lets Add
    // choose the place.
    void Insert(int32_t index, T *item)
    {
        if (index < 0 || index > Count())
            RaiseListBoundsError(index);
        if (FSorted)
            Add(item);
        else
            FList.insert(FList.begin() + index, item);
    }

    void Assign(const TSortList &source, const TSortListCloneItem<T> &copyProc = {})
    {
        Clear();
        // Copies are added one at a time, through Add and thus through any override of it. Plain
        // pointers are just appended, which breaks the order until the single Sort at the end.
        for (T *item : source.FList) {
            if (copyProc)
                Add(copyProc(item));
            else
                FList.push_back(item);
        }
        if (FSorted)
            Sort();
    }

    // Swaps in newItem at the place of the item matching oldItem; the old one is not released. In
    // a sorted list newItem must compare like the old one, since the place does not change.
    void ChangeItems(const T *oldItem, T *newItem)
    {
        const int32_t index = IndexOfKey(oldItem);
        if (index >= 0)
            FList[index] = newItem;
    }

    virtual void Clear()
    {
        if (FAutoFree) {
            for (T *&item : FList) {
                // FNoItem may stand in the list as an entry, but it is spared here because failed
                // lookups go on answering it.
                if (item && item != FNoItem)
                    ReleaseQuietly(item);
            }
        }
        FList.clear();
        FList.shrink_to_fit();
    }

    void Delete(int32_t index)
    {
        if (index < 0 || index >= Count())
            RaiseListBoundsError(index);
        T *item = FList[index];
        // The entry leaves the list before the release, so a release callback that looks at the
        // list no longer meets the item.
        FList.erase(FList.begin() + index);
        if (FAutoFree && item)
            ReleaseQuietly(item);
    }
    void DeleteItem(const T *item) { DeleteAt(IndexOf(item)); }
    void DeleteWithKey(const T *key) { DeleteAt(IndexOfKey(key)); }
    void DeleteItems(const TSortListDelete<T> &canDelete)
    {
        if (!canDelete)
            return;
        // Runs backwards because a deletion shifts the entries behind it. Deleting index 1 of
        // three moves the last entry to 1, but that one has been asked already and index 0 comes
        // next.
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (canDelete(FList[i]))
                Delete(i);
    }

    // Takes the item out without releasing it, even in an owning list; from here on it is the
    // caller's.
    T *Remove(int32_t index)
    {
        CheckIndex(index);
        T *item = FList[index];
        FList.erase(FList.begin() + index);
        return item;
    }
    void RemoveItem(const T *item)
    {
        const int32_t index = IndexOf(item);
        if (index >= 0)
            Remove(index);
    }
    void RemoveItems(const TSortListDelete<T> &canDelete)
    {
        if (!canDelete)
            return;
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (canDelete(FList[i]))
                Remove(i);
    }

    // Releases the items whether or not the list owns them, and unlike Clear does not spare
    // FNoItem.
    void FreeAndClear()
    {
        for (T *&item : FList)
            ReleaseQuietly(item);
        FList.clear();
        FList.shrink_to_fit();
    }

    // Bisection that stops at the first equal item it meets, which need not be the first of a
    // run of equal items; index receives the insert position. False without a compare.
    bool Find(const T *key, int32_t &index) const
    {
        if (!HasCompare())
            return false;
        int32_t lo = 0;
        int32_t hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            // The sum is formed unsigned because two large indexes can exceed INT32_MAX; two
            // non-negative int32_t values always fit into uint32_t.
            const int32_t mid =
                static_cast<int32_t>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
            const int c = CompareItems(FList[mid], key);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                // Setting lo to mid with hi already at mid - 1 ends the loop on the hit. Without a
                // hit lo ends at the first larger item: for 10, 20, 30 and key 25, mid is 1, then
                // 2, and index becomes 2.
                if (c == 0) {
                    lo = mid;
                    found = true;
                }
            }
        }
        index = lo;
        return found;
    }

    // Like Find with compareProc, but answers the first of a run of equal items.
    bool FindFirst(const T *key, int32_t &index, const TSortListCompare<T> &compareProc) const
    {
        if (!compareProc)
            return false;
        int32_t lo = 0;
        int32_t hi = Count() - 1;
        bool found = false;
        while (lo <= hi) {
            const int32_t mid =
                static_cast<int32_t>((static_cast<uint32_t>(lo) + static_cast<uint32_t>(hi)) >> 1);
            const int c = compareProc(FList[mid], key, FData);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (c == 0) {
                    lo = mid;
                    found = true;
                }
            }
        }
        // Bisection may land inside a run, so step back to its start. With four equal items it
        // hits index 1 and walks to 0. The cost grows with the length of the run before the hit.
        if (found)
            while (lo > 0 && compareProc(FList[lo - 1], key, FData) == 0)
                --lo;
        index = lo;
        return found;
    }

    // Goes through the whole list even when it is sorted, since identity and FSameItems need not
    // agree with the compare. The first match wins.
    int32_t IndexOf(const T *item) const
    {
        for (int32_t i = 0; i < Count(); ++i)
            if (FSameItems ? FSameItems(FList[i], item) : FList[i] == item)
                return i;
        return -1;
    }

    // An unsorted list answers the first equal item. A sorted one answers whichever Find meets,
    // which may lie anywhere in a run of equal items.
    int32_t IndexOfKey(const T *key) const
    {
        if (!HasCompare())
            return -1;
        if (!FSorted) {
            for (int32_t i = 0; i < Count(); ++i)
                if (CompareItems(FList[i], key) == 0)
                    return i;
            return -1;
        }
        int32_t index = -1;
        return Find(key, index) ? index : -1;
    }

    // Searches one by one, because sortProc may follow another order than the one the list is kept
    // in.
    int32_t IndexOfKey(const T *key, const TSortListCompare<T> &sortProc) const
    {
        if (!sortProc)
            return -1;
        for (int32_t i = 0; i < Count(); ++i)
            if (sortProc(FList[i], key, FData) == 0)
                return i;
        return -1;
    }

    T *FindItem(const T *key) const { return ItemOrNoItem(IndexOfKey(key)); }
    T *FindItem(const T *key, const TSortListCompare<T> &sortProc) const
    {
        return ItemOrNoItem(IndexOfKey(key, sortProc));
    }
    T *SearchItem(const T *key, const TSortListCompare<T> &compare) const
    {
        return ItemOrNoItem(IndexOfKey(key, compare));
    }
    T *First() const { return FList.empty() ? FNoItem : FList.front(); }
    T *Last() const { return FList.empty() ? FNoItem : FList.back(); }

    void FillList(std::vector<T *> &list) const { list = FList; }

    // Without a caption callback listItems keeps its old lines; otherwise they are replaced.
    void FillListItems(TStringItems<T> &listItems, const T *exclude) const
    {
        if (!FGetString)
            return;
        listItems.clear();
        for (T *item : FList)
            if (item && item != exclude)
                AddLine(listItems, item);
    }

    // The line for emptyItem goes ahead of the list's own and gets its caption from FGetString
    // like the others.
    void FillStrings(TStringItems<T> &strings, T *emptyItem, bool doClear) const
    {
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        if (emptyItem)
            AddLine(strings, emptyItem);
        for (T *item : FList)
            if (item)
                AddLine(strings, item);
    }

    void FillStrings(TStringItems<T> &strings, const std::vector<T *> &extraBefore,
                     const std::vector<T *> &extraBehind) const
    {
        if (!FGetString)
            return;
        strings.clear();
        for (T *item : extraBefore)
            if (item)
                AddLine(strings, item);
        // FNoItem is skipped only among the list's own items, so a caller can still place it
        // through extraBefore or extraBehind.
        for (T *item : FList)
            if (item && item != FNoItem)
                AddLine(strings, item);
        for (T *item : extraBehind)
            if (item)
                AddLine(strings, item);
    }

    void FillStrings(TStringItems<T> &strings, const QString &emptyText, bool doClear, T *emptyItem) const
    {
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        // The text goes in as given, without the blank that AddLine puts in for an empty caption,
        // and emptyItem may be nullptr.
        strings.push_back({emptyText, emptyItem});
        for (T *item : FList)
            if (item)
                AddLine(strings, item);
    }

    void FillStringsExclude(TStringItems<T> &strings, const T *exclude, bool doClear) const
    {
        if (!FGetString)
            return;
        if (doClear)
            strings.clear();
        for (T *item : FList)
            if (item && item != exclude)
                AddLine(strings, item);
    }

    void Exchange(int32_t index1, int32_t index2)
    {
        CheckIndex(index1);
        CheckIndex(index2);
        std::swap(FList[index1], FList[index2]);
    }

    // newIndex is the place after the item has been taken out. Moving 0 to 2 in A, B, C, D gives
    // B, C, A, D.
    void Move(int32_t curIndex, int32_t newIndex)
    {
        CheckIndex(curIndex);
        CheckIndex(newIndex);
        T *item = FList[curIndex];
        FList.erase(FList.begin() + curIndex);
        FList.insert(FList.begin() + newIndex, item);
    }

    void Reverse()
    {
        if (Count() >= 2)
            std::reverse(FList.begin(), FList.end());
        // The reversed order contradicts the compare, so bisection has to stay off until the next
        // Sort.
        FSorted = false;
    }

    void Sort()
    {
        if (FCompare)
            FSorted = SortListWithData<T>(FList, FCompare, FData);
        else
            FSorted = false;
    }
    // Orders the items once by another compare and leaves FSorted as it is. Find still bisects by
    // FCompare, so a list marked sorted needs an order that agrees with it.
    void Sort(const TSortListCompare<T> &compareFunc) { SortListWithData<T>(FList, compareFunc, FData); }

    void SetSorted(bool value)
    {
        if (value && !FSorted)
            Sort();
        FSorted = value;
    }

private:
    bool HasCompare() const { return bool(FCompare); }
    int CompareItems(const T *item, const T *key) const { return FCompare(item, key, FData); }

    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
    }
    T *ItemOrNoItem(int32_t index) const { return index >= 0 ? FList[index] : FNoItem; }
    void DeleteAt(int32_t index)
    {
        if (index >= 0)
            Delete(index);
    }

    void AddLine(TStringItems<T> &strings, T *item) const
    {
        QString caption = FGetString(item);
        // An empty caption becomes one blank, so each item's line has some text.
        if (caption.isEmpty())
            caption = QStringLiteral(" ");
        strings.push_back({std::move(caption), item});
    }

    // A release that fails leaves the remaining items to be released all the same.
    void ReleaseQuietly(T *&item) noexcept
    {
        try {
            // A set FFreeItem takes over the whole release, so neither FClearString nor delete
            // runs after it.
            if (FFreeItem) {
                FFreeItem(item);
            } else {
                if (FClearString)
                    FClearString(item);
                delete item;
            }
        } catch (...) {
        }
        // The slot is emptied after a failed release too, so that no later pass releases the same
        // pointer again.
        item = nullptr;
    }

    std::vector<T *> FList;
    // This flag and FSorted must stay declared ahead of the callbacks: members are set up in
    // declaration order, and both are worked out from constructor arguments that are then moved
    // into the callbacks.
    bool FAutoFree = false;
    bool FSorted = false;
    TSortListCompare<T> FCompare;
    TSortListGetString<T> FGetString;
    TSortListClearString<T> FClearString;
    TSortListFreeItem<T> FFreeItem;
    TSortListSameItems<T> FSameItems;
    T *FNoItem = nullptr;
    uint32_t FData = 0;
};

// First-in-first-out queue of pointers shared between threads; every operation holds the lock and
// none calls out while holding it. It owns nothing.
template <class T> class TThreadFiFoList
{
public:
    TThreadFiFoList() = default;
    TThreadFiFoList(const TThreadFiFoList &) = delete;
    TThreadFiFoList &operator=(const TThreadFiFoList &) = delete;

    // Does not look for duplicates, so a pointer can be queued several times; Add is the way to
    // avoid that.
    void Put(T *item)
    {
        std::lock_guard lock(FLock);
        FList.push_back(item);
    }

    // Appends, in their order, the items that are not queued yet.
    void Add(const std::vector<T *> &items)
    {
        std::lock_guard lock(FLock);
        // The set also takes in each item as it is added, so repeats within items are dropped too.
        // With a, b queued, adding b, c, c leaves a, b, c.
        std::unordered_set<const T *> queued(FList.begin(), FList.end());
        for (T *item : items)
            if (queued.insert(item).second)
                FList.push_back(item);
    }

    // The first queued pointer, or nullptr when the queue is empty.
    T *Get()
    {
        std::lock_guard lock(FLock);
        if (FList.empty())
            return nullptr;
        T *item = FList.front();
        FList.pop_front();
        return item;
    }

    // The number can be out of date once the lock is released; to take an item, call Get and test
    // for nullptr rather than rely on Count.
    int32_t Count() const
    {
        std::lock_guard lock(FLock);
        return static_cast<int32_t>(FList.size());
    }

    void Clear()
    {
        std::lock_guard lock(FLock);
        FList.clear();
    }

    // Takes every entry of item out; answers whether one was queued.
    bool Remove(const T *item)
    {
        std::lock_guard lock(FLock);
        return std::erase(FList, item) > 0;
    }

private:
    std::deque<T *> FList;
    // Mutable so that the const Count can lock it.
    mutable std::mutex FLock;
};
