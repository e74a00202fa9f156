// The DRF services component on a built model: creation, initialisation, the text mode, the
// vocabularies of a set, the token-list operations and the situation-feature manager.
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFServicesImpl.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "om/KVRObject.h"
#include "services/KVREQDMDynamicManagerForDRFSituationFeatures.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/AnnotationContainer.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Drives the DRF services component through its interface on small models built in memory, and
// compares codes, texts, lists and object identities with fixed expectations. A test builds a
// FrameModel or a FactoryModel, creates a component, gives it an annotation with InitWithTPS and
// then calls the methods under test. The annotation leads the component to its set, and so to the
// datums and the standard that decide how texts are read. ManagerOf goes one step further and
// returns the situation-feature manager, whose entries are keyed by texts the services normalise.
// Impl reaches the object behind the interface where a test needs state the interface does not
// give.
KVRIQDMDRFServices_var NewServices() {
  KVRIQDMDRFServices_var services;
  KVRQDMInstantiateComponent(68, services.Out());
  return services;
}

// The implementation object behind the interface (the identity of every interface).
KVRTPSDRFServicesImpl* Impl(const KVRIQDMDRFServices_var& iServices) {
  // The smart pointer made here is gone at the end of the statement, so the result is borrowed and
  // good only while the caller holds the services. It is null if the object is of another class.
  return dynamic_cast<KVRTPSDRFServicesImpl*>(MakeBaseUnknownVar(iServices.get()).get());
}

// The situation-feature manager of new DRF services initialised with the annotation; the
// manager keeps itself alive through its handler.
HRESULT ManagerOf(KVRITPS* iTPS, KVRIQDMDynamicManagerForDRFSituationFeatures_var& oManager) {
  KVRIQDMDRFServices_var services = NewServices();
  // Creation fails when no component is registered under the number, and the next line would then
  // call through a null pointer.
  if (!services)
    return E_FAIL;
  services->InitWithTPS(iTPS);
  return services->GetSituationFeaturesManager(oManager);
}

// Copies a list into a vector of UTF-8 strings, which the test macros can compare and print whole.
// The lists count from 1, hence the loop from 1 up to and including Size().
std::vector<std::string> Texts(const KVRListValKVRUnicodeString& iList) {
  std::vector<std::string> texts;
  for (int i = 1; i <= iList.Size(); ++i)
    texts.push_back(iList[i].ConvertToUTF8());
  return texts;
}

// The same copy for lists of integers, which count from 1 as well.
std::vector<int> Ints(const KVRRawCollint& iList) {
  std::vector<int> values;
  for (int i = 1; i <= iList.Size(); ++i)
    values.push_back(iList[i]);
  return values;
}

// A part with an annotation set of the standard and level, datums A and B (simple), a
// contacting datum C, a projected datum P, a datum from a collection E written E-E, a datum
// X of status 4 (never offered), and a frame.
struct FrameModel {
  // The default standard and level give the ISO text mode. The order in which the datums are made
  // matters: one form of the identifier vocabulary lists them in that order, and the expected
  // lists are written accordingly.
  explicit FrameModel(const std::string& iStandard = "ISO", int iLevel = 4) {
    part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, iStandard, iLevel);
    builder.Datum(set, "A");
    builder.Datum(set, "B");
    builder.Datum(set, "C")->Contacting();
    builder.Datum(set, "P")->Projected(25.0);
    builder.CollectionDatum(set, "E", "E-E");
    x = builder.Datum(set, "X");
    // The datum stays in the set, but its status keeps it out of the vocabularies, so "X" in a
    // text is unrecognised until a test sets the status to 0.
    x->Status(4);
    frame = builder.Frame(set, "A", "B", "C");
  }
  KVRITPS* Frame() { return frame; }

  // Declared first and so destroyed last, after the members below that refer to what it built. The
  // raw pointers are borrowed and are not deleted here.
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::DatumAnnotation* x = nullptr;
  kvrhost::Annotation* frame = nullptr;
};

// Two parts with a frame in an ISO set each, and two products with a cluster each and a frame
// in the cluster's set. A part's annotations lie in its annotation container; a cluster's in
// its TTRS container.
struct FactoryModel {
  // Each loop fills two vectors in step, so one index means the same owner in both: 0 is Bracket
  // or Assembly, 1 is Cover or Housing.
  FactoryModel() {
    for (const char* name : {"Bracket", "Cover"}) {
      parts.push_back(builder.Part(name));
      partFrames.push_back(builder.Frame(builder.AnnotationSet(parts.back(), "ISO", 4), "A"));
    }
    for (const char* name : {"Assembly", "Housing"}) {
      clusters.push_back(builder.Cluster(builder.Product(name), std::string(name) + "Cluster"));
      clusterFrames.push_back(builder.Frame(clusters.back().set, "A"));
    }
  }
  // Converts to the base interface by way of ModelObject, so that a container can be compared by
  // identity with a factory the services hold.
  static KVRBaseUnknown* Object(kvrhost::Container* iContainer) {
    return static_cast<KVRBaseUnknown*>(static_cast<kvrhost::ModelObject*>(iContainer));
  }
  // The root container and the annotation container of a part are told apart because the services
  // take different factories from them.
  KVRBaseUnknown* PartRoot(int iPart) { return Object(parts[iPart].document->RootContainer()); }
  KVRBaseUnknown* ClusterContainer(int iCluster) { return Object(clusters[iCluster].container); }
  KVRBaseUnknown* PartAnnotations(int iPart) {
    return Object(kvrhost::AnnotationContainer::Of(parts[iPart].document));
  }

  kvrhost::ModelBuilder builder;
  std::vector<kvrhost::PartRef> parts;
  std::vector<kvrhost::Annotation*> partFrames;
  std::vector<kvrhost::ClusterRef> clusters;
  std::vector<kvrhost::Annotation*> clusterFrames;
};

} // namespace

