// What an object owns besides its own data: its extensions, the forwarders made for them,
// and the block its weak references point at. Internal to the object modeler.
#pragma once

#include "om/KVRDictionary.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvrom {

struct ExtensionTable {
  struct Extension {
    const KVRMetaClass* meta;
    KVRBaseUnknown* object;
  };
  struct Answer {
    const KVRDictionaryEntry* entry;
    KVRBaseUnknown* answerer;
    void* itf;
    bool owned;
  };

  // The interface an entry already answered for the object, or null.
  void* AnswerOf(const KVRDictionaryEntry* iEntry) const {
    for (std::uint32_t i = 0; i < _inlineCount; ++i)
      if (_inlineEntries[i] == iEntry)
        return _inlineItfs[i];
    for (const Answer& answer : _moreAnswers)
      if (answer.entry == iEntry)
        return answer.itf;
    return nullptr;
  }
  void AddAnswer(const Answer& iAnswer) {
    if (_inlineCount == kInlineAnswers || !_moreAnswers.empty()) {
      _moreAnswers.push_back(iAnswer);
      return;
    }
    const std::uint32_t i = _inlineCount++;
    _inlineEntries[i] = iAnswer.entry;
    _inlineItfs[i] = iAnswer.itf;
    _inlineAnswerers[i] = iAnswer.answerer;
    _inlineOwned[i] = iAnswer.owned;
  }
  bool HasAnswers() const { return _inlineCount != 0 || !_moreAnswers.empty(); }
  // Takes out the newest answer; the table must have one.
  Answer TakeLastAnswer() {
    if (!_moreAnswers.empty()) {
      Answer answer = _moreAnswers.back();
      _moreAnswers.pop_back();
      return answer;
    }
    const std::uint32_t i = --_inlineCount;
    return {_inlineEntries[i], _inlineAnswerers[i], _inlineItfs[i], _inlineOwned[i]};
  }

private:
  // Most objects answer a few interfaces through the dictionary: those answers sit at the
  // start of the table, the entries and interfaces side by side, so that finding one reads a
  // single block and mostly a single line of it.
  static constexpr std::uint32_t kInlineAnswers = 3;
  std::uint32_t _inlineCount = 0;
  const KVRDictionaryEntry* _inlineEntries[kInlineAnswers] = {};
  void* _inlineItfs[kInlineAnswers] = {};
  KVRBaseUnknown* _inlineAnswerers[kInlineAnswers] = {};
  bool _inlineOwned[kInlineAnswers] = {};
  std::vector<Answer> _moreAnswers;

public:
  std::vector<Extension> extensions;
};

// The blocks come side by side in the order they are made, so that a walk over the weak
// references of objects made one after the other reads neighbouring lines.
struct WeakBlock {
  KVRBaseUnknown* object = nullptr;
  unsigned long refs = 1;

  static void* operator new(std::size_t iSize);
  static void operator delete(void* iBlock, std::size_t iSize) noexcept;
};

void ReleaseWeakBlock(WeakBlock* iBlock);

} // namespace kvrom
