/*
 * Turns the callbacks of the three ad kinds into plain text lines, so a test can compare a whole
 * event sequence with one vector. A test builds its Sdk from the quick settings, attaches a log to
 * an ad, loads it with the game request and pumps time forward. The lines appear as the pumps
 * deliver events.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/interstitial_ad.h"
#include "platform/adsdk/rewarded_ad.h"
#include "platform/adsdk/sdk.h"

namespace wg::adsdk::testing {

// Every event an ad delivers, as one readable line each, in delivery order.
struct AdEventLog {
    // Shared by each ad attached to this log and without the ad's name, so attach one ad alone
    // when the source of an event matters.
    std::vector<std::string> lines;

    // Assigns the handlers, replacing earlier ones, and captures this: the log must not move or
    // die while the ad can still deliver. Events delivered before attaching are not recorded,
    // which tests use to leave out the loaded line.
    void attach(BannerView& ad) {
        ad.events.onAdLoaded = [this] { lines.push_back("loaded"); };
        ad.events.onAdFailedToLoad = [this](const AdError& e) {
            lines.push_back("failed to load: " + e.message);
        };
        ad.events.onAdOpening = [this] { lines.push_back("opening"); };
        ad.events.onAdClosed = [this] { lines.push_back("closed"); };
        ad.events.onAdLeftApplication = [this] { lines.push_back("left application"); };
    }
    void attach(InterstitialAd& ad) {
        ad.events.onAdLoaded = [this] { lines.push_back("loaded"); };
        ad.events.onAdFailedToLoad = [this](const AdError& e) {
            lines.push_back("failed to load: " + e.message);
        };
        ad.events.onAdOpening = [this] { lines.push_back("opening"); };
        ad.events.onAdClosed = [this] { lines.push_back("closed"); };
        ad.events.onAdLeftApplication = [this] { lines.push_back("left application"); };
    }
    void attach(RewardedAd& ad) {
        ad.events.onAdLoaded = [this] { lines.push_back("loaded"); };
        ad.events.onAdFailedToLoad = [this](const AdError& e) {
            lines.push_back("failed to load: " + e.message);
        };
        ad.events.onAdOpening = [this] { lines.push_back("opening"); };
        ad.events.onAdFailedToShow = [this](const AdError& e) {
            lines.push_back("failed to show: " + e.message);
        };
        ad.events.onUserEarnedReward = [this](const Reward& r) {
            // The amount is cut to a whole number: the quick settings' reward gives "reward coins
            // 5", and 2.5 would print as 2.
            lines.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
        ad.events.onAdClosed = [this] { lines.push_back("closed"); };
    }
};

// A settings record with quick, round latencies so that tests read as a timeline.
inline SimulationSettings quickSettings() {
    SimulationSettings settings;
    settings.initializationLatency = 0.5;
    settings.loadLatency = 1.0;
    // A shown full-screen ad closes by itself after this long.
    settings.fullScreenDuration = 3.0;
    settings.reward = {"coins", 5};
    return settings;
}

inline AdRequest gameRequest() {
    return AdRequest::Builder().addKeyword("game").build();
}

}  // namespace wg::adsdk::testing
