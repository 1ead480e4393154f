#pragma once
// SlabPool: fixed-size slots, each on a cache-line boundary, carved from large slabs. Objects of one
// class that the frame walks one after another (scene objects, swaying props) then lie side by side
// in memory in the order they were made, and each one's fields that a frame touches fill as few
// cache lines as they can. A slot is always the free one of lowest address, so a level loaded after
// another was freed, in whatever order, is laid out in the order it is made, as the first was.
//
// Under AddressSanitizer every slot comes from the ordinary aligned operator new instead, so that
// use after free and overflows are still caught.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace wg {

#if defined(__SANITIZE_ADDRESS__)
#define WG_SLAB_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WG_SLAB_POOLS 0
#endif
#endif
#ifndef WG_SLAB_POOLS
#define WG_SLAB_POOLS 1
#endif

class SlabPool {
  public:
    static constexpr size_t kLine = 64;
    // False under AddressSanitizer: every slot is then its own allocation, freed on release.
    static constexpr bool kPooled = WG_SLAB_POOLS;

    explicit SlabPool(size_t objectSize);
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    // The pool of a class, made on first use and kept for the whole run (never destroyed, so an
    // object freed late at exit still has its pool).
    template <class T>
    static SlabPool& of() {
        static SlabPool* pool = new SlabPool(sizeof(T));
        return *pool;
    }

    // A slot for an object of `size` bytes; larger than the pool's objects (a derived class) comes
    // from operator new. release takes the same size.
    void* allocate(size_t size);
    void release(void* slot, size_t size);

  private:
    static constexpr size_t kSlotsPerSlab = 256;
    static constexpr size_t kWords = kSlotsPerSlab / 64;
    struct Slab {
        char* base;
        uint64_t used[kWords];  // a bit a slot, set while it is handed out
        size_t freeSlots;
    };
    size_t slabOf(const void* slot) const;  // the index of the slab holding it

    size_t slotSize_;
    std::mutex mutex_;  // objects are made on the game's thread; the lock only keeps a stray thread safe
    std::vector<Slab> slabs_;   // in address order
    size_t firstWithRoom_ = 0;  // no slab before it has a free slot
};

}  // namespace wg
