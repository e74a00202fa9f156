#include "om/KVRBaseUnknown.h"

#include "om/KVRExtensionTable.h"
#include "om/KVRHandler.h"
#include "om/KVRLeakAccounting.h"
#include "om/KVRMetaClass.h"
#include "om/KVRObjectModelerInternals.h"

#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

// Count given to an object whose last reference went away: extensions torn down with it
// may still add and drop references to it without deleting it a second time.
constexpr std::uint32_t kDying = 1u << 30;

} // namespace

namespace kvrom {

// The live objects with their serial numbers, in one block beside the objects: each object
// keeps only its position, and a removal moves the last row into the hole.
struct LiveObjects {
  struct Row {
    const KVRBaseUnknown* object;
    std::uint64_t serial;
  };
  std::vector<Row> rows;
  std::uint64_t nextSerial = 1;

  static std::uint64_t SerialOf(const KVRBaseUnknown* iObject);

  void Add(KVRBaseUnknown* iObject) {
    iObject->_liveIndex = static_cast<std::uint32_t>(rows.size());
    rows.push_back({iObject, nextSerial++});
  }
  void Remove(const KVRBaseUnknown* iObject) {
    const std::uint32_t index = iObject->_liveIndex;
    if (index >= rows.size() || rows[index].object != iObject)
      return;
    if (index + 1 != rows.size()) {
      rows[index] = rows.back();
      const_cast<KVRBaseUnknown*>(rows[index].object)->_liveIndex = index;
    }
    rows.pop_back();
  }
};

namespace {

LiveObjects& Live() {
  static LiveObjects* registry = new LiveObjects;
  return *registry;
}

} // namespace

std::uint64_t NextObjectSerial() {
  return Live().nextSerial;
}

std::uint64_t LiveObjects::SerialOf(const KVRBaseUnknown* iObject) {
  return Live().rows[iObject->_liveIndex].serial;
}

std::size_t LiveObjectCount() {
  return Live().rows.size();
}

std::map<std::string, int> LiveObjectsSince(std::uint64_t iSerial) {
  std::map<std::string, int> counts;
  for (const LiveObjects::Row& row : Live().rows)
    if (row.serial >= iSerial)
      ++counts[row.object->ClassName()];
  return counts;
}

std::string DescribeLiveObjects(const std::map<std::string, int>& iCounts) {
  std::string text;
  for (const auto& [name, count] : iCounts) {
    if (!text.empty())
      text += ", ";
    text += name + " (" + std::to_string(count) + ")";
  }
  return text;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define KVR_WEAK_SLOTS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVR_WEAK_SLOTS_OFF 1
#endif
#endif

#ifndef KVR_WEAK_SLOTS_OFF
// Slots for blocks of one kind that an object owns (weak blocks, extension tables), cut in order
// from chunks that are kept for the process; a freed slot is reused. Under AddressSanitizer each
// block has memory of its own.
template <class T>
class Slots {
public:
  void* Take() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (Slot* slot = _freed) {
      _freed = slot->next;
      return slot;
    }
    if (_next == _end) {
      _next = static_cast<Slot*>(::operator new(kChunk * sizeof(Slot)));
      _end = _next + kChunk;
    }
    return _next++;
  }
  void Give(void* iSlot) {
    std::lock_guard<std::mutex> lock(_mutex);
    _freed = new (iSlot) Slot{_freed};
  }

private:
  union Slot {
    Slot* next;
    alignas(T) unsigned char block[sizeof(T)];
  };
  static constexpr std::size_t kChunk = (std::size_t{64} << 10) / sizeof(Slot);

  std::mutex _mutex;
  Slot* _freed = nullptr;
  Slot* _next = nullptr;
  Slot* _end = nullptr;
};

template <class T>
Slots<T>& TheSlots() {
  static Slots<T>* slots = new Slots<T>;
  return *slots;
}
#endif

} // namespace

void* WeakBlock::operator new(std::size_t iSize) {
#ifndef KVR_WEAK_SLOTS_OFF
  if (iSize == sizeof(WeakBlock))
    return TheSlots<WeakBlock>().Take();
#else
  (void)iSize;
#endif
  return ::operator new(iSize);
}

void WeakBlock::operator delete(void* iBlock, std::size_t iSize) noexcept {
  if (!iBlock)
    return;
#ifndef KVR_WEAK_SLOTS_OFF
  if (iSize == sizeof(WeakBlock)) {
    TheSlots<WeakBlock>().Give(iBlock);
    return;
  }
#else
  (void)iSize;
#endif
  ::operator delete(iBlock);
}

static ExtensionTable* NewExtensionTable() {
#ifndef KVR_WEAK_SLOTS_OFF
  return new (TheSlots<ExtensionTable>().Take()) ExtensionTable;
#else
  return new ExtensionTable;
#endif
}

