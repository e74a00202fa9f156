// The view model services: the plane-to-plane transformation, views made from a TTRS's plane,
// whether a TTRS can define a view, its local plane, the transformation stored in a view and
// the classification of a view's TTRS.
#include "drafting/DraftingConnector.h"
#include "drafting/KVRIGenerativeViewPlane.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/AxisSystem.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRObject.h"
#include "product/ProductConnector.h"
#include "tolerancing/KVRITPSView.h"
#include "tolerancing/KVRITPSViewFactory.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSContainer.h"
#include "visu/KVRITPSViewModelServices.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <array>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using kvrhost::CallLog;
using kvrhost::TTRSBuilder;

// Asks for the services by component name, the way client code would, and not by including the
// implementing class. Each test makes its own instance. A failed creation is recorded without
// stopping the test, so the caller then goes on with an unset pointer.
KVRITPSViewModelServices_var NewServices() {
  KVRITPSViewModelServices_var services;
  EXPECT_SUCCEEDED_HR(KVRInstantiateComponent("KVRTPSViewModelServices",
                                              KVRITPSViewModelServices::ClassIID, services.Out()));
  return services;
}

// The result is a plain pointer that takes no reference, so the TTRS must be kept alive by its
// container or its annotation while the pointer is in use.
KVRITTRS* AsTTRS(kvrhost::TTRS* iTTRS) {
  return static_cast<KVRITTRS*>(iTTRS);
}

// The array is filled through data(), so GetCoef needs room for all twelve values. They come back
// as nine matrix terms followed by the translation.
std::array<double, 12> Coefficients(const KVRMathTransformation& iT) {
  std::array<double, 12> c{};
  iT.GetCoef(c.data());
  return c;
}

// The loop goes on after a mismatch, so one run reports each coefficient that differs. The message
// counts from 1: index 9, the x translation, is shown as "coefficient 10".
void ExpectCoefficients(const std::array<double, 12>& iActual,
                        const std::array<double, 12>& iExpected) {
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(iActual[i], iExpected[i], 1e-12) << "coefficient " << i + 1;
}

// Layout used by the whole test: entries 0 to 8 hold the matrix, here the unit matrix, and entries
// 9 to 11 the translation.
constexpr std::array<double, 12> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Starts from the identity and replaces the last three entries: Translation(0, 0, 5) gives 1,0,0,
// 0,1,0, 0,0,1, 0,0,5.
std::array<double, 12> Translation(double iX, double iY, double iZ) {
  std::array<double, 12> c = kIdentity;
  c[9] = iX;
  c[10] = iY;
  c[11] = iZ;
  return c;
}

// Reads the "ViewTransf" attribute straight from the view, not through the services. When the
// attribute is missing, holds another type or does not have twelve values, the result is all
// zeros. That differs from kIdentity, so an absent value cannot pass for an identity
// transformation.
std::array<double, 12> StoredTransformation(kvrhost::View* iView) {
  std::array<double, 12> c{};
  const kvrhost::Attribute* attribute = iView->Attributes().Find("ViewTransf");
  const auto* values = attribute ? std::get_if<std::vector<double>>(&attribute->value) : nullptr;
  if (values && values->size() == 12)
    std::copy(values->begin(), values->end(), c.begin());
  return c;
}

// Planes built here differ only by their origin, so a transformation between two of them is a pure
// translation.
KVRMathPlane XY(const KVRMathPoint& iOrigin = KVRMathPoint(0, 0, 0)) {
  return KVRMathPlane(iOrigin, KVRMathVector(1, 0, 0), KVRMathVector(0, 1, 0));
}

// The sample bracket with its ISO set, the TTRS of its top face and of its first hole, and an
// axis system of the part.
struct SampleFixture {
  // The order of these members matters, because they are initialised in the order of declaration:
  // the sample is built by b, the views need the sample, and set is taken from it.
  kvrhost::ModelBuilder b;
  kvrhost::ModelBuilder::Sample sample = b.SampleModel();
  kvrhost::ModelBuilder::SampleViews views = b.SampleCapturesAndViews(sample);
  kvrhost::AnnotationSet* set = sample.isoSet;

