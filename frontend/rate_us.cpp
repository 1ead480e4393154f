/*
 * Keeps the rating prompt's progress in two saved values: RateUsCounter raises Rate until the
 * popup is due, and either answer sets Rated, which ends the counting for good.
 */
#include "frontend/rate_us.h"

#include "engine/app/app_services.h"
#include "engine/app/application_id.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "progress/keys.h"

namespace wg {

namespace {

constexpr int kPromptAtCompletion = 3;

}  // namespace

void RateUs::describe(Describe<RateUs>& d) {
    d.field("RateUsPopup", &RateUs::RateUsPopup);
    d.field("isOnce", &RateUs::isOnce);
    d.method("RateUsCounter", &RateUs::RateUsCounter);
    d.method("Yes", &RateUs::Yes);
    d.method("No", &RateUs::No);
}

void RateUs::onFirstTick() {
    instance = this;
}

void RateUs::RateUsCounter() {
    SavedStore* store = world()->service<SavedStore>();
    // isOnce limits each component to one count, however often it is called.
    if (isOnce || !store || store->getInt(keys::Rated) != 0) return;
    store->setInt(keys::Rate, store->getInt(keys::Rate) + 1);
    // Tested for equality, so the step from 2 to 3 opens the popup and a later 4 does not, even if
    // it was never answered.
    if (store->getInt(keys::Rate) == kPromptAtCompletion && RateUsPopup) RateUsPopup->setActive(true);
    isOnce = true;
}

void RateUs::Yes() {
    if (auto* app = world()->service<AppServices>()) app->openUrl(storePageAddress());
    answered();
}

void RateUs::No() {
    answered();
}

void RateUs::answered() {
    if (RateUsPopup) RateUsPopup->setActive(false);
    if (SavedStore* store = world()->service<SavedStore>()) store->setInt(keys::Rated, 1);
}

}  // namespace wg
