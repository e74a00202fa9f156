// Paths of model objects: the walks from the top and from the leaf, brothers, the edits that
// callers make in place (a leaf replaced, a prefix added above the top), searches and copies.
// Every path and element must be gone at the end of a test, which the test main checks.
#include "fixture/ModelBuilder.h"
#include "om/IID.h"
#include "om/KVRObject.h"
#include "vis/KVRPathElement.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// See tests/services/ServicesFixture.h: a false maybe-uninitialized report of g++ 12.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// Plain objects of the given late types, held by the test.
class Paths : public ::testing::Test {
protected:
  KVRBaseUnknown* Obj(const char* iLateType) {
    KVRBaseUnknown_var object;
    object.Attach(new KVRObject(iLateType));
    _objects.push_back(object);
    return object.get();
  }
  // A path holding the objects as a chain from the top.
  KVRPathElement_var Chain(const std::vector<KVRBaseUnknown*>& iElements) {
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    for (KVRBaseUnknown* element : iElements)
      EXPECT_EQ(path->AddChildElement(element), S_OK);
    return path;
  }
  // The late types of the path in index order.
  static std::string Names(KVRPathElement* iPath) {
    std::string names;
    for (int i = 0; i < iPath->GetSize(); ++i)
      names += std::string(i ? "/" : "") + (*iPath)[i]->IsA();
    return names;
  }
  // The late types met by a walk from the top or from the leaf.
  static std::string Walk(KVRPathElement* iPath, bool iFromTop) {
    std::string names;
    iFromTop ? iPath->InitToTopElement() : iPath->InitToLeafElement();
    while (KVRBaseUnknown* element =
               iFromTop ? iPath->NextChildElement() : iPath->NextFatherElement())
      names += std::string(names.empty() ? "" : "/") + element->IsA();
    return names;
  }
  static std::string FromTop(KVRPathElement* iPath) { return Walk(iPath, true); }
  static std::string FromLeaf(KVRPathElement* iPath) { return Walk(iPath, false); }

  std::vector<KVRBaseUnknown_var> _objects;
};

TEST_F(Paths, WalksGiveTheTopOrTheLeafFirst) {
  KVRPathElement_var path = Chain({Obj("Root"), Obj("Inst"), Obj("Face")});
  EXPECT_EQ(path->GetSize(), 3);
  EXPECT_EQ(FromTop(path), "Root/Inst/Face");
  EXPECT_EQ(FromLeaf(path), "Face/Inst/Root");
  // Past either end the walk keeps answering null.
  EXPECT_EQ(path->NextFatherElement(), nullptr);
  path->InitToLeafObject();
  EXPECT_STREQ(path->NextFatherElement()->IsA(), "Face");
  EXPECT_EQ(path->NextChildElement(), nullptr);
  EXPECT_EQ(path->NextChildElement(), nullptr);
  // One step back up from below the leaf gives the leaf again.
  EXPECT_STREQ(path->NextFatherElement()->IsA(), "Face");
  EXPECT_EQ((*path)[3], nullptr);
  EXPECT_EQ((*path)[-1], nullptr);

  KVRPathElement_var empty;
  empty.Attach(new KVRPathElement);
  EXPECT_EQ(empty->GetSize(), 0);
  EXPECT_EQ(FromTop(empty), "");
  EXPECT_EQ(FromLeaf(empty), "");
  EXPECT_EQ(empty->NextRightElement(), nullptr);
  EXPECT_FAILED_HR(empty->RemoveLeafElement());
}

TEST_F(Paths, BrothersHangUnderOneFather) {
  KVRPathElement_var path = Chain({Obj("Body"), Obj("Face1")});
  EXPECT_EQ(path->AddBrotherElement(Obj("Face2")), S_OK);
  EXPECT_EQ(path->AddBrotherElement(Obj("Face3")), S_OK);
  EXPECT_EQ(Names(path), "Body/Face1/Face2/Face3");
  // The main line goes through the first child; the others are its right neighbours.
  EXPECT_EQ(FromLeaf(path), "Face1/Body");
  path->InitToLeafElement();
  path->NextFatherElement();
  EXPECT_STREQ(path->NextRightElement()->IsA(), "Face2");
  EXPECT_STREQ(path->NextRightElement()->IsA(), "Face3");
  EXPECT_EQ(path->NextRightElement(), nullptr);
  EXPECT_STREQ(path->NextFatherElement()->IsA(), "Body");
  // The top has no father, so no brother.
  path->InitToTopElement();
  path->NextChildElement();
  EXPECT_FAILED_HR(path->AddBrotherElement(Obj("Other")));
  EXPECT_FAILED_HR(path->AddChildElement(nullptr));
}

TEST_F(Paths, RemovedElementIsReplacedInPlace) {
  KVRBaseUnknown* body = Obj("Body");
  KVRBaseUnknown* face1 = Obj("Face1");
  KVRPathElement_var path = Chain({Obj("Root"), body, face1});
  path->AddBrotherElement(Obj("Face2"));
  // The first brother replaced keeps its place in front of the second.
  EXPECT_EQ(path->RemoveElement(face1), S_OK);
  EXPECT_EQ(path->AddChildElement(Obj("Connector")), S_OK);
  EXPECT_EQ(Names(path), "Root/Body/Connector/Face2");
  // Removing an element takes what is below it; a new child then goes where it was.
  EXPECT_EQ(path->RemoveElement(body), S_OK);
  EXPECT_EQ(path->GetSize(), 1);
  EXPECT_EQ(path->AddChildElement(Obj("Pointing")), S_OK);
  EXPECT_EQ(Names(path), "Root/Pointing");
  EXPECT_FAILED_HR(path->RemoveElement(body));
  EXPECT_FAILED_HR(path->RemoveElement(nullptr));
  EXPECT_EQ(path->RemoveLeafElement(), S_OK);
  EXPECT_EQ(Names(path), "Root");
}

