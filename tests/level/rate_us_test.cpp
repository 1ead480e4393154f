// The rate-us prompt: one count per play scene load, the panel at the third count only, and the
// answer that stops counting.
#include "frontend/rate_us.h"

#include <gtest/gtest.h>

#include "engine/app/app_services.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

struct RateUsPrompt : PlayScene {
    RateUs* rate = nullptr;
    SceneObject* popup = nullptr;
    void SetUp() override {
        start(1);
        auto* host = child(root, "RateUs");
        popup = child(host, "Popup");
        popup->setActive(false);
        rate = host->add<RateUs>();
        rate->RateUsPopup = popup;
        // Gives the prompt its first tick, at which it publishes itself as RateUs::instance; the
        // completion test relies on that.
        world.frame(kFrame);
    }
};

// The completion raises the saved count from 0 to 1 through the published prompt. The direct call
// afterwards leaves it at 1, because a prompt that has counted doesn't count again.
TEST_F(RateUsPrompt, PublishedAtFirstTickAndCountedByTheCompletion) {
    EXPECT_EQ(RateUs::instance.get(), rate);
    manager->OnLevelComplete();
    EXPECT_EQ(store->getInt(keys::Rate), 1);
    rate->RateUsCounter();
    EXPECT_EQ(store->getInt(keys::Rate), 1);
}

TEST_F(RateUsPrompt, PanelOnlyWhenTheCountReachesThreeExactly) {
    struct Case {
        int rate, rated, rateAfter;
        // From 2 the count reaches 3 and the panel shows; from 5 it goes to 6, past three, and the
        // panel stays hidden. With Rated set, the count stays at 2 and nothing is shown.
        bool shown;
    } cases[] = {{0, 0, 1, false}, {2, 0, 3, true}, {5, 0, 6, false}, {2, 1, 2, false}};
    for (auto& c : cases) {
        store->setInt(keys::Rate, c.rate);
        store->setInt(keys::Rated, c.rated);
        popup->setActive(false);
        // A fresh prompt for each case, as one that has already counted would leave the store
        // alone.
        auto* host = child(root, "Another");
        auto* counter = host->add<RateUs>();
        counter->RateUsPopup = popup;
        counter->RateUsCounter();
        EXPECT_EQ(store->getInt(keys::Rate), c.rateAfter) << c.rate << "/" << c.rated;
        EXPECT_EQ(popup->activeSelf(), c.shown) << c.rate << "/" << c.rated;
    }
}

TEST_F(RateUsPrompt, AnswersHideThePanelAndRecordIt) {
    // The play scene provides no AppServices, so it has to be added before Yes() opens the store
    // page; it keeps the opened addresses for the checks below.
    auto& app = world.provide(std::make_shared<AppServices>(world.log()));
    popup->setActive(true);
    rate->Yes();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(store->getInt(keys::Rated), 1);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    EXPECT_EQ(app.openedUrls()[0], "market://details?id=com.wildguard.game");
    // Cleared again so that the final check proves No() records the answer itself and doesn't just
    // see what Yes() left.
    store->setInt(keys::Rated, 0);
    popup->setActive(true);
    rate->No();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(store->getInt(keys::Rated), 1);
}

}  // namespace
}  // namespace wg::testing
