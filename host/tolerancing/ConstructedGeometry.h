// A constructed geometry: a feature of an annotation set or of a part's geometrical set, with
// its type, its inputs (the TTRS it was built on, then a second element or a reference), its
// own TTRS, its support object, its angle and, for an elements thread, its three parts. It is
// evaluated into a real element (point, line, plane, circle, cylinder) from its inputs when it
// is made, after its post-creation call and on each update; RGE on it take that element.
#pragma once

#include "feature/Feature.h"
#include "tolerancing/KVRIQDMCGAvailability.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "om/KVRBaseUnknown_WR.h"
#include "tolerancing/KVRITPSCGAngle.h"
#include "tolerancing/KVRITPSCGHolder.h"
#include "tolerancing/KVRITPSElementsThreadCG.h"
#include "tolerancing/KVRITPSGeometry.h"
#include "tolerancing/KVRITPSLinkedCG.h"
#include "tolerancing/KVRITPSThreadCylinderCG.h"
#include "tolerancing/KVRITPSType.h"
#include "ttrs/CGGeometry.h"

#include <optional>
#include <vector>

namespace kvrhost {

// The super type of every constructed geometry, also its element interface.
inline constexpr IID kConstructedGeometryIID = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

class KVR_EXPORT ConstructedGeometry : public Feature,
                                       public CGElementSource,
                                       public KVRIQDMGeometry,
                                       public KVRIQDMCGAvailability,
                                       public KVRITPSType,
                                       public KVRITPSGeometry,
                                       public KVRITPSCGAngle,
                                       public KVRITPSThreadCylinderCG,
                                       public KVRITPSElementsThreadCG,
                                       public KVRITPSLinkedCG,
                                       public KVRITPSCGHolder {
  KVR_DECLARE_CLASS(ConstructedGeometry, Feature, KVRIQDMGeometry, KVRIQDMCGAvailability,
                    KVRITPSType, KVRITPSGeometry, KVRITPSCGAngle, KVRITPSThreadCylinderCG,
                    KVRITPSElementsThreadCG, KVRITPSLinkedCG, KVRITPSCGHolder)
public:
  // iLateType "TPSCGPoint", "TPSCGLine", ...; iType its constructed-geometry type number.
  ConstructedGeometry(const std::string& iLateType, const std::string& iName, int iType);
  ~ConstructedGeometry() override;

  // The late type of a constructed geometry of a type: "TPSCGPoint" for points and the special
  // type, "TPSCGLine", "TPSCGPlane", "TPSCGCircle", "TPSCGCylinder", "TPSCGThread" for an
  // elements thread, "TPSCGCurve" for the other types.
  static const char* LateTypeOf(int iType);
  // A new constructed geometry of the type on the inputs (null entries are left out), named
  // iName, evaluated. The caller holds it.
  static ConstructedGeometry* Make(int iType, const std::string& iName,
                                   const std::vector<KVRBaseUnknown*>& iInputs,
                                   KVRBaseUnknown* iSupport = nullptr);

  int Type() const { return _type; }
  void SetAvailability(bool iAvailable) { _available = iAvailable; }
  // The TTRS that the geometry is evaluated on when it is not its first input (a combination
  // of two elements).
  void SetEvaluationSource(KVRBaseUnknown* iTTRS);
  // The three parts of an elements thread; each is then linked to it.
  void SetThreadParts(ConstructedGeometry* iUpper, ConstructedGeometry* iLower,
                      ConstructedGeometry* iCylinder);
  const std::vector<KVRBaseUnknown_var>& Inputs() const { return _inputs; }
  // Its own TTRS still in the model, in order.
  std::vector<KVRBaseUnknown*> OwnTTRS() const;
  int PostCreationCount() const { return _postCreations; }
  // Evaluates the geometry again from the inputs.
  void Evaluate();

  // CGElementSource
  std::optional<CGGeometry> EvaluatedGeometry() const override { return _geometry; }

  // KVRIQDMGeometry
  HRESULT PostCreation() override;
  HRESULT GetInputs(KVRIUnknownList** oInputs) override;
  HRESULT SetOwnTTRSList(KVRITTRSList* iList) override;
  HRESULT GetOwnTTRSList(KVRITTRSList** oList) override;
  HRESULT GetGeometryFlag(unsigned char* oFlag) override;
  HRESULT GetGeometryType(int* oType) override;
  HRESULT GetFatherSet(KVRBaseUnknown** oSet) override;
  HRESULT GetSupportObject(KVRBaseUnknown** oSupport) override;
  // KVRIQDMCGAvailability
  HRESULT GetAvailability(KVRBoolean* oAvailable) override;
  // KVRITPSType
  const IID* GetTypeIID() override { return &_typeIID; }
  const IID* GetSuperTypeIID() override { return &kConstructedGeometryIID; }
  // KVRITPSCGAngle
  HRESULT GetAngle(double* oAngle) override;
  HRESULT SetAngle(double iAngle) override;
  // KVRITPSElementsThreadCG
  HRESULT GetThreadParts(KVRBaseUnknown** oUpper, KVRBaseUnknown** oLower,
                         KVRBaseUnknown** oCylinder) override;

  // KVRITPSLinkedCG: a thread part gives its elements thread.
  HRESULT GetLinkedCG(KVRBaseUnknown** oCG) override;
  // KVRITPSCGHolder: itself.
  HRESULT GetHeldCG(KVRBaseUnknown** oCG) override;

  // KVRISpecObject: an update evaluates the geometry again.
  HRESULT Update() override;

  // The angle only for planes, the support of a thread cylinder only for thread cylinders, the
  // three parts only for an elements thread, the linked elements thread only for its parts.
  void* ResolveInterface(const IID& iIID) override;

private:
  int _type;
  IID _typeIID;
  std::optional<bool> _available;
  std::vector<KVRBaseUnknown_var> _inputs;
  KVRBaseUnknown_var _evaluationSource;
  KVRBaseUnknown_var _support;
  // Its own TTRS live in their TTRS container, whose RGE hold this geometry: held weakly.
  std::vector<KVRBaseUnknown_WR> _ownTTRS;
  KVRBaseUnknown_var _threadParts[3];
  // The elements thread that groups this part: it holds the part.
  KVRBaseUnknown_WR _elementsThread;
  double _angle = 0.0;
  int _postCreations = 0;
  std::optional<CGGeometry> _geometry;
};

} // namespace kvrhost
