// Interface lists: 0-based, count, item at a position, add at a position (the count
// appends, 0 puts in front), remove at a position. They hold one reference per entry.
// Entries are kept in a deque: walks that build their result by adding in front stay linear.
#pragma once

#include "om/KVRHandler.h"

#include <algorithm>
#include <cstddef>
#include <deque>

template <class T> class KVRIListOf : public virtual KVRBaseUnknown {
public:
  using Element = T;
  virtual HRESULT Count(int* oCount) = 0;
  // *oItem receives the entry with a reference for the caller; E_INVALIDARG and null when
  // the position is out of range.
  virtual HRESULT Item(int iIndex, T** oItem) = 0;
  virtual HRESULT Add(int iPosition, T* iItem) = 0;
  virtual HRESULT Remove(int iIndex) = 0;

  // Conveniences over the four methods.
  int Size() {
    int count = 0;
    Count(&count);
    return count;
  }
  KVRHandler<T> At(int iIndex) {
    KVRHandler<T> item;
    Item(iIndex, item.OutTyped());
    return item;
  }
  HRESULT Append(T* iItem) { return Add(Size(), iItem); }
};

namespace kvrom {

template <class L> class InterfaceListImpl : public L {
public:
  using T = typename L::Element;

  // Entries go back to front: the last ones were usually added or read last, so their objects
  // are the likeliest still to be in cache when a large list goes.
  ~InterfaceListImpl() override {
    while (!_items.empty()) {
      PrefetchObject(_items.size() - 1 - std::min(_items.size() - 1, kAhead));
      _items.pop_back();
    }
  }

  HRESULT Count(int* oCount) override {
    if (!oCount)
      return E_INVALIDARG;
    *oCount = static_cast<int>(_items.size());
    return S_OK;
  }
  HRESULT Item(int iIndex, T** oItem) override {
    if (!oItem)
      return E_INVALIDARG;
    *oItem = nullptr;
    if (iIndex < 0 || iIndex >= static_cast<int>(_items.size()))
      return E_INVALIDARG;
    *oItem = _items[iIndex].get();
    (*oItem)->AddRef();
    PrefetchAhead(static_cast<std::size_t>(iIndex));
    return S_OK;
  }
  HRESULT Add(int iPosition, T* iItem) override {
    if (!iItem || iPosition < 0 || iPosition > static_cast<int>(_items.size()))
      return E_INVALIDARG;
    // Appending is how lists are mostly filled.
    if (iPosition == static_cast<int>(_items.size()))
      _items.emplace_back(iItem);
    else
      _items.insert(_items.begin() + iPosition, KVRHandler<T>(iItem));
    return S_OK;
  }
  // Appends an entry (not null) without the checks of Add: for the code that fills a list it
  // has just made.
  void AppendEntry(T* iItem) { _items.emplace_back(iItem); }
  HRESULT Remove(int iIndex) override {
    if (iIndex < 0 || iIndex >= static_cast<int>(_items.size()))
      return E_INVALIDARG;
    _items.erase(_items.begin() + iIndex);
    return S_OK;
  }

private:
  // Lists of a large model are read and released in order, and each entry's object is mostly
  // far from the last one in memory: the object some entries on starts to load while this one
  // is used. The entry's own part is what the reader calls through first; the model objects
  // keep their interfaces and their object-modeler part on one line, so that part is enough.
  // The distance covers a load from main memory at the pace of a walk that does little with
  // each entry.
  static constexpr std::size_t kAhead = 16;
  void PrefetchObject(std::size_t iIndex) const {
    if (iIndex < _items.size())
      __builtin_prefetch(_items[iIndex].get());
  }
  void PrefetchAhead(std::size_t iIndex) const { PrefetchObject(iIndex + kAhead); }

  std::deque<KVRHandler<T>> _items;
};

} // namespace kvrom

namespace kvrom {

// A new empty list of class Impl with one reference for the caller.
template <class Impl, class L> HRESULT CreateInterfaceList(L** oList) {
  if (!oList)
    return E_INVALIDARG;
  *oList = new Impl;
  return S_OK;
}

} // namespace kvrom
