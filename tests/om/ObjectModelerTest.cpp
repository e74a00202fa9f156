// The object modeler: interface queries and the COM laws, extensions and their lifetime,
// creators, late types, components, handlers, interface lists and weak references.
#include "om/KVRBaseUnknown_WR.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRLeakAccounting.h"
#include "om/KVRObject.h"
#include "om/KVRRegistration.h"
#include "system/KVRError.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSList.h"
#include "fixture/Session.h"
#include "KVRTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Number of TestNameExtension objects alive, raised by the constructor and lowered by the
// destructor. Tests compare it with exact values, so an extension leaked by one test would upset
// the later ones.
int gExtensionsAlive = 0;

// The shared base is inherited virtually, so a class implementing several of these interfaces
// holds a single KVRBaseUnknown. TestOverHandWritten depends on this.
class KVRITestShape : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITestShape, KVRBaseUnknown,
                             "{6A1F0C10-1111-4E2B-9A11-000000000001}")
public:
  virtual int Corners() = 0;
};
KVR_DECLARE_HANDLER(KVRITestShape);

class KVRITestNamed : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITestNamed, KVRBaseUnknown,
                             "{6A1F0C10-1111-4E2B-9A11-000000000002}")
public:
  virtual std::string Name() = 0;
};
KVR_DECLARE_HANDLER(KVRITestNamed);

// An interface that extends another: asking for either answers.
class KVRITestColoured : public KVRITestNamed {
  // The parent named here is KVRITestNamed, not KVRBaseUnknown. That link is what lets an object
  // offering this interface answer for the parent as well.
  KVR_DECLARE_INTERFACE_BASE(KVRITestColoured, KVRITestNamed,
                             "{6A1F0C10-1111-4E2B-9A11-000000000003}")
public:
  virtual int Colour() = 0;
};
KVR_DECLARE_HANDLER(KVRITestColoured);

class KVRITestCounter : public virtual KVRBaseUnknown {
  // Declared by name alone, with no identifier written out, unlike the interfaces above.
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITestCounter, KVRBaseUnknown)
public:
  virtual int Next() = 0;
};
KVR_DECLARE_HANDLER(KVRITestCounter);

// An implementation answering one interface through its class.
class TestSquare : public KVRITestShape {
  KVR_DECLARE_CLASS(TestSquare, KVRBaseUnknown, KVRITestShape)
public:
  int Corners() override { return 4; }
};
// Ties the class to the late type TestSquareLT. This is the text IsA returns for a TestSquare, and
// extensions of that late type apply to it.
KVR_IMPLEMENT_CLASS(TestSquare, Implementation, "TestSquareLT")

// A data extension deriving from its interfaces (BOA and TIE creators hand it back).
class TestNameExtension : public KVRITestColoured {
  KVR_DECLARE_CLASS(TestNameExtension, KVRBaseUnknown, KVRITestColoured)
public:
  TestNameExtension() { ++gExtensionsAlive; }
  ~TestNameExtension() override { --gExtensionsAlive; }
  // GetImpl leads to the extended object, so the result carries that object's late type: the same
  // extension class says "named TestSquareLT" on one object and "named TestPlainLT" on another.
  std::string Name() override { return std::string("named ") + GetImpl()->IsA(); }
  // Returns a running count instead of a fixed value, so two handlers can be shown to share one
  // extension: a call through the first makes the second return 2.
  int Colour() override { return ++_calls; }

private:
  int _calls = 0;
};
// The class extends two late types, this one and the one in the next macro. Both dictionary
// entries below then apply to objects of either late type.
KVR_IMPLEMENT_CLASS(TestNameExtension, DataExtension, "TestSquareLT")
KVR_EXTENSION_OF(TestNameExtension, "TestPlainLT")
KVR_BOA_ENTRY(KVRITestColoured, TestNameExtension)
KVR_TIE_ENTRY(KVRITestNamed, TestNameExtension)

// A code extension whose behaviour sits in plain members: reached through a forwarder.
class TestCounterExtension : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(TestCounterExtension, KVRBaseUnknown)
public:
  // An ordinary member of a class that declares no interface. The tie class below has to forward
  // to it before it can be called as KVRITestCounter::Next.
  int Advance() { return ++_count; }

private:
  int _count = 0;
};
// The tie implements the interface and holds no counter of its own: Next passes the call to the
// extension behind Impl(). The count therefore lives as long as the extension, whichever handler
// was used to reach it.
class TIEKVRITestCounterTestCounterExtension
    : public KVRTie<KVRITestCounter, TestCounterExtension> {
public:
  using KVRTie::KVRTie;
  int Next() override { return Impl()->Advance(); }
};
KVR_IMPLEMENT_CLASS(TestCounterExtension, CodeExtension, "TestPlainLT")
KVR_TIE_FORWARDER_ENTRY(KVRITestCounter, TestCounterExtension,
                        TIEKVRITestCounterTestCounterExtension)

