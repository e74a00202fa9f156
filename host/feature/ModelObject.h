// The base of every model class of the stand-in: the late type, the names IsAKindOf
// answers besides it, a session-unique tag, interfaces the object refuses (Withhold) or
// answers as bare markers (AddMarker), and deletion from the model (Delete).
#pragma once

#include "om/KVRHandler.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kvrhost {

// Removal from the model, the first base of every model object. As a base with a table of its
// own, it takes the object's first table pointer, so that IUnknown shares the object-modeler
// part at the object's end rather than the object's start: a handler of a model object as
// IUnknown then reads the same cache line as its references do.
class KVR_EXPORT ModelRemovable {
public:
  // See ModelObject::Delete.
  virtual void Delete() = 0;

protected:
  ~ModelRemovable() = default;
};

class KVR_EXPORT ModelObject : public ModelRemovable, public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(ModelObject, KVRBaseUnknown)
public:
  explicit ModelObject(const std::string& iLateType);
  ~ModelObject() override;
  ModelObject(const ModelObject&) = delete;
  ModelObject& operator=(const ModelObject&) = delete;

  const char* IsA() const override { return _lateType->c_str(); }
  const std::string& LateType() const { return *_lateType; }
  void SetLateType(const std::string& iLateType);

  // The late type, its parents and the class chain, then the names added here.
  int IsAKindOf(const char* iName) const override;
  void AddKindName(const std::string& iName);

  // Session-unique tag (KVRGetUniqueIdentifier); 0 means none.
  unsigned long Tag() const { return _tag; }
  void SetTag(unsigned long iTag) { _tag = iTag; }

  // From now on the object refuses this interface, whoever would answer it.
  void Withhold(const IID& iIID);
  bool IsWithheld(const IID& iIID) const {
    if (!MayBeChanged(iIID))
      return false;
    for (const Change& change : Changes())
      if (change.iid == iIID && !change.tearOff)
        return true;
    return false;
  }
  // The object answers this method-less interface through a tear-off of its own.
  void AddMarker(const IID& iIID);
  // True while the object is not deleted and neither withholds iIID nor answers it as a
  // marker: its class's own table then gives the answer.
  bool AnswersAsItsClass(const IID& iIID) const { return !_deleted && !MayBeChanged(iIID); }

  // Removes the object from the model: its extensions learn component state 2, then queries
  // fail; the memory goes with the last reference.
  void Delete() override;
  // An object that answers as the object modeler is not deleted (Delete brings the
  // refinement back): the test then reads only the object-modeler part, as queries do.
  bool IsNull() const override { return RefinesQueries() && _deleted; }
  // State 2 marks the object deleted, after its extensions learnt it.
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;

  // Withheld interfaces first, then markers, then what the object modeler gives. Inline: the
  // annotations refine it and most queries end in it.
  void* ResolveInterface(const IID& iIID) override {
    if (_deleted)
      return nullptr;
    // The filter is read once; a withheld identifier wins over a marker of the same.
    if (MayBeChanged(iIID)) {
      KVRBaseUnknown* marker = nullptr;
      for (const Change& change : Changes())
        if (change.iid == iIID) {
          if (!change.tearOff)
            return nullptr;
          marker = change.tearOff;
        }
      if (marker)
        return marker;
    }
    return KVRBaseUnknown::ResolveInterface(iIID);
  }

protected:
  // One bit of a 64-bit filter per identifier: the filter of an object holds the bits of the
  // identifiers it withholds or answers as markers, so that the queries of every other
  // interface, most of them, read nothing of the changes kept apart. A class that refuses a
  // few identifiers on conditions of its own can filter them alike.
  static constexpr std::uint64_t FilterBit(const IID& iIID) {
    static_assert(sizeof(std::array<std::uint64_t, 2>) == sizeof(IID));
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(iIID);
    return std::uint64_t{1} << (((words[0] ^ words[1]) * 0x9E3779B97F4A7C15ull) >> 58);
  }

  // For a class that does not refine ResolveInterface further: while the object withholds
  // nothing, has no marker and is not deleted, queries skip the refinement and read nothing of
  // the object but its object-modeler part. Withhold, AddMarker and Delete bring it back.
  void AnswerAsTheObjectModeler();

private:
  // An identifier whose answer the object changes: withheld (no tear-off), or answered as a
  // marker through the tear-off.
  struct Change {
    IID iid;
    KVRBaseUnknown* tearOff;
  };
  // What a few objects change in their answers, in one block kept apart (the others carry one
  // pointer for it): a query that passes the filter reads that block alone.
  std::span<const Change> Changes() const { return {_changes, _changeCount}; }
  void AddChange(const Change& iChange);
  bool MayBeChanged(const IID& iIID) const {
    return _changes && (_changeFilter & FilterBit(iIID)) != 0;
  }
  void NoteChanged(const IID& iIID) { _changeFilter |= FilterBit(iIID); }

  // The late type and the added names are shared with every object that has the same ones.
  const std::string* _lateType;
  const std::vector<std::string>* _kindNames = nullptr;
  Change* _changes = nullptr;
  std::uint64_t _changeFilter = 0;
  unsigned long _tag = 0;
  bool _deleted = false;
  std::uint16_t _changeCount = 0;
};

// A fresh session-unique tag.
KVR_EXPORT unsigned long NextModelTag();

} // namespace kvrhost

// The session-unique tag of a model object; 0 for none or for another object.
KVR_EXPORT unsigned long KVRGetUniqueIdentifier(KVRBaseUnknown* iObject);
