#include "engine/core/slab_pool.h"

#include <new>

namespace wg {

namespace {

constexpr bool kPlainAllocation = !SlabPool::kPooled;
constexpr size_t kSlotsPerSlab = 256;
constexpr std::align_val_t kAlign{SlabPool::kLine};

}  // namespace

SlabPool::SlabPool(size_t objectSize) : slotSize_((objectSize + kLine - 1) / kLine * kLine) {}

void* SlabPool::allocate(size_t size) {
    if (kPlainAllocation || size > slotSize_) return ::operator new(size, kAlign);
    std::lock_guard lock(mutex_);
    if (!freeList_) {
        auto* slab = static_cast<char*>(::operator new(slotSize_ * kSlotsPerSlab, kAlign));
        slabs_.push_back(slab);
        // Threaded so that the slab's slots are handed out in address order.
        for (size_t i = kSlotsPerSlab; i-- > 0;) {
            void* slot = slab + i * slotSize_;
            *static_cast<void**>(slot) = freeList_;
            freeList_ = slot;
        }
    }
    void* slot = freeList_;
    freeList_ = *static_cast<void**>(slot);
    return slot;
}

void SlabPool::release(void* slot, size_t size) {
    if (!slot) return;
    if (kPlainAllocation || size > slotSize_) {
        ::operator delete(slot, kAlign);
        return;
    }
    std::lock_guard lock(mutex_);
    *static_cast<void**>(slot) = freeList_;
    freeList_ = slot;
}

}  // namespace wg