// A service component: its class factory is a code extension of its own late type.
class TestService : public KVRITestCounter {
  // TestService is both the class name and the late type. Instantiating by name starts from that
  // late type and finds the factory below among its extensions.
  KVR_DECLARE_CLASS(TestService, KVRBaseUnknown, KVRITestCounter)
public:
  int Next() override { return 7; }
};
KVR_IMPLEMENT_CLASS(TestService, Implementation, "TestService")

class TestServiceCodeExt : public KVRICreateInstance {
  KVR_DECLARE_CLASS(TestServiceCodeExt, KVRBaseUnknown, KVRICreateInstance)
public:
  HRESULT CreateInstance(void** oPPV) override {
    // Factory step of KVRInstantiateComponent. The new object's first reference passes to the
    // caller. The cast fixes what the untyped result points at: a KVRBaseUnknown, not the
    // requested interface, which has to be queried for afterwards.
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new TestService);
    return S_OK;
  }
};
KVR_IMPLEMENT_CLASS(TestServiceCodeExt, CodeExtension, "TestService")
KVR_TIE_ENTRY(KVRICreateInstance, TestServiceCodeExt)

// A placeholder late type: the class's entries are keyed by its name, so other objects of
// that late type are not extended.
class TestPlaceholder : public KVRITestShape {
  KVR_DECLARE_CLASS(TestPlaceholder, KVRBaseUnknown, KVRITestShape)
public:
  int Corners() override { return 0; }
};
// The late type given is KVRNull, but the entry is found under the class name. An object whose
// late type really is KVRNull therefore gets no answer from it.
KVR_IMPLEMENT_CLASS(TestPlaceholder, DataExtension, "KVRNull")
KVR_TIE_ENTRY(KVRITestShape, TestPlaceholder)

// An entry behind a condition.
bool gConditionOpen = false;
// Receives the object being queried and returns nonzero to let the entry answer. The tests flip
// the flag between queries on one object.
int TestCondition(KVRBaseUnknown* iObject) {
  return iObject && gConditionOpen;
}
class TestConditionalShape : public KVRITestShape {
  KVR_DECLARE_CLASS(TestConditionalShape, KVRBaseUnknown, KVRITestShape)
public:
  int Corners() override { return 3; }
};
KVR_IMPLEMENT_CLASS(TestConditionalShape, DataExtension, "TestConditionalLT")
KVR_TIE_ENTRY_IF(KVRITestShape, TestConditionalShape, TestCondition)

// An object whose late type is text of its own, renamed in place: the same pointer then names
// another late type.
class TestRenamable : public virtual KVRBaseUnknown {
public:
  // The text lives in a buffer inside the object, so its address stays the same across Rename
  // while its content changes. Anything that remembered a late type by address would go on giving
  // the old answer. Names longer than 31 characters are cut by snprintf.
  explicit TestRenamable(const char* iLateType) { Rename(iLateType); }
  const char* IsA() const override { return _lateType; }
  void Rename(const char* iLateType) {
    std::snprintf(_lateType, sizeof _lateType, "%s", iLateType);
  }

private:
  char _lateType[32] = {};
};

// A class that answers through a FindClassInterface of its own, and one declared over it.
class TestHandWritten : public KVRITestShape {
public:
  int Corners() override { return 5; }
  // Answers for KVRITestShape through the interface's own matcher, with no KVR_DECLARE_CLASS in
  // this class. A class declared over it has to call this override, since no generated table lists
  // the interface.
  void* FindClassInterface(const IID& iIID) override {
    return KVRITestShape::KVRMatchInterface(this, iIID);
  }
};
class TestOverHandWritten : public TestHandWritten, public KVRITestCounter {
  // Only KVRITestCounter is listed here. KVRITestShape has to come from the base class,
  // TestHandWritten.
  KVR_DECLARE_CLASS(TestOverHandWritten, TestHandWritten, KVRITestCounter)
public:
  int Next() override { return 1; }
};
KVR_IMPLEMENT_CLASS(TestOverHandWritten, Implementation, "TestOverHandWrittenLT")

template <class I> KVRHandler<I> Query(IUnknown* iObject) {
  // A null object or a refused query both give an empty handler; the HRESULT is dropped. Out()
  // receives the reference that QueryInterface adds, and the handler releases it.
  KVRHandler<I> result;
  if (iObject)
    iObject->QueryInterface(I::ClassIID, result.Out());
  return result;
}

// The handler lets go of its reference on return, so the result is good only for comparing
// addresses while the caller still holds the object.
IUnknown* Identity(IUnknown* iObject) {
  IUnknown_var identity = Query<IUnknown>(iObject);
  return identity.get();
}

} // namespace

TEST(ComLaws, IdentityOfIUnknownFromEveryInterface) {
  KVRITestShape_var square;
  // Attach takes over the reference the new object starts with, whereas the assignments between
  // handlers below run a query and add a reference.
  square.Attach(new TestSquare);
  KVRITestNamed_var named = square;
  KVRITestColoured_var coloured = square;
  KVRBaseUnknown_var base = named;
  ASSERT_TRUE(named && coloured && base);
  // COM requires one IUnknown address per object, whichever interface is asked. The interface
  // pointers may differ, since named and coloured belong to an extension, so only this address can
  // tell whether two of them mean the same object.
  IUnknown* identity = Identity(square);
  EXPECT_EQ(identity, Identity(named));
  EXPECT_EQ(identity, Identity(coloured));
  EXPECT_EQ(identity, Identity(base));
  EXPECT_TRUE(KVRComCmp(named, coloured));
  EXPECT_EQ(named->Name(), "named TestSquareLT");
}

