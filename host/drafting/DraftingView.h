// The drafting view behind an annotation view: its generative plane and its 3D context.
#pragma once

#include "drafting/KVRIDft3DViewContext.h"
#include "drafting/KVRIGenerativeViewPlane.h"
#include "feature/ModelObject.h"

#include <optional>

namespace kvrhost {

class KVR_EXPORT DraftingView : public ModelObject,
                                public KVRIGenerSpec,
                                public KVRIDft3DViewContext {
  KVR_DECLARE_CLASS(DraftingView, ModelObject, KVRIGenerSpec, KVRIDft3DViewContext)
public:
  // The plane z = 0 until set; the context not valued.
  DraftingView();

  void SetPlane(const KVRMathPlane& iPlane) { _plane = iPlane; }
  // The name the log gives the view.
  void SetName(std::string iName) { _name = std::move(iName); }
  std::optional<int> MirrorCode() const { return _mirrorCode; }
  bool IsValuated() const { return _valuated; }

  HRESULT GetPlane(KVRMathPlane& oPlane) override;
  HRESULT GetValuatedFlag(KVRBoolean* oFlag) override;
  HRESULT SetValuatedFlag(KVRBoolean iFlag) override;
  HRESULT GetMirrorCode(int* oCode) override;
  HRESULT SetMirrorCode(int iCode) override;

private:
  KVRMathPlane _plane;
  std::string _name;
  bool _valuated = false;
  std::optional<int> _mirrorCode;
};

} // namespace kvrhost

// The drafting modeler's tolerance of a kind; kind 1 is the length below which two drafting
// values are the same (1e-5 mm, ours); other kinds answer 1e-3.
KVR_EXPORT double GetDrwTolerance(int iKind);
