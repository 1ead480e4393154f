/*
 * Hands out slots by lowest free address: allocate sets a bit in the first slab with room, and
 * release finds the slab by a binary search over the sorted bases and clears the bit. Both work on
 * the slab list and firstWithRoom_ under one mutex. Emptied slabs are kept for reuse, and sizes
 * above slotSize_ bypass them, so release must get the size allocate got.
 */
#include "engine/core/slab_pool.h"

#include <algorithm>
#include <bit>
#include <new>

namespace wg {

namespace {

constexpr bool kPlainAllocation = !SlabPool::kPooled;
constexpr std::align_val_t kAlign{SlabPool::kLine};

}  // namespace

// Rounded up to whole lines: 100 bytes give 163 / 64 = 2 lines, a slot of 128.
SlabPool::SlabPool(size_t objectSize) : slotSize_((objectSize + kLine - 1) / kLine * kLine) {}

size_t SlabPool::slabOf(const void* slot) const {
    const auto after = std::upper_bound(slabs_.begin(), slabs_.end(), static_cast<const char*>(slot),
                                        [](const char* p, const Slab& slab) { return p < slab.base; });
    return static_cast<size_t>(after - slabs_.begin()) - 1;
}

void* SlabPool::allocate(size_t size) {
    if (kPlainAllocation || size > slotSize_) return ::operator new(size, kAlign);
    std::lock_guard lock(mutex_);
    while (firstWithRoom_ < slabs_.size() && slabs_[firstWithRoom_].freeSlots == 0) ++firstWithRoom_;
    if (firstWithRoom_ == slabs_.size()) {
        Slab slab{static_cast<char*>(::operator new(slotSize_ * kSlotsPerSlab, kAlign)), {}, kSlotsPerSlab};
        const auto at = std::upper_bound(slabs_.begin(), slabs_.end(), slab.base,
                                         [](const char* p, const Slab& s) { return p < s.base; });
        // Every older slab is full here, so the new one is the first with room wherever its
        // address places it.
        firstWithRoom_ = static_cast<size_t>(at - slabs_.begin());
        slabs_.insert(at, slab);
    }
    Slab& slab = slabs_[firstWithRoom_];
    size_t word = 0;
    while (~slab.used[word] == 0) ++word;
    // The lowest clear bit: a word ending in 0111 gives 3.
    const int bit = std::countr_one(slab.used[word]);
    slab.used[word] |= uint64_t{1} << bit;
    --slab.freeSlots;
    return slab.base + (word * 64 + static_cast<size_t>(bit)) * slotSize_;
}

void SlabPool::release(void* slot, size_t size) {
    if (!slot) return;
    if (kPlainAllocation || size > slotSize_) {
        ::operator delete(slot, kAlign);
        return;
    }
    std::lock_guard lock(mutex_);
    const size_t s = slabOf(slot);
    Slab& slab = slabs_[s];
    const size_t index = static_cast<size_t>(static_cast<char*>(slot) - slab.base) / slotSize_;
    slab.used[index / 64] &= ~(uint64_t{1} << (index % 64));
    ++slab.freeSlots;
    firstWithRoom_ = std::min(firstWithRoom_, s);
}

}  // namespace wg