TEST(ComLaws, SymmetryAndConstancyOfAnswers) {
  KVRITestShape_var square;
  square.Attach(new TestSquare);
  // Symmetry: from the extension's interface back to the class's interface.
  KVRITestNamed_var named = square;
  KVRITestShape_var back = named;
  ASSERT_TRUE(back);
  EXPECT_EQ(back.get(), square.get());
  // Constant behaviour: the same query keeps answering, with the same extension.
  KVRITestColoured_var first = square, second = square;
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first.get(), second.get());
  first->Colour();
  EXPECT_EQ(second->Colour(), 2);
  // An interface derived from another is answered for the base interface too.
  EXPECT_EQ(static_cast<KVRITestNamed*>(first.get()), named.get());
  // Refusals are constant as well.
  EXPECT_FALSE(Query<KVRITestCounter>(square));
  EXPECT_FALSE(Query<KVRITestCounter>(square));
}

// A class declared over one with a FindClassInterface of its own answers what that one does.
TEST(ComLaws, ClassOverAHandWrittenTableAnswersItsInterfaces) {
  KVRBaseUnknown_var object;
  object.Attach(static_cast<KVRITestCounter*>(new TestOverHandWritten));
  // This interface is not in the class's own declaration and is found only through the
  // FindClassInterface of its base. KVRITestNamed, offered by neither, must still be refused.
  KVRITestShape_var shape = Query<KVRITestShape>(object);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Corners(), 5);
  EXPECT_TRUE(Query<KVRITestCounter>(object));
  EXPECT_FALSE(Query<KVRITestNamed>(object));
}

TEST(ComLaws, QueryRejectsNullOutArgument) {
  KVRBaseUnknown_var object;
  object.Attach(new TestSquare);
  EXPECT_EQ(object->QueryInterface(KVRITestShape::ClassIID, nullptr), E_INVALIDARG);
  // Starts with a rubbish address so that the null check below proves a refused query clears the
  // output. A caller can then test the pointer without reading the HRESULT.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(object->QueryInterface(KVRITestCounter::ClassIID, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // With no object to ask, the helper returns E_FAIL, unlike the E_NOINTERFACE of an object that
  // refuses.
  EXPECT_EQ(KVROmxQI(nullptr, KVRITestShape::ClassIID, &out), E_FAIL);
}

TEST(Extensions, HeldInterfaceKeepsObjectAliveAndExtensionDiesWithIt) {
  KVRBaseUnknown_WR weak;
  KVRITestNamed_var named;
  {
    KVRBaseUnknown_var object;
    object.Attach(new KVRObject("TestPlainLT"));
    // The weak reference adds no count, so it can watch the object's end without delaying it.
    weak = object;
    // The query creates the extension, which raises the counter to 1.
    named = object;
    ASSERT_TRUE(named);
    EXPECT_EQ(gExtensionsAlive, 1);
    EXPECT_EQ(named->GetImpl(), object.get());
  }
  // Only the extension's interface is held: it holds the object.
  EXPECT_FALSE(weak.IsGone());
  EXPECT_EQ(named->Name(), "named TestPlainLT");
  // This was the last reference. Dropping it destroys the object and, with it, the extension, so
  // the weak reference reports gone and the counter is back at 0.
  named = nullptr;
  EXPECT_TRUE(weak.IsGone());
  EXPECT_TRUE(weak.IsNull());
  EXPECT_EQ(gExtensionsAlive, 0);
}

TEST(Extensions, OneExtensionPerObjectAndClass) {
  KVRBaseUnknown_var a, b;
  a.Attach(new KVRObject("TestPlainLT"));
  b.Attach(new KVRObject("TestPlainLT"));
  KVRITestNamed_var aNamed = a, aAgain = a, bNamed = b;
  // Asking one object twice gives the same extension; the second object gets its own. Three
  // handlers thus stand for two extensions.
  EXPECT_EQ(aNamed.get(), aAgain.get());
  EXPECT_NE(aNamed.get(), bNamed.get());
  EXPECT_EQ(gExtensionsAlive, 2);
}

TEST(Extensions, ForwarderReachesTheCodeExtension) {
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("TestPlainLT"));
  KVRITestCounter_var counter = object;
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->Next(), 1);
  // A second query reaches the same count: Next gives 2, not 1, so the state belongs to the
  // object's one extension and not to the handler.
  KVRITestCounter_var again = object;
  EXPECT_EQ(again->Next(), 2);
  EXPECT_EQ(Identity(counter), Identity(object));
  // The forwarder counts its object's references, not its own.
  unsigned long before = object->RefCount();
  counter->AddRef();
  EXPECT_EQ(object->RefCount(), before + 1);
  counter->Release();
}