  // The annotation must have at least one TTRS, because At(0) is called without looking at the
  // list's size. The list and the interface pointer are released on return, so the plain pointer
  // relies on the model to keep the TTRS.
  kvrhost::TTRS* FirstTTRS(kvrhost::Annotation* iAnnotation) {
    KVRITTRSList_var list;
    iAnnotation->GetTTRS(list.OutTyped());
    KVRITTRS_var ttrs = list->At(0);
    return dynamic_cast<kvrhost::TTRS*>(ttrs->GetImpl());
  }
  // Looks the TTRS up again at every call. The tests count on getting the same object back: one
  // call's result receives an own plane, and the services are then asked about another call's
  // result.
  kvrhost::TTRS* Top() { return FirstTTRS(views.top); }
  // The TTRS stands on one support only, which can be an axis system or a connector. It is made in
  // the container of the ISO part, so it belongs to the same document as the sample's set.
  kvrhost::TTRS* OnSupport(KVRBaseUnknown* iSupport) {
    kvrhost::TTRSContainer* container = TTRSBuilder::Container(sample.isoPart);
    return container->NewTTRS(std::vector<kvrhost::RGE*>{container->RGEOfSupport(iSupport)});
  }
  // The axis system is turned a quarter turn about z: its first direction is (0, 1, 0) and its
  // second (-1, 0, 0). A result that carries these directions can therefore not be confused with
  // the plain XY plane.
  kvrhost::AxisSystem* Axis(const KVRMathPoint& iOrigin) {
    return b.AxisSystem(sample.isoPart,
                        KVRMathAxis(iOrigin, KVRMathVector(0, 1, 0), KVRMathVector(-1, 0, 0),
                                    KVRMathVector(0, 0, 1)));
  }
  // A view of the set on the TTRS.
  kvrhost::View* ViewOn(kvrhost::TTRS* iTTRS, const std::string& iName) {
    // A view made by the builder has no TTRS at first; other tests use such a bare view as their
    // failing case. It becomes usable here once the TTRS is set.
    kvrhost::View* view = b.View(set, iName);
    TTRSBuilder::SetTTRS(view, {iTTRS});
    return view;
  }
};

TEST(ViewModelServices, PlaneToPlaneTransformationAsWritten) {
  KVRITPSViewModelServices_var services = NewServices();
  // Starts from a translation of (7, 7, 7), so that the identity expected below can only come from
  // the call having written its output.
  KVRMathTransformation t(KVRMathVector(7, 7, 7));
  const KVRMathPlane xy = XY();
  services->ComputePlaneToPlaneTransformation(&xy, &xy, &t);
  ExpectCoefficients(Coefficients(t), kIdentity);
  const KVRMathPlane above = XY(KVRMathPoint(0, 0, 5));
  // The shift goes from the first origin to the second: 5 - 0 = 5 along z. Swapping the two planes
  // would turn the sign.
  services->ComputePlaneToPlaneTransformation(&xy, &above, &t);
  ExpectCoefficients(Coefficients(t), Translation(0, 0, 5));
  // The translation is the first plane's matrix applied to the shift of origins, so a turned
  // first plane turns it too (kept as the host reads it).
  const KVRMathPlane turned(KVRMathPoint(0, 0, 0), KVRMathVector(0, 1, 0), KVRMathVector(-1, 0, 0));
  const KVRMathPlane turnedShifted(KVRMathPoint(5, 0, 0), KVRMathVector(0, 1, 0),
                                   KVRMathVector(-1, 0, 0));
  // The shift of origins is (5, 0, 0). The first plane's matrix sends x to (0, 1, 0), so the shift
  // becomes 5 * (0, 1, 0) = (0, 5, 0). Without the matrix the result would be (5, 0, 0).
  services->ComputePlaneToPlaneTransformation(&turned, &turnedShifted, &t);
  ExpectCoefficients(Coefficients(t), Translation(0, 5, 0));
  // A null argument leaves the output as it was.
  KVRMathTransformation untouched(KVRMathVector(1, 2, 3));
  services->ComputePlaneToPlaneTransformation(nullptr, &xy, &untouched);
  ExpectCoefficients(Coefficients(untouched), Translation(1, 2, 3));
}

