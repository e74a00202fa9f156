/*
 * Builds the label and the child list that a navigation tree shows for an annotation or view.
 * GetChildren queries the object itself for one interface after another, appends what each gives,
 * and ends with SetParameter, which adds knowledge parameters when a user setting allows them. The
 * helpers in the unnamed namespace read attributes by name through a small wrapper and use stored
 * type codes to choose which parameter to append. A missing interface or a failing query shortens
 * the list instead of failing the call.
 */
#include "tree/KVRNavigateBase.h"

#include "drafting/KVRIDrwText.h"
#include "feature/KVRIAlias.h"
#include "feature/KVRISpecAttrAccess.h"
#include "knowledge/KVRIVuyParm.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRIQDMPrincipalFeature.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSDimensionValue.h"
#include "tolerancing/KVRITPSEditorUIQDMSettingAtt.h"
#include "tolerancing/KVRITPSExtractionView.h"
#include "tolerancing/KVRITPSParameterList.h"
#include "tolerancing/KVRITPSSecondaryTolerance.h"
#include "tolerancing/KVRITPSShiftedProfileTolerance.h"
#include "tolerancing/KVRITPSToleranceValue.h"
#include "tolerancing/KVRITPSUnitBasis.h"
#include "tolerancing/KVRITPSUnitBasisSecond.h"
#include "tree/KVRITPSSubNodeManager.h"

#include <memory>

namespace {

// Reads the attributes of one feature by name; keys are released after use.
class Attributes {
public:
  explicit Attributes(KVRISpecAttrAccess* iAccess) : _access(iAccess) {}

