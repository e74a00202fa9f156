/*
 * Weak references to one object share a counted block: each holder adds to refs and gives its
 * share back through ReleaseWeakBlock, and the block's object pointer reads null once the object
 * is gone.
 */
#include "om/KVRBaseUnknown_WR.h"

#include "om/KVRExtensionTable.h"

KVRBaseUnknown_WR::KVRBaseUnknown_WR(IUnknown* iObject) {
  *this = iObject;
}

KVRBaseUnknown_WR::KVRBaseUnknown_WR(const KVRBaseUnknown_WR& iOther) : _block(iOther._block) {
  if (_block)
    ++_block->refs;
}

KVRBaseUnknown_WR& KVRBaseUnknown_WR::operator=(const KVRBaseUnknown_WR& iOther) {
  // Counted before the release below, so self-assignment takes refs from 1 to 2 and back, never to
  // 0.
  if (iOther._block)
    ++iOther._block->refs;
  kvrom::ReleaseWeakBlock(_block);
  _block = iOther._block;
  return *this;
}

KVRBaseUnknown_WR& KVRBaseUnknown_WR::operator=(IUnknown* iObject) {
  kvrom::WeakBlock* block = nullptr;
  // The block is the one of the object itself, not of an extension or forwarder.
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (object) {
    block = object->GetImpl()->Weak();
    ++block->refs;
  }
  kvrom::ReleaseWeakBlock(_block);
  _block = block;
  return *this;
}

KVRBaseUnknown_WR::~KVRBaseUnknown_WR() {
  kvrom::ReleaseWeakBlock(_block);
}

bool KVRBaseUnknown_WR::IsGone() const {
  // A null block means no object was given, so this is false while IsNull is true.
  return _block && !_block->object;
}

KVRBaseUnknown* KVRBaseUnknown_WR::Get() const {
  return _block ? _block->object : nullptr;
}