// Each row gives a view kind and the two directions its plane must have, written in terms of the
// TTRS's own plane. Kind 4, for example, keeps x as the first direction and takes -z as the
// second.
TEST(ViewModelServices, ViewsFromAPlaneTakeTheDirectionsOfTheirKind) {
  const KVRMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Case {
    int kind;
    KVRMathVector first, second;
  };
  SampleFixture f;
  kvrhost::TTRS* top = f.Top();
  // The three coordinates of the origin differ, so that the logged call and the created view's
  // plane can both be traced back to this own plane.
  top->SetOwnPlane(XY(KVRMathPoint(1, 2, 3)));
  KVRITPSViewModelServices_var services = NewServices();
  for (const Case& c : {Case{1, x, y}, Case{2, z, y}, Case{3, -1.0 * z, y}, Case{4, x, -1.0 * z},
                        Case{5, x, z}, Case{6, -1.0 * x, y}, Case{9, x, y}}) {
    // The log is emptied in each pass, so that the count of one entry below concerns this kind
    // alone.
    CallLog::Clear();
    KVRITPSView_var view;
    ASSERT_SUCCEEDED_HR(services->CreateViewFromPlane(static_cast<KVRITPS*>(f.views.top), c.kind,
                                                      static_cast<KVRIQDMSet*>(f.set), nullptr,
                                                      view.OutTyped()));
    ASSERT_TRUE(view);
    EXPECT_EQ(CallLog::Entries().size(), 1u);
    // rfind with position 0 tests whether the entry starts with the text.
    EXPECT_EQ(CallLog::Entries()[0].rfind("CreateView ", 0), 0u) << CallLog::Entries()[0];
    // The space in front of the kind makes it match as a whole field, and the origin (1, 2, 3)
    // must be that of the TTRS's own plane.
    EXPECT_NE(CallLog::Entries()[0].find(" " + std::to_string(c.kind) + " 0 0 2 o (1, 2, 3)"),
              std::string::npos)
        << CallLog::Entries()[0];
    // The plane is read back from the drafting view behind the new view, which shows that the
    // directions reached the created object and not just the logged call.
    KVRBaseUnknown_var drafting;
    view->GetDraftingView(drafting.OutTyped());
    KVRIGenerSpec_var generative(drafting);
    KVRMathPlane plane;
    ASSERT_TRUE(generative);
    generative->GetPlane(plane);
    // Compares both directions component by component. Failures name the kind, as the row would
    // not be known otherwise.
    for (int i = 0; i < 3; ++i) {
      const double expected1[3] = {c.first.GetX(), c.first.GetY(), c.first.GetZ()};
      const double expected2[3] = {c.second.GetX(), c.second.GetY(), c.second.GetZ()};
      const double actual1[3] = {plane.GetFirstDirection().GetX(), plane.GetFirstDirection().GetY(),
                                 plane.GetFirstDirection().GetZ()};
      const double actual2[3] = {plane.GetSecondDirection().GetX(),
                                 plane.GetSecondDirection().GetY(),
                                 plane.GetSecondDirection().GetZ()};
      EXPECT_NEAR(actual1[i], expected1[i], 1e-12) << "kind " << c.kind;
      EXPECT_NEAR(actual2[i], expected2[i], 1e-12) << "kind " << c.kind;
    }
    EXPECT_NEAR(plane.GetOrigin().GetZ(), 3, 1e-12);
  }
}

