#include "visu/KVRTPS2DBagRep.h"

#include "feature/KVRIAlias.h"
#include "math/KVRMathConstants.h"
#include "om/KVRRegistration.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRS.h"
#include "visu/KVR2DDiagramParts.h"
#include "visu/KVR2DPolygonRep.h"
#include "visu/KVRTPS2DTextRep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kTPSTTRSServices = 1;
// Kernel palette colour of diagram frames and titles.
constexpr int kFrameColour = 249;
constexpr unsigned int kSkippedRepFlag = 0x08;
// The frame margin around the stacked content.
constexpr double kMargin = 6.0;

// A new matrix that keeps the rep's axes and x translation (the identity frame when it has
// none) and puts its y translation at iY.
void PlaceAtY(KVR2DRep& ioRep, double iY) {
  KVR2DMatrix matrix;
  if (const KVR2DMatrix* current = ioRep.GetMatrix())
    matrix = *current;
  matrix.translation[1] = iY;
  ioRep.SetMatrix(matrix);
}

// Whether a rep is a frame or a title (a kind of KVR2DPolygonRep or KVRTPS2DTextRep). The
// children of a large bag are of few classes, and a rep's kind follows from its class and late
// type: the two string tests are made once per class and late type met.
class FrameOrTitleTest {
public:
  bool operator()(const KVRRep& iRep) {
    const KVRMetaClass* meta = iRep.GetMetaObject();
    const char* name = iRep.IsA();
    const std::string_view lateType = name ? name : "";
    for (const Answer& known : _answers)
      if (known.meta == meta && known.lateType == lateType)
        return known.frameOrTitle;
    const bool frameOrTitle =
        iRep.IsAKindOf("KVR2DPolygonRep") || iRep.IsAKindOf("KVRTPS2DTextRep");
    _answers.push_back(Answer{meta, std::string(lateType), frameOrTitle});
    return frameOrTitle;
  }

private:
  struct Answer {
    const KVRMetaClass* meta;
    std::string lateType;
    bool frameOrTitle;
  };
  std::vector<Answer> _answers;
};

double Chosen(double iArgument, double iField) {
  return std::fabs(iArgument) > KVREpsg ? iArgument : iField;
}

} // namespace

KVRTPS2DBagRep::KVRTPS2DBagRep() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPush(this, "KVRTPS2DBagRep");
}

KVRTPS2DBagRep::~KVRTPS2DBagRep() {
  if (KVRTPSPurifyEnv)
    KVRTPSPurifyPop(this);
}

void KVRTPS2DBagRep::Reorder() {
  KVRBaseUnknown* model = GetIdentificator().GetId();
  KVRITTRS_var ttrs(model);
  if (!model || !ttrs) {
    ReorderTolerance();
    return;
  }
  ReorderTTRS(ttrs);
}

void KVRTPS2DBagRep::EndStack(double iOffset) {
  yMin = -iOffset;
  xMin -= kMargin;
  xMax += kMargin;
}

double KVRTPS2DBagRep::Place(KVRRep* iRep, double iOffset) {
  if (!iRep || (iRep->GetStateFlags() & kSkippedRepFlag))
    return iOffset;
  const char* name = iRep->ClassName();
  if (std::strcmp(name, "KVRTPS2DBagRep") == 0)
    return CasTPS2DBagRep(iRep, iOffset);
  if (std::strcmp(name, "KVR2DBagRep") == 0)
    return Cas2DBagRep(iRep, iOffset);
  return iOffset;
}

void KVRTPS2DBagRep::ReorderTTRS(KVRBaseUnknown* iTTRS) {
  KVRITTRS_var ttrs(iTTRS);
  if (!ttrs)
    return;
  xMin = xMax = yMax = 0.0;
  if (!_TTRSServices)
    KVRTPSInstantiateComponent(kTPSTTRSServices, _TTRSServices.Out());
  if (!_TTRSServices)
    return;
  KVRITPSList_var annotations;
  if (FAILED(_TTRSServices->GetTPSLinkedToTTRS(ttrs, annotations.OutTyped())) || !annotations)
    return;
  const int count = annotations->Size();
  if (count == 0)
    return;
  double offset = 0.0;
  for (int i = count - 1; i >= 0; --i) {
    KVRBaseUnknown_var annotation = annotations->At(i);
    // Datum targets take no place in the column.
    if (!annotation || KVRAnswersInterface(annotation, kKVRDatumTargetIID))
      continue;
    KVRRep_var rep = KVRDiagramRepOf(annotation);
    offset = Place(rep, offset);
  }
  EndStack(offset);
}

