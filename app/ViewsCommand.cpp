// vantrel-host views [--mirror | --rotate DEG] [--editor-shift X,Y,Z]: the captures and views
// of the sample's ISO set. Per capture: what the camera services (component 64, in the
// editor's context) answer, what show/hide acts on, and UpdateCapture without and then with the
// transformation (the codes of its views and the redraws). Per view: the classification of its
// TTRS, whether that TTRS can define it, its local plane, the stored "ViewTransf" for the TTRS's
// axis plane and for that plane 5 mm along its normal, and whether its 2D layout is delegated.
//   --mirror            the transformation x -> 60 - x
//   --rotate DEG        the rotation of DEG degrees about the z axis
//   --editor-shift X,Y,Z  the editor's document placement, a translation
#include "app/Commands.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRInstantiateComponent.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSSelectShow.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRI4GPHVQModelDelegation.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRIQDM3DCameraServices.h"
#include "visu/KVRIQDMModelCaptureServices.h"
#include "visu/KVRITPSViewModelServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: vantrel-host views [--mirror | --rotate DEG] [--editor-shift X,Y,Z]\n");
  return 2;
}

// The first test refuses an empty text, for which strtod stops at once on the terminator and the
// check on end alone would pass. Magnitudes above 1e6 are refused too, for the angle and for each
// part of a shift.
bool ParseNumber(const char* iText, double& oValue) {
  char* end = nullptr;
  oValue = std::strtod(iText, &end);
  return *iText && !*end && std::isfinite(oValue) && std::fabs(oValue) <= 1e6;
}

// Cuts the text at its commas into exactly three numbers. oShift is written only once all three
// have parsed, so a refused text leaves it as it was.
bool ParseShift(const char* iText, KVRMathVector& oShift) {
  double values[3];
  std::string text(iText);
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    // A comma must follow the first two numbers and none may follow the third: "1,2" fails in the
    // second round for want of a comma, "1,2,3,4" in the third for having one.
    if ((i < 2) != (comma != std::string::npos))
      return false;
    // In the last round comma is npos, and substr then takes the whole rest of the text.
    if (!ParseNumber(text.substr(0, comma).c_str(), values[i]))
      return false;
    text = i < 2 ? text.substr(comma + 1) : std::string();
  }
  oShift = KVRMathVector(values[0], values[1], values[2]);
  return true;
}

// A number as the demo prints it: at most six significant digits, no "-0".
std::string Number(double iValue) {
  // Rounding noise would otherwise show up in the output: cos(90 degrees) computes to about 6e-17
  // and prints as 0 here. A negative zero also passes this test and loses its sign.
  if (std::fabs(iValue) < 5e-10)
    iValue = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%g", iValue);
  return text;
}

std::string Triple(double iX, double iY, double iZ) {
  return "(" + Number(iX) + ", " + Number(iY) + ", " + Number(iZ) + ")";
}

std::string Triple(const double iValue[3]) {
  return Triple(iValue[0], iValue[1], iValue[2]);
}

template <class V> std::string TripleOf(const V& iValue) {
  return Triple(iValue.GetX(), iValue.GetY(), iValue.GetZ());
}

std::string PlaneText(const KVRMathPlane& iPlane) {
  return "o " + TripleOf(iPlane.GetOrigin()) + " d1 " + TripleOf(iPlane.GetFirstDirection()) +
         " d2 " + TripleOf(iPlane.GetSecondDirection());
}

KVRBaseUnknown* AsObject(kvrhost::Feature* iFeature) {
  return static_cast<KVRBaseUnknown*>(iFeature);
}

// The cast is made on what GetImpl returns, so an interface pointer can be passed as well as the
// feature. A null object, or one whose implementation is not a host feature, gives "nothing".
std::string NameOf(KVRBaseUnknown* iObject) {
  auto* feature = dynamic_cast<kvrhost::Feature*>(iObject ? iObject->GetImpl() : nullptr);
  return feature ? feature->Name().ConvertToUTF8() : std::string("nothing");
}