TEST(ViewModelServices, AViewFromAPlaneNeedsObjectDataAndAViewFactory) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  KVRITPS* object = static_cast<KVRITPS*>(f.views.top);
  KVRBaseUnknown* data = static_cast<KVRIQDMSet*>(f.set);
  // The first two calls each leave out one required input, the object and then the data.
  EXPECT_EQ(services->CreateViewFromPlane(nullptr, 1, data, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(services->CreateViewFromPlane(object, 1, nullptr, nullptr, nullptr), E_FAIL);
  // From here the set no longer offers the view factory interface, while object and data are both
  // given.
  f.set->Withhold(KVRITPSViewFactory::ClassIID);
  // Building the sample creates views too, so the log is emptied here. The count of zero then
  // shows that the refused call created nothing.
  CallLog::Clear();
  EXPECT_EQ(services->CreateViewFromPlane(object, 1, data, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(CallLog::Entries().size(), 0u);
}

TEST(ViewModelServices, OnlyATTRSOnAnAxisSystemDefinesAViewAsLongAsSketchPlanesAreMissing) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  // Neither 0 nor 1, so a result that was never written would be noticed.
  unsigned char result = 7;
  // With neither a view nor a TTRS there is nothing to judge, and the call fails.
  EXPECT_EQ(services->CanDefineView(nullptr, &result, nullptr), E_FAIL);

  kvrhost::TTRS* onAxis = f.OnSupport(f.Axis(KVRMathPoint(5, 5, 5)));
  kvrhost::View* axisView = f.ViewOn(onAxis, "Axis");
  KVRITPSView* faceView = static_cast<KVRITPSView*>(f.views.top);
  // Releases before and after the ones that know sketch planes: a face's TTRS has none, so
  // none of them can be defined by it.
  struct Case {
    int release, level;
  };
  // Two pairs of rows sit on either side of a level within one release, 53399 and 53400 in 5,
  // 85199 and 85200 in 8. The other two take releases 6 and 9. The expected answers are the same
  // in all six rows.
  for (const Case& c : {Case{5, 53399}, Case{5, 53400}, Case{8, 85199}, Case{8, 85200}, Case{9, 0},
                        Case{6, 99999}}) {
    f.views.top->SetVersion(c.release, c.level);
    axisView->SetVersion(c.release, c.level);
    // From the second pass on, result still holds the 1 of the axis view, so the 0 has to be
    // written anew each time. The two views alternate for that reason.
    EXPECT_EQ(services->CanDefineView(faceView, &result, nullptr), S_OK);
    EXPECT_EQ(result, 0) << c.release << "/" << c.level;
    EXPECT_EQ(services->CanDefineView(static_cast<KVRITPSView*>(axisView), &result, nullptr), S_OK);
    EXPECT_EQ(result, 1) << c.release << "/" << c.level;
  }
  // Here the TTRS is given directly and there is no view, hence no version to consult. The answers
  // agree with those obtained through a view.
  EXPECT_EQ(services->CanDefineView(nullptr, &result, AsTTRS(onAxis)), S_OK);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(services->CanDefineView(nullptr, &result, AsTTRS(f.Top())), S_OK);
  EXPECT_EQ(result, 0);
}

TEST(ViewModelServices, TheLocalPlaneComesFromAPinHoleThenAnAxisSystemThenTheTTRSItself) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  // One plane serves all the sections below, so each of them checks a value that the previous
  // section did not leave behind.
  KVRMathPlane plane;
  EXPECT_EQ(services->GetTTRSLocalPlane(nullptr, &plane), E_INVALIDARG);

  // The top face with the first hole: the plane where the hole's axis meets the face.
  kvrhost::Annotation* diameter = nullptr;
  // There is no break, so the last dimension of the set is kept. The sample must contain one,
  // since its TTRS is read right after.
  for (kvrhost::Annotation* annotation : f.set->Annotations())
    if (annotation->LateType() == "KVRTPSDimension")
      diameter = annotation;
  kvrhost::TTRS* pinHole = TTRSBuilder::Combine(f.set, f.Top(), f.FirstTTRS(diameter));
  ASSERT_EQ(services->GetTTRSLocalPlane(AsTTRS(pinHole), &plane), S_OK);
  // The hole's axis supplies x = 15 and y = 10, the top face supplies z = 10.
  EXPECT_NEAR(plane.GetOrigin().GetX(), 15, 1e-9);
  EXPECT_NEAR(plane.GetOrigin().GetY(), 10, 1e-9);
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 10, 1e-9);

  // An axis system: its origin and first two directions.
  kvrhost::TTRS* onAxis = f.OnSupport(f.Axis(KVRMathPoint(5, 6, 7)));
  ASSERT_EQ(services->GetTTRSLocalPlane(AsTTRS(onAxis), &plane), S_OK);
  // The origin's y is 6 here and was 10 before. The directions are those of the turned axis
  // system, y first and then -x.
  EXPECT_NEAR(plane.GetOrigin().GetY(), 6, 1e-12);
  EXPECT_NEAR(plane.GetFirstDirection().GetY(), 1, 1e-12);
  EXPECT_NEAR(plane.GetSecondDirection().GetX(), -1, 1e-12);

  // Through a drafting connector that points at an axis system.
  KVRBaseUnknown_var connector;
  // The connector is held by this pointer for the rest of the test, because the TTRS made next
  // stands on it.
  connector.Attach(static_cast<KVRIDrwConnector*>(
      new kvrhost::DraftingConnector(static_cast<KVRISpecObject*>(f.Axis(KVRMathPoint(1, 1, 1))))));
  kvrhost::TTRS* onConnector = f.OnSupport(connector.get());
  ASSERT_EQ(services->GetTTRSLocalPlane(AsTTRS(onConnector), &plane), S_OK);
  // The previous section left x at 5, so a 1 shows that the axis system behind the connector was
  // used.
  EXPECT_NEAR(plane.GetOrigin().GetX(), 1, 1e-12);

  // Otherwise the TTRS's own plane, and 0 whatever was found.
  f.Top()->SetOwnPlane(XY(KVRMathPoint(0, 0, 42)));
  ASSERT_EQ(services->GetTTRSLocalPlane(AsTTRS(f.Top()), &plane), S_OK);
  // 42 occurs nowhere else in the sample's planes used here, so it can only come from the own
  // plane set above.
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 42, 1e-12);
}

