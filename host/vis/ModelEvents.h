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
#include <memory>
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
  // A child's entry is its connection's reference (null for a hole).
  struct HeldLink {
    HeldLink() = default;
    explicit HeldLink(KVRBaseUnknown* iObject) : held(iObject) {}
    KVRBaseUnknown* Object() const { return held.get(); }
    bool Alive() const { return held.get() != nullptr; }
    KVRBaseUnknown_var held;
  };
  // A father's entry: its address and a weak reference (a null address for a hole).
  struct WeakLink {
    WeakLink() = default;
    explicit WeakLink(KVRBaseUnknown* iObject)
        : object(iObject), weak(static_cast<IUnknown*>(iObject)) {}
    WeakLink(WeakLink&&) noexcept = default;
    WeakLink& operator=(WeakLink&&) noexcept = default;
    KVRBaseUnknown* Object() const { return object; }
    bool Alive() const { return object && weak.Get() == object; }
    KVRBaseUnknown* object = nullptr;
    KVRBaseUnknown_WR weak;
  };
  template <class Link> struct Links {
    bool Add(KVRBaseUnknown* iObject);
    bool Remove(KVRBaseUnknown* iObject);
    std::vector<KVRBaseUnknown*> Alive() const;

  private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // Up to this many positions the entries are searched in place; beyond, the index exists.
    static constexpr std::uint32_t kSearchedInPlace = 8;
    // The position of an entry and a tag of its object's address; an empty slot has no
    // position. The entry decides: a slot whose entry became a hole is free for the next one.
    struct Slot {
      std::uint32_t position = kNone;
      std::uint32_t tag = 0;
    };
    // What links of more than one entry need, in a block of its own: most objects have one
    // father and no child, and their links stay on the line of their events.
    struct More {
      // The position after the last disconnection: disconnections in connection order, as a
      // manager's teardown makes them, find their entry there without the index.
      std::uint32_t next = 0;
      // Slots of the index that are not empty.
      std::uint32_t used = 0;
      std::vector<Link> rest;
      // Slots of the index, a power of two, at most half used.
      std::vector<Slot> index;
    };
    Link& At(std::uint32_t iPosition) {
      return iPosition == 0 ? first : more->rest[iPosition - 1];
    }
    const Link& At(std::uint32_t iPosition) const {
      return iPosition == 0 ? first : more->rest[iPosition - 1];
    }
    // The position of the object's entry, or kNone.
    std::uint32_t Find(KVRBaseUnknown* iObject) const;
    // Makes the entry at iPosition a hole; its reference goes when the caller is done.
    Link Take(std::uint32_t iPosition);
    void Index(KVRBaseUnknown* iObject, std::uint32_t iPosition);
    // Drops the holes and makes the index again (none while the entries are few).
    void Rebuild();

    std::uint32_t positions = 0;
    std::uint32_t holes = 0;
    Link first;
    std::unique_ptr<More> more;
  };
  static ModelEvents* Of(KVRBaseUnknown* iObject);
  // Hands the notification to the visualisation extensions of the owner that follow it.
  void ForwardToVisualisations(KVRNotification& iNotification);

  // The fathers first: a connection reads the child's, beside the table pointer it is found by.
  Links<WeakLink> _fathers;
  Links<HeldLink> _children;
};

} // namespace kvrhost