TEST(Creators, AreExportedUnderTheirNames) {
  for (const char* name :
       {"CreateBOAKVRITestColouredTestNameExtension", "CreateTIEKVRITestNamedTestNameExtension",
        "CreateTIEKVRITestCounterTestCounterExtension"}) {
    // Searches the symbols visible to the whole process, so each creator must be exported under
    // exactly this unmangled name: Create, then BOA or TIE, then the interface and the class.
    void* symbol = dlsym(RTLD_DEFAULT, name);
    EXPECT_NE(symbol, nullptr) << name;
  }
  bool listed = false;
  // A row joins one late type with one entry. The class name does not appear in this check; the
  // creator's name identifies it.
  for (const auto& row : kvrom::DictionaryRows())
    if (row.entry->creatorName == "CreateTIEKVRITestCounterTestCounterExtension" &&
        row.lateType == "TestPlainLT" && row.entry->interfaceName == "KVRITestCounter")
      listed = true;
  EXPECT_TRUE(listed);
}

// The answer follows the text of the late type, not where the text is kept.
TEST(Dictionary, AnswersFollowTheLateTypeRenamedInPlace) {
  KVRBaseUnknown_var object;
  object.Attach(new TestRenamable("TestElsewhereLT"));
  // The handler holds the base type, and Rename exists only on the concrete class.
  auto* renamable = dynamic_cast<TestRenamable*>(object.get());
  // The four queries alternate between refusal and answer on one object. They fail if a refusal is
  // remembered past the first rename, or if the extension made by the second query goes on
  // answering after the next one.
  EXPECT_FALSE(Query<KVRITestNamed>(object));
  renamable->Rename("TestPlainLT");
  EXPECT_TRUE(Query<KVRITestNamed>(object));
  renamable->Rename("TestElsewhereLT");
  EXPECT_FALSE(Query<KVRITestNamed>(object));
  renamable->Rename("TestPlainLT");
  EXPECT_TRUE(Query<KVRITestNamed>(object));
}

TEST(Dictionary, RefusesASecondEntryForOnePair) {
  auto creator = [](KVRBaseUnknown* iImpl) -> KVRBaseUnknown* { return iImpl; };
  // The pair is a class name and an interface. TestPlaceholder already has its KVRITestShape entry
  // from the TIE macro above, so this call is refused.
  EXPECT_EQ(KVRFillDictionary("TestPlaceholder", KVRITestShape::ClassIID, "KVRITestShape", creator,
                              "again"),
            E_FAIL);
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("TestSquareLT"));
  KVRITestColoured_var coloured = object;
  EXPECT_TRUE(coloured); // the first entry still answers
}

TEST(Dictionary, PlaceholderLateTypeExtendsNoOtherObject) {
  KVRBaseUnknown_var placeholder;
  placeholder.Attach(new KVRObject("KVRNull"));
  EXPECT_FALSE(Query<KVRITestShape>(placeholder));
  const KVRMetaClass* meta = KVRMetaClass::FindByName("TestPlaceholder");
  ASSERT_NE(meta, nullptr);
  // The late type stays on record as written, while the dictionary key is the class name. The
  // refusal above follows from that difference.
  EXPECT_EQ(meta->GetLateTypes().front(), "KVRNull");
  EXPECT_EQ(meta->DictionaryKey(), "TestPlaceholder");
}

TEST(Dictionary, ConditionDecidesEachQuery) {
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("TestConditionalLT"));
  // The same object is asked with the condition closed, open and closed again. The last refusal
  // matters most: an extension that has already answered must not bypass the condition.
  gConditionOpen = false;
  EXPECT_FALSE(Query<KVRITestShape>(object));
  gConditionOpen = true;
  EXPECT_TRUE(Query<KVRITestShape>(object));
  gConditionOpen = false;
  EXPECT_FALSE(Query<KVRITestShape>(object));
}

