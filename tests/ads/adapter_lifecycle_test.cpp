// The adapter as a run-long singleton, its first-tick check of the package name and RateUs.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/ads/ad_test_world.h"

namespace wg {
namespace {

using adtest::AdTestWorld;

TEST(AdapterLifecycle, ASecondAdapterDestroysItselfAndTheFirstSurvivesLoads) {
    AdTestWorld t;
    MobAdsNetwork* first = t.addAdapter();
    // The instance is set as soon as the component is added, before any frame.
    EXPECT_EQ(MobAdsNetwork::instance.get(), first);
    EXPECT_TRUE(first->object().persistent());

    auto* copyObject = t.world.createObject("AdNetworkCopy");
    // A Ref turns empty once its object is destroyed, so it can be tested after the frames below;
    // the raw pointer could not.
    Ref<SceneObject> copy(copyObject);
    copyObject->add<MobAdsNetwork>();
    t.run(0.1);
    EXPECT_FALSE(copy) << "the second adapter's object is still there";
    EXPECT_EQ(MobAdsNetwork::instance.get(), first);
}

struct PackageCase {
    const char* name;
    std::string packageName;
    LogLine::Level level;
    std::string line;
};

class PackageNameCheck : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageNameCheck, IsLoggedAtTheFirstTick) {
    const PackageCase& c = GetParam();
    AdTestWorld t;
    t.addAdapter({"test-int-A"}, c.packageName);
    t.run(0.1);
    const auto& lines = t.world.log().lines();
    // Searched by text alone and the level compared afterwards, so a line logged at the wrong
    // level is reported as that rather than as missing.
    auto it = std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == c.line; });
    ASSERT_NE(it, lines.end()) << c.line;
    EXPECT_EQ(it->level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageNameCheck,
                         ::testing::Values(PackageCase{"Empty", "", LogLine::Level::Error,
                                                       "Enter a valid package name in inspector view!"},
                                           PackageCase{"Set", "com.example.wildguard", LogLine::Level::Info,
                                                       "Package Name IS :com.example.wildguard"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdapterLifecycle, NoPackageLineOnceInitialisedBeforeTheFirstTick) {
    AdTestWorld t;
    MobAdsNetwork* adapter = t.addAdapter({"test-int-A"}, "");
    // Set by hand, so the first tick sees an initialised adapter although the SDK was never asked;
    // the error line must then stay out of the log.
    adapter->initialized = true;
    t.run(0.1);
    EXPECT_FALSE(t.logged("Enter a valid package name in inspector view!"));
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

TEST(AdapterRateUs, OpensTheStorePageOfThePackage) {
    for (const std::string package : {"com.example.wildguard", ""}) {
        // A new world for each pass: in a shared one the second adapter would destroy itself as a
        // duplicate, and the list of opened pages would hold both addresses.
        adtest::AdTestWorld t;
        MobAdsNetwork* adapter = t.addAdapter({"test-int-A"}, package);
        // Needs neither InitializeAds nor a frame; the package name is appended as it stands.
        adapter->RateUs();
        EXPECT_EQ(t.app->openedUrls(), std::vector<std::string>{"market://details?id=" + package});
    }
}

}  // namespace
}  // namespace wg
