// The drf command's frames on their features: the frames of the set, each stored from its own
// texts with UpdateDRFFromTexts by a component of its own (the new frame last), the new frame's
// ISO 5459:2011 attributes, and the texts a fresh component reads back from them.
#include "app/Commands.h"
#include "drf/KVRIQDMDRFServices.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "system/KVRAllocString.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSReferenceFrame.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Lists of this type count from 1, so the loop runs from 1 to Size() inclusive. A list holding 4
// and 7 gives "4, 7"; a null list and an empty one both give "none".
std::string Joined(const KVRRawCollint* iList) {
  std::string text;
  for (int i = 1; iList && i <= iList->Size(); ++i)
    text += (i > 1 ? ", " : "") + std::to_string((*iList)[i]);
  return text.empty() ? "none" : text;
}

void PrintAttributes(KVRBaseUnknown* iFrame) {
  KVRISpecAttrAccess_var access(iFrame);
  if (!access)
    return;
  auto key = [&](const char* iName) {
    KVRISpecAttrKey_var attribute;
    // Attach takes over the reference that GetAttrKey returns, so the handle releases it. The
    // handle returned by key() is a temporary that lives to the end of the calling expression,
    // which keeps its get() valid for the whole call it is passed to.
    attribute.Attach(access->GetAttrKey(iName));
    return attribute;
  };
  KVRListValKVRBaseUnknown_var datums;
  access->GetListFeature(key("Datums").get(), datums);
  std::string labels;
  // An entry that is no spec object keeps its place with an empty name: A, such an entry and C
  // print as "A, , C".
  for (int i = 1; i <= datums.Size(); ++i) {
    KVRISpecObject_var datum = datums[i];
    KVRUnicodeString name;
    if (datum)
      datum->GetName(name);
    labels += (i > 1 ? ", " : "") + name.ConvertToUTF8();
  }
  std::printf("  Datums %s\n", labels.empty() ? "none" : labels.c_str());
  for (const char* name : {"CompRules", "Collections", "CollectionModifiers", "Modifier"}) {
    // The list handed back belongs to the caller; the unique_ptr deletes it on each pass, and
    // Joined copes with null.
    std::unique_ptr<KVRRawCollint> list(access->GetListInteger(key(name).get()));
    std::printf("  %s %s\n", name, Joined(list.get()).c_str());
  }
  std::unique_ptr<KVRListValKVRUnicodeString> unicity(
      access->GetListString(key("DRFUnicityTexts").get()));
  std::string texts;
  for (int i = 1; unicity && i <= unicity->Size(); ++i)
    texts += (i > 1 ? ", " : "") + (*unicity)[i].ConvertToUTF8();
  std::printf("  DRFUnicityTexts %s\n", texts.empty() ? "none" : texts.c_str());
}

// The frame's own texts, stored through a component of its own.
void StoreFromOwnTexts(KVRITPS* iFrame) {
  KVRITPSReferenceFrame_var frame(iFrame);
  wchar_t *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
  if (!frame || FAILED(frame->GetBoxTexts(&t1, &t2, &t3)))
    return;
  // The box texts are taken into strings before the wide buffers are freed, and t1 to t3 are not
  // used after that.
  KVRUnicodeString texts[3];
  texts[0].BuildFromWChar(t1);
  texts[1].BuildFromWChar(t2);
  texts[2].BuildFromWChar(t3);
  for (wchar_t* text : {t1, t2, t3})
    KVRFreeWideString(text);
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(68, services.Out())) || !services)
    return;
  services->InitWithTPS(iFrame);
  const KVRBaseUnknown_var object(iFrame);
  // The store itself runs as the last argument of this print, so removing or disabling the output
  // would also stop the frame from being written.
  std::printf("store \"%s\" | \"%s\" | \"%s\": %s\n", texts[0].ConvertToUTF8().c_str(),
              texts[1].ConvertToUTF8().c_str(), texts[2].ConvertToUTF8().c_str(),
              SUCCEEDED(services->UpdateDRFFromTexts(object.get(), texts[0], texts[1], texts[2]))
                  ? "S_OK"
                  : "failed");
}

} // namespace

void PrintStoredFrames(kvrhost::AnnotationSet* iSet, KVRITPS* iNewFrame) {
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    KVRITPS_var frame(static_cast<KVRITPS*>(annotation));
    KVRITPSReferenceFrame_var isFrame(frame);
    // Both sides are compared as base objects, because two interface pointers to one object need
    // not be equal. The new frame is skipped here and stored after the loop.
    if (isFrame && MakeBaseUnknownVar(frame.get()) != MakeBaseUnknownVar(iNewFrame))
      StoreFromOwnTexts(frame);
  }
  StoreFromOwnTexts(iNewFrame);
  std::printf("the new frame's attributes:\n");
  PrintAttributes(iNewFrame);
  // This component took no part in the store, so what it prints comes from the frame's attributes
  // and not from texts left over in the storing component. It has to be bound to the frame before
  // it reads.
  KVRIQDMDRFServices_var fresh;
  if (FAILED(KVRQDMInstantiateComponent(68, fresh.Out())) || !fresh)
    return;
  fresh->InitWithTPS(iNewFrame);
  fresh->ReadDRFAttributes();
  KVRUnicodeString texts[3];
  for (int box = 1; box <= 3; ++box)
    fresh->GetBoxText(box, texts[box - 1]);
  std::printf("a fresh component reads \"%s\" | \"%s\" | \"%s\"\n",
              texts[0].ConvertToUTF8().c_str(), texts[1].ConvertToUTF8().c_str(),
              texts[2].ConvertToUTF8().c_str());
}