  KVRISpecAttrKey_var Key(const char* iName) const {
    KVRISpecAttrKey_var key;
    // Attach takes over the key that GetAttrKey returns without adding a reference, so the
    // handler's destructor gives back exactly that one.
    key.Attach(_access->GetAttrKey(iName));
    return key;
  }
  bool Has(const char* iName) const { return static_cast<bool>(Key(iName)); }
  // Stricter than Has: the attribute must exist and also pass TestAttributeValue.
  bool Valued(const char* iName) const {
    KVRISpecAttrKey_var key = Key(iName);
    return key && _access->TestAttributeValue(key);
  }
  // A missing attribute reads as 0, which is also a real type code, so callers that must tell the
  // two apart test Has or Valued first.
  int Integer(const char* iName) const {
    KVRISpecAttrKey_var key = Key(iName);
    return key ? _access->GetInteger(key) : 0;
  }
  bool Boolean(const char* iName) const {
    KVRISpecAttrKey_var key = Key(iName);
    return key && _access->GetBoolean(key);
  }
  // The parameter feature stored in the attribute, or null.
  KVRBaseUnknown_var Parameter(const char* iName) const {
    KVRBaseUnknown_var parameter;
    if (KVRISpecAttrKey_var key = Key(iName); key)
      _access->GetSpecObject(key, parameter.OutTyped());
    return parameter;
  }
  // Appends the parameter of the attribute when it is not null.
  void AppendParameter(KVRListValKVRBaseUnknown_var& ioChildren, const char* iName) const {
    if (KVRBaseUnknown_var parameter = Parameter(iName); parameter)
      ioChildren.Append(parameter);
  }
  void AppendValuedParameter(KVRListValKVRBaseUnknown_var& ioChildren, const char* iName) const {
    if (Valued(iName))
      AppendParameter(ioChildren, iName);
  }

private:
  // Not owned and not checked for null: SetParameter tests its local handler first and wraps it in
  // a temporary that the handler outlives.
  KVRISpecAttrAccess* _access;
};

// Appends each entry of an annotation list (Count, then Item from 0) that gives an object.
void AppendEntries(KVRListValKVRBaseUnknown_var& ioChildren, KVRITPSList* iList) {
  for (int i = 0, count = iList ? iList->Size() : 0; i < count; ++i)
    if (KVRBaseUnknown_var entry = iList->At(i).get(); entry)
      ioChildren.Append(entry);
}

// The setting is read on each call, so a change takes effect at the next GetChildren. When the
// settings component cannot be made, parameters stay hidden.
bool ShowsParameters() {
  KVRITPSEditorUIQDMSettingAtt_var settings;
  if (FAILED(KVRInstantiateComponent("KVRTPSEditorUIQDMSettingCtrl",
                                     KVRITPSEditorUIQDMSettingAtt::ClassIID, settings.Out())) ||
      !settings)
    return false;
  KVRBoolean show = 0;
  settings->GetShowParametersUnderAnnotations(show);
  return show != 0;
}

// The dimension-value parameters: by value type, 1 tabulated, 2 simple limit, 0 (or none)
// the limits.
void AppendDimensionValues(const Attributes& iAttributes, KVRListValKVRBaseUnknown_var& ioChildren) {
  // A missing ValueType is treated like 0, the limits; a code other than 0, 1 or 2 appends
  // nothing.
  const int valueType = iAttributes.Has("ValueType") ? iAttributes.Integer("ValueType") : 0;
  if (valueType == 1) {
    iAttributes.AppendValuedParameter(ioChildren, "TabulatedValue");
  } else if (valueType == 2) {
    iAttributes.AppendValuedParameter(ioChildren, "SimpleLimitValue");
  } else if (valueType == 0) {
    // With the symmetric flag set, the upper limit stands for both and the lower one is left out.
    // Without it, two valued limits give two children, upper first.
    const bool symmetric = iAttributes.Boolean("SymetricLowerLimit");
    iAttributes.AppendValuedParameter(ioChildren, "UpperLimit");
    if (!symmetric)
      iAttributes.AppendValuedParameter(ioChildren, "LowerLimit");
  }
}

// Whether the unit basis has a second length: the first interface answers, else the second,
// else no.
KVRBoolean HasSecondUnitBasisLength(KVRBaseUnknown* iObject) {
  // Stays 0 when neither interface answers. The second interface is tried only when the first is
  // absent, not when its call fails.
  KVRBoolean has = 0;
  if (KVRITPSUnitBasis_var first(iObject); first)
    first->HasSecondLength(&has);
  else if (KVRITPSUnitBasisSecond_var second(iObject); second)
    second->HasSecondLength(&has);
  return has;
}

// The blocks are independent and their order is the display order: main value, restrictive value,
// unit basis lengths, profile value, secondary tolerance. In each type code 0 selects the numeric
// parameter, 1 the tabulated one, and other codes append nothing.
void AppendToleranceValues(KVRBaseUnknown* iObject, const Attributes& iAttributes,
                           KVRListValKVRBaseUnknown_var& ioChildren) {
  if (iAttributes.Has("TolValueType")) {
    const int type = iAttributes.Integer("TolValueType");
    if (type == 0)
      iAttributes.AppendParameter(ioChildren, "TolNumValue");
    else if (type == 1)
      iAttributes.AppendParameter(ioChildren, "TolTabValue");
  }
  // The flag must be both valued and true; a restrictive value that is switched off can still have
  // its parameters stored, and they must not be listed.
  if (iAttributes.Valued("RestrictiveValue") && iAttributes.Boolean("RestrictiveValue") &&
      iAttributes.Valued("ResValueType")) {
    const int type = iAttributes.Integer("ResValueType");
    if (type == 0)
      iAttributes.AppendParameter(ioChildren, "ResNumValue");
    else if (type == 1)
      iAttributes.AppendParameter(ioChildren, "ResTabValue");
  }
  if (iAttributes.Valued("UnitBasis") && iAttributes.Boolean("UnitBasis")) {
    // Keeps 0.0 when the first length is absent or is no KVRIVuyParm, so the comparison below is
    // then made against zero.
    double firstLength = 0.0;
    if (iAttributes.Valued("UnitBasisLength1"))
      if (KVRBaseUnknown_var first = iAttributes.Parameter("UnitBasisLength1"); first) {
        ioChildren.Append(first);
        if (KVRIVuyParm_var parameter(first.get()); parameter)
          parameter->GetRealValue(&firstLength);
      }
    if (HasSecondUnitBasisLength(iObject) == 1 && iAttributes.Valued("UnitBasisLength2")) {
      KVRBaseUnknown_var second = iAttributes.Parameter("UnitBasisLength2");
      KVRIVuyParm_var parameter(second.get());
      double secondLength = 0.0;
      // The second length is listed only when it can be read and differs from the first: 10 and 10
      // give one child, 10 and 20 give two.
      if (parameter && parameter->IsValuated() &&
          SUCCEEDED(parameter->GetRealValue(&secondLength)) && secondLength != firstLength)
        ioChildren.Append(second);
    }
  }
  if (KVRITPSShiftedProfileTolerance_var(iObject) && iAttributes.Valued("ProfNumValue"))
    iAttributes.AppendParameter(ioChildren, "ProfNumValue");
  if (KVRITPSSecondaryTolerance_var(iObject) && iAttributes.Valued("RefTolValueType")) {
    const int type = iAttributes.Integer("RefTolValueType");
    if (type == 0)
      iAttributes.AppendParameter(ioChildren, "RefTolNumValue");
    else if (type == 1)
      iAttributes.AppendParameter(ioChildren, "RefTolTabValue");
  }
}

} // namespace

KVRUnicodeString KVRNavigateLabelOf(KVRBaseUnknown* iObject) {
  KVRIAlias_var alias(iObject);
  return alias ? alias->GetAlias() : KVRUnicodeString("TPSBase");
}

KVRNavigateBase::KVRNavigateBase() = default;

// Takes nothing from the source: the new object starts from a default-constructed base.
KVRNavigateBase::KVRNavigateBase(const KVRNavigateBase&) : KVRBaseUnknown() {}