// Counts the log entries that begin with "Dispatch "; rfind with position 0 matches only at the
// start. The count covers all that was logged since the last CallLog::Clear, so the caller has to
// clear the log just before the call it measures.
int Redraws() {
  int count = 0;
  for (const std::string& entry : kvrhost::CallLog::Entries())
    count += entry.rfind("Dispatch ", 0) == 0 ? 1 : 0;
  return count;
}

void PrintCameraServices(kvrhost::Capture* iCapture) {
  KVRBaseUnknown_var camera;
  iCapture->GetCamera(camera.OutTyped());
  KVRIQDM3DCameraServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(64, services.Out())) || !services) {
    std::printf("  component 64: missing\n");
    return;
  }
  // A capture without a camera is no error: the services are still asked for their values below,
  // but no camera has been set on them in this call.
  if (!camera) {
    std::printf("  component 64 without camera:\n");
  } else {
    services->SetCameraInEditorContext(camera);
    std::printf("  component 64 in the editor's context: feature camera flag %d\n",
                services->IsFeatureCameraActive());
  }
  double origin[3], target[3], sight[3], up[3];
  services->GetOrigin(origin);
  services->GetTarget(target);
  services->GetSightDirection(sight);
  services->GetUpDirection(up);
  std::printf("    origin %s target %s sight %s up %s angle %s zoom %s\n", Triple(origin).c_str(),
              Triple(target).c_str(), Triple(sight).c_str(), Triple(up).c_str(),
              Number(services->GetAngle()).c_str(), Number(services->GetZoom()).c_str());
  // The camera's own values are asked for only while the flag is set. They reuse the four arrays,
  // so the first set must already be printed by this point.
  if (services->IsFeatureCameraActive()) {
    services->GetFeatureOrigin(origin);
    services->GetFeatureTarget(target);
    services->GetFeatureSightDirection(sight);
    services->GetFeatureUpDirection(up);
    std::printf("    own origin %s target %s sight %s up %s\n", Triple(origin).c_str(),
                Triple(target).c_str(), Triple(sight).c_str(), Triple(up).c_str());
  }
}

// The distinct views of the capture's annotations, in the order met.
std::vector<kvrhost::View*> ViewsOf(kvrhost::Capture* iCapture) {
  std::vector<kvrhost::View*> views;
  KVRITPSList_var shown;
  iCapture->GetAnnotations(shown.OutTyped());
  // A null list counts as empty, and the result is then an empty vector.
  for (int i = 0, n = shown ? shown->Size() : 0; i < n; ++i) {
    // The assignment asks the annotation for its drafting link; one that has no link, or whose
    // link yields no view, is passed over.
    KVRITPSDraftingLink_var link = shown->At(i);
    KVRITPSView_var view;
    if (!link || FAILED(link->GetView(view.OutTyped())) || !view)
      continue;
    auto* host = dynamic_cast<kvrhost::View*>(view->GetImpl());
    // Several annotations can share a view, and each view is to be listed once: annotations in
    // views A, A, B give A, B.
    if (host && std::find(views.begin(), views.end(), host) == views.end())
      views.push_back(host);
  }
  return views;
}

// Runs one UpdateCapture and prints its outcome on one line: the result, the mirror code of each
// view that ViewsOf finds, and the number of redraws. A null iTransformation is the plain update.
void PrintUpdate(kvrhost::AnnotationSet* iSet, kvrhost::Capture* iCapture,
                 KVRMathTransformation* iTransformation, const std::string& iLabel) {
  KVRIQDMModelCaptureServices_var services;
  if (FAILED(KVRInstantiateComponent("KVRTPSModelCaptureServicesImpl",
                                     KVRIQDMModelCaptureServices::ClassIID, services.Out())) ||
      !services) {
    std::printf("  %s: no capture services\n", iLabel.c_str());
    return;
  }
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  path->AddChildElement(AsObject(iSet));
  path->AddChildElement(AsObject(iCapture));
  // Cleared right before the update, so that the redraws of an earlier update or of building the
  // model are not counted.
  kvrhost::CallLog::Clear();
  const HRESULT result = services->UpdateCapture(path.get(), iTransformation);
  std::string codes;
  for (kvrhost::View* view : ViewsOf(iCapture)) {
    // A view object may hold no mirror code; it is then printed as "-", which keeps it apart from
    // a code of 0.
    const std::optional<int> code = view->GetDraftingViewObject()->MirrorCode();
    codes += ", " + view->Name().ConvertToUTF8() + " " + (code ? std::to_string(*code) : "-");
  }
  std::printf("  %s: %s%s, redraws %d\n", iLabel.c_str(), SUCCEEDED(result) ? "0" : "failure",
              codes.c_str(), Redraws());
  // Comes after the line is printed, so nothing logged while the transaction ends can enter the
  // redraw count. It also closes this update's transaction before the next update starts.
  KVRCleaner::EndTransaction();
}

