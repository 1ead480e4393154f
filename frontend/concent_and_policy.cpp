/*
 * Decides at the first tick whether the player still has to be asked, and starts the ad network
 * once there is an answer. Accept and Decline share one path, which differs only in the value
 * stored. The privacy panel opens and closes independently and stores nothing.
 */
#include "frontend/concent_and_policy.h"

#include "ads/mob_ads_network.h"
#include "frontend/screen_objects.h"
#include "progress/keys.h"

namespace wg {

namespace {
void initialiseAdNetwork() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void ConcentAndPolicy::describe(Describe<ConcentAndPolicy>& d) {
    d.field("consentPanel", &ConcentAndPolicy::consentPanel);
    d.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    d.method("Accept", &ConcentAndPolicy::Accept);
    d.method("Decline", &ConcentAndPolicy::Decline);
    d.method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    d.method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

void ConcentAndPolicy::onFirstTick() {
    if (front::hasKey(world(), keys::ConsentSet)) {
        initialiseAdNetwork();
        front::setShown(consentPanel, false);
    } else {
        // Initialisation is left to answer() here, so this script does not request it before the
        // player has chosen.
        front::setShown(consentPanel, true);
    }
}

void ConcentAndPolicy::Accept() {
    answer(1);
}

void ConcentAndPolicy::Decline() {
    answer(0);
}

void ConcentAndPolicy::answer(int consent) {
    // Stored first, so the answer is in place by the time InitializeAds runs.
    front::writeInt(world(), keys::ConsentSet, consent);
    front::setShown(consentPanel, false);
    initialiseAdNetwork();
}

void ConcentAndPolicy::ShowPrivacy() {
    front::setShown(privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
    front::setShown(privacyPanel, false);
}

}  // namespace wg