static void DeleteExtensionTable(ExtensionTable* iTable) {
#ifndef KVR_WEAK_SLOTS_OFF
  if (iTable) {
    iTable->~ExtensionTable();
    TheSlots<ExtensionTable>().Give(iTable);
  }
#else
  delete iTable;
#endif
}

void ReleaseWeakBlock(WeakBlock* iBlock) {
  if (iBlock && --iBlock->refs == 0)
    delete iBlock;
}

} // namespace kvrom

KVRBaseUnknown::KVRBaseUnknown() {
  kvrom::Live().Add(this);
}

KVRBaseUnknown::~KVRBaseUnknown() {
  DestroyExtensions();
  if (_weak) {
    _weak->object = nullptr;
    kvrom::ReleaseWeakBlock(_weak);
  }
  kvrom::Live().Remove(this);
}

unsigned long KVRBaseUnknown::ReleaseLast() {
  // Weak references see the object gone before its extensions are torn down, so none of them
  // can bring it back.
  _ref = kDying;
  if (_weak)
    _weak->object = nullptr;
  DestroyExtensions();
  delete this;
  return 0;
}

const KVRMetaClass* KVRBaseUnknown::MetaObject() {
  static KVRMetaClass meta("KVRBaseUnknown", KVRMetaClassKind::Implementation, nullptr,
                           "KVRBaseUnknown", "KVRHost", sizeof(KVRBaseUnknown), nullptr);
  return &meta;
}

const KVRMetaClass* KVRBaseUnknown::GetMetaObject() const {
  return MetaObject();
}

const char* KVRBaseUnknown::ClassName() const {
  return GetMetaObject()->GetName().c_str();
}

const char* KVRBaseUnknown::IsA() const {
  return GetMetaObject()->LateTypeKey();
}

int KVRBaseUnknown::IsAKindOf(const char* iName) const {
  if (!iName)
    return 0;
  const std::string_view name(iName);
  for (const KVRMetaClass* meta = GetMetaObject(); meta; meta = meta->GetBase())
    if (meta->GetName() == name)
      return 1;
  return kvrom::LateTypeChainHolds(IsA(), name);
}

KVRBaseUnknown* KVRBaseUnknown::GetImpl() {
  return _owner ? _owner : this;
}

HRESULT KVRBaseUnknown::SetImpl(KVRBaseUnknown* iImpl) {
  if (_owner || !iImpl || iImpl == this)
    return E_FAIL;
  _owner = iImpl;
  return S_OK;
}

bool KVRBaseUnknown::IsNull() const {
  return _owner ? _owner->IsNull() : false;
}

int KVRBaseUnknown::IsEqual(IUnknown* iOther) {
  return KVRComCmp(static_cast<IUnknown*>(this), iOther);
}

HRESULT KVRBaseUnknown::ChangeComponentState(int iFromState, int iToState, const void* iContext) {
  if (_owner || !_extensions)
    return S_OK;
  // A copy: an extension that asks its object for something while it learns the change may
  // make further extensions, which then learn nothing of a change made before they existed.
  std::vector<KVRBaseUnknown*> extensions;
  for (const kvrom::ExtensionTable::Extension& extension : _extensions->extensions)
    extensions.push_back(extension.object);
  for (KVRBaseUnknown* extension : extensions)
    extension->ChangeComponentState(iFromState, iToState, iContext);
  return S_OK;
}

kvrom::ExtensionTable* KVRBaseUnknown::Extensions(bool iCreate) {
  if (!_extensions && iCreate)
    _extensions = kvrom::NewExtensionTable();
  return _extensions;
}

kvrom::WeakBlock* KVRBaseUnknown::Weak() {
  if (!_weak) {
    _weak = new kvrom::WeakBlock;
    _weak->object = this;
  }
  return _weak;
}

void KVRBaseUnknown::DestroyExtensions() {
  if (!_extensions)
    return;
  // Forwarders first, then extensions, newest first. An extension that asks its object for
  // something while it goes makes entries that are torn down in the same loop.
  while (_extensions->HasAnswers() || !_extensions->extensions.empty()) {
    if (_extensions->HasAnswers()) {
      kvrom::ExtensionTable::Answer answer = _extensions->TakeLastAnswer();
      if (answer.owned)
        delete answer.answerer;
      continue;
    }
    kvrom::ExtensionTable::Extension extension = _extensions->extensions.back();
    _extensions->extensions.pop_back();
    delete extension.object;
  }
  kvrom::DeleteExtensionTable(_extensions);
  _extensions = nullptr;
}

std::uint64_t KVRBaseUnknown::Serial() const {
  return kvrom::LiveObjects::SerialOf(this);
}
