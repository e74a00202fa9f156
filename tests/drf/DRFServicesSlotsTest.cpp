// Every method of the DRF services interface, called in the interface's order on a frame of the
// bracket's ISO set and of its legacy set: none may answer "not implemented". Methods that
// answer no HRESULT are held to what a missing body could not give (an int that is not
// E_NOTIMPL, a text or a list that is not empty).
#include "DRFRulesModel.h"

#include "system/KVRSysSimpleHashTable.h"
#include "tolerancing/KVRTPSDRFHashComp.h"
#include "vis/DisplayTarget.h"

#include <gtest/gtest.h>
#include "KVRTestSupport.h"

#include <string>
#include <utility>
#include <vector>

using namespace drftest;

namespace {

// Makes one call of each services method on a frame and keeps the name with the answer, so that a
// method that is not built shows up by name. The test builds a SlotsModel for each standard and
// hands it to CallEverySlot, which runs the calls on that model's services object and returns the
// pairs. NotImplemented then reduces the pairs to the names that answered E_NOTIMPL, and the test
// expects none. Other failure codes pass, since the question is whether a body exists and not
// whether the call succeeds. The calls share their output variables, and several use what an
// earlier call left there, so their order matters.
struct Answer {
  std::string slot;
  long answer;
};

// The frame's model with the texts "A-B", "C", "D(M)" in its three compartments.
struct SlotsModel : RulesModel {
  // The base constructor has to run first, because the body already uses the services object that
  // it leaves in the inherited member.
  SlotsModel(const std::string& iStandard, int iLevel) : RulesModel(iStandard, iLevel) {
    services->StoreBoxText(1, "A-B");
    services->StoreBoxText(2, "C");
    services->StoreBoxText(3, "D(M)");
  }
};

// A value that no answer of these methods takes, so that a non-HRESULT answer that is not
// built reads as E_NOTIMPL.
long NotBuilt(bool iBuilt) {
  // The cast is the one NotImplemented uses, so the two values compare equal whatever the width of
  // long.
  return iBuilt ? S_OK : static_cast<long>(E_NOTIMPL);
}

// Frees a table the caller owns together with its entries. The pointer is taken by reference and
// set to null, so a second call returns at the first test.
void DeleteTable(KVRSysSimpleHashTable*& ioTable) {
  if (!ioTable)
    return;
  // Positions in the table run from 0 to Size() - 1, and each entry has to be cast back to its own
  // type before delete so that the right destructor runs.
  for (int i = 0; i < ioTable->Size(); ++i)
    delete static_cast<KVRTPSDRFHashComp*>(ioTable->Get(i));
  // The table goes last because its entries are reached through it.
  delete ioTable;
  ioTable = nullptr;
}

// Calls the 71 methods in order; the answers in that order.
std::vector<Answer> CallEverySlot(SlotsModel& m) {
  std::vector<Answer> answers;
  // The call to the service is evaluated as an argument before the push, so the vector holds the
  // answers in the order of the calls.
  auto slot = [&answers](const char* iName, long iAnswer) {
    answers.push_back({iName, iAnswer});
  };
  // A borrowed pointer: the model keeps the component alive, so it must outlive this function's
  // use of s.
  KVRIQDMDRFServices* s = m.services.get();
  KVRBaseUnknown_var target;
  target.Attach(static_cast<kvrhost::ModelObject*>(new kvrhost::DisplayTarget));
  const KVRBaseUnknown_var frame = RulesModel::Object(m.frame);
  KVRUnicodeString t1, t2, t3, text, message;
  KVRListValKVRUnicodeString texts;
  KVRListValKVRBaseUnknown_var objects;
  KVRRawCollint kinds, identifications;
  KVRString key;
  int index = 1, count = 0, code = 0;
  unsigned int status = 0, mask = 0;
  KVRBoolean flag = 0;
  double value = 0;

  slot("InitWithTPS", s->InitWithTPS(m.frame));
  slot("SetBoxText", s->SetBoxText(1, "A-B"));
  slot("StepDatumIndex", s->StepDatumIndex(0, 1, &index));
  KVRListValKVRUnicodeString labels;
  labels.Append("A");
  labels.Append("B");
  slot("SetAvailableIdentifiers", s->SetAvailableIdentifiers(labels, nullptr));
  slot("ReadDRFAttributes", s->ReadDRFAttributes());
  slot("GetNbDatumsInBox", s->GetNbDatumsInBox(1, &count));
  slot("GetAvailableIdentifiers", s->GetAvailableIdentifiers(1, 1, texts));
  slot("GetAvailableModifiers", s->GetAvailableModifiers("A", texts));
  slot("GetModifier", s->GetModifier(1, 1, &code));
  // StepDatumIndex was given the address of index and may have moved it, so the value is set again
  // before SetIdentifier takes it.
  index = 1;
  slot("SetIdentifier", s->SetIdentifier(1, &index, 1));
  slot("SetModifier", s->SetModifier(1, 1, 1));
  slot("SetDatumTranslationFromText", s->SetDatumTranslationFromText("C>", 2));
  slot("SetDatumTranslation", s->SetDatumTranslation(2, 1));
  slot("GetBoxDisplayTexts", s->GetBoxDisplayTexts(t1, t2, t3, frame.get(), 1, 0, 1, 0));
  slot("GetDatumTranslation", s->GetDatumTranslation(2, &flag));
  slot("GetAxisSystemStatus", s->GetAxisSystemStatus(&status, key, text));
  slot("BuildAxisSystem", s->BuildAxisSystem(target.get()));
  slot("GetDegreesOfFreedomOptions", s->GetDegreesOfFreedomOptions(1, texts));
  slot("SetReferenceFrameTTRS",
       s->SetReferenceFrameTTRS(nullptr, RulesModel::DatumTTRS(m.A), key));
  slot("WriteDRFAttributes", s->WriteDRFAttributes());
  slot("WriteDegreesOfFreedomAttributes", s->WriteDegreesOfFreedomAttributes(target.get()));
  slot("GetAxisSystemName", s->GetAxisSystemName(text));
  // Starts at null because GetTPS can answer S_OK and leave the argument untouched when no
  // annotation is held. Attach below then takes over whatever pointer came back.
  KVRITPS* held = nullptr;
  slot("GetTPS", s->GetTPS(&held));
  KVRITPS_var tps;
  tps.Attach(held);
  KVRBoolean standardVersion = 0, iso = 0;
  int level = 0;
  slot("GetStandardInfo", s->GetStandardInfo(&standardVersion, &iso, &level));
  int position = 0;
  slot("GetDegreesOfFreedomChoice", s->GetDegreesOfFreedomChoice(1, &position));
  slot("SelectDegreesOfFreedomOption", s->SelectDegreesOfFreedomOption(1, 0));
  slot("ResetBoxes", s->ResetBoxes());
  slot("SetBoundaryValue", s->SetBoundaryValue(1, 1, 0.2));
  slot("GetDegreesOfFreedom", s->GetDegreesOfFreedom(1, &mask));
  slot("SetDegreesOfFreedom", s->SetDegreesOfFreedom(1, 0));
  slot("GetBoundaryValue", s->GetBoundaryValue(1, 1, &value));
  slot("GetDegreesOfFreedomIndex", s->GetDegreesOfFreedomIndex(1, 0));
  KVRIPrtPart_var part(static_cast<KVRIPrtPart*>(m.part.part));
  KVRPathElement_var path;
  // The path is built from root to leaf, the product first and then the part, and its leaf is the
  // same part that is passed beside it.
  path.Attach(new KVRPathElement);
  path->AddChildElement(static_cast<KVRBaseUnknown*>(m.part.product));
  path->AddChildElement(static_cast<KVRBaseUnknown*>(part.get()));
  slot("SetPartAndPath", s->SetPartAndPath(path, part));
  slot("InitAxisSystemFactory", s->InitAxisSystemFactory(1));
  // This method returns a text and no code, so an empty text is turned into E_NOTIMPL.
  slot("GetDegreesOfFreedomText",
       NotBuilt(!s->GetDegreesOfFreedomText(text, 1).ConvertToUTF8().empty()));
  slot("CreateAxisSystemVisu", s->CreateAxisSystemVisu(target.get()));
  slot("RemoveAxisSystemVisu", s->RemoveAxisSystemVisu(target.get()));
  // The texts again: ResetBoxes emptied the legacy model.
  s->StoreBoxText(1, "A-B");
  s->StoreBoxText(2, "C");
  s->StoreBoxText(3, "D(M)");
  slot("GetDatumFeaturesOfBox", s->GetDatumFeaturesOfBox(1, objects));
  int material = -1;
  slot("GetDatumMaterialCondition", s->GetDatumMaterialCondition(m.D, &material));
  slot("GetIdentifierVocabulary",
       NotBuilt(s->GetIdentifierVocabulary(0, 0, objects, kinds).Size() > 0));
  slot("GetModifierVocabulary", NotBuilt(s->GetModifierVocabulary(&kinds).Size() > 0));
  slot("GetSeparatorVocabulary", NotBuilt(s->GetSeparatorVocabulary().Size() > 0));
  slot("TokenizeText", s->TokenizeText("A(M)-B", kinds, identifications, texts));
  int location = 0;
  // Reads the lists that TokenizeText has just filled, so the text must be the same. In "A(M)-B"
  // location 1 is where the identifier A ends.
  slot("GetTokenAtLocation",
       s->GetTokenAtLocation("A(M)-B", kinds, identifications, texts, 1, &location));
  KVRListValKVRUnicodeString identifiers, modifiers, unrecognised;
  slot("ResolveIdentifiers",
       s->ResolveIdentifiers("A(M)-B", identifiers, modifiers, unrecognised, objects));
  slot("CheckIdentifiers", s->CheckIdentifiers("A-B", message));
  slot("CheckParentheses", s->CheckParentheses("(A-B)", message));
  slot("RemoveUselessParentheses", s->RemoveUselessParentheses("(A-B)", text, message));
  slot("DistributeModifiers", s->DistributeModifiers("(A-B)(M)", text));
  slot("OrderModifiers", s->OrderModifiers("A[SL](M)", text));
  slot("OrderDatumFeatures", s->OrderDatumFeatures("B-A", text));
  slot("NormalizeText", s->NormalizeText("(B-A)", text));
  // Kind 2 is that of the modifiers: taken out of "A(M)-B", it leaves "A-B". The list serves both
  // RemoveTokensOfKinds and FilterTokens.
  KVRRawCollint removed;
  removed.Append(2);
  slot("RemoveTokensOfKinds", s->RemoveTokensOfKinds("A(M)-B", removed, text));
  KVRRawCollint keptKinds, positions;
  KVRListValKVRUnicodeString keptTexts;
  // Tokenises again so that kinds and texts match each other for FilterTokens. It is not recorded,
  // because TokenizeText already has its entry and a second one would change the count.
  s->TokenizeText("A(M)-B", kinds, identifications, texts);
  slot("FilterTokens", s->FilterTokens(kinds, texts, removed, keptKinds, keptTexts, positions));
  KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
  slot("GetSituationFeaturesManager", s->GetSituationFeaturesManager(manager));
  slot("GetBoxText", s->GetBoxText(1, text));
  slot("StoreBoxText", s->StoreBoxText(1, "A-B"));
  unsigned int compartment = 1;
  slot("GetSituationFeaturesOfText", s->GetSituationFeaturesOfText("A-B", &compartment, objects));
  slot("CheckRulesOfBoxes", s->CheckRulesOfBoxes(&status, key));
  slot("CheckRules", s->CheckRules(1, "A-B", 0, &status, message));
  slot("ReducePatternIdentifiers", s->ReducePatternIdentifiers("E-E", text));
  int box = 1;
  bool duplicate = false;
  slot("AnalyseBoxText", s->AnalyseBoxText(message, t1, t2, &box, duplicate));
  slot("WriteISOAttributes", s->WriteISOAttributes("A-B", "C", "D(M)", 0));
  // Asks for the exact label and not just for some text, since datum A carries no modifier that
  // could be added to it.
  slot("GetDatumFeatureText",
       NotBuilt(s->GetDatumFeatureText(RulesModel::Object(m.A), 0, 0, 0).ConvertToUTF8() == "A"));
  KVRITPSList_var frames;
  KVRCreateKVRITPSList(frames.OutTyped());
  slot("GetUnicityTextsOfSet", s->GetUnicityTextsOfSet(frame.get(), texts, frames.get()));
  KVRUnicodeString unicity;
  slot("GetBoxTextsOfDRF", s->GetBoxTextsOfDRF(frame.get(), t1, t2, t3, unicity, 1));
  slot("UpdateDRFFromTexts", s->UpdateDRFFromTexts(frame.get(), "A-B", "C", "D(M)"));
  // Starts at null so that DeleteTable does nothing if the call gives no table.
  KVRSysSimpleHashTable* table = nullptr;
  slot("GetSemanticComponents", s->GetSemanticComponents(frame, &table, "S"));
  DeleteTable(table);
  // A datum's type has no failure answer: a datum on two parallel planes gets one.
  kvrhost::TTRS* planes = kvrhost::TTRSBuilder::Combine(m.set, m.TTRS("Bottom"), m.TTRS("Top"));
  // All bits set stands for a type that was not written: if the call leaves it so, NotBuilt
  // records E_NOTIMPL.
  unsigned int type = 0xFFFFFFFFu;
  s->ComputeDatumType(m.Datum("T", planes), &type);
  slot("ComputeDatumType", NotBuilt(type != 0xFFFFFFFFu));
  slot("SetFreeState", s->SetFreeState(3, 1));
  slot("GetFreeState", s->GetFreeState(3, &flag));
  return answers;
}

// Returns names and not a count, so that a failed comparison prints the methods concerned.
std::vector<std::string> NotImplemented(const std::vector<Answer>& iAnswers) {
  std::vector<std::string> slots;
  for (const Answer& a : iAnswers)
    if (a.answer == static_cast<long>(E_NOTIMPL))
      slots.push_back(a.slot);
  return slots;
}

} // namespace

TEST(DRFServicesSlots, EverySlotIsBuiltOnAnISOAndALegacyFrame) {
  // The two pairs fall on either side of the text mode, which needs the ISO flag and a level of at
  // least 3: ISO at 4 meets both conditions, ASME at 2 neither.
  const std::pair<const char*, int> standards[] = {{"ISO", 4}, {"ASME", 2}};
  for (const auto& [standard, level] : standards) {
    SCOPED_TRACE(standard);
    SlotsModel model(standard, level);
    const std::vector<Answer> answers = CallEverySlot(model);
    // A call dropped from CallEverySlot could not appear among the names below, so the number of
    // answers is checked as well.
    EXPECT_EQ(answers.size(), 71u);
    EXPECT_EQ(NotImplemented(answers), std::vector<std::string>{});
  }
}