TEST(ViewModelServices, TheStoredTransformationMapsTheTTRSAxisPlaneOntoTheViewPlane) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  KVRITPSView* top = static_cast<KVRITPSView*>(f.views.top);
  // The top face's axis plane lies at z = 10.
  const KVRMathPlane onFace = XY(KVRMathPoint(0, 0, 10));
  // The view plane and the face's axis plane coincide, so the shift is 10 - 10 = 0 and the
  // identity is stored.
  EXPECT_EQ(services->StoreViewTransformation(top, &onFace), S_OK);
  ExpectCoefficients(StoredTransformation(f.views.top), kIdentity);
  const KVRMathPlane above = XY(KVRMathPoint(0, 0, 15));
  // The view plane is now at 15 and the face at 10, which stores 15 - 10 = 5 along z in place of
  // the identity.
  EXPECT_EQ(services->StoreViewTransformation(top, &above), S_OK);
  ExpectCoefficients(StoredTransformation(f.views.top), Translation(0, 0, 5));

  EXPECT_EQ(services->StoreViewTransformation(nullptr, &above), E_FAIL);
  EXPECT_EQ(services->StoreViewTransformation(top, nullptr), E_FAIL);
  // A view without a TTRS has no axis plane to start from, so the call fails although both
  // arguments are given.
  kvrhost::View* noTTRS = f.b.View(f.set, "Empty");
  EXPECT_EQ(services->StoreViewTransformation(static_cast<KVRITPSView*>(noTTRS), &above), E_FAIL);
  // Without a valued "ViewTransf" nothing is written.
  f.views.top->Attributes().Unset("ViewTransf");
  // The same view and plane succeeded at the start of the test, so the removed attribute is what
  // makes this call fail.
  EXPECT_EQ(services->StoreViewTransformation(top, &onFace), E_FAIL);
}

