// The base of every model class of the stand-in: the late type, the names IsAKindOf
// answers besides it, a session-unique tag, interfaces the object refuses (Withhold) or
// answers as bare markers (AddMarker), and deletion from the model (Delete).
#pragma once

#include "om/KVRHandler.h"

#include <string>
#include <vector>

namespace kvrhost {

class KVR_EXPORT ModelObject : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(ModelObject, KVRBaseUnknown)
public:
  explicit ModelObject(std::string iLateType);
  ~ModelObject() override;

  const char* IsA() const override { return _lateType.c_str(); }
  const std::string& LateType() const { return _lateType; }
  void SetLateType(std::string iLateType) { _lateType = std::move(iLateType); }

  // The late type, its parents and the class chain, then the names added here.
  int IsAKindOf(const char* iName) const override;
  void AddKindName(std::string iName) { _kindNames.push_back(std::move(iName)); }

  // Session-unique tag (KVRGetUniqueIdentifier); 0 means none.
  unsigned long Tag() const { return _tag; }
  void SetTag(unsigned long iTag) { _tag = iTag; }

  // From now on the object refuses this interface, whoever would answer it.
  void Withhold(const IID& iIID);
  bool IsWithheld(const IID& iIID) const {
    for (const IID& withheld : _withheld)
      if (withheld == iIID)
        return true;
    return false;
  }
  // The object answers this method-less interface through a tear-off of its own.
  void AddMarker(const IID& iIID);

  // Removes the object from the model: its extensions learn component state 2, then queries
  // fail; the memory goes with the last reference.
  virtual void Delete();
  bool IsNull() const override { return _deleted; }
  // State 2 marks the object deleted, after its extensions learnt it.
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;

  // Withheld interfaces first, then markers, then what the object modeler gives. Inline: the
  // annotations refine it and most queries end in it.
  void* ResolveInterface(const IID& iIID) override {
    if (_deleted || IsWithheld(iIID))
      return nullptr;
    for (const Marker& marker : _markers)
      if (marker.iid == iIID)
        return marker.tearOff;
    return KVRBaseUnknown::ResolveInterface(iIID);
  }

private:
  struct Marker {
    IID iid;
    KVRBaseUnknown* tearOff;
  };
  // What every query reads comes first, on the object's first cache line.
  bool _deleted = false;
  std::vector<IID> _withheld;
  std::vector<Marker> _markers;
  std::string _lateType;
  std::vector<std::string> _kindNames;
  unsigned long _tag = 0;
};

// A fresh session-unique tag.
KVR_EXPORT unsigned long NextModelTag();

} // namespace kvrhost