// Two classes answer KVRITestShape through the dictionary: taking one entry away leaves the
// other answering, taking the last makes the interface refused, and putting them back
// answers again.
TEST(Dictionary, RemovedEntriesLeaveTheOthersOfTheirInterface) {
  const auto entryOf = [](const char* iClassName) {
    for (const auto& row : kvrom::DictionaryRows())
      if (row.entry->className == iClassName && row.entry->iid == KVRITestShape::ClassIID)
        return std::optional<KVRDictionaryEntry>(*row.entry);
    // Entries are returned as copies, so they outlive the removal below and can be used to put the
    // entries back. An empty optional means that no such row was found.
    return std::optional<KVRDictionaryEntry>();
  };
  const auto answers = []() {
    // A new object is made for each question, so an extension created by an earlier query can't
    // supply the answer.
    KVRBaseUnknown_var object;
    object.Attach(new KVRObject("TestConditionalLT"));
    return static_cast<bool>(Query<KVRITestShape>(object));
  };
  const std::optional<KVRDictionaryEntry> placeholder = entryOf("TestPlaceholder");
  const std::optional<KVRDictionaryEntry> conditional = entryOf("TestConditionalShape");
  ASSERT_TRUE(placeholder && conditional);
  const std::size_t size = kvrom::DictionarySize();
  // Opened so that a refusal below can only come from the missing entry and not from its
  // condition.
  gConditionOpen = true;

  KVRRemoveFromDictionary("TestPlaceholder", KVRITestShape::ClassIID);
  EXPECT_TRUE(answers());
  KVRRemoveFromDictionary("TestConditionalShape", KVRITestShape::ClassIID);
  EXPECT_FALSE(answers());
  // Each of the two classes has one late type, so each removal takes away one row.
  EXPECT_EQ(kvrom::DictionarySize(), size - 2);

  // Puts back all the fields, including the condition, since the dictionary is shared with the
  // other tests. Without the condition the final check, made with the flag closed, would still get
  // an answer.
  for (const KVRDictionaryEntry& entry : {*placeholder, *conditional})
    EXPECT_EQ(KVRFillDictionary(entry.className.c_str(), entry.iid, entry.interfaceName.c_str(),
                                entry.creator, entry.creatorName.c_str(), entry.condition),
              S_OK);
  EXPECT_TRUE(answers());
  EXPECT_EQ(kvrom::DictionarySize(), size);
  gConditionOpen = false;
  EXPECT_FALSE(answers());
}

// A class and its entries may register in either order, and go in either order: the rows
// of the dictionary follow both, under every late type the class extends.
TEST(Dictionary, EntriesAndTheirClassRegisterAndGoInEitherOrder) {
  // Hands back the object itself instead of a real extension. That is enough here, because
  // answers() reports only whether the query succeeded and calls nothing on the result.
  auto creator = [](KVRBaseUnknown* iImpl) -> KVRBaseUnknown* { return iImpl; };
  auto factory = []() -> KVRBaseUnknown* { return new TestConditionalShape; };
  const auto answers = [](const char* iLateType) {
    KVRBaseUnknown_var object;
    object.Attach(new KVRObject(iLateType));
    return static_cast<bool>(Query<KVRITestShape>(object));
  };
  const std::size_t size = kvrom::DictionarySize();

  ASSERT_EQ(KVRFillDictionary("TestLateShape", KVRITestShape::ClassIID, "KVRITestShape", creator,
                              "late"),
            S_OK);
  EXPECT_EQ(kvrom::DictionarySize(), size); // no class yet, no row
  // The registry is given the address of this local object, so it has to be unregistered before
  // the test returns; the last lines do that.
  KVRMetaClass meta("TestLateShape", KVRMetaClassKind::DataExtension, KVRBaseUnknown::MetaObject(),
                    "TestLateLT", "KVRTest", sizeof(TestConditionalShape), factory);
  ASSERT_TRUE(KVRMetaClass::Register(&meta));
  EXPECT_EQ(kvrom::DictionarySize(), size + 1);
  EXPECT_TRUE(answers("TestLateLT"));
  // A late type added after registration gets its row at once, with no second call to
  // KVRFillDictionary: one entry under two late types makes two rows.
  meta.SetExtensionOf("TestLateOtherLT");
  EXPECT_EQ(kvrom::DictionarySize(), size + 2);
  EXPECT_TRUE(answers("TestLateOtherLT"));

  // Removal goes by class and interface, so a single call takes away the rows under both late
  // types.
  KVRRemoveFromDictionary("TestLateShape", KVRITestShape::ClassIID);
  EXPECT_EQ(kvrom::DictionarySize(), size);
  EXPECT_FALSE(answers("TestLateLT"));
  EXPECT_FALSE(answers("TestLateOtherLT"));
  ASSERT_EQ(KVRFillDictionary("TestLateShape", KVRITestShape::ClassIID, "KVRITestShape", creator,
                              "late"),
            S_OK);
  // The class already extends both late types, so filling in the entry again adds two rows at
  // once, where the first time it added none.
  EXPECT_EQ(kvrom::DictionarySize(), size + 2);

  // The class goes first: its entry stays, and is indexed again when the class comes back.
  KVRMetaClass::Unregister(&meta);
  EXPECT_EQ(kvrom::DictionarySize(), size);
  EXPECT_FALSE(answers("TestLateOtherLT"));
  ASSERT_TRUE(KVRMetaClass::Register(&meta));
  EXPECT_TRUE(answers("TestLateLT"));
  EXPECT_TRUE(answers("TestLateOtherLT"));
  // The entry can also be removed while its class is already unregistered. If it stayed behind,
  // the next registration of a class with this name would bring its rows back.
  KVRMetaClass::Unregister(&meta);
  KVRRemoveFromDictionary("TestLateShape", KVRITestShape::ClassIID);
  EXPECT_EQ(kvrom::DictionarySize(), size);
}