KVRNavigateBase::~KVRNavigateBase() = default;

void KVRNavigateBase::GetComplementToNodeLabel(KVRUnicodeString&) {}

KVRListValKVRUnicodeString* KVRNavigateBase::GetIdentificators() {
  auto* labels = new KVRListValKVRUnicodeString;
  KVRUnicodeString label = KVRNavigateLabelOf(this);
  KVRUnicodeString complement;
  // A virtual call, so a derived class can supply the text. Alias "Flat.1" with complement "A"
  // gives "Flat.1 (A)"; a null complement adds no brackets.
  GetComplementToNodeLabel(complement);
  if (!complement.IsNull())
    label += KVRUnicodeString(" (") + complement + KVRUnicodeString(")");
  labels->Append(label);
  return labels;
}

KVRListValKVRBaseUnknown_var* KVRNavigateBase::GetChildren() {
  // The unique_ptr owns the list until the release at the end hands it to the caller.
  auto children = std::make_unique<KVRListValKVRBaseUnknown_var>();
  if (KVRITPSDatumSimple_var datum(this); datum) {
    KVRITPSList_var targets;
    if (SUCCEEDED(datum->GetTargets(targets.OutTyped())))
      AppendEntries(*children, targets);
  }
  if (KVRIQDMPrincipalFeature_var principal(this); principal) {
    KVRListValKVRBaseUnknown_var complements;
    // This list type is indexed from 1, unlike KVRITPSList and KVRIUnknownList, whose loops here
    // start at 0.
    if (SUCCEEDED(principal->GetComplementaryFeatures(complements)))
      for (int i = 1; i <= complements.Size(); ++i)
        if (complements[i])
          children->Append(complements[i]);
  }
  // An extraction view shows its attached object and held views instead of sub-nodes, even if it
  // also answers KVRITPSSubNodeManager.
  if (KVRITPSExtractionView_var extraction(this); extraction) {
    KVRBaseUnknown_var attached;
    if (SUCCEEDED(extraction->GetAttachedObject(attached.OutTyped())) && attached)
      children->Append(attached);
    KVRITPSList_var views;
    if (SUCCEEDED(extraction->GetHeldViews(views.OutTyped())))
      AppendEntries(*children, views);
  } else if (KVRITPSSubNodeManager_var manager(this); manager) {
    KVRIUnknownList_var subNodes;
    if (SUCCEEDED(manager->ListNonEmptySubNodes(subNodes.OutTyped())) && subNodes)
      for (int i = 0, count = subNodes->Size(); i < count; ++i)
        if (KVRBaseUnknown_var subNode = MakeBaseUnknownVar(subNodes->At(i)); subNode)
          children->Append(subNode);
  }
  // Called last so that parameters follow the structural children; its result is ignored because
  // the list is valid without them.
  SetParameter(children.get());
  return children.release();
}

HRESULT KVRNavigateBase::SetParameter(KVRListValKVRBaseUnknown_var* ioChildren) {
  if (!ioChildren)
    return E_FAIL;
  if (!ShowsParameters())
    return S_OK;
  KVRISpecAttrAccess_var access(this);
  // Does not end the method: an object that is also a parameter list or a tolerance value gets
  // those parameters after its dimension values.
  if (KVRITPSDimensionValue_var(this) && access)
    AppendDimensionValues(Attributes(access), *ioChildren);

  // A parameter list is final: even when GetParameters fails, the datum, text and tolerance
  // branches below are not tried.
  if (KVRITPSParameterList_var list(this); list) {
    KVRRawCollPV* parameters = nullptr;
    KVRBaseUnknown_var owner;
    if (FAILED(list->GetParameters(&parameters, owner.OutTyped())))
      return S_OK;
    // Frees the collection on leaving the block, but not the objects it points to; the entries are
    // raw pointers, indexed from 1.
    std::unique_ptr<KVRRawCollPV> held(parameters);
    for (int i = 1; held && i <= held->Size(); ++i)
      if (auto* parameter = static_cast<KVRBaseUnknown*>((*held)[i]))
        ioChildren->Append(KVRBaseUnknown_var(parameter));
    return S_OK;
  }

  // Datums and texts are looked at only when the object is no tolerance value, and a text only
  // when the datum branch was not taken.
  if (!KVRITPSToleranceValue_var(this)) {
    if (KVRITPSDatumSimple_var(this) && access) {
      Attributes(access).AppendParameter(*ioChildren, "TPSVuy");
    } else if (KVRIDrwText_var text(this); text) {
      // The returned list is owned here and freed after its entries have been appended.
      std::unique_ptr<KVRListValKVRBaseUnknown_var> parameters(text->GetParameters());
      if (parameters)
        ioChildren->Append(*parameters);
    }
    return S_OK;
  }
  if (access)
    AppendToleranceValues(this, Attributes(access), *ioChildren);
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVRNavigateBase, CodeExtension, "KVRNull")