void KVRTPS2DBagRep::ReorderTolerance() {
  xMin = xMax = yMax = 0.0;
  if (_children.empty())
    return;
  // A copy: a nested column reorders its own children while this walk goes on.
  const std::vector<KVRRep_var> children = _children;
  double offset = 0.0;
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    offset = Place(child->get(), offset);
  EndStack(offset);
}

double KVRTPS2DBagRep::CasTPS2DBagRep(KVRRep* iRep, double iOffset) {
  if (!iRep)
    return 0.0;
  auto* column = dynamic_cast<KVRTPS2DBagRep*>(iRep);
  if (!column)
    return iOffset;
  column->Reorder();
  const double height = column->yMax - column->yMin;
  xMin = std::min(xMin, column->xMin);
  xMax = std::max(xMax, column->xMax);
  PlaceAtY(*column, -iOffset);
  return iOffset + height;
}

double KVRTPS2DBagRep::Cas2DBagRep(KVRRep* iRep, double iOffset) {
  if (!iRep)
    return 0.0;
  auto* bag = dynamic_cast<KVR2DBagRep*>(iRep);
  if (!bag || bag->GetChildCount() == 0)
    return iOffset;
  // Only the first child is measured: it is the annotation's own block.
  KVR2DBoundingBox box;
  KVRRep* first = bag->GetChild(0);
  if (auto* annotation = dynamic_cast<KVR2DAnnotationRep*>(first)) {
    KVRHandler<KVR2DAnnotationTextRep> block;
    block.Attach(annotation->TextBlocRep());
    if (block)
      box = block->GetBoundingElement();
  } else if (auto* nested = dynamic_cast<KVR2DBagRep*>(first)) {
    nested->ComputeBoundingElement();
    box = nested->GetBoundingElement();
  }
  const double width = box.GetWidth();
  const double height = box.GetHeight();
  xMin = std::min(xMin, -width / 2.0);
  xMax = std::max(xMax, width / 2.0);
  // The box's centre lands at -(offset + h): half a height of free space above and below.
  PlaceAtY(*bag, -box.GetCenterY() - (iOffset + height));
  return iOffset + 2.0 * height;
}

void KVRTPS2DBagRep::ReplaceCadre(double iXMin, double iXMax, double iYMin, double iYMax,
                                  const KVRUnicodeString* iTitle, bool iShow) {
  KVRRep_var frame;
  frame.Attach(new KVR2DPolygonRep({iXMin, iYMin, iXMin, iYMax, iXMax, iYMax, iXMax, iYMin}));
  frame->SetColor(kFrameColour);
  frame->SetThickness(2);
  KVRRep_var title;
  if (iTitle) {
    const float position[2] = {static_cast<float>(iXMin), static_cast<float>(iYMax)};
    title.Attach(
        new KVRTPS2DTextRep(position, *iTitle, 0, static_cast<float>((iXMax - iXMin) / 15.0)));
    title->SetColor(kFrameColour);
  }
  FrameOrTitleTest isFrameOrTitle;
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    KVRRep* child = GetChild(i);
    if (child && isFrameOrTitle(*child))
      child->Destroy();
  }
  // When not shown, the new frame and title go with their handlers.
  if (!iShow)
    return;
  AddChild(*frame);
  if (title)
    AddChild(*title);
}

void KVRTPS2DBagRep::BuildCadre(double iXMin, double iXMax, double iYMin, double iYMax) {
  KVRIAlias_var alias(GetIdentificator().GetId());
  if (!alias)
    return;
  const double left = Chosen(iXMin, xMin);
  const double right = Chosen(iXMax, xMax);
  const double bottom = Chosen(iYMin, yMin);
  const double top = Chosen(iYMax, yMax);
  const KVRUnicodeString title = alias->GetAlias();
  // An empty column gets no frame.
  ReplaceCadre(left, right, bottom, top, &title, std::fabs(top - bottom) > KVREpsg);
}

KVR_IMPLEMENT_CLASS(KVRTPS2DBagRep, Implementation, "KVRNull")
