// RefVector: an ordered list that holds a reference to each element and releases them all when
// cleared or destroyed.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Null never enters through pushBack or insert, so the loops here use elements unchecked.
// Accessors return borrowed pointers without retaining them.
template <class T>
class RefVector {
  public:
    RefVector() = default;
    // Copying retains each element, which makes a copy usable as a snapshot that keeps its objects
    // alive.
    RefVector(const RefVector& o) : items_(o.items_) {
        for (T* item : items_) item->retain();
    }
    // The new elements are retained before the old ones are released, as copy leaves scope.
    // Assigning from a temporary also comes here and copies, since no move assignment is declared.
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            RefVector copy(o);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    RefVector(RefVector&& o) noexcept : items_(std::move(o.items_)) { o.items_.clear(); }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    // An index past the end appends: 9 in a list of three inserts at 3.
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), item);
    }
    /// Removes the first occurrence of item; returns whether it was there.
    bool eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        // Taken out before the release, because the release may run a destructor that looks at
        // this list again.
        items_.erase(it);
        item->release();
        return true;
    }
    // The index must be below size(); it is not checked.
    void erase(size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<long>(index));
        item->release();
    }
    // The list is already empty when the releases start, so destructors that reach back find no
    // half-released elements.
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    long indexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    T* at(size_t i) const { return items_[i]; }
    T* operator[](size_t i) const { return items_[i]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }

    /// Reorders without touching reference counts.
    template <class Compare>
    void stableSort(Compare cmp) {
        std::stable_sort(items_.begin(), items_.end(), cmp);
    }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