TEST_F(Paths, ALeafRemovedAndAddedAgainStaysTheLeaf) {
  KVRPathElement_var path = Chain({Obj("Body"), Obj("Face1")});
  path->AddBrotherElement(Obj("Face2"));
  EXPECT_EQ(path->RemoveLeafElement(), S_OK);
  EXPECT_EQ(path->AddChildElement(Obj("Connector")), S_OK);
  EXPECT_EQ(FromLeaf(path), "Connector/Body");
  EXPECT_EQ(Names(path), "Body/Connector/Face2");
}

TEST_F(Paths, RemoveChildElementKeepsWhatIsBelow) {
  KVRBaseUnknown* root = Obj("Root");
  KVRBaseUnknown* inst = Obj("Inst");
  KVRPathElement_var path = Chain({root, inst, Obj("Part"), Obj("Face")});
  EXPECT_EQ(path->RemoveChildElement(inst), S_OK);
  EXPECT_EQ(Names(path), "Root/Part/Face");
  // The top goes and its only child becomes the top.
  EXPECT_EQ(path->RemoveChildElement(root), S_OK);
  EXPECT_EQ(FromTop(path), "Part/Face");
  // A top with two children cannot be removed alone.
  KVRPathElement_var branched = Chain({root, inst});
  branched->AddBrotherElement(Obj("Inst2"));
  EXPECT_FAILED_HR(branched->RemoveChildElement(root));
  EXPECT_EQ(branched->GetSize(), 3);
}

TEST_F(Paths, FathersAddedAboveTheTopReadRootFirst) {
  KVRBaseUnknown* face = Obj("Face");
  KVRPathElement_var path = Chain({Obj("Part"), face});
  // An instance prefix added from its leaf up to its root.
  for (const char* prefix : {"Inst2", "Inst1", "Root"})
    EXPECT_EQ(path->AddFatherElement(Obj(prefix), nullptr), S_OK);
  EXPECT_EQ(FromTop(path), "Root/Inst1/Inst2/Part/Face");
  // Above a given element.
  EXPECT_EQ(path->AddFatherElement(Obj("Body"), face), S_OK);
  EXPECT_EQ(FromLeaf(path), "Face/Body/Part/Inst2/Inst1/Root");
  EXPECT_FAILED_HR(path->AddFatherElement(Obj("X"), Obj("NotInPath")));
}

TEST_F(Paths, SearchesGoFromTheLeafUp) {
  kvrhost::ModelBuilder b;
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::ProductInstance* instance = b.Instance(assembly, part, "Bracket.1");
  KVRBaseUnknown* feature = static_cast<KVRISpecObject*>(part.part);
  KVRPathElement_var path = Chain(
      {static_cast<KVRIProduct*>(assembly.product), static_cast<KVRIProduct*>(instance), feature});
  const unsigned long before = instance->RefCount();
  KVRBaseUnknown_var found;
  found.Attach(path->FindElement(KVRIProduct::ClassIID));
  EXPECT_TRUE(KVRComCmp(found, static_cast<KVRIProduct*>(instance)));
  EXPECT_EQ(instance->RefCount(), before + 1);
  found = nullptr;
  EXPECT_TRUE(KVRComCmp(path->Search(KVRISpecObject::ClassIID), feature));
  EXPECT_EQ(instance->RefCount(), before);
  constexpr IID kNone = KVR_IID("{00000000-0000-0000-0000-0000000000AB}");
  EXPECT_EQ(path->Search(kNone), nullptr);
  EXPECT_EQ(path->FindElement(kNone), nullptr);
  // The product part of the path, cut by interface name.
  KVRPathElement_var products;
  products.Attach(path->GetSubPath("KVRIProduct"));
  ASSERT_TRUE(products);
  EXPECT_EQ(products->GetSize(), 2);
  EXPECT_TRUE(KVRComCmp((*products)[1], static_cast<KVRIProduct*>(instance)));
}

TEST_F(Paths, SubPathEndsAtTheNearestElementOfTheClass) {
  KVRPathElement_var path = Chain({Obj("Prod"), Obj("Prod"), Obj("Part"), Obj("Face")});
  KVRPathElement_var sub;
  sub.Attach(path->GetSubPath("Prod"));
  ASSERT_TRUE(sub);
  EXPECT_EQ(Names(sub), "Prod/Prod");
  EXPECT_EQ(sub.get()->RefCount(), 1u);
  EXPECT_EQ(path->GetSubPath("Nothing"), nullptr);
  EXPECT_EQ(path->GetSubPath(nullptr), nullptr);
}

TEST_F(Paths, CopiesAreIndependentAndHoldTheirElements) {
  KVRBaseUnknown* leaf = Obj("Face");
  KVRPathElement_var path = Chain({Obj("Root"), leaf});
  const unsigned long held = leaf->RefCount();
  KVRPathElement_var clone;
  clone.Attach(path->Clone());
  KVRPathElement_var copy;
  copy.Attach(new KVRPathElement(*path));
  EXPECT_EQ(leaf->RefCount(), held + 2);
  clone->RemoveLeafElement();
  copy->AddChildElement(Obj("Edge"));
  EXPECT_EQ(Names(path), "Root/Face");
  EXPECT_EQ(Names(clone), "Root");
  EXPECT_EQ(Names(copy), "Root/Face/Edge");
  EXPECT_EQ(leaf->RefCount(), held + 1);
  // A path given up releases every element.
  path = nullptr;
  copy = nullptr;
  EXPECT_EQ(leaf->RefCount(), held - 1);
}

} // namespace