TEST(DRFServicesComponent, ReachedByNameAndByNumber) {
  KVRIQDMDRFServices_var byName;
  // The two ways of creation must both work, and each creates its own object: the comparison below
  // finds two identities.
  ASSERT_EQ(
      KVRInstantiateComponent("KVRTPSDRFServicesImpl", KVRIQDMDRFServices::ClassIID, byName.Out()),
      S_OK);
  KVRIQDMDRFServices_var byNumber = NewServices();
  ASSERT_TRUE(byName && byNumber);
  EXPECT_FALSE(KVRComCmp(byName, byNumber));
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  // A manager is available before any annotation has been given.
  EXPECT_EQ(byName->GetSituationFeaturesManager(manager), S_OK);
  EXPECT_TRUE(manager);
}

TEST(DRFServicesComponent, InitWithTPSTwiceAndNull) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  // An address that is never dereferenced, used as a mark: with no annotation held, GetTPS answers
  // S_OK and does not write to its argument.
  KVRITPS* untouched = reinterpret_cast<KVRITPS*>(0x1);
  EXPECT_EQ(services->GetTPS(&untouched), S_OK);
  EXPECT_EQ(untouched, reinterpret_cast<KVRITPS*>(0x1));
  EXPECT_EQ(services->InitWithTPS(nullptr), S_OK);
  EXPECT_EQ(services->InitWithTPS(model.Frame()), S_OK);
  // S_FALSE says that the annotation was already held, so a caller that tests for S_OK alone would
  // take this for a failure.
  EXPECT_EQ(services->InitWithTPS(model.Frame()), S_FALSE);
  // A null annotation keeps the one held.
  EXPECT_EQ(services->InitWithTPS(nullptr), S_OK);
  KVRITPS_var held;
  EXPECT_EQ(services->GetTPS(held.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(held, model.Frame()));
  // Another annotation replaces it.
  kvrhost::Annotation* other = model.builder.Frame(model.set, "B");
  EXPECT_EQ(services->InitWithTPS(other), S_OK);
  EXPECT_EQ(services->GetTPS(held.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(held, other));
}

TEST(DRFServicesComponent, TextModeFollowsTheISOFlagAndLevel) {
  // Both conditions are needed. ISO at 3 and 4 qualifies and at 2 does not; JIS at 3 qualifies
  // because it sets the ISO flag too; ASME at 4 has the level but not the flag.
  struct Case {
    const char* standard;
    int level;
    bool iso5459;
  } cases[] = {
      {"ISO", 3, true}, {"ISO", 4, true}, {"JIS", 3, true}, {"ISO", 2, false}, {"ASME", 4, false}};
  for (const Case& c : cases) {
    FrameModel model(c.standard, c.level);
    KVRIQDMDRFServices_var services = NewServices();
    services->InitWithTPS(model.Frame());
    // The start values would not pass for a qualifying standard, so a true result must come from
    // what the call wrote.
    KVRBoolean version = 0, iso = 0;
    int level = -1;
    ASSERT_EQ(services->GetStandardInfo(&version, &iso, &level), S_OK) << c.standard;
    EXPECT_EQ(iso == 1 && level >= 3, c.iso5459) << c.standard << " " << c.level;
  }
}

TEST(DRFServicesComponent, VocabulariesOfTheSet) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.Frame());
  KVRListValKVRBaseUnknown_var objects;
  KVRRawCollint kinds;
  // The kinds run parallel to the texts: 0 for the simple datums A and B, 1 for the contacting C,
  // 2 for the projected P, 3 for the collection text E-E and 6 for the same text in parentheses. X
  // is absent because of its status.
  EXPECT_EQ(Texts(services->GetIdentifierVocabulary(0, 1, objects, kinds)),
            (std::vector<std::string>{"(E-E)", "E-E", "A", "P", "C", "B"}));
  EXPECT_EQ(Ints(kinds), (std::vector<int>{6, 3, 0, 2, 1, 0}));
  ASSERT_EQ(objects.Size(), 6);
  // "(E-E)" and "E-E" are two spellings of one datum, so their entries hold the same object.
  EXPECT_TRUE(KVRComCmp(objects[1], objects[2]));
  // With 1 as first argument the plain labels come back in the order of creation, and the
  // collection appears as E and not as E-E.
  EXPECT_EQ(Texts(services->GetIdentifierVocabulary(1, 1, objects, kinds)),
            (std::vector<std::string>{"A", "B", "C", "P", "E"}));
  // With 2 each datum is written with its own modifiers: [CF] for the contacting one, (P) and its
  // value for the projected one.
  EXPECT_EQ(Texts(services->GetIdentifierVocabulary(2, 0, objects, kinds)),
            (std::vector<std::string>{"A", "B", "C[CF]", "P(P)25", "E-E"}));
  KVRRawCollint modifierKinds;
  const std::vector<std::string> modifiers = Texts(services->GetModifierVocabulary(&modifierKinds));
  ASSERT_EQ(modifiers.size(), 10u);
  // The value of datum P makes "(P)25" a modifier of its own. It stands before "(P)", so the
  // longer text is found before the shorter one that begins it.
  EXPECT_EQ(modifiers[0], "(P)25");
  EXPECT_EQ(modifiers[1], "(P)");
  EXPECT_EQ(Texts(services->GetSeparatorVocabulary()), (std::vector<std::string>{"(", ")", "-"}));

  // The datum of status 4 is unrecognised text.
  KVRUnicodeString message;
  // A is known and X is not, so the message names X alone as its parameter.
  EXPECT_EQ(services->CheckIdentifiers("A-X", message), E_FAIL);
  KVRUnicodeString x("X");
  EXPECT_EQ(message, KVRMsgCatalog::BuildMessage("KVRTPSCommand",
                                                 "KVRTPSRefFrame.ErrorIdentifierSingleCG", &x, 1));
  KVRUnicodeString normal;
  // The modifier on the group goes to each member, the outer parentheses fall away, B and A change
  // places, and the collection gets parentheses so that (M) applies to all of it. S_FALSE reports
  // that the text was changed.
  EXPECT_EQ(services->NormalizeText("(E-E-B-A)(M)", normal), S_FALSE);
  EXPECT_EQ(normal.ConvertToUTF8(), "(E-E)(M)-A(M)-B(M)");
}