TEST(LateTypes, ChildAnswersTheParentsEntriesAndIsAKindOfIt) {
  // Objects of the child late type now use the parent's entries too. The extension still sees the
  // child's own late type, hence the name "named TestChildLT" below.
  KVRSetLateTypeParent("TestChildLT", "TestPlainLT");
  {
    KVRBaseUnknown_var child;
    child.Attach(new KVRObject("TestChildLT"));
    KVRITestNamed_var named = child;
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Name(), "named TestChildLT");
    // IsAKindOf accepts the parent late type as well as the object's C++ class and its base, while
    // ClassName gives only the C++ class.
    EXPECT_TRUE(child->IsAKindOf("TestPlainLT"));
    EXPECT_TRUE(child->IsAKindOf("KVRObject"));
    EXPECT_TRUE(child->IsAKindOf("KVRBaseUnknown"));
    EXPECT_FALSE(child->IsAKindOf("TestSquareLT"));
    EXPECT_STREQ(child->ClassName(), "KVRObject");
  }
  // A cycle of parents cannot make a query loop.
  KVRSetLateTypeParent("TestPlainLT", "TestChildLT");
  KVRBaseUnknown_var loop;
  loop.Attach(new KVRObject("TestChildLT"));
  EXPECT_FALSE(Query<KVRITestShape>(loop));
  EXPECT_FALSE(loop->IsAKindOf("Elsewhere"));
  // Opens the cycle but leaves TestChildLT under TestPlainLT, so the first query on the orphan
  // still succeeds.
  KVRRemoveLateTypeParent("TestPlainLT");
  // Once its parent is taken away, the child answers none of the parent's entries.
  KVRBaseUnknown_var orphan;
  orphan.Attach(new KVRObject("TestChildLT"));
  EXPECT_TRUE(Query<KVRITestNamed>(orphan));
  // The same object answered a moment ago and has its extension already. Neither that extension
  // nor a remembered answer may outlive the link to the parent.
  KVRRemoveLateTypeParent("TestChildLT");
  EXPECT_FALSE(Query<KVRITestNamed>(orphan));
  EXPECT_FALSE(orphan->IsAKindOf("TestPlainLT"));
}

TEST(MetaClasses, DescribeTheirClass) {
  const KVRMetaClass* meta = KVRMetaClass::FindByName("TestNameExtension");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetKind(), KVRMetaClassKind::DataExtension);
  EXPECT_EQ(meta->GetFramework(), "KVRTest");
  EXPECT_EQ(meta->GetBase(), KVRBaseUnknown::MetaObject());
  EXPECT_EQ(meta->GetInstanceSize(), sizeof(TestNameExtension));
  // The order counts: first the late type from KVR_IMPLEMENT_CLASS, then the one added by
  // KVR_EXTENSION_OF.
  EXPECT_EQ(meta->GetLateTypes(), (std::vector<std::string>{"TestSquareLT", "TestPlainLT"}));
  EXPECT_EQ(TestSquare::MetaObject()->GetKind(), KVRMetaClassKind::Implementation);
  EXPECT_EQ(KVRInterfaceName(KVRITestColoured::ClassIID), "KVRITestColoured");
}

TEST(Components, ByNameThroughTheClassFactory) {
  KVRITestCounter_var service;
  // The name leads to the late type TestService, whose extension TestServiceCodeExt creates the
  // object; the wanted interface is then queried on it. The count of 1 below shows that no
  // reference taken on the way is left over.
  ASSERT_EQ(KVRInstantiateComponent("TestService", KVRITestCounter::ClassIID, service.Out()), S_OK);
  EXPECT_EQ(service->Next(), 7);
  EXPECT_EQ(service->RefCount(), 1u); // the caller owns the only reference
  KVRITestShape_var none;
  // The component exists but does not offer this interface, so the call fails and the handler
  // stays empty. An unknown name and a null name fail too.
  EXPECT_FAILED_HR(KVRInstantiateComponent("TestService", KVRITestShape::ClassIID, none.Out()));
  EXPECT_FALSE(none);
  EXPECT_FAILED_HR(
      KVRInstantiateComponent("NoSuchComponent", KVRITestCounter::ClassIID, none.Out()));
  EXPECT_FAILED_HR(KVRInstantiateComponent(nullptr, KVRITestCounter::ClassIID, none.Out()));
}

