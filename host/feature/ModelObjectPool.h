// Memory for the model objects that walks over a large model read one after the other (the TTRS
// modeler's TTRS and RGE). Objects of one size are cut from large blocks in the order they are
// made, so that a walk in that order reads neighbouring memory: few pages, and lines that the
// processor fetches ahead on its own. The blocks are asked to be backed by large pages.
// Under AddressSanitizer each object has memory of its own, so that misuse is still caught.
#pragma once

#include "om/KVRTypes.h"

#include <cstddef>
#include <new>

namespace kvrhost {

class KVR_EXPORT ModelObjectPool {
public:
  // Memory for one object of iSize bytes, aligned to iAlign (at most the block alignment);
  // raises std::bad_alloc when there is none.
  static void* Allocate(std::size_t iSize, std::size_t iAlign);
  // Gives back what Allocate gave for the same size and alignment.
  static void Free(void* iObject, std::size_t iSize, std::size_t iAlign) noexcept;
};

} // namespace kvrhost

// In the body of a model class: its objects, and those of its derived classes, come from the
// pool (a class of another size takes its own run of blocks).
#define KVR_POOLED_OBJECTS                                                                         \
public:                                                                                            \
  static void* operator new(std::size_t iSize) {                                                   \
    return ::kvrhost::ModelObjectPool::Allocate(iSize, __STDCPP_DEFAULT_NEW_ALIGNMENT__);          \
  }                                                                                                \
  static void* operator new(std::size_t iSize, std::align_val_t iAlign) {                          \
    return ::kvrhost::ModelObjectPool::Allocate(iSize, static_cast<std::size_t>(iAlign));          \
  }                                                                                                \
  static void operator delete(void* iObject, std::size_t iSize) noexcept {                         \
    ::kvrhost::ModelObjectPool::Free(iObject, iSize, __STDCPP_DEFAULT_NEW_ALIGNMENT__);            \
  }                                                                                                \
  static void operator delete(void* iObject, std::size_t iSize,                                    \
                              std::align_val_t iAlign) noexcept {                                  \
    ::kvrhost::ModelObjectPool::Free(iObject, iSize, static_cast<std::size_t>(iAlign));            \
  }