void PrintCapture(kvrhost::AnnotationSet* iSet, kvrhost::Capture* iCapture,
                  KVRMathTransformation* iTransformation, const std::string& iTransformationName) {
  std::printf("capture %s\n", iCapture->Name().ConvertToUTF8().c_str());
  PrintCameraServices(iCapture);
  KVRITPSSelectShow_var selectShow(static_cast<KVRIQDMSet*>(iSet));
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  // This path starts at the product and has three levels, unlike the one PrintUpdate builds, which
  // starts at the set.
  path->AddChildElement(static_cast<KVRBaseUnknown*>(iSet->Product()));
  path->AddChildElement(AsObject(iSet));
  path->AddChildElement(AsObject(iCapture));
  std::printf("  show/hide acts on: %s\n",
              selectShow ? NameOf(selectShow->GetObjectToSelectShow(path.get())).c_str() : "-");
  PrintUpdate(iSet, iCapture, nullptr, "UpdateCapture");
  // The second update runs on the state the plain one left behind, so the order of the two calls
  // is part of what the output shows.
  if (iTransformation)
    PrintUpdate(iSet, iCapture, iTransformation, "UpdateCapture under " + iTransformationName);
}

// Reads the attribute back from the view on each call, so it shows the latest stored
// transformation. A missing attribute, or one that does not hold a list of doubles, gives
// "unvalued".
std::string Coefficients(kvrhost::View* iView) {
  const kvrhost::Attribute* attribute = iView->Attributes().Find("ViewTransf");
  const auto* values = attribute ? std::get_if<std::vector<double>>(&attribute->value) : nullptr;
  if (!values)
    return "unvalued";
  std::string text;
  for (double value : *values)
    text += (text.empty() ? "" : " ") + Number(value);
  return text;
}

// The classification comes first because it delivers the TTRS from which the local plane is taken;
// without a TTRS there is nothing more to print. The view is changed on the way: it keeps the
// transformation stored last.
void PrintView(KVRITPSViewModelServices* iServices, kvrhost::View* iView) {
  std::printf("view %s\n", iView->Name().ConvertToUTF8().c_str());
  // Taken as references: the view is never null here.
  KVRITPS& asAnnotation = *iView;
  KVRITPSView& asView = *iView;
  unsigned char plain = 0, tied = 0;
  KVRITTRS_var ttrs;
  const HRESULT classified =
      iServices->ClassifyViewTTRS(&asAnnotation, &plain, &tied, ttrs.OutTyped());
  if (FAILED(classified) || !ttrs) {
    std::printf("  no TTRS\n");
    return;
  }
  std::printf("  classification: plain %d tied %d\n", plain, tied);
  // Starts at 0, and the result of the call below is not looked at, so a call that leaves the flag
  // alone prints as 0.
  unsigned char defines = 0;
  iServices->CanDefineView(&asView, &defines, nullptr);
  std::printf("  its TTRS can define it: %d\n", defines);
  KVRMathPlane local;
  iServices->GetTTRSLocalPlane(ttrs.get(), &local);
  std::printf("  local plane: %s\n", PlaneText(local).c_str());
  // On these face TTRS the local plane is the plane of the TTRS's axis.
  iServices->StoreViewTransformation(&asView, &local);
  std::printf("  ViewTransf for the TTRS's axis plane: %s\n", Coefficients(iView).c_str());
  // Only the origin of the copy moves; its directions stay those of local. With origin (0, 0, 10)
  // and normal (0, 0, 1) the new origin is (0, 0, 15).
  KVRMathPlane above = local;
  above.SetOrigin(local.GetOrigin() + 5.0 * local.GetNormal());
  // Stores into the same view as the call before, which is why the first coefficients are printed
  // before this line.
  iServices->StoreViewTransformation(&asView, &above);
  std::printf("  ViewTransf for it 5 mm along its normal: %s\n", Coefficients(iView).c_str());
  KVRI4GPHVQModelDelegation_var delegation(&asView);
  std::printf("  2D layout delegated: %d\n", delegation ? delegation->IsDelegated() : 0);
}

} // namespace