TEST(DRFServicesComponent, TokenListsLocationsFilteringAndRemoval) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.Frame());
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  ASSERT_EQ(services->TokenizeText("A-B", kinds, identifications, texts), S_OK);
  struct Location {
    int location;
    int result;
  } locations[] = {{1, 3}, {2, 2}, {3, 3}, {0, 0}, {-4, 0}, {4, 7}};
  // In "A-B" locations 1 and 3 end identifiers and 2 ends the hyphen. Zero and negative locations
  // lie before the text and give 0; location 4 is past its three characters and gives 7.
  for (const Location& l : locations) {
    int result = -1;
    EXPECT_EQ(
        services->GetTokenAtLocation("A-B", kinds, identifications, texts, l.location, &result),
        S_OK);
    EXPECT_EQ(result, l.result) << l.location;
  }
  ASSERT_EQ(services->TokenizeText("(M)", kinds, identifications, texts), S_OK);
  int inside = -1;
  // Location 2 is the M, in the middle of a modifier of three characters, so it ends no token.
  services->GetTokenAtLocation("(M)", kinds, identifications, texts, 2, &inside);
  EXPECT_EQ(inside, 7);
  // An empty text answers S_FALSE and leaves the lists as they were.
  EXPECT_EQ(services->TokenizeText("", kinds, identifications, texts), S_FALSE);
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"(M)"}));
  // Every kind of token ends somewhere in A(M)-(B)X: "(" gives 1, "-" 2, an identifier 3, ")" 4,
  // a modifier 5, unrecognised text 6; 7 inside a token or past the text, 0 before it.
  ASSERT_EQ(services->TokenizeText("A(M)-(B)X", kinds, identifications, texts), S_OK);
  // The index is the location. A ends at 1, (M) covers 2 to 4 and so gives 7, 7, 5, the hyphen is
  // at 5, "(" at 6, B at 7, ")" at 8 and X at 9; location 10 is past the end.
  const int results[] = {0, 3, 7, 7, 5, 2, 1, 3, 4, 6, 7};
  for (int location = 0; location < static_cast<int>(std::size(results)); ++location) {
    int result = -1;
    EXPECT_EQ(
        services->GetTokenAtLocation("A(M)-(B)X", kinds, identifications, texts, location, &result),
        S_OK);
    EXPECT_EQ(result, results[location]) << location;
  }
  KVRRawCollint shorter;
  // The lists must match each other: an empty list of kinds beside filled lists of texts is
  // refused.
  EXPECT_EQ(services->GetTokenAtLocation("(M)", shorter, identifications, texts, 2, &inside),
            E_FAIL);

  KVRRawCollint removed;
  removed.Append(2);
  removed.Append(0);
  KVRUnicodeString out;
  // Kind 2 takes out the modifier, while kind 0 matches no token of this text; parentheses, hyphen
  // and identifiers stay.
  EXPECT_EQ(services->RemoveTokensOfKinds("(A-B)(M)", removed, out), S_OK);
  EXPECT_EQ(out.ConvertToUTF8(), "(A-B)");
  // With no kinds to remove, the text comes back whole.
  EXPECT_EQ(services->RemoveTokensOfKinds("(A-B)(M)", KVRRawCollint(), out), S_OK);
  EXPECT_EQ(out.ConvertToUTF8(), "(A-B)(M)");
  EXPECT_EQ(services->RemoveTokensOfKinds("(M)Q", removed, out), E_FAIL);
  // An empty text is an invalid argument, whereas a text that is there but gives no result answers
  // E_FAIL.
  EXPECT_EQ(services->RemoveTokensOfKinds("", removed, out), E_INVALIDARG);

  ASSERT_EQ(services->TokenizeText("A(M)-B", kinds, identifications, texts), S_OK);
  KVRRawCollint excluded, keptKinds, positions;
  KVRListValKVRUnicodeString keptTexts;
  excluded.Append(2);
  // The positions count from 1 in the lists passed in: A is 1, (M) is 2, the hyphen 3 and B 4, so
  // leaving out kind 2 keeps 1, 3 and 4.
  EXPECT_EQ(services->FilterTokens(kinds, texts, excluded, keptKinds, keptTexts, positions), S_OK);
  EXPECT_EQ(Texts(keptTexts), (std::vector<std::string>{"A", "-", "B"}));
  EXPECT_EQ(Ints(positions), (std::vector<int>{1, 3, 4}));
  for (int kind : {0, 1, 3, 4, 5})
    excluded.Append(kind);
  // Now each token is excluded. Nothing left is a failure, and the output list is emptied: it
  // still held three texts from the call before.
  EXPECT_EQ(services->FilterTokens(kinds, texts, excluded, keptKinds, keptTexts, positions),
            E_FAIL);
  EXPECT_EQ(keptTexts.Size(), 0);
}

// The component keeps no grammar from one call to the next: a datum added to the set, or one
// whose status or projected value changes, is seen at the next call.
TEST(DRFServicesComponent, ChangesOfTheSetAreSeenAtTheNextCall) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.Frame());
  KVRUnicodeString message, normal;
  // Taken before Z exists, so that the later success can come only from the change of the set.
  EXPECT_EQ(services->CheckIdentifiers("Z-A", message), E_FAIL);
  EXPECT_EQ(services->NormalizeText("Z-A", normal), E_FAIL);
  model.builder.Datum(model.set, "Z");
  EXPECT_EQ(services->CheckIdentifiers("Z-A", message), S_OK);
  // No second InitWithTPS is needed after the datum is added. The answer is S_FALSE because the
  // datums were put in order.
  EXPECT_EQ(services->NormalizeText("Z-A", normal), S_FALSE);
  EXPECT_EQ(normal.ConvertToUTF8(), "A-Z");

  EXPECT_EQ(services->CheckIdentifiers("X-A", message), E_FAIL);
  // The status works in both directions: 0 makes the datum known at the next call, and 4 hides it
  // again.
  model.x->Status(0);
  EXPECT_EQ(services->CheckIdentifiers("X-A", message), S_OK);
  model.x->Status(4);
  EXPECT_EQ(services->CheckIdentifiers("X-A", message), E_FAIL);

  // A datum before others that gains a projected value: its value becomes one modifier.
  kvrhost::DatumAnnotation* b = nullptr;
  // The set also holds the frame, which is no datum, so the cast gives null for it and the label
  // is not asked.
  for (kvrhost::Annotation* annotation : model.set->Annotations())
    if (auto* datum = dynamic_cast<kvrhost::DatumAnnotation*>(annotation); datum && datum->Label() == "B")
      b = datum;
  ASSERT_TRUE(b);
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  ASSERT_EQ(services->TokenizeText("B(P)40", kinds, identifications, texts), S_OK);
  // No datum is projected by 40 yet, so the text splits into B, (P) and 40. Once B has that value,
  // "(P)40" is a single modifier and two tokens remain.
  EXPECT_EQ(texts.Size(), 3);
  b->Projected(40.0);
  ASSERT_EQ(services->TokenizeText("B(P)40", kinds, identifications, texts), S_OK);
  EXPECT_EQ(texts.Size(), 2);
}