TEST(Components, ByNumberAndOverridden) {
  // Binds the number 9001 to a component name and an interface, but in the QDM family only. That
  // is why the TPS call with the same number fails.
  kvrhost::DefineLibraryComponent(KVRComponentFamily::QDM, 9001, "TestService",
                                  KVRITestCounter::ClassIID);
  KVRITestCounter_var service;
  ASSERT_EQ(KVRQDMInstantiateComponent(9001, service.Out()), S_OK);
  EXPECT_EQ(service->Next(), 7);
  // The TPS table is a separate table.
  KVRBaseUnknown_var other;
  EXPECT_FAILED_HR(KVRTPSInstantiateComponent(9001, other.Out()));

  auto session = kvrhost::Session::Current();
  ASSERT_NE(session, nullptr);
  session->RemoveComponent(KVRComponentFamily::QDM, 9001);
  EXPECT_FAILED_HR(KVRQDMInstantiateComponent(9001, service.Out()));
  // The handler held a service before the failed call and is empty after it, so a caller can't go
  // on using the old component by mistake.
  EXPECT_FALSE(service);
  // An override supplies the component directly, with no name or factory. Its result is read
  // straight as a KVRITestCounter, so the lambda has to cast to exactly that type before storing
  // it in the untyped pointer.
  session->OverrideComponent(KVRComponentFamily::QDM, 9001, [](const IID&, void** oPPV) {
    *oPPV = static_cast<KVRITestCounter*>(new TestService);
    return S_OK;
  });
  ASSERT_EQ(KVRQDMInstantiateComponent(9001, service.Out()), S_OK);
  EXPECT_EQ(service->Next(), 7);
  session->OverrideComponent(KVRComponentFamily::QDM, 9001,
                             [](const IID&, void**) { return E_OUTOFMEMORY; });
  // The second override replaces the first, and its error reaches the caller unchanged instead of
  // becoming a general failure.
  EXPECT_EQ(KVRQDMInstantiateComponent(9001, service.Out()), E_OUTOFMEMORY);
  session->RemoveNamed("TestService");
  EXPECT_FAILED_HR(
      KVRInstantiateComponent("TestService", KVRITestCounter::ClassIID, service.Out()));
}

TEST(Handlers, AssignmentQueriesAndCountsReferences) {
  // Kept as a plain pointer so that the count can be read without adding to it. It is valid only
  // while one of the handlers below holds the object.
  TestSquare* raw = new TestSquare;
  KVRITestShape_var shape;
  shape.Attach(raw);
  EXPECT_EQ(raw->RefCount(), 1u);
  {
    KVRITestShape_var copy = shape;
    KVRBaseUnknown_var base = shape;
    EXPECT_EQ(raw->RefCount(), 3u);
    // TestSquare does not offer this interface, so the handler is empty. The count of 1 after the
    // block shows that the refused query left no reference behind.
    KVRITestCounter_var refused = shape;
    EXPECT_TRUE(refused.IsNull());
  }
  EXPECT_EQ(raw->RefCount(), 1u);
  // Moving hands the reference over: the source becomes empty and the count stays at 1.
  KVRITestShape_var moved = std::move(shape);
  EXPECT_TRUE(shape.IsNull());
  EXPECT_EQ(raw->RefCount(), 1u);
  KVRBaseUnknown_var made = MakeBaseUnknownVar(moved);
  EXPECT_EQ(made.get(), static_cast<KVRBaseUnknown*>(raw));
  EXPECT_TRUE(MakeBaseUnknownVar(nullptr).IsNull());
  // Detach gives the reference to the plain pointer without releasing it, so ReleaseInterfacePtr
  // must do so; it also clears the pointer. The handler named made still holds the object until
  // the test ends.
  KVRITestShape* pointer = moved.Detach();
  ReleaseInterfacePtr(pointer);
  EXPECT_EQ(pointer, nullptr);
}

TEST(Handlers, NullDereferenceRaisesTheNullHandlerError) {
  KVRITestShape_var none;
  EXPECT_THROW(none->Corners(), KVRNullHandlerError);
  // EXPECT_THROW checks the exact type but gives no access to the object. The second call catches
  // it by its base class, as ordinary callers would, to read the HRESULT it carries.
  try {
    none->Corners();
  } catch (const KVRError& error) {
    EXPECT_EQ(KVRError::GetReturn(error), E_FAIL);
  }
  // Clears the recorded error so that it does not carry over into a later test.
  KVRError::KVRCleanLastError();
}

TEST(InterfaceLists, ZeroBasedWithPositionalAdd) {
  KVRITPSList_var list;
  KVRITPSList* created = nullptr;
  ASSERT_EQ(KVRCreateKVRITPSList(&created), S_OK);
  // The creation function passes a counted pointer to its caller. Attach adopts that reference, so
  // the list is released together with the handler.
  list.Attach(created);
  KVRIUnknownList_var components;
  KVRIUnknownList* made = nullptr;
  ASSERT_EQ(KVRCreateKVRIUnknownList(&made), S_OK);
  components.Attach(made);

  KVRBaseUnknown_var a, b, c;
  a.Attach(new KVRObject("A"));
  b.Attach(new KVRObject("B"));
  c.Attach(new KVRObject("C"));
  ASSERT_EQ(components->Add(0, a), S_OK);
  ASSERT_EQ(components->Add(1, b), S_OK); // the count appends
  // Inserting at 0 moves the others back, so the order is now c, a, b. The checks on positions 0
  // and 2 follow from that.
  ASSERT_EQ(components->Add(0, c), S_OK); // 0 puts in front
  EXPECT_EQ(components->Size(), 3);
  EXPECT_TRUE(KVRComCmp(components->At(0), c));
  EXPECT_TRUE(KVRComCmp(components->At(2), b));
  EXPECT_EQ(a->RefCount(), 2u); // the list holds one reference

  IUnknown* item = reinterpret_cast<IUnknown*>(0x1);
  // With three items the valid positions are 0 to 2. Add allows one more, position 3, which
  // appends; 5 would leave a gap and is refused.
  EXPECT_EQ(components->Item(3, &item), E_INVALIDARG);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(components->Item(-1, &item), E_INVALIDARG);
  EXPECT_EQ(components->Add(5, a), E_INVALIDARG);
  EXPECT_EQ(components->Add(0, nullptr), E_INVALIDARG);
  // Position 1 holds a, so the list's reference to it goes and its count falls from 2 to 1. Two
  // items remain, which makes position 2 invalid in the next call.
  EXPECT_EQ(components->Remove(1), S_OK);
  EXPECT_EQ(a->RefCount(), 1u);
  EXPECT_EQ(components->Remove(2), E_INVALIDARG);
  EXPECT_EQ(list->Size(), 0);
  EXPECT_STREQ(list->ClassName(), "KVRITPSListImpl");
}

