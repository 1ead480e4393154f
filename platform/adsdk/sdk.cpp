/*
 * Puts two faces on one shared core: the calls the app makes, and the controls and records that
 * tests use. New settings reach the core only after validation, at construction and in
 * configure(). The record getters return references into the core, so clearRecords() also empties
 * what a caller still holds, while banners() and fullScreen() return snapshots.
 */
#include "platform/adsdk/sdk.h"

#include <stdexcept>

#include "platform/adsdk/detail/sdk_core.h"

namespace wg::adsdk {

namespace {

void throwIfInvalid(const SimulationSettings& settings) {
    std::string error = validate(settings);
    if (!error.empty()) throw std::invalid_argument(error);
}

std::shared_ptr<detail::SdkCore> makeCore(SimulationSettings settings) {
    throwIfInvalid(settings);
    auto core = std::make_shared<detail::SdkCore>();
    core->settings = std::move(settings);
    return core;
}

}  // namespace

// core_ must stay declared first in the class: members are initialised in declaration order, and
// the other two are built from it.
Sdk::Sdk(SimulationSettings settings)
    : core_(makeCore(std::move(settings))), mobileAds_(core_), simulation_(*core_) {}

Sdk::~Sdk() = default;

void Sdk::pump(double realTimeNow) {
    core_->events.deliverDue(realTimeNow);
}

const SimulationSettings& Simulation::settings() const {
    return core_.settings;
}

void Simulation::configure(SimulationSettings settings) {
    throwIfInvalid(settings);
    core_.settings = std::move(settings);
}

void Simulation::setOutcome(std::string unitId, LoadOutcome outcome) {
    // Edits a copy and sends it through configure(), so a refused outcome, such as one with an
    // empty unit identifier, leaves the current settings untouched.
    SimulationSettings changed = core_.settings;
    changed.outcomes[std::move(unitId)] = std::move(outcome);
    configure(std::move(changed));
}

const std::vector<RequestRecord>& Simulation::requests() const {
    return core_.requests;
}

const std::vector<CallRecord>& Simulation::calls() const {
    return core_.calls;
}

void Simulation::clearRecords() {
    core_.requests.clear();
    core_.calls.clear();
}

std::vector<BannerState> Simulation::banners() const {
    std::vector<BannerState> states;
    for (const auto& [id, banner] : core_.banners) states.push_back(banner.state);
    return states;
}

std::optional<FullScreenState> Simulation::fullScreen() const {
    if (!core_.fullScreen) return std::nullopt;
    return core_.fullScreen->state;
}

bool Simulation::initialized() const {
    return core_.initialized;
}

bool Simulation::iosAppPauseOnBackground() const {
    return core_.iosAppPauseOnBackground;
}

std::optional<bool> Simulation::hasUserConsent(std::string_view network) const {
    // Empty means consent was never set for this network, which differs from a stored false.
    auto found = core_.consent.find(network);
    if (found == core_.consent.end()) return std::nullopt;
    return found->second;
}

std::size_t Simulation::pendingEvents() const {
    return core_.events.size();
}

void Simulation::closeFullScreen() {
    core_.dismissFullScreen();
}

void Simulation::clickBanner() {
    // Walks from the newest banner back, so a hidden or unloaded one passes the click to the next
    // older visible one.
    for (auto it = core_.banners.rbegin(); it != core_.banners.rend(); ++it) {
        if (it->second.state.visible()) {
            auto click = it->second.click;
            if (click) click();
            return;
        }
    }
}

void Simulation::clickFullScreen() {
    if (!core_.fullScreen) return;
    auto click = core_.fullScreen->click;
    if (click) click();
}

}  // namespace wg::adsdk