// The diagnostics and each step of the normalisation answer through the component and its
// forwarder as the grammar gives them: the code, the output and the message.
TEST(DRFServicesComponent, DiagnosticsAndNormalisationSteps) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.Frame());
  // Names the method a case is meant for, so that one table can hold the cases of five methods
  // with different signatures.
  enum Step { Parentheses, Useless, Distribute, OrderModifiers, OrderFeatures };
  // For the steps that write a text, S_FALSE goes with a changed text, S_OK with an unchanged one,
  // and E_FAIL with a text that cannot be read and is handed back as it came. For example
  // "(C-(B-A))(M)" becomes "((A-B)-C)(M)": the inner group is sorted first, then placed by its
  // first datum.
  struct Case {
    Step step;
    const char* text;
    HRESULT answer;
    const char* output; // the text written, or the message parameter of CheckParentheses
    const char* key;    // the message, if any
  } cases[] = {
      {Parentheses, "(A-B)(M)-E-E", S_OK, nullptr, nullptr},
      {Parentheses, "", S_OK, nullptr, nullptr},
      {Parentheses, "(-A", E_FAIL, "(-", "KVRTPSRefFrame.ErrorLPFollowedByDForLP"},
      {Parentheses, "A--B", E_FAIL, "-", "KVRTPSRefFrame.ErrorHYPrecededByDForRP"},
      {Parentheses, "A-)B", E_FAIL, "-)", "KVRTPSRefFrame.ErrorHYFollowedByDForLP"},
      {Parentheses, ")A", E_FAIL, ")", "KVRTPSRefFrame.ErrorRPPrecededByDForRP"},
      {Parentheses, "A(M)B", E_FAIL, "A(M)B", "KVRTPSRefFrame.ErrorDFsSeperatedByHY"},
      {Parentheses, "(A", E_FAIL, nullptr, "KVRTPSRefFrame.ErrorLPRPCompatibility"},
      {Useless, "(A)(M)", S_FALSE, "A(M)",
       "KVRTPSRefFrame.ModifiedDRFStringAfterRemovalofUselessParentheses"},
      {Useless, "((A-B)(L))(M)", S_FALSE, "(A-B)(L)(M)",
       "KVRTPSRefFrame.ModifiedDRFStringAfterRemovalofUselessParentheses"},
      {Useless, "(A-B)(M)", S_OK, "(A-B)(M)", nullptr},
      {Useless, ")A(", E_FAIL, ")A(", nullptr},
      {Distribute, "((A-B)-C)(M)", S_FALSE, "((A(M)-B(M))-C(M))", nullptr},
      {Distribute, "(E-E-A)(M)", S_FALSE, "((E-E)(M)-A(M))", nullptr},
      {Distribute, "(A-B)[DV]", S_OK, "(A-B)[DV]", nullptr},
      {Distribute, "A-B)", E_FAIL, "A-B)", nullptr},
      {OrderModifiers, "A><[CF](L)[DV]", S_FALSE, "A[DV](L)[CF]><", nullptr},
      {OrderModifiers, "A(M)(M)", S_OK, "A(M)(M)", nullptr},
      {OrderFeatures, "(C-(B-A))(M)", S_FALSE, "((A-B)-C)(M)", nullptr},
      {OrderFeatures, "C-B-A", S_FALSE, "A-B-C", nullptr},
      {OrderFeatures, "(B-A)[PT]-C", S_FALSE, "(A-B)[PT]-C", nullptr},
      {OrderFeatures, "A-B", S_OK, "A-B", nullptr},
      {OrderFeatures, "B-A)", E_FAIL, "B-A)", nullptr},
  };
  for (const Case& c : cases) {
    // Both strings start with a value that no case expects, so an output or a message left
    // unwritten is noticed, also where an empty message is right.
    KVRUnicodeString output("stale"), message("stale");
    // No case expects this code, so a step that the switch did not run cannot pass.
    HRESULT answer = E_UNEXPECTED;
    switch (c.step) {
    case Parentheses:
      answer = services->CheckParentheses(c.text, message);
      break;
    case Useless:
      answer = services->RemoveUselessParentheses(c.text, output, message);
      break;
    case Distribute:
      answer = services->DistributeModifiers(c.text, output);
      break;
    case OrderModifiers:
      answer = services->OrderModifiers(c.text, output);
      break;
    case OrderFeatures:
      answer = services->OrderDatumFeatures(c.text, output);
      break;
    }
    EXPECT_EQ(answer, c.answer) << c.text;
    if (c.step == Parentheses) {
      // A case without a parameter, such as "(A", needs a message built with null and a count of
      // 0, because an empty parameter is not the same as none.
      KVRUnicodeString parameter(c.output ? c.output : "");
      EXPECT_EQ(message, c.key ? KVRMsgCatalog::BuildMessage("KVRTPSCommand", c.key,
                                                             c.output ? &parameter : nullptr,
                                                             c.output ? 1 : 0)
                               : KVRUnicodeString())
          << c.text;
      // CheckParentheses writes no text, so output is still "stale" here and must not be compared
      // below.
      continue;
    }
    EXPECT_EQ(output.ConvertToUTF8(), c.output) << c.text;
    // Of the remaining steps, only the removal of useless parentheses gives a message, and it does
    // so when it changed the text.
    if (c.step == Useless) {
      EXPECT_EQ(message,
                c.key ? KVRMsgCatalog::BuildMessage("KVRTPSCommand", c.key) : KVRUnicodeString())
          << c.text;
    }
  }
}

