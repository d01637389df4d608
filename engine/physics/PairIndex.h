// An open-addressing map from a 64-bit pair key (never 0) to a 32-bit value. Contact book-keeping
// inserts and erases pairs every step; this keeps that free of allocation once warmed up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Stores keys and values in two parallel arrays with linear probing, where key 0 marks a free
// slot. Slot gives a key's home position, and lookups walk on from there, wrapping round, until
// they meet the key or a free slot. Set grows the table before it is over three quarters full, so
// a free slot is always there to end a walk. Erase closes the gap it leaves. Pointers from Find
// hold only until the next Set or Erase.
class PairIndex {
public:
    uint32_t* Find(uint64_t key) {
        // Also covers the table before its first growth, when there are no slots to probe.
        if (count_ == 0) return nullptr;
        for (size_t i = Slot(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key) return &values_[i];
            if (keys_[i] == 0) return nullptr;
        }
    }
    const uint32_t* Find(uint64_t key) const { return const_cast<PairIndex*>(this)->Find(key); }

    // Sets the value of key, adding it when absent.
    void Set(uint64_t key, uint32_t value) {
        // With 64 slots the 48th key still fits (192 > 192 is false); the 49th doubles the table
        // first.
        if ((count_ + 1) * 4 > keys_.size() * 3) Grow();
        for (size_t i = Slot(key);; i = (i + 1) & mask_) {
            if (keys_[i] == key) {
                values_[i] = value;
                return;
            }
            if (keys_[i] == 0) {
                keys_[i] = key;
                values_[i] = value;
                ++count_;
                return;
            }
        }
    }

    bool Erase(uint64_t key) {
        if (count_ == 0) return false;
        size_t i = Slot(key);
        while (keys_[i] != key) {
            if (keys_[i] == 0) return false;
            i = (i + 1) & mask_;
        }
        // Backward-shift deletion keeps every probe chain unbroken without tombstones.
        keys_[i] = 0;
        --count_;
        for (size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
            size_t home = Slot(keys_[j]);
            // An entry stays if its home lies after the hole, up to its own slot. With the hole at
            // 5 and an entry at 7, home 6 stays, while home 5 moves into the hole. The second form
            // handles a walk that wrapped past the end.
            bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (between) continue;
            keys_[i] = keys_[j];
            values_[i] = values_[j];
            keys_[j] = 0;
            i = j;
        }
        return true;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != 0) f(keys_[i], values_[i]);
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void Clear() {
        // Keeps the capacity, so refilling needs no allocation.
        std::fill(keys_.begin(), keys_.end(), 0);
        count_ = 0;
    }

private:
    size_t Slot(uint64_t k) const {
        // Folds high bits into the low ones, as the mask keeps only the low ones.
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<size_t>(k) & mask_;
    }
    void Grow() {
        std::vector<uint64_t> oldKeys = std::move(keys_);
        std::vector<uint32_t> oldValues = std::move(values_);
        // The size stays a power of two, which lets mask_ stand in for a modulo.
        size_t cap = oldKeys.empty() ? 64 : oldKeys.size() * 2;
        keys_.assign(cap, 0);
        values_.assign(cap, 0);
        mask_ = cap - 1;
        // Set counts each key again as it is put back.
        count_ = 0;
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != 0) Set(oldKeys[i], oldValues[i]);
    }

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