TEST(WeakReferences, TellWhenTheirObjectIsGone) {
  KVRBaseUnknown_WR empty;
  EXPECT_TRUE(empty.IsNull());
  // Null and gone are different: a reference that never had an object is null but not gone, while
  // one whose object has died is both.
  EXPECT_FALSE(empty.IsGone());
  KVRBaseUnknown_var object;
  object.Attach(new TestSquare);
  KVRITestNamed_var named = object; // an extension's interface points at the same object
  // Built from an extension's interface, yet Get and Lock return the object itself, so the
  // reference follows the object's life.
  KVRBaseUnknown_WR weak(named);
  KVRBaseUnknown_WR copy = weak;
  EXPECT_EQ(weak.Get(), object.get());
  EXPECT_EQ(weak.Lock().get(), object.get());
  // The extension's handler keeps the object alive as well, so both handlers must be cleared
  // before the weak references report it gone.
  named = nullptr;
  object = nullptr;
  EXPECT_TRUE(weak.IsGone());
  EXPECT_TRUE(copy.IsGone());
  // Lock on a dead object gives an empty handler, so its result has to be tested before use.
  EXPECT_TRUE(copy.Lock().IsNull());
}

TEST(LeakAccounting, NamesTheClassStillAlive) {
  kvrhost::Session* session = kvrhost::Session::Current();
  ASSERT_NE(session, nullptr);
  // Held by a plain pointer, so no handler releases it; the Release near the end gives back this
  // first reference.
  TestSquare* leaked = new TestSquare;
  KVRITestNamed_var named = static_cast<KVRITestShape*>(leaked);
  // Compares the whole map, so an object left alive by an earlier test would also make it fail.
  // The extension is counted under its own class name, apart from the object it extends.
  EXPECT_EQ(session->LiveObjects(),
            (std::map<std::string, int>{{"TestNameExtension", 1}, {"TestSquare", 1}}));
  EXPECT_NE(session->LeakReport().find("TestSquare (1)"), std::string::npos);
  // Clearing the handler removes only its own reference. The Release after it is the last one and
  // ends both the object and its extension.
  named = nullptr;
  leaked->Release();
  EXPECT_TRUE(session->LiveObjects().empty());
}

TEST(Registration, UndoneWhenTheLibraryIsUnloaded) {
  const char* dir = std::getenv("KVR_BIN_DIR");
  ASSERT_NE(dir, nullptr) << "KVR_BIN_DIR names the build's bin directory";
  std::string path = std::string(dir) + "/libKVRTestPlugin_om.so";
  // The identifier is computed from the interface's name, so the test needs no declaration from
  // the plugin library.
  const IID answer = ::kvrom_detail::IIDFromName("KVRITestPluginAnswer");
  std::size_t entriesBefore = kvrom::DictionarySize();
  ASSERT_EQ(KVRMetaClass::FindByName("TestPluginExtension"), nullptr);

  // Loading is enough to register: nothing in the library is called before the class is looked up.
  // RTLD_LOCAL keeps its symbols out of the global scope.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const KVRMetaClass* meta = KVRMetaClass::FindByName("TestPluginExtension");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetFramework(), "KVRTestPlugin");
  EXPECT_EQ(kvrom::DictionarySize(), entriesBefore + 2); // two late types, one interface
  for (const char* lateType : {"TestPluginOtherLT", "TestPluginLT"}) {
    // Both handlers end with each pass of the loop. They have to be gone before dlclose, because
    // the code that runs and destroys the extension lives in the library.
    KVRBaseUnknown_var object;
    object.Attach(new KVRObject(lateType));
    KVRBaseUnknown_var answered;
    EXPECT_EQ(object->QueryInterface(answer, answered.Out()), S_OK) << lateType;
  }
  ASSERT_EQ(dlclose(library), 0);

  // A zero result from dlclose says only that the call succeeded. These checks show that the class
  // and both rows have gone, and that a new object of the late type is refused the interface.
  EXPECT_EQ(KVRMetaClass::FindByName("TestPluginExtension"), nullptr);
  EXPECT_EQ(kvrom::DictionarySize(), entriesBefore);
  KVRBaseUnknown_var object;
  object.Attach(new KVRObject("TestPluginLT"));
  KVRBaseUnknown_var answered;
  EXPECT_EQ(object->QueryInterface(answer, answered.Out()), E_NOINTERFACE);
}
