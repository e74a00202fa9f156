// The model events of any object, made on first demand as an extension of the object: its
// children (each once, in connection order, found without a scan of many; each held by its
// connection) and its fathers (held weakly).
// Dispatches are logged as "Dispatch <owner> <notification>" and reach the ModifyRep of the
// owner's visualisation extensions that follow it (built or attached ones).
#pragma once

#include "feature/ModelObjectPool.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIModelFather.h"
#include "om/KVRBaseUnknown_WR.h"

#include <cstdint>
#include <vector>

namespace kvrhost {

class KVR_EXPORT __attribute__((aligned(64))) ModelEvents : public KVRIModelEvents,
                                                            public KVRIModelFather {
  KVR_DECLARE_CLASS(ModelEvents, KVRBaseUnknown, KVRIModelEvents, KVRIModelFather)
  // The events of many objects lie together, in the order they are made.
  KVR_POOLED_OBJECTS
public:
  HRESULT Dispatch(KVRNotification& iNotification) override;
  HRESULT ConnectTo(IUnknown* iChild) override;
  HRESULT DeconnectTo(IUnknown* iChild) override;
  KVRListValKVRBaseUnknown_var* GetFathers() override;

  // The children still alive, in connection order.
  std::vector<KVRBaseUnknown*> Children() const;

private:
  // One object once: the object itself keys the entry; an entry whose object went is replaced.
  // The children are held by their entries (a connection holds its child, so that whoever
  // keeps plain pointers of connected children, as the off-screen manager's table does, finds
  // them alive until they are disconnected); the fathers are held weakly.
  // The entries lie in connection order, the first inside the links (most objects have one
  // father), the others in an array: a disconnection leaves a hole, and the holes go when a
  // connection finds them more than the entries. Few entries are searched in place; beyond
  // that an index by address (open addressing) finds them. So connecting allocates nothing
  // once the array has grown, and a large manager's children cost no node each.
  struct Links {
    struct Link {
      Link() = default;
      Link(KVRBaseUnknown* iObject, bool iHolds);
      Link(Link&&) noexcept = default;
      Link& operator=(Link&&) noexcept = default;
      // Null for a hole.
      KVRBaseUnknown* object = nullptr;
      // Fathers only: a child is held, so alive while it has its entry.
      KVRBaseUnknown_WR weak;
      KVRBaseUnknown_var held;
      bool Alive() const { return object && (held || weak.Get() == object); }
    };
    explicit Links(bool iHolds) : holds(iHolds) {}
    bool Add(KVRBaseUnknown* iObject);
    bool Remove(KVRBaseUnknown* iObject);
    std::vector<KVRBaseUnknown*> Alive() const;

  private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Up to this many positions the entries are searched in place; beyond, the index exists.
    static constexpr std::uint32_t kSearchedInPlace = 8;
    struct Slot {
      KVRBaseUnknown* object = nullptr;
      std::uint32_t position = 0;
    };
    Link& At(std::uint32_t iPosition) { return iPosition == 0 ? first : rest[iPosition - 1]; }
    const Link& At(std::uint32_t iPosition) const {
      return iPosition == 0 ? first : rest[iPosition - 1];
    }
    // The position of the object's entry, or kNone.
    std::uint32_t Find(KVRBaseUnknown* iObject) const;
    // Makes the entry at iPosition a hole; its reference goes when the caller is done.
    Link Take(std::uint32_t iPosition);
    void Index(KVRBaseUnknown* iObject, std::uint32_t iPosition);
    // Drops the holes and makes the index again (none while the entries are few).
    void Rebuild();

    // What a connection of an object with one father reads comes first.
    std::uint32_t positions = 0;
    std::uint32_t holes = 0;
    // The position after the last disconnection: disconnections in connection order, as a
    // manager's teardown makes them, find their entry there without the index.
    std::uint32_t next = 0;
    bool holds;
    Link first;
    std::vector<Link> rest;
    // Slots of the index, a power of two, at most half used. A slot may name a hole or an
    // entry of another object (stale): the entry decides.
    std::vector<Slot> index;
    std::uint32_t used = 0;
  };
  static ModelEvents* Of(KVRBaseUnknown* iObject);
  // Hands the notification to the visualisation extensions of the owner that follow it.
  void ForwardToVisualisations(KVRNotification& iNotification);

  // The fathers first: a connection reads the child's, beside the table pointer it is found by.
  Links _fathers{false};
  Links _children{true};
};

} // namespace kvrhost
