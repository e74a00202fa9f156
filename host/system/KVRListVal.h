// Value lists of the platform: positions count from 1. One template serves every element type
// (KVRListValKVRUnicodeString, KVRRawCollint, ...).
//
// operator[] with a position outside 1..Size() raises KVRIndexError (code E_INVALIDARG); the
// other position-taking operations answer E_INVALIDARG and leave the list unchanged.
#pragma once

#include "om/KVRTypes.h"
#include "system/KVRError.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class T> class KVRListVal {
public:
  // "cmp(a, b) > 0" means that a goes after b; any other answer keeps a first.
  using Comparison = int (*)(T*, T*);

  int Size() const { return static_cast<int>(_items.size()); }

  T& operator[](int iPosition) { return _items[Checked(iPosition)]; }
  const T& operator[](int iPosition) const { return _items[Checked(iPosition)]; }

  void Append(const T& iValue) { _items.push_back(iValue); }
  void Append(const KVRListVal& iOther) {
    if (&iOther == this) {
      const std::vector<T> copy = _items;
      _items.insert(_items.end(), copy.begin(), copy.end());
      return;
    }
    _items.insert(_items.end(), iOther._items.begin(), iOther._items.end());
  }

  // Inserts before iPosition; Size() + 1 appends.
  HRESULT InsertAt(int iPosition, const T& iValue) {
    if (iPosition < 1 || iPosition > Size() + 1)
      return E_INVALIDARG;
    _items.insert(_items.begin() + (iPosition - 1), iValue);
    return S_OK;
  }

  // Position of the first element equal to iValue at or after iFrom, or 0.
  int Locate(const T& iValue, int iFrom = 1) const {
    for (int position = std::max(iFrom, 1); position <= Size(); ++position)
      if (_items[static_cast<std::size_t>(position - 1)] == iValue)
        return position;
    return 0;
  }

  HRESULT RemovePosition(int iPosition) {
    if (iPosition < 1 || iPosition > Size())
      return E_INVALIDARG;
    _items.erase(_items.begin() + (iPosition - 1));
    return S_OK;
  }

  // Removes the first element equal to iValue; answers the number removed (0 or 1).
  int RemoveValue(const T& iValue) {
    const int position = Locate(iValue);
    if (position == 0)
      return 0;
    _items.erase(_items.begin() + (position - 1));
    return 1;
  }

  void RemoveAll() { _items.clear(); }

  HRESULT Swap(int iFirst, int iSecond) {
    if (iFirst < 1 || iFirst > Size() || iSecond < 1 || iSecond > Size())
      return E_INVALIDARG;
    std::swap(_items[static_cast<std::size_t>(iFirst - 1)],
              _items[static_cast<std::size_t>(iSecond - 1)]);
    return S_OK;
  }

  void Reverse() { std::reverse(_items.begin(), _items.end()); }

  // Stable merge sort that only asks whether one element goes after another. It ends and gives
  // a permutation of the list for any comparison, also one that never answers 0 or that
  // contradicts itself; the list is unchanged when the comparison throws. A null comparison
  // answers E_INVALIDARG.
  HRESULT QuickSort(Comparison iCompare) {
    if (!iCompare)
      return E_INVALIDARG;
    SortBy([&](std::size_t a, std::size_t b) { return iCompare(&_items[a], &_items[b]) > 0; });
    return S_OK;
  }
  HRESULT QuickSort(const std::function<int(const T&, const T&)>& iCompare) {
    if (!iCompare)
      return E_INVALIDARG;
    SortBy([&](std::size_t a, std::size_t b) { return iCompare(_items[a], _items[b]) > 0; });
    return S_OK;
  }

private:
  std::size_t Checked(int iPosition) const {
    if (iPosition < 1 || iPosition > Size())
      throw KVRIndexError(iPosition, Size());
    return static_cast<std::size_t>(iPosition - 1);
  }

  // Sorts the positions, then moves the elements once into their new order.
  template <class After> void SortBy(After iAfter) {
    const std::size_t count = _items.size();
    if (count < 2)
      return;
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
      order[i] = i;
    std::vector<std::size_t> merged(count);
    for (std::size_t width = 1; width < count; width *= 2) {
      for (std::size_t low = 0; low < count; low += 2 * width) {
        const std::size_t middle = std::min(low + width, count);
        const std::size_t high = std::min(low + 2 * width, count);
        std::size_t left = low;
        std::size_t right = middle;
        std::size_t out = low;
        while (left < middle && right < high)
          merged[out++] = iAfter(order[left], order[right]) ? order[right++] : order[left++];
        while (left < middle)
          merged[out++] = order[left++];
        while (right < high)
          merged[out++] = order[right++];
      }
      order.swap(merged);
    }
    std::vector<T> sorted;
    sorted.reserve(count);
    for (std::size_t index : order)
      sorted.push_back(std::move(_items[index]));
    _items = std::move(sorted);
  }

  std::vector<T> _items;
};
