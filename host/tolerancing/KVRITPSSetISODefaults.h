// The ISO 14405 default size modifiers of an annotation set: D1 for dimensions of types other
// than 2 and D3 for those of type 2.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITPSSetISODefaultSpecifications : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSSetISODefaultSpecifications, KVRBaseUnknown)
public:
  // position 1: D1.
  virtual HRESULT GetDefaultModifier(int* oCode) = 0;
  // position 2
  virtual HRESULT SetDefaultModifier(int iCode) = 0;
  // position 3: D3, the default of dimensions of type 2.
  virtual HRESULT GetType2DefaultModifier(int* oCode) = 0;
  // position 4
  virtual HRESULT SetType2DefaultModifier(int iCode) = 0;
  // position 5 (ours): the three defaults at once (D1, D2, D3).
  virtual HRESULT SetDefaults(int iD1, int iD2, int iD3) = 0;
  // position 6 (ours): the default of a category 1 to 3.
  virtual HRESULT GetDefaultOfCategory(int iCategory, int* oCode) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSetISODefaultSpecifications);
using KVRIQDMSetISODefaultSpecifications = KVRITPSSetISODefaultSpecifications;
using KVRIQDMSetISODefaultSpecifications_var = KVRITPSSetISODefaultSpecifications_var;

class KVRITPS;

// Links between an annotation set and its basic dimensions.
class KVR_EXPORT KVRITPSSetBasicDimLinks : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSSetBasicDimLinks, KVRBaseUnknown)
public:
  // position 1 (ours): brings the links of the annotation up to date (logged).
  virtual HRESULT UpdateLinks(KVRITPS* iAnnotation) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSSetBasicDimLinks);