TEST(ViewModelServices, AConnectorsContextMovesThePlaneBeforeTheTransformationIsTaken) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  kvrhost::AxisSystem* axis = f.Axis(KVRMathPoint(0, 0, 0));
  KVRBaseUnknown_var connector;
  // The second argument of the connector is its context, a translation of 5 along z.
  connector.Attach(static_cast<KVRIDrwConnector*>(new kvrhost::DraftingConnector(
      static_cast<KVRISpecObject*>(axis), KVRMathTransformation(KVRMathVector(0, 0, 5)))));
  kvrhost::View* view = f.ViewOn(f.OnSupport(connector.get()), "Connected");
  // The axis system's own plane, seen in a context 5 above.
  const KVRMathPlane axisPlane(KVRMathPoint(0, 0, 0), KVRMathVector(0, 1, 0),
                               KVRMathVector(-1, 0, 0));
  // The plane given is the axis system's own, at z = 0. The context brings it to z = 5 and the
  // shift from the axis origin is 5 - 0 = 5. The quarter turn about z leaves that shift as it is.
  EXPECT_EQ(services->StoreViewTransformation(static_cast<KVRITPSView*>(view), &axisPlane), S_OK);
  ExpectCoefficients(StoredTransformation(view), Translation(0, 0, 5));
  // On the axis system itself no context applies.
  kvrhost::View* direct = f.ViewOn(f.OnSupport(axis), "Direct");
  // The same plane and axis system without the connector give a shift of 0, so the 5 above comes
  // from the context alone.
  EXPECT_EQ(services->StoreViewTransformation(static_cast<KVRITPSView*>(direct), &axisPlane), S_OK);
  ExpectCoefficients(StoredTransformation(direct), kIdentity);
}

TEST(ViewModelServices, TheClassFlagsOfTheViewsTTRSTellPlainFromTied) {
  // flags are the class flags the TTRS starts with; afterUpdate, when it has a value, is what they
  // become once the TTRS is updated. updates is the number of updates the classification itself
  // must trigger.
  struct Case {
    unsigned int flags;
    std::optional<unsigned int> afterUpdate;
    unsigned char plain, tied;
    int updates;
  };
  // Flags 0x8 and 0x200 make a view tied; 0, 0x10 and 0x100 leave it plain. With 0x2 one update is
  // made first, and the 0x8 it brings then gives tied. With 0x802 no update is made, so its 0x8 is
  // never seen and the view is neither plain nor tied.
  for (const Case& c : {Case{0, {}, 1, 0, 0}, Case{0x8, {}, 0, 1, 0}, Case{0x200, {}, 0, 1, 0},
                        Case{0x10, {}, 1, 0, 0}, Case{0x100, {}, 1, 0, 0}, Case{0x2, 0x8, 0, 1, 1},
                        Case{0x802, 0x8, 0, 0, 0}}) {
    // A new model for each row, so that neither flags nor update counts carry over.
    SampleFixture f;
    kvrhost::TTRS* top = f.Top();
    top->SetClassFlags(c.flags, c.afterUpdate);
    // Building the sample may already have updated the TTRS, so only the difference is compared.
    const int updatesBefore = top->UpdateCount();
    KVRITPSViewModelServices_var services = NewServices();
    unsigned char plain = 9, tied = 9;
    KVRITTRS_var ttrs;
    ASSERT_EQ(services->ClassifyViewTTRS(static_cast<KVRITPS*>(f.views.top), &plain, &tied,
                                         ttrs.OutTyped()),
              S_OK);
    EXPECT_EQ(plain, c.plain) << std::hex << c.flags;
    EXPECT_EQ(tied, c.tied) << std::hex << c.flags;
    EXPECT_EQ(top->UpdateCount() - updatesBefore, c.updates) << std::hex << c.flags;
    // The TTRS is handed back in every row, also in the one that is neither plain nor tied.
    EXPECT_EQ(ttrs.get(), AsTTRS(top));
  }
}

