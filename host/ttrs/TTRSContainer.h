// The TTRS container of a part document ("KVRTTRSCont"): it holds the part's geometric
// container, the RGE (one per face) and the TTRS, and makes TTRS through its factory.
#pragma once

#include "feature/Container.h"
#include "geometry/GeometricContainer.h"
#include "ttrs/KVRIRGEFactory.h"
#include "ttrs/KVRITTRSFactory.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRS.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvrhost {

class KVR_EXPORT TTRSContainer : public Container, public KVRITTRSFactory, public KVRIRGEFactory {
  KVR_DECLARE_CLASS(TTRSContainer, Container, KVRITTRSFactory, KVRIRGEFactory)
public:
  static constexpr const char* ContainerName = "TTRSCont";

  TTRSContainer();
  ~TTRSContainer() override;

  // The TTRS container of a document, or null.
  static TTRSContainer* Of(Document* iDocument);

  GeometricContainer& Geometry() { return *_geometry; }
  // The RGE of a face, made on first request; null for a null face.
  RGE* RGEOf(KVRFace* iFace);
  // The RGE of an edge, a vertex or an axis system (SupportRGE), made on first request; null
  // for another object.
  RGE* RGEOfSupport(KVRBaseUnknown* iSupport);
  // The RGE made on the face or support, without making one; null when none.
  RGE* FindRGEOn(KVRBaseUnknown* iSupport) const;
  // A TTRS on the RGE of the faces; null when no face is given.
  TTRS* NewTTRS(const std::vector<KVRFace*>& iFaces);
  // A new TTRS on the RGE, in that order; null when none is given.
  TTRS* NewTTRS(const std::vector<RGE*>& iRGE);
  // The TTRS on the one RGE, made on first request and then handed out again while it lives.
  TTRS* TTRSOn(RGE* iRGE);
  // The TTRS made of two TTRS in that order; the same pair gives the same TTRS.
  TTRS* Combine(TTRS* iFirst, TTRS* iSecond);
  // The TTRS made of the TTRS in that order (two or more, no TTRS twice); the same list gives
  // the same TTRS.
  TTRS* Combine(const std::vector<TTRS*>& iTTRS);
  const std::vector<TTRS*>& AllTTRS() const { return _ttrs; }

  // KVRITTRSFactory: null entries are passed over; one TTRS is that TTRS, several make one TTRS
  // of them all.
  HRESULT CreateTTRS(const KVRListValKVRBaseUnknown_var& iElements, KVRITTRS_var& oTTRS,
                     int iMode) override;
  HRESULT CombineTTRS(KVRITTRS* iFirst, KVRITTRS* iSecond, KVRITTRS_var& oTTRS) override;
  HRESULT AcceptTTRS(KVRITTRS* iTTRS, int iMode) override;

  // KVRIRGEFactory: the stand-in's RGE stand on faces; RGE on features and constructed
  // geometry come with those supports.
  HRESULT CreateRGE(const KVRBaseUnknown_var& iSupport, KVRIRGE_var& oRGE, int iMode) override;

private:
  TTRS* Hold(TTRS* iTTRS);

  KVRHandler<GeometricContainer> _geometry;
  std::vector<RGE*> _rge;
  std::vector<TTRS*> _ttrs;
  // Lookups beside the lists, so that building a large model does not rescan them: the RGE
  // of each face, and the TTRS made of each ordered list.
  std::unordered_map<KVRFace*, RGE*> _rgeOfFace;
  std::unordered_map<KVRBaseUnknown*, RGE*> _rgeOfSupport;
  std::unordered_map<RGE*, TTRS*> _ttrsOn;
  std::map<std::vector<TTRS*>, TTRS*> _combined;
};

} // namespace kvrhost