TEST(DRFSituationFeatures, IdentityTripleReplacementAndPositions) {
  FrameModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(ManagerOf(model.Frame(), manager), S_OK);

  KVRBaseUnknown_var first, second, third;
  // Plain objects with distinct identities are enough for storing and listing; they are not TTRSs,
  // which matters for the lookups further down.
  first.Attach(new KVRObject("TestSituationFeature"));
  second.Attach(new KVRObject("TestSituationFeature"));
  third.Attach(new KVRObject("TestSituationFeature"));
  unsigned int box1 = 1, box2 = 2, box0 = 0;
  // Three refusals that add no entry: an empty datum text, compartment 0 and a null compartment
  // pointer.
  EXPECT_EQ(manager->AddSituationFeature("", "[PT]", &box1, first), E_INVALIDARG);
  EXPECT_EQ(manager->AddSituationFeature("A", "[PT]", &box0, first), E_INVALIDARG);
  EXPECT_EQ(manager->AddSituationFeature("A", "[PT]", nullptr, first), E_INVALIDARG);
  EXPECT_EQ(manager->AddSituationFeature("(B-A)(M)", "[PT]", &box1, first), S_OK);
  // Same normal form, same modifier and compartment: one entry, the feature replaced.
  EXPECT_EQ(manager->AddSituationFeature("A-B", "[PT]", &box1, second), S_FALSE);
  // Another modifier or another compartment makes another entry, even with the same datum text and
  // the same feature.
  EXPECT_EQ(manager->AddSituationFeature("A-B", "[SL]", &box1, third), S_OK);
  EXPECT_EQ(manager->AddSituationFeature("A-B", "[PT]", &box2, third), S_OK);
  // An empty modifier and a null feature are both accepted, unlike an empty datum text.
  EXPECT_EQ(manager->AddSituationFeature("C", "", &box2, nullptr), S_OK);
  unsigned int count = 0;
  ASSERT_EQ(manager->GetSituationFeatureCount(&count), S_OK);
  // Five calls were accepted, but one of them replaced a feature, which leaves four entries.
  EXPECT_EQ(count, 4u);

  KVRUnicodeString datumFeature, modifier;
  unsigned int compartment = 0;
  KVRBaseUnknown_var feature;
  int position = 1;
  // Positions count from 1 in the order of the first addition.
  EXPECT_EQ(manager->GetSituationFeatureAt(&position, datumFeature, modifier, compartment, feature),
            S_OK);
  // The entry keeps the text of the call that made it, "(B-A)(M)", although a later call with
  // "A-B" replaced its feature.
  EXPECT_EQ(datumFeature.ConvertToUTF8(), "(B-A)(M)");
  EXPECT_EQ(modifier.ConvertToUTF8(), "[PT]");
  EXPECT_EQ(compartment, 1u);
  EXPECT_TRUE(KVRComCmp(feature, second));
  position = 4;
  // The fourth entry has a null feature. The answer is E_FAIL, yet the texts are written, so a
  // caller can still tell which entry it is.
  EXPECT_EQ(manager->GetSituationFeatureAt(&position, datumFeature, modifier, compartment, feature),
            E_FAIL);
  EXPECT_EQ(datumFeature.ConvertToUTF8(), "C");
  position = 0;
  EXPECT_EQ(manager->GetSituationFeatureAt(&position, datumFeature, modifier, compartment, feature),
            E_INVALIDARG);
  // A position past the last entry fails with E_FAIL, while 0 is an invalid argument.
  position = 5;
  EXPECT_EQ(manager->GetSituationFeatureAt(&position, datumFeature, modifier, compartment, feature),
            E_FAIL);

  // The stored feature is no TTRS, so it is not handed out; a missing entry neither.
  KVRBaseUnknown* out = nullptr;
  EXPECT_EQ(manager->GetSituationFeature("A-B", "[PT]", &box1, &out), E_FAIL);
  EXPECT_EQ(manager->GetSituationFeature("D", "[PT]", &box1, &out), E_FAIL);
  EXPECT_EQ(manager->GetSituationFeature("", "[PT]", &box1, &out), E_INVALIDARG);
  EXPECT_EQ(manager->GetSituationFeature("A-B", "[PT]", &box0, &out), E_INVALIDARG);
  EXPECT_EQ(manager->GetSituationFeature("A-B", "[PT]", &box1, nullptr), E_INVALIDARG);
  // None of the refused lookups wrote to the output pointer.
  EXPECT_EQ(out, nullptr);
  // Looking up a missing entry does not create one.
  EXPECT_EQ(manager->GetSituationFeatureCount(&count), S_OK);
  EXPECT_EQ(count, 4u);
}

