// The exported base of the visualisation-update extensions of annotations: it implements all of
// KVRITPSVisuUpdate on the feature it extends. A derived class supplies the graph fathers of its
// annotation (RetrieveFathersForVisuAndGraph) and, where needed, the special fathers and the
// update of related features. Fathers are handed over in a KVRRawCollPV of IUnknown pointers,
// each with one reference that the adapter releases.
#pragma once

#include "om/KVRRegistration.h"
#include "visu/KVRITPSVisuUpdate.h"

class KVR_EXPORT KVRETPSVisuUpdateAdapt : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSVisuUpdateAdapt, KVRBaseUnknown)
public:
  KVRETPSVisuUpdateAdapt();
  ~KVRETPSVisuUpdateAdapt() override;

  virtual HRESULT CreateVisu(unsigned char iMode, KVRBaseUnknown* iFather);
  virtual HRESULT ModifyVisu();
  virtual HRESULT ModifyVisuShowNoShow(KVRShowAttribut iShow);
  virtual HRESULT DeleteVisu(unsigned char iMode);
  virtual HRESULT Connect(KVRBaseUnknown* iFather);
  virtual HRESULT Deconnect(KVRBaseUnknown* iFather);
  virtual HRESULT GetDispatcher(KVRIModelEvents** oDispatcher);
  virtual HRESULT CreateVisu2D(unsigned char iMode, KVRBaseUnknown* iFather);
  virtual HRESULT ModifyVisu2D();
  virtual HRESULT DeleteVisu2D();
  virtual HRESULT CreateNode();
  virtual HRESULT RedrawNode(unsigned char iWithChildren);
  virtual HRESULT DeleteNode();
  virtual HRESULT GetGraphFather(KVRBaseUnknown** oFather);
  virtual HRESULT GetAllPaths(KVRRawCollPV* oPaths);
  virtual HRESULT ModifyVisuShowNoShowWithoutModel(KVRShowAttribut iShow);

protected:
  // Appends the fathers of the feature; the base has none to give and fails.
  virtual HRESULT RetrieveFathersForVisuAndGraph(KVRRawCollPV& ioFathers);
  // Appends the children of the feature; the base appends nothing and answers 0.
  virtual HRESULT RetrieveChildrensForVisuAndGraph(KVRRawCollPV& ioChildren);
  virtual HRESULT ModifyVisuOfRelatedFeatures(KVRIModelEvents* iDispatcher);
  virtual HRESULT CreateVisuOfRelatedFeatures(KVRIModelEvents* iDispatcher);
  // Appends the fathers that only the node update reaches; the base fails.
  virtual HRESULT SpecialFathersForGraphUpdate(KVRRawCollPV& ioFathers);

private:
  // Whether a creation notification goes to that father.
  bool IsCreateNotifReqd(KVRBaseUnknown* iFather);
  bool IsFeatureBroken();
};

// The forwarder of KVRITPSVisuUpdate onto a class derived from the adapter, for the
// dictionary entries of the derived classes.
template <class C> class TIEKVRITPSVisuUpdate : public KVRTie<KVRITPSVisuUpdate, C> {
public:
  using KVRTie<KVRITPSVisuUpdate, C>::KVRTie;
  HRESULT CreateVisu(unsigned char a, KVRBaseUnknown* b) override {
    return this->Impl()->CreateVisu(a, b);
  }
  HRESULT ModifyVisu() override { return this->Impl()->ModifyVisu(); }
  HRESULT ModifyVisuShowNoShow(KVRShowAttribut a) override {
    return this->Impl()->ModifyVisuShowNoShow(a);
  }
  HRESULT DeleteVisu(unsigned char a) override { return this->Impl()->DeleteVisu(a); }
  HRESULT Connect(KVRBaseUnknown* a) override { return this->Impl()->Connect(a); }
  HRESULT Deconnect(KVRBaseUnknown* a) override { return this->Impl()->Deconnect(a); }
  HRESULT GetDispatcher(KVRIModelEvents** a) override { return this->Impl()->GetDispatcher(a); }
  HRESULT CreateVisu2D(unsigned char a, KVRBaseUnknown* b) override {
    return this->Impl()->CreateVisu2D(a, b);
  }
  HRESULT ModifyVisu2D() override { return this->Impl()->ModifyVisu2D(); }
  HRESULT DeleteVisu2D() override { return this->Impl()->DeleteVisu2D(); }
  HRESULT CreateNode() override { return this->Impl()->CreateNode(); }
  HRESULT RedrawNode(unsigned char a) override { return this->Impl()->RedrawNode(a); }
  HRESULT DeleteNode() override { return this->Impl()->DeleteNode(); }
  HRESULT GetGraphFather(KVRBaseUnknown** a) override { return this->Impl()->GetGraphFather(a); }
  HRESULT GetAllPaths(KVRRawCollPV* a) override { return this->Impl()->GetAllPaths(a); }
  HRESULT ModifyVisuShowNoShowWithoutModel(KVRShowAttribut a) override {
    return this->Impl()->ModifyVisuShowNoShowWithoutModel(a);
  }
};
