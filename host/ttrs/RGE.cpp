#include "ttrs/RGE.h"

#include "geometry/KVRBody.h"
#include "geometry/KVRCell.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

// As a TTRS (see TTRS.cpp): the walks query every RGE of a tree.
RGE::RGE(const std::string& iName, KVRFace* iSupport)
    : Feature("KVRMmrRGE", iName), _support(iSupport), _supportObject(iSupport),
      _supportStart(iSupport ? dynamic_cast<const void*>(iSupport) : nullptr) {
  // The modeler-tag lists, valued empty so that the first computation of the tags writes them.
  for (const char* name : {"TTRSZKBId", "TTRSZKBIdPart"})
    Attributes().Set(name, AttributeType::IntegerList, std::vector<int>{});
  AnswerAsTheObjectModeler();
}

HRESULT RGE::GetSupport(KVRBaseUnknown_var& oSupport) {
  // Whoever asks for the support mostly asks next whether it was deleted.
  __builtin_prefetch(_supportStart);
  oSupport = _supportObject;
  return oSupport ? S_OK : E_FAIL;
}

HRESULT RGE::UpdateBrokenState(unsigned char& ioStatus, unsigned char& oScratch) {
  // The support of this RGE or of a SupportRGE: an edge, a vertex or an axis system breaks it
  // as a face does.
  KVRBaseUnknown_var support;
  GetSupport(support);
  auto* object = dynamic_cast<ModelObject*>(support ? support->GetImpl() : nullptr);
  _broken = (_brokenMark || !object || object->IsNull()) ? 1 : 0;
  oScratch = _broken;
  if (_broken)
    ioStatus = 1;
  return S_OK;
}

HRESULT RGE::ResetBrokenState() {
  _broken = 0;
  return S_OK;
}

HRESULT RGE::GetBrokenState(unsigned char& oBroken) {
  oBroken = _broken;
  return S_OK;
}

HRESULT RGE::GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                         KVRListValKVRBaseUnknown_var** oBodies) {
  if (!oCells || !oBodies) {
    if (oCells)
      *oCells = nullptr;
    if (oBodies)
      *oBodies = nullptr;
    return E_FAIL;
  }
  *oCells = new KVRListValKVRBaseUnknown_var;
  *oBodies = new KVRListValKVRBaseUnknown_var;
  if (_support) {
    (*oCells)->Append(KVRBaseUnknown_var(_support.get()));
    KVRHandler<KVRBody> body = _support->GetBody();
    (*oBodies)->Append(body ? KVRBaseUnknown_var(body.get()) : KVRBaseUnknown_var());
  }
  return S_OK;
}

HRESULT RGE::GetCell(KVRBaseUnknown_var& oCell, KVRBaseUnknown_var& oBody) {
  oCell = nullptr;
  oBody = nullptr;
  KVRBaseUnknown_var support;
  GetSupport(support);
  KVRCell_var cell(support);
  if (!cell)
    return E_FAIL;
  oCell = KVRBaseUnknown_var(cell.get());
  KVRHandler<KVRBody> body = cell->GetBody();
  oBody = body ? KVRBaseUnknown_var(body.get()) : KVRBaseUnknown_var();
  return S_OK;
}

HRESULT RGE::GetTransformation(KVRMathTransformation** oTransformation) {
  if (!oTransformation)
    return E_FAIL;
  const Attribute* placement = Attributes().Find("RGEPlacement");
  const auto* coefficients =
      placement ? std::get_if<std::vector<double>>(&placement->value) : nullptr;
  *oTransformation = coefficients && coefficients->size() == 12
                         ? new KVRMathTransformation(coefficients->data())
                         : new KVRMathTransformation;
  return S_OK;
}

void RGE::SetPlacement(const KVRMathTransformation& iPlacement) {
  std::vector<double> coefficients(12);
  iPlacement.GetCoef(coefficients.data());
  Attributes().Set("RGEPlacement", AttributeType::DoubleList, coefficients);
}

} // namespace kvrhost

using kvrhost::RGE;
KVR_IMPLEMENT_CLASS(RGE, Implementation, "KVRMmrRGE")