TEST(DRFSituationFeatures, WithoutDRFServicesNoKeyAndNoChange) {
  FrameModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(ManagerOf(model.Frame(), manager), S_OK);
  unsigned int box1 = 1;
  ASSERT_EQ(manager->AddSituationFeature("A", "[PT]", &box1, nullptr), S_OK);
  // The key is computed by a fresh DRF services component each time: none, no key.
  kvrhost::Session::Current()->RemoveComponent(KVRComponentFamily::QDM, 68);
  EXPECT_EQ(manager->AddSituationFeature("B", "[PT]", &box1, nullptr), E_FAIL);
  // This entry exists, so with the component present the answer would be S_FALSE. Without a key it
  // cannot be recognised, and the call fails like the one for a new text.
  EXPECT_EQ(manager->AddSituationFeature("A", "[PT]", &box1, nullptr), E_FAIL);
  KVRBaseUnknown* out = nullptr;
  EXPECT_EQ(manager->GetSituationFeature("A", "[PT]", &box1, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  unsigned int count = 0;
  // Counting needs no key, so it still works and shows that the failed calls added nothing.
  EXPECT_EQ(manager->GetSituationFeatureCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
}

TEST(DRFSituationFeatures, CompartmentsOutsideOneToThreeAreRefused) {
  FrameModel model;
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(ManagerOf(model.Frame(), manager), S_OK);
  struct Case {
    unsigned int compartment;
    HRESULT added;
  } cases[] = {{1, S_OK},         {2, S_OK},         {3, S_OK},
               {0, E_INVALIDARG}, {4, E_INVALIDARG}, {0xFFFFFFFFu, E_INVALIDARG}};
  // The number of entries expected so far. It grows with the accepted compartments and shows at
  // each step that a refused one leaves no entry.
  unsigned int stored = 0;
  for (const Case& c : cases) {
    unsigned int compartment = c.compartment;
    EXPECT_EQ(manager->AddSituationFeature("A", "[PT]", &compartment, nullptr), c.added)
        << c.compartment;
    stored += c.added == S_OK ? 1 : 0;
    unsigned int count = 0;
    ASSERT_EQ(manager->GetSituationFeatureCount(&count), S_OK);
    EXPECT_EQ(count, stored) << c.compartment;
    KVRBaseUnknown* out = nullptr;
    // An accepted entry was stored with a null feature, so its lookup finds nothing to hand out
    // and answers E_FAIL; a refused compartment is already rejected as an argument.
    EXPECT_EQ(manager->GetSituationFeature("A", "[PT]", &compartment, &out),
              c.added == S_OK ? E_FAIL : E_INVALIDARG)
        << c.compartment;
    EXPECT_EQ(out, nullptr);
  }
}

// The hash only places entries: keys that read as no number spread over the table, and the
// entries of one identity hash alike whatever their caller's text and feature.
TEST(DRFSituationFeatures, HashSpreadsKeysThatReadAsNoNumber) {
  using Manager = KVREQDMDynamicManagerForDRFSituationFeatures;
  const char* const modifiers[] = {"[PT]", "[SL]", "[PL]", ""};
  // A set keeps each value once, so its size is the number of distinct hashes.
  std::set<unsigned int> hashes;
  int entries = 0;
  for (char first = 'A'; first <= 'Z'; ++first) {
    for (const char* modifier : modifiers) {
      for (unsigned int compartment = 1; compartment <= 3; ++compartment) {
        // Pairs each letter with its mirror in the alphabet: A-Z, B-Y and so on to Z-A. The 26
        // keys are distinct.
        const std::string key =
            std::string(1, first) + "-" + std::string(1, char('Z' - (first - 'A')));
        KVRQDMSituationFeatureEntry entry{key, compartment, nullptr, key, modifier};
        hashes.insert(Manager::HashEntry(&entry));
        ++entries;
        KVRBaseUnknown_var feature;
        feature.Attach(new KVRObject("TestSituationFeature"));
        // Differs from entry in the feature and in the caller's text, which has parentheses added;
        // key, compartment and modifier are equal, and those make up the identity.
        KVRQDMSituationFeatureEntry same{key, compartment, feature, "(" + key + ")", modifier};
        EXPECT_EQ(Manager::HashEntry(&same), Manager::HashEntry(&entry)) << key << modifier;
      }
    }
  }
  // 26 letters, 4 modifiers and 3 compartments make 312 entries. The integer division gives 296,
  // so up to 16 of them may share a hash with another.
  EXPECT_GE(hashes.size(), static_cast<std::size_t>(entries) * 95 / 100);
  // A null entry is allowed and hashes to 0.
  EXPECT_EQ(Manager::HashEntry(nullptr), 0u);
}

// With entries of every kind of key, each one is found again and none replaces another.
TEST(DRFSituationFeatures, ManyEntriesAreAllFoundAgain) {
  FrameModel model;
  kvrhost::Body* body = kvrhost::TTRSBuilder::Geometry(model.part)
                            .PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  // A real TTRS is needed, because GetSituationFeature does not hand out a feature of another
  // kind.
  KVRITTRS_var ttrs(
      static_cast<KVRITTRS*>(kvrhost::TTRSBuilder::TTRS(model.set, {body->FindFace("Top")})));
  ASSERT_TRUE(ttrs);
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(ManagerOf(model.Frame(), manager), S_OK);
  // Single datums, a collection and combinations of both, each with a normal form of its own. With
  // 2 modifiers and 3 compartments the 12 texts give 72 entries.
  const std::vector<std::string> texts = {"A",   "B",   "C",     "P",     "E-E", "A-B",
                                          "A-C", "B-C", "A-B-C", "A-E-E", "A-P", "C-P-E-E"};
  unsigned int added = 0;
  for (const std::string& text : texts) {
    for (const char* modifier : {"[PT]", "[SL]"}) {
      for (unsigned int compartment = 1; compartment <= 3; ++compartment) {
        // S_OK stands for a new entry. Two texts with the same key would give S_FALSE for the
        // second.
        EXPECT_EQ(manager->AddSituationFeature(text.c_str(), modifier, &compartment, ttrs), S_OK)
            << text << modifier << compartment;
        ++added;
      }
    }
  }
  unsigned int count = 0;
  ASSERT_EQ(manager->GetSituationFeatureCount(&count), S_OK);
  // All entries share one feature, so the identity check below cannot tell them apart; that none
  // replaced another is seen from this count.
  EXPECT_EQ(count, added);
  for (const std::string& text : texts) {
    for (const char* modifier : {"[PT]", "[SL]"}) {
      for (unsigned int compartment = 1; compartment <= 3; ++compartment) {
        // A fresh variable for each lookup, so a feature from the previous round cannot be taken
        // for a result.
        KVRBaseUnknown_var out;
        EXPECT_EQ(
            manager->GetSituationFeature(text.c_str(), modifier, &compartment, out.OutTyped()),
            S_OK)
            << text << modifier << compartment;
        EXPECT_TRUE(KVRComCmp(out, ttrs));
      }
    }
  }
}

TEST(DRFServicesComponent, TextModeFollowsALevelChangeOfTheSet) {
  FrameModel model("ISO", 2);
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.Frame());
  EXPECT_FALSE(Impl(services)->IsISO5459Mode());
  // Written straight into the set's attributes, with no new InitWithTPS. The mode changes from 2
  // to 3, the lowest level that qualifies, so the component has to read the standard again when
  // asked.
  model.set->Attributes().Set("StandardVersion", kvrhost::AttributeType::Integer, 3);
  EXPECT_TRUE(Impl(services)->IsISO5459Mode());
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  ASSERT_EQ(services->GetStandardInfo(&version, &iso, &level), S_OK);
  EXPECT_EQ(iso, 1);
  EXPECT_EQ(level, 3);
}

TEST(DRFServicesFactories, TakenOnceFromTheFirstAnnotationThatGivesThem) {
  FactoryModel model;
  KVRIQDMDRFServices_var services = NewServices();
  KVRTPSDRFServicesImpl* impl = Impl(services);
  ASSERT_NE(impl, nullptr);
  // Without an annotation there is nothing to take them from.
  EXPECT_EQ(services->InitWithTPS(nullptr), S_OK);
  // Null is the state of a factory not yet taken, and a null annotation leaves it so.
  EXPECT_EQ(impl->TTRSFactory(), nullptr);
  EXPECT_EQ(impl->AxisSystemFactory(), nullptr);

  // A part annotation: the TTRS and RGE factories are those of its annotation container, the
  // axis-system factory the part's root container; a second part changes none of them.
  EXPECT_EQ(services->InitWithTPS(model.partFrames[0]), S_OK);
  // The comparison is by object identity, so a factory interface can be checked directly against
  // the container that implements it.
  EXPECT_TRUE(KVRComCmp(impl->AxisSystemFactory(), model.PartRoot(0)));
  EXPECT_TRUE(KVRComCmp(impl->TTRSFactory(), model.PartAnnotations(0)));
  EXPECT_TRUE(KVRComCmp(impl->RGEFactory(), model.PartAnnotations(0)));
  EXPECT_EQ(services->InitWithTPS(model.partFrames[1]), S_OK);
  EXPECT_TRUE(KVRComCmp(impl->AxisSystemFactory(), model.PartRoot(0)));
  EXPECT_TRUE(KVRComCmp(impl->TTRSFactory(), model.PartAnnotations(0)));
  // A cluster annotation could give TTRS and RGE factories too, but these are already held and
  // stay those of the first part.
  EXPECT_EQ(services->InitWithTPS(model.clusterFrames[0]), S_OK);
  EXPECT_TRUE(KVRComCmp(impl->TTRSFactory(), model.PartAnnotations(0)));
  EXPECT_TRUE(KVRComCmp(impl->RGEFactory(), model.PartAnnotations(0)));

  // A cluster annotation on a fresh object takes the factories of its TTRS container; a product
  // document has no part root, and a second cluster changes nothing.
  KVRIQDMDRFServices_var fresh = NewServices();
  EXPECT_EQ(fresh->InitWithTPS(model.clusterFrames[0]), S_OK);
  EXPECT_TRUE(KVRComCmp(Impl(fresh)->TTRSFactory(), model.ClusterContainer(0)));
  EXPECT_TRUE(KVRComCmp(Impl(fresh)->RGEFactory(), model.ClusterContainer(0)));
  EXPECT_EQ(Impl(fresh)->AxisSystemFactory(), nullptr);
  EXPECT_EQ(fresh->InitWithTPS(model.clusterFrames[1]), S_OK);
  EXPECT_TRUE(KVRComCmp(Impl(fresh)->TTRSFactory(), model.ClusterContainer(0)));
  // Then a part annotation adds the axis-system factory alone.
  EXPECT_EQ(fresh->InitWithTPS(model.partFrames[1]), S_OK);
  // The index is 1 because partFrames[1] is the first part annotation this object was given. Each
  // factory is taken separately, so the one still missing is filled and those of cluster 0 stay.
  EXPECT_TRUE(KVRComCmp(Impl(fresh)->AxisSystemFactory(), model.PartRoot(1)));
  EXPECT_TRUE(KVRComCmp(Impl(fresh)->TTRSFactory(), model.ClusterContainer(0)));
}

TEST(DRFServicesFactories, TheTakenFactoriesWork) {
  FactoryModel model;
  KVRIQDMDRFServices_var services = NewServices();
  // The cluster comes first so that the RGE and TTRS factories are those of its container; the
  // part then adds the axis-system factory, which a cluster alone does not give.
  services->InitWithTPS(model.clusterFrames[0]);
  services->InitWithTPS(model.partFrames[0]);
  KVRTPSDRFServicesImpl* impl = Impl(services);
  ASSERT_TRUE(impl->RGEFactory() && impl->TTRSFactory() && impl->AxisSystemFactory());

  // The body is built in the geometry of the same container whose factories are used below.
  kvrhost::GeometryBuilder geometry(model.clusters[0].container->Geometry());
  kvrhost::Body* body = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  KVRBaseUnknown_var top(static_cast<KVRFace*>(body->FindFace("Top")));
  KVRIRGE_var rge, again;
  ASSERT_EQ(impl->RGEFactory()->CreateRGE(top, rge, 0), S_OK);
  // Asking twice for one face is no error and gives the same RGE, not a second one.
  EXPECT_EQ(impl->RGEFactory()->CreateRGE(top, again, 0), S_OK);
  EXPECT_TRUE(KVRComCmp(rge, again));
  KVRBaseUnknown_var support;
  ASSERT_EQ(rge->GetSupport(support), S_OK);
  EXPECT_TRUE(KVRComCmp(support, top));
  EXPECT_EQ(impl->RGEFactory()->CreateRGE(KVRBaseUnknown_var(), again, 0), E_INVALIDARG);
  // The variable held the RGE of the previous call, so this shows that a refused call empties its
  // output.
  EXPECT_FALSE(again);
  KVRListValKVRBaseUnknown_var elements;
  elements.Append(KVRBaseUnknown_var(rge));
  KVRITTRS_var ttrs;
  // The TTRS is made from the RGE and not from the face itself.
  EXPECT_EQ(impl->TTRSFactory()->CreateTTRS(elements, ttrs, 0), S_OK);
  EXPECT_TRUE(ttrs);

  KVRIMf3DAxisSystem_var axisSystem;
  EXPECT_EQ(impl->AxisSystemFactory()->CreateAxisSystem(KVRMathAxis(), axisSystem), S_OK);
  EXPECT_TRUE(axisSystem);
}

TEST(DRFServicesFactories, APartFrameMakesItsRGEInThePartsTTRSContainer) {
  FactoryModel model;
  KVRIQDMDRFServices_var services = NewServices();
  services->InitWithTPS(model.partFrames[0]);
  KVRTPSDRFServicesImpl* impl = Impl(services);
  ASSERT_TRUE(impl->RGEFactory());
  kvrhost::Body* body = kvrhost::TTRSBuilder::Geometry(model.parts[0])
                            .PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  kvrhost::Face* top = body->FindFace("Top");
  KVRIRGE_var rge;
  ASSERT_EQ(impl->RGEFactory()->CreateRGE(KVRBaseUnknown_var(static_cast<KVRFace*>(top)), rge, 0),
            S_OK);
  // The container finds by the face the very RGE that the services' factory made, so both work on
  // one store.
  EXPECT_TRUE(KVRComCmp(
      rge, static_cast<KVRIRGE*>(kvrhost::TTRSBuilder::Container(model.parts[0])->RGEOf(top))));
}

TEST(DRFSituationFeatures, InvalidTTRSStatusBitsHideTheFeature) {
  FrameModel model;
  kvrhost::Body* body = kvrhost::TTRSBuilder::Geometry(model.part)
                            .PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(model.set, {body->FindFace("Top")});
  ASSERT_NE(ttrs, nullptr);
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  ASSERT_EQ(ManagerOf(model.Frame(), manager), S_OK);
  unsigned int box = 1;
  KVRITTRS_var feature(static_cast<KVRITTRS*>(ttrs));
  ASSERT_EQ(manager->AddSituationFeature("A", "[PT]", &box, feature), S_OK);

  // Bits 2, 8, 512, 1024, 2048 and 4096 each hide the feature, and 0x1E0A is all six together.
  // Bits 1, 4 and 16 do not, and 1 with 8 shows that a harmless bit does not outweigh a hiding
  // one.
  struct Case {
    unsigned int status;
    HRESULT answer;
  } cases[] = {{0, S_OK},      {1, S_OK},      {4, S_OK},        {16, S_OK},
               {2, E_FAIL},    {8, E_FAIL},    {512, E_FAIL},    {1024, E_FAIL},
               {2048, E_FAIL}, {4096, E_FAIL}, {0x1E0A, E_FAIL}, {1 | 8, E_FAIL}};
  for (const Case& c : cases) {
    // The mask is changed on the object already stored, so the status has to be read at each
    // lookup and not when the entry is added.
    ttrs->SetStatusMask(c.status);
    KVRBaseUnknown_var out;
    EXPECT_EQ(manager->GetSituationFeature("A", "[PT]", &box, out.OutTyped()), c.answer)
        << c.status;
    // A hidden feature is reported by the code and by an output that stays empty.
    EXPECT_EQ(static_cast<bool>(out), c.answer == S_OK) << c.status;
    if (out) {
      EXPECT_TRUE(KVRComCmp(out, feature));
    }
    // The listing makes no status test.
    int position = 1;
    KVRUnicodeString datumFeature, modifier;
    unsigned int compartment = 0;
    KVRBaseUnknown_var listed;
    EXPECT_EQ(
        manager->GetSituationFeatureAt(&position, datumFeature, modifier, compartment, listed),
        S_OK)
        << c.status;
    EXPECT_TRUE(KVRComCmp(listed, feature));
  }
}

TEST(DRFServicesComponent, SetPartAndPathKeepsACopy) {
  FrameModel model;
  KVRIQDMDRFServices_var services = NewServices();
  KVRTPSDRFServicesImpl* impl = Impl(services);
  services->InitWithTPS(model.Frame());
  KVRIPrtPart_var part(static_cast<KVRIPrtPart*>(model.part.part));
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  path->AddChildElement(static_cast<KVRBaseUnknown*>(model.part.product));
  path->AddChildElement(static_cast<KVRBaseUnknown*>(part.get()));

  // Path and part are both required. After either refusal neither is kept, as the two null checks
  // below show.
  EXPECT_EQ(services->SetPartAndPath(nullptr, part), E_FAIL);
  EXPECT_EQ(services->SetPartAndPath(path, KVRIPrtPart_var()), E_FAIL);
  EXPECT_EQ(impl->Path(), nullptr);
  EXPECT_EQ(impl->Part(), nullptr);

  ASSERT_EQ(services->SetPartAndPath(path, part), S_OK);
  KVRPathElement* copy = impl->Path();
  ASSERT_NE(copy, nullptr);
  // A different address means that the component made its own path.
  EXPECT_NE(copy, path.get());
  EXPECT_TRUE(KVRComCmp(impl->Part(), part));
  // Changing the caller's path leaves the copy as it was.
  path->RemoveLeafElement();
  // Both elements are still there after the caller dropped its leaf. A path counts from 0, so
  // element 1 is the part.
  ASSERT_EQ(copy->GetSize(), 2);
  EXPECT_TRUE(KVRComCmp((*copy)[1], part));

  // A refused call keeps the previous copy; an accepted one replaces it.
  EXPECT_EQ(services->SetPartAndPath(path, KVRIPrtPart_var()), E_FAIL);
  EXPECT_EQ(impl->Path(), copy);
  // From here on copy must not be used, since the path it points to has been replaced; the new one
  // is asked for again.
  ASSERT_EQ(services->SetPartAndPath(path, part), S_OK);
  ASSERT_NE(impl->Path(), nullptr);
  // The caller's path had lost its leaf before this call, so the new copy holds the product alone.
  EXPECT_EQ(impl->Path()->GetSize(), 1);
}
