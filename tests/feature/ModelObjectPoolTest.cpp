// The memory of pooled model objects: aligned, never shared by two live objects, reused once
// given back, for sizes that are no multiple of a line and for those handed to the heap.
#include "feature/ModelObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Case {
  std::size_t size;
  std::size_t align;
};

bool Holds(const unsigned char* iBytes, std::size_t iSize, unsigned char iValue) {
  for (std::size_t i = 0; i < iSize; ++i)
    if (iBytes[i] != iValue)
      return false;
  return true;
}

} // namespace

TEST(ModelObjectPool, ObjectsAreAlignedApartAndReused) {
  using kvrhost::ModelObjectPool;
  const Case cases[] = {{1, 16}, {24, 16}, {72, 32}, {100, 64}, {320, 64}, {4096, 64}, {5000, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Enough objects of a size to fill more than one block of the smallest.
    const std::size_t count = c.size < 64 ? 40000 : 300;
    std::vector<unsigned char*> objects;
    for (std::size_t i = 0; i < count; ++i) {
      auto* object = static_cast<unsigned char*>(ModelObjectPool::Allocate(c.size, c.align));
      ASSERT_NE(object, nullptr);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(object) % c.align, 0u);
      std::memset(object, static_cast<int>(i % 251), c.size);
      objects.push_back(object);
    }
    for (std::size_t i = 0; i < count; ++i)
      ASSERT_TRUE(Holds(objects[i], c.size, static_cast<unsigned char>(i % 251))) << i;
    // Every other object goes, and as many come: the others keep their bytes.
    for (std::size_t i = 0; i < count; i += 2)
      ModelObjectPool::Free(objects[i], c.size, c.align);
    for (std::size_t i = 0; i < count; i += 2) {
      objects[i] = static_cast<unsigned char*>(ModelObjectPool::Allocate(c.size, c.align));
      std::memset(objects[i], 0xFF, c.size);
    }
    for (std::size_t i = 1; i < count; i += 2)
      ASSERT_TRUE(Holds(objects[i], c.size, static_cast<unsigned char>(i % 251))) << i;
    for (unsigned char* object : objects)
      ModelObjectPool::Free(object, c.size, c.align);
  }
  ModelObjectPool::Free(nullptr, 64, 64);
}
