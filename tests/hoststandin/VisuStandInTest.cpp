// Host pieces the visualisation services read: the browsing settings' colour of related
// surfaces, and products answering assembly extensions.
#include "fixture/ModelBuilder.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRDictionary.h"
#include "tolerancing/KVRITPSBrowserUIVXNTolSettingAtt.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(BrowserSettings, TheRelatedSurfacesColourIsWrittenOnlyWhenSetAndSound) {
  struct Case {
    std::optional<std::string> text;
    HRESULT result;
    unsigned int red, green, blue;
  };
  for (const Case& c : {Case{{}, S_FALSE, 7, 7, 7}, Case{"255,0,0", S_OK, 255, 0, 0},
                        Case{"12,34,56", S_OK, 12, 34, 56}, Case{"256,0,0", S_FALSE, 7, 7, 7},
                        Case{"red", S_FALSE, 7, 7, 7}}) {
    if (c.text)
      kvrhost::Session::Current()->Settings().Set("KVRTPSEditorVisu", "RelatedSurfacesColor",
                                                  *c.text);
    KVRITPSBrowserUIVXNTolSettingAtt_var settings;
    ASSERT_SUCCEEDED_HR(KVRInstantiateComponent("KVRTPSBrowserUIVXNTolSettingCtrl",
                                                KVRITPSBrowserUIVXNTolSettingAtt::ClassIID,
                                                settings.Out()));
    unsigned int red = 7, green = 7, blue = 7;
    EXPECT_EQ(settings->GetRelatedSurfacesColor(red, green, blue), c.result)
        << c.text.value_or("-");
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(green, c.green);
    EXPECT_EQ(blue, c.blue);
  }
}

TEST(Products, ProductsAreOfTheAssemblyLateTypeToo) {
  EXPECT_STREQ(KVRGetLateTypeParent("KVRPrdProduct"), "ASMPRODUCT");
}

} // namespace