// All arguments are checked before the model is built, so a wrong one ends with the usage text and
// status 2 and nothing else is printed. The mirror and the rotation share one optional: giving
// both, or either twice, is refused, as is a second shift.
int RunViewsCommand(int iArgc, char** iArgv) {
  std::optional<KVRMathTransformation> transformation;
  std::string transformationName;
  std::optional<KVRMathVector> shift;
  for (int i = 2; i < iArgc; ++i) {
    double degrees = 0;
    KVRMathVector vector;
    if (std::strcmp(iArgv[i], "--mirror") == 0 && !transformation) {
      // The mirror plane passes through x = 30 with its normal along x: a point at x = 10 goes to
      // x = 50, while y and z stay.
      transformation =
          KVRMathTransformation(KVRMathPlane(KVRMathPoint(30, 0, 0), KVRMathVector(1, 0, 0)));
      transformationName = "x -> 60 - x";
    } else if (std::strcmp(iArgv[i], "--rotate") == 0 && !transformation && i + 1 < iArgc &&
               ParseNumber(iArgv[i + 1], degrees)) {
      const double angle = degrees * M_PI / 180.0;
      // The three vectors are the x, y and z axes turned by the angle. For 90 degrees they are (0,
      // 1, 0), (-1, 0, 0) and (0, 0, 1), up to rounding.
      transformation = KVRMathTransformation(
          KVRMath3x3Matrix(KVRMathVector(std::cos(angle), std::sin(angle), 0),
                           KVRMathVector(-std::sin(angle), std::cos(angle), 0),
                           KVRMathVector(0, 0, 1)),
          KVRMathVector(0, 0, 0));
      transformationName = "a rotation of " + Number(degrees) + " degrees about z";
      // Steps over the value just read, which the loop would otherwise take for an unknown option.
      ++i;
    } else if (std::strcmp(iArgv[i], "--editor-shift") == 0 && !shift && i + 1 < iArgc &&
               ParseShift(iArgv[i + 1], vector)) {
      shift = vector;
      ++i;
    } else {
      return Usage();
    }
  }

  kvrhost::Session* session = kvrhost::Session::Current();
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  kvrhost::ModelBuilder::SampleViews views = builder.SampleCapturesAndViews(sample);
  // Set before the first capture is printed, because the camera services answer in the editor's
  // context.
  if (shift)
    session->CurrentEditor().SetTransformation(KVRMathTransformation(*shift));

  std::printf("Captures and views of the ISO set of Bracket.KVRPart");
  if (shift)
    std::printf(", editor placement shifted by %s", TripleOf(*shift).c_str());
  std::printf("\n");
  // Points into the local optional, which outlives both loops. It stays null without --mirror or
  // --rotate, and PrintCapture then makes the plain update only.
  KVRMathTransformation* applied = transformation ? &*transformation : nullptr;
  for (kvrhost::Capture* capture : {views.beta, views.alpha, views.gamma})
    if (capture)
      PrintCapture(sample.isoSet, capture, applied, transformationName);

  KVRITPSViewModelServices_var services;
  if (FAILED(KVRInstantiateComponent("KVRTPSViewModelServices", KVRITPSViewModelServices::ClassIID,
                                     services.Out())) ||
      !services) {
    std::fprintf(stderr, "vantrel-host: no view model services\n");
    return 1;
  }
  // The views follow the captures because PrintView overwrites their stored transformations; the
  // updates above have run by then.
  for (kvrhost::View* view : {views.top, views.front})
    if (view)
      PrintView(services.get(), view);
  PrintSetDiagram(sample.isoSet);
  PrintOffScreenVisualisation(sample.isoSet);
  return 0;
}
