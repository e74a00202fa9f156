// The exported base of the navigation extensions of annotations and views: the node label (the
// alias, or "TPSBase", with a complement that a derived class supplies) and the children (datum
// targets, complementary features, the content of an extraction view or the non-empty
// sub-nodes of a view, then the knowledge parameters of the annotation's values). Nothing is
// cached; every list handed out is new and belongs to the caller.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"

class KVR_EXPORT KVRNavigateBase : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRNavigateBase, KVRBaseUnknown)
public:
  KVRNavigateBase();
  KVRNavigateBase(const KVRNavigateBase& iOther);
  ~KVRNavigateBase() override;

  // A new list with one entry, the node label.
  virtual KVRListValKVRUnicodeString* GetIdentificators();
  // A new list of the children in display order.
  virtual KVRListValKVRBaseUnknown_var* GetChildren();

protected:
  // The complement of the label; the base leaves it as it is (empty).
  virtual void GetComplementToNodeLabel(KVRUnicodeString& ioComplement);

private:
  // Appends the knowledge parameters of the object's values; E_FAIL for a null list.
  HRESULT SetParameter(KVRListValKVRBaseUnknown_var* ioChildren);
};

// The label of an object: its alias when it answers KVRIAlias, else "TPSBase".
KVRUnicodeString KVRNavigateLabelOf(KVRBaseUnknown* iObject);