TEST(ViewModelServices, FaceTTRSAreTiedInPartsAndThroughLiveConnectorsInProducts) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  unsigned char plain = 0, tied = 0;
  KVRITTRS_var ttrs;
  // The computed flags of a face TTRS in a part: tied.
  ASSERT_EQ(services->ClassifyViewTTRS(static_cast<KVRITPS*>(f.views.front), &plain, &tied,
                                       ttrs.OutTyped()),
            S_OK);
  EXPECT_EQ(tied, 1);

  // In a product, only a connector that still gives its element ties the view.
  kvrhost::ProductRef product = f.b.Product("Assembly");
  kvrhost::AnnotationSet* productSet = f.b.AnnotationSet(product, "ISO", 5);
  // The TTRS has to come from the product document's container, not from that of the part, for the
  // product case to be reached.
  kvrhost::TTRSContainer* container = TTRSBuilder::Container(product.document);
  for (bool live : {true, false}) {
    // The element lives in the part's set, while the view and its TTRS belong to the product. The
    // connector is the link between them.
    kvrhost::Annotation* element = f.b.Text(f.set, "ELEMENT");
    KVRBaseUnknown_var connector;
    connector.Attach(
        static_cast<KVRIConnector*>(new kvrhost::ProductConnector(static_cast<KVRITPS*>(element))));
    kvrhost::TTRS* onConnector =
        container->NewTTRS(std::vector<kvrhost::RGE*>{container->RGEOfSupport(connector.get())});
    // These flags alone gave tied in the table of the previous test, so a different answer here is
    // due to the connector.
    onConnector->SetClassFlags(0x200);
    kvrhost::View* view = f.b.View(productSet, live ? "Live" : "Dead");
    TTRSBuilder::SetTTRS(view, {onConnector});
    // The element is deleted after the view is complete: the TTRS keeps its connector, which then
    // has no element left to give.
    if (!live)
      element->Delete();
    // Lets go of the TTRS of the previous pass before the pointer is used as an output again.
    ttrs = nullptr;
    ASSERT_EQ(
        services->ClassifyViewTTRS(static_cast<KVRITPS*>(view), &plain, &tied, ttrs.OutTyped()),
        S_OK);
    // tied still holds the 1 of the live pass when the dead one starts, so the 0 must have been
    // written.
    EXPECT_EQ(tied, live ? 1 : 0);
    // A dead connector does not turn the view into a plain one: both flags are then 0.
    EXPECT_EQ(plain, 0);
  }
}

TEST(ViewModelServices, ClassificationNeedsEveryArgumentAndATTRS) {
  SampleFixture f;
  KVRITPSViewModelServices_var services = NewServices();
  unsigned char plain = 0, tied = 0;
  KVRITTRS_var ttrs;
  KVRITPS* view = static_cast<KVRITPS*>(f.views.top);
  // The first three calls each leave out one argument while the others are valid, so each refusal
  // has a single cause.
  EXPECT_EQ(services->ClassifyViewTTRS(nullptr, &plain, &tied, ttrs.OutTyped()), E_FAIL);
  EXPECT_EQ(services->ClassifyViewTTRS(view, nullptr, &tied, ttrs.OutTyped()), E_FAIL);
  EXPECT_EQ(services->ClassifyViewTTRS(view, &plain, &tied, nullptr), E_FAIL);
  kvrhost::View* empty = f.b.View(f.set, "Empty");
  EXPECT_EQ(
      services->ClassifyViewTTRS(static_cast<KVRITPS*>(empty), &plain, &tied, ttrs.OutTyped()),
      E_FAIL);
  // No failing call may leave a TTRS in the output.
  EXPECT_FALSE(ttrs);
}

} // namespace

namespace {

TEST(ViewModelServices, TheFactorysObjectMakesServicesAndAnswersNoneItself) {
  KVRBaseUnknown_var holder;
  // A bare object that carries the component's name and nothing else; what it can do comes from
  // what is registered under that name.
  holder.Attach(new KVRObject("KVRTPSViewModelServices"));
  KVRICreateInstance_var factory(holder);
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->CreateInstance(nullptr), E_FAIL);
  // The holder may or may not answer the services interface, and both are accepted. If it does, it
  // refuses with E_FAIL where a created service answers the same call with E_INVALIDARG, which
  // tells the two apart.
  KVRITPSViewModelServices_var onHolder(holder);
  if (onHolder) {
    KVRMathPlane plane;
    EXPECT_EQ(onHolder->GetTTRSLocalPlane(nullptr, &plane), E_FAIL);
  }
}

} // namespace
