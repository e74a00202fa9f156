// The model events of any object, made on first demand as an extension of the object: its
// children (each once, in connection order, found through an index so that neither connecting
// nor disconnecting scans; each held by its connection) and its fathers (held weakly).
// Dispatches are logged as "Dispatch <owner> <notification>" and reach the ModifyRep of the
// owner's visualisation extensions that follow it (built or attached ones).
#pragma once

#include "vis/KVRIModelEvents.h"
#include "vis/KVRIModelFather.h"
#include "om/KVRBaseUnknown_WR.h"

#include <list>
#include <unordered_map>

namespace kvrhost {

class KVR_EXPORT ModelEvents : public KVRIModelEvents, public KVRIModelFather {
  KVR_DECLARE_CLASS(ModelEvents, KVRBaseUnknown, KVRIModelEvents, KVRIModelFather)
public:
  HRESULT Dispatch(KVRNotification& iNotification) override;
  HRESULT ConnectTo(IUnknown* iChild) override;
  HRESULT DeconnectTo(IUnknown* iChild) override;
  KVRListValKVRBaseUnknown_var* GetFathers() override;

  // The children still alive, in connection order.
  std::vector<KVRBaseUnknown*> Children() const;

private:
  // One object once: the object itself keys the index; an entry whose object went is replaced.
  // A holding list keeps a reference on each object (a connection holds its child, so that
  // whoever keeps plain pointers of connected children, as the off-screen manager's table
  // does, finds them alive until they are disconnected).
  struct Links {
    struct Link {
      KVRBaseUnknown_WR weak;
      KVRBaseUnknown_var held;
    };
    explicit Links(bool iHolds) : holds(iHolds) {}
    bool Add(KVRBaseUnknown* iObject);
    bool Remove(KVRBaseUnknown* iObject);
    std::vector<KVRBaseUnknown*> Alive() const;

    bool holds;
    std::list<Link> order;
    std::unordered_map<KVRBaseUnknown*, std::list<Link>::iterator> index;
  };
  static ModelEvents* Of(KVRBaseUnknown* iObject);
  // Hands the notification to the visualisation extensions of the owner that follow it.
  void ForwardToVisualisations(KVRNotification& iNotification);

  Links _children{true};
  Links _fathers{false};
};

} // namespace kvrhost
