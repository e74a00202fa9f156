#include "feature/ModelObjectPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KVR_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVR_POOL_DISABLED 1
#endif
#endif

namespace kvrhost {

namespace {

// Objects are cut at multiples of their alignment (at least 16 bytes, at most a cache line),
// from blocks of one large page: small objects share lines with their neighbours instead of
// each taking a line of its own, and objects of a whole number of lines stay on line bounds.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;
constexpr std::size_t kBlock = std::size_t{2} << 20;
// Larger objects are not worth a run of blocks.
constexpr std::size_t kLargest = 4096;

struct FreeSlot {
  FreeSlot* next;
};

// The run of blocks of one object size: the objects given back, then the unused end of the
// last block.
struct Run {
  FreeSlot* freed = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

class Pool {
public:
  void* Allocate(std::size_t iSize) {
    std::lock_guard<std::mutex> lock(_mutex);
    Run& run = _runs[iSize];
    if (FreeSlot* slot = run.freed) {
      run.freed = slot->next;
      return slot;
    }
    if (run.next == run.end) {
      char* block = NewBlock();
      run.next = block;
      run.end = block + (kBlock / iSize) * iSize;
    }
    void* object = run.next;
    run.next += iSize;
    return object;
  }
  void Free(void* iObject, std::size_t iSize) {
    std::lock_guard<std::mutex> lock(_mutex);
    Run& run = _runs[iSize];
    run.freed = new (iObject) FreeSlot{run.freed};
  }

private:
  char* NewBlock() {
    void* block = std::aligned_alloc(kBlock, kBlock);
    if (!block)
      throw std::bad_alloc();
    // A hint: the system may back the block with one large page, or not.
    madvise(block, kBlock, MADV_HUGEPAGE);
    _blocks.push_back(block);
    return static_cast<char*>(block);
  }

  std::mutex _mutex;
  std::unordered_map<std::size_t, Run> _runs;
  // Kept for the life of the process: objects of every run may outlive any owner of the pool.
  std::vector<void*> _blocks;
};

Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t SlotSize(std::size_t iSize, std::size_t iAlign) {
  const std::size_t grain = iAlign > kGrain ? iAlign : kGrain;
  return (iSize + grain - 1) / grain * grain;
}

bool Pooled(std::size_t iSize, std::size_t iAlign) {
#ifdef KVR_POOL_DISABLED
  (void)iSize;
  (void)iAlign;
  return false;
#else
  return iSize > 0 && iSize <= kLargest && iAlign <= kLine;
#endif
}

} // namespace

void* ModelObjectPool::Allocate(std::size_t iSize, std::size_t iAlign) {
  if (!Pooled(iSize, iAlign))
    return ::operator new(iSize, std::align_val_t(iAlign));
  return ThePool().Allocate(SlotSize(iSize, iAlign));
}

void ModelObjectPool::Free(void* iObject, std::size_t iSize, std::size_t iAlign) noexcept {
  if (!iObject)
    return;
  if (!Pooled(iSize, iAlign)) {
    ::operator delete(iObject, std::align_val_t(iAlign));
    return;
  }
  ThePool().Free(iObject, SlotSize(iSize, iAlign));
}

} // namespace kvrhost
